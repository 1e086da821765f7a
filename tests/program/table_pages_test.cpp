// The table pages: the third-edition page (command 1) and the page under the
// user's own settings (command 6), run on the scripted terminal and its fake
// clock (each row is followed by a pause of at least 0.2 s of fake time).
//
// Reference logs are 100000 log10 csc and 100000 log10 sec of the row
// angles, evaluated independently of the program and rounded by the
// published rule (one decimal below 239, whole from 239 on) unless a test
// says otherwise; at 0 and 90 degrees the angle is 1e-7 degrees inside the
// quadrant, whose larger log is 875812. The first rows for 5 degrees are
// those of the published third edition.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program/shell/Entry.h"
#include "program/commands/TablePages.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

const std::string escape(1, '\x1b');

// A scripted terminal that notes each row of the scrolling band (rows 4 to
// 22) holding a "|" the first time the screen is shown with it, so that a
// test sees every row a page printed, also those that scrolled away. It can
// also end the run at its n-th key poll, as a terminating signal would.
class PageTerminal : public ScriptedTerminal {
 public:
  void present(Screen& screen) override {
    for (int r = 4; r <= 22; ++r) {
      const std::string text = screen.rowText(r);
      if (text.find('|') != std::string::npos && seen_.insert(text).second) rows_.push_back(text);
    }
    ScriptedTerminal::present(screen);
  }
  std::string pollKey() override {
    if (++polls_ == endAtPoll) throw SessionEnd{endStatus};
    return ScriptedTerminal::pollKey();
  }

  const std::vector<std::string>& pageRows() const { return rows_; }

  static constexpr int endStatus = 130;
  long endAtPoll = 0;  // 0: never

 private:
  std::set<std::string> seen_;
  std::vector<std::string> rows_;
  long polls_ = 0;
};

// One page command on a cleared screen, as the table menu starts it.
struct PageRun {
  Screen screen;
  PageTerminal terminal;
  Console console{screen, terminal};
  ProgramState state = startUpState();
  int endStatus = 0;

  // True when the command returned; false when the script ran out (or the
  // terminal ended the run) with the screen as it then stood.
  bool run(void (*command)(Console&, ProgramState&)) {
    console.resetTextWindow();
    console.clearScreen();
    try {
      command(console, state);
      return true;
    } catch (const SessionEnd& end) {
      endStatus = end.exitStatus;
      return false;
    }
  }
  std::string row(int r) const { return screen.rowText(r); }
  std::string text() const { return screen.text(); }
  const std::vector<std::string>& pageRows() const { return terminal.pageRows(); }

  // The user's own increment and rounding, as commands 7 to 9 store them.
  void useSettings(double incrementMinutes, double significant, double decimals) {
    state.setup = withIncrementMinutes(state.setup, incrementMinutes);
    state.setup.table.significantPlaces = significant;
    state.setup.table.maxDecimalPlaces = decimals;
  }
};

// The labels and logs of a page row, read from its text.
std::vector<std::string> logsOf(const std::string& text) {
  std::vector<std::string> logs;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word != "|") logs.push_back(word);
  }
  return logs;
}

const char* const thirdEditionColumns = "   '  |     A         B      |      A         B      |  '";

// Escape typed 0.5 s after the entry is seen after the third row.
TEST(ThirdEditionPage, FirstRowsForFiveDegrees) {
  PageRun p;
  p.terminal.typeLine("5");
  p.terminal.typeAfter(0.5, escape);
  EXPECT_FALSE(p.run(thirdEditionPage));
  EXPECT_EQ(p.text(), expectedScreen({
                          "            HO-211, AGETON TABLE, THIRD EDITION",
                          "   ↓  ←         5° 00'       ←          5° 30'",
                          thirdEditionColumns,
                          "   0  |  105970       165.6  |   101843       200.4  |  30",
                          "      |  105898       166.1  |   101777       201.0  |",
                          "   1  |  105826       166.7  |   101712       201.6  |  29",
                          "PRESS ENTER TO CONTINUE ?",
                          "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                          thirdEditionColumns,
                          "              174° 30'       →        174° 00'       →  ↑",
                      }));
  // The column heads end with a blank in column 58.
  EXPECT_EQ(p.screen.rowBytes(3).substr(0, 58), std::string(thirdEditionColumns) + " ");
  EXPECT_EQ(p.screen.rowBytes(23).substr(0, 58), std::string(thirdEditionColumns) + " ");
}

