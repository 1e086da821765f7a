#include "cli/Compass.h"

#include <sys/stat.h>

#include <cmath>
#include <istream>
#include <memory>
#include <ostream>

#include <CLI/CLI.hpp>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/InputFile.h"
#include "cli/InputText.h"
#include "cli/LineOptions.h"
#include "cli/LineWords.h"
#include "cli/OutputFile.h"
#include "cli/Plan.h"
#include "cli/Reduce.h"
#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "plot/DeviationCard.h"
#include "report/CompassReport.h"
#include "report/Warnings.h"

namespace meridex::cli {

namespace {

constexpr const char* commandName = "meridex compass";
constexpr int statusOkay = 0;
constexpr int statusBadLine = 1;
constexpr int statusRefused = 2;
constexpr double highestEyeMetres = 100;
constexpr double mostVariation = 180;
constexpr double mostDeviation = 90;

// The text without the blanks around it.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The text without a degree sign at its end ("250.0°" -> "250.0").
std::string_view withoutDegreeSign(std::string_view text) {
  constexpr std::string_view degree = "\u00b0";
  if (text.size() >= degree.size() && text.substr(text.size() - degree.size()) == degree) {
    text.remove_suffix(degree.size());
  }
  return trimmed(text);
}

// A parsed angle as signed decimal degrees: south and west negative.
double signedDegrees(const SignedAngle& a) {
  const double magnitude = a.degrees + a.minutes / 60;
  return a.name == "S" || a.name == "W" || a.name == "-" ? -magnitude : magnitude;
}

Parsed<double> parseCoordinate(std::string_view option, std::string_view text, AngleKind kind) {
  const AngleParse a = parseAngle(text, kind);
  if (!a.ok) return Parsed<double>::failed(std::string(option) + ": " + a.error);
  return Parsed<double>::ok(signedDegrees(a.angle));
}

Parsed<int> parseBody(std::string_view option, std::string_view text) {
  const BodyLookup found = findBody(text);
  if (found.status != BodyLookupStatus::found) {
    std::string nearest;
    for (const std::string& n : found.nearestNames) nearest += (nearest.empty() ? "" : ", ") + n;
    return Parsed<int>::failed(std::string(option) + ": expected an almanac body or star number (as Sun, Kochab, " +
                               "38), got " + quotedInput(text) + (nearest.empty() ? "" : "; nearest: " + nearest));
  }
  if (bodyInfo(found.bodyIndex).kind == BodyKind::aries) {
    return Parsed<int>::failed(std::string(option) + ": Aries is a point of the sky, not a body to take a " +
                               "bearing of, got " + quotedInput(text));
  }
  return Parsed<int>::ok(found.bodyIndex);
}

Parsed<UtcInstant> parseTime(std::string_view option, std::string_view text) {
  const ParsedTime t = parseUtcTime(text);
  if (t.status != TimeStatus::ok) return Parsed<UtcInstant>::failed(std::string(option) + ": " + t.error);
  return Parsed<UtcInstant>::ok(t.utc);
}

// A file --svg may replace: none yet, or a regular file (never a link, a
// FIFO or a device).
bool replaceableFile(const std::string& path) {
  struct stat s {};
  if (lstat(path.c_str(), &s) != 0) return true;
  return S_ISREG(s.st_mode);
}

}  // namespace

Parsed<double> parseCompassDegrees(std::string_view option, std::string_view text, std::string_view what) {
  const std::string_view number = withoutDegreeSign(trimmed(text));
  const std::optional<double> value = number.empty() ? std::nullopt : numberFrom(number);
  if (!value || !std::isfinite(*value) || *value < 0 || *value > 360 || number.front() == '+' ||
      number.front() == '-') {
    return Parsed<double>::failed(std::string(option) + ": expected " + std::string(what) +
                                  " in degrees, 0 to 360 (such as 250 or 250.0\u00b0), got " + quotedInput(text));
  }
  return Parsed<double>::ok(*value == 360 ? 0 : *value);
}

Parsed<double> parseEastWest(std::string_view option, std::string_view text, double most) {
  std::string_view rest = trimmed(text);
  double sign = 0;
  if (!rest.empty() && (rest.back() == 'E' || rest.back() == 'e' || rest.back() == 'W' || rest.back() == 'w')) {
    sign = rest.back() == 'E' || rest.back() == 'e' ? 1 : -1;
    rest.remove_suffix(1);
  }
  rest = withoutDegreeSign(trimmed(rest));
  const bool signedNumber = !rest.empty() && (rest.front() == '+' || rest.front() == '-');
  const bool plus = signedNumber && rest.front() == '+';
  if (plus) rest.remove_prefix(1);
  const bool twoSigns = !rest.empty() && (rest.front() == '+' || (plus && rest.front() == '-'));
  const std::optional<double> value =
      rest.empty() || twoSigns || (signedNumber && sign != 0) ? std::nullopt : numberFrom(rest);
  if (!value || !std::isfinite(*value) || std::fabs(*value) > most) {
    char range[32];
    std::snprintf(range, sizeof range, "%g", most);
    return Parsed<double>::failed(std::string(option) + ": expected degrees east or west, at most " + range +
                                  " (such as 6.5W, 6.5 E or -6.5 for west), got " + quotedInput(text));
  }
  return Parsed<double>::ok(sign == 0 ? *value : sign * *value);
}

SwingFile readSwingFile(std::istream& in, const SwingDefaults& defaults) {
  SwingFile file;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    auto fail = [&](const std::string& message) { file.errors.push_back(where + message); };
    const LineWords words = splitLineWords(text);
    if (words.status != LineWordsStatus::ok) {
      fail(words.error);
      continue;
    }
    if (words.words.empty()) continue;
    std::optional<std::string> heading, body, time, bearing, deviation, lat, lon, variation;
    const LineOption options[] = {{"--heading", &heading}, {"--body", &body},         {"--time", &time},
                                  {"--bearing", &bearing}, {"--deviation", &deviation}, {"--lat", &lat},
                                  {"--lon", &lon},         {"--variation", &variation}};
    std::vector<std::string> interpolate;
    const std::string error = readLineOptions(words.words, options, interpolate, commandName);
    if (!error.empty()) {
      fail(error);
      continue;
    }
    if (!interpolate.empty()) {
      fail("unknown option --interpolate (meridex compass --help lists the options)");
      continue;
    }
    SwingLine line;
    line.line = number;
    if (!heading) {
      fail("--heading: missing; expected the ship's compass heading in degrees, 0 to 360");
      continue;
    }
    const Parsed<double> h = parseCompassDegrees("--heading", *heading, "the ship's compass heading");
    if (!h) {
      fail(h.error);
      continue;
    }
    line.compassHeading = *h;
    if (deviation) {
      const char* extra = body ? "--body" : time ? "--time" : bearing ? "--bearing" : nullptr;
      if (extra != nullptr) {
        fail(std::string(extra) + ": not with --deviation (a deviation found otherwise needs no body)");
        continue;
      }
      const Parsed<double> d = parseEastWest("--deviation", *deviation, mostDeviation);
      if (!d) {
        fail(d.error);
        continue;
      }
      line.deviation = *d;
      file.lines.push_back(line);
      continue;
    }
    if (!bearing) {
      fail("--bearing: missing; expected the compass bearing of the body (or --deviation found otherwise)");
      continue;
    }
    const Parsed<double> b = parseCompassDegrees("--bearing", *bearing, "the compass bearing of the body");
    if (!b) {
      fail(b.error);
      continue;
    }
    line.bearing = *b;
    const std::optional<std::string>& bodyText = body ? body : defaults.body;
    const std::optional<std::string>& timeText = time ? time : defaults.time;
    const std::optional<std::string>& latText = lat ? lat : defaults.lat;
    const std::optional<std::string>& lonText = lon ? lon : defaults.lon;
    const std::optional<std::string>& variationText = variation ? variation : defaults.variation;
    if (!bodyText) {
      fail("--body: missing; expected the body whose bearing was taken, as Sun or Sirius");
      continue;
    }
    if (!timeText) {
      fail("--time: missing; expected the time of the bearing, as 2026-06-21T16:00:00Z");
      continue;
    }
    if (!latText || !lonText) {
      fail(std::string(latText ? "--lon" : "--lat") + ": missing; give the position on the line or the command");
      continue;
    }
    const Parsed<int> bodyIndex = parseBody("--body", *bodyText);
    const Parsed<UtcInstant> t = parseTime("--time", *timeText);
    const Parsed<double> la = parseCoordinate("--lat", *latText, AngleKind::latitude);
    const Parsed<double> lo = parseCoordinate("--lon", *lonText, AngleKind::longitude);
    const Parsed<double> v = variationText ? parseEastWest("--variation", *variationText, mostVariation)
                                           : Parsed<double>::ok(0);
    if (!bodyIndex || !t || !la || !lo || !v) {
      fail(!bodyIndex ? bodyIndex.error : !t ? t.error : !la ? la.error : !lo ? lo.error : v.error);
      continue;
    }
    line.bodyIndex = *bodyIndex;
    line.time = *t;
    line.position = {*la, *lo};
    if (variationText) line.variation.given = *v;
    file.lines.push_back(line);
  }
  return file;
}

