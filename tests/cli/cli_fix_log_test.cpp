// `meridex fix` over a day's log with the vessel's legs and a current in
// it: the log made here from a true track (each leg's course and speed
// through the water and the current added as vectors, run by mid-latitude
// sailing; the altitudes from the almanac's GHA and declination by unit
// vectors), the running fix back to the truth; a known position restarting
// the DR; the leg lines refused one by one; the circles of high sights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/fix/RoundOfSights.h"
#include "nav/time/Time.h"
#include "tests/support/CliRun.h"
#include "tests/support/MidLatitude.h"

namespace meridex::testing {
namespace {

constexpr double rad = 3.14159265358979323846 / 180;

double hoursOf(const std::string& time) { return secondsSince2000(parseUtcTime(time).utc) / 3600; }

double trueAltitude(const std::string& body, const std::string& time, Point p,
                    AlmanacModel model = AlmanacModel::navigational) {
  const BodyPosition b = bodyPosition(findBody(body).bodyIndex, timeScalesFor(parseUtcTime(time).utc), model);
  const double dot = std::cos(p.lat * rad) * std::cos(b.dec * rad) * std::cos((p.lon + b.gha) * rad) +
                     std::sin(p.lat * rad) * std::sin(b.dec * rad);
  return std::asin(dot) / rad;
}

// One leg of the true track: from its time, the course and speed through
// the water and the current.
struct Leg {
  std::string from;
  double course, knots, set, drift;
};

// The true position at a time, run from the start of the first leg in
// steps of a minute (each step's run made good by the vectors' sum).
Point truthAt(Point start, const std::vector<Leg>& legs, const std::string& time) {
  // Times in minutes from the start, whole minutes all (the hours since
  // 2000 would lose their fractions in the sum).
  const auto minutesOf = [&](const std::string& t) {
    return std::round((hoursOf(t) - hoursOf(legs.front().from)) * 60);
  };
  Point p = start;
  const double end = minutesOf(time);
  for (double minute = 0; minute < end; ++minute) {
    const double dt = 1.0 / 60;
    const Leg* now = &legs.front();
    for (const Leg& leg : legs) {
      if (minutesOf(leg.from) <= minute) now = &leg;
    }
    const double north = now->knots * std::cos(now->course * rad) + now->drift * std::cos(now->set * rad);
    const double east = now->knots * std::sin(now->course * rad) + now->drift * std::sin(now->set * rad);
    p = sail(p, std::atan2(east, north) / rad, std::hypot(north, east) * dt);
  }
  return p;
}

struct Shot {
  std::string body, time;
};

std::string sightLine(const Shot& s, Point there) {
  char line[200];
  std::snprintf(line, sizeof line, "--body %s --ho %.9f --time %s\n", s.body.c_str(),
                trueAltitude(s.body, s.time, there), s.time.c_str());
  return line;
}

// A passage day off the American coast: a morning and forenoon Sun, a
// noon Sun, two afternoon Suns; the course changed at 15:00 and at 17:30,
// the current changed with the second.
const Point dayStart{38.2, -71.9};
const std::vector<Leg> dayLegs = {{"2026-06-21T13:00:00Z", 65, 12, 150, 1.5},
                                  {"2026-06-21T15:00:00Z", 100, 12, 150, 1.5},
                                  {"2026-06-21T17:30:00Z", 40, 9, 200, 0.8}};
const std::vector<Shot> daySights = {{"Sun", "2026-06-21T13:10:00Z"}, {"Sun", "2026-06-21T14:30:00Z"},
                                     {"Sun", "2026-06-21T16:42:00Z"}, {"Sun", "2026-06-21T18:30:00Z"},
                                     {"Sun", "2026-06-21T20:00:00Z"}};

// The log: the sights in time order with the changes of motion between
// them, each change as the navigator writes it (what stays, left out).
std::string dayLog(const std::vector<std::string>& extra = {}) {
  std::string log = "# a day's log made from the true track\n";
  for (std::size_t i = 0; i < daySights.size(); ++i) {
    if (i == 2) log += "--time 2026-06-21T15:00:00Z --course 100\n";
    if (i == 3) log += "--time 2026-06-21T17:30:00Z --course 040 --speed 9 --set 200 --drift 0.8\n";
    log += sightLine(daySights[i], truthAt(dayStart, dayLegs, daySights[i].time));
  }
  for (const std::string& line : extra) log += line + "\n";
  return log;
}

// The DR 8 miles off the truth at the start, the starting motion on the
// command line.
const std::vector<std::string> dayArgs = {"fix",   "--lat",   "38 5 N", "--lon", "72 2 W",      "--dr-time",
                                          "2026-06-21T13:00:00Z", "--course", "65", "--speed", "12", "--set",
                                          "150",   "--drift", "1.5",    "--json"};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

nlohmann::json jsonOf(const CliRun& run) {
  EXPECT_TRUE(nlohmann::json::accept(run.out)) << run.out << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

TEST(CliFixLog, DayWithTwoCourseChangesAndACurrentComesBackToTheTruth) {
  const Point truth = truthAt(dayStart, dayLegs, "2026-06-21T20:00:00Z");
  // By direct trigonometry to the agreement of the test's sailing with the
  // program's rhumb line; by the table within its own error on a line.
  struct Case {
    const char* method;
    double toleranceMiles;
  };
  for (const Case c : {Case{"direct", 0.2}, Case{"table", tableFixErrorMiles}}) {
    const CliRun run = runCli(with(dayArgs, {"--method", c.method}), dayLog());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = jsonOf(run);
    EXPECT_EQ(j["status"], "fix") << c.method;
    EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, truth), c.toleranceMiles) << c.method;
    ASSERT_EQ(j["legs"].size(), 3u);
    EXPECT_EQ(j["legs"][0]["from"], "2026-06-21T13:00:00Z");
    EXPECT_EQ(j["legs"][1]["from"], "2026-06-21T15:00:00Z");
    // The second change leaves nothing out; the first keeps the speed and
    // the current of the command line.
    EXPECT_EQ(j["legs"][1]["course"], 100);
    EXPECT_EQ(j["legs"][1]["speed"], 12);
    EXPECT_EQ(j["legs"][1]["set"], 150);
    EXPECT_EQ(j["legs"][1]["drift"], 1.5);
    EXPECT_EQ(j["legs"][2]["speed"], 9);
    EXPECT_EQ(j["legs"][2]["set"], 200);
    // The DR at each sight is the DR's offset from the truth carried along:
    // the truth's own run from the DR at the start.
    ASSERT_EQ(j["lines"].size(), 5u);
    const Point drStart{38 + 5.0 / 60, -(72 + 2.0 / 60)};
    for (std::size_t i = 0; i < daySights.size(); ++i) {
      const Point dr{j["lines"][i]["drAtSight"]["lat"], j["lines"][i]["drAtSight"]["lon"]};
      EXPECT_LE(milesApart(dr, truthAt(drStart, dayLegs, daySights[i].time)), 0.05) << i;
    }
  }
}

TEST(CliFixLog, TextShowsTheLegsAndTheDrAtEachSight) {
  std::vector<std::string> args = dayArgs;
  args.pop_back();  // the text, not --json
  const CliRun run = runCli(args, dayLog());
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* part : {"Legs (course and speed through the water, set and drift of the current):",
                           "  2026-06-21T15:00:00Z  100.0°   12.0 kn  150.0°   1.5 kn",
                           "  2026-06-21T17:30:00Z  040.0°    9.0 kn  200.0°   0.8 kn", "        DR then ",
                           "residuals: Sun 13:10 "}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
  }
  for (const std::string& line : splitLines(run.out)) {
    std::size_t columns = 0;
    for (unsigned char ch : line) columns += (ch & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
}

TEST(CliFixLog, KnownPositionRestartsTheDr) {
  // A GPS check at 16:00 gives the truth: the DR at the sights after it is
  // the truth run on; before it, the DR run from the start as before.
  const Point check = truthAt(dayStart, dayLegs, "2026-06-21T16:00:00Z");
  char line[160];
  std::snprintf(line, sizeof line, "--fix --lat '%.8f N' --lon '%.8f W' --time 2026-06-21T16:00:00Z", check.lat,
                -check.lon);
  const CliRun run = runCli(with(dayArgs, {"--method", "direct"}), dayLog({line}));
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = jsonOf(run);
  ASSERT_EQ(j["lines"].size(), 5u);  // the known position is not a line
  ASSERT_EQ(j["knownPositions"].size(), 1u);
  for (std::size_t i = 2; i < daySights.size(); ++i) {
    const Point dr{j["lines"][i]["drAtSight"]["lat"], j["lines"][i]["drAtSight"]["lon"]};
    EXPECT_LE(milesApart(dr, truthAt(dayStart, dayLegs, daySights[i].time)), 0.05) << i;
  }
  const Point first{j["lines"][0]["drAtSight"]["lat"], j["lines"][0]["drAtSight"]["lon"]};
  EXPECT_GE(milesApart(first, truthAt(dayStart, dayLegs, daySights[0].time)), 7.0);
  // The fix comes back to the truth still, and now close to the DR.
  EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, truthAt(dayStart, dayLegs, "2026-06-21T20:00:00Z")), 0.2);
  EXPECT_LE(j["fromDr"]["distanceMiles"].get<double>(), 0.2);
}

