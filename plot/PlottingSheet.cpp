#include "plot/PlottingSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "nav/Angles.h"
#include "plot/Svg.h"

namespace meridex {

namespace {

// The sheet's size in pixels: the plotting area and the margins for the
// title, the labels of the grid and the scale.
constexpr double canvasWidth = 900;
constexpr double canvasHeight = 930;
constexpr double areaLeft = 90;
constexpr double areaTop = 100;
constexpr double areaSize = 720;
// The least width of sea the sheet shows, in miles, and how much room it
// leaves round what it draws.
constexpr double leastSpanMiles = 4;
constexpr double roomFactor = 1.3;
// An error ellipse larger than this many miles does not widen the sheet.
constexpr double largestEllipseShownMiles = 30;

// Each line's colour, from a palette told apart with the common colour
// blindnesses (Okabe and Ito's), and its own dash, so that a grey print
// still tells the lines apart; both repeat after eight lines.
const char* const lineColours[] = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                   "#e69f00", "#56b4e9", "#000000", "#8b5a2b"};
const char* const lineDashes[] = {"", "12 4", "12 3 2 3", "4 3", "16 3 3 3 3 3", "7 7", "20 4", "2 3 9 3"};
constexpr std::size_t lineStyles = sizeof lineColours / sizeof lineColours[0];
static_assert(sizeof lineDashes / sizeof lineDashes[0] == lineStyles);

// The strokes of the sheet, each one meaning, as the legend names them.
constexpr double interceptWidth = 3.5;  // thick solid: the intercept
constexpr double lopWidth = 2;          // the line at the fix time, its own dash
constexpr double thinWidth = 1;         // thin: azimuth (dashed), the line before its run (dotted)
const char* const azimuthDash = "5 4";
const char* const thenDash = "1.5 3";
const char* const runDash = "1 3";
const char* const drColour = "#566573";
const char* const ellipseStroke = "#af601a";
const char* const ellipseFill = "#fae5d3";

// The legend below the sheet: its top, the height of a row, and where its
// second column (the key of the lines) begins.
constexpr double legendTop = areaTop + areaSize + 92;
constexpr double legendRow = 18;
constexpr double legendKeyLeft = areaLeft + 420;
constexpr double legendFontSize = 11;

// A label's box, estimated as readers of the sheet estimate it: a
// character 0.6 of the font size wide, the line from the font size above
// the baseline to a quarter of it below, turned with the text.
struct Box {
  double left, top, right, bottom;
};

Box labelBox(double x, double y, std::size_t characters, double size, SvgAnchor anchor, double rotate) {
  const double width = 0.6 * size * static_cast<double>(characters);
  const double x0 = anchor == SvgAnchor::start ? 0 : anchor == SvgAnchor::middle ? -width / 2 : -width;
  const double r = rotate / degreesPerRadian;
  Box b{1e300, 1e300, -1e300, -1e300};
  for (const double cx : {x0, x0 + width}) {
    for (const double cy : {-size, 0.25 * size}) {
      const double px = x + cx * std::cos(r) - cy * std::sin(r);
      const double py = y + cx * std::sin(r) + cy * std::cos(r);
      b = {std::fmin(b.left, px), std::fmin(b.top, py), std::fmax(b.right, px), std::fmax(b.bottom, py)};
    }
  }
  return b;
}

// The characters of a UTF-8 text, as the box counts them.
std::size_t characterCount(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// An angle in degrees and minutes to `decimals` of a minute, with its
// hemisphere letter, in the subcommands' notation: "41°30.0′N",
// "052°15.0′W".
std::string angleText(double angle, bool longitude, int decimals) {
  if (!std::isfinite(angle)) angle = 0;
  const double scale = decimals == 0 ? 1 : 10;
  const long long units = std::llround(std::fabs(angle) * 60 * scale);
  const long long perDegree = static_cast<long long>(60 * scale);
  const long long degrees = units / perDegree;
  const double minutes = static_cast<double>(units % perDegree) / scale;
  const char hemisphere = longitude ? (angle < 0 ? 'W' : 'E') : (angle < 0 ? 'S' : 'N');
  char text[48];
  if (decimals == 0) {
    std::snprintf(text, sizeof text, longitude ? "%03lld°%02.0f′%c" : "%02lld°%02.0f′%c", degrees, minutes,
                  hemisphere);
  } else {
    std::snprintf(text, sizeof text, longitude ? "%03lld°%04.1f′%c" : "%02lld°%04.1f′%c", degrees, minutes,
                  hemisphere);
  }
  return text;
}

std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The step of a grid or scale from a list of round values: the smallest
// that divides `span` into at most `most` parts.
double roundStep(double span, double most, const std::vector<double>& steps) {
  for (const double s : steps) {
    if (span / s <= most) return s;
  }
  double s = steps.back();
  while (span / s > most) s *= 10;
  return s;
}

// The projection of the sheet: the small-area Mercator chart, on which a
// mile of departure and a mile of latitude are the same length, so that a
// minute of longitude is cos(latitude) of a minute of latitude.
struct Sheet {
  double lat0 = 0;
  double lon0 = 0;
  double cosLat0 = 1;
  double pixelsPerMile = 1;
  // The middle of what is drawn, in miles east and north of (lat0, lon0).
  double eastMid = 0;
  double northMid = 0;

  double east(GeoPoint p) const { return wrap180(p.lon - lon0) * milesPerDegree * cosLat0; }
  double north(GeoPoint p) const { return (p.lat - lat0) * milesPerDegree; }
  double x(GeoPoint p) const { return areaLeft + areaSize / 2 + (east(p) - eastMid) * pixelsPerMile; }
  double y(GeoPoint p) const { return areaTop + areaSize / 2 - (north(p) - northMid) * pixelsPerMile; }
  double latAtY(double py) const {
    return lat0 + (northMid + (areaTop + areaSize / 2 - py) / pixelsPerMile) / milesPerDegree;
  }
  double lonAtX(double px) const {
    return lon0 + (eastMid + (px - areaLeft - areaSize / 2) / pixelsPerMile) / (milesPerDegree * cosLat0);
  }
};

bool finitePoint(GeoPoint p) { return std::isfinite(p.lat) && std::isfinite(p.lon); }

Sheet sheetFor(const FixResult& fix) {
  std::vector<GeoPoint> points;
  for (const GeoPoint p : {fix.position, fix.dr, fix.drAtFix}) points.push_back(p);
  for (const FixLine& line : fix.lines) {
    for (const GeoPoint p : {line.from, line.foot, line.lineThen, line.lineAtFix}) points.push_back(p);
  }
  for (const std::vector<TrackPoint>& piece : fix.track) {
    for (const TrackPoint& p : piece) points.push_back(p.position);
  }
  points.erase(std::remove_if(points.begin(), points.end(), [](GeoPoint p) { return !finitePoint(p); }),
               points.end());
  Sheet sheet;
  if (points.empty()) points.push_back({0, 0});
  // The middle latitude and a longitude to measure from.
  double latLow = points[0].lat, latHigh = points[0].lat;
  for (const GeoPoint p : points) {
    latLow = std::fmin(latLow, p.lat);
    latHigh = std::fmax(latHigh, p.lat);
  }
  sheet.lat0 = std::fmax(-89, std::fmin(89, (latLow + latHigh) / 2));
  sheet.lon0 = points[0].lon;
  sheet.cosLat0 = std::cos(sheet.lat0 / degreesPerRadian);

  double eLow = 0, eHigh = 0, nLow = 0, nHigh = 0;
  bool first = true;
  auto take = [&](double e, double n) {
    if (first) {
      eLow = eHigh = e;
      nLow = nHigh = n;
      first = false;
    }
    eLow = std::fmin(eLow, e);
    eHigh = std::fmax(eHigh, e);
    nLow = std::fmin(nLow, n);
    nHigh = std::fmax(nHigh, n);
  };
  for (const GeoPoint p : points) take(sheet.east(p), sheet.north(p));
  if (fix.ellipse && finitePoint(fix.position)) {
    const double r = std::fmin(fix.ellipse->majorMiles, largestEllipseShownMiles);
    if (std::isfinite(r)) {
      take(sheet.east(fix.position) - r, sheet.north(fix.position) - r);
      take(sheet.east(fix.position) + r, sheet.north(fix.position) + r);
    }
  }
  sheet.eastMid = (eLow + eHigh) / 2;
  sheet.northMid = (nLow + nHigh) / 2;
  const double span = std::fmax(leastSpanMiles, roomFactor * std::fmax(eHigh - eLow, nHigh - nLow));
  sheet.pixelsPerMile = areaSize / span;
  return sheet;
}

// The unit step on the sheet along a true direction: x east, y down.
struct Step {
  double dx, dy;
};
Step toward(double bearing) {
  const double b = bearing / degreesPerRadian;
  return {std::sin(b), -std::cos(b)};
}

// An arrowhead at (x, y) pointing along `bearing`.
void arrowhead(SvgDocument& svg, double x, double y, double bearing, const std::string& colour) {
  const Step f = toward(bearing);
  const Step side{-f.dy, f.dx};
  constexpr double length = 10, half = 4;
  svg.polygon({x, y, x - f.dx * length + side.dx * half, y - f.dy * length + side.dy * half,
               x - f.dx * length - side.dx * half, y - f.dy * length - side.dy * half},
              {colour, 1, "", colour});
}

// One parallel or meridian of the grid: its angle, where it stands on the
// sheet (y of a parallel, x of a meridian) and its label.
struct GridLine {
  bool parallel = true;
  double angle = 0;
  double position = 0;
  std::string label;
};

// The grid: parallels at a round step of latitude and meridians at a round
// step of longitude, whose spacing is cos(latitude) of the parallels' for
// the same step.
std::vector<GridLine> gridLines(const Sheet& sheet) {
  const std::vector<double> minuteSteps{0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1200};
  std::vector<GridLine> grid;
  const double latTop = sheet.latAtY(areaTop);
  const double latBottom = sheet.latAtY(areaTop + areaSize);
  const double latStep = roundStep((latTop - latBottom) * 60, 10, minuteSteps);
  // No parallel beyond a pole: the sheet of a fix near one runs past it.
  const double lowest = std::fmax(latBottom, -90.0);
  const double highest = std::fmin(latTop, 90.0);
  for (double m = std::ceil(lowest * 60 / latStep) * latStep; m <= highest * 60; m += latStep) {
    const double lat = m / 60;
    grid.push_back({true, lat, sheet.y({lat, sheet.lon0}), angleText(lat, false, latStep < 1 ? 1 : 0)});
  }
  const double lonLeft = sheet.lonAtX(areaLeft);
  const double lonRight = sheet.lonAtX(areaLeft + areaSize);
  const double lonStep = roundStep((lonRight - lonLeft) * 60, 7, minuteSteps);
  for (double m = std::ceil(lonLeft * 60 / lonStep) * lonStep; m <= lonRight * 60; m += lonStep) {
    const double lon = wrap180(m / 60);
    grid.push_back({false, lon, sheet.x({sheet.lat0, lon}), angleText(lon, true, lonStep < 1 ? 1 : 0)});
  }
  return grid;
}

void drawGrid(SvgDocument& svg, const std::vector<GridLine>& grid) {
  const SvgStroke stroke{"#b3c6d6", 1, "", "none"};
  for (const GridLine& g : grid) {
    if (g.parallel) {
      svg.line(areaLeft, g.position, areaLeft + areaSize, g.position, stroke,
               {{"class", "parallel"}, {"data-lat", fixed(g.angle, 6)}});
    } else {
      svg.line(g.position, areaTop, g.position, areaTop + areaSize, stroke,
               {{"class", "meridian"}, {"data-lon", fixed(g.angle, 6)}});
    }
  }
}

void drawGridLabels(SvgDocument& svg, const std::vector<GridLine>& grid) {
  for (const GridLine& g : grid) {
    if (g.parallel) {
      svg.text(areaLeft - 6, g.position + 4, g.label, {11, SvgAnchor::end, "#34495e", false, 0});
    } else {
      svg.text(g.position, areaTop + areaSize + 16, g.label, {11, SvgAnchor::middle, "#34495e", false, 0});
    }
  }
}

void drawScaleAndNorth(SvgDocument& svg, const Sheet& sheet) {
  const double spanMiles = areaSize / sheet.pixelsPerMile;
  const double miles = roundStep(spanMiles, 4, {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000});
  const double length = miles * sheet.pixelsPerMile;
  const double x0 = areaLeft;
  const double y0 = areaTop + areaSize + 52;
  const SvgStroke bar{"black", 2, "", "none"};
  svg.beginGroup({{"class", "scale"}, {"data-miles", fixed(miles, 3)}});
  svg.line(x0, y0, x0 + length, y0, bar);
  for (int i = 0; i <= 4; ++i) {
    const double x = x0 + length * i / 4;
    svg.line(x, y0 - (i % 2 == 0 ? 7 : 4), x, y0, {"black", 1.5, "", "none"});
  }
  const SvgFont font{12, SvgAnchor::middle, "black", false, 0};
  svg.text(x0, y0 + 16, "0", font);
  svg.text(x0 + length, y0 + 16, fixed(miles, miles < 1 ? 1 : 0), font);
  SvgFont unit = font;
  unit.anchor = SvgAnchor::start;
  svg.text(x0 + length + 14, y0 + 4, "nautical miles", unit);
  svg.endGroup();

  // The north arrow, in the margin at the top right.
  const double ax = areaLeft + areaSize + 40;
  const double ay = areaTop + 70;
  svg.beginGroup({{"class", "north"}});
  svg.line(ax, ay, ax, ay - 50, {"black", 2, "", "none"});
  arrowhead(svg, ax, ay - 52, 0, "black");
  svg.text(ax, ay - 58, "N", {16, SvgAnchor::middle, "black", true, 0});
  svg.endGroup();
}

std::string titleText(const FixResult& fix, const SheetLabels& labels) {
  const std::string where = angleText(fix.position.lat, false, 1) + " " + angleText(fix.position.lon, true, 1);
  std::string what = "Fix ";
  if (fix.status == FixStatus::line) what = "Estimated position (one line) ";
  if (fix.status == FixStatus::noFix) what = "No fix: estimated position ";
  std::string s = what + where;
  if (!labels.fixTime.empty()) s += " at " + labels.fixTime;
  return s;
}

std::string summaryText(const FixResult& fix) {
  std::string s = std::to_string(fix.lines.size()) + (fix.lines.size() == 1 ? " line" : " lines");
  if (fix.status == FixStatus::noFix) {
    s += fix.reason == FixReason::parallelLines ? ", which do not cross"
         : fix.reason == FixReason::notSettled ? ", the estimate did not settle"
                                                : "";
  }
  if (fix.ellipse) {
    s += "  ·  σ " + fixed(fix.sigmaMinutes, 1) + "′" + (fix.sigmaFromResiduals ? "" : " (assumed)") +
         "  ·  ellipse " + fixed(fix.ellipse->majorMiles, 1) + " × " + fixed(fix.ellipse->minorMiles, 1) +
         " NM, major axis " + fixed(fix.ellipse->orientation, 0) + "°T";
  }
  if (fix.cockedHatMiles) s += "  ·  cocked hat " + fixed(*fix.cockedHatMiles, 1) + " NM";
  s += "  ·  " + fixed(fix.fromDr.distanceMiles, 1) + " NM " + fixed(fix.fromDr.bearing, 0) + "°T from the DR";
  return s;
}

// The stretches of a circle on the sheet: its points in their order round
// the circle, cut where they leave the plotting area (and a margin), each
// stretch as x0, y0, x1, y1, ... in pixels.
std::vector<std::vector<double>> arcsOnSheet(const Sheet& sheet, const std::vector<GeoPoint>& circle) {
  constexpr double margin = 40;
  const auto inside = [&](double x, double y) {
    return x >= areaLeft - margin && x <= areaLeft + areaSize + margin && y >= areaTop - margin &&
           y <= areaTop + areaSize + margin;
  };
  const std::size_t n = circle.size();
  // Begin the walk at a point off the sheet, so that no stretch is cut in
  // two where the list of points begins.
  std::size_t first = 0;
  while (first < n && inside(sheet.x(circle[first]), sheet.y(circle[first]))) ++first;
  // All on the sheet: the whole circle, closed.
  if (first == n) first = 0;
  std::vector<std::vector<double>> arcs;
  std::vector<double> arc;
  for (std::size_t k = 0; k <= n && n > 0; ++k) {
    const GeoPoint p = circle[(first + k) % n];
    const double x = sheet.x(p), y = sheet.y(p);
    if (finitePoint(p) && inside(x, y)) {
      arc.insert(arc.end(), {x, y});
    } else if (!arc.empty()) {
      if (arc.size() >= 4) arcs.push_back(arc);
      arc.clear();
    }
  }
  if (arc.size() >= 4) arcs.push_back(arc);
  return arcs;
}

// A circle at the sight's time (thin dotted, when the vessel has run since)
// and at the fix time (its own colour and dash), as arcs within the sheet.
void drawCircle(SvgDocument& svg, const Sheet& sheet, const FixLine& line, std::size_t index, bool ran) {
  const std::string colour = lineColours[index % lineStyles];
  if (ran) {
    for (const std::vector<double>& arc : arcsOnSheet(sheet, line.circleThen)) {
      svg.polyline(arc, {colour, thinWidth, thenDash, "none"}, {{"class", "lop-then"}});
    }
  }
  bool first = true;
  for (const std::vector<double>& arc : arcsOnSheet(sheet, line.circleAtFix)) {
    SvgAttributes attrs{{"class", first ? "lop" : "lop-arc"}, {"data-index", std::to_string(index)},
                        {"data-circle", "1"}};
    svg.polyline(arc, {colour, lopWidth, lineDashes[index % lineStyles], "none"}, attrs);
    first = false;
  }
}

void drawLine(SvgDocument& svg, const Sheet& sheet, const FixLine& line, std::size_t index) {
  const std::string colour = lineColours[index % lineStyles];
  const std::string dash = lineDashes[index % lineStyles];
  const double fx = sheet.x(line.from), fy = sheet.y(line.from);
  const double px = sheet.x(line.foot), py = sheet.y(line.foot);
  const double tx = sheet.x(line.lineThen), ty = sheet.y(line.lineThen);
  const double ax = sheet.x(line.lineAtFix), ay = sheet.y(line.lineAtFix);
  const Step z = toward(line.zn);
  const Step along = toward(line.fixZn + 90);
  const double reach = 2 * areaSize;
  svg.beginGroup({{"class", "sight"}, {"data-index", std::to_string(index)}});

  // The azimuth from the point drawn from, toward the body.
  const double azimuthLength = std::fmax(60, std::fabs(line.interceptMiles) * sheet.pixelsPerMile + 30);
  svg.line(fx, fy, fx + z.dx * azimuthLength, fy + z.dy * azimuthLength, {colour, thinWidth, azimuthDash, "none"},
           {{"class", "azimuth"}});
  arrowhead(svg, fx + z.dx * azimuthLength, fy + z.dy * azimuthLength, line.zn, colour);
  svg.circle(fx, fy, 3, {colour, 1, "", colour}, {{"class", "drawn-from"}});
  // The intercept, toward or away, and a stroke of the line as worked from
  // the DR across its end (the table from the DR and from the fix may put
  // the line a little apart).
  svg.line(fx, fy, px, py, {colour, interceptWidth, "", "none"}, {{"class", "intercept"}});
  const Step across = toward(line.zn + 90);
  svg.line(px - across.dx * 12, py - across.dy * 12, px + across.dx * 12, py + across.dy * 12, {colour, 2, "", "none"},
           {{"class", "lop-from-dr"}});
  const bool ran = std::hypot(ax - tx, ay - ty) > 0.5;
  if (line.circle && !line.circleAtFix.empty()) {
    if (ran) svg.line(tx, ty, ax, ay, {colour, thinWidth, runDash, "none"}, {{"class", "advance"}});
    drawCircle(svg, sheet, line, index, ran);
    svg.endGroup();
    return;
  }
  // The line as it stood at the sight's time, and its run to the fix time.
  if (ran) {
    svg.line(tx - along.dx * reach, ty - along.dy * reach, tx + along.dx * reach, ty + along.dy * reach,
             {colour, thinWidth, thenDash, "none"}, {{"class", "lop-then"}});
    svg.line(tx, ty, ax, ay, {colour, thinWidth, runDash, "none"}, {{"class", "advance"}});
  }
  svg.line(ax - along.dx * reach, ay - along.dy * reach, ax + along.dx * reach, ay + along.dy * reach,
           {colour, lopWidth, dash, "none"},
           {{"class", "lop"}, {"data-index", std::to_string(index)}, {"data-zn", fixed(line.fixZn, 3)}});

  svg.endGroup();
}

// A stroke drawn on the sheet for the labels to keep off: the points
// (x, y) + t (dx, dy) for t from low to high (the lines at the fix time
// run across the whole sheet; the intercepts, azimuths and the DR's run
// are segments). `owner` is the index of the line it belongs to.
struct SheetLine {
  double x, y, dx, dy;
  std::size_t owner;
  double low = -1e300;
  double high = 1e300;
};

// Whether the stroke passes through the box (the slabs of its sides
// clipping the stroke's stretch to nothing or not).
bool crosses(const SheetLine& l, const Box& b) {
  double low = l.low, high = l.high;
  for (const auto& [start, step, lo, hi] :
       {std::tuple{l.x, l.dx, b.left, b.right}, std::tuple{l.y, l.dy, b.top, b.bottom}}) {
    if (std::fabs(step) < 1e-12) {
      if (start < lo || start > hi) return false;
      continue;
    }
    double a = (lo - start) / step, c = (hi - start) / step;
    if (a > c) std::swap(a, c);
    low = std::fmax(low, a);
    high = std::fmin(high, c);
    if (low > high) return false;
  }
  return true;
}

// A place a label may take: its point, its anchor and how far it turns
// the label beyond the turn placed with (along a circle, with the arc).
struct LabelSpot {
  double x, y;
  SvgAnchor anchor;
  double rotate = 0;
};

// The labels of the sheet, placed one after another: each takes the first
// of its spots whose box is clear of every box placed before it (labels
// and marks), inside the plotting area and crossed by no line but its own;
// when no spot is, the one with the fewest such faults (a box overlapped
// counts most, then leaving the area, then a line crossed).
class LabelPlacer {
 public:
  void addLine(const SheetLine& line) { lines_.push_back(line); }
  void addBox(const Box& box) { boxes_.push_back(box); }

  // The spot taken, its box kept for the labels after it.
  LabelSpot place(const std::vector<LabelSpot>& spots, std::string_view text, double size, double rotate,
                  std::size_t owner) {
    constexpr double pad = 2;
    std::size_t best = 0;
    double bestCost = 1e300;
    for (std::size_t i = 0; i < spots.size() && bestCost > 0; ++i) {
      const Box b =
          labelBox(spots[i].x, spots[i].y, characterCount(text), size, spots[i].anchor, rotate + spots[i].rotate);
      const Box padded{b.left - pad, b.top - pad, b.right + pad, b.bottom + pad};
      double cost = 0;
      for (const Box& other : boxes_) {
        if (padded.left < other.right && other.left < padded.right && padded.top < other.bottom &&
            other.top < padded.bottom) {
          cost += 100;
        }
      }
      if (b.left < areaLeft || b.right > areaLeft + areaSize || b.top < areaTop || b.bottom > areaTop + areaSize) {
        cost += 50;
      }
      for (const SheetLine& l : lines_) {
        if (l.owner != owner && crosses(l, padded)) cost += 1;
      }
      if (cost < bestCost) {
        bestCost = cost;
        best = i;
      }
    }
    const LabelSpot spot = spots.empty() ? LabelSpot{0, 0, SvgAnchor::start} : spots[best];
    boxes_.push_back(labelBox(spot.x, spot.y, characterCount(text), size, spot.anchor, rotate + spot.rotate));
    return spot;
  }

 private:
  std::vector<SheetLine> lines_;
  std::vector<Box> boxes_;
};

// No stroke has this owner: a mark's label keeps off every stroke.
constexpr std::size_t noLine = static_cast<std::size_t>(-1);

// The spots about a mark at (x, y): above and below it, to its right and
// to its left.
std::vector<LabelSpot> spotsAbout(double x, double y) {
  return {{x + 9, y - 9, SvgAnchor::start},  {x + 9, y + 19, SvgAnchor::start}, {x - 9, y - 9, SvgAnchor::end},
          {x - 9, y + 19, SvgAnchor::end},   {x + 12, y + 5, SvgAnchor::start}, {x - 12, y + 5, SvgAnchor::end},
          {x, y - 14, SvgAnchor::middle},    {x, y + 24, SvgAnchor::middle}};
}

// A line's label turns with it, read from the left.
double labelAngle(const FixLine& line) {
  double angle = std::fmod(wrap360(std::isfinite(line.fixZn) ? line.fixZn : 0), 180.0);
  if (angle > 90) angle -= 180;
  return angle;
}

// The spots along a line at the fix time for its label: toward the end of
// its stretch on the sheet farther from the fix first, clear of the
// crossing, then nearer, then toward the other end; above the line as it
// is read, then below it.
std::vector<LabelSpot> spotsAlong(const Sheet& sheet, const FixLine& line, GeoPoint fix, double size) {
  const double ax = sheet.x(line.lineAtFix), ay = sheet.y(line.lineAtFix);
  const Step along = toward(line.fixZn + 90);
  const double reach = 2 * areaSize;
  constexpr double inset = 40;
  double low = -reach, high = reach;
  const auto clipTo = [&](double start, double step, double lo, double hi) {
    if (std::fabs(step) < 1e-9) return;
    double a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    low = std::fmax(low, a);
    high = std::fmin(high, b);
  };
  clipTo(ax, along.dx, areaLeft + inset, areaLeft + areaSize - inset);
  clipTo(ay, along.dy, areaTop + inset, areaTop + areaSize - inset);
  const double atFix = (sheet.x(fix) - ax) * along.dx + (sheet.y(fix) - ay) * along.dy;
  const double farEnd = std::fabs(high - atFix) > std::fabs(low - atFix) ? high : low;
  const double nearEnd = farEnd == high ? low : high;
  const double rad = labelAngle(line) / degreesPerRadian;
  // Up the page as the label is read: the baseline this far above the
  // line, or below it by the text's height and as much again.
  const double upX = std::sin(rad), upY = -std::cos(rad);
  std::vector<LabelSpot> spots;
  for (const double end : {farEnd, nearEnd}) {
    for (const double fraction : {0.7, 0.55, 0.85, 0.4, 0.95, 0.25}) {
      const double t = low > high ? 0 : atFix + (end - atFix) * fraction;
      for (const double up : {5.0, -(size + 4)}) {
        spots.push_back({ax + along.dx * t + upX * up, ay + along.dy * t + upY * up, SvgAnchor::middle});
      }
    }
  }
  return spots;
}

// The spots along a circle at the fix time for its label: along the arc
// through the point nearest the fix, toward each end of its stretch within
// the sheet, at the fractions of spotsAlong; each turned with the arc
// there (read from the left), above it and then below.
std::vector<LabelSpot> spotsAlongArc(const Sheet& sheet, const FixLine& line, GeoPoint fix, double size) {
  constexpr double inset = 40;
  const double fx = sheet.x(fix), fy = sheet.y(fix);
  std::vector<double> best;
  std::size_t nearest = 0;
  double nearestPixels = 1e300;
  for (const std::vector<double>& arc : arcsOnSheet(sheet, line.circleAtFix)) {
    for (std::size_t k = 0; k + 1 < arc.size(); k += 2) {
      const double d = std::hypot(arc[k] - fx, arc[k + 1] - fy);
      if (d < nearestPixels) {
        nearestPixels = d;
        best = arc;
        nearest = k / 2;
      }
    }
  }
  const std::size_t count = best.size() / 2;
  const auto within = [&](std::size_t k) {
    return best[2 * k] >= areaLeft + inset && best[2 * k] <= areaLeft + areaSize - inset &&
           best[2 * k + 1] >= areaTop + inset && best[2 * k + 1] <= areaTop + areaSize - inset;
  };
  std::vector<LabelSpot> spots;
  if (count < 3) return spots;
  // The arm each way from the nearest point while it stays within the inset.
  std::size_t low = nearest, high = nearest;
  while (low > 1 && within(low - 1)) --low;
  while (high + 2 < count && within(high + 1)) ++high;
  for (const std::size_t end : {high, low}) {
    for (const double fraction : {0.7, 0.55, 0.85, 0.4, 0.95, 0.25}) {
      const double at = static_cast<double>(nearest) + (static_cast<double>(end) - static_cast<double>(nearest)) * fraction;
      const std::size_t k = std::min(count - 2, std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(at))));
      const double dx = best[2 * k + 2] - best[2 * k - 2], dy = best[2 * k + 3] - best[2 * k - 1];
      double angle = std::atan2(dy, dx) * degreesPerRadian;
      if (angle > 90) angle -= 180;
      if (angle <= -90) angle += 180;
      const double rad = angle / degreesPerRadian;
      const double upX = std::sin(rad), upY = -std::cos(rad);
      for (const double up : {5.0, -(size + 4)}) {
        spots.push_back({best[2 * k] + upX * up, best[2 * k + 1] + upY * up, SvgAnchor::middle, angle});
      }
    }
  }
  return spots;
}

