#include "report/PlanReport.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace meridex::report {

const char* eventStatusName(EventStatus status) {
  switch (status) {
    case EventStatus::occurs: return "occurs";
    case EventStatus::aboveAllDay: return "aboveAllDay";
    case EventStatus::belowAllDay: return "belowAllDay";
    case EventStatus::notThisDay: return "notThisDay";
  }
  return "";
}


namespace {

// The label column of the day's events.
constexpr std::size_t labelColumns = 28;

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

std::string padded(std::string text, std::size_t width) {
  const std::size_t shown = columnsOf(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

// "15°" in UTF-8, "15 deg" in ASCII: whole degrees in a sentence.
std::string wholeDegrees(double degrees, const Notation& n) {
  return numberText(degrees, 0) + (n.charset == Charset::utf8 ? std::string(n.bearingSign()) : " deg");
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

// One event of the day: its label, the sense in which it passes its
// altitude, and how to say that it does not happen.
struct EventRow {
  const char* label;
  const char* json;
  const DayEvent* event;
  const char* body;    // "Sun" or "Moon"
  std::string level;   // "the horizon", "6° below the horizon"
  bool rising;         // a rising (morning) event, or a setting (evening) one
};

// Why an event is missing, in a few plain words.
std::string missingText(const EventRow& row) {
  const std::string body = std::string("the ") + row.body;
  if (row.level == "the meridian") return body + " does not cross the meridian this day";
  const bool horizon = row.level == "the horizon";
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

std::vector<EventRow> eventRows(const DayEvents& e, const Notation& n = {}) {
  const std::string twelve = wholeDegrees(12, n) + " below the horizon";
  const std::string six = wholeDegrees(6, n) + " below the horizon";
  return {
      {"Nautical twilight, morning", "nauticalTwilightMorning", &e.nauticalTwilightMorning, "Sun", twelve, true},
      {"Civil twilight, morning", "civilTwilightMorning", &e.civilTwilightMorning, "Sun", six, true},
      {"Sunrise", "sunrise", &e.sunrise, "Sun", "the horizon", true},
      {"Meridian passage", "meridianPassage", &e.meridianPassage, "Sun", "the meridian", true},
      {"Sunset", "sunset", &e.sunset, "Sun", "the horizon", false},
      {"Civil twilight, evening", "civilTwilightEvening", &e.civilTwilightEvening, "Sun", six, false},
      {"Nautical twilight, evening", "nauticalTwilightEvening", &e.nauticalTwilightEvening, "Sun", twelve, false},
      {"Moonrise", "moonrise", &e.moonrise, "Moon", "the horizon", true},
      {"Moonset", "moonset", &e.moonset, "Moon", "the horizon", false},
  };
}

// The zone time of an instant, "06:27:51": the UT clock as printed (to the
// second, a leap second's 60 kept) moved by the zone's hours and minutes.
std::string zoneClockText(const UtcInstant& t, double zoneHours) {
  const long zoneSeconds = std::lround(zoneHours * 3600);
  if (zoneSeconds % 60 != 0) return clockText(addCalendarSeconds(t, zoneHours * 3600));
  const std::string ut = clockText(t);  // "hh:mm:ss"
  const long utMinutes = std::stol(ut.substr(0, 2)) * 60 + std::stol(ut.substr(3, 2));
  const long minutes = ((utMinutes + zoneSeconds / 60) % 1440 + 1440) % 1440;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld:%s", minutes / 60, minutes % 60, ut.substr(6, 2).c_str());
  return buffer;
}

UtcInstant instantAt(const PlanRequest& r, double seconds) { return addSeconds(r.start.utc, seconds); }

// "2026-12-24 11:27:51 UT" and, with a zone, "   06:27:51 ZD +5".
std::string timeColumns(const PlanRequest& r, double seconds) {
  const UtcInstant t = instantAt(r, seconds);
  std::string text = utText(t) + " UT";
  if (r.zoneShown) text += "   " + zoneClockText(t, r.zoneHours) + " " + zoneDescriptionText(r.zoneHours);
  return text;
}

// A magnitude right-aligned in five columns: " -4.6", "-26.7".
std::string magnitudeText(double magnitude) {
  std::string text = numberText(magnitude, 1);
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

std::string bodyLine(const SkyBody& b, const AltitudeLimits& limits, const Notation& n) {
  std::string line = "  " + padded(b.name, 16) + padded(angleText(b.hc, n), 11) + padded(bearingText(b.zn, n, 1), 8) +
                     magnitudeText(b.magnitude);
  if (b.hc < 0) {
    line += "  below the horizon";
  } else if (!b.withinLimits) {
    line += "  outside " + wholeDegrees(limits.lowest, n) + " to " + wholeDegrees(limits.highest, n);
  }
  return line;
}

std::string setLine(const char* label, const SkyList& sky, const BodySet& set, const Notation& n) {
  std::string line = label;
  if (!set.found) return line + " none: fewer bodies than that within the altitude limits";
  for (std::size_t i = 0; i < set.members.size(); ++i) {
    const SkyBody& b = sky.bodies[set.members[i]];
    line += (i == 0 ? " " : ", ") + b.name + " " + angleText(b.hc, n) + " " + bearingText(b.zn, n, 0) + " mag " +
            numberText(b.magnitude, 1);
  }
  return line;
}

void push(std::vector<std::string>& lines, const std::string& line, std::size_t indent) {
  for (std::string& part : wrappedLine(line, indent)) lines.push_back(std::move(part));
}

// "waxing gibbous, 57% lit, 9.3 days old": the Moon of a list.
std::string moonText(const ListMoon& m) {
  std::string text = std::string(phaseName(m.phase.name)) + ", " +
                     numberText(m.phase.illuminatedFraction * 100, 0) + "% lit";
  if (m.ageKnown) text += ", " + numberText(m.ageDays, 1) + " days old";
  return text;
}

// The rule a good lunar keeps, in words.
std::string lunarRuleText(const Notation& n) {
  return "a body " + wholeDegrees(15, n) + " to " + wholeDegrees(120, n) + " from the Moon, both above " +
         wholeDegrees(10, n) + ", at most 20 s of time per 0.1" + std::string(n.minuteSign());
}

void appendSky(std::vector<std::string>& lines, const PlanRequest& r, const SkyList& sky, const Notation& n) {
  push(lines,
       "DR " + positionText({sky.latitude, sky.longitude}, n) + "; Sun " + angleText(sky.sunAltitude, n) +
           "; bodies at " + wholeDegrees(r.limits.lowest, n) + " to " + wholeDegrees(r.limits.highest, n) +
           ", brightest first:",
       2);
  if (sky.daylight) {
    push(lines,
         r.limits.starsInDaylight
             ? "  Daylight: the Sun is up; the stars are listed as asked (--stars-in-daylight)"
             : "  Daylight: the Sun is up; Venus, Jupiter and the Moon are listed, the stars, Mars and "
               "Saturn only with --stars-in-daylight",
         4);
  }
  lines.push_back("  " + padded("Body", 16) + padded("Hc", 11) + padded("Zn", 8) + "  Mag");
  for (const SkyBody& b : sky.bodies) lines.push_back(bodyLine(b, r.limits, n));
  push(lines, "  Moon " + moonText(sky.moon) + "; its Hc with parallax", 4);
  push(lines, setLine("Best three:", sky, sky.best3, n), 12);
  push(lines, setLine("Best four: ", sky, sky.best4, n), 12);
  if (sky.lunars.empty()) {
    push(lines, "Lunars: none good (" + lunarRuleText(n) + ")", 2);
    return;
  }
  lines.push_back("Lunars with the Moon: " + padded("Distance", 11) + padded("Rate an hour", 15) + "Time per 0.1" +
                  std::string(n.minuteSign()));
  // The best few; the JSON has them all.
  constexpr std::size_t shownLunars = 6;
  for (std::size_t i = 0; i < sky.lunars.size() && i < shownLunars; ++i) {
    const ListLunar& l = sky.lunars[i];
    lines.push_back("  " + padded(l.name, 20) + padded(angleText(l.distance, n, 2), 11) +
                    padded(signedMinutesText(l.rateMinutesPerHour, n), 15) + numberText(l.secondsPerTenthMinute, 1) +
                    " s");
  }
  if (sky.lunars.size() > shownLunars) {
    lines.push_back("  and " + std::to_string(sky.lunars.size() - shownLunars) + " more (--json lists them)");
  }
}

// The plan's first lines: the day or the 24 hours, the DR and its track.
void appendHeading(std::vector<std::string>& lines, const PlanRequest& r, const Notation& n) {
  if (r.fromInstant) {
    lines.push_back("Plan for the 24 hours from " + utText(r.start.utc) + " UT, " +
                    zoneClockText(r.start.utc, r.zoneHours) + " " + zoneDescriptionText(r.zoneHours));
  } else {
    lines.push_back("Plan for " + r.date + ", " + zoneDescriptionText(r.zoneHours) + ": from " +
                    utText(r.start.utc) + " UT for 24 hours");
  }
  std::string dr = "DR " + positionText({r.track.latitude, r.track.longitude}, n);
  if (r.track.speedKnots > 0) {
    dr += std::string(r.fromInstant ? " at the start" : " at 00:00 zone time") + ", then " +
          bearingText(r.track.courseDegrees, n, 0) + " at " + numberText(r.track.speedKnots, 1) + " knots";
  }
  push(lines, dr, 3);
  if (r.drTimeShown) {
    push(lines, "DR given " + positionText(r.drGiven, n) + " at " + utText(r.drTime.utc) + " UT (--dr-time)", 3);
  }
  lines.push_back("");
}

// The day's events, the Sun's altitude at noon and the Moon's phase.
void appendEvents(std::vector<std::string>& lines, const PlanRequest& r, const DayEvents& e, const Notation& n) {
  for (const EventRow& row : eventRows(e, n)) {
    std::string line = padded(row.label, labelColumns);
    if (row.event->status == EventStatus::occurs) {
      line += timeColumns(r, row.event->seconds);
    } else {
      line += "none: " + missingText(row);
    }
    push(lines, line, labelColumns);
    if (row.event == &e.meridianPassage && row.event->status == EventStatus::occurs) {
      lines.push_back(padded("Sun's altitude at noon", labelColumns) + angleText(e.meridianAltitude, n));
    }
  }
  lines.push_back(padded("Moon", labelColumns) + phaseName(e.moonPhase.name) + ", " +
                  numberText(e.moonPhase.illuminatedFraction * 100, 0) + "% illuminated at " +
                  clockText(instantAt(r, e.moonPhaseSeconds)) + " UT");
}

// One twilight's list, or why there is none.
void appendTwilight(std::vector<std::string>& lines, const PlanRequest& r, const Twilight& t, const Notation& n) {
  const bool morning = t.kind == TwilightKind::morning;
  const std::string which = morning ? "Morning" : "Evening";
  lines.push_back("");
  if (!t.found) {
    push(lines,
         which + " twilight sights: none, the Sun does not pass from " + wholeDegrees(12, n) + " to " +
             wholeDegrees(3, n) + " below the horizon this " + (morning ? "morning" : "evening"),
         2);
    return;
  }
  lines.push_back(which + " twilight sights at " + timeColumns(r, t.sky.seconds));
  if (t.whiteNight) {
    push(lines,
         "A white night: the Sun stays above " + wholeDegrees(12, n) + " below the horizon; the middle of its passage " +
             (morning ? "from its lowest to " + wholeDegrees(3, n) + " below"
                      : "from " + wholeDegrees(3, n) + " below to its lowest"),
         2);
  }
  appendSky(lines, r, t.sky, n);
}

// The lunars by day, one line a body and hour: the zone time and UT, the
// body, the distance, its rate, the time 0.1' is worth, the altitudes.
void appendDaylightLunars(std::vector<std::string>& lines, const PlanRequest& r, const std::vector<ListLunar>& lunars,
                          const Notation& n) {
  lines.push_back("");
  if (lunars.empty()) {
    lines.push_back("Lunars by day: none good on the whole hours with the Sun, Venus or Jupiter");
    push(lines, "  (" + lunarRuleText(n) + ")", 3);
    return;
  }
  lines.push_back("Lunars by day (the Moon with the Sun, Venus or Jupiter, on the hour):");
  lines.push_back("  " + padded(zoneDescriptionText(r.zoneHours), 10) + padded("UT", 7) + padded("Body", 9) +
                  padded("Distance", 11) + padded("Rate/h", 9) + padded("0.1" + std::string(n.minuteSign()), 8) +
                  padded("Moon Hc", 10) + "Body Hc");
  for (const ListLunar& l : lunars) {
    const UtcInstant t = instantAt(r, l.seconds);
    lines.push_back("  " + padded(zoneClockText(t, r.zoneHours).substr(0, 5), 10) + padded(clockText(t).substr(0, 5), 7) +
                    padded(l.name, 9) + padded(angleText(l.distance, n, 2), 11) +
                    padded(signedMinutesText(l.rateMinutesPerHour, n), 9) +
                    padded(numberText(l.secondsPerTenthMinute, 1) + " s", 8) + padded(angleText(l.moonAltitude, n), 10) +
                    angleText(l.bodyAltitude, n));
  }
}

const char* kindName(SkyBodyKind kind) {
  switch (kind) {
    case SkyBodyKind::star: return "star";
    case SkyBodyKind::planet:
    case SkyBodyKind::daytimePlanet: return "planet";
    case SkyBodyKind::sun: return "sun";
    case SkyBodyKind::moon: return "moon";
  }
  return "";
}

// The DR, the Sun's altitude, the bodies and the best sets, added to `out`.
void addSkyJson(nlohmann::ordered_json& out, const SkyList& sky) {
  using json = nlohmann::ordered_json;
  json bodies = json::array();
  json sun = json::object();
  json moon = json::object();
  bool moonWithin = false;
  for (const SkyBody& b : sky.bodies) {
    if (b.kind == SkyBodyKind::moon) moonWithin = b.withinLimits;
    if (b.kind == SkyBodyKind::sun) {
      sun = {{"hc", b.hc}, {"zn", b.zn}, {"magnitude", b.magnitude}, {"withinLimits", b.withinLimits}};
    }
    if (!b.withinLimits) continue;
    bodies.push_back(
        {{"name", b.name}, {"hc", b.hc}, {"zn", b.zn}, {"magnitude", b.magnitude}, {"kind", kindName(b.kind)}});
  }
  const ListMoon& m = sky.moon;
  moon = {{"hc", m.hc},
          {"geocentricHc", m.geocentricHc},
          {"zn", m.zn},
          {"magnitude", m.magnitude},
          {"phase", phaseName(m.phase.name)},
          {"illuminatedFraction", m.phase.illuminatedFraction},
          {"waxing", m.phase.waxing},
          {"ageDays", m.ageKnown ? json(m.ageDays) : json(nullptr)},
          {"withinLimits", moonWithin}};
  auto names = [&](const BodySet& set) {
    json list = json::array();
    for (std::size_t i : set.members) list.push_back(sky.bodies[i].name);
    return list;
  };
  out["latitude"] = sky.latitude;
  out["longitude"] = sky.longitude;
  out["sunAltitude"] = sky.sunAltitude;
  out["daylight"] = sky.daylight;
  out["sun"] = sun;
  out["moon"] = moon;
  out["bodies"] = bodies;
  out["best3"] = names(sky.best3);
  out["best4"] = names(sky.best4);
  json lunars = json::array();
  for (const ListLunar& l : sky.lunars) {
    lunars.push_back({{"name", l.name},
                      {"distance", l.distance},
                      {"rateMinutesPerHour", l.rateMinutesPerHour},
                      {"secondsPerTenthMinute", l.secondsPerTenthMinute}});
  }
  out["lunars"] = lunars;
}

// The lunars by day: their time, the body, the distance and its rate, the
// altitudes.
nlohmann::ordered_json daylightLunarsJson(const PlanRequest& r, const std::vector<ListLunar>& lunars) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ListLunar& l : lunars) {
    list.push_back({{"time", isoText(instantAt(r, l.seconds))},
                    {"name", l.name},
                    {"distance", l.distance},
                    {"rateMinutesPerHour", l.rateMinutesPerHour},
                    {"secondsPerTenthMinute", l.secondsPerTenthMinute},
                    {"moonAltitude", l.moonAltitude},
                    {"bodyAltitude", l.bodyAltitude}});
  }
  return list;
}

// The zone description as a whole number of hours (2 for ZD +2), or hours
// and their fraction for a zone of half or quarter hours.
nlohmann::ordered_json zoneDescriptionJson(double zoneHours) {
  const double zd = zoneDescriptionOf(zoneHours);
  if (zd == std::floor(zd)) return static_cast<int>(zd);
  return zd;
}

}  // namespace

std::string zoneDescriptionText(double zoneHours) {
  const long minutes = std::lround(zoneDescriptionOf(zoneHours) * 60);
  const long whole = std::labs(minutes);
  const char* sign = minutes < 0 ? "-" : (minutes > 0 ? "+" : "");
  char buffer[32];
  if (whole % 60 == 0) {
    std::snprintf(buffer, sizeof buffer, "ZD %s%ld", sign, whole / 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "ZD %s%ld:%02ld", sign, whole / 60, whole % 60);
  }
  return buffer;
}

std::vector<std::string> wrappedLine(const std::string& line, std::size_t indent, std::size_t columns) {
  std::vector<std::string> out;
  std::string rest = line;
  std::string prefix;
  while (columnsOf(prefix) + columnsOf(rest) > columns) {
    // The last break that keeps the part within the columns: after a
    // comma where there is one, else at a space.
    std::size_t cut = std::string::npos;
    for (const std::string_view mark : {std::string_view(", "), std::string_view(" ")}) {
      const std::size_t kept = mark.size() - 1;  // the comma stays on the line
      for (std::size_t at = rest.find(mark); at != std::string::npos; at = rest.find(mark, at + 1)) {
        const std::size_t width = columnsOf(prefix) + columnsOf(std::string_view(rest).substr(0, at + kept));
        if (width > columns) break;
        // A break within the indent (a label's own comma) would leave the
        // line's first column empty.
        if (width > indent) cut = at + kept;
      }
      if (cut != std::string::npos) break;
    }
    if (cut == std::string::npos) break;
    out.push_back(prefix + rest.substr(0, cut));
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    prefix.assign(indent, ' ');
  }
  out.push_back(prefix + rest);
  return out;
}

std::vector<std::string> planLines(const PlanResult& result, const Notation& n) {
  const PlanRequest& r = result.request;
  std::vector<std::string> lines;
  if (r.atInstant) {
    lines.push_back("Bodies at " + timeColumns(r, 0));
    appendSky(lines, r, result.instant, n);
    return lines;
  }
  appendHeading(lines, r, n);
  appendEvents(lines, r, result.plan.events, n);
  for (const Twilight* t : {&result.plan.morning, &result.plan.evening}) appendTwilight(lines, r, *t, n);
  appendDaylightLunars(lines, r, result.plan.daylightLunars, n);
  return lines;
}

nlohmann::ordered_json planJson(const PlanResult& result) {
  using json = nlohmann::ordered_json;
  const PlanRequest& r = result.request;
  auto iso = [&](double seconds) { return isoText(instantAt(r, seconds)); };
  json dr = {{"latitude", r.track.latitude}, {"longitude", r.track.longitude},
             {"courseDegrees", r.track.courseDegrees}, {"speedKnots", r.track.speedKnots}};
  if (r.drTimeShown) {
    dr["given"] = {{"latitude", r.drGiven.lat}, {"longitude", r.drGiven.lon}, {"time", isoText(r.drTime.utc)}};
  }
  json limits = {{"lowest", r.limits.lowest}, {"highest", r.limits.highest},
                 {"starsInDaylight", r.limits.starsInDaylight}};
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
    statuses[row.json] = eventStatusName(row.event->status);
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
      entry["lunars"] = json::array();
    }
    twilights.push_back(entry);
  }
  return {{"date", r.fromInstant ? json(nullptr) : json(r.date)},
          {"zoneHours", r.zoneHours},
          {"zoneDescription", zoneDescriptionJson(r.zoneHours)},
          {"dayStart", iso(0)},
          {"dayEnd", iso(r.daySeconds)},
          {"dr", dr},
          {"limits", limits},
          {"events", events},
          {"eventStatus", statuses},
          {"twilights", twilights},
          {"lunars", daylightLunarsJson(r, result.plan.daylightLunars)}};
}

nlohmann::ordered_json passageJson(const std::vector<PlanResult>& days) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const PlanResult& day : days) list.push_back(planJson(day));
  return {{"days", list}};
}

