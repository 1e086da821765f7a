/*
 * Turns a worked round of sights into terminal text and into a JSON object, doing no navigation of
 * its own beyond a few conversions for display. Both outputs take the round and the log side by
 * side: the sight at index i of the fix's lines is entry i of the log, so the two must keep the
 * same order. The text is built by helpers that append to one vector in reading order; the JSON by
 * helpers that add keys to one ordered object. Assumed positions are a later addition, and in the
 * JSON they need the finished fix object.
 */
#include "report/FixReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "nav/Angles.h"
#include "report/Warnings.h"

namespace meridex::report {

namespace {

// The widest a line of the text may be, in characters.
constexpr std::size_t lineWidth = 80;

// With no decimals of a second the result has the form 2026-03-20T22:04:10Z, 20 characters, and
// the column headings of the tables below are spaced for that width.
std::string timeText(const UtcInstant& utc) { return isoText(utc, 0); }

// Outside UTF-8 the word replaces the letter, so a line that holds it grows by four characters.
std::string sigmaSign(const Notation& n) { return n.charset == Charset::utf8 ? "\u03c3" : "sigma"; }
std::string timesSign(const Notation& n) { return n.charset == Charset::utf8 ? "\u00d7" : "x"; }

// The number of characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted. "41°" has four bytes but
  // counts as 3, so columns with degree and minute signs line up where size() would leave them
  // short.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Items joined by ", " after a head, each line no wider than lineWidth;
// the lines after the first begin with `indent`.
void appendWrapped(std::vector<std::string>& out, const std::string& head, const std::vector<std::string>& items,
                   const std::string& indent) {
  std::string line = head;
  bool fresh = false;  // nothing after the indent yet
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comma belongs to the item before the width is measured, so it can't be pushed past the
    // limit or begin the next line.
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    // The 1 is the blank before the item. A line that is still only the head is never broken off,
    // so the first item stays beside the head even if it is too wide.
    if (!fresh && characters(line) + 1 + characters(item) > lineWidth && line != head) {
      out.push_back(line);
      line = indent;
      fresh = true;
    }
    line += (fresh ? "" : " ") + item;
    fresh = false;
  }
  out.push_back(line);
}

// A text padded with blanks to `width` characters (never cut).
std::string padded(const std::string& text, std::size_t width) {
  // Width is counted in characters, not bytes. A text longer than the column is kept whole and
  // pushes the rest of the row to the right, so a long body name costs alignment but no letters.
  const std::size_t n = characters(text);
  return n >= width ? text : text + std::string(width - n, ' ');
}
std::string rightAligned(const std::string& text, std::size_t width) {
  const std::size_t n = characters(text);
  return n >= width ? text : std::string(width - n, ' ') + text;
}

// The round's own status is asked first, because it knows of causes the fix does not, such as a
// missing start or a fix too far from the DR. Only noFix leaves the first switch, and then the
// reason kept in the fix decides.
std::string reasonText(const RoundResult& r) {
  switch (r.status) {
    case RoundStatus::fix: return "";
    case RoundStatus::line: return "one line of position is not a fix: the estimated position on it";
    case RoundStatus::diverged: return "the table's estimate did not settle on the lines: not a fix";
    case RoundStatus::farFromDr:
      return "the fix lies farther from the DR than the intercepts allow: check the DR, the times and the bodies";
    case RoundStatus::ambiguous:
      return "no DR and two bodies: their circles cross twice, and either crossing may be the fix; give the DR "
             "or a third body";
    case RoundStatus::noStart:
      // Both cases lack a start, but the remedy differs: with too few bodies the navigator must
      // give a DR, while circles that don't meet point to a wrong altitude, time or body.
      return r.startProblem == StartProblem::tooFewBodies
                 ? "no DR and fewer than two bodies: nothing to start the fix from; give the DR with --lat and --lon"
                 : "no DR, and no two circles of position of different bodies meet: no fix; check the altitudes, "
                   "the times and the bodies";
    case RoundStatus::noFix: break;
  }
  switch (r.fix.reason) {
    case FixReason::none: return "";
    case FixReason::noSights: return "no sight to work";
    case FixReason::invalidInput: return "a value of the sights is not a number";
    case FixReason::parallelLines:
      return "the lines do not cross (their azimuths are nearly the same or opposite): the estimated position "
             "on them";
    case FixReason::notSettled:
      return "the estimate still moved after " + std::to_string(mostFixIterations) + " iterations";
  }
  return "";
}

// The reason in lines of at most lineWidth, each after two blanks.
void appendReason(std::vector<std::string>& out, const std::string& reason) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < reason.size()) {
    const std::size_t end = reason.find(' ', start);
    words.push_back(reason.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // The line starts with one blank and each word brings another before it, which makes the indent
  // of two.
  std::string line = " ";
  for (const std::string& w : words) {
    if (characters(line) + 1 + characters(w) > lineWidth) {
      out.push_back(line);
      line = " ";
    }
    line += " " + w;
  }
  out.push_back(line);
}

// The qualifier reaches the two-argument lineName of the header, which this overload in the inner
// namespace would otherwise hide.
std::string lineName(const FixLogLine& line) { return report::lineName(line.body, line.utc); }

// True when the track is more than one course and speed in still water:
// the legs, the current and the position at each sight are then shown.
bool trackShown(const RoundResult& r) {
  // One leg without drift and without known positions is fully told by the course and speed on the
  // DR line. A second leg, a known position or a current on the first leg each make that line
  // insufficient.
  return r.legs.size() > 1 || !r.known.empty() || (!r.legs.empty() && r.legs.front().driftKnots > 0);
}

std::string headingOf(RoundStatus status) {
  switch (status) {
    case RoundStatus::fix: return "Fix";
    case RoundStatus::farFromDr: return "Doubtful fix";
    case RoundStatus::ambiguous: return "Ambiguous fix";
    case RoundStatus::line:
    case RoundStatus::noFix:
    case RoundStatus::noStart:
    case RoundStatus::diverged: break;
  }
  // Whatever is not a crossing of lines gets this more modest heading, so the text does not call
  // it a fix. A round with noStart does not reach it, since fixLines returns earlier.
  return "Estimated position";
}

}  // namespace

