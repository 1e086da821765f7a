#include "report/FixReport.h"

#include <cmath>
#include <cstdio>

#include "report/Warnings.h"

namespace meridex::report {

namespace {

// The widest a line of the text may be, in characters.
constexpr std::size_t lineWidth = 80;

std::string timeText(const UtcInstant& utc) { return isoText(utc, 0); }

std::string sigmaSign(const Notation& n) { return n.charset == Charset::utf8 ? "\u03c3" : "sigma"; }
std::string timesSign(const Notation& n) { return n.charset == Charset::utf8 ? "\u00d7" : "x"; }

// The number of characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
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
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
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
  const std::size_t n = characters(text);
  return n >= width ? text : text + std::string(width - n, ' ');
}
std::string rightAligned(const std::string& text, std::size_t width) {
  const std::size_t n = characters(text);
  return n >= width ? text : std::string(width - n, ' ') + text;
}

std::string reasonText(const RoundResult& r) {
  switch (r.status) {
    case RoundStatus::fix: return "";
    case RoundStatus::line: return "one line of position is not a fix: the estimated position on it";
    case RoundStatus::diverged: return "the table's estimate did not settle on the lines: not a fix";
    case RoundStatus::farFromDr:
      return "the fix lies farther from the DR than the intercepts allow: check the DR, the times and the bodies";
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

std::string headingOf(RoundStatus status) {
  switch (status) {
    case RoundStatus::fix: return "Fix";
    case RoundStatus::farFromDr: return "Doubtful fix";
    case RoundStatus::line:
    case RoundStatus::noFix:
    case RoundStatus::diverged: break;
  }
  return "Estimated position";
}

}  // namespace

const char* roundStatusName(RoundStatus status) {
  switch (status) {
    case RoundStatus::fix: return "fix";
    case RoundStatus::line: return "line";
    case RoundStatus::diverged: return "diverged";
    case RoundStatus::farFromDr: return "far-from-dr";
    case RoundStatus::noFix: break;
  }
  return "no-fix";
}

std::vector<std::string> fixLines(const RoundResult& round, const std::vector<FixLogLine>& log,
                                  const Notation& n) {
  std::vector<std::string> out;
  const FixResult& f = round.fix;
  const FixRequest& q = round.request;
  const bool table = q.method == ReductionMethod::table;

  // 1. The lines, from the DR run to each sight's time.
  std::string head = "DR " + positionText(q.dr, n) + " at " + timeText(round.drTime);
  if (q.speedKnots > 0) head += ", course " + bearingText(q.course, n) + " " + numberText(q.speedKnots, 1) + " kn";
  out.push_back(head);
  out.push_back(std::string("Lines of position (") + (table ? "Ageton's table" : "direct trigonometry") +
                ", from the DR at each sight's time):");
  out.push_back("  line  body            time                  Ho        intercept NM  Zn");
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    const FixLine& l = f.lines[i];
    char number[32];
    std::snprintf(number, sizeof number, "  %4ld  ", log[i].lineNumber);
    out.push_back(number + padded(log[i].body, 15) + " " + timeText(log[i].utc) + "  " +
                  padded(angleText(l.ho, n), 8) + "  " + rightAligned(numberText(std::fabs(l.interceptMiles), 1), 6) +
                  " " + padded(l.toward ? "toward" : "away", 6) + "  " + bearingText(l.zn, n));
  }

  // 2. The fix.
  out.push_back(headingOf(round.status) + " at " + timeText(round.fixTime) + ": " + positionText(f.position, n));
  if (round.status != RoundStatus::fix) appendReason(out, reasonText(round));
  out.push_back("  " + numberText(f.fromDr.distanceMiles, 1) + " NM " + bearingText(f.fromDr.bearing, n) +
                " from the DR at that time, " + std::to_string(f.iterations) +
                (f.iterations == 1 ? " iteration" : " iterations"));
  if (f.cycleMiles > 0) {
    out.push_back("  (the table's steps alternate within " + numberText(f.cycleMiles, 2) + " NM of it)");
  }
  std::vector<std::string> residuals;
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    residuals.push_back(log[i].body + " " + signedNumberText(f.lines[i].residualMiles, 1) + " NM");
  }
  appendWrapped(out, "  residuals:", residuals, "    ");

