/*
 * Turns a worked round of sights into GPX in two stages. fixGpx gathers the fix, the DR's track
 * and the lines of position into a plain GpxDocument, and gpxText then writes such a document as
 * XML. The document holds unescaped text and unrounded positions; escaping, wrapping of longitudes
 * and rounding happen only while writing, so new content needs no XML care as long as it goes
 * through appendPoint or escaped. Neither stage keeps state between calls.
 */
#include "report/Gpx.h"

#include <cmath>
#include <cstdio>

#include "nav/Angles.h"
#include "nav/time/Time.h"

namespace meridex::report {

namespace {

// Text as XML character data and attribute values take it; control
// characters, which XML 1.0 does not allow, become blanks.
std::string escaped(std::string_view text) {
  // Each character is replaced in a single pass, so the & of an entity already written is not
  // escaped again.
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // The cast keeps the bytes of UTF-8 text from 0x80 up, negative where char is signed, from
        // being taken as control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
          out += ' ';
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string coordinate(double degrees) {
  char text[32];
  // NaN and the infinities would print as words, which are no decimal numbers, so they are written
  // as zero.
  std::snprintf(text, sizeof text, "%.7f", std::isfinite(degrees) ? degrees : 0.0);
  std::string written = text;
  // A tiny negative value rounds to minus zero: -0.00000004 prints as "-0.0000000", which holds
  // nothing but these three characters, and loses its sign. -0.5 has a 5 and is kept.
  if (written.find_first_not_of("-0.") == std::string::npos) written = "0.0000000";
  return written;
}

void appendPoint(std::string& out, const char* element, const GpxPoint& point, const char* indent) {
  double lon = wrap180(point.position.lon);
  if (lon == -180) lon = 180;
  out += indent;
  out += "<";
  out += element;
  out += " lat=\"" + coordinate(point.position.lat) + "\" lon=\"" + coordinate(lon) + "\">\n";
  const std::string inner = std::string(indent) + "  ";
  // The GPX schema fixes this order of children: time, name, desc. Empty ones are left out, since
  // an empty time is no valid date.
  if (!point.time.empty()) out += inner + "<time>" + escaped(point.time) + "</time>\n";
  if (!point.name.empty()) out += inner + "<name>" + escaped(point.name) + "</name>\n";
  if (!point.description.empty()) out += inner + "<desc>" + escaped(point.description) + "</desc>\n";
  out += indent;
  out += "</";
  out += element;
  out += ">\n";
}

}  // namespace

std::string gpxText(const GpxDocument& document) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"meridex\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  if (!document.name.empty()) out += "  <metadata>\n    <name>" + escaped(document.name) + "</name>\n  </metadata>\n";
  for (const GpxPoint& point : document.waypoints) appendPoint(out, "wpt", point, "  ");
  for (const GpxRoute& route : document.routes) {
    out += "  <rte>\n";
    if (!route.name.empty()) out += "    <name>" + escaped(route.name) + "</name>\n";
    if (!route.description.empty()) out += "    <desc>" + escaped(route.description) + "</desc>\n";
    for (const GpxPoint& point : route.points) appendPoint(out, "rtept", point, "    ");
    out += "  </rte>\n";
  }
  for (const GpxTrack& track : document.tracks) {
    out += "  <trk>\n";
    if (!track.name.empty()) out += "    <name>" + escaped(track.name) + "</name>\n";
    for (const std::vector<GpxPoint>& segment : track.segments) {
      out += "    <trkseg>\n";
      for (const GpxPoint& point : segment) appendPoint(out, "trkpt", point, "      ");
      out += "    </trkseg>\n";
    }
    out += "  </trk>\n";
  }
  out += "</gpx>\n";
  return out;
}

namespace {

// The name of a point of the DR's track: what happens there.
std::string trackPointName(const TrackPoint& p, const std::vector<FixLogLine>& log) {
  // The order of the tests matters: a point flagged both arrival and known takes the arrival's
  // name.
  if (p.arrival) return "DR before the known position";
  if (p.known) return "Known position";
  std::string name = p.start ? "DR" : p.legChange ? "Change of motion" : "DR";
  if (p.start && p.legChange) name += ", change of motion";
  for (std::size_t i : p.sights) {
    // The first sight after a bare "DR" is joined by " at ", later ones by a comma: "DR at Dubhe
    // 22:04, Regulus 22:07". After "Change of motion" the first takes a comma too. An index beyond
    // the log is passed over.
    if (i < log.size()) name += (name == "DR" ? " at " : ", ") + lineName(log[i].body, log[i].utc);
  }
  if (p.fix && p.sights.empty()) name += " at the fix time";
  return name;
}

// The motion a leg begins with: "course 100°, 6.0 kn; set 045°, drift 1.0
// kn", the current only where there is one.
std::string motionText(const FixLeg& m, const Notation& n) {
  std::string text = "course " + bearingText(m.course, n, 0) + ", " + numberText(m.speedKnots, 1) + " kn";
  if (m.driftKnots > 0) {
    text += "; set " + bearingText(m.setDegrees, n, 0) + ", drift " + numberText(m.driftKnots, 1) + " kn";
  }
  return text;
}

// The DR's track, a segment for each piece (nav/fix/Fix.h): the leg
// boundaries (each with the motion it begins), the known positions and the
// DR at each sight, in time order.
GpxTrack drTrackGpx(const RoundResult& round, const std::vector<FixLogLine>& log, const Notation& n) {
  GpxTrack track{"DR", {}};
  for (const std::vector<TrackPoint>& piece : round.fix.track) {
    std::vector<GpxPoint> segment;
    for (const TrackPoint& p : piece) {
      // Both seconds count on the same scale, so their difference is the point's offset from the
      // fix: a point 600 s before it adds -600 to the fix's UTC.
      const UtcInstant utc = addCalendarSeconds(round.fixTime, p.timeSeconds - round.request.fixTimeSeconds);
      segment.push_back({p.position, isoText(utc, 0), trackPointName(p, log), p.legChange ? motionText(p.motion, n) : ""});
    }
    track.segments.push_back(std::move(segment));
  }
  return track;
}

}  // namespace

GpxDocument fixGpx(const RoundResult& round, const std::vector<FixLogLine>& log, const std::vector<LineEnds>& ends,
                   const Notation& n) {
  const FixResult& f = round.fix;
  GpxDocument doc;
  const std::string fixTime = isoText(round.fixTime, 0);
  // Any status but fix is worded as an estimated position, in the document's name and in the
  // waypoint's.
  const bool isFix = round.status == RoundStatus::fix;
  doc.name = std::string(isFix ? "Fix" : "Estimated position") + " at " + fixTime;
  std::string description = positionText(f.position, n);
  // Sigma is told only along with the ellipse; without one the description goes straight on to the
  // distance from the DR.
  if (f.ellipse) {
    description += "; 1-sigma ellipse " + numberText(f.ellipse->majorMiles, 1) + " x " +
                   numberText(f.ellipse->minorMiles, 1) + " NM, major axis " +
                   bearingText(f.ellipse->orientation, n) + "; sigma " + minutesText(f.sigmaMinutes, n) +
                   (f.sigmaFromResiduals ? " from the residuals" : " assumed");
  }
  description += "; " + numberText(f.fromDr.distanceMiles, 1) + " NM " + bearingText(f.fromDr.bearing, n) +
                 " from the DR";
  doc.waypoints.push_back(
      {f.position, fixTime, std::string(isFix ? "Fix " : "EP ") + clockText(round.fixTime), description});
  doc.tracks.push_back(drTrackGpx(round, log, n));
  // The three lists match by index, and the loop stops at the shortest: with five lines and four
  // log entries, four routes are written.
  for (std::size_t i = 0; i < f.lines.size() && i < log.size() && i < ends.size(); ++i) {
    const FixLine& l = f.lines[i];
    const std::string time = isoText(log[i].utc, 0);
    GpxRoute route;
    route.name = lineName(log[i].body, log[i].utc);
    // The distance is written without its sign because the word after it, taken from l.toward,
    // tells the direction.
    route.description = "line " + std::to_string(log[i].lineNumber) + ", " + log[i].body + " at " + time +
                        ": intercept " + numberText(std::fabs(l.interceptMiles), 1) + " NM " +
                        (l.toward ? "toward" : "away") + " " + bearingText(l.zn, n) + " from the DR";
    // Both ends carry the time of the sight. Their empty names and descriptions make appendPoint
    // leave those elements out, so the label stands on the route alone.
    route.points = {{ends[i].left, time, "", ""}, {ends[i].right, time, "", ""}};
    doc.routes.push_back(std::move(route));
  }
  return doc;
}

}  // namespace meridex::report
