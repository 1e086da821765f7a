// The text and the JSON of `meridex fix`: the lines of position as worked
// from the DR, the fix with its residuals and uncertainty, the same fix by
// direct trigonometry, and the warnings. Every line of the text fits 80
// columns.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/Warning.h"
#include "nav/fix/RoundOfSights.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/time/Time.h"
#include "report/Notation.h"

namespace meridex::report {

// What the log said of each sight, in the order of the round's sights:
// its line number, the body's name and the time of the sight, and the
// sight's own warnings as worked from the DR at its time.
struct FixLogLine {
  long lineNumber = 0;
  std::string body;
  UtcInstant utc;
  Warnings warnings;
  // An averaged line: the line numbers of its shots, and of those left
  // out as doubtful; its time the mean time.
  std::vector<long> shotLines;
  std::vector<long> rejectedLines;
};

// The text, one item a line:
//
//   DR 41°25.0′N 052°20.0′W at 2026-03-20T22:04:10Z
//   Lines of position (Ageton's table, from the DR at each sight's time):
//     line  body            time                  Ho        intercept NM  Zn
//        4  Dubhe           2026-03-20T22:04:10Z  45°14.0′    6.5 toward  039.0°
//   Fix at 2026-03-20T22:11:30Z: 41°30.1′N 052°14.9′W
//     6.4 NM 036.9° from the DR at that time, 5 iterations
//     ...
std::vector<std::string> fixLines(const RoundResult& round, const std::vector<FixLogLine>& log,
                                  const Notation& notation);

// The hour and minute of a time ("13:10"), and a line named by its body
// and the time of its sight ("Sun 13:10"), as the fix's text, its sheet and
// its GPX name them.
std::string clockText(const UtcInstant& utc);
std::string lineName(const std::string& body, const UtcInstant& utc);

// The labels of the points of the fix's track that begin a leg ("15:00
// 100°", the course from then on) or are a known position ("Known 16:00"),
// in the track's order.
std::vector<std::string> sheetTrackLabels(const RoundResult& round);

// The fix as one JSON object: fix, method, dr, iterations, fromDr, lines
// (each with its own warnings),
// sigmaMinutes, sigmaFromResiduals, ellipse, cockedHatMiles (three lines),
// direct, status ("fix", "line", "no-fix", "diverged", "far-from-dr"),
// reason (when the status is not "fix") and warnings (the doubtful shots'
// first, each message after "line N: "); with each line's
// drAtSight, legs, knownPositions, circles, startedFrom (start, candidates
// without a DR) and averaged.
nlohmann::ordered_json fixJson(const RoundResult& round, const std::vector<FixLogLine>& log,
                               const Notation& notation);

// fix --ap: each line worked again from the assumed position of the
// inspection tables about the DR at its sight's time, one line each after
// a heading, in the order of the log:
//
//   From the assumed positions (whole latitude, whole LHA):
//     line body            AP                   LHA  Hc          NM         Zn
//        4 Dubhe           41°00.0′N 052°07.3′W 318° 45°02.6′  11.4 toward  039.0°
std::vector<std::string> fixAssumedPositionLines(const std::vector<FixLogLine>& log,
                                                 const std::vector<AssumedPositionSight>& assumed,
                                                 const Notation& notation);

// Adds to each of the fix JSON's "lines" (in order) its "assumedPosition"
// {"lat", "lon"}, "apLha", "apHc", "apZn" and "apIntercept" (miles, toward
// the body positive), as `sight --ap` gives them.
void addFixAssumedPositionsJson(nlohmann::ordered_json& fixJson, const std::vector<AssumedPositionSight>& assumed);

// A warning of the round that belongs to one line of the log: a shot left
// out of an average as doubtful.
struct LogLineWarning {
  long lineNumber = 0;
  Warning warning;
};

// The doubtful shots' warnings, each with its shot's line number, in the
// order of the averaged lines and of their rejected shots.
std::vector<LogLineWarning> doubtfulShotWarnings(const RoundResult& round, const std::vector<FixLogLine>& log);

// The JSON name of a status.
const char* roundStatusName(RoundStatus status);

}  // namespace meridex::report