// True when the track has a change of motion or a known position on it:
// it is then drawn through them, not as one run from the DR.
bool trackHasLegs(const FixResult& fix) {
  for (const std::vector<TrackPoint>& piece : fix.track) {
    for (const TrackPoint& p : piece) {
      if (p.legChange || p.known) return true;
    }
  }
  return fix.track.size() > 1;
}

bool anyCircle(const FixResult& fix) {
  return std::any_of(fix.lines.begin(), fix.lines.end(),
                     [](const FixLine& l) { return l.circle && !l.circleAtFix.empty(); });
}

bool anyKnown(const FixResult& fix) {
  for (const std::vector<TrackPoint>& piece : fix.track) {
    for (const TrackPoint& p : piece) {
      if (p.known) return true;
    }
  }
  return false;
}

// The rows of the legend's first column: the strokes, the ellipse, and the
// circles, the changes of motion and the known positions when drawn.
double legendRows(const FixResult& fix) {
  return 6 + (anyCircle(fix) ? 1 : 0) + (trackHasLegs(fix) ? 1 : 0) + (anyKnown(fix) ? 1 : 0);
}

// The legend's rows of the circles, the changes of motion and the known
// positions, those the sheet draws, below the row at y.
void legendRowsOfTrack(SvgDocument& svg, const FixResult& fix, double y) {
  const SvgFont font{legendFontSize, SvgAnchor::start, "#2c3e50", false, 0};
  const char* sampleColour = "#2c3e50";
  if (anyCircle(fix)) {
    y += legendRow;
    svg.polyline({areaLeft, y - 1, areaLeft + 12, y - 5, areaLeft + 24, y - 6.5, areaLeft + 36, y - 5},
                 {sampleColour, lopWidth, "", "none"}, {{"class", "legend-sample"}});
    svg.text(areaLeft + 44, y, "medium curve: a circle of equal altitude (Ho above 87°)", font,
             {{"class", "legend-text"}});
  }
  if (trackHasLegs(fix)) {
    y += legendRow;
    svg.line(areaLeft, y - 4, areaLeft + 36, y - 4, {drColour, 1.5, "", "none"}, {{"class", "legend-sample"}});
    svg.circle(areaLeft + 18, y - 4, 3, {drColour, 1, "", drColour}, {{"class", "legend-sample"}});
    svg.text(areaLeft + 44, y, "grey dot: a change of course, speed or current", font, {{"class", "legend-text"}});
  }
  if (anyKnown(fix)) {
    y += legendRow;
    const double x = areaLeft + 18;
    svg.polygon({x, y - 11, x + 6, y, x - 6, y}, {drColour, 1.5, "", "white"}, {{"class", "legend-sample"}});
    svg.text(areaLeft + 44, y, "grey triangle: a known position, the DR run from it", font,
             {{"class", "legend-text"}});
  }
}

