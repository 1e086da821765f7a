// The daily page interpolated from a few exact places a day against the
// page computed exactly at every hour, over a seeded sample of 1900-2100.
#include "nav/almanac/DailyPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace meridex {
namespace {

double minutesApart(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return std::fabs(d) * 60.0;
}

struct Worst {
  double minutes = 0.0;
  std::string where;
  void take(double value, const UtcInstant& date, int hour, const char* what) {
    if (value <= minutes) return;
    minutes = value;
    where = isoText(date).substr(0, 10) + " " + std::to_string(hour) + "h " + what;
  }
};

// Every tabulated hour of every body within 0.001' of the exact place
// (GHA as an angle, not times cos Dec: the stricter), on 40 days drawn from
// 1900-2100 with a fixed seed, a leap second's day and the last day.
TEST(DailyPageInterpolation, WithinAThousandthOfAMinuteOfTheExactHours) {
  std::mt19937 random(27);
  std::uniform_int_distribution<int> years(1900, 2100), months(1, 12), days(1, 28);
  std::vector<UtcInstant> dates;
  for (int i = 0; i < 40; ++i) {
    UtcInstant date;
    date.year = years(random);
    date.month = months(random);
    date.day = days(random);
    dates.push_back(date);
  }
  UtcInstant leap;
  leap.year = 2016;
  leap.month = 12;
  leap.day = 31;
  dates.push_back(leap);
  UtcInstant last = leap;
  last.year = 2100;
  dates.push_back(last);

  Worst gha, dec, hp;
  for (const UtcInstant& date : dates) {
    const DailyPage fast = computeDailyPage(date);
    const DailyPage exact = computeDailyPage(date, {}, PageMethod::exact);
    ASSERT_EQ(fast.status, AlmanacStatus::ok) << isoText(date);
    ASSERT_EQ(exact.status, AlmanacStatus::ok) << isoText(date);
    for (int h = 0; h < 24; ++h) {
      const PageHour& f = fast.hours[static_cast<std::size_t>(h)];
      const PageHour& e = exact.hours[static_cast<std::size_t>(h)];
      gha.take(minutesApart(f.ghaAries, e.ghaAries), date, h, "Aries");
      gha.take(minutesApart(f.sun.gha, e.sun.gha), date, h, "Sun");
      dec.take(std::fabs(f.sun.dec - e.sun.dec) * 60.0, date, h, "Sun");
      gha.take(minutesApart(f.moon.gha, e.moon.gha), date, h, "Moon");
      dec.take(std::fabs(f.moon.dec - e.moon.dec) * 60.0, date, h, "Moon");
      hp.take(std::fabs(f.moon.hpMinutes - e.moon.hpMinutes), date, h, "Moon");
      for (std::size_t p = 0; p < 4; ++p) {
        gha.take(minutesApart(f.planets[p].gha, e.planets[p].gha), date, h, "planet");
        dec.take(std::fabs(f.planets[p].dec - e.planets[p].dec) * 60.0, date, h, "planet");
      }
    }
    // The day's quantities built on the hours.
    EXPECT_NEAR(fast.sunPassage.hoursUt, exact.sunPassage.hoursUt, 1.0 / 3600.0);
    EXPECT_NEAR(fast.moonUpper.hoursUt, exact.moonUpper.hoursUt, 1.0 / 3600.0);
    EXPECT_EQ(fast.stars.size(), exact.stars.size());
    EXPECT_DOUBLE_EQ(fast.planets[0].magnitude, exact.planets[0].magnitude);
    EXPECT_DOUBLE_EQ(fast.moonLight.ageDays, exact.moonLight.ageDays);
  }
  EXPECT_LE(gha.minutes, 0.001) << gha.where;
  EXPECT_LE(dec.minutes, 0.001) << dec.where;
  EXPECT_LE(hp.minutes, 0.001) << hp.where;
  std::printf("worst GHA %.6f' (%s), Dec %.6f' (%s), HP %.6f' (%s)\n", gha.minutes, gha.where.c_str(),
              dec.minutes, dec.where.c_str(), hp.minutes, hp.where.c_str());
}

// Several days at once share their exact places and the new Moons of the
// span, and give each day's own page, its Moon's age and the planets'
// magnitudes: across a leap second, over 40 days and two new Moons, and up
// to the end of the years (the day after is out of range, the last days
// computed exactly).
TEST(DailyPageInterpolation, SeveralDaysAsEachDayAlone) {
  struct Span {
    int year, month, day, count;
  };
  for (const Span& span : {Span{2016, 12, 30, 3}, Span{2026, 1, 10, 40}, Span{2100, 12, 29, 4}}) {
    UtcInstant first;
    first.year = span.year;
    first.month = span.month;
    first.day = span.day;
    const std::vector<DailyPage> pages = computeDailyPages(first, span.count, {}, 3);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(span.count));
    for (int d = 0; d < span.count; ++d) {
      const UtcInstant date = addCalendarSeconds(first, d * 86400.0);
      SCOPED_TRACE(isoText(date));
      const DailyPage alone = computeDailyPage(date);
      const DailyPage& shared = pages[static_cast<std::size_t>(d)];
      ASSERT_EQ(shared.status, alone.status);
      if (alone.status != AlmanacStatus::ok) continue;
      EXPECT_EQ(shared.date.day, alone.date.day);
      EXPECT_EQ(shared.moonNodes.size(), alone.moonNodes.size());
      for (std::size_t h = 0; h < 24; ++h) {
        EXPECT_NEAR(shared.hours[h].moon.gha, alone.hours[h].moon.gha, 1e-9);
        EXPECT_NEAR(shared.hours[h].moon.dec, alone.hours[h].moon.dec, 1e-9);
        EXPECT_NEAR(shared.hours[h].sun.gha, alone.hours[h].sun.gha, 1e-9);
        EXPECT_NEAR(shared.hours[h].planets[0].dec, alone.hours[h].planets[0].dec, 1e-9);
        EXPECT_NEAR(shared.hours[h].ghaAries, alone.hours[h].ghaAries, 1e-9);
      }
      EXPECT_NEAR(shared.moonUpper.hoursUt, alone.moonUpper.hoursUt, 1e-9);
      // The age to a millionth of a day (the search's own tolerance is
      // 1e-7 degrees of elongation, under 1e-8 of a day).
      EXPECT_NEAR(shared.moonLight.ageDays, alone.moonLight.ageDays, 1e-6);
      EXPECT_EQ(shared.moonLight.waxing, alone.moonLight.waxing);
      for (std::size_t p = 0; p < 4; ++p) EXPECT_NEAR(shared.planets[p].magnitude, alone.planets[p].magnitude, 1e-9);
    }
  }
  EXPECT_EQ(computeDailyPages(UtcInstant{}, 0, {}, 2).size(), 0u);
}

}  // namespace
}  // namespace meridex
