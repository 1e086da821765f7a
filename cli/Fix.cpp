#include "cli/Fix.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>
#include <variant>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineWords.h"
#include "cli/Numbers.h"
#include "cli/OutputFile.h"
#include "cli/Parsed.h"
#include "cli/Reduce.h"
#include "cli/Subcommand.h"
#include "console/OffscreenConsole.h"
#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/sight/LineEnds.h"
#include "nav/sight/SextantSight.h"
#include "nav/sight/SightEntry.h"
#include "report/FixReport.h"
#include "report/Gpx.h"
#include "report/Warnings.h"
#include "plot/PlottingSheet.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

// The limits of the fix's own options.
constexpr double largestSpeedKnots = 100;
constexpr double largestSigmaMinutes = 60;

// The options of a sight that the command line may give for every line of
// the log: all but the DR, which the fix takes as its own.
std::vector<SightOption> logOptions() {
  std::vector<SightOption> options;
  for (const SightOption& option : sightOptions()) {
    const std::string_view name = option.name;
    if (name == "--lat" || name == "--lon") continue;
    SightOption o = option;
    // Given on the command line, these hold for the lines that give none.
    if (name == "--body") o.help = "body of every line that names none";
    if (name == "--hs") o.help = "sextant altitude of every line that gives none";
    if (name == "--ho") o.help = "observed altitude of every line that gives none";
    if (name == "--time") o.help = "time of every line that gives none";
    options.push_back(o);
  }
  return options;
}

const std::vector<SightOption> sightFields = logOptions();

// Options of `meridex sight` that a line of the log may not give: the DR
// and the table hold for the whole fix.
const char* const wholeFixOptions[] = {"--lat", "--lon", "--interpolate", "--increment", "--places"};

SightEntryOptions entryOptionsOf(const CLI::App& command, const SightArguments& a) {
  SightEntryOptions o;
  for (const SightOption& f : sightFields) {
    if (command.count(f.name) > 0) o.*f.entry = a.*f.field;
  }
  o.precise = a.precise;
  return o;
}

SettingOptions settingsOf(const CLI::App& command, const SightArguments& a) {
  SettingOptions o;
  o.interpolate = a.interpolate;
  if (command.count("--increment") > 0) o.incrementMinutes = a.increment;
  if (command.count("--places") > 0) o.places = a.places;
  return o;
}

// Input shown back in an error line, escaped and cut short.
std::string quoted(const std::string& text) { return quotedInput(text); }

// The rules of a course or a set: a bearing as the fix prints it
// ("100.0°") reads back.
NumberRules bearingRules() {
  NumberRules rules;
  rules.degreeMark = true;
  return rules;
}

// The sight builder asks every sight for its DR; the fix gives each line
// the equator at the prime meridian, which neither the almanac nor the
// altitude's corrections read, and works each line's reduction again from
// its own DR at the sight's time (a position, not text).
constexpr const char* builderLatitude = "0 N";
constexpr const char* builderLongitude = "0 E";

// What one line of the log gives: nothing (a line of blanks or a
// comment), the sight, or the change of motion or the known position.
using LogEntry = std::variant<std::monostate, LoggedSight, LoggedLeg>;

// The words of a line that change the motion or give a known position.
const char* const legWords[] = {"--course", "--speed", "--set", "--drift", "--fix"};
// The words of a line that make it a sight.
const char* const bodyWords[] = {"--body", "--hs", "--ho"};

std::string wordName(const std::string& word) { return word.substr(0, word.find('=')); }

bool hasWord(const std::vector<std::string>& words, const char* const* names, std::size_t count) {
  for (const std::string& w : words) {
    for (std::size_t i = 0; i < count; ++i) {
      if (wordName(w) == names[i]) return true;
    }
  }
  return false;
}

// A reading of an angle as signed degrees (south and west negative).
std::optional<double> signedAngle(const char* option, const std::string& text, AngleKind kind, std::string& error) {
  const Parsed<SignedAngle> parse = parseAngle(text, kind);
  if (!parse) {
    error = std::string(option) + ": " + parse.error;
    return std::nullopt;
  }
  const double v = angleFromEntry(parse->degrees, parse->minutes);
  return parse->name == "S" || parse->name == "W" ? -v : v;
}

