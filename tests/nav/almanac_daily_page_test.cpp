// The values of the daily pages: the equation of time against its
// published extremes and zeros, the meridian passages against the hour
// angle at the instant of passage, the Moon's v and d against its hourly
// positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nav/almanac/DailyPage.h"

namespace meridex {
namespace {

UtcInstant dateOf(const char* text) {
  const ParsedTime t = parseUtcDate(text);
  EXPECT_EQ(t.status, TimeStatus::ok) << text;
  return t.utc;
}

double angleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// The equation of time (apparent less mean solar time) is near its
// extremes of -14m 14s about February 11 and +16m 25s about November 3,
// and zero near April 15, June 13, September 1 and December 25 (Meeus,
// Astronomical Algorithms, ch. 28). Tolerance 30 s: the extremes move by a
// few seconds from year to year, the zeros by up to a day, in which the
// equation changes by 10 to 30 s.
TEST(AlmanacDailyPage, EquationOfTimeHasItsPublishedExtremesAndZeros) {
  struct Case {
    const char* date;
    double seconds;
  };
  const Case cases[] = {
      {"2026-02-11", -(14 * 60 + 14)}, {"2026-11-03", 16 * 60 + 25}, {"2026-04-15", 0.0},
      {"2026-06-13", 0.0},             {"2026-09-01", 0.0},          {"2026-12-25", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const DailyPage page = computeDailyPage(dateOf(c.date));
    ASSERT_EQ(page.status, AlmanacStatus::ok);
    EXPECT_NEAR(page.equationOfTimeSeconds[1], c.seconds, 30.0);
  }
}

// At the instant of each meridian passage the page gives, the body's GHA
// is 0° (180° for the Moon's lower passage), to within the minute of time
// the almanac gives it in (0.25° for the Sun and planets, a little less for
// the Moon). The Moon's day is some 50 minutes longer than the solar day:
// of five days about its upper passage near midnight, one has none.
TEST(AlmanacDailyPage, MeridianPassagesAreWhereTheHourAngleIsZero) {
  UtcInstant date = dateOf("2026-12-22");
  int daysWithoutUpperPassage = 0;
  for (int day = 0; day < 5; ++day, date = addSeconds(date, 86400.0)) {
    SCOPED_TRACE(isoText(date));
    const DailyPage page = computeDailyPage(date);
    ASSERT_EQ(page.status, AlmanacStatus::ok);
    auto ghaAt = [&](const MeridianPassage& passage, BodyKind kind) {
      const UtcInstant at = addSeconds(date, passage.hoursUt * 3600.0);
      if (kind == BodyKind::aries) return AlmanacInstant(timeScalesFor(at)).ghaAries();
      return bodyPosition(bodyIndexOf(kind), timeScalesFor(at)).gha;
    };
    ASSERT_TRUE(page.sunPassage.occurs);
    EXPECT_NEAR(angleDifference(ghaAt(page.sunPassage, BodyKind::sun), 0.0), 0.0, 0.01);
    ASSERT_TRUE(page.ariesPassage.occurs);
    EXPECT_NEAR(angleDifference(ghaAt(page.ariesPassage, BodyKind::aries), 0.0), 0.0, 0.01);
    for (const PagePlanet& planet : page.planets) {
      ASSERT_TRUE(planet.passage.occurs);
      EXPECT_NEAR(angleDifference(ghaAt(planet.passage, planet.kind), 0.0), 0.0, 0.01);
    }
    if (page.moonUpper.occurs) {
      EXPECT_NEAR(angleDifference(ghaAt(page.moonUpper, BodyKind::moon), 0.0), 0.0, 0.02);
    } else {
      ++daysWithoutUpperPassage;
    }
    ASSERT_TRUE(page.moonLower.occurs);
    EXPECT_NEAR(angleDifference(ghaAt(page.moonLower, BodyKind::moon), 180.0), 0.0, 0.02);
    // The Sun passes 12h less the equation of time, to the minute.
    EXPECT_NEAR(page.sunPassage.hoursUt * 3600.0, 12 * 3600.0 - page.equationOfTimeSeconds[1], 60.0);
  }
  EXPECT_EQ(daysWithoutUpperPassage, 1);
}

// The Moon's v is never negative (14°19.0', from which it is counted, is
// the least hourly change of its GHA) and below 17.5'; its d stays below
// 17' an hour; v agrees with the printed almanac.
TEST(AlmanacDailyPage, MoonVAndDAreItsHourlyChanges) {
  const DailyPage page = computeDailyPage(dateOf("2020-03-04"));
  ASSERT_EQ(page.status, AlmanacStatus::ok);
  // The Nautical Almanac 2020 (Jeremy C on NavList): GHA 349°15.4' at 19h
  // and 3°41.4' at 20h, v 7.0 at 19h. Tolerance 0.15': two values printed
  // to 0.1'.
  EXPECT_NEAR(page.hours[19].moonVMinutes, 7.0, 0.15);
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    EXPECT_GE(hour.moonVMinutes, 0.0);
    EXPECT_LT(hour.moonVMinutes, 17.5);
    EXPECT_LT(std::fabs(hour.moonDMinutes), 17.0);
  }
}

// The page's hours are kept by the clock: on 2016-12-31, a day that ends
// with a leap second, the last hour's v runs from 23h to 00h of the next
// day (3601 SI seconds), as the almanac at those two instants gives it.
TEST(AlmanacDailyPage, TheLastHourOfADayWithALeapSecondEndsAtMidnight) {
  const DailyPage page = computeDailyPage(dateOf("2016-12-31"));
  ASSERT_EQ(page.status, AlmanacStatus::ok);
  const int moon = bodyIndexOf(BodyKind::moon);
  const double at23 = bodyPosition(moon, timeScalesFor(parseUtcTime("2016-12-31T23:00:00Z").utc)).gha;
  const double at24 = bodyPosition(moon, timeScalesFor(parseUtcTime("2017-01-01T00:00:00Z").utc)).gha;
  const double change = std::remainder(at24 - at23, 360.0) + (std::remainder(at24 - at23, 360.0) < 0 ? 360 : 0);
  // 14°19.0' an hour is the v's origin; 0.002' (the interpolation's
  // 0.001' at either end) is far below its 0.1' and below the 0.24' the
  // Moon's GHA moves in the leap second.
  EXPECT_NEAR(page.hours[23].moonVMinutes, (change - (14 + 19.0 / 60)) * 60, 0.002);
  // Computed exactly at each hour, the same to 1e-6'.
  const DailyPage exact = computeDailyPage(dateOf("2016-12-31"), {}, PageMethod::exact);
  EXPECT_NEAR(exact.hours[23].moonVMinutes, (change - (14 + 19.0 / 60)) * 60, 1e-6);
}

// The last day of the almanac's years has its pages (its last hour's
// changes carried on from the hours before); the day after has none.
TEST(AlmanacDailyPage, LastDayOfTheYearsAndBeyond) {
  const DailyPage last = computeDailyPage(dateOf("2100-12-31"));
  ASSERT_EQ(last.status, AlmanacStatus::ok);
  EXPECT_TRUE(std::isfinite(last.hours[23].moonVMinutes));
  EXPECT_GE(last.hours[23].moonVMinutes, 0.0);
  UtcInstant after;
  after.year = 2101;
  const DailyPage none = computeDailyPage(after);
  EXPECT_EQ(none.status, AlmanacStatus::outOfRange);
  EXPECT_FALSE(none.error.empty());
}

}  // namespace
}  // namespace meridex
