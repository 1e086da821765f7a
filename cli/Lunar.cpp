// `meridex lunar`: a lunar distance cleared to UT and the watch error. The
// options are read into a LunarRequest, the core clears it, the report
// layer writes it.
#include <cmath>
#include <cstdio>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/FileLines.h"
#include "cli/FileResults.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/Numbers.h"
#include "cli/Parsed.h"
#include "cli/SextantText.h"
#include "cli/Reduce.h"
#include "nav/almanac/Bodies.h"
#include "nav/lunar/LunarDistance.h"
#include "nav/sight/SightEntry.h"
#include "report/LunarReport.h"
#include "report/Warnings.h"

namespace meridex::cli {

namespace {

constexpr const char* commandName = "meridex lunar";

// The options of one lunar, as typed.
struct LunarOptions {
  // An empty optional means the option was not given. The text stays unparsed here, so a file
  // line's options can be laid over the command line's before anything is checked.
  std::optional<std::string> body, ld, limb, bodyLimb, time, lat, lon, ie, height, temperature, pressure;
  std::optional<std::string> watchError, dut1, deltaT, hsMoon, hsBody, moonHsLimb;
};

struct LunarArguments {
  LunarOptions given;
  // One slot for each row of lunarOptionList, in the same order. The parser is bound to these
  // elements, so the vector must not be resized after defineLunar has registered them, and a new
  // row in the table needs a larger count here.
  std::vector<std::string> values = std::vector<std::string>(17);
  std::string file;
  bool json = false;
};

// One row of the option table. The pointer to member names a field without naming an object, so
// the same row serves the command line's options, a file line's own and the merged set.
struct LunarOption {
  const char* name;
  std::optional<std::string> LunarOptions::*field;
  const char* type;
  const char* help;
};

// The one list behind registration, the reading of file lines and the merging of the two. Its
// order ties each row to its slot in LunarArguments::values.
const LunarOption lunarOptionList[] = {
    {"--body", &LunarOptions::body, "NAME", "the Sun, a planet or a star, by name or almanac number"},
    {"--ld", &LunarOptions::ld, "ANGLE", "the sextant reading of the lunar distance, e.g. \"52 41.3\""},
    {"--limb", &LunarOptions::limb, "near|far", "the Moon's limb the distance is measured to"},
    {"--body-limb", &LunarOptions::bodyLimb, "near|far|centre",
     "the Sun's limb (default near); a star or planet: centre"},
    {"--time", &LunarOptions::time, "TIME", "the watch time of the distance, ISO 8601 with its zone"},
    {"--lat", &LunarOptions::lat, "ANGLE", "DR latitude, e.g. \"35 00 N\""},
    {"--lon", &LunarOptions::lon, "ANGLE", "DR longitude, e.g. \"40 00 W\""},
    {"--ie", &LunarOptions::ie, "MINUTES", "index error in minutes, on the arc positive"},
    {"--height", &LunarOptions::height, "METRES", "height of eye in metres (or feet with ft, as 8ft)"},
    {"--temperature", &LunarOptions::temperature, "CELSIUS", "air temperature (default 10 C)"},
    {"--pressure", &LunarOptions::pressure, "MB", "air pressure in millibars (default 1010)"},
    {"--watch-error", &LunarOptions::watchError, "SECONDS", "the watch error believed, fast positive"},
    {"--dut1", &LunarOptions::dut1, "SECONDS", "UT1 - UTC in place of the built-in table"},
    {"--delta-t", &LunarOptions::deltaT, "SECONDS", "TT - UT1 in place of the built-in table"},
    {"--hs-moon", &LunarOptions::hsMoon, "ANGLE", "the Moon's sextant altitude (lower limb), with --hs-body"},
    {"--hs-body", &LunarOptions::hsBody, "ANGLE", "the body's: the Sun's lower limb, a star's or planet's centre"},
    {"--moon-hs-limb", &LunarOptions::moonHsLimb, "lower|upper", "the Moon's limb of --hs-moon (default lower)"},
};

// An angle without name, 0 to `highest` degrees.
Parsed<double> sextantAngle(const char* option, const std::string& text, double highest, const char* what) {
  const Parsed<SignedAngle> a = parseAngle(text, AngleKind::hourAngle);
  // The -1 only fills the variable when parsing failed; the test of a below refuses that case
  // before the value can be returned. The upper end is included, so exactly 90 passes where
  // highest is 90.
  const double value = a ? angleFromEntry(a->degrees, a->minutes) : -1;
  if (!a || value > highest) {
    char range[64];
    std::snprintf(range, sizeof range, "0 to %g degrees", highest);
    return Parsed<double>::failed(std::string(option) + ": expected " + what + ", an angle such as 52 41.3, " +
                                  range + ", got " + quotedInput(text));
  }
  return Parsed<double>::ok(value);
}

// Each step below reads one group of a lunar's options into the request,
// or gives the error line of the first value it refuses.
using RequestStep = Parsed<LunarRequest>;

// The body the distance is measured to: the Sun, a planet or a star.
RequestStep withBody(LunarRequest r, const LunarOptions& o) {
  if (!o.body) return RequestStep::failed("--body: missing; expected the Sun, a planet or a star");
  const BodyLookup found = findBody(withoutBlanks(*o.body));
  // The lookup ignores blanks around the name, but the error quotes the text as it was typed.
  if (found.status != BodyLookupStatus::found) {
    return RequestStep::failed("--body: unknown body " + quotedInput(*o.body) +
                               "; expected the Sun, a planet or a star");
  }
  const BodyKind kind = bodyInfo(found.bodyIndex).kind;
  // A name can be found and still not serve as the far end of a lunar, so the kind is checked as
  // well as the lookup status.
  if (kind == BodyKind::moon || kind == BodyKind::aries) {
    return RequestStep::failed("--body: a lunar is measured from the Moon to the Sun, a planet or a star");
  }
  // withDistance looks up the body's kind by this index to choose and check the limb, so this step
  // has to come first.
  r.bodyIndex = found.bodyIndex;
  return RequestStep::ok(std::move(r));
}

// The distance as read and the limbs it is measured between.
RequestStep withDistance(LunarRequest r, const LunarOptions& o) {
  if (!o.ld) return RequestStep::failed("--ld: missing; expected the sextant reading of the lunar distance");
  // Two directions in the sky are at most 180 degrees apart, hence the limit.
  const Parsed<double> ld = sextantAngle("--ld", *o.ld, 180, "the lunar distance");
  if (!ld) return RequestStep::failed(ld.error);
  r.distanceSextant = *ld;
  if (!o.limb) return RequestStep::failed("--limb: missing; expected near or far, the Moon's limb measured");
  const std::string limb = asciiLowered(withoutBlanks(*o.limb));
  if (limb != "near" && limb != "far") {
    return RequestStep::failed("--limb: expected near or far, got " + quotedInput(*o.limb));
  }
  r.moonLimb = limb == "near" ? LunarLimb::nearLimb : LunarLimb::farLimb;
  const bool sun = bodyInfo(r.bodyIndex).kind == BodyKind::sun;
  // The default follows the kind of body and is set before the early return, so leaving out
  // --body-limb gives the near limb for the Sun and the centre for anything else.
  r.bodyLimb = sun ? LunarLimb::nearLimb : LunarLimb::centre;
  if (!o.bodyLimb) return RequestStep::ok(std::move(r));
  const std::string b = asciiLowered(withoutBlanks(*o.bodyLimb));
  if (b != "near" && b != "far" && b != "centre" && b != "center") {
    return RequestStep::failed("--body-limb: expected near, far or centre, got " + quotedInput(*o.bodyLimb));
  }
  // Both spellings, "centre" and "center", reach the last branch, since the check above has let
  // only four words through.
  r.bodyLimb = b == "near" ? LunarLimb::nearLimb : b == "far" ? LunarLimb::farLimb : LunarLimb::centre;
  // One comparison refuses both mismatches: the Sun with centre is true == true, and a star with
  // near is false == false. The Sun with far is true == false and passes.
  if (sun == (r.bodyLimb == LunarLimb::centre)) {
    return RequestStep::failed(sun ? "--body-limb: the Sun is measured at its near or far limb"
                                   : "--body-limb: a star or planet is measured at its centre");
  }
  return RequestStep::ok(std::move(r));
}

// The watch time and the DR.
RequestStep withTimeAndDr(LunarRequest r, const LunarOptions& o) {
  if (!o.time) return RequestStep::failed("--time: missing; expected the watch time, ISO 8601 with its zone");
  const ParsedTime time = parseUtcTime(withoutBlanks(*o.time));
  if (time.status != TimeStatus::ok) {
    return RequestStep::failed("--time: " + time.error + ", got " + quotedInput(*o.time));
  }
  r.watch = time.utc;
  // Latitude and longitude take the same path, each row pointing at its text in o and its
  // destination in r. The pointers refer to this function's own copy of r, so they are used up
  // before r is moved out. With both missing, --lat is the one reported.
  for (const auto& [option, text, kind, into] :
       {std::tuple{"--lat", &o.lat, AngleKind::latitude, &r.dr.lat},
        std::tuple{"--lon", &o.lon, AngleKind::longitude, &r.dr.lon}}) {
    if (!text->has_value()) {
      return RequestStep::failed(std::string(option) + ": missing; expected the DR, " + angleExamples(kind));
    }
    // The first star follows the pointer and the second opens the optional, which the check above
    // has shown to hold a text.
    const Parsed<double> a = readAngle(option, **text, kind);
    if (!a) return RequestStep::failed(a.error);
    *into = *a;
  }
  return RequestStep::ok(std::move(r));
}

// The sextant's index error, the air, the watch error, the time scales'
// overrides and the height of eye.
RequestStep withNumbers(LunarRequest r, const LunarOptions& o) {
  // One numeric option: its accepted range, the words for its error line and where the number
  // goes. The rows are tried in table order, so the first bad one gives the error.
  struct NumberOption {
    const char* name;
    const std::optional<std::string>* text;
    double lowest, highest;
    const char* what;
    double* into;
  };
  // These three are gathered in locals and copied into the request after the loop, because their
  // fields are not all filled under the same condition.
  double watchError = 0, dut1 = 0, deltaT = 0;
  const NumberOption numbers[] = {
      {"--ie", &o.ie, -60, 60, "the index error in minutes, on the arc positive", &r.indexErrorMinutes},
      {"--temperature", &o.temperature, -90, 60, "the air temperature in degrees Celsius", &r.temperatureCelsius},
      {"--pressure", &o.pressure, 500, 1100, "the air pressure in millibars (hPa)", &r.pressureMillibars},
      {"--watch-error", &o.watchError, -86400, 86400, "the watch error in seconds, watch fast positive", &watchError},
      {"--dut1", &o.dut1, -1000, 1000, "UT1 - UTC in seconds", &dut1},
      {"--delta-t", &o.deltaT, -1000, 1000, "TT - UT1 in seconds", &deltaT},
  };
  for (const NumberOption& n : numbers) {
    // An option left out is skipped, so the request keeps the value it was built with, or the
    // local stays 0.
    if (!n.text->has_value()) continue;
    const Parsed<double> v =
        readNumber(n.name, **n.text, n.lowest, n.highest, n.what, {.plusSign = true, .blanksAround = true});
    if (!v) return RequestStep::failed(v.error);
    *n.into = *v;
  }
  r.watchErrorSeconds = watchError;
  // The overrides are set only when their option was given, not whenever the number differs from
  // 0: "--dut1 0" is a real override, while leaving it out keeps the built-in table. The watch
  // error needs no such distinction and is simply 0 when absent.
  if (o.dut1) r.overrides.dut1Seconds = dut1;
  if (o.deltaT) r.overrides.deltaTSeconds = deltaT;
  // Height stands outside the table because its text may carry a unit, as in 8ft; its own reader
  // returns metres.
  if (o.height) {
    const Parsed<HeightOfEye> height = readHeightOfEye(*o.height);
    if (!height) return RequestStep::failed(height.error);
    r.heightMetres = height->metres;
  }
  return RequestStep::ok(std::move(r));
}

// The two altitudes, when the distance is cleared from them.
RequestStep withAltitudes(LunarRequest r, const LunarOptions& o) {
  // True when exactly one of the two is given. The message then names the one that is absent: with
  // only --hs-moon, it asks for --hs-body.
  if (o.hsMoon.has_value() != o.hsBody.has_value()) {
    return RequestStep::failed(o.hsMoon ? "--hs-body: missing; give both sextant altitudes, or neither"
                                        : "--hs-moon: missing; give both sextant altitudes, or neither");
  }
  // Testing one altitude is enough here, as the check above leaves either both or neither.
  if (o.hsMoon) {
    const Parsed<double> m = sextantAngle("--hs-moon", *o.hsMoon, 90, "the Moon's sextant altitude");
    if (!m) return RequestStep::failed(m.error);
    const Parsed<double> b = sextantAngle("--hs-body", *o.hsBody, 90, "the body's sextant altitude");
    if (!b) return RequestStep::failed(b.error);
    r.hsMoon = *m;
    r.hsBody = *b;
  }
  if (o.moonHsLimb) {
    // A limb without an altitude would have no effect, so it is refused instead of being silently
    // ignored. With --file the altitude may come from the command line and the limb from the line,
    // since the two are merged before this runs.
    if (!o.hsMoon) return RequestStep::failed("--moon-hs-limb: only with --hs-moon");
    const std::string l = asciiLowered(withoutBlanks(*o.moonHsLimb));
    if (l != "lower" && l != "upper") {
      return RequestStep::failed("--moon-hs-limb: expected lower or upper, got " + quotedInput(*o.moonHsLimb));
    }
    r.moonAltitudeLimb = l == "upper" ? Limb::upper : Limb::lower;
  }
  return RequestStep::ok(std::move(r));
}

// Runs the steps in order, handing the request from one to the next. After a failure the remaining
// steps are skipped and the failed result is returned, so a lunar lacking both --ld and --time
// reports only --ld. New steps belong in the list after whatever fields they read.
Parsed<LunarRequest> buildLunarRequest(const LunarOptions& o) {
  RequestStep step = withBody(LunarRequest{}, o);
  for (RequestStep (*next)(LunarRequest, const LunarOptions&) : {withDistance, withTimeAndDr, withNumbers,
                                                                  withAltitudes}) {
    // The request is moved out of step and step is then replaced by the new result, so the emptied
    // value is not read again.
    if (step) step = next(std::move(*step.value), o);
  }
  return step;
}

// One lunar read, cleared and written; the error line when it is refused.
std::string printLunar(const LunarOptions& options, bool json, bool jsonLines, bool& first, long lineNumber,
                       const report::Notation& notation, std::ostream& out, std::ostream& err) {
  const Parsed<LunarRequest> request = buildLunarRequest(options);
  if (!request) return request.error;
  const LunarClearing clearing = clearLunar(*request);
  // Both refusals return before anything is written, so a refused lunar leaves no partial result
  // or warning behind. The caller decides how the returned text is shown.
  if (clearing.status != LunarStatus::ok) return report::lunarStatusText(clearing.status, clearing, notation);
  const std::string prefix = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "";
  report::printWarnings(err, commandName, clearing.warnings, notation, prefix);
  if (json) {
    writeJsonResult(out, report::lunarJson(*request, clearing, notation), lineNumber, jsonLines);
  } else {
    writeTextResult(out, report::lunarLines(*request, clearing, notation), first, lineNumber);
  }
  // Reached only once a result has been written, so a refused lunar does not use up the first
  // place.
  first = false;
  return {};
}

// --file: one lunar per line in the words of the options; a line's own
// options override the command line's.
int lunarFile(std::istream& input, const LunarOptions& base, bool json, const report::Notation& notation,
              std::ostream& out, std::ostream& err) {
  return eachFileLine(input, commandName, out, err,
                      [&](const std::vector<std::string>& words, long number, bool first) -> std::string {
                        // Fresh for each line, so nothing carries over from the line before, and
                        // readLineOptions, which takes a filled optional for a repeat, objects
                        // only to an option given twice on the same line.
                        LunarOptions own;
                        std::vector<LineOption> options;
                        for (const LunarOption& option : lunarOptionList) {
                          // These pointers lead into own, so it has to stay in place until the
                          // words have been read.
                          options.push_back({option.name, &(own.*option.field)});
                        }
                        std::vector<std::string> interpolate;
                        const std::string error = readLineOptions(words, options, interpolate, commandName);
                        if (!error.empty()) return error;
                        // readLineOptions accepts --interpolate whatever the table holds, so a
                        // command without that option has to refuse it here.
                        if (!interpolate.empty()) return "--interpolate: not an option of meridex lunar";
                        // Works on a copy, leaving base unchanged for the next line. With --lat
                        // "35 00 N" on the command line, a line giving --lat="36 00 N" uses 36 and
                        // a line without --lat goes back to 35. A line can replace an option but
                        // not remove one.
                        LunarOptions merged = base;
                        for (const LunarOption& option : lunarOptionList) {
                          if (own.*option.field) merged.*option.field = own.*option.field;
                        }
                        return printLunar(merged, json, true, first, number, notation, out, err);
                      });
}

}  // namespace

// Registers the options and returns the function that runs the command after parsing. The parser
// writes into the shared LunarArguments after this function has returned, so the returned function
// holds a share to keep them alive. It holds command only by reference, so command must outlive
// it.
CommandRun defineLunar(CLI::App& command) {
  auto a = std::make_shared<LunarArguments>();
  std::size_t i = 0;
  for (const LunarOption& option : lunarOptionList) {
    command.add_option(option.name, a->values[i++], option.help)->type_name(option.type);
  }
  command.add_flag("--json", a->json, "every value as JSON (JSON Lines with --file)");
  command.add_option("--file", a->file, "read one lunar per line from FILE, or standard input for -")
      ->type_name("FILE");
  return [a, &command](CommandStreams& io) {
    LunarOptions given;
    std::size_t k = 0;
    for (const LunarOption& option : lunarOptionList) {
      // The slots are plain strings, so an empty one cannot tell "not given" from "given as
      // empty"; the parser's count can. The index k advances for every row, given or not, to stay
      // in step with the order of registration.
      if (command.count(option.name) > 0) given.*option.field = a->values[k];
      ++k;
    }
    // With --file the command line's options are only defaults: they need not be complete, and
    // they are checked when a line is merged with them.
    if (command.count("--file") > 0) {
      return readInputFile(a->file, io.in, io.err, commandName, [&](std::istream& input) {
        return lunarFile(input, given, a->json, io.notation, io.out, io.err);
      });
    }
    bool first = true;
    // A single lunar goes through the same function as a file line, with number 0 and JSON Lines
    // turned off.
    const std::string error = printLunar(given, a->json, false, first, 0, io.notation, io.out, io.err);
    if (!error.empty()) {
      io.err << commandName << ": " << error << '\n';
      return statusUsage;
    }
    return statusOk;
  };
}

}  // namespace meridex::cli
