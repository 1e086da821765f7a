#include "cli/Sight.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/FileResults.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LoopOutput.h"
#include "cli/OutputFile.h"
#include "cli/LineOptions.h"
#include "cli/LineWords.h"
#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/sight/SightEntry.h"
#include "report/SightReport.h"
#include "report/Warnings.h"

namespace meridex::cli {

namespace {

constexpr const char* degree = "\xC2\xB0";      // °
constexpr double metresPerFoot = 0.3048;
// The limits of the values a sight takes.
constexpr double largestIndexErrorMinutes = 60.0;
constexpr double largestHeightMetres = 1000.0;
constexpr double largestWatchErrorSeconds = 86400.0;
// As `meridex almanac` takes them: far beyond any value of the years.
constexpr double largestDut1Seconds = 1000.0;
constexpr double smallestDeltaTSeconds = -1000.0;
constexpr double largestDeltaTSeconds = 1000.0;

bool isSunOrMoon(BodyKind kind) { return kind == BodyKind::sun || kind == BodyKind::moon; }

std::string lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A plain decimal number with an optional sign ("+2.4", "-0.5", "3").
std::optional<double> signedNumberFrom(std::string_view text) {
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == '-') return std::nullopt;
  }
  return numberFrom(text);
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// A number option within limits: the value, or the error line.
std::optional<double> readNumber(const char* option, const std::string& text, double lowest, double highest,
                                 const std::string& what, std::string& error) {
  const std::optional<double> value = signedNumberFrom(trimmed(text));
  if (!value || *value < lowest || *value > highest) {
    char range[96];
    std::snprintf(range, sizeof range, "%g to %g", lowest, highest);
    error = std::string(option) + ": expected " + what + ", " + range + ", got " + quotedInput(text);
    return std::nullopt;
  }
  return value;
}

// An angle in the one notation, for the error lines.
std::string angleText(double degrees) { return report::angleText(degrees, report::Notation{}); }

}  // namespace