// The legend below the sheet: what each stroke means, and the key of the
// lines by body and time, in their colours and dashes.
void drawLegend(SvgDocument& svg, const FixResult& fix, const SheetLabels& labels) {
  const SvgFont font{legendFontSize, SvgAnchor::start, "#2c3e50", false, 0};
  const SvgFont head{12, SvgAnchor::start, "black", true, 0};
  svg.beginGroup({{"class", "legend"}});
  svg.text(areaLeft, legendTop, "Legend", head);
  svg.text(legendKeyLeft, legendTop, "Lines of position", head);
  const char* sampleColour = "#2c3e50";
  struct Row {
    SvgStroke stroke;
    const char* meaning;
  };
  const Row rows[] = {
      {{sampleColour, interceptWidth, "", "none"}, "thick solid: the intercept, from the DR to the line"},
      {{sampleColour, thinWidth, azimuthDash, "none"}, "thin dashed, arrowed: the azimuth toward the body"},
      {{sampleColour, lopWidth, "", "none"}, "medium, its own colour and dash: the line at the fix time"},
      {{sampleColour, thinWidth, thenDash, "none"}, "thin dotted: the line at its sight's time, and its run"},
      {{drColour, 1.5, "", "none"}, "grey, arrowed: the DR's run to the fix time"},
  };
  double y = legendTop + legendRow;
  for (const Row& row : rows) {
    svg.line(areaLeft, y - 4, areaLeft + 36, y - 4, row.stroke, {{"class", "legend-sample"}});
    svg.text(areaLeft + 44, y, row.meaning, font, {{"class", "legend-text"}});
    y += legendRow;
  }
  svg.ellipse(areaLeft + 18, y - 4, 14, 5, 0, {ellipseStroke, 1.5, "", ellipseFill}, {{"class", "legend-sample"}});
  svg.text(areaLeft + 44, y, "the fix's 1-sigma error ellipse", font, {{"class", "legend-text"}});
  legendRowsOfTrack(svg, fix, y);
  y = legendTop + legendRow;
  for (std::size_t i = 0; i < fix.lines.size(); ++i) {
    const std::string name = i < labels.lines.size() && !labels.lines[i].empty() ? labels.lines[i]
                                                                                : "line " + std::to_string(i + 1);
    svg.line(legendKeyLeft, y - 4, legendKeyLeft + 44, y - 4,
             {lineColours[i % lineStyles], lopWidth, lineDashes[i % lineStyles], "none"},
             {{"class", "legend-line"}, {"data-index", std::to_string(i)}});
    svg.text(legendKeyLeft + 52, y, name, {legendFontSize, SvgAnchor::start, lineColours[i % lineStyles], true, 0},
             {{"class", "legend-text"}});
    y += legendRow;
  }
  svg.endGroup();
}

