#include "cli/NoonInput.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <cstdio>

#include "cli/AngleText.h"
#include "cli/OutputFile.h"
#include "cli/LineWords.h"
#include "cli/Cli.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/Reduce.h"
#include "cli/Sight.h"
#include "nav/almanac/Bodies.h"
#include "nav/plan/PlanDay.h"
#include "nav/sight/SightEntry.h"

namespace meridex::cli {

namespace {

constexpr double highestSpeedKnots = 60;
// Equal altitudes are taken within this of each other, hours.
constexpr double longestEqualAltitudesHours = 12;

const NoonOption noonOptionList[] = {
    {"--body", &NoonEntry::body, "NAME", "the body (default the Sun): Moon, a planet, or a star", false},
    {"--hs", &NoonEntry::hs, "ANGLE", "sextant altitude at --time, e.g. \"49 55.6\"", true},
    {"--limb", &NoonEntry::limb, "lower|upper|centre", "limb of the Sun or Moon (default lower)", false},
    {"--ie", &NoonEntry::ie, "MINUTES", "index error, on the arc positive", true},
    {"--height", &NoonEntry::height, "METRES", "height of eye in metres, or feet as 8ft (default 0)", true},
    {"--horizon", &NoonEntry::horizon, "natural|artificial", "the sea horizon (default) or an artificial horizon",
     true},
    {"--temperature", &NoonEntry::temperature, "CELSIUS", "air temperature (default 10)", true},
    {"--pressure", &NoonEntry::pressure, "MILLIBARS", "air pressure (default 1010)", true},
    {"--time", &NoonEntry::time, "ISO8601", "time of the sight with its zone, e.g. 2026-12-24T15:32:10Z", true},
    {"--watch-error", &NoonEntry::watchError, "SECONDS", "watch error, watch fast positive", true},
    {"--dut1", &NoonEntry::dut1, "SECONDS", "UT1 - UTC in place of the built-in", true},
    {"--delta-t", &NoonEntry::deltaT, "SECONDS", "TT - UT1 in place of the built-in", true},
    {"--date", &NoonEntry::date, "YYYY-MM-DD", "the zone date whose meridian passage is predicted", false},
    {"--dr-time", &NoonEntry::drTime, "ISO8601", "when the DR holds (default the start of --date, or --time)",
     false},
    {"--course", &NoonEntry::course, "DEGREES", "true course of the run (with --speed)", false},
    {"--speed", &NoonEntry::speed, "KNOTS", "speed of the run (with --course)", false},
    {"--zone", &NoonEntry::zone, "N|auto", "zone description, +2 for 28 W (default: of the DR's longitude)", false},
    {"--lan-time", &NoonEntry::lanTime, "ISO8601", "observed time of the greatest altitude: the longitude", false},
    {"--equal-altitudes", &NoonEntry::equalAltitudes, "T1,T2", "times of equal altitudes before and after noon",
     false},
    {"--lat", &NoonEntry::lat, "ANGLE", "DR latitude, e.g. \"18 15 N\"", true},
    {"--lon", &NoonEntry::lon, "ANGLE", "DR longitude, e.g. \"68 14 W\"", true},
};

std::string trimmedText(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double signedDegrees(const SignedAngle& a) {
  const double magnitude = angleFromEntry(a.degrees, a.minutes);
  return a.name == "S" || a.name == "W" || a.name == "-" ? -magnitude : magnitude;
}

std::optional<double> readNumber(const char* option, const std::string& text, double lowest, double highest,
                                 const char* what, std::string& error) {
  const std::optional<double> value = numberFrom(text);
  if (!value || !std::isfinite(*value) || *value < lowest || *value > highest) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", lowest, highest);
    error = std::string(option) + ": expected " + what + ", " + range + ", got " + quotedInput(text);
    return std::nullopt;
  }
  return value;
}

std::optional<UtcInstant> readTime(const char* option, const std::string& text, std::string& error) {
  const ParsedTime t = parseUtcTime(text);
  if (t.status != TimeStatus::ok) {
    error = std::string(option) + ": " + t.error + ", got " + quotedInput(text);
    return std::nullopt;
  }
  return t.utc;
}

// The sight's options as `meridex sight` reads them, with the body and
// the altitude put in where the noon form does without them.
struct SightPart {
  SightRequest request;
  GeoPoint dr;
};

Parsed<SightPart> readSightPart(const NoonEntry& e, const std::string& body, const std::optional<std::string>& time) {
  SightEntryOptions o;
  o.body = body;
  // Without --hs the sextant's settings are still read (for the Hs to
  // expect): an altitude stands in for it.
  o.hs = e.hs ? *e.hs : std::string("45");
  o.limb = e.limb;
  o.ie = e.ie;
  o.height = e.height;
  o.horizon = e.horizon;
  o.temperature = e.temperature;
  o.pressure = e.pressure;
  o.time = time;
  o.watchError = e.watchError;
  o.dut1 = e.dut1;
  o.deltaT = e.deltaT;
  o.lat = e.lat;
  o.lon = e.lon;
  const SightRequestBuild build = buildSightRequest(o, SettingOptions{});
  if (!build.ok) return Parsed<SightPart>::failed(build.error);
  SightPart part;
  part.request = build.request;
  const AngleParse lat = parseAngle(build.request.lat, AngleKind::latitude);
  const AngleParse lon = parseAngle(build.request.lon, AngleKind::longitude);
  part.dr = {signedDegrees(lat.angle), signedDegrees(lon.angle)};
  return Parsed<SightPart>::ok(part);
}

}  // namespace

std::span<const NoonOption> noonOptions() { return noonOptionList; }

Parsed<NoonJob> readNoonRequest(const NoonEntry& e) {
  using Result = Parsed<NoonJob>;
  std::string error;
  NoonJob job;
  NoonRequest& r = job.request;
  r.model = e.precise ? AlmanacModel::precise : AlmanacModel::navigational;

  // The date or the instant.
  if (e.date && e.time) return Result::failed("--date, --time: give the zone date or the time of the sight, not both");
  if (!e.date && !e.time) {
    return Result::failed("--date: missing; expected the zone date, as 2026-12-24 (or --time, an instant)");
  }
  std::optional<ParsedTime> date;
  if (e.date) {
    date = parseUtcDate(*e.date);
    if (date->status != TimeStatus::ok) return Result::failed("--date: " + date->error + ", got " + quotedInput(*e.date));
  }
  if (e.hs && !e.time) return Result::failed("--hs: needs --time, the time of the sight");
  const std::optional<std::string> time = e.time ? *e.time : isoText(date->utc);
  const Parsed<SightPart> sight = readSightPart(e, e.body ? *e.body : std::string("Sun"), time);
  if (!sight) return Result::failed(sight.error);
  const SightRequest& s = sight->request;
  r.bodyIndex = s.bodyIndex;
  r.sextant = s.sextant;
  r.overrides = s.overrides;
  r.transit = e.lower ? Transit::lower : Transit::upper;
  r.hasHs = e.hs.has_value();
  r.sightTime = s.utc;
  r.expectHs = e.height.has_value() || e.ie.has_value();
  job.context.bodyName = bodyInfo(r.bodyIndex).name;

  // The zone.
  int zd = static_cast<int>(zoneDescriptionOf(zoneOfLongitude(sight->dr.lon)));
  if (e.zone && trimmedText(*e.zone) != "auto") {
    // "+2" as the form writes it reads back.
    std::string text = trimmedText(*e.zone);
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.erase(0, 1);
    const auto z = readNumber("--zone", text, -12, 12, "the zone description in whole hours, or auto", error);
    if (!z) return Result::failed(error);
    if (*z != std::floor(*z)) {
      return Result::failed("--zone: expected the zone description in whole hours, or auto, got " +
                            quotedInput(*e.zone));
    }
    zd = static_cast<int>(*z);
  }
  job.context.zoneDescription = zd;

  // The run.
  if (e.course.has_value() != e.speed.has_value()) {
    return Result::failed(std::string(e.course ? "--speed" : "--course") +
                          ": missing; the run needs both --course and --speed");
  }
  r.track.at = sight->dr;
  if (e.course) {
    const auto c = readNumber("--course", *e.course, 0, 360, "the true course in degrees", error);
    if (!c) return Result::failed(error);
    const auto v = readNumber("--speed", *e.speed, 0, highestSpeedKnots, "the speed in knots", error);
    if (!v) return Result::failed(error);
    r.track.course = *c;
    r.track.speedKnots = *v;
  }

  // When the DR holds, and the window of the passage.
  if (date) {
    r.windowStart = addSeconds(date->utc, 3600.0 * zd);
    r.windowEnd = addSeconds(r.windowStart, 86400.0);
    r.track.fixTime = r.windowStart;
  } else {
    r.byInstant = true;
    r.nearest = s.utc;
    r.track.fixTime = s.utc;
  }
  if (e.drTime) {
    const auto t = readTime("--dr-time", *e.drTime, error);
    if (!t) return Result::failed(error);
    r.track.fixTime = *t;
  }

  // The times of noon, off the watch error as the sight's time is.
  if (e.lanTime && e.equalAltitudes) {
    return Result::failed("--lan-time, --equal-altitudes: give the time of the greatest altitude or the equal "
                          "altitudes, not both");
  }
  if (e.lanTime) {
    const auto t = readTime("--lan-time", *e.lanTime, error);
    if (!t) return Result::failed(error);
    r.lanTime = addSeconds(*t, -s.watchErrorSeconds);
  }
  if (e.equalAltitudes) {
    const std::string& text = *e.equalAltitudes;
    const std::size_t comma = text.find(',');
    const std::string expected =
        "--equal-altitudes: expected two times T1,T2 with their zone, the second later, within 12 hours, got " +
        quotedInput(text);
    if (comma == std::string::npos) return Result::failed(expected);
    const ParsedTime t1 = parseUtcTime(text.substr(0, comma));
    const ParsedTime t2 = parseUtcTime(text.substr(comma + 1));
    if (t1.status != TimeStatus::ok || t2.status != TimeStatus::ok) return Result::failed(expected);
    const double between = secondsSince2000(t2.utc) - secondsSince2000(t1.utc);
    if (!(between > 0) || between > longestEqualAltitudesHours * 3600.0) return Result::failed(expected);
    r.equalAltitudesFirst = addSeconds(t1.utc, -s.watchErrorSeconds);
    r.equalAltitudesSecond = addSeconds(t2.utc, -s.watchErrorSeconds);
  }
  return Result::ok(job);
}

Parsed<PolarisRequest> readPolarisRequest(const NoonEntry& e) {
  using Result = Parsed<PolarisRequest>;
  if (!e.hs) return Result::failed("--hs: missing; expected the sextant altitude of Polaris");
  const Parsed<SightPart> sight = readSightPart(e, "Polaris", e.time);
  if (!sight) return Result::failed(sight.error);
  PolarisRequest r;
  r.sextant = sight->request.sextant;
  r.utc = sight->request.utc;
  r.overrides = sight->request.overrides;
  r.dr = sight->dr;
  r.model = e.precise ? AlmanacModel::precise : AlmanacModel::navigational;
  return Result::ok(r);
}

Parsed<NoonEntry> noonLineOptions(std::vector<std::string> words, bool polaris) {
  NoonEntry entry;
  const char* command = polaris ? "meridex polaris" : "meridex noon";
  // --lower stands alone: a flag, not an option with a value.
  if (!polaris) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] != "--lower") continue;
      if (entry.lower) return Parsed<NoonEntry>::failed("--lower: given more than once; give it once");
      entry.lower = true;
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
      --i;
    }
  }
  std::vector<LineOption> options;
  for (const NoonOption& option : noonOptionList) {
    if (!polaris || option.polaris) options.push_back({option.name, &(entry.*option.entry)});
  }
  std::vector<std::string> interpolate;
  std::string error = readLineOptions(words, options, interpolate, command);
  if (error.empty() && !interpolate.empty()) {
    error = std::string("unknown option --interpolate (") + command + " --help lists the options)";
  }
  if (!error.empty()) return Parsed<NoonEntry>::failed(error);
  return Parsed<NoonEntry>::ok(entry);
}

NoonEntry mergedEntry(const NoonEntry& base, const NoonEntry& own) {
  NoonEntry merged = base;
  for (const NoonOption& option : noonOptionList) {
    if (own.*option.entry) merged.*option.entry = own.*option.entry;
  }
  merged.lower = base.lower || own.lower;
  merged.precise = base.precise || own.precise;
  return merged;
}

int noonLogFile(std::istream& input, const NoonEntry& base, bool polaris, std::string_view command,
                std::ostream& out, std::ostream& err, const NoonLineWork& work) {
  int status = statusOk;
  bool first = true;
  std::string line;
  for (long number = 1; std::getline(input, line); ++number) {
    const LineWords words = splitLineWords(line);
    std::string error = words.error;
    if (words.status == LineWordsStatus::ok) {
      if (words.words.empty()) continue;
      const Parsed<NoonEntry> own = noonLineOptions(words.words, polaris);
      error = own.error;
      if (own) {
        error = work(mergedEntry(base, *own), first, number);
        if (error.empty()) {
          first = false;
          if (!outputError(out).empty()) return statusBadInput;
          continue;
        }
      }
    }
    err << command << ": line " << number << ": " << error << '\n';
    status = statusBadInput;
  }
  return status;
}

}  // namespace meridex::cli
