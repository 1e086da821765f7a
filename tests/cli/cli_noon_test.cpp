// `meridex noon` and `meridex polaris` from the command line: the noon form
// of a published sight, the JSON fields, the refusals as a table (one line,
// status 2), --file logs (a bad line with its number, status 1), the ASCII
// notation and 80 columns; and every example of their help, of their
// README section and of their manual page section run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "cli/LineWords.h"
#include "tests/support/CliRun.h"
#include "tests/support/ProcessRun.h"

namespace meridex::testing {
namespace {

// The columns of a UTF-8 line.
std::size_t columnsOf(const std::string& line) {
  std::size_t columns = 0;
  for (const unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

void expectWithin80Columns(const std::string& text) {
  for (const std::string& line : splitLines(text)) EXPECT_LE(columnsOf(line), 80u) << line;
}

// The published sight of Ocean Navigator's "Noon sight problem"
// (2002-01-12, DR 18°15'N 68°14'W, Hs 49°55.6' of the Sun's lower limb,
// height of eye 12 ft): meridian passage 1641 GMT, latitude 18°16.8'N; our
// minutes of the latitude come to 16.7, within the source's 0.1'.
TEST(CliNoon, PublishedNoonSightForm) {
  const CliRun run = runCli({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--hs", "49 55.6", "--height", "12ft",
                             "--time", "2002-01-12T16:41:18Z"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = splitLines(run.out);
  const auto has = [&](const std::string& wanted) {
    for (const std::string& line : lines) {
      if (line == wanted) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Meridian passage    16:41:18 UT  11:41:18 ZT (ZD +5)")) << run.out;
  EXPECT_TRUE(has("Ho                  50°07.8′")) << run.out;
  EXPECT_TRUE(has("Zenith distance     39°52.2′N  (z = 90° - Ho)")) << run.out;
  EXPECT_TRUE(has("Declination         S 21°35.6′")) << run.out;
  EXPECT_TRUE(has("Latitude            18°16.7′N  (z - d, contrary names)")) << run.out;
  expectWithin80Columns(run.out);
}

// The JSON has the fields the form shows, in signed degrees; latitude and
// longitude are null when they are not asked for.
TEST(CliNoon, JsonFields) {
  const CliRun plain = runCli({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--date", "2002-01-12", "--json"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const nlohmann::json p = nlohmann::json::parse(plain.out);
  for (const char* key : {"body", "lan", "dr", "hcAtLan", "hsAtLan", "maxAltitudeTime", "latitude", "longitude",
                          "method", "meridianAngle", "zenithDistance", "declination", "corrections", "warnings"}) {
    EXPECT_TRUE(p.contains(key)) << key;
  }
  EXPECT_EQ(p["lan"], "2002-01-12T16:41:18Z");
  EXPECT_TRUE(p["latitude"].is_null());
  EXPECT_TRUE(p["longitude"].is_null());
  EXPECT_TRUE(p["hsAtLan"].is_null());
  EXPECT_NEAR(p["dr"]["lon"].get<double>(), -68.233333, 1e-6);

  const CliRun sight = runCli({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--hs", "49 55.6", "--height", "12ft",
                               "--time", "2002-01-12T16:41:18Z", "--json"});
  ASSERT_EQ(sight.status, 0) << sight.err;
  const nlohmann::json s = nlohmann::json::parse(sight.out);
  EXPECT_EQ(s["method"], "meridian");
  EXPECT_NEAR(s["latitude"].get<double>(), 18.28, 0.15 / 60);
  EXPECT_LT(s["declination"].get<double>(), 0);
  EXPECT_TRUE(s["hsAtLan"].is_number());  // --height given: the Hs to expect
  EXPECT_EQ(s["corrections"]["limb"], "lower");

  const CliRun lon = runCli({"noon", "--lat", "35 15 N", "--lon", "68 25 W", "--date", "2007-04-15", "--lan-time",
                             "2007-04-15T16:36:52Z", "--json"});
  ASSERT_EQ(lon.status, 0) << lon.err;
  const nlohmann::json l = nlohmann::json::parse(lon.out);
  // 3m12s later than the predicted passage at the DR: some 48' west.
  EXPECT_LT(l["longitude"].get<double>(), -68.416667 - 0.7);
  EXPECT_EQ(l["lanLongitude"]["method"], "lanTime");

  const CliRun polaris = runCli({"polaris", "--hs", "50 17.7", "--height", "3", "--time", "2026-12-24T23:10:00Z",
                                 "--lat", "49 41 N", "--lon", "6 17 W", "--json"});
  ASSERT_EQ(polaris.status, 0) << polaris.err;
  const nlohmann::json q = nlohmann::json::parse(polaris.out);
  for (const char* key : {"latitude", "tableLatitude", "a0Minutes", "a1Minutes", "a2Minutes", "lhaAries", "ho",
                          "azimuth", "corrections", "warnings"}) {
    EXPECT_TRUE(q.contains(key)) << key;
  }
  EXPECT_NEAR(q["latitude"].get<double>(), 49 + 41.0 / 60, 0.1 / 60);
}

// At a height of eye of 0 the dip computes to minus zero; the JSON says 0.
TEST(CliNoon, NoMinusZeroAtNoHeightOfEye) {
  const CliRun polaris = runCli({"polaris", "--hs", "50 17.7", "--height", "0", "--time", "2026-12-24T23:10:00Z",
                                 "--lat", "49 41 N", "--lon", "6 17 W", "--json"});
  ASSERT_EQ(polaris.status, 0) << polaris.err;
  EXPECT_EQ(polaris.out.find("-0.0,"), std::string::npos) << polaris.out;
  EXPECT_NE(polaris.out.find("\"dipMinutes\": 0.0,"), std::string::npos) << polaris.out;
}

// The zone description reads as the form writes it.
TEST(CliNoon, ZoneReadsBack) {
  for (const char* zone : {"+2", "2", "auto", " auto "}) {
    const CliRun run = runCli({"noon", "--lat", "41 N", "--lon", "28 W", "--date", "2026-06-21", "--zone", zone});
    ASSERT_EQ(run.status, 0) << zone << ": " << run.err;
    EXPECT_NE(run.out.find("11:53:50 ZT (ZD +2)"), std::string::npos) << zone << ":\n" << run.out;
  }
  const CliRun west = runCli({"noon", "--lat", "41 N", "--lon", "28 W", "--date", "2026-06-21", "--zone", "-5"});
  EXPECT_NE(west.out.find("18:53:50 ZT (ZD -5)"), std::string::npos) << west.out;
}

// A latitude far from the DR's is worked and warned of, on standard error
// and in the JSON.
TEST(CliNoon, FarLatitudeIsWarnedOf) {
  const std::vector<std::string> args = {"noon", "--lat", "19 15 N", "--lon", "68 14 W", "--hs", "49 55.6",
                                         "--height", "12ft", "--time", "2002-01-12T16:41:18Z"};
  const CliRun text = runCli(args);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err,
            "meridex noon: warning: the latitude is 58.3 NM from the DR's: check the DR, the time and the body\n");
  std::vector<std::string> json = args;
  json.push_back("--json");
  const CliRun j = runCli(json);
  EXPECT_EQ(nlohmann::json::parse(j.out)["warnings"][0]["code"], "latitude-far-from-dr");
}

// Every refusal is one line naming the option, status 2.
TEST(CliNoon, RefusalsAsATable) {
  struct Case {
    std::vector<std::string> args;
    const char* start;  // how the error line begins
  };
  const std::vector<std::string> dr = {"--lat", "41 30 N", "--lon", "28 W"};
  const auto with = [&](std::vector<std::string> args) {
    std::vector<std::string> all = {args.front()};
    if (args.front() == "noon" && std::find(args.begin(), args.end(), "--lat") == args.end()) {
      all.insert(all.end(), dr.begin(), dr.end());
    }
    all.insert(all.end(), args.begin() + 1, args.end());
    return all;
  };
  const Case cases[] = {
      {{"noon"}, "meridex noon: --date: missing"},
      {{"noon", "--date", "2026-06-21", "--time", "2026-06-21T13:00Z"}, "meridex noon: --date, --time: give"},
      {{"noon", "--date", "2026-13-01"}, "meridex noon: --date: "},
      {{"noon", "--date", "2026-06-21", "--hs", "70"}, "meridex noon: --hs: needs --time"},
      {{"noon", "--date", "2026-06-21", "--zone", "13"}, "meridex noon: --zone: expected"},
      {{"noon", "--date", "2026-06-21", "--zone", "2.5"}, "meridex noon: --zone: expected"},
      {{"noon", "--date", "2026-06-21", "--course", "180"}, "meridex noon: --speed: missing"},
      {{"noon", "--date", "2026-06-21", "--course", "180", "--speed", "99"}, "meridex noon: --speed: expected"},
      {{"noon", "--date", "2026-06-21", "--body", "Aries"}, "meridex noon: --body: the First Point"},
      {{"noon", "--date", "2026-06-21", "--body", "Sirius", "--limb", "upper"}, "meridex noon: --limb: "},
      {{"noon", "--date", "2026-06-21", "--height", "-3"}, "meridex noon: --height: expected"},
      {{"noon", "--date", "2026-06-21", "--equal-altitudes", "2026-06-21T12:00Z"},
       "meridex noon: --equal-altitudes: expected two times"},
      {{"noon", "--date", "2026-06-21", "--equal-altitudes", "2026-06-21T15:00Z,2026-06-21T12:00Z"},
       "meridex noon: --equal-altitudes: expected two times"},
      {{"noon", "--date", "2026-06-21", "--lan-time", "noon"}, "meridex noon: --lan-time: "},
      {{"noon", "--date", "2026-06-21", "--lan-time", "2026-06-21T14:00Z", "--equal-altitudes",
        "2026-06-21T13:00Z,2026-06-21T15:00Z"},
       "meridex noon: --lan-time, --equal-altitudes: give"},
      // The Sun in the polar night, and its lower transit at 41°N.
      {{"noon", "--lat", "80 N", "--lon", "28 W", "--date", "2026-12-21"}, "meridex noon: --body: Sun crosses the meridian below"},
      {{"noon", "--date", "2026-06-21", "--lower"}, "meridex noon: --body: Sun crosses the meridian below"},
      // 44 minutes from the passage with z 18°: an ordinary sight.
      {{"noon", "--hs", "71 30", "--time", "2026-06-21T13:10:00Z"}, "meridex noon: --time: the sight is 43m"},
      // 40 minutes from the passage the Sun is never higher than 80.6°.
      {{"noon", "--hs", "85", "--time", "2026-06-21T13:14:00Z"}, "meridex noon: --hs: no latitude gives"},
      {{"noon", "--hs", "70", "--time", "1850-06-21T13:54:00Z"}, "meridex noon: --time: "},
      {{"noon", "--date", "2100-12-31", "--zone", "12"}, "meridex noon: --date, --time: outside the almanac's"},
      {{"polaris", "--hs", "20", "--time", "2026-12-24T23:10Z", "--lat", "20 S", "--lon", "70 W"},
       "meridex polaris: --lat: Polaris is not seen from a south latitude"},
      {{"polaris", "--hs", "1", "--time", "2026-12-24T11:00Z", "--lat", "0 20 N", "--lon", "70 W"},
       "meridex polaris: --lat: Polaris is below the horizon"},
      {{"polaris", "--hs", "89 58", "--time", "2026-12-24T23:10Z", "--lat", "42 N", "--lon", "70 W"},
       "meridex polaris: --hs: Polaris cannot have this altitude"},
      {{"polaris", "--hs", "95", "--time", "2026-12-24T23:10Z", "--lat", "42 N", "--lon", "70 W"},
       "meridex polaris: --hs: "},
      {{"polaris", "--time", "2026-12-24T23:10Z", "--lat", "42 N", "--lon", "70 W"}, "meridex polaris: --hs: missing"},
      {{"polaris", "--hs", "42", "--lat", "42 N", "--lon", "70 W"}, "meridex polaris: --time: missing"},
      {{"polaris", "--hs", "42", "--time", "2026-12-24T23:10Z", "--lat", "42 N", "--lon", "70 W", "--limb", "upper"},
       "meridex polaris: unknown option --limb"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> args = with(c.args);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.start, 0), 0u) << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 1u) << run.err;
  }
}

// A --file log: the command line's options for every line, each line's
// own on top; a bad line is reported with its number and the others are
// worked (status 1).
TEST(CliNoon, FileLogs) {
  const std::string log =
      "# the day's noon sights\n"
      "--hs '49 55.6' --time 2002-01-12T16:41:18Z\n"
      "--hs '49 55.6' --time 2002-01-12T16:41:18Z --zone 99\n"
      "\n"
      "--date 2002-01-13 --lower --lat '75 N'\n"
      "--hs 'unbalanced\n";
  const CliRun run =
      runCli({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--height", "12ft", "--file", "-"}, log);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> errors = splitLines(run.err);
  ASSERT_EQ(errors.size(), 3u) << run.err;
  EXPECT_EQ(errors[0].rfind("meridex noon: line 3: --zone: expected", 0), 0u) << errors[0];
  EXPECT_EQ(errors[1].rfind("meridex noon: line 5: --body: Sun crosses the meridian below", 0), 0u) << errors[1];
  EXPECT_EQ(errors[2].rfind("meridex noon: line 6: ", 0), 0u) << errors[2];
  EXPECT_NE(run.out.find("# line 2\n"), std::string::npos) << run.out;

  const CliRun json = runCli({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--json", "--file", "-"},
                             "--date 2002-01-12\n--date 2002-01-13\n");
  ASSERT_EQ(json.status, 0) << json.err;
  const std::vector<std::string> lines = splitLines(json.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["line"], 2);

  const CliRun polaris = runCli({"polaris", "--height", "3", "--lat", "49 41 N", "--lon", "6 17 W", "--file", "-"},
                                "--hs '50 17.7' --time 2026-12-24T23:10:00Z\n--hs 50 --body Sun\n");
  EXPECT_EQ(polaris.status, 1);
  EXPECT_EQ(polaris.err.rfind("meridex polaris: line 2: unknown option --body", 0), 0u) << polaris.err;
  EXPECT_NE(polaris.out.find("# line 1\n"), std::string::npos);
}

// In the ASCII notation nothing but ASCII is written, and the form is the
// same otherwise.
TEST(CliNoon, AsciiNotation) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"noon", "--lat", "41 30 N", "--lon", "28 W", "--course", "180", "--speed", "12",
                                 "--hs", "71 40", "--height", "3", "--time", "2026-06-21T13:48:00Z"},
        std::vector<std::string>{"polaris", "--hs", "50 17.7", "--height", "3", "--time", "2026-12-24T23:10:00Z",
                                 "--lat", "49 41 N", "--lon", "6 17 W"}}) {
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(cli::runSubcommand(args, in, out, err, report::Notation{report::Charset::ascii}), 0) << err.str();
    for (const unsigned char c : out.str()) ASSERT_LT(c, 0x80) << out.str();
    EXPECT_NE(out.str().find("Latitude "), std::string::npos);
    expectWithin80Columns(out.str());
  }
}

// The commands of a text: lines beginning "meridex noon" or "meridex
// polaris" (after blanks or "$ "), continued by a backslash at the end.
std::vector<std::vector<std::string>> commandsIn(const std::string& text) {
  std::vector<std::vector<std::string>> commands;
  std::string pending;
  for (std::string line : splitLines(text)) {
    const std::size_t start = line.find_first_not_of(" $");
    if (start == std::string::npos) continue;
    line = line.substr(start);
    // roff's escaped hyphens.
    for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-", at)) line.erase(at, 1);
    if (pending.empty() && line.rfind("meridex noon ", 0) != 0 && line.rfind("meridex polaris ", 0) != 0) continue;
    const bool continued = !line.empty() && line.back() == '\\';
    pending += continued ? line.substr(0, line.size() - 1) : line;
    if (continued) continue;
    cli::LineWords words = cli::splitLineWords(pending);
    pending.clear();
    EXPECT_EQ(words.status, cli::LineWordsStatus::ok) << words.error;
    words.words.erase(words.words.begin());
    commands.push_back(words.words);
  }
  return commands;
}

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text from `from` to the next `to` after it.
std::string sectionOf(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  return text.substr(start, text.find(to, start + from.size()) - start);
}

// Every example runs, warns of nothing and fits 80 columns.
TEST(CliNoon, EveryExampleRuns) {
  std::vector<std::vector<std::string>> commands;
  for (const char* name : {"noon", "polaris"}) {
    const CliRun help = runCli({name, "--help"});
    ASSERT_EQ(help.status, 0);
    expectWithin80Columns(help.out);
    const auto found = commandsIn(help.out);
    EXPECT_GE(found.size(), 2u) << name;
    commands.insert(commands.end(), found.begin(), found.end());
  }
  const std::string readme = sectionOf(fileText(MERIDEX_SOURCE_DIR "/README.md"), "### Noon and Polaris", "\n### ");
  ASSERT_FALSE(readme.empty());
  const auto inReadme = commandsIn(readme);
  EXPECT_GE(inReadme.size(), 3u);
  commands.insert(commands.end(), inReadme.begin(), inReadme.end());
  const std::string manual = sectionOf(fileText(MERIDEX_MANUAL_PAGE), ".SS meridex noon", ".SS Exit status");
  ASSERT_FALSE(manual.empty());
  const auto inManual = commandsIn(manual);
  EXPECT_GE(inManual.size(), 2u);
  commands.insert(commands.end(), inManual.begin(), inManual.end());
  for (const std::vector<std::string>& args : commands) {
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    expectWithin80Columns(run.out);
  }
}

// The README shows the noon form of one example whole: it is what the
// program prints.
TEST(CliNoon, TheReadmeFormIsThePrograms) {
  const std::string readme = sectionOf(fileText(MERIDEX_SOURCE_DIR "/README.md"), "### Noon and Polaris", "\n### ");
  const std::string block = sectionOf(readme, "```text\n$ meridex noon", "```\n");
  ASSERT_FALSE(block.empty());
  const std::string body = block.substr(std::string("```text\n").size());
  // The output follows the command's last line.
  std::size_t end = 0;
  while (true) {
    const std::size_t next = body.find('\n', end);
    ASSERT_NE(next, std::string::npos);
    const bool continued = next > 0 && body[next - 1] == '\\';
    end = next + 1;
    if (!continued) break;
  }
  const auto commands = commandsIn(body.substr(0, end));
  ASSERT_EQ(commands.size(), 1u);
  const CliRun run = runCli(commands[0]);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(body.substr(end), run.out);
}

// The manual page describes every option of the two commands' help.
TEST(CliNoon, EveryOptionIsInTheManualPage) {
  const std::string manual = fileText(MERIDEX_MANUAL_PAGE);
  for (const char* name : {"noon", "polaris"}) {
    const CliRun help = runCli({name, "--help"});
    for (std::size_t at = help.out.find("--"); at != std::string::npos; at = help.out.find("--", at + 2)) {
      std::size_t end = at + 2;
      while (end < help.out.size() && ((help.out[end] >= 'a' && help.out[end] <= 'z') || help.out[end] == '-')) ++end;
      std::string roff;
      for (const char c : help.out.substr(at, end - at)) roff += c == '-' ? std::string("\\-") : std::string(1, c);
      if (end - at > 2) {
        EXPECT_NE(manual.find(roff), std::string::npos) << name << ": " << roff;
      }
    }
  }
}

// Output that cannot be written is an error, status 1, on the command line
// and in a --file run.
TEST(CliNoon, AFailedWriteIsAnError) {
  struct FailingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
  };
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* error;
  };
  const Case cases[] = {
      {{"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--date", "2002-01-12"}, "",
       "meridex noon: cannot write the output: the write failed\n"},
      {{"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--file", "-"}, "--date 2002-01-12\n--date 2002-01-13\n",
       "meridex noon: cannot write the output: the write failed\n"},
      {{"polaris", "--lat", "49 41 N", "--lon", "6 17 W", "--file", "-"},
       "--hs '50 17.7' --height 3 --time 2026-12-24T23:10:00Z\n",
       "meridex polaris: cannot write the output: the write failed\n"},
  };
  for (const Case& c : cases) {
    FailingBuffer buffer;
    std::ostream out(&buffer);
    std::istringstream in(c.input);
    std::ostringstream err;
    EXPECT_EQ(cli::runSubcommand(c.args, in, out, err), cli::statusBadInput);
    EXPECT_EQ(err.str(), c.error);
  }
}

// The built program as a process: a log from a file and from standard
// input, the status of a bad line, and a --file that cannot be read.
class CliNoonProcess : public ProcessTest {};

TEST_F(CliNoonProcess, LogsAndStatuses) {
  {
    std::ofstream log(dir_ / "noon.log");
    log << "--hs '49 55.6' --time 2002-01-12T16:41:18Z\n--date 2002-01-12 --lower\n";
  }
  const CliRun file = run({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--height", "12ft", "--file",
                           (dir_ / "noon.log").string()});
  EXPECT_EQ(file.status, 1);
  EXPECT_NE(file.out.find("# line 1\n"), std::string::npos);
  EXPECT_NE(file.out.find("Latitude            18°16.7′N"), std::string::npos) << file.out;
  EXPECT_EQ(file.err.rfind("meridex noon: line 2: --body: Sun crosses the meridian below", 0), 0u) << file.err;

  const CliRun polaris = run({"polaris", "--height", "3", "--json", "--file", "-"},
                             "--hs '50 17.7' --time 2026-12-24T23:10:00Z --lat '49 41 N' --lon '6 17 W'\n");
  EXPECT_EQ(polaris.status, 0) << polaris.err;
  EXPECT_EQ(nlohmann::json::parse(polaris.out)["line"], 1);

  const CliRun missing = run({"noon", "--lat", "18 15 N", "--lon", "68 14 W", "--file", (dir_ / "none").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("meridex noon: --file: cannot read", 0), 0u) << missing.err;
}

}  // namespace
}  // namespace meridex::testing
