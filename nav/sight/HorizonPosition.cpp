/*
 * Resolves the body's direction into north, east and up components, then reads altitude and
 * azimuth from them with atan2.
 */
#include "nav/sight/HorizonPosition.h"

#include <cmath>

#include "nav/Angles.h"

namespace meridex {

HorizonPosition horizonPosition(double latitude, double declination, double localHourAngle) {
  const double phi = latitude / degreesPerRadian;
  const double delta = declination / degreesPerRadian;
  const double lha = std::fmod(localHourAngle, 360.0) / degreesPerRadian;
  // The body's direction in the observer's horizon: north, east, up.
  const double north = std::sin(delta) * std::cos(phi) - std::cos(delta) * std::sin(phi) * std::cos(lha);
  // Negative because the hour angle runs westward: at 90 with declination 0, east is -1, atan2
  // gives -90 and wrap360 makes it 270.
  const double east = -std::cos(delta) * std::sin(lha);
  const double up = std::sin(delta) * std::sin(phi) + std::cos(delta) * std::cos(phi) * std::cos(lha);
  HorizonPosition p;
  p.hc = std::atan2(up, std::hypot(north, east)) * degreesPerRadian;
  p.zn = wrap360(std::atan2(east, north) * degreesPerRadian);
  return p;
}

}  // namespace meridex