// The words of a line of the motion, each value as written.
struct LegWords {
  std::optional<std::string> time, lat, lon;
  std::optional<std::string> values[4];  // --course --speed --set --drift
  bool known = false;                    // --fix
};

// Sorts a line of the motion into its words. Returns the error line, or
// nothing.
std::string legWordsOf(const std::vector<std::string>& words, LegWords& out) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::string name = wordName(word);
    if (name == "--fix") {
      if (name != word) return "--fix: takes no value; the position is --lat and --lon";
      out.known = true;
      continue;
    }
    std::optional<std::string>* into = nullptr;
    if (name == "--time") into = &out.time;
    if (name == "--lat") into = &out.lat;
    if (name == "--lon") into = &out.lon;
    for (std::size_t k = 0; k < 4; ++k) {
      if (name == legWords[k]) into = &out.values[k];
    }
    if (into == nullptr) {
      return quoted(word) + ": not a word of a change of motion (--time --course --speed --set --drift) or of "
                            "a known position (--fix --lat --lon --time)";
    }
    if (name != word) {
      *into = word.substr(name.size() + 1);
    } else if (i + 1 < words.size()) {
      *into = words[++i];
    } else {
      return name + ": expected a value";
    }
  }
  return {};
}

// Reads the log's lines one by one, each a sight, a change of the motion
// or a known position; a change keeps what it leaves out of the motion
// the last one left.
class LogReader {
 public:
  LogReader(const SightEntryOptions& base, const SettingOptions& settings, const RoundRequest::Leg& start)
      : base_(base), settings_(settings), motion_(start) {}

  Parsed<LogEntry> read(const std::string& text, long number);

 private:
  std::string readSight(const std::vector<std::string>& words, LoggedSight& out) const;
  std::string readLeg(const std::vector<std::string>& words, LoggedLeg& out);
  std::string readMotion(const LegWords& words, const UtcInstant& from, LoggedLeg& out);

  SightEntryOptions base_;
  SettingOptions settings_;
  RoundRequest::Leg motion_;  // the motion the last change left
};

Parsed<LogEntry> LogReader::read(const std::string& text, long number) {
  using Line = Parsed<LogEntry>;
  const LineWords words = splitLineWords(text);
  if (words.status != LineWordsStatus::ok) return Line::failed(words.error);
  if (words.words.empty()) return Line::ok(std::monostate{});
  if (hasWord(words.words, legWords, std::size(legWords))) {
    if (hasWord(words.words, bodyWords, std::size(bodyWords))) {
      return Line::failed("a line gives a sight or a change of course, speed, current or position, not both");
    }
    LoggedLeg leg;
    leg.lineNumber = number;
    std::string error = readLeg(words.words, leg);
    if (!error.empty()) return Line::failed(std::move(error));
    return Line::ok(std::move(leg));
  }
  LoggedSight sight;
  sight.lineNumber = number;
  std::string error = readSight(words.words, sight);
  if (!error.empty()) return Line::failed(std::move(error));
  return Line::ok(std::move(sight));
}

// A sight line: its own options over the command line's. Returns the
// error line, or nothing.
std::string LogReader::readSight(const std::vector<std::string>& words, LoggedSight& out) const {
  const Parsed<SightLine> own = sightLineOptions(words);
  if (!own) return own.error;
  for (const std::string& word : words) {
    for (const char* whole : wholeFixOptions) {
      if (wordName(word) == whole) {
        return std::string(whole) + ": given once for the whole fix, on the command line, not on a line";
      }
    }
  }
  SightEntryOptions options = base_;
  const SightEntryOptions& ownSight = own->sight;
  // A line that gives its own altitude decides how it was observed: an Ho
  // takes none of the command line's corrections, an Hs not its Ho.
  if (ownSight.ho) {
    options.hs.reset();
    for (auto field : {&SightEntryOptions::limb, &SightEntryOptions::ie, &SightEntryOptions::height,
                       &SightEntryOptions::horizon, &SightEntryOptions::temperature, &SightEntryOptions::pressure}) {
      (options.*field).reset();
    }
  }
  if (ownSight.hs) options.ho.reset();
  for (const SightOption& f : sightFields) {
    if (ownSight.*f.entry) options.*f.entry = ownSight.*f.entry;
  }
  options.lat = builderLatitude;
  options.lon = builderLongitude;
  const Parsed<SightRequest> build = buildSightRequest(options, settings_);
  if (!build) return build.error;
  const Parsed<SightWork> work = workSight(*build);
  if (!work) return work.error;
  out.work = *work;
  out.body = std::string(bodyInfo(work->request.bodyIndex).name);
  return {};
}