TEST(CliFixLog, BadLegLinesAreNamedAndTheRestRun) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"--course 070 --speed 10", "--time: missing; a change of motion or a known position needs its time"},
      {"--time 2026-06-21T19:00:00Z --course 400", "--course: expected the true course in degrees, 0 to 360"},
      {"--time 2026-06-21T19:00:00Z --speed -3", "--speed: expected the speed in knots, 0 to 100"},
      {"--time 2026-06-21T19:00:00Z --course 070 --body Sun",
       "a line gives a sight or a change of course, speed, current or position, not both"},
      {"--fix --lat '38 N' --time 2026-06-21T19:00:00Z", "--lon: missing; --fix needs the known position"},
      {"--time 2026-06-21T19:00:00Z --course 070 --lat '38 N'", "--lat: a position is given with --fix"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(with(dayArgs, {"--method", "direct"}), dayLog({c.line}));
    EXPECT_EQ(run.status, 1) << c.line;
    // The sights are lines 2 to 8 with the two changes: the bad line is 9.
    EXPECT_NE(run.err.find(std::string("meridex fix: line 9: ") + c.error), std::string::npos)
        << c.line << "\n" << run.err;
    EXPECT_EQ(splitLines(run.err).size(), 1u) << run.err;
    const nlohmann::json j = jsonOf(run);
    EXPECT_EQ(j["status"], "fix") << c.line;
    EXPECT_EQ(j["legs"].size(), 3u) << c.line;
  }
}

