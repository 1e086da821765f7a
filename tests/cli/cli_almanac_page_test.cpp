// `meridex almanac --date`: the right-hand page's table of twilight,
// sunrise, sunset, moonrise and moonset against published values and
// against `meridex plan` at the same latitude; the planets' magnitudes and
// the Moon's age as the core gives them; several days in one run; the CSV
// of every table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Almanac.h"
#include "nav/almanac/Illumination.h"
#include "nav/plan/PhenomenaTable.h"
#include "report/AlmanacReport.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;

// The columns of the table's events, in its order.
enum Event { nauticalMorning, civilMorning, sunrise, sunset, civilEvening, nauticalEvening, moonrise, moonset };

// The cell of an event in the table's row for a latitude ("N 40", "   0",
// "S 60"): the 5 columns from column 6 + 7 event.
std::string cellOf(const std::string& page, const std::string& latitude, Event event) {
  for (const std::string& line : splitLines(page)) {
    if (line.rfind(latitude + "  ", 0) != 0 || line.size() < 8) continue;
    // Count columns, not bytes: the boxes are three bytes of UTF-8.
    std::string cell;
    std::size_t column = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      const std::size_t at = column;
      if ((c & 0xC0) != 0x80) ++column;
      if (at + ((c & 0xC0) == 0x80 ? 1 : 0) >= 6 + 7 * static_cast<std::size_t>(event) &&
          at < 11 + 7 * static_cast<std::size_t>(event) + ((c & 0xC0) == 0x80 ? 1 : 0))
        cell += line[i];
    }
    while (!cell.empty() && cell.back() == ' ') cell.pop_back();
    while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
    return cell;
  }
  ADD_FAILURE() << "no row " << latitude;
  return "";
}

int minutesOf(const std::string& cell) {
  if (cell.size() != 5 || cell[2] != ' ') return -1;
  return std::stoi(cell.substr(0, 2)) * 60 + std::stoi(cell.substr(3, 2));
}

// Published values, to their minute: the Nautical Almanac 2006, 8 May,
// sunset 18 42 at N 30 and 18 26 at N 20 (as quoted on the Starpath
// classroom forum, 2009-05-08); Astronomy Answers (aa.quae.nl), "The
// Position of the Sun: Tables", sunrise on 2002-01-01 at the meridian: 07 22
// at N 40, 05 02 at S 30.
TEST(AlmanacPage, PhenomenaAgainstPublishedTables) {
  struct Case {
    const char* date;
    const char* latitude;
    Event event;
    int published;
  };
  const Case cases[] = {{"2006-05-08", "N 30", sunset, 18 * 60 + 42},
                        {"2006-05-08", "N 20", sunset, 18 * 60 + 26},
                        {"2002-01-01", "N 40", sunrise, 7 * 60 + 22},
                        {"2002-01-01", "S 30", sunrise, 5 * 60 + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.latitude);
    const CliRun run = runCli({"almanac", "--date", c.date});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(minutesOf(cellOf(run.out, c.latitude, c.event)), c.published, 1);
  }
}

