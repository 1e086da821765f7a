#include "nav/table/AgetonLogs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "nav/table/LogRounding.h"

namespace meridex {

namespace {

// -1, 0 or +1 by the sign of x.
double sgn(double x) {
  if (x > 0) return 1;
  if (x < 0) return -1;
  return 0;
}

// 100000 log10(e): a natural logarithm times this is an A or B log.
constexpr double logFactor = 100000 * log10e;

// Angles are moved this far off exactly 0 and 90 degrees, where a log
// would be that of an infinite cosecant or secant.
constexpr double nudge = 0.0000001;

// A magnitude that, after the two folds of the table, is still above this
// is first reduced by whole turns, so that folding takes a few steps.
constexpr double foldByTurnsAbove = 720;

double roundToMicro(double x) { return std::floor(x * 1000000 + 0.5) / 1000000; }

}  // namespace

double sec(double r) { return 1 / std::cos(r); }

double csc(double r) { return 1 / std::sin(r); }

// Inverse secant and cosecant, in radians.
//
// Given:
//   x    the secant or cosecant, |x| >= 1
//
// Notes:
//   Inside |x| < 1, which has no angle, the root of x*x - 1 is taken as 0:
//   such an x is answered as if it were sgn(x), so the result is never NaN.
double arcsec(double x) {
  double root = std::sqrt(std::max(0.0, x * x - 1));
  return std::atan(root) + (sgn(x) - 1) * pi / 2;
}

double arccsc(double x) {
  double root = std::sqrt(std::max(0.0, x * x - 1));
  return std::atan(1 / root) + (sgn(x) - 1) * pi / 2;
}

// Inverse sine and cosine, in radians.
//
// Given:
//   x    the sine or cosine, |x| <= 1
//
// Notes:
//   At |x| = 1 the quotient is infinite and the arctangent gives the right
//   quarter turn. Beyond |x| > 1 the root of 1 - x*x is taken as 0, so such
//   an x is answered as if it were sgn(x).
double arcsin(double x) {
  double root = std::sqrt(std::max(0.0, 1 - x * x));
  return std::atan(x / root);
}

double arccos(double x) {
  double root = std::sqrt(std::max(0.0, 1 - x * x));
  return pi / 2 - std::atan(x / root);
}

double antilog(double x) { return std::pow(10.0, x); }

// Unrounded A and B logs.
//
// Given:
//   degrees   the angle, in degrees
//
// Returned:
//   100000 log10 |csc| (agetonA) or 100000 log10 |sec| (agetonB)
//
// Notes:
//   Inside 0 to 90 degrees the cosecant and secant are positive and the
//   magnitude changes nothing. Beyond 90 degrees (a table angle that an
//   uneven increment has snapped just past the end of the quadrant) the
//   magnitude keeps the log finite: it is the log the table would give for
//   the folded angle. At exactly 0 degrees the A log is infinite.
double agetonA(double degrees) { return logFactor * std::log(std::fabs(csc(degrees / degreesPerRadian))); }

double agetonB(double degrees) { return logFactor * std::log(std::fabs(sec(degrees / degreesPerRadian))); }

namespace {

// The multiples of one step that the table's snapping loop forms by adding
// the step again and again from 0 while the sum is at most 1 degree, with
// the midpoint after each rounded to six decimals, so that a snap is a
// search instead of a loop.
//
// Given:
//   step    the angle increment in degrees, above zero
// Notes:
//   The k-th multiple is the k-th repeated sum exactly as the loop forms it
//   (k additions, each rounded), and its results are rounded as the loop
//   rounds them, so a value found here is the loop's own double. The
//   half-minute step has 121 places, the smallest increment the settings
//   allow (0.001') 60,001 (1.9 MB); the table is built once for each
//   increment in use on each thread, and again only when it changes.
struct SnapGrid {
  // One multiple: the repeated sum, the rounded midpoint after it, and the
  // two results a fraction there can have, the multiple and the next one
  // (the multiple plus the step), each rounded to six decimals.
  struct Place {
    double multiple;
    double midpoint;
    double down;
    double up;
  };
  double step = 0;
  double placesPerDegree = 0;  // 1 / step, for the first guess of a place
  std::vector<Place> places;
};

const SnapGrid& snapGridFor(double step) {
  thread_local SnapGrid grid;
  if (grid.step == step && !grid.places.empty()) return grid;
  grid.step = step;
  grid.placesPerDegree = 1 / step;
  grid.places.clear();
  for (double i = 0; i <= 1; i += step) {
    grid.places.push_back({i, roundToMicro(step / 2 + i), roundToMicro(i), roundToMicro(i + step)});
  }
  return grid;
}

}  // namespace

// Snaps an angle to the table's angle increment.
//
// Given:
//   a             the angle in degrees, a >= 0
//   stepDegrees   the angle increment in degrees
//
// Returned:
//   whole degrees of a plus its fraction moved to the nearest multiple of
//   the step, at most six decimals
//
// Notes:
//   1) The multiples are those formed by adding the step again and again
//      from 0 up to 1 degree, and the midpoints between them are rounded to
//      six decimals; a fraction at or above the midpoint after the largest
//      multiple not above it goes up, possibly to one whole degree (which
//      then carries into the degrees).
//   2) The multiple is found by its expected place, fraction / step, moved
//      by as many places as the sums' rounding has shifted it (rarely one).
//      A fraction that is no number takes the last multiple, as the loop
//      ran through all of them.
//   3) A step that is not above zero (or is not a number) has no multiples:
//      the angle is returned as it is. A step below the smallest increment
//      of the settings (which no setting can give) is not worth a table:
//      its multiples are added up one by one, as slowly as they are many.
double snapToIncrement(double a, double stepDegrees) {
  if (!(stepDegrees > 0)) return a;
  const double whole = std::trunc(a);
  const double fraction = a - whole;
  if (stepDegrees < smallestAngleIncrementMinutes / 60) {
    double nearest = 0;
    for (double i = 0; i <= 1; i += stepDegrees) {
      if (i > fraction) break;
      const double midpoint = roundToMicro(stepDegrees / 2 + i);
      nearest = fraction >= midpoint ? i + stepDegrees : i;
    }
    return whole + roundToMicro(nearest);
  }
  const SnapGrid& grid = snapGridFor(stepDegrees);
  const std::vector<SnapGrid::Place>& p = grid.places;
  const std::size_t last = p.size() - 1;
  if (!(fraction >= 0)) {
    // Below the first multiple no midpoint is passed; no number runs
    // through every multiple without passing one.
    return whole + (std::isnan(fraction) ? p[last].down : 0.0);
  }
  const double place = fraction * grid.placesPerDegree;
  std::size_t k = place < static_cast<double>(last) ? static_cast<std::size_t>(place) : last;
  while (k > 0 && p[k].multiple > fraction) --k;
  while (k < last && p[k + 1].multiple <= fraction) ++k;
  // Chosen by index, not by a branch: for angles from sights the side of the
  // midpoint is a coin toss that a branch would often guess wrong.
  const std::array<double, 2> results{p[k].down, p[k].up};
  return whole + results[static_cast<std::size_t>(fraction >= p[k].midpoint)];
}

TableAngle toTableAngle(double a, const TableSettings& settings) {
  TableAngle result;
  result.unsnappedAngle = a;
  double t = snapToIncrement(a, settings.angleIncrementDegrees);
  if (t == 0) t = nudge;
  if (t == 90) t = 90 - nudge;
  result.tableAngle = t;
  return result;
}

// Table angle and rounded logs of an angle.
//
// Given:
//   angle      degrees, of either sign (the magnitude is used)
//   settings   increment and rounding
//
// Returned:
//   the table angle in the magnitude's quadrant, the folded angle before
//   snapping, both rounded logs with their decimals, and the quadrant
//
// Notes:
//   1) The magnitude is folded into 0 to 90 degrees by taking 90 off once
//      (quadrant 1) or twice (quadrant 2); the cosecant of an angle in the
//      second quadrant is the secant of the folded angle and the other way
//      round, so the logs change places there, while in the third quadrant
//      they change sign only and the logs stand.
//   2) A magnitude whose twice-folded angle still snaps above 90 degrees
//      (beyond 270 and half an increment) is folded on by 90 degrees until
//      its snapped angle is no longer above 90, after whole turns of 360
//      degrees have been taken off a large one. The logs change places on
//      every uneven fold; the quadrant is reported as 2 and the table angle
//      is the snapped folded angle with everything taken off added back.
//   3) A magnitude that is not finite has no quadrant and is taken as 0.
TableLogs computeTableLogs(double angle, const TableSettings& settings) {
  const double step = settings.angleIncrementDegrees;
  double a = std::fabs(angle);
  if (!std::isfinite(a)) a = 0;

  int folds = 0;
  if (a > 90) {
    a = a - 90;
    folds = 1;
    if (a > 90) {
      a = a - 90;
      folds = 2;
    }
  }
  double turns = 0;  // whole turns taken off, in degrees
  if (a > 90 && snapToIncrement(a, step) > 90) {
    if (a > foldByTurnsAbove) {
      double rest = std::fmod(a, 360);
      turns = a - rest;
      a = rest;
    }
    while (a > 90 && snapToIncrement(a, step) > 90) {
      a = a - 90;
      ++folds;
    }
  }

  TableAngle table = toTableAngle(a, settings);
  a = table.tableAngle;

  TableLogs logs;
  logs.unsnappedAngle = table.unsnappedAngle;
  RoundedLog bRounded = roundLog(agetonB(a), settings);
  RoundedLog aRounded = roundLog(agetonA(a), settings);
  logs.aLog = aRounded.value;
  logs.aDecimals = aRounded.decimals;
  logs.bLog = bRounded.value;
  logs.bDecimals = bRounded.decimals;

  // Back to the magnitude's quadrant.
  if (folds % 2 == 1) {
    std::swap(logs.aLog, logs.bLog);
    std::swap(logs.aDecimals, logs.bDecimals);
  }
  if (folds > 0) a = a + (90.0 * folds + turns);
  logs.quadrant = std::min(folds, 2);
  logs.tableAngle = a;
  return logs;
}

}  // namespace meridex
