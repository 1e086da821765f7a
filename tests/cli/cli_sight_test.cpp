// `meridex sight`: one whole sight from the sextant reading and the time to
// the intercept against values computed here from a published almanac and
// the almanac's correction formulas; the work form against `meridex
// reduce`; the error lines; sights read from a file; and the built program
// run as a process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/ProcessRun.h"

namespace meridex::testing {
namespace {

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The shortest decimal text of a double that reads back as the same double.
std::string exact(double value) {
  char buffer[512];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, r.ptr);
}

constexpr double radians = std::numbers::pi / 180;
double dm(double degrees, double minutes) { return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60; }

// The Sun on 1997 December 3 at 05:00 UT, lower limb, from a DR at 20° S,
// 150° E. The almanac's values are those the Nautical Almanac 1997 prints
// (quoted in the Gould Academy celestial navigation course, lesson 5):
// GHA 257°34.0', Dec S 22°06.0', and the Sun's SD on that page, 16.2'.
const std::vector<std::string> sunSight = {
    "sight", "--body", "Sun", "--hs", "45 30.0", "--ie", "-1.5", "--height", "3", "--time", "1997-12-03T05:00:00Z",
    "--lat", "20 S", "--lon", "150 E"};

// Tolerances, minutes: the almanac's hourly GHA of the Sun is shifted by up
// to 0.15' on purpose and printed to 0.1' (0.2'); its declination and SD
// are printed to 0.1' (0.05' each, and 0.1' for our almanac against it).
constexpr double ghaToleranceMinutes = 0.2;
constexpr double decToleranceMinutes = 0.1;
constexpr double sdToleranceMinutes = 0.1;

// The whole sight, from Hs and the time to the intercept.
TEST(CliSight, WholeSightFromHsAndTimeToIntercept) {
  const CliRun run = runCli(concat(sunSight, {"--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const nlohmann::json& almanac = j["almanac"];
  const nlohmann::json& c = j["corrections"];

  // The almanac at the time against the printed almanac.
  const double gha = dm(257, 34.0);
  const double dec = dm(-22, 6.0);
  EXPECT_NEAR(almanac["gha"].get<double>() * 60, gha * 60, ghaToleranceMinutes);
  EXPECT_NEAR(almanac["dec"].get<double>() * 60, dec * 60, decToleranceMinutes);
  EXPECT_NEAR(almanac["sdMinutes"].get<double>(), 16.2, sdToleranceMinutes);

  // The corrections by the almanac's formulas, with the SD and HP the
  // program took from its almanac: to 0.1' as the sight form shows them.
  const double sd = almanac["sdMinutes"].get<double>();
  const double hp = almanac["hpMinutes"].get<double>();
  const double hs = dm(45, 30.0);
  const double ha = hs + 1.5 / 60 - 1.76 * std::sqrt(3.0) / 60;
  const double refraction = 0.0167 / std::tan((ha + 7.32 / (ha + 4.32)) * radians) * 60 * 0.28 * 1010 / 283;
  const double ho = ha + (-refraction + hp * std::cos(ha * radians) + sd) / 60;
  const double tenth = 0.05;  // half the 0.1' the form shows
  EXPECT_NEAR(c["hs"].get<double>() * 60, hs * 60, tenth);
  EXPECT_NEAR(c["icMinutes"].get<double>(), 1.5, tenth);
  EXPECT_NEAR(c["dipMinutes"].get<double>(), -1.76 * std::sqrt(3.0), tenth);
  EXPECT_NEAR(c["ha"].get<double>() * 60, ha * 60, tenth);
  EXPECT_NEAR(c["refractionMinutes"].get<double>(), -refraction, tenth);
  EXPECT_NEAR(c["sdMinutes"].get<double>(), sd, tenth);
  EXPECT_NEAR(c["ho"].get<double>() * 60, ho * 60, tenth);
  EXPECT_EQ(j["sight"]["ho"].get<double>(), c["ho"].get<double>());

  // Hc by direct trigonometry from the printed almanac and the DR; the
  // program's direct Hc may differ by the almanac's tolerances (a change
  // of GHA or Dec moves Hc by at most as much).
  const double lat = -20.0;
  const double lha = std::fmod(gha + 150.0, 360.0);
  const double hc = std::asin(std::sin(lat * radians) * std::sin(dec * radians) +
                              std::cos(lat * radians) * std::cos(dec * radians) * std::cos(lha * radians)) /
                    radians;
  EXPECT_NEAR(j["verification"]["hc"].get<double>() * 60, hc * 60, ghaToleranceMinutes + decToleranceMinutes);

  // The intercept by the table, Hc(table) − Ho (away positive). The table
  // method's Hc stands from the exact one by what `table − direct`
  // reports; with that and the almanac's tolerances the intercept agrees
  // with Hc − Ho computed here.
  const double tableMinusDirect = j["tableMinusDirect"]["hcMinutes"].get<double>();
  const double hcTable = j["solution"]["hc"].get<double>() * (j["solution"]["hcBelow"].get<bool>() ? -1 : 1);
  EXPECT_NEAR((hcTable - j["verification"]["hc"].get<double>()) * 60, tableMinusDirect, 1e-9);
  EXPECT_LT(std::abs(tableMinusDirect), 0.5) << "this sight is far from K = 90 and t = 90";
  EXPECT_NEAR(j["lineOfPosition"]["intercept"].get<double>() * 60, (hc - ho) * 60 + tableMinusDirect,
              ghaToleranceMinutes + decToleranceMinutes + tenth);
  EXPECT_EQ(j["lineOfPosition"]["toward"].get<bool>(), ho > hcTable);
}

// The work form is `meridex reduce`'s for the same Ho, GHA, declination and
// DR, line for line; before it stand the corrections and the almanac, after
// it the table against direct trigonometry.
TEST(CliSight, WorkFormIsReducesForTheSameValues) {
  const CliRun json = runCli(concat(sunSight, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json j = nlohmann::json::parse(json.out);
  const double dec = j["almanac"]["dec"].get<double>();
  const std::vector<std::string> reduceArgs = {"reduce", "--lat", "20 S", "--lon", "150 E",
                                               "--ho", exact(j["corrections"]["ho"].get<double>()),
                                               "--gha", exact(j["almanac"]["gha"].get<double>()),
                                               "--dec", (dec < 0 ? "" : "+") + exact(dec)};
  const CliRun reduce = runCli(reduceArgs);
  ASSERT_EQ(reduce.status, 0) << reduce.err;
  const CliRun text = runCli(sunSight);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\n\n" + reduce.out + "\n"), std::string::npos)
      << "sight:\n" << text.out << "reduce:\n" << reduce.out;

  // The rest of the JSON is reduce's JSON whole.
  const CliRun reduceJsonRun = runCli(concat(reduceArgs, {"--json"}));
  ASSERT_EQ(reduceJsonRun.status, 0) << reduceJsonRun.err;
  const nlohmann::json reduceJson = nlohmann::json::parse(reduceJsonRun.out);
  for (const auto& [key, value] : reduceJson.items()) EXPECT_EQ(j[key], value) << key;
}

// The sight form's lines: the values of the JSON to 0.1', and the table
// against direct trigonometry with its sign.
TEST(CliSight, FormLinesShowTheCorrections) {
  const CliRun run = runCli(concat(sunSight, {"--temperature", "25", "--pressure", "1000"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  ASSERT_GT(lines.size(), 17u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 18);
  const std::vector<std::string> expected = {
      "Sun, lower limb, 1997-12-03T05:00:00Z",
      "Hs                  45°30.0′",
      "IC                     +1.5′  index error 1.5′ off the arc",
      "Dip                    -3.0′  height of eye 3.0 m",
      "Ha                  45°28.5′",
      "Refraction             -0.9′  f 0.940 (25 °C, 1000 mb)",
      "SD lower limb         +16.2′",
      "Parallax               +0.1′  HP 0.1′ cos Ha",
      "Ho                  45°43.9′",
      "",
      "UT              1997-12-03T05:00:00Z",
      "ΔT              62.9 s  TT - UT1",
      "DUT1            +0.266 s  UT1 - UTC, from the IERS daily values",
      "GHA                257°34.2′",
      "Dec               S 22°06.0′",
      "SD                     16.2′",
      "HP                     0.15′",
      "",
  };
  EXPECT_EQ(head, expected) << run.out;
  const nlohmann::json j = nlohmann::json::parse(runCli(concat(sunSight, {"--json"})).out);
  // Tenths with their sign, the one minus sign '-', and no sign for zero.
  auto signedTenths = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::abs(v));
    const std::string sign = std::round(v * 10) == 0 ? "" : v < 0 ? "-" : "+";
    return sign + text;
  };
  EXPECT_EQ(lines.back(), "table - direct: Hc " + signedTenths(j["tableMinusDirect"]["hcMinutes"].get<double>()) +
                              "\xE2\x80\xB2, Zn " + signedTenths(j["tableMinusDirect"]["zn"].get<double>()) + "\xC2\xB0");
}

// A star's almanac lines carry its SHA and GHA Aries, and GHA = GHA Aries +
// SHA; a planet's parallax is its additional correction.
TEST(CliSight, StarAndPlanet) {
  const CliRun star = runCli({"sight", "--body", "rigil kent.", "--hs", "41 12", "--height", "8ft", "--time",
                              "2026-12-24T05:10-05:00", "--lat", "12 S", "--lon", "80 W", "--json"});
  ASSERT_EQ(star.status, 0) << star.err;
  const nlohmann::json s = nlohmann::json::parse(star.out);
  EXPECT_EQ(s["almanac"]["name"], "Rigil Kentaurus");
  EXPECT_EQ(s["almanac"]["time"], "2026-12-24T10:10:00Z");
  EXPECT_NEAR(std::remainder(s["almanac"]["ghaAries"].get<double>() + s["almanac"]["sha"].get<double>() -
                                 s["almanac"]["gha"].get<double>(),
                             360.0),
              0.0, 1e-9);
  EXPECT_NEAR(s["corrections"]["dipMinutes"].get<double>(), -0.97 * std::sqrt(8.0), 0.01);  // the feet form
  EXPECT_EQ(s["corrections"]["sdMinutes"].get<double>(), 0.0);
  EXPECT_EQ(s["corrections"]["parallaxMinutes"].get<double>(), 0.0);

  const CliRun venus = runCli({"sight", "--body", "Venus", "--hs", "20", "--time", "2026-12-24T10:00:00Z", "--lat",
                               "40 N", "--lon", "10 W", "--json"});
  ASSERT_EQ(venus.status, 0) << venus.err;
  const nlohmann::json v = nlohmann::json::parse(venus.out);
  const double hp = v["almanac"]["hpMinutes"].get<double>();
  EXPECT_NEAR(v["corrections"]["additionalMinutes"].get<double>(),
              hp * std::cos(v["corrections"]["ha"].get<double>() * radians), 1e-12);
  EXPECT_EQ(v["corrections"]["parallaxMinutes"].get<double>(), 0.0);
}

// The almanac of the sight holds what `meridex almanac --json` gives for
// the body at that time, field for field, for each kind of body.
TEST(CliSight, AlmanacFieldsAreThoseOfMeridexAlmanac) {
  for (const char* body : {"Sun", "Moon", "Venus", "Saturn", "Sirius", "Polaris"}) {
    SCOPED_TRACE(body);
    for (const char* time : {"2026-12-24T15:32:10Z", "2026-12-24T15:32:10.25Z"}) {
      const CliRun sight = runCli({"sight", "--body", body, "--ho", "30", "--time", time, "--lat", "30 N", "--lon",
                                   "150 W", "--json"});
      const CliRun almanac = runCli({"almanac", "--time", time, "--body", body, "--json"});
      ASSERT_EQ(sight.status, 0) << sight.err;
      ASSERT_EQ(almanac.status, 0) << almanac.err;
      const nlohmann::json got = nlohmann::json::parse(sight.out)["almanac"];
      const nlohmann::json want = nlohmann::json::parse(almanac.out);
      ASSERT_EQ(want["bodies"].size(), 1u);
      for (const auto& [key, value] : want.items()) {
        if (key != "bodies") {
          EXPECT_EQ(got[key], value) << key;
        }
      }
      for (const auto& [key, value] : want["bodies"][0].items()) EXPECT_EQ(got[key], value) << key;
    }
  }
}

// With --ho the corrections are skipped; the watch error moves the time.
TEST(CliSight, HoGivenAndWatchError) {
  const CliRun run = runCli({"sight", "--body", "Moon", "--ho", "30 00", "--time", "2026-12-24T10:00:05Z",
                             "--watch-error", "5", "--lat", "40 N", "--lon", "10 W", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_TRUE(j["corrections"].is_null());
  EXPECT_EQ(j["sight"]["ho"].get<double>(), 30.0);
  EXPECT_EQ(j["almanac"]["time"], "2026-12-24T10:00:00Z");
  EXPECT_EQ(j["almanac"]["watchErrorSeconds"].get<double>(), 5.0);
}

// A body below the horizon at the DR is reduced and says so; a sight near
// t = 90° where the table is more than 0.5' off is warned about.
TEST(CliSight, BelowTheHorizonAndTheTableWarning) {
  const CliRun run = runCli({"sight", "--body", "Sun", "--hs", "30 33.4", "--ie", "2.4", "--height", "2.5", "--time",
                             "2026-12-24T15:32:10Z", "--lat", "30 33 N", "--lon", "150 44 W"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  ASSERT_GE(lines.size(), 3u);
  const nlohmann::json j = nlohmann::json::parse(
      runCli({"sight", "--body", "Sun", "--hs", "30 33.4", "--ie", "2.4", "--height", "2.5", "--time",
              "2026-12-24T15:32:10Z", "--lat", "30 33 N", "--lon", "150 44 W", "--json"})
          .out);
  ASSERT_GT(std::abs(j["tableMinusDirect"]["hcMinutes"].get<double>()), 0.5);
  EXPECT_TRUE(j["tableMinusDirect"]["warning"].get<bool>());
  EXPECT_LT(j["verification"]["hc"].get<double>(), -1.0);
  EXPECT_TRUE(j["belowHorizon"].get<bool>());
  // The warnings go to standard error, one line each, and into the JSON;
  // none is in the text. A body below the horizon gives an intercept of
  // hundreds of miles, which the far-intercept warning says.
  EXPECT_EQ(run.out.find("warning"), std::string::npos) << run.out;
  const std::vector<std::string> warnings = splitLines(run.err);
  ASSERT_EQ(warnings.size(), 3u) << run.err;
  EXPECT_EQ(warnings[0].rfind("meridex sight: warning: intercept ", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[1],
            "meridex sight: warning: the table's Hc is 0.6′ from direct trigonometry (near K = 90 or t = 90 "
            "degrees); prefer the direct Hc");
  EXPECT_EQ(warnings[2], "meridex sight: warning: the body is below the horizon at the DR at this time (Hc -17°50.6′)");
  ASSERT_EQ(j["warnings"].size(), 3u);
  EXPECT_EQ(j["warnings"][0]["code"], "far-intercept");
  EXPECT_EQ(j["warnings"][1]["code"], "table-differs");
  EXPECT_EQ(j["warnings"][2]["code"], "below-horizon");
  EXPECT_EQ(j["warnings"][2]["message"], warnings[2].substr(std::string("meridex sight: warning: ").size()));
}

// Every refused value: one line on standard error naming the option and
// what was expected, nothing on standard output, status 2.
TEST(CliSight, EachErrorIsOneLineNamingTheOptionWithStatusTwo) {
  const std::vector<std::string> at = {"--time", "2026-12-24T15:32:10Z", "--lat", "30 N", "--lon", "150 W"};
  const std::vector<std::string> sun = concat({"sight", "--body", "Sun", "--hs", "30"}, at);
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {concat({"sight", "--hs", "30"}, at),
       "--body: missing; expected the Sun, the Moon, a planet, or a star by name or almanac number"},
      {concat({"sight", "--body", "Siruis", "--hs", "30"}, at),
       "--body: unknown body \"Siruis\"; expected Sun, Moon, Venus, Mars, Jupiter, Saturn, or a star by name or "
       "almanac number (nearest: Sirius, Sun)"},
      // A control character of the input is shown escaped, never sent to the terminal.
      {concat({"sight", "--body", "Sun\x1b[2J\xc2\x85", "--hs", "30"}, at),
       "--body: unknown body \"Sun\\x1b[2J\\u0085\"; expected Sun, Moon, Venus, Mars, Jupiter, Saturn, or a star "
       "by name or almanac number (nearest: Sun, Moon, Suhail)"},
      {concat({"sight", "--body", "Aries", "--hs", "30"}, at),
       "--body: the First Point of Aries is a point of the sky, not a body one observes"},
      {concat({"sight", "--body", "Sun"}, at),
       "--hs: missing; expected the sextant altitude (or --ho, the observed altitude)"},
      {concat(sun, {"--ho", "30"}),
       "--hs, --ho: give the sextant altitude --hs or the observed altitude --ho, not both"},
      {concat({"sight", "--body", "Sun", "--hs", "abc"}, at),
       "--hs: expected the sextant altitude, an angle such as 30 33.4 or 30°33.4', 0° to 90° (to 180° with an "
       "artificial horizon), got \"abc\""},
      {concat({"sight", "--body", "Sun", "--hs", "-5"}, at),
       "--hs: expected the sextant altitude, an angle such as 30 33.4 or 30°33.4', 0° to 90° (to 180° with an "
       "artificial horizon), got \"-5\""},
      {concat({"sight", "--body", "Sun", "--hs", "95"}, at), "--hs: the apparent altitude is above 90° (Ha 95°00.0′)"},
      {concat({"sight", "--body", "Moon", "--hs", "180", "--horizon", "artificial"}, at),
       "--hs: the observed altitude comes to above 90° (Ho 90°16.7′: Ha 90°00.0′ and the SD)"},
      {concat({"sight", "--body", "Sun", "--hs", "0", "--height", "10"}, at),
       "--hs: the apparent altitude is below 0°: too low to reduce, the refraction there is not known (Ha "
       "-0°05.6′)"},
      {concat({"sight", "--body", "Venus", "--hs", "30", "--limb", "upper"}, at),
       "--limb: for the Sun and the Moon only; Venus is observed as a point"},
      {concat(sun, {"--limb", "side"}), "--limb: expected lower, upper or centre, got \"side\""},
      {concat(sun, {"--ie", "90"}), "--ie: expected the index error in minutes, on the arc positive, -60 to 60, got "
                                    "\"90\""},
      {concat(sun, {"--ie", "+-2"}), "--ie: expected the index error in minutes, on the arc positive, -60 to 60, got "
                                     "\"+-2\""},
      {concat(sun, {"--ie", "  "}), "--ie: expected the index error in minutes, on the arc positive, -60 to 60, got "
                                    "nothing"},
      {concat(sun, {"--height", "-1"}),
       "--height: expected the height of eye in metres (or feet with ft, as 8ft), 0 to 1000 m, got \"-1\""},
      {concat(sun, {"--height", "8yd"}),
       "--height: expected the height of eye in metres (or feet with ft, as 8ft), 0 to 1000 m, got \"8yd\""},
      {concat(sun, {"--height", "4000ft"}),
       "--height: expected the height of eye in metres (or feet with ft, as 8ft), 0 to 1000 m, got \"4000ft\""},
      {concat(sun, {"--horizon", "artificial", "--height", "2"}),
       "--height: not with --horizon artificial, which has no dip"},
      {concat(sun, {"--horizon", "glass"}), "--horizon: expected natural or artificial, got \"glass\""},
      {concat(sun, {"--temperature", "100"}),
       "--temperature: expected the air temperature in degrees Celsius, -90 to 60, got \"100\""},
      {concat(sun, {"--temperature", "nan"}),
       "--temperature: expected the air temperature in degrees Celsius, -90 to 60, got \"nan\""},
      {concat(sun, {"--pressure", "200"}),
       "--pressure: expected the air pressure in millibars (hPa), 500 to 1100, got \"200\""},
      {{"sight", "--body", "Sun", "--hs", "30", "--lat", "30 N", "--lon", "150 W"},
       "--time: missing; expected the time of the sight, ISO 8601 with its zone, as 2026-12-24T15:32:10Z"},
      {{"sight", "--body", "Sun", "--hs", "30", "--time", "2026-12-24T15:32:10", "--lat", "30 N", "--lon", "150 W"},
       "--time: expected the time's zone after it: Z for UTC or an offset such as +02:00, got "
       "\"2026-12-24T15:32:10\""},
      {{"sight", "--body", "Sun", "--hs", "30", "--time", "yesterday", "--lat", "30 N", "--lon", "150 W"},
       "--time: expected an ISO 8601 date and time with its zone, as 2026-12-24T15:32:10Z or "
       "2026-12-24T17:32+02:00, got \"yesterday\""},
      {{"sight", "--body", "Sun", "--hs", "30", "--time", "1850-01-01T00:00Z", "--lat", "30 N", "--lon", "150 W"},
       "--time: expected a date from 1900-01-01 to 2100-12-31 (UTC), got \"1850-01-01T00:00Z\""},
      {concat(sun, {"--watch-error", "x"}),
       "--watch-error: expected the watch error in seconds, watch fast positive, -86400 to 86400, got \"x\""},
      {concat(sun, {"--dut1", "1e3"}), "--dut1: expected UT1 - UTC in seconds, -1000 to 1000, got \"1e3\""},
      {concat(sun, {"--delta-t", "2000"}), "--delta-t: expected TT - UT1 in seconds, -1000 to 1000, got \"2000\""},
      {{"sight", "--body", "Sun", "--hs", "30", "--time", "2026-12-24T15:32:10Z", "--lon", "150 W"},
       "--lat: missing; expected the DR at the time of the sight, an angle such as 30 33 N, 30°33'N, 30 33.0 N, "
       "30.55N or -30.55"},
      {{"sight", "--body", "Sun", "--hs", "30", "--time", "2026-12-24T15:32:10Z", "--lat", "30 N", "--lon", "200W"},
       "--lon: must be 0° to 180°, got \"200W\""},
      {concat({"sight", "--body", "Sun", "--ho", "30", "--ie", "2"}, at),
       "--ie: not with --ho, which is already corrected"},
      {concat(sun, {"--interpolate", "Z"}),
       "--interpolate: expected R (A(R) to B(R)) or Hc (A(Hc) to B(Hc)), got \"Z\""},
      {concat(sun, {"--foo"}), "unknown option --foo (meridex sight --help lists the options)"},
      {{"sight", "--file", "/nonexistent/sights.txt"},
       "--file: cannot read \"/nonexistent/sights.txt\": No such file or directory"},
      {{"sight", "--file", "/"}, "--file: cannot read \"/\": it is a folder"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += " [" + a + "]";
    SCOPED_TRACE(joined);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("meridex sight: ") + c.expected + "\n");
  }
}

// Standard error without its warning lines, for the tests of refusals.
std::string withoutWarnings(const std::string& err) {
  std::string kept;
  for (const std::string& line : splitLines(err)) {
    if (line.find(": warning: ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

// A file of sights: a bad line is reported with its number (empty and
// comment lines count), the others are worked in order, each result after
// its line's number, status 1; the command line's options stand for every
// line that does not give its own.
// A signed value as the notation writes it (U+2212, the minus sign) reads
// as the same value written with '-', in each command that takes a sight's
// numbers by the one reader.
TEST(CliSight, TheMinusSignReadsBack) {
  const std::string minus = "\u2212";
  struct Case {
    std::vector<std::string> args;
    std::string option, value;  // value without its sign
  };
  const std::vector<Case> cases = {
      {sunSight, "--dut1", "0.2"},
      {sunSight, "--temperature", "5"},
      {sunSight, "--watch-error", "20"},
      {{"noon", "--lat", "41 30 N", "--lon", "28 W", "--date", "2026-06-21"}, "--zone", "2"},
      {{"lunar", "--body", "Jupiter", "--ld", "68 19.4", "--limb", "near", "--time", "1999-01-26T22:19:30Z", "--lat",
        "14 31 N", "--lon", "61 38.1 W"},
       "--ie", "0.8"},
  };
  for (const Case& c : cases) {
    const CliRun hyphen = runCli(concat(c.args, {c.option, "-" + c.value}));
    const CliRun sign = runCli(concat(c.args, {c.option, minus + c.value}));
    EXPECT_EQ(hyphen.status, 0) << c.args[0] << " " << c.option << ": " << hyphen.err;
    EXPECT_EQ(sign.status, hyphen.status) << c.args[0] << " " << c.option << ": " << sign.err;
    EXPECT_EQ(sign.out, hyphen.out) << c.args[0] << " " << c.option;
  }
}

TEST(CliSight, FileWithBadLines) {
  const std::string input =
      "# evening stars\n"
      "--body Sirius --hs '20 10.5'   # low in the east\n"
      "\n"
      "--body 'Rigil Kent --hs 41\n"
      "--body \"Rigil Kent.\" --hs 41.2 --height 8ft\r\n"
      "--body Vega --hs 30 --limb upper\n"
      "--body Nowhere --hs 30\n";
  const std::vector<std::string> base = {"--height", "2.5", "--time", "2026-12-24T05:10:00Z", "--lat", "12 S",
                                         "--lon", "80 W"};
  const CliRun run = runCli(concat({"sight", "--file", "-"}, base), input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(withoutWarnings(run.err),
            "meridex sight: line 4: the ' opened at column 8 is not closed on the line\n"
            "meridex sight: line 6: --limb: for the Sun and the Moon only; Vega is observed as a point\n"
            "meridex sight: line 7: --body: unknown body \"Nowhere\"; expected Sun, Moon, Venus, Mars, Jupiter, "
            "Saturn, or a star by name or almanac number (nearest: Adhara, Alphard, Dubhe)\n");
  const CliRun first = runCli(concat({"sight", "--body", "Sirius", "--hs", "20 10.5"}, base));
  const CliRun second = runCli({"sight", "--body", "Rigil Kent.", "--hs", "41.2", "--height", "8ft", "--time",
                                "2026-12-24T05:10:00Z", "--lat", "12 S", "--lon", "80 W"});
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(run.out, "# line 2\n" + first.out + "\n# line 5\n" + second.out);

  // JSON Lines: one object per sight.
  const CliRun json = runCli(concat({"sight", "--json", "--file", "-"}, base), input);
  const std::vector<std::string> lines = splitLines(json.out);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::ordered_json numbered = nlohmann::ordered_json::parse(lines[1]);
  EXPECT_EQ(numbered.begin().key(), "line");
  EXPECT_EQ(numbered["line"], 5);
  EXPECT_EQ(numbered["almanac"]["name"], "Rigil Kentaurus");
}

// Sights at the edges of their ranges print numbers only.
TEST(CliSight, EdgesStayFinite) {
  const std::vector<std::vector<std::string>> sights = {
      {"--body", "Polaris", "--hs", "0", "--lat", "90 N", "--lon", "180 W"},
      {"--body", "Moon", "--hs", "178", "--horizon", "artificial", "--lat", "90 S", "--lon", "0 E"},
      {"--body", "Sun", "--hs", "0 05.6", "--height", "10", "--lat", "0 N", "--lon", "0 E", "--limb", "upper"},
      {"--body", "Saturn", "--hs", "89 59.9", "--lat", "45 N", "--lon", "90 E", "--temperature", "-90", "--pressure",
       "500"},
  };
  for (const std::vector<std::string>& s : sights) {
    for (const char* time : {"1900-01-01T00:00Z", "2100-12-31T23:59:59Z"}) {
      const CliRun run = runCli(concat(concat({"sight", "--time", time}, s), {"--json"}));
      SCOPED_TRACE(s[1] + " " + time);
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out.find("nan"), std::string::npos);
      EXPECT_EQ(run.out.find("inf"), std::string::npos);
      // No value is null but the star number of a body that is no star.
      std::string out = run.out;
      for (std::size_t at = out.find("\"starNumber\": null"); at != std::string::npos;
           at = out.find("\"starNumber\": null")) {
        out.erase(at, 20);
      }
      EXPECT_EQ(out.find("null"), std::string::npos);
      const CliRun text = runCli(concat({"sight", "--time", time}, s));
      EXPECT_EQ(text.out.find("nan"), std::string::npos) << text.out;
      EXPECT_EQ(text.out.find("inf"), std::string::npos) << text.out;
    }
  }
}

// Output that cannot be written is an error, status 1, for one sight and
// for a file of them.
TEST(CliSight, AFailedWriteIsAnError) {
  struct FailingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  };
  for (const std::vector<std::string>& args :
       {sunSight, std::vector<std::string>{"sight", "--time", "2026-12-24T05:10:00Z", "--lat", "12 S", "--lon", "80 W",
                                           "--file", "-"}}) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in("--body Sirius --hs 20\n");
    std::ostringstream err;
    EXPECT_EQ(cli::runSubcommand(args, in, out, err), cli::statusBadInput);
    EXPECT_EQ(withoutWarnings(err.str()), "meridex sight: cannot write the output: the write failed\n");
  }
}

// The built program as a process: its output is the in-process output, a
// refused value ends it with status 2, a bad line of a file read from
// standard input with status 1.
class CliSightProcess : public meridex::testing::ProcessTest {};

TEST_F(CliSightProcess, TextJsonErrorsAndFile) {
  const CliRun text = run(sunSight);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, runCli(sunSight).out);
  EXPECT_EQ(text.err, "");

  const CliRun json = run(concat(sunSight, {"--json"}));
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_TRUE(nlohmann::json::accept(json.out)) << json.out;

  const CliRun refused = run({"sight", "--body", "Sun", "--hs", "30", "--time", "2026-12-24T15:32:10", "--lat", "30N",
                              "--lon", "150W"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "meridex sight: --time: expected the time's zone after it: Z for UTC or an offset such as "
                         "+02:00, got \"2026-12-24T15:32:10\"\n");

  const CliRun file = run({"sight", "--time", "2026-12-24T05:10:00Z", "--lat", "12 S", "--lon", "80 W", "--file", "-"},
                          "--body Sirius --hs 20\n--body Sirius --hs 20 --limb lower\n");
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(withoutWarnings(file.err), "meridex sight: line 2: --limb: for the Sun and the Moon only; Sirius is observed as a point\n");
  EXPECT_EQ(file.out, "# line 1\n" + runCli({"sight", "--time", "2026-12-24T05:10:00Z", "--lat", "12 S", "--lon",
                                             "80 W", "--body", "Sirius", "--hs", "20"})
                                         .out);
}

}  // namespace
}  // namespace meridex::testing

namespace meridex::testing {
namespace {

// Every line of the text fits 80 columns (characters, not bytes), over
// sights that bring out the longest notes: the watch error, an artificial
// horizon in warm air, Venus's additional correction, a star with its SHA,
// a time beyond the observed Earth rotation, a wide DR, and the ASCII form.
TEST(CliSight, EveryLineFitsEightyColumns) {
  const std::vector<std::vector<std::string>> sights = {
      {"--body", "Moon", "--hs", "70 10", "--limb", "upper", "--horizon", "artificial", "--temperature", "-35.5",
       "--pressure", "1099.5", "--watch-error", "-86399.9", "--time", "2026-12-24T15:32:10.125Z"},
      {"--body", "Venus", "--hs", "5 0.1", "--ie", "-59.9", "--height", "999ft", "--time", "2045-06-30T23:59:59.5Z"},
      {"--body", "Rigil Kentaurus", "--hs", "30", "--time", "2099-12-31T23:59:59.999Z", "--dut1", "-999.5"},
      {"--body", "Sun", "--ho", "-0 30", "--time", "1900-01-01T00:00:00Z"},
  };
  for (const std::vector<std::string>& s : sights) {
    for (const char* lon : {"179 59.9 W", "0 0.1 E"}) {
      const CliRun run = runCli(concat(concat({"sight"}, s), {"--lat", "89 59.9 S", "--lon", lon}));
      SCOPED_TRACE(s[1]);
      ASSERT_EQ(run.status, 0) << run.err;
      for (const std::string& line : splitLines(run.out)) {
        std::size_t characters = 0;
        for (unsigned char c : line) characters += (c & 0xC0) != 0x80;
        EXPECT_LE(characters, 80u) << line;
      }
    }
  }
}

}  // namespace
}  // namespace meridex::testing

namespace meridex::testing {
namespace {

// A correction of nothing is 0 in the JSON, never -0 (no index error, no
// height of eye); a body that is no star has no star number (null), a star
// its almanac number.
TEST(CliSight, JsonHasNoNegativeZeroAndNoStarNumberForTheSun) {
  const CliRun sun = runCli({"sight", "--body", "Sun", "--hs", "35 20.9", "--time", "2026-12-24T15:32:10Z", "--lat",
                             "30 33 N", "--lon", "60 44 W", "--json"});
  ASSERT_EQ(sun.status, 0) << sun.err;
  EXPECT_EQ(sun.out.find("-0.0,"), std::string::npos) << sun.out;
  const nlohmann::json j = nlohmann::json::parse(sun.out);
  EXPECT_FALSE(std::signbit(j["corrections"]["icMinutes"].get<double>()));
  EXPECT_FALSE(std::signbit(j["corrections"]["dipMinutes"].get<double>()));
  EXPECT_TRUE(j["almanac"]["starNumber"].is_null());
  const CliRun star = runCli({"sight", "--body", "Sirius", "--ho", "20", "--time", "2026-12-24T15:32:10Z", "--lat",
                              "30 33 N", "--lon", "60 44 W", "--json"});
  EXPECT_EQ(nlohmann::json::parse(star.out)["almanac"]["starNumber"], 18);
}

// Inside the leap second at the end of 2016 UT1 runs on while DUT1 steps by
// a second: half a second into 23:59:60 (DUT1 -0.409 s just before the
// step) it is 2017-01-01T00:00:00.091, as the almanac says too.
TEST(CliSight, TheUt1OfAnInstantInALeapSecond) {
  const CliRun sight = runCli({"sight", "--body", "Sun", "--ho", "30", "--time", "2016-12-31T23:59:60.5Z", "--lat",
                               "10 N", "--lon", "10 W", "--json"});
  ASSERT_EQ(sight.status, 0) << sight.err;
  EXPECT_EQ(nlohmann::json::parse(sight.out)["almanac"]["ut1"], "2017-01-01T00:00:00.091Z");
}

}  // namespace
}  // namespace meridex::testing