const char* roundStatusName(RoundStatus status) {
  switch (status) {
    case RoundStatus::fix: return "fix";
    case RoundStatus::line: return "line";
    case RoundStatus::diverged: return "diverged";
    case RoundStatus::farFromDr: return "far-from-dr";
    case RoundStatus::ambiguous: return "ambiguous";
    // Shares its name with noFix; a reader of the JSON tells the two apart by "reason".
    case RoundStatus::noStart: return "no-fix";
    case RoundStatus::noFix: break;
  }
  return "no-fix";
}

namespace {

// True when the fix started from the crossing of two circles, not a DR,
// and the two are lines of the log.
bool startedWithoutDr(const RoundResult& round, const std::vector<FixLogLine>& log) {
  // The indices are checked here so that callers may use log[start.first] and log[start.second]
  // freely once this is true. When it is false the text speaks of the DR.
  return round.startedFrom == StartedFrom::intersection && round.start.first < log.size() &&
         round.start.second < log.size();
}

// Where the lines are worked from: the DR with its time (and the course
// and speed when no legs are shown), or the crossing the fix started from.
void appendStart(std::vector<std::string>& out, const RoundResult& round, const std::vector<FixLogLine>& log,
                 const Notation& n) {
  const FixRequest& q = round.request;
  if (!startedWithoutDr(round, log)) {
    std::string head = "DR " + positionText(q.dr, n) + " at " + timeText(round.drTime);
    // When the legs are shown they carry the course and speed, and repeating them here could
    // contradict a track of several courses. A speed of zero has no course worth printing.
    if (q.speedKnots > 0 && !trackShown(round)) {
      head += ", course " + bearingText(q.course, n) + " " + numberText(q.speedKnots, 1) + " kn";
    }
    out.push_back(head);
    return;
  }
  out.push_back("No DR: started from the crossing of the circles of " + lineName(log[round.start.first]) + " and " +
                lineName(log[round.start.second]));
  // With only two bodies there is no further circle to judge the crossings by, so both are given
  // as equals and the distances below are left out.
  if (round.status == RoundStatus::ambiguous) {
    out.push_back("  " + positionText(round.start.taken, n) + " or " + positionText(round.start.other, n) +
                  " at the fix time");
    return;
  }
  // The choice is justified by its two distances: the smaller the rms distance of the remaining
  // circles from a crossing, the better they agree with it. Both are printed so that the reader
  // can see how clear the choice was.
  out.push_back("  took " + positionText(round.start.taken, n) + ": the other circles pass " +
                numberText(round.start.takenMiles, 1) + " NM from it (rms),");
  out.push_back("  " + numberText(round.start.otherMiles, 1) + " NM from the other crossing " +
                positionText(round.start.other, n));
}

// The legs and the known positions.
void appendLegs(std::vector<std::string>& out, const RoundResult& round, const Notation& n) {
  out.push_back("Legs (course and speed through the water, set and drift of the current):");
  out.push_back("  from                  course  speed     set     drift");
  for (const RoundRequest::Leg& leg : round.legs) {
    out.push_back("  " + timeText(leg.from) + "  " + padded(bearingText(leg.course, n), 6) + "  " +
                  rightAligned(numberText(leg.speedKnots, 1), 5) + " kn  " +
                  (leg.driftKnots > 0 ? padded(bearingText(leg.setDegrees, n), 6) + "  " +
                                            rightAligned(numberText(leg.driftKnots, 1), 4) + " kn"
                                      : std::string("none")));
  }
  for (const RoundRequest::Known& k : round.known) {
    out.push_back("  known at " + timeText(k.utc) + ": " + positionText(k.position, n) + ", the DR from it");
  }
}

// The table of the lines as worked from the DR (or the start) at each
// sight's time.
void appendLineTable(std::vector<std::string>& out, const RoundResult& round, const std::vector<FixLogLine>& log,
                     const Notation& n) {
  const FixResult& f = round.fix;
  const bool table = round.request.method == ReductionMethod::table;
  out.push_back(std::string("Lines of position (") + (table ? "Ageton's table" : "direct trigonometry") +
                (startedWithoutDr(round, log) ? ", from the start at each sight's time):"
                                              : ", from the DR at each sight's time):"));
  out.push_back("  line  body            time                  Ho        intercept NM  Zn");
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    const FixLine& l = f.lines[i];
    // A 64-bit long takes at most 20 characters with its sign, so with the four blanks and the
    // final null the text needs 25 of the 32.
    char number[32];
    std::snprintf(number, sizeof number, "  %4ld  ", log[i].lineNumber);
    // The intercept is printed by its size and the direction by a word, so no minus sign appears.
    // With a line number of up to four digits, a name of up to 15 characters and the usual field
    // widths, a row is 77 characters wide; wider columns would soon pass the limit of 80.
    out.push_back(number + padded(log[i].body, 15) + " " + timeText(log[i].utc) + "  " +
                  padded(angleText(l.ho, n), 8) + "  " + rightAligned(numberText(std::fabs(l.interceptMiles), 1), 6) +
                  " " + padded(l.toward ? "toward" : "away", 6) + "  " + bearingText(l.zn, n));
    // On a track with several legs or a current the DR of each sight can't be worked out from the
    // first line, so it is given under the row.
    if (trackShown(round)) out.push_back("        DR then " + positionText(l.from, n));
  }
}

