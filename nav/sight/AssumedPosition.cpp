#include "nav/sight/AssumedPosition.h"

#include <cmath>

#include "nav/Angles.h"

namespace meridex {

AssumedPositionSight sightFromAssumedPosition(GeoPoint dr, double greenwichHourAngle, double declination,
                                              double ho) {
  AssumedPositionSight s;
  // The whole degree of latitude nearest the DR's; + 0.0: no latitude -0.
  s.ap.lat = std::fmax(-highestAssumedLatitude, std::fmin(highestAssumedLatitude, std::round(dr.lat))) + 0.0;
  // The whole LHA nearest the DR's, and the longitude that gives it.
  const double drLha = greenwichHourAngle + dr.lon;
  const double lha = std::round(drLha);
  s.ap.lon = wrap180(dr.lon + (lha - drLha)) + 0.0;
  s.lha = wrap360(lha);

  const double lat = s.ap.lat / degreesPerRadian;
  const double dec = declination / degreesPerRadian;
  const double t = s.lha / degreesPerRadian;
  const double sinHc = std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(t);
  s.hc = std::asin(std::fmax(-1.0, std::fmin(1.0, sinHc))) * degreesPerRadian;
  // The azimuth east of north; a body west of the meridian (LHA below 180)
  // has a negative sine, so atan2 puts it west.
  const double east = -std::cos(dec) * std::sin(t);
  const double north = std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(t);
  s.zn = wrap360(std::atan2(east, north) * degreesPerRadian);
  s.towardMiles = (ho - s.hc) * milesPerDegree;
  return s;
}

}  // namespace meridex