// The sheet's height: the legend's rows below it.
double canvasHeightFor(const FixResult& fix) {
  const double rows = std::fmax(legendRows(fix), static_cast<double>(fix.lines.size()));
  return std::fmax(canvasHeight, legendTop + legendRow * rows + 16);
}

// The track through its changes of motion and known positions: each piece
// a grey line, a dot at each change, a triangle at each known position, an
// open dot where the DR stood before one.
void drawTrackPieces(SvgDocument& svg, const Sheet& sheet, const FixResult& fix) {
  for (const std::vector<TrackPoint>& piece : fix.track) {
    std::vector<double> xy;
    for (const TrackPoint& p : piece) xy.insert(xy.end(), {sheet.x(p.position), sheet.y(p.position)});
    if (xy.size() >= 4) svg.polyline(xy, {drColour, 1.5, "", "none"}, {{"class", "track"}});
    for (const TrackPoint& p : piece) {
      const double x = sheet.x(p.position), y = sheet.y(p.position);
      if (p.known) {
        svg.polygon({x, y - 7, x + 6, y + 4, x - 6, y + 4}, {drColour, 1.5, "", "white"}, {{"class", "known"}});
      } else if (p.arrival) {
        svg.circle(x, y, 3, {drColour, 1, "", "white"}, {{"class", "arrival"}});
      } else if (p.legChange) {
        svg.circle(x, y, 3, {drColour, 1, "", drColour}, {{"class", "leg-change"}});
      }
    }
  }
}