// A page run to its end: 61 rows, the last 18 in rows 4 to 21 of the band
// and the pause below them; heading and foot stand where they were drawn.
TEST(ThirdEditionPage, FramesAfterTheLastRow) {
  PageRun p;
  p.terminal.typeLine("5");
  EXPECT_FALSE(p.run(thirdEditionPage));
  EXPECT_EQ(p.text(), expectedScreen({
                          "            HO-211, AGETON TABLE, THIRD EDITION",
                          "   ↓  ←         5° 00'       ←          5° 30'",
                          thirdEditionColumns,
                          "      |  102973       190.2  |    99111       227.4  |",
                          "  22  |  102905       190.8  |    99049       228.1  |   8",
                          "      |  102838       191.4  |    98988       228.7  |",
                          "  23  |  102771       192.0  |    98926       229.4  |   7",
                          "      |  102704       192.6  |    98865       230.0  |",
                          "  24  |  102637       193.2  |    98804       230.7  |   6",
                          "      |  102570       193.8  |    98743       231.3  |",
                          "  25  |  102504       194.4  |    98682       232.0  |   5",
                          "      |  102437       195.0  |    98621       232.6  |",
                          "  26  |  102371       195.6  |    98560       233.3  |   4",
                          "      |  102304       196.2  |    98499       233.9  |",
                          "  27  |  102238       196.8  |    98439       234.6  |   3",
                          "      |  102172       197.4  |    98378       235.3  |",
                          "  28  |  102106       198.0  |    98318       235.9  |   2",
                          "      |  102040       198.6  |    98257       236.6  |",
                          "  29  |  101974       199.2  |    98197       237.2  |   1",
                          "      |  101908       199.8  |    98137       237.9  |",
                          "  30  |  101843       200.4  |    98077       238.6  |   0",
                          "PRESS ENTER TO CONTINUE ?",
                          thirdEditionColumns,
                          "              174° 30'       →        174° 00'       →  ↑",
                      }));
  const std::vector<std::string>& rows = p.pageRows();
  ASSERT_EQ(rows.size(), 61u);
  // 5°30' closes the left group and opens the right one.
  const std::vector<std::string> last = logsOf(rows.back());
  const std::vector<std::string> first = logsOf(rows.front());
  ASSERT_EQ(last.size(), 6u);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(last[1] + " " + last[2], first[3] + " " + first[4]);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& row = rows[i];
    EXPECT_EQ(row.substr(6, 1) + row.substr(29, 1) + row.substr(53, 1), "|||") << "row " << i << ": " << row;
    // Half-minute rows have no labels and end with the "| " of column 54.
    if (i % 2 == 1) {
      EXPECT_EQ(row.size(), 54u) << "row " << i << ": " << row;
    }
  }
}

// The page degree: fraction dropped, above 90 folded to 179 minus it,
// below 0 taken as typed (its rows hold the logs of the magnitudes).
// Escape typed 0.1 s after the entry ends the page after its first row.
struct EntryCase {
  const char* typed;
  const char* thirdHeading;  // row 2
  const char* thirdFirstRow;  // row 4
  const char* thirdFoot;  // row 24
  const char* adjustableHeading;
  const char* adjustableFirstRow;
  const char* adjustableFoot;
};

