#include "nav/table/LogRounding.h"

#include <cfloat>
#include <cmath>

namespace meridex {

namespace {

// Logs below this keep one decimal under the published rule.
constexpr double oneDecimalBelow = 239;

// The powers of ten a log can be rounded by without the scaled log
// becoming 0 or infinite for every log: the smallest normal one and the
// largest finite one.
constexpr double smallestScale = 1e-307;
constexpr double largestScale = 1e308;

// Count of integer digits of a log, 0 below 1 and at most 6.
int integerDigits(double v) {
  if (v < 1) return 0;
  if (v < 10) return 1;
  if (v < 100) return 2;
  if (v < 1000) return 3;
  if (v < 10000) return 4;
  if (v < 100000) return 5;
  return 6;
}

}  // namespace

// The power of ten a log is rounded by.
//
// Given:
//   log        the unrounded A or B log
//   settings   significantPlaces and maxDecimalPlaces
//
// Returned:
//   10 or 1 under the published rule (maxDecimalPlaces 0): one decimal
//   below 239, whole numbers from 239 on; otherwise 10 to the power
//   (significantPlaces - integer digits of the log), but not above 10 to
//   the power maxDecimalPlaces
//
// Notes:
//   Settings far outside the usual ones can ask for a power of ten beyond
//   the range of a double. A scale that would be 0 (or too small to be a
//   normal double) becomes 1e-307, one that would be infinite becomes
//   1e308, and one that is not a number becomes 1, so that rounding never
//   divides zero by zero or infinity by infinity.
double logScale(double log, const TableSettings& settings) {
  if (settings.maxDecimalPlaces == 0) return log < oneDecimalBelow ? 10 : 1;
  double scale = std::pow(10.0, settings.significantPlaces - integerDigits(log));
  double cap = std::pow(10.0, settings.maxDecimalPlaces);
  if (cap < scale) scale = cap;
  if (std::isnan(scale)) return 1;
  if (scale < smallestScale) return smallestScale;
  if (scale > largestScale) return largestScale;
  return scale;
}

// Rounds a log, halves up, by its scale.
//
// Notes:
//   When the scaled log is too large for a double the scale asks for more
//   digits than the log carries, and the log is returned as it is.
RoundedLog roundLog(double log, const TableSettings& settings) {
  RoundedLog result;
  result.scale = logScale(log, settings);
  double scaled = log * result.scale;
  result.value = std::isfinite(scaled) ? std::floor(scaled + 0.5) / result.scale : log;
  result.decimals = decimalCount(result.scale);
  return result;
}

// Decimals of a scale: how many times it can be divided by 10 and stay at
// least 1. An infinite scale counts as the largest double.
int decimalCount(double scale) {
  // The two scales of the published rule, without the divisions.
  if (scale == 1) return 0;
  if (scale == 10) return 1;
  if (scale > DBL_MAX) scale = DBL_MAX;
  int count = 0;
  for (double q = scale / 10; q >= 1; q = q / 10) ++count;
  return count;
}

std::string logSuffix(int decimals) {
  if (decimals <= 0) return "";
  std::string suffix(static_cast<std::size_t>(decimals) + 1, '#');
  suffix[0] = '.';
  return suffix;
}

}  // namespace meridex
