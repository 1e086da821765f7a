/*
 * Draws a swing's fitted curve, card values and observed deviations on one shared scale. frameFor
 * first finds the vertical range, and the CardFrame it returns turns headings and deviations into
 * pixels for the later steps, so they line up. deviationCardSvg then adds background, grid, curve,
 * ticks, dots and legend in that order; later shapes cover earlier ones, which keeps the dots
 * visible on the curve.
 */
#include "plot/DeviationCard.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"
#include "plot/Svg.h"

namespace meridex {

namespace {

// "3.4°E", "0.0°": a deviation with its name.
std::string named(double degrees) {
  // The letter is chosen after rounding, so -0.04 becomes 0 tenths and reads "0.0°" without a
  // name, while -3.44 becomes 34 tenths and reads "3.4°W".
  const long long tenths = std::llround(std::fabs(degrees) * 10);
  std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "\u00b0";
  if (tenths != 0) text += degrees < 0 ? "W" : "E";
  return text;
}

// Rounds before wrapping, so 359.6 and 360 both give "000", and 45 gives "045". Expects a heading
// that is not negative, as a minus sign would end up among the padding.
std::string threeFigures(double degrees) {
  const long long whole = std::llround(degrees) % 360;
  std::string text = std::to_string(whole);
  return std::string(3 - std::min<std::size_t>(3, text.size()), '0') + text;
}

SvgStroke stroke(const char* colour, double width, const char* fill = "none") {
  SvgStroke s;
  s.colour = colour;
  s.width = width;
  s.fill = fill;
  return s;
}

SvgFont font(double size, SvgAnchor anchor = SvgAnchor::start) {
  SvgFont f;
  f.size = size;
  f.anchor = anchor;
  return f;
}

// The plot's frame and its deviation scale: whole degrees around the curve
// and the points, at least 2 either side of zero.
struct CardFrame {
  static constexpr double width = 760, height = 500;
  static constexpr double left = 70, right = 30, top = 60, plotHeight = 300;
  static constexpr double plotWidth = width - left - right;
  double most = 2;

  double x(double heading) const { return left + plotWidth * heading / 360; }
  // East is positive and goes up: +most lies at y = 60, zero at 210 and -most at 360.
  double y(double deviation) const { return top + plotHeight / 2 - plotHeight / 2 * deviation / most; }
};

CardFrame frameFor(const SwingResult& swing) {
  CardFrame f;
  for (int z = 0; z < 360; ++z) f.most = std::max(f.most, std::fabs(deviationOn(swing.fit.coefficients, z)));
  for (const SwingHeading& h : swing.headings) f.most = std::max(f.most, std::fabs(h.deviation));
  // Leaves at least half a degree of room before rounding up: 3.2 gives 4, 3.6 gives 5, and the
  // starting value 2 gives 3. Above the cap of 90, a point falls outside the plot.
  f.most = std::min(90.0, std::ceil(f.most + 0.5));
  return f;
}

// The grid: the deviation every step, the heading every 45 degrees.
void addGrid(SvgDocument& svg, const CardFrame& f) {
  const double step = f.most > 20 ? 10 : f.most > 8 ? 5 : f.most > 4 ? 2 : 1;
  svg.beginGroup({{"class", "grid"}});
  // Starts at a whole multiple of the step so that a line falls exactly on zero, which the d == 0
  // tests need. With most = 9 the step is 5 and the lines are at -5, 0 and 5.
  for (double d = -std::floor(f.most / step) * step; d <= f.most + 1e-9; d += step) {
    svg.line(f.left, f.y(d), f.left + f.plotWidth, f.y(d), stroke(d == 0 ? "#444444" : "#dddddd", d == 0 ? 1.2 : 1));
    svg.text(f.left - 8, f.y(d) + 4, d == 0 ? "0\u00b0" : named(d), font(11, SvgAnchor::end));
  }
  for (int z = 0; z <= 360; z += 45) {
    svg.line(f.x(z), f.top, f.x(z), f.top + f.plotHeight, stroke("#dddddd", 1));
    svg.text(f.x(z), f.top + f.plotHeight + 18, threeFigures(z) + "\u00b0", font(11, SvgAnchor::middle));
  }
  svg.text(f.left + f.plotWidth / 2, f.top + f.plotHeight + 38, "compass heading", font(12, SvgAnchor::middle));
  svg.endGroup();
}

// The coefficients and the legend under the plot.
void addLegend(SvgDocument& svg, const CardFrame& f, const SwingResult& swing) {
  const DeviationCoefficients& k = swing.fit.coefficients;
  std::string coefficients = "A " + named(k.a);
  // Coefficients beyond the number fitted are left out, so that they are not shown as found
  // values.
  if (k.fitted >= 3) coefficients += ", B " + named(k.b) + ", C " + named(k.c);
  if (k.fitted >= 5) coefficients += ", D " + named(k.d) + ", E " + named(k.e);
  const std::string rms = named(swing.fit.rmsResidual);
  // named adds E to a value that is not zero, but a residual has no direction; the text is cut at
  // the degree sign and the sign put back.
  coefficients += "  (rms residual " + rms.substr(0, rms.find("\u00b0")) + "\u00b0, " +
                  std::to_string(swing.headings.size()) + " headings)";
  const double left = f.left;
  const double legend = f.top + f.plotHeight + 66;
  svg.text(left, legend, coefficients, font(12));
  svg.line(left, legend + 20, left + 30, legend + 20, stroke("#1f5fa8", 2));
  svg.text(left + 38, legend + 24, "A + B sin z + C cos z + D sin 2z + E cos 2z (ticks: the card by 15\u00b0)", font(12));
  svg.circle(left + 15, legend + 42, 4, stroke("#b2182b", 1.5, "#f4a582"));
  svg.text(left + 38, legend + 46, "deviation found on a heading of the swing", font(12));
}

}  // namespace

std::string deviationCardSvg(const SwingResult& swing) {
  const CardFrame f = frameFor(swing);
  const DeviationCoefficients& k = swing.fit.coefficients;
  SvgDocument svg(f.width, f.height);
  svg.rect(0, 0, f.width, f.height, stroke("white", 0, "white"));
  svg.text(f.left, 28, "Deviation card: deviation by compass heading (east above, west below)", font(16));
  addGrid(svg, f);

  svg.beginGroup({{"class", "curve"}});
  // The last segment runs from 359 to 360, not back to 0, which would draw a stroke across the
  // whole plot.
  for (int z = 0; z < 360; ++z) {
    svg.line(f.x(z), f.y(deviationOn(k, z)), f.x(z + 1), f.y(deviationOn(k, z + 1)), stroke("#1f5fa8", 2));
  }
  svg.endGroup();

  svg.beginGroup({{"class", "card"}});
  for (const DeviationCardRow& row : swing.card) {
    svg.line(f.x(row.compassHeading), f.y(row.deviation) - 5, f.x(row.compassHeading), f.y(row.deviation) + 5,
             stroke("#1f5fa8", 1.5));
  }
  svg.endGroup();

  svg.beginGroup({{"class", "observed"}});
  for (const SwingHeading& h : swing.headings) {
    // An observed heading is wrapped to the circle first, so that its dot falls within the plot's
    // width.
    svg.circle(f.x(wrap360(h.compassHeading)), f.y(h.deviation), 4, stroke("#b2182b", 1.5, "#f4a582"),
               {{"data-line", std::to_string(h.line)}});
  }
  svg.endGroup();
  addLegend(svg, f, swing);
  return svg.str();
}

}  // namespace meridex