// The geographical position of a body at a time, from the almanac.
Point groundPoint(const std::string& body, const std::string& time) {
  const BodyPosition b = bodyPosition(findBody(body).bodyIndex, timeScalesFor(parseUtcTime(time).utc));
  return {b.dec, -b.gha};
}

// An angle as the command line takes it: "46.150000 N".
std::string angleArgument(double degrees, const char* positive, const char* negative) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6f %s", std::fabs(degrees), degrees < 0 ? negative : positive);
  return text;
}

TEST(CliFixLog, HighSightsAreCircles) {
  // A noon-high Sun off the tropic (the Sun's declination 23.4 N in June),
  // observed before and after its transit at 88 to 89.5 degrees; and a
  // star 0.7 degrees from the zenith with two lower ones. The DR is about
  // 10 miles off, where the straight line of an 89 degree sight would miss
  // the circle by a mile and more.
  const Point capella = groundPoint("Capella", "2026-03-20T23:30:00Z");
  struct Case {
    const char* name;
    Point truth;
    std::vector<Shot> shots;
    std::vector<int> circles;  // their line numbers
    std::string lat, lon;
  };
  const std::vector<Case> cases = {
      {"noon Sun",
       {23.2, -68.35},
       {{"Sun", "2026-06-21T16:27:00Z"}, {"Sun", "2026-06-21T16:39:00Z"}},
       {1, 2},
       "23 8 N",
       "68 12 W"},
      {"zenith star",
       {capella.lat - 0.7, capella.lon},
       {{"Pollux", "2026-03-20T23:30:00Z"}, {"Capella", "2026-03-20T23:30:00Z"}, {"Rigel", "2026-03-20T23:30:00Z"}},
       {2},
       angleArgument(capella.lat - 0.7 + 0.15, "N", "S"),
       angleArgument(capella.lon - 0.1, "E", "W")},
  };
  for (const Case& c : cases) {
    std::string log;
    for (const Shot& s : c.shots) log += sightLine(s, c.truth);
    for (const char* method : {"direct", "table"}) {
      const CliRun run = runCli({"fix", "--lat", c.lat, "--lon", c.lon, "--method", method, "--json"}, log);
      const nlohmann::json j = jsonOf(run);
      ASSERT_EQ(j["lines"].size(), c.shots.size()) << c.name;
      for (int number : c.circles) {
        const double ho = j["lines"][number - 1]["ho"].get<double>();
        EXPECT_GT(ho, 88.0) << c.name;
        EXPECT_LT(ho, 89.5) << c.name;
      }
      EXPECT_EQ(j["circles"], nlohmann::json(c.circles)) << c.name;
      EXPECT_EQ(j["status"], "fix") << c.name << " " << method << run.err;
      EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, c.truth), 0.2) << c.name << " " << method;
    }
  }
  // The text says so.
  std::string log;
  for (const Shot& s : cases[0].shots) log += sightLine(s, cases[0].truth);
  const CliRun text = runCli({"fix", "--lat", "23 8 N", "--lon", "68 12 W"}, log);
  EXPECT_NE(text.out.find("line 1 (Sun 16:27, Ho above 87°00.0′): a circle of equal altitude,"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find("NM about 23°2"), std::string::npos) << text.out;
}

