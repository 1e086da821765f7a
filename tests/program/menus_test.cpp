// Start-up, the main menu, the two submenus and their toggles, run as whole
// sessions on the scripted terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/SettingTexts.h"
#include "program/shell/Entry.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

// The rows the main menu shows in every test that returns to it, including the blank row above and
// below the entries. The prompt row is missing because its default changes with the number typed
// last.
const std::vector<std::string> kMainMenuRows = {
    "",
    " 1 = HO-211 TABLE",
    " 2 = SIGHT REDUCTION",
    " 3 = EXIT",
    "",
};

// Works on a copy, so the shared rows stay without a prompt for the next caller.
std::vector<std::string> mainMenuWith(const std::string& promptRow) {
  std::vector<std::string> rows = kMainMenuRows;
  rows.push_back(promptRow);
  return rows;
}

// The settings go into the rows exactly as passed, so the caller supplies the blanks around them:
// " 6 " gives "( 6 )" and " .5 " gives "( .5 MINUTES )". The decimals text needs just a leading
// blank, since its row already holds the closing one.
std::vector<std::string> tableMenu(const std::string& significant, const std::string& decimals,
                                   const std::string& increment, const std::string& promptRow) {
  return {
      "",
      "  1 = HO-211 TABLE, THIRD EDITION",
      "  2 = TABLE ANGLE IN, A & B LOG OUT",
      "  3 = TABLE A LOG IN, ANGLE OUT",
      "  4 = TABLE B LOG IN, ANGLE OUT",
      "  5 = TABLE A LOG IN, B LOG & ANGLE OUT",
      "  6 = HO-211 TABLE, CHANGABLE WITH MENU 7 TO 9",
      "  7 = CHANGE TABLE LOG SIGNIFICANT PLACES (" + significant + ")",
      "  8 = CHANGE TABLE LOG MAX DECIMAL PLACES (" + decimals + " )",
      "  9 = CHANGE TABLE ANGLE INCREMENT (" + increment + "MINUTES )",
      " 10 = RETURN TO MAIN MENU",
      "",
      promptRow,
  };
}

// Unlike the other two menus, this one has no blank row at the top. The toggle texts are passed
// bare, "ON" or "OFF", because the rows hold the blanks.
std::vector<std::string> sightMenu(const std::string& r, const std::string& hc,
                                   const std::string& promptRow) {
  return {
      " 1 = LOP SIGHT REDUCTION BY INTERCEPT",
      " 2 = SIGHT REDUCTION USING T",
      " 3 = SIGHT REDUCTION USING LHA",
      " 4 = TOGGLE A(R)  TO B(R)  INTERPOLATION ( " + r + " )",
      " 5 = TOGGLE A(Hc) TO B(Hc) INTERPOLATION ( " + hc + " )",
      " 6 = HELP",
      " 7 = EXAMPLES FROM HO-211",
      " 8 = RETURN TO MAIN MENU",
      "",
      promptRow,
  };
}

TEST(StartUp, ShowsTheStartScreenAndTheMainMenu) {
  Session s;
  s.runProgram();
  EXPECT_EQ(s.exitStatus, ScriptedTerminal::endOfScriptStatus);
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          " MERIDEX v3.9",
                          " 22 October 2004",
                          "",
                          "",
                          " 1 = HO-211 TABLE",
                          " 2 = SIGHT REDUCTION",
                          " 3 = EXIT",
                          "",
                          "ENTER CHOICE  [ 2 ] ?",
                      }));
  // The prompt ends with the question mark and one blank; the cursor waits after it.
  EXPECT_EQ(s.screen.rowBytes(10).substr(0, 22), "ENTER CHOICE  [ 2 ] ? ");
  // Rows and columns count from 1. The prompt is the tenth row and 22 characters long with its
  // final blank, which leaves the cursor at column 23.
  EXPECT_EQ(s.screen.cursorRow, 10);
  EXPECT_EQ(s.screen.cursorColumn, 23);
}

TEST(MainMenu, ExitEndsTheRunWithStatusZeroOnAClearedScreen) {
  Session s;
  s.terminal.typeLine("3");
  s.runProgram();
  EXPECT_TRUE(s.exited);
  EXPECT_EQ(s.exitStatus, 0);
  EXPECT_EQ(s.text(), expectedScreen({}));
}