// A line of the motion: --time and any of --course --speed --set
// --drift, or --fix --lat --lon --time. Returns the error line, or
// nothing.
std::string LogReader::readLeg(const std::vector<std::string>& words, LoggedLeg& out) {
  LegWords given;
  if (std::string error = legWordsOf(words, given); !error.empty()) return error;
  if (!given.time) return "--time: missing; a change of motion or a known position needs its time";
  const ParsedTime t = parseUtcTime(*given.time);
  if (t.status != TimeStatus::ok) return "--time: " + t.error;
  if (!given.known) {
    if (given.lat || given.lon) return std::string(given.lat ? "--lat" : "--lon") + ": a position is given with --fix";
    return readMotion(given, t.utc, out);
  }
  for (const auto& v : given.values) {
    if (v) return "--fix: a known position takes --lat, --lon and --time alone";
  }
  if (!given.lat || !given.lon) {
    return std::string(given.lat ? "--lon" : "--lat") + ": missing; --fix needs the known position";
  }
  std::string error;
  const auto la = signedAngle("--lat", *given.lat, AngleKind::latitude, error);
  if (!la) return error;
  const auto lo = signedAngle("--lon", *given.lon, AngleKind::longitude, error);
  if (!lo) return error;
  out.known = true;
  out.position = {t.utc, {*la, *lo}};
  return {};
}

// A change of motion from `from` on: what it gives over the motion before.
std::string LogReader::readMotion(const LegWords& given, const UtcInstant& from, LoggedLeg& out) {
  RoundRequest::Leg leg = motion_;
  leg.from = from;
  double* fields[] = {&leg.course, &leg.speedKnots, &leg.setDegrees, &leg.driftKnots};
  const double highest[] = {360, largestSpeedKnots, 360, largestSpeedKnots};
  const char* what[] = {"the true course in degrees", "the speed in knots", "the current's set in degrees true",
                        "the current's drift in knots"};
  for (std::size_t k = 0; k < 4; ++k) {
    if (!given.values[k]) continue;
    const NumberRules rules = k % 2 == 0 ? bearingRules() : NumberRules{};
    const Parsed<double> v = readNumber(legWords[k], *given.values[k], 0, highest[k], what[k], rules);
    if (!v) return v.error;
    *fields[k] = *v;
  }
  motion_ = leg;
  out.leg = leg;
  return {};
}

std::string timeText(const UtcInstant& utc) { return isoText(utc, 0); }

}  // namespace

namespace {

// --ap, --gpx and --precise.
void addFixExtraOptions(CLI::App& command, FixArguments& a) {
  command.add_flag("--precise", a.sight.precise, preciseHelp);
  command.add_flag("--ap", a.sight.ap, "also work each line from the assumed position of the inspection tables");
  command.add_option("--gpx", a.gpx, "also write the fix, the DR's track and the lines as GPX 1.1 (- : standard "
                     "output, alone)")
      ->type_name("FILE");
}

}  // namespace

