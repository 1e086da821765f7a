// The table settings that the log computations read, handed in by value so
// that the table commands, the table pages and the sight reduction all call
// the same functions.
#pragma once

#include "nav/Angles.h"

namespace meridex {

struct TableSettings {
  // The table angle increment in degrees (half a minute by default).
  double angleIncrementDegrees = 0.5 / 60;
  // Significant digits a log keeps while maxDecimalPlaces is not 0.
  double significantPlaces = 6;
  // 0: the published third-edition rule; otherwise the most decimals.
  double maxDecimalPlaces = 0;
};

// The published table: half-minute grid, third-edition rounding.
inline constexpr TableSettings thirdEditionSettings{0.008333333333333333, 6, 0};

// The limits of the settings. An entry outside them is refused and the
// setting kept as it was: beyond them a log's field would outgrow the work
// form's columns or a power of ten the range of a double, an increment would
// have no step or take too long to snap a degree to, and above a degree the
// table has no meaning.
inline constexpr double fewestSignificantPlaces = 1;
inline constexpr double mostSignificantPlaces = 15;
inline constexpr double fewestMaxDecimalPlaces = -5;
inline constexpr double mostMaxDecimalPlaces = 7;
inline constexpr double smallestAngleIncrementMinutes = 0.001;
inline constexpr double largestAngleIncrementMinutes = 60;

// True when the value lies within the limits, both included (NaN never).
inline bool withinSettingLimits(double value, double fewest, double most) {
  return value >= fewest && value <= most;
}

}  // namespace meridex
