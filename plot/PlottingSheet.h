// The plotting sheet of a fix: a small-area Mercator sheet around the DR
// and the fix, with the lines of position as a navigator plots them.
#pragma once

#include <string>
#include <vector>

#include "nav/fix/Fix.h"

namespace meridex {

// The words the sheet writes beside what it draws: the time of the fix and,
// for each line in the order of the fix's lines, its body and time. The
// caller forms them (the sheet knows no time scale and no body).
struct SheetLabels {
  std::string fixTime;
  std::vector<std::string> lines;
  // For each point of the fix's track that begins a leg or is a known
  // position, in the track's order: its label ("15:00"; empty: none).
  std::vector<std::string> track;
};

// The sheet as SVG text. It draws the fix as computed and works out no
// navigation of its own beyond the projection.
//
// Drawn:
//   a grid of parallels and meridians labelled in degrees and minutes, the
//   longitude scale shrunk by cos(latitude) of the sheet's middle; the DR,
//   and its run to the fix time when the vessel moves (with legs or a
//   known position, the fix's track through its points: a dot at each
//   change of motion, a triangle at each known position, an open dot
//   where the DR stood before one); for each line its
//   azimuth and intercept as worked from the DR at the sight's time, the
//   line as the fix was found from it at the sight's time (dashed, when the
//   vessel has run since) and at the fix time, labelled with body and
//   time (a circle of equal altitude as arcs within the sheet through its
//   points, then and at the fix time, its label along the arc); the fix (or the estimated position) with its error ellipse; a
//   scale of nautical miles, a north arrow and a title with the fix and its
//   time; below it a legend of what the strokes mean and the key of the
//   lines by body and time. Each line has its own colour and dash; each
//   label takes the first of a few places clear of the labels placed before
//   it and of the other lines (the fewest faults when none is clear).
// Marked for readers of the file: each grid line carries data-lat or
// data-lon in degrees, the fix the id "fix", each line at the fix time the
// class "lop" (a circle's first arc, with data-circle="1"; its others
// "lop-arc"), each line's label "lop-label", the marks' labels
// "mark-label", the track's pieces "track", its changes "leg-change" and
// known positions "known", the legend the group "legend".
std::string plottingSheetSvg(const FixResult& fix, const SheetLabels& labels);

}  // namespace meridex
