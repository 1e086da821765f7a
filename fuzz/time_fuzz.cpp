// Fuzzing the readers of the almanac's outside input: ISO 8601 times with
// their zone, dates, and body names.
//
// Every input is read as a time, as a date and as a body name. Beyond "no
// crash" (with the address and undefined-behaviour sanitizers) it checks:
//   - a time or date that is refused says why in one line; one that is
//     accepted lies in 1900-2100 with every field in its range;
//   - an accepted time written back as ISO 8601 reads back as the same
//     instant (to the millisecond the text keeps);
//   - seconds counted on from an accepted time and back (across a leap
//     second where one lies between) come back to the same instant;
//   - the time scales of an accepted time are numbers, ΔT within the values
//     possible for 1900-2100;
//   - a body name is found in the catalogue or gives at most three nearest
//     names, each an almanac name.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nav/almanac/Bodies.h"
#include "nav/time/Time.h"

namespace {

using namespace meridex;

void check(bool ok) {
  if (!ok) std::abort();
}

void checkRefusal(const ParsedTime& t) {
  check(!t.error.empty());
  check(t.error.find('\n') == std::string::npos);
}

void checkFields(const UtcInstant& u) {
  check(u.year >= firstAlmanacYear && u.year <= lastAlmanacYear);
  check(u.month >= 1 && u.month <= 12);
  check(u.day >= 1 && u.day <= 31);
  check(u.hour >= 0 && u.hour <= 23);
  check(u.minute >= 0 && u.minute <= 59);
  check(std::isfinite(u.second) && u.second >= 0.0 && u.second < 61.0);
}

double secondsOfDay(const UtcInstant& u) { return u.hour * 3600.0 + u.minute * 60.0 + u.second; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const ParsedTime time = parseUtcTime(text);
  if (time.status == TimeStatus::ok) {
    checkFields(time.utc);
    check(time.error.empty());
    const std::string written = isoText(time.utc, 3);
    const ParsedTime back = parseUtcTime(written);
    check(back.status == TimeStatus::ok);
    // The same instant, unless the rounding to the millisecond carried
    // into the next minute.
    if (back.utc.day == time.utc.day && back.utc.minute == time.utc.minute)
      check(std::fabs(secondsOfDay(back.utc) - secondsOfDay(time.utc)) <= 0.0005 + 1e-9);
    for (const double seconds : {1.5, -0.75, 86400.0}) {
      const UtcInstant later = addSeconds(time.utc, seconds);
      const UtcInstant back = addSeconds(later, -seconds);
      if (later.year >= firstAlmanacYear && later.year <= lastAlmanacYear) checkFields(later);
      check(std::fabs(siSecondsBetween(time.utc, later) - seconds) < 1e-5);
      check(std::fabs(siSecondsBetween(time.utc, back)) < 1e-5);
    }
    const TimeScales scales = timeScalesFor(time.utc);
    check(scales.status == TimeStatus::ok);
    check(std::isfinite(scales.ut1Jd1 + scales.ut1Jd2) && std::isfinite(scales.ttJd1 + scales.ttJd2));
    check(scales.deltaTSeconds > -5.0 && scales.deltaTSeconds < 250.0);
  } else {
    checkRefusal(time);
  }

  const ParsedTime date = parseUtcDate(text);
  if (date.status == TimeStatus::ok) {
    checkFields(date.utc);
    check(date.utc.hour == 0 && date.utc.minute == 0 && date.utc.second == 0.0);
  } else {
    checkRefusal(date);
  }

  const BodyLookup body = findBody(text);
  if (body.status == BodyLookupStatus::found) {
    check(body.bodyIndex >= 0 && body.bodyIndex < bodyCount);
  } else {
    check(body.bodyIndex == -1);
    check(!body.nearestNames.empty() && body.nearestNames.size() <= 3);
    for (const std::string& name : body.nearestNames) check(findBody(name).status == BodyLookupStatus::found);
  }
  return 0;
}
