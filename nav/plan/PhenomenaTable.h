// The almanac's table of the Sun's and Moon's phenomena for a day: the
// times of twilight, sunrise, sunset, moonrise and moonset at the Greenwich
// meridian for the almanac's latitudes, as the right-hand daily page
// prints them.
#pragma once

#include <array>
#include <vector>

#include "nav/almanac/DailyPage.h"
#include "nav/plan/DayPlan.h"
#include "nav/time/Time.h"

namespace meridex {

// The latitudes of the table, north positive, from 72 N to 60 S.
inline constexpr std::array<double, 31> phenomenaLatitudes{
    72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52, 50, 45, 40, 35, 30,
    20, 10, 0, -10, -20, -30, -35, -40, -45, -50, -52, -54, -56, -58, -60};

// One latitude's row: each event of the day at the Greenwich meridian in
// seconds after 00:00 UT of the date (the local mean time there), or why
// it does not occur (above or below its altitude all day).
struct PhenomenaRow {
  double latitude = 0;
  DayEvent nauticalTwilightMorning;
  DayEvent civilTwilightMorning;
  DayEvent sunrise;
  DayEvent sunset;
  DayEvent civilTwilightEvening;
  DayEvent nauticalTwilightEvening;
  DayEvent moonrise;
  DayEvent moonset;
};

enum class PhenomenaStatus {
  ok,
  outOfRange,  // the date lies outside the almanac's years
};

struct PhenomenaTable {
  PhenomenaStatus status = PhenomenaStatus::ok;
  std::vector<PhenomenaRow> rows;  // in the order of phenomenaLatitudes
};

// The table for the UTC date of `date` (its time of day is not read).
//
// Notes:
//   The events are the plan's (computeDayEvents): the Sun's centre at
//   -50', -6 and -12 degrees, the Moon's upper limb on the horizon with
//   refraction and its parallax, each found to the second, for an observer
//   at rest on the Greenwich meridian. The printed almanac rounds them to
//   the minute.
PhenomenaTable phenomenaTable(const UtcInstant& date);

// The same table from the exact places a daily page was interpolated from
// (its sunNodes and moonNodes: the Sun every 12 hours, the Moon every 4),
// by the four-point formula in time, so that a day's pages and its table
// share one set of the Moon's places; a page without them (computed
// exactly) has its table from phenomenaTable(page.date).
//
// Notes:
//   The interpolated places are within 0.001' of the almanac's (the test of
//   the daily page holds it): the events move by well under a second.
PhenomenaTable phenomenaTable(const DailyPage& page);

}  // namespace meridex
