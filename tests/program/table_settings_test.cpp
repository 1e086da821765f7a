// The three settings commands of the table menu: their screens, what they
// store, the entries they refuse, and what the settings change afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "forms/SettingTexts.h"
#include "program/commands/TableCommands.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"
#include "tests/support/AngleText.h"

namespace meridex::testing {
namespace {

TEST(ChangeSignificantPlaces, Screen) {
  Session s;
  s.terminal.typeLine("8");
  ASSERT_TRUE(s.runCommand(changeSignificantPlaces));
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          " 6 = MAX OF 6 SIGNIFICANT PLACES",
                          " 7 = MAX OF 7 SIGNIFICANT PLACES",
                          " 8 = MAX OF 8 SIGNIFICANT PLACES",
                          " 9 = MAX OF 9 SIGNIFICANT PLACES",
                          "",
                          "ENTER CHOICE  [ 6 ] ? 8",
                          "",
                      }));
  EXPECT_EQ(s.screen.cursorRow, 9);
  EXPECT_EQ(s.screen.cursorColumn, 1);
  EXPECT_EQ(s.state.setup.table.significantPlaces, 8);
}

TEST(ChangeMaxDecimalPlaces, Screen) {
  Session s;
  s.terminal.typeLine("2");
  ASSERT_TRUE(s.runCommand(changeMaxDecimalPlaces));
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          " 0 = ORIGINAL HO-211, LOG < 239 HAS 1 DECIMAL PLACE",
                          " 1 = MAX OF 1 DECIMAL PLACE",
                          " 2 = MAX OF 2 DECIMAL PLACES",
                          " 4 = MAX OF 4 DECIMAL PLACES",
                          " 6 = MAX OF 6 DECIMAL PLACES",
                          "",
                          "ENTER CHOICE  [ 0 ] ? 2",
                          "",
                      }));
  EXPECT_EQ(s.screen.cursorRow, 10);
  EXPECT_EQ(s.state.setup.table.maxDecimalPlaces, 2);
  EXPECT_EQ(maxDecimalLabel(s.state.setup.table.maxDecimalPlaces), " 2");
  EXPECT_EQ(logDecimalTemplate(s.state.setup.table.maxDecimalPlaces), "##");
}

TEST(ChangeAngleIncrement, Screen) {
  Session s;
  s.terminal.typeLine("1");
  ASSERT_TRUE(s.runCommand(changeAngleIncrement));
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          " 0.5 MINUTE FOR ORIGINAL HO-211",
                          " ANGLE LIMITS ARE FROM 0.1 TO 2 MINUTES",
                          "",
                          "ENTER ANGLE INCREMENT (MINUTES)  [ .5 ] ? 1",
                          "",
                      }));
  EXPECT_EQ(s.screen.cursorRow, 7);
  EXPECT_EQ(s.state.setup.angleIncrementMinutes, 1);
  EXPECT_EQ(s.state.setup.table.angleIncrementDegrees, 1.0 / 60);
}

// Significant places are stored as typed from 1 to 15, also between the
// listed values; anything else beeps and keeps the setting.
TEST(ChangeSignificantPlaces, StoresOrRefuses) {
  struct Case {
    const char* typed;
    double stored;
    int beeps;
  };
  const Case cases[] = {
      {"7", 7, 0},     {"", 6, 0},   {"9", 9, 0},    {"1", 1, 0},   {"15", 15, 0}, {"6.5", 6.5, 0},
      {"16", 6, 1},    {"0", 6, 1},  {"0.9", 6, 1},  {"-6", 6, 1},  {"abc", 6, 1}, {"1E400", 6, 1},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(c.typed);
    ASSERT_TRUE(s.runCommand(changeSignificantPlaces)) << "typed '" << c.typed << "'";
    EXPECT_EQ(s.state.setup.table.significantPlaces, c.stored)
        << "typed '" << c.typed << "': want " << g17(c.stored) << " got " << g17(s.state.setup.table.significantPlaces);
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << "typed '" << c.typed << "'";
  }
}

