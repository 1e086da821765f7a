/*
 * Turns the words of a sailing, from the command line and from a file of legs, into one request
 * for the sailings core, and prints the result as text or JSON. The options are stored while the
 * command line is parsed; the run then reads the leg lines first, because the request is built
 * from both. buildSailRequest passes a half-filled request through route, DR and ETA in that
 * order, and the first error ends the chain. Bad leg lines are instead reported together. Results
 * go to io.out, errors and warnings to io.err.
 */
#include "cli/Sail.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/LineWords.h"
#include "cli/Numbers.h"
#include "cli/PositionText.h"
#include "cli/Reduce.h"
#include "nav/sailings/RhumbLine.h"
#include "report/Notation.h"
#include "report/SailReport.h"
#include "report/Warnings.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

constexpr const char* commandName = "meridex sail";
constexpr double highestSpeedKnots = 60;
constexpr double highestDriftKnots = 20;

// A number option of the sailings within [lowest, highest], with no sign
// but a '-' (the one reader's words); a course or set of 360 is 000.
Parsed<double> readSailNumber(const std::string& option, const std::string& text, double lowest, double highest,
                              const char* what) {
  const Parsed<double> value = readNumber(option, text, lowest, highest, what, {.plusSign = false});
  // Only a range that ends at 360 is folded, so a speed or a spacing is not touched. 360 passes
  // the range check and becomes 0; 359.9 stays as it is.
  if (value && *value == 360 && highest == 360) return Parsed<double>::ok(0);
  return value;
}

Parsed<UtcInstant> readTime(const std::string& option, const std::string& text) {
  const ParsedTime t = parseUtcTime(text);
  if (t.status != TimeStatus::ok) return Parsed<UtcInstant>::failed(option + ": " + t.error);
  return Parsed<UtcInstant>::ok(t.utc);
}

double secondsBetween(const UtcInstant& from, const UtcInstant& to) {
  return secondsSince2000(to) - secondsSince2000(from);
}

// The motion of the legs: the command line's from the start, each leg line's
// from its time, what a line leaves out kept from the leg before.
Parsed<std::vector<DeadReckoningLeg>> legsFrom(const SailOptions& o, const std::vector<LegLine>& lines,
                                               const UtcInstant& start) {
  using Result = Parsed<std::vector<DeadReckoningLeg>>;
  // The motion in force. It starts from the command line and a leg line overwrites only what it
  // gives, so an empty value here means one not given so far.
  std::optional<double> course, speed, set, drift;
  if (o.course) {
    const Parsed<double> v = readSailNumber("--course", *o.course, 0, 360, "a true course in degrees");
    if (!v) return Result::failed(v.error);
    course = *v;
  }
  if (o.speed) {
    const Parsed<double> v = readSailNumber("--speed", *o.speed, 0, highestSpeedKnots, "a speed in knots");
    if (!v) return Result::failed(v.error);
    speed = *v;
  }
  if (o.set) {
    const Parsed<double> v = readSailNumber("--set", *o.set, 0, 360, "the current's set in degrees true");
    if (!v) return Result::failed(v.error);
    set = *v;
  }
  if (o.drift) {
    const Parsed<double> v = readSailNumber("--drift", *o.drift, 0, highestDriftKnots, "the current's drift in knots");
    if (!v) return Result::failed(v.error);
    drift = *v;
  }
  std::vector<DeadReckoningLeg> legs;
  // A leg from second 0 needs both course and speed; a current not given counts as none. With a
  // file, a lone --course or --speed opens no leg but stays in force for the first line to
  // complete.
  if (course && speed) {
    legs.push_back({0, *course, *speed, set.value_or(0), drift.value_or(0)});
  } else if ((course || speed) && !o.legs) {
    return Result::failed(course ? "--course: needs --speed" : "--speed: needs --course");
  }
  for (const LegLine& line : lines) {
    // Seconds after the start: with --time at 12:00, a line of 14:30 begins at 9000.
    const double from = secondsBetween(start, line.time);
    const std::string where = "--legs line " + std::to_string(line.lineNumber) + ": ";
    if (from < 0) return Result::failed(where + "--time is before the start (--time)");
    // The legs must run forward in time. Equal times pass, so a line dated at the start itself may
    // follow the leg of the command line, and both then begin at 0.
    if (!legs.empty() && from < legs.back().fromSeconds) {
      return Result::failed(where + "--time is before the leg above");
    }
    // With no leg from the command line the first line must begin exactly at the start, or the
    // time before it would have no motion.
    if (legs.empty() && from > 0) {
      return Result::failed(where +
                            "the first leg begins after --time: give --course and --speed for the time before it");
    }
    // Example: after a leg of course 90 at 10 knots, a line two hours from the start with only
    // --course 120 gives a leg from 7200 of course 120, still at 10 knots.
    course = line.course ? line.course : course;
    speed = line.speed ? line.speed : speed;
    set = line.set ? line.set : set;
    drift = line.drift ? line.drift : drift;
    if (!course || !speed) return Result::failed(where + "no " + (course ? "--speed" : "--course") + " given yet");
    legs.push_back({from, *course, *speed, set.value_or(0), drift.value_or(0)});
  }
  return Result::ok(legs);
}

