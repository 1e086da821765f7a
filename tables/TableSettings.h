// The table settings that the log computations read, handed in by value so
// that the table commands, the table pages and the sight reduction all call
// the same functions.
#pragma once

namespace meridex {

inline constexpr double pi = 3.141592653589793;
inline constexpr double log10e = 0.4342944819032518;
// 360 / (2 pi), formed as the program forms it at start-up.
inline constexpr double degreesPerRadian = 360 / (2 * pi);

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

}  // namespace meridex
