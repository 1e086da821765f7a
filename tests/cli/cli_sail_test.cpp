// `meridex sail` on the command line: the positions it reads (the forms of
// reduce and its own printed form), its refusals as one line with status 2,
// the legs of a log, the JSON against the core's numbers, the text's width,
// and the examples of the help, the README and the manual page run as
// they are written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/LineWords.h"
#include "cli/PositionText.h"
#include "nav/sailings/Passage.h"
#include "report/Notation.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using testing::runCli;
using testing::splitLines;

// The positions reduce's angle forms give, and the two forms meridex
// prints (UTF-8 with its prime, and ASCII), all the one position.
TEST(SailPositions, TheFormsOfANavigator) {
  struct Case {
    const char* text;
    double lat, lon;
  };
  const Case cases[] = {
      {"41 25 N, 52 20 W", 41 + 25 / 60.0, -(52 + 20 / 60.0)},
      {"41.4167N,52.3333W", 41.4167, -52.3333},
      {"41°25′N, 052°20′W", 41 + 25 / 60.0, -(52 + 20 / 60.0)},
      {"41°25'N, 052°20'W", 41 + 25 / 60.0, -(52 + 20 / 60.0)},
      {"41°25.0′N 052°20.0′W", 41 + 25 / 60.0, -(52 + 20 / 60.0)},
      {"41 25.0'N 052 20.0'W", 41 + 25 / 60.0, -(52 + 20 / 60.0)},
      {"-33.9, -151.2", -33.9, -151.2},
      {"N 41 25, W 52 20", 41 + 25 / 60.0, -(52 + 20 / 60.0)},
      {"00°00.0′, 180°00.0′", 0, 180},
      {"00°00.0′ 052°20.0′W", 0, -(52 + 20 / 60.0)},
      {"00 00.0' 180 00.0'", 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Parsed<GeoPoint> p = parsePosition(c.text, "--from");
    ASSERT_TRUE(p) << p.error;
    EXPECT_NEAR(p->lat, c.lat, 1e-12);
    EXPECT_NEAR(p->lon, c.lon, 1e-12);
  }
}

// What meridex prints reads back: each waypoint of the text given to
// --from lands within 0.05' (the printed rounding) of the JSON's.
TEST(SailPositions, PrintedWaypointsReadBack) {
  const std::vector<std::string> args{"sail", "--from", "8 50 N, 80 21 W", "--to", "12 36 N, 128 16 E", "--every", "20"};
  std::vector<std::string> jsonArgs = args;
  jsonArgs.push_back("--json");
  const nlohmann::json j = nlohmann::json::parse(runCli(jsonArgs).out);
  const std::vector<std::string> lines = splitLines(runCli(args).out);
  std::size_t row = 0;
  std::size_t header = 0;
  while (header < lines.size() && lines[header].rfind("    Position", 0) != 0) ++header;
  for (std::size_t i = header + 1; i < lines.size() && lines[i].rfind("    ", 0) == 0; ++i) {
    // The position is the row's first column, up to the blanks after it.
    const std::string position = lines[i].substr(4, lines[i].find("   ", 4) - 4);
    SCOPED_TRACE(position);
    const Parsed<GeoPoint> p = parsePosition(position, "--from");
    ASSERT_TRUE(p) << p.error;
    ASSERT_LT(row, j["greatCircle"]["waypoints"].size());
    EXPECT_NEAR(p->lat, j["greatCircle"]["waypoints"][row]["lat"].get<double>(), 0.05 / 60 + 1e-9);
    EXPECT_NEAR(std::remainder(p->lon - j["greatCircle"]["waypoints"][row]["lon"].get<double>(), 360), 0,
                0.05 / 60 + 1e-9);
    ++row;
  }
  EXPECT_EQ(row, j["greatCircle"]["waypoints"].size());
}

// Every refusal: one line naming the option, status 2, nothing on
// standard output.
TEST(SailErrors, OneLineStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"--from", "41 25 N, 52 20 W", "--to", "41 25 N, 52 20 W"},
       "meridex sail: --to: the same position as --from: there is no course between them"},
      {{"--from", "30N, 20E", "--to", "30.005S, 160W"},
       "meridex sail: --to: within 0.01 degrees of the antipode of --from: no one great circle joins them"},
      {{"--from", "90N, 0", "--to", "60N, 20E"},
       "meridex sail: --from, --to: a rhumb line to or from a pole (within 0.01 degrees) has no course"},
      {{"--from", "91 00 N, 52 20 W", "--to", "49 30 N, 5 30 W"},
       "meridex sail: --from: the latitude must be 0° to 90°, got \"91 00 N\""},
      {{"--from", "41 25 N, 52 20 W", "--to", "49 30 N, 181 W"},
       "meridex sail: --to: the longitude must be 0° to 180°, got \" 181 W\""},
      {{"--from", "35 S, 19 E", "--to", "33 S, 115 E", "--composite", "34 S"},
       "meridex sail: --composite: the limit 34°00.0′S is nearer the equator than an end of the route"},
      {{"--from", "41 25 N 52 20 W"},
       "meridex sail: give --to POSITION for the sailings, or --time, --course and --speed (or --legs) and --at for "
       "the DR"},
      {{"--from", "41 25 N; 52 20 W", "--to", "1N,1E"},
       "meridex sail: --from: the longitude expected an angle such as"},
      {{"--to", "1N,1E"}, "meridex sail: --from: needs a position, e.g. --from \"41 25 N, 52 20 W\""},
      {{"--from", "1N,1E", "--every", "5"}, "meridex sail: give --to POSITION for the sailings, or --time, --course "
                                            "and --speed (or --legs) and --at for the DR"},
      {{"--from", "1N,1E", "--to", "2N,2E", "--every", "0"},
       "meridex sail: --every: expected degrees of longitude between waypoints, 0.1 to 90, got \"0\""},
      {{"--from", "1N,1E", "--to", "2N,2E", "--speed", "10"},
       "meridex sail: --speed: the ETA needs --time, the time of leaving --from"},
      {{"--from", "1N,1E", "--time", "2026-12-24T12:00Z", "--course", "90", "--speed", "10", "--at", "tomorrow"},
       "meridex sail: --at: expected"},
      {{"--from", "1N,1E", "--course", "90", "--speed", "10", "--at", "2026-12-24T12:00Z"},
       "meridex sail: --at: needs --time, the time of the position --from"},
      {{"--from", "1N,1E", "--time", "2026-12-24T12:00Z", "--course", "400", "--speed", "10", "--at",
        "2026-12-24T13:00Z"},
       "meridex sail: --course: expected a true course in degrees, 0 to 360, got \"400\""},
      {{"--from", "89.5N,1E", "--time", "2026-12-24T12:00Z", "--course", "0", "--speed", "10", "--at",
        "2026-12-24T18:00Z"},
       "meridex sail: --at: the DR reaches the pole (within 0.01 degrees) by then, where a course means nothing"},
      {{"--from", "1N,1E", "--to", "\x1b[2J, 1E"}, "meridex sail: --to: the latitude"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"sail"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.line);
    const testing::CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = splitLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  }
}

