// An angle as a navigator names it (degrees and minutes with N, S, E, W or
// a sign) as the core's signed degrees: north and east positive.
#pragma once

#include <string_view>

namespace meridex {

// Given:
//   degrees, minutes  the angle's magnitude (both 0 or more)
//   name              "N", "S", "E", "W", "+", "-" or empty
// Returned:
//   signed degrees: negative for S, W and '-'; never -0
inline double signedDegrees(double degrees, double minutes, std::string_view name) {
  const double magnitude = degrees + minutes / 60;
  const bool negative = name == "S" || name == "W" || name == "-";
  return (negative ? -magnitude : magnitude) + 0.0;
}

}  // namespace meridex
