#include "nav/sight/Intercept.h"

#include <cmath>
#include <limits>

#include "nav/table/AgetonLogs.h"

namespace meridex {

// The intercept, the estimated position on the line of position and the
// check of the observed altitude there.
//
// Given:
//   sight.lat, latName      DR latitude magnitude and name (degrees)
//   sight.lon               DR longitude, west negative (degrees)
//   sight.dec, decName      declination magnitude and name (degrees)
//   sight.greenwichHourAngle  GHA (degrees)
//   sight.ho                observed altitude (degrees)
//   hc                      computed altitude of the work form, a magnitude
//   zn                      true azimuth of the work form (degrees)
//
// Returned:
//   the LineOfPosition, all angles in degrees, north and east positive;
//   the intercept in degrees of arc (times 60 for nautical miles).
//
// Notes:
//   1. The intercept is Hc - Ho: negative when the body is toward. Moving
//      along the back azimuth by that signed amount moves toward the body
//      when Ho is above Hc and away from it when Ho is below.
//   2. The change of longitude is the departure over cos(latitude); at a
//      latitude of 90 degrees cos comes out near 6e-17, not 0, so the
//      numbers stay finite (if absurd).
//   3. The EP longitude is brought back across 180 degrees once in each
//      direction; should it still lie outside -180..180 (only for absurd
//      entries) it is reduced into that range so that it prints in its
//      field; the reduction is by whole turns, so the check below works the
//      same meridian.
//   4. cos D is kept inside (-1, 1) by twelve-nines replacements so that the
//      arccosine stays inside its domain, at the body's geographical
//      position and at its antipode.
//   5. Entries near the largest double can carry the EP beyond it: an EP
//      latitude beyond it is the largest double of its sign; an EP
//      longitude whose sum overflows is summed from the two longitudes
//      reduced by whole turns, and one whose change of longitude is no
//      number at all (a departure beyond the largest double) stays at the
//      DR longitude.
LineOfPosition computeLineOfPosition(const Sight& sight, double hc, double zn) {
  LineOfPosition lop;
  lop.intercept = hc - sight.ho;
  lop.toward = sight.ho > hc;

  const double phi = sight.latName == "S" ? -sight.lat : sight.lat;
  const double lambda = sight.lon;

  lop.backAzimuth = zn + 180;
  if (lop.backAzimuth > 360) lop.backAzimuth = lop.backAzimuth - 360;
  const double a = lop.backAzimuth / degreesPerRadian;
  lop.dLat = std::cos(a) * lop.intercept;
  lop.dDep = std::sin(a) * lop.intercept;
  lop.dLon = lop.dDep / std::cos(phi / degreesPerRadian);

  constexpr double largest = std::numeric_limits<double>::max();
  lop.epLatitude = std::fmax(-largest, std::fmin(largest, phi + lop.dLat));
  lop.epLongitude = lambda + lop.dLon;
  if (!std::isfinite(lop.epLongitude)) {
    lop.epLongitude = std::isfinite(lop.dLon) ? std::remainder(lambda, 360.0) + std::remainder(lop.dLon, 360.0)
                                              : lambda;
  }
  if (lop.epLongitude > 180) lop.epLongitude = lop.epLongitude - 360;
  if (lop.epLongitude < -180) lop.epLongitude = lop.epLongitude + 360;
  if (lop.epLongitude > 180 || lop.epLongitude < -180) {
    lop.epLongitude = std::remainder(lop.epLongitude, 360.0);
  }
  lop.epLatName.assign(1, lop.epLatitude < 0 ? 'S' : 'N');
  lop.epLonName.assign(1, lop.epLongitude < 0 ? 'W' : 'E');

  // The body's geographical position: GHA measured west, east from 180.
  lop.gpDeclination = sight.decName == "S" ? -sight.dec : sight.dec;
  lop.gpLongitude = sight.greenwichHourAngle >= 180 ? 360 - sight.greenwichHourAngle
                                                    : -sight.greenwichHourAngle;

  const double epLat = lop.epLatitude / degreesPerRadian;
  const double gpDec = lop.gpDeclination / degreesPerRadian;
  double cosD = std::sin(epLat) * std::sin(gpDec) +
                std::cos(epLat) * std::cos(gpDec) *
                    std::cos((lop.epLongitude - lop.gpLongitude) / degreesPerRadian);
  if (cosD >= 1) cosD = 0.999999999999;
  if (cosD <= -1) cosD = -0.999999999999;
  const double d = arccos(cosD) * degreesPerRadian;
  lop.altitudeAtEp = 90 - d;
  lop.lopError = sight.ho - (90 - d);
  return lop;
}

}  // namespace meridex