namespace {

// Reads a sight's options; with timeless, a sight with no time and no DR
// is the corrections alone.
SightRequestBuild buildRequest(const SightEntryOptions& o, const SettingOptions& settings, bool timeless) {
  SightRequestBuild build;
  SightRequest& r = build.request;
  std::string& error = build.error;
  r.settings = settings;
  r.model = o.precise ? AlmanacModel::precise : AlmanacModel::navigational;
  {
    TableSetup check;
    error = applySettings(settings, check);
    if (!error.empty()) return build;
  }

  // The body.
  if (!o.body) {
    error = "--body: missing; expected the Sun, the Moon, a planet, or a star by name or almanac number";
    return build;
  }
  const BodyLookup found = findBody(trimmed(*o.body));
  if (found.status == BodyLookupStatus::found && bodyInfo(found.bodyIndex).kind == BodyKind::aries) {
    error = "--body: the First Point of Aries is a point of the sky, not a body one observes";
    return build;
  }
  if (found.status != BodyLookupStatus::found) {
    error = "--body: unknown body " + quotedInput(*o.body) + "; expected Sun, Moon, Venus, Mars, Jupiter, Saturn, "
            "or a star by name or almanac number";
    std::vector<std::string> nearest;
    for (const std::string& name : found.nearestNames) {
      if (name != "Aries") nearest.push_back(name);
    }
    if (!nearest.empty()) {
      error += " (nearest:";
      for (std::size_t i = 0; i < nearest.size(); ++i) error += (i == 0 ? " " : ", ") + nearest[i];
      error += ")";
    }
    return build;
  }
  r.bodyIndex = found.bodyIndex;
  const BodyInfo& body = bodyInfo(r.bodyIndex);
  SextantSight& s = r.sextant;
  s.body = body.kind;
  s.limb = isSunOrMoon(body.kind) ? Limb::lower : Limb::centre;

  // The altitude: Hs to be corrected, or Ho.
  if (o.hs && o.ho) {
    error = "--hs, --ho: give the sextant altitude --hs or the observed altitude --ho, not both";
    return build;
  }
  if (!o.hs && !o.ho) {
    error = "--hs: missing; expected the sextant altitude (or --ho, the observed altitude)";
    return build;
  }
  r.fromHs = o.hs.has_value();
  if (!r.fromHs) {
    for (const auto& [option, given] : {std::pair{"--limb", &o.limb}, {"--ie", &o.ie}, {"--height", &o.height},
                                        {"--horizon", &o.horizon}, {"--temperature", &o.temperature},
                                        {"--pressure", &o.pressure}}) {
      if (given->has_value()) {
        error = std::string(option) + ": not with --ho, which is already corrected";
        return build;
      }
    }
    const AngleParse ho = parseAngle(*o.ho, AngleKind::altitude);
    if (!ho.ok) {
      error = "--ho: " + ho.error;
      return build;
    }
    r.ho = angleFromEntry(ho.angle.degrees, ho.angle.minutes);
    if (ho.angle.name == "-") r.ho = -r.ho;
  } else {
    if (o.horizon) {
      const std::string h = lowered(trimmed(*o.horizon));
      if (h == "natural" || h == "sea") {
        s.horizon = Horizon::natural;
      } else if (h == "artificial") {
        s.horizon = Horizon::artificial;
      } else {
        error = "--horizon: expected natural or artificial, got " + quotedInput(*o.horizon);
        return build;
      }
    }
    const AngleParse hs = parseAngle(*o.hs, AngleKind::hourAngle);
    if (!hs.ok || angleFromEntry(hs.angle.degrees, hs.angle.minutes) > 180) {
      error = "--hs: expected the sextant altitude, an angle such as 30 33.4 or 30" + std::string(degree) +
              "33.4', 0" + degree + " to 90" + degree + " (to 180" + degree +
              " with an artificial horizon), got " + quotedInput(*o.hs);
      return build;
    }
    s.hs = angleFromEntry(hs.angle.degrees, hs.angle.minutes);
    if (o.limb) {
      const std::string l = lowered(trimmed(*o.limb));
      if (!isSunOrMoon(body.kind)) {
        error = "--limb: for the Sun and the Moon only; " + std::string(body.name) + " is observed as a point";
        return build;
      }
      if (l == "lower") {
        s.limb = Limb::lower;
      } else if (l == "upper") {
        s.limb = Limb::upper;
      } else if (l == "centre" || l == "center") {
        s.limb = Limb::centre;
      } else {
        error = "--limb: expected lower, upper or centre, got " + quotedInput(*o.limb);
        return build;
      }
    }
    if (o.ie) {
      const auto ie = readNumber("--ie", *o.ie, -largestIndexErrorMinutes, largestIndexErrorMinutes,
                                 "the index error in minutes, on the arc positive", error);
      if (!ie) return build;
      s.indexErrorMinutes = *ie;
    }
    if (o.height) {
      if (s.horizon == Horizon::artificial) {
        error = "--height: not with --horizon artificial, which has no dip";
        return build;
      }
      // Metres, or feet with "ft"; "m" may be written.
      std::string text = lowered(trimmed(*o.height));
      double perUnit = 1.0;
      if (text.size() > 2 && text.compare(text.size() - 2, 2, "ft") == 0) {
        perUnit = metresPerFoot;
        r.heightInFeet = true;
        text.resize(text.size() - 2);
      } else if (text.size() > 1 && text.back() == 'm') {
        text.pop_back();
      }
      const std::optional<double> value = numberFrom(trimmed(text));
      if (!value || *value < 0 || *value * perUnit > largestHeightMetres) {
        error = "--height: expected the height of eye in metres (or feet with ft, as 8ft), 0 to 1000 m, got " +
                quotedInput(*o.height);
        return build;
      }
      s.heightMetres = *value * perUnit;
    }
    if (o.temperature) {
      const auto t = readNumber("--temperature", *o.temperature, -90, 60, "the air temperature in degrees Celsius",
                                error);
      if (!t) return build;
      s.temperatureCelsius = *t;
    }
    if (o.pressure) {
      const auto p = readNumber("--pressure", *o.pressure, 500, 1100, "the air pressure in millibars (hPa)", error);
      if (!p) return build;
      s.pressureMillibars = *p;
    }
  }

  r.assumedPosition = o.assumedPosition;
  // The corrections alone, as a textbook states them: HP and SD given.
  r.correctionsOnly = timeless && !o.time && !o.lat && !o.lon && r.fromHs;
  for (const auto& [option, text, into] :
       {std::tuple{"--hp", &o.hp, &s.hpMinutes}, std::tuple{"--sd", &o.sd, &s.sdMinutes}}) {
    if (!text->has_value()) continue;
    if (!r.correctionsOnly) {
      error = std::string(option) + ": only for the corrections alone (--hs with no --time and no DR); at a time "
              "the almanac gives it";
      return build;
    }
    const auto value = readNumber(option, **text, 0, 70, "minutes of arc", error);
    if (!value) return build;
    *into = *value;
  }
  if (o.date) {
    if (!r.correctionsOnly) {
      error = std::string(o.time ? "--date: not with --time, which holds the date" :
                                   "--date: for the corrections alone (--hs with no --time and no DR)");
      return build;
    }
    const ParsedTime date = parseUtcDate(trimmed(*o.date));
    if (date.status != TimeStatus::ok) {
      error = "--date: " + date.error + ", got " + quotedInput(*o.date);
      return build;
    }
    r.correctionsDate = date.utc;
  }
  if (r.correctionsOnly) {
    for (const auto& [option, given] : {std::pair{"--watch-error", &o.watchError}, {"--dut1", &o.dut1},
                                        {"--delta-t", &o.deltaT}}) {
      if (given->has_value()) {
        error = std::string(option) + ": needs the time of the sight, --time";
        return build;
      }
    }
    if (r.assumedPosition) {
      error = "--ap: needs the time of the sight, --time, and the DR";
      return build;
    }
    build.ok = true;
    return build;
  }

  // The time, taken off the watch error.
  if (!o.time) {
    error = "--time: missing; expected the time of the sight, ISO 8601 with its zone, as 2026-12-24T15:32:10Z";
    return build;
  }
  const ParsedTime time = parseUtcTime(trimmed(*o.time));
  if (time.status != TimeStatus::ok) {
    error = "--time: " + time.error + ", got " + quotedInput(*o.time);
    return build;
  }
  r.watch = time.utc;
  if (o.watchError) {
    const auto e = readNumber("--watch-error", *o.watchError, -largestWatchErrorSeconds, largestWatchErrorSeconds,
                              "the watch error in seconds, watch fast positive", error);
    if (!e) return build;
    r.watchErrorSeconds = *e;
  }
  r.utc = addSeconds(r.watch, -r.watchErrorSeconds);
  if (o.dut1) {
    const auto d = readNumber("--dut1", *o.dut1, -largestDut1Seconds, largestDut1Seconds,
                              "UT1 - UTC in seconds", error);
    if (!d) return build;
    r.overrides.dut1Seconds = *d;
  }
  if (o.deltaT) {
    const auto d = readNumber("--delta-t", *o.deltaT, smallestDeltaTSeconds, largestDeltaTSeconds,
                              "TT - UT1 in seconds", error);
    if (!d) return build;
    r.overrides.deltaTSeconds = *d;
  }

  // The DR, read here so that a bad one is refused before the almanac.
  for (const auto& [option, text, kind, into] :
       {std::tuple{"--lat", &o.lat, AngleKind::latitude, &r.lat},
        std::tuple{"--lon", &o.lon, AngleKind::longitude, &r.lon}}) {
    if (!text->has_value()) {
      error = std::string(option) + ": missing; expected the DR at the time of the sight, " + angleExamples(kind);
      return build;
    }
    const AngleParse parse = parseAngle(**text, kind);
    if (!parse.ok) {
      error = std::string(option) + ": " + parse.error;
      return build;
    }
    *into = **text;
  }
  build.ok = true;
  return build;
}

}  // namespace

