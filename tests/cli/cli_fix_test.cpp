// `meridex fix`: logs of sights made here from a chosen true track (the
// almanac's GHA and declination at each time, the altitude from the true
// position by unit vectors), run through the command; the fix must come
// back to the truth. Then the lines and their residuals as JSON, bad lines,
// too few lines, lines that do not cross, the refused options, and the
// program as a process writing its plotting sheet.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "report/Notation.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/time/Time.h"
#include "tests/support/CliRun.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/MidLatitude.h"

namespace meridex::testing {
namespace {

constexpr double rad = 3.14159265358979323846 / 180;

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The true altitude of a body from a position at a time: its GHA and
// declination from the almanac, the altitude from the dot product of the
// zenith's and the body's unit vectors.
double trueAltitude(const std::string& body, const std::string& time, Point p) {
  const BodyPosition b = bodyPosition(findBody(body).bodyIndex, timeScalesFor(parseUtcTime(time).utc));
  const double lon = -b.gha;
  const double dot = std::cos(p.lat * rad) * std::cos(b.dec * rad) * std::cos((p.lon - lon) * rad) +
                     std::sin(p.lat * rad) * std::sin(b.dec * rad);
  return std::asin(dot) / rad;
}

struct Shot {
  std::string body, time;
  double hoursBeforeFix;
};

// A log of sights taken from the true track, Ho to a billionth of a degree.
std::string logOf(const std::vector<Shot>& shots, Point truthAtFix, double course, double knots) {
  std::string log = "# made from the true track\n\n";
  for (const Shot& s : shots) {
    const Point there = sail(truthAtFix, course, -knots * s.hoursBeforeFix);
    char line[256];
    std::snprintf(line, sizeof line, "--body '%s' --ho %.9f --time %s   # %.4f %.4f\n", s.body.c_str(),
                  trueAltitude(s.body, s.time, there), s.time.c_str(), there.lat, there.lon);
    log += line;
  }
  return log;
}

const Point twilightTruth{41.5, -52.25};
const std::vector<Shot> twilight = {{"Dubhe", "2026-03-20T22:04:10Z", 0},
                                    {"Regulus", "2026-03-20T22:06:40Z", 0},
                                    {"Rigel", "2026-03-20T22:09:05Z", 0},
                                    {"Hamal", "2026-03-20T22:11:30Z", 0}};
const std::vector<std::string> twilightDr = {"fix", "--lat", "41 25 N", "--lon", "52 20 W"};

// The Sun in the morning, near noon and in the afternoon, running 065 at
// 12 knots; the fix at the last sight.
const Point sunTruth{38.9, -70.3};
const std::vector<Shot> sunRun = {{"Sun", "2026-06-21T13:10:00Z", 6 + 50.0 / 60},
                                  {"Sun", "2026-06-21T16:42:00Z", 3.3},
                                  {"Sun", "2026-06-21T20:00:00Z", 0}};

nlohmann::json jsonOf(const CliRun& run) {
  EXPECT_TRUE(nlohmann::json::accept(run.out)) << run.out;
  return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(CliFix, TwilightRoundComesBackToTheTruth) {
  // By direct trigonometry the fix is the truth to the rounding of Ho (a
  // billionth of a degree); by the table within its own error, under half
  // a mile for these sights.
  struct Case {
    const char* method;
    double toleranceMiles;
  };
  for (const Case c : {Case{"direct", 0.01}, Case{"table", 0.5}}) {
    const CliRun run = runCli(concat(twilightDr, {"--method", c.method, "--json"}), logOf(twilight, twilightTruth, 0, 0));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json j = jsonOf(run);
    EXPECT_EQ(j["status"], "fix");
    EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, twilightTruth), c.toleranceMiles) << c.method;
    EXPECT_EQ(j["fix"]["time"], "2026-03-20T22:11:30Z");
    ASSERT_EQ(j["lines"].size(), 4u);
    // The log's lines 3 to 6 (two comment and blank lines first).
    EXPECT_EQ(j["lines"][0]["line"], 3);
    EXPECT_EQ(j["lines"][0]["body"], "Dubhe");
    EXPECT_EQ(j["lines"][3]["time"], "2026-03-20T22:11:30Z");
    for (const auto& line : j["lines"]) EXPECT_LE(std::fabs(line["residualMiles"].get<double>()), c.toleranceMiles);
    EXPECT_TRUE(j["sigmaFromResiduals"]);
    EXPECT_TRUE(j["ellipse"].is_object());
    EXPECT_FALSE(j.contains("cockedHatMiles"));
    EXPECT_LE(milesApart({j["direct"]["lat"], j["direct"]["lon"]}, twilightTruth), 0.01);
  }
}

TEST(CliFix, InterceptsAreFromTheDr) {
  // The intercept of each line is between Ho and the altitude from the DR
  // (the vessel stopped): worked here from the almanac and the DR.
  const CliRun run = runCli(concat(twilightDr, {"--method", "direct", "--json"}), logOf(twilight, twilightTruth, 0, 0));
  const nlohmann::json j = jsonOf(run);
  const Point dr{41 + 25.0 / 60, -(52 + 20.0 / 60)};
  for (std::size_t i = 0; i < twilight.size(); ++i) {
    const double p = (j["lines"][i]["ho"].get<double>() - trueAltitude(twilight[i].body, twilight[i].time, dr)) * 60;
    // As reduce --json has it: Hc - Ho in miles, negative toward.
    EXPECT_NEAR(j["lines"][i]["interceptMiles"].get<double>(), -p, 0.001) << twilight[i].body;
    EXPECT_EQ(j["lines"][i]["toward"].get<bool>(), p > 0) << twilight[i].body;
  }
  // Dubhe bears 039 from the truth: the almanac's own azimuth to a degree.
  EXPECT_NEAR(j["lines"][0]["zn"].get<double>(), 39, 1);
}

TEST(CliFix, EachLineIsTheSightsOwnWork) {
  // By the table, each line's intercept and Zn are those `meridex sight`
  // gives for the same sight and DR.
  const std::string log = logOf(twilight, twilightTruth, 0, 0);
  const nlohmann::json j = jsonOf(runCli(concat(twilightDr, {"--json"}), log));
  ASSERT_EQ(j["lines"].size(), twilight.size());
  for (std::size_t i = 0; i < twilight.size(); ++i) {
    char ho[32];
    std::snprintf(ho, sizeof ho, "%.9f", j["lines"][i]["ho"].get<double>());
    const CliRun sight = runCli({"sight", "--body", twilight[i].body, "--ho", ho, "--time", twilight[i].time, "--lat",
                                 "41 25 N", "--lon", "52 20 W", "--json"});
    ASSERT_EQ(sight.status, 0) << sight.err;
    const nlohmann::json s = jsonOf(sight);
    EXPECT_NEAR(j["lines"][i]["interceptMiles"].get<double>(), s["lineOfPosition"]["interceptMiles"].get<double>(),
                1e-6)
        << twilight[i].body;
    EXPECT_NEAR(j["lines"][i]["zn"].get<double>(), s["solution"]["zn"].get<double>(), 1e-9) << twilight[i].body;
  }
}

TEST(CliFix, RunningFixFromTheSun) {
  const std::vector<std::string> args = {"fix", "--lat", "38 40 N", "--lon", "71 35 W", "--course", "65",
                                         "--speed", "12", "--method", "direct", "--json"};
  const CliRun run = runCli(args, logOf(sunRun, sunTruth, 65, 12));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = jsonOf(run);
  EXPECT_EQ(j["status"], "fix");
  // The test's mid-latitude sailing and the program's rhumb line agree to
  // a few thousandths of a mile over these 80 miles.
  EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, sunTruth), 0.05);
  EXPECT_EQ(j["dr"]["time"], "2026-06-21T13:10:00Z");
  ASSERT_TRUE(j.contains("cockedHatMiles"));
  EXPECT_LE(j["cockedHatMiles"].get<double>(), 0.05);

  // The same fix asked for at noon: the truth run back to 16:00.
  const CliRun noon = runCli(concat(args, {"--at", "2026-06-21T16:00:00Z"}), logOf(sunRun, sunTruth, 65, 12));
  const nlohmann::json n = jsonOf(noon);
  EXPECT_LE(milesApart({n["fix"]["lat"], n["fix"]["lon"]}, sail(sunTruth, 65, -48)), 0.05);
}

