// `meridex plan`: its options and their errors, the text and JSON of a
// day's plan and of one instant, the polar day said plainly, the DR moving
// through the day, and a failed write.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "cli/Plan.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;

const std::vector<std::string> example = {"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--date", "2026-12-24"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliPlan, ZoneTexts) {
  struct Case {
    const char* text;
    bool ok;
    bool automatic;
    double hours;
  };
  const Case cases[] = {
      {"-5", true, false, -5},  {"+5:30", true, false, 5.5}, {"9.5", true, false, 9.5},
      {"0", true, false, 0},    {"-12", true, false, -12},   {"+14", true, false, 14},
      {"-3:45", true, false, -3.75}, {"auto", true, true, 0},
      {"", false, false, 0},    {"5h", false, false, 0},     {"+-5", false, false, 0},
      {"-13", false, false, 0}, {"14.5", false, false, 0},   {"5:60", false, false, 0},
      {"5:3", false, false, 0}, {"--5", false, false, 0},    {"1e1", false, false, 0},
      {"nan", false, false, 0}, {" 5", false, false, 0},     {"AUTO", false, false, 0},
      {"123:00", false, false, 0}, {"+", false, false, 0},   {"5:", false, false, 0},
      // The zone description as the plan prints it reads back.
      {"ZD +5", true, false, -5}, {"ZD -5:30", true, false, 5.5}, {"ZD 0", true, false, 0},
      {"ZD+12", true, false, -12}, {"ZD -14", true, false, 14}, {"ZD +13", false, false, 0},
      {"ZD auto", false, false, 0}, {"ZD", false, false, 0}, {"ZD ZD 5", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const Parsed<PlanZone> z = readZone(c.text);
    EXPECT_EQ(static_cast<bool>(z), c.ok);
    if (!c.ok) {
      EXPECT_EQ(z.error.rfind("--zone: expected hours east of Greenwich", 0), 0u) << z.error;
      continue;
    }
    EXPECT_EQ(z->automatic, c.automatic);
    EXPECT_DOUBLE_EQ(z->hours, c.hours);
  }
}

// A value shown back in a refusal is escaped: an escape sequence typed in
// an option never reaches the terminal.
TEST(CliPlan, ControlCharactersInAnOptionAreShownEscaped) {
  struct Case {
    std::vector<std::string> more;
    const char* expected;
  };
  const Case cases[] = {
      {{"--course", "90", "--speed", "1\x1b]0;title\a"},
       "--speed: expected the speed in knots, 0 to 60, got \"1\\x1b]0;title\\x07\""},
      {{"--zone", "+5\x1b[2J"},
       "--zone: expected hours east of Greenwich, -12 to +14 (such as -5, +5:30 or 9.5), auto, or a zone "
       "description as ZD +5, got \"+5\\x1b[2J\""},
      {{"--min", "\x9b" "31m"}, "--min: expected the lowest altitude in degrees, 0 to 90, got \"\\x9b31m\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const CliRun run = runCli(with(example, c.more));
    EXPECT_EQ(run.status, statusUsage);
    EXPECT_EQ(run.err, std::string("meridex plan: ") + c.expected + "\n");
  }
  // The date and time readers' refusals show the value too.
  const CliRun date = runCli({"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--date", "2026-12-24\x1b[2J"});
  EXPECT_EQ(date.err, "meridex plan: --date: expected a date YYYY-MM-DD, as 2026-12-24, got \"2026-12-24\\x1b[2J\"\n");
  const CliRun time = runCli({"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--time", "\x07"});
  EXPECT_NE(time.err.find("got \"\\x07\"\n"), std::string::npos) << time.err;
}

// A value typed as -0 is 0 in the JSON, never -0; the zone description
// is a whole number of hours where the zone is.
TEST(CliPlan, MinusZeroIsZeroAndTheZoneDescriptionIsWhole) {
  const CliRun run = runCli({"plan", "--lat", "-0", "--lon", "-0", "--time", "2026-01-01T00:00Z", "--zone", "-0",
                             "--min", "-0", "--json"});
  ASSERT_EQ(run.status, statusOk) << run.err;
  EXPECT_EQ(run.out.find("-0.0"), std::string::npos) << run.out;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["zoneDescription"].dump(), "0");
  const CliRun west = runCli({"plan", "--lat", "10 N", "--lon", "28 W", "--date", "2026-06-21", "--json"});
  EXPECT_EQ(nlohmann::json::parse(west.out)["zoneDescription"].dump(), "2");
  const CliRun india = runCli(with(example, {"--zone", "+5:30", "--json"}));
  EXPECT_EQ(nlohmann::json::parse(india.out)["zoneDescription"].dump(), "-5.5");
}

// What the plan prints reads back: --zone "ZD +5" is the plan of --zone -5.
TEST(CliPlan, ThePrintedZoneDescriptionReadsBack) {
  const CliRun hours = runCli(with(example, {"--zone", "-5"}));
  const CliRun described = runCli(with(example, {"--zone", "ZD +5"}));
  ASSERT_EQ(described.status, statusOk) << described.err;
  EXPECT_EQ(described.out, hours.out);
}

// Either side of the date line the plan's day begins at 00:00 of its own
// zone: 12:00 UT the day before east of it (zone -12, ZD +12), 12:00 UT
// the same day west of it (zone +12, ZD -12).
TEST(CliPlan, TheDayEitherSideOfTheDateLine) {
  struct Case {
    const char* lon;
    const char* firstLine;
  };
  const Case cases[] = {
      {"175 W", "Plan for 2026-06-21, ZD +12: from 2026-06-21 12:00:00 UT for 24 hours"},
      {"172 40 W", "Plan for 2026-06-21, ZD +12: from 2026-06-21 12:00:00 UT for 24 hours"},
      {"175 E", "Plan for 2026-06-21, ZD -12: from 2026-06-20 12:00:00 UT for 24 hours"},
      {"180 W", "Plan for 2026-06-21, ZD -12: from 2026-06-20 12:00:00 UT for 24 hours"},
      {"180 E", "Plan for 2026-06-21, ZD -12: from 2026-06-20 12:00:00 UT for 24 hours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lon);
    const CliRun run = runCli({"plan", "--lat", "10 N", "--lon", c.lon, "--date", "2026-06-21"});
    ASSERT_EQ(run.status, statusOk) << run.err;
    EXPECT_EQ(splitLines(run.out).at(0), c.firstLine);
  }
}

TEST(CliPlan, EachErrorIsOneLineNamingTheOptionWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const std::string base = "meridex plan: ";
  const Case cases[] = {
      {{"plan", "--lon", "70 40 W", "--date", "2026-12-24"},
       "--lat: missing; expected the DR latitude, an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55"},
      {{"plan", "--lat", "95 N", "--lon", "70 40 W", "--date", "2026-12-24"}, "--lat: must be 0° to 90°, got \"95 N\""},
      {{"plan", "--lat", "41 30 N", "--date", "2026-12-24"},
       "--lon: missing; expected the DR longitude, an angle such as 150 44 W, 150°44'W, 150 44.0 W, 150.73W or "
       "-150.73"},
      {{"plan", "--lat", "41 30 N", "--lon", "70 40 W"},
       "--date: missing; expected the day to plan as YYYY-MM-DD (or --after T, or --time for one instant)"},
      {with(example, {"--time", "2026-12-24T22:00Z"}), "--time: not with --date (--time lists the bodies at one instant)"},
      {with(example, {"--course", "90"}), "--speed: missing; --course needs the speed in knots"},
      {with(example, {"--speed", "12"}), "--course: missing; --speed needs the true course in degrees"},
      {with(example, {"--course", "400", "--speed", "12"}),
       "--course: expected the true course in degrees, 0 to 360, got \"400\""},
      {with(example, {"--course", "90", "--speed", "fast"}), "--speed: expected the speed in knots, 0 to 60, got \"fast\""},
      {with(example, {"--course", "90", "--speed", "-1"}), "--speed: expected the speed in knots, 0 to 60, got \"-1\""},
      {with(example, {"--min", "abc"}), "--min: expected the lowest altitude in degrees, 0 to 90, got \"abc\""},
      {with(example, {"--max", "91"}), "--max: expected the highest altitude in degrees, 0 to 90, got \"91\""},
      {with(example, {"--min", "50", "--max", "40"}),
       "--max: the lowest altitude (--min 50.0) must be below the highest (--max 40.0)"},
      {with(example, {"--zone", "EST"}),
       "--zone: expected hours east of Greenwich, -12 to +14 (such as -5, +5:30 or 9.5), auto, or a zone "
       "description as ZD +5, got \"EST\""},
      {{"plan", "--lat", "89 N", "--lon", "10 E", "--date", "2026-12-24", "--course", "0", "--speed", "10"},
       "--speed: on this course the DR comes within 0.01° of a pole within the day"},
      {{"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--time", "2026-12-24T22:00Z", "--course", "0", "--speed", "1"},
       "--course: not with --time, which lists the bodies at the DR at that instant"},
      {{"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--date", "2100-12-31", "--zone", "-5"},
       "--date: the day in ZD +5, with the hours either side the plan needs, runs outside the almanac's years "
       "1900 to 2100, got \"2100-12-31\""},
      {{"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--date", "1900-01-01", "--zone", "0"},
       "--date: the day in ZD 0, with the hours either side the plan needs, runs outside the almanac's years "
       "1900 to 2100, got \"1900-01-01\""},
      {with(example, {"--bogus"}), "unknown option --bogus (meridex plan --help lists the options)"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += " [" + a + "]";
    SCOPED_TRACE(joined);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, statusUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, base + c.expected + "\n");
  }
  // The date and time readers are the almanac's; their errors name the option.
  for (const std::vector<std::string>& args :
       {with({"plan", "--lat", "41 30 N", "--lon", "70 40 W"}, {"--date", "2026-13-01"}),
        with({"plan", "--lat", "41 30 N", "--lon", "70 40 W"}, {"--time", "2026-12-24T22:00"})}) {
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, statusUsage);
    EXPECT_EQ(run.err.rfind(base + args[5] + ": ", 0), 0u) << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 1u) << run.err;
  }
}

