#include "cli/Fix.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <tuple>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineWords.h"
#include "cli/OutputFile.h"
#include "cli/Reduce.h"
#include "console/OffscreenConsole.h"
#include "forms/AngleDisplay.h"
#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "nav/sight/SightEntry.h"
#include "plot/PlottingSheet.h"

namespace meridex::cli {

namespace {

constexpr const char* degree = "\xC2\xB0";  // °
constexpr const char* minus = "\xE2\x88\x92";  // − U+2212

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

// A plain decimal number within limits, or the error line.
std::optional<double> readNumber(const char* option, const std::string& text, double lowest, double highest,
                                 const std::string& what, std::string& error) {
  std::string_view t = text;
  const bool plus = !t.empty() && t[0] == '+';
  if (plus) t.remove_prefix(1);
  const std::optional<double> value = plus && !t.empty() && t[0] == '-' ? std::nullopt : numberFrom(t);
  if (!value || *value < lowest || *value > highest) {
    char range[96];
    std::snprintf(range, sizeof range, "%g to %g", lowest, highest);
    error = std::string(option) + ": expected " + what + ", " + range + ", got " + quoted(text);
    return std::nullopt;
  }
  return value;
}

// An angle as the console shows it ("41°30.0'"), without the blank the
// console keeps for a sign when there is none.
std::string consoleAngle(double angle, bool wide) {
  OffscreenConsole offscreen;
  const std::vector<std::string> rows = offscreen.lines([&](Console& console) {
    if (wide) {
      printWideAngle(console, angle);
    } else {
      printNarrowAngle(console, angle);
    }
  });
  std::string text = rows.empty() ? std::string() : rows.front();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? text : text.substr(first);
}

std::string latitudeText(double lat) { return consoleAngle(std::fabs(lat), false) + (lat < 0 ? " S" : " N"); }
std::string longitudeText(double lon) { return consoleAngle(std::fabs(lon), true) + (lon < 0 ? " W" : " E"); }
std::string positionText(GeoPoint p) { return latitudeText(p.lat) + "  " + longitudeText(p.lon); }

std::string fixedText(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string s = buffer;
  // No "-0.0".
  if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
  return s;
}

// Signed miles with a real minus sign: "+0.3", "−1.2".
std::string signedMiles(double miles) {
  const std::string magnitude = fixedText(std::fabs(miles), 1);
  if (magnitude == fixedText(0, 1)) return magnitude;
  return (miles < 0 ? std::string(minus) : std::string("+")) + magnitude;
}

std::string bearingText(double bearing) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%05.1f", std::isfinite(bearing) ? wrap360(bearing) : 0.0);
  return std::string(buffer) + degree;
}

std::string timeText(const UtcInstant& utc) { return isoText(utc, 0); }

// A signed angle as reduce's options take it, to the last bit.
std::string angleOptionText(double degrees, const char* positive, const char* negative) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12f %s", std::fabs(degrees), degrees < 0 ? negative : positive);
  return buffer;
}

const char* statusName(FixStatus status) {
  switch (status) {
    case FixStatus::fix: return "fix";
    case FixStatus::line: return "line";
    case FixStatus::noFix: break;
  }
  return "no-fix";
}

std::string reasonText(const FixResult& f) {
  switch (f.reason) {
    case FixReason::none:
      return f.status == FixStatus::line ? "one line of position is not a fix: the estimated position on it" : "";
    case FixReason::noSights: return "no sight to work";
    case FixReason::invalidInput: return "a value of the sights is not a number";
    case FixReason::parallelLines:
      return "the lines do not cross (their azimuths are nearly the same or opposite): the estimated position "
             "on them";
    case FixReason::notSettled:
      return "the estimate still moved after " + std::to_string(mostFixIterations) + " iterations";
  }
  return "";
}

// One line of the log: the sight it gives, or the error line.
struct LogLine {
  bool ok = false;
  bool empty = false;
  LoggedSight sight;
  std::string error;
};