// Each line worked as a circle of equal altitude, with its radius and
// centre.
void appendCircles(std::vector<std::string>& out, const RoundResult& round, const std::vector<FixLogLine>& log,
                   const Notation& n) {
  const FixResult& f = round.fix;
  const FixRequest& q = round.request;
  for (std::size_t i = 0; i < f.lines.size() && i < log.size() && i < q.sights.size(); ++i) {
    if (!f.lines[i].circle) continue;
    const FixSight& s = q.sights[i];
    // The centre of the circle is the point with the body in its zenith: its latitude is the
    // declination, and its longitude the Greenwich hour angle with the sign turned, because hour
    // angle runs west and longitude is positive east. An hour angle of 200° gives -200°, which
    // wraps to 160° east.
    const GeoPoint gp{s.declination, wrap180(-s.greenwichHourAngle)};
    out.push_back("  line " + std::to_string(log[i].lineNumber) + " (" + lineName(log[i]) + ", Ho above " +
                  angleText(circleAboveDegrees, n, 0) + "): a circle of equal altitude,");
    // The radius is the zenith distance, one nautical mile for each minute of arc: an Ho of 88°
    // leaves 2°, or 120 NM.
    out.push_back("    radius " + numberText((90 - s.ho) * 60, 1) + " NM about " + positionText(gp, n) +
                  ", not a straight line");
  }
}