// The DR along a log's legs, in the words of `meridex fix`: a course
// change and a current, against the core's own run; a bad line is named
// with its number (status 1) and nothing is printed.
TEST(SailLegs, TheDrOfALog) {
  const std::string log =
      "# the day's legs\n"
      "--time 2026-12-24T15:00Z --course 120\n"
      "\n"
      "--time 2026-12-24T17:00Z --set 200 --drift 1.5   # a current from 17:00\n"
      "--time 2026-12-24T19:30Z --speed 8\n";
  const testing::CliRun run = runCli({"sail", "--from", "41 25 N, 52 20 W", "--time", "2026-12-24T12:00Z", "--course",
                                      "075", "--speed", "12", "--legs", "-", "--at", "2026-12-24T21:00Z", "--json"},
                                     log);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const GeoPoint start{41 + 25 / 60.0, -(52 + 20 / 60.0)};
  const std::vector<DeadReckoningLeg> legs{{0, 75, 12, 0, 0},
                                           {3 * 3600.0, 120, 12, 0, 0},
                                           {5 * 3600.0, 120, 12, 200, 1.5},
                                           {7.5 * 3600.0, 120, 8, 200, 1.5}};
  const GeoPoint dr = positionAlongLegs(start, legs, 9 * 3600).position;
  EXPECT_NEAR(j["dr"]["lat"].get<double>(), dr.lat, 1e-12);
  EXPECT_NEAR(j["dr"]["lon"].get<double>(), dr.lon, 1e-12);
  EXPECT_EQ(j["dr"]["time"], "2026-12-24T21:00:00Z");

  const testing::CliRun bad =
      runCli({"sail", "--from", "41 25 N, 52 20 W", "--time", "2026-12-24T12:00Z", "--course", "075", "--speed", "12",
              "--legs", "-", "--at", "2026-12-24T21:00Z"},
             "--time 2026-12-24T15:00Z --course 120\n--course 90\n--time 2026-12-24T17:00Z --speed -3\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err,
            "meridex sail: --legs line 2: a leg needs --time, the time its motion begins\n"
            "meridex sail: --legs line 3: --speed: expected a speed in knots, 0 to 60, got \"-3\"\n");
}