const EntryCase entryCases[] = {
    {"0", "   ↓  ←         0° 00'       ←          0° 30'",
     "   0  |  875812         0.0  |   205916         1.7  |  30",
     "              179° 30'       →        179° 00'       →  ↑", "   0°",
     "  0.00  |  875812             0.0       |  60.00", "                                           179°"},
    // 90°30' folds back to 0°30' with the logs changing places.
    {"90", "   ↓  ←        90° 00'       ←         90° 30'",
     "   0  |       0.0  875812    |        1.7  205916    |  30",
     "               89° 30'       →         89° 00'       →  ↑", "  90°",
     "  0.00  |       0.0      875812         |  60.00", "                                            89°"},
    {"89", "   ↓  ←        89° 00'       ←         89° 30'",
     "   0  |       6.6  175814    |        1.7  205916    |  30",
     "               90° 30'       →         90° 00'       →  ↑", "  89°",
     "  0.00  |       6.6      175814         |  60.00", "                                            90°"},
    {"91", "   ↓  ←        88° 00'       ←         88° 30'",
     "   0  |      26.5  145718    |       14.9  158208    |  30",
     "               91° 30'       →         91° 00'       →  ↑", "  88°",
     "  0.00  |      26.5      145718         |  60.00", "                                            91°"},
    {"179", "   ↓  ←         0° 00'       ←          0° 30'",
     "   0  |  875812         0.0  |   205916         1.7  |  30",
     "              179° 30'       →        179° 00'       →  ↑", "   0°",
     "  0.00  |  875812             0.0       |  60.00", "                                           179°"},
    {"179.9", "   ↓  ←         0° 00'       ←          0° 30'",
     "   0  |  875812         0.0  |   205916         1.7  |  30",
     "              179° 30'       →        179° 00'       →  ↑", "   0°",
     "  0.00  |  875812             0.0       |  60.00", "                                           179°"},
    {"45.7", "   ↓  ←        45° 00'       ←         45° 30'",
     "   0  |   15051     15051    |    14676     15434    |  30",
     "              134° 30'       →        134° 00'       →  ↑", "  45°",
     "  0.00  |   15051         15051         |  60.00", "                                           134°"},
    // -5 + 30' is -4.5, the logs of 4°30'.
    {"-5", "   ↓  ←        -5° 00'       ←         -5° 30'",
     "   0  |  105970       165.6  |   110536       134.1  |  30",
     "              184° 30'       →        184° 00'       →  ↑", "  -5°",
     "  0.00  |  105970           165.6       |  60.00", "                                           184°"},
};

TEST(ThirdEditionPage, PageDegreeOfTheEntry) {
  for (const EntryCase& c : entryCases) {
    PageRun p;
    p.terminal.typeLine(c.typed);
    p.terminal.typeAfter(0.1, escape);
    EXPECT_FALSE(p.run(thirdEditionPage)) << "typed " << c.typed;
    EXPECT_EQ(p.row(2), c.thirdHeading) << "typed " << c.typed;
    EXPECT_EQ(p.row(4), c.thirdFirstRow) << "typed " << c.typed;
    EXPECT_EQ(p.row(5), "PRESS ENTER TO CONTINUE ?") << "typed " << c.typed;
    EXPECT_EQ(p.row(24), c.thirdFoot) << "typed " << c.typed;
  }
}

TEST(AdjustablePage, PageDegreeOfTheEntry) {
  for (const EntryCase& c : entryCases) {
    PageRun p;
    p.terminal.typeLine(c.typed);
    p.terminal.typeAfter(0.1, escape);
    EXPECT_FALSE(p.run(adjustablePage)) << "typed " << c.typed;
    EXPECT_EQ(p.row(2), c.adjustableHeading) << "typed " << c.typed;
    EXPECT_EQ(p.row(4), c.adjustableFirstRow) << "typed " << c.typed;
    EXPECT_EQ(p.row(5), "PRESS ENTER TO CONTINUE ?") << "typed " << c.typed;
    EXPECT_EQ(p.row(24), c.adjustableFoot) << "typed " << c.typed;
  }
}

