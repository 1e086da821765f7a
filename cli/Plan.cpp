#include "cli/Plan.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/AngleText.h"
#include "cli/InputText.h"
#include "cli/Reduce.h"
#include "nav/Angles.h"
#include "nav/NamedAngle.h"
#include "nav/plan/AlmanacSky.h"
#include "nav/plan/PlanDay.h"

namespace meridex::cli {

namespace {

constexpr double highestSpeedKnots = 60;
constexpr double westmostZone = -12;
constexpr double eastmostZone = 14;

// An option's value as an error line shows it, escaped: "nothing" for a
// blank one, as the angle reader says it.
std::string gotText(std::string_view text) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) return "nothing";
  return quotedInput(text);
}

// A parsed angle as signed decimal degrees: south and west negative.
double signedDegrees(const SignedAngle& a) { return meridex::signedDegrees(a.degrees, a.minutes, a.name); }

// A number option within [lowest, highest]; on failure the error line.
std::optional<double> readNumber(const char* option, const std::string& text, double lowest, double highest,
                                 const char* what, std::string& error) {
  const std::optional<double> value = numberFrom(text);
  if (!value || *value < lowest || *value > highest) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", lowest, highest);
    error = std::string(option) + ": expected " + what + ", " + range + ", got " + gotText(text);
    return std::nullopt;
  }
  return *value + 0.0;  // "-0" is 0
}

}  // namespace

ZoneParse parseZone(std::string_view text) {
  ZoneParse z;
  const std::string expected =
      "expected hours east of Greenwich, -12 to +14 (such as -5, +5:30 or 9.5), auto, or a zone description "
      "as ZD +5, got " +
      gotText(text);
  // The zone description the plan prints reads back: ZD +5 is zone -5.
  if (text.rfind("ZD", 0) == 0) {
    std::string_view rest = text.substr(2);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // The zone is the description with its sign turned: ZD +5 is -5.
    std::string zone(rest);
    if (!zone.empty() && (zone.front() == '+' || zone.front() == '-')) {
      zone.front() = zone.front() == '+' ? '-' : '+';
    } else {
      zone.insert(0, "-");
    }
    const ZoneParse described = rest == "auto" || rest.rfind("ZD", 0) == 0 ? ZoneParse{} : parseZone(zone);
    if (!described.ok) {
      z.error = expected;
      return z;
    }
    z.ok = true;
    z.hours = described.hours + 0.0;
    return z;
  }
  if (text == "auto") {
    z.ok = true;
    z.automatic = true;
    return z;
  }
  std::size_t p = 0;
  double sign = 1;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) sign = text[p++] == '-' ? -1 : 1;
  const std::string_view rest = text.substr(p);
  double hours = 0;
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) {
    // Whole or decimal hours: digits, optionally a point and digits.
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') {
      z.error = expected;
      return z;
    }
    const std::optional<double> value = numberFrom(rest);
    if (!value) {
      z.error = expected;
      return z;
    }
    hours = *value;
  } else {
    // Hours and minutes: one or two digits, a colon, two digits below 60.
    const std::string_view h = rest.substr(0, colon);
    const std::string_view m = rest.substr(colon + 1);
    auto digits = [](std::string_view s) {
      return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(h) || h.size() > 2 || !digits(m) || m.size() != 2) {
      z.error = expected;
      return z;
    }
    int wholeHours = 0;
    int minutes = 0;
    std::from_chars(h.data(), h.data() + h.size(), wholeHours);
    std::from_chars(m.data(), m.data() + m.size(), minutes);
    if (minutes >= 60) {
      z.error = expected;
      return z;
    }
    hours = wholeHours + minutes / 60.0;
  }
  hours = hours * sign + 0.0;  // "-0" is zone 0
  if (hours < westmostZone || hours > eastmostZone) {
    z.error = expected;
    return z;
  }
  z.ok = true;
  z.hours = hours;
  return z;
}

