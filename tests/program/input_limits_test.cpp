// Entries at and beyond the limits of line entry and of the numbers: lines of
// 255 characters and more, pasted text with commas, quotes, tabs and control
// characters, numbers too large for a double or badly formed, angles of
// 10^300 degrees, and settings of 0, negative, huge and fractional values.
// Each gets its answer where it is typed, and the next command works as it
// always does.
//
// The screens with the defaults are those of the published worked example
// the program's default sight is (30°33' N, 15°22' N, GHA 110°11', 150°44' W,
// Ho 50°), and the logs of 30 degrees are exact identities: csc 30 = 2 gives
// 30102.9996, sec 30 = 2 / sqrt 3 gives 6246.9368.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/ProgramDriver.h"
#include "program/shell/Entry.h"
#include "nav/sight/Intercept.h"
#include "program/commands/ObservationEntry.h"
#include "program/commands/TableCommands.h"
#include "program/commands/TablePages.h"
#include "tests/support/AngleText.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"
#include "tests/support/PublishedScreens.h"

namespace meridex::testing {
namespace {

// The screen of command 1 with every default: the published example.
const std::string defaultLopScreen = expectedScreen(defaultCommand1Screen);

// Table command 2 with 30 degrees and the published rounding.
std::vector<std::string> thirtyDegreesRows(const std::string& typed) {
  return {
      "",
      "ENTER TABLE ANGLE (DEG,MIN) ? " + typed,
      "",
      "TABLE ANGLE =   30°00.0'",
      "",
      "TABLE A LOG =  30103.",
      "",
      "TABLE B LOG =   6247.",
      "",
      "PRESS ENTER TO CONTINUE ?",
  };
}

// Whether the screen shows `row` as one of its rows (wide fields can make a
// work form scroll by a row or two).
bool showsRow(const Session& s, const std::string& row) {
  for (int r = 1; r <= screenRows; ++r) {
    if (s.row(r) == row) return true;
  }
  return false;
}

// What the screen checks of the program fuzzer find wrong, if anything.
std::string screenFault(const Session& s) {
  const std::optional<std::string> fault = fuzzing::checkScreen(s.screen);
  return fault ? *fault : std::string();
}

// ---------------------------------------------------------------------------
// Line entry

// A line holds 255 characters; the 45 typed beyond are refused with a beep.
// Their number, 255 sevens, selects no entry and becomes the default. Its
// double is 7.7777777777777777341E254; the default is rounded to five
// decimals in place (times 100000, floor, divided by 100000), which here
// moves it to the next double up, 7.7777777777777778383E254, and that is
// the one shown to 16 digits.
TEST(LongLines, TheMainMenuKeeps255CharactersAndShowsTheMenuAgain) {
  Session s;
  s.terminal.typeLine(std::string(300, '7'));
  s.runProgram();
  EXPECT_EQ(s.terminal.beeps(), 45);
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          " 1 = HO-211 TABLE",
                          " 2 = SIGHT REDUCTION",
                          " 3 = EXIT",
                          "",
                          "ENTER CHOICE  [ 7.777777777777778D+254 ] ?",
                      }));
}

// A full line at a name prompt is the name; it is echoed as typed (command 1
// checks no name) and the next run with the usual name is the example again.
TEST(LongLines, AFullLineAtANamePromptIsTheName) {
  Session s;
  // Read whole, it is no W or E: the group is asked again.
  for (int prompt = 0; prompt < 14; ++prompt) s.terminal.typeLine(prompt == 13 ? std::string(255, 'W') : "");
  EXPECT_FALSE(s.runCommand(lopSightReduction));
  EXPECT_EQ(s.state.longitude.name, std::string(255, 'W'));
  EXPECT_EQ(s.terminal.beeps(), 1);
  EXPECT_EQ(screenFault(s), "");

  for (int prompt = 0; prompt < 14; ++prompt) s.terminal.typeLine(prompt == 13 ? "W" : "");
  EXPECT_FALSE(s.runCommand(lopSightReduction));  // waiting for Y
  EXPECT_EQ(s.text(), defaultLopScreen);
}