// The DR and its run to the fix time, along the track's legs when it has
// any; true when the vessel ran.
bool drawDr(SvgDocument& svg, const Sheet& sheet, const FixResult& fix) {
  const double dx = sheet.x(fix.dr), dy = sheet.y(fix.dr);
  const double rx = sheet.x(fix.drAtFix), ry = sheet.y(fix.drAtFix);
  const bool legs = trackHasLegs(fix);
  const bool ran = std::hypot(rx - dx, ry - dy) > 0.5 || legs;
  svg.beginGroup({{"class", "dr"}});
  if (legs) {
    drawTrackPieces(svg, sheet, fix);
    const std::vector<TrackPoint>& last = fix.track.back();
    double bearing = 0;
    for (std::size_t k = last.size(); k-- > 1;) {
      const double px = sheet.x(last[k - 1].position), py = sheet.y(last[k - 1].position);
      if (std::hypot(rx - px, ry - py) > 0.5) {
        bearing = std::atan2(rx - px, py - ry) * degreesPerRadian;
        break;
      }
    }
    arrowhead(svg, rx, ry, bearing, drColour);
    svg.circle(rx, ry, 4, {drColour, 1.5, "", "white"}, {{"class", "dr-at-fix"}});
  } else if (ran) {
    svg.line(dx, dy, rx, ry, {drColour, 1.5, "", "none"}, {{"class", "run"}});
    const double bearing = std::atan2(rx - dx, dy - ry) * degreesPerRadian;
    arrowhead(svg, rx, ry, bearing, drColour);
    svg.circle(rx, ry, 4, {drColour, 1.5, "", "white"}, {{"class", "dr-at-fix"}});
  }
  svg.circle(dx, dy, 5, {drColour, 1.5, "", "white"}, {{"id", "dr"}});
  svg.circle(dx, dy, 1.5, {drColour, 1, "", drColour});
  svg.endGroup();
  return ran;
}

