// `meridex identify`: the bodies near an unknown body's rough altitude and
// bearing at a time and place.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/AngleText.h"
#include "cli/Cli.h"
#include "cli/Commands.h"
#include "cli/Compass.h"
#include "cli/InputText.h"
#include "cli/Parsed.h"
#include "nav/compass/TrueBearing.h"
#include "nav/identify/Identify.h"
#include "report/IdentifyReport.h"
#include "report/JsonText.h"

namespace meridex::cli {

namespace {

// The largest variation taken, degrees either way.
constexpr double mostVariation = 180;

// The values stay as typed text until runIdentify parses them, so a message can quote the user's
// own input. Whether an option was given is asked of the CLI::App, not told from an empty string
// here.
struct IdentifyArguments {
  std::string hs, zn, bearing, variation, time, lat, lon;
  bool precise = false;
  bool json = false;
};

// Checks run in order and stop at the first fault, which goes to io.err with statusUsage. Nothing
// reaches io.out until every input has parsed and the search has run.
int runIdentify(const CLI::App& command, const IdentifyArguments& a, CommandStreams& io) {
  auto usage = [&](const std::string& message) {
    io.err << "meridex identify: " << message << '\n';
    return statusUsage;
  };
  // Counting occurrences tests presence only: an option given with empty text passes here and is
  // left to its parser.
  for (const char* needed : {"--hs", "--time", "--lat", "--lon"}) {
    if (command.count(needed) == 0) return usage(std::string(needed) + ": needed (meridex identify --help)");
  }
  const bool byZn = command.count("--zn") > 0;
  const bool byCompass = command.count("--bearing") > 0;
  // The two flags are equal when neither or both bearings were given, so one test refuses both
  // cases.
  if (byZn == byCompass) return usage("--zn: give the true bearing, or --bearing with --variation, not both");
  if (byCompass && command.count("--variation") == 0) {
    return usage("--variation: needed with --bearing (the compass bearing less the variation is the true one)");
  }
  const Parsed<double> altitude = readAngle("--hs", a.hs, AngleKind::altitude);
  if (!altitude) return usage(altitude.error);
  const Parsed<double> lat = readAngle("--lat", a.lat, AngleKind::latitude);
  if (!lat) return usage(lat.error);
  const Parsed<double> lon = readAngle("--lon", a.lon, AngleKind::longitude);
  if (!lon) return usage(lon.error);
  const char* bearingOption = byZn ? "--zn" : "--bearing";
  // One reader serves either form of bearing; bearingOption makes an error name the option
  // actually typed.
  const Parsed<double> bearing = readAngle(bearingOption, byZn ? a.zn : a.bearing, AngleKind::hourAngle);
  if (!bearing) return usage(bearing.error);
  double trueBearing = *bearing;
  // The variation is parsed only on this path. With --zn the bearing typed is already true and
  // goes to the search unchanged.
  if (byCompass) {
    const Parsed<double> variation = parseEastWest("--variation", a.variation, mostVariation);
    if (!variation) return usage(variation.error);
    trueBearing = trueBearingOf(*bearing, *variation);
  }
  const ParsedTime time = parseUtcTime(a.time);
  if (time.status != TimeStatus::ok) return usage("--time: " + time.error + ", got " + quotedInput(a.time));
  // The time can fail at two stages, as text and then in conversion to time scales; each message
  // quotes what was typed.
  const TimeScales scales = timeScalesFor(time.utc);
  if (scales.status != TimeStatus::ok) return usage("--time: " + scales.error + ", got " + quotedInput(a.time));

  IdentifyRequest request{scales, {*lat, *lon}, *altitude, trueBearing};
  if (a.precise) request.model = AlmanacModel::precise;
  const IdentifyResult result = identifyBody(request);
  // Position, altitude, bearing and radius are read back from the request, so the report shows
  // what was searched, including the radius, which this function leaves at the request's own
  // value.
  report::IdentifyObservation seen{isoText(time.utc, 0), request.position, request.altitude, request.bearing,
                                   request.radiusDegrees};
  if (a.json) {
    io.out << report::jsonText(report::identifyJson(seen, result, io.notation), 2) << '\n';
  } else {
    for (const std::string& line : report::identifyLines(seen, result, io.notation)) io.out << line << '\n';
  }
  // A search that fails is still reported above, as text or JSON; only the exit status sets it
  // apart, and it differs from the statusUsage of a bad option.
  return result.status == IdentifyStatus::ok ? statusOk : statusBadInput;
}

}  // namespace

// CLI11 holds references to these strings and fills them while parsing, after this function has
// returned. The shared pointer captured by the returned function keeps them alive; the command is
// captured by reference, so it must outlive that function, which is to be called only after
// parsing.
CommandRun defineIdentify(CLI::App& command) {
  auto a = std::make_shared<IdentifyArguments>();
  command.add_option("--hs", a->hs, "the altitude as read, uncorrected, e.g. \"41 10\"")->type_name("ANGLE");
  command.add_option("--zn", a->zn, "its true bearing in degrees, e.g. 229")->type_name("DEGREES");
  command.add_option("--bearing", a->bearing, "or its compass bearing, with --variation")->type_name("DEGREES");
  command.add_option("--variation", a->variation, "the variation, e.g. 14.5W, 6 E or -14.5")->type_name("DEGREES");
  command.add_option("--time", a->time, "the time of the observation, ISO 8601 with its zone")->type_name("TIME");
  command.add_option("--lat", a->lat, "DR latitude, e.g. \"41 30 N\"")->type_name("ANGLE");
  command.add_option("--lon", a->lon, "DR longitude, e.g. \"70 40 W\"")->type_name("ANGLE");
  command.add_flag("--precise", a->precise, preciseHelp);
  command.add_flag("--json", a->json, "every value as JSON");
  return [a, &command](CommandStreams& io) { return runIdentify(command, *a, io); };
}

}  // namespace meridex::cli
