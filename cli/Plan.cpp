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

// "2026-12-24 11:27:51" from an instant (UT, to the second).
std::string utText(const UtcInstant& t) {
  std::string iso = isoText(t);
  if (iso.size() > 10 && iso[10] == 'T') iso[10] = ' ';
  if (!iso.empty() && iso.back() == 'Z') iso.pop_back();
  return iso;
}

// "06:27:51": the clock time part of an instant.
std::string clockText(const UtcInstant& t) {
  const std::string text = utText(t);
  return text.size() >= 19 ? text.substr(11, 8) : text;
}

// The zone description of a zone as a navigator writes it: "ZD +5" for
// the zone of 75 W (zone time = UT - 5 h), "ZD -5:30", "ZD 0".
std::string zoneText(double zoneHours) {
  const double hours = zoneDescriptionOf(zoneHours);
  const long minutes = std::lround(hours * 60);
  const long whole = std::labs(minutes);
  char buffer[32];
  if (whole % 60 == 0) {
      std::snprintf(buffer, sizeof buffer, "ZD %s%ld", minutes < 0 ? "-" : (minutes > 0 ? "+" : ""), whole / 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "ZD %s%ld:%02ld", minutes < 0 ? "-" : "+", whole / 60, whole % 60);
  }
  return buffer;
}

// Degrees and minutes to a tenth: "41°30.0'" with the name after it, or a
// sign before it when no names are given; degreeWidth pads the degrees
// with zeros (3 for a longitude).
std::string dmText(double value, const char* positive, const char* negative, int degreeWidth = 1) {
  const bool below = value < 0;
  const DegreesAndTenths dm = degreesAndTenths(value);
  char buffer[64];
  const char* name = below ? negative : positive;
  const bool nameAfter = *positive != '\0';
  std::snprintf(buffer, sizeof buffer, "%s%0*lld\xC2\xB0%02d.%d'%s",
                nameAfter || !below || dm.tenths + dm.degrees == 0 ? "" : "-", degreeWidth, dm.degrees, dm.tenths / 10,
                dm.tenths % 10, nameAfter ? name : "");
  return buffer;
}

std::string latitudeText(double lat) { return dmText(lat, "N", "S", 2); }
std::string longitudeText(double lon) { return dmText(lon, "E", "W", 3); }
std::string altitudeText(double hc) { return dmText(hc, "", ""); }

