#include "nav/sailings/Ellipsoid.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>

#include "nav/Angles.h"

namespace meridex {

// The geodesic and rhumb-line inverse problems on WGS84.
//
// Given:
//   from, to   positions, degrees
// Returned:
//   the geodesic's length and its azimuths at the two ends, the rhumb
//   line's length and course
// Notes:
//   GeographicLib's Geodesic (Karney's series, accurate to the round-off)
//   and Rhumb (with the exact meridional parts of the ellipsoid).
//   References: C. F. F. Karney, Algorithms for geodesics, J. Geodesy 87,
//   43-55 (2013).
EllipsoidSailing ellipsoidSailing(GeoPoint from, GeoPoint to) {
  EllipsoidSailing e;
  double metres = 0, azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, metres, azi1, azi2);
  e.geodesicMiles = metres / metresPerNauticalMile;
  e.initialCourse = wrap360(azi1);
  e.finalCourse = wrap360(azi2);
  double rhumbMetres = 0, azi12 = 0;
  GeographicLib::Rhumb::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, rhumbMetres, azi12);
  e.rhumbMiles = rhumbMetres / metresPerNauticalMile;
  e.rhumbCourse = wrap360(azi12);
  return e;
}

}  // namespace meridex