// The JSON holds the core's numbers at full precision, nulls for what was
// not asked, and its waypoints in the text's order.
TEST(SailJson, TheCoresNumbers) {
  const testing::CliRun run = runCli({"sail", "--from", "35 08 S, 19 26 E", "--to", "33 16 S, 115 36 E", "--composite",
                                      "40S", "--time", "2026-12-01T12:00Z", "--speed", "15", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  SailRequest q;
  q.from = {-(35 + 8 / 60.0), 19 + 26 / 60.0};
  q.to = GeoPoint{-(33 + 16 / 60.0), 115 + 36 / 60.0};
  q.compositeLimit = -40;
  q.etaSpeedKnots = 15;
  const SailResult r = workSailings(q);
  EXPECT_EQ(j["rhumb"]["course"].get<double>(), r.rhumb.bearing);
  EXPECT_EQ(j["rhumb"]["distanceMiles"].get<double>(), r.rhumb.distanceMiles);
  EXPECT_EQ(j["greatCircle"]["distanceMiles"].get<double>(), r.greatCircle.distanceMiles);
  EXPECT_EQ(j["greatCircle"]["vertex"]["lat"].get<double>(), r.greatCircle.vertex->lat);
  EXPECT_EQ(j["ellipsoid"]["geodesicMiles"].get<double>(), r.ellipsoid.geodesicMiles);
  EXPECT_EQ(j["composite"]["distanceMiles"].get<double>(), r.composite->distanceMiles);
  EXPECT_EQ(j["composite"]["legs"].size(), 3u);
  EXPECT_EQ(j["greatCircle"]["waypoints"].size(), r.waypoints.size());
  EXPECT_TRUE(j["greatCircle"]["waypoints"].back()["courseToNext"].is_null());
  EXPECT_TRUE(j["dr"].is_null());
  // The ETA: the composite's miles at 15 knots from the start.
  const double hours = r.composite->distanceMiles / 15;
  char expected[64];
  const long seconds = std::lround(hours * 3600) + 12 * 3600;
  std::snprintf(expected, sizeof expected, "2026-12-%02ldT%02ld:%02ld:%02ldZ", 1 + seconds / 86400,
                seconds % 86400 / 3600, seconds % 3600 / 60, seconds % 60);
  EXPECT_EQ(j["eta"]["greatCircle"], expected);
  EXPECT_TRUE(j["warnings"].is_array() && j["warnings"].empty());
}

// A composite whose limit the great circle never reaches is the great
// circle, with a warning on standard error and in the JSON.
TEST(SailJson, CompositeNotReachedWarns) {
  const testing::CliRun run = runCli({"sail", "--from", "35S,19E", "--to", "33S,115E", "--composite", "50S", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "meridex sail: warning: the great circle keeps within 50°00.0′S: the composite sailing is the great "
            "circle\n");
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["warnings"][0]["code"], "composite-not-reached");
  EXPECT_EQ(j["composite"]["reached"], false);
}

// Every line within 80 columns, in both notations, over long routes.
TEST(SailText, EightyColumns) {
  const std::vector<std::vector<std::string>> runs = {
      {"sail", "--from", "08 50 N, 80 21 W", "--to", "12 36 N, 128 16 E", "--every", "1", "--time",
       "2026-12-24T12:00Z", "--speed", "12.5"},
      {"sail", "--from", "35 08 S, 19 26 E", "--to", "33 16 S, 115 36 E", "--composite", "40 S"},
      {"sail", "--from", "41 25 N, 52 20 W", "--time", "2026-12-24T12:00Z", "--course", "075", "--speed", "12", "--set",
       "200", "--drift", "1.5", "--at", "2026-12-26T00:00Z"},
  };
  for (const auto& args : runs) {
    for (const report::Charset charset : {report::Charset::utf8, report::Charset::ascii}) {
      std::istringstream in;
      std::ostringstream out, err;
      ASSERT_EQ(runSubcommand(args, in, out, err, report::Notation{charset}), 0) << err.str();
      for (const std::string& line : splitLines(out.str())) {
        std::size_t columns = 0;
        for (const char ch : line) columns += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        EXPECT_LE(columns, 80u) << line;
        if (charset == report::Charset::ascii) {
          for (const char ch : line) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << line;
        }
      }
    }
  }
}

// A stream that refuses every write.
class FailingBuffer : public std::streambuf {
 protected:
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// Output that cannot be written is an error, in text and in JSON.
TEST(SailText, AFailedWriteIsAnError) {
  for (const char* format : {"--json", "--every=5"}) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in;
    std::ostringstream err;
    EXPECT_EQ(runCommandLine({"sail", "--from", "41 25 N, 52 20 W", "--to", "49 30 N, 5 30 W", format}, in, out, err),
              statusBadInput);
    EXPECT_EQ(err.str().rfind("meridex sail: cannot write the output: ", 0), 0u) << err.str();
  }
}

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The README's example shown whole: the command after "$ " and the lines
// under it to the end of its block are what the program prints.
TEST(SailExamples, TheReadmeExampleAsShown) {
  const std::vector<std::string> lines = splitLines(fileText(MERIDEX_SOURCE_DIR "/README.md"));
  bool found = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("$ meridex sail ", 0) != 0) continue;
    found = true;
    SCOPED_TRACE(lines[i]);
    std::vector<std::string> args = splitLineWords(lines[i].substr(10)).words;
    std::string shown;
    for (std::size_t k = i + 1; k < lines.size() && lines[k] != "```"; ++k) shown += lines[k] + "\n";
    const testing::CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, shown);
  }
  EXPECT_TRUE(found) << "no \"$ meridex sail\" example in the README";
}

