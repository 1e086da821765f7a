#include "report/Warnings.h"

#include <cmath>
#include <ostream>

namespace meridex::report {

std::string_view warningCodeName(WarningCode code) {
  switch (code) {
    case WarningCode::farIntercept: return "far-intercept";
    case WarningCode::tableDiffersFromDirect: return "table-differs";
    case WarningCode::belowHorizon: return "below-horizon";
    case WarningCode::latitudeFarFromDr: return "latitude-far-from-dr";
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
    case WarningCode::latitudeFarFromDr:
      return "the latitude is " + numberText(warning.value, 1) + " NM from the DR's: check the DR, the time and the body";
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
