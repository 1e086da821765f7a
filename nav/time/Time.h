#pragma once
// Instants of time for the almanac: a UTC instant read from ISO 8601 text,
// and the time scales the positions need (UT1 for the Earth's rotation, TT
// for the ephemerides), with the difference between them.

#include <optional>
#include <string>
#include <string_view>

namespace meridex {

enum class TimeStatus {
  ok,
  malformed,    // the text is no ISO 8601 date and time
  missingZone,  // a date and time without Z or an offset from UTC
  outOfRange,   // the instant lies outside 1900-01-01 to 2100-12-31 (UTC)
};

// The earliest and latest years the almanac covers (whole years, UTC).
inline constexpr int firstAlmanacYear = 1900;
inline constexpr int lastAlmanacYear = 2100;

// A UTC calendar instant. The second may be 60 (or more, below 61) only in a
// leap second. zoneOffsetMinutes keeps the offset the text was given in
// (east of Greenwich positive); the fields are already UTC.
struct UtcInstant {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  double second = 0.0;
  int zoneOffsetMinutes = 0;
};

// The result of reading a time. error is one line saying what was expected,
// without the option's name (the caller puts it in front); empty when ok.
struct ParsedTime {
  TimeStatus status = TimeStatus::ok;
  UtcInstant utc;
  std::string error;
};

// Reads an ISO 8601 date and time with its zone:
//   YYYY-MM-DDThh:mm[:ss[.fff…]] followed by Z or ±hh[:mm] or ±hhmm
// ('T' may be a space or 't', 'Z' may be 'z'). The offset is taken off, so
// the result is UTC; a time without zone is refused (missingZone), so is a
// date outside 1900–2100 after the offset is taken off (outOfRange).
ParsedTime parseUtcTime(std::string_view text);

// Reads a calendar date YYYY-MM-DD, the instant 00:00 UTC of that day.
ParsedTime parseUtcDate(std::string_view text);

// The UTC instant as ISO 8601 text with Z: "2026-12-24T15:32:10Z". Seconds
// carry as many decimals as decimals (0 to 9) asks for, rounded, carried
// into the minutes and beyond where the rounding makes 60.
std::string isoText(const UtcInstant& utc, int decimals = 0);

// The day of the week of the instant's UTC date, ISO 8601's numbering:
// 1 Monday to 7 Sunday.
int isoWeekday(const UtcInstant& utc);

// The whole hour `hour` (0 to 23) UTC of the calendar date of `date`, its
// time of day and zone set aside: the midnight or the noon of a day's page.
UtcInstant hourOfDate(const UtcInstant& date, int hour);

// The instant secondsLater SI seconds after utc (negative: before), in UTC
// calendar form.
//
// Notes:
//   From 1972 a leap second in between is counted, and an instant within
//   one is written with its second 60: one second after
//   2016-12-31T23:59:59.5Z is 23:59:60.5, two seconds after it
//   2017-01-01T00:00:00.5Z. Before 1972, when UTC ran at an offset rate
//   in place of leap seconds, the seconds are counted as calendar seconds
//   (the difference is less than 3 ms a day).
UtcInstant addSeconds(const UtcInstant& utc, double secondsLater);

// The instant secondsLater seconds after utc by the calendar and the
// clock, as zone time is kept: 00:00 of a day in zone -5 is 05:00 UTC
// whatever leap second lies between. A second of 60 is carried into the
// next minute.
UtcInstant addCalendarSeconds(const UtcInstant& utc, double secondsLater);

// Calendar seconds from 2000-01-01T00:00:00Z to the instant (a leap second
// in between is not counted).
double secondsSince2000(const UtcInstant& utc);

// The SI seconds from `from` to `to` (negative when `to` is earlier), the
// leap seconds in between counted from 1972 as addSeconds counts them.
double siSecondsBetween(const UtcInstant& from, const UtcInstant& to);

// Values the user may give in place of the built-in ones.
struct TimeScaleOverrides {
  std::optional<double> dut1Seconds;    // UT1 − UTC
  std::optional<double> deltaTSeconds;  // TT − UT1
};

// Where the UT1 − UTC and TT − UT1 of an instant come from.
enum class EarthRotationSource {
  observedDaily,   // the IERS daily series, interpolated
  observedYearly,  // yearly values of the almanacs before the daily series
  extrapolated,    // beyond the last observed value, a smooth prediction
  userGiven,       // --dut1 or --delta-t
  utcTakenAsUt1,   // before 1960 the given time is UT1 itself
};

// The time scales of one instant, as two-part Julian dates (the sum is the
// date; ERFA's convention, the first part usually a whole day and a half).
//   ut1: universal time, the Earth's rotation angle
//   tt:  terrestrial time, the argument of the ephemerides
// deltaTSeconds = TT − UT1, dut1Seconds = UT1 − UTC (0 before 1960, where
// the given time is UT1), ttMinusUtcSeconds = 32.184 s + TAI − UTC.
// status is outOfRange outside 1900–2100, with error saying so.
struct TimeScales {
  TimeStatus status = TimeStatus::ok;
  double ut1Jd1 = 0.0;
  double ut1Jd2 = 0.0;
  double ttJd1 = 0.0;
  double ttJd2 = 0.0;
  double deltaTSeconds = 0.0;
  double dut1Seconds = 0.0;
  double ttMinusUtcSeconds = 0.0;
  EarthRotationSource source = EarthRotationSource::observedDaily;
  std::string error;
};

// The time scales for a UTC instant. UTC → TAI from the leap seconds
// (ERFA's table; no leap second assumed after its last one), TT = TAI +
// 32.184 s, UT1 = UTC + DUT1 with DUT1 from the built-in table (or ΔT from
// it, which is the same thing: DUT1 = TT − UTC − ΔT). An override of DUT1
// or ΔT replaces the table's; with both given, UT1 = UTC + DUT1 and
// TT = UT1 + ΔT. Before 1960 the instant is taken as UT1 and TT = UT1 + ΔT.
TimeScales timeScalesFor(const UtcInstant& utc, const TimeScaleOverrides& overrides = {});

// UT1 in calendar form from the time scales (UT1 has no leap second: at
// 2016-12-31T23:59:60.5Z it is 2017-01-01T00:00:00.091). The second is
// kept to the nanosecond; zoneOffsetMinutes is 0.
UtcInstant ut1CalendarOf(const TimeScales& scales);

// The built-in TT − UT1 in seconds at a date given as a Julian date in UT1
// (or UTC; the difference does not matter to ΔT), with where it comes from.
// Outside 1900–2100 the value is that of the nearer end and source tells
// nothing; callers check the range first.
struct DeltaT {
  double seconds = 0.0;
  EarthRotationSource source = EarthRotationSource::observedDaily;
};
DeltaT builtInDeltaT(double julianDate);

// The date of the last observed value in the built-in table, ISO 8601
// (a date), and where the table comes from, for the program's notes.
std::string_view earthRotationTableLastDate();
std::string_view earthRotationTableSource();

}  // namespace meridex
