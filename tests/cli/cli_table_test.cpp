// `meridex table`: the CSV rows hold the values of computeTableLogs, and a
// listed page is the page the console shows for the same degree, every row
// of it, also those that scroll away on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "program/shell/ProgramState.h"
#include "nav/table/AgetonLogs.h"
#include "program/commands/TableCommands.h"
#include "program/commands/TablePages.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Session.h"
#include "tests/support/CliRun.h"

namespace meridex::testing {
namespace {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

// Checks every data row of a CSV against computeTableLogs under the
// settings: the minutes run from 0 by the increment within each degree,
// 90°00' ends the table, and A and B read back as the very doubles.
void expectCsvRows(const std::vector<std::string>& lines, const TableSettings& settings,
                   double incrementMinutes, std::size_t rowsPerDegree) {
  ASSERT_EQ(lines.size(), 1 + 90 * rowsPerDegree + 1);
  EXPECT_EQ(lines[0], "degrees,minutes,A,B");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = splitFields(lines[i]);
    ASSERT_EQ(f.size(), 4u) << "row " << i << ": " << lines[i];
    const int degrees = std::atoi(f[0].c_str());
    const double minutes = std::strtod(f[1].c_str(), nullptr);
    const std::size_t k = (i - 1) % rowsPerDegree;
    EXPECT_EQ(degrees, static_cast<int>((i - 1) / rowsPerDegree)) << "row " << i;
    EXPECT_NEAR(minutes, static_cast<double>(k) * incrementMinutes, 1e-6) << "row " << i;
    const TableLogs logs = computeTableLogs(degrees + minutes / 60, settings);
    char want[128];
    std::snprintf(want, sizeof want, "A %.17g B %.17g", logs.aLog, logs.bLog);
    char got[128];
    std::snprintf(got, sizeof got, "A %.17g B %.17g", std::strtod(f[2].c_str(), nullptr),
                  std::strtod(f[3].c_str(), nullptr));
    EXPECT_STREQ(got, want) << "row " << i << ": " << lines[i];
  }
}

// The published table: 120 half-minute rows for each of 90 degrees and
// 90°00' at the end, 10,801 rows. The first rows are those of the page for
// 0 degrees (0° nudged to 0.0000001°, whose A log is 875812).
TEST(CliTable, CsvOfThePublishedTableHasTheLogsOfEveryHalfMinute) {
  const CliRun run = runCli({"table", "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = splitLines(run.out);
  EXPECT_EQ(lines.size(), 10802u);  // the header and 10,801 rows
  expectCsvRows(lines, thirdEditionSettings, 0.5, 120);
  EXPECT_EQ(lines[1], "0,0,875812,0.0");
  EXPECT_EQ(lines[10801], "90,0,0.0,875812");
  // 30°00': A 30103 and B 6247 (half-minute row 60 of degree 30).
  EXPECT_EQ(lines[1 + 30 * 120], "30,0,30103,6247");
}

TEST(CliTable, CsvFollowsTheIncrementAndPlaces) {
  const CliRun run = runCli({"table", "--csv", "--increment", "0.7", "--places", "6,2"});
  ASSERT_EQ(run.status, 0) << run.err;
  ProgramState state = startUpState();
  state.setup = withIncrementMinutes(state.setup, 0.7);
  state.setup.table.significantPlaces = 6;
  state.setup.table.maxDecimalPlaces = 2;
  // 0, 0.7, ..., 59.5: 86 rows a degree.
  expectCsvRows(splitLines(run.out), state.setup.table, 0.7, 86);
}

// The CSV is the same under a locale whose decimal point is a comma: the
// logs keep their "." and each row its four fields.
TEST(CliTable, CsvIsTheSameInEveryLocale) {
  const std::vector<std::string> args = {"table", "--csv", "--increment", "30", "--places", "6,2"};
  const CliRun plain = runCli(args);
  ASSERT_EQ(plain.status, 0) << plain.err;
  CommaLocale locale;
  SKIP_WITHOUT_COMMA_LOCALE(locale);
  const CliRun comma = runCli(args);
  ASSERT_EQ(comma.status, 0) << comma.err;
  EXPECT_EQ(comma.out, plain.out);
  for (const std::string& line : splitLines(comma.out)) ASSERT_EQ(splitFields(line).size(), 4u) << line;
}

// A scripted terminal that notes each row of the scrolling band holding a
// "|" the first time the screen is shown with it: every row the page
// printed, in order, also those that scrolled away.
class PageTerminal : public ScriptedTerminal {
 public:
  void present(Screen& screen) override {
    for (int r = 4; r <= 22; ++r) {
      const std::string text = screen.rowText(r);
      if (text.find('|') != std::string::npos && seen_.insert(text).second) rows_.push_back(text);
    }
    ScriptedTerminal::present(screen);
  }
  const std::vector<std::string>& pageRows() const { return rows_; }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> rows_;
};

// The console's page for an entry: heading, every row, foot, as lines.
std::vector<std::string> consolePage(const std::string& entry,
                                     void (*page)(Console&, ProgramState&), ProgramState state) {
  Screen screen;
  PageTerminal terminal;
  Console console(screen, terminal);
  console.resetTextWindow();
  console.clearScreen();
  terminal.typeLine(entry);
  try {
    page(console, state);
  } catch (const SessionEnd&) {
    // The script ends at the page's final wait for Enter.
  }
  std::vector<std::string> lines = {screen.rowText(1), screen.rowText(2), screen.rowText(3)};
  lines.insert(lines.end(), terminal.pageRows().begin(), terminal.pageRows().end());
  lines.push_back(screen.rowText(23));
  lines.push_back(screen.rowText(24));
  return lines;
}

TEST(CliTable, ThirdEditionPageIsTheConsolesPage) {
  struct Case {
    const char* degree;  // as entered, also at the console
    std::size_t rows;
  };
  for (const Case& c : {Case{"0", 61}, Case{"5", 61}, Case{"45.7", 61}, Case{"90", 61}, Case{"91", 61}}) {
    SCOPED_TRACE(c.degree);
    // The console's user settings do not touch the published page.
    ProgramState state = startUpState();
    state.setup = withIncrementMinutes(state.setup, 2);
    state.setup.table.maxDecimalPlaces = 4;
    const std::vector<std::string> expected = consolePage(c.degree, thirdEditionPage, state);
    ASSERT_EQ(expected.size(), 3 + c.rows + 2);
    const CliRun run = runCli({"table", "--degree", c.degree});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(splitLines(run.out), expected);
  }
}

TEST(CliTable, AdjustablePageIsTheConsolesPage) {
  struct Case {
    const char* degree;
    const char* increment;
    const char* decimals;
    std::size_t rows;
  };
  for (const Case& c : {Case{"5", "0.5", "0", 121}, Case{"5", "0.7", "2", 86}, Case{"88", "2", "4", 31}}) {
    SCOPED_TRACE(std::string(c.degree) + " by " + c.increment + "' with " + c.decimals + " decimals");
    ProgramState state = startUpState();
    state.setup = withIncrementMinutes(state.setup, std::strtod(c.increment, nullptr));
    state.setup.table.maxDecimalPlaces = std::strtod(c.decimals, nullptr);
    const std::vector<std::string> expected = consolePage(c.degree, adjustablePage, state);
    ASSERT_EQ(expected.size(), 3 + c.rows + 2);
    const CliRun run = runCli({"table", "--layout", "adjustable", "--degree", c.degree, "--increment",
                               c.increment, "--places", std::string("6,") + c.decimals});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(splitLines(run.out), expected);
  }
}

// The whole listing: 91 pages of 66 lines, 0 to 90 degrees, a form feed
// line between pages; page 30 is the page of --degree 30.
TEST(CliTable, EveryPageFromNoughtToNinetyDegrees) {
  const std::vector<std::string> lines = splitLines(runCli({"table"}).out);
  ASSERT_EQ(lines.size(), 91u * 66 + 90);
  for (std::size_t page = 1; page <= 90; ++page) EXPECT_EQ(lines[page * 67 - 1], "\f") << "before page " << page;
  const std::vector<std::string> page30(lines.begin() + 30 * 67, lines.begin() + 30 * 67 + 66);
  EXPECT_EQ(page30, splitLines(runCli({"table", "--degree", "30"}).out));
}

// --degree takes what its message says: a degree 0 to 179, a fraction
// dropped, blanks around it allowed.
TEST(CliTable, DegreeTakesAFractionAndBlanks) {
  const CliRun whole = runCli({"table", "--degree", "30"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  for (const char* degree : {"30.5", " 30 ", "30.99"}) {
    const CliRun run = runCli({"table", "--degree", degree});
    EXPECT_EQ(run.status, 0) << degree << ": " << run.err;
    EXPECT_EQ(run.out, whole.out) << degree;
  }
}

TEST(CliTable, ErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"table", "--layout", "second-edition"},
       "meridex table: --layout: expected third-edition or adjustable, got \"second-edition\""},
      {{"table", "--increment", "1"},
       "meridex table: --increment: the third-edition pages are always the published table; use --layout "
       "adjustable or --csv"},
      {{"table", "--csv", "--layout", "adjustable"},
       "meridex table: --layout: not with --csv, which prints rows, not pages"},
      {{"table", "--csv", "--degree", "5"}, "meridex table: --degree: not with --csv, which prints 0° to 90°"},
      {{"table", "--degree", "180"},
       "meridex table: --degree: expected a degree 0 to 179 such as 30 (30.5 is the page of 30; above 90 the page "
       "of its supplement), got \"180\""},
      {{"table", "--degree", "-0.5"},
       "meridex table: --degree: expected a degree 0 to 179 such as 30 (30.5 is the page of 30; above 90 the page "
       "of its supplement), got \"-0.5\""},
      {{"table", "--layout", "adjustable", "--layout", "adjustable"},
       "meridex table: --layout: given more than once; give it once"},
      {{"table", "--layout", "adjustable", "--increment", "61"},
       "meridex table: --increment: expected the table angle increment in minutes, 0.001 to 60, got \"61\""},
      {{"table", "--rows"}, "meridex table: unknown option --rows (meridex table --help lists the options)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.expected) + "\n");
  }
}

}  // namespace
}  // namespace meridex::testing
