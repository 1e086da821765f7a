// The plotting sheet read back as a reader of the file would: a small XML
// reader here checks that the document is well-formed, then the grid's own
// parallels and meridians give the scale, and the fix, the lines and the
// ellipse must stand where their numbers put them on that grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "nav/fix/Fix.h"
#include "plot/PlottingSheet.h"
#include "plot/Svg.h"
#include "tests/support/XmlReader.h"

namespace meridex {
namespace {

using testing::Element;
using testing::XmlReader;

// An attribute's number, read without a locale.
double number(const Element& e, const char* name) {
  const std::string& text = e.attrs.at(name);
  double value = std::nan("");
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
bool hasClass(const Element& e, const std::string& c) {
  const auto it = e.attrs.find("class");
  return it != e.attrs.end() && it->second == c;
}

// A linear fit of pixel position against angle from the grid's lines.
struct Axis {
  double slope = 0;  // pixels per degree
  double offset = 0;
  double at(double angle) const { return offset + slope * angle; }
};
Axis fit(const std::vector<std::pair<double, double>>& points) {
  const auto& a = points.front();
  const auto& b = points.back();
  Axis axis;
  axis.slope = (b.second - a.second) / (b.first - a.first);
  axis.offset = a.second - axis.slope * a.first;
  return axis;
}

// A fix made up by hand: the sheet draws what it is given.
FixResult madeUpFix() {
  FixResult f;
  f.status = FixStatus::fix;
  f.reason = FixReason::none;
  f.position = {41.5, -52.25};
  f.dr = {41.42, -52.36};
  f.drAtFix = {41.46, -52.30};
  f.sigmaMinutes = 0.6;
  f.sigmaFromResiduals = true;
  f.ellipse = ErrorEllipse{1.2, 0.4, 30};
  const double zns[] = {25, 118, 206};
  const GeoPoint atFix[] = {{41.51, -52.24}, {41.49, -52.26}, {41.505, -52.255}};
  for (int i = 0; i < 3; ++i) {
    FixLine line;
    line.zn = zns[i] + 1;
    line.fixZn = zns[i];
    line.from = {41.44, -52.33};
    line.foot = {41.45, -52.32};
    line.lineThen = {atFix[i].lat - 0.02, atFix[i].lon - 0.03};
    line.lineAtFix = atFix[i];
    line.interceptMiles = -0.8;
    line.toward = true;
    f.lines.push_back(line);
  }
  return f;
}

TEST(PlottingSheet, WellFormedAndWhereTheNumbersPutIt) {
  const FixResult f = madeUpFix();
  const std::string svg = plottingSheetSvg(f, {"2026-03-20 19:40 UTC", {"Capella 19:31", "Sirius 19:34", "Vega"}, {}});
  XmlReader xml;
  xml.read(svg);
  ASSERT_EQ(xml.error, "") << svg;

  std::vector<std::pair<double, double>> parallels, meridians;
  const Element* fix = nullptr;
  const Element* ellipse = nullptr;
  std::map<int, const Element*> lops;
  std::vector<std::string> texts;
  for (const Element& e : xml.elements) {
    if (hasClass(e, "parallel")) parallels.push_back({number(e, "data-lat"), number(e, "y1")});
    if (hasClass(e, "meridian")) meridians.push_back({number(e, "data-lon"), number(e, "x1")});
    if (e.attrs.count("id") && e.attrs.at("id") == "fix") fix = &e;
    if (hasClass(e, "ellipse")) ellipse = &e;
    if (hasClass(e, "lop")) lops[std::stoi(e.attrs.at("data-index"))] = &e;
    if (e.name == "text") texts.push_back(e.text);
  }
  ASSERT_GE(parallels.size(), 2u);
  ASSERT_GE(meridians.size(), 2u);
  const Axis y = fit(parallels);
  const Axis x = fit(meridians);
  // A minute of longitude is cos(latitude) of a minute of latitude; the
  // sheet's middle latitude lies within a few miles of the fix's, which
  // moves the cosine by under 0.2 per cent.
  EXPECT_NEAR(x.slope / -y.slope, std::cos(41.5 * 3.14159265358979323846 / 180), 0.002);
  const double pixelsPerMile = -y.slope / 60;

  ASSERT_NE(fix, nullptr);
  EXPECT_NEAR(number(*fix, "cx"), x.at(f.position.lon), 0.5);
  EXPECT_NEAR(number(*fix, "cy"), y.at(f.position.lat), 0.5);

  // Each line at the fix time through its point, across its azimuth.
  ASSERT_EQ(lops.size(), 3u);
  for (const auto& [i, e] : lops) {
    const double x1 = number(*e, "x1"), y1 = number(*e, "y1"), x2 = number(*e, "x2"), y2 = number(*e, "y2");
    const double px = x.at(f.lines[i].lineAtFix.lon), py = y.at(f.lines[i].lineAtFix.lat);
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double offLine = std::fabs((x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)) / length;
    EXPECT_LT(offLine, 0.5) << "line " << i;
    const double zn = f.lines[i].fixZn * 3.14159265358979323846 / 180;
    // On the sheet north is up: the azimuth points (sin Zn, -cos Zn).
    EXPECT_NEAR(((x2 - x1) * std::sin(zn) - (y2 - y1) * std::cos(zn)) / length, 0, 1e-3) << "line " << i;
  }

  // The ellipse: semi-axes in miles on the grid's scale, the major axis
  // along 030 true (the x axis turned 30 - 90 degrees on the sheet).
  ASSERT_NE(ellipse, nullptr);
  EXPECT_NEAR(number(*ellipse, "rx"), 1.2 * pixelsPerMile, 0.01);
  EXPECT_NEAR(number(*ellipse, "ry"), 0.4 * pixelsPerMile, 0.01);
  EXPECT_NE(ellipse->attrs.at("transform").find("rotate(-60 "), std::string::npos);

  // The words: the title with the fix and its time, each line's label.
  bool title = false;
  for (const std::string& t : texts) title = title || t == "Fix 41°30.0′N 052°15.0′W at 2026-03-20 19:40 UTC";
  EXPECT_TRUE(title);
  for (const char* label : {"Capella 19:31", "Sirius 19:34", "Vega", "N", "nautical miles", "41°30′N"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
}

TEST(PlottingSheet, AwkwardLabelsAndNumbersStillMakeADocument) {
  FixResult f = madeUpFix();
  f.lines[0].lineAtFix.lat = std::nan("");
  f.lines[1].fixZn = INFINITY;
  f.ellipse->majorMiles = 1e300;
  const std::string label = std::string("a<b & \"c\" 'd'\x01\x1b[31m \xff end");
  const std::string svg = plottingSheetSvg(f, {"<now>", {label, "", ""}, {}});
  XmlReader xml;
  xml.read(svg);
  ASSERT_EQ(xml.error, "") << svg;
  for (const char* word : {"nan", "inf", "NaN", "Inf"}) EXPECT_EQ(svg.find(word), std::string::npos) << word;
  bool found = false;
  for (const Element& e : xml.elements) found = found || e.text == "a<b & \"c\" 'd'[31m ? end";
  EXPECT_TRUE(found);
}

// A sheet about a position near the pole (a diverged fix runs there)
// draws no parallel beyond 90 degrees.
TEST(PlottingSheet, NoParallelBeyondThePole) {
  FixResult f = madeUpFix();
  f.position = {89.999999, -34.2};
  f.dr = {88.9, -40};
  f.drAtFix = f.dr;
  for (FixLine& l : f.lines) {
    l.from = f.dr;
    l.foot = f.dr;
    l.lineThen = {89.5, -30};
    l.lineAtFix = {89.5, -30};
  }
  const std::string svg = plottingSheetSvg(f, {"now", {"a", "b", "c"}, {}});
  XmlReader xml;
  xml.read(svg);
  ASSERT_EQ(xml.error, "") << svg;
  int parallels = 0;
  for (const Element& e : xml.elements) {
    if (!hasClass(e, "parallel")) continue;
    ++parallels;
    EXPECT_LE(std::fabs(number(e, "data-lat")), 90.0) << e.attrs.at("data-lat");
  }
  EXPECT_GT(parallels, 0);
  for (const char* beyond : {"91°", "95°", "100°", "120°"}) EXPECT_EQ(svg.find(beyond), std::string::npos) << beyond;
}

TEST(SvgNumber, FiniteShortDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0, "0"}, {-0.0, "0"}, {1.5, "1.5"}, {-2.0004, "-2"}, {12.3456, "12.346"},
                        {std::nan(""), "0"}, {INFINITY, "0"}, {1e300, "1000000000"}};
  for (const Case& c : cases) EXPECT_EQ(svgNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace meridex