// The strokes and marks the labels keep off.
void addObstacles(LabelPlacer& placer, const Sheet& sheet, const FixResult& fix, bool ran) {
  for (std::size_t i = 0; i < fix.lines.size(); ++i) {
    const FixLine& l = fix.lines[i];
    const Step along = toward(l.fixZn + 90);
    if (l.circle && !l.circleAtFix.empty()) {
      for (const std::vector<double>& arc : arcsOnSheet(sheet, l.circleAtFix)) {
        for (std::size_t k = 0; k + 3 < arc.size(); k += 2) {
          placer.addLine({arc[k], arc[k + 1], arc[k + 2] - arc[k], arc[k + 3] - arc[k + 1], i, 0, 1});
        }
      }
    } else if (finitePoint(l.lineAtFix) && std::isfinite(along.dx)) {
      placer.addLine({sheet.x(l.lineAtFix), sheet.y(l.lineAtFix), along.dx, along.dy, i});
    }
    // The intercept and the azimuth from the point drawn from.
    if (finitePoint(l.from) && finitePoint(l.foot) && std::isfinite(l.zn)) {
      const double ox = sheet.x(l.from), oy = sheet.y(l.from);
      placer.addLine({ox, oy, sheet.x(l.foot) - ox, sheet.y(l.foot) - oy, i, 0, 1});
      const Step z = toward(l.zn);
      const double length = std::fmax(60, std::fabs(l.interceptMiles) * sheet.pixelsPerMile + 30);
      placer.addLine({ox, oy, z.dx, z.dy, i, 0, length});
    }
  }
  const double dx = sheet.x(fix.dr), dy = sheet.y(fix.dr);
  const double rx = sheet.x(fix.drAtFix), ry = sheet.y(fix.drAtFix);
  const double fx = sheet.x(fix.position), fy = sheet.y(fix.position);
  if (trackHasLegs(fix)) {
    for (const std::vector<TrackPoint>& piece : fix.track) {
      for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
        const double ax = sheet.x(piece[k].position), ay = sheet.y(piece[k].position);
        placer.addLine({ax, ay, sheet.x(piece[k + 1].position) - ax, sheet.y(piece[k + 1].position) - ay,
                        fix.lines.size(), 0, 1});
      }
      for (const TrackPoint& p : piece) {
        if (p.known || p.legChange || p.arrival) {
          const double x = sheet.x(p.position), y = sheet.y(p.position);
          placer.addBox({x - 6, y - 7, x + 6, y + 5});
        }
      }
    }
  } else if (ran) {
    placer.addLine({dx, dy, rx - dx, ry - dy, fix.lines.size(), 0, 1});
  }
  for (const auto& [mx, my, r] : {std::tuple{fx, fy, 8.0}, std::tuple{dx, dy, 6.0}}) {
    placer.addBox({mx - r, my - r, mx + r, my + r});
  }
  if (ran) placer.addBox({rx - 5, ry - 5, rx + 5, ry + 5});
}