// Each averaged line: its shots, the two rates and the doubtful shots.
void appendAveraged(std::vector<std::string>& out, const RoundResult& round, const std::vector<FixLogLine>& log,
                    const Notation& n) {
  const FixResult& f = round.fix;
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    if (log[i].shotLines.empty()) continue;
    // averagedOf gives the index of the line's average in round.averaged, and a negative number
    // marks a line from a single sight. A line beyond its end is treated the same way, so the cast
    // below only meets indices from 0 up.
    const int k = i < round.averagedOf.size() ? round.averagedOf[i] : -1;
    if (k < 0) continue;
    const AveragedShots& g = round.averaged[static_cast<std::size_t>(k)];
    const std::string perMinute = std::string(n.minuteSign()) + "/min";
    out.push_back("  line " + std::to_string(log[i].lineNumber) + " (" + lineName(log[i]) + "): " +
                  std::to_string(log[i].shotLines.size()) + " shots averaged, their rate " +
                  signedNumberText(g.slopeMinutesPerMinute, 2) + perMinute + ",");
    // The computed rate depends on the position it was worked for, hence the wording follows where
    // the round started.
    out.push_back("    " + signedNumberText(g.computedSlopeMinutesPerMinute, 2) + perMinute +
                  (startedWithoutDr(round, log) ? " computed for the start" : " computed for the DR"));
    // The rejected shots and their line numbers in the log run in the same order, so r names the
    // same shot in both.
    for (std::size_t r = 0; r < g.rejected.size() && r < log[i].rejectedLines.size(); ++r) {
      // offMinutes is ordered like shots, not like rejected, so the shot's place among all shots
      // has to be found first. If the only rejected shot is the third taken, r is 0 but at is 2.
      // Each rejected shot must therefore be one of shots.
      const auto at = std::find(g.shots.begin(), g.shots.end(), g.rejected[r]) - g.shots.begin();
      out.push_back("    line " + std::to_string(log[i].rejectedLines[r]) + " doubtful: " +
                    signedMinutesText(g.offMinutes[static_cast<std::size_t>(at)], n) +
                    " off the computed rate, left out");
    }
  }
}

