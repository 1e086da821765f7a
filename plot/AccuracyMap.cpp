/*
 * Builds the picture as one growing SVG string. accuracySvg writes the root element, the
 * background and the hatch pattern, then passes the same string through appendPanel for the
 * methods in turn and through appendLegend, so the order of the calls decides what is painted over
 * what. Panels and legend take their positions from the same layout constants. Fragments are
 * formatted in fixed buffers, where snprintf cuts off longer text silently, so a longer fragment
 * needs a larger buffer.
 */
#include "plot/AccuracyMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace meridex {

namespace {

// Cells of 2 by 2 degrees, 4 pixels each; three panels side by side.
constexpr int cells = mapCells;
constexpr int cellPixels = 4;
constexpr int plot = cells * cellPixels;
// The gap to the right of a panel also holds the next panel's K labels, which are written to the
// left of its x0. With 90 cells a plot is 360 pixels, so the panels start at x = 60, 490 and 920.
constexpr int left = 60, top = 70, gap = 70;
constexpr int width = left + methodCount * (plot + gap);
constexpr int height = top + plot + 170;
// The band around 90 degrees that the help warns of, in degrees either side.
constexpr int dangerBandDegrees = 8;
// |Hc error| bands in minutes of arc and their colours.
constexpr std::array<double, 6> bands{0.1, 0.25, 0.5, 1, 2, 5};
// One colour more than there are bands: the last is for errors above the last bound. colourOf and
// the legend both rely on this.
constexpr std::array<const char*, 7> colours{"#1a9850", "#91cf60", "#d9ef8b", "#fee08b",
                                             "#fc8d59", "#d73027", "#67001f"};

// The colour of a cell's largest |Hc error|, minutes.
const char* colourOf(double e) {
  std::size_t i = 0;
  while (i < bands.size() && e > bands[i]) ++i;
  return colours[i];
}

// One method's panel: its cells, the hatched band, the axes.
void appendPanel(std::string& svg, const AccuracyReport& report, int m) {
  char buffer[512];
  // Row by row: y counts the steps of K and x the steps of t, so a cell's index is y * mapCells +
  // x.
  const auto& worst = report.worstHc[static_cast<std::size_t>(m)];
  const int x0 = left + m * (plot + gap);
  std::snprintf(buffer, sizeof buffer,
                "<g>\n<text x=\"%d\" y=\"%d\" font-size=\"14\">%s</text>\n"
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#eeeeee\"/>\n",
                x0, top - 12, methodName(m), x0, top, plot, plot);
  svg += buffer;
  for (int y = 0; y < cells; ++y) {
    for (int x = 0; x < cells; ++x) {
      const double e = worst[static_cast<std::size_t>(y * mapCells + x)];
      // A negative value marks a cell without sights; skipping it lets the grey background drawn
      // above show through.
      if (e < 0) continue;
      // SVG's y grows downward while K grows upward, so row 0 has its top edge at 70 + 360 - 4 =
      // 426 and row 89 at 70.
      std::snprintf(buffer, sizeof buffer,
                    "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n",
                    x0 + x * cellPixels, top + plot - (y + 1) * cellPixels, cellPixels, cellPixels,
                    colourOf(e));
      svg += buffer;
    }
  }
  // The band within 8 degrees of 90 in t and in K, where the help warns
  // that Hc is inaccurate unless B(R) is interpolated: hatched over the
  // cells so that their colours still show.
  const int bandLow = (90 - dangerBandDegrees) * plot / 180;
  const int bandWidth = 2 * dangerBandDegrees * plot / 180;
  std::snprintf(buffer, sizeof buffer,
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"url(#band)\"/>\n"
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"url(#band)\"/>\n",
                x0 + bandLow, top, bandWidth, plot, x0, top + plot - bandLow - bandWidth, plot, bandWidth);
  svg += buffer;
  // Axes every 30 degrees, and the dangerous 90 degrees dashed.
  for (int d = 0; d <= 180; d += 30) {
    const int px = x0 + d * plot / 180;
    const int py = top + plot - d * plot / 180;
    // The escapes are the two UTF-8 bytes of the degree sign. A hex escape takes in whatever hex
    // digits follow it, so the next character must not be one; here it is '<'.
    std::snprintf(buffer, sizeof buffer,
                  "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d\xC2\xB0</text>\n"
                  "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d\xC2\xB0</text>\n",
                  px, top + plot + 16, d, x0 - 6, py + 4, d);
    svg += buffer;
  }
  std::snprintf(buffer, sizeof buffer,
                "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\" stroke-dasharray=\"4 4\"/>\n"
                "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\" stroke-dasharray=\"4 4\"/>\n"
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"none\" stroke=\"black\"/>\n"
                "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">meridian angle t</text>\n"
                "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 %d %d)\">K</text>\n"
                "</g>\n",
                x0 + plot / 2, top, x0 + plot / 2, top + plot, x0, top + plot / 2, x0 + plot, top + plot / 2,
                x0, top, plot, plot, x0 + plot / 2, top + plot + 34, x0 - 40, top + plot / 2, x0 - 40,
                top + plot / 2);
  svg += buffer;
}

// The legend below the panels: the colours, grey and hatched cells, and K.
void appendLegend(std::string& svg) {
  char buffer[512];
  const int ly = top + plot + 60;
  // This group is left open on return; accuracySvg closes it together with the root element.
  svg += "<g>\n";
  std::snprintf(buffer, sizeof buffer, "<text x=\"%d\" y=\"%d\">largest |Hc error| in the cell:</text>\n",
                left, ly + 14);
  svg += buffer;
  // The labels come from the same bounds as colourOf: i = 0 gives "up to 0.1'", i = 2 "0.25' to
  // 0.5'" and i = 6 "above 5'". The last case must not read bands[i], which would be past the end.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    char label[48];
    if (i == 0) {
      std::snprintf(label, sizeof label, "up to %g'", bands[0]);
    } else if (i < bands.size()) {
      std::snprintf(label, sizeof label, "%g' to %g'", bands[i - 1], bands[i]);
    } else {
      std::snprintf(label, sizeof label, "above %g'", bands.back());
    }
    const int lx = left + 210 + static_cast<int>(i) * 120;
    std::snprintf(buffer, sizeof buffer,
                  "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"16\" fill=\"%s\"/>\n"
                  "<text x=\"%d\" y=\"%d\">%s</text>\n",
                  lx, ly, colours[i], lx + 22, ly + 13, label);
    svg += buffer;
  }
  const int ly2 = ly + 34;
  std::snprintf(buffer, sizeof buffer,
                "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"16\" fill=\"#eeeeee\" stroke=\"#999999\"/>\n"
                "<text x=\"%d\" y=\"%d\">grey: no sight fell in the cell</text>\n"
                "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"16\" fill=\"url(#band)\" stroke=\"#999999\"/>\n"
                "<text x=\"%d\" y=\"%d\">hatched: t or K within %d\xC2\xB0 of 90\xC2\xB0, where Hc is inaccurate "
                "unless B(R) is interpolated</text>\n",
                left, ly2, left + 22, ly2 + 13, left + 260, ly2, left + 282, ly2 + 13, dangerBandDegrees);
  svg += buffer;
  std::snprintf(buffer, sizeof buffer,
                "<text x=\"%d\" y=\"%d\">K: the arc of the meridian from the equator to the foot of the "
                "perpendicular from the body (A(K) = A(dec) - B(R)); Hc follows from K~L, the "
                "difference (or sum) of K and the latitude</text>\n",
                left, ly2 + 38);
  svg += buffer;
}

}  // namespace

std::string accuracySvg(const AccuracyReport& report) {
  std::string svg;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"12\">\n"
                "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                width, height, width, height);
  svg += buffer;
  // Defines the pattern that panels and legend refer to as url(#band); the id must match in all of
  // these places.
  svg +=
      "<defs><pattern id=\"band\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
      "patternTransform=\"rotate(45)\"><rect width=\"2\" height=\"6\" fill=\"black\" "
      "fill-opacity=\"0.35\"/></pattern></defs>\n";
  // The seed is cast to fit %llu, but sights is passed as it is, so its type must be long to match
  // %ld.
  std::snprintf(buffer, sizeof buffer,
                "<text x=\"%d\" y=\"24\" font-size=\"16\">Largest |Hc error| of Ageton's method, by meridian "
                "angle t and K (%ld sights, seed %llu)</text>\n",
                left, report.options.sights, static_cast<unsigned long long>(report.options.seed));
  svg += buffer;

  for (int m = 0; m < methodCount; ++m) appendPanel(svg, report, m);
  appendLegend(svg);
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace meridex
