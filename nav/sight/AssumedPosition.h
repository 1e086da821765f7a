// The sight worked from the assumed position of the inspection tables: the
// latitude the whole degree nearest the DR's, the longitude the one nearest
// the DR's that makes the local hour angle a whole degree, as a student
// enters the tables and as the answer key gives the work. Pure function;
// degrees, north and east positive, distances in nautical miles.
#pragma once

#include "nav/Position.h"

namespace meridex {

// The highest latitude an assumed position takes: at the pole the azimuth
// has no meaning, so a DR within half a degree of it is assumed a degree
// short of it.
inline constexpr double highestAssumedLatitude = 89;

// The sight from the assumed position:
//   ap                 the assumed position (a whole-degree latitude, the
//                      longitude that makes the LHA whole), within half a
//                      degree of the DR's latitude and of its longitude
//   lha                the local hour angle at the AP, a whole number of
//                      degrees, 0 to 359
//   hc                 the computed altitude at the AP, degrees, -90 to 90
//   zn                 the body's true azimuth at the AP, 0 to 360
//   towardMiles        the intercept from the AP, (Ho - Hc) 60: toward
//                      the body positive, away negative
struct AssumedPositionSight {
  GeoPoint ap;
  double lha = 0;
  double hc = 0;
  double zn = 0;
  double towardMiles = 0;
};

// Given:
//   dr                  the DR at the time of the sight
//   greenwichHourAngle  the body's GHA, degrees
//   declination         the body's declination, north positive
//   ho                  the observed altitude
//
// Returned:
//   the AssumedPositionSight, Hc and Zn by direct trigonometry
//
// Notes:
//   1) The latitude is the DR's rounded to the whole degree (a half degree
//      away from the equator), held within highestAssumedLatitude; the
//      longitude is GHA's complement to the whole LHA nearest the DR's
//      (LHA = GHA + longitude, east positive), so that it lies within half
//      a degree of the DR's longitude, in -180 to 180.
//   2) Hc and Zn are those of the inspection tables without their
//      rounding: sin Hc = sin L sin d + cos L cos d cos LHA, and Zn from
//      tan Z = sin LHA / (cos L tan d - sin L cos LHA), measured east of
//      north and taken west of it for a body west of the meridian.
AssumedPositionSight sightFromAssumedPosition(GeoPoint dr, double greenwichHourAngle, double declination,
                                              double ho);

}  // namespace meridex