// An entry above 179 is answered with an empty line and the prompt again;
// nothing else happens until a page degree is typed.
TEST(TablePages, EntryAbove179IsAskedAgain) {
  for (auto command : {thirdEditionPage, adjustablePage}) {
    PageRun p;
    p.useSettings(1, 6, 2);
    p.terminal.typeLine("180");
    EXPECT_FALSE(p.run(command));
    EXPECT_EQ(p.text(), expectedScreen({
                            " ENTER ANGLE (0-179 DEG) ? 180",
                            "",
                            " ENTER ANGLE (0-179 DEG) ?",
                        }));
    EXPECT_EQ(p.state.setup.table.angleIncrementDegrees, 1.0 / 60);
    EXPECT_EQ(p.state.setup.table.maxDecimalPlaces, 2);
  }
  PageRun p;
  p.terminal.typeLine("180");
  p.terminal.typeLine("250.5");
  p.terminal.typeLine("175");
  p.terminal.typeAfter(0.1, escape);
  EXPECT_FALSE(p.run(thirdEditionPage));
  EXPECT_EQ(p.row(2), "   ↓  ←         4° 00'       ←          4° 30'");
}

TEST(AdjustablePage, FirstRowsForFiveDegrees) {
  PageRun p;
  p.terminal.typeLine("5");
  p.terminal.typeAfter(0.5, escape);
  EXPECT_FALSE(p.run(adjustablePage));
  EXPECT_EQ(p.text(), expectedScreen({
                          "          HO-211, AGETON TABLE",
                          "   5°",
                          "  '↓    |       A             B         |",
                          "  0.00  |  105970           165.6       |  60.00",
                          "  0.50  |  105898           166.1       |  59.50",
                          "  1.00  |  105826           166.7       |  59.00",
                          "PRESS ENTER TO CONTINUE ?",
                          "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                          "        |       A             B         |   '↑",
                          "                                           174°",
                      }));
}

// Six significant places and at most two decimals: every value keeps the
// decimals its own rounding gave it (the B logs 165.577, 166.134 and
// 166.682 to two decimals).
TEST(AdjustablePage, FirstRowsAtSixSignificantAndTwoDecimalPlaces) {
  PageRun p;
  p.useSettings(0.5, 6, 2);
  p.terminal.typeLine("5");
  p.terminal.typeAfter(0.5, escape);
  EXPECT_FALSE(p.run(adjustablePage));
  EXPECT_EQ(p.row(4), "  0.00  |  105970           165.58      |  60.00");
  EXPECT_EQ(p.row(5), "  0.50  |  105898           166.13      |  59.50");
  EXPECT_EQ(p.row(6), "  1.00  |  105826           166.68      |  59.00");
  EXPECT_EQ(p.row(7), "PRESS ENTER TO CONTINUE ?");
}

TEST(AdjustablePage, FramesAfterTheLastRow) {
  PageRun p;
  p.terminal.typeLine("5");
  EXPECT_FALSE(p.run(adjustablePage));
  EXPECT_EQ(p.text(), expectedScreen({
                          "          HO-211, AGETON TABLE",
                          "   5°",
                          "  '↓    |       A             B         |",
                          " 51.50  |   99111           227.4       |   8.50",
                          " 52.00  |   99049           228.1       |   8.00",
                          " 52.50  |   98988           228.7       |   7.50",
                          " 53.00  |   98926           229.4       |   7.00",
                          " 53.50  |   98865           230.0       |   6.50",
                          " 54.00  |   98804           230.7       |   6.00",
                          " 54.50  |   98743           231.3       |   5.50",
                          " 55.00  |   98682           232.0       |   5.00",
                          " 55.50  |   98621           232.6       |   4.50",
                          " 56.00  |   98560           233.3       |   4.00",
                          " 56.50  |   98499           233.9       |   3.50",
                          " 57.00  |   98439           234.6       |   3.00",
                          " 57.50  |   98378           235.3       |   2.50",
                          " 58.00  |   98318           235.9       |   2.00",
                          " 58.50  |   98257           236.6       |   1.50",
                          " 59.00  |   98197           237.2       |   1.00",
                          " 59.50  |   98137           237.9       |   0.50",
                          " 60.00  |   98077           238.6       |   0.00",
                          "PRESS ENTER TO CONTINUE ?",
                          "        |       A             B         |   '↑",
                          "                                           174°",
                      }));
}

