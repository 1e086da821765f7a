#include "nav/sailings/GreatCircle.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"
#include "nav/sailings/RhumbLine.h"

namespace meridex {

namespace {

// Unit vectors of the Earth's centre: x to 0 N 0 E, y to 0 N 90 E, z to the
// north pole. Radians live only here.
struct Vec {
  double x = 0, y = 0, z = 0;
};

Vec operator-(Vec a) { return {-a.x, -a.y, -a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }
Vec scaled(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }

Vec unitOf(GeoPoint p) {
  const double lat = p.lat / degreesPerRadian;
  const double lon = p.lon / degreesPerRadian;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

GeoPoint pointOf(Vec v) {
  return {std::atan2(v.z, std::hypot(v.x, v.y)) * degreesPerRadian, wrap180(std::atan2(v.y, v.x) * degreesPerRadian)};
}

// The arc from a to b in degrees, 0 to 180.
double arcDegrees(Vec a, Vec b) { return std::atan2(norm(cross(a, b)), dot(a, b)) * degreesPerRadian; }

// The pole of the circle through a and b, the way from a to b turning
// about it counterclockwise; a zero vector for coincident or antipodal
// points.
Vec poleOf(Vec a, Vec b) {
  const Vec n = cross(a, b);
  const double size = norm(n);
  return size == 0 ? Vec{} : scaled(n, 1 / size);
}

// The course at p of a vessel moving about the pole n.
double courseAt(Vec n, GeoPoint p) {
  const Vec heading = cross(n, unitOf(p));
  const double lat = p.lat / degreesPerRadian;
  const double lon = p.lon / degreesPerRadian;
  const Vec north{-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const Vec east{-std::sin(lon), std::cos(lon), 0};
  return wrap360(std::atan2(dot(heading, east), dot(heading, north)) * degreesPerRadian);
}

// The arc from a to p measured about the pole n, degrees, -180 to 180.
double arcAlong(Vec n, Vec a, Vec p) { return std::atan2(dot(cross(a, p), n), dot(a, p)) * degreesPerRadian; }

// A circle whose pole is within this of a geographic pole runs along the
// equator; one whose pole is within it of the equator runs along a meridian.
constexpr double circleTolerance = 1e-12;

}  // namespace

// The great circle between two positions on the sphere.
//
// Given:
//   from, to   positions, degrees
// Returned:
//   status          coincident (closer than coincidentMiles), nearAntipodal
//                   (within antipodalMarginDegrees of antipodal), or ok
//   initialCourse,
//   finalCourse     true courses at the start and on arrival, degrees
//   distanceMiles   the arc in minutes
//   vertex          the circle's point nearest a pole, when it lies between
//                   the two points (ends included)
// Notes:
//   Worked with unit vectors, so the ends may lie at a pole or on the date
//   line; at a pole the course is measured from the meridian of the
//   position's longitude.
GreatCircle greatCircleBetween(GeoPoint from, GeoPoint to) {
  GreatCircle gc;
  const Vec a = unitOf(from);
  const Vec b = unitOf(to);
  const double arc = arcDegrees(a, b);
  gc.distanceMiles = arc * milesPerDegree;
  if (gc.distanceMiles < coincidentMiles) {
    gc.status = GreatCircleStatus::coincident;
    return gc;
  }
  if (arc > 180 - antipodalMarginDegrees) {
    gc.status = GreatCircleStatus::nearAntipodal;
    return gc;
  }
  const Vec n = poleOf(a, b);
  gc.initialCourse = courseAt(n, from);
  gc.finalCourse = courseAt(n, to);
  // The vertex is where the circle runs east or west: the point of it
  // nearest the geographic pole, or its antipode.
  const double horizontal = std::hypot(n.x, n.y);
  if (horizontal < circleTolerance || std::fabs(n.z) < circleTolerance) return gc;
  const Vec northern{-n.z * n.x / horizontal, -n.z * n.y / horizontal, horizontal};
  constexpr double slack = 1e-9;  // degrees of arc: a vertex at an end lies between
  for (const Vec v : {northern, -northern}) {
    const double along = arcAlong(n, a, v);
    if (along >= -slack && along <= arc + slack) gc.vertex = pointOf(v);
  }
  return gc;
}

double greatCircleCourseAt(GeoPoint from, GeoPoint to, GeoPoint at) {
  return courseAt(poleOf(unitOf(from), unitOf(to)), at);
}

// The waypoints of a great circle.
//
// Given:
//   from, to       the ends, an ok great circle
//   everyDegrees   the spacing of the meridians, degrees of longitude, > 0
// Returned:
//   the start, each crossing of a whole multiple of everyDegrees between
//   the two (the shorter way round in longitude), and the destination, in
//   order, each with the rhumb-line course and distance to the next, the
//   great circle's course there and the distance from the start along it
// Notes:
//   A crossing's latitude is where the meridian's plane meets the circle:
//   tan L = -(nx cos lon + ny sin lon) / nz for the circle's pole n.
std::vector<Waypoint> greatCircleWaypoints(GeoPoint from, GeoPoint to, double everyDegrees) {
  const Vec a = unitOf(from);
  const Vec n = poleOf(a, unitOf(to));
  std::vector<GeoPoint> points{from};
  const double dLon = wrap180(to.lon - from.lon);
  const bool meridian = std::fabs(n.z) < circleTolerance || std::hypot(n.x, n.y) < circleTolerance;
  if (!meridian && std::fabs(dLon) > 0 && everyDegrees > 0) {
    const double side = dLon > 0 ? 1 : -1;
    const double end = from.lon + dLon;  // unwrapped
    constexpr double slack = 1e-9;       // degrees: a meridian at an end is the end
    double k =
        side > 0 ? std::floor(from.lon / everyDegrees + slack) + 1 : std::ceil(from.lon / everyDegrees - slack) - 1;
    for (;; k += side) {
      const double lon = k * everyDegrees;
      if (side * (end - lon) <= slack) break;
      const double l = lon / degreesPerRadian;
      const double lat = std::atan(-(n.x * std::cos(l) + n.y * std::sin(l)) / n.z) * degreesPerRadian;
      points.push_back({lat, wrap180(lon)});
    }
  }
  points.push_back(to);
  std::vector<Waypoint> waypoints;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Waypoint w;
    w.position = points[i];
    w.gcCourse = courseAt(n, points[i]);
    w.distanceFromStartMiles = std::fabs(arcAlong(n, a, unitOf(points[i]))) * milesPerDegree;
    if (i + 1 < points.size()) {
      const Track leg = trackBetween(points[i], points[i + 1]);
      w.courseToNext = leg.bearing;
      w.rhumbMilesToNext = leg.distanceMiles;
    }
    waypoints.push_back(w);
  }
  return waypoints;
}

// The composite sailing.
//
// Given:
//   from, to        the ends, an ok great circle
//   limitLatitude   the latitude not to pass, signed (its hemisphere), not 0
// Returned:
//   status   belowEndpoints when an end lies beyond the limit in its
//            hemisphere; notReached when the great circle keeps within it
//            (the one leg is the great circle); ok otherwise, with three
//            legs or two when an end lies on the limit
// Notes:
//   On a great circle whose vertex is at latitude Lv a point of latitude L
//   lies cos^-1(tan L / tan Lv) of longitude from the vertex (Napier's
//   rules in the right triangle of the pole, the vertex and the point).
CompositeSailing compositeSailing(GeoPoint from, GeoPoint to, double limitLatitude) {
  CompositeSailing c;
  c.limitLatitude = limitLatitude;
  const double side = limitLatitude < 0 ? -1 : 1;
  if (side * from.lat > side * limitLatitude || side * to.lat > side * limitLatitude) {
    c.status = CompositeStatus::belowEndpoints;
    return c;
  }
  const GreatCircle gc = greatCircleBetween(from, to);
  const double dLon = wrap180(to.lon - from.lon);
  const double tanLimit = std::tan(limitLatitude / degreesPerRadian);
  const auto fromVertex = [&](double lat) {
    return std::acos(std::clamp(std::tan(lat / degreesPerRadian) / tanLimit, -1.0, 1.0)) * degreesPerRadian;
  };
  const double towards = dLon >= 0 ? 1 : -1;
  const double toFirst = fromVertex(from.lat);
  const double fromSecond = fromVertex(to.lat);
  const double alongParallel = std::fabs(dLon) - toFirst - fromSecond;
  const bool passes = gc.vertex && side * gc.vertex->lat > side * limitLatitude;
  if (!passes || alongParallel <= 0) {
    c.status = CompositeStatus::notReached;
    c.distanceMiles = gc.distanceMiles;
    c.legs.push_back({CompositeLegKind::greatCircle, from, to, gc.initialCourse, gc.distanceMiles});
    return c;
  }
  const GeoPoint first{limitLatitude, wrap180(from.lon + towards * toFirst)};
  const GeoPoint second{limitLatitude, wrap180(to.lon - towards * fromSecond)};
  const auto addGreatCircle = [&c](GeoPoint a, GeoPoint b) {
    const GreatCircle leg = greatCircleBetween(a, b);
    if (leg.status != GreatCircleStatus::ok) return;
    c.legs.push_back({CompositeLegKind::greatCircle, a, b, leg.initialCourse, leg.distanceMiles});
  };
  addGreatCircle(from, first);
  c.legs.push_back({CompositeLegKind::parallel, first, second, towards > 0 ? 90.0 : 270.0,
                    alongParallel * milesPerDegree * std::cos(limitLatitude / degreesPerRadian)});
  addGreatCircle(second, to);
  for (const CompositeLeg& leg : c.legs) c.distanceMiles += leg.distanceMiles;
  return c;
}

}  // namespace meridex
