// `meridex lunar` run in-process: the help's examples, the refusals of bad
// options and of lunars the method cannot clear, --json and --file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/CliRun.h"
#include "tests/support/ProcessRun.h"

namespace meridex::testing {
namespace {

// The Sun lunar of the help: made for 2026-06-23 19:00:00 UTC at 35°N 40°W
// with the watch 3m20s fast; its readings are rounded to 0.1'.
const std::vector<std::string> sunLunar = {"lunar",  "--body",    "Sun",       "--ld",      "111 49.1",
                                           "--limb", "near",      "--ie",      "1.2",       "--height",
                                           "3",      "--hs-moon", "25 33.3",   "--hs-body", "33 22.2",
                                           "--time", "2026-06-23T19:03:20Z",   "--lat",     "35 00 N",
                                           "--lon",  "40 00 W"};

// Jeremy's Moon-Jupiter lunar (NavList "Re: My first Lunar", 2008 Sep 20).
const std::vector<std::string> jupiterLunar = {"lunar", "--body", "Jupiter", "--ld", "68 19.4", "--limb", "near",
                                               "--time", "1999-01-26T22:19:30Z", "--lat", "14 31 N",
                                               "--lon", "61 38.1 W"};

TEST(CliLunar, ExamplesWorkWithoutWarningsWithin80Columns) {
  for (const auto& args : {sunLunar, jupiterLunar}) {
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const std::string& line : splitLines(run.out)) EXPECT_LE(testing::textColumns(line), 80u) << line;
  }
  const CliRun sun = runCli(sunLunar);
  EXPECT_NE(sun.out.find("Altitudes observed with the sextant"), std::string::npos);
  EXPECT_NE(sun.out.find("UT (the almanac's distance)"), std::string::npos);
  // Made 200 s fast; the readings' rounding is worth some seconds.
  EXPECT_NE(sun.out.find("the watch is fast"), std::string::npos);
  const CliRun jupiter = runCli(jupiterLunar);
  EXPECT_NE(jupiter.out.find("Altitudes computed at the DR"), std::string::npos);
}

TEST(CliLunar, JsonHasTheIssuesFields) {
  std::vector<std::string> args = sunLunar;
  args.push_back("--json");
  const CliRun run = runCli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  for (const char* key : {"body", "ut", "watchErrorSeconds", "observedDistance", "apparentDistance",
                          "clearedDistance", "moonAltitude", "bodyAltitude", "altitudesSource",
                          "secondsPerTenthMinute", "warnings"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(j["altitudesSource"], "observed");
  EXPECT_EQ(j["body"], "Sun");
  EXPECT_NEAR(j["watchErrorSeconds"].get<double>(), 200.0, 8.0);
  EXPECT_NEAR(j["observedDistance"].get<double>(), 111 + 49.1 / 60, 1e-12);
  EXPECT_EQ(j["ut"].get<std::string>().substr(0, 17), "2026-06-23T19:00:");
}

// Every bad option and every lunar refused: one line naming the option,
// status 2.
TEST(CliLunar, RefusalsAreOneLineNamingTheOption) {
  struct Case {
    std::vector<std::string> change;  // option, value; "" removes the option
    std::string begins;
  };
  const Case cases[] = {
      {{"--body", "Moon"}, "meridex lunar: --body: a lunar is measured from the Moon"},
      {{"--body", "Vulcan"}, "meridex lunar: --body: unknown body \"Vulcan\""},
      {{"--ld", "200"}, "meridex lunar: --ld: expected the lunar distance"},
      {{"--ld", "12"}, "meridex lunar: --ld: the apparent distance 12"},
      {{"--ld", "125"}, "meridex lunar: --ld: the apparent distance 125"},
      {{"--ld", "90"}, "meridex lunar: --ld: never "},
      {{"--limb", "upper"}, "meridex lunar: --limb: expected near or far, got \"upper\""},
      {{"--limb", ""}, "meridex lunar: --limb: missing"},
      {{"--body-limb", "centre"}, "meridex lunar: --body-limb: the Sun is measured at its near or far limb"},
      {{"--time", "2026-06-23T19:03"}, "meridex lunar: --time: "},
      {{"--lat", "95 N"}, "meridex lunar: --lat: "},
      {{"--ie", "x"}, "meridex lunar: --ie: expected the index error"},
      {{"--pressure", "2000"}, "meridex lunar: --pressure: expected the air pressure"},
      {{"--height", "-3"}, "meridex lunar: --height: expected the height of eye"},
      {{"--hs-body", ""}, "meridex lunar: --hs-body: missing; give both"},
      {{"--hs-moon", "-1"}, "meridex lunar: --hs-moon: expected the Moon's sextant altitude"},
      {{"--hs-moon", "0 01"}, "meridex lunar: --hs-moon: the Moon is below the horizon (Ha -"},
      {{"--moon-hs-limb", "centre"}, "meridex lunar: --moon-hs-limb: expected lower or upper"},
      {{"--watch-error", "1e9"}, "meridex lunar: --watch-error: expected the watch error"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args;
    bool replaced = false;
    for (std::size_t i = 0; i < sunLunar.size(); ++i) {
      if (sunLunar[i] == c.change[0]) {
        if (!c.change[1].empty()) args.insert(args.end(), {c.change[0], c.change[1]});
        replaced = true;
        ++i;
      } else {
        args.push_back(sunLunar[i]);
      }
    }
    if (!replaced) args.insert(args.end(), {c.change[0], c.change[1]});
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2) << c.begins << "\n" << run.err;
    EXPECT_EQ(run.err.rfind(c.begins, 0), 0u) << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// --file as for sight: options on the command line for every line, each
// line's own over them, a bad line reported with its number (status 1).
TEST(CliLunar, FileOfLunars) {
  const std::string file =
      "# two lunars and a bad one\n"
      "--body Sun --ld '111 49.1' --limb near --hs-moon '25 33.3' --hs-body '33 22.2'\n"
      "\n"
      "--body Sun --ld '111 49.1' --limb sideways\n";
  const CliRun run = runCli({"lunar", "--ie", "1.2", "--height", "3", "--time", "2026-06-23T19:03:20Z", "--lat",
                             "35 00 N", "--lon", "40 00 W", "--file", "-"},
                            file);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.rfind("# line 2\n", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "meridex lunar: line 4: --limb: expected near or far, got \"sideways\"\n");
  // The same line as the command line gives it.
  const CliRun single = runCli(sunLunar);
  EXPECT_EQ(run.out, "# line 2\n" + single.out);

  const CliRun json = runCli({"lunar", "--ie", "1.2", "--height", "3", "--time", "2026-06-23T19:03:20Z", "--lat",
                              "35 00 N", "--lon", "40 00 W", "--json", "--file", "-"},
                             file);
  const std::vector<std::string> lines = splitLines(json.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["line"], 2);
}

}  // namespace
}  // namespace meridex::testing

namespace meridex::testing {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every option `meridex lunar --help` lists is in meridex(1), and the
// README shows the Jupiter lunar as the program prints it, line for line.
TEST(CliLunar, ManualPageAndReadmeAgreeWithTheProgram) {
  const std::string page = fileText(MERIDEX_MANUAL_PAGE);
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find(".SS meridex lunar"), std::string::npos);
  const CliRun help = runCli({"lunar", "--help"});
  ASSERT_EQ(help.status, 0);
  std::size_t options = 0;
  for (std::size_t at = help.out.find("--"); at != std::string::npos; at = help.out.find("--", at + 2)) {
    std::size_t end = at + 2;
    if (end >= help.out.size() || help.out[end] < 'a' || help.out[end] > 'z') continue;
    while (end < help.out.size() && ((help.out[end] >= 'a' && help.out[end] <= 'z') || help.out[end] == '-')) ++end;
    std::string roff;
    for (char c : help.out.substr(at, end - at)) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(roff), std::string::npos) << help.out.substr(at, end - at) << " is not in meridex(1)";
    ++options;
  }
  EXPECT_GE(options, 17u);

  const std::string readme = fileText(std::string(MERIDEX_SOURCE_DIR) + "/README.md");
  const CliRun jupiter = runCli(jupiterLunar);
  ASSERT_EQ(jupiter.status, 0);
  std::string shown;
  for (const std::string& line : splitLines(jupiter.out)) shown += line + "\n";
  EXPECT_NE(readme.find(shown), std::string::npos) << "README.md does not show:\n" << shown;
}

}  // namespace
}  // namespace meridex::testing