// The examples of sail's --help and of the manual page run, status 0,
// warning of nothing.
TEST(SailExamples, HelpAndManualPageExamplesRun) {
  std::vector<std::string> examples;
  const std::vector<std::string> help = splitLines(runCli({"sail", "--help"}).out);
  for (std::size_t i = 0; i < help.size(); ++i) {
    if (help[i].rfind("  meridex sail ", 0) != 0) continue;
    std::string command = help[i];
    while (command.back() == '\\' && i + 1 < help.size()) command = command.substr(0, command.size() - 1) + help[++i];
    examples.push_back(command);
  }
  EXPECT_GE(examples.size(), 3u);
  // In the manual page an example begins a line, "\-" for "-", and goes on
  // to the next line after "\e".
  std::size_t manual = 0;
  const std::vector<std::string> page = splitLines(fileText(MERIDEX_MANUAL_PAGE));
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i].rfind("meridex sail ", 0) != 0) continue;
    std::string line = page[i];
    while (line.size() >= 2 && line.substr(line.size() - 2) == "\\e" && i + 1 < page.size()) {
      line = line.substr(0, line.size() - 2) + page[++i];
    }
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
    examples.push_back(line);
    ++manual;
  }
  EXPECT_GE(manual, 3u);
  // The examples name files from the top of the source tree.
  std::filesystem::current_path(MERIDEX_SOURCE_DIR);
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    const LineWords words = splitLineWords(example);
    ASSERT_EQ(words.status, LineWordsStatus::ok);
    const std::vector<std::string> args(words.words.begin() + 1, words.words.end());
    const testing::CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
  // Every option of the help is in the manual page.
  const std::string manualText = fileText(MERIDEX_MANUAL_PAGE);
  EXPECT_NE(manualText.find(".SS meridex sail"), std::string::npos);
  for (const char* option : {"\\-\\-from", "\\-\\-to", "\\-\\-every", "\\-\\-composite", "\\-\\-time", "\\-\\-course",
                             "\\-\\-speed", "\\-\\-set", "\\-\\-drift", "\\-\\-legs", "\\-\\-at", "\\-\\-json"}) {
    EXPECT_NE(manualText.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace meridex::cli
