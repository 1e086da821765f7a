// `meridex sight --ap` and `fix --ap`, the sight from the assumed position
// of the inspection tables; and `meridex sight` with no time, the
// corrections alone as a textbook problem states them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/Notation.h"
#include "tests/support/CliRun.h"

namespace meridex::testing {
namespace {

constexpr double pi = 3.14159265358979323846;

double dm(double degrees, double minutes) { return degrees + minutes / 60; }

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<std::string> sunSight = {"sight", "--body", "Sun", "--hs", "35 20.9", "--ie", "2.4", "--height",
                                           "2.5", "--time", "2026-12-24T15:32:10Z"};

// The AP of the JSON against its own almanac and DR: a whole latitude and
// LHA within half a degree of the DR, and the intercept from the AP less
// the one from the DR (the JSON's direct check) the run from the AP to the
// DR along Zn, within 0.1 NM (the DRs lie within ten miles of their AP).
TEST(CliSightAp, TheApOfTheJsonAgainstItsAlmanacAndDr) {
  for (const auto& [lat, lon, latDeg, lonDeg] :
       {std::tuple{"30 53 N", "61 05 W", dm(30, 53), -dm(61, 5)},
        std::tuple{"31 06 N", "61 12 W", dm(31, 6), -dm(61, 12)}}) {
    const CliRun run = runCli(concat(sunSight, {"--lat", lat, "--lon", lon, "--ap", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json j = nlohmann::json::parse(run.out);
    const double apLat = j["assumedPosition"]["lat"], apLon = j["assumedPosition"]["lon"];
    const double gha = j["almanac"]["gha"], ho = j["sight"]["ho"];
    EXPECT_EQ(apLat, std::round(latDeg));
    const double lha = j["apLha"];
    EXPECT_EQ(lha, std::round(lha));
    EXPECT_NEAR(std::remainder(gha + apLon - lha, 360.0), 0, 1e-9);
    EXPECT_LE(std::fabs(apLon - lonDeg), 0.5);
    const double zn = j["apZn"].get<double>() * pi / 180;
    const double north = (latDeg - apLat) * 60, east = (lonDeg - apLon) * 60 * std::cos(latDeg * pi / 180);
    const double fromDr = (ho - j["verification"]["hc"].get<double>()) * 60;
    EXPECT_NEAR(j["apIntercept"].get<double>() - fromDr, north * std::cos(zn) + east * std::sin(zn), 0.1);
    EXPECT_EQ(j["warnings"], nlohmann::json::array());
  }
}

TEST(CliSightAp, TheTextEndsWithTheAp) {
  const CliRun run = runCli(concat(sunSight, {"--lat", "30 33 N", "--lon", "60 44 W", "--ap"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"From the assumed position (whole latitude, whole LHA):",
                                            "  AP            31°00.0′N 061°08.1′W, LHA 352°",
                                            "  Hc            35°03.3′  Zn 171.0°",
                                            "  Intercept     27.4 NM toward"}));
  for (const std::string& line : lines) EXPECT_LE(report::columnsOf(line), 80u) << line;
}

// fix --ap: each line of the fix's JSON has its AP about the DR at its
// sight's time, whole in latitude and LHA; the text adds its table.
TEST(CliSightAp, FixGivesEachLineItsAp) {
  const std::string log = std::string(MERIDEX_SOURCE_DIR) + "/docs/examples/twilight-sextant.log";
  const std::vector<std::string> fix = {"fix",      "--lat", "41 25 N", "--lon",  "52 20 W", "--ie",
                                        "1.2",      "--height", "3",    "--file", log,       "--ap"};
  const CliRun json = runCli(concat(fix, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  ASSERT_EQ(j["lines"].size(), 4u);
  for (const nlohmann::json& line : j["lines"]) {
    const double lat = line["assumedPosition"]["lat"], lha = line["apLha"];
    EXPECT_EQ(lat, 41);
    EXPECT_EQ(lha, std::round(lha));
    EXPECT_LE(std::fabs(line["assumedPosition"]["lon"].get<double>() + dm(52, 20)), 0.5 + 0.2);
    // The azimuth from the AP is the DR's within a degree.
    EXPECT_NEAR(std::remainder(line["apZn"].get<double>() - line["zn"].get<double>(), 360.0), 0, 1.0);
  }
  const CliRun text = runCli(fix);
  ASSERT_EQ(text.status, 0) << text.err;
  const std::size_t at = text.out.find("From the assumed positions (whole latitude, whole LHA):\n");
  ASSERT_NE(at, std::string::npos) << text.out;
  EXPECT_NE(text.out.find("     6 Dubhe           41°00.0′N 052°08.6′W 291° ", at), std::string::npos) << text.out;
  for (const std::string& line : splitLines(text.out)) EXPECT_LE(report::columnsOf(line), 80u) << line;
}

// The corrections alone, no time and no DR, against published worked
// corrections (the sources of tests/nav/corrections_test.cpp; each
// tolerance half a unit of every rounded published term that enters it).
TEST(CliSightCorrections, PublishedTextbookProblemsRunThroughTheCommandLine) {
  struct Case {
    const char* source;
    std::vector<std::string> args;
    const char* field;  // "ho" or "ha"
    double want, toleranceMinutes;
  };
  const char* astronav = "astronavigationdemystified.com, course unit 3 part 2 (NA tables A2, A4)";
  const std::vector<std::string> sun = {"sight", "--body", "Sun", "--hs", "14 35.5", "--ie", "2.3", "--height",
                                        "4.2", "--temperature", "20", "--pressure", "1020", "--sd", "16.15"};
  const Case cases[] = {
      {astronav, sun, "ho", dm(14, 42.2), 0.15},
      {astronav, concat(sun, {"--limb", "upper"}), "ho", dm(14, 9.9), 0.15},
      {"nauticalissues.com astro-nav3 (NA 1980 Moon tables)",
       {"sight", "--body", "Moon", "--hs", "27 45.0", "--ie", "2.7", "--height", "3.5", "--hp", "57.9"}, "ho",
       dm(28, 44.1), 0.15},
      {"nauticalinformation.blogspot.com, Finding Ho of stars (1981 NA)",
       {"sight", "--body", "Antares", "--hs", "38 18.7", "--ie", "2.4", "--height", "40ft"}, "ha", dm(38, 10.2),
       0.05},
  };
  for (const Case& c : cases) {
    const CliRun json = runCli(concat(c.args, {"--json"}));
    ASSERT_EQ(json.status, 0) << c.source << ": " << json.err;
    EXPECT_EQ(json.err, "") << c.source;
    const nlohmann::json j = nlohmann::json::parse(json.out);
    const double got = j["corrections"][c.field];
    EXPECT_NEAR(got * 60, c.want * 60, c.toleranceMinutes) << c.source << ": want " << c.want << " got " << got;
    EXPECT_EQ(j["ho"], j["corrections"]["ho"]) << c.source;
    EXPECT_EQ(j["warnings"], nlohmann::json::array()) << c.source;
    EXPECT_FALSE(j.contains("almanac")) << c.source;
    const CliRun text = runCli(c.args);
    ASSERT_EQ(text.status, 0) << c.source;
    const std::vector<std::string> lines = splitLines(text.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(": Hs to Ho"), std::string::npos) << text.out;
    EXPECT_EQ(lines.back().rfind("Ho", 0), 0u) << text.out;
    EXPECT_EQ(text.out.find("Intercept"), std::string::npos) << text.out;
  }
}

// --date: the SD and HP of the almanac at 12:00 UT of the date, the same
// corrections as the sight timed then (worked through the almanac's whole
// path, with a DR); an SD or HP given is kept.
TEST(CliSightCorrections, TheDateGivesTheAlmanacsAtNoon) {
  for (const auto& [body, limb] : {std::pair{"Sun", "lower"}, {"Moon", "upper"}, {"Venus", "centre"}}) {
    std::vector<std::string> sight = {"sight", "--body", body, "--hs", "33 12.4", "--height", "3", "--json"};
    if (std::string(body) != "Venus") sight = concat(sight, {"--limb", limb});
    const CliRun dated = runCli(concat(sight, {"--date", "2026-12-24"}));
    ASSERT_EQ(dated.status, 0) << body << ": " << dated.err;
    const CliRun timed = runCli(concat(sight, {"--time", "2026-12-24T12:00:00Z", "--lat", "20 N", "--lon", "0 E"}));
    ASSERT_EQ(timed.status, 0) << body << ": " << timed.err;
    const nlohmann::json d = nlohmann::json::parse(dated.out), t = nlohmann::json::parse(timed.out);
    EXPECT_EQ(d["corrections"], t["corrections"]) << body;
    EXPECT_EQ(d["almanac"]["time"], "2026-12-24T12:00:00Z");
  }
  const CliRun given = runCli({"sight", "--body", "Sun", "--hs", "33 12.4", "--sd", "15.9", "--date", "2026-12-24",
                               "--json"});
  ASSERT_EQ(given.status, 0) << given.err;
  const nlohmann::json g = nlohmann::json::parse(given.out);
  EXPECT_EQ(g["corrections"]["sdMinutes"], 15.9);
  EXPECT_EQ(g["almanac"]["sdFromAlmanac"], false);
  const CliRun text = runCli({"sight", "--body", "Sun", "--hs", "33 12.4", "--date", "2026-12-24"});
  ASSERT_EQ(text.status, 0);
  EXPECT_EQ(splitLines(text.out).at(1), "Almanac         SD and HP at 2026-12-24T12:00:00Z");
}

TEST(CliSightCorrections, RefusedWithTheOptionNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"sight", "--body", "Sun", "--hs", "30"},
       "meridex sight: --sd: missing; the Sun's limb needs its semi-diameter in minutes (or --date for the "
       "almanac's)\n"},
      {{"sight", "--body", "Venus", "--hs", "30"},
       "meridex sight: --hp: missing; Venus needs its horizontal parallax in minutes (or --date for the "
       "almanac's)\n"},
      {{"sight", "--body", "Sun", "--hs", "30", "--date", "2026-12-24", "--time", "2026-12-24T15:32:10Z", "--lat",
        "30 N", "--lon", "60 W"},
       "meridex sight: --date: not with --time, which holds the date\n"},
      {{"sight", "--body", "Sun", "--hs", "30", "--date", "24/12/2026"}, "meridex sight: --date: "},
      {{"sight", "--body", "Sun", "--hs", "30", "--date", "2026-12-24", "--lat", "30 N", "--lon", "60 W"},
       "meridex sight: --date: for the corrections alone (--hs with no --time and no DR)\n"},
      {{"sight", "--body", "Moon", "--hs", "30", "--hp", "x"},
       "meridex sight: --hp: expected minutes of arc, 0 to 70, got \"x\"\n"},
      {{"sight", "--body", "Sun", "--hs", "30", "--sd", "16", "--time", "2026-12-24T15:32:10Z", "--lat", "30 N",
        "--lon", "60 W"},
       "meridex sight: --sd: only for the corrections alone (--hs with no --time and no DR); at a time the almanac "
       "gives it\n"},
      {{"sight", "--body", "Sun", "--hs", "30", "--sd", "16", "--ap"},
       "meridex sight: --ap: needs the time of the sight, --time, and the DR\n"},
      {{"sight", "--body", "Sun", "--hs", "30", "--sd", "16", "--watch-error", "3"},
       "meridex sight: --watch-error: needs the time of the sight, --time\n"},
      {{"sight", "--body", "Sirius", "--hs", "0 01", "--height", "10"},
       "meridex sight: --hs: the apparent altitude is below 0°: too low to reduce"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err.substr(0, std::string(c.error).size()), c.error);
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace meridex::testing
