/*
 * Turns a warning, a code with the numbers value and second, into words. The code alone picks the
 * short name and the sentence, and it also settles what the two numbers mean: miles, degrees,
 * nanoteslas, hours or a count. The stream lines and the JSON array both take their text from
 * warningMessage, so the two read alike. A new code needs a case in both switches.
 */
#include "report/Warnings.h"

#include <cmath>
#include <ostream>

namespace meridex::report {

// The views returned point at string literals, so they stay valid for the whole run.
std::string_view warningCodeName(WarningCode code) {
  switch (code) {
    case WarningCode::farIntercept: return "far-intercept";
    case WarningCode::tableDiffersFromDirect: return "table-differs";
    case WarningCode::belowHorizon: return "below-horizon";
    case WarningCode::compositeNotReached: return "composite-not-reached";
    case WarningCode::magneticBlackout: return "magnetic-blackout";
    case WarningCode::magneticCaution: return "magnetic-caution";
    case WarningCode::swingTooFewHeadings: return "swing-too-few-headings";
    case WarningCode::lunarPoorSensitivity: return "lunar-poor-sensitivity";
    case WarningCode::lunarLowAltitude: return "lunar-low-altitude";
    case WarningCode::latitudeFarFromDr: return "latitude-far-from-dr";
    case WarningCode::tableRestarted: return "table-restarted";
    case WarningCode::fixDiverged: return "fix-diverged";
    // The name does not follow the enumerator here, nor for table-differs, so it can't be derived
    // from the enumerator's spelling.
    case WarningCode::fixFarFromDr: return "far-from-dr";
    case WarningCode::longRun: return "long-run";
    case WarningCode::longInterval: return "long-interval";
    case WarningCode::doubtfulShot: return "doubtful-shot";
  }
  // Reached only by a value that has no case above.
  return "warning";
}

std::string warningMessage(const Warning& warning, const Notation& notation) {
  switch (warning.code) {
    case WarningCode::farIntercept:
      return "intercept " + numberText(warning.value, 1) + " NM: check the DR, the time and the body";
    case WarningCode::tableDiffersFromDirect:
      // The sign is dropped: differences of -2 and 2 read the same.
      return "the table's Hc is " + minutesText(std::abs(warning.value), notation) +
             " from direct trigonometry (near K = 90 or t = 90 degrees); prefer the direct Hc";
    case WarningCode::belowHorizon:
      return "the body is below the horizon at the DR at this time (Hc " + angleText(warning.value, notation) + ")";
    case WarningCode::compositeNotReached:
      // Only second is read here; it holds the latitude, and value plays no part in the text.
      return "the great circle keeps within " + latitudeText(warning.second, notation) +
             ": the composite sailing is the great circle";
    case WarningCode::magneticBlackout:
      return "the horizontal field is " + numberText(warning.value, 0) +
             " nT, in the magnetic model's blackout zone (below 2000 nT): the compass and the variation are "
             "unreliable";
    case WarningCode::magneticCaution:
      return "the horizontal field is " + numberText(warning.value, 0) +
             " nT, in the magnetic model's caution zone (below 6000 nT): the variation may be in error";
    case WarningCode::swingTooFewHeadings:
      // Here second is a count of coefficients: value 4 with second 3 reads "4 headings", then "3
      // fitted (A, B, C)"; a second below 3 names A alone.
      return numberText(warning.value, 0) + " headings: the five coefficients A to E need 5 or more; " +
             numberText(warning.second, 0) + " fitted (" + (warning.second >= 3 ? "A, B, C" : "A") + ")";
    case WarningCode::lunarPoorSensitivity:
      return "the distance changes slowly: " + numberText(warning.value, 1) +
             " s of time for 0.1" + std::string(notation.minuteSign()) +
             " of distance; the UT is poorly found";
    case WarningCode::lunarLowAltitude:
      // Here second is a selector, not a measure: 0 means the Moon, anything else the other body.
      // The std::string is needed because two plain literals can't be joined with +.
      return std::string(warning.second == 0 ? "the Moon" : "the body") + " is low (apparent altitude " +
             angleText(warning.value, notation) + "): its refraction, and the clearing, are uncertain";
    case WarningCode::latitudeFarFromDr:
      return "the latitude is " + numberText(warning.value, 1) + " NM from the DR's: check the DR, the time and the body";
    case WarningCode::tableRestarted:
      return "the table's fix from the DR lay " + numberText(warning.value, 1) +
             " NM from the direct fix; worked again from the direct fix";
    case WarningCode::fixDiverged:
      return "the table's fix did not settle on the lines (a line " + numberText(warning.value, 1) +
             " NM from it, cycle " + numberText(warning.second, 1) + " NM): not a fix; prefer --method direct";
    case WarningCode::fixFarFromDr:
      return "the fix lies " + numberText(warning.value, 1) + " NM from the DR, the intercepts allow " +
             numberText(warning.second, 1) + " NM: check the DR, the times and the bodies";
    case WarningCode::longRun:
      return "the DR is run " + numberText(warning.value, 0) + " NM to the fix time: the fix is as good as that run";
    case WarningCode::longInterval:
      return "a line is carried " + numberText(warning.value, 1) +
             " hours to the fix time: the fix is as good as that run";
    // The sign is kept here, unlike in the table difference above, so the text tells which way the
    // shot is off.
    case WarningCode::doubtfulShot:
      // Short, so that the line with its command and line number fits 80
      // columns.
      return "doubtful shot: " + signedMinutesText(warning.value, notation) + " off the rate, left out";
  }
  // A code without a case gives an empty message, while its name falls back to "warning".
  return {};
}

void printWarnings(std::ostream& err, std::string_view command, const Warnings& warnings,
                   const Notation& notation, std::string_view prefix) {
  for (const Warning& warning : warnings) {
    std::string line(command);
    line += ": ";
    line += prefix;
    line += "warning: ";
    line += warningMessage(warning, notation);
    line += '\n';
    // An unformatted write, so a width or fill left set on the stream does not alter the line.
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

nlohmann::ordered_json warningsJson(const Warnings& warnings, const Notation& notation) {
  // Made an array explicitly, because a default-constructed value is null and an empty list would
  // then be written as null instead of [].
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Warning& warning : warnings) {
    // Two pairs that each start with a string become one object, and the ordered type keeps code
    // ahead of message.
    list.push_back({{"code", warningCodeName(warning.code)}, {"message", warningMessage(warning, notation)}});
  }
  return list;
}

}  // namespace meridex::report
