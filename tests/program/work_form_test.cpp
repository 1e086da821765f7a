// The printed work form of a sight reduction and its endings, run as whole
// commands on the scripted terminal: the 25-row screens of the three
// commands with their start-up defaults, the interpolation switches, the
// log template of the table setting and the final wait for Y.
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/commands/ObservationEntry.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"
#include "tests/support/PublishedScreens.h"

namespace meridex::testing {
namespace {

// Command 1 with every start-up default. The LHA 319°27' is the GHA

// Command 1's prompts: latitude, declination and Ho three each, GHA two,
// longitude three.
constexpr int kCommand1Prompts = 14;

void typeEnters(ScriptedTerminal& terminal, int count) {
  for (int i = 0; i < count; ++i) terminal.typeLine("");
}

TEST(WorkForm, CommandOneWithTheDefaultsFillsTheScreenExactly) {
  Session s;
  typeEnters(s.terminal, kCommand1Prompts);
  s.terminal.type("y");
  ASSERT_TRUE(s.runCommand(lopSightReduction));
  EXPECT_EQ(s.text(), expectedScreen(defaultCommand1Screen));
}

TEST(WorkForm, ThePromptIsTheLastRowAndDoesNotEndItsLine) {
  Session s;
  typeEnters(s.terminal, kCommand1Prompts);
  s.terminal.type("y");
  ASSERT_TRUE(s.runCommand(lopSightReduction));
  // Row 1 is still the first echo line: nothing scrolled. The cursor waits
  // after the prompt's 23 characters.
  EXPECT_EQ(s.row(1), defaultCommand1Screen[0]);
  EXPECT_EQ(s.screen.cursorRow, 25);
  EXPECT_EQ(s.screen.cursorColumn, 24);
  EXPECT_FALSE(s.screen.pendingWrap);
}

// Commands 2 and 3 end with the check by direct trigonometry; with the
// defaults (T 40°33' E, or LHA 319°27') it gives Hc 49.96604° and Z
// 102.95459°, the same as the form to the tenth.
const std::vector<std::string> kDefaultVerifiedScreen = {
    "LAT=   30°33.0'N,  DEC=   15°22.0'N",
    "LHA=  319°27.0'W,  T  =   40°33.0'E",
    "",
    " A(Dec)= 57676.0",
    "-B(R)  = 10838.0  Interpolation OFF",
    "       -----------",
    " A(K)  = 46838.0      →    K  =  19°53.0'N",
    "                         +-Lat=  30°33.0'N",
    "                              -------------",
    " B(K~L)=   757.0      ←    K~L=  10°40.0'",
    "+B(R)  = 10838.0",
    "       -----------",
    " A(Hc) = 11595.0      →    Hc =+ 49°58.0'",
    "",
    " A(t)  = 18701.0",
    "+B(Dec)=  1581.0",
    "       -----------",
    " A(R)  = 20282.0",
    "-B(Hc) = 19163.0  Interpolation OFF",
    "       -----------",
    " A(Z)  =  1119.0      →    Z = N 103.0° E,  Zn = 103.0° T",
    "",
    " Verify: Hc =  49°58.0',  Z = 103.0°,  Zn = 103.0°",
    "",
    "PRESS 'Y' TO CONTINUE",
};

TEST(WorkForm, CommandsTwoAndThreeEndWithTheVerificationLine) {
  struct Case {
    const char* name;
    void (*command)(Console&, ProgramState&);
    int prompts;  // latitude and declination three each, then T three or LHA two
  };
  const Case cases[] = {
      {"command 2, using T", sightReductionUsingT, 9},
      {"command 3, using the LHA", sightReductionUsingLha, 8},
  };
  for (const Case& c : cases) {
    Session s;
    typeEnters(s.terminal, c.prompts);
    s.terminal.type("Y");
    ASSERT_TRUE(s.runCommand(c.command)) << c.name;
    EXPECT_EQ(s.text(), expectedScreen(kDefaultVerifiedScreen)) << c.name;
    EXPECT_EQ(s.screen.cursorRow, 25) << c.name;
    EXPECT_EQ(s.screen.cursorColumn, 22) << c.name;
  }
}

// The interpolation switches of the sight-reduction menu, set here directly
// with their labels. The reference values are the worked example of the
// interpolation for the default sight: B(R) 10840 in place of the table's
// 10838, and with both switches B(Hc) 19161 in place of 19163. K, Hc, Z
// and Zn, and so the intercept, stay as they were.
TEST(WorkForm, InterpolatedLogsFlowThroughTheForm) {
  struct Row {
    int number;
    const char* text;
  };
  struct Case {
    const char* name;
    bool r;
    bool hc;
    std::vector<Row> changedRows;
  };
  const Case cases[] = {
      {"A(R) to B(R)",
       true,
       false,
       {{6, "-B(R)  = 10840.0  Interpolation ON"},
        {8, " A(K)  = 46836.0      →    K  =  19°53.0'N"},
        {12, "+B(R)  = 10840.0"},
        {14, " A(Hc) = 11597.0      →    Hc =+ 49°58.0'"}}},
      {"A(R) to B(R) and A(Hc) to B(Hc)",
       true,
       true,
       {{6, "-B(R)  = 10840.0  Interpolation ON"},
        {8, " A(K)  = 46836.0      →    K  =  19°53.0'N"},
        {12, "+B(R)  = 10840.0"},
        {14, " A(Hc) = 11597.0      →    Hc =+ 49°58.0'"},
        {20, "-B(Hc) = 19161.0  Interpolation ON"},
        {22, " A(Z)  =  1121.0      →    Z = N 103.0° E,  Zn = 103.0° T"}}},
  };
  for (const Case& c : cases) {
    Session s;
    s.state.setup.interpolate = {c.r, c.hc};
    typeEnters(s.terminal, kCommand1Prompts);
    s.terminal.type("y");
    ASSERT_TRUE(s.runCommand(lopSightReduction)) << c.name;
    std::vector<std::string> expected = defaultCommand1Screen;
    for (const Row& row : c.changedRows) expected[static_cast<std::size_t>(row.number - 1)] = row.text;
    EXPECT_EQ(s.text(), expectedScreen(expected)) << c.name;
  }
}

TEST(WorkForm, LogsArePrintedWithTheDecimalsOfTheTableSetting) {
  Session s;
  // Six decimal places: the template is "######." and six "#", and every log
  // keeps its six significant places.
  s.state.setup.table.maxDecimalPlaces = 6;
  typeEnters(s.terminal, kCommand1Prompts);
  s.terminal.type("y");
  ASSERT_TRUE(s.runCommand(lopSightReduction));
  // A(Dec) of 15°22' is 100000 log10 csc 15°22' = 57676.2 to six significant
  // places, printed with six decimals.
  const double aDec = 100000 * std::log10(1 / std::sin((15 + 22.0 / 60) * 3.141592653589793 / 180));
  char expected[64];
  std::snprintf(expected, sizeof expected, " A(Dec)= %.6f", std::round(aDec * 10) / 10);
  EXPECT_EQ(s.row(5), expected);
  for (int row : {8, 11}) {
    const std::string text = s.row(row);
    const std::size_t point = text.find('.');
    ASSERT_NE(point, std::string::npos) << row;
    EXPECT_EQ(text.find_first_not_of("0123456789", point + 1), point + 7) << text;
  }
  EXPECT_EQ(s.row(8).substr(21), " →    K  =  19°53.0'N");
  EXPECT_EQ(s.row(11).substr(21), " ←    K~L=  10°40.0'");
}

// Latitude 35°00' S, declination 10°00' N, LHA 30°00': contrary names and
// the body west, so Z is taken from the bottom of the table and Zn = 180 +
// Z. The direct formulas give Z 142.1 and Zn 322.1 as the form does.
TEST(WorkForm, ContraryNamesWestOfTheMeridianInCommandThree) {
  Session s;
  for (const char* line : {"35", "0", "S", "10", "0", "N", "30", "0"}) s.terminal.typeLine(line);
  s.terminal.type("y");
  ASSERT_TRUE(s.runCommand(sightReductionUsingLha));
  EXPECT_EQ(s.row(1), "LAT=   35°00.0'S,  DEC=   10°00.0'N");
  EXPECT_EQ(s.row(2), "LHA=   30°00.0'W,  T  =   30°00.0'W");
  const std::string zRow = s.row(21);
  EXPECT_EQ(zRow.substr(zRow.find("Z = ")), "Z = S 142.1° W,  Zn = 322.1° T");
  EXPECT_EQ(s.row(23), " Verify: Hc =  36°48.0',  Z = 142.1°,  Zn = 322.1°");
}

// With T 180° named E the LHA is 180°, which counts as west: the letter
// after Z follows the LHA while Zn follows the name of t (latitude N and t
// E: Zn = Z). The body lies on the lower meridian, due north (Z 0); the
// direct check, which goes by the LHA alone, names that 360.
TEST(WorkForm, TheLetterAfterZFollowsTheLhaAndZnTheNameOfT) {
  Session s;
  for (const char* line : {"", "", "", "", "", "", "180", "0", "E"}) s.terminal.typeLine(line);
  s.terminal.type("y");
  ASSERT_TRUE(s.runCommand(sightReductionUsingT));
  EXPECT_EQ(s.row(2), "LHA=  180°00.0'W,  T  =  180°00.0'E");
  const std::string zRow = s.row(21);
  EXPECT_EQ(zRow.substr(zRow.find("Z = ")), "Z = N   0.0° W,  Zn =   0.0° T");
  EXPECT_EQ(s.row(23), " Verify: Hc = -44°05.0',  Z =   0.0°,  Zn = 360.0°");
}

TEST(WaitForY, OtherKeysAreTakenAndDroppedWithoutEcho) {
  Session s;
  typeEnters(s.terminal, kCommand1Prompts);
  s.terminal.type("n");
  s.terminal.typeLine("Q");
  // The script runs out while the program still waits: the command has not
  // returned, the wait blocked (no spinning), and nothing was echoed.
  EXPECT_FALSE(s.runCommand(lopSightReduction));
  EXPECT_EQ(s.exitStatus, ScriptedTerminal::endOfScriptStatus);
  EXPECT_TRUE(s.terminal.scriptDone());
  EXPECT_EQ(s.text(), expectedScreen(defaultCommand1Screen));
  EXPECT_EQ(s.screen.cursorColumn, 24);
}

TEST(WaitForY, UpperOrLowerCaseYEndsTheCommand) {
  for (const char* key : {"Y", "y"}) {
    Session s;
    typeEnters(s.terminal, kCommand1Prompts);
    s.terminal.type(std::string("x ") + key + "z");
    EXPECT_TRUE(s.runCommand(lopSightReduction)) << key;
    // The key after Y is left for whatever reads next.
    EXPECT_FALSE(s.terminal.scriptDone()) << key;
  }
}

}  // namespace
}  // namespace meridex::testing