// The composite's limiting latitude: signed, off the equator and short of
// the pole margin.
Parsed<double> readLimit(const std::string& text) {
  const Parsed<SignedAngle> limit = parseAngle(text, AngleKind::latitude);
  if (!limit) return Parsed<double>::failed("--composite: the limiting latitude " + limit.error);
  const double lat = degreesOf(*limit);
  // Zero is tested exactly, so a latitude just off the equator passes, however small. The size is
  // compared without its sign, so 50 S is judged as 50 N is.
  if (lat == 0 || std::fabs(lat) > 90 - poleMarginDegrees) {
    return Parsed<double>::failed(
        "--composite: expected a limiting latitude off the equator and short of 89.99 degrees, got " +
        quotedInput(text));
  }
  return Parsed<double>::ok(lat);
}

// What the core's status says, in one line naming the option.
std::string statusText(const SailResult& r, const SailRequest& q, const report::Notation& n) {
  // runSail comes here only with a result that failed; ok gives an empty text. The options named
  // are those the user can change, which for a rhumb line at a pole may be either end.
  switch (r.status) {
    case SailStatus::coincident:
      return "--to: the same position as --from: there is no course between them";
    case SailStatus::nearAntipodal:
      return "--to: within 0.01 degrees of the antipode of --from: no one great circle joins them";
    case SailStatus::rhumbThroughPole:
      return "--from, --to: a rhumb line to or from a pole (within 0.01 degrees) has no course";
    case SailStatus::compositeBelowEndpoints:
      return "--composite: the limit " + report::latitudeText(q.compositeLimit.value_or(0), n) +
             " is nearer the equator than an end of the route";
    case SailStatus::drReachesPole:
      return "--at: the DR reaches the pole (within 0.01 degrees) by then, where a course means nothing";
    case SailStatus::ok:
      break;
  }
  return {};
}

// Filled while the command line is parsed, read when the command runs.
struct SailArguments {
  SailOptions options;
  bool json = false;
};

// Two kinds of failure have two exit statuses: a --legs file with bad lines gives statusBadInput,
// while a wrong option or a sailing the core refuses gives statusUsage. Nothing is written to
// io.out in either case.
int runSail(const SailArguments& a, CommandStreams& io) {
  std::vector<LegLine> legLines;
  if (a.options.legs) {
    LegsRead read;
    const int status = readInputFile(*a.options.legs, io.in, io.err, commandName, [&read](std::istream& in) {
      read = readLegs(in);
      return statusOk;
    });
    if (status != statusOk) return status;
    for (const std::string& error : read.errors) io.err << commandName << ": --legs " << error << '\n';
    if (!read.errors.empty()) return statusBadInput;
    legLines = read.lines;
  }
  const Parsed<SailBuild> build = buildSailRequest(a.options, legLines);
  if (!build) {
    io.err << commandName << ": " << build.error << '\n';
    return statusUsage;
  }
  const SailResult result = workSailings(build->request);
  if (result.status != SailStatus::ok) {
    io.err << commandName << ": " << statusText(result, build->request, io.notation) << '\n';
    return statusUsage;
  }
  const report::SailReport report{build->request, result, build->start};
  report::printWarnings(io.err, commandName, result.warnings, io.notation);
  if (a.json) {
    io.out << report::jsonText(report::sailJson(report, io.notation), 2) << '\n';
  } else {
    for (const std::string& line : report::sailLines(report, io.notation)) io.out << line << '\n';
  }
  return statusOk;
}

}  // namespace