namespace {

struct CompassArguments {
  std::string body, time, lat, lon, bearing, heading, variation, date, height, file, svg;
  bool amplitude = false, rising = false, setting = false, swing = false, json = false;
  bool precise = false;
};

// What runs one check once its options are read.
class CompassRun {
 public:
  CompassRun(const CLI::App& command, const CompassArguments& a, CommandStreams& io)
      : command_(command), a_(a), io_(io) {}

  int run() {
    if (a_.amplitude && a_.swing) return usage("--swing: not with --amplitude");
    if (a_.swing) return swing();
    for (const char* option : {"--file", "--svg"}) {
      if (given(option)) return usage(std::string(option) + ": only with --swing");
    }
    if (a_.amplitude) return amplitude();
    for (const char* option : {"--date", "--rising", "--setting", "--height"}) {
      if (given(option)) return usage(std::string(option) + ": only with --amplitude");
    }
    return check();
  }

 private:
  bool given(const char* option) const { return command_.count(option) > 0; }

  int usage(const std::string& message) {
    io_.err << commandName << ": " << message << '\n';
    return statusRefused;
  }

  void warn(const Warnings& warnings) {
    report::printWarnings(io_.err, commandName, warnings, io_.notation);
  }

  void print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) io_.out << line << '\n';
  }

  // The position, the body, the bearing, heading and variation common to
  // a check and an amplitude; false with the error said.
  bool readCommon(GeoPoint& position, int& bodyIndex, std::optional<double>& bearing,
                  std::optional<double>& heading, VariationChoice& variation, int& status) {
    status = statusRefused;
    if (!given("--body")) return usage("--body: missing; expected the body, as Sun, Moon, Venus or Sirius"), false;
    if (!given("--lat")) {
      return usage("--lat: missing; expected the latitude, " + angleExamples(AngleKind::latitude)), false;
    }
    if (!given("--lon")) {
      return usage("--lon: missing; expected the longitude, " + angleExamples(AngleKind::longitude)), false;
    }
    const Parsed<int> b = parseBody("--body", a_.body);
    if (!b) return usage(b.error), false;
    const Parsed<double> lat = parseCoordinate("--lat", a_.lat, AngleKind::latitude);
    if (!lat) return usage(lat.error), false;
    const Parsed<double> lon = parseCoordinate("--lon", a_.lon, AngleKind::longitude);
    if (!lon) return usage(lon.error), false;
    bodyIndex = *b;
    position = {*lat, *lon};
    if (given("--bearing")) {
      const Parsed<double> v = parseCompassDegrees("--bearing", a_.bearing, "the compass bearing of the body");
      if (!v) return usage(v.error), false;
      bearing = *v;
    }
    if (given("--heading")) {
      if (!bearing) return usage("--heading: only with --bearing (the deviation is found from a bearing)"), false;
      const Parsed<double> v = parseCompassDegrees("--heading", a_.heading, "the ship's compass heading");
      if (!v) return usage(v.error), false;
      heading = *v;
    }
    if (given("--variation")) {
      if (!bearing) return usage("--variation: only with --bearing"), false;
      const Parsed<double> v = parseEastWest("--variation", a_.variation, mostVariation);
      if (!v) return usage(v.error), false;
      variation.given = *v;
    }
    return true;
  }

  int refused(CompassStatus status, int bodyIndex, double hc, const std::string& date) {
    std::string message = report::compassRefusalText(status, bodyIndex, hc, io_.notation);
    if (status == CompassStatus::variationOutsideModel) message += ", not " + date;
    return usage(message);
  }

  // The almanac's models: --precise, or the navigational ones.
  AlmanacModel model() const { return a_.precise ? AlmanacModel::precise : AlmanacModel::navigational; }

  int check() {
    CompassCheckRequest request;
    int status = statusRefused;
    if (!readCommon(request.position, request.bodyIndex, request.bearing, request.compassHeading,
                    request.variation, status)) {
      return status;
    }
    if (!given("--time")) return usage("--time: missing; expected the time of the bearing, as 2026-06-21T16:00Z");
    const Parsed<UtcInstant> t = parseTime("--time", a_.time);
    if (!t) return usage(t.error);
    request.time = *t;
    request.model = model();
    const CompassCheckResult result = checkCompass(request);
    if (result.status != CompassStatus::ok) {
      return refused(result.status, request.bodyIndex, result.body.hc, isoText(request.time).substr(0, 10));
    }
    if (a_.json) {
      io_.out << report::compassCheckJson(request, result, io_.notation).dump(2) << '\n';
    } else {
      print(report::compassCheckLines(request, result, io_.notation));
    }
    warn(result.warnings);
    return statusOkay;
  }

  int amplitude() {
    AmplitudeRequest request;
    int status = statusRefused;
    if (given("--time")) return usage("--time: not with --amplitude, which finds the time from --date");
    if (!readCommon(request.position, request.bodyIndex, request.bearing, request.compassHeading,
                    request.variation, status)) {
      return status;
    }
    if (a_.rising && a_.setting) return usage("--setting: not with --rising; give one");
    request.event = a_.setting ? HorizonEvent::setting : HorizonEvent::rising;
    if (!given("--date")) return usage("--date: missing; expected the zone date at the position, as 2026-12-24");
    const ParsedTime d = parseUtcDate(a_.date);
    if (d.status != TimeStatus::ok) return usage("--date: " + d.error);
    if (given("--height")) {
      const std::string_view text = trimmed(a_.height);
      const std::optional<double> h = text.empty() ? std::nullopt : numberFrom(text);
      if (!h || !(*h >= 0) || *h > highestEyeMetres) {
        return usage("--height: expected the height of eye in metres, 0 to 100, got " + quotedInput(a_.height));
      }
      request.heightMetres = *h;
    }
    report::AmplitudeDay day;
    day.date = isoText(d.utc).substr(0, 10);
    day.zoneHours = zoneOfLongitude(request.position.lon);
    request.dayStart = addSeconds(d.utc, -day.zoneHours * 3600);
    request.model = model();
    const AmplitudeResult result = amplitudeCheck(request);
    if (result.status == CompassStatus::almanacOutOfRange) {
      return usage("--date: the day in zone " + std::to_string(static_cast<int>(day.zoneHours)) +
                   " runs outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
                   std::to_string(lastAlmanacYear));
    }
    if (result.status == CompassStatus::noRiseOrSet) {
      return usage(report::noRiseOrSetText(request.bodyIndex, request.event, day.date, request.position,
                                           io_.notation));
    }
    if (result.status != CompassStatus::ok) return refused(result.status, request.bodyIndex, 0, day.date);
    if (a_.json) {
      io_.out << report::amplitudeJson(request, result, io_.notation).dump(2) << '\n';
    } else {
      print(report::amplitudeLines(request, result, day, io_.notation));
    }
    warn(result.warnings);
    return statusOkay;
  }

  int swing() {
    for (const char* option : {"--bearing", "--heading", "--date", "--rising", "--setting", "--height"}) {
      if (given(option)) return usage(std::string(option) + ": not with --swing (each line of --file gives its own)");
    }
    if (!given("--file")) return usage("--file: missing; --swing reads one heading a line from FILE (or - for input)");
    SwingDefaults defaults;
    auto take = [&](const char* option, const std::string& value) {
      return given(option) ? std::optional<std::string>(value) : std::nullopt;
    };
    defaults.body = take("--body", a_.body);
    defaults.time = take("--time", a_.time);
    defaults.lat = take("--lat", a_.lat);
    defaults.lon = take("--lon", a_.lon);
    defaults.variation = take("--variation", a_.variation);
    // The command line's own values are checked once, before the file.
    if (defaults.body) {
      if (const Parsed<int> b = parseBody("--body", *defaults.body); !b) return usage(b.error);
    }
    if (defaults.time) {
      if (const Parsed<UtcInstant> t = parseTime("--time", *defaults.time); !t) return usage(t.error);
    }
    if (defaults.lat) {
      if (const Parsed<double> v = parseCoordinate("--lat", *defaults.lat, AngleKind::latitude); !v) {
        return usage(v.error);
      }
    }
    if (defaults.lon) {
      if (const Parsed<double> v = parseCoordinate("--lon", *defaults.lon, AngleKind::longitude); !v) {
        return usage(v.error);
      }
    }
    if (defaults.variation) {
      if (const Parsed<double> v = parseEastWest("--variation", *defaults.variation, mostVariation); !v) {
        return usage(v.error);
      }
    }
    return readInputFile(a_.file, io_.in, io_.err, commandName, [&](std::istream& in) {
      return workSwingFile(in, defaults);
    });
  }

  int workSwingFile(std::istream& in, const SwingDefaults& defaults) {
    SwingFile file = readSwingFile(in, defaults);
    for (SwingLine& line : file.lines) line.model = model();
    int status = statusOkay;
    for (const std::string& error : file.errors) {
      io_.err << commandName << ": " << error << '\n';
      status = statusBadLine;
    }
    const SwingResult result = workSwing(file.lines);
    for (const SwingRefusal& r : result.refused) {
      int bodyIndex = 1;
      UtcInstant time;
      for (const SwingLine& line : file.lines) {
        if (line.line == r.line) {
          bodyIndex = line.bodyIndex;
          time = line.time;
        }
      }
      std::string message = report::compassRefusalText(r.status, bodyIndex, r.hc, io_.notation);
      if (r.status == CompassStatus::variationOutsideModel) message += ", not " + isoText(time).substr(0, 10);
      io_.err << commandName << ": line " << r.line << ": " << message << '\n';
      status = statusBadLine;
    }
    if (result.fit.status != DeviationFitStatus::ok) {
      io_.err << commandName << ": --file: no heading to fit\n";
      return statusBadLine;
    }
    if (a_.json) {
      io_.out << report::swingJson(result, io_.notation).dump(2) << '\n';
    } else {
      print(report::swingLines(result, io_.notation));
    }
    warn(result.warnings);
    if (given("--svg")) {
      const std::string shown = quotedInput(a_.svg, fileNameCharacters);
      if (!replaceableFile(a_.svg)) {
        io_.err << commandName << ": --svg: " << shown << " is not a regular file; it is left as it is\n";
        return statusBadLine;
      }
      const std::string error = replaceFile(a_.svg, deviationCardSvg(result));
      if (!error.empty()) {
        io_.err << commandName << ": --svg: cannot write " << shown << ": " << error << '\n';
        return statusBadLine;
      }
    }
    return status;
  }

  const CLI::App& command_;
  const CompassArguments& a_;
  CommandStreams& io_;
};

}  // namespace