std::string fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::string padded(std::string text, std::size_t width) {
  // Width in characters on the screen: the degree sign is two bytes.
  std::size_t shown = 0;
  for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

const char* phaseName(MoonPhaseName name) {
  switch (name) {
    case MoonPhaseName::newMoon: return "new";
    case MoonPhaseName::waxingCrescent: return "waxing crescent";
    case MoonPhaseName::firstQuarter: return "first quarter";
    case MoonPhaseName::waxingGibbous: return "waxing gibbous";
    case MoonPhaseName::fullMoon: return "full";
    case MoonPhaseName::waningGibbous: return "waning gibbous";
    case MoonPhaseName::lastQuarter: return "last quarter";
    case MoonPhaseName::waningCrescent: return "waning crescent";
  }
  return "";
}

const char* statusName(EventStatus status) {
  switch (status) {
    case EventStatus::occurs: return "occurs";
    case EventStatus::aboveAllDay: return "aboveAllDay";
    case EventStatus::belowAllDay: return "belowAllDay";
    case EventStatus::notThisDay: return "notThisDay";
  }
  return "";
}

// One event of the day: its label, the sense in which it passes its
// altitude, and how to say that it does not happen.
struct EventRow {
  const char* label;
  const char* json;
  const DayEvent* event;
  const char* body;    // "Sun" or "Moon"
  const char* level;   // "the horizon", "6° below the horizon"
  bool rising;         // a rising (morning) event, or a setting (evening) one
};

// Why an event is missing, in a few plain words.
std::string missingText(const EventRow& row) {
  const std::string body = std::string("the ") + row.body;
  if (std::string(row.level) == "the meridian") return body + " does not cross the meridian this day";
  const bool horizon = std::string(row.level) == "the horizon";
  switch (row.event->status) {
    case EventStatus::aboveAllDay:
      if (horizon) {
        return body + (row.rising ? " does not rise" : " does not set") + ": above the horizon all day" +
               (row.body == std::string("Sun") ? " (polar day)" : "");
      }
      return body + " stays above " + row.level + " all day";
    case EventStatus::belowAllDay:
      if (horizon) {
        return body + (row.rising ? " does not rise" : " does not set") + ": below the horizon all day" +
               (row.body == std::string("Sun") ? " (polar night)" : "");
      }
      return body + " stays below " + row.level + " all day";
    case EventStatus::notThisDay:
      if (horizon) return body + (row.rising ? " does not rise this day" : " does not set this day");
      return body + " does not pass " + row.level + (row.rising ? " this morning" : " this evening");
    case EventStatus::occurs: break;
  }
  return "";
}

std::vector<EventRow> eventRows(const DayEvents& e) {
  return {
      {"Nautical twilight, morning", "nauticalTwilightMorning", &e.nauticalTwilightMorning, "Sun",
       "12\xC2\xB0 below the horizon", true},
      {"Civil twilight, morning", "civilTwilightMorning", &e.civilTwilightMorning, "Sun",
       "6\xC2\xB0 below the horizon", true},
      {"Sunrise", "sunrise", &e.sunrise, "Sun", "the horizon", true},
      {"Meridian passage", "meridianPassage", &e.meridianPassage, "Sun", "the meridian", true},
      {"Sunset", "sunset", &e.sunset, "Sun", "the horizon", false},
      {"Civil twilight, evening", "civilTwilightEvening", &e.civilTwilightEvening, "Sun",
       "6\xC2\xB0 below the horizon", false},
      {"Nautical twilight, evening", "nauticalTwilightEvening", &e.nauticalTwilightEvening, "Sun",
       "12\xC2\xB0 below the horizon", false},
      {"Moonrise", "moonrise", &e.moonrise, "Moon", "the horizon", true},
      {"Moonset", "moonset", &e.moonset, "Moon", "the horizon", false},
  };
}

UtcInstant instantAt(const PlanRequest& r, double seconds) { return addSeconds(r.start.utc, seconds); }

// "2026-12-24 11:27:51 UT" and, with a zone, "  06:27:51 zone -5".
std::string timeColumns(const PlanRequest& r, double seconds) {
  const UtcInstant t = instantAt(r, seconds);
  std::string text = utText(t) + " UT";
  if (r.zoneShown) text += "   " + clockText(addCalendarSeconds(t, r.zoneHours * 3600)) + " " + zoneText(r.zoneHours);
  return text;
}

// A true azimuth as a navigator writes it: three figures of degrees
// ("061.2°"), or three whole degrees ("061°").
std::string azimuthText(double zn, int decimals) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, decimals > 0 ? "%05.1f" : "%03.0f", zn);
  // 359.96 to a tenth is 360.0: the same bearing as 000.0.
  if (std::string_view(buffer).rfind("360", 0) == 0) return decimals > 0 ? "000.0" : "000";
  return buffer;
}

std::string bodyLine(const SkyBody& b) {
  return "  " + padded(b.name, 16) + padded(altitudeText(b.hc), 11) + padded(azimuthText(b.zn, 1) + "\xC2\xB0", 8) +
         (b.magnitude < 0 ? "" : " ") + fixed(b.magnitude, 1);
}

std::string setLine(const char* label, const SkyList& sky, const BodySet& set) {
  std::string line = label;
  if (!set.found) return line + " none: fewer bodies than that within the altitude limits";
  for (std::size_t i = 0; i < set.members.size(); ++i) {
    const SkyBody& b = sky.bodies[set.members[i]];
    line += (i == 0 ? " " : ", ") + b.name + " " + altitudeText(b.hc) + " " + azimuthText(b.zn, 0) + "\xC2\xB0";
  }
  return line;
}