LegsRead readLegs(std::istream& in) {
  LegsRead read;
  long number = 0;
  for (std::string lineText; std::getline(in, lineText);) {
    // Counted before anything is skipped, so blank, comment and bad lines keep the numbers an
    // editor shows.
    ++number;
    const std::string where = "line " + std::to_string(number) + ": ";
    const LineWords words = splitLineWords(lineText);
    if (words.status != LineWordsStatus::ok) {
      read.errors.push_back(where + words.error);
      continue;
    }
    if (words.words.empty()) continue;
    // New for each line: nothing is carried over from the line above here, since legsFrom does
    // that once the order of the times is checked.
    std::optional<std::string> time, course, speed, set, drift;
    const LineOption options[] = {
        {"--time", &time}, {"--course", &course}, {"--speed", &speed}, {"--set", &set}, {"--drift", &drift}};
    std::vector<std::string> interpolate;
    // From here on the first error found is the one kept: each later check runs only while `error`
    // is empty, so a bad line gives one message.
    std::string error = readLineOptions(words.words, options, interpolate, commandName);
    if (error.empty() && !interpolate.empty()) error = "--interpolate: not a word of a leg";
    if (error.empty() && !time) error = "a leg needs --time, the time its motion begins";
    if (error.empty() && !course && !speed && !set && !drift) error = "give --course, --speed, --set or --drift";
    LegLine line;
    line.lineNumber = number;
    if (error.empty()) {
      const Parsed<UtcInstant> t = readTime("--time", *time);
      if (t) {
        line.time = *t;
      } else {
        error = t.error;
      }
    }
    const auto readValue = [&error](const char* option, const std::optional<std::string>& given, double highest,
                                    const char* what, std::optional<double>& value) {
      if (!error.empty() || !given) return;
      const Parsed<double> v = readSailNumber(option, *given, 0, highest, what);
      if (v) {
        value = *v;
      } else {
        error = v.error;
      }
    };
    readValue("--course", course, 360, "a true course in degrees", line.course);
    readValue("--speed", speed, highestSpeedKnots, "a speed in knots", line.speed);
    readValue("--set", set, 360, "the current's set in degrees true", line.set);
    readValue("--drift", drift, highestDriftKnots, "the current's drift in knots", line.drift);
    if (!error.empty()) {
      read.errors.push_back(where + error);
      continue;
    }
    read.lines.push_back(line);
  }
  // All or nothing: with a line left out, the leg before it would run on too long and the DR would
  // be wrong.
  if (!read.errors.empty()) read.lines.clear();
  return read;
}

namespace {

// The route: --from, and --to with its waypoints and composite limit.
Parsed<SailBuild> withRoute(SailBuild b, const SailOptions& o) {
  using Result = Parsed<SailBuild>;
  if (!o.from) return Result::failed("--from: needs a position, e.g. --from \"41 25 N, 52 20 W\"");
  const Parsed<GeoPoint> from = parsePosition(*o.from, "--from");
  if (!from) return Result::failed(from.error);
  b.request.from = *from;
  if (o.to) {
    const Parsed<GeoPoint> to = parsePosition(*o.to, "--to");
    if (!to) return Result::failed(to.error);
    b.request.to = *to;
  }
  if (!o.to && !o.at) {
    return Result::failed(
        "give --to POSITION for the sailings, or --time, --course and --speed (or --legs) and --at "
        "for the DR");
  }
  if (!o.to && (o.every || o.composite)) {
    return Result::failed(std::string(o.every ? "--every" : "--composite") + ": needs --to");
  }
  if (o.every) {
    const Parsed<double> every = readSailNumber("--every", *o.every, 0.1, 90, "degrees of longitude between waypoints");
    if (!every) return Result::failed(every.error);
    b.request.everyDegrees = *every;
  }
  if (o.composite) {
    const Parsed<double> limit = readLimit(*o.composite);
    if (!limit) return Result::failed(limit.error);
    b.request.compositeLimit = *limit;
  }
  return Result::ok(std::move(b));
}

// The start's time and the DR at --at, by --course and --speed or --legs.
Parsed<SailBuild> withDr(SailBuild b, const SailOptions& o, const std::vector<LegLine>& legs) {
  using Result = Parsed<SailBuild>;
  // Read even when no DR is asked for, since withEta also takes the start from here.
  if (o.time) {
    const Parsed<UtcInstant> start = readTime("--time", *o.time);
    if (!start) return Result::failed(start.error);
    b.start = *start;
  }
  if (!o.at) {
    // Without --at these options would have no effect, so the first one found is refused. --speed
    // is not among them because the ETA may be what it is for.
    const char* unused = o.legs ? "--legs" : o.course ? "--course" : o.set ? "--set" : o.drift ? "--drift" : nullptr;
    if (unused != nullptr) return Result::failed(std::string(unused) + ": the DR needs --at, the time of the DR");
    return Result::ok(std::move(b));
  }
  if (!b.start) return Result::failed("--at: needs --time, the time of the position --from");
  const Parsed<UtcInstant> at = readTime("--at", *o.at);
  if (!at) return Result::failed(at.error);
  if (!o.legs && !(o.course && o.speed)) return Result::failed("--at: the DR needs --course and --speed, or --legs");
  const Parsed<std::vector<DeadReckoningLeg>> motion = legsFrom(o, legs, *b.start);
  if (!motion) return Result::failed(motion.error);
  b.request.legs = *motion;
  // Counted from the start as the legs are: --time at 12:00 and --at at 15:30 give 12600.
  b.request.drAtSeconds = secondsBetween(*b.start, *at);
  return Result::ok(std::move(b));
}

// The ETA at --to by --speed from --time.
Parsed<SailBuild> withEta(SailBuild b, const SailOptions& o) {
  using Result = Parsed<SailBuild>;
  if (o.speed && o.to) {
    if (!b.start) return Result::failed("--speed: the ETA needs --time, the time of leaving --from");
    const Parsed<double> speed = readSailNumber("--speed", *o.speed, 0, highestSpeedKnots, "a speed in knots");
    if (!speed) return Result::failed(speed.error);
    // At 0 knots there is no ETA: refused unless the speed is the DR's.
    if (*speed == 0 && !o.at) return Result::failed("--speed: at 0 knots the vessel never arrives: no ETA");
    // With --at, a speed of 0 is a vessel lying still or drifting: the DR is worked and the ETA is
    // left out.
    if (*speed > 0) b.request.etaSpeedKnots = *speed;
  }
  if (o.time && !o.at && !o.speed) {
    return Result::failed("--time: needs --at for the DR, or --to and --speed for the ETA");
  }
  return Result::ok(std::move(b));
}

}  // namespace

