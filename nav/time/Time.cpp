#include "nav/time/Time.h"

#include "nav/time/EarthRotationTable.h"

#include <erfa.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace meridex {

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr double mjdZero = 2400000.5;
constexpr double ttMinusTaiSeconds = 32.184;

const char* const malformedText =
    "expected an ISO 8601 date and time with its zone, as 2026-12-24T15:32:10Z or 2026-12-24T17:32+02:00";
const char* const missingZoneText =
    "expected the time's zone after it: Z for UTC or an offset such as +02:00";
const char* const malformedDateText = "expected a date YYYY-MM-DD, as 2026-12-24";
const char* const outOfRangeText = "expected a date from 1900-01-01 to 2100-12-31 (UTC)";

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's civil-days algorithms). Any year, month 1-12, day 1-31.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Julian date of 0h of a calendar date.
double julianDateOf(int year, int month, int day) {
  return 2440587.5 + static_cast<double>(daysFromCivil(year, month, day));
}

// Reads exactly `count` decimal digits at text[pos], moving pos past them.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads YYYY-MM-DD at text[pos] into the calendar fields, checking the day
// exists in the month.
bool readDate(std::string_view text, std::size_t& pos, int& year, int& month, int& day) {
  if (!readDigits(text, pos, 4, year)) return false;
  if (pos >= text.size() || text[pos] != '-') return false;
  ++pos;
  if (!readDigits(text, pos, 2, month)) return false;
  if (pos >= text.size() || text[pos] != '-') return false;
  ++pos;
  if (!readDigits(text, pos, 2, day)) return false;
  if (month < 1 || month > 12) return false;
  return day >= 1 && day <= daysInMonth(year, month);
}

ParsedTime failed(TimeStatus status, const char* text) {
  ParsedTime result;
  result.status = status;
  result.error = text;
  return result;
}

bool inAlmanacYears(int year) { return year >= firstAlmanacYear && year <= lastAlmanacYear; }

// The whole minutes from 1970 of a calendar date and time, and back.
std::int64_t minutesOf(int year, int month, int day, int hour, int minute) {
  return (daysFromCivil(year, month, day) * 24 + hour) * 60 + minute;
}

void fromMinutes(std::int64_t minutes, UtcInstant& utc) {
  std::int64_t days = minutes / 1440;
  std::int64_t rest = minutes % 1440;
  if (rest < 0) {
    rest += 1440;
    days -= 1;
  }
  civilFromDays(days, utc.year, utc.month, utc.day);
  utc.hour = static_cast<int>(rest / 60);
  utc.minute = static_cast<int>(rest % 60);
}

// ΔT of Espenak and Meeus (Five Millennium Canon of Solar Eclipses, 2006)
// for 2050-2150, seconds, and its rate in seconds per year; y is the year
// with its fraction.
double espenakMeeusDeltaT(double y) {
  const double u = (y - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}
double espenakMeeusRate(double y) {
  const double u = (y - 1820.0) / 100.0;
  return 0.64 * u + 0.5628;
}

double yearOf(double julianDate) { return 2000.0 + (julianDate - 2451545.0) / 365.25; }

// From 1972 UTC keeps the SI second and steps by whole leap seconds at the
// end of a day; before it UTC ran at an offset rate.
constexpr int firstLeapSecondYear = 1972;

// TAI - UTC through a UTC day from 1972, seconds (ERFA's table, no leap
// second assumed after its last); 0 where ERFA knows no value.
double taiMinusUtcOfDay(int year, int month, int day) {
  double seconds = 0.0;
  if (eraDat(year, month, day, 0.0, &seconds) < 0) return 0.0;
  return seconds;
}

// Seconds from 2000-01-01T00:00:00Z on a scale without leap seconds (TAI
// less a constant): the calendar seconds and the day's TAI - UTC. An
// instant within a leap second (second 60) falls after 23:59:59 and
// before the next day's 00:00:00.
double continuousSeconds(const UtcInstant& utc) {
  return secondsSince2000(utc) + taiMinusUtcOfDay(utc.year, utc.month, utc.day);
}

// Whether the minute of the instant is the last of a day that ends with a
// leap second (61 seconds long).
bool leapMinute(const UtcInstant& utc) {
  if (utc.year < firstLeapSecondYear || utc.hour != 23 || utc.minute != 59) return false;
  UtcInstant next = utc;
  next.hour = 0;
  next.minute = 0;
  next.second = 0.0;
  next = addCalendarSeconds(next, secondsPerDay);
  return taiMinusUtcOfDay(next.year, next.month, next.day) - taiMinusUtcOfDay(utc.year, utc.month, utc.day) > 0.5;
}

}  // namespace