namespace meridex::testing {
namespace {

// Output that cannot be written is an error, with one lunar and with a file.
TEST(CliLunar, AFailedWriteIsAnError) {
  struct FailingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  };
  for (const std::vector<std::string>& args :
       {sunLunar, std::vector<std::string>{"lunar", "--time", "2026-06-23T19:03:20Z", "--lat", "35 00 N", "--lon",
                                           "40 00 W", "--file", "-"}}) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in("--body Sun --ld '111 49.1' --limb near --hs-moon '25 33.3' --hs-body '33 22.2'\n");
    std::ostringstream err;
    EXPECT_EQ(cli::runSubcommand(args, in, out, err), cli::statusBadInput);
    EXPECT_EQ(err.str(), "meridex lunar: cannot write the output: the write failed\n");
  }
}

// The built program as a process: its output is the in-process output, and
// a refused lunar ends it with status 2.
class CliLunarProcess : public ProcessTest {};

TEST_F(CliLunarProcess, TextAndRefusal) {
  const CliRun text = run(jupiterLunar);
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out, runCli(jupiterLunar).out);
  std::vector<std::string> tooClose = jupiterLunar;
  tooClose[4] = "10";
  const CliRun refused = run(tooClose);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err.rfind("meridex lunar: --ld: the apparent distance 10", 0), 0u) << refused.err;
}

}  // namespace
}  // namespace meridex::testing
