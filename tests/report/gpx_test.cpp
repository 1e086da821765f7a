// GPX 1.1 for the chart plotter: read back as XML, only the schema's
// elements, each point where it was given.
#include "report/Gpx.h"

#include <gtest/gtest.h>

#include <charconv>
#include <set>

#include "tests/support/XmlReader.h"

namespace meridex::report {
namespace {

// A document with waypoints, a route and a track is written to text, parsed again and checked for
// element names, counts and coordinates. This helper turns an attribute's text into a number
// without regard to the locale; a missing attribute throws and so fails the test, and text that is
// no number reads as 0.
double attribute(const testing::Element& e, const char* name) {
  double value = 0;
  const std::string& text = e.attrs.at(name);
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST(Gpx, ReadsBackAsGpx11) {
  GpxDocument doc;
  doc.name = "Fix & lines <twilight>";
  doc.waypoints.push_back({{41.5021, -52.2486}, "2026-03-20T22:11:30Z", "Fix 22:11", "1-sigma 0.4 x 0.2 NM"});
  doc.routes.push_back({"Dubhe 22:04", "", {{{41.6, -52.3}, "", "", ""}, {{41.4, -52.1}, "", "", ""}}});
  doc.tracks.push_back({"DR", {{{{41.4167, -52.3333}, "2026-03-20T22:04:10Z", "", ""},
                                {{41.43, -52.30}, "2026-03-20T22:11:30Z", "", ""}}}});
  // A longitude given as -180 is written as 180; beyond it, wrapped.
  doc.waypoints.push_back({{-10, -180}, "", "dateline", ""});
  // 190 east is 190 - 360 = -170, the value expected below.
  doc.waypoints.push_back({{0, 190}, "", "wrapped", ""});

  testing::XmlReader xml;
  xml.root = "gpx";
  xml.read(gpxText(doc));
  // The checks below index into the elements, so a failed parse has to stop the test here.
  ASSERT_EQ(xml.error, "");
  EXPECT_EQ(xml.elements[0].attrs.at("version"), "1.1");
  EXPECT_EQ(xml.elements[0].attrs.at("xmlns"), "http://www.topografix.com/GPX/1/1");
  const std::set<std::string> schema{"gpx", "metadata", "name", "desc", "time", "wpt", "rte", "rtept", "trk",
                                     "trkseg", "trkpt"};
  // These point into xml.elements, so the reader must not be used again while they are needed.
  std::vector<const testing::Element*> waypoints;
  int routePoints = 0, trackPoints = 0;
  for (const testing::Element& e : xml.elements) {
    EXPECT_EQ(schema.count(e.name), 1u) << e.name;
    if (e.name == "wpt") waypoints.push_back(&e);
    if (e.name == "rtept") ++routePoints;
    if (e.name == "trkpt") ++trackPoints;
    // Waypoints, routes and tracks have names too; the parent index picks out the document's own,
    // whose & and angle brackets must survive the escaping.
    if (e.name == "name" && e.parent == 1) {
      EXPECT_EQ(e.text, "Fix & lines <twilight>");
    }
  }
  ASSERT_EQ(waypoints.size(), 3u);
  EXPECT_NEAR(attribute(*waypoints[0], "lat"), 41.5021, 1e-7);
  EXPECT_NEAR(attribute(*waypoints[0], "lon"), -52.2486, 1e-7);
  EXPECT_EQ(attribute(*waypoints[1], "lon"), 180.0);
  EXPECT_NEAR(attribute(*waypoints[2], "lon"), -170.0, 1e-7);
  EXPECT_EQ(routePoints, 2);
  EXPECT_EQ(trackPoints, 2);
}

}  // namespace
}  // namespace meridex::report