namespace {

// A CSV field: quoted when it holds a comma or a quote.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string decimal(double value, int decimals) { return numberText(value, decimals); }

}  // namespace

std::vector<std::string> planCsv(const std::vector<PlanResult>& days) {
  std::vector<std::string> rows = {planCsvHeader};
  for (const PlanResult& day : days) {
    const PlanRequest& r = day.request;
    const std::string date = r.atInstant || r.fromInstant ? "" : r.date;
    auto row = [&](const std::string& kind, const std::string& name, const std::string& status, double seconds,
                   bool timed, const std::string& rest) {
      const UtcInstant t = instantAt(r, seconds);
      rows.push_back(date + "," + kind + "," + csvField(name) + "," + status + "," +
                     (timed ? isoText(t) + "," + zoneClockText(t, r.zoneHours) : std::string(",")) + "," + rest +
                     (kind == "lunar" ? "" : ",,"));
    };
    auto bodies = [&](const std::string& kind, const SkyList& sky) {
      for (const SkyBody& b : sky.bodies) {
        row(kind, b.name, b.withinLimits ? "listed" : "outsideLimits", sky.seconds, true,
            decimal(b.hc, 4) + "," + decimal(b.zn, 4) + "," + decimal(b.magnitude, 2));
      }
    };
    if (r.atInstant) {
      bodies("instant", day.instant);
      continue;
    }
    for (const EventRow& e : eventRows(day.plan.events)) {
      const bool occurs = e.event->status == EventStatus::occurs;
      row("event", e.json, eventStatusName(e.event->status), e.event->seconds, occurs, ",,");
    }
    if (day.plan.morning.found) bodies("morning", day.plan.morning.sky);
    if (day.plan.evening.found) bodies("evening", day.plan.evening.sky);
    for (const ListLunar& l : day.plan.daylightLunars) {
      row("lunar", l.name, "good", l.seconds, true,
          decimal(l.bodyAltitude, 4) + ",,," + decimal(l.distance, 4) + "," + decimal(l.secondsPerTenthMinute, 1));
    }
  }
  return rows;
}

SkyPlotWords skyPlotWords(const PlanResult& result, const SkyList& list, const std::string& which,
                          const Notation& n) {
  const PlanRequest& r = result.request;
  SkyPlotWords words;
  if (which == "instant") {
    words.title = "The sky at " + utText(r.start.utc) + " UT";
  } else {
    words.title = std::string(which == "evening" ? "Evening" : "Morning") + " twilight sights, " +
                  (r.fromInstant ? utText(r.start.utc).substr(0, 10) : r.date);
  }
  words.subtitle = utText(instantAt(r, list.seconds)) + " UT, DR " + positionText({list.latitude, list.longitude}, n) +
                   "; best set ringed";
  return words;
}

}  // namespace meridex::report