SightRequestBuild buildSightRequest(const SightEntryOptions& o, const SettingOptions& settings) {
  return buildRequest(o, settings, false);
}

SightRequestBuild buildSightCommandRequest(const SightEntryOptions& o, const SettingOptions& settings) {
  return buildRequest(o, settings, true);
}

namespace {

// The DR as typed, in signed degrees (north and east positive; a zero named
// S or W is a negative zero, so that the reduction keeps its name).
std::optional<GeoPoint> drOf(const SightRequest& request, std::string& error) {
  GeoPoint dr;
  for (const auto& [option, text, kind, into, negative] :
       {std::tuple{"--lat", &request.lat, AngleKind::latitude, &dr.lat, "S"},
        std::tuple{"--lon", &request.lon, AngleKind::longitude, &dr.lon, "W"}}) {
    const AngleParse parse = parseAngle(*text, kind);
    if (!parse.ok) {
      error = std::string(option) + ": " + parse.error;
      return std::nullopt;
    }
    const double magnitude = angleFromEntry(parse.angle.degrees, parse.angle.minutes);
    *into = parse.angle.name == negative ? -magnitude : magnitude;
  }
  return dr;
}

// The error line of a sight the core refused.
std::string refusalText(const SextantSightResult& w) {
  switch (w.status) {
    case SextantSightStatus::ok: break;
    case SextantSightStatus::badTableSetup: return "--increment, --places: outside the table's limits";
    case SextantSightStatus::unknownBody: return "--body: not a body one observes";
    case SextantSightStatus::timeOutOfRange: return "--time: " + w.scales.error;
    case SextantSightStatus::outsideAlmanac:
      return "--time: outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
             std::to_string(lastAlmanacYear);
    case SextantSightStatus::notCorrected: {
      std::string error = "--hs: " + std::string(correctionStatusText(w.corrections.status));
      if (w.corrections.status == CorrectionStatus::tooLow || w.corrections.status == CorrectionStatus::aboveZenith) {
        error += " (Ha " + angleText(w.corrections.ha) + ")";
      }
      return error;
    }
    case SextantSightStatus::hoAboveZenith:
      return "--hs: the observed altitude comes to above 90° (Ho " + angleText(w.corrections.ho) + ": Ha " +
             angleText(w.corrections.ha) + " and the SD)";
  }
  return {};
}

}  // namespace