TEST(CliFix, TextNamesEachPart) {
  // The height of eye for the whole log does not reach lines that give Ho.
  const CliRun run = runCli(concat(twilightDr, {"--height", "3"}), logOf(twilight, twilightTruth, 0, 0));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* part : {"DR 41°25.0′N 052°20.0′W at 2026-03-20T22:04:10Z", "\n     3  Dubhe   ",
                           "Fix at 2026-03-20T22:11:30Z: 41°30.0′N 052°1", "residuals: Dubhe",
                           "Uncertainty: σ", "1σ ellipse", "By direct trigonometry: 41°30.0′N 052°15.0′W",
                           "the table moved the fix"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
  }
  for (const char* word : {"nan", "inf", "NaN"}) EXPECT_EQ(run.out.find(word), std::string::npos);
}

TEST(CliFix, VerboseGivesEachSightsWholeForm) {
  // Each form is `meridex sight`'s own for the DR at the sight's time,
  // then the summary as without --verbose.
  const std::string log = logOf(twilight, twilightTruth, 0, 0);
  const CliRun plain = runCli(twilightDr, log);
  const CliRun verbose = runCli(concat(twilightDr, {"--verbose"}), log);
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  const std::size_t summary = verbose.out.find("DR 41°25.0′N");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_EQ(verbose.out.substr(summary), plain.out);
  const nlohmann::json j = jsonOf(runCli(concat(twilightDr, {"--json"}), log));
  char ho[32];
  std::snprintf(ho, sizeof ho, "%.9f", j["lines"][0]["ho"].get<double>());
  const std::vector<std::string> words = {"sight", "--body", "Dubhe", "--ho", ho, "--time", twilight[0].time,
                                          "--lat", "41 25 N", "--lon", "52 20 W"};
  const CliRun sight = runCli(words);
  ASSERT_EQ(sight.status, 0) << sight.err;
  EXPECT_EQ(verbose.out.rfind("Line 3:\n" + sight.out, 0), 0u) << verbose.out.substr(0, 400);
}

