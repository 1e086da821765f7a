// The day a plan covers: the zone of a longitude, 15 degrees to the hour,
// either side of the date line, and the zone description of a zone.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "nav/plan/PlanDay.h"

namespace meridex {
namespace {

TEST(PlanWindow, TheZoneOfALongitude) {
  struct Case {
    double longitude;
    double zoneHours;
  };
  // A zone's meridian is a multiple of 15 degrees and the zone reaches 7.5
  // degrees either side of it; the two half zones at the date line are -12
  // (west longitudes) and +12 (east), and the meridian of 180 is +12.
  const Case cases[] = {
      {0, 0},       {7.4, 0},     {7.6, 1},      {-7.6, -1},     {-70.67, -5},  {-28, -2},
      {172.4, 11},  {172.6, 12},  {175, 12},     {179.99, 12},   {-172.4, -11}, {-172.6, -12},
      {-175, -12},  {-179.99, -12}, {180, 12},   {-180, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_EQ(zoneOfLongitude(c.longitude), c.zoneHours);
  }
}

TEST(PlanWindow, TheZoneDescriptionIsTheHoursFromZoneTimeToUt) {
  // 28 W keeps zone time 2 hours behind UT: ZD +2. East of Greenwich the
  // description is negative, and the zone of Greenwich is ZD 0, not -0.
  EXPECT_EQ(zoneDescriptionOf(zoneOfLongitude(-28)), 2);
  EXPECT_EQ(zoneDescriptionOf(zoneOfLongitude(135)), -9);
  EXPECT_FALSE(std::signbit(zoneDescriptionOf(0)));
}

// The window of the day: 00:00 to 24:00 zone time, kept by the clock, its
// length in SI seconds (86401 over the leap second at the end of
// 2016-12-31, IERS Bulletin C 52).
TEST(PlanWindow, TheDayFromADateAndAZone) {
  struct Case {
    const char* date;
    double zoneHours;
    const char* start;
    double daySeconds;
  };
  const Case cases[] = {
      {"2026-12-24", -5, "2026-12-24T05:00:00Z", 86400},
      {"2026-06-21", -12, "2026-06-21T12:00:00Z", 86400},
      {"2026-06-21", 12, "2026-06-20T12:00:00Z", 86400},
      {"2016-12-31", 0, "2016-12-31T00:00:00Z", 86401},
      {"2017-01-01", 5, "2016-12-31T19:00:00Z", 86401},
      {"2017-01-01", -5, "2017-01-01T05:00:00Z", 86400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.zoneHours));
    const PlanWindow w = planWindow(parseUtcDate(c.date).utc, c.zoneHours, {});
    ASSERT_EQ(w.status, PlanDayStatus::ok);
    EXPECT_EQ(isoText(w.start.utc), c.start);
    EXPECT_EQ(w.start.status(), TimeStatus::ok);
    EXPECT_NEAR(w.daySeconds, c.daySeconds, 1e-6);
  }
  // The Moon's table needs four hours either side of the day.
  EXPECT_EQ(planWindow(parseUtcDate("2100-12-31").utc, -5, {}).status, PlanDayStatus::outsideAlmanacYears);
  EXPECT_EQ(planWindow(parseUtcDate("1900-01-01").utc, 0, {}).status, PlanDayStatus::outsideAlmanacYears);
  EXPECT_EQ(planWindow(parseUtcDate("2100-12-31").utc, 5, {}).status, PlanDayStatus::ok);
  // 89° N steering north at 10 knots reaches the pole in 6 hours.
  EXPECT_EQ(planWindow(parseUtcDate("2026-12-24").utc, 0, {89, 10, 0, 10}).status, PlanDayStatus::reachesPole);
}

// The instant carries its scales: seconds after it count SI seconds, the
// scales are worked again with the same DUT1 given, and the difference of
// two instants is that of their TTs.
TEST(PlanWindow, AnInstantCarriesItsScales) {
  TimeScaleOverrides given;
  given.dut1Seconds = 0.25;
  const Instant t = Instant::at(parseUtcTime("2016-12-31T23:59:59.5Z").utc, given);
  const Instant later = t.after(2);
  EXPECT_EQ(isoText(later.utc, 1), "2017-01-01T00:00:00.5Z");
  EXPECT_EQ(later.scales.dut1Seconds, 0.25);
  // TT runs on with TAI: 2 s (to a microsecond, the two-part date's grain).
  EXPECT_NEAR(secondsBetween(t, later), 2, 1e-6);
  EXPECT_NEAR(secondsBetween(later, t), -2, 1e-6);
  // By the clock the leap second is not there: 23:59:59.5 to 00:00:00.5.
  EXPECT_NEAR(calendarSecondsBetween(t, later), 1, 1e-6);
  // UT1 = UTC + DUT1, written as a calendar instant.
  EXPECT_EQ(isoText(later.ut1(), 2), "2017-01-01T00:00:00.75Z");
}

}  // namespace
}  // namespace meridex
