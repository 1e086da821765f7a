/*
 * Plans a day, the 24 hours from an instant, the sky at one instant, or a passage of several days.
 * planWindow turns a date and a zone into a UT start and a length, and reports when the years or a
 * pole rule the day out. computePlan makes no such check: it relies on the start and length
 * already in its request. passageDays fills these in for each later day, and computePassage then
 * plans the days in turn.
 */
#include "nav/plan/PlanDay.h"

#include <cmath>
#include <cstdio>

#include "nav/plan/PlanLunars.h"
#include "nav/plan/AlmanacSky.h"

namespace meridex {

double zoneOfLongitude(double longitude) {
  // The meridian of 180 goes with the east longitudes, zone +12.
  if (std::fabs(longitude) >= 180) return 12;
  // Adding 0.0 turns a negative zero into plain zero: longitude -3 gives -0.2, which rounds to
  // -0.0.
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
  // Zone time is ahead of UT by zoneHours, so the zone is subtracted: zone -5 adds 18000 s and the
  // day starts at 05:00 UTC.
  const UtcInstant start = addCalendarSeconds(midnight, -zoneHours * 3600);
  const UtcInstant end = addCalendarSeconds(start, hoursPerDay * 3600);
  // The Moon's table reaches a step beyond the day either side.
  const UtcInstant first = addCalendarSeconds(start, -moonTableStepSeconds);
  const UtcInstant last = addCalendarSeconds(end, moonTableStepSeconds);
  // This return leaves start and daySeconds at their defaults; a pole status, set further down,
  // comes with both filled in.
  if (first.year < firstAlmanacYear || last.year > lastAlmanacYear) {
    window.status = PlanDayStatus::outsideAlmanacYears;
    return window;
  }
  window.start = Instant::at(start);
  window.daySeconds = siSecondsBetween(start, end);
  // Latitude changes steadily in one direction along a rhumb line, so testing the end of the day
  // covers the hours before it.
  if (positionAfter(track, hoursPerDay).status != DeadReckoningStatus::ok) window.status = PlanDayStatus::reachesPole;
  return window;
}

PlanDayStatus hoursFromStatus(const UtcInstant& start) {
  const UtcInstant first = addCalendarSeconds(start, -moonTableStepSeconds);
  const UtcInstant last = addCalendarSeconds(start, 86400 + moonTableStepSeconds);
  if (first.year < firstAlmanacYear || last.year > lastAlmanacYear) return PlanDayStatus::outsideAlmanacYears;
  return PlanDayStatus::ok;
}

PlanDayStatus passageStatus(const UtcInstant& date, double zoneHours, const DeadReckoningTrack& track, int days) {
  const UtcInstant lastDate = addCalendarSeconds(date, 86400.0 * (days - 1));
  // The empty track lies still on the equator, so this call tests the years alone; the pole is
  // tested below over the whole passage.
  if (planWindow(lastDate, zoneHours, {}).status == PlanDayStatus::outsideAlmanacYears) {
    return PlanDayStatus::outsideAlmanacYears;
  }
  if (positionAfter(track, 24.0 * (days + 1)).status != DeadReckoningStatus::ok) return PlanDayStatus::reachesPole;
  return PlanDayStatus::ok;
}

PlanDayResult planTheDay(const PlanDayRequest& request) {
  PlanDayResult result;
  result.window = planWindow(request.date, request.zoneHours, request.track);
  result.status = result.window.status;
  if (result.status != PlanDayStatus::ok) return result;
  const PlanSky sky = almanacSky(result.window.start, 0, result.window.daySeconds, request.model);
  result.plan = planDay(sky, request.track, result.window.daySeconds, request.limits);
  return result;
}

SkyList skyAtInstant(const Instant& at, GeoPoint position, const AltitudeLimits& limits, AlmanacModel model) {
  return skyAt(almanacSky(at, 0, 0, model), 0, position.lat, position.lon, limits);
}

namespace {

// The seconds from the start to the first whole hour of zone time at or
// after it.
double firstZoneHour(const PlanRequest& request) {
  constexpr long secondsPerHour = 3600;
  const long zoneSeconds = std::lround(request.zoneHours * secondsPerHour);
  const long utSeconds = request.start.utc.minute * 60L + std::lround(std::floor(request.start.utc.second));
  // The UT hour is left out because whole hours do not change the remainder. The second modulo is
  // for zones west, where % gives a negative result. At 20 min 30.25 s past the hour in zone -5.5,
  // 1230 - 19800 leaves -570, which becomes 3030; the result is 570 - 0.25 = 569.75 s.
  const long intoHour = ((utSeconds + zoneSeconds) % secondsPerHour + secondsPerHour) % secondsPerHour;
  const double fraction = request.start.utc.second - std::floor(request.start.utc.second);
  if (intoHour == 0 && fraction == 0) return 0;
  return static_cast<double>(secondsPerHour - intoHour) - fraction;
}

}  // namespace


PlanResult computePlan(const PlanRequest& request) {
  PlanResult result;
  result.request = request;
  if (request.atInstant) {
    result.instant =
        skyAtInstant(request.start, {request.track.latitude, request.track.longitude}, request.limits, request.model);
    return result;
  }
  const PlanSky sky = almanacSky(request.start, 0, request.daySeconds, request.model);
  result.plan = planDay(sky, request.track, request.daySeconds, request.limits);
  // Must come after planDay, whose result replaces the whole plan and would wipe out this list.
  result.plan.daylightLunars = daylightLunars(sky, request.track, request.daySeconds, firstZoneHour(request));
  return result;
}

std::vector<PlanRequest> passageDays(const PlanRequest& request) {
  std::vector<PlanRequest> days;
  for (int k = 0; k < request.days; ++k) {
    PlanRequest day = request;
    day.days = 1;
    // The first day goes through as given, with no check of its window or DR.
    if (k > 0) {
      day.dateUtc = addCalendarSeconds(request.dateUtc, 86400.0 * k);
      // Called for the day's start, which is needed before the DR can be run on to it; the call
      // further down repeats the check from the DR reached.
      const PlanWindow window = planWindow(day.dateUtc, request.zoneHours, request.track);
      if (window.status != PlanDayStatus::ok) break;
      const double hours = secondsBetween(request.start, window.start) / 3600;
      // Run from the passage's own start and not from the day before, so rounding does not build
      // up from day to day.
      const SailingRun run = positionAfter(request.track, hours);
      if (run.status != DeadReckoningStatus::ok) break;
      day.track.latitude = run.position.lat;
      day.track.longitude = run.position.lon;
      if (planWindow(day.dateUtc, request.zoneHours, day.track).status != PlanDayStatus::ok) break;
      day.start = window.start;
      day.daySeconds = window.daySeconds;
      char date[16];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.dateUtc.year, day.dateUtc.month, day.dateUtc.day);
      day.date = date;
    }
    days.push_back(day);
  }
  return days;
}

std::vector<PlanResult> computePassage(const PlanRequest& request) {
  std::vector<PlanResult> days;
  for (const PlanRequest& day : passageDays(request)) days.push_back(computePlan(day));
  return days;
}

}  // namespace meridex