TEST(CliFix, ABadLineIsReportedAndLeftOut) {
  std::string log = logOf(twilight, twilightTruth, 0, 0);
  log += "--body Vegga --ho 30 --time 2026-03-20T22:12:00Z\n";
  log += "--body Vega --ho 30 --time 2026-03-20T22:12:00Z --lat 41N\n";
  log += "--body 'Vega --ho 30\n";
  const CliRun run = runCli(concat(twilightDr, {"--method", "direct", "--json"}), log);
  EXPECT_EQ(run.status, 1);
  std::istringstream err(run.err);
  std::vector<std::string> lines;
  for (std::string l; std::getline(err, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u) << run.err;
  EXPECT_EQ(lines[0].rfind("meridex fix: line 7: --body: unknown body \"Vegga\"", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "meridex fix: line 8: --lat: given once for the whole fix, on the command line, not on a line "
                      "(left out of the fix)");
  EXPECT_EQ(lines[2].rfind("meridex fix: line 9: ", 0), 0u) << lines[2];
  const nlohmann::json j = jsonOf(run);
  EXPECT_EQ(j["lines"].size(), 4u);
  EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, twilightTruth), 0.01);
}

TEST(CliFix, TooFewLinesAndLinesThatDoNotCross) {
  // One good sight: its line and the estimated position, said so.
  const CliRun one = runCli(concat(twilightDr, {"--json"}), logOf({twilight[0]}, twilightTruth, 0, 0));
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.err, "meridex fix: one good sight only: its line and the estimated position on it, not a fix\n");
  EXPECT_EQ(jsonOf(one)["status"], "line");
  EXPECT_TRUE(jsonOf(one)["ellipse"].is_null());

  // No good sight at all.
  const CliRun none = runCli(twilightDr, "# nothing\n\n--body Nobody --ho 30 --time 2026-03-20T22:00Z\n");
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no good sight in the log: a fix needs two lines of position or more"), std::string::npos)
      << none.err;
  EXPECT_EQ(none.out, "");

  // The same star twice, a minute apart: the lines run together.
  const CliRun parallel =
      runCli(concat(twilightDr, {"--json"}),
             logOf({{"Rigel", "2026-03-20T22:09:05Z", 0}, {"Rigel", "2026-03-20T22:10:05Z", 0}}, twilightTruth, 0, 0));
  EXPECT_EQ(parallel.status, 0) << parallel.err;
  const nlohmann::json p = jsonOf(parallel);
  EXPECT_EQ(p["status"], "no-fix");
  EXPECT_NE(p["reason"].get<std::string>().find("do not cross"), std::string::npos);
}

