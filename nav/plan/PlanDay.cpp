#include "nav/plan/PlanDay.h"

#include <cmath>

#include "nav/plan/AlmanacSky.h"

namespace meridex {

double zoneOfLongitude(double longitude) {
  // The meridian of 180 goes with the east longitudes, zone +12.
  if (std::fabs(longitude) >= 180) return 12;
  return std::round(longitude / 15) + 0.0;
}

double zoneDescriptionOf(double zoneHours) { return -zoneHours + 0.0; }

PlanWindow planWindow(const UtcInstant& date, double zoneHours, const DeadReckoningTrack& track) {
  constexpr double hoursPerDay = 24;
  PlanWindow window;
  UtcInstant midnight = date;
  midnight.hour = 0;
  midnight.minute = 0;
  midnight.second = 0;
  const UtcInstant start = addCalendarSeconds(midnight, -zoneHours * 3600);
  const UtcInstant end = addCalendarSeconds(start, hoursPerDay * 3600);
  // The Moon's table reaches a step beyond the day either side.
  const UtcInstant first = addCalendarSeconds(start, -moonTableStepSeconds);
  const UtcInstant last = addCalendarSeconds(end, moonTableStepSeconds);
  if (first.year < firstAlmanacYear || last.year > lastAlmanacYear) {
    window.status = PlanDayStatus::outsideAlmanacYears;
    return window;
  }
  window.start = Instant::at(start);
  window.daySeconds = siSecondsBetween(start, end);
  if (positionAfter(track, hoursPerDay).status != DeadReckoningStatus::ok) window.status = PlanDayStatus::reachesPole;
  return window;
}

PlanDayResult planTheDay(const PlanDayRequest& request) {
  PlanDayResult result;
  result.window = planWindow(request.date, request.zoneHours, request.track);
  result.status = result.window.status;
  if (result.status != PlanDayStatus::ok) return result;
  const PlanSky sky = almanacSky(result.window.start, 0, result.window.daySeconds);
  result.plan = planDay(sky, request.track, result.window.daySeconds, request.limits);
  return result;
}

SkyList skyAtInstant(const Instant& at, GeoPoint position, const AltitudeLimits& limits) {
  return skyAt(almanacSky(at, 0, 0), 0, position.lat, position.lon, limits);
}

PlanResult computePlan(const PlanRequest& request) {
  PlanResult result;
  result.request = request;
  if (request.atInstant) {
    result.instant = skyAtInstant(request.start, {request.track.latitude, request.track.longitude}, request.limits);
  } else {
    result.plan = planTheDay({request.dateUtc, request.zoneHours, request.track, request.limits}).plan;
  }
  return result;
}

}  // namespace meridex
