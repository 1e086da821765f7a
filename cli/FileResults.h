// How a result is written, alone or as the result of a --file line
// (lineNumber above 0): its JSON with "line" first, indented as one
// object or, for --file, on one line (JSON Lines); its text set off from
// the result before by an empty line and begun with "# line N".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/JsonText.h"

namespace meridex::cli {

inline std::string numberedJson(nlohmann::ordered_json result, long lineNumber, bool jsonLines) {
  if (lineNumber > 0) {
    nlohmann::ordered_json numbered = {{"line", lineNumber}};
    numbered.update(result);
    result = std::move(numbered);
  }
  return report::jsonText(std::move(result), jsonLines ? -1 : 2);
}

inline void writeJsonResult(std::ostream& out, nlohmann::ordered_json result, long lineNumber, bool jsonLines) {
  out << numberedJson(std::move(result), lineNumber, jsonLines) << '\n';
}

inline void writeTextResult(std::ostream& out, const std::vector<std::string>& lines, bool first, long lineNumber) {
  if (!first) out << '\n';
  if (lineNumber > 0) out << "# line " << lineNumber << '\n';
  for (const std::string& line : lines) out << line << '\n';
}

}  // namespace meridex::cli
