// Texts the tests compare numbers by.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace meridex::testing {

// An angle as the angle display shows it: sign, whole degrees, the degree
// sign and the minutes to a tenth (floor(fraction * 600 + 0.5) tenths,
// 60.0 carried into the degrees). For ordinary angles only.
inline std::string shownAngle(double angle) {
  double d = std::fabs(angle);
  double whole = std::floor(d);
  long long tenths = static_cast<long long>(whole) * 600 +
                     static_cast<long long>(std::floor((d - whole) * 600 + 0.5));
  char text[64];
  std::snprintf(text, sizeof text, "%s%lld°%02lld.%lld'", angle < 0 ? "-" : "", tenths / 600,
                (tenths % 600) / 10, tenths % 10);
  return text;
}

// A double to the last bit, for failure messages.
inline std::string g17(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

}  // namespace meridex::testing