namespace {

// The seconds after "hh:mm": ":ss" with a fraction after '.' or ',' (one
// to twelve digits, read locale-free), or none (0). False when malformed.
bool readSeconds(std::string_view text, std::size_t& pos, double& second) {
  second = 0.0;
  if (pos >= text.size() || text[pos] != ':') return true;
  ++pos;
  int whole = 0;
  if (!readDigits(text, pos, 2, whole)) return false;
  second = whole;
  if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
    ++pos;
    const std::size_t fractionStart = pos;
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    const std::size_t digits = pos - fractionStart;
    if (digits == 0 || digits > 12) return false;
    // The fraction read as digits over a power of ten, locale-free.
    std::int64_t fraction = 0;
    std::from_chars(text.data() + fractionStart, text.data() + pos, fraction);
    second = whole + static_cast<double>(fraction) / std::pow(10.0, static_cast<double>(digits));
  }
  return whole <= 60;
}

// The time of day after the date: 'T' (or 't' or a blank), "hh:mm" and
// the seconds. False when malformed.
bool readClock(std::string_view text, std::size_t& pos, UtcInstant& t) {
  if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return false;
  ++pos;
  if (!readDigits(text, pos, 2, t.hour) || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  if (!readDigits(text, pos, 2, t.minute)) return false;
  if (t.hour > 23 || t.minute > 59) return false;
  return readSeconds(text, pos, t.second);
}

// The zone at the end of the text: 'Z' or "+hh", "+hh:mm", "+hhmm" (or
// '-'), as minutes east of UTC. False when malformed or followed by more.
bool readZone(std::string_view text, std::size_t& pos, int& offsetMinutes) {
  offsetMinutes = 0;
  if (text[pos] == 'Z' || text[pos] == 'z') {
    ++pos;
  } else if (text[pos] == '+' || text[pos] == '-') {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int hours = 0;
    int minutes = 0;
    if (!readDigits(text, pos, 2, hours)) return false;
    if (pos < text.size()) {
      if (text[pos] == ':') ++pos;
      if (!readDigits(text, pos, 2, minutes)) return false;
    }
    if (hours > 23 || minutes > 59) return false;
    offsetMinutes = sign * (hours * 60 + minutes);
  } else {
    return false;
  }
  return pos == text.size();
}

}  // namespace

ParsedTime parseUtcTime(std::string_view text) {
  ParsedTime result;
  UtcInstant& t = result.utc;
  std::size_t pos = 0;
  if (!readDate(text, pos, t.year, t.month, t.day)) return failed(TimeStatus::malformed, malformedText);
  if (!readClock(text, pos, t)) return failed(TimeStatus::malformed, malformedText);
  if (pos == text.size()) return failed(TimeStatus::missingZone, missingZoneText);
  int offsetMinutes = 0;
  if (!readZone(text, pos, offsetMinutes)) return failed(TimeStatus::malformed, malformedText);

  // The offset taken off: local time minus the offset is UTC, which alone
  // decides whether the instant lies in the almanac's years.
  fromMinutes(minutesOf(t.year, t.month, t.day, t.hour, t.minute) - offsetMinutes, t);
  t.zoneOffsetMinutes = offsetMinutes;
  if (!inAlmanacYears(t.year)) return failed(TimeStatus::outOfRange, outOfRangeText);

  // A second of 60 exists only at the end of a UTC day with a leap second.
  if (t.second >= 60.0) {
    double d1 = 0.0;
    double d2 = 0.0;
    if (t.hour != 23 || t.minute != 59 ||
        eraDtf2d("UTC", t.year, t.month, t.day, t.hour, t.minute, t.second, &d1, &d2) != 0)
      return failed(TimeStatus::malformed, "expected seconds below 60 (60 only in a leap second)");
  }
  return result;
}

ParsedTime parseUtcDate(std::string_view text) {
  ParsedTime result;
  std::size_t pos = 0;
  if (!readDate(text, pos, result.utc.year, result.utc.month, result.utc.day) || pos != text.size())
    return failed(TimeStatus::malformed, malformedDateText);
  if (!inAlmanacYears(result.utc.year)) return failed(TimeStatus::outOfRange, outOfRangeText);
  return result;
}