// At the default settings the adjustable page holds the third-edition
// values: its row for m minutes is the left group's row m of the third
// edition, its row for 30 + m the right group's.
TEST(AdjustablePage, DefaultSettingsGiveTheThirdEditionValues) {
  PageRun third;
  third.terminal.typeLine("5");
  third.run(thirdEditionPage);
  PageRun adjustable;
  adjustable.terminal.typeLine("5");
  adjustable.run(adjustablePage);
  const std::vector<std::string>& thirdRows = third.pageRows();
  const std::vector<std::string>& rows = adjustable.pageRows();
  ASSERT_EQ(thirdRows.size(), 61u);
  ASSERT_EQ(rows.size(), 121u);
  for (std::size_t i = 0; i < thirdRows.size(); ++i) {
    // Whole-minute rows of the third edition carry two labels around the logs.
    std::vector<std::string> values = logsOf(thirdRows[i]);
    if (i % 2 == 0) values = std::vector<std::string>(values.begin() + 1, values.end() - 1);
    ASSERT_EQ(values.size(), 4u) << thirdRows[i];
    const std::vector<std::string> left = logsOf(rows[i]);
    const std::vector<std::string> right = logsOf(rows[i + 60]);
    EXPECT_EQ(left[1] + " " + left[2], values[0] + " " + values[1]) << rows[i] << " / " << thirdRows[i];
    EXPECT_EQ(right[1] + " " + right[2], values[2] + " " + values[3]) << rows[i + 60] << " / " << thirdRows[i];
  }
}

// The row minutes are sums of the increment; the last row is the last sum
// not above 60 (0.1 added 600 times lies just above 60).
TEST(AdjustablePage, RowsOfEachIncrement) {
  struct Case {
    double incrementMinutes;
    std::size_t rows;
    const char* lastLabels;  // left and right label of the last row
  };
  const Case cases[] = {
      {0.5, 121, " 60.00 0.00"}, {0.1, 600, " 59.90 0.10"}, {0.2, 300, " 59.80 0.20"},
      {0.7, 86, " 59.50 0.50"},  {0.25, 241, " 60.00 0.00"}, {1, 61, " 60.00 0.00"},
      {1.5, 41, " 60.00 0.00"},  {2, 31, " 60.00 0.00"},     {60, 2, " 60.00 0.00"},
  };
  for (const Case& c : cases) {
    PageRun p;
    p.useSettings(c.incrementMinutes, 6, 0);
    p.terminal.typeLine("5");
    EXPECT_FALSE(p.run(adjustablePage));
    const std::vector<std::string>& rows = p.pageRows();
    char name[40];
    std::snprintf(name, sizeof name, "increment %.17g", c.incrementMinutes);
    ASSERT_EQ(rows.size(), c.rows) << name;
    EXPECT_EQ(rows.front().substr(0, 9), "  0.00  |") << name;
    EXPECT_EQ(rows.back().substr(0, 6) + " " + logsOf(rows.back()).back(), c.lastLabels)
        << name << ": " << rows.back();
    EXPECT_EQ(p.state.setup.angleIncrementMinutes, c.incrementMinutes) << name;
  }
}

