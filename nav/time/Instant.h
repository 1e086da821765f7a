// One instant of time with its scales together: the UTC it was given in,
// and the UT1 and TT the almanac needs, so that no caller carries seconds
// from an origin of its own or works the scales again.
#pragma once

#include <string>

#include "nav/time/Time.h"

namespace meridex {

// Given:
//   utc        the instant in UTC (a second of 60 within a leap second)
//   overrides  DUT1 or ΔT in place of the built-in values
// Returned (as the fields):
//   status     that of timeScalesFor: ok, or outOfRange outside
//              1900-2100 (the scales are then zero), with error saying so
//   scales     UT1 and TT as two-part Julian dates, ΔT and DUT1
//
// Notes:
//   after() counts SI seconds, leap seconds included (as addSeconds), and
//   works the scales of the new instant with the same overrides.
//   secondsBetween() is the difference of the two TTs, in SI seconds;
//   calendarSecondsBetween() that of the two UTC calendar instants.
struct Instant {
  UtcInstant utc;
  TimeScales scales;
  TimeScaleOverrides overrides;

  static Instant at(const UtcInstant& utc, const TimeScaleOverrides& overrides = {});

  TimeStatus status() const { return scales.status; }
  const std::string& error() const { return scales.error; }

  // The instant `seconds` SI seconds later (earlier when negative).
  Instant after(double seconds) const;

  // UT1 in calendar form: 2017-01-01T00:00:00.091 at 2016-12-31T23:59:60.5Z.
  UtcInstant ut1() const { return ut1CalendarOf(scales); }
};

// SI seconds from `from` to `to` (negative when `to` is earlier).
double secondsBetween(const Instant& from, const Instant& to);

// Seconds by the calendar and the clock from `from` to `to`, a leap second
// in between not counted (as zone time is kept).
double calendarSecondsBetween(const Instant& from, const Instant& to);

}  // namespace meridex
