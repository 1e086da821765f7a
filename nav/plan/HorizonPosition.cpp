/*
 * Turns a latitude, a declination and a local hour angle, all in degrees, into altitude and
 * azimuth by building the body's direction as a vector and reading both angles from it with atan2.
 */
#include "nav/plan/HorizonPosition.h"

#include <cmath>
#include <numbers>

namespace meridex {

namespace {
constexpr double degreesPerRadian = 180 / std::numbers::pi;
}

HorizonPosition horizonPosition(double latitude, double declination, double localHourAngle) {
  const double phi = latitude / degreesPerRadian;
  const double delta = declination / degreesPerRadian;
  const double lha = std::fmod(localHourAngle, 360.0) / degreesPerRadian;
  // The body's direction in the observer's horizon: north, east, up.
  const double north = std::sin(delta) * std::cos(phi) - std::cos(delta) * std::sin(phi) * std::cos(lha);
  const double east = -std::cos(delta) * std::sin(lha);
  const double up = std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(lha);
  HorizonPosition p;
  p.hc = std::atan2(up, std::hypot(north, east)) * degreesPerRadian;
  double zn = std::atan2(east, north) * degreesPerRadian;
  if (zn < 0) zn += 360;
  // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
  if (zn >= 360) zn -= 360;
  p.zn = zn;
  return p;
}

}  // namespace meridex