void appendSky(std::vector<std::string>& lines, const PlanRequest& r, const SkyList& sky) {
  lines.push_back("DR " + latitudeText(sky.latitude) + " " + longitudeText(sky.longitude) + "; Sun " +
                  altitudeText(sky.sunAltitude) + "; bodies at " + fixed(r.limits.lowest, 0) + "\xC2\xB0 to " +
                  fixed(r.limits.highest, 0) + "\xC2\xB0, brightest first:");
  if (sky.bodies.empty()) {
    lines.push_back("  none");
  } else {
    lines.push_back("  " + padded("Body", 16) + padded("Hc", 11) + padded("Zn", 8) + " Mag");
    for (const SkyBody& b : sky.bodies) lines.push_back(bodyLine(b));
  }
  lines.push_back(setLine("Best three:", sky, sky.best3));
  lines.push_back(setLine("Best four: ", sky, sky.best4));
}

// The DR, the Sun's altitude, the bodies and the best sets, added to `out`.
void addSkyJson(nlohmann::ordered_json& out, const SkyList& sky) {
  using json = nlohmann::ordered_json;
  json bodies = json::array();
  for (const SkyBody& b : sky.bodies) {
    bodies.push_back({{"name", b.name}, {"hc", b.hc}, {"zn", b.zn}, {"magnitude", b.magnitude}});
  }
  auto names = [&](const BodySet& set) {
    json list = json::array();
    for (std::size_t i : set.members) list.push_back(sky.bodies[i].name);
    return list;
  };
  out["latitude"] = sky.latitude;
  out["longitude"] = sky.longitude;
  out["sunAltitude"] = sky.sunAltitude;
  out["bodies"] = bodies;
  out["best3"] = names(sky.best3);
  out["best4"] = names(sky.best4);
}

}  // namespace

