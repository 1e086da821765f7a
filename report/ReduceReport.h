// `meridex reduce`'s text and JSON of one worked sight: the console's own
// echo lines, work form and ending, printed by forms/; and every value of
// the reduction as JSON, one definition of its members read by two
// writers, the tree of `--json` and the one-line writer of `--file --json`.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/OffscreenConsole.h"
#include "nav/sight/Reduction.h"
#include "nav/table/TableSetup.h"
#include "nav/Warning.h"
#include "report/Notation.h"

namespace meridex::report {

// The console's glyphs for the notation: its own signs, or ASCII where the
// locale cannot show UTF-8.
GlyphSet glyphsOf(const Notation& notation);

// The lines the console shows for the reduction: the echo lines, the work
// form and the ending of the command (the intercept and estimated position,
// or the verification line), without the final wait; in the notation's
// charset (in ASCII the degree sign is a blank and the arrows > and <).
std::vector<std::string> reduceLines(const Reduction& reduction, const TableSetup& setup,
                                     const Notation& notation, OffscreenConsole& offscreen);
// The same lines appended to `out`, each ended by '\n'.
void appendReduceLines(const Reduction& reduction, const TableSetup& setup, const Notation& notation,
                       OffscreenConsole& offscreen, std::string& out);

// Every value of the reduction: "command", "settings", "sight", "solution"
// (with R, the table angle of A(R)), "lineOfPosition" (by intercept) and
// "verification", then "warnings" ([{"code", "message"}], report/Warnings.h).
// Angles in decimal degrees, intercepts and errors also in nautical miles.
nlohmann::ordered_json reduceJson(const Reduction& reduction, const TableSetup& setup, const Warnings& warnings,
                                  const Notation& notation);

// The same members as one line of JSON appended to `out` (no line end), the
// very text of reduceJson(...).dump(), without building the tree; with a
// lineNumber above 0 the object begins with "line": lineNumber.
void appendReduceJsonLine(const Reduction& reduction, const TableSetup& setup, const Warnings& warnings,
                          const Notation& notation, std::string& out, long lineNumber = 0);

}  // namespace meridex::report
