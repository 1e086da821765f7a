// The sight plan over the built-in almanac: rising, setting and transit
// against published times, the polar day and night, and the Sun's and
// Moon's tables against the almanac between their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nav/almanac/Almanac.h"
#include "nav/plan/AlmanacSky.h"
#include "nav/plan/DayPlan.h"
#include "nav/plan/EventSearch.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {
namespace {

// Seconds of `iso` after `origin` (both UTC, the same day or the next).
double secondsAfter(const UtcInstant& origin, const char* iso) {
  const UtcInstant t = parseUtcTime(iso).utc;
  return ((t.day - origin.day) * 24 + (t.hour - origin.hour)) * 3600.0 + (t.minute - origin.minute) * 60.0 +
         (t.second - origin.second);
}

// The crossings of a body's altitude through `level` over the UT day of
// `date`, seen from a fixed position, straight from the almanac.
std::vector<Crossing> crossingsOf(BodyKind kind, const char* date, double lat, double lon, double level) {
  const UtcInstant origin = parseUtcDate(date).utc;
  const Instant start = Instant::at(origin);
  const TimeFunction altitude = [&](double s) {
    const AlmanacPlace p = almanacPlace(start, kind, s);
    return horizonPosition(lat, p.declination, p.gha + lon).hc;
  };
  SearchWindow window;
  window.stepSeconds = 1800;
  return findCrossings(altitude, level, window);
}

// Venus at Boston (42 20 N, 71 05 W) on 1988 March 20, with the standard
// altitude of a planet, -0 34: J. Meeus, Astronomical Algorithms, 2nd ed.
// (1998), Example 15.a, rising 12h25m26s UT (m1 = 0.51766 day), setting
// 2h54m40s UT (m2 = 0.12130 day), transit 19h40m30s UT (m0 = 0.81980 day).
// Tolerance one minute, as asked of the plan; the agreement is closer (a
// few seconds: Meeus took Delta T as 56 s and interpolated three days).
TEST(PlanAlmanac, VenusRisesAndSetsAtBostonAsInMeeusExample) {
  constexpr double oneMinute = 60;
  const double lat = 42 + 20.0 / 60;
  const double lon = -(71 + 5.0 / 60);
  const UtcInstant origin = parseUtcDate("1988-03-20").utc;
  const Instant start = Instant::at(origin);
  const std::vector<Crossing> found = crossingsOf(BodyKind::venus, "1988-03-20", lat, lon, -34.0 / 60);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, CrossingKind::setting);
  EXPECT_NEAR(found[0].seconds, secondsAfter(origin, "1988-03-20T02:54:40Z"), oneMinute);
  EXPECT_EQ(found[1].kind, CrossingKind::rising);
  EXPECT_NEAR(found[1].seconds, secondsAfter(origin, "1988-03-20T12:25:26Z"), oneMinute);

  const TimeFunction meridianAngle = [&](double s) {
    const AlmanacPlace p = almanacPlace(start, BodyKind::venus, s);
    return std::remainder(p.gha + lon, 360.0);
  };
  SearchWindow window;
  window.stepSeconds = 1800;
  window.grazing = false;
  bool transit = false;
  for (const Crossing& c : findCrossings(meridianAngle, 0, window)) {
    if (c.kind != CrossingKind::rising) continue;
    transit = true;
    EXPECT_NEAR(c.seconds, secondsAfter(origin, "1988-03-20T19:40:30Z"), oneMinute);
  }
  EXPECT_TRUE(transit);
}

// Sunrise at Wayne, New Jersey (40.9 N, 74.3 W), 1990 June 25, the Sun's
// centre at 90 50' from the zenith: 5:26 a.m. EDT (09:26 UT), the worked
// example of the sunrise algorithm in the Almanac for Computers, 1990
// (Nautical Almanac Office, U.S. Naval Observatory). Published to the
// minute: within one minute of 09:26:00 to 09:26:59.
TEST(PlanAlmanac, SunriseAtWayneAsInTheAlmanacForComputers) {
  const UtcInstant origin = parseUtcDate("1990-06-25").utc;
  const Instant start = Instant::at(origin);
  const std::vector<Crossing> found = crossingsOf(BodyKind::sun, "1990-06-25", 40.9, -74.3, sunriseAltitude);
  bool rose = false;
  for (const Crossing& c : found) {
    if (c.kind != CrossingKind::rising) continue;
    rose = true;
    EXPECT_GE(c.seconds, secondsAfter(origin, "1990-06-25T09:25:00Z"));
    EXPECT_LT(c.seconds, secondsAfter(origin, "1990-06-25T09:28:00Z"));
  }
  EXPECT_TRUE(rose);
}