void addFixCommandOptions(CLI::App& command, FixArguments& a) {
  command.add_option("--file", a.file, "read the log from FILE, or standard input for - (the default)")
      ->type_name("FILE");
  command.add_option("--lat", a.lat, "DR latitude, e.g. \"41 25.5 N\" (none: from the circles)")
      ->type_name("ANGLE");
  command.add_option("--lon", a.lon, "DR longitude, e.g. \"52 20.3 W\" (none: from the circles)")
      ->type_name("ANGLE");
  command.add_option("--dr-time", a.drTime, "the time the DR holds for (default the first sight's)")
      ->type_name("ISO8601");
  command.add_option("--course", a.course, "true course of the vessel, with --speed")->type_name("DEGREES");
  command.add_option("--speed", a.speed, "speed of the vessel, with --course (default: stopped)")
      ->type_name("KNOTS");
  command.add_option("--set", a.set, "the current's set, true, with --drift (default: none)")
      ->type_name("DEGREES");
  command.add_option("--drift", a.drift, "the current's drift, with --set")->type_name("KNOTS");
  command.add_option("--at", a.at, "the time of the fix (default the last sight's)")->type_name("ISO8601");
  command.add_option("--sigma", a.sigma, "error of one altitude for the ellipse of two lines (default 1.0)")
      ->type_name("MINUTES");
  command.add_option("--method", a.method, "table (Ageton's, the default) or direct trigonometry")
      ->type_name("table|direct");
  command.add_option("--svg", a.svg, "also write the plotting sheet (- : standard output, alone)")
      ->type_name("FILE");
  command.add_flag("--json", a.json, "the fix as one JSON object");
  command.add_flag("--verbose", a.verbose, "each sight's whole form before its line");
  command.add_flag("--average", a.average, "average two or more shots of one body within ten minutes");
  addFixExtraOptions(command, a);
  for (const SightOption& f : sightFields) {
    command.add_option(f.name, a.sight.*f.field, f.help)->type_name(f.type);
  }
  command.add_option("--interpolate", a.sight.interpolate,
                     "interpolate B(R) (R) or B(Hc) (Hc) between the two table rows")
      ->type_name("R|Hc")
      ->delimiter(',');
  command.add_option("--increment", a.sight.increment, "table angle increment in minutes (0.5: the published table)")
      ->type_name("MINUTES");
  command.add_option("--places", a.sight.places, "log rounding (0 decimals: the published rule)")
      ->type_name("SIGNIFICANT,DECIMALS");
}