// The decimal places, and the two texts rebuilt from them: the table menu's
// name for the setting (the number as printNumber writes it, without its
// trailing blank) and one "#" per whole decimal place for the work form.
TEST(ChangeMaxDecimalPlaces, StoresAndRebuildsTheTexts) {
  struct Case {
    double before;
    const char* typed;
    double stored;
    const char* label;
    const char* logTemplate;
    int beeps;
  };
  const Case cases[] = {
      {0, "", 0, " ORIGINAL HO-211", "#", 0},
      {0, "4", 4, " 4", "####", 0},
      {4, "0", 0, " ORIGINAL HO-211", "#", 0},
      {0, "3", 3, " 3", "###", 0},
      {0, "2.5", 2.5, " 2.5", "##", 0},
      {0, "1", 1, " 1", "#", 0},
      {0, "0.5", 0.5, " .5", "", 0},
      {0, "-1", -1, "-1", "", 0},
      {0, "-5", -5, "-5", "", 0},
      {0, "7", 7, " 7", "#######", 0},
      {0, "abc", 0, " ORIGINAL HO-211", "#", 0},
      // Refused: the setting stays and its texts are rebuilt from it.
      {0, "8", 0, " ORIGINAL HO-211", "#", 1},
      {2, "-6", 2, " 2", "##", 1},
      {6, "100", 6, " 6", "######", 1},
  };
  for (const Case& c : cases) {
    Session s;
    s.state.setup.table.maxDecimalPlaces = c.before;
    s.terminal.typeLine(c.typed);
    ASSERT_TRUE(s.runCommand(changeMaxDecimalPlaces)) << "typed '" << c.typed << "'";
    const std::string name = "from " + g17(c.before) + " typed '" + c.typed + "'";
    EXPECT_EQ(s.state.setup.table.maxDecimalPlaces, c.stored)
        << name << ": want " << g17(c.stored) << " got " << g17(s.state.setup.table.maxDecimalPlaces);
    EXPECT_EQ(maxDecimalLabel(s.state.setup.table.maxDecimalPlaces), c.label) << name;
    EXPECT_EQ(logDecimalTemplate(s.state.setup.table.maxDecimalPlaces), c.logTemplate) << name;
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << name;
  }
}

// Enter alone keeps the setting and still rebuilds the texts from it.
TEST(ChangeMaxDecimalPlaces, EnterAloneRebuildsTheTexts) {
  Session s;
  s.state.setup.table.maxDecimalPlaces = 4;
  s.terminal.typeLine("");
  ASSERT_TRUE(s.runCommand(changeMaxDecimalPlaces));
  EXPECT_EQ(s.row(8), "ENTER CHOICE  [ 4 ] ?");
  EXPECT_EQ(maxDecimalLabel(s.state.setup.table.maxDecimalPlaces), " 4");
  EXPECT_EQ(logDecimalTemplate(s.state.setup.table.maxDecimalPlaces), "####");
}

// The increment in minutes, stored from 0.001 to 60 minutes (beyond the
// limits the screen states), and always the same increment in degrees.
TEST(ChangeAngleIncrement, StoresOrRefuses) {
  struct Case {
    const char* typed;
    double minutes;
    int beeps;
  };
  const Case cases[] = {
      {"", 0.5, 0},    {"1", 1, 0},        {"2", 2, 0},      {"0.1", 0.1, 0}, {"5", 5, 0},
      {"60", 60, 0},   {"0.001", 0.001, 0}, {"1.5", 1.5, 0},
      {"0", 0.5, 1},   {"-1", 0.5, 1},     {"0.0009", 0.5, 1}, {"61", 0.5, 1}, {"abc", 0.5, 1},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(c.typed);
    ASSERT_TRUE(s.runCommand(changeAngleIncrement)) << "typed '" << c.typed << "'";
    EXPECT_EQ(s.state.setup.angleIncrementMinutes, c.minutes)
        << "typed '" << c.typed << "': want " << g17(c.minutes) << " got " << g17(s.state.setup.angleIncrementMinutes);
    EXPECT_EQ(s.state.setup.table.angleIncrementDegrees, c.minutes / 60)
        << "typed '" << c.typed << "': want " << g17(c.minutes / 60) << " got "
        << g17(s.state.setup.table.angleIncrementDegrees);
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << "typed '" << c.typed << "'";
  }
}