// The page and `meridex plan` at rest on the Greenwich meridian give the
// same minute for every event (the plan prints to the second).
TEST(AlmanacPage, PhenomenaAgreeWithThePlan) {
  struct Latitude {
    const char* row;
    const char* lat;
  };
  const Latitude latitudes[] = {{"N 40", "40 N"}, {"S 35", "35 S"}, {"N 60", "60 N"}};
  const struct {
    const char* planWords;
    Event event;
  } events[] = {{"Nautical twilight, morning", nauticalMorning}, {"Civil twilight, morning", civilMorning},
                {"Sunrise", sunrise},
                {"Sunset", sunset},
                {"Civil twilight, evening", civilEvening},
                {"Nautical twilight, evening", nauticalEvening},
                {"Moonrise", moonrise},
                {"Moonset", moonset}};
  const CliRun page = runCli({"almanac", "--date", "2026-03-20"});
  ASSERT_EQ(page.status, 0) << page.err;
  for (const Latitude& l : latitudes) {
    const CliRun plan = runCli({"plan", "--date", "2026-03-20", "--lat", l.lat, "--lon", "0 E"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    for (const auto& e : events) {
      SCOPED_TRACE(std::string(l.row) + " " + e.planWords);
      int planned = -1;
      for (const std::string& line : splitLines(plan.out)) {
        if (line.rfind(e.planWords, 0) != 0 || line.size() < 28) continue;
        if (line.find(" UT") == std::string::npos) continue;
        const std::size_t at = line.find("2026-03-20 ");
        if (at == std::string::npos) continue;
        const int h = std::stoi(line.substr(at + 11, 2));
        const int m = std::stoi(line.substr(at + 14, 2));
        const int s = std::stoi(line.substr(at + 17, 2));
        planned = static_cast<int>(std::lround((h * 3600 + m * 60 + s) / 60.0));
      }
      ASSERT_GE(planned, 0) << plan.out;
      EXPECT_NEAR(minutesOf(cellOf(page.out, l.row, e.event)), planned, 1);
    }
  }
}

// The book's marks: the midnight Sun and the polar night at N 72, twilight
// all night at N 60 in June; their ASCII stand-ins.
TEST(AlmanacPage, MarksOfTheHighLatitudes) {
  const CliRun june = runCli({"almanac", "--date", "2026-06-21"});
  ASSERT_EQ(june.status, 0);
  EXPECT_EQ(cellOf(june.out, "N 72", sunrise), "\u25a1");
  EXPECT_EQ(cellOf(june.out, "N 72", nauticalMorning), "\u25a1");
  EXPECT_EQ(cellOf(june.out, "N 60", nauticalMorning), "////");
  EXPECT_EQ(cellOf(june.out, "N 60", nauticalEvening), "////");
  const CliRun december = runCli({"almanac", "--date", "2026-12-21"});
  EXPECT_EQ(cellOf(december.out, "N 72", sunrise), "\u25a0");
  EXPECT_EQ(cellOf(december.out, "N 72", sunset), "\u25a0");
  EXPECT_EQ(cellOf(december.out, "S 60", nauticalMorning), "////");

  UtcInstant date;
  date.year = 2026;
  date.month = 6;
  date.day = 21;
  const PhenomenaTable table = phenomenaTable(date);
  report::Notation ascii;
  ascii.charset = report::Charset::ascii;
  std::string text;
  for (const std::string& line : report::phenomenaLines(table, ascii)) {
    EXPECT_LE(line.size(), 80u) << line;
    for (unsigned char c : line) EXPECT_LT(c, 0x80) << line;
    text += line + "\n";
  }
  EXPECT_EQ(cellOf(text, "N 72", sunrise), "[ ]");
  date.month = 12;
  text.clear();
  for (const std::string& line : report::phenomenaLines(phenomenaTable(date), ascii)) text += line + "\n";
  EXPECT_EQ(cellOf(text, "N 72", sunset), "[#]");
}

// The magnitudes in the planets' column heads and the Moon's age and
// fraction lit are the core's at 12h UT of the day.
TEST(AlmanacPage, MagnitudesAndTheMoonsAgeAreTheCoresOfTheDay) {
  for (const char* date : {"2026-03-20", "2020-10-13"}) {
    SCOPED_TRACE(date);
    const CliRun run = runCli({"almanac", "--date", date});
    ASSERT_EQ(run.status, 0) << run.err;
    const ParsedTime day = parseUtcDate(date);
    UtcInstant noon = day.utc;
    noon.hour = 12;
    const TimeScales scales = timeScalesFor(noon);
    const struct {
      const char* head;
      BodyKind kind;
    } planets[] = {{"VENUS ", BodyKind::venus}, {"MARS ", BodyKind::mars}, {"JUPITER ", BodyKind::jupiter},
                   {"SATURN ", BodyKind::saturn}};
    for (const auto& p : planets) {
      const std::size_t at = run.out.find(p.head);
      ASSERT_NE(at, std::string::npos) << p.head;
      const double printed = std::stod(run.out.substr(at + std::string(p.head).size(), 4));
      EXPECT_NEAR(printed, planetLight(p.kind, scales).magnitude, 0.051) << p.head;
    }
    const MoonIllumination moon = moonIllumination(scales);
    const std::size_t age = run.out.find("age ");
    ASSERT_NE(age, std::string::npos);
    std::istringstream words(run.out.substr(age + 4));
    double days = 0;
    std::string unit, percent, sense;
    words >> days >> unit >> percent >> sense;
    EXPECT_NEAR(days, moon.ageDays, 0.051);
    EXPECT_NEAR(std::stod(percent), moon.illuminatedFraction * 100.0, 0.51);
    EXPECT_EQ(sense, moon.waxing ? "waxing" : "waning");
  }
}

// --days 3: the book's three days, each the page of its own date, in order,
// within 80 columns; the limits refused with the option named.
TEST(AlmanacPage, SeveralDaysInOrder) {
  const CliRun three = runCli({"almanac", "--date", "2026-12-30", "--days", "3"});
  ASSERT_EQ(three.status, 0) << three.err;
  std::string alone;
  for (const char* date : {"2026-12-30", "2026-12-31", "2027-01-01"}) {
    if (!alone.empty()) alone += "\n";
    alone += runCli({"almanac", "--date", date}).out;
  }
  EXPECT_EQ(three.out, alone);
  for (const std::string& line : splitLines(three.out)) EXPECT_LE(testing::textColumns(line), 80u) << line;

  const std::vector<std::vector<std::string>> refused = {
      {"almanac", "--date", "2026-12-30", "--days", "0"},
      {"almanac", "--date", "2026-12-30", "--days", "367"},
      {"almanac", "--date", "2026-12-30", "--days", "3x"},
      {"almanac", "--date", "2100-12-30", "--days", "3"},
      {"almanac", "--time", "2026-12-24T15:32:10Z", "--days", "3"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args[4]);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    ASSERT_EQ(splitLines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(run.err.rfind("meridex almanac: --days", 0), 0u) << run.err;
  }
  EXPECT_NE(runCli({"almanac", "--date", "2100-12-30", "--days", "3"}).err.find("2101-01-01"), std::string::npos);
}

// The CSV of two days: the hourly values (one header, 48 rows), a blank
// line, then the phenomena table, one row a day, latitude and event, each
// occurring event the page's minute, then after a blank line the stars.
TEST(AlmanacPage, CsvOfEveryTable) {
  const CliRun csv = runCli({"almanac", "--date", "2026-03-20", "--days", "2", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = splitLines(csv.out);
  ASSERT_GT(lines.size(), 50u);
  EXPECT_EQ(lines[0].rfind("utc,ghaAries,", 0), 0u);
  EXPECT_EQ(lines[48].rfind("2026-03-21T23:00:00Z,", 0), 0u);
  EXPECT_TRUE(lines[49].empty());
  EXPECT_EQ(lines[50], "date,latitude,event,status,utc");
  const std::size_t starsAt = 51u + 2 * phenomenaLatitudes.size() * 8;
  ASSERT_EQ(lines.size(), starsAt + 2 + 2 * 58);
  EXPECT_TRUE(lines[starsAt].empty());
  const CliRun page = runCli({"almanac", "--date", "2026-03-20"});
  bool seen = false;
  for (std::size_t i = 51; i < starsAt; ++i) {
    if (lines[i].rfind("2026-03-20,-35,sunset,occurs,2026-03-20T", 0) != 0) continue;
    seen = true;
    const std::string time = lines[i].substr(lines[i].size() - 9, 8);
    const int seconds = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
                        std::stoi(time.substr(6, 2));
    EXPECT_EQ(static_cast<int>(std::lround(seconds / 60.0)), minutesOf(cellOf(page.out, "S 35", sunset)));
  }
  EXPECT_TRUE(seen);
}

// The CSV's stars read back: a header, then 58 rows a day (the stars 1 to
// 57, then Polaris), each name the almanac's for its number, and its SHA
// and declination those of `almanac --time` at 12h UT of its day.
TEST(AlmanacPage, CsvStarsReadBackAsTheInstantGivesThem) {
  const CliRun csv = runCli({"almanac", "--date", "2026-06-21", "--days", "2", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = splitLines(csv.out);
  const auto header = std::find(lines.begin(), lines.end(), "date,number,name,sha,dec");
  ASSERT_NE(header, lines.end());
  ASSERT_TRUE((header - 1)->empty());
  ASSERT_EQ(lines.end() - header, 1 + 2 * 58);
  int row = 0;
  for (auto line = header + 1; line != lines.end(); ++line, ++row) {
    SCOPED_TRACE(*line);
    std::vector<std::string> cells;
    std::stringstream fields(*line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], row < 58 ? "2026-06-21" : "2026-06-22");
    const int number = std::stoi(cells[1]);
    EXPECT_EQ(number, (row % 58 + 1) % 58);  // 1 to 57, then Polaris 0
    const BodyLookup found = findBody(cells[2]);
    ASSERT_EQ(found.status, BodyLookupStatus::found);
    EXPECT_EQ(found.bodyIndex, starIndex(number));
    if (row % 29 != 0) continue;  // a few of them against the instant
    const CliRun instant =
        runCli({"almanac", "--time", cells[0] + "T12:00:00Z", "--body", cells[1], "--json"});
    ASSERT_EQ(instant.status, 0) << instant.err;
    const nlohmann::json body = nlohmann::json::parse(instant.out)["bodies"][0];
    EXPECT_NEAR(std::stod(cells[3]), body["sha"].get<double>(), 5e-7);
    EXPECT_NEAR(std::stod(cells[4]), body["dec"].get<double>(), 5e-7);
  }
}

// Every `meridex almanac --date` example of the README and the manual page
// runs as written (its output redirection left off) and warns of nothing.
TEST(AlmanacPage, ExamplesOfTheReadmeAndManualPageRun) {
  int examples = 0;
  for (const char* file : {"README.md", "docs/meridex.1"}) {
    std::ifstream in(std::filesystem::path(MERIDEX_SOURCE_DIR) / file);
    ASSERT_TRUE(in) << file;
    for (std::string line; std::getline(in, line);) {
      std::string text;
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') continue;  // roff's \-
        text += line[i];
      }
      const std::size_t at = text.find("meridex almanac --date");
      // A command line of an example, not a mention in the text.
      if (at == std::string::npos || at != text.find_first_not_of(' ')) continue;
      std::istringstream words(text.substr(at + 8));
      std::vector<std::string> args;
      for (std::string word; words >> word;) {
        if (word == ">" || word == "#") break;
        args.push_back(word);
      }
      SCOPED_TRACE(std::string(file) + ": " + text);
      const CliRun run = runCli(args);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(run.err.empty()) << run.err;
      ++examples;
    }
  }
  EXPECT_GE(examples, 4);
}

}  // namespace
}  // namespace meridex::cli