namespace {

// The options of the whole fix, read.
struct FixOptions {
  GeoPoint dr;
  bool drKnown = true;  // false: neither --lat nor --lon
  bool average = false;
  std::optional<UtcInstant> drTime, at;
  double course = 0;
  double speedKnots = 0;
  double setDegrees = 0;
  double driftKnots = 0;
  double sigmaMinutes = 1.0;
  ReductionMethod method = ReductionMethod::table;
  SettingOptions settings;
  TableSetup cliSettings;
};

// --gpx: a name to write, and not standard output together with --svg's.
std::string gpxOptionError(const CLI::App& command, const FixArguments& a) {
  if (command.count("--gpx") == 0) return {};
  if (a.gpx.empty()) return "--gpx: expected the name of the file to write";
  if (a.gpx == "-" && command.count("--svg") > 0 && a.svg == "-") {
    return "--gpx: standard output is --svg's already; write one of them to a file";
  }
  return {};
}

// --lat and --lon, both or neither.
std::string readDrOptions(const CLI::App& command, const FixArguments& a, FixOptions& o) {
  o.drKnown = command.count("--lat") > 0 || command.count("--lon") > 0;
  for (const auto& [name, text, kind, into] :
       {std::tuple{"--lat", &a.lat, AngleKind::latitude, &o.dr.lat},
        std::tuple{"--lon", &a.lon, AngleKind::longitude, &o.dr.lon}}) {
    if (!o.drKnown) break;
    if (command.count(name) == 0) return std::string(name) + ": missing; expected the DR, " + angleExamples(kind);
    const Parsed<SignedAngle> parse = parseAngle(*text, kind);
    if (!parse) return std::string(name) + ": " + parse.error;
    const double v = angleFromEntry(parse->degrees, parse->minutes);
    *into = parse->name == "S" || parse->name == "W" ? -v : v;
  }
  return {};
}

// The starting motion and --sigma: --course with --speed, --set with
// --drift.
std::string readMotionOptions(const CLI::App& command, const FixArguments& a, FixOptions& o) {
  if ((command.count("--course") > 0) != (command.count("--speed") > 0)) {
    return command.count("--course") > 0 ? "--speed: missing; --course needs the speed in knots"
                                         : "--course: missing; --speed needs the true course in degrees";
  }
  if ((command.count("--set") > 0) != (command.count("--drift") > 0)) {
    return command.count("--set") > 0 ? "--drift: missing; --set needs the current's drift in knots"
                                      : "--set: missing; --drift needs the current's set in degrees true";
  }
  for (const auto& [name, text, lowest, highest, what, into] :
       {std::tuple{"--course", &a.course, 0.0, 360.0, "the true course in degrees", &o.course},
        std::tuple{"--speed", &a.speed, 0.0, largestSpeedKnots, "the speed in knots", &o.speedKnots},
        std::tuple{"--set", &a.set, 0.0, 360.0, "the current's set in degrees true", &o.setDegrees},
        std::tuple{"--drift", &a.drift, 0.0, largestSpeedKnots, "the current's drift in knots", &o.driftKnots},
        std::tuple{"--sigma", &a.sigma, 0.01, largestSigmaMinutes, "the error of one altitude in minutes of arc",
                   &o.sigmaMinutes}}) {
    if (command.count(name) == 0) continue;
    const bool bearing = std::string_view(name) == "--course" || std::string_view(name) == "--set";
    const Parsed<double> value =
        readNumber(name, *text, lowest, highest, what, bearing ? bearingRules() : NumberRules{});
    if (!value) return value.error;
    *into = *value;
  }
  return {};
}

// Reads the options of the whole fix; the first refused value gives the
// error line.
std::string readFixOptions(const CLI::App& command, const FixArguments& a, FixOptions& o) {
  if (std::string error = readDrOptions(command, a, o); !error.empty()) return error;
  if (std::string error = readMotionOptions(command, a, o); !error.empty()) return error;
  if (command.count("--method") > 0) {
    if (a.method == "direct") {
      o.method = ReductionMethod::direct;
    } else if (a.method != "table") {
      return "--method: expected table or direct, got " + quoted(a.method);
    }
  }
  for (const auto& [name, text, into] :
       {std::tuple{"--dr-time", &a.drTime, &o.drTime}, std::tuple{"--at", &a.at, &o.at}}) {
    if (command.count(name) == 0) continue;
    const ParsedTime t = parseUtcTime(*text);
    if (t.status != TimeStatus::ok) return std::string(name) + ": " + t.error;
    *into = t.utc;
  }
  o.average = a.average;
  o.settings = settingsOf(command, a.sight);
  if (std::string error = applySettings(o.settings, o.cliSettings); !error.empty()) return error;
  if (command.count("--svg") > 0 && a.svg.empty()) return "--svg: expected the name of the file to write";
  if (const std::string gpx = gpxOptionError(command, a); !gpx.empty()) return gpx;
  return {};
}

// Reads the log: each good line's sight, each bad line reported on `err`
// with its number. Returns statusBadInput when a line was bad.
int readLog(std::istream& log, LogReader& reader, FixWork& w, std::ostream& err) {
  int status = statusOk;
  std::string text;
  for (long number = 1; std::getline(log, text); ++number) {
    if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    Parsed<LogEntry> line = reader.read(text, number);
    if (!line) {
      err << "meridex fix: line " << number << ": " << line.error << " (left out of the fix)\n";
      status = statusBadInput;
      continue;
    }
    if (LoggedLeg* leg = std::get_if<LoggedLeg>(&*line.value)) {
      w.legs.push_back(std::move(*leg));
    } else if (LoggedSight* sight = std::get_if<LoggedSight>(&*line.value)) {
      w.sights.push_back(std::move(*sight));
    }
  }
  return status;
}

// The round the core works from the logged sights and the options.
RoundRequest roundRequest(const FixWork& w, const FixOptions& o) {
  RoundRequest q;
  for (const LoggedLeg& leg : w.legs) {
    if (leg.known) {
      q.known.push_back(leg.position);
    } else {
      q.legs.push_back(leg.leg);
    }
  }
  q.setDegrees = o.setDegrees;
  q.driftKnots = o.driftKnots;
  for (const LoggedSight& s : w.sights) {
    const SextantSightResult& r = s.work.result;
    q.sights.push_back({r.utc, r.ho, r.position.gha, r.position.dec, s.work.request.bodyIndex});
  }
  q.dr = o.dr;
  q.drKnown = o.drKnown;
  q.average = o.average;
  q.drTime = o.drTime;
  q.fixTime = o.at;
  q.course = o.course;
  q.speedKnots = o.speedKnots;
  q.method = o.method;
  q.assumedSigmaMinutes = o.sigmaMinutes;
  q.settings = o.cliSettings.table;
  q.interpolate = o.cliSettings.interpolate;
  return q;
}

// Each logged sight worked again from its own DR at the sight's time, as
// the navigator works and plots the line.
void workFromDr(FixWork& w) {
  // With no line to work from (no fix could start), the builder's DR
  // speaks for none of them.
  for (std::size_t i = w.round.fix.lines.size(); i < w.sights.size(); ++i) w.sights[i].work.result.warnings.clear();
  for (std::size_t i = 0; i < w.sights.size() && i < w.round.fix.lines.size(); ++i) {
    SightWork& s = w.sights[i].work;
    SextantSightRequest sight = s.sight;
    sight.dr = w.round.fix.lines[i].from;
    SextantSightResult again = meridex::workSight(sight);
    if (again.status != SextantSightStatus::ok) {
      // Not reached (only the DR differs from the first working), but the
      // builder's DR must never speak for the line.
      s.result.warnings.clear();
      continue;
    }
    // By direct trigonometry the table's difference from it is no concern.
    if (w.round.request.method == ReductionMethod::direct) {
      std::erase_if(again.warnings,
                    [](const Warning& x) { return x.code == WarningCode::tableDiffersFromDirect; });
    }
    s.sight = sight;
    s.result = again;
    s.position = again.position;
    s.ho = again.ho;
  }
}

// The logged sight of each line of the fix, when shots were averaged.
void linesOfFix(FixWork& w) {
  if (w.round.averaged.empty()) return;
  w.shots = std::move(w.sights);
  w.sights.clear();
  for (std::size_t i = 0; i < w.round.sightOf.size(); ++i) w.sights.push_back(w.shots[w.round.sightOf[i]]);
}

std::vector<report::FixLogLine> logLinesOf(const FixWork& w) {
  std::vector<report::FixLogLine> log;
  for (std::size_t i = 0; i < w.sights.size(); ++i) {
    const LoggedSight& s = w.sights[i];
    report::FixLogLine line{s.lineNumber, s.body, s.work.result.utc, s.work.result.warnings, {}, {}};
    const int k = i < w.round.averagedOf.size() ? w.round.averagedOf[i] : -1;
    if (k >= 0) {
      const AveragedShots& g = w.round.averaged[static_cast<std::size_t>(k)];
      line.utc = g.sight.utc;
      for (std::size_t shot : g.shots) line.shotLines.push_back(w.shots[shot].lineNumber);
      for (std::size_t shot : g.rejected) line.rejectedLines.push_back(w.shots[shot].lineNumber);
    }
    log.push_back(line);
  }
  return log;
}

}  // namespace

