// The sky plot: read back as XML, each body where its altitude and azimuth
// put it.
#include "plot/SkyPlot.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "tests/support/XmlReader.h"

namespace meridex {
namespace {

double number(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(SkyPlot, BodiesWhereTheirAltitudeAndAzimuthPutThem) {
  const std::vector<SkyMark> bodies{
      {"Vega", SkyMarkKind::star, 35.6, 293.3, 0.0, true},
      {"Saturn", SkyMarkKind::planet, 47.0, 156.7, 0.9, false},
      {"Moon", SkyMarkKind::moon, 43.0, 120.0, -11.0, false},
      {"Sun", SkyMarkKind::sun, -7.8, 240.0, -26.7, false},
      {"Polaris", SkyMarkKind::star, 41.9, 0.7, 2.0, true},
  };
  testing::XmlReader xml;
  xml.read(skyPlotSvg(bodies, {"Evening twilight sights", "2026-12-24 22:00 UT"}));
  ASSERT_EQ(xml.error, "");
  // The plot's own scale, worked in the test: the horizon a circle about
  // the centre, the zenith at it, altitude linear inwards.
  const testing::Element* horizon = nullptr;
  for (const testing::Element& e : xml.elements) {
    if (e.attrs.count("class") && e.attrs.at("class") == "horizon") horizon = &e;
  }
  ASSERT_NE(horizon, nullptr);
  const double cx = number(horizon->attrs.at("cx"));
  const double cy = number(horizon->attrs.at("cy"));
  const double rim = number(horizon->attrs.at("r"));
  int found = 0, best = 0;
  for (std::size_t i = 0; i < xml.elements.size(); ++i) {
    const testing::Element& group = xml.elements[i];
    if (!group.attrs.count("class") || group.attrs.at("class") != "body") continue;
    ++found;
    const double hc = std::fmax(0.0, number(group.attrs.at("data-hc")));
    const double zn = number(group.attrs.at("data-zn")) * 3.141592653589793 / 180;
    const double r = rim * (90 - hc) / 90;
    // The body's first shape has its centre (a disc) or its corners (a
    // planet's diamond) about that point.
    const testing::Element& shape = xml.elements[i + 1];
    double x = 0, y = 0;
    if (shape.name == "circle") {
      x = number(shape.attrs.at("cx"));
      y = number(shape.attrs.at("cy"));
    } else {
      ASSERT_EQ(shape.name, "polygon");
      const std::string points = shape.attrs.at("points");
      // The first and third corners, above and below the centre.
      std::vector<double> xy;
      std::size_t k = 0;
      while (k < points.size()) {
        const std::size_t end = points.find_first_of(", ", k);
        xy.push_back(number(points.substr(k, end - k)));
        if (end == std::string::npos) break;
        k = end + 1;
      }
      ASSERT_GE(xy.size(), 6u);
      x = xy[0];
      y = (xy[1] + xy[5]) / 2;
    }
    EXPECT_NEAR(x, cx + r * std::sin(zn), 0.01) << group.attrs.at("data-name");
    EXPECT_NEAR(y, cy - r * std::cos(zn), 0.01) << group.attrs.at("data-name");
    for (std::size_t j = i + 1; j < xml.elements.size() && xml.elements[j].parent == static_cast<int>(i); ++j) {
      if (xml.elements[j].attrs.count("class") && xml.elements[j].attrs.at("class") == "best") ++best;
    }
  }
  EXPECT_EQ(found, 5);
  EXPECT_EQ(best, 2);
}

}  // namespace
}  // namespace meridex
