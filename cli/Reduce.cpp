#include "cli/Reduce.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "cli/AngleText.h"
#include "cli/InputText.h"
#include "forms/WorkForm.h"
#include "nav/sight/Reduction.h"
#include "nav/table/Lookups.h"

namespace meridex::cli {

std::optional<double> numberFrom(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (first == last || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// "0.1 to 60": the shortest texts of the two limits, "." whatever the
// locale.
std::string limitsText(double lowest, double highest) {
  char buffer[64];
  const auto text = [&](double value) {
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
  };
  return text(lowest) + " to " + text(highest);
}

// One angle option: the parsed angle, or the error line naming the option.
struct AngleOption {
  bool ok = false;
  SignedAngle angle;
};

AngleOption readAngle(const char* option, const std::optional<std::string>& text, AngleKind kind,
                      std::string& error) {
  if (!text) {
    error = std::string(option) + ": missing; expected " + angleExamples(kind);
    return {};
  }
  const AngleParse parse = parseAngle(*text, kind);
  if (!parse.ok) {
    error = std::string(option) + ": " + parse.error;
    return {};
  }
  return {true, parse.angle};
}

}  // namespace

std::string applySettings(const SettingOptions& options, CliSettings& settings) {
  for (const std::string& which : options.interpolate) {
    if (which == "R" || which == "r") {
      settings.interpolate.r = true;
    } else if (which == "Hc" || which == "hc" || which == "HC") {
      settings.interpolate.hc = true;
    } else {
      return "--interpolate: expected R (A(R) to B(R)) or Hc (A(Hc) to B(Hc)), got " + quotedInput(which);
    }
  }
  if (options.incrementMinutes) {
    const std::optional<double> minutes = numberFrom(*options.incrementMinutes);
    if (!minutes || !(*minutes >= smallestAngleIncrementMinutes && *minutes <= largestAngleIncrementMinutes)) {
      return "--increment: expected the table angle increment in minutes, " +
             limitsText(smallestAngleIncrementMinutes, largestAngleIncrementMinutes) + ", got " +
             quotedInput(*options.incrementMinutes);
    }
    settings.angleIncrementMinutes = *minutes;
    settings.table.angleIncrementDegrees = settings.angleIncrementMinutes / 60;
  }
  if (options.places) {
    const std::string& text = *options.places;
    const std::size_t comma = text.find(',');
    // Blanks around either number are taken, as in angles ("6, 2").
    const auto trimmed = [](std::string_view part) {
      const std::size_t first = part.find_first_not_of(" \t");
      if (first == std::string_view::npos) return std::string_view();
      return part.substr(first, part.find_last_not_of(" \t") - first + 1);
    };
    const std::string expected =
        "--places: expected SIGNIFICANT,DECIMALS such as 6,2 (significant places " +
        limitsText(fewestSignificantPlaces, mostSignificantPlaces) + ", decimal places " +
        limitsText(fewestMaxDecimalPlaces, mostMaxDecimalPlaces) + ", 0 for the published rule), got " +
        quotedInput(text);
    if (comma == std::string::npos) return expected;
    const std::optional<double> significant = numberFrom(trimmed(std::string_view(text).substr(0, comma)));
    const std::optional<double> decimals = numberFrom(trimmed(std::string_view(text).substr(comma + 1)));
    if (!significant || !decimals || *significant < fewestSignificantPlaces ||
        *significant > mostSignificantPlaces || *decimals < fewestMaxDecimalPlaces ||
        *decimals > mostMaxDecimalPlaces) {
      return expected;
    }
    settings.table.significantPlaces = *significant;
    settings.table.maxDecimalPlaces = *decimals;
  }
  return {};
}

// The sight as the console's entry builds it from the same numbers, by the
// core's one builder: each angle is |degrees + minutes / 60| with its name,
// the sign of a written angle having already become its name.
RequestBuild buildRequest(const SightOptions& options, const SettingOptions& settings) {
  RequestBuild build;
  ReduceRequest& r = build.request;
  build.error = applySettings(settings, r.settings);
  if (!build.error.empty()) return build;

  // The kind by what is given.
  const bool anyOfOne = options.ho || options.gha || options.lon;
  if (options.t && options.lha) {
    build.error = "--t, --lha: give one hour angle, --t (meridian angle) or --lha, not both";
    return build;
  }
  if (anyOfOne && (options.t || options.lha)) {
    build.error = std::string(options.t ? "--t" : "--lha") +
                  ": not with --ho, --gha and --lon, which work a sight by intercept";
    return build;
  }
  if (!anyOfOne && !options.t && !options.lha) {
    build.error =
        "missing the hour angle: give --ho, --gha and --lon (by intercept), --t (meridian angle) or --lha";
    return build;
  }
  r.kind = anyOfOne ? SightKind::intercept : (options.t ? SightKind::meridianAngle : SightKind::localHourAngle);

  std::string& error = build.error;
  const AngleOption lat = readAngle("--lat", options.lat, AngleKind::latitude, error);
  if (!lat.ok) return build;
  const AngleOption dec = readAngle("--dec", options.dec, AngleKind::declination, error);
  if (!dec.ok) return build;

  if (r.kind == SightKind::intercept) {
    const AngleOption ho = readAngle("--ho", options.ho, AngleKind::altitude, error);
    if (!ho.ok) return build;
    const AngleOption gha = readAngle("--gha", options.gha, AngleKind::hourAngle, error);
    if (!gha.ok) return build;
    const AngleOption lon = readAngle("--lon", options.lon, AngleKind::longitude, error);
    if (!lon.ok) return build;
    r.sight = interceptSight(lat.angle, dec.angle, ho.angle, {gha.angle.degrees, gha.angle.minutes}, lon.angle);
  } else if (r.kind == SightKind::meridianAngle) {
    const AngleOption t = readAngle("--t", options.t, AngleKind::meridianAngle, error);
    if (!t.ok) return build;
    r.sight = meridianAngleSight(lat.angle, dec.angle, t.angle);
  } else {
    const AngleOption lha = readAngle("--lha", options.lha, AngleKind::hourAngle, error);
    if (!lha.ok) return build;
    r.sight = localHourAngleSight(lat.angle, dec.angle, {lha.angle.degrees, lha.angle.minutes});
  }
  build.ok = true;
  build.error.clear();
  return build;
}

// Printed in three parts, each on a cleared screen, so that no part can
// scroll the screen even when wide fields (logs of a million or more) make
// a line wrap: the echo lines, the form, the ending.
void appendReduceLines(const ReduceRequest& request, OffscreenConsole& offscreen, std::string& out) {
  const CliSettings& settings = request.settings;
  const Reduction reduction = reduceSight(request.sight, request.kind, settings.table, settings.interpolate);
  offscreen.appendLines([&](Console& console) { printEchoLines(console, request.sight, request.kind); }, out);
  offscreen.appendLines(
      [&](Console& console) {
        printWorkForm(console, settings.table, settings.interpolate, request.sight, reduction.solution);
      },
      out);
  offscreen.appendLines([&](Console& console) { printFormEnding(console, reduction); }, out);
}

std::vector<std::string> reduceLines(const ReduceRequest& request, OffscreenConsole& offscreen) {
  const CliSettings& settings = request.settings;
  const Reduction reduction = reduceSight(request.sight, request.kind, settings.table, settings.interpolate);
  std::vector<std::string> out =
      offscreen.lines([&](Console& console) { printEchoLines(console, request.sight, request.kind); });
  for (const std::vector<std::string>& part : {
           offscreen.lines([&](Console& console) {
             printWorkForm(console, settings.table, settings.interpolate, request.sight, reduction.solution);
           }),
           offscreen.lines([&](Console& console) { printFormEnding(console, reduction); }),
       }) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

double interceptMilesOf(const ReduceRequest& request) {
  if (request.kind != SightKind::intercept) return 0;
  const AgetonSolution a = solveAgeton(request.sight, request.settings.table, request.settings.interpolate);
  return computeLineOfPosition(request.sight, a.hc, a.zn).intercept * 60;
}

namespace {

// A number for JSON: a whole value as an integer (6, not 6.0), any other
// as a double.
nlohmann::ordered_json jsonNumber(double value) {
  constexpr double exactIntegers = 9007199254740992.0;  // 2^53
  if (value == std::floor(value) && std::fabs(value) < exactIntegers) {
    return static_cast<long long>(value);
  }
  return value;
}

}  // namespace

nlohmann::ordered_json reduceJson(const ReduceRequest& request) {
  using json = nlohmann::ordered_json;
  const CliSettings& cli = request.settings;
  const TableSettings& settings = cli.table;
  const Sight& s = request.sight;
  const bool byIntercept = request.kind == SightKind::intercept;
  const AgetonSolution a = solveAgeton(s, settings, cli.interpolate);

  json out;
  out["command"] = static_cast<int>(request.kind);
  out["settings"] = {
      {"angleIncrementMinutes", cli.angleIncrementMinutes},
      {"significantPlaces", jsonNumber(settings.significantPlaces)},
      {"maxDecimalPlaces", jsonNumber(settings.maxDecimalPlaces)},
      {"interpolateR", cli.interpolate.r},
      {"interpolateHc", cli.interpolate.hc},
  };
  json sight = {
      {"lat", s.lat}, {"latName", s.latName}, {"dec", s.dec}, {"decName", s.decName},
      {"localHourAngle", s.localHourAngle}, {"t", s.t}, {"tName", s.tName},
  };
  if (byIntercept) {
    sight["ho"] = s.ho;
    sight["greenwichHourAngle"] = s.greenwichHourAngle;
    sight["lon"] = s.lon;
    sight["lonName"] = s.lonName;
  }
  out["sight"] = sight;
  out["solution"] = {
      {"aT", a.aT}, {"aDec", a.aDec}, {"bDec", a.bDec}, {"aR", a.aR},
      // R, the table angle of A(R), whose row gives B(R).
      {"r", a.r},
      {"bR", a.bR}, {"aK", a.aK}, {"k", a.k}, {"kName", a.kName}, {"kl", a.kl},
      {"klQuadrant", a.klQuadrant}, {"bKL", a.bKL}, {"aHc", a.aHc}, {"hc", a.hc},
      {"hcBelow", a.hcBelow}, {"bHc", a.bHc}, {"aZ", a.aZ}, {"zTable", a.zTable}, {"z", a.z},
      {"zn", a.zn},
  };
  if (byIntercept) {
    const LineOfPosition lop = computeLineOfPosition(s, a.hc, a.zn);
    out["lineOfPosition"] = {
        {"intercept", lop.intercept},
        {"interceptMiles", lop.intercept * 60},
        {"toward", lop.toward},
        {"direction", lop.toward ? "Toward" : "Away"},
        {"backAzimuth", lop.backAzimuth},
        {"dLat", lop.dLat},
        {"dDep", lop.dDep},
        {"dLon", lop.dLon},
        {"epLatitude", lop.epLatitude},
        {"epLatName", lop.epLatName},
        {"epLongitude", lop.epLongitude},
        {"epLonName", lop.epLonName},
        {"gpDeclination", lop.gpDeclination},
        {"gpLongitude", lop.gpLongitude},
        {"altitudeAtEp", lop.altitudeAtEp},
        {"lopError", lop.lopError},
        {"lopErrorMiles", lop.lopError * 60},
    };
  }
  const Verification v = verifySight(s);
  out["verification"] = {{"hc", v.hc}, {"z", v.z}, {"zn", v.zn}};
  return out;
}

// The warning for a line of position far from the DR, in one line without
// the command's name; empty for a sight worked from t or the LHA and for an
// intercept within a day's run of a ship.
std::string interceptWarning(const ReduceRequest& request) {
  if (request.kind != SightKind::intercept) return {};
  const double miles = std::fabs(interceptMilesOf(request));
  if (!(miles > farInterceptMiles)) return {};
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, miles, std::chars_format::fixed, 1);
  return "warning: intercept " + std::string(text, written.ptr) + " NM: check the DR, the time and the body";
}

namespace {

// Writes JSON text as nlohmann::json's dump() without indent writes it, for
// the values a reduction gives: numbers by the library's own shortest
// round-trip digits, a value that is not finite as null.
class JsonLine {
 public:
  explicit JsonLine(std::string& out) : out_(out) {}

  void open() {
    out_ += '{';
    first_ = true;
  }
  void close() {
    out_ += '}';
    first_ = false;
  }
  // The key of the next member, and the member's object opened.
  void object(std::string_view key) {
    name(key);
    open();
  }
  void member(std::string_view key, double value) {
    name(key);
    number(value);
  }
  void member(std::string_view key, long long value) {
    name(key);
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, written.ptr);
  }
  void member(std::string_view key, int value) { member(key, static_cast<long long>(value)); }
  void member(std::string_view key, bool value) {
    name(key);
    out_ += value ? "true" : "false";
  }
  void member(std::string_view key, std::string_view value) {
    name(key);
    string(value);
  }
  void member(std::string_view key, const char* value) { member(key, std::string_view(value)); }
  void member(std::string_view key, const std::string& value) { member(key, std::string_view(value)); }

 private:
  // The keys are the writer's own names, which need no escape.
  void name(std::string_view key) {
    out_.append(first_ ? "\"" : ",\"");
    first_ = false;
    out_.append(key);
    out_.append("\":");
  }
  void number(double value) {
    if (!std::isfinite(value)) {
      out_ += "null";
      return;
    }
    char buffer[64];
    char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, end);
  }
  // A string as the library escapes it without ensure_ascii: the quote, the
  // backslash and the control characters escaped, every other byte as it
  // is (the reduction's names are short ASCII words).
  void string(std::string_view text) {
    const auto plain = [](char c) { return static_cast<unsigned char>(c) > 0x1F && c != '"' && c != '\\'; };
    if (std::all_of(text.begin(), text.end(), plain)) {
      out_ += '"';
      out_.append(text);
      out_ += '"';
      return;
    }
    out_ += '"';
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          if (byte <= 0x1F) {
            static constexpr char hex[] = "0123456789abcdef";
            out_ += "\\u00";
            out_ += hex[byte >> 4];
            out_ += hex[byte & 0xF];
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  std::string& out_;
  bool first_ = true;
};

// The member of a number jsonNumber would give: a whole value as an
// integer, any other as a double.
void wholeOrDouble(JsonLine& json, std::string_view key, double value) {
  constexpr double exactIntegers = 9007199254740992.0;  // 2^53
  if (value == std::floor(value) && std::fabs(value) < exactIntegers) {
    json.member(key, static_cast<long long>(value));
  } else {
    json.member(key, value);
  }
}

}  // namespace

// Member for member in the order of reduceJson; a test holds the two texts
// equal.
void appendReduceJsonLine(const ReduceRequest& request, std::string& out, long lineNumber) {
  const CliSettings& cli = request.settings;
  const TableSettings& settings = cli.table;
  const Sight& s = request.sight;
  const bool byIntercept = request.kind == SightKind::intercept;
  const AgetonSolution a = solveAgeton(s, settings, cli.interpolate);

  JsonLine json(out);
  json.open();
  if (lineNumber > 0) json.member("line", static_cast<long long>(lineNumber));
  json.member("command", static_cast<int>(request.kind));
  json.object("settings");
  json.member("angleIncrementMinutes", cli.angleIncrementMinutes);
  wholeOrDouble(json, "significantPlaces", settings.significantPlaces);
  wholeOrDouble(json, "maxDecimalPlaces", settings.maxDecimalPlaces);
  json.member("interpolateR", cli.interpolate.r);
  json.member("interpolateHc", cli.interpolate.hc);
  json.close();
  json.object("sight");
  json.member("lat", s.lat);
  json.member("latName", s.latName);
  json.member("dec", s.dec);
  json.member("decName", s.decName);
  json.member("localHourAngle", s.localHourAngle);
  json.member("t", s.t);
  json.member("tName", s.tName);
  if (byIntercept) {
    json.member("ho", s.ho);
    json.member("greenwichHourAngle", s.greenwichHourAngle);
    json.member("lon", s.lon);
    json.member("lonName", s.lonName);
  }
  json.close();
  json.object("solution");
  json.member("aT", a.aT);
  json.member("aDec", a.aDec);
  json.member("bDec", a.bDec);
  json.member("aR", a.aR);
  json.member("r", a.r);
  json.member("bR", a.bR);
  json.member("aK", a.aK);
  json.member("k", a.k);
  json.member("kName", a.kName);
  json.member("kl", a.kl);
  json.member("klQuadrant", a.klQuadrant);
  json.member("bKL", a.bKL);
  json.member("aHc", a.aHc);
  json.member("hc", a.hc);
  json.member("hcBelow", a.hcBelow);
  json.member("bHc", a.bHc);
  json.member("aZ", a.aZ);
  json.member("zTable", a.zTable);
  json.member("z", a.z);
  json.member("zn", a.zn);
  json.close();
  if (byIntercept) {
    const LineOfPosition lop = computeLineOfPosition(s, a.hc, a.zn);
    json.object("lineOfPosition");
    json.member("intercept", lop.intercept);
    json.member("interceptMiles", lop.intercept * 60);
    json.member("toward", lop.toward);
    json.member("direction", lop.toward ? "Toward" : "Away");
    json.member("backAzimuth", lop.backAzimuth);
    json.member("dLat", lop.dLat);
    json.member("dDep", lop.dDep);
    json.member("dLon", lop.dLon);
    json.member("epLatitude", lop.epLatitude);
    json.member("epLatName", lop.epLatName);
    json.member("epLongitude", lop.epLongitude);
    json.member("epLonName", lop.epLonName);
    json.member("gpDeclination", lop.gpDeclination);
    json.member("gpLongitude", lop.gpLongitude);
    json.member("altitudeAtEp", lop.altitudeAtEp);
    json.member("lopError", lop.lopError);
    json.member("lopErrorMiles", lop.lopError * 60);
    json.close();
  }
  const Verification v = verifySight(s);
  json.object("verification");
  json.member("hc", v.hc);
  json.member("z", v.z);
  json.member("zn", v.zn);
  json.close();
  json.close();
}

}  // namespace meridex::cli
