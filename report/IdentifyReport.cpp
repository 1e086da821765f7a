/*
 * Reports which bodies stand near an observed altitude and bearing, as lines of text or as a JSON
 * object. Both forms repeat the observation and then go through the candidates in the order the
 * result gives them. The text stops early with a sentence when there is nothing to list, while the
 * JSON has the same members in every case and tells the cases apart by its status.
 */
#include "report/IdentifyReport.h"

#include "nav/almanac/Bodies.h"
#include "report/Warnings.h"

namespace meridex::report {

std::vector<std::string> identifyLines(const IdentifyObservation& seen, const IdentifyResult& result,
                                       const Notation& notation) {
  std::vector<std::string> lines;
  lines.push_back("Observed " + seen.time + ": altitude " + angleText(seen.altitude, notation) + ", Zn " +
                  bearingText(seen.bearing, notation));
  lines.push_back("DR " + positionText(seen.position, notation));
  // Tested before the empty list, so that an instant outside the almanac is not reported as a sky
  // without bodies.
  if (result.status == IdentifyStatus::outOfRange) {
    lines.push_back("The instant lies outside the almanac's years.");
    return lines;
  }
  const std::string radius = numberText(seen.radiusDegrees, 0) + " degrees";
  if (result.candidates.empty()) {
    lines.push_back("No body of the almanac stands within " + radius + " of it.");
    return lines;
  }
  lines.push_back("Bodies within " + radius + ", nearest first:");
  // The heading's columns follow the widths below: counted from 0, the name starts at 2, Hc at 2 +
  // 16 = 18, Zn at 18 + 12 = 30 and Off at 30 + 9 + 5 + 2 = 46. Change both together.
  lines.push_back("  Body            Hc          Zn        Mag   Off");
  for (const IdentifyCandidate& c : result.candidates) {
    std::string line = "  " + padRight(bodyInfo(c.bodyIndex).name, 16);
    line += padRight(angleText(c.hc, notation), 12);
    line += padRight(bearingText(c.zn, notation), 9);
    line += padLeft(numberText(c.magnitude, 1), 5);
    line += "  ";
    line += numberText(c.distanceDegrees, 1) + std::string(notation.bearingSign());
    lines.push_back(line);
  }
  return lines;
}

nlohmann::ordered_json identifyJson(const IdentifyObservation& seen, const IdentifyResult& result,
                                    const Notation& notation) {
  // Made an array at once, so that no candidates gives [] and not null.
  nlohmann::ordered_json candidates = nlohmann::ordered_json::array();
  for (const IdentifyCandidate& c : result.candidates) {
    candidates.push_back({{"name", bodyInfo(c.bodyIndex).name},
                          {"hc", c.hc},
                          {"zn", c.zn},
                          {"magnitude", c.magnitude},
                          {"distanceDegrees", c.distanceDegrees}});
  }
  nlohmann::ordered_json j;
  j["time"] = seen.time;
  j["lat"] = seen.position.lat;
  j["lon"] = seen.position.lon;
  j["altitude"] = seen.altitude;
  j["bearing"] = seen.bearing;
  j["radiusDegrees"] = seen.radiusDegrees;
  j["status"] = result.status == IdentifyStatus::ok ? "ok" : result.status == IdentifyStatus::noneNear ? "noneNear" : "outOfRange";
  j["candidates"] = candidates;
  j["warnings"] = warningsJson(result.warnings, notation);
  return j;
}

}  // namespace meridex::report
