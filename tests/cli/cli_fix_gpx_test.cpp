// `meridex fix --gpx`: the fix, the DR's run and the lines of position in
// GPX 1.1, read back as XML: only the schema's elements, the waypoint where
// the fix is, each line a route whose ends lie ten miles either side of
// the intercept's end, across the azimuth; written by the rules of --svg.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/CliRun.h"
#include "tests/support/XmlReader.h"

namespace meridex::testing {
namespace {

namespace fs = std::filesystem;
constexpr double pi = 3.14159265358979323846;

double attribute(const Element& e, const char* name) {
  double value = 0;
  const std::string& text = e.attrs.at(name);
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text of the element `name` directly inside element `parent`.
std::string childText(const XmlReader& xml, std::size_t parent, const std::string& name) {
  for (const Element& e : xml.elements) {
    if (e.parent == static_cast<int>(parent) && e.name == name) return e.text;
  }
  return {};
}

const std::string twilightLog = std::string(MERIDEX_SOURCE_DIR) + "/docs/examples/twilight-sextant.log";
const std::vector<std::string> twilightFix = {"fix",    "--lat",    "41 25 N", "--lon",  "52 20 W", "--ie",
                                              "1.2",    "--height", "3",       "--file", twilightLog};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CliFixGpx, ReadsBackAsGpx11WithTheFixAndItsLines) {
  const fs::path folder = fs::path(::testing::TempDir()) / "cli_fix_gpx";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path path = folder / "fix.gpx";
  // Stationary (the DR holds for every sight), so each line's foot is the
  // DR run along Zn by the intercept.
  const CliRun json = runCli(with(twilightFix, {"--json", "--gpx", path.string()}));
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
  const nlohmann::json j = nlohmann::json::parse(json.out);

  XmlReader xml;
  xml.root = "gpx";
  xml.read(fileText(path));
  ASSERT_EQ(xml.error, "");
  ASSERT_FALSE(xml.elements.empty());
  EXPECT_EQ(xml.elements[0].attrs.at("version"), "1.1");
  EXPECT_EQ(xml.elements[0].attrs.at("xmlns"), "http://www.topografix.com/GPX/1/1");
  const std::set<std::string> schema{"gpx", "metadata", "name", "desc", "time", "wpt", "rte", "rtept", "trk",
                                     "trkseg", "trkpt"};
  std::vector<std::size_t> waypoints, routes, trackPoints;
  for (std::size_t i = 0; i < xml.elements.size(); ++i) {
    const Element& e = xml.elements[i];
    EXPECT_EQ(schema.count(e.name), 1u) << e.name;
    if (e.name == "wpt") waypoints.push_back(i);
    if (e.name == "rte") routes.push_back(i);
    if (e.name == "trkpt") trackPoints.push_back(i);
  }

  // The waypoint where the fix is (seven decimals: 1e-7 degrees), named,
  // timed and with its ellipse.
  ASSERT_EQ(waypoints.size(), 1u);
  const Element& fix = xml.elements[waypoints[0]];
  EXPECT_NEAR(attribute(fix, "lat"), j["fix"]["lat"].get<double>(), 1e-7);
  EXPECT_NEAR(attribute(fix, "lon"), j["fix"]["lon"].get<double>(), 1e-7);
  EXPECT_EQ(childText(xml, waypoints[0], "time"), j["fix"]["time"]);
  EXPECT_EQ(childText(xml, waypoints[0], "name"), "Fix 22:11");
  EXPECT_NE(childText(xml, waypoints[0], "desc").find("1-sigma ellipse"), std::string::npos);

  // The DR's track: the DR at each sight, in time order (stopped: the DR
  // itself; the first sight at the DR's time, the last at the fix's).
  ASSERT_EQ(trackPoints.size(), j["lines"].size());
  for (std::size_t k = 0; k < trackPoints.size(); ++k) {
    EXPECT_NEAR(attribute(xml.elements[trackPoints[k]], "lat"), j["dr"]["lat"].get<double>(), 1e-7);
    EXPECT_NEAR(attribute(xml.elements[trackPoints[k]], "lon"), j["dr"]["lon"].get<double>(), 1e-7);
    EXPECT_EQ(childText(xml, trackPoints[k], "time"), j["lines"][k]["time"]);
  }

  // Each line: its name, and its two ends ten miles either side of the
  // foot (the DR run along Zn by the intercept, toward negative) and
  // across the azimuth. Plane sailing on the sheet's scale: over these
  // few miles it is the sphere's rhumb line within 0.01 NM.
  ASSERT_EQ(routes.size(), j["lines"].size());
  const double drLat = j["dr"]["lat"], drLon = j["dr"]["lon"];
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const nlohmann::json& line = j["lines"][r];
    const std::string time = line["time"];
    EXPECT_EQ(childText(xml, routes[r], "name"), line["body"].get<std::string>() + " " + time.substr(11, 5));
    std::vector<const Element*> ends;
    for (const Element& e : xml.elements) {
      if (e.name == "rtept" && e.parent == static_cast<int>(routes[r])) ends.push_back(&e);
    }
    ASSERT_EQ(ends.size(), 2u);
    const double zn = line["zn"].get<double>() * pi / 180;
    const double intercept = -line["interceptMiles"].get<double>();
    const double footNorth = intercept * std::cos(zn), footEast = intercept * std::sin(zn);
    const double cosLat = std::cos(drLat * pi / 180);
    for (const Element* end : ends) {
      const double north = (attribute(*end, "lat") - drLat) * 60 - footNorth;
      const double east = (attribute(*end, "lon") - drLon) * 60 * cosLat - footEast;
      EXPECT_NEAR(std::hypot(north, east), 10.0, 0.05) << line["body"];
      // Across the azimuth: no run along it.
      EXPECT_NEAR(north * std::cos(zn) + east * std::sin(zn), 0.0, 0.05) << line["body"];
    }
  }
}

TEST(CliFixGpx, TheTrackHoldsTheLegsAndTheDrAtEachSight) {
  // The shipped day: two changes of motion between five Suns. The track's
  // points are the DR, each sight's drAtSight and each change, in time
  // order; the DR at a change lies on the rhumb line between its
  // neighbours (one course made good between two changes).
  const std::string day = std::string(MERIDEX_SOURCE_DIR) + "/docs/examples/sun-day-legs.log";
  const std::vector<std::string> args = {"fix",     "--lat",   "38 5 N", "--lon",   "72 2 W", "--dr-time",
                                         "2026-06-21T13:00:00Z", "--course", "65", "--speed", "12",
                                         "--set",   "150",     "--drift", "1.5",     "--file", day};
  const CliRun json = runCli(with(args, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  const CliRun gpx = runCli(with(args, {"--gpx", "-"}));
  ASSERT_EQ(gpx.status, 0) << gpx.err;
  XmlReader xml;
  xml.root = "gpx";
  xml.read(gpx.out);
  ASSERT_EQ(xml.error, "");
  struct Point {
    std::string time, name, desc;
    double lat, lon;
  };
  std::vector<Point> track;
  for (std::size_t i = 0; i < xml.elements.size(); ++i) {
    const Element& e = xml.elements[i];
    if (e.name != "trkpt") continue;
    track.push_back({childText(xml, i, "time"), childText(xml, i, "name"), childText(xml, i, "desc"),
                     attribute(e, "lat"), attribute(e, "lon")});
  }
  // The DR at 13:00, five sights and the two changes.
  ASSERT_EQ(track.size(), 8u);
  for (std::size_t k = 1; k < track.size(); ++k) EXPECT_LT(track[k - 1].time, track[k].time);
  EXPECT_EQ(track[0].time, "2026-06-21T13:00:00Z");
  EXPECT_NEAR(track[0].lat, j["dr"]["lat"].get<double>(), 1e-7);
  std::size_t sight = 0;
  for (const Point& p : track) {
    if (p.time == "2026-06-21T15:00:00Z" || p.time == "2026-06-21T17:30:00Z") {
      EXPECT_EQ(p.name, "Change of motion");
      // The motion the log line gives from then on, what it leaves out
      // kept from the leg before.
      EXPECT_EQ(p.desc, p.time == "2026-06-21T15:00:00Z" ? "course 100\u00b0, 12.0 kn; set 150\u00b0, drift 1.5 kn"
                                                          : "course 040\u00b0, 9.0 kn; set 200\u00b0, drift 0.8 kn");
      continue;
    }
    if (p.time == "2026-06-21T13:00:00Z") continue;
    ASSERT_LT(sight, j["lines"].size());
    const nlohmann::json& line = j["lines"][sight++];
    EXPECT_EQ(p.time, line["time"]);
    EXPECT_EQ(p.name, "DR at Sun " + line["time"].get<std::string>().substr(11, 5));
    EXPECT_NEAR(p.lat, line["drAtSight"]["lat"].get<double>(), 1e-7);
    EXPECT_NEAR(p.lon, line["drAtSight"]["lon"].get<double>(), 1e-7);
  }
  EXPECT_EQ(sight, j["lines"].size());
  // The change at 15:00 between the sights at 14:30 and 16:42 ends the
  // first leg: the DR there is on the line from the 14:30 DR along the
  // first leg's course made good (its bearing from the 14:30 DR is the
  // same as the 13:10 DR's to the 14:30 DR, to the sheet's flatness).
  const auto bearing = [](const Point& a, const Point& b) {
    const double cosLat = std::cos((a.lat + b.lat) / 2 * pi / 180);
    return std::atan2((b.lon - a.lon) * cosLat, b.lat - a.lat) * 180 / pi;
  };
  EXPECT_NEAR(bearing(track[2], track[3]), bearing(track[1], track[2]), 0.05);
}

TEST(CliFixGpx, WrittenByTheRulesOfSvg) {
  const fs::path folder = fs::path(::testing::TempDir()) / "cli_fix_gpx_rules";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // A link is followed, its target written, the link kept.
  const fs::path target = folder / "target.gpx", link = folder / "link.gpx";
  std::ofstream(target) << "old";
  fs::create_symlink(target, link);
  const CliRun linked = runCli(with(twilightFix, {"--gpx", link.string()}));
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fileText(target).rfind("<?xml", 0), 0u);
  EXPECT_NE(linked.out.find("Fix at "), std::string::npos);
  // "-": the GPX alone on standard output.
  const CliRun out = runCli(with(twilightFix, {"--gpx", "-"}));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out.rfind("<?xml", 0), 0u);
  EXPECT_EQ(out.out.find("Lines of position"), std::string::npos) << out.out;
  EXPECT_EQ(out.out.substr(out.out.size() - 7), "</gpx>\n");
  // A folder is refused, nothing left in it, the fix still printed.
  const CliRun folderRun = runCli(with(twilightFix, {"--gpx", folder.string()}));
  EXPECT_EQ(folderRun.status, 1);
  EXPECT_EQ(folderRun.err.rfind("meridex fix: --gpx: cannot write ", 0), 0u) << folderRun.err;
  const CliRun both = runCli(with(twilightFix, {"--gpx", "-", "--svg", "-"}));
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err, "meridex fix: --gpx: standard output is --svg's already; write one of them to a file\n");
  const CliRun empty = runCli(with(twilightFix, {"--gpx", ""}));
  EXPECT_EQ(empty.err, "meridex fix: --gpx: expected the name of the file to write\n");
}

}  // namespace
}  // namespace meridex::testing