// The fix (or the position), how far from the DR and how found, and the
// residuals.
void appendFix(std::vector<std::string>& out, const RoundResult& round, const std::vector<FixLogLine>& log,
               const Notation& n) {
  const FixResult& f = round.fix;
  out.push_back(headingOf(round.status) + " at " + timeText(round.fixTime) + ": " + positionText(f.position, n));
  if (round.status != RoundStatus::fix) appendReason(out, reasonText(round));
  // The heading has already given the position of the fix; the second candidate is printed as its
  // alternative, so the order of candidates matters here.
  if (round.status == RoundStatus::ambiguous && round.candidates.size() == 2) {
    out.push_back("  or " + positionText(round.candidates[1], n) + " from the other crossing");
  }
  const std::string iterations = std::to_string(f.iterations) + (f.iterations == 1 ? " iteration" : " iterations");
  // Without a DR the distance and bearing from it would mean nothing, so only the count of
  // iterations remains.
  if (startedWithoutDr(round, log)) {
    out.push_back("  " + iterations + " from the crossing");
  } else {
    out.push_back("  " + numberText(f.fromDr.distanceMiles, 1) + " NM " + bearingText(f.fromDr.bearing, n) +
                  " from the DR at that time, " + iterations);
  }
  // A value above zero means that the steps by the table did not come to rest on one point but
  // went back and forth, and it tells how far apart they stayed.
  if (f.cycleMiles > 0) {
    out.push_back("  (the table's steps alternate within " + numberText(f.cycleMiles, 2) + " NM of it)");
  }
  std::vector<std::string> residuals;
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    residuals.push_back(lineName(log[i]) + " " + signedNumberText(f.lines[i].residualMiles, 1) + " NM");
  }
  appendWrapped(out, "  residuals:", residuals, "    ");
}

// The uncertainty, and the same fix by direct trigonometry.
void appendUncertainty(std::vector<std::string>& out, const RoundResult& round, const Notation& n) {
  const FixResult& f = round.fix;
  // Without an ellipse the whole paragraph is left out, sigma included, whereas the JSON still
  // gives sigma and sets the ellipse to null.
  if (f.ellipse) {
    out.push_back("Uncertainty: " + sigmaSign(n) + " " + minutesText(f.sigmaMinutes, n) +
                  (f.sigmaFromResiduals ? " from the residuals" : " assumed"));
    std::string u = "  1" + sigmaSign(n) + " ellipse " + numberText(f.ellipse->majorMiles, 1) + " " + timesSign(n) +
                    " " + numberText(f.ellipse->minorMiles, 1) + " NM, major axis " +
                    bearingText(f.ellipse->orientation, n);
    if (f.cockedHatMiles) u += "; cocked hat " + numberText(*f.cockedHatMiles, 1) + " NM";
    out.push_back(u);
  }
  // The comparison is only of use when the table did the work; with the direct method it would set
  // the result against its own kind.
  if (round.request.method == ReductionMethod::table) {
    const double moved = trackBetween(round.direct.position, f.position).distanceMiles;
    out.push_back("By direct trigonometry: " + positionText(round.direct.position, n));
    // The word follows the status of the fix itself, not that of the round which chose the
    // heading.
    out.push_back(std::string("  the table moved the ") + (f.status == FixStatus::fix ? "fix " : "position ") +
                  numberText(moved, 1) + " NM");
  }
}

}  // namespace

std::vector<std::string> fixLines(const RoundResult& round, const std::vector<FixLogLine>& log,
                                  const Notation& n) {
  std::vector<std::string> out;
  // There is no position and nothing worked from one, so the reason is the whole text. The
  // sections below may then count on a start.
  if (round.status == RoundStatus::noStart) {
    out.push_back("No fix:");
    appendReason(out, reasonText(round));
    return out;
  }
  appendStart(out, round, log, n);
  if (trackShown(round)) appendLegs(out, round, n);
  appendLineTable(out, round, log, n);
  appendCircles(out, round, log, n);
  appendAveraged(out, round, log, n);
  appendFix(out, round, log, n);
  appendUncertainty(out, round, n);
  return out;
}

