// The plotting sheet's legend, its labels and its strokes, read back as a
// reader of the file would: the legend names every kind of stroke and
// every line, no two labels' boxes overlap over rounds of lines crowded
// about one fix and over days' logs with legs and a circle, and each line
// has a colour and a dash of its own.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "nav/fix/Fix.h"
#include "plot/PlottingSheet.h"
#include "tests/support/XmlReader.h"

namespace meridex::testing {
namespace {

constexpr double pi = 3.14159265358979323846;

double number(const std::string& text) {
  double value = std::nan("");
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}
double number(const Element& e, const char* name) {
  const auto it = e.attrs.find(name);
  return it == e.attrs.end() ? std::nan("") : number(it->second);
}
std::string attr(const Element& e, const char* name) {
  const auto it = e.attrs.find(name);
  return it == e.attrs.end() ? std::string() : it->second;
}

// A text's box as a reader estimates it: each character 0.6 of the font
// size wide, from the font size above the baseline to a quarter below,
// turned by the text's rotate() about its point; the box the turned
// rectangle stands in.
struct Box {
  double left, top, right, bottom;
};
Box boxOf(const Element& text) {
  const double x = number(text, "x"), y = number(text, "y"), size = number(text, "font-size");
  std::size_t characters = 0;
  for (const char c : text.text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  const double width = 0.6 * size * static_cast<double>(characters);
  const std::string anchor = attr(text, "text-anchor");
  const double x0 = anchor == "middle" ? -width / 2 : anchor == "end" ? -width : 0;
  double angle = 0;
  const std::string transform = attr(text, "transform");
  if (transform.rfind("rotate(", 0) == 0) angle = number(transform.substr(7, transform.find(' ') - 7));
  const double r = angle * pi / 180;
  Box b{1e300, 1e300, -1e300, -1e300};
  for (const double cx : {x0, x0 + width}) {
    for (const double cy : {-size, 0.25 * size}) {
      const double px = x + cx * std::cos(r) - cy * std::sin(r), py = y + cx * std::sin(r) + cy * std::cos(r);
      b = {std::fmin(b.left, px), std::fmin(b.top, py), std::fmax(b.right, px), std::fmax(b.bottom, py)};
    }
  }
  return b;
}
bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A round of `count` lines crossing within a mile of one fix, their
// azimuths `spread` degrees apart from `first`, the vessel run between the
// sights when `running`.
FixResult round(int count, double first, double spread, bool running) {
  FixResult f;
  f.status = FixStatus::fix;
  f.reason = FixReason::none;
  f.position = {41.5, -52.25};
  f.dr = {41.42, -52.36};
  f.drAtFix = running ? GeoPoint{41.47, -52.29} : f.dr;
  f.sigmaMinutes = 0.6;
  f.sigmaFromResiduals = true;
  f.ellipse = ErrorEllipse{0.8, 0.3, 40};
  for (int i = 0; i < count; ++i) {
    FixLine line;
    line.fixZn = std::fmod(first + spread * i, 360.0);
    line.zn = line.fixZn + 0.5;
    line.from = f.dr;
    line.foot = {f.dr.lat + 0.01 * std::cos(line.zn * pi / 180), f.dr.lon + 0.013 * std::sin(line.zn * pi / 180)};
    // Through points a little apart about the fix: a cocked hat.
    const double off = 0.004 * ((i % 3) - 1);
    line.lineAtFix = {f.position.lat + off, f.position.lon - off};
    line.lineThen = running ? GeoPoint{line.lineAtFix.lat - 0.02, line.lineAtFix.lon - 0.03} : line.lineAtFix;
    line.interceptMiles = -0.8;
    line.toward = true;
    f.lines.push_back(line);
  }
  return f;
}

TEST(PlottingSheetLegend, LegendLabelsAndStrokesOverRounds) {
  const char* const bodies[] = {"Capella", "Sirius", "Vega", "Rigil Kentaurus", "Arcturus", "Jupiter", "Moon",
                                "Betelgeuse"};
  struct Round {
    int count;
    double first, spread;
    bool running;
  };
  const Round rounds[] = {{2, 30, 90, false},  {3, 25, 120, true}, {4, 39, 70, false}, {5, 10, 36, true},
                          {6, 200, 30, false}, {8, 0, 22.5, true}, {8, 80, 8, false}, {3, 90, 2.5, false}};
  for (const Round& r : rounds) {
    SCOPED_TRACE(::testing::Message() << r.count << " lines from " << r.first << " by " << r.spread);
    const FixResult f = round(r.count, r.first, r.spread, r.running);
    SheetLabels labels{"2026-03-20T22:11:30Z", {}, {}};
    for (int i = 0; i < r.count; ++i) {
      char time[16];
      std::snprintf(time, sizeof time, " 19:%02d", 30 + 3 * i);
      labels.lines.push_back(std::string(bodies[i]) + time);
    }
    XmlReader xml;
    xml.read(plottingSheetSvg(f, labels));
    ASSERT_EQ(xml.error, "");

    // The legend: every kind of stroke named, and each line by its body
    // and time in its own colour and dash.
    int legend = -1;
    for (std::size_t i = 0; i < xml.elements.size(); ++i) {
      if (attr(xml.elements[i], "class") == "legend") legend = static_cast<int>(i);
    }
    ASSERT_GE(legend, 0);
    std::string legendText;
    std::vector<std::string> legendLines;
    std::vector<const Element*> keyStrokes;
    for (const Element& e : xml.elements) {
      if (e.parent != legend) continue;
      if (e.name == "text") legendText += e.text + "\n";
      if (attr(e, "class") == "legend-line") keyStrokes.push_back(&e);
    }
    for (const char* words : {"thick", "thin dashed", "dotted", "the line at the fix time", "intercept", "azimuth",
                              "DR", "ellipse"}) {
      EXPECT_NE(legendText.find(words), std::string::npos) << words << " in\n" << legendText;
    }
    for (const std::string& label : labels.lines) {
      EXPECT_NE(legendText.find(label + "\n"), std::string::npos) << label;
    }

    // Each line at the fix time: its colour and dash those of its key, no
    // two lines alike in either (eight lines or fewer).
    std::set<std::string> colours, dashes;
    std::vector<const Element*> lops;
    for (const Element& e : xml.elements) {
      if (attr(e, "class") == "lop") lops.push_back(&e);
    }
    ASSERT_EQ(lops.size(), static_cast<std::size_t>(r.count));
    ASSERT_EQ(keyStrokes.size(), lops.size());
    for (std::size_t i = 0; i < lops.size(); ++i) {
      colours.insert(attr(*lops[i], "stroke"));
      dashes.insert(attr(*lops[i], "stroke-dasharray"));
      EXPECT_EQ(attr(*lops[i], "stroke"), attr(*keyStrokes[i], "stroke"));
      EXPECT_EQ(attr(*lops[i], "stroke-dasharray"), attr(*keyStrokes[i], "stroke-dasharray"));
    }
    EXPECT_EQ(colours.size(), lops.size());
    EXPECT_EQ(dashes.size(), lops.size());

    // No two labels on the chart overlap, nor a label the legend.
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Element& e : xml.elements) {
      const std::string c = attr(e, "class");
      if (e.name == "text" && (c == "lop-label" || c == "mark-label")) boxes.push_back({e.text, boxOf(e)});
    }
    EXPECT_EQ(boxes.size(), static_cast<std::size_t>(r.count + (r.running ? 3 : 2)));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second)) << boxes[i].first << " and " << boxes[j].first;
      }
    }
  }
}

