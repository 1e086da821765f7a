// --precise: every subcommand that takes the almanac's places takes the
// precise models with it, and only with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/time/Time.h"
#include "tests/support/CliRun.h"

namespace meridex::testing {
namespace {

// The JSON of each command differs in its last digits between the models
// (the nutation moves every place by up to 0.00005', the Moon by more), so
// a flag that is not passed down leaves the two runs the same.
TEST(CliPrecise, EveryCommandOfTheAlmanacsPlacesTakesTheFlag) {
  const std::vector<std::vector<std::string>> commands = {
      {"sight", "--body", "Sun", "--hs", "35 20.9", "--ie", "2.4", "--height", "2.5", "--time",
       "2026-12-24T15:32:10Z", "--lat", "30 33 N", "--lon", "60 44 W", "--json"},
      {"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--date", "2002-01-12", "--height", "12ft", "--json"},
      {"polaris", "--hs", "50 17.7", "--height", "3", "--time", "2026-12-24T23:10:00Z", "--lat", "49 41 N", "--lon",
       "6 17 W", "--json"},
      {"compass", "--body", "Sun", "--time", "2026-06-21T22:00Z", "--lat", "41 30 N", "--lon", "70 40 W", "--bearing",
       "293", "--heading", "045", "--json"},
      {"compass", "--amplitude", "--body", "Sun", "--date", "2026-12-24", "--lat", "41 30 N", "--lon", "70 40 W",
       "--bearing", "133", "--height", "3", "--json"},
      {"identify", "--hs", "35.8", "--bearing", "307.5", "--variation", "14.5W", "--time", "2026-12-24T22:00Z",
       "--lat", "41.5N", "--lon", "70.67W", "--json"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[1]);
    const CliRun navigational = runCli(command);
    std::vector<std::string> withFlag = command;
    withFlag.push_back("--precise");
    const CliRun precise = runCli(withFlag);
    ASSERT_EQ(navigational.status, 0) << navigational.err;
    ASSERT_EQ(precise.status, 0) << precise.err;
    EXPECT_EQ(precise.err, navigational.err);
    EXPECT_NE(precise.out, navigational.out);
  }
}

// The places a sight prints are the almanac's own for the model asked for,
// from the command line and from a line of --file alike.
TEST(CliPrecise, TheSightTakesTheAlmanacsPlaceOfTheModel) {
  const std::string time = "2026-03-10T04:12:00Z";
  const std::vector<std::string> sight = {"sight", "--body", "Moon", "--ho", "40", "--time", time,
                                          "--lat", "10 N", "--lon", "40 W", "--json"};
  const ParsedTime parsed = parseUtcTime(time);
  ASSERT_EQ(parsed.status, TimeStatus::ok);
  const TimeScales scales = timeScalesFor(parsed.utc);
  const int moon = bodyIndexOf(BodyKind::moon);
  for (const AlmanacModel model : {AlmanacModel::navigational, AlmanacModel::precise}) {
    const bool isPrecise = model == AlmanacModel::precise;
    SCOPED_TRACE(isPrecise ? "precise" : "navigational");
    const BodyPosition expected = bodyPosition(moon, scales, model);
    std::vector<std::string> args = sight;
    if (isPrecise) args.push_back("--precise");
    const CliRun one = runCli(args);
    ASSERT_EQ(one.status, 0) << one.err;
    std::vector<std::string> fileArgs = {"sight", "--json", "--file", "-"};
    if (isPrecise) fileArgs.push_back("--precise");
    const CliRun file = runCli(fileArgs, "--body Moon --ho 40 --time " + time + " --lat 10N --lon 40W\n");
    ASSERT_EQ(file.status, 0) << file.err;
    for (const std::string& text : {one.out, file.out}) {
      const nlohmann::json json = nlohmann::json::parse(text);
      EXPECT_EQ(json["almanac"]["gha"].get<double>(), expected.gha);
      EXPECT_EQ(json["almanac"]["dec"].get<double>(), expected.dec);
    }
  }
  // The two models' Moons are not the same place.
  EXPECT_NE(bodyPosition(moon, scales, AlmanacModel::precise).gha,
            bodyPosition(moon, scales, AlmanacModel::navigational).gha);
}

}  // namespace
}  // namespace meridex::testing