namespace {

using json = nlohmann::ordered_json;

// Where a fix without a DR started, and with two bodies the fix from each
// crossing.
void addStartJson(json& out, const RoundResult& round, const std::vector<FixLogLine>& log) {
  const bool noDr = round.startedFrom == StartedFrom::intersection;
  out["startedFrom"] = noDr ? "intersection" : "dr";
  // A round that found no start has no crossing to describe, so "start" is left out though
  // "startedFrom" still says intersection.
  if (noDr && round.status != RoundStatus::noStart && round.start.second < log.size()) {
    out["start"] = {{"lines", {log[round.start.first].lineNumber, log[round.start.second].lineNumber}},
                    {"lat", round.start.taken.lat},
                    {"lon", round.start.taken.lon},
                    {"otherCirclesMiles", round.start.takenMiles},
                    {"otherCrossing", {{"lat", round.start.other.lat}, {"lon", round.start.other.lon}}},
                    {"otherCrossingMiles", round.start.otherMiles}};
  }
  if (round.status == RoundStatus::ambiguous) {
    json candidates = json::array();
    for (const GeoPoint& c : round.candidates) candidates.push_back({{"lat", c.lat}, {"lon", c.lon}});
    out["candidates"] = candidates;
  }
}

json linesJson(const RoundResult& round, const std::vector<FixLogLine>& log, const Notation& n) {
  const FixResult& f = round.fix;
  // Made an array at once, so that a round without lines gives [] and not null. The other lists of
  // the JSON are begun the same way.
  json lines = json::array();
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    const FixLine& l = f.lines[i];
    // Angles and miles go out unrounded and as numbers, unlike the text. The intercept is passed
    // on as the line holds it, with "toward" beside it.
    lines.push_back({{"line", log[i].lineNumber},
                     {"body", log[i].body},
                     {"time", timeText(log[i].utc)},
                     {"ho", l.ho},
                     {"interceptMiles", l.interceptMiles},
                     {"toward", l.toward},
                     {"zn", l.zn},
                     {"residualMiles", l.residualMiles},
                     {"drAtSight", {{"lat", l.from.lat}, {"lon", l.from.lon}}},
                     {"warnings", warningsJson(log[i].warnings, n)}});
  }
  return lines;
}

// The legs, the known positions and the lines worked as circles.
void addTrackJson(json& out, const RoundResult& round, const std::vector<FixLogLine>& log) {
  // Legs and known positions are written even for the simple track that the text leaves out, so a
  // program finds the same keys for every round.
  json legs = json::array();
  for (const RoundRequest::Leg& leg : round.legs) {
    legs.push_back({{"from", timeText(leg.from)},
                    {"course", leg.course},
                    {"speed", leg.speedKnots},
                    {"set", leg.setDegrees},
                    {"drift", leg.driftKnots}});
  }
  out["legs"] = legs;
  json known = json::array();
  for (const RoundRequest::Known& k : round.known) {
    known.push_back({{"time", timeText(k.utc)}, {"lat", k.position.lat}, {"lon", k.position.lon}});
  }
  out["knownPositions"] = known;
  json circles = json::array();
  for (std::size_t i = 0; i < round.fix.lines.size() && i < log.size(); ++i) {
    // Only the line numbers are listed; the radius and centre that the text prints can be had from
    // the altitude and the body's position.
    if (round.fix.lines[i].circle) circles.push_back(log[i].lineNumber);
  }
  out["circles"] = circles;
}

json averagedJson(const RoundResult& round, const std::vector<FixLogLine>& log) {
  json averaged = json::array();
  for (std::size_t i = 0; i < round.fix.lines.size() && i < log.size(); ++i) {
    const int k = i < round.averagedOf.size() ? round.averagedOf[i] : -1;
    // The same lines are chosen as in the averages of the text, so the two outputs agree on which
    // sights were averaged.
    if (k < 0 || log[i].shotLines.empty()) continue;
    const AveragedShots& g = round.averaged[static_cast<std::size_t>(k)];
    averaged.push_back({{"body", log[i].body},
                        {"shots", log[i].shotLines},
                        {"rejectedLines", log[i].rejectedLines},
                        {"time", timeText(g.sight.utc)},
                        {"ho", g.sight.ho},
                        {"slopeMinutesPerMinute", g.slopeMinutesPerMinute},
                        {"computedSlopeMinutesPerMinute", g.computedSlopeMinutesPerMinute}});
  }
  return averaged;
}