SightWorkResult workSight(const SightRequest& request) {
  SightWorkResult result;
  SightWork& w = result.work;
  w.request = request;
  SextantSightRequest sight;
  sight.bodyIndex = request.bodyIndex;
  if (request.fromHs) sight.sextant = request.sextant;
  sight.ho = request.ho;
  sight.watch = request.watch;
  sight.watchErrorSeconds = request.watchErrorSeconds;
  sight.overrides = request.overrides;
  sight.model = request.model;
  result.error = applySettings(request.settings, sight.table);
  if (!result.error.empty()) return result;
  const std::optional<GeoPoint> dr = drOf(request, result.error);
  if (!dr) return result;
  sight.dr = *dr;

  w.sight = sight;
  w.result = workSight(sight);
  if (w.result.status != SextantSightStatus::ok) {
    result.error = refusalText(w.result);
    return result;
  }
  w.position = w.result.position;
  w.ho = w.result.ho;
  if (request.assumedPosition) {
    w.assumed = sightFromAssumedPosition(sight.dr, w.position.gha, w.position.dec, w.ho);
  }
  result.ok = true;
  return result;
}

std::vector<std::string> sightLines(const SightWork& w, OffscreenConsole& offscreen,
                                    const report::Notation& notation) {
  return report::sightLines(w.sight, w.result, {w.request.heightInFeet}, notation, offscreen);
}

namespace {

const SightOption sightOptionList[] = {
    {"--body", &SightArguments::body, &SightEntryOptions::body, "NAME",
     "Sun, Moon, Venus, Mars, Jupiter, Saturn, or a star by name or almanac number"},
    {"--hs", &SightArguments::hs, &SightEntryOptions::hs, "ANGLE", "sextant altitude, e.g. \"30 33.4\""},
    {"--ho", &SightArguments::ho, &SightEntryOptions::ho, "ANGLE",
     "observed altitude in place of --hs (no corrections)"},
    {"--limb", &SightArguments::limb, &SightEntryOptions::limb, "lower|upper|centre",
     "limb of the Sun or Moon (default lower)"},
    {"--ie", &SightArguments::ie, &SightEntryOptions::ie, "MINUTES", "index error, on the arc positive"},
    {"--height", &SightArguments::height, &SightEntryOptions::height, "METRES",
     "height of eye in metres, or feet as 8ft (default 0)"},
    {"--horizon", &SightArguments::horizon, &SightEntryOptions::horizon, "natural|artificial",
     "the sea horizon (default) or an artificial horizon"},
    {"--temperature", &SightArguments::temperature, &SightEntryOptions::temperature, "CELSIUS",
     "air temperature (default 10)"},
    {"--pressure", &SightArguments::pressure, &SightEntryOptions::pressure, "MILLIBARS",
     "air pressure (default 1010)"},
    {"--time", &SightArguments::time, &SightEntryOptions::time, "ISO8601",
     "time of the sight with its zone, e.g. 2026-12-24T15:32:10Z"},
    {"--watch-error", &SightArguments::watchError, &SightEntryOptions::watchError, "SECONDS",
     "watch error, watch fast positive"},
    {"--dut1", &SightArguments::dut1, &SightEntryOptions::dut1, "SECONDS", "UT1 - UTC in place of the built-in"},
    {"--delta-t", &SightArguments::deltaT, &SightEntryOptions::deltaT, "SECONDS",
     "TT - UT1 in place of the built-in"},
    {"--lat", &SightArguments::lat, &SightEntryOptions::lat, "ANGLE", "DR latitude at the time, e.g. \"30 33 N\""},
    {"--lon", &SightArguments::lon, &SightEntryOptions::lon, "ANGLE",
     "DR longitude at the time, e.g. \"150 44 W\""},
};

}  // namespace