TEST(CliFix, TwoLinesTakeTheAssumedSigma) {
  const CliRun run = runCli(concat(twilightDr, {"--sigma", "2", "--json"}),
                            logOf({twilight[0], twilight[2]}, twilightTruth, 0, 0));
  const nlohmann::json j = jsonOf(run);
  EXPECT_EQ(j["sigmaMinutes"], 2.0);
  EXPECT_FALSE(j["sigmaFromResiduals"]);
  // Dubhe at 039 and Rigel at 205 cut at 14 degrees: semi-axes
  // sigma / (sqrt 2 sin 7) and sigma / (sqrt 2 cos 7), to the degree the
  // azimuths are known here.
  EXPECT_NEAR(j["ellipse"]["majorMiles"].get<double>(), 2 / (std::sqrt(2.0) * std::sin(7 * rad)), 1.0);
  EXPECT_NEAR(j["ellipse"]["minorMiles"].get<double>(), 2 / (std::sqrt(2.0) * std::cos(7 * rad)), 0.05);
}

TEST(CliFix, EachRefusedOptionIsOneLineWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"fix", "--lon", "52W"}, "meridex fix: --lat: missing; expected the DR, "},
      {{"fix", "--lat", "91N", "--lon", "52W"}, "meridex fix: --lat: "},
      {{"fix", "--lat", "41N", "--lon", "52W", "--course", "400", "--speed", "5"},
       "meridex fix: --course: expected the true course in degrees, 0 to 360, got \"400\""},
      {{"fix", "--lat", "41N", "--lon", "52W", "--course", "90", "--speed", "fast"},
       "meridex fix: --speed: expected the speed in knots, 0 to 100, got \"fast\""},
      // A course needs its speed and a speed its course, as in plan.
      {{"fix", "--lat", "41N", "--lon", "52W", "--speed", "12"},
       "meridex fix: --course: missing; --speed needs the true course in degrees"},
      {{"fix", "--lat", "41N", "--lon", "52W", "--course", "65"},
       "meridex fix: --speed: missing; --course needs the speed in knots"},
      {{"fix", "--lat", "41N", "--lon", "52W", "--sigma", "0"}, "meridex fix: --sigma: expected the error"},
      {{"fix", "--lat", "41N", "--lon", "52W", "--method", "tables"},
       "meridex fix: --method: expected table or direct, got \"tables\""},
      {{"fix", "--lat", "41N", "--lon", "52W", "--at", "2026-03-20 22:00"}, "meridex fix: --at: "},
      {{"fix", "--lat", "41N", "--lon", "52W", "--dr-time", "yesterday"}, "meridex fix: --dr-time: "},
      {{"fix", "--lat", "41N", "--lon", "52W", "--increment", "0"}, "meridex fix: --increment: "},
      {{"fix", "--lat", "41N", "--lon", "52W", "--file", "/no/such/log"},
       "meridex fix: --file: cannot read \"/no/such/log\""},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args, logOf(twilight, twilightTruth, 0, 0));
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.out, "") << c.error;
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

TEST(CliFix, OutputThatCannotBeWrittenIsAnError) {
  struct FailingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  };
  for (const char* json : {"--json", "--verbose"}) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in(logOf(twilight, twilightTruth, 0, 0));
    std::ostringstream err;
    EXPECT_EQ(cli::runSubcommand(concat(twilightDr, {json}), in, out, err), cli::statusBadInput) << json;
    EXPECT_EQ(err.str().rfind("meridex fix: cannot write the output", 0), 0u) << err.str();
  }
}

// The evening round of docs/twilight.log, as it was first shipped.
const char* const shippedTwilight =
    "--body Dubhe   --ho \"45 14.0\" --time 2026-03-20T22:04:10Z\n"
    "--body Regulus --ho \"34 06.1\" --time 2026-03-20T22:06:40Z\n"
    "--body Rigel   --ho \"37 11.8\" --time 2026-03-20T22:09:05Z\n"
    "--body Hamal   --ho \"32 17.2\" --time 2026-03-20T22:11:30Z\n";

