// meridex identify: the command line, its text and JSON, its refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "report/Notation.h"
#include "tests/support/CliRun.h"

namespace meridex {
namespace {

using testing::runCli;
using testing::splitLines;

// The place and time the tests share; each test adds the altitude and bearing options it needs. A
// value with blanks in it, such as "41 30 N", is one element, as the shell would pass it after
// quoting.
const std::vector<std::string> eveningOffCapeCod{"identify", "--time", "2026-12-24T22:00Z", "--lat", "41 30 N",
                                                 "--lon", "70 40 W"};

// Takes `args` by value and appends to that copy, so the shared command line stays unchanged from
// one test to the next.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The help's examples are real observations: each finds its body first.
TEST(CliIdentify, TheHelpExamplesFindTheirBody) {
  const auto vega = runCli(with(eveningOffCapeCod, {"--hs", "35 50", "--zn", "293"}));
  ASSERT_EQ(vega.status, 0) << vega.err;
  EXPECT_EQ(vega.err, "");
  const auto lines = splitLines(vega.out);
  // Must stop the test here: lines[4] below would read past the end of a shorter output.
  ASSERT_GE(lines.size(), 5u);
  // Two blanks, then the name padded to 16 columns; comparing the padding too keeps a longer name
  // that starts with "Vega" from passing.
  EXPECT_EQ(lines[4].substr(0, 18), "  Vega            ");
  // 307.5 by the compass with 14.5 W of variation is 293 true: Vega again.
  const auto compass = runCli({"identify", "--hs", "35.8", "--bearing", "307.5", "--variation", "14.5W", "--time",
                               "2026-12-24T22:00Z", "--lat", "41.5N", "--lon", "70.67W", "--json"});
  ASSERT_EQ(compass.status, 0) << compass.err;
  const auto j = nlohmann::json::parse(compass.out);
  EXPECT_DOUBLE_EQ(j["bearing"].get<double>(), 293.0);
  EXPECT_EQ(j["candidates"][0]["name"], "Vega");
  for (const std::string& line : lines) EXPECT_LE(report::columnsOf(line), 80u) << line;
}

TEST(CliIdentify, NothingNearIsSaidWithStatusOne) {
  // A well-formed question without an answer: status 1 with the message on standard output, where
  // a refused command line gives 2.
  const auto run = runCli(with(eveningOffCapeCod, {"--hs", "-60", "--zn", "10"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("No body of the almanac stands within 5 degrees of it."), std::string::npos) << run.out;
}

TEST(CliIdentify, RefusalsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    // Null where the wording is left open; the checks common to all the cases still apply.
    const char* error;
  };
  const Case cases[] = {
      {{"identify", "--zn", "10", "--time", "2026-12-24T22:00Z", "--lat", "41N", "--lon", "70W"},
       "meridex identify: --hs: needed (meridex identify --help)\n"},
      {with(eveningOffCapeCod, {"--hs", "30"}),
       "meridex identify: --zn: give the true bearing, or --bearing with --variation, not both\n"},
      {with(eveningOffCapeCod, {"--hs", "30", "--bearing", "10"}),
       "meridex identify: --variation: needed with --bearing (the compass bearing less the variation is the "
       "true one)\n"},
      {with(eveningOffCapeCod, {"--hs", "30", "--bearing", "10", "--variation", "W6"}),
       "meridex identify: --variation: expected degrees east or west, at most 180 (such as 6.5W, 6.5 E or -6.5 for "
       "west), got \"W6\"\n"},
      {with(eveningOffCapeCod, {"--hs", "3\x1b[2J", "--zn", "10"}), nullptr},
      {{"identify", "--hs", "30", "--zn", "10", "--time", "2226-12-24T22:00Z", "--lat", "41N", "--lon", "70W"},
       nullptr},
  };
  for (const Case& c : cases) {
    const auto run = runCli(c.args);
    EXPECT_EQ(run.status, 2) << run.err;
    // Comparing a std::string with a null pointer is undefined, so the exact text is checked only
    // where a case gives one.
    if (c.error != nullptr) {
      EXPECT_EQ(run.err, c.error);
    }
    EXPECT_EQ(splitLines(run.err).size(), 1u) << run.err;
    // Matters for the --hs value holding "\x1b[2J": printed raw, it would clear the user's
    // terminal.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace meridex