// sigma, the ellipse, the cocked hat and the direct fix.
void addUncertaintyJson(json& out, const RoundResult& round) {
  const FixResult& f = round.fix;
  out["sigmaMinutes"] = f.sigmaMinutes;
  out["sigmaFromResiduals"] = f.sigmaFromResiduals;
  if (f.ellipse) {
    out["ellipse"] = {{"majorMiles", f.ellipse->majorMiles},
                      {"minorMiles", f.ellipse->minorMiles},
                      {"orientation", f.ellipse->orientation}};
  } else {
    // The key stays, with null, when there is no ellipse, but "cockedHatMiles" below is absent
    // when there is no hat; a reader must allow for both forms.
    out["ellipse"] = nullptr;
  }
  if (f.cockedHatMiles) out["cockedHatMiles"] = *f.cockedHatMiles;
  // Written for both methods, while the text compares only after the table. The distance is from
  // the direct position to that of the fix.
  out["direct"] = {{"lat", round.direct.position.lat},
                   {"lon", round.direct.position.lon},
                   {"distanceMiles", trackBetween(round.direct.position, f.position).distanceMiles}};
}

}  // namespace

std::vector<LogLineWarning> doubtfulShotWarnings(const RoundResult& round, const std::vector<FixLogLine>& log) {
  std::vector<LogLineWarning> out;
  for (std::size_t i = 0; i < round.fix.lines.size() && i < log.size(); ++i) {
    const int k = i < round.averagedOf.size() ? round.averagedOf[i] : -1;
    if (k < 0) continue;
    const AveragedShots& g = round.averaged[static_cast<std::size_t>(k)];
    // Warning r of the average belongs to its rejected shot r, and so to line r of rejectedLines.
    // The loop ends with the shorter list, so a warning without a line number is dropped.
    for (std::size_t r = 0; r < g.warnings.size() && r < log[i].rejectedLines.size(); ++r) {
      out.push_back({log[i].rejectedLines[r], g.warnings[r]});
    }
  }
  return out;
}

nlohmann::ordered_json fixJson(const RoundResult& round, const std::vector<FixLogLine>& log, const Notation& n) {
  const FixResult& f = round.fix;
  const bool noDr = round.startedFrom == StartedFrom::intersection;
  // The object keeps its keys in the order they are added, so the order of the statements and
  // helper calls below is the order of the printed JSON.
  json out;
  out["fix"] = {{"lat", f.position.lat}, {"lon", f.position.lon}, {"time", timeText(round.fixTime)}};
  out["method"] = round.request.method == ReductionMethod::table ? "table" : "direct";
  if (noDr) {
    // An explicit null tells that no DR was given, so the coordinates in the request are not
    // mistaken for one; "fromDr" follows the same rule.
    out["dr"] = nullptr;
  } else {
    out["dr"] = {{"lat", round.request.dr.lat}, {"lon", round.request.dr.lon}, {"time", timeText(round.drTime)}};
  }
  addStartJson(out, round, log);
  out["iterations"] = f.iterations;
  if (noDr) {
    out["fromDr"] = nullptr;
  } else {
    out["fromDr"] = {{"distanceMiles", f.fromDr.distanceMiles}, {"bearing", f.fromDr.bearing}};
  }
  out["lines"] = linesJson(round, log, n);
  addTrackJson(out, round, log);
  out["averaged"] = averagedJson(round, log);
  addUncertaintyJson(out, round);
  out["status"] = roundStatusName(round.status);
  if (round.status != RoundStatus::fix) out["reason"] = reasonText(round);
  json warnings = json::array();
  for (const LogLineWarning& w : doubtfulShotWarnings(round, log)) {
    // warningsJson takes a list, so the one warning is wrapped in a list and its single entry
    // taken out again. That keeps the form of these warnings the same as that of the round's own,
    // added after them.
    json one = warningsJson({w.warning}, n)[0];
    one["message"] = "line " + std::to_string(w.lineNumber) + ": " + one["message"].get<std::string>();
    warnings.push_back(one);
  }
  for (const json& w : warningsJson(round.warnings, n)) warnings.push_back(w);
  out["warnings"] = warnings;
  return out;
}