ZoneParse parseZone(std::string_view text) {
  ZoneParse z;
  const std::string expected = "expected hours east of Greenwich, -12 to +14 (such as -5, +5:30 or 9.5), or auto, got " +
                               gotText(text);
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

PlanBuild buildPlanRequest(const PlanOptions& o) {
  PlanBuild build;
  PlanRequest& r = build.request;
  auto fail = [&](std::string message) {
    build.ok = false;
    build.error = std::move(message);
    return build;
  };

  double lat = 0;
  double lon = 0;
  {
    if (!o.lat) return fail("--lat: missing; expected the DR latitude, " + angleExamples(AngleKind::latitude));
    const AngleParse a = parseAngle(*o.lat, AngleKind::latitude);
    if (!a.ok) return fail("--lat: " + a.error);
    lat = signedDegrees(a.angle);
  }
  {
    if (!o.lon) return fail("--lon: missing; expected the DR longitude, " + angleExamples(AngleKind::longitude));
    const AngleParse a = parseAngle(*o.lon, AngleKind::longitude);
    if (!a.ok) return fail("--lon: " + a.error);
    lon = signedDegrees(a.angle);
  }
  r.track.latitude = lat;
  r.track.longitude = lon;

  if (o.date && o.time) return fail("--time: not with --date (--time lists the bodies at one instant)");
  if (!o.date && !o.time) return fail("--date: missing; expected the day to plan as YYYY-MM-DD (or --time for one instant)");
  if (o.time && (o.course || o.speed)) {
    return fail(std::string(o.course ? "--course" : "--speed") +
                ": not with --time, which lists the bodies at the DR at that instant");
  }
  if (o.course.has_value() != o.speed.has_value()) {
    return fail(o.course ? "--speed: missing; --course needs the speed in knots"
                         : "--course: missing; --speed needs the true course in degrees");
  }
  std::string error;
  if (o.course) {
    const std::optional<double> course = readNumber("--course", *o.course, 0, 360, "the true course in degrees", error);
    if (!course) return fail(error);
    const std::optional<double> speed =
        readNumber("--speed", *o.speed, 0, highestSpeedKnots, "the speed in knots", error);
    if (!speed) return fail(error);
    r.track.courseDegrees = *course == 360 ? 0 : *course;
    r.track.speedKnots = *speed;
  }
  if (o.min) {
    const std::optional<double> v = readNumber("--min", *o.min, 0, 90, "the lowest altitude in degrees", error);
    if (!v) return fail(error);
    r.limits.lowest = *v;
  }
  if (o.max) {
    const std::optional<double> v = readNumber("--max", *o.max, 0, 90, "the highest altitude in degrees", error);
    if (!v) return fail(error);
    r.limits.highest = *v;
  }
  if (r.limits.lowest >= r.limits.highest) {
    return fail(std::string(o.max ? "--max" : "--min") + ": the lowest altitude (--min " + fixed(r.limits.lowest, 1) +
                ") must be below the highest (--max " + fixed(r.limits.highest, 1) + ")");
  }

  r.zoneHours = zoneOfLongitude(lon);
  if (o.zone) {
    const ZoneParse z = parseZone(*o.zone);
    if (!z.ok) return fail("--zone: " + z.error);
    if (!z.automatic) r.zoneHours = z.hours;
    r.zoneShown = true;
  }

  if (o.time) {
    const ParsedTime t = parseUtcTime(*o.time);
    if (t.status != TimeStatus::ok) return fail("--time: " + t.error + ", got " + gotText(*o.time));
    r.atInstant = true;
    r.start = Instant::at(t.utc);
    if (r.start.status() != TimeStatus::ok) return fail("--time: " + r.start.error() + ", got " + gotText(*o.time));
  } else {
    const ParsedTime d = parseUtcDate(*o.date);
    if (d.status != TimeStatus::ok) return fail("--date: " + d.error + ", got " + gotText(*o.date));
    r.date = o.date->substr(0, 10);
    r.dateUtc = d.utc;
    const PlanWindow window = planWindow(d.utc, r.zoneHours, r.track);
    switch (window.status) {
      case PlanDayStatus::ok: break;
      case PlanDayStatus::outsideAlmanacYears:
        return fail("--date: the day in " + zoneText(r.zoneHours) + ", with the hours either side the plan needs, " +
                    "runs outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
                    std::to_string(lastAlmanacYear) + ", got " + gotText(*o.date));
      case PlanDayStatus::reachesPole:
        return fail("--speed: on this course the DR comes within 0.01\xC2\xB0 of a pole within the day");
    }
    r.start = window.start;
    r.daySeconds = window.daySeconds;
  }
  build.ok = true;
  return build;
}

PlanResult computePlan(const PlanRequest& request) {
  PlanResult result;
  result.request = request;
  if (request.atInstant) {
    result.instant =
        skyAtInstant(request.start, {request.track.latitude, request.track.longitude}, request.limits);
  } else {
    result.plan = planTheDay({request.dateUtc, request.zoneHours, request.track, request.limits}).plan;
  }
  return result;
}

std::vector<std::string> planLines(const PlanResult& result) {
  const PlanRequest& r = result.request;
  std::vector<std::string> lines;
  if (r.atInstant) {
    lines.push_back("Bodies at " + timeColumns(r, 0));
    appendSky(lines, r, result.instant);
    return lines;
  }
  lines.push_back("Plan for " + r.date + ", " + zoneText(r.zoneHours) + ": from " + utText(r.start.utc) +
                  " UT for 24 hours");
  std::string dr = "DR " + latitudeText(r.track.latitude) + " " + longitudeText(r.track.longitude);
  if (r.track.speedKnots > 0) {
    dr += " at 00:00 zone time, then " + fixed(r.track.courseDegrees, 0) + "\xC2\xB0 at " +
          fixed(r.track.speedKnots, 1) + " knots";
  }
  lines.push_back(dr);
  lines.push_back("");

  const DayEvents& e = result.plan.events;
  for (const EventRow& row : eventRows(e)) {
    std::string line = padded(row.label, 28);
    if (row.event->status == EventStatus::occurs) {
      line += timeColumns(r, row.event->seconds);
      if (row.event == &e.meridianPassage) line += "   Sun's altitude " + altitudeText(e.meridianAltitude);
    } else {
      line += "none: " + missingText(row);
    }
    lines.push_back(line);
  }
  lines.push_back(padded("Moon", 28) + phaseName(e.moonPhase.name) + ", " +
                  fixed(e.moonPhase.illuminatedFraction * 100, 0) + "% illuminated at " +
                  clockText(instantAt(r, e.moonPhaseSeconds)) + " UT");

  for (const Twilight* t : {&result.plan.morning, &result.plan.evening}) {
    const char* which = t->kind == TwilightKind::morning ? "Morning" : "Evening";
    lines.push_back("");
    if (!t->found) {
      lines.push_back(std::string(which) + " twilight sights: none, the Sun does not pass from 12\xC2\xB0 to 3\xC2\xB0"
                      " below the horizon this " + (t->kind == TwilightKind::morning ? "morning" : "evening"));
      continue;
    }
    lines.push_back(std::string(which) + " twilight sights at " + timeColumns(r, t->sky.seconds));
    if (t->whiteNight) {
      lines.push_back("A white night: the Sun stays above 12\xC2\xB0 below the horizon; the middle of its passage " +
                      std::string(t->kind == TwilightKind::morning ? "from its lowest to 3\xC2\xB0 below"
                                                                   : "from 3\xC2\xB0 below to its lowest"));
    }
    appendSky(lines, r, t->sky);
  }
  return lines;
}

namespace {

// The zone description as a whole number of hours (2 for ZD +2), or hours
// and their fraction for a zone of half or quarter hours.
nlohmann::ordered_json zoneDescriptionJson(double zoneHours) {
  const double zd = zoneDescriptionOf(zoneHours);
  if (zd == std::floor(zd)) return static_cast<int>(zd);
  return zd;
}

}  // namespace

nlohmann::ordered_json planJson(const PlanResult& result) {
  using json = nlohmann::ordered_json;
  const PlanRequest& r = result.request;
  auto iso = [&](double seconds) { return isoText(instantAt(r, seconds)); };
  json dr = {{"latitude", r.track.latitude}, {"longitude", r.track.longitude},
             {"courseDegrees", r.track.courseDegrees}, {"speedKnots", r.track.speedKnots}};
  json limits = {{"lowest", r.limits.lowest}, {"highest", r.limits.highest}};
  if (r.atInstant) {
    json out = {{"time", iso(0)},
                {"zoneHours", r.zoneHours},
                {"zoneDescription", zoneDescriptionJson(r.zoneHours)},
                {"limits", limits}};
    addSkyJson(out, result.instant);
    return out;
  }
  const DayEvents& e = result.plan.events;
  json events = json::object();
  json statuses = json::object();
  for (const EventRow& row : eventRows(e)) {
    events[row.json] = row.event->status == EventStatus::occurs ? json(iso(row.event->seconds)) : json(nullptr);
    statuses[row.json] = statusName(row.event->status);
  }
  events["meridianAltitude"] =
      e.meridianPassage.status == EventStatus::occurs ? json(e.meridianAltitude) : json(nullptr);
  events["moonPhase"] = {{"name", phaseName(e.moonPhase.name)},
                         {"illuminatedFraction", e.moonPhase.illuminatedFraction},
                         {"elongation", e.moonPhase.elongation},
                         {"waxing", e.moonPhase.waxing},
                         {"time", iso(e.moonPhaseSeconds)}};
  json twilights = json::array();
  for (const Twilight* t : {&result.plan.morning, &result.plan.evening}) {
    json entry = {{"twilight", t->kind == TwilightKind::morning ? "morning" : "evening"}, {"whiteNight", t->whiteNight}};
    if (t->found) {
      entry["time"] = iso(t->sky.seconds);
      addSkyJson(entry, t->sky);
    } else {
      entry["time"] = nullptr;
      entry["bodies"] = json::array();
      entry["best3"] = json::array();
      entry["best4"] = json::array();
    }
    twilights.push_back(entry);
  }
  return {{"date", r.date},
          {"zoneHours", r.zoneHours},
          {"zoneDescription", zoneDescriptionJson(r.zoneHours)},
          {"dayStart", iso(0)},
          {"dayEnd", iso(r.daySeconds)},
          {"dr", dr},
          {"limits", limits},
          {"events", events},
          {"eventStatus", statuses},
          {"twilights", twilights}};
}

}  // namespace meridex::cli