namespace {

// The plotting sheet to --svg: a file, or standard output alone for "-".
// Returns statusBadInput when it could not be written.
int writeSheet(const FixWork& w, const std::string& path, CommandStreams& io) {
  SheetLabels labels;
  labels.fixTime = timeText(w.round.fixTime);
  for (const LoggedSight& s : w.sights) labels.lines.push_back(report::lineName(s.body, s.work.result.utc));
  labels.track = report::sheetTrackLabels(w.round);
  const std::string svg = plottingSheetSvg(w.round.fix, labels);
  if (path == "-") {
    io.out << svg;
    return statusOk;
  }
  const std::string failed = writeOutputFile(path, svg);
  if (failed.empty()) return statusOk;
  io.err << "meridex fix: --svg: cannot write " << quotedInput(path, fileNameCharacters) << ": " << failed << '\n';
  return statusBadInput;
}

// fix --ap: each line's sight from the assumed position about the DR at
// its time.
std::vector<AssumedPositionSight> assumedPositions(const FixWork& w) {
  std::vector<AssumedPositionSight> assumed;
  for (std::size_t i = 0; i < w.sights.size() && i < w.round.fix.lines.size(); ++i) {
    const FixLine& line = w.round.fix.lines[i];
    const BodyPosition& p = w.sights[i].work.position;
    assumed.push_back(sightFromAssumedPosition(line.from, p.gha, p.dec, line.ho));
  }
  return assumed;
}

// The GPX to --gpx: a file, or standard output alone for "-". Returns
// statusBadInput when it could not be written.
int writeGpx(const FixWork& w, const std::string& path, CommandStreams& io) {
  std::vector<LineEnds> ends;
  for (const FixLine& line : w.round.fix.lines) ends.push_back(lineEnds(line.foot, line.zn, lineHalfLengthMiles));
  // The file is UTF-8 whatever the terminal shows.
  const std::string gpx = report::gpxText(report::fixGpx(w.round, logLinesOf(w), ends, report::Notation{}));
  if (path == "-") {
    io.out << gpx;
    return statusOk;
  }
  const std::string failed = writeOutputFile(path, gpx);
  if (failed.empty()) return statusOk;
  io.err << "meridex fix: --gpx: cannot write " << quotedInput(path, fileNameCharacters) << ": " << failed << '\n';
  return statusBadInput;
}

// The warnings on standard error, each line's first, then the fix as text
// or JSON on standard output.
void printFix(const FixWork& w, const FixArguments& a, CommandStreams& io) {
  const std::vector<report::FixLogLine> log = logLinesOf(w);
  for (const report::FixLogLine& line : log) {
    const std::string prefix = "line " + std::to_string(line.lineNumber) + ": ";
    report::printWarnings(io.err, "meridex fix", line.warnings, io.notation, prefix);
  }
  for (const report::LogLineWarning& shot : report::doubtfulShotWarnings(w.round, log)) {
    report::printWarnings(io.err, "meridex fix", {shot.warning}, io.notation,
                          "line " + std::to_string(shot.lineNumber) + ": ");
  }
  report::printWarnings(io.err, "meridex fix", w.round.warnings, io.notation);
  if (a.svg == "-" || a.gpx == "-") return;
  const std::vector<AssumedPositionSight> assumed =
      a.sight.ap ? assumedPositions(w) : std::vector<AssumedPositionSight>{};
  if (a.json) {
    nlohmann::ordered_json fix = report::fixJson(w.round, log, io.notation);
    report::addFixAssumedPositionsJson(fix, assumed);
    io.out << report::jsonText(std::move(fix), 2) << '\n';
    return;
  }
  if (a.verbose) {
    OffscreenConsole offscreen;
    for (const LoggedSight& s : w.sights) {
      io.out << "Line " << s.lineNumber << ":\n";
      for (const std::string& line : sightLines(s.work, offscreen, io.notation)) io.out << line << '\n';
      io.out << '\n';
    }
  }
  for (const std::string& line : report::fixLines(w.round, log, io.notation)) io.out << line << '\n';
  if (a.sight.ap) {
    for (const std::string& line : report::fixAssumedPositionLines(log, assumed, io.notation)) {
      io.out << line << '\n';
    }
  }
}

}  // namespace

