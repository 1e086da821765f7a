// The UTC of a watch reading and of a zone date's midnight, and a compass
// bearing corrected to true: the rules checked against instants counted by
// hand and the navigator's "compass to true, add east".
#include <gtest/gtest.h>

#include <string>

#include "nav/compass/TrueBearing.h"
#include "nav/time/WatchTime.h"

namespace meridex {
namespace {

std::string iso(const UtcInstant& utc) { return isoText(utc); }

UtcInstant at(const char* text) { return parseUtcTime(text).utc; }

TEST(WatchTime, TheWatchErrorIsTakenOff) {
  struct Case {
    const char* watch;
    double errorSeconds;  // watch fast positive
    const char* utc;
  };
  const Case cases[] = {
      {"2026-12-24T15:32:10Z", 0, "2026-12-24T15:32:10Z"},
      {"2026-12-24T15:32:10Z", 10, "2026-12-24T15:32:00Z"},    // fast: the time was earlier
      {"2026-12-24T15:32:10Z", -50, "2026-12-24T15:33:00Z"},   // slow: later
      {"2027-01-01T00:00:05Z", 10, "2026-12-31T23:59:55Z"},    // back over the year's end
      // The leap second at the end of 2016 (IERS Bulletin C 52) is one of
      // the seconds counted.
      {"2017-01-01T00:00:00Z", 1, "2016-12-31T23:59:60Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(iso(utcOfWatch(at(c.watch), c.errorSeconds)), c.utc) << c.watch << " " << c.errorSeconds;
  }
}

TEST(WatchTime, AZoneDayRunsMidnightToMidnightZoneTime) {
  struct Case {
    const char* date;
    double zoneDescription;  // ZT + ZD = UT
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {"2026-06-21T00:00:00Z", 0, "2026-06-21T00:00:00Z", "2026-06-22T00:00:00Z"},
      {"2026-06-21T00:00:00Z", 5, "2026-06-21T05:00:00Z", "2026-06-22T05:00:00Z"},    // 75 W
      {"2026-06-21T00:00:00Z", -10, "2026-06-20T14:00:00Z", "2026-06-21T14:00:00Z"},  // 150 E
      {"2026-06-21T17:45:00Z", 2, "2026-06-21T02:00:00Z", "2026-06-22T02:00:00Z"},    // the time of day ignored
      {"2026-12-31T00:00:00Z", -12, "2026-12-30T12:00:00Z", "2026-12-31T12:00:00Z"},
      // Zone time is kept by the clock: the leap second between changes
      // no midnight.
      {"2017-01-01T00:00:00Z", -3, "2016-12-31T21:00:00Z", "2017-01-01T21:00:00Z"},
      {"2016-12-31T00:00:00Z", 5, "2016-12-31T05:00:00Z", "2017-01-01T05:00:00Z"},
  };
  for (const Case& c : cases) {
    const ZoneDay day = zoneDay(at(c.date), c.zoneDescription);
    EXPECT_EQ(iso(day.start), c.start) << c.date << " ZD " << c.zoneDescription;
    EXPECT_EQ(iso(day.end), c.end) << c.date << " ZD " << c.zoneDescription;
  }
}

TEST(TrueBearing, CompassToTrueAddEast) {
  struct Case {
    double compass, variation, deviation, expected;
  };
  const Case cases[] = {
      {307.5, -14.5, 0, 293.0},  // 14.5 W of variation
      {100, -6, 2, 96},          // 6 W and 2 E
      {355, 10, 0, 5},           // over north
      {3, -5, -1, 357},          // back over north
      {0, 0, 0, 0},
      {180, 180, 0, 0},          // 360 is 000
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(trueBearingOf(c.compass, c.variation, c.deviation), c.expected)
        << c.compass << " var " << c.variation << " dev " << c.deviation;
  }
}

}  // namespace
}  // namespace meridex
