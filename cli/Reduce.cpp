/*
 * Builds a sight reduction request from the texts of the command line and hands it to the core.
 * buildRequest applies the table settings first, then decides the kind of sight from which hour
 * angle options are present, then reads the angles that kind needs; reduceRequest passes the
 * finished request to reduceSight. The first problem met ends the work with one line naming the
 * option.
 */
#include "cli/Reduce.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "cli/AngleText.h"
#include "cli/InputText.h"
#include "nav/table/Lookups.h"

namespace meridex::cli {

std::optional<double> numberFrom(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // The whole text must be the number: "6x" leaves characters over and is refused. from_chars
  // takes no leading blank or plus sign, and the fixed format takes no exponent. It does accept
  // "inf" and "nan", which the last test turns away.
  if (first == last || ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// "0.1 to 60": the shortest texts of the two limits, "." whatever the
// locale.
std::string limitsText(double lowest, double highest) {
  // The shortest form of a double fits easily in 64 characters, so the result of to_chars is not
  // checked. Each call copies the buffer into a string before the next one reuses it.
  char buffer[64];
  const auto text = [&](double value) {
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
  };
  return text(lowest) + " to " + text(highest);
}

// One angle option: the parsed angle, or the error line naming the option.
Parsed<SignedAngle> angleOption(const char* option, const std::optional<std::string>& text, AngleKind kind) {
  if (!text) return Parsed<SignedAngle>::failed(std::string(option) + ": missing; expected " + angleExamples(kind));
  Parsed<SignedAngle> parse = parseAngle(*text, kind);
  // The reason from parseAngle is kept and the option's name put in front; a good angle passes
  // through untouched.
  if (!parse) parse.error = std::string(option) + ": " + parse.error;
  return parse;
}

}  // namespace

// Returns an empty string on success. The number settings are tried on a copy that replaces
// `settings` once it validates, but the interpolation flags are set directly, so after an error
// `settings` may be partly changed. buildRequest discards its request in that case.
std::string applySettings(const SettingOptions& options, TableSetup& settings) {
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
    // The 0 merely lets the copy be built when the text is not a number; the test of `minutes`
    // below refuses that case whatever validate says.
    const TableSetup given = withIncrementMinutes(settings, minutes.value_or(0));
    if (!minutes || validate(given) == TableSetupStatus::incrementOutOfRange) {
      return "--increment: expected the table angle increment in minutes, " +
             limitsText(smallestAngleIncrementMinutes, largestAngleIncrementMinutes) + ", got " +
             quotedInput(*options.incrementMinutes);
    }
    settings = given;
  }
  if (options.places) {
    const std::string& text = *options.places;
    // The split is at the first comma. In "6,2,1" the second part is "2,1", which numberFrom
    // refuses for its leftover text.
    const std::size_t comma = text.find(',');
    // Blanks around either number are taken, as in angles ("6, 2").
    const auto trimmed = [](std::string_view part) {
      const std::size_t first = part.find_first_not_of(" \t");
      // An all-blank part has to return early, since substr from npos would throw. The empty view
      // then fails in numberFrom, so "6, " gets the usual error.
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
    if (!significant || !decimals) return expected;
    TableSetup given = settings;
    given.table.significantPlaces = *significant;
    given.table.maxDecimalPlaces = *decimals;
    // Both numbers are set before the check, so they are judged together, along with the settings
    // already made.
    if (validate(given) != TableSetupStatus::ok) return expected;
    settings = given;
  }
  return {};
}

// The sight as the console's entry builds it from the same numbers, by the
// core's one builder: each angle is |degrees + minutes / 60| with its name,
// the sign of a written angle having already become its name.
Parsed<ReduceRequest> buildRequest(const SightOptions& options, const SettingOptions& settings) {
  using Build = Parsed<ReduceRequest>;
  ReduceRequest r;
  const std::string settingsError = applySettings(settings, r.settings);
  if (!settingsError.empty()) return Build::failed(settingsError);

  // The kind by what is given.
  const bool anyOfOne = options.ho || options.gha || options.lon;
  if (options.t && options.lha) {
    return Build::failed("--t, --lha: give one hour angle, --t (meridian angle) or --lha, not both");
  }
  if (anyOfOne && (options.t || options.lha)) {
    return Build::failed(std::string(options.t ? "--t" : "--lha") +
                         ": not with --ho, --gha and --lon, which work a sight by intercept");
  }
  if (!anyOfOne && !options.t && !options.lha) {
    return Build::failed(
        "missing the hour angle: give --ho, --gha and --lon (by intercept), --t (meridian angle) or --lha");
  }
  // The tests above leave just one of the three groups, so no error case is needed here. One of
  // --ho, --gha and --lon is enough to choose the intercept; any of the others left out is then
  // reported by angleOption, so --ho alone ends in "--gha: missing".
  r.kind = anyOfOne ? SightKind::intercept : (options.t ? SightKind::meridianAngle : SightKind::localHourAngle);

  // Latitude and declination belong to all three kinds and are read before the branches.
  const Parsed<SignedAngle> lat = angleOption("--lat", options.lat, AngleKind::latitude);
  if (!lat) return Build::failed(lat.error);
  const Parsed<SignedAngle> dec = angleOption("--dec", options.dec, AngleKind::declination);
  if (!dec) return Build::failed(dec.error);

  if (r.kind == SightKind::intercept) {
    const Parsed<SignedAngle> ho = angleOption("--ho", options.ho, AngleKind::altitude);
    if (!ho) return Build::failed(ho.error);
    const Parsed<SignedAngle> gha = angleOption("--gha", options.gha, AngleKind::hourAngle);
    if (!gha) return Build::failed(gha.error);
    const Parsed<SignedAngle> lon = angleOption("--lon", options.lon, AngleKind::longitude);
    if (!lon) return Build::failed(lon.error);
    // The Greenwich hour angle goes in as degrees and minutes without a name, as the local hour
    // angle does below; the other angles carry theirs.
    r.sight = interceptSight(*lat, *dec, *ho, {gha->degrees, gha->minutes}, *lon);
  } else if (r.kind == SightKind::meridianAngle) {
    const Parsed<SignedAngle> t = angleOption("--t", options.t, AngleKind::meridianAngle);
    if (!t) return Build::failed(t.error);
    r.sight = meridianAngleSight(*lat, *dec, *t);
  } else {
    const Parsed<SignedAngle> lha = angleOption("--lha", options.lha, AngleKind::hourAngle);
    if (!lha) return Build::failed(lha.error);
    r.sight = localHourAngleSight(*lat, *dec, {lha->degrees, lha->minutes});
  }
  return Build::ok(std::move(r));
}

// Makes no checks of its own: the settings were validated, where given, while the request was
// built.
Reduction reduceRequest(const ReduceRequest& request) {
  return reduceSight(request.sight, request.kind, request.settings.table, request.settings.interpolate);
}

}  // namespace meridex::cli
