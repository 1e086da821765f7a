// One instant within a leap second, read by sight, plan and almanac: the
// three take it as the same instant, one second after 23:59:59 and one
// before the next day's 00:00:00, and not as the next second.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using meridex::testing::runCli;

constexpr double radiansPerDegree = std::numbers::pi / 180;
// The Earth turns 360.9856° a day: 0.0041781° (0.25') in a second of time.
constexpr double degreesPerSecond = 360.98564736629 / 86400;

nlohmann::json jsonOf(const std::vector<std::string>& args) {
  const testing::CliRun run = runCli(args);
  EXPECT_EQ(run.status, statusOk) << run.err;
  return nlohmann::json::parse(run.out);
}

double ghaOf(const std::string& star, const std::string& time) {
  const nlohmann::json j = jsonOf({"almanac", "--time", time, "--body", star, "--json"});
  return j["bodies"][0]["gha"].get<double>();
}

double difference(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(LeapSecond, SightPlanAndAlmanacTakeTheSameInstant) {
  struct Case {
    const char* day;
    const char* nextDay;
    const char* star;  // above the horizon at the DR then
  };
  const Case cases[] = {{"2015-06-30", "2015-07-01", "Vega"}, {"2016-12-31", "2017-01-01", "Sirius"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const std::string inLeap = std::string(c.day) + "T23:59:60.5Z";
    const double gha = ghaOf(c.star, inLeap);
    // The almanac: a second after 23:59:59.5, a second before 00:00:00.5
    // of the next day (to 1e-6°, the rounding of the Earth's rate over a
    // second being far below it).
    const double before = ghaOf(c.star, std::string(c.day) + "T23:59:59.5Z");
    const double after = ghaOf(c.star, std::string(c.nextDay) + "T00:00:00.5Z");
    EXPECT_NEAR(difference(gha, before), degreesPerSecond, 1e-6);
    EXPECT_NEAR(difference(after, gha), degreesPerSecond, 1e-6);

    // The sight's GHA at the same instant is the almanac's.
    const nlohmann::json sight = jsonOf({"sight", "--body", c.star, "--ho", "30 00", "--time", inLeap, "--lat",
                                         "30 N", "--lon", "60 W", "--json"});
    EXPECT_NEAR(difference(sight["sight"]["greenwichHourAngle"].get<double>(), gha), 0, 1e-9);

    // The plan's Hc of the star at the DR is that of the almanac's GHA and
    // declination: sin Hc = sin lat sin dec + cos lat cos dec cos LHA.
    const nlohmann::json almanac = jsonOf({"almanac", "--time", inLeap, "--body", c.star, "--json"});
    const double dec = almanac["bodies"][0]["dec"].get<double>() * radiansPerDegree;
    const double lat = 30 * radiansPerDegree;
    const double lha = (gha - 60) * radiansPerDegree;
    const double hc =
        std::asin(std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(lha)) / radiansPerDegree;
    const nlohmann::json plan =
        jsonOf({"plan", "--lat", "30 N", "--lon", "60 W", "--time", inLeap, "--min", "0", "--max", "90", "--json"});
    bool found = false;
    for (const nlohmann::json& body : plan["bodies"]) {
      if (body["name"] != c.star) continue;
      found = true;
      // A second of time moves the star's Hc by some 0.2' here; the two agree
      // to 0.01'.
      EXPECT_NEAR(body["hc"].get<double>(), hc, 0.01 / 60);
    }
    EXPECT_TRUE(found) << plan.dump();
  }
}

// UT1 runs on through the leap second while DUT1 steps by one second at
// the next 00:00: at 2016-12-31T23:59:60.5Z the UT1 is
// 2017-01-01T00:00:00.091 (DUT1 -0.409 s before the leap second, IERS
// Bulletin C 52 and the built-in daily series).
TEST(LeapSecond, TheAlmanacsUt1RunsOnThroughTheLeapSecond) {
  const nlohmann::json j = jsonOf({"almanac", "--time", "2016-12-31T23:59:60.5Z", "--body", "Sun", "--json"});
  EXPECT_EQ(j["ut1"], "2017-01-01T00:00:00.091Z");
  EXPECT_NEAR(j["dut1Seconds"].get<double>(), -0.409, 0.0005);
  const nlohmann::json later = jsonOf({"almanac", "--time", "2017-01-01T00:00:00.5Z", "--body", "Sun", "--json"});
  EXPECT_EQ(later["ut1"], "2017-01-01T00:00:01.091Z");
  EXPECT_NEAR(later["dut1Seconds"].get<double>() - j["dut1Seconds"].get<double>(), 1.0, 0.001);
}

}  // namespace
}  // namespace meridex::cli