TEST(MainMenu, EnterAloneRunsTheSightReductionMenu) {
  Session s;
  // An empty line accepts the offered 2, so the sight menu opens and offers its own default, 1.
  s.terminal.typeLine("");
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen(sightMenu("OFF", "OFF", "ENTER CHOICE  [ 1 ] ?")));
}

TEST(MainMenu, TableMenuAtStartUpSettings) {
  Session s;
  s.terminal.typeLine("1");
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen(tableMenu(" 6 ", " ORIGINAL HO-211", " .5 ", "ENTER CHOICE  [ 1 ] ?")));
}

// A number that selects nothing shows the main menu again (without the
// start-screen lines), offering that number as the next default.
TEST(MainMenu, NumbersThatSelectNothingShowTheMenuAgain) {
  struct Case {
    const char* typed;
    const char* promptRow;
  };
  // Rounding decides two of these: 3.5 goes to the even 4, past the last entry, and 0.5 goes to 0,
  // so neither runs anything. Text without a number counts as 0. The default is shown in the
  // console's own form: no zero before the point, and D for the exponent of a very large number.
  const Case cases[] = {
      {"7", "ENTER CHOICE  [ 7 ] ?"},
      {"0", "ENTER CHOICE  [ 0 ] ?"},
      {"abc", "ENTER CHOICE  [ 0 ] ?"},
      {"3.5", "ENTER CHOICE  [ 3.5 ] ?"},
      {"0.5", "ENTER CHOICE  [ .5 ] ?"},
      {"-2", "ENTER CHOICE  [-2 ] ?"},
      {"255", "ENTER CHOICE  [ 255 ] ?"},
      {"40000", "ENTER CHOICE  [ 40000 ] ?"},
      {"1E300", "ENTER CHOICE  [ 1D+300 ] ?"},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(c.typed);
    s.runProgram();
    EXPECT_EQ(s.text(), expectedScreen(mainMenuWith(c.promptRow))) << "typed " << c.typed;
  }
}

TEST(MainMenu, HalvesGoToTheEvenEntry) {
  // 2.5 and 1.5 both run entry 2; the menu keeps the number as typed.
  for (const char* typed : {"2.5", "1.5", "2.4"}) {
    Session s;
    s.terminal.typeLine(typed);
    // Leaves the sight menu, so that the main menu shows which default it kept. Had 2.5 been
    // rounded up to 3, the program would have ended instead; had 1.5 been rounded down, the table
    // menu would have opened, where 8 is not the return entry.
    s.terminal.typeLine("8");
    s.runProgram();
    EXPECT_EQ(s.text(), expectedScreen(mainMenuWith(std::string("ENTER CHOICE  [ ") + (typed + 0) + " ] ?")))
        << "typed " << typed;
  }
}

TEST(ChooseByNumber, NearestWholeNumberWithHalvesToEven) {
  struct Case {
    double x;
    int expected;
  };
  // 1.5 goes up and 2.5 goes down to the same 2, which rules out a rule that sends halves one way.
  // 10.5 and 11.5 stand on either side of the table menu's return entry, and 32767 is the largest
  // 16-bit value.
  const Case cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {10.5, 10}, {11.5, 12},
                        {-0.5, 0}, {-2.5, -2}, {32767, 32767}};
  for (const Case& c : cases) EXPECT_EQ(chooseByNumber(c.x), c.expected) << "x = " << c.x;
  // Beyond a 16-bit integer nothing is selected, whatever the menu.
  for (double x : {40000.0, -40000.0, 1e300}) {
    const int k = chooseByNumber(x);
    // The exact result is left open; it just has to lie outside the 16-bit range. A wrapped value
    // would fail here: 40000 would become -25536.
    EXPECT_TRUE(k < -32768 || k > 32767) << "x = " << x << " gave " << k;
  }
}

TEST(TableMenu, ReturnShowsTheMainMenuOfferingOne) {
  Session s;
  s.terminal.typeLine("1");
  s.terminal.typeLine("10");
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen(mainMenuWith("ENTER CHOICE  [ 1 ] ?")));
}

