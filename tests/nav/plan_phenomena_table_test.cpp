// The almanac's table of twilight, sunrise and sunset by latitude, against
// published tables of the same events.
#include "nav/plan/PhenomenaTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace meridex {
namespace {

UtcInstant dateOf(int year, int month, int day) {
  UtcInstant utc;
  utc.year = year;
  utc.month = month;
  utc.day = day;
  return utc;
}

const PhenomenaRow& rowAt(const PhenomenaTable& table, double latitude) {
  for (const PhenomenaRow& row : table.rows) {
    if (row.latitude == latitude) return row;
  }
  ADD_FAILURE() << "no row for " << latitude;
  return table.rows.front();
}

double minutesOfDay(const DayEvent& event) { return event.seconds / 60.0; }

// The published times are rounded to the minute: ours within a minute of
// the published one covers the rounding and half a minute besides.
TEST(PhenomenaTable, SunriseAgainstAPublishedTableOf2002) {
  // Astronomy Answers (aa.quae.nl), "The Position of the Sun: Tables",
  // Table 1, sunrise on 2002-01-01 in the local time of the meridian.
  struct Case {
    double latitude;
    int hour, minute;
  };
  const Case cases[] = {{-30, 5, 2}, {0, 6, 0}, {20, 6, 35}, {30, 6, 56}, {40, 7, 22}, {50, 7, 59}};
  const PhenomenaTable table = phenomenaTable(dateOf(2002, 1, 1));
  ASSERT_EQ(table.status, PhenomenaStatus::ok);
  for (const Case& c : cases) {
    const DayEvent& sunrise = rowAt(table, c.latitude).sunrise;
    ASSERT_EQ(sunrise.status, EventStatus::occurs) << c.latitude;
    EXPECT_NEAR(minutesOfDay(sunrise), c.hour * 60 + c.minute, 1.0) << "latitude " << c.latitude;
  }
  // The polar night at 72 N.
  EXPECT_EQ(rowAt(table, 72).sunrise.status, EventStatus::belowAllDay);
}

TEST(PhenomenaTable, SunsetOfTheNauticalAlmanacOf2006) {
  // The Nautical Almanac 2006, daily page of 8 May, sunset, as quoted on
  // the Starpath classroom forum (2009-05-08): 18:42 at 30 N, 18:26 at 20 N.
  const PhenomenaTable table = phenomenaTable(dateOf(2006, 5, 8));
  EXPECT_NEAR(minutesOfDay(rowAt(table, 30).sunset), 18 * 60 + 42, 1.0);
  EXPECT_NEAR(minutesOfDay(rowAt(table, 20).sunset), 18 * 60 + 26, 1.0);
}

// Twilight comes before sunrise and after sunset, in order, wherever all
// the events occur; the row is in the order of the latitudes.
TEST(PhenomenaTable, EventsInTheirOrder) {
  const PhenomenaTable table = phenomenaTable(dateOf(2026, 3, 20));
  ASSERT_EQ(table.rows.size(), phenomenaLatitudes.size());
  for (const PhenomenaRow& row : table.rows) {
    const DayEvent* sequence[] = {&row.nauticalTwilightMorning, &row.civilTwilightMorning, &row.sunrise,
                                  &row.sunset, &row.civilTwilightEvening, &row.nauticalTwilightEvening};
    for (int i = 0; i + 1 < 6; ++i) {
      ASSERT_EQ(sequence[i]->status, EventStatus::occurs) << row.latitude;
      EXPECT_LT(sequence[i]->seconds, sequence[i + 1]->seconds) << row.latitude << " event " << i;
    }
  }
  EXPECT_EQ(phenomenaTable(dateOf(2101, 1, 1)).status, PhenomenaStatus::outOfRange);
}

// The table from a daily page's interpolation nodes against the table from
// the plan's own almanac: the same statuses, every time within a second,
// at the equinox, both solstices (the midnight Sun, the polar night,
// twilight all night) and a leap second's day.
TEST(PhenomenaTable, FromTheDailyPageAsFromTheAlmanac) {
  for (const UtcInstant& date : {dateOf(2026, 3, 20), dateOf(2026, 6, 21), dateOf(2026, 12, 21),
                                 dateOf(2016, 12, 31), dateOf(1931, 8, 2)}) {
    SCOPED_TRACE(isoText(date));
    const DailyPage page = computeDailyPage(date);
    ASSERT_FALSE(page.moonNodes.empty());
    const PhenomenaTable fromPage = phenomenaTable(page);
    const PhenomenaTable direct = phenomenaTable(date);
    ASSERT_EQ(fromPage.rows.size(), direct.rows.size());
    for (std::size_t r = 0; r < direct.rows.size(); ++r) {
      const PhenomenaRow& a = fromPage.rows[r];
      const PhenomenaRow& b = direct.rows[r];
      const DayEvent* first[] = {&a.nauticalTwilightMorning, &a.civilTwilightMorning, &a.sunrise, &a.sunset,
                                 &a.civilTwilightEvening, &a.nauticalTwilightEvening, &a.moonrise, &a.moonset};
      const DayEvent* second[] = {&b.nauticalTwilightMorning, &b.civilTwilightMorning, &b.sunrise, &b.sunset,
                                  &b.civilTwilightEvening, &b.nauticalTwilightEvening, &b.moonrise, &b.moonset};
      for (int e = 0; e < 8; ++e) {
        ASSERT_EQ(first[e]->status, second[e]->status) << b.latitude << " event " << e;
        if (first[e]->status == EventStatus::occurs) {
          EXPECT_NEAR(first[e]->seconds, second[e]->seconds, 1.0) << b.latitude << " event " << e;
        }
      }
    }
  }
  // A page computed exactly (the last day) has its table all the same.
  const DailyPage last = computeDailyPage(dateOf(2100, 12, 31));
  EXPECT_TRUE(last.moonNodes.empty());
  EXPECT_EQ(phenomenaTable(last).rows.size(), phenomenaLatitudes.size());
}

}  // namespace
}  // namespace meridex