// Three stars made exactly from 56°15.6'S 68°00.0'W: Acrux lies near
// K = 90 degrees, where the table's Hc is 10' from the direct one.
const char* const nearKNinety =
    "--body Achernar --ho 52.502993849 --time 2026-01-19T03:03:03Z\n"
    "--body Miaplacidus --ho 67.325587719 --time 2026-01-19T03:03:03Z\n"
    "--body Acrux --ho 47.674892085 --time 2026-01-19T03:03:03Z\n";

std::vector<std::string> codesOf(const nlohmann::json& warnings) {
  std::vector<std::string> codes;
  for (const auto& w : warnings) codes.push_back(w["code"]);
  return codes;
}

TEST(CliFix, AFixThatCannotBeTrustedIsSaidSo) {
  struct Case {
    std::vector<std::string> args;
    const char* log;
    int status;
    const char* jsonStatus;
    std::vector<std::string> codes;
    // The table may have had to start again from the direct fix: whether it
    // strays from so far a DR turns on the last digits of the almanac.
    bool restartAllowed = false;
  };
  const Case cases[] = {
      // The DR's longitude named E for W: the table's estimate may stray
      // (to 71 N 132 W); from the DR or worked again from the direct fix it
      // is the truth, 4,700 miles from the DR.
      {{"fix", "--lat", "41 25 N", "--lon", "52 20 E"}, shippedTwilight, 1, "far-from-dr", {"far-from-dr"}, true},
      {{"fix", "--lat", "41 25 N", "--lon", "52 20 E", "--method", "direct"}, shippedTwilight, 1, "far-from-dr",
       {"far-from-dr"}},
      // The table near K = 90: its fix 10 miles from the direct one.
      {{"fix", "--lat", "56 28.6 S", "--lon", "67 44.4 W"}, nearKNinety, 1, "diverged",
       {"table-restarted", "fix-diverged"}},
      {{"fix", "--lat", "56 28.6 S", "--lon", "67 44.4 W", "--method", "direct"}, nearKNinety, 0, "fix", {}},
      // Carried a month at 100 knots: the lines, run 74,000 miles, cross
      // 130 miles from the DR.
      {{"fix", "--lat", "41 25 N", "--lon", "52 20 W", "--method", "direct", "--course", "90", "--speed", "100",
        "--at", "2026-04-20T22:00Z"},
       shippedTwilight, 1, "far-from-dr", {"far-from-dr", "long-run", "long-interval"}},
      // The right DR: nothing to warn of.
      {{"fix", "--lat", "41 25 N", "--lon", "52 20 W"}, shippedTwilight, 0, "fix", {}},
  };
  for (const Case& c : cases) {
    const std::string what = c.args[4] + " " + (c.args.size() > 6 ? c.args[6] : "");
    const CliRun json = runCli(concat(c.args, {"--json"}), c.log);
    EXPECT_EQ(json.status, c.status) << what << json.err;
    const nlohmann::json j = jsonOf(json);
    EXPECT_EQ(j["status"], c.jsonStatus) << what;
    std::vector<std::string> codes = codesOf(j["warnings"]);
    const bool restarted = !codes.empty() && codes.front() == "table-restarted";
    if (c.restartAllowed && restarted) codes.erase(codes.begin());
    EXPECT_EQ(codes, c.codes) << what;
    EXPECT_EQ(j.contains("reason"), j["status"] != "fix") << what;
    // Each warning of the fix is one line on standard error, with --json too.
    const CliRun text = runCli(c.args, c.log);
    EXPECT_EQ(text.status, c.status) << what;
    std::size_t warned = 0;
    for (const std::string& line : splitLines(text.err)) warned += line.rfind("meridex fix: warning: ", 0) == 0;
    EXPECT_EQ(warned, c.codes.size() + (c.restartAllowed && restarted ? 1 : 0)) << what << text.err;
    if (c.status != 0) {
      EXPECT_EQ(text.out.find("\nFix at"), std::string::npos) << text.out;
    }
  }
}

