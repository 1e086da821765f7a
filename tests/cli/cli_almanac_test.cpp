// `meridex almanac`: the values at an instant as text and JSON, the daily
// pages in 80 columns, the CSV, and the refused values, through the
// subcommand and as the built program run from a shell.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "nav/almanac/Almanac.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;

// Text that a terminal prints as it is: no control characters.
void expectNoControlCharacters(const std::string& text) {
  for (unsigned char c : text) ASSERT_TRUE(c >= 0x20 || c == '\n') << "control character " << int(c);
}

// Output of values: that, and no number that is none.
void expectPrintable(const std::string& text) {
  expectNoControlCharacters(text);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  EXPECT_EQ(text.find("inf"), std::string::npos);
}

double angleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// The JSON of an instant: the fields named, the bodies in the order asked,
// each value that of the core at the same instant, and the published
// GHA Aries of the Nautical Almanac 2009 for 2009-12-31 0h, 99°33.4'
// (G. LaPook on NavList; to its 0.1').
TEST(CliAlmanac, JsonHoldsTheValuesOfTheInstant) {
  const CliRun run = runCli({"almanac", "--time", "2009-12-31T02:00:00+02:00", "--body", "Aries,Sun,Moon,Venus,Kochab",
                             "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_EQ(j["time"], "2009-12-31T00:00:00Z");
  EXPECT_EQ(j["ut1"].get<std::string>().substr(0, 19), "2009-12-31T00:00:00");
  const TimeScales scales = timeScalesFor(parseUtcTime("2009-12-31T00:00:00Z").utc);
  EXPECT_DOUBLE_EQ(j["deltaTSeconds"].get<double>(), scales.deltaTSeconds);
  const auto& bodies = j["bodies"];
  ASSERT_EQ(bodies.size(), 5u);
  const char* names[] = {"Aries", "Sun", "Moon", "Venus", "Kochab"};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(bodies[i]["name"], names[i]);
    const BodyPosition p = bodyPosition(findBody(names[i]).bodyIndex, scales);
    EXPECT_DOUBLE_EQ(bodies[i]["gha"].get<double>(), p.gha);
    EXPECT_DOUBLE_EQ(bodies[i]["dec"].get<double>(), p.dec);
    EXPECT_EQ(bodies[i].contains("sha"), p.hasSha);
    EXPECT_EQ(bodies[i].contains("sdMinutes"), p.hasSd);
    EXPECT_EQ(bodies[i].contains("hpMinutes"), p.hasHp);
  }
  EXPECT_NEAR(angleDifference(bodies[0]["gha"].get<double>(), 99.0 + 33.4 / 60.0) * 60.0, 0.0, 0.1);
  EXPECT_TRUE(bodies[4].contains("sha"));
}

// The text of an instant: one line a body in the almanac's order, Aries,
// the Sun, the Moon, the planets, the stars by number and Polaris, within
// 80 columns; angles in degrees and minutes, or decimal degrees.
// --precise takes the precise models: the Moon moves by the models' known
// small difference (the series at 1e-9 against 1e-8 and the light time of
// its own distance: more than nothing and within the 0.005' the models are
// held to, bench/almanac_models), each value that of the core's precise
// instant, and the daily page's hours move alike.
TEST(CliAlmanac, PreciseTakesThePreciseModels) {
  const std::vector<std::string> args = {"almanac", "--time", "1980-04-11T06:00:00Z", "--body", "Moon,Sirius", "--json"};
  std::vector<std::string> preciseArgs = args;
  preciseArgs.push_back("--precise");
  const CliRun navigational = runCli(args);
  const CliRun precise = runCli(preciseArgs);
  ASSERT_EQ(navigational.status, 0) << navigational.err;
  ASSERT_EQ(precise.status, 0) << precise.err;
  const auto a = nlohmann::json::parse(navigational.out)["bodies"];
  const auto b = nlohmann::json::parse(precise.out)["bodies"];
  UtcInstant t;
  t.year = 1980;
  t.month = 4;
  t.day = 11;
  t.hour = 6;
  const AlmanacInstant core(timeScalesFor(t), AlmanacModel::precise);
  const BodyPosition moon = core.position(bodyIndexOf(BodyKind::moon));
  EXPECT_NEAR(b[0]["gha"].get<double>(), moon.gha, 1e-9);
  EXPECT_NEAR(b[0]["dec"].get<double>(), moon.dec, 1e-9);
  const double moved = std::hypot(angleDifference(a[0]["gha"], b[0]["gha"]) * std::cos(moon.dec / 57.29577951308232),
                                  a[0]["dec"].get<double>() - b[0]["dec"].get<double>()) * 60.0;
  EXPECT_GT(moved, 1e-5);
  EXPECT_LT(moved, 0.005);
  // A star moves by the nutation's difference alone, under 0.0001'.
  EXPECT_LT(std::fabs(angleDifference(a[1]["gha"], b[1]["gha"])) * 60.0, 1e-4);

  const CliRun pageNavigational = runCli({"almanac", "--date", "1980-04-11", "--csv"});
  const CliRun pagePrecise = runCli({"almanac", "--date", "1980-04-11", "--csv", "--precise"});
  ASSERT_EQ(pagePrecise.status, 0) << pagePrecise.err;
  EXPECT_NE(pageNavigational.out, pagePrecise.out);
  // The hour 06: the Moon's GHA (column 13) as --time --precise gives it,
  // to the interpolation's 0.001'.
  const std::vector<std::string> lines = splitLines(pagePrecise.out);
  ASSERT_GT(lines.size(), 7u);
  std::vector<std::string> cells;
  std::stringstream fields(lines[7]);
  for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
  ASSERT_EQ(cells.size(), 17u);
  EXPECT_EQ(cells[0], "1980-04-11T06:00:00Z");
  EXPECT_LT(std::fabs(angleDifference(std::stod(cells[12]), moon.gha)) * 60.0, 0.001);
}

TEST(CliAlmanac, TextListsEveryBodyWithinEightyColumns) {
  const CliRun run = runCli({"almanac", "--time", "2026-12-24T15:32:10Z"});
  ASSERT_EQ(run.status, 0) << run.err;
  expectPrintable(run.out);
  const std::vector<std::string> lines = splitLines(run.out);
  ASSERT_EQ(lines.size(), 5u + bodyCount);
  EXPECT_EQ(lines[0], "Almanac for 2026-12-24T15:32:10Z");
  for (const std::string& line : lines) EXPECT_LE(testing::textColumns(line), 80u) << line;
  EXPECT_EQ(lines[5].rfind("Aries", 0), 0u);
  EXPECT_EQ(lines[6].rfind("Sun", 0), 0u);
  EXPECT_EQ(lines[12].rfind(" 1 Alpheratz", 0), 0u);
  EXPECT_EQ(lines.back().rfind(" 0 Polaris", 0), 0u);
  // The Sun's line: GHA, Dec with its name, SD and HP in minutes.
  const BodyPosition sun = bodyPosition(findBody("Sun").bodyIndex, timeScalesFor(parseUtcTime("2026-12-24T15:32:10Z").utc));
  char gha[32];
  std::snprintf(gha, sizeof gha, "%d°%04.1f′", static_cast<int>(sun.gha), (sun.gha - std::floor(sun.gha)) * 60.0);
  EXPECT_NE(lines[6].find(gha), std::string::npos) << lines[6] << " has no " << gha;
  EXPECT_NE(lines[6].find("  S 23°"), std::string::npos) << lines[6];

  const CliRun decimal = runCli({"almanac", "--time", "2026-12-24T15:32:10Z", "--body", "sun", "--decimal"});
  ASSERT_EQ(decimal.status, 0) << decimal.err;
  char value[32];
  std::snprintf(value, sizeof value, "%.4f", sun.gha);
  EXPECT_NE(decimal.out.find(value), std::string::npos) << decimal.out;
  std::snprintf(value, sizeof value, "%+.4f", sun.dec);
  EXPECT_NE(decimal.out.find(value), std::string::npos) << decimal.out;
}

// The daily pages: every line within 80 columns, each hour 00 to 23 in
// both hourly sections, every star once, the passages.
TEST(CliAlmanac, DailyPagesFitEightyColumns) {
  for (const char* date : {"2026-12-24", "1900-01-01", "2100-12-31"}) {
    for (bool decimal : {false, true}) {
      SCOPED_TRACE(std::string(date) + (decimal ? " decimal" : ""));
      std::vector<std::string> args = {"almanac", "--date", date};
      if (decimal) args.push_back("--decimal");
      const CliRun run = runCli(args);
      ASSERT_EQ(run.status, 0) << run.err;
      expectPrintable(run.out);
      const std::vector<std::string> lines = splitLines(run.out);
      int hourLines = 0;
      for (const std::string& line : lines) {
        EXPECT_LE(testing::textColumns(line), 80u) << line;
        if (line.size() > 4 && line[0] == ' ' && std::isdigit(static_cast<unsigned char>(line[1])) &&
            std::isdigit(static_cast<unsigned char>(line[2])) && line[3] == ' ')
          ++hourLines;
      }
      EXPECT_EQ(hourLines, 48);
      for (const BodyInfo& body : bodyCatalogue()) {
        if (body.kind == BodyKind::star) {
          EXPECT_NE(run.out.find(std::string(body.name)), std::string::npos) << body.name;
        }
      }
      EXPECT_NE(run.out.find("Mer. pass."), std::string::npos);
      EXPECT_NE(run.out.find("Eqn. of time"), std::string::npos);
    }
  }
}

// The CSV: a header and 24 rows of 17 fields, each a number but the time;
// the row of 19h holds the published Moon GHA of the Nautical Almanac 2020
// for 2020-03-04 19h, 349°15.4' (Jeremy C on NavList; to its 0.1').
TEST(CliAlmanac, CsvHoldsTheHourlyValues) {
  const CliRun run = runCli({"almanac", "--date", "2020-03-04", "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  expectPrintable(run.out);
  std::vector<std::string> lines = splitLines(run.out);
  // The hourly values, then after a blank line the phenomena table.
  ASSERT_GT(lines.size(), 26u);
  EXPECT_TRUE(lines[25].empty());
  lines.resize(25);
  EXPECT_EQ(lines[0].rfind("utc,ghaAries,", 0), 0u);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields;
    std::stringstream row(lines[i]);
    for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 17u) << lines[i];
    const std::string hour = std::to_string(100 + i - 1).substr(1);
    EXPECT_EQ(fields[0], "2020-03-04T" + hour + ":00:00Z");
    if (i == 20) {
      double gha = 0.0;
      std::from_chars(fields[12].data(), fields[12].data() + fields[12].size(), gha);
      EXPECT_NEAR(angleDifference(gha, 349.0 + 15.4 / 60.0) * 60.0, 0.0, 0.1);
    }
  }
}

// Given DUT1 and ΔT are used and shown.
TEST(CliAlmanac, GivenDut1AndDeltaTAreUsed) {
  const CliRun run = runCli({"almanac", "--time", "2026-12-24T15:32:10Z", "--body", "Aries", "--dut1", "0.5",
                             "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json j = nlohmann::json::parse(run.out);
  EXPECT_DOUBLE_EQ(j["dut1Seconds"].get<double>(), 0.5);
  EXPECT_EQ(j["ut1"], "2026-12-24T15:32:10.500Z");
  EXPECT_NEAR(j["deltaTSeconds"].get<double>(), 69.184 - 0.5, 1e-9);
  const CliRun deltaT = runCli({"almanac", "--time", "2026-12-24T15:32:10Z", "--body", "Moon", "--delta-t", "70",
                                "--json"});
  ASSERT_EQ(deltaT.status, 0) << deltaT.err;
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(deltaT.out)["deltaTSeconds"].get<double>(), 70.0);
  EXPECT_NE(runCli({"almanac", "--date", "2026-12-24", "--dut1", "-0.2"}).out.find("DUT1 -0.200 s"), std::string::npos);
}

// The daily page never prints -0.0: a d that rounds to zero is +0.0 (on
// 2016-12-31 Saturn's and 2099-12-31 several bodies' d round to zero from
// below).
TEST(CliAlmanac, TheDailyPageHasNoMinusZero) {
  for (const char* date : {"2016-12-31", "2099-12-31", "1972-06-30"}) {
    SCOPED_TRACE(date);
    const CliRun run = runCli({"almanac", "--date", date});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("-0.0"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("-00m 00s"), std::string::npos) << run.out;
  }
}

// A refused value: one line on standard error naming the option and what
// was expected, status 2, nothing on standard output.
TEST(CliAlmanac, RefusedValuesNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* option;
  };
  const Case cases[] = {
      {{"almanac", "--time", "2026-12-24 15:32:10"}, "--time"},
      {{"almanac", "--time", "2026-12-24T15:32:10"}, "--time"},
      {{"almanac", "--time", "yesterday"}, "--time"},
      {{"almanac", "--time", "1899-12-31T12:00:00Z"}, "--time"},
      {{"almanac", "--time", "2101-01-01T00:00:00Z"}, "--time"},
      {{"almanac", "--date", "2101-01-01"}, "--date"},
      {{"almanac", "--date", "2026-02-30"}, "--date"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--body", "Siruis"}, "--body"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--body", ""}, "--body"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--body", "58"}, "--body"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--dut1", "abc"}, "--dut1"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--dut1", "nan"}, "--dut1"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--delta-t", "1e9"}, "--delta-t"},
      {{"almanac", "--time", "2026-12-24T15:32:10Z", "--csv"}, "--csv"},
      {{"almanac", "--date", "2026-12-24", "--json"}, "--json"},
      {{"almanac", "--date", "2026-12-24", "--body", "Sun"}, "--body"},
      {{"almanac", "--date", "2026-12-24", "--time", "2026-12-24T15:32:10Z"}, "--date"},
      {{"almanac"}, "--time"},
  };
  for (const Case& c : cases) {
    std::string command;
    for (const std::string& a : c.args) command += a + " ";
    SCOPED_TRACE(command);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty()) << run.out;
    ASSERT_EQ(splitLines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind(std::string("meridex almanac: ") + c.option, 0), 0u) << run.err;
    expectNoControlCharacters(run.err);
  }
  // The nearest names of an unknown body.
  EXPECT_NE(runCli({"almanac", "--time", "2026-12-24T15:32:10Z", "--body", "Betelgeuze"}).err.find("Betelgeuse"),
            std::string::npos);
  // A control character typed into a value is not written back.
  const CliRun control = runCli({"almanac", "--time", "2026\x1b[2J"});
  EXPECT_EQ(control.err.find('\x1b'), std::string::npos);
  // Nor a C1 control (CSI as two bytes of UTF-8): it is shown escaped.
  const CliRun c1 = runCli({"almanac", "--time", "2026-12-24T15:32:10Z", "--dut1", "0.1\xc2\x9b" "2J"});
  EXPECT_EQ(c1.err, "meridex almanac: --dut1: expected UT1 - UTC in seconds, -1000 to 1000, got \"0.1\\u009b2J\"\n");
}