// The order matters: withEta needs the start that withDr stores. Each step takes the request by
// move and its result replaces it; after a failure the steps left are skipped and the error is
// returned.
Parsed<SailBuild> buildSailRequest(const SailOptions& o, const std::vector<LegLine>& legs) {
  Parsed<SailBuild> b = withRoute(SailBuild{}, o);
  if (b) b = withDr(std::move(*b.value), o, legs);
  if (b) b = withEta(std::move(*b.value), o);
  return b;
}

CommandRun defineSail(CLI::App& command) {
  // The callbacks below keep bare pointers into this object and the returned function keeps it
  // alive, so that function must still exist when the command line is parsed.
  auto a = std::make_shared<SailArguments>();
  struct Option {
    const char* name;
    std::optional<std::string>* value;
    const char* help;
    const char* type;
  };
  SailOptions& o = a->options;
  const Option options[] = {
      {"--from", &o.from, "the start: latitude, longitude, e.g. \"41 25 N, 52 20 W\"", "POSITION"},
      {"--to", &o.to, "the destination: the rhumb line, the great circle and the ellipsoid", "POSITION"},
      {"--every", &o.every, "waypoints at whole multiples of DEG of longitude (default 5)", "DEG"},
      {"--composite", &o.composite, "the composite sailing, limited to this latitude, e.g. 50N", "LAT"},
      {"--time", &o.time, "the time at --from, e.g. 2026-12-24T12:00Z", "TIME"},
      {"--course", &o.course, "true course in degrees, for the DR", "DEG"},
      {"--speed", &o.speed, "speed in knots, 0 to 60: the DR's, and with --to the ETA's", "KN"},
      {"--set", &o.set, "the current's set, degrees true", "DEG"},
      {"--drift", &o.drift, "the current's drift in knots, 0 to 20", "KN"},
      {"--legs", &o.legs, "legs of course and speed from their times (- for standard input)", "FILE"},
      {"--at", &o.at, "the time of the DR", "TIME"},
  };
  for (const Option& option : options) {
    // The callback runs only for an option that was typed, so one not given stays empty, which is
    // what the checks of buildSailRequest look at. The pointer is captured by value because
    // `options` ends with this function.
    command
        .add_option_function<std::string>(
            option.name, [value = option.value](const std::string& text) { *value = text; }, option.help)
        ->type_name(option.type);
  }
  command.add_flag("--json", a->json, "every value as JSON");
  return [a](CommandStreams& io) { return runSail(*a, io); };
}

}  // namespace meridex::cli