class LogReader {
 public:
  LogReader(const SightEntryOptions& base, const SettingOptions& settings, const std::string& lat,
            const std::string& lon)
      : base_(base), settings_(settings), lat_(lat), lon_(lon) {}

  LogLine read(const std::string& text, long number) {
    LogLine line;
    line.sight.lineNumber = number;
    const LineWords words = splitLineWords(text);
    if (words.status != LineWordsStatus::ok) {
      line.error = words.error;
      return line;
    }
    if (words.words.empty()) {
      line.empty = true;
      return line;
    }
    const SightLine own = sightLineOptions(words.words);
    if (!own.ok) {
      line.error = own.error;
      return line;
    }
    for (const std::string& word : words.words) {
      const std::string name = word.substr(0, word.find('='));
      for (const char* whole : wholeFixOptions) {
        if (name == whole) {
          line.error = std::string(whole) + ": given once for the whole fix, on the command line, not on a line";
          return line;
        }
      }
    }
    SightEntryOptions options = base_;
    const SightEntryOptions& ownSight = own.sight;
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
    // The DR as given, so that the sight reads as `meridex sight` reads it;
    // the fix runs it to the sight's time itself.
    options.lat = lat_;
    options.lon = lon_;
    const SightRequestBuild build = buildSightRequest(options, settings_);
    if (!build.ok) {
      line.error = build.error;
      return line;
    }
    const SightWorkResult work = workSight(build.request);
    if (!work.ok) {
      line.error = work.error;
      return line;
    }
    line.ok = true;
    line.sight.work = work.work;
    line.sight.body = std::string(bodyInfo(work.work.request.bodyIndex).name);
    return line;
  }

 private:
  SightEntryOptions base_;
  SettingOptions settings_;
  std::string lat_, lon_;
};

// The label of a line on the sheet: the body and the hour and minute.
std::string sheetLabel(const LoggedSight& s) {
  const UtcInstant& t = s.work.request.utc;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", t.hour, t.minute);
  return s.body + " " + buffer;
}

}  // namespace

double utcSeconds(const UtcInstant& utc) { return secondsSince2000(utc); }