CommandRun defineCompass(CLI::App& compass) {
  auto a = std::make_shared<CompassArguments>();
  compass.add_option("--body", a->body, "the body, e.g. Sun, Moon, Venus, Sirius (or a star's number)")
      ->type_name("NAME");
  compass.add_option("--time", a->time, "the time of the bearing, ISO 8601 with its zone")->type_name("TIME");
  compass.add_option("--lat", a->lat, "latitude, e.g. \"41 30 N\"")->type_name("ANGLE");
  compass.add_option("--lon", a->lon, "longitude, e.g. \"70 40 W\"")->type_name("ANGLE");
  compass.add_option("--bearing", a->bearing, "the body's bearing by compass, degrees")->type_name("DEGREES");
  compass.add_option("--heading", a->heading, "the ship's heading by the same compass, degrees")
      ->type_name("DEGREES");
  compass.add_option("--variation", a->variation, "the variation, e.g. 6.5W (default: the WMM2025's)")
      ->type_name("DEGREES");
  compass.add_flag("--amplitude", a->amplitude, "the bearing at rising or setting, on --date");
  compass.add_option("--date", a->date, "with --amplitude: the zone date at the position, YYYY-MM-DD")
      ->type_name("DATE");
  compass.add_flag("--rising", a->rising, "with --amplitude: the body rising (the default)");
  compass.add_flag("--setting", a->setting, "with --amplitude: the body setting");
  compass.add_option("--height", a->height, "with --amplitude: height of eye, metres (default 0)")
      ->type_name("METRES");
  compass.add_flag("--swing", a->swing, "a swing: one heading a line of --file, the coefficients and card");
  compass.add_option("--file", a->file, "with --swing: the headings, from FILE or standard input for -")
      ->type_name("FILE");
  compass.add_option("--svg", a->svg, "with --swing: also write the deviation card as SVG")->type_name("FILE");
  compass.add_flag("--precise", a->precise, preciseHelp);
  compass.add_flag("--json", a->json, "every value as JSON");
  return [a, &compass](CommandStreams& io) { return CompassRun(compass, *a, io).run(); };
}

}  // namespace meridex::cli