std::span<const SightOption> sightOptions() { return sightOptionList; }

namespace {

SightEntryOptions entryOptionsOf(const CLI::App& command, const SightArguments& a) {
  SightEntryOptions o;
  for (const SightOption& option : sightOptionList) {
    if (command.count(option.name) > 0) o.*option.entry = a.*option.field;
  }
  o.precise = a.precise;
  if (command.count("--hp") > 0) o.hp = a.hp;
  if (command.count("--sd") > 0) o.sd = a.sd;
  if (command.count("--date") > 0) o.date = a.date;
  o.assumedPosition = a.ap;
  return o;
}

SettingOptions settingsOf(const CLI::App& command, const SightArguments& a) {
  SettingOptions o;
  o.interpolate = a.interpolate;
  if (command.count("--increment") > 0) o.incrementMinutes = a.increment;
  if (command.count("--places") > 0) o.places = a.places;
  return o;
}

// The corrections alone, Hs to Ho, printed; or the error line of a sight
// they refuse.
std::string printCorrections(const SightRequest& request, bool json, bool jsonLines, bool first, std::ostream& out,
                             const report::Notation& notation, long lineNumber) {
  AltitudeCorrections c;
  std::optional<DateCorrections> onDate;
  if (request.correctionsDate) {
    onDate = correctOnDate(request.bodyIndex, request.sextant, *request.correctionsDate);
    if (onDate->status != DateCorrectionsStatus::ok) {
      return "--date: outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
             std::to_string(lastAlmanacYear);
    }
    c = onDate->corrections;
  } else {
    c = correctAltitude(request.sextant);
  }
  const BodyInfo& body = bodyInfo(request.bodyIndex);
  if (c.status != CorrectionStatus::ok) {
    if (c.status == CorrectionStatus::missingSemiDiameter) {
      return "--sd: missing; the " + std::string(body.name) + "'s limb needs its semi-diameter in minutes (or "
             "--date for the almanac's)";
    }
    if (c.status == CorrectionStatus::missingParallax) {
      return "--hp: missing; " + std::string(body.name) + " needs its horizontal parallax in minutes (or --date "
             "for the almanac's)";
    }
    std::string error = "--hs: " + std::string(correctionStatusText(c.status));
    if (c.status == CorrectionStatus::tooLow || c.status == CorrectionStatus::aboveZenith) {
      error += " (Ha " + angleText(c.ha) + ")";
    }
    return error;
  }
  if (json) {
    writeJsonResult(out, report::correctionsJson(request.bodyIndex, request.sextant, c, onDate), lineNumber,
                    jsonLines);
  } else {
    writeTextResult(out,
                    report::correctionsLines(request.bodyIndex, request.sextant, c, onDate, {request.heightInFeet},
                                             notation),
                    first, lineNumber);
  }
  return {};
}

// Works one sight and prints it, or gives the error line. A sight from a
// line of --file (lineNumber above 0) begins with its line's number, as
// `reduce --file` numbers its results: "# line N" before the text, "line"
// first in the JSON.
std::string printSight(const SightEntryOptions& options, const SettingOptions& settings, bool json, bool jsonLines,
                       bool first, OffscreenConsole& offscreen, std::ostream& out, std::ostream& err,
                       const report::Notation& notation, long lineNumber = 0) {
  const SightRequestBuild build = buildSightCommandRequest(options, settings);
  if (!build.ok) return build.error;
  if (build.request.correctionsOnly) {
    return printCorrections(build.request, json, jsonLines, first, out, notation, lineNumber);
  }
  const SightWorkResult work = workSight(build.request);
  if (!work.ok) return work.error;
  if (json) {
    nlohmann::ordered_json result = report::sightJson(work.work.sight, work.work.result, notation);
    if (work.work.assumed) report::addAssumedPositionJson(result, *work.work.assumed);
    writeJsonResult(out, std::move(result), lineNumber, jsonLines);
  } else {
    if (!first) out << '\n';
    if (lineNumber > 0) out << "# line " << lineNumber << '\n';
    for (const std::string& line : sightLines(work.work, offscreen, notation)) out << line << '\n';
    if (work.work.assumed) {
      out << '\n';
      for (const std::string& line : report::assumedPositionLines(*work.work.assumed, notation)) out << line << '\n';
    }
  }
  report::printWarnings(err, "meridex sight", work.work.result.warnings, notation,
                        lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : std::string());
  return {};
}

}  // namespace