std::vector<std::string> fixAssumedPositionLines(const std::vector<FixLogLine>& log,
                                                 const std::vector<AssumedPositionSight>& assumed, const Notation& n) {
  std::vector<std::string> out;
  out.push_back("From the assumed positions (whole latitude, whole LHA):");
  out.push_back("  line body            AP                   LHA  Hc          NM         Zn");
  for (std::size_t i = 0; i < assumed.size() && i < log.size(); ++i) {
    const AssumedPositionSight& a = assumed[i];
    char number[32];
    std::snprintf(number, sizeof number, "  %4ld ", log[i].lineNumber);
    // The direction is judged from the value as printed. An intercept of 0.04 NM rounds to 0
    // tenths and prints as 0.0 with a blank in place of the word; 0.06 NM gives 1 and "toward",
    // -0.06 NM gives -1 and "away".
    const double tenths = std::round(a.towardMiles * 10);
    out.push_back(number + padded(log[i].body, 15) + " " + padded(positionText(a.ap, n), 20) + " " +
                  bearingText(a.lha, n, 0) + " " + padded(angleText(a.hc, n), 9) + " " +
                  rightAligned(numberText(std::fabs(a.towardMiles), 1), 5) + " " +
                  padded(tenths > 0 ? "toward" : tenths < 0 ? "away" : "", 6) + "  " + bearingText(a.zn, n));
  }
  return out;
}

void addFixAssumedPositionsJson(nlohmann::ordered_json& fix, const std::vector<AssumedPositionSight>& assumed) {
  // Asking for a missing key with [] would add it to the object as null, so an object without
  // lines is left as it is.
  if (!fix.contains("lines")) return;
  nlohmann::ordered_json& lines = fix["lines"];
  for (std::size_t i = 0; i < assumed.size() && i < lines.size(); ++i) {
    const AssumedPositionSight& a = assumed[i];
    // A reference, so the new keys land in the caller's JSON. Entries are matched by index alone,
    // which means that assumed must be in the order in which fixJson wrote the lines.
    nlohmann::ordered_json& line = lines[i];
    line["assumedPosition"] = {{"lat", a.ap.lat}, {"lon", a.ap.lon}};
    line["apLha"] = a.lha;
    line["apHc"] = a.hc;
    line["apZn"] = a.zn;
    line["apIntercept"] = a.towardMiles;
  }
}

std::string clockText(const UtcInstant& t) {
  char buffer[16];
  // Seconds are cut, not rounded: 13:10:59 gives 13:10. Two sights of one body within the same
  // minute therefore get the same line name.
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", t.hour, t.minute);
  return buffer;
}

std::string lineName(const std::string& body, const UtcInstant& utc) { return body + " " + clockText(utc); }

std::vector<std::string> sheetTrackLabels(const RoundResult& round) {
  std::vector<std::string> labels;
  for (const std::vector<TrackPoint>& piece : round.fix.track) {
    for (const TrackPoint& p : piece) {
      // Other points of the track only shape its curve and get no label, so the labels are fewer
      // than the points. Whoever places them must skip the same points to keep the two in step.
      if (!p.legChange && !p.known) continue;
      // Track times are seconds on the request's own scale, so the point's distance from the fix
      // time is carried over to the calendar. With the fix at 16:00 and a difference of -3600, the
      // label reads 15:00.
      const UtcInstant t = addCalendarSeconds(round.fixTime, p.timeSeconds - round.request.fixTimeSeconds);
      // A known position that also begins a leg is labelled only as known, without its new course.
      if (p.known) {
        labels.push_back("Known " + clockText(t));
      } else {
        // The default notation is used, not the one chosen for the text, so these labels look the
        // same whatever the user's setting.
        labels.push_back(clockText(t) + " " + bearingText(p.motion.course, Notation{}, 0));
      }
    }
  }
  return labels;
}

}  // namespace meridex::report
