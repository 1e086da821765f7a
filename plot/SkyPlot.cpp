#include "plot/SkyPlot.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"
#include "plot/Svg.h"

namespace meridex {

namespace {

constexpr double width = 640;
constexpr double height = 720;
constexpr double centreX = 320;
constexpr double centreY = 380;
constexpr double horizonRadius = 260;

double discRadius(double magnitude) {
  // From 7 units at magnitude -5 to 1.5 at magnitude 3 and fainter.
  const double m = std::clamp(magnitude, -5.0, 3.0);
  return 1.5 + (3.0 - m) * (7.0 - 1.5) / 8.0;
}

std::string compassText(int degrees) {
  std::string text = std::to_string(degrees);
  while (text.size() < 3) text.insert(0, "0");
  return text;
}

struct MarkStyle {
  std::string colour;
  std::string label;
};

MarkStyle styleOf(SkyMarkKind kind) {
  switch (kind) {
    case SkyMarkKind::planet: return {"#b35900", "planet"};
    case SkyMarkKind::moon: return {"#5a5a8c", "Moon"};
    case SkyMarkKind::sun: return {"#c89b00", "Sun"};
    case SkyMarkKind::star: break;
  }
  return {"#000000", "star"};
}

// A body's label: its name, and its altitude where it is below the
// horizon.
std::string labelOf(const SkyMark& body) {
  std::string name = body.name;
  if (body.hc < 0) name += " (" + svgNumber(std::round(body.hc * 10) / 10) + "\u00b0)";
  return name;
}

}  // namespace

SkyPoint skyPoint(double hc, double zn) {
  const double altitude = std::clamp(hc, 0.0, 90.0);
  const double r = horizonRadius * (90.0 - altitude) / 90.0;
  const double a = zn / degreesPerRadian;
  return {centreX + r * std::sin(a), centreY - r * std::cos(a)};
}

namespace {

// A text's box on the plot, user units: its width taken as 0.6 of the
// font's size a character (the sans-serif digits and letters are narrower),
// its height the font's size from the baseline up, with a little air.
struct Box {
  double left, top, right, bottom;
  bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::size_t charactersOf(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

Box textBox(double x, double y, std::string_view text, double size, SvgAnchor anchor) {
  const double w = 0.6 * size * static_cast<double>(charactersOf(text));
  const double left = anchor == SvgAnchor::start ? x : anchor == SvgAnchor::middle ? x - w / 2 : x - w;
  constexpr double air = 1;
  return {left - air, y - size - air, left + w + air, y + 0.25 * size + air};
}

constexpr double labelSize = 11;
constexpr double azimuthSize = 11;

// Where the azimuth mark of zn is written (its middle, on the baseline).
SkyPoint azimuthLabelAt(int zn) {
  const double a = zn / degreesPerRadian;
  return {centreX + (horizonRadius + 16) * std::sin(a), centreY - (horizonRadius + 16) * std::cos(a) + 4};
}

// The horizon, the altitude circles and the azimuth spokes; the boxes of
// their labels are added to `taken`.
void drawGrid(SvgDocument& svg, std::vector<Box>& taken) {
  svg.circle(centreX, centreY, horizonRadius, {"black", 1.5, "", "none"}, {{"class", "horizon"}});
  for (const int altitude : {30, 60}) {
    const double r = horizonRadius * (90.0 - altitude) / 90.0;
    svg.circle(centreX, centreY, r, {"#999999", 0.8, "4 4", "none"});
    const std::string text = std::to_string(altitude) + "\u00b0";
    svg.text(centreX + 4, centreY - r - 3, text, {10, SvgAnchor::start, "#666666"});
    taken.push_back(textBox(centreX + 4, centreY - r - 3, text, 10, SvgAnchor::start));
  }
  for (int zn = 0; zn < 360; zn += 30) {
    const SkyPoint rim = skyPoint(0, zn);
    svg.line(centreX, centreY, rim.x, rim.y, {"#cccccc", 0.6, "", "none"});
    const SkyPoint label = azimuthLabelAt(zn);
    const std::string text = compassText(zn) + "\u00b0";
    svg.text(label.x, label.y, text, {azimuthSize, SvgAnchor::middle}, {{"class", "azimuth"}});
    taken.push_back(textBox(label.x, label.y, text, azimuthSize, SvgAnchor::middle));
  }
}

// A body's mark: its shape and colour, the ring of the best set.
void drawMark(SvgDocument& svg, const SkyMark& body, SkyPoint at, double r) {
  const MarkStyle style = styleOf(body.kind);
  if (body.kind == SkyMarkKind::planet) {
    svg.polygon({at.x, at.y - r - 1, at.x + r + 1, at.y, at.x, at.y + r + 1, at.x - r - 1, at.y},
                {style.colour, 1, "", style.colour});
  } else if (body.kind == SkyMarkKind::moon) {
    svg.circle(at.x, at.y, r, {style.colour, 1.5, "", "#d8d8ef"});
  } else if (body.kind == SkyMarkKind::sun) {
    svg.circle(at.x, at.y, r, {style.colour, 1.5, "2 2", "#ffe680"});
  } else {
    svg.circle(at.x, at.y, r, {style.colour, 0.5, "", style.colour});
  }
  if (body.best) svg.circle(at.x, at.y, r + 5, {"#c00000", 1.5, "", "none"}, {{"class", "best"}});
}

// The label's place: to the right of the mark, else to its left, above,
// below or at a corner, each a little farther out in turn, the first
// whose box meets no box already taken (nor leaves the picture); to the
// right when none is free.
struct LabelPlace {
  double x, y;
  SvgAnchor anchor;
};

LabelPlace placeLabel(const std::string& text, SkyPoint at, double r, const std::vector<Box>& taken) {
  const Box page{0, 0, width, height};
  for (const double extra : {0.0, 6.0, 12.0, 20.0, 30.0}) {
    const double gap = r + 4 + extra;
    const LabelPlace places[] = {
        {at.x + gap, at.y + 4, SvgAnchor::start},          {at.x - gap, at.y + 4, SvgAnchor::end},
        {at.x, at.y - gap, SvgAnchor::middle},             {at.x, at.y + gap + labelSize, SvgAnchor::middle},
        {at.x + gap * 0.7, at.y - gap * 0.7, SvgAnchor::start}, {at.x - gap * 0.7, at.y - gap * 0.7, SvgAnchor::end},
        {at.x + gap * 0.7, at.y + gap * 0.7 + labelSize, SvgAnchor::start},
        {at.x - gap * 0.7, at.y + gap * 0.7 + labelSize, SvgAnchor::end},
    };
    for (const LabelPlace& p : places) {
      const Box box = textBox(p.x, p.y, text, labelSize, p.anchor);
      const bool inside = box.left >= page.left && box.right <= page.right && box.top >= page.top + 64 &&
                          box.bottom <= page.bottom - 70;
      bool free = inside;
      for (const Box& t : taken) free = free && !box.overlaps(t);
      if (free) return p;
    }
  }
  return {at.x + r + 4, at.y + 4, SvgAnchor::start};
}

void drawLegend(SvgDocument& svg) {
  const double y = height - 56;
  svg.circle(40, y, discRadius(0), {"black", 0.5, "", "black"});
  svg.text(52, y + 4, "star (the larger, the brighter)", {11});
  svg.polygon({40, y + 14, 45, y + 19, 40, y + 24, 35, y + 19}, {"#b35900", 1, "", "#b35900"});
  svg.text(52, y + 23, "planet", {11});
  svg.circle(250, y, 6, {"#5a5a8c", 1.5, "", "#d8d8ef"});
  svg.text(262, y + 4, "Moon", {11});
  svg.circle(250, y + 19, 6, {"#c89b00", 1.5, "2 2", "#ffe680"});
  svg.text(262, y + 23, "Sun (below the horizon: on the rim)", {11});
  svg.circle(500, y, 9, {"#c00000", 1.5, "", "none"});
  svg.text(514, y + 4, "the best set", {11, SvgAnchor::start, "#c00000", true});
  svg.text(centreX, height - 10, "Zn round the circle, north up; altitude inwards, the zenith in the middle",
           {10, SvgAnchor::middle, "#666666"});
}

double markRadius(const SkyMark& body) {
  return body.kind == SkyMarkKind::sun || body.kind == SkyMarkKind::moon ? 8.0 : discRadius(body.magnitude);
}

}  // namespace

std::string skyPlotSvg(const std::vector<SkyMark>& bodies, const SkyPlotLabels& labels) {
  SvgDocument svg(width, height);
  svg.rect(0, 0, width, height, {"none", 0, "", "white"});
  svg.text(centreX, 34, labels.title, {18, SvgAnchor::middle, "black", true});
  svg.text(centreX, 58, labels.subtitle, {13, SvgAnchor::middle});
  std::vector<Box> taken;
  drawGrid(svg, taken);

  // Every mark's disc is kept clear of the labels; the labels are placed
  // brightest first, so that the bright bodies have the nearest places.
  for (const SkyMark& body : bodies) {
    const SkyPoint at = skyPoint(body.hc, body.zn);
    const double r = markRadius(body) + (body.best ? 5 : 0);
    taken.push_back({at.x - r, at.y - r, at.x + r, at.y + r});
  }
  std::vector<SkyMark> brightest = bodies;
  std::stable_sort(brightest.begin(), brightest.end(),
                   [](const SkyMark& a, const SkyMark& b) { return a.magnitude < b.magnitude; });
  std::vector<LabelPlace> places;
  for (const SkyMark& body : brightest) {
    const std::string name = labelOf(body);
    const LabelPlace p = placeLabel(name, skyPoint(body.hc, body.zn), markRadius(body) + (body.best ? 5 : 0), taken);
    taken.push_back(textBox(p.x, p.y, name, labelSize, p.anchor));
    places.push_back(p);
  }

  // The bodies, the fainter first so that the brighter are drawn over them.
  for (std::size_t k = brightest.size(); k-- > 0;) {
    const SkyMark& body = brightest[k];
    const SkyPoint at = skyPoint(body.hc, body.zn);
    svg.beginGroup({{"class", "body"},
                    {"data-name", body.name},
                    {"data-hc", svgNumber(body.hc)},
                    {"data-zn", svgNumber(body.zn)}});
    drawMark(svg, body, at, markRadius(body));
    svg.text(places[k].x, places[k].y, labelOf(body),
             {labelSize, places[k].anchor, body.best ? "#c00000" : "black", body.best}, {{"class", "label"}});
    svg.endGroup();
  }
  drawLegend(svg);
  return svg.str();
}

}  // namespace meridex
