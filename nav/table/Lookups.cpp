#include "nav/table/Lookups.h"

namespace meridex {

namespace {

// The smallest cosecant the A lookups take: a cosecant of 1 or less has no
// angle, and this one gives 89.99919 degrees, which snaps to 90.
constexpr double smallestCosecant = 1.0000000001;

// An A or B log is this many times the log10 of its cosecant or secant.
constexpr double logsPerDecade = 100000;

}  // namespace

// Angle of an A log.
//
// Given:
//   aLog   100000 log10 of a cosecant
//
// Returned:
//   the angle in degrees, 0 to 90, not snapped
//
// Notes:
//   1) An A log of 0 or below (a cosecant of 1 or less) is answered with
//      the cosecant 1.0000000001, that is 89.99919 degrees.
//   2) An A log so large that the cosecant or its square is infinite gives
//      0 degrees: the angle is then far below anything the table shows.
double aLogToAngle(double aLog) {
  double c = antilog(aLog / logsPerDecade);
  if (!(c > 1)) c = smallestCosecant;
  return arccsc(c) * degreesPerRadian;
}

// Angle of a B log.
//
// Given:
//   bLog   100000 log10 of a secant
//
// Returned:
//   the angle in degrees, 0 to 90, not snapped
//
// Notes:
//   1) A B log below 0 (a secant below 1, which has no angle) is answered
//      as a B log of 0: the secant 1 and the angle 0.
//   2) A B log so large that the secant or its square is infinite gives
//      90 degrees.
double bLogToAngle(double bLog) {
  double c = antilog(bLog / logsPerDecade);
  if (!(c >= 1)) c = 1;
  return arcsec(c) * degreesPerRadian;
}

TableAngle tableAngleFromALog(double aLog, const TableSettings& settings) {
  return toTableAngle(aLogToAngle(aLog), settings);
}

TableAngle tableAngleFromBLog(double bLog, const TableSettings& settings) {
  return toTableAngle(bLogToAngle(bLog), settings);
}

TableLogs tableLogsFromALog(double aLog, const TableSettings& settings) {
  return computeTableLogs(aLogToAngle(aLog), settings);
}

}  // namespace meridex