// The built program: the subcommand from a shell, a page that cannot be
// written (status 1, one line), and --help.
TEST(CliAlmanac, BuiltProgramRunsTheSubcommand) {
  const char* binary = std::getenv("MERIDEX_BINARY");
  if (binary == nullptr) GTEST_SKIP() << "MERIDEX_BINARY is not set: run through ctest, which names the program";
  auto run = [&](const std::string& arguments, int& status) {
    FILE* pipe = popen((std::string("'") + binary + "' " + arguments).c_str(), "r");
    std::string text;
    if (pipe == nullptr) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    status = pclose(pipe);
    return text;
  };
  int status = -1;
  const std::string json = run("almanac --time 2026-12-24T15:32:10Z --body Sun --json", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(nlohmann::json::parse(json)["bodies"][0]["name"], "Sun");
  const std::string page = run("almanac --date 2026-12-24", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(page.rfind("2026 DECEMBER 24, THURSDAY", 0), 0u) << page.substr(0, 80);
  const std::string full = run("almanac --date 2026-12-24 2>&1 >/dev/full; echo status $?", status);
  EXPECT_NE(full.find("meridex almanac: cannot write the output"), std::string::npos) << full;
  EXPECT_NE(full.find("status 1"), std::string::npos) << full;
  const std::string refused = run("almanac --time 2026-12-24T15:32:10 2>&1; echo status $?", status);
  EXPECT_NE(refused.find("meridex almanac: --time: expected"), std::string::npos) << refused;
  EXPECT_NE(refused.find("status 2"), std::string::npos) << refused;
  const std::string help = run("almanac --help", status);
  EXPECT_EQ(status, 0);
  for (const char* option : {"--time", "--date", "--body", "--json", "--csv", "--decimal", "--dut1", "--delta-t", "--days"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace meridex::cli