namespace {

// Each reader fills its part of the request and returns the error line,
// empty when the options are good.

// --lat and --lon, the DR.
std::string readPosition(const PlanOptions& o, PlanRequest& r) {
  if (!o.lat) return "--lat: missing; expected the DR latitude, " + angleExamples(AngleKind::latitude);
  const AngleParse lat = parseAngle(*o.lat, AngleKind::latitude);
  if (!lat.ok) return "--lat: " + lat.error;
  if (!o.lon) return "--lon: missing; expected the DR longitude, " + angleExamples(AngleKind::longitude);
  const AngleParse lon = parseAngle(*o.lon, AngleKind::longitude);
  if (!lon.ok) return "--lon: " + lon.error;
  r.track.latitude = signedDegrees(lat.angle);
  r.track.longitude = signedDegrees(lon.angle);
  return {};
}

// --course and --speed (both or neither, not with --time), --min and --max.
std::string readTrackAndLimits(const PlanOptions& o, PlanRequest& r) {
  if (o.date && o.time) return "--time: not with --date (--time lists the bodies at one instant)";
  if (!o.date && !o.time) return "--date: missing; expected the day to plan as YYYY-MM-DD (or --time for one instant)";
  if (o.time && (o.course || o.speed)) {
    return std::string(o.course ? "--course" : "--speed") +
           ": not with --time, which lists the bodies at the DR at that instant";
  }
  if (o.course.has_value() != o.speed.has_value()) {
    return o.course ? "--speed: missing; --course needs the speed in knots"
                    : "--course: missing; --speed needs the true course in degrees";
  }
  std::string error;
  if (o.course) {
    const std::optional<double> course = readNumber("--course", *o.course, 0, 360, "the true course in degrees", error);
    if (!course) return error;
    const std::optional<double> speed =
        readNumber("--speed", *o.speed, 0, highestSpeedKnots, "the speed in knots", error);
    if (!speed) return error;
    r.track.courseDegrees = *course == 360 ? 0 : *course;
    r.track.speedKnots = *speed;
  }
  if (o.min) {
    const std::optional<double> v = readNumber("--min", *o.min, 0, 90, "the lowest altitude in degrees", error);
    if (!v) return error;
    r.limits.lowest = *v;
  }
  if (o.max) {
    const std::optional<double> v = readNumber("--max", *o.max, 0, 90, "the highest altitude in degrees", error);
    if (!v) return error;
    r.limits.highest = *v;
  }
  if (r.limits.lowest >= r.limits.highest) {
    return std::string(o.max ? "--max" : "--min") + ": the lowest altitude (--min " +
           report::numberText(r.limits.lowest, 1) + ") must be below the highest (--max " +
           report::numberText(r.limits.highest, 1) + ")";
  }
  return {};
}

// --zone (or the zone of the DR), then --time, or --date and the day's
// window from the core.
std::string readWhen(const PlanOptions& o, PlanRequest& r) {
  r.zoneHours = zoneOfLongitude(r.track.longitude);
  if (o.zone) {
    const ZoneParse z = parseZone(*o.zone);
    if (!z.ok) return "--zone: " + z.error;
    if (!z.automatic) r.zoneHours = z.hours;
    r.zoneShown = true;
  }
  if (o.time) {
    const ParsedTime t = parseUtcTime(*o.time);
    if (t.status != TimeStatus::ok) return "--time: " + t.error + ", got " + gotText(*o.time);
    r.atInstant = true;
    r.start = Instant::at(t.utc);
    if (r.start.status() != TimeStatus::ok) return "--time: " + r.start.error() + ", got " + gotText(*o.time);
    return {};
  }
  const ParsedTime d = parseUtcDate(*o.date);
  if (d.status != TimeStatus::ok) return "--date: " + d.error + ", got " + gotText(*o.date);
  r.date = o.date->substr(0, 10);
  r.dateUtc = d.utc;
  const PlanWindow window = planWindow(d.utc, r.zoneHours, r.track);
  switch (window.status) {
    case PlanDayStatus::ok: break;
    case PlanDayStatus::outsideAlmanacYears:
      return "--date: the day in " + report::zoneDescriptionText(r.zoneHours) +
             ", with the hours either side the plan needs, runs outside the almanac's years " +
             std::to_string(firstAlmanacYear) + " to " + std::to_string(lastAlmanacYear) + ", got " +
             gotText(*o.date);
    case PlanDayStatus::reachesPole:
      return "--speed: on this course the DR comes within 0.01\xC2\xB0 of a pole within the day";
  }
  r.start = window.start;
  r.daySeconds = window.daySeconds;
  return {};
}

}  // namespace

PlanBuild buildPlanRequest(const PlanOptions& o) {
  PlanBuild build;
  for (auto read : {readPosition, readTrackAndLimits, readWhen}) {
    build.error = read(o, build.request);
    if (!build.error.empty()) return build;
  }
  build.ok = true;
  return build;
}

}  // namespace meridex::cli

