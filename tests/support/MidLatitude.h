// The fix tests' own sailing, by other means than the core's rhumb line:
// mid-latitude sailing on the sphere, 1' of latitude = 1 NM.
#pragma once

#include <cmath>

namespace meridex::testing {

struct Point {
  double lat, lon;
};

inline constexpr double radiansPerDegree = 3.14159265358979323846 / 180;

// The vessel run `miles` on a true course from p.
inline Point sail(Point p, double course, double miles) {
  const double rad = radiansPerDegree;
  const double dLat = miles * std::cos(course * rad) / 60;
  const double mid = (p.lat + dLat / 2) * rad;
  return {p.lat + dLat, p.lon + miles * std::sin(course * rad) / 60 / std::cos(mid)};
}

// The miles between two near positions, on a plane at their mid-latitude.
inline double milesApart(Point a, Point b) {
  const double mid = (a.lat + b.lat) / 2 * radiansPerDegree;
  return std::hypot((b.lat - a.lat) * 60, (b.lon - a.lon) * 60 * std::cos(mid));
}

}  // namespace meridex::testing