// Stars at evening twilight from a position, stopped.
std::string starLog(const std::vector<std::string>& stars, Point truth) {
  std::string log;
  for (const std::string& star : stars) log += sightLine({star, "2026-03-20T22:04:10Z"}, truth);
  return log;
}

TEST(CliFixLog, WithoutADrFromThreeStarsTheRightCrossing) {
  // Dubhe, Regulus and Rigel from 41 30 N 052 15 W: of each two circles'
  // crossings the one the third circle passes through; the other crossing
  // lies thousands of miles away.
  const Point truth{41.5, -52.25};
  for (const char* method : {"direct", "table"}) {
    const CliRun run = runCli({"fix", "--method", method, "--json"}, starLog({"Dubhe", "Regulus", "Rigel"}, truth));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = jsonOf(run);
    EXPECT_EQ(j["status"], "fix");
    EXPECT_EQ(j["startedFrom"], "intersection");
    EXPECT_TRUE(j["dr"].is_null());
    EXPECT_LE(milesApart({j["start"]["lat"], j["start"]["lon"]}, truth), 0.01);
    EXPECT_GE(milesApart({j["start"]["otherCrossing"]["lat"], j["start"]["otherCrossing"]["lon"]}, truth), 500);
    EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, truth), std::string(method) == "direct" ? 0.01 : 0.5);
  }
  const CliRun text = runCli({"fix"}, starLog({"Dubhe", "Regulus", "Rigel"}, truth));
  EXPECT_NE(text.out.find("No DR: started from the crossing of the circles of "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("  took 41°30.0′N 052°15.0′W: the other circles pass 0.0 NM from it"), std::string::npos)
      << text.out;
  for (const std::string& line : splitLines(text.out)) {
    std::size_t columns = 0;
    for (unsigned char ch : line) columns += (ch & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
  // With the DR the same log says it started from the DR.
  const CliRun dr = runCli({"fix", "--lat", "41 25 N", "--lon", "52 20 W", "--json"},
                           starLog({"Dubhe", "Regulus", "Rigel"}, truth));
  EXPECT_EQ(jsonOf(dr)["startedFrom"], "dr");
}

TEST(CliFixLog, WithoutADrTwoBodiesAreAmbiguous) {
  const Point truth{41.5, -52.25};
  const CliRun run = runCli({"fix", "--method", "direct", "--json"}, starLog({"Dubhe", "Rigel"}, truth));
  EXPECT_EQ(run.status, 1);
  const nlohmann::json j = jsonOf(run);
  EXPECT_EQ(j["status"], "ambiguous");
  ASSERT_EQ(j["candidates"].size(), 2u);
  const double first = milesApart({j["candidates"][0]["lat"], j["candidates"][0]["lon"]}, truth);
  const double second = milesApart({j["candidates"][1]["lat"], j["candidates"][1]["lon"]}, truth);
  // One of them is the truth; the other the mirror across the bodies'
  // great circle, far off.
  EXPECT_LE(std::fmin(first, second), 0.01);
  EXPECT_GE(std::fmax(first, second), 100);
  const CliRun text = runCli({"fix", "--method", "direct"}, starLog({"Dubhe", "Rigel"}, truth));
  EXPECT_NE(text.out.find("Ambiguous fix at 2026-03-20T22:04:10Z: "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(" from the other crossing"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("give the DR"), std::string::npos) << text.out;
}

TEST(CliFixLog, WithoutADrTooLittleIsSaidPlainly) {
  struct Case {
    std::string log;
    const char* said;
  };
  const Point truth{41.5, -52.25};
  std::string apart = starLog({"Dubhe"}, truth);
  // Rigel at 89.9 degrees: a circle of 6 miles about its geographical
  // position, thousands of miles from Dubhe's circle.
  apart += "--body Rigel --ho 89.9 --time 2026-03-20T22:04:10Z\n";
  const Case cases[] = {
      {starLog({"Dubhe"}, truth) + starLog({"Dubhe"}, truth), "fewer than two bodies"},
      {apart, "no two circles of position of different bodies meet"},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli({"fix"}, c.log);
    EXPECT_EQ(run.status, 1) << c.said;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    // No line is worked from the almanac's stand-in DR: no warning of it.
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    const nlohmann::json j = jsonOf(runCli({"fix", "--json"}, c.log));
    EXPECT_EQ(j["status"], "no-fix");
  }
}

TEST(CliFixLog, TheShippedDayLogIsTheTrueTrack) {
  // docs/examples/sun-day-legs.log, the README's example of the log's
  // legs, is this test's day below its own header.
  std::ifstream file(MERIDEX_SOURCE_DIR "/docs/examples/sun-day-legs.log");
  ASSERT_TRUE(file.good());
  std::string shipped, line;
  while (std::getline(file, line)) {
    if (line.rfind("#", 0) != 0) shipped += line + "\n";
  }
  const std::string made = dayLog();
  EXPECT_EQ(shipped, made.substr(made.find('\n') + 1));
}

// Five shots of the Sun a minute apart from the truth (the altitude
// climbing about 0.5' a minute), the third 3' high; Venus and a later Sun
// for the crossing.
const Point shotsTruth{38.9, -70.3};
std::string fiveShotsLog() {
  const char* times[] = {"2026-06-21T13:10:00Z", "2026-06-21T13:11:00Z", "2026-06-21T13:12:00Z",
                         "2026-06-21T13:13:00Z", "2026-06-21T13:14:00Z"};
  std::string log;
  for (int k = 0; k < 5; ++k) {
    char line[160];
    const double ho = trueAltitude("Sun", times[k], shotsTruth) + (k == 2 ? 3.0 / 60 : 0);
    std::snprintf(line, sizeof line, "--body Sun --ho %.9f --time %s\n", ho, times[k]);
    log += line;
  }
  log += sightLine({"Venus", "2026-06-21T13:30:00Z"}, shotsTruth);
  log += sightLine({"Sun", "2026-06-21T16:42:00Z"}, shotsTruth);
  return log;
}

TEST(CliFixLog, FiveShotsOneOffIsNamedAndLeftOut) {
  const Point truth = shotsTruth;
  const std::string log = fiveShotsLog();
  const CliRun run = runCli({"fix", "--lat", "38 50 N", "--lon", "70 25 W", "--method", "direct", "--json"}, log);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = jsonOf(run);
  // Warned of on standard error and in the JSON, by the shot's line.
  EXPECT_EQ(run.err, "meridex fix: line 3: warning: doubtful shot: +3.0′ off the rate, left out\n");
  ASSERT_EQ(j["warnings"].size(), 1u) << j["warnings"];
  EXPECT_EQ(j["warnings"][0]["code"], "doubtful-shot");
  EXPECT_EQ(j["warnings"][0]["message"].get<std::string>().rfind("line 3: doubtful shot: +3.0", 0), 0u);
  ASSERT_EQ(j["averaged"].size(), 1u) << j.dump(1);
  const nlohmann::json& a = j["averaged"][0];
  EXPECT_EQ(a["body"], "Sun");
  EXPECT_EQ(a["shots"], nlohmann::json::array({1, 2, 3, 4, 5}));
  EXPECT_EQ(a["rejectedLines"], nlohmann::json::array({3}));
  // The mean of the four kept shots' times.
  EXPECT_EQ(a["time"], "2026-06-21T13:12:00Z");
  // The Sun's own rate and the one computed for the DR agree to a few
  // hundredths of a minute a minute (the DR is 10 miles off).
  EXPECT_NEAR(a["slopeMinutesPerMinute"].get<double>(), a["computedSlopeMinutesPerMinute"].get<double>(), 0.05);
  EXPECT_NEAR(a["ho"].get<double>(), trueAltitude("Sun", "2026-06-21T13:12:00Z", truth), 0.1 / 60);
  // Three lines in the fix: the average, Venus, the later Sun; the fix is
  // the truth.
  EXPECT_EQ(j["lines"].size(), 3u);
  EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, truth), 0.2);
  const CliRun text = runCli({"fix", "--lat", "38 50 N", "--lon", "70 25 W", "--method", "direct"}, log);
  EXPECT_NE(text.out.find("5 shots averaged"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("    line 3 doubtful: +3.0′ off the computed rate, left out"), std::string::npos)
      << text.out;
  // Two shots are averaged only when asked.
  std::string two = log.substr(0, log.find("13:12:00Z") - 1);
  two = two.substr(0, two.rfind('\n') + 1) + log.substr(log.find("--body Venus"));
  EXPECT_EQ(jsonOf(runCli({"fix", "--lat", "38 50 N", "--lon", "70 25 W", "--json"}, two))["averaged"].size(), 0u);
  EXPECT_EQ(
      jsonOf(runCli({"fix", "--lat", "38 50 N", "--lon", "70 25 W", "--average", "--json"}, two))["averaged"].size(),
      1u);
}

TEST(CliFixLog, FiveShotsOneOffWithoutADr) {
  // The same shots with no DR: the computed rate from where the shots'
  // circles cross; with the Moon for a third body the fix is not
  // ambiguous.
  const std::string log = fiveShotsLog() + sightLine({"Moon", "2026-06-21T13:40:00Z"}, shotsTruth);
  const CliRun run = runCli({"fix", "--method", "direct", "--json"}, log);
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = jsonOf(run);
  EXPECT_EQ(j["startedFrom"], "intersection");
  EXPECT_EQ(j["status"], "fix");
  ASSERT_EQ(j["averaged"].size(), 1u) << j.dump(1);
  const nlohmann::json& a = j["averaged"][0];
  EXPECT_EQ(a["shots"], nlohmann::json::array({1, 2, 3, 4, 5}));
  EXPECT_EQ(a["rejectedLines"], nlohmann::json::array({3}));
  EXPECT_NEAR(a["slopeMinutesPerMinute"].get<double>(), a["computedSlopeMinutesPerMinute"].get<double>(), 0.05);
  EXPECT_NEAR(a["ho"].get<double>(), trueAltitude("Sun", "2026-06-21T13:12:00Z", shotsTruth), 0.1 / 60);
  EXPECT_EQ(j["lines"].size(), 4u);
  EXPECT_LE(milesApart({j["fix"]["lat"], j["fix"]["lon"]}, shotsTruth), 0.2);
  EXPECT_NE(run.err.find("meridex fix: line 3: warning: doubtful shot: +3.0′ off"), std::string::npos) << run.err;
  const CliRun text = runCli({"fix", "--method", "direct"}, log);
  EXPECT_NE(text.out.find("    line 3 doubtful: +3.0′ off the computed rate, left out"), std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(" computed for the start"), std::string::npos) << text.out;
}

}  // namespace
}  // namespace meridex::testing

namespace meridex::testing {
namespace {

TEST(CliFixLog, PreciseTakesTheAlmanacsPreciseModels) {
  // One Moon line from a DR, by direct trigonometry: its intercept is the
  // Ho less the Hc of the almanac's Moon for the model asked for (the
  // test's own altitude from the model's GHA and declination), so the two
  // runs differ by the models' own difference in the Moon's place.
  const std::string time = "2026-03-10T04:12:00Z";
  // The Moon 66.6 degrees high there.
  const Point dr{-10, 30};
  const double ho = 66.6;
  char line[120];
  std::snprintf(line, sizeof line, "--body Moon --ho %.6f --time %s\n", ho, time.c_str());
  double intercept[2] = {0, 0};
  for (const bool precise : {false, true}) {
    std::vector<std::string> args = {"fix", "--lat", "10 S", "--lon", "30 E", "--method", "direct", "--json"};
    if (precise) args.push_back("--precise");
    const CliRun run = runCli(args, line);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
    const nlohmann::json j = jsonOf(run);
    ASSERT_EQ(j["lines"].size(), 1u);
    intercept[precise] = j["lines"][0]["interceptMiles"].get<double>();
    const double hc = trueAltitude("Moon", time, dr, precise ? AlmanacModel::precise : AlmanacModel::navigational);
    // Miles away positive: Hc - Ho, to the agreement of two altitude
    // formulas (1e-9 of a mile).
    EXPECT_NEAR(intercept[precise], (hc - ho) * 60, 1e-6) << (precise ? "precise" : "navigational");
  }
  const double modelsApart = (trueAltitude("Moon", time, dr, AlmanacModel::precise) -
                              trueAltitude("Moon", time, dr, AlmanacModel::navigational)) * 60;
  EXPECT_GT(std::fabs(modelsApart), 1e-4);
  EXPECT_NEAR(intercept[1] - intercept[0], modelsApart, 1e-6);
}

}  // namespace
}  // namespace meridex::testing
