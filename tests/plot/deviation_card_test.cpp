// The deviation card's picture read back: the grid's own labelled lines
// give the scales, and each observed deviation and each card heading must
// stand where its numbers put it on that grid.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "nav/compass/Swing.h"
#include "plot/DeviationCard.h"

namespace meridex {
namespace {

// The numbers of one attribute of each element matching `element` inside
// the group of class `group`.
std::vector<double> attributeValues(const std::string& svg, const std::string& group, const std::string& element,
                                    const std::string& attribute) {
  const std::size_t start = svg.find("<g class=\"" + group + "\">");
  const std::size_t end = svg.find("</g>", start);
  std::vector<double> values;
  if (start == std::string::npos || end == std::string::npos) return values;
  const std::string part = svg.substr(start, end - start);
  const std::regex tag("<" + element + "[^>]*\\s" + attribute + "=\"([-0-9.]+)\"");
  for (auto it = std::sregex_iterator(part.begin(), part.end(), tag); it != std::sregex_iterator(); ++it) {
    values.push_back(std::stod((*it)[1]));
  }
  return values;
}

// The y (or x) of a grid label's text, less the offset the label is set at.
double labelAt(const std::string& svg, const std::string& text, const char* coordinate) {
  const std::regex label("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>" + text + "</text>");
  std::smatch m;
  if (!std::regex_search(svg, m, label)) return NAN;
  return std::stod(m[coordinate[0] == 'x' ? 1 : 2]);
}

TEST(DeviationCard, PointsAndCardStandOnTheGrid) {
  // Deviations found otherwise on eight headings.
  const double found[8][2] = {{0, -1.9}, {45, 1.9}, {90, 3.7}, {135, 3.5},
                              {180, 2.2}, {225, 0.5}, {270, -2.3}, {315, -4.0}};
  std::vector<SwingLine> lines;
  for (int i = 0; i < 8; ++i) {
    SwingLine line;
    line.line = i + 1;
    line.compassHeading = found[i][0];
    line.deviation = found[i][1];
    lines.push_back(line);
  }
  const SwingResult swing = workSwing(lines);
  ASSERT_EQ(swing.fit.coefficients.fitted, 5);
  const std::string svg = deviationCardSvg(swing);
  EXPECT_EQ(svg.find("nan"), std::string::npos);

  // The scale: the zero line's label and the 2.0°E one are 4 below their lines.
  const double zero = labelAt(svg, "0\u00b0", "y") - 4;
  const double twoEast = labelAt(svg, "2.0\u00b0E", "y") - 4;
  ASSERT_TRUE(std::isfinite(zero) && std::isfinite(twoEast));
  auto deviationAt = [&](double y) { return 2 * (y - zero) / (twoEast - zero); };
  const double x0 = labelAt(svg, "000\u00b0", "x");
  const double x90 = labelAt(svg, "090\u00b0", "x");
  auto headingAt = [&](double x) { return 90 * (x - x0) / (x90 - x0); };

  const std::vector<double> cx = attributeValues(svg, "observed", "circle", "cx");
  const std::vector<double> cy = attributeValues(svg, "observed", "circle", "cy");
  ASSERT_EQ(cx.size(), 8u);
  ASSERT_EQ(cy.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_NEAR(headingAt(cx[i]), found[i][0], 0.01) << i;
    EXPECT_NEAR(deviationAt(cy[i]), found[i][1], 0.01) << i;
  }
  // Each card tick is 10 high about its deviation.
  const std::vector<double> x1 = attributeValues(svg, "card", "line", "x1");
  const std::vector<double> y1 = attributeValues(svg, "card", "line", "y1");
  ASSERT_EQ(y1.size(), static_cast<std::size_t>(deviationCardRows));
  for (std::size_t i = 0; i < y1.size(); ++i) {
    EXPECT_NEAR(headingAt(x1[i]), swing.card[i].compassHeading, 0.01) << i;
    EXPECT_NEAR(deviationAt(y1[i] + 5), swing.card[i].deviation, 0.01) << i;
  }
}

}  // namespace
}  // namespace meridex