SightLine sightLineOptions(const std::vector<std::string>& words) {
  SightLine result;
  std::vector<LineOption> options;
  for (const SightOption& option : sightOptionList) options.push_back({option.name, &(result.sight.*option.entry)});
  options.push_back({"--hp", &result.sight.hp});
  options.push_back({"--sd", &result.sight.sd});
  options.push_back({"--date", &result.sight.date});
  options.push_back({"--increment", &result.settings.incrementMinutes});
  options.push_back({"--places", &result.settings.places});
  result.error = readLineOptions(words, options, result.settings.interpolate, "meridex sight");
  result.ok = result.error.empty();
  return result;
}

namespace {

// One sight of a --file line worked and appended to `buffer`: its text
// (set off from the one before by an empty line, "# line N" first) or
// its one line of JSON ("line" first), by the same writer as reduce's;
// its warnings into `warnings`. Returns the error line, or nothing.
std::string appendFileSight(const SightEntryOptions& options, const SettingOptions& settings, bool json, bool first,
                            long lineNumber, OffscreenConsole& offscreen, std::string& buffer, Warnings& warnings,
                            const report::Notation& notation) {
  const SightRequestBuild build = buildSightCommandRequest(options, settings);
  if (!build.ok) return build.error;
  if (build.request.correctionsOnly) {
    std::ostringstream text;
    const std::string error = printCorrections(build.request, json, true, first, text, notation, lineNumber);
    buffer += text.str();
    return error;
  }
  const SightWorkResult work = workSight(build.request);
  if (!work.ok) return work.error;
  if (json && work.work.assumed) {
    // The assumed position's members beside the sight's: through the tree.
    nlohmann::ordered_json result = report::sightJson(work.work.sight, work.work.result, notation);
    report::addAssumedPositionJson(result, *work.work.assumed);
    buffer += numberedJson(std::move(result), lineNumber, true);
    buffer += '\n';
  } else if (json) {
    report::appendSightJsonLine(work.work.sight, work.work.result, notation, buffer, lineNumber);
    buffer += '\n';
  } else {
    if (!first) buffer += '\n';
    buffer += "# line ";
    buffer += std::to_string(lineNumber);
    buffer += '\n';
    for (const std::string& line : sightLines(work.work, offscreen, notation)) {
      buffer += line;
      buffer += '\n';
    }
    if (work.work.assumed) {
      buffer += '\n';
      for (const std::string& line : report::assumedPositionLines(*work.work.assumed, notation)) {
        buffer += line;
        buffer += '\n';
      }
    }
  }
  warnings = work.work.result.warnings;
  return {};
}

// --file: one sight per line, written with the options of one sight; what a
// line gives overrides the command line. Lines are read one at a time, so
// the memory taken does not grow with the file; the results are written
// in blocks (cli/LoopOutput.h).
int sightFile(std::istream& input, const SightEntryOptions& base, const SettingOptions& baseSettings, bool json,
              std::ostream& out, std::ostream& err, const report::Notation& notation) {
  OffscreenConsole offscreen;
  LoopOutput output(out, input);
  int status = statusOk;
  bool first = true;
  std::string line;
  for (long number = 1; std::getline(input, line); ++number) {
    const LineWords words = splitLineWords(line);
    std::string error = words.error;
    if (words.status == LineWordsStatus::ok) {
      if (words.words.empty()) {
        if (!output.lineDone()) return statusBadInput;
        continue;
      }
      const SightLine own = sightLineOptions(words.words);
      error = own.error;
      if (own.ok) {
        SightEntryOptions options = base;
        for (const SightOption& option : sightOptionList) {
          if (own.sight.*option.entry) options.*option.entry = own.sight.*option.entry;
        }
        if (own.sight.hp) options.hp = own.sight.hp;
        if (own.sight.sd) options.sd = own.sight.sd;
        if (own.sight.date) options.date = own.sight.date;
        SettingOptions settings = baseSettings;
        if (!own.settings.interpolate.empty()) settings.interpolate = own.settings.interpolate;
        if (own.settings.incrementMinutes) settings.incrementMinutes = own.settings.incrementMinutes;
        if (own.settings.places) settings.places = own.settings.places;
        Warnings warnings;
        error = appendFileSight(options, settings, json, first, number, offscreen, output.buffer(), warnings,
                                notation);
        if (error.empty()) {
          first = false;
          // Output that cannot be written ends the run; where every command
          // ends, the program says so. The warnings follow what was written.
          if (!output.lineDone()) return statusBadInput;
          report::printWarnings(err, "meridex sight", warnings, notation, "line " + std::to_string(number) + ": ");
          continue;
        }
      }
    }
    err << "meridex sight: line " << number << ": " << error << '\n';
    status = statusBadInput;
    if (!output.lineDone()) return statusBadInput;
  }
  if (!output.finish()) return statusBadInput;
  return status;
}

}  // namespace