// The third-edition page lists the published table whatever the user's
// settings are, and puts the user's increment and decimal places back when
// it ends, also through Escape; the next adjustable page uses them again.
TEST(TablePages, ThirdEditionPageRestoresTheUserSettings) {
  PageRun p;
  p.useSettings(1, 6, 2);
  p.terminal.typeLine("5");
  p.terminal.typeAfter(0.3, escape);
  p.terminal.typeLine("");
  EXPECT_TRUE(p.run(thirdEditionPage));
  EXPECT_EQ(p.row(4), "   0  |  105970       165.6  |   101843       200.4  |  30");
  EXPECT_EQ(p.row(5), "      |  105898       166.1  |   101777       201.0  |");
  EXPECT_EQ(p.row(6), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(p.state.setup.table.angleIncrementDegrees, 1.0 / 60);
  EXPECT_EQ(p.state.setup.angleIncrementMinutes, 1);
  EXPECT_EQ(p.state.setup.table.maxDecimalPlaces, 2);
  EXPECT_EQ(p.state.setup.table.significantPlaces, 6);

  p.terminal.typeLine("5");
  p.terminal.typeAfter(0.3, escape);
  EXPECT_FALSE(p.run(adjustablePage));
  EXPECT_EQ(p.row(4), "  0.00  |  105970           165.58      |  60.00");
  EXPECT_EQ(p.row(5), "  1.00  |  105826           166.68      |  59.00");
}

// The same through the menus: settings 9 and 8, a third-edition page
// stopped by Escape, then an adjustable page.
TEST(TablePages, UserSettingsAfterAThirdEditionPageFromTheMenu) {
  Session s;
  for (const char* line : {"1", "9", "1", "8", "2", "1", "5"}) s.terminal.typeLine(line);
  s.terminal.typeAfter(0.5, escape);
  for (const char* line : {"", "6", "5"}) s.terminal.typeLine(line);
  s.terminal.typeAfter(0.5, escape);
  s.runProgram();
  EXPECT_EQ(s.row(4), "  0.00  |  105970           165.58      |  60.00");
  EXPECT_EQ(s.row(5), "  1.00  |  105826           166.68      |  59.00");
  EXPECT_EQ(s.row(6), "  2.00  |  105683           167.80      |  58.00");
  EXPECT_EQ(s.row(7), "PRESS ENTER TO CONTINUE ?");
}

// Ending the run in the middle of the listing (a signal) unwinds through
// the page, which still puts the user's settings back.
TEST(TablePages, ThirdEditionPageRestoresTheSettingsWhenTheRunEnds) {
  PageRun p;
  p.useSettings(2, 6, 4);
  p.terminal.typeLine("5");
  p.terminal.endAtPoll = 2;
  EXPECT_FALSE(p.run(thirdEditionPage));
  EXPECT_EQ(p.endStatus, PageTerminal::endStatus);
  EXPECT_EQ(p.pageRows().size(), 2u);
  EXPECT_EQ(p.state.setup.table.angleIncrementDegrees, 2.0 / 60);
  EXPECT_EQ(p.state.setup.table.maxDecimalPlaces, 4);
}

// A key other than Escape typed during the listing is taken by the row's
// look at the keyboard and does not stop it; nothing reaches the prompt.
TEST(TablePages, OtherKeysDuringTheListingAreConsumed) {
  for (auto command : {thirdEditionPage, adjustablePage}) {
    PageRun p;
    p.terminal.typeLine("5");
    p.terminal.typeAfter(0.3, "7");
    p.terminal.typeAfter(0.3, "8");
    p.terminal.typeLine("");
    EXPECT_TRUE(p.run(command));
    EXPECT_TRUE(p.terminal.scriptDone());
    EXPECT_EQ(p.pageRows().size(), command == thirdEditionPage ? 61u : 121u);
    // The pause's line end scrolled the band once more.
    EXPECT_EQ(p.row(21), "PRESS ENTER TO CONTINUE ?");
  }
}

// Keys still waiting when the listing ends are thrown away by the pause.
TEST(TablePages, KeysTypedAheadOfThePauseAreDiscarded) {
  for (auto command : {thirdEditionPage, adjustablePage}) {
    PageRun p;
    p.terminal.typeLine("5");
    p.terminal.typeAfter(0.3, escape);
    p.terminal.typeAfter(0, "9");
    p.terminal.typeAfter(0, "9");
    p.terminal.typeLine("");
    EXPECT_TRUE(p.run(command));
    EXPECT_EQ(p.pageRows().size(), 2u);
    EXPECT_EQ(p.row(6), "PRESS ENTER TO CONTINUE ?");
  }
}

}  // namespace
}  // namespace meridex::testing