void addFixCommandOptions(CLI::App& command, FixArguments& a) {
  command.add_option("--file", a.file, "read the log from FILE, or standard input for - (the default)")
      ->type_name("FILE");
  command.add_option("--lat", a.lat, "DR latitude, e.g. \"41 25.5 N\"")->type_name("ANGLE");
  command.add_option("--lon", a.lon, "DR longitude, e.g. \"52 20.3 W\"")->type_name("ANGLE");
  command.add_option("--dr-time", a.drTime, "the time the DR holds for (default the first sight's)")
      ->type_name("ISO8601");
  command.add_option("--course", a.course, "true course of the vessel (default 0)")->type_name("DEGREES");
  command.add_option("--speed", a.speed, "speed of the vessel (default 0: stopped)")->type_name("KNOTS");
  command.add_option("--at", a.at, "the time of the fix (default the last sight's)")->type_name("ISO8601");
  command.add_option("--sigma", a.sigma, "error of one altitude for the ellipse of two lines (default 1.0)")
      ->type_name("MINUTES");
  command.add_option("--method", a.method, "table (Ageton's, the default) or direct trigonometry")
      ->type_name("table|direct");
  command.add_option("--svg", a.svg, "also write the plotting sheet")->type_name("FILE");
  command.add_flag("--json", a.json, "the fix as one JSON object");
  command.add_flag("--verbose", a.verbose, "each sight's whole form before its line");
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

std::vector<std::string> fixLines(const FixWork& w) {
  std::vector<std::string> out;
  const FixResult& f = w.result;
  const FixRequest& q = w.request;
  const bool table = q.method == ReductionMethod::table;

  // 1. The lines, from the DR run to each sight's time.
  std::string head = "DR " + positionText(q.dr) + " at " + timeText(w.drTime);
  if (q.speedKnots > 0) head += ", course " + bearingText(q.course) + " " + fixedText(q.speedKnots, 1) + " kn";
  out.push_back(head);
  out.push_back(std::string("Lines of position (") + (table ? "Ageton's table" : "direct trigonometry") +
                ", from the DR at each sight's time):");
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    const FixLine& l = f.lines[i];
    const LoggedSight& s = w.sights[i];
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "  line %-3ld %-16s %s  Ho %s  %s NM %-6s  Zn %s", s.lineNumber,
                  s.body.c_str(), timeText(s.work.request.utc).c_str(), consoleAngle(l.ho, false).c_str(),
                  fixedText(std::fabs(l.interceptMiles), 1).c_str(), l.toward ? "toward" : "away", bearingText(l.zn).c_str());
    out.push_back(buffer);
  }

  // 2. The fix.
  const std::string what = f.status == FixStatus::fix ? "Fix" : "Estimated position";
  out.push_back(what + " at " + timeText(w.fixTime) + ": " + positionText(f.position));
  if (f.status != FixStatus::fix) out.push_back("  " + reasonText(f));
  std::string from = "  " + fixedText(f.fromDr.distanceMiles, 1) + " NM " + bearingText(f.fromDr.bearing) +
                     " from the DR at that time, " + std::to_string(f.iterations) +
                     (f.iterations == 1 ? " iteration" : " iterations");
  if (f.cycleMiles > 0) {
    from += " (the table's steps alternate within " + fixedText(f.cycleMiles, 2) + " NM of it)";
  }
  out.push_back(from);
  std::string residuals = "  residuals:";
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    residuals += (i == 0 ? " " : ", ") + w.sights[i].body + " " + signedMiles(f.lines[i].residualMiles) + " NM";
  }
  out.push_back(residuals);

  // 3. The uncertainty.
  if (f.ellipse) {
    std::string u = "Uncertainty: " + std::string("σ ") + fixedText(f.sigmaMinutes, 1) + "'" +
                    (f.sigmaFromResiduals ? " from the residuals" : " assumed") + "; 1σ ellipse " +
                    fixedText(f.ellipse->majorMiles, 1) + " × " + fixedText(f.ellipse->minorMiles, 1) +
                    " NM, major axis " + bearingText(f.ellipse->orientation);
    if (f.cockedHatMiles) u += "; cocked hat " + fixedText(*f.cockedHatMiles, 1) + " NM";
    out.push_back(u);
  }

  // 4. The same by direct trigonometry.
  if (table) {
    const double moved = trackBetween(w.direct.position, f.position).distanceMiles;
    out.push_back("By direct trigonometry: " + positionText(w.direct.position) + "; the table moved the " +
                  (f.status == FixStatus::fix ? "fix " : "position ") + fixedText(moved, 1) + " NM");
  }
  return out;
}

