// The day a plan covers: the zone of a DR's longitude, the zone
// description a navigator writes for it, and the window of the day in UT
// from a date and a zone, checked against the almanac's years and the
// poles. Pure functions.
#pragma once

#include <string>
#include <vector>

#include "nav/Position.h"
#include "nav/almanac/Almanac.h"
#include "nav/plan/DayPlan.h"
#include "nav/sailings/RhumbLine.h"
#include "nav/time/Instant.h"

namespace meridex {

// The zone of a longitude: its hours east of Greenwich (zone time = UT +
// hours), 15 degrees to the hour rounded to the whole hour, -12 to +12.
//
// Given:
//   longitude  degrees, east positive, -180 to 180
// Returned:
//   the zone's hours east of Greenwich
// Notes:
//   A longitude 7.5 degrees either side of a zone's meridian keeps that
//   zone; the zone between 172.5 W and 180 is -12 (zone description +12),
//   that between 172.5 E and 180 is +12. On the meridian of 180 itself,
//   written E or W, the zone is +12: the date line is taken on its west
//   side.
double zoneOfLongitude(double longitude);

// The zone description of a zone: the hours to add to zone time for UT
// (ZD +5 for the zone of 75 W, whose zone time is UT - 5 hours).
double zoneDescriptionOf(double zoneHours);

enum class PlanDayStatus {
  ok,
  outsideAlmanacYears,  // the day, with the hours either side the plan needs, runs outside 1900-2100
  reachesPole,          // the DR comes within 0.01 degree of a pole within the day
};

// The window of the day: from 00:00 zone time of the date to 24:00.
struct PlanWindow {
  PlanDayStatus status = PlanDayStatus::ok;
  Instant start;             // 00:00 zone time, with its scales
  double daySeconds = 86400;  // SI seconds to 24:00 zone time (86401 over a leap second)
};

// Given:
//   date       the date planned: its 00:00 UTC (the calendar date)
//   zoneHours  the zone kept, hours east of Greenwich (zone time = UT + hours)
//   track      the DR at 00:00 zone time and its course and speed
// Returned:
//   the window; status outsideAlmanacYears when the day and the step of
//   the Moon's table either side of it leave the almanac's years, and
//   reachesPole when the DR's rhumb line reaches a pole within 24 hours
//
// Notes:
//   Zone time is kept by the clock: 00:00 in zone -5 is 05:00 UTC whatever
//   leap second lies between; the day's length is counted in SI seconds.
PlanWindow planWindow(const UtcInstant& date, double zoneHours, const DeadReckoningTrack& track);

// The 24 hours from an instant (a plan "after" a time): status
// outsideAlmanacYears when they, with the step of the Moon's table either
// side, leave the almanac's years; else ok.
PlanDayStatus hoursFromStatus(const UtcInstant& start);

// A passage of `days` days (1 or more) from `date`, kept in the zone, the
// DR along `track`: outsideAlmanacYears when its last day leaves the
// almanac's years (as planWindow), reachesPole when the DR's rhumb line
// reaches a pole before a day past its end; else ok.
PlanDayStatus passageStatus(const UtcInstant& date, double zoneHours, const DeadReckoningTrack& track, int days);

// A day to plan: the date, the zone and the DR moving through the day.
struct PlanDayRequest {
  UtcInstant date;  // 00:00 UTC of the date
  double zoneHours = 0;
  DeadReckoningTrack track;
  AltitudeLimits limits;
  AlmanacModel model = AlmanacModel::navigational;
};

struct PlanDayResult {
  PlanDayStatus status = PlanDayStatus::ok;
  PlanWindow window;
  DayPlan plan;  // when status is ok; its seconds count from window.start
};

// The day's plan with the built-in almanac: the window, then the events
// and the twilight lists (planDay).
PlanDayResult planTheDay(const PlanDayRequest& request);

// The stars and planets within the limits at one instant, seen from the
// given position, and the best sets of them.
SkyList skyAtInstant(const Instant& at, GeoPoint position, const AltitudeLimits& limits,
                     AlmanacModel model = AlmanacModel::navigational);

// The most days of a passage plan: a year and a day.
inline constexpr int mostPlanDays = 366;

// A plan as asked for: a day at the DR (its window already found by
// planWindow), the 24 hours from an instant, or the bodies at one instant.
struct PlanRequest {
  bool atInstant = false;  // the bodies at `start` only
  bool fromInstant = false;  // the 24 hours from `start` (date empty)
  int days = 1;              // a passage: this many days from the date, 1 to mostPlanDays
  // The day: from 00:00 zone time of the date to 24:00 (daySeconds SI
  // seconds later); or the instant.
  Instant start;
  double daySeconds = 86400;
  UtcInstant dateUtc;        // 00:00 UTC of the date planned
  std::string date;          // the date of the day planned, YYYY-MM-DD (empty for an instant)
  double zoneHours = 0;      // zone time = UT + zoneHours
  bool zoneShown = false;    // the zone was asked for: the report gives zone times beside UT
  DeadReckoningTrack track;  // the DR at `start`, moving on its course and speed
  AltitudeLimits limits;
  // The DR was given for this instant (--dr-time), run back to `start`.
  bool drTimeShown = false;
  Instant drTime;
  GeoPoint drGiven;
  // The almanac's models for every place of the plan (--precise).
  AlmanacModel model = AlmanacModel::navigational;
};

struct PlanResult {
  PlanRequest request;
  DayPlan plan;     // the day (not atInstant)
  SkyList instant;  // the bodies at the instant
};

// The plan with the built-in almanac: the day from request.start (planDay
// over the almanac) with its lunars by day on the whole hours of zone
// time (daylightLunars), or skyAtInstant; each list with the good lunars
// of its instant at its DR (plannedLunars).
PlanResult computePlan(const PlanRequest& request);

// The days of a passage: request.days requests, one a day from the date,
// each from 00:00 zone time of its day with the DR run on along the course
// and speed to it (the first is the request itself); a day whose window
// cannot be planned (the almanac's years, a pole) ends the list there.
// Each is planned alone by computePlan (one after another: libnova's
// series keep their last instant in static memory, so the almanac is not
// worked from two threads at once).
std::vector<PlanRequest> passageDays(const PlanRequest& request);

// A passage: request.days plans, one a day from the date, each from 00:00
// zone time of its day with the DR run on along the course and speed to
// it; a day whose window cannot be planned (the almanac's years, a pole)
// ends the passage there.
std::vector<PlanResult> computePassage(const PlanRequest& request);

}  // namespace meridex
