/*
 * Computes each catalogue body's altitude and azimuth at the request's position and instant, and
 * keeps those whose angle from the observed point is within the radius. An instant the almanac
 * refuses ends the work before the loop, with no candidates; a single body without a place is
 * merely passed over.
 */
#include "nav/identify/Identify.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/almanac/Illumination.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {

namespace {

// The angle between two points of the sky, each an altitude and an
// azimuth, degrees.
double skyDistance(double altitude1, double azimuth1, double altitude2, double azimuth2) {
  const double h1 = altitude1 / degreesPerRadian;
  const double h2 = altitude2 / degreesPerRadian;
  const double dz = (azimuth2 - azimuth1) / degreesPerRadian;
  // The haversine form keeps its accuracy for small distances.
  const double a = std::sin((h2 - h1) / 2);
  // The azimuths need no wrapping, as the sine is squared: 359 and 1 degrees give dz = -358, and
  // sin(-179)^2 equals sin(1)^2, an azimuth difference of 2 degrees.
  const double b = std::sin(dz / 2);
  const double hav = a * a + std::cos(h1) * std::cos(h2) * b * b;
  // Rounding can carry hav just past 1 for opposite points, where asin would give NaN.
  return 2 * std::asin(std::sqrt(std::clamp(hav, 0.0, 1.0))) * degreesPerRadian;
}

}  // namespace

IdentifyResult identifyBody(const IdentifyRequest& request) {
  IdentifyResult result;
  const AlmanacInstant instant(request.scales, request.model);
  if (instant.status() != AlmanacStatus::ok) {
    result.status = IdentifyStatus::outOfRange;
    return result;
  }
  for (int index = 0; index < bodyCount; ++index) {
    const BodyInfo& info = bodyInfo(index);
    if (info.kind == BodyKind::aries) continue;
    const BodyPosition place = instant.position(index);
    if (place.status != AlmanacStatus::ok) continue;
    const HorizonPosition seen = horizonPosition(request.position.lat, place.dec, place.gha + request.position.lon);
    double hc = seen.hc;
    // The Moon as it is seen from the Earth's surface: its parallax in
    // altitude.
    if (info.kind == BodyKind::moon) hc -= place.hpMinutes / 60.0 * std::cos(hc / degreesPerRadian);
    const double distance = skyDistance(request.altitude, request.bearing, hc, seen.zn);
    // Written as a negation so that a NaN distance is dropped too, which keeps the sort's ordering
    // valid.
    if (!(distance <= request.radiusDegrees)) continue;
    double magnitude = info.magnitude;
    if (info.kind == BodyKind::venus || info.kind == BodyKind::mars || info.kind == BodyKind::jupiter ||
        info.kind == BodyKind::saturn) {
      const PlanetLight light = planetLight(info.kind, instant);
      // When the light cannot be computed the catalogue's magnitude stands and the planet remains
      // a candidate.
      if (light.status == IlluminationStatus::ok) magnitude = light.magnitude;
    }
    result.candidates.push_back({index, hc, seen.zn, magnitude, distance});
  }
  std::sort(result.candidates.begin(), result.candidates.end(),
            [](const IdentifyCandidate& a, const IdentifyCandidate& b) {
              return a.distanceDegrees < b.distanceDegrees;
            });
  if (result.candidates.empty()) result.status = IdentifyStatus::noneNear;
  return result;
}

}  // namespace meridex