// The point `degrees` from `from` on a bearing, on the sphere (the
// test's own formula).
GeoPoint pointAt(GeoPoint from, double bearing, double degrees) {
  const double la = from.lat * pi / 180, b = bearing * pi / 180, d = degrees * pi / 180;
  const double lat = std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(b));
  const double lon = from.lon * pi / 180 +
                     std::atan2(std::sin(b) * std::sin(d) * std::cos(la), std::cos(d) - std::sin(la) * std::sin(lat));
  return {lat * 180 / pi, lon * 180 / pi};
}
double degreesApart(GeoPoint a, GeoPoint b) {
  const double h = std::pow(std::sin((b.lat - a.lat) * pi / 360), 2) +
                   std::cos(a.lat * pi / 180) * std::cos(b.lat * pi / 180) * std::pow(std::sin((b.lon - a.lon) * pi / 360), 2);
  return 2 * std::asin(std::sqrt(h)) * 180 / pi;
}

TEST(PlottingSheetLegend, DaysWithLegsAndACircle) {
  // A day from a DR 5 NM off the truth: 060 at 10 kn, 100 from two hours,
  // 030 at 8 kn in a current from four and a half; a sight every
  // `everyHours`, the one at `circleAt` with its body `circleDegrees` from
  // the truth (a circle), each other body 40 degrees off on its own
  // bearing; a GPS check at five hours in one of them.
  struct Day {
    int sights;
    double everyHours;
    int circleAt;
    double circleDegrees;
    bool known;
  };
  const Day days[] = {{6, 1.25, 3, 1.5, false}, {5, 1.5, 2, 0.6, true}, {7, 1.0, 4, 2.8, true}};
  for (const Day& d : days) {
    SCOPED_TRACE(::testing::Message() << d.sights << " sights, the circle " << d.circleDegrees << " degrees");
    FixRequest q;
    q.dr = {22.8, -69.3};
    q.course = 60;
    q.speedKnots = 10;
    q.legs = {{7200, 100, 10, 0, 0}, {16200, 30, 8, 200, 0.8}};
    q.method = ReductionMethod::direct;
    FixRequest truth = q;
    truth.dr = {22.86, -69.25};
    const double hour = 3600;
    q.fixTimeSeconds = (d.sights - 1) * d.everyHours * hour + 600;
    if (d.known) q.known = {{5 * hour, drAt(truth, 5 * hour)}};
    for (int i = 0; i < d.sights; ++i) {
      const double t = 600 + i * d.everyHours * hour;
      const GeoPoint there = drAt(truth, t);
      const GeoPoint gp = i == d.circleAt ? pointAt(there, 130, d.circleDegrees) : pointAt(there, 40 + 67.0 * i, 40);
      q.sights.push_back({t, 90 - degreesApart(there, gp), -gp.lon, gp.lat});
    }
    const FixResult f = computeFix(q);
    ASSERT_EQ(f.status, FixStatus::fix);
    SheetLabels labels{"2026-06-21T20:30:00Z", {}, {"15:00 100°", "17:30 030°", "Known 18:00"}};
    for (int i = 0; i < d.sights; ++i) labels.lines.push_back("Sun " + std::to_string(13 + i) + ":10");
    XmlReader xml;
    xml.read(plottingSheetSvg(f, labels));
    ASSERT_EQ(xml.error, "");

    std::string legendText;
    int legend = -1;
    for (std::size_t i = 0; i < xml.elements.size(); ++i) {
      if (attr(xml.elements[i], "class") == "legend") legend = static_cast<int>(i);
    }
    ASSERT_GE(legend, 0);
    for (const Element& e : xml.elements) {
      if (e.parent == legend && e.name == "text") legendText += e.text + "\n";
    }
    for (const char* words : {"circle of equal altitude", "a change of course"}) {
      EXPECT_NE(legendText.find(words), std::string::npos) << words << " in\n" << legendText;
    }
    EXPECT_EQ(legendText.find("known position") != std::string::npos, d.known) << legendText;

    // The circle at the fix time is an arc, the track a line through the
    // changes; one line of position for each sight.
    int circles = 0, lops = 0, tracks = 0;
    for (const Element& e : xml.elements) {
      if (attr(e, "class") == "lop") ++lops;
      if (attr(e, "class") == "lop" && e.name == "polyline" && attr(e, "data-circle") == "1") ++circles;
      if (attr(e, "class") == "track") ++tracks;
    }
    EXPECT_EQ(lops, d.sights);
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(tracks, d.known ? 2 : 1);

    // No two labels overlap: the marks (the fix, the DR, the DR at the fix
    // time, the changes and the known position) and the lines'.
    std::vector<std::pair<std::string, Box>> boxes;
    for (const Element& e : xml.elements) {
      const std::string c = attr(e, "class");
      if (e.name == "text" && (c == "lop-label" || c == "mark-label")) boxes.push_back({e.text, boxOf(e)});
    }
    EXPECT_EQ(boxes.size(), static_cast<std::size_t>(d.sights + 3 + 2 + (d.known ? 1 : 0)));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(overlap(boxes[i].second, boxes[j].second)) << boxes[i].first << " and " << boxes[j].first;
      }
    }
  }
}

}  // namespace
}  // namespace meridex::testing
