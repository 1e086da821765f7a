#include "report/Warnings.h"

#include <cmath>
#include <ostream>

namespace meridex::report {

std::string_view warningCodeName(WarningCode code) {
  switch (code) {
    case WarningCode::farIntercept: return "far-intercept";
    case WarningCode::tableDiffersFromDirect: return "table-differs";
    case WarningCode::belowHorizon: return "below-horizon";
    case WarningCode::tableRestarted: return "table-restarted";
    case WarningCode::fixDiverged: return "fix-diverged";
    case WarningCode::fixFarFromDr: return "far-from-dr";
    case WarningCode::longRun: return "long-run";
    case WarningCode::longInterval: return "long-interval";
  }
  return "warning";
}

std::string warningMessage(const Warning& warning, const Notation& notation) {
  switch (warning.code) {
    case WarningCode::farIntercept:
      return "intercept " + numberText(warning.value, 1) + " NM: check the DR, the time and the body";
    case WarningCode::tableDiffersFromDirect:
      return "the table's Hc is " + minutesText(std::abs(warning.value), notation) +
             " from direct trigonometry (near K = 90 or t = 90 degrees); prefer the direct Hc";
    case WarningCode::belowHorizon:
      return "the body is below the horizon at the DR at this time (Hc " + angleText(warning.value, notation) + ")";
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
  }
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
    err.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

nlohmann::ordered_json warningsJson(const Warnings& warnings, const Notation& notation) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Warning& warning : warnings) {
    list.push_back({{"code", warningCodeName(warning.code)}, {"message", warningMessage(warning, notation)}});
  }
  return list;
}

}  // namespace meridex::report
