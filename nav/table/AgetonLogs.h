// The two quantities of the Ageton table for an angle: the A log
// (100000 log10 csc) and the B log (100000 log10 sec), and the trigonometric
// helpers the whole program shares. Pure functions.
#pragma once

#include "nav/table/TableSettings.h"

namespace meridex {

// Trigonometric helpers. Arguments of sec and csc are in radians; the
// inverse functions return radians.
double sec(double r);
double csc(double r);
double arcsec(double x);  // atan(sqrt(x*x - 1)) + (sgn(x) - 1) pi / 2
double arccsc(double x);  // atan(1 / sqrt(x*x - 1)) + (sgn(x) - 1) pi / 2
double arcsin(double x);  // atan(x / sqrt(1 - x*x))
double arccos(double x);  // pi / 2 - atan(x / sqrt(1 - x*x))
double antilog(double x);  // 10 to the power x

// Unrounded logs of an angle in degrees, as (100000 log10e) ln(csc) and
// (100000 log10e) ln(sec).
double agetonA(double degrees);
double agetonB(double degrees);

// The angle (degrees, a >= 0) with its fraction of a degree moved to the
// nearest multiple of the step (degrees, step > 0), the multiples formed by
// repeated addition and the midpoints rounded to six decimals.
double snapToIncrement(double a, double stepDegrees);

struct TableAngle {
  double tableAngle = 0;      // snapped, an exact 0 moved to 1e-7, 90 to 90 - 1e-7
  double unsnappedAngle = 0;  // the angle before snapping
};

// snapToIncrement, then the nudge off exactly 0 and 90 degrees.
TableAngle toTableAngle(double a, const TableSettings& settings);

struct TableLogs {
  double tableAngle = 0;      // the table angle, returned to its quadrant
  double unsnappedAngle = 0;  // the folded angle before snapping
  double aLog = 0;            // rounded A log
  int aDecimals = 0;
  double bLog = 0;            // rounded B log
  int bDecimals = 0;
  int quadrant = 0;           // 0, 1 or 2: times 90 was taken off the magnitude
};

// Folds, snaps and computes both rounded logs of an angle in degrees.
// Prints nothing.
TableLogs computeTableLogs(double angle, const TableSettings& settings);

}  // namespace meridex