std::string isoText(const UtcInstant& utc, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  const double scale = std::pow(10.0, decimals);
  // The seconds rounded to the decimals asked for; a rounding to 60 (not in
  // a leap second) carries into the minute.
  double rounded = std::round(utc.second * scale) / scale;
  UtcInstant t = utc;
  const double minuteSeconds = leapMinute(utc) ? 61.0 : 60.0;
  if (rounded >= minuteSeconds) {
    rounded -= minuteSeconds;
    fromMinutes(minutesOf(t.year, t.month, t.day, t.hour, t.minute) + 1, t);
  }
  if (!std::isfinite(rounded)) rounded = 0.0;
  char seconds[24];
  if (decimals == 0)
    std::snprintf(seconds, sizeof seconds, "%02d", static_cast<int>(rounded));
  else
    std::snprintf(seconds, sizeof seconds, "%0*.*f", decimals + 3, decimals, rounded);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%sZ", t.year, t.month, t.day, t.hour, t.minute,
                seconds);
  return buffer;
}

int isoWeekday(const UtcInstant& utc) {
  // 1970-01-01 was a Thursday, day 4.
  const std::int64_t days = daysFromCivil(utc.year, utc.month, utc.day);
  return static_cast<int>(((days % 7) + 7 + 3) % 7) + 1;
}

double secondsSince2000(const UtcInstant& utc) {
  const std::int64_t days = daysFromCivil(utc.year, utc.month, utc.day) - daysFromCivil(2000, 1, 1);
  return static_cast<double>(days) * 86400 + utc.hour * 3600.0 + utc.minute * 60.0 + utc.second;
}

UtcInstant hourOfDate(const UtcInstant& date, int hour) {
  UtcInstant at = date;
  at.hour = hour;
  at.minute = 0;
  at.second = 0.0;
  at.zoneOffsetMinutes = 0;
  return at;
}

UtcInstant addCalendarSeconds(const UtcInstant& utc, double secondsLater) {
  UtcInstant t = utc;
  const double total = utc.second + secondsLater;
  const double wholeMinutes = std::floor(total / 60.0);
  t.second = total - wholeMinutes * 60.0;
  if (t.second >= 60.0) t.second = 0.0;  // rounding of a value just below a minute
  fromMinutes(minutesOf(t.year, t.month, t.day, t.hour, t.minute) + static_cast<std::int64_t>(wholeMinutes), t);
  return t;
}

UtcInstant addSeconds(const UtcInstant& utc, double secondsLater) {
  const UtcInstant calendar = addCalendarSeconds(utc, secondsLater);
  if (utc.year < firstLeapSecondYear || calendar.year < firstLeapSecondYear) return calendar;
  const double target = continuousSeconds(utc) + secondsLater;
  // The UTC day that holds the target, from the calendar's day: a day
  // begins at its midnight plus its own TAI - UTC.
  UtcInstant day = calendar;
  day.hour = 0;
  day.minute = 0;
  day.second = 0.0;
  while (target < continuousSeconds(day)) day = addCalendarSeconds(day, -secondsPerDay);
  while (target >= continuousSeconds(addCalendarSeconds(day, secondsPerDay))) day = addCalendarSeconds(day, secondsPerDay);
  const double into = target - continuousSeconds(day);
  if (into < secondsPerDay) return addCalendarSeconds(day, into);
  // Within the leap second at the end of the day.
  day.hour = 23;
  day.minute = 59;
  day.second = 60.0 + (into - secondsPerDay);
  return day;
}

double siSecondsBetween(const UtcInstant& from, const UtcInstant& to) {
  if (from.year < firstLeapSecondYear || to.year < firstLeapSecondYear) {
    return secondsSince2000(to) - secondsSince2000(from);
  }
  return continuousSeconds(to) - continuousSeconds(from);
}

UtcInstant ut1CalendarOf(const TimeScales& scales) {
  UtcInstant t;
  int ihmsf[4] = {0, 0, 0, 0};
  if (eraD2dtf("UT1", 9, scales.ut1Jd1, scales.ut1Jd2, &t.year, &t.month, &t.day, ihmsf) < 0) return t;
  t.hour = ihmsf[0];
  t.minute = ihmsf[1];
  t.second = ihmsf[2] + ihmsf[3] * 1e-9;
  return t;
}