TEST(TableMenu, ReturnRestoresTheChoiceBeforeIt) {
  // 7 with Enter keeps the significant places; then 10 returns; the table
  // menu offers 7 again, not 10.
  Session s;
  s.terminal.typeLine("1");
  s.terminal.typeLine("7");
  s.terminal.typeLine("");
  s.terminal.typeLine("10");
  s.terminal.typeLine("1");
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen(tableMenu(" 6 ", " ORIGINAL HO-211", " .5 ", "ENTER CHOICE  [ 7 ] ?")));
}

TEST(TableMenu, ReturnEntryByRounding) {
  struct Case {
    const char* typed;
    bool returns;
  };
  // 10.4 and 10.5 both round to 10 and return. 11.5 rounds to 12 and 11 stays 11; neither is an
  // entry, so the table menu comes back with the typed number as its default.
  for (const Case& c : {Case{"10.4", true}, Case{"10.5", true}, Case{"11.5", false}, Case{"11", false}}) {
    Session s;
    s.terminal.typeLine("1");
    s.terminal.typeLine(c.typed);
    s.runProgram();
    if (c.returns) {
      EXPECT_EQ(s.text(), expectedScreen(mainMenuWith("ENTER CHOICE  [ 1 ] ?"))) << "typed " << c.typed;
      // Returning puts back the choice held before it, here the start-up 1, rather than keeping
      // 10.4 or 10.5.
      EXPECT_EQ(s.state.tableChoice, 1) << "typed " << c.typed;
    } else {
      EXPECT_EQ(s.text(), expectedScreen(tableMenu(" 6 ", " ORIGINAL HO-211", " .5 ",
                                               std::string("ENTER CHOICE  [ ") + c.typed + " ] ?")))
          << "typed " << c.typed;
    }
  }
}

TEST(SightMenu, TogglesSwitchIndependentlyAndAreOfferedAgain) {
  Session s;
  s.terminal.typeLine("2");
  s.terminal.typeLine("4");
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen(sightMenu("ON", "OFF", "ENTER CHOICE  [ 4 ] ?")));
  EXPECT_EQ(s.state.setup.interpolate.r, true);

  Session s2;
  s2.terminal.typeLine("2");
  // Entry 4 is chosen twice around a 5: the R setting goes on and off again, while the Hc setting
  // must stay on.
  s2.terminal.typeLine("4");
  s2.terminal.typeLine("5");
  s2.terminal.typeLine("4");
  s2.runProgram();
  EXPECT_EQ(s2.text(), expectedScreen(sightMenu("OFF", "ON", "ENTER CHOICE  [ 4 ] ?")));
  EXPECT_EQ(s2.state.setup.interpolate.r, false);
  EXPECT_EQ(s2.state.setup.interpolate.hc, true);
}

TEST(SightMenu, ReturnRestoresTheChoiceAndKeepsTheMainChoice) {
  Session s;
  s.terminal.typeLine("2");
  s.terminal.typeLine("5");
  s.terminal.typeLine("8");
  // Enter at the main menu accepts its kept 2 and reopens the sight menu, which offers 5, the
  // choice before the return, and not 8.
  s.terminal.typeLine("");
  s.runProgram();
  EXPECT_EQ(s.text(), expectedScreen(sightMenu("OFF", "ON", "ENTER CHOICE  [ 5 ] ?")));
  EXPECT_EQ(s.state.mainChoice, 2);
}

TEST(SightMenu, NumbersThatSelectNothingShowTheMenuAgain) {
  // The number typed comes back as the default, as the console prints a
  // number: a blank for the sign of a positive one.
  struct Case {
    const char* typed;
    const char* shown;
  };
  // 9 is the first number past the last entry. 1E6 comes back written out in full, unlike the
  // 1E300 of the main menu test, which keeps an exponent.
  for (const Case& c : {Case{"9", " 9"}, Case{"0", " 0"}, Case{"-1", "-1"}, Case{"1E6", " 1000000"}}) {
    Session s;
    s.terminal.typeLine("2");
    s.terminal.typeLine(c.typed);
    s.runProgram();
    EXPECT_EQ(s.text(), expectedScreen(sightMenu("OFF", "OFF", std::string("ENTER CHOICE  [") + c.shown + " ] ?")))
        << "typed " << c.typed;
  }
}

}  // namespace
}  // namespace meridex::testing
