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

}  // namespace

SkyPoint skyPoint(double hc, double zn) {
  const double altitude = std::clamp(hc, 0.0, 90.0);
  const double r = horizonRadius * (90.0 - altitude) / 90.0;
  const double a = zn / degreesPerRadian;
  return {centreX + r * std::sin(a), centreY - r * std::cos(a)};
}

std::string skyPlotSvg(const std::vector<SkyMark>& bodies, const SkyPlotLabels& labels) {
  SvgDocument svg(width, height);
  svg.rect(0, 0, width, height, {"none", 0, "", "white"});
  svg.text(centreX, 34, labels.title, {18, SvgAnchor::middle, "black", true});
  svg.text(centreX, 58, labels.subtitle, {13, SvgAnchor::middle});

  // The horizon and the altitude circles, the azimuth spokes.
  svg.circle(centreX, centreY, horizonRadius, {"black", 1.5, "", "none"}, {{"class", "horizon"}});
  for (const int altitude : {30, 60}) {
    const double r = horizonRadius * (90.0 - altitude) / 90.0;
    svg.circle(centreX, centreY, r, {"#999999", 0.8, "4 4", "none"});
    svg.text(centreX + 4, centreY - r - 3, std::to_string(altitude) + "\u00b0", {10, SvgAnchor::start, "#666666"});
  }
  for (int zn = 0; zn < 360; zn += 30) {
    const SkyPoint rim = skyPoint(0, zn);
    svg.line(centreX, centreY, rim.x, rim.y, {"#cccccc", 0.6, "", "none"});
    const SkyPoint label = {centreX + (horizonRadius + 16) * std::sin(zn / degreesPerRadian),
                            centreY - (horizonRadius + 16) * std::cos(zn / degreesPerRadian) + 4};
    svg.text(label.x, label.y, compassText(zn) + "\u00b0", {11, SvgAnchor::middle});
  }

  // The bodies, the fainter first so that the brighter are drawn over them.
  std::vector<SkyMark> order = bodies;
  std::stable_sort(order.begin(), order.end(),
                   [](const SkyMark& a, const SkyMark& b) { return a.magnitude > b.magnitude; });
  for (const SkyMark& body : order) {
    const SkyPoint at = skyPoint(body.hc, body.zn);
    const MarkStyle style = styleOf(body.kind);
    svg.beginGroup({{"class", "body"},
                    {"data-name", body.name},
                    {"data-hc", svgNumber(body.hc)},
                    {"data-zn", svgNumber(body.zn)}});
    const double r = body.kind == SkyMarkKind::sun || body.kind == SkyMarkKind::moon ? 8.0 : discRadius(body.magnitude);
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
    std::string name = body.name;
    if (body.hc < 0) name += " (" + svgNumber(std::round(body.hc * 10) / 10) + "\u00b0)";
    svg.text(at.x + r + 4, at.y + 4, name, {11, SvgAnchor::start, body.best ? "#c00000" : "black", body.best});
    svg.endGroup();
  }

  // The legend.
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
  return svg.str();
}

}  // namespace meridex