nlohmann::ordered_json fixJson(const FixWork& w) {
  using json = nlohmann::ordered_json;
  const FixResult& f = w.result;
  json out;
  out["fix"] = {{"lat", f.position.lat}, {"lon", f.position.lon}, {"time", timeText(w.fixTime)}};
  out["method"] = w.request.method == ReductionMethod::table ? "table" : "direct";
  out["dr"] = {{"lat", w.request.dr.lat}, {"lon", w.request.dr.lon}, {"time", timeText(w.drTime)}};
  out["iterations"] = f.iterations;
  out["fromDr"] = {{"distanceMiles", f.fromDr.distanceMiles}, {"bearing", f.fromDr.bearing}};
  json lines = json::array();
  for (std::size_t i = 0; i < f.lines.size(); ++i) {
    const FixLine& l = f.lines[i];
    const LoggedSight& s = w.sights[i];
    lines.push_back({{"line", s.lineNumber},
                     {"body", s.body},
                     {"time", timeText(s.work.request.utc)},
                     {"ho", l.ho},
                     {"interceptMiles", l.interceptMiles},
                     {"toward", l.toward},
                     {"zn", l.zn},
                     {"residualMiles", l.residualMiles}});
  }
  out["lines"] = lines;
  out["sigmaMinutes"] = f.sigmaMinutes;
  out["sigmaFromResiduals"] = f.sigmaFromResiduals;
  if (f.ellipse) {
    out["ellipse"] = {{"majorMiles", f.ellipse->majorMiles},
                      {"minorMiles", f.ellipse->minorMiles},
                      {"orientation", f.ellipse->orientation}};
  } else {
    out["ellipse"] = nullptr;
  }
  if (f.cockedHatMiles) out["cockedHatMiles"] = *f.cockedHatMiles;
  out["direct"] = {{"lat", w.direct.position.lat},
                   {"lon", w.direct.position.lon},
                   {"distanceMiles", trackBetween(w.direct.position, f.position).distanceMiles}};
  out["status"] = statusName(f.status);
  if (f.status != FixStatus::fix) out["reason"] = reasonText(f);
  return out;
}

namespace {

// The options of the whole fix, read.
struct FixOptions {
  GeoPoint dr;
  std::optional<UtcInstant> drTime, at;
  double course = 0;
  double speedKnots = 0;
  double sigmaMinutes = 1.0;
  ReductionMethod method = ReductionMethod::table;
  SettingOptions settings;
  CliSettings cliSettings;
};

// Reads the options of the whole fix; the first refused value gives the
// error line.
std::string readFixOptions(const CLI::App& command, const FixArguments& a, FixOptions& o) {
  for (const auto& [name, text, kind, into] :
       {std::tuple{"--lat", &a.lat, AngleKind::latitude, &o.dr.lat},
        std::tuple{"--lon", &a.lon, AngleKind::longitude, &o.dr.lon}}) {
    if (command.count(name) == 0) return std::string(name) + ": missing; expected the DR, " + angleExamples(kind);
    const AngleParse parse = parseAngle(*text, kind);
    if (!parse.ok) return std::string(name) + ": " + parse.error;
    const double v = angleFromEntry(parse.angle.degrees, parse.angle.minutes);
    *into = parse.angle.name == "S" || parse.angle.name == "W" ? -v : v;
  }
  std::string error;
  for (const auto& [name, text, lowest, highest, what, into] :
       {std::tuple{"--course", &a.course, 0.0, 360.0, "the true course in degrees", &o.course},
        std::tuple{"--speed", &a.speed, 0.0, largestSpeedKnots, "the speed in knots", &o.speedKnots},
        std::tuple{"--sigma", &a.sigma, 0.01, largestSigmaMinutes, "the error of one altitude in minutes of arc",
                   &o.sigmaMinutes}}) {
    if (command.count(name) == 0) continue;
    const auto value = readNumber(name, *text, lowest, highest, what, error);
    if (!value) return error;
    *into = *value;
  }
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
  o.settings = settingsOf(command, a.sight);
  error = applySettings(o.settings, o.cliSettings);
  if (!error.empty()) return error;
  if (command.count("--svg") > 0 && a.svg.empty()) return "--svg: expected the name of the file to write";
  return {};
}

// Reads the log: each good line's sight, each bad line reported on `err`
// with its number. Returns statusBadInput when a line was bad.
int readLog(std::istream& log, LogReader& reader, std::vector<LoggedSight>& sights, std::ostream& err) {
  int status = statusOk;
  std::string text;
  for (long number = 1; std::getline(log, text); ++number) {
    LogLine line = reader.read(text, number);
    if (line.empty) continue;
    if (!line.ok) {
      err << "meridex fix: line " << number << ": " << line.error << " (left out of the fix)\n";
      status = statusBadInput;
      continue;
    }
    sights.push_back(std::move(line.sight));
  }
  return status;
}

// The fix by the method asked for, and by direct trigonometry.
void workFix(FixWork& w, const FixOptions& o) {
  w.drTime = o.drTime ? *o.drTime : w.sights.front().work.request.utc;
  w.fixTime = o.at ? *o.at : w.sights.back().work.request.utc;
  FixRequest& q = w.request;
  q.dr = o.dr;
  q.drTimeSeconds = utcSeconds(w.drTime);
  q.fixTimeSeconds = utcSeconds(w.fixTime);
  q.course = o.course;
  q.speedKnots = o.speedKnots;
  q.method = o.method;
  q.assumedSigmaMinutes = o.sigmaMinutes;
  q.settings = o.cliSettings.table;
  q.interpolate = o.cliSettings.interpolate;
  for (const LoggedSight& s : w.sights) {
    q.sights.push_back({utcSeconds(s.work.request.utc), s.work.ho, s.work.position.gha, s.work.position.dec});
  }
  w.result = computeFix(q);
  FixRequest direct = q;
  direct.method = ReductionMethod::direct;
  w.direct = o.method == ReductionMethod::direct ? w.result : computeFix(direct);
}

// Each sight's whole form as `meridex sight` prints it, from the DR run to
// the sight's time.
void printForms(const FixWork& w, std::ostream& out) {
  OffscreenConsole offscreen;
  for (std::size_t i = 0; i < w.sights.size(); ++i) {
    SightRequest r = w.sights[i].work.request;
    const GeoPoint p = w.result.lines[i].from;
    r.lat = angleOptionText(p.lat, "N", "S");
    r.lon = angleOptionText(p.lon, "E", "W");
    const SightWorkResult again = workSight(r);
    if (!again.ok) continue;
    out << "Line " << w.sights[i].lineNumber << ":\n";
    for (const std::string& line : sightLines(again.work, offscreen)) out << line << '\n';
    out << '\n';
  }
}

}  // namespace

