// Reading UTC instants and the time scales: ISO 8601 texts with and without
// their zone, leap seconds, the almanac's years; UT1, TT and ΔT against the
// published IERS and almanac values and the identities between them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nav/time/Time.h"

namespace meridex {
namespace {

constexpr double secondsPerDay = 86400.0;

TEST(AlmanacTime, ReadsIsoTimesWithTheirZoneAsUtc) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute;
    double second;
    int offsetMinutes;
  };
  const Case cases[] = {
      {"2026-12-24T15:32:10Z", 2026, 12, 24, 15, 32, 10.0, 0},
      {"2026-12-24t15:32:10z", 2026, 12, 24, 15, 32, 10.0, 0},
      {"2026-12-24 15:32Z", 2026, 12, 24, 15, 32, 0.0, 0},
      {"2026-12-24T15:32:10.25Z", 2026, 12, 24, 15, 32, 10.25, 0},
      {"2026-12-24T17:32:10+02:00", 2026, 12, 24, 15, 32, 10.0, 120},
      {"2026-12-24T17:32:10+0200", 2026, 12, 24, 15, 32, 10.0, 120},
      {"2026-12-24T17:32:10+02", 2026, 12, 24, 15, 32, 10.0, 120},
      // An offset west of Greenwich carries into the next day and year.
      {"2026-12-31T20:00:00-05:30", 2027, 1, 1, 1, 30, 0.0, -330},
      // One east carries back over the end of February of a leap year.
      {"2024-03-01T01:00:00+03:00", 2024, 2, 29, 22, 0, 0.0, 180},
      // The leap second at the end of 2016 (IERS Bulletin C 52).
      {"2016-12-31T23:59:60.5Z", 2016, 12, 31, 23, 59, 60.5, 0},
      {"1900-01-01T00:00:00Z", 1900, 1, 1, 0, 0, 0.0, 0},
      {"2100-12-31T23:59:59Z", 2100, 12, 31, 23, 59, 59.0, 0},
      // A local date before the almanac's years, in them in UTC.
      {"1899-12-31T23:00:00-02:00", 1900, 1, 1, 1, 0, 0.0, -120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedTime t = parseUtcTime(c.text);
    ASSERT_EQ(t.status, TimeStatus::ok) << t.error;
    EXPECT_EQ(t.utc.year, c.year);
    EXPECT_EQ(t.utc.month, c.month);
    EXPECT_EQ(t.utc.day, c.day);
    EXPECT_EQ(t.utc.hour, c.hour);
    EXPECT_EQ(t.utc.minute, c.minute);
    EXPECT_DOUBLE_EQ(t.utc.second, c.second);
    EXPECT_EQ(t.utc.zoneOffsetMinutes, c.offsetMinutes);
    EXPECT_TRUE(t.error.empty());
  }
}

TEST(AlmanacTime, RefusesTimesThatAreNoneOrWithoutZone) {
  struct Case {
    const char* text;
    TimeStatus status;
  };
  const Case cases[] = {
      {"2026-12-24T15:32:10", TimeStatus::missingZone},
      {"2026-12-24T15:32", TimeStatus::missingZone},
      {"", TimeStatus::malformed},
      {"2026-12-24", TimeStatus::malformed},
      {"2026-12-24T", TimeStatus::malformed},
      {"2026-13-01T00:00Z", TimeStatus::malformed},
      {"2026-02-29T00:00Z", TimeStatus::malformed},  // 2026 is no leap year
      {"2026-04-31T00:00Z", TimeStatus::malformed},
      {"2026-12-24T24:00Z", TimeStatus::malformed},
      {"2026-12-24T15:60Z", TimeStatus::malformed},
      {"2026-12-24T15:32:61Z", TimeStatus::malformed},
      {"2026-12-24T15:32:60Z", TimeStatus::malformed},  // no leap second then
      {"2016-12-30T23:59:60Z", TimeStatus::malformed},  // the day before the leap second
      {"2026-12-24T15:32:10.Z", TimeStatus::malformed},
      {"2026-12-24T15:32:10+2:00", TimeStatus::malformed},
      {"2026-12-24T15:32:10+24:00", TimeStatus::malformed},
      {"2026-12-24T15:32:10Z ", TimeStatus::malformed},
      {" 2026-12-24T15:32:10Z", TimeStatus::malformed},
      {"2026-12-24T15:32:10UTC", TimeStatus::malformed},
      {"26-12-24T15:32:10Z", TimeStatus::malformed},
      {"+2026-12-24T15:32:10Z", TimeStatus::malformed},
      {"1899-12-31T23:59:59Z", TimeStatus::outOfRange},
      {"2101-01-01T00:00:00Z", TimeStatus::outOfRange},
      // Inside the years as written, outside them once in UTC.
      {"2100-12-31T23:00:00-02:00", TimeStatus::outOfRange},
      {"1900-01-01T01:00:00+02:00", TimeStatus::outOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ParsedTime t = parseUtcTime(c.text);
    EXPECT_EQ(t.status, c.status);
    EXPECT_FALSE(t.error.empty());
    EXPECT_EQ(t.error.find('\n'), std::string::npos);
  }
}

TEST(AlmanacTime, ReadsDatesOfTheAlmanacYears) {
  EXPECT_EQ(parseUtcDate("2026-12-24").status, TimeStatus::ok);
  EXPECT_EQ(parseUtcDate("2026-12-24").utc.day, 24);
  EXPECT_EQ(parseUtcDate("2026-12-24T00:00Z").status, TimeStatus::malformed);
  EXPECT_EQ(parseUtcDate("2026-1-24").status, TimeStatus::malformed);
  EXPECT_EQ(parseUtcDate("1899-12-31").status, TimeStatus::outOfRange);
  EXPECT_EQ(parseUtcDate("2101-01-01").status, TimeStatus::outOfRange);
}

// Days of the week of the Gregorian calendar: 2000-01-01 was a Saturday,
// 1900-01-01 a Monday, 2100-12-31 a Friday, 2026-12-24 a Thursday.
TEST(AlmanacTime, DaysOfTheWeek) {
  struct Case {
    const char* date;
    int weekday;
  };
  const Case cases[] = {{"2000-01-01", 6}, {"1900-01-01", 1}, {"2100-12-31", 5}, {"2026-12-24", 4}, {"2026-12-27", 7}};
  for (const Case& c : cases) EXPECT_EQ(isoWeekday(parseUtcDate(c.date).utc), c.weekday) << c.date;
}

TEST(AlmanacTime, WritesIsoTextAndCarriesRoundedSeconds) {
  UtcInstant t;
  t.year = 2026;
  t.month = 12;
  t.day = 31;
  t.hour = 23;
  t.minute = 59;
  t.second = 59.9996;
  EXPECT_EQ(isoText(t, 3), "2027-01-01T00:00:00.000Z");
  EXPECT_EQ(isoText(t, 4), "2026-12-31T23:59:59.9996Z");
  t.second = 7.0;
  EXPECT_EQ(isoText(t), "2026-12-31T23:59:07Z");
  EXPECT_EQ(isoText(addSeconds(t, 3600.0 * 24 * 60 + 53.0)), "2027-03-02T00:00:00Z");
  EXPECT_EQ(isoText(addSeconds(t, -7.0 - 59 * 60.0 - 23 * 3600.0 - 31 * 86400.0)), "2026-11-30T00:00:00Z");
}

// Seconds counted across the leap seconds at the end of 2015-06-30 and of
// 2016-12-31 (IERS Bulletin C 49 and 52): the day is 86401 SI seconds
// long, and an instant within the leap second is written with second 60.
TEST(AlmanacTime, SecondsAreCountedAcrossALeapSecond) {
  struct Case {
    const char* from;
    double seconds;
    const char* expected;  // isoText to the millisecond
  };
  const Case cases[] = {
      {"2016-12-31T23:59:59.5Z", 1, "2016-12-31T23:59:60.500Z"},
      {"2016-12-31T23:59:59.5Z", 2, "2017-01-01T00:00:00.500Z"},
      {"2016-12-31T23:59:60.5Z", 0, "2016-12-31T23:59:60.500Z"},
      {"2016-12-31T23:59:60.5Z", 0.25, "2016-12-31T23:59:60.750Z"},
      {"2017-01-01T00:00:00.5Z", -1, "2016-12-31T23:59:60.500Z"},
      {"2016-12-31T12:00:00Z", 86400, "2017-01-01T11:59:59.000Z"},
      {"2015-06-30T23:59:30Z", 60, "2015-07-01T00:00:29.000Z"},
      {"2015-07-01T00:00:00Z", -1, "2015-06-30T23:59:60.000Z"},
      {"2015-07-01T00:00:00Z", -86401, "2015-06-30T00:00:00.000Z"},
      {"2026-12-24T15:32:10Z", 3600, "2026-12-24T16:32:10.000Z"},
      {"1968-05-01T00:00:00Z", 86400, "1968-05-02T00:00:00.000Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " + " + std::to_string(c.seconds));
    const UtcInstant from = parseUtcTime(c.from).utc;
    const UtcInstant to = addSeconds(from, c.seconds);
    EXPECT_EQ(isoText(to, 3), c.expected);
    EXPECT_NEAR(siSecondsBetween(from, to), c.seconds, 1e-6);
  }
  // Zone time is kept by the clock: 00:00 of 2017-01-01 in zone +5 is
  // 19:00 UTC the day before, whatever the leap second between.
  EXPECT_EQ(isoText(addCalendarSeconds(parseUtcDate("2017-01-01").utc, -5 * 3600.0)), "2016-12-31T19:00:00Z");
  // A second that rounds to 60 within the leap minute stays in it.
  UtcInstant t = parseUtcTime("2016-12-31T23:59:59Z").utc;
  t.second = 59.9996;
  EXPECT_EQ(isoText(t, 3), "2016-12-31T23:59:60.000Z");
  t.second = 60.9996;
  EXPECT_EQ(isoText(t, 3), "2017-01-01T00:00:00.000Z");
}

// UT1 runs on through a leap second while UTC stops for it: the UT1 of
// 23:59:60.5 is a second after that of 23:59:59.5 and a second before
// that of 00:00:00.5, and DUT1 steps by one second only at 00:00.
TEST(AlmanacTime, Ut1RunsOnThroughALeapSecond) {
  for (const char* day : {"2015-06-30", "2016-12-31"}) {
    SCOPED_TRACE(day);
    const UtcInstant leap = parseUtcTime(std::string(day) + "T23:59:60.5Z").utc;
    const TimeScales before = timeScalesFor(addSeconds(leap, -1));
    const TimeScales in = timeScalesFor(leap);
    const TimeScales after = timeScalesFor(addSeconds(leap, 1));
    ASSERT_EQ(in.status, TimeStatus::ok) << in.error;
    auto seconds = [](const TimeScales& a, const TimeScales& b) {
      return ((b.ut1Jd1 - a.ut1Jd1) + (b.ut1Jd2 - a.ut1Jd2)) * secondsPerDay;
    };
    // The daily series' DUT1 changes by well under a millisecond in a second.
    EXPECT_NEAR(seconds(before, in), 1.0, 1e-4);
    EXPECT_NEAR(seconds(in, after), 1.0, 1e-4);
    EXPECT_NEAR(in.dut1Seconds, before.dut1Seconds, 1e-6);
    EXPECT_NEAR(after.dut1Seconds - in.dut1Seconds, 1.0, 1e-6);
    // TT is TAI + 32.184 s: one SI second a second.
    EXPECT_NEAR(((in.ttJd1 - before.ttJd1) + (in.ttJd2 - before.ttJd2)) * secondsPerDay, 1.0, 1e-5);
  }
  // At 2016-12-31T23:59:60.5Z, with DUT1 -0.409 s before the leap second,
  // the UT1 is 2017-01-01T00:00:00.091.
  const TimeScales scales = timeScalesFor(parseUtcTime("2016-12-31T23:59:60.5Z").utc);
  EXPECT_EQ(isoText(ut1CalendarOf(scales), 3), "2017-01-01T00:00:00.091Z");
}

// TT − UTC = 32.184 s + TAI − UTC; TAI − UTC is 37 s since 2017-01-01
// (IERS Bulletin C 52), 10 s from 1972-01-01 (Bulletin C: the start of the
// leap seconds), and in between grows one second at each leap second.
TEST(AlmanacTime, TerrestrialTimeFollowsTheLeapSeconds) {
  struct Case {
    const char* text;
    double ttMinusUtc;
  };
  const Case cases[] = {
      {"2017-01-01T00:00:00Z", 69.184},
      {"2016-12-31T23:59:59Z", 68.184},
      {"1972-01-01T00:00:00Z", 42.184},
      {"2026-12-24T15:32:10Z", 69.184},
      {"2099-06-01T00:00:00Z", 69.184},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TimeScales s = timeScalesFor(parseUtcTime(c.text).utc);
    ASSERT_EQ(s.status, TimeStatus::ok);
    EXPECT_NEAR(s.ttMinusUtcSeconds, c.ttMinusUtc, 1e-9);
    // ΔT = TT − UT1 and DUT1 = UT1 − UTC add up to TT − UTC, and the Julian
    // dates differ by ΔT. Tolerance 20 µs: the rounding of a Julian date
    // near 2.46e6 days is about 40 ns.
    EXPECT_NEAR(s.deltaTSeconds + s.dut1Seconds, s.ttMinusUtcSeconds, 1e-9);
    const double ttMinusUt1 = ((s.ttJd1 - s.ut1Jd1) + (s.ttJd2 - s.ut1Jd2)) * secondsPerDay;
    EXPECT_NEAR(ttMinusUt1, s.deltaTSeconds, 2e-5);
  }
}

// UT1 − UTC observed (IERS EOP 14 C04, 0h UTC) and ΔT of the Astronomical
// Almanac's table of ΔT for years before the daily series.
TEST(AlmanacTime, BuiltInValuesAreThoseObserved) {
  struct Case {
    const char* text;
    double dut1;
    double deltaT;
    double toleranceSeconds;
    EarthRotationSource source;
  };
  const Case cases[] = {
      // IERS C04: 2000-01-01 UT1−UTC = +0.3554 s; ΔT = 64.184 − 0.3554.
      {"2000-01-01T00:00:00Z", 0.3554, 63.8286, 0.001, EarthRotationSource::observedDaily},
      // IERS C04: 2016-12-31 UT1−UTC = −0.4077 s, 2017-01-01 +0.5913 s
      // across the leap second; ΔT = 69.184 − 0.5913 s.
      {"2017-01-01T00:00:00Z", 0.5913, 68.5927, 0.001, EarthRotationSource::observedDaily},
      {"2016-12-31T00:00:00Z", -0.4077, 68.5917, 0.001, EarthRotationSource::observedDaily},
      // Astronomical Almanac: ΔT at 1950.0 = 29.15 s, 1930.0 = 24.02 s.
      {"1950-01-01T00:00:00Z", 0.0, 29.15, 0.01, EarthRotationSource::utcTakenAsUt1},
      {"1930-01-01T00:00:00Z", 0.0, 24.02, 0.01, EarthRotationSource::utcTakenAsUt1},
      {"1900-01-01T00:00:00Z", 0.0, -2.72, 0.01, EarthRotationSource::utcTakenAsUt1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TimeScales s = timeScalesFor(parseUtcTime(c.text).utc);
    ASSERT_EQ(s.status, TimeStatus::ok);
    EXPECT_NEAR(s.dut1Seconds, c.dut1, c.toleranceSeconds);
    EXPECT_NEAR(s.deltaTSeconds, c.deltaT, c.toleranceSeconds);
    EXPECT_EQ(s.source, c.source);
  }
}

// ΔT has no step anywhere in the almanac's years: between days it changes
// by under 10 ms (its fastest change, about 1.5 s a year in the 1900s and
// below 2.5 s a year in the extrapolation to 2100), and it stays within the
// values possible for these years.
TEST(AlmanacTime, DeltaTIsSmoothOverTheAlmanacYears) {
  const double first = 2415020.5;  // 1900-01-01
  const double last = 2488433.5;   // 2100-12-31
  double previous = builtInDeltaT(first).seconds;
  for (double jd = first + 1.0; jd <= last; jd += 1.0) {
    const double value = builtInDeltaT(jd).seconds;
    ASSERT_LT(std::fabs(value - previous), 0.01) << "at JD " << jd;
    ASSERT_GT(value, -5.0);
    ASSERT_LT(value, 250.0);
    previous = value;
  }
  EXPECT_EQ(builtInDeltaT(last).source, EarthRotationSource::extrapolated);
}

TEST(AlmanacTime, GivenValuesReplaceTheBuiltInOnes) {
  const UtcInstant utc = parseUtcTime("2026-12-24T15:32:10Z").utc;
  const TimeScales dut1 = timeScalesFor(utc, {0.25, std::nullopt});
  EXPECT_DOUBLE_EQ(dut1.dut1Seconds, 0.25);
  EXPECT_NEAR(dut1.deltaTSeconds, 69.184 - 0.25, 1e-9);
  EXPECT_EQ(dut1.source, EarthRotationSource::userGiven);

  const TimeScales deltaT = timeScalesFor(utc, {std::nullopt, 70.0});
  EXPECT_NEAR(deltaT.dut1Seconds, -0.816, 1e-9);
  // UT1 moves with the given DUT1: 0.25 s later than UTC by a quarter second.
  const double utcDay = (15 * 3600.0 + 32 * 60.0 + 10.0) / secondsPerDay;
  EXPECT_NEAR(((dut1.ut1Jd1 - 2461398.5) + dut1.ut1Jd2 - utcDay) * secondsPerDay, 0.25, 2e-5);

  // Both given: UT1 from DUT1, TT from ΔT.
  const TimeScales both = timeScalesFor(utc, {0.1, 80.0});
  EXPECT_NEAR(((both.ttJd1 - both.ut1Jd1) + (both.ttJd2 - both.ut1Jd2)) * secondsPerDay, 80.0, 2e-5);
  EXPECT_NEAR(both.ttMinusUtcSeconds, 80.1, 1e-9);

  EXPECT_EQ(timeScalesFor(utc, {std::nan(""), std::nullopt}).status, TimeStatus::malformed);
}

// Before 1960 the time given is UT1 itself.
TEST(AlmanacTime, BeforeNineteenSixtyTheTimeIsUt1) {
  const TimeScales s = timeScalesFor(parseUtcTime("1955-06-01T12:00:00Z").utc);
  ASSERT_EQ(s.status, TimeStatus::ok);
  EXPECT_EQ(s.source, EarthRotationSource::utcTakenAsUt1);
  EXPECT_DOUBLE_EQ(s.dut1Seconds, 0.0);
  // 1955-06-01 12h is JD 2435260.0.
  EXPECT_NEAR((s.ut1Jd1 - 2435260.0) + s.ut1Jd2, 0.0, 1e-9);
}

TEST(AlmanacTime, OutsideTheAlmanacYearsThereAreNoScales) {
  UtcInstant utc;
  utc.year = 2101;
  const TimeScales s = timeScalesFor(utc);
  EXPECT_EQ(s.status, TimeStatus::outOfRange);
  EXPECT_FALSE(s.error.empty());
}

}  // namespace
}  // namespace meridex