// The polar day and the polar night at Longyearbyen (78 13 N, 15 38 E):
// at the June solstice the Sun neither rises nor sets, being above the
// horizon all day (and above 12 degrees below it: no twilight, no twilight
// sights); at the December solstice it is below the horizon all day, and
// its noon altitude is 90 - 78 13' - 23 26' = -11 39' or so, so nautical
// twilight begins and ends but civil twilight does not.
TEST(PlanAlmanac, PolarDayAndNightAtLongyearbyen) {
  const double lat = 78 + 13.0 / 60;
  const double lon = 15 + 38.0 / 60;
  const DeadReckoningTrack track{lat, lon, 0, 0};

  const UtcInstant june = addSeconds(parseUtcDate("2026-06-21").utc, -3600);  // zone +1
  const DayPlan day = planDay(almanacSky(Instant::at(june), 0, 86400), track, 86400, {});
  EXPECT_EQ(day.events.sunrise.status, EventStatus::aboveAllDay);
  EXPECT_EQ(day.events.sunset.status, EventStatus::aboveAllDay);
  EXPECT_EQ(day.events.nauticalTwilightEvening.status, EventStatus::aboveAllDay);
  EXPECT_EQ(day.events.meridianPassage.status, EventStatus::occurs);
  EXPECT_NEAR(day.events.meridianAltitude, 90 - lat + 23.44, 0.05);
  EXPECT_FALSE(day.morning.found);
  EXPECT_FALSE(day.evening.found);

  const UtcInstant december = addSeconds(parseUtcDate("2026-12-21").utc, -3600);
  const DayPlan night = planDay(almanacSky(Instant::at(december), 0, 86400), track, 86400, {});
  EXPECT_EQ(night.events.sunrise.status, EventStatus::belowAllDay);
  EXPECT_EQ(night.events.sunset.status, EventStatus::belowAllDay);
  EXPECT_EQ(night.events.civilTwilightMorning.status, EventStatus::belowAllDay);
  EXPECT_EQ(night.events.nauticalTwilightMorning.status, EventStatus::occurs);
  EXPECT_EQ(night.events.nauticalTwilightEvening.status, EventStatus::occurs);
  EXPECT_NEAR(night.events.meridianAltitude, 90 - lat - 23.44, 0.05);
}

// A white night at 60 N on the June solstice: the Sun's lowest is
// 90 - 60 - 23 26' = -6 34' or so, never 12 below; the twilight lists are
// for the middle of its passage between its lowest and 3 below, in the
// morning after its lowest and in the evening before it.
TEST(PlanAlmanac, WhiteNightStarTimesAtSixtyNorth) {
  const UtcInstant day = parseUtcDate("2026-06-21").utc;
  const DayPlan plan = planDay(almanacSky(Instant::at(day), 0, 86400), {60, 0, 0, 0}, 86400, {});
  EXPECT_EQ(plan.events.nauticalTwilightMorning.status, EventStatus::aboveAllDay);
  ASSERT_EQ(plan.events.civilTwilightMorning.status, EventStatus::occurs);
  for (const Twilight* t : {&plan.morning, &plan.evening}) {
    SCOPED_TRACE(t->kind == TwilightKind::morning ? "morning" : "evening");
    ASSERT_TRUE(t->found);
    EXPECT_TRUE(t->whiteNight);
    EXPECT_GT(t->sky.sunAltitude, -6.6);
    EXPECT_LT(t->sky.sunAltitude, -3);
  }
  // The morning's before sunrise, the evening's after sunset.
  EXPECT_LT(plan.morning.sky.seconds, plan.events.sunrise.seconds);
  EXPECT_GT(plan.evening.sky.seconds, plan.events.sunset.seconds);
}

// The Sun's and Moon's tables of the plan against the almanac itself at
// instants between their rows, on two dates (the Moon near perigee and
// fast in declination in December 2026). Tolerances: the Moon 0.001' and
// the Sun 1e-5' in GHA and declination, 1e-4' in SD and HP, far inside
// the 0.1' of a printed almanac and the 1 s of the events.
TEST(PlanAlmanac, TablesOfTheSunAndMoonAgreeWithTheAlmanacBetweenRows) {
  for (const char* date : {"2026-12-24", "2031-07-02"}) {
    SCOPED_TRACE(date);
    const UtcInstant origin = parseUtcDate(date).utc;
    const Instant start = Instant::at(origin);
    const PlanSky sky = almanacSky(start, 0, 86400);
    for (double s = 1000; s < 86400; s += 7777) {
      SCOPED_TRACE(s);
      struct Body {
        BodyKind kind;
        const AlmanacPlace table;
        double toleranceMinutes;
      };
      for (const Body& b : {Body{BodyKind::sun, sky.sun(s), 1e-5}, Body{BodyKind::moon, sky.moon(s), 1e-3}}) {
        const AlmanacPlace exact = almanacPlace(start, b.kind, s);
        EXPECT_NEAR(std::remainder(b.table.gha - exact.gha, 360.0) * 60, 0, b.toleranceMinutes);
        EXPECT_NEAR((b.table.declination - exact.declination) * 60, 0, b.toleranceMinutes);
        EXPECT_NEAR(b.table.sdMinutes - exact.sdMinutes, 0, 1e-4);
        EXPECT_NEAR(b.table.hpMinutes - exact.hpMinutes, 0, 1e-4);
      }
    }
  }
}

}  // namespace
}  // namespace meridex
