// `meridex plan`'s words of time and its other outputs: the 24 hours after
// a time, the DR given for its own time, a passage of days, the CSV, the
// sky plot read back as XML, the daylight rule and the Sun and Moon in the
// JSON, the planets' magnitudes of the day and the good lunars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/almanac/Illumination.h"
#include "nav/time/Time.h"
#include "tests/support/CliRun.h"
#include "tests/support/XmlReader.h"

namespace meridex::cli {
namespace {

namespace fs = std::filesystem;
using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;

const std::vector<std::string> dr = {"plan", "--lat", "41 30 N", "--lon", "70 40 W"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

nlohmann::json jsonOf(const std::vector<std::string>& args) {
  const CliRun run = runCli(with(args, {"--json"}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  return nlohmann::json::parse(run.out);
}

// Seconds between two ISO 8601 UTC times of the plan ("...T11:00:41Z").
double secondsFrom(const std::string& from, const std::string& to) {
  const TimeScales a = timeScalesFor(parseUtcTime(from).utc);
  const TimeScales b = timeScalesFor(parseUtcTime(to).utc);
  return ((b.ut1Jd1 - a.ut1Jd1) + (b.ut1Jd2 - a.ut1Jd2)) * 86400;
}

// --after: the events of the 24 hours from the time, each after it; the
// moonrise after 21:00 zone time is the one the next day's plan gives.
TEST(CliPlanTimeWords, AfterGivesTheNextEvents) {
  const nlohmann::json after = jsonOf(with(dr, {"--after", "2026-12-24T21:00-05:00"}));
  EXPECT_TRUE(after["date"].is_null());
  EXPECT_EQ(after["dayStart"], "2026-12-25T02:00:00Z");
  for (const auto& [key, value] : after["events"].items()) {
    if (!value.is_string()) continue;
    SCOPED_TRACE(key);
    const double s = secondsFrom("2026-12-25T02:00:00Z", value.get<std::string>());
    EXPECT_GE(s, 0);
    EXPECT_LE(s, 86400);
  }
  const nlohmann::json nextDay = jsonOf(with(dr, {"--date", "2026-12-25", "--zone", "-5"}));
  ASSERT_TRUE(after["events"]["moonrise"].is_string());
  EXPECT_NEAR(secondsFrom(nextDay["events"]["moonrise"], after["events"]["moonrise"]), 0, 1.0);
  const CliRun text = runCli(with(dr, {"--after", "2026-12-24T21:00-05:00"}));
  EXPECT_EQ(splitLines(text.out)[0], "Plan for the 24 hours from 2026-12-25 02:00:00 UT, 21:00:00 ZD +5");
}

// --dr-time: the DR given holds then. Due north at 10 knots, given at
// 11:00 UT, six hours after the day's 05:00 UT start: the DR at the start
// lies 60 miles, one degree, to the south.
TEST(CliPlanTimeWords, TheDrHoldsAtItsTime) {
  const nlohmann::json j = jsonOf(with(dr, {"--date", "2026-12-24", "--course", "000", "--speed", "10", "--dr-time",
                                            "2026-12-24T11:00Z"}));
  EXPECT_NEAR(j["dr"]["latitude"].get<double>(), 40.5, 1e-9);
  EXPECT_NEAR(j["dr"]["given"]["latitude"].get<double>(), 41.5, 1e-12);
  EXPECT_EQ(j["dr"]["given"]["time"], "2026-12-24T11:00:00Z");
  // The morning list, 27 minutes after 11:00 UT, is 4.5 miles north of it.
  const nlohmann::json& morning = j["twilights"][0];
  const double hours = secondsFrom("2026-12-24T11:00:00Z", morning["time"]) / 3600;
  EXPECT_NEAR(morning["latitude"].get<double>(), 41.5 + 10 * hours / 60, 1e-6);
  // Given at the start, the DR is the one given.
  const nlohmann::json same = jsonOf(with(dr, {"--date", "2026-12-24", "--course", "000", "--speed", "10",
                                               "--dr-time", "2026-12-24T05:00Z"}));
  EXPECT_NEAR(same["dr"]["latitude"].get<double>(), 41.5, 1e-12);
}

// --days: one plan a day, the DR run on 24 hours a day; due east at 12
// knots on the parallel of 41 30 N.
TEST(CliPlanTimeWords, APassageIsOnePlanADay) {
  const nlohmann::json j =
      jsonOf(with(dr, {"--date", "2026-12-24", "--days", "3", "--course", "090", "--speed", "12"}));
  ASSERT_EQ(j["days"].size(), 3u);
  const char* dates[] = {"2026-12-24", "2026-12-25", "2026-12-26"};
  const double perDay = 12 * 24 / 60.0 / std::cos(41.5 * M_PI / 180);
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const nlohmann::json& day = j["days"][k];
    EXPECT_EQ(day["date"], dates[k]);
    EXPECT_NEAR(day["dr"]["latitude"].get<double>(), 41.5, 1e-9);
    EXPECT_NEAR(day["dr"]["longitude"].get<double>(), -(70 + 40.0 / 60) + perDay * static_cast<double>(k), 1e-6);
    EXPECT_EQ(day["twilights"].size(), 2u);
  }
  const CliRun text = runCli(with(dr, {"--date", "2026-12-24", "--days", "2"}));
  const std::vector<std::string> lines = splitLines(text.out);
  int heads = 0;
  for (const std::string& line : lines) heads += line.rfind("Plan for ", 0) == 0;
  EXPECT_EQ(heads, 2);
}

TEST(CliPlanTimeWords, RefusedWordsAreOneLineWithStatusTwo) {
  struct Case {
    std::vector<std::string> more;
    const char* expected;
  };
  const Case cases[] = {
      {{"--date", "2026-12-24", "--days", "367"}, "--days: expected a whole number of days, 1 to 366, got \"367\""},
      {{"--date", "2026-12-24", "--days", "0"}, "--days: expected a whole number of days, 1 to 366, got \"0\""},
      {{"--date", "2026-12-24", "--days", "2.5"}, "--days: expected a whole number of days, 1 to 366, got \"2.5\""},
      {{"--time", "2026-12-24T22:00Z", "--days", "2"}, "--days: only with --date (one plan a day from that date)"},
      {{"--date", "2026-12-24", "--after", "2026-12-24T21:00Z"},
       "--after: not with --date (--after plans the 24 hours from that time)"},
      {{"--after", "2100-12-31T12:00Z"},
       "--after: the 24 hours from it, with the hours either side the plan needs, run outside the almanac's "
       "years 1900 to 2100, got \"2100-12-31T12:00Z\""},
      {{"--date", "2026-12-24", "--dr-time", "2026-12-27T05:00Z"},
       "--dr-time: expected a time within 48 hours of the plan's start, 2026-12-24T05:00:00Z, got "
       "\"2026-12-27T05:00Z\""},
      {{"--time", "2026-12-24T22:00Z", "--dr-time", "2026-12-24T22:00Z"},
       "--dr-time: not with --time, which lists the bodies at the DR at that instant"},
      {{"--date", "2026-12-24", "--csv", "--json"}, "--csv: not with --json"},
      {{"--date", "2100-12-01", "--days", "40"},
       "--days: the passage's last day runs outside the almanac's years 1900 to 2100, got \"40\""},
      {{"--date", "2026-12-24", "--days", "366", "--course", "000", "--speed", "60"},
       "--days: on this course the DR comes within 0.01\xC2\xB0 of a pole within the passage, got \"366\""},
  };
  for (const Case& c : cases) {
    const CliRun run = runCli(with(dr, c.more));
    SCOPED_TRACE(c.more.back());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("meridex plan: ") + c.expected + "\n");
  }
}

// --csv: the header, one row per event and per listed body, nine columns,
// the events' times and the bodies' Hc as the JSON has them.
// --csv: one row per event, per listed body and per lunar by day, each at
// the time and values of the JSON (2026-12-16, near the first quarter,
// has lunars of the Sun in the afternoon).
TEST(CliPlanOutputs, CsvRowsForASpreadsheet) {
  for (const char* date : {"2026-12-24", "2026-12-16"}) {
    SCOPED_TRACE(date);
    const std::vector<std::string> args = with(dr, {"--date", date, "--zone", "-5"});
    const CliRun run = runCli(with(args, {"--csv"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = jsonOf(args);
    const std::vector<std::string> rows = splitLines(run.out);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "date,kind,name,status,ut,zoneTime,hc,zn,magnitude,distance,secondsPerTenthMinute");
    std::size_t events = 0, bodies = 0, lunars = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      std::vector<std::string> cells;
      std::stringstream row(rows[i]);
      for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
      if (!rows[i].empty() && rows[i].back() == ',') cells.push_back("");
      ASSERT_EQ(cells.size(), 11u) << rows[i];
      EXPECT_EQ(cells[0], date);
      if (cells[1] == "event") {
        ++events;
        EXPECT_EQ(cells[4], j["events"][cells[2]].get<std::string>()) << rows[i];
        continue;
      }
      double hc = 0;
      std::from_chars(cells[6].data(), cells[6].data() + cells[6].size(), hc);
      if (cells[1] == "lunar") {
        ASSERT_LT(lunars, j["lunars"].size());
        const nlohmann::json& l = j["lunars"][lunars++];
        EXPECT_EQ(cells[2], l["name"].get<std::string>());
        EXPECT_EQ(cells[4], l["time"].get<std::string>());
        EXPECT_NEAR(hc, l["bodyAltitude"].get<double>(), 1e-4);
        double distance = 0;
        std::from_chars(cells[9].data(), cells[9].data() + cells[9].size(), distance);
        EXPECT_NEAR(distance, l["distance"].get<double>(), 1e-4);
        continue;
      }
      ++bodies;
      const nlohmann::json& list = j["twilights"][cells[1] == "morning" ? 0 : 1];
      EXPECT_EQ(cells[4], list["time"].get<std::string>());
      if (cells[2] == "Sun") {
        EXPECT_EQ(cells[3], "outsideLimits");
        EXPECT_NEAR(hc, list["sun"]["hc"].get<double>(), 1e-4);
      }
    }
    EXPECT_EQ(events, 9u);
    EXPECT_EQ(lunars, j["lunars"].size());
    // Every body within the limits of both lists, and the Sun and Moon of
    // each where they are outside them.
    std::size_t listed = 0;
    for (const nlohmann::json& list : j["twilights"]) {
      listed += list["bodies"].size();
      for (const char* body : {"sun", "moon"}) listed += list[body]["withinLimits"].get<bool>() ? 0 : 1;
    }
    EXPECT_EQ(bodies, listed);
  }
}

double number(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// --svg: the evening twilight's sky, read back as XML: every body of the
// list (the Sun and the Moon too) at the Hc and Zn of the JSON, the best
// four ringed; a file that cannot be written is an error.
TEST(CliPlanOutputs, TheSkyPlotOfTheEveningList) {
  const fs::path file = fs::path(::testing::TempDir()) / "plan27-sky.svg";
  fs::remove(file);
  const std::vector<std::string> args = with(dr, {"--date", "2026-12-24"});
  const CliRun run = runCli(with(args, {"--svg", file.string()}));
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(file);
  std::stringstream svg;
  svg << in.rdbuf();
  meridex::testing::XmlReader xml;
  xml.read(svg.str());
  ASSERT_EQ(xml.error, "");
  const nlohmann::json evening = jsonOf(args)["twilights"][1];
  std::set<std::string> expected = {"Sun", "Moon"};
  for (const nlohmann::json& b : evening["bodies"]) expected.insert(b["name"].get<std::string>());
  std::set<std::string> drawn;
  int best = 0;
  for (std::size_t i = 0; i < xml.elements.size(); ++i) {
    const meridex::testing::Element& g = xml.elements[i];
    if (!g.attrs.count("class") || g.attrs.at("class") != "body") continue;
    const std::string name = g.attrs.at("data-name");
    drawn.insert(name);
    const nlohmann::json* entry = nullptr;
    if (name == "Sun") entry = &evening["sun"];
    if (name == "Moon") entry = &evening["moon"];
    for (const nlohmann::json& b : evening["bodies"]) {
      if (b["name"] == name) entry = &b;
    }
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_NEAR(number(g.attrs.at("data-hc")), (*entry)["hc"].get<double>(), 0.01) << name;
    EXPECT_NEAR(number(g.attrs.at("data-zn")), (*entry)["zn"].get<double>(), 0.01) << name;
    for (std::size_t k = i + 1; k < xml.elements.size() && xml.elements[k].parent == static_cast<int>(i); ++k) {
      if (xml.elements[k].attrs.count("class") && xml.elements[k].attrs.at("class") == "best") ++best;
    }
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(best, 4);
  EXPECT_NE(svg.str().find("Evening twilight sights, 2026-12-24"), std::string::npos);

  const fs::path missing = fs::path(::testing::TempDir()) / "plan27-no-such-folder" / "sky.svg";
  const CliRun refused = runCli(with(args, {"--svg", missing.string()}));
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("meridex plan: --svg: cannot write ", 0), 0u) << refused.err;
  EXPECT_FALSE(fs::exists(missing));
}

// By day: the Sun is up, the stars are left out unless asked for, Venus
// and Jupiter stay; the Sun and Moon have their own keys.
TEST(CliPlanOutputs, DaylightAndTheSunAndMoonInTheJson) {
  const std::vector<std::string> noon = with(dr, {"--time", "2026-12-24T17:00:00Z"});
  const nlohmann::json day = jsonOf(noon);
  EXPECT_TRUE(day["daylight"].get<bool>());
  EXPECT_NEAR(day["sun"]["hc"].get<double>(), day["sunAltitude"].get<double>(), 1e-12);
  EXPECT_TRUE(day["moon"]["hc"].is_number());
  EXPECT_LT(day["moon"]["hc"].get<double>(), day["moon"]["geocentricHc"].get<double>());
  for (const nlohmann::json& b : day["bodies"]) {
    const std::string name = b["name"];
    EXPECT_TRUE(name == "Sun" || name == "Moon" || name == "Venus" || name == "Jupiter") << name;
  }
  const CliRun text = runCli(noon);
  EXPECT_NE(text.out.find("  Daylight: the Sun is up;"), std::string::npos) << text.out;
  const nlohmann::json asked = jsonOf(with(noon, {"--stars-in-daylight"}));
  bool star = false;
  for (const nlohmann::json& b : asked["bodies"]) star = star || b["kind"] == "star";
  EXPECT_TRUE(star);
  const nlohmann::json twilight = jsonOf(with(dr, {"--date", "2026-12-24"}))["twilights"][0];
  EXPECT_FALSE(twilight["daylight"].get<bool>());
  EXPECT_LT(twilight["sun"]["hc"].get<double>(), 0);
  EXPECT_FALSE(twilight["sun"]["withinLimits"].get<bool>());
  EXPECT_TRUE(twilight["moon"]["ageDays"].is_number());
}

// The planets' magnitudes are those of the day: Mars in the morning list of
// 2026-12-24 has planetLight's magnitude at the list's instant, not the
// catalogue's -2.0 of an opposition.
TEST(CliPlanOutputs, ThePlanetsMagnitudesOfTheDay) {
  const nlohmann::json morning = jsonOf(with(dr, {"--date", "2026-12-24"}))["twilights"][0];
  const TimeScales scales = timeScalesFor(parseUtcTime(morning["time"].get<std::string>()).utc);
  bool found = false;
  for (const nlohmann::json& b : morning["bodies"]) {
    if (b["name"] != "Mars") continue;
    found = true;
    // The list's time is printed to the second: Mars's light changes far
    // less than 1e-6 of a magnitude in that.
    EXPECT_NEAR(b["magnitude"].get<double>(), planetLight(BodyKind::mars, scales).magnitude, 1e-6);
    EXPECT_GT(std::fabs(b["magnitude"].get<double>() - -2.0), 0.5);
  }
  EXPECT_TRUE(found);
}

// The good lunars: each distance moves at its printed rate (the lists ten
// minutes apart, worked by the almanac again), and the seconds of time
// per 0.1' are 360 / |rate|.
TEST(CliPlanOutputs, TheLunarsMoveAtTheirRates) {
  const nlohmann::json a = jsonOf(with(dr, {"--time", "2026-12-24T11:27:00Z"}));
  const nlohmann::json b = jsonOf(with(dr, {"--time", "2026-12-24T11:37:00Z"}));
  ASSERT_GE(a["lunars"].size(), 3u);
  for (const nlohmann::json& l : a["lunars"]) {
    SCOPED_TRACE(l["name"].get<std::string>());
    const double rate = l["rateMinutesPerHour"];
    EXPECT_NEAR(l["secondsPerTenthMinute"].get<double>(), 360 / std::fabs(rate), 1e-9);
    EXPECT_LE(l["secondsPerTenthMinute"].get<double>(), 20);
    const double distance = l["distance"];
    EXPECT_GE(distance, 15);
    EXPECT_LE(distance, 120);
    for (const nlohmann::json& later : b["lunars"]) {
      if (later["name"] != l["name"]) continue;
      EXPECT_NEAR((later["distance"].get<double>() - distance) * 60, rate / 6, 0.05);
    }
  }
}

// A text's box on the plot, from its place, anchor and font size: a
// character taken as 0.55 of the size wide (DejaVu Sans's letters and
// digits average about that), the size tall above the baseline.
struct TextBox {
  std::string text;
  double left, top, right, bottom;
};

TextBox boxOf(const meridex::testing::Element& e) {
  std::size_t characters = 0;
  for (unsigned char c : e.text) characters += (c & 0xC0) != 0x80;
  const double size = number(e.attrs.at("font-size"));
  const double w = 0.55 * size * static_cast<double>(characters);
  const double x = number(e.attrs.at("x"));
  const double y = number(e.attrs.at("y"));
  const std::string anchor = e.attrs.count("text-anchor") ? e.attrs.at("text-anchor") : "start";
  const double left = anchor == "middle" ? x - w / 2 : anchor == "end" ? x - w : x;
  return {e.text, left, y - size, left + w, y + 0.2 * size};
}

bool overlap(const TextBox& a, const TextBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// --svg at a few instants, the evening of 2026-12-24 among them (its Moon
// on the rim just below the horizon at 055 degrees, beside the 060 mark):
// no body's label meets an azimuth mark or another label.
TEST(CliPlanOutputs, TheSkyPlotsLabelsStandClear) {
  const std::vector<std::vector<std::string>> runs = {
      {"--date", "2026-12-24"},
      {"--date", "2026-12-16"},
      {"--time", "2026-12-24T11:20:00Z"},
      {"--time", "2026-12-24T17:00:00Z", "--stars-in-daylight", "--min", "0", "--max", "90"},
      {"--date", "2031-07-02", "--min", "5", "--max", "85"},
  };
  int plots = 0;
  for (const std::vector<std::string>& more : runs) {
    SCOPED_TRACE(more[1]);
    const fs::path file = fs::path(::testing::TempDir()) / ("plan27b-labels-" + std::to_string(plots++) + ".svg");
    const CliRun run = runCli(with(with(dr, more), {"--svg", file.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(file);
    std::stringstream svg;
    svg << in.rdbuf();
    meridex::testing::XmlReader xml;
    xml.read(svg.str());
    ASSERT_EQ(xml.error, "");
    std::vector<TextBox> labels, marks;
    for (const meridex::testing::Element& e : xml.elements) {
      if (e.name != "text" || !e.attrs.count("class")) continue;
      if (e.attrs.at("class") == "label") labels.push_back(boxOf(e));
      if (e.attrs.at("class") == "azimuth") marks.push_back(boxOf(e));
    }
    EXPECT_EQ(marks.size(), 12u);
    EXPECT_GT(labels.size(), 5u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      for (const TextBox& m : marks) EXPECT_FALSE(overlap(labels[i], m)) << labels[i].text << " on " << m.text;
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(overlap(labels[i], labels[j])) << labels[i].text << " on " << labels[j].text;
      }
    }
    fs::remove(file);
  }
}

// Every line of the new outputs within 80 columns, in UTF-8 and in ASCII.
TEST(CliPlanOutputs, EveryLineFitsEightyColumns) {
  const std::vector<std::vector<std::string>> runs = {
      with(dr, {"--after", "2026-12-24T21:00-05:00", "--course", "045", "--speed", "12", "--dr-time",
                "2026-12-25T06:00Z"}),
      with(dr, {"--date", "2026-12-24", "--days", "3", "--zone", "-5"}),
      with(dr, {"--date", "2026-12-16", "--zone", "+5:30"}),
      with(dr, {"--time", "2026-12-24T17:00:00Z"}),
      with(dr, {"--time", "2026-12-24T17:00:00Z", "--stars-in-daylight", "--min", "5", "--max", "85"}),
      {"plan", "--lat", "89 S", "--lon", "179 59 W", "--date", "2026-06-21"},
  };
  for (const std::vector<std::string>& args : runs) {
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : splitLines(run.out)) {
      std::size_t shown = 0;
      for (unsigned char c : line) shown += (c & 0xC0) != 0x80;
      EXPECT_LE(shown, 80u) << line;
    }
  }
}

}  // namespace
}  // namespace meridex::cli