int runFix(const CLI::App& command, const FixArguments& a, std::istream& in, std::ostream& out,
           std::ostream& err) {
  FixOptions options;
  const std::string error = readFixOptions(command, a, options);
  if (!error.empty()) {
    err << "meridex fix: " << error << '\n';
    return statusUsage;
  }
  FixWork w;
  LogReader reader(entryOptionsOf(command, a.sight), options.settings, a.lat, a.lon);
  // The log from --file, or standard input when there is none.
  const std::string path = command.count("--file") > 0 ? a.file : std::string("-");
  // A bad line leaves the others to the fix: its status is kept for the end.
  int status = statusOk;
  const int read = readInputFile(path, in, err, "meridex fix", [&](std::istream& log) {
    status = readLog(log, reader, w.sights, err);
    return statusOk;
  });
  if (read != statusOk) return read;
  if (w.sights.empty()) {
    err << "meridex fix: no good sight in the log: a fix needs two lines of position or more\n";
    return statusBadInput;
  }
  if (w.sights.size() == 1) {
    err << "meridex fix: one good sight only: its line and the estimated position on it, not a fix\n";
  }
  workFix(w, options);

  if (command.count("--svg") > 0) {
    SheetLabels labels;
    labels.fixTime = timeText(w.fixTime);
    for (const LoggedSight& s : w.sights) labels.lines.push_back(sheetLabel(s));
    const std::string failed = replaceFile(a.svg, plottingSheetSvg(w.result, labels));
    if (!failed.empty()) {
      err << "meridex fix: --svg: cannot write " << quoted(a.svg) << ": " << failed << '\n';
      status = statusBadInput;
    }
  }
  // Output that does not arrive is reported by the command line's own check.
  if (a.json) {
    out << fixJson(w).dump(2) << '\n';
  } else {
    if (a.verbose) printForms(w, out);
    for (const std::string& line : fixLines(w)) out << line << '\n';
  }
  return status;
}

}  // namespace meridex::cli
