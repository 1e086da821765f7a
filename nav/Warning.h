// What the core warns of, as values: a code, and the quantities the warning
// is about in the unit its code names. The words are the report layer's
// (report/Warnings.h); the core only decides that a warning is due.
#pragma once

#include <vector>

namespace meridex {

enum class WarningCode {
  // A sight (reduce, sight and the tools built on a sight).
  farIntercept,           // value: the intercept in miles, beyond farInterceptMiles
  tableDiffersFromDirect, // value: the table's Hc less the direct Hc, minutes
  belowHorizon,           // value: the direct Hc, degrees
  // The sailings (sail).
  compositeNotReached,    // value: the great circle's vertex latitude, second: the limit, degrees
  // The compass (compass and the tools built on its variation).
  magneticBlackout,       // value: the horizontal field, nT, below blackoutHorizontalNt
  magneticCaution,        // value: the horizontal field, nT, below cautionHorizontalNt
  swingTooFewHeadings,    // value: the headings of the swing; second: the coefficients fitted
  // A lunar distance (lunar).
  lunarPoorSensitivity,   // value: seconds of time per 0.1' of distance
  lunarLowAltitude,       // value: the apparent altitude, degrees; second: 0 the Moon, 1 the body
  // The noon sight and Polaris.
  latitudeFarFromDr,      // value: the latitude's distance from the DR's, miles
  // A fix (nav/fix/RoundOfSights.h).
  tableRestarted,  // value: miles the table's fix from the DR lay from the direct fix
  fixDiverged,     // value: the farthest line from the table's fix, miles; second: its cycle, miles
  fixFarFromDr,    // value: the fix's distance from the DR, miles; second: the distance allowed, miles
  longRun,         // value: the longest run of the DR to the fix time, miles
  longInterval,    // value: the longest interval to the fix time, hours
  doubtfulShot,    // value: a shot's departure from the computed rate, minutes; second: the departure allowed
};

struct Warning {
  WarningCode code = WarningCode::farIntercept;
  double value = 0;   // the quantity the code names
  double second = 0;  // a second quantity, where the code names one
};

using Warnings = std::vector<Warning>;

}  // namespace meridex