// A clock time "hh:mm:ss" in seconds of the day.
double clockSeconds(const std::string& hms) {
  return std::stoi(hms.substr(0, 2)) * 3600.0 + std::stoi(hms.substr(3, 2)) * 60.0 + std::stoi(hms.substr(6, 2));
}

// The day's events in order, each with its UT and, with --zone, its zone
// time five hours earlier; the text times are the JSON's.
TEST(CliPlan, TextEventsInOrderWithZoneTimesAndTheJsonTimes) {
  const CliRun text = runCli(with(example, {"--zone", "-5"}));
  ASSERT_EQ(text.status, 0) << text.err;
  const CliRun jsonRun = runCli(with(example, {"--json"}));
  ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
  const nlohmann::json json = nlohmann::json::parse(jsonRun.out);
  const std::vector<std::string> lines = splitLines(text.out);
  ASSERT_GT(lines.size(), 14u);
  EXPECT_EQ(lines[0], "Plan for 2026-12-24, ZD +5: from 2026-12-24 05:00:00 UT for 24 hours");
  EXPECT_EQ(lines[1], "DR 41°30.0′N 070°40.0′W");
  struct Row {
    const char* label;
    const char* key;
  };
  const Row rows[] = {
      {"Nautical twilight, morning", "nauticalTwilightMorning"}, {"Civil twilight, morning", "civilTwilightMorning"},
      {"Sunrise", "sunrise"}, {"Meridian passage", "meridianPassage"}, {"Sunset", "sunset"},
      {"Civil twilight, evening", "civilTwilightEvening"}, {"Nautical twilight, evening", "nauticalTwilightEvening"},
      {"Moonrise", "moonrise"}, {"Moonset", "moonset"},
  };
  double previousSun = -1;
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // The Sun's altitude at noon has its own line after the passage.
    const std::string& line = lines[3 + i + (i > 3 ? 1 : 0)];
    SCOPED_TRACE(line);
    ASSERT_EQ(line.rfind(rows[i].label, 0), 0u);
    // "2026-12-24 11:00:41 UT   06:00:41 ZD +5"
    const std::string columns = line.substr(28);
    ASSERT_GE(columns.size(), 39u);
    const std::string iso = json["events"][rows[i].key].get<std::string>();
    EXPECT_EQ(columns.substr(0, 19), iso.substr(0, 10) + " " + iso.substr(11, 8));
    const double ut = clockSeconds(columns.substr(11, 8));
    const double zone = clockSeconds(columns.substr(25, 8));
    EXPECT_EQ(std::fmod(ut - zone + 86400, 86400), 5 * 3600);
    EXPECT_EQ(columns.substr(33), " ZD +5");
    // The Sun's events come in this order through the day (zone time).
    if (i < 7) {
      EXPECT_GT(zone, previousSun);
      previousSun = zone;
    }
  }
  EXPECT_EQ(lines[7].rfind("Sun's altitude at noon      25°", 0), 0u) << lines[7];
  // Without --zone: the zone of the DR's longitude beside UT (70°40'W is
  // ZD +5), as a navigator writes every time.
  const CliRun plain = runCli(example);
  EXPECT_NE(splitLines(plain.out)[5].find("07:07:05 ZD +5"), std::string::npos) << splitLines(plain.out)[5];
}

