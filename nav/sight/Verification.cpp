#include "nav/sight/Verification.h"

#include <cmath>

#include "nav/table/AgetonLogs.h"

namespace meridex {

namespace {

// Keeps a sine or cosine off the ends of the arcsine's and arccosine's
// domain, where their formulas divide by zero.
double insideUnit(double x) {
  if (x >= 1) return 0.9999999999;
  if (x <= -1) return -0.9999999999;
  return x;
}

}  // namespace

// Hc, Z and Zn of a sight by the direct formulas of spherical trigonometry.
//
// Given:
//   sight.lat, latName     latitude magnitude (degrees) and its name
//   sight.dec, decName     declination magnitude (degrees) and its name
//   sight.localHourAngle   LHA (degrees, west of the meridian)
//
// Returned:
//   hc   computed altitude, -90 to 90 degrees
//   z    azimuth angle, 0 to 180 degrees, from the elevated pole of the
//        latitude's name
//   zn   true azimuth, degrees
//
// Notes:
//   1. The latitude is signed against the declination's name by an exact
//      comparison of the two texts, so a declination of 0 named "S" still
//      makes a north latitude negative.
//   2. sin Hc and cos Z are kept inside (-1, 1) by ten-nines replacements:
//      a body in the zenith gives Hc = 89.99919 degrees and cos Hc stays
//      away from zero.
//   3. LHA above 180 puts the body east; exactly 180 counts as west. Any
//      latitude name other than "N" is worked as south.
Verification verifySight(const Sight& sight) {
  const double l = sight.latName == sight.decName ? sight.lat : -sight.lat;
  const double d = sight.dec;
  const double dRad = d / degreesPerRadian;
  const double lRad = l / degreesPerRadian;
  const double lhaRad = sight.localHourAngle / degreesPerRadian;

  Verification v;
  const double sinHc = insideUnit(std::sin(dRad) * std::sin(lRad) +
                                  std::cos(dRad) * std::cos(lhaRad) * std::cos(lRad));
  v.hc = arcsin(sinHc) * degreesPerRadian;

  const double cosZ = insideUnit(
      (std::sin(dRad) * std::cos(lRad) - std::cos(dRad) * std::cos(lhaRad) * std::sin(lRad)) /
      std::cos(v.hc / degreesPerRadian));
  double zRad = arccos(cosZ);
  // Counted from the declination's pole; turn it to the latitude's.
  if (sight.latName != sight.decName) zRad = pi - zRad;
  v.z = zRad * degreesPerRadian;

  const bool east = sight.localHourAngle > 180;
  if (sight.latName == "N") {
    v.zn = east ? v.z : 360 - v.z;
  } else {
    v.zn = east ? 180 - v.z : 180 + v.z;
  }
  return v;
}

}  // namespace meridex