  // 3. The uncertainty.
  if (f.ellipse) {
    out.push_back("Uncertainty: " + sigmaSign(n) + " " + minutesText(f.sigmaMinutes, n) +
                  (f.sigmaFromResiduals ? " from the residuals" : " assumed"));
    std::string u = "  1" + sigmaSign(n) + " ellipse " + numberText(f.ellipse->majorMiles, 1) + " " + timesSign(n) +
                    " " + numberText(f.ellipse->minorMiles, 1) + " NM, major axis " +
                    bearingText(f.ellipse->orientation, n);
    if (f.cockedHatMiles) u += "; cocked hat " + numberText(*f.cockedHatMiles, 1) + " NM";
    out.push_back(u);
  }

  // 4. The same by direct trigonometry.
  if (table) {
    const double moved = trackBetween(round.direct.position, f.position).distanceMiles;
    out.push_back("By direct trigonometry: " + positionText(round.direct.position, n));
    out.push_back(std::string("  the table moved the ") + (f.status == FixStatus::fix ? "fix " : "position ") +
                  numberText(moved, 1) + " NM");
  }
  return out;
}

nlohmann::ordered_json fixJson(const RoundResult& round, const std::vector<FixLogLine>& log, const Notation& n) {
  using json = nlohmann::ordered_json;
  const FixResult& f = round.fix;
  json out;
  out["fix"] = {{"lat", f.position.lat}, {"lon", f.position.lon}, {"time", timeText(round.fixTime)}};
  out["method"] = round.request.method == ReductionMethod::table ? "table" : "direct";
  out["dr"] = {{"lat", round.request.dr.lat}, {"lon", round.request.dr.lon}, {"time", timeText(round.drTime)}};
  out["iterations"] = f.iterations;
  out["fromDr"] = {{"distanceMiles", f.fromDr.distanceMiles}, {"bearing", f.fromDr.bearing}};
  json lines = json::array();
  for (std::size_t i = 0; i < f.lines.size() && i < log.size(); ++i) {
    const FixLine& l = f.lines[i];
    lines.push_back({{"line", log[i].lineNumber},
                     {"body", log[i].body},
                     {"time", timeText(log[i].utc)},
                     {"ho", l.ho},
                     {"interceptMiles", l.interceptMiles},
                     {"toward", l.toward},
                     {"zn", l.zn},
                     {"residualMiles", l.residualMiles},
                     {"warnings", warningsJson(log[i].warnings, n)}});
  }
  out["lines"] = lines;
  out["sigmaMinutes"] = f.sigmaMinutes;
  out["sigmaFromResiduals"] = f.sigmaFromResiduals;
  if (f.ellipse) {
    out["ellipse"] = {{"majorMiles", f.ellipse->majorMiles},
                      {"minorMiles", f.ellipse->minorMiles},
                      {"orientation", f.ellipse->orientation}};
  } else {
    out["ellipse"] = nullptr;
  }
  if (f.cockedHatMiles) out["cockedHatMiles"] = *f.cockedHatMiles;
  out["direct"] = {{"lat", round.direct.position.lat},
                   {"lon", round.direct.position.lon},
                   {"distanceMiles", trackBetween(round.direct.position, f.position).distanceMiles}};
  out["status"] = roundStatusName(round.status);
  if (round.status != RoundStatus::fix) out["reason"] = reasonText(round);
  out["warnings"] = warningsJson(round.warnings, n);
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
    const double tenths = std::round(a.towardMiles * 10);
    out.push_back(number + padded(log[i].body, 15) + " " + padded(positionText(a.ap, n), 20) + " " +
                  bearingText(a.lha, n, 0) + " " + padded(angleText(a.hc, n), 9) + " " +
                  rightAligned(numberText(std::fabs(a.towardMiles), 1), 5) + " " +
                  padded(tenths > 0 ? "toward" : tenths < 0 ? "away" : "", 6) + "  " + bearingText(a.zn, n));
  }
  return out;
}

void addFixAssumedPositionsJson(nlohmann::ordered_json& fix, const std::vector<AssumedPositionSight>& assumed) {
  if (!fix.contains("lines")) return;
  nlohmann::ordered_json& lines = fix["lines"];
  for (std::size_t i = 0; i < assumed.size() && i < lines.size(); ++i) {
    const AssumedPositionSight& a = assumed[i];
    nlohmann::ordered_json& line = lines[i];
    line["assumedPosition"] = {{"lat", a.ap.lat}, {"lon", a.ap.lon}};
    line["apLha"] = a.lha;
    line["apHc"] = a.hc;
    line["apZn"] = a.zn;
    line["apIntercept"] = a.towardMiles;
  }
}

}  // namespace meridex::report