// Pasted text at the latitude name of command 3: a comma outside quotes is
// "Redo from start"; between quotes it is part of the name, which is no N or
// S, so the group is asked again after a beep; a tab and a control character
// are refused with a beep each.
TEST(PastedText, CommasQuotesTabsAndControlCharactersAtANamePrompt) {
  Session s;
  s.terminal.typeLine("");
  s.terminal.typeLine("");
  s.terminal.typeLine("N,S");
  s.terminal.typeLine("\"N,S\"");
  s.terminal.typeLine("");
  s.terminal.typeLine("");
  s.terminal.typeLine(std::string("\tN\x01"));
  EXPECT_FALSE(s.runCommand(sightReductionUsingLha));
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          "K and T angles within 8 deg of 90 deg cause inaccurate Hc, interpolate B(R)",
                          "",
                          "ENTER LATITUDE (DEG)  [ 30 ] ?",
                          "ENTER LATITUDE (MIN)  [ 33 ] ?",
                          "ENTER LATITUDE SIGN (N/S)  [ N ] ? N,S",
                          "",
                          "Redo from start",
                          "? \"N,S\"",
                          "",
                          "ENTER LATITUDE (DEG)  [ 30 ] ?",
                          "ENTER LATITUDE (MIN)  [ 33 ] ?",
                          "ENTER LATITUDE SIGN (N/S)  [ N,S ] ? N",
                          "",
                          "ENTER DECLINATION (DEG)  [ 15 ] ?",
                      }));
  EXPECT_EQ(s.terminal.beeps(), 3);
  EXPECT_EQ(s.state.latitude.name, "N");

  // The same command to its end: the defaults' verification.
  for (int prompt = 0; prompt < 8; ++prompt) s.terminal.typeLine("");
  EXPECT_FALSE(s.runCommand(sightReductionUsingLha));
  EXPECT_EQ(s.row(1), "LAT=   30°33.0'N,  DEC=   15°22.0'N");
  EXPECT_EQ(s.row(2), "LHA=  319°27.0'W,  T  =   40°33.0'E");
  EXPECT_EQ(s.row(23), " Verify: Hc =  49°58.0',  Z = 103.0°,  Zn = 103.0°");
}

// ---------------------------------------------------------------------------
// Numbers typed where two numbers are read directly (table command 2)

TEST(NumberFields, BadlyFormedAndTooLargeNumbersAreTypedAgain) {
  struct Case {
    const char* typed;
    bool overflow;  // "Overflow" before "Redo from start"
  };
  const Case cases[] = {
      {".5.5,0", false}, {"+-3,0", false}, {"1D5 0", false}, {"30,\"0\"", false},
      {"1E309,0", true},  {"30,-1E309", true},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(c.typed);
    s.terminal.typeLine("30,0");
    EXPECT_FALSE(s.runCommand(tableAngleInLogsOut)) << c.typed;
    std::vector<std::string> rows = {"", std::string("ENTER TABLE ANGLE (DEG,MIN) ? ") + c.typed, ""};
    if (c.overflow) rows.push_back("Overflow");
    rows.push_back("Redo from start");
    std::vector<std::string> result = thirtyDegreesRows("30,0");
    rows.insert(rows.end(), result.begin() + 1, result.end());
    EXPECT_EQ(s.text(), expectedScreen(rows)) << "typed '" << c.typed << "'";
  }
}

