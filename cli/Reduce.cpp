#include "cli/Reduce.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/AngleText.h"
#include "sight/AgetonSolution.h"
#include "sight/Intercept.h"
#include "sight/ObservationEntry.h"
#include "sight/Verification.h"
#include "sight/WorkForm.h"
#include "tables/Lookups.h"
#include "tables/TableCommands.h"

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

std::string limitsText(double lowest, double highest) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g to %g", lowest, highest);
  return buffer;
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

std::string applySettings(const SettingOptions& options, ProgramState& state) {
  for (const std::string& which : options.interpolate) {
    if (which == "R" || which == "r") {
      state.interpolateR = 1;
      state.interpolateRLabel = "ON";
    } else if (which == "Hc" || which == "hc" || which == "HC") {
      state.interpolateHc = 1;
      state.interpolateHcLabel = "ON";
    } else {
      return "--interpolate: expected R (A(R) to B(R)) or Hc (A(Hc) to B(Hc)), got \"" + which + "\"";
    }
  }
  if (options.incrementMinutes) {
    const std::optional<double> minutes = numberFrom(*options.incrementMinutes);
    if (!minutes || !(*minutes >= smallestAngleIncrementMinutes && *minutes <= largestAngleIncrementMinutes)) {
      return "--increment: expected the table angle increment in minutes, " +
             limitsText(smallestAngleIncrementMinutes, largestAngleIncrementMinutes) + ", got \"" +
             *options.incrementMinutes + "\"";
    }
    state.angleIncrementMinutes = *minutes;
    state.angleIncrementDegrees = state.angleIncrementMinutes / 60;
  }
  if (options.places) {
    const std::string& text = *options.places;
    const std::size_t comma = text.find(',');
    const std::string expected =
        "--places: expected SIGNIFICANT,DECIMALS such as 6,2 (significant places " +
        limitsText(fewestSignificantPlaces, mostSignificantPlaces) + ", decimal places " +
        limitsText(fewestMaxDecimalPlaces, mostMaxDecimalPlaces) + ", 0 for the published rule), got \"" +
        text + "\"";
    if (comma == std::string::npos) return expected;
    const std::optional<double> significant = numberFrom(std::string_view(text).substr(0, comma));
    const std::optional<double> decimals = numberFrom(std::string_view(text).substr(comma + 1));
    if (!significant || !decimals || *significant < fewestSignificantPlaces ||
        *significant > mostSignificantPlaces || *decimals < fewestMaxDecimalPlaces ||
        *decimals > mostMaxDecimalPlaces) {
      return expected;
    }
    state.significantPlaces = *significant;
    state.maxDecimalPlaces = *decimals;
    applyMaxDecimalPlaces(state);
  }
  return {};
}

// The sight as the console's entry builds it from the same numbers.
//
// Notes:
//   1. Each angle is |degrees + minutes / 60| with its name, exactly as the
//      console combines the numbers typed at its prompts; the sign of a
//      written angle has already become its name.
//   2. Command 1 derives LHA and t from GHA and the signed longitude,
//      command 2 the LHA from t and its name, command 3 t from the LHA.
RequestBuild buildRequest(const SightOptions& options, const SettingOptions& settings) {
  RequestBuild build;
  ReduceRequest& r = build.request;
  build.error = applySettings(settings, r.state);
  if (!build.error.empty()) return build;

  // The command by what is given.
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
  r.command = anyOfOne ? 1 : (options.t ? 2 : 3);

  std::string& error = build.error;
  const AngleOption lat = readAngle("--lat", options.lat, AngleKind::latitude, error);
  if (!lat.ok) return build;
  const AngleOption dec = readAngle("--dec", options.dec, AngleKind::declination, error);
  if (!dec.ok) return build;
  Sight& s = r.sight;
  r.state.latitude = lat.angle;
  r.state.declination = dec.angle;
  s.lat = angleFromEntry(lat.angle.degrees, lat.angle.minutes);
  s.latName = lat.angle.name;
  s.dec = angleFromEntry(dec.angle.degrees, dec.angle.minutes);
  s.decName = dec.angle.name;

  if (r.command == 1) {
    const AngleOption ho = readAngle("--ho", options.ho, AngleKind::altitude, error);
    if (!ho.ok) return build;
    const AngleOption gha = readAngle("--gha", options.gha, AngleKind::hourAngle, error);
    if (!gha.ok) return build;
    const AngleOption lon = readAngle("--lon", options.lon, AngleKind::longitude, error);
    if (!lon.ok) return build;
    r.state.observedAltitude = ho.angle;
    r.state.gha = {gha.angle.degrees, gha.angle.minutes};
    r.state.longitude = lon.angle;
    s.ho = angleFromEntry(ho.angle.degrees, ho.angle.minutes);
    if (ho.angle.name == "-") s.ho = -s.ho;
    s.greenwichHourAngle = angleFromEntry(gha.angle.degrees, gha.angle.minutes);
    s.lon = angleFromEntry(lon.angle.degrees, lon.angle.minutes);
    s.lonName = lon.angle.name;
    if (s.lonName == "W") s.lon = -s.lon;
    const HourAngles h = hourAnglesFromGha(s.greenwichHourAngle, s.lon);
    s.localHourAngle = h.localHourAngle;
    s.t = h.t;
    s.tName = h.tName;
  } else if (r.command == 2) {
    const AngleOption t = readAngle("--t", options.t, AngleKind::meridianAngle, error);
    if (!t.ok) return build;
    r.state.meridianAngle = t.angle;
    const HourAngles h =
        hourAnglesFromMeridianAngle(angleFromEntry(t.angle.degrees, t.angle.minutes), t.angle.name);
    s.localHourAngle = h.localHourAngle;
    s.t = h.t;
    s.tName = h.tName;
  } else {
    const AngleOption lha = readAngle("--lha", options.lha, AngleKind::hourAngle, error);
    if (!lha.ok) return build;
    r.state.lha = {lha.angle.degrees, lha.angle.minutes};
    const HourAngles h = hourAnglesFromLha(angleFromEntry(lha.angle.degrees, lha.angle.minutes));
    s.localHourAngle = h.localHourAngle;
    s.t = h.t;
    s.tName = h.tName;
  }
  r.state.meridianAngle.name = s.tName;
  build.ok = true;
  build.error.clear();
  return build;
}