// The JSON of the day: every event a time or null, the Moon's phase, and
// the two twilights with their bodies within the limits, brightest first,
// and best sets drawn from them with their azimuths spread.
TEST(CliPlan, JsonOfTheDay) {
  const CliRun run = runCli(with(example, {"--json", "--min", "20", "--max", "65"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  for (const char* key : {"nauticalTwilightMorning", "civilTwilightMorning", "sunrise", "meridianPassage", "sunset",
                          "civilTwilightEvening", "nauticalTwilightEvening", "moonrise", "moonset"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(j["events"].contains(key));
    EXPECT_TRUE(j["events"][key].is_string());
    EXPECT_EQ(j["events"][key].get<std::string>().size(), 20u);  // 2026-12-24T11:00:41Z
  }
  EXPECT_TRUE(j["events"]["meridianAltitude"].is_number());
  EXPECT_TRUE(j["events"]["moonPhase"]["illuminatedFraction"].is_number());
  ASSERT_EQ(j["twilights"].size(), 2u);
  EXPECT_EQ(j["twilights"][0]["twilight"], "morning");
  EXPECT_EQ(j["twilights"][1]["twilight"], "evening");
  for (const nlohmann::json& t : j["twilights"]) {
    SCOPED_TRACE(t["twilight"].get<std::string>());
    // The middle of twilight, Sun 3 to 12 below: about 7.5 below.
    EXPECT_NEAR(t["sunAltitude"].get<double>(), -7.5, 0.5);
    ASSERT_GE(t["bodies"].size(), 4u);
    double magnitude = -100;
    std::vector<std::string> names;
    for (const nlohmann::json& b : t["bodies"]) {
      EXPECT_GE(b["hc"].get<double>(), 20);
      EXPECT_LE(b["hc"].get<double>(), 65);
      EXPECT_GE(b["magnitude"].get<double>(), magnitude);
      magnitude = b["magnitude"].get<double>();
      names.push_back(b["name"]);
    }
    ASSERT_EQ(t["best3"].size(), 3u);
    ASSERT_EQ(t["best4"].size(), 4u);
    for (const nlohmann::json& name : t["best4"]) {
      EXPECT_NE(std::find(names.begin(), names.end(), name.get<std::string>()), names.end()) << name;
    }
  }
}

// At the June solstice at 78 N there is no sunset nor sunrise, said in
// words, null in the JSON, and no twilight for sights.
TEST(CliPlan, PolarDayIsSaidPlainly) {
  const std::vector<std::string> args = {"plan", "--lat", "78 13 N", "--lon", "15 38 E", "--date", "2026-06-21"};
  const CliRun text = runCli(args);
  ASSERT_EQ(text.status, 0) << text.err;
  // The reason, too long for the line, is carried on under its column.
  EXPECT_NE(text.out.find("Sunset                      none: the Sun does not set: above the horizon all\n"
                          "                            day (polar day)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("Morning twilight sights: none"), std::string::npos) << text.out;
  const CliRun json = runCli(with(args, {"--json"}));
  const nlohmann::json j = nlohmann::json::parse(json.out);
  EXPECT_TRUE(j["events"]["sunrise"].is_null());
  EXPECT_TRUE(j["events"]["sunset"].is_null());
  EXPECT_EQ(j["eventStatus"]["sunset"], "aboveAllDay");
  EXPECT_TRUE(j["twilights"][0]["time"].is_null());
  EXPECT_TRUE(j["twilights"][0]["bodies"].empty());
}

// With a course and speed the DR moves: due east at 12 knots from 41 30 N,
// at the evening twilight (h hours after 00:00 zone time) it lies 12 h / 60
// / cos 41.5 degrees of longitude east of the start.
TEST(CliPlan, TheDrMovesOnItsCourse) {
  const CliRun run = runCli(with(example, {"--course", "090", "--speed", "12", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  const nlohmann::json& evening = j["twilights"][1];
  const std::string time = evening["time"];  // 2026-12-24T21:51:00Z
  const double hours = clockSeconds(time.substr(11, 8)) / 3600 - 5;  // after 05:00 UT
  const double lat = 41.5;
  const double degreesPerSecond = 12.0 / 3600 / 60 / std::cos(lat * M_PI / 180);
  // The time is printed to the second: half a second of run either way.
  const double tolerance = 0.5 * degreesPerSecond;
  EXPECT_NEAR(evening["latitude"].get<double>(), lat, 1e-9);
  EXPECT_NEAR(evening["longitude"].get<double>(), -(70 + 40.0 / 60) + 12 * hours / 60 / std::cos(lat * M_PI / 180),
              tolerance);
}

// --time: the bodies at that instant, no events.
TEST(CliPlan, TimeListsTheBodiesAtThatInstant) {
  const CliRun run =
      runCli({"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--time", "2026-12-24T17:00:00-05:00", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["time"], "2026-12-24T22:00:00Z");
  EXPECT_FALSE(j.contains("events"));
  EXPECT_GE(j["bodies"].size(), 4u);
  EXPECT_EQ(j["best3"].size(), 3u);
  const CliRun text = runCli({"plan", "--lat", "41 30 N", "--lon", "70 40 W", "--time", "2026-12-24T22:00:00Z"});
  EXPECT_EQ(splitLines(text.out)[0], "Bodies at 2026-12-24 22:00:00 UT   17:00:00 ZD +5");
}

// A stream that refuses every write.
class FailingBuffer : public std::streambuf {
 protected:
  int overflow(int) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CliPlan, AFailedWriteIsAnError) {
  FailingBuffer buffer;
  std::ostream out(&buffer);
  std::istringstream in;
  std::ostringstream err;
  EXPECT_EQ(runCommandLine(example, in, out, err), statusBadInput);
  EXPECT_EQ(err.str().rfind("meridex plan: cannot write the output: ", 0), 0u) << err.str();
}

// The built program, as a process: status 0 and the plan on standard
// output; status 2 and one line on standard error for a bad value.
TEST(CliPlan, TheBuiltProgramPlansADay) {
  const char* binary = std::getenv("MERIDEX_BINARY");
  if (binary == nullptr) GTEST_SKIP() << "MERIDEX_BINARY is not set: run through ctest, which names the program";
  auto run = [&](const std::string& args, int& status) {
    FILE* pipe = popen(("'" + std::string(binary) + "' " + args + " 2>&1").c_str(), "r");
    std::string text;
    char chunk[512];
    for (std::size_t n; pipe != nullptr && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
    status = pipe == nullptr ? -1 : pclose(pipe);
    return text;
  };
  int status = 0;
  const std::string out = run("plan --lat '41 30 N' --lon '70 40 W' --date 2026-12-24 --zone -5", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.rfind("Plan for 2026-12-24, ZD +5", 0), 0u) << out;
  EXPECT_NE(out.find("Best three: "), std::string::npos) << out;
  const std::string bad = run("plan --lat '41 30 N' --lon '70 40 W' --date 2026-12-24 --zone EST", status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(splitLines(bad).size(), 1u) << bad;
}

}  // namespace
}  // namespace meridex::cli
