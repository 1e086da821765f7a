// The constants of angle arithmetic, the names of hemispheres, and the
// normalisers every part of the core uses. Angles are in degrees at every
// interface; radians appear only inside a computation, converted with
// degreesPerRadian.
#pragma once

#include <cmath>

namespace meridex {

inline constexpr double pi = 3.141592653589793;
inline constexpr double log10e = 0.4342944819032518;
// 360 / (2 pi), formed as the program forms it at start-up.
inline constexpr double degreesPerRadian = 360 / (2 * pi);
// Nautical miles in one degree of a great circle.
inline constexpr double milesPerDegree = 60;

// An angle in [0, 360).
inline double wrap360(double degrees) {
  double a = std::fmod(degrees, 360.0);
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

// An angle in [-180, 180).
inline double wrap180(double degrees) {
  const double a = wrap360(degrees + 180) - 180;
  return a;
}

// An angle's magnitude in whole degrees and tenths of a minute, as a
// navigator writes it: rounded to the nearest tenth of a minute (a half
// away from zero), 60.0' carried into the degrees.
struct DegreesAndTenths {
  long long degrees = 0;
  int tenths = 0;  // 0 to 599
  double minutes() const { return tenths / 10.0; }
};

inline DegreesAndTenths degreesAndTenths(double magnitude) {
  const long long tenths = std::llround(std::fabs(magnitude) * 600.0);
  return {tenths / 600, static_cast<int>(tenths % 600)};
}

}  // namespace meridex