// Printed in three parts, each on a cleared screen, so that no part can
// scroll the screen even when wide fields (logs of a million or more) make
// a line wrap: the echo lines, the form, the ending.
std::vector<std::string> reduceLines(const ReduceRequest& request, OffscreenConsole& offscreen) {
  const Sight& sight = request.sight;
  const AgetonSolution solution =
      solveAgeton(sight, tableSettings(request.state), interpolationSwitches(request.state));
  std::vector<std::string> out =
      offscreen.lines([&](Console& console) { printEchoLines(console, sight, request.command); });
  for (const std::vector<std::string>& part : {
           offscreen.lines([&](Console& console) { printWorkForm(console, request.state, sight, solution); }),
           offscreen.lines([&](Console& console) { printFormEnding(console, sight, solution, request.command); }),
       }) {
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

nlohmann::ordered_json reduceJson(const ReduceRequest& request) {
  using json = nlohmann::ordered_json;
  const ProgramState& state = request.state;
  const Sight& s = request.sight;
  const TableSettings settings = tableSettings(state);
  const AgetonSolution a = solveAgeton(s, settings, interpolationSwitches(state));

  json out;
  out["command"] = request.command;
  out["settings"] = {
      {"angleIncrementMinutes", state.angleIncrementMinutes},
      {"significantPlaces", state.significantPlaces},
      {"maxDecimalPlaces", state.maxDecimalPlaces},
      {"interpolateR", state.interpolateR == 1},
      {"interpolateHc", state.interpolateHc == 1},
  };
  json sight = {
      {"lat", s.lat}, {"latName", s.latName}, {"dec", s.dec}, {"decName", s.decName},
      {"localHourAngle", s.localHourAngle}, {"t", s.t}, {"tName", s.tName},
  };
  if (request.command == 1) {
    sight["ho"] = s.ho;
    sight["greenwichHourAngle"] = s.greenwichHourAngle;
    sight["lon"] = s.lon;
    sight["lonName"] = s.lonName;
  }
  out["sight"] = sight;
  out["solution"] = {
      {"aT", a.aT}, {"aDec", a.aDec}, {"bDec", a.bDec}, {"aR", a.aR},
      // R, the table angle of A(R), whose row gives B(R).
      {"r", tableLogsFromALog(a.aR, settings).tableAngle},
      {"bR", a.bR}, {"aK", a.aK}, {"k", a.k}, {"kName", a.kName}, {"kl", a.kl},
      {"klQuadrant", a.klQuadrant}, {"bKL", a.bKL}, {"aHc", a.aHc}, {"hc", a.hc},
      {"hcBelow", a.hcBelow}, {"bHc", a.bHc}, {"aZ", a.aZ}, {"zTable", a.zTable}, {"z", a.z},
      {"zn", a.zn},
  };
  if (request.command == 1) {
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

}  // namespace meridex::cli
