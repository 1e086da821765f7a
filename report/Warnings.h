// The words of the core's warnings: each code's name in the JSON, its
// message, the line on standard error ("meridex sight: warning: ...") and
// the JSON array of a result ("warnings": [{"code", "message"}]).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "nav/Warning.h"
#include "report/Notation.h"

namespace meridex::report {

// The code's name in the JSON: "far-intercept".
std::string_view warningCodeName(WarningCode code);

// The message, one line without the "warning: " before it.
std::string warningMessage(const Warning& warning, const Notation& notation);

// One line on `err` a warning: "meridex COMMAND: warning: MESSAGE", each in
// one write. `command` is the whole name ("meridex sight"); `prefix` goes
// between it and "warning" (a file's "line 4: ").
void printWarnings(std::ostream& err, std::string_view command, const Warnings& warnings,
                   const Notation& notation, std::string_view prefix = {});

// [{"code": ..., "message": ...}, ...], empty when there is none.
nlohmann::ordered_json warningsJson(const Warnings& warnings, const Notation& notation);

}  // namespace meridex::report
