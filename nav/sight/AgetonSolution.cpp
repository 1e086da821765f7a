#include "nav/sight/AgetonSolution.h"

#include <cmath>

#include "nav/table/LogRounding.h"
#include "nav/table/Lookups.h"

namespace meridex {

// Ageton's solution of the astronomical triangle with the table's logs.
//
// Given:
//   sight.t, tName       meridian angle (degrees) and its side, "W" or "E"
//   sight.dec, decName   declination magnitude (degrees) and its name
//   sight.lat, latName   latitude magnitude (degrees) and its name
//   settings             the table's angle increment and log rounding
//   interpolate          whether B(R) and B(Hc) are interpolated between
//                        the two rows that bracket A(R) and A(Hc)
//
// Returned:
//   the AgetonSolution: every log a rounded table log (or a sum of them),
//   every angle R, K, Hc and Z a table angle, in degrees.
//
// Notes:
//   1. The sums and differences of logs are not rounded again.
//   2. A cosecant of 1 or less in a lookup (A(K) or A(Z) at or below 0) is
//      raised by the lookup itself, so K or Z becomes 90 degrees.
//   3. K~L is folded by the log computation above 90 degrees; its quadrant
//      is kept because Z is taken from the top of the table when K~L
//      exceeds 180 degrees.
//   4. The names are compared as the texts were entered: a latitude name
//      other than "N" and "S" is contrary to K's name and leaves Zn = Z.
AgetonSolution solveAgeton(const Sight& sight, const TableSettings& settings,
                           InterpolationSwitches interpolate) {
  AgetonSolution s;
  s.aT = computeTableLogs(sight.t, settings).aLog;
  const TableLogs decLogs = computeTableLogs(sight.dec, settings);
  s.aDec = decLogs.aLog;
  s.bDec = decLogs.bLog;

  // R: A(R) = A(t) + B(Dec), and the B log of R's row.
  s.aR = s.aT + s.bDec;
  const TableLogs rRow = tableLogsFromALog(s.aR, settings);
  s.r = rRow.tableAngle;
  s.bR = interpolate.r ? interpolateBFromA(s.aR, rRow, settings) : rRow.bLog;

  // K: A(K) = A(Dec) - B(R); from the bottom of the table when t exceeds 90.
  s.aK = s.aDec - s.bR;
  s.k = tableAngleFromALog(s.aK, settings).tableAngle;
  if (std::fabs(sight.t) > 90) s.k = 180 - s.k;
  // K takes the declination's name.
  s.kName.assign(1, sight.decName == "S" ? 'S' : 'N');

  // K~L: the difference for the same name, the sum for contrary names.
  s.kl = s.kName == sight.latName ? std::fabs(s.k - sight.lat) : s.k + sight.lat;
  const TableLogs klLogs = computeTableLogs(s.kl, settings);
  s.bKL = klLogs.bLog;
  s.klQuadrant = klLogs.quadrant;

  // Hc: A(Hc) = B(R) + B(K~L); below the horizon when K~L exceeds 90.
  s.aHc = s.bR + s.bKL;
  s.hc = tableAngleFromALog(s.aHc, settings).tableAngle;
  s.hcBelow = s.kl > 90;
  const TableLogs hcRow = tableLogsFromALog(s.aHc, settings);
  s.bHc = interpolate.hc ? interpolateBFromA(s.aHc, hcRow, settings) : hcRow.bLog;

  // Z: A(Z) = A(R) - B(Hc). From the top of the table only when K has the
  // latitude's name and is the greater, or when K~L exceeds 180.
  s.aZ = s.aR - s.bHc;
  s.zTable = tableAngleFromALog(s.aZ, settings).tableAngle;
  s.z = (s.kName == sight.latName && s.k > sight.lat) ? s.zTable : 180 - s.zTable;
  if (s.klQuadrant == 2) s.z = s.zTable;

  // Zn from Z by the names of the latitude and of t.
  s.zn = s.z;
  if (sight.latName == "N") {
    if (sight.tName == "W") s.zn = 360 - s.z;
  } else if (sight.latName == "S") {
    if (sight.tName == "E") s.zn = 180 - s.z;
    if (sight.tName == "W") s.zn = 180 + s.z;
  }
  return s;
}

// The B log of an A log by linear interpolation between the two table rows
// whose A logs bracket it.
//
// Given:
//   aLog       the A log looked up (A(R) or A(Hc))
//   row        the lookup of that A log: its table angle and the angle
//              before snapping, and the table's B log for the row
//   settings   the angle increment (the distance between the rows) and the
//              rounding of the result
//
// Returned:
//   the interpolated B log, rounded like a table log of that size.
//
// Notes:
//   1. The bracket runs from the table angle down one increment when the
//      angle was rounded up, otherwise from the table angle up one
//      increment. The logs of the two rows are unrounded.
//   2. The bracket is kept inside the table's own rows. A lower row at or
//      below 0 degrees becomes the nudged 0 degree row, 0.0000001, and an
//      upper row at or above 90 degrees becomes 90 - 0.0000001, each keeping
//      the bracket one increment wide if the move would close it. Neither A
//      log at 0 nor B log at 90 degrees has a value.
//   3. Rows with the same A log (an increment too small to separate them)
//      give the table's own B log.
double interpolateBFromA(double aLog, const TableLogs& row, const TableSettings& settings) {
  constexpr double nudge = 0.0000001;
  const double step = settings.angleIncrementDegrees;
  double lower = row.tableAngle;
  double upper = row.tableAngle + step;
  if (row.tableAngle > row.unsnappedAngle) {
    upper = row.tableAngle;
    lower = row.tableAngle - step;
  }
  if (lower <= 0) {
    lower = nudge;
    if (lower >= upper) upper = lower + step;
  }
  if (upper >= 90) {
    upper = 90 - nudge;
    if (lower >= upper) lower = upper - step;
  }

  const double aLower = agetonA(lower);
  const double aUpper = agetonA(upper);
  const double bLower = agetonB(lower);
  const double bUpper = agetonB(upper);
  if (aLower == aUpper) return row.bLog;
  const double b = (aLog - aUpper) / (aLower - aUpper) * (bLower - bUpper) + bUpper;
  return roundLog(b, settings).value;
}

}  // namespace meridex
