/*
 * Works a sight of one body from typed options to its printed result, or one sight for each line
 * of a file. A request is built by a chain of steps that each take it, fill one group of values
 * and hand it on; the first refusal ends the chain with its error line. A sight with no time and
 * no DR stops at the altitude corrections, while a full sight goes through workSight to the
 * navigation core. runSight chooses between the single sight and the loop over a file, in which
 * the command line's options serve as defaults.
 */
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
#include <utility>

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
#include "cli/Numbers.h"
#include "cli/Parsed.h"
#include "cli/SextantText.h"
#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/sight/SightEntry.h"
#include "nav/time/WatchTime.h"
#include "report/SightReport.h"
#include "report/Warnings.h"

namespace meridex::cli {

namespace {

constexpr const char* degree = "\xC2\xB0";      // °
// The limits of the values a sight takes.
constexpr double largestIndexErrorMinutes = 60.0;
constexpr double largestWatchErrorSeconds = 86400.0;
// As `meridex almanac` takes them: far beyond any value of the years.
constexpr double largestDut1Seconds = 1000.0;
constexpr double smallestDeltaTSeconds = -1000.0;
constexpr double largestDeltaTSeconds = 1000.0;
// A number option of a sight: blanks around it and a '+' are read.
constexpr NumberRules sightNumber{.plusSign = true, .blanksAround = true};

// The bodies with a limb to choose; the others are taken as points.
bool isSunOrMoon(BodyKind kind) { return kind == BodyKind::sun || kind == BodyKind::moon; }

// An angle in the one notation, for the error lines.
std::string angleText(double degrees) { return report::angleText(degrees, report::Notation{}); }

// Each step below reads one group of a sight's options into the request,
// or gives the error line of the first value it refuses.
using RequestStep = Parsed<SightRequest>;

// The body: by name or almanac number, never the First Point of Aries.
Parsed<int> readBody(const std::optional<std::string>& text) {
  using Result = Parsed<int>;
  if (!text) {
    return Result::failed("--body: missing; expected the Sun, the Moon, a planet, or a star by name or almanac "
                          "number");
  }
  const BodyLookup found = findBody(withoutBlanks(*text));
  // The lookup also knows Aries, so a body that was found must still be checked by kind before its
  // index is accepted.
  if (found.status == BodyLookupStatus::found && bodyInfo(found.bodyIndex).kind == BodyKind::aries) {
    return Result::failed("--body: the First Point of Aries is a point of the sky, not a body one observes");
  }
  if (found.status == BodyLookupStatus::found) return Result::ok(found.bodyIndex);
  std::string error = "--body: unknown body " + quotedInput(*text) + "; expected Sun, Moon, Venus, Mars, Jupiter, "
                      "Saturn, or a star by name or almanac number";
  std::vector<std::string> nearest;
  for (const std::string& name : found.nearestNames) {
    // Aries would be refused if typed, so it is not offered as a near name either.
    if (name != "Aries") nearest.push_back(name);
  }
  if (!nearest.empty()) {
    error += " (nearest:";
    for (std::size_t i = 0; i < nearest.size(); ++i) error += (i == 0 ? " " : ", ") + nearest[i];
    error += ")";
  }
  return Result::failed(error);
}

Parsed<Horizon> readHorizon(const std::string& text) {
  const std::string h = asciiLowered(withoutBlanks(text));
  if (h == "natural" || h == "sea") return Parsed<Horizon>::ok(Horizon::natural);
  if (h == "artificial") return Parsed<Horizon>::ok(Horizon::artificial);
  return Parsed<Horizon>::failed("--horizon: expected natural or artificial, got " + quotedInput(text));
}

Parsed<Limb> readLimb(const std::string& text, const BodyInfo& body) {
  const std::string l = asciiLowered(withoutBlanks(text));
  // Tested before the word itself, so for a star or planet even a valid limb is refused, with the
  // reason.
  if (!isSunOrMoon(body.kind)) {
    return Parsed<Limb>::failed("--limb: for the Sun and the Moon only; " + std::string(body.name) +
                                " is observed as a point");
  }
  if (l == "lower") return Parsed<Limb>::ok(Limb::lower);
  if (l == "upper") return Parsed<Limb>::ok(Limb::upper);
  if (l == "centre" || l == "center") return Parsed<Limb>::ok(Limb::centre);
  return Parsed<Limb>::failed("--limb: expected lower, upper or centre, got " + quotedInput(text));
}

// The body, and the limb it is taken by unless --limb says.
RequestStep withBody(SightRequest r, const SightEntryOptions& o) {
  // This step has to come first: readLimb later needs the body's index, and the limb set here is
  // the default that --limb replaces. The kind is copied into the sextant sight because
  // correctAltitude is given that alone.
  const Parsed<int> body = readBody(o.body);
  if (!body) return RequestStep::failed(body.error);
  r.bodyIndex = *body;
  r.sextant.body = bodyInfo(r.bodyIndex).kind;
  r.sextant.limb = isSunOrMoon(r.sextant.body) ? Limb::lower : Limb::centre;
  return RequestStep::ok(std::move(r));
}

// --ho: the observed altitude, which takes none of the sextant's options.
RequestStep withObservedAltitude(SightRequest r, const SightEntryOptions& o) {
  for (const auto& [option, given] : {std::pair{"--limb", &o.limb}, {"--ie", &o.ie}, {"--height", &o.height},
                                      {"--horizon", &o.horizon}, {"--temperature", &o.temperature},
                                      {"--pressure", &o.pressure}}) {
    if (given->has_value()) return RequestStep::failed(std::string(option) + ": not with --ho, which is already corrected");
  }
  // withAltitude comes here only when --ho is given, so the value is there to read.
  const Parsed<double> ho = readAngle("--ho", *o.ho, AngleKind::altitude);
  if (!ho) return RequestStep::failed(ho.error);
  r.ho = *ho;
  return RequestStep::ok(std::move(r));
}

// The index error, the height of eye and the air of a sextant sight.
RequestStep withSextantSettings(SightRequest r, const SightEntryOptions& o) {
  SextantSight& s = r.sextant;
  if (o.ie) {
    const Parsed<double> ie = readNumber("--ie", *o.ie, -largestIndexErrorMinutes, largestIndexErrorMinutes,
                                         "the index error in minutes, on the arc positive", sightNumber);
    if (!ie) return RequestStep::failed(ie.error);
    s.indexErrorMinutes = *ie;
  }
  if (o.height) {
    // The horizon must already be read for this test, which is why withSextantAltitude takes it
    // before the settings. Any --height is refused here, even 0.
    if (s.horizon == Horizon::artificial) {
      return RequestStep::failed("--height: not with --horizon artificial, which has no dip");
    }
    const Parsed<HeightOfEye> height = readHeightOfEye(*o.height);
    if (!height) return RequestStep::failed(height.error);
    s.heightMetres = height->metres;
    // Only for printing the height as it was given; the work is done in metres.
    r.heightInFeet = height->inFeet;
  }
  if (o.temperature) {
    const Parsed<double> t = readNumber("--temperature", *o.temperature, -90, 60,
                                        "the air temperature in degrees Celsius", sightNumber);
    if (!t) return RequestStep::failed(t.error);
    s.temperatureCelsius = *t;
  }
  if (o.pressure) {
    const Parsed<double> p = readNumber("--pressure", *o.pressure, 500, 1100, "the air pressure in millibars (hPa)",
                                        sightNumber);
    if (!p) return RequestStep::failed(p.error);
    s.pressureMillibars = *p;
  }
  return RequestStep::ok(std::move(r));
}

// --hs: the sextant altitude, its horizon and limb, then its settings.
RequestStep withSextantAltitude(SightRequest r, const SightEntryOptions& o) {
  SextantSight& s = r.sextant;
  if (o.horizon) {
    const Parsed<Horizon> horizon = readHorizon(*o.horizon);
    if (!horizon) return RequestStep::failed(horizon.error);
    s.horizon = *horizon;
  }
  // An artificial horizon shows double the altitude, so the angle is read as an hour angle and cut
  // at 180 here instead of being held to 90. The limit is the same for both horizons: 120 from the
  // sea horizon passes this step and is left to the corrections.
  const Parsed<SignedAngle> hs = parseAngle(*o.hs, AngleKind::hourAngle);
  if (!hs || angleFromEntry(hs->degrees, hs->minutes) > 180) {
    return RequestStep::failed("--hs: expected the sextant altitude, an angle such as 30 33.4 or 30" +
                               std::string(degree) + "33.4', 0" + degree + " to 90" + degree + " (to 180" + degree +
                               " with an artificial horizon), got " + quotedInput(*o.hs));
  }
  // 30 33.4 becomes 30 + 33.4 / 60, about 30.5567 degrees.
  s.hs = angleFromEntry(hs->degrees, hs->minutes);
  if (o.limb) {
    const Parsed<Limb> limb = readLimb(*o.limb, bodyInfo(r.bodyIndex));
    if (!limb) return RequestStep::failed(limb.error);
    s.limb = *limb;
  }
  return withSextantSettings(std::move(r), o);
}

// The altitude: Hs to be corrected, or Ho.
RequestStep withAltitude(SightRequest r, const SightEntryOptions& o) {
  // Exactly one of the two must be given. With --file this holds for the merged options, so a
  // line's --hs does not replace a --ho of the command line: both are set and the line is refused.
  if (o.hs && o.ho) {
    return RequestStep::failed("--hs, --ho: give the sextant altitude --hs or the observed altitude --ho, not both");
  }
  if (!o.hs && !o.ho) {
    return RequestStep::failed("--hs: missing; expected the sextant altitude (or --ho, the observed altitude)");
  }
  // Kept in the request because it decides later whether the corrections may stand alone and
  // whether workSight hands the sextant sight to the core.
  r.fromHs = o.hs.has_value();
  return r.fromHs ? withSextantAltitude(std::move(r), o) : withObservedAltitude(std::move(r), o);
}

// --hp, --sd and --date, which only the corrections alone take; and what
// the corrections alone refuse (everything of the time).
RequestStep withCorrectionsAlone(SightRequest r, const SightEntryOptions& o) {
  // Runs for a full sight too, not just for the corrections alone, because it also refuses --hp,
  // --sd and --date where they do not belong.
  SextantSight& s = r.sextant;
  for (const auto& [option, text, into] :
       {std::tuple{"--hp", &o.hp, &s.hpMinutes}, std::tuple{"--sd", &o.sd, &s.sdMinutes}}) {
    if (!text->has_value()) continue;
    if (!r.correctionsOnly) {
      return RequestStep::failed(std::string(option) + ": only for the corrections alone (--hs with no --time and "
                                 "no DR); at a time the almanac gives it");
    }
    const Parsed<double> value = readNumber(option, **text, 0, 70, "minutes of arc", sightNumber);
    if (!value) return RequestStep::failed(value.error);
    *into = *value;
  }
  if (o.date) {
    // Two messages for one refusal: with --time the date is already known; without it something
    // else, such as a DR or --ho, made this a full sight.
    if (!r.correctionsOnly) {
      return RequestStep::failed(o.time ? "--date: not with --time, which holds the date"
                                        : "--date: for the corrections alone (--hs with no --time and no DR)");
    }
    const ParsedTime date = parseUtcDate(withoutBlanks(*o.date));
    if (date.status != TimeStatus::ok) {
      return RequestStep::failed("--date: " + date.error + ", got " + quotedInput(*o.date));
    }
    r.correctionsDate = date.utc;
  }
  // From here the sight is the corrections alone. Options that act only on a time, and the assumed
  // position, which also needs the DR, would do nothing, so they are refused.
  if (!r.correctionsOnly) return RequestStep::ok(std::move(r));
  for (const auto& [option, given] :
       {std::pair{"--watch-error", &o.watchError}, {"--dut1", &o.dut1}, {"--delta-t", &o.deltaT}}) {
    if (given->has_value()) return RequestStep::failed(std::string(option) + ": needs the time of the sight, --time");
  }
  if (r.assumedPosition) return RequestStep::failed("--ap: needs the time of the sight, --time, and the DR");
  return RequestStep::ok(std::move(r));
}

// The time, taken off the watch error, and the time scales' overrides.
RequestStep withTime(SightRequest r, const SightEntryOptions& o) {
  if (!o.time) {
    return RequestStep::failed("--time: missing; expected the time of the sight, ISO 8601 with its zone, as "
                               "2026-12-24T15:32:10Z");
  }
  const ParsedTime time = parseUtcTime(withoutBlanks(*o.time));
  if (time.status != TimeStatus::ok) return RequestStep::failed("--time: " + time.error + ", got " + quotedInput(*o.time));
  r.watch = time.utc;
  // Each in turn, so that the first refused is the one said.
  const auto seconds = [&](const char* option, const std::optional<std::string>& text, double lowest,
                           double highest, const char* what) -> Parsed<std::optional<double>> {
    if (!text) return Parsed<std::optional<double>>::ok(std::nullopt);
    const Parsed<double> value = readNumber(option, *text, lowest, highest, what, sightNumber);
    if (!value) return Parsed<std::optional<double>>::failed(value.error);
    return Parsed<std::optional<double>>::ok(*value);
  };
  const auto watchError = seconds("--watch-error", o.watchError, -largestWatchErrorSeconds, largestWatchErrorSeconds,
                                  "the watch error in seconds, watch fast positive");
  if (!watchError) return RequestStep::failed(watchError.error);
  const auto dut1 = seconds("--dut1", o.dut1, -largestDut1Seconds, largestDut1Seconds, "UT1 - UTC in seconds");
  if (!dut1) return RequestStep::failed(dut1.error);
  const auto deltaT =
      seconds("--delta-t", o.deltaT, smallestDeltaTSeconds, largestDeltaTSeconds, "TT - UT1 in seconds");
  if (!deltaT) return RequestStep::failed(deltaT.error);
  // A watch error not given is 0, but the two overrides stay empty when not given, so that a typed
  // 0 differs from no override at all.
  r.watchErrorSeconds = watchError->value_or(0.0);
  r.overrides.dut1Seconds = *dut1;
  r.overrides.deltaTSeconds = *deltaT;
  // Watch fast counts as positive: a reading of 15:32:10 with an error of 10 seconds is 15:32:00
  // UTC.
  r.utc = utcOfWatch(r.watch, r.watchErrorSeconds);
  return RequestStep::ok(std::move(r));
}

// The DR, read here so that a bad one is refused before the almanac.
RequestStep withDr(SightRequest r, const SightEntryOptions& o) {
  // Both are needed, and the latitude is judged first. Each row carries the place its value goes
  // to, inside the request being passed along.
  for (const auto& [option, text, kind, into] :
       {std::tuple{"--lat", &o.lat, AngleKind::latitude, &r.dr.lat},
        std::tuple{"--lon", &o.lon, AngleKind::longitude, &r.dr.lon}}) {
    if (!text->has_value()) {
      return RequestStep::failed(std::string(option) + ": missing; expected the DR at the time of the sight, " +
                                 angleExamples(kind));
    }
    const Parsed<double> angle = readAngle(option, **text, kind);
    if (!angle) return RequestStep::failed(angle.error);
    *into = *angle;
  }
  return RequestStep::ok(std::move(r));
}

// Reads a sight's options; with timeless, a sight with no time and no DR
// is the corrections alone.
Parsed<SightRequest> buildRequest(const SightEntryOptions& o, const SettingOptions& settings, bool timeless) {
  SightRequest start;
  start.settings = settings;
  start.model = o.precise ? AlmanacModel::precise : AlmanacModel::navigational;
  start.assumedPosition = o.assumedPosition;
  {
    // The settings are applied to a throwaway table only to find a bad value early; the request
    // keeps the typed text, and workSight applies it again to the table it uses. The check
    // therefore also stands for the corrections alone, which use no table.
    TableSetup check;
    std::string error = applySettings(settings, check);
    if (!error.empty()) return Parsed<SightRequest>::failed(std::move(error));
  }
  // Each step consumes the request of the one before, so it runs only while `step` holds a value;
  // a failed step keeps its error to the end.
  RequestStep step = withBody(std::move(start), o);
  if (step) step = withAltitude(std::move(*step.value), o);
  // The kind is settled here, after withAltitude has set fromHs and before withCorrectionsAlone
  // reads the answer. With --hs and --lat but no --time it is a full sight, and withTime then says
  // that --time is missing.
  if (step) {
    // The corrections alone, as a textbook states them: HP and SD given.
    step.value->correctionsOnly = timeless && !o.time && !o.lat && !o.lon && step->fromHs;
    step = withCorrectionsAlone(std::move(*step.value), o);
  }
  // The corrections alone need neither time nor DR; for a full sight the time is read first, so it
  // is the one named when both are missing.
  if (step && !step->correctionsOnly) step = withTime(std::move(*step.value), o);
  if (step && !step->correctionsOnly) step = withDr(std::move(*step.value), o);
  if (!step) return Parsed<SightRequest>::failed(std::move(step.error));
  return Parsed<SightRequest>::ok(std::move(*step.value));
}

}  // namespace

// Never the corrections alone: with no --time the request is refused.
Parsed<SightRequest> buildSightRequest(const SightEntryOptions& o, const SettingOptions& settings) {
  return buildRequest(o, settings, false);
}

// Here a sight from --hs with no time and no DR is accepted as the corrections alone, so a caller
// must look at correctionsOnly before calling workSight.
Parsed<SightRequest> buildSightCommandRequest(const SightEntryOptions& o, const SettingOptions& settings) {
  return buildRequest(o, settings, true);
}

namespace {

// The error line of a sight the core refused.
std::string refusalText(const SextantSightResult& w) {
  // Each status is put in terms of the option that led to it; ok gives an empty text.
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

// Takes a full sight and does no printing. The typed request and the core's request are both kept
// in the result, because the report needs the core's request beside its answer and the height's
// unit from the typed one.
Parsed<SightWork> workSight(const SightRequest& request) {
  SightWork w;
  w.request = request;
  SextantSightRequest sight;
  sight.bodyIndex = request.bodyIndex;
  // Set only for a sight from Hs. With --ho it stays at its default and the altitude comes from
  // `ho`.
  if (request.fromHs) sight.sextant = request.sextant;
  sight.ho = request.ho;
  sight.watch = request.watch;
  sight.watchErrorSeconds = request.watchErrorSeconds;
  sight.overrides = request.overrides;
  sight.model = request.model;
  std::string error = applySettings(request.settings, sight.table);
  if (!error.empty()) return Parsed<SightWork>::failed(std::move(error));
  sight.dr = request.dr;

  w.sight = sight;
  // The overload for the core's request, chosen by the argument's type; this is not a call to
  // itself.
  w.result = workSight(sight);
  if (w.result.status != SextantSightStatus::ok) return Parsed<SightWork>::failed(refusalText(w.result));
  w.position = w.result.position;
  w.ho = w.result.ho;
  // Worked after the sight, from its GHA, declination and Ho, so a sight that fails never gets
  // here. `assumed` stays empty when --ap is not given, and the printers test for that.
  if (request.assumedPosition) {
    w.assumed = sightFromAssumedPosition(sight.dr, w.position.gha, w.position.dec, w.ho);
  }
  return Parsed<SightWork>::ok(std::move(w));
}

std::vector<std::string> sightLines(const SightWork& w, OffscreenConsole& offscreen,
                                    const report::Notation& notation) {
  return report::sightLines(w.sight, w.result, {w.request.heightInFeet}, notation, offscreen);
}

namespace {

// One row for each option of a sight: where CLI11 puts the text, where the optional entry is, and
// the help. Parsing, the reading of file lines and the merging of a line with the command line all
// walk this table, so a new row reaches them all. --hp, --sd and --date are not in it and are
// handled by name in each of those places.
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
    // Whether an option was typed is asked of CLI11, as the string alone cannot tell an absent
    // option from an empty one. Only a typed one fills its entry, and the steps test for that.
    if (command.count(option.name) > 0) o.*option.entry = a.*option.field;
  }
  // A flag has no state for "not given", so it is copied as it is; with --file it holds for every
  // line.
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
  // With a date, correctOnDate takes the SD and HP from the almanac; without one the corrections
  // use what --sd and --hp put in the sextant sight.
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
  // Every refusal returns before anything is written, so a failed sight leaves `out` as it was.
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
  const Parsed<SightRequest> build = buildSightCommandRequest(options, settings);
  if (!build) return build.error;
  // Must be asked before workSight, since such a request has no time and no DR in it.
  if (build->correctionsOnly) {
    return printCorrections(*build, json, jsonLines, first, out, notation, lineNumber);
  }
  const Parsed<SightWork> work = workSight(*build);
  if (!work) return work.error;
  if (json) {
    nlohmann::ordered_json result = report::sightJson(work->sight, work->result, notation);
    if (work->assumed) report::addAssumedPositionJson(result, *work->assumed);
    writeJsonResult(out, std::move(result), lineNumber, jsonLines);
  } else {
    if (!first) out << '\n';
    if (lineNumber > 0) out << "# line " << lineNumber << '\n';
    for (const std::string& line : sightLines(*work, offscreen, notation)) out << line << '\n';
    if (work->assumed) {
      out << '\n';
      for (const std::string& line : report::assumedPositionLines(*work->assumed, notation)) out << line << '\n';
    }
  }
  // Written to `err` after the result; the line number is put in front only for a sight of a file.
  report::printWarnings(err, "meridex sight", work->result.warnings, notation,
                        lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : std::string());
  return {};
}

}  // namespace

// A line takes the options of the table, the three of the corrections and the settings; --json,
// --file, --ap and --precise belong to the command line alone.
Parsed<SightLine> sightLineOptions(const std::vector<std::string>& words) {
  SightLine result;
  // The entries point into `result`, so it must stay in place until readLineOptions has filled it
  // and is moved out only at the end.
  std::vector<LineOption> options;
  for (const SightOption& option : sightOptionList) options.push_back({option.name, &(result.sight.*option.entry)});
  options.push_back({"--hp", &result.sight.hp});
  options.push_back({"--sd", &result.sight.sd});
  options.push_back({"--date", &result.sight.date});
  options.push_back({"--increment", &result.settings.incrementMinutes});
  options.push_back({"--places", &result.settings.places});
  std::string error = readLineOptions(words, options, result.settings.interpolate, "meridex sight");
  if (!error.empty()) return Parsed<SightLine>::failed(std::move(error));
  return Parsed<SightLine>::ok(std::move(result));
}

namespace {

// One sight of a --file line worked and appended to `buffer`: its text
// (set off from the one before by an empty line, "# line N" first) or
// its one line of JSON ("line" first), by the same writer as reduce's;
// its warnings into `warnings`. Returns the error line, or nothing.
std::string appendFileSight(const SightEntryOptions& options, const SettingOptions& settings, bool json, bool first,
                            long lineNumber, OffscreenConsole& offscreen, std::string& buffer, Warnings& warnings,
                            const report::Notation& notation) {
  // When this returns an error `buffer` has nothing added, so the loop can write the error line
  // and go on to the next sight.
  const Parsed<SightRequest> build = buildSightCommandRequest(options, settings);
  if (!build) return build.error;
  if (build->correctionsOnly) {
    // printCorrections writes to a stream, so its text is gathered here and then added; after an
    // error there is none. Warnings are not touched on this path.
    std::ostringstream text;
    const std::string error = printCorrections(*build, json, true, first, text, notation, lineNumber);
    buffer += text.str();
    return error;
  }
  const Parsed<SightWork> work = workSight(*build);
  if (!work) return work.error;
  if (json && work->assumed) {
    // The assumed position's members beside the sight's: through the tree.
    nlohmann::ordered_json result = report::sightJson(work->sight, work->result, notation);
    report::addAssumedPositionJson(result, *work->assumed);
    buffer += numberedJson(std::move(result), lineNumber, true);
    buffer += '\n';
  } else if (json) {
    report::appendSightJsonLine(work->sight, work->result, notation, buffer, lineNumber);
    buffer += '\n';
  } else {
    if (!first) buffer += '\n';
    buffer += "# line ";
    buffer += std::to_string(lineNumber);
    buffer += '\n';
    for (const std::string& line : sightLines(*work, offscreen, notation)) {
      buffer += line;
      buffer += '\n';
    }
    if (work->assumed) {
      buffer += '\n';
      for (const std::string& line : report::assumedPositionLines(*work->assumed, notation)) {
        buffer += line;
        buffer += '\n';
      }
    }
  }
  warnings = work->result.warnings;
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
  // One bad line makes the final status statusBadInput, but the lines after it are still worked.
  int status = statusOk;
  // Cleared by the first result printed, not the first line read, so a bad or blank line at the
  // top causes no stray empty line.
  bool first = true;
  std::string line;
  for (long number = 1; std::getline(input, line); ++number) {
    const LineWords words = splitLineWords(line);
    std::string error = words.error;
    if (words.status == LineWordsStatus::ok) {
      if (words.words.empty()) {
        // lineDone is called once for each line read, blank and refused ones too; false means the
        // output can no longer be written.
        if (!output.lineDone()) return statusBadInput;
        continue;
      }
      const Parsed<SightLine> own = sightLineOptions(words.words);
      error = own.error;
      if (own) {
        // The line is laid over a copy of the command line's options, so nothing it sets reaches
        // the next line. The merged set is judged as a whole: a line can replace a value but
        // cannot take one away, and --hp on a line is refused when the command line gives --time.
        SightEntryOptions options = base;
        for (const SightOption& option : sightOptionList) {
          if (own->sight.*option.entry) options.*option.entry = own->sight.*option.entry;
        }
        if (own->sight.hp) options.hp = own->sight.hp;
        if (own->sight.sd) options.sd = own->sight.sd;
        if (own->sight.date) options.date = own->sight.date;
        SettingOptions settings = baseSettings;
        // Replaced as a whole, not joined: R on the command line and Hc on the line gives Hc
        // alone.
        if (!own->settings.interpolate.empty()) settings.interpolate = own->settings.interpolate;
        if (own->settings.incrementMinutes) settings.incrementMinutes = own->settings.incrementMinutes;
        if (own->settings.places) settings.places = own->settings.places;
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
    // Reached from three failures: words that cannot be split, options that cannot be read, and a
    // sight that is refused. The message goes out at once, while results may still be waiting in
    // the buffer.
    err << "meridex sight: line " << number << ": " << error << '\n';
    status = statusBadInput;
    if (!output.lineDone()) return statusBadInput;
  }
  if (!output.finish()) return statusBadInput;
  return status;
}

}  // namespace

// CLI11 keeps references to the members of `a`, so `a` must outlive the parsing. The values are
// taken as text and not converted here; their checks and error lines belong to the steps above,
// which file lines go through too.
void addSightCommandOptions(CLI::App& command, SightArguments& a) {
  for (const SightOption& option : sightOptionList) {
    command.add_option(option.name, a.*option.field, option.help)->type_name(option.type);
  }
  command.add_option("--hp", a.hp, "horizontal parallax, for Hs to Ho alone (no --time)")->type_name("MINUTES");
  command.add_option("--sd", a.sd, "semi-diameter, for Hs to Ho alone (no --time)")->type_name("MINUTES");
  command.add_option("--date", a.date, "with no --time: the SD and HP from the almanac of the date (12:00 UT)")
      ->type_name("YYYY-MM-DD");
  command.add_flag("--ap", a.ap, "also work each sight from the assumed position of the inspection tables");
  // The comma splits one word into two values: "R,Hc" asks for both.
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
  // With a file the command line is not checked as a sight of its own; its options are only the
  // base for each line, so a wrong value among them shows up as an error of the lines that use it.
  if (command.count("--file") > 0) {
    return readInputFile(a.file, in, err, "meridex sight",
                         [&](std::istream& input) {
                           return sightFile(input, options, settings, a.json, out, err, notation);
                         });
  }
  OffscreenConsole offscreen;
  const std::string error = printSight(options, settings, a.json, false, true, offscreen, out, err, notation);
  // A refused single sight is a usage error, where a refused line of a file gives statusBadInput.
  if (!error.empty()) {
    err << "meridex sight: " << error << '\n';
    return statusUsage;
  }
  return statusOk;
}

}  // namespace meridex::cli
