// GPX 1.1, the exchange format of chart plotters (OpenCPN and the others):
// waypoints, routes and tracks, written from positions and times already
// computed.
#pragma once

#include <string>
#include <vector>

#include "nav/Position.h"
#include "nav/fix/RoundOfSights.h"
#include "nav/sight/LineEnds.h"
#include "report/FixReport.h"
#include "report/Notation.h"

namespace meridex::report {

// A point: a position, and what the plotter shows beside it. `time` is
// ISO 8601 in UTC ("2026-03-20T22:11:30Z") or empty.
struct GpxPoint {
  GeoPoint position;
  std::string time;
  std::string name;
  std::string description;
};

struct GpxRoute {
  std::string name;
  std::string description;
  std::vector<GpxPoint> points;
};

struct GpxTrack {
  std::string name;
  std::vector<std::vector<GpxPoint>> segments;
};

struct GpxDocument {
  std::string name;  // of the file, in its metadata
  std::vector<GpxPoint> waypoints;
  std::vector<GpxRoute> routes;
  std::vector<GpxTrack> tracks;
};

// The document as GPX 1.1 text (UTF-8, the elements in the schema's order:
// metadata, wpt, rte, trk). Latitudes and longitudes in decimal degrees to
// seven places (about a centimetre), the longitude within -180 to 180.
std::string gpxText(const GpxDocument& document);

// The GPX of `meridex fix --gpx`: the fix (or the estimated position) as a
// waypoint named "Fix HH:MM" with its time and, in its description, its
// error ellipse and sigma; the DR's track as the fix's core gives it
// (nav/fix/Fix.h: the DR's time, each change of motion, each known
// position, the DR at each sight, the fix time, a segment from each
// position the DR runs from) as a track named "DR"; each line of position as a route named with its body
// and the time of its sight ("Dubhe 22:04"), its two points `ends[i]`
// (ten miles either side of the intercept's end), its description the
// intercept and azimuth from the DR at the sight's time.
//   round  the fix worked;  log  its lines' numbers, bodies and times
//   ends   each line's two ends, in the order of the round's lines
GpxDocument fixGpx(const RoundResult& round, const std::vector<FixLogLine>& log, const std::vector<LineEnds>& ends,
                   const Notation& notation);

}  // namespace meridex::report
