/*
 * Builds instants whose scales are worked from their UTC and overrides, and measures the seconds
 * between two of them.
 */
#include "nav/time/Instant.h"

namespace meridex {

namespace {
constexpr double secondsPerDay = 86400.0;
}  // namespace

Instant Instant::at(const UtcInstant& utc, const TimeScaleOverrides& overrides) {
  Instant t;
  t.utc = utc;
  t.overrides = overrides;
  t.scales = timeScalesFor(utc, overrides);
  return t;
}

Instant Instant::after(double seconds) const { return at(addSeconds(utc, seconds), overrides); }

double secondsBetween(const Instant& from, const Instant& to) {
  // The large day parts are subtracted first, so they cancel before the small fractions are added
  // and precision is kept.
  return ((to.scales.ttJd1 - from.scales.ttJd1) + (to.scales.ttJd2 - from.scales.ttJd2)) * secondsPerDay;
}

double calendarSecondsBetween(const Instant& from, const Instant& to) {
  return secondsSince2000(to.utc) - secondsSince2000(from.utc);
}

}  // namespace meridex