namespace {

// ΔT within the observed days: linear between the two samples around the
// date (a modified Julian date).
double observedDeltaT(double mjd) {
  using namespace earth_rotation;
  const ObservedSample* upper = std::upper_bound(observed, observed + observedCount, mjd,
                                                 [](double value, const ObservedSample& s) { return value < s.mjd; });
  if (upper == observed + observedCount) upper -= 1;
  const ObservedSample* lower = upper == observed ? upper : upper - 1;
  const double span = upper->mjd - lower->mjd;
  const double f = span > 0.0 ? (mjd - lower->mjd) / span : 0.0;
  return lower->deltaTSeconds + f * (upper->deltaTSeconds - lower->deltaTSeconds);
}

// ΔT before the observed days: linear between the yearly values at the
// start of each year; the last year runs to the first daily value.
double yearlyDeltaTAt(double julianDate) {
  using namespace earth_rotation;
  const ObservedSample& first = observed[0];
  if (julianDate <= julianDateOf(yearlyDeltaT[0].year, 1, 1)) return yearlyDeltaT[0].deltaTSeconds;
  for (int i = 0; i < yearlyDeltaTCount; ++i) {
    const double startJd = julianDateOf(yearlyDeltaT[i].year, 1, 1);
    const bool lastYear = i + 1 == yearlyDeltaTCount;
    const double endJd = lastYear ? first.mjd + mjdZero : julianDateOf(yearlyDeltaT[i + 1].year, 1, 1);
    const double endValue = lastYear ? first.deltaTSeconds : yearlyDeltaT[i + 1].deltaTSeconds;
    if (julianDate < endJd || lastYear) {
      const double f = std::clamp((julianDate - startJd) / (endJd - startJd), 0.0, 1.0);
      return yearlyDeltaT[i].deltaTSeconds + f * (endValue - yearlyDeltaT[i].deltaTSeconds);
    }
  }
  return yearlyDeltaT[yearlyDeltaTCount - 1].deltaTSeconds;
}

// ΔT beyond the last observed value: a cubic (Hermite) from the last value
// and its rate over the last year to the Espenak-Meeus expression at
// 2050.0 with its rate, that expression after; continuous in value and
// rate. A prediction, good to seconds at best.
double predictedDeltaT(double julianDate) {
  using namespace earth_rotation;
  const ObservedSample& last = observed[observedCount - 1];
  const double y = yearOf(julianDate);
  const double y0 = yearOf(last.mjd + mjdZero);
  constexpr double y1 = 2050.0;
  if (y >= y1) return espenakMeeusDeltaT(std::min(y, static_cast<double>(lastAlmanacYear + 1)));
  const double h = y1 - y0;
  const double s = (y - y0) / h;
  const double p0 = last.deltaTSeconds;
  const double m0 = deltaTRateAtEndSecondsPerDay * 365.25 * h;
  const double p1 = espenakMeeusDeltaT(y1);
  const double m1 = espenakMeeusRate(y1) * h;
  const double s2 = s * s;
  const double s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

}  // namespace

DeltaT builtInDeltaT(double julianDate) {
  using namespace earth_rotation;
  const double mjd = julianDate - mjdZero;
  DeltaT result;
  if (mjd >= observed[0].mjd && mjd <= observed[observedCount - 1].mjd) {
    result.seconds = observedDeltaT(mjd);
    result.source = EarthRotationSource::observedDaily;
  } else if (mjd < observed[0].mjd) {
    result.seconds = yearlyDeltaTAt(julianDate);
    result.source = EarthRotationSource::observedYearly;
  } else {
    result.seconds = predictedDeltaT(julianDate);
    result.source = EarthRotationSource::extrapolated;
  }
  return result;
}

namespace {

// Before 1960 the given time is UT1; TT = UT1 + ΔT.
TimeScales scalesTakenAsUt1(double dayJd, double dayFraction, const DeltaT& table,
                            const TimeScaleOverrides& overrides) {
  TimeScales scales;
  scales.dut1Seconds = overrides.dut1Seconds.value_or(0.0);
  scales.deltaTSeconds = overrides.deltaTSeconds.value_or(table.seconds);
  scales.source = overrides.dut1Seconds || overrides.deltaTSeconds ? EarthRotationSource::userGiven
                                                                   : EarthRotationSource::utcTakenAsUt1;
  scales.ut1Jd1 = dayJd;
  scales.ut1Jd2 = dayFraction + scales.dut1Seconds / secondsPerDay;
  scales.ttJd1 = dayJd;
  scales.ttJd2 = scales.ut1Jd2 + scales.deltaTSeconds / secondsPerDay;
  scales.ttMinusUtcSeconds = scales.dut1Seconds + scales.deltaTSeconds;
  return scales;
}

// From 1960 on: TAI and TT from UTC by ERFA, and UT1 by DUT1, which with
// ΔT is one value once TT − UTC is known.
//
// Notes:
//   ERFA's statuses: negative is an error (a date it cannot take); +1, a
//   date beyond its table of leap seconds, is taken as it is (no leap
//   second assumed after the last).
TimeScales scalesFromUtc(const UtcInstant& utc, double dayFraction, const DeltaT& table,
                         const TimeScaleOverrides& overrides) {
  TimeScales scales;
  auto refused = [&] {
    scales.status = TimeStatus::malformed;
    scales.error = malformedText;
    return scales;
  };
  double utc1 = 0.0, utc2 = 0.0, tai1 = 0.0, tai2 = 0.0, tt1 = 0.0, tt2 = 0.0;
  if (eraDtf2d("UTC", utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second, &utc1, &utc2) < 0) {
    return refused();
  }
  if (eraUtctai(utc1, utc2, &tai1, &tai2) < 0) return refused();
  eraTaitt(tai1, tai2, &tt1, &tt2);
  // TAI - UTC at the instant: within a leap second (a day fraction past 1)
  // still that of the day the leap second closes, so that DUT1 steps by the
  // second only at the next day's 00:00 and UT1 runs on through it.
  double taiMinusUtc = 0.0;
  if (eraDat(utc.year, utc.month, utc.day, std::min(dayFraction, 1.0), &taiMinusUtc) < 0) return refused();
  const double ttMinusUtc = ttMinusTaiSeconds + taiMinusUtc;

  const bool both = overrides.dut1Seconds && overrides.deltaTSeconds;
  if (both) {
    scales.dut1Seconds = *overrides.dut1Seconds;
    scales.deltaTSeconds = *overrides.deltaTSeconds;
  } else if (overrides.dut1Seconds) {
    scales.dut1Seconds = *overrides.dut1Seconds;
    scales.deltaTSeconds = ttMinusUtc - scales.dut1Seconds;
  } else {
    scales.deltaTSeconds = overrides.deltaTSeconds.value_or(table.seconds);
    scales.dut1Seconds = ttMinusUtc - scales.deltaTSeconds;
  }
  scales.source =
      overrides.dut1Seconds || overrides.deltaTSeconds ? EarthRotationSource::userGiven : table.source;
  if (eraUtcut1(utc1, utc2, scales.dut1Seconds, &scales.ut1Jd1, &scales.ut1Jd2) < 0) return refused();
  if (both) {
    scales.ttJd1 = scales.ut1Jd1;
    scales.ttJd2 = scales.ut1Jd2 + scales.deltaTSeconds / secondsPerDay;
    scales.ttMinusUtcSeconds = scales.dut1Seconds + scales.deltaTSeconds;
  } else {
    scales.ttJd1 = tt1;
    scales.ttJd2 = tt2;
    scales.ttMinusUtcSeconds = ttMinusUtc;
  }
  return scales;
}

}  // namespace

TimeScales timeScalesFor(const UtcInstant& utc, const TimeScaleOverrides& overrides) {
  TimeScales scales;
  if (!inAlmanacYears(utc.year)) {
    scales.status = TimeStatus::outOfRange;
    scales.error = outOfRangeText;
    return scales;
  }
  if ((overrides.dut1Seconds && !std::isfinite(*overrides.dut1Seconds)) ||
      (overrides.deltaTSeconds && !std::isfinite(*overrides.deltaTSeconds))) {
    scales.status = TimeStatus::malformed;
    scales.error = "expected a finite number of seconds";
    return scales;
  }
  // The calendar instant as a two-part Julian date, a quasi-JD on a day
  // with a leap second as ERFA keeps UTC.
  const double dayJd = julianDateOf(utc.year, utc.month, utc.day);
  const double dayFraction = (utc.hour * 3600.0 + utc.minute * 60.0 + utc.second) / secondsPerDay;
  const DeltaT table = builtInDeltaT(dayJd + dayFraction);
  if (utc.year < 1960) return scalesTakenAsUt1(dayJd, dayFraction, table, overrides);
  return scalesFromUtc(utc, dayFraction, table, overrides);
}

std::string_view earthRotationTableLastDate() { return earth_rotation::lastObservedDate; }
std::string_view earthRotationTableSource() { return earth_rotation::tableSource; }

}  // namespace meridex