TEST(CliFix, EveryLineOfTheTextFitsEightyColumns) {
  struct Case {
    std::vector<std::string> args;
    std::string log;
  };
  const Case cases[] = {
      {twilightDr, logOf(twilight, twilightTruth, 0, 0)},
      {{"fix", "--lat", "41 25 N", "--lon", "52 20 E"}, shippedTwilight},
      {{"fix", "--lat", "56 28.6 S", "--lon", "67 44.4 W"}, nearKNinety},
      {{"fix", "--lat", "38 40 N", "--lon", "71 35 W", "--course", "65", "--speed", "12"},
       logOf(sunRun, sunTruth, 65, 12)},
      {twilightDr, logOf({twilight[0]}, twilightTruth, 0, 0)},
      {twilightDr, logOf({{"Rigel", "2026-03-20T22:09:05Z", 0}, {"Rigel", "2026-03-20T22:10:05Z", 0}},
                         twilightTruth, 0, 0)},
      // Eight lines with the longest names: the residuals wrap.
      {twilightDr, std::string(shippedTwilight) + shippedTwilight + "--body 'Rigil Kent.' --ho 5 --time "
                                                                    "2026-03-20T22:12:00Z\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(c.args, c.log);
    for (const std::string& line : splitLines(run.out)) {
      std::size_t characters = 0;
      for (unsigned char ch : line) characters += (ch & 0xC0) != 0x80;
      EXPECT_LE(characters, 80u) << line;
    }
  }
}

// A byte-order mark before the log's first line costs it nothing.
TEST(CliFix, AByteOrderMarkIsSkipped) {
  const CliRun run = runCli(concat(twilightDr, {"--json"}), std::string("\xEF\xBB\xBF") + shippedTwilight);
  EXPECT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = jsonOf(run);
  ASSERT_EQ(j["lines"].size(), 4u);
  EXPECT_EQ(j["lines"][0]["line"], 1);
}

// Where the locale cannot show UTF-8 the text is ASCII, and reads the
// same: 41 30.0'N, sigma, x.
TEST(CliFix, AsciiWhereTheLocaleCannotShowUtf8) {
  std::istringstream in(shippedTwilight);
  std::ostringstream out, err;
  const int status = cli::runSubcommand({"fix", "--lat", "41 25 N", "--lon", "52 20 E"}, in, out, err,
                                        report::Notation{report::Charset::ascii});
  EXPECT_EQ(status, 1);
  for (const std::string& text : {out.str(), err.str()}) {
    for (unsigned char c : text) EXPECT_LT(c, 0x80) << text;
  }
  for (const char* part : {"DR 41 25.0'N 052 20.0'E at", "Doubtful fix at 2026-03-20T22:11:30Z: 41 30.1'N 052 14.9'W",
                           "Uncertainty: sigma 0.4' from the residuals", "1sigma ellipse 0.4 x 0.2 NM"}) {
    EXPECT_NE(out.str().find(part), std::string::npos) << part << " in\n" << out.str();
  }
}

// The built program as a process: the plotting sheet written whole, and a
// sheet that cannot be written.
class CliFixProcess : public meridex::testing::ProcessTest {};

TEST_F(CliFixProcess, WritesThePlottingSheetWhole) {
  const std::filesystem::path sheetDir = dir_ / "sheets";
  std::filesystem::create_directory(sheetDir);
  const std::filesystem::path sheet = sheetDir / "sheet.svg";
  {
    std::ofstream old(sheet);
    old << "an older sheet";
  }
  const CliRun ok = run(concat(twilightDr, {"--svg", sheet.string()}), logOf(twilight, twilightTruth, 0, 0));
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out, runCli(twilightDr, logOf(twilight, twilightTruth, 0, 0)).out);
  const std::string svg = read(sheet);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
  EXPECT_NE(svg.find("Dubhe 22:04"), std::string::npos);
  // Nothing left beside it: the temporary name was renamed.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(sheetDir)) ++files;
  EXPECT_EQ(files, 1);

  const CliRun bad =
      run(concat(twilightDr, {"--svg", (dir_ / "no" / "such" / "sheet.svg").string()}), logOf(twilight, twilightTruth, 0, 0));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("meridex fix: --svg: cannot write"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace meridex::testing