// The labels, placed clear of each other and of the lines: the marks'
// first, then each line's.
void drawLabels(SvgDocument& svg, const Sheet& sheet, const FixResult& fix, const SheetLabels& labels, bool ran) {
  LabelPlacer placer;
  addObstacles(placer, sheet, fix, ran);
  struct MarkLabel {
    double x, y;
    std::string text;
    double size;
    std::string colour;
    bool bold;
  };
  const double fx = sheet.x(fix.position), fy = sheet.y(fix.position);
  std::vector<MarkLabel> marks{{fx, fy, fix.status == FixStatus::fix ? "Fix" : "EP", 13, "black", true},
                               {sheet.x(fix.dr), sheet.y(fix.dr), "DR", 12, drColour, true}};
  if (ran) marks.push_back({sheet.x(fix.drAtFix), sheet.y(fix.drAtFix), "DR at the fix time", 11, drColour, false});
  // The track's changes and known positions, by the labels the caller gave.
  std::size_t next = 0;
  const bool legs = trackHasLegs(fix);
  for (const std::vector<TrackPoint>& piece : fix.track) {
    for (const TrackPoint& p : piece) {
      if (!(p.legChange || p.known) || !legs) continue;
      const std::size_t k = next++;
      if (k >= labels.track.size() || labels.track[k].empty()) continue;
      marks.push_back({sheet.x(p.position), sheet.y(p.position), labels.track[k], 10, drColour, false});
    }
  }
  for (const MarkLabel& m : marks) {
    const LabelSpot spot = placer.place(spotsAbout(m.x, m.y), m.text, m.size, 0, noLine);
    svg.text(spot.x, spot.y, m.text, {m.size, spot.anchor, m.colour, m.bold, 0}, {{"class", "mark-label"}});
  }
  for (std::size_t i = 0; i < fix.lines.size(); ++i) {
    const std::string& label = i < labels.lines.size() ? labels.lines[i] : std::string();
    if (label.empty()) continue;
    constexpr double size = 12;
    const FixLine& line = fix.lines[i];
    const bool arc = line.circle && !line.circleAtFix.empty();
    std::vector<LabelSpot> spots = arc ? spotsAlongArc(sheet, line, fix.position, size) : std::vector<LabelSpot>{};
    const double angle = arc && !spots.empty() ? 0 : labelAngle(line);
    if (spots.empty()) spots = spotsAlong(sheet, line, fix.position, size);
    const LabelSpot spot = placer.place(spots, label, size, angle, i);
    svg.text(spot.x, spot.y, label, {size, spot.anchor, lineColours[i % lineStyles], true, angle + spot.rotate},
             {{"class", "lop-label"}, {"data-index", std::to_string(i)}});
  }
}

}  // namespace