int runFix(const CLI::App& command, const FixArguments& a, CommandStreams& io) {
  FixOptions options;
  const std::string error = readFixOptions(command, a, options);
  if (!error.empty()) {
    io.err << "meridex fix: " << error << '\n';
    return statusUsage;
  }
  FixWork w;
  RoundRequest::Leg start;
  start.course = options.course;
  start.speedKnots = options.speedKnots;
  start.setDegrees = options.setDegrees;
  start.driftKnots = options.driftKnots;
  LogReader reader(entryOptionsOf(command, a.sight), options.settings, start);
  // The log from --file, or standard input when there is none.
  const std::string path = command.count("--file") > 0 ? a.file : std::string("-");
  // A bad line leaves the others to the fix: its status is kept for the end.
  int status = statusOk;
  const int read = readInputFile(path, io.in, io.err, "meridex fix", [&](std::istream& log) {
    status = readLog(log, reader, w, io.err);
    return statusOk;
  });
  if (read != statusOk) return read;
  if (w.sights.empty()) {
    io.err << "meridex fix: no good sight in the log: a fix needs two lines of position or more\n";
    return statusBadInput;
  }
  if (w.sights.size() == 1) {
    io.err << "meridex fix: one good sight only: its line and the estimated position on it, not a fix\n";
  }
  w.round = fixFromRound(roundRequest(w, options));
  linesOfFix(w);
  workFromDr(w);
  if (w.round.status == RoundStatus::diverged || w.round.status == RoundStatus::farFromDr ||
      w.round.status == RoundStatus::ambiguous || w.round.status == RoundStatus::noStart) {
    status = statusBadInput;
  }
  if (command.count("--svg") > 0 && writeSheet(w, a.svg, io) != statusOk) status = statusBadInput;
  if (command.count("--gpx") > 0 && writeGpx(w, a.gpx, io) != statusOk) status = statusBadInput;
  // Output that does not arrive is reported by the command line's own check.
  printFix(w, a, io);
  return status;
}

}  // namespace meridex::cli