// Through the menus: 6 significant and 2 decimal places make the A log of
// 85 degrees (100000 log10 csc 85 = 165.577398) 165.58, while the B log
// (105970.399) keeps six significant digits, a whole number.
TEST(TableSettings, SixSignificantAndTwoDecimalPlacesInCommandTwo) {
  Session s;
  for (const char* line : {"1", "7", "6", "8", "2", "2", "85,0"}) s.terminal.typeLine(line);
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          "ENTER TABLE ANGLE (DEG,MIN) ? 85,0",
                          "",
                          "TABLE ANGLE =   85°00.0'",
                          "",
                          "TABLE A LOG =    165.58",
                          "",
                          "TABLE B LOG = 105970.",
                          "",
                          "PRESS ENTER TO CONTINUE ?",
                      }));
}

// With 9 significant and 2 decimal places the cap holds: still 165.58; with
// 9 and 6 it is 165.577398 (nine significant digits).
TEST(TableSettings, DecimalPlacesCapTheSignificantPlaces) {
  struct Case {
    const char* significant;
    const char* decimals;
    const char* aRow;
    const char* bRow;
  };
  const Case cases[] = {
      {"9", "2", "TABLE A LOG =    165.58", "TABLE B LOG = 105970.40"},
      {"9", "6", "TABLE A LOG =    165.577398", "TABLE B LOG = 105970.399"},
      {"7", "0", "TABLE A LOG =    165.6", "TABLE B LOG = 105970."},
  };
  for (const Case& c : cases) {
    Session s;
    for (const char* line : {"1", "7", c.significant, "8", c.decimals, "2", "85,0"}) s.terminal.typeLine(line);
    s.runProgram();
    EXPECT_EQ(s.row(6), c.aRow) << c.significant << " significant, " << c.decimals << " decimals";
    EXPECT_EQ(s.row(8), c.bRow) << c.significant << " significant, " << c.decimals << " decimals";
  }
}

// An increment of one minute makes every table angle a whole minute.
TEST(TableSettings, WholeMinuteIncrementInCommandTwo) {
  struct Case {
    const char* typed;
    const char* angleRow;
  };
  const Case cases[] = {
      {"30,0.3", "TABLE ANGLE =   30°00.0'"},
      {"30,0.6", "TABLE ANGLE =   30°01.0'"},
      {"30,1.4", "TABLE ANGLE =   30°01.0'"},
  };
  for (const Case& c : cases) {
    Session s;
    for (const char* line : {"1", "9", "1", "2", c.typed}) s.terminal.typeLine(line);
    s.runProgram();
    EXPECT_EQ(s.row(4), c.angleRow) << "typed " << c.typed;
  }
}

// The table menu names the settings as they now stand.
TEST(TableSettings, TableMenuShowsTheNewSettings) {
  Session s;
  for (const char* line : {"1", "7", "8", "8", "4", "9", "1.5"}) s.terminal.typeLine(line);
  s.runProgram();
  EXPECT_EQ(s.row(8), "  7 = CHANGE TABLE LOG SIGNIFICANT PLACES ( 8 )");
  EXPECT_EQ(s.row(9), "  8 = CHANGE TABLE LOG MAX DECIMAL PLACES ( 4 )");
  EXPECT_EQ(s.row(10), "  9 = CHANGE TABLE ANGLE INCREMENT ( 1.5 MINUTES )");
  EXPECT_EQ(s.row(13), "ENTER CHOICE  [ 9 ] ?");
}

}  // namespace
}  // namespace meridex::testing