std::string plottingSheetSvg(const FixResult& fix, const SheetLabels& labels) {
  const Sheet sheet = sheetFor(fix);
  const double height = canvasHeightFor(fix);
  SvgDocument svg(canvasWidth, height);
  svg.rect(0, 0, canvasWidth, height, {"none", 0, "", "white"});
  svg.text(areaLeft, 36, titleText(fix, labels), {18, SvgAnchor::start, "black", true, 0}, {{"class", "title"}});
  svg.text(areaLeft, 62, summaryText(fix), {13, SvgAnchor::start, "#2c3e50", false, 0}, {{"class", "summary"}});
  svg.rect(areaLeft, areaTop, areaSize, areaSize, {"#5d6d7e", 1.5, "", "#fbfcfd"});

  const std::vector<GridLine> grid = gridLines(sheet);
  drawGridLabels(svg, grid);
  svg.beginClippedGroup(areaLeft, areaTop, areaSize, areaSize, {{"class", "chart"}});
  drawGrid(svg, grid);
  if (fix.ellipse) {
    svg.ellipse(sheet.x(fix.position), sheet.y(fix.position), fix.ellipse->majorMiles * sheet.pixelsPerMile,
                fix.ellipse->minorMiles * sheet.pixelsPerMile, fix.ellipse->orientation - 90,
                {ellipseStroke, 1.5, "", ellipseFill}, {{"class", "ellipse"}});
  }
  const bool ran = drawDr(svg, sheet, fix);
  for (std::size_t i = 0; i < fix.lines.size(); ++i) drawLine(svg, sheet, fix.lines[i], i);

  // The fix, a circle with a dot.
  const double fx = sheet.x(fix.position), fy = sheet.y(fix.position);
  svg.circle(fx, fy, 7, {"black", 2, "", "none"}, {{"id", "fix"}});
  svg.circle(fx, fy, 1.8, {"black", 1, "", "black"});
  drawLabels(svg, sheet, fix, labels, ran);
  svg.endGroup();

  drawLegend(svg, fix, labels);
  drawScaleAndNorth(svg, sheet);
  return svg.str();
}

}  // namespace meridex