// Angles near the largest double: the table angle is found after whole
// turns are taken off, and its logs are those of a table angle.
TEST(NumberFields, AnAngleNearTheLargestDoubleHasTableLogs) {
  Session s;
  s.terminal.typeLine("1E308,1E308");
  EXPECT_FALSE(s.runCommand(tableAngleInLogsOut));
  EXPECT_EQ(screenFault(s), "");
  // 1E308 + 1E308 / 60 to 16 digits; no minutes are left at that size.
  EXPECT_EQ(s.row(4), "TABLE ANGLE =  %1.016666666666667D+308°00.0'");
  EXPECT_EQ(s.row(6).rfind("TABLE A LOG = ", 0), 0u) << s.text();
  EXPECT_EQ(s.row(8).rfind("TABLE B LOG = ", 0), 0u) << s.text();
  EXPECT_EQ(s.row(10), "PRESS ENTER TO CONTINUE ?");

  s.terminal.typeLine("30,0");
  EXPECT_FALSE(s.runCommand(tableAngleInLogsOut));
  EXPECT_EQ(s.text(), expectedScreen(thirtyDegreesRows("30,0")));
}

// ---------------------------------------------------------------------------
// Numbers at the prompts of a sight reduction (command 1, which checks
// nothing): each is taken as the number it begins with, a number too large
// for a double keeps the default with a beep. The echo lines show what was
// taken, with the "%" marker for degrees wider than their field. After each,
// command 1 with the usual value typed at the same prompt works the example
// again.
TEST(SightEntries, AwkwardNumbersAtTheDegreesAndMinutesPrompts) {
  struct Case {
    int prompt;  // 0 latitude degrees ... 13 longitude name, in the order asked
    const char* typed;
    const char* usual;
    std::vector<std::string> echo;  // rows the screen shows
    int beeps;
  };
  const Case cases[] = {
      // The estimated position's latitude is as wide, and its line wraps:
      // the form scrolls up by the latitude's echo line.
      {0, "1E308", "30",
       {"                         +-Lat= %1D+308°00.0'N", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"},
       0},
      {0, "1E309", "30",
       {"Lat =  30°33.0'N        Lon =-150°44.0'W", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"},
       1},
      {1, "-0", "33",
       {"Lat =  30°00.0'N        Lon =-150°44.0'W", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"},
       0},
      // 1D5 is 100000: LHA = 100000°11' - 150°44' - 360° = 99489°27', so
      // t = 360 - LHA = -99129°27' E.
      {9, "1D5", "110",
       {"Lat =  30°33.0'N        Lon =-150°44.0'W", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = %100000°11.0'W    LHA = %99489°27.0'W     t  = N-%99129°27.0'E"},
       0},
      {6, "1E300", "50",
       {"Dec =  15°22.0'N        Ho  =  %1D+300°00.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"},
       0},
      {7, ".5.5", "0",
       {"Lat =  30°33.0'N        Lon =-150°44.0'W", "Dec =  15°22.0'N        Ho  =  50°00.5'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"},
       0},
      {6, "+-3", "50",
       {"Lat =  30°33.0'N        Lon =-150°44.0'W", "Dec =  15°22.0'N        Ho  =   0°00.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"},
       0},
      // 12abc is 12: LHA = 110°11' - 12°44' + 360° = 457°27' - 360° = 97°27'.
      {11, "12abc", "150",
       {"Lat =  30°33.0'N        Lon =- 12°44.0'W", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = 110°11.0'W        LHA =  97°27.0'W        t  = N  97°27.0'W"},
       0},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("prompt ") + std::to_string(c.prompt) + " typed '" + c.typed + "'";
    Session s;
    for (int prompt = 0; prompt < 14; ++prompt) s.terminal.typeLine(prompt == c.prompt ? c.typed : "");
    s.terminal.type("Y");
    ASSERT_TRUE(s.runCommand(lopSightReduction)) << name;
    for (const std::string& row : c.echo) EXPECT_TRUE(showsRow(s, row)) << name << ": no row " << row << " in\n" << s.text();
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << name;
    EXPECT_EQ(screenFault(s), "") << name << "\n" << s.text();
    EXPECT_NE(s.text().find("PRESS 'Y' TO CONTINUE"), std::string::npos) << name << "\n" << s.text();

    for (int prompt = 0; prompt < 14; ++prompt) s.terminal.typeLine(prompt == c.prompt ? c.usual : "");
    EXPECT_FALSE(s.runCommand(lopSightReduction)) << name;
    EXPECT_EQ(s.text(), defaultLopScreen) << name;
  }
}

// An Ho of 10^300 degrees: the intercept is Hc - Ho in miles, -6 x 10^301,
// shown in the exponent form after the "%" marker.
TEST(SightEntries, AnAltitudeOfTenToThe300DegreesGivesItsIntercept) {
  Session s;
  for (int prompt = 0; prompt < 14; ++prompt) s.terminal.typeLine(prompt == 6 ? "1E300" : "");
  EXPECT_FALSE(s.runCommand(lopSightReduction));
  EXPECT_TRUE(showsRow(s, "Intercept =%-6D+301 NM Toward, Ho>Hc, Plot LOP from DR Lat and DR Lon")) << s.text();
  EXPECT_EQ(screenFault(s), "");
}

// An LHA of 10^300 degrees in command 3 is taken without a range check; t
// is 360 - LHA, the same -10^300 in double precision, named E.
TEST(SightEntries, AnLhaOfTenToThe300DegreesInCommandThree) {
  Session s;
  for (int prompt = 0; prompt < 8; ++prompt) s.terminal.typeLine(prompt == 6 ? "1E300" : "");
  EXPECT_FALSE(s.runCommand(sightReductionUsingLha));
  EXPECT_EQ(s.row(2), "LHA=  %1D+300°00.0'W,  T  = -%1D+300°00.0'E");
  EXPECT_EQ(s.row(23).rfind(" Verify: Hc = ", 0), 0u) << s.text();
  EXPECT_EQ(s.row(25), "PRESS 'Y' TO CONTINUE");
  EXPECT_EQ(screenFault(s), "") << s.text();
}

// ---------------------------------------------------------------------------
// Near the largest double. Two entries each below it can sum beyond it, and
// the estimated position can be carried beyond it; every angle stays a
// number (these were found by the program fuzzer: the screen showed the
// console's mark of a NaN where the EP and the LHA stood).

constexpr double largest = std::numeric_limits<double>::max();

TEST(NearTheLargestDouble, EntriesSummedBeyondItAreTheLargestDouble) {
  EXPECT_EQ(angleFromEntry(largest, largest), largest);
  EXPECT_EQ(angleFromEntry(-largest, -largest), largest);  // a magnitude
  // 1.7E308 + 1E308 / 60 stays within the range and is summed as usual.
  EXPECT_EQ(angleFromEntry(1.7e308, 1e308), 1.7e308 + 1e308 / 60);

  // GHA 1.7E308 with a longitude 1.7E308 E: the LHA is the largest double
  // (less one turn, which it cannot hold), t = 360 - LHA named E.
  const HourAngles h = hourAnglesFromGha(1.7e308, 1.7e308);
  EXPECT_EQ(h.localHourAngle, largest) << g17(h.localHourAngle);
  EXPECT_EQ(h.t, -largest) << g17(h.t);
  EXPECT_EQ(h.tName, "E");
}

TEST(NearTheLargestDouble, TheEstimatedPositionStaysANumber) {
  struct Case {
    const char* name;
    double lat;
    double lon;  // west negative
    double ho;
    double zn;
  };
  const Case cases[] = {
      // The departure over cos(lat) is beyond the largest double.
      {"an Ho of the largest double", 30, -150, largest, 100},
      // The EP latitude, lat + cos(a) (Hc - Ho), is beyond it.
      {"latitude and altitude at the largest double", largest, -150, -largest, 0},
      // The change of longitude is a number but the EP longitude's sum is
      // beyond the largest double.
      {"longitude and departure near the largest double", 0, -1.5e308, -1.5e308, 90},
  };
  for (const Case& c : cases) {
    Sight sight;
    sight.lat = std::fabs(c.lat);
    sight.latName = c.lat < 0 ? "S" : "N";
    sight.lon = c.lon;
    sight.lonName = c.lon < 0 ? "W" : "E";
    sight.dec = 15;
    sight.decName = "N";
    sight.greenwichHourAngle = 110;
    sight.ho = c.ho;
    const LineOfPosition lop = computeLineOfPosition(sight, 49.966667, c.zn);
    EXPECT_TRUE(std::isfinite(lop.epLatitude)) << c.name << ": " << g17(lop.epLatitude);
    EXPECT_TRUE(std::isfinite(lop.epLongitude)) << c.name << ": " << g17(lop.epLongitude);
    EXPECT_GE(lop.epLongitude, -180) << c.name;
    EXPECT_LE(lop.epLongitude, 180) << c.name;
    EXPECT_EQ(lop.epLonName, lop.epLongitude < 0 ? "W" : "E") << c.name;
    EXPECT_TRUE(std::isfinite(lop.altitudeAtEp)) << c.name << ": " << g17(lop.altitudeAtEp);
    EXPECT_FALSE(std::isnan(lop.lopError)) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Menu numbers far from any entry: the menu again, the number kept as the
// default.
TEST(MenuNumbers, FarOutsideTheEntriesShowTheMenuAgain) {
  struct Case {
    const char* typed;
    const char* promptRow;
    int beeps;
  };
  const Case cases[] = {
      {"1E300", "ENTER CHOICE  [ 1D+300 ] ?", 0},
      {"-1E300", "ENTER CHOICE  [-1D+300 ] ?", 0},
      {"-32769", "ENTER CHOICE  [-32769 ] ?", 0},
      {"32767.5", "ENTER CHOICE  [ 32767.5 ] ?", 0},
      {"255", "ENTER CHOICE  [ 255 ] ?", 0},
      {"3.5", "ENTER CHOICE  [ 3.5 ] ?", 0},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(c.typed);
    s.runProgram();
    EXPECT_FALSE(s.exited) << c.typed;
    EXPECT_EQ(s.text(), expectedScreen({"", " 1 = HO-211 TABLE", " 2 = SIGHT REDUCTION", " 3 = EXIT", "",
                                        c.promptRow}))
        << "typed '" << c.typed << "'";
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << c.typed;
  }
}

// A number too large for a double keeps the default with a beep: the
// default 2 opens the sight-reduction menu.
TEST(MenuNumbers, ANumberTooLargeForADoubleKeepsTheDefault) {
  Session s;
  s.terminal.typeLine("1E309");
  s.runProgram();
  EXPECT_EQ(s.terminal.beeps(), 1);
  EXPECT_EQ(s.state.mainChoice, 2);
  EXPECT_EQ(s.row(1), " 1 = LOP SIGHT REDUCTION BY INTERCEPT");
  EXPECT_EQ(s.row(10), "ENTER CHOICE  [ 1 ] ?");
}

// "3" between quotes is the text 3 and its number chooses EXIT.
TEST(MenuNumbers, AQuotedThreeIsExit) {
  Session s;
  s.terminal.typeLine("\"3");
  s.runProgram();
  EXPECT_TRUE(s.exited);
  EXPECT_EQ(s.exitStatus, 0);
}

// ---------------------------------------------------------------------------
// Settings of 0, negative, huge and fractional values at each of the three
// settings prompts: stored when within the command's limits, otherwise
// refused with a beep and the old value kept. The table menu then shows the
// setting, and table command 2 works under it.
TEST(Settings, ExtremeValuesAtEverySettingsPrompt) {
  struct Case {
    const char* command;  // 7, 8 or 9 in the table menu
    const char* typed;
    int beeps;
    const char* significantShown;  // rows 8 to 10 of the table menu
    const char* decimalsShown;
    const char* incrementShown;
    const char* angleTyped;  // at command 2
    const char* aLogRow;
    const char* bLogRow;
  };
  const char* const published = "TABLE A LOG =  30103.";
  const char* const publishedB = "TABLE B LOG =   6247.";
  const Case cases[] = {
      {"7", "0", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"7", "-6", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"7", "1E300", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"7", "1E309", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"7", "-0", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      // Stored, but significant places count only when decimal places are set.
      {"7", "6.5", 0, " 6.5 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"8", "-6", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"8", "1E300", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"8", "1E309", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"8", "-0", 0, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      // 2.5 places: six significant digits, at most 10^2.5 as the scale, so
      // the A log keeps one decimal and the B log two.
      {"8", "2.5", 0, " 6 ", " 2.5", " .5 ", "30,0", "TABLE A LOG =  30103.0", "TABLE B LOG =   6246.94"},
      {"9", "0", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"9", "-1", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"9", "1E300", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"9", "1E309", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      {"9", "-0", 1, " 6 ", " ORIGINAL HO-211", " .5 ", "30,0", published, publishedB},
      // A whole degree as the step: 30°20' is 30 degrees in the table.
      {"9", "60", 0, " 6 ", " ORIGINAL HO-211", " 60 ", "30,20", published, publishedB},
      {"9", "0.25", 0, " 6 ", " ORIGINAL HO-211", " .25 ", "30,0", published, publishedB},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("command ") + c.command + " typed '" + c.typed + "'";
    Session s;
    for (const char* line : {"1", c.command, c.typed}) s.terminal.typeLine(line);
    s.runProgram();
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << name;
    EXPECT_EQ(s.text(), expectedScreen({
                            "",
                            "  1 = HO-211 TABLE, THIRD EDITION",
                            "  2 = TABLE ANGLE IN, A & B LOG OUT",
                            "  3 = TABLE A LOG IN, ANGLE OUT",
                            "  4 = TABLE B LOG IN, ANGLE OUT",
                            "  5 = TABLE A LOG IN, B LOG & ANGLE OUT",
                            "  6 = HO-211 TABLE, CHANGABLE WITH MENU 7 TO 9",
                            std::string("  7 = CHANGE TABLE LOG SIGNIFICANT PLACES (") + c.significantShown + ")",
                            std::string("  8 = CHANGE TABLE LOG MAX DECIMAL PLACES (") + c.decimalsShown + " )",
                            std::string("  9 = CHANGE TABLE ANGLE INCREMENT (") + c.incrementShown + "MINUTES )",
                            " 10 = RETURN TO MAIN MENU",
                            "",
                            std::string("ENTER CHOICE  [ ") + c.command + " ] ?",
                        }))
        << name;

    s.terminal.typeLine(c.angleTyped);
    EXPECT_FALSE(s.runCommand(tableAngleInLogsOut)) << name;
    std::vector<std::string> rows = thirtyDegreesRows(c.angleTyped);
    rows[5] = c.aLogRow;
    rows[7] = c.bLogRow;
    EXPECT_EQ(s.text(), expectedScreen(rows)) << name;
  }
}

// The smallest increment the command takes, a thousandth of a minute, lists
// 60000 rows on the adjustable page; Escape ends it after the first rows
// and the next page under the published increment is the usual one.
TEST(Settings, TheSmallestIncrementPageStopsOnEscape) {
  Session s;
  s.state.setup = withIncrementMinutes(s.state.setup, smallestAngleIncrementMinutes);
  s.terminal.typeLine("5");
  s.terminal.typeAfter(0.5, std::string(1, keys::escape));
  s.terminal.typeLine("");
  ASSERT_TRUE(s.runCommand(adjustablePage));
  EXPECT_EQ(s.row(4), "  0.00  |  105970           165.6       |  60.00");
  // Three rows at a fifth of a second each before the Escape was read.
  EXPECT_EQ(s.row(7), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(screenFault(s), "");
}

}  // namespace
}  // namespace meridex::testing