void addSightCommandOptions(CLI::App& command, SightArguments& a) {
  for (const SightOption& option : sightOptionList) {
    command.add_option(option.name, a.*option.field, option.help)->type_name(option.type);
  }
  command.add_option("--hp", a.hp, "horizontal parallax, for Hs to Ho alone (no --time)")->type_name("MINUTES");
  command.add_option("--sd", a.sd, "semi-diameter, for Hs to Ho alone (no --time)")->type_name("MINUTES");
  command.add_option("--date", a.date, "with no --time: the SD and HP from the almanac of the date (12:00 UT)")
      ->type_name("YYYY-MM-DD");
  command.add_flag("--ap", a.ap, "also work each sight from the assumed position of the inspection tables");
  command.add_option("--interpolate", a.interpolate, "interpolate B(R) (R) or B(Hc) (Hc) between the two table rows")
      ->type_name("R|Hc")
      ->delimiter(',');
  command.add_option("--increment", a.increment, "table angle increment in minutes (0.5: the published table)")
      ->type_name("MINUTES");
  command.add_option("--places", a.places, "log rounding (0 decimals: the published rule)")
      ->type_name("SIGNIFICANT,DECIMALS");
  command.add_flag("--json", a.json, "every value as JSON (JSON Lines with --file)");
  command.add_option("--file", a.file, "read one sight per line from FILE, or standard input for -")
      ->type_name("FILE");
  command.add_flag("--precise", a.precise, preciseHelp);
}

int runSight(const CLI::App& command, const SightArguments& a, std::istream& in, std::ostream& out,
             std::ostream& err, const report::Notation& notation) {
  const SightEntryOptions options = entryOptionsOf(command, a);
  const SettingOptions settings = settingsOf(command, a);
  if (command.count("--file") > 0) {
    return readInputFile(a.file, in, err, "meridex sight",
                         [&](std::istream& input) {
                           return sightFile(input, options, settings, a.json, out, err, notation);
                         });
  }
  OffscreenConsole offscreen;
  const std::string error = printSight(options, settings, a.json, false, true, offscreen, out, err, notation);
  if (!error.empty()) {
    err << "meridex sight: " << error << '\n';
    return statusUsage;
  }
  return statusOk;
}

}  // namespace meridex::cli
