// How every A and B log is rounded: the published third-edition rule or
// significant places capped at a number of decimals. Pure functions.
#pragma once

#include <string>

#include "nav/table/TableSettings.h"

namespace meridex {

struct RoundedLog {
  double value = 0;  // the rounded log
  double scale = 1;  // the power of ten it was rounded by (10 for one decimal)
  int decimals = 0;  // decimals it is shown with
};

// The power of ten for this (unrounded) log under the settings.
double logScale(double log, const TableSettings& settings);
// floor(log * scale + 0.5) / scale with its decimals.
RoundedLog roundLog(double log, const TableSettings& settings);
// Decimals belonging to a scale: n for 10^n (n >= 1), 0 below 10.
int decimalCount(double scale);
// "" for 0 decimals, otherwise "." and one "#" per decimal.
std::string logSuffix(int decimals);

}  // namespace meridex
