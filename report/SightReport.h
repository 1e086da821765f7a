// `meridex sight`'s text and JSON of one sextant sight: the corrections,
// the almanac at the time, reduce's work form for that Ho, GHA, declination
// and DR, and the table method against direct trigonometry; the JSON is
// reduce's with the corrections, the almanac and the table's difference.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/OffscreenConsole.h"
#include "nav/sight/SextantSight.h"
#include "report/Notation.h"

namespace meridex::report {

// How the sight was written, where the text shows it so.
//   heightInFeet   the height of eye was given in feet
struct SightShown {
  bool heightInFeet = false;
};

// The text of the sight, one line each, every line within 80 columns
// outside reduce's own form. The warnings are not in it: they go to
// standard error (report/Warnings.h).
std::vector<std::string> sightLines(const SextantSightRequest& request, const SextantSightResult& result,
                                    SightShown shown, const Notation& notation, OffscreenConsole& offscreen);

// reduce's JSON for the sight with "corrections" (null when Ho was given),
// "almanac" (the fields `meridex almanac --json` gives for the instant and
// for the body, with GHA Aries, RA, the watch error and the time scales'
// other values; "starNumber" null for a body that is not a star),
// "tableMinusDirect", "belowHorizon" and last "warnings".
nlohmann::ordered_json sightJson(const SextantSightRequest& request, const SextantSightResult& result,
                                 const Notation& notation);

// The same members as one line of JSON appended to `out` (no line end), the
// very text of sightJson(...).dump(), without building the tree; with a
// lineNumber above 0 the object begins with "line": lineNumber.
void appendSightJsonLine(const SextantSightRequest& request, const SextantSightResult& result,
                         const Notation& notation, std::string& out, long lineNumber = 0);

}  // namespace meridex::report
