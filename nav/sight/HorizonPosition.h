// The altitude and azimuth of a body seen from a position, by the direct
// formulas of spherical trigonometry. Pure function; degrees.
#pragma once

namespace meridex {

struct HorizonPosition {
  double hc = 0;  // computed altitude, -90 to 90 (no refraction, dip or semidiameter)
  double zn = 0;  // true azimuth, 0 to below 360, from north through east
};

// Given:
//   latitude         of the observer, signed (north positive), -90 to 90
//   declination      of the body, signed (north positive)
//   localHourAngle   of the body, measured westward from the observer's
//                    meridian, any value (taken modulo 360)
//
// Notes:
//   The altitude is taken as the arctangent of the vertical component over
//   the horizontal one, so it keeps its accuracy near the zenith and the
//   azimuth near the meridian. At the zenith, or for an observer at a pole,
//   the azimuth is that of atan2's zero or signed-zero cases (0 or 180).
HorizonPosition horizonPosition(double latitude, double declination, double localHourAngle);

}  // namespace meridex
