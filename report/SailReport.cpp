/*
 * Lays out an already computed passage in two forms, lines of text and an ordered JSON object, and
 * does no navigation beyond subtracting one distance from another. The text path adds the route
 * section first and the DR and ETA section after it. The JSON path sets the optional parts to null
 * and then fills those that were computed. Optional values in the request and result decide what
 * appears, and a clock time can be made only when the report has a start, since times are held as
 * seconds from it. The helpers keep no state between calls.
 */
#include "report/SailReport.h"

#include <cstddef>

#include "report/Warnings.h"

namespace meridex::report {

namespace {

using json = nlohmann::ordered_json;

// Characters on the screen: a UTF-8 sequence is one.
std::size_t shownWidth(const std::string& text) {
  std::size_t shown = 0;
  // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them and they
  // are skipped. "44°" is four bytes but counts as 3.
  for (const char c : text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return shown;
}

// The text padded with blanks to `width` characters on the left or right.
std::string padRight(std::string text, std::size_t width) {
  const std::size_t shown = shownWidth(text);
  // The sizes are unsigned, so the test must come before the subtraction or a longer text would
  // wrap to a huge count. Such a text is kept whole, not cut.
  if (shown < width) text.append(width - shown, ' ');
  return text;
}
std::string padLeft(const std::string& text, std::size_t width) {
  const std::size_t shown = shownWidth(text);
  return shown < width ? std::string(width - shown, ' ') + text : text;
}

std::string milesText(double miles) { return numberText(miles, 1) + " NM"; }

// A number for the JSON: -0 is 0.
double plain(double value) { return value == 0 ? 0.0 : value; }

// A list of pairs that each begin with a string becomes a JSON object. Passing both numbers
// through plain keeps a negative zero from being written as "-0.0".
json pointJson(GeoPoint p) { return {{"lat", plain(p.lat)}, {"lon", plain(p.lon)}}; }

// Dereferences the start without a test, so callers check r.start first. With a start of 06:00:00,
// 5400 seconds gives 07:30:00.
std::string timeAt(const SailReport& r, double seconds) { return isoText(addSeconds(*r.start, seconds)); }

// Needs a destination in the request, because it dereferences it at once; sailLines tests for one
// before calling.
void addRoute(const SailReport& r, const Notation& n, std::vector<std::string>& out) {
  const SailResult& s = r.result;
  out.push_back("From " + positionText(r.request.from, n) + " to " + positionText(*r.request.to, n));
  out.push_back("On the sphere (1' of arc = 1 NM):");
  out.push_back("  Rhumb line     course " + bearingText(s.rhumb.bearing, n) + "   " +
                milesText(s.rhumb.distanceMiles) + "   DMP " + minutesText(s.rhumb.meridionalDifferenceMinutes, n));
  out.push_back("  Great circle   initial course " + bearingText(s.greatCircle.initialCourse, n) + "   final course " +
                bearingText(s.greatCircle.finalCourse, n) + "   " + milesText(s.greatCircle.distanceMiles));
  // The saving is taken from the unrounded distances, so it may differ in the last digit from the
  // two printed ones: 100.04 less 90.06 shows 10.0, though the lines above show 100.0 and 90.1.
  out.push_back("                 saves " + milesText(s.rhumb.distanceMiles - s.greatCircle.distanceMiles) +
                " over the rhumb line");
  out.push_back("  Vertex         " +
                (s.greatCircle.vertex ? positionText(*s.greatCircle.vertex, n) : std::string("none between the two")));
  out.push_back("  Waypoints, every " + numberText(r.request.everyDegrees, 1) + std::string(n.bearingSign()) +
                " of longitude:");
  out.push_back("    Position               Rhumb line to next   GC course   From start");
  for (const Waypoint& w : s.waypoints) {
    // The position fills 23 columns after the indent and the next leg 18, as a course of 8 and
    // miles of 10 or as "arrived" padded to 18. Both branches must keep that sum, or the great
    // circle column shifts on the last row.
    std::string row = "    " + padRight(positionText(w.position, n), 23);
    if (w.courseToNext && w.rhumbMilesToNext) {
      row += padRight(bearingText(*w.courseToNext, n), 8) + padLeft(milesText(*w.rhumbMilesToNext), 10);
    } else {
      row += padRight("arrived", 18);
    }
    row += "   " + padRight(bearingText(w.gcCourse, n), 6) + padLeft(milesText(w.distanceFromStartMiles), 13);
    out.push_back(row);
  }
  const EllipsoidSailing& e = s.ellipsoid;
  out.push_back("On the WGS84 ellipsoid (1 NM = 1852 m):");
  // The bracketed figure is ellipsoid less sphere, so a plus sign means the ellipsoid's distance
  // is the longer. The rhumb line below follows the same rule.
  out.push_back("  Geodesic       initial course " + bearingText(e.initialCourse, n) + "   " +
                milesText(e.geodesicMiles) + "   (" +
                signedNumberText(e.geodesicMiles - s.greatCircle.distanceMiles, 1) + " NM on the sphere's)");
  out.push_back("  Rhumb line     course " + bearingText(e.rhumbCourse, n) + "   " + milesText(e.rhumbMiles) + "   (" +
                signedNumberText(e.rhumbMiles - s.rhumb.distanceMiles, 1) + " NM on the sphere's)");
  // In the text the composite appears only as part of the route section, while sailJson writes it
  // whether or not there is a route.
  if (s.composite) {
    const CompositeSailing& c = *s.composite;
    out.push_back("Composite sailing, limited to " + latitudeText(c.limitLatitude, n) + ": " +
                  milesText(c.distanceMiles));
    for (const CompositeLeg& leg : c.legs) {
      const bool gc = leg.kind == CompositeLegKind::greatCircle;
      out.push_back(std::string(gc ? "  Great circle " : "  Parallel     ") + positionText(leg.from, n) + " to " +
                    positionText(leg.to, n));
      out.push_back(std::string(gc ? "                 initial course " : "                 course ") +
                    bearingText(leg.initialCourse, n) + "   " + milesText(leg.distanceMiles));
    }
  }
}

void addVoyage(const SailReport& r, const Notation& n, std::vector<std::string>& out) {
  const SailResult& s = r.result;
  const SailRequest& q = r.request;
  // The legs' and the DR's times are offsets from the start, so without a start the whole block is
  // left out, even when a DR position was computed.
  if (s.dr && r.start && q.drAtSeconds) {
    out.push_back("DR from " + positionText(q.from, n) + " at " + isoText(*r.start) + ":");
    for (const DeadReckoningLeg& leg : q.legs) {
      std::string line = "  from " + timeAt(r, leg.fromSeconds) + "  course " + bearingText(leg.courseDegrees, n) +
                         "  " + numberText(leg.speedKnots, 1) + " kn";
      // With no drift the set has no meaning, so both are omitted from the leg's line.
      if (leg.driftKnots > 0) {
        line += "  set " + bearingText(leg.setDegrees, n) + " drift " + numberText(leg.driftKnots, 1) + " kn";
      }
      out.push_back(line);
    }
    out.push_back("DR at " + timeAt(r, *q.drAtSeconds) + ": " + positionText(*s.dr, n));
  }
  if (s.etaGreatCircleSeconds && s.etaRhumbSeconds && r.start && q.etaSpeedKnots) {
    out.push_back("ETA at " + numberText(*q.etaSpeedKnots, 1) + " kn, leaving at " + isoText(*r.start) + ":");
    // The same seconds are shown in either case; a composite changes only the label. All three
    // labels are 19 characters long, which keeps the times in one column.
    out.push_back(std::string(s.composite ? "  by the composite " : "  by great circle  ") +
                  timeAt(r, *s.etaGreatCircleSeconds));
    out.push_back("  by rhumb line    " + timeAt(r, *s.etaRhumbSeconds));
  }
}

}  // namespace

// The two sections are independent: a DR or ETA can be shown without a route, and with none of
// them the result is an empty list.
std::vector<std::string> sailLines(const SailReport& report, const Notation& notation) {
  std::vector<std::string> out;
  if (report.result.route && report.request.to) addRoute(report, notation, out);
  addVoyage(report, notation, out);
  return out;
}

namespace {

// The great circle with its waypoints, for sailJson.
json greatCircleJson(const SailResult& s, const SailRequest& q) {
  // Starting from an explicit array makes an empty waypoint list come out as [] and not as null.
  json waypoints = json::array();
  for (const Waypoint& w : s.waypoints) {
    waypoints.push_back({{"lat", plain(w.position.lat)},
                         {"lon", plain(w.position.lon)},
                         {"courseToNext", w.courseToNext ? json(plain(*w.courseToNext)) : json(nullptr)},
                         {"rhumbMilesToNext", w.rhumbMilesToNext ? json(plain(*w.rhumbMilesToNext)) : json(nullptr)},
                         {"gcCourse", plain(w.gcCourse)},
                         {"distanceFromStartMiles", plain(w.distanceFromStartMiles)}});
  }
  const GreatCircle& gc = s.greatCircle;
  return {{"initialCourse", plain(gc.initialCourse)}, {"finalCourse", plain(gc.finalCourse)},
          {"distanceMiles", plain(gc.distanceMiles)}, {"vertex", gc.vertex ? pointJson(*gc.vertex) : json(nullptr)},
          {"everyDegrees", plain(q.everyDegrees)},    {"waypoints", waypoints}};
}

// The route between the two points: rhumb line, great circle, the saving
// and the ellipsoid's figures.
void addRouteJson(json& j, const SailResult& s, const SailRequest& q) {
  // Replaces the nulls that sailJson has already set under these keys, so the members keep their
  // places in the object.
  j["rhumb"] = {{"course", plain(s.rhumb.bearing)},
                {"distanceMiles", plain(s.rhumb.distanceMiles)},
                {"meridionalDifferenceMinutes", plain(s.rhumb.meridionalDifferenceMinutes)},
                {"dLatMiles", plain(s.rhumb.dLatMiles)},
                {"departureMiles", plain(s.rhumb.departureMiles)}};
  const GreatCircle& gc = s.greatCircle;
  j["greatCircle"] = greatCircleJson(s, q);
  j["savingMiles"] = plain(s.rhumb.distanceMiles - gc.distanceMiles);
  const EllipsoidSailing& e = s.ellipsoid;
  j["ellipsoid"] = {{"geodesicMiles", plain(e.geodesicMiles)},
                    {"rhumbMiles", plain(e.rhumbMiles)},
                    {"initialCourse", plain(e.initialCourse)},
                    {"finalCourse", plain(e.finalCourse)},
                    {"rhumbCourse", plain(e.rhumbCourse)},
                    {"geodesicLessSphereMiles", plain(e.geodesicMiles - gc.distanceMiles)},
                    {"rhumbLessSphereMiles", plain(e.rhumbMiles - s.rhumb.distanceMiles)}};
}

// The composite sailing and its legs.
json compositeJson(const CompositeSailing& composite) {
  json legs = json::array();
  for (const CompositeLeg& leg : composite.legs) {
    // Each kind other than greatCircle is written as "parallel", matching the test used for the
    // text.
    legs.push_back({{"kind", leg.kind == CompositeLegKind::greatCircle ? "greatCircle" : "parallel"},
                    {"from", pointJson(leg.from)},
                    {"to", pointJson(leg.to)},
                    {"initialCourse", plain(leg.initialCourse)},
                    {"distanceMiles", plain(leg.distanceMiles)}});
  }
  return {{"limitLatitude", plain(composite.limitLatitude)},
          {"reached", composite.status == CompositeStatus::ok},
          {"distanceMiles", plain(composite.distanceMiles)},
          {"legs", legs}};
}

}  // namespace

json sailJson(const SailReport& r, const Notation& notation) {
  const SailResult& s = r.result;
  const SailRequest& q = r.request;
  json j;
  j["from"] = pointJson(q.from);
  j["to"] = q.to ? pointJson(*q.to) : json(nullptr);
  // An ordered_json keeps keys in order of insertion. Setting them to null here fixes the order
  // and leaves each key present when its part was not computed; later assignments change only the
  // values.
  j["rhumb"] = nullptr;
  j["greatCircle"] = nullptr;
  j["savingMiles"] = nullptr;
  j["ellipsoid"] = nullptr;
  if (s.route) addRouteJson(j, s, q);
  j["composite"] = s.composite ? compositeJson(*s.composite) : json(nullptr);
  j["dr"] = nullptr;
  // The same condition as in addVoyage, so text and JSON agree on when there is a DR; the ETA
  // below mirrors its text in the same way.
  if (s.dr && r.start && q.drAtSeconds) {
    j["dr"] = {{"lat", plain(s.dr->lat)}, {"lon", plain(s.dr->lon)}, {"time", timeAt(r, *q.drAtSeconds)}};
  }
  j["eta"] = nullptr;
  if (s.etaGreatCircleSeconds && s.etaRhumbSeconds && r.start && q.etaSpeedKnots) {
    // The key stays "greatCircle" even when a composite exists, where the text names the composite
    // instead.
    j["eta"] = {{"greatCircle", timeAt(r, *s.etaGreatCircleSeconds)},
                {"rhumb", timeAt(r, *s.etaRhumbSeconds)},
                {"speedKnots", plain(*q.etaSpeedKnots)}};
  }
  // Only the JSON carries the warnings; sailLines does not read them.
  j["warnings"] = warningsJson(s.warnings, notation);
  return j;
}

}  // namespace meridex::report
