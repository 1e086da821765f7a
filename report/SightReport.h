// `meridex sight`'s text and JSON of one sextant sight: the corrections,
// the almanac at the time, reduce's work form for that Ho, GHA, declination
// and DR, and the table method against direct trigonometry; the JSON is
// reduce's with the corrections, the almanac and the table's difference.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/OffscreenConsole.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/sight/DateCorrections.h"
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
// The corrections alone, Hs to Ho, as a textbook problem states them (its
// HP and SD given, no time): the title line, the line of the almanac's
// date when onDate gives one (the SD and HP it gave), then the
// corrections' lines of the sight's text.
std::vector<std::string> correctionsLines(int bodyIndex, const SextantSight& sextant,
                                          const AltitudeCorrections& corrections,
                                          const std::optional<DateCorrections>& onDate, SightShown shown,
                                          const Notation& notation);

// Their JSON: "body", "corrections" (the object of sightJson's), "ho",
// with a date "almanac" {"time" (12:00 UT of the date), "sdFromAlmanac",
// "hpFromAlmanac"}, and "warnings" (none: the corrections alone warn of
// nothing).
nlohmann::ordered_json correctionsJson(int bodyIndex, const SextantSight& sextant,
                                       const AltitudeCorrections& corrections,
                                       const std::optional<DateCorrections>& onDate);

// The sight from the assumed position of the inspection tables, as an
// answer key gives it:
//
//   From the assumed position (whole latitude, whole LHA):
//     AP              44°00.0′N 073°18.7′W, LHA 002°
//     Hc              58°09.7′  Zn 183.7°
//     Intercept       29.7 NM away
std::vector<std::string> assumedPositionLines(const AssumedPositionSight& sight, const Notation& notation);

// Adds to a sight's JSON, before its "warnings": "assumedPosition"
// {"lat", "lon"}, "apLha", "apHc", "apZn" and "apIntercept" (miles, toward
// the body positive).
void addAssumedPositionJson(nlohmann::ordered_json& sightJson, const AssumedPositionSight& sight);

}  // namespace meridex::report
