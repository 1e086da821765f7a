#include "nav/sailings/Passage.h"

#include <cmath>

namespace meridex {

namespace {

constexpr double secondsPerHour = 3600;

DeadReckoningTrack trackOf(GeoPoint at, const DeadReckoningLeg& leg) {
  return {at.lat, at.lon, leg.courseDegrees, leg.speedKnots, leg.setDegrees, leg.driftKnots};
}

}  // namespace

// The DR along legs.
//
// Given:
//   start       the position at the start
//   legs        the motion, in time order; none is a vessel lying still
//   atSeconds   the time of the DR from the start
// Returned:
//   the position, and reachesPole when a leg's run reaches the pole margin
//   (the position then where it met it)
SailingRun positionAlongLegs(GeoPoint start, const std::vector<DeadReckoningLeg>& legs, double atSeconds) {
  SailingRun run;
  run.position = start;
  if (legs.empty()) return run;
  if (atSeconds < 0) return positionAfter(trackOf(start, legs.front()), atSeconds / secondsPerHour);
  double now = 0;
  for (std::size_t i = 0; i < legs.size() && now < atSeconds; ++i) {
    const double end = i + 1 < legs.size() ? std::fmin(std::fmax(legs[i + 1].fromSeconds, now), atSeconds) : atSeconds;
    if (end <= now) continue;
    run = positionAfter(trackOf(run.position, legs[i]), (end - now) / secondsPerHour);
    if (run.status != SailingStatus::ok) return run;
    now = end;
  }
  return run;
}

// The sailings of a request.
//
// Given:
//   request   the start; the destination, the waypoints' spacing, the
//             composite's limit; the legs and time of a DR; a speed
// Returned:
//   status    the first reason the request cannot be worked, or ok
//   the rhumb line, the great circle with its waypoints, the ellipsoid's
//   sailings and the composite when a destination is given; the DR when a
//   time is; the ETA along the great circle and the rhumb line (the
//   composite's when one is asked) at the speed, from the start
// Notes:
//   Warns compositeNotReached when the great circle keeps within the
//   composite's limit (the composite is then the great circle).
SailResult workSailings(const SailRequest& request) {
  SailResult result;
  if (request.to) {
    result.route = true;
    result.greatCircle = greatCircleBetween(request.from, *request.to);
    if (result.greatCircle.status == GreatCircleStatus::coincident) {
      result.status = SailStatus::coincident;
      return result;
    }
    if (result.greatCircle.status == GreatCircleStatus::nearAntipodal) {
      result.status = SailStatus::nearAntipodal;
      return result;
    }
    result.rhumb = trackBetween(request.from, *request.to);
    if (result.rhumb.status != SailingStatus::ok) {
      result.status = SailStatus::rhumbThroughPole;
      return result;
    }
    result.waypoints = greatCircleWaypoints(request.from, *request.to, request.everyDegrees);
    result.ellipsoid = ellipsoidSailing(request.from, *request.to);
    if (request.compositeLimit) {
      result.composite = compositeSailing(request.from, *request.to, *request.compositeLimit);
      if (result.composite->status == CompositeStatus::belowEndpoints) {
        result.status = SailStatus::compositeBelowEndpoints;
        return result;
      }
      if (result.composite->status == CompositeStatus::notReached) {
        const double highest = result.greatCircle.vertex ? result.greatCircle.vertex->lat : 0;
        result.warnings.push_back({WarningCode::compositeNotReached, highest, *request.compositeLimit});
      }
    }
    if (request.etaSpeedKnots && *request.etaSpeedKnots > 0) {
      const double gcMiles = result.composite ? result.composite->distanceMiles : result.greatCircle.distanceMiles;
      result.etaGreatCircleSeconds = gcMiles / *request.etaSpeedKnots * secondsPerHour;
      result.etaRhumbSeconds = result.rhumb.distanceMiles / *request.etaSpeedKnots * secondsPerHour;
    }
  }
  if (request.drAtSeconds) {
    const SailingRun run = positionAlongLegs(request.from, request.legs, *request.drAtSeconds);
    if (run.status != SailingStatus::ok) {
      result.status = SailStatus::drReachesPole;
      return result;
    }
    result.dr = run.position;
  }
  return result;
}

}  // namespace meridex
