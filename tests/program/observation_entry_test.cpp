// Entry of the observation for the three sight-reduction commands: the
// angle of an entry, the name letters, the hour angles, the prompts with
// their defaults, the checks and repeats of commands 2 and 3, and the echo
// lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "program/commands/ObservationEntry.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

// Seventeen significant digits tell any two different doubles apart, so a failure message shows a
// difference in the last bit that the default output would hide.
std::string show(double x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", x);
  return buffer;
}

// Each string answers one prompt. An empty string is Enter alone, which accepts the default on
// offer.
void typeLines(ScriptedTerminal& terminal, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) terminal.typeLine(line);
}

TEST(AngleFromEntry, IsTheMagnitudeOfDegreesPlusMinutes) {
  struct Case {
    double degrees, minutes, expected;
  };
  // Exact in binary: the sums below need no rounding.
  const Case cases[] = {
      {30, 90, 31.5},    // minutes of 60 or more are not refused
      {-30, 30, 29.5},   // a minus on the degrees only changes the sum
      {-0.5, 0, 0.5},
      {150, 45, 150.75},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    const double got = angleFromEntry(c.degrees, c.minutes);
    EXPECT_EQ(got, c.expected) << c.degrees << ", " << c.minutes << ": want " << show(c.expected)
                               << " got " << show(got);
  }
}

TEST(MapNameLetter, ChangesOnlyTheFourLowerCaseLetters) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  // The whole entry has to be one of the four letters; "ne" and "north" are not cut down to their
  // first letter. Other text passes through unchanged, which leaves it to the later name check to
  // refuse it.
  const Case cases[] = {
      {"n", "N"}, {"s", "S"}, {"w", "W"}, {"e", "E"}, {"N", "N"},         {"E", "E"},
      {"x", "x"}, {"ne", "ne"}, {"north", "north"}, {"", ""}, {"+", "+"}, {"-", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(mapNameLetter(c.typed), c.expected) << '"' << c.typed << '"';
}

TEST(HourAngles, FromTheGhaAndTheLongitude) {
  struct Case {
    const char* name;
    double gha, lon;  // west negative
    double lha, t;
    const char* tName;
  };
  // Every sum and difference is exact in binary.
  const Case cases[] = {
      {"east longitude", 10, 20, 30, 30, "W"},
      {"past 360, one turn off", 350, 20, 10, 10, "W"},
      {"below 0, one turn on", 10, -20, 350, 10, "E"},
      {"GHA above 360 with longitude 0", 500, 0, 140, 140, "W"},
      {"still beyond 360 after one turn", 800, 0, 440, -80, "E"},
      {"360 stays", 360, 0, 360, 0, "E"},
      {"0 stays", 20, -20, 0, 0, "W"},
      {"180 is west", 200, -20, 180, 180, "W"},
  };
  for (const Case& c : cases) {
    const HourAngles h = hourAnglesFromGha(c.gha, c.lon);
    EXPECT_EQ(h.localHourAngle, c.lha) << c.name << ": LHA want " << show(c.lha) << " got "
                                       << show(h.localHourAngle);
    EXPECT_EQ(h.t, c.t) << c.name << ": t want " << show(c.t) << " got " << show(h.t);
    EXPECT_EQ(h.tName, c.tName) << c.name;
  }
}

TEST(HourAngles, FromTheLhaWithoutReduction) {
  struct Case {
    double lha, t;
    const char* tName;
  };
  // The same rule for t applies, but the LHA is taken as entered: 400 is not brought down to 40,
  // so t is 360 - 400 = -40, named E.
  const Case cases[] = {
      {180, 180, "W"}, {180.5, 179.5, "E"}, {400, -40, "E"}, {30, 30, "W"}, {0, 0, "W"}, {360, 0, "E"},
  };
  for (const Case& c : cases) {
    const HourAngles h = hourAnglesFromLha(c.lha);
    EXPECT_EQ(h.localHourAngle, c.lha) << c.lha;
    EXPECT_EQ(h.t, c.t) << c.lha << ": t want " << show(c.t) << " got " << show(h.t);
    EXPECT_EQ(h.tName, c.tName) << c.lha;
  }
}

// The script ends at the last prompt, so the whole entry stands on the
// screen: each group after a blank line, each prompt with its default.
TEST(CommandOneEntry, AsksEveryFieldWithItsDefault) {
  Session s;
  // The command has fourteen prompts: three each for latitude, declination, Ho and longitude, and
  // two for GHA. Thirteen answers leave the last prompt open, and the unfinished run returns
  // false.
  typeLines(s.terminal, std::vector<std::string>(13, ""));
  EXPECT_FALSE(s.runCommand(lopSightReduction));
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          "ENTER DR LATITUDE (DEG)  [ 30 ] ?",
                          "ENTER DR LATITUDE (MIN)  [ 33 ] ?",
                          "ENTER DR LATITUDE SIGN (N/S)  [ N ] ?",
                          "",
                          "ENTER DECLINATION (DEG)  [ 15 ] ?",
                          "ENTER DECLINATION (MIN)  [ 22 ] ?",
                          "ENTER DECLINATION SIGN (N/S)  [ N ] ?",
                          "",
                          "ENTER Ho (DEG)  [ 50 ] ?",
                          "ENTER Ho (MIN)  [ 0 ] ?",
                          "ENTER Ho SIGN (+/-)  [ + ] ?",
                          "",
                          " (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)",
                          "ENTER GHA (DEG)  [ 110 ] ?",
                          "ENTER GHA (MIN)  [ 11 ] ?",
                          "",
                          "ENTER DR LONGITUDE (DEG)  [ 150 ] ?",
                          "ENTER DR LONGITUDE (MIN)  [ 44 ] ?",
                          "ENTER DR LONGITUDE SIGN (W/E)  [ W ] ?",
                      }));
}

// Command 1 typed in full: latitude, declination, Ho, GHA and longitude,
// each degrees, minutes (and name), then the three echo lines.
TEST(CommandOneEntry, EchoLines) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::vector<std::string> echo;
  };
  // The answers follow the order of the prompts, and empty ones take the start-up defaults. With
  // those, GHA 110°11' less longitude 150°44' is -40°33', so the LHA is 319°27' and t is 40°33' E.
  // A west longitude is echoed with a minus as well as its W. In the last case the refused Ho name
  // costs three more answers, where two Enters keep the 0 and 30 typed before.
  const Case cases[] = {
      {"GHA 10 with longitude 20 E",
       {"", "", "", "", "", "", "", "", "", "10", "0", "20", "0", "E"},
       {"Lat =  30°33.0'N        Lon =  20°00.0'E", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA =  10°00.0'W        LHA =  30°00.0'W        t  = N  30°00.0'W"}},
      {"GHA 350 with longitude 20 e, one turn off",
       {"", "", "", "", "", "", "", "", "", "350", "0", "20", "0", "e"},
       {"Lat =  30°33.0'N        Lon =  20°00.0'E", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = 350°00.0'W        LHA =  10°00.0'W        t  = N  10°00.0'W"}},
      {"GHA 10 with longitude 20 W, one turn on",
       {"", "", "", "", "", "", "", "", "", "10", "0", "20", "0", "w"},
       {"Lat =  30°33.0'N        Lon =- 20°00.0'W", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA =  10°00.0'W        LHA = 350°00.0'W        t  = N  10°00.0'E"}},
      {"GHA 800 with longitude 0: LHA 440 and a negative t",
       {"", "", "", "", "", "", "", "", "", "800", "0", "0", "0", ""},
       {"Lat =  30°33.0'N        Lon =   0°00.0'W", "Dec =  15°22.0'N        Ho  =  50°00.0'",
        "GHA = 800°00.0'W        LHA = 440°00.0'W        t  = N- 80°00.0'E"}},
      {"names mapped, Ho below the horizon",
       {"-30", "30", "n", "23", "7", "s", "0", "30", "-", "", "", "", "", ""},
       {"Lat =  29°30.0'N        Lon =-150°44.0'W", "Dec =  23°07.0'S        Ho  = - 0°30.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"}},
      {"an Ho name other than + or - is asked again",
       {"", "", "", "", "", "", "0", "30", "x", "", "", "+", "", "", "", "", ""},
       {"Lat =  30°33.0'N        Lon =-150°44.0'W", "Dec =  15°22.0'N        Ho  =   0°30.0'",
        "GHA = 110°11.0'W        LHA = 319°27.0'W        t  = N  40°33.0'E"}},
  };
  for (const Case& c : cases) {
    Session s;
    typeLines(s.terminal, c.typed);
    // Once the entries are complete the command waits for Y. Without this key the script would run
    // out there and the run would return false.
    s.terminal.type("y");
    ASSERT_TRUE(s.runCommand(lopSightReduction)) << c.name;
    // Screen rows count from 1 and the expected lines from 0. The form replaces the entry screen,
    // so the echo starts at the top row, and the first line of the working follows after one blank
    // row.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(s.row(r + 1), c.echo[static_cast<std::size_t>(r)]) << c.name;
    EXPECT_EQ(s.row(4), "") << c.name;
    EXPECT_EQ(s.row(5).substr(0, 8), " A(Dec)=") << c.name;
  }
}

TEST(CommandOneEntry, KeepsTheEntriesWithTheNamesAsMapped) {
  Session s;
  // The names are typed in lower case on purpose, so that the upper-case letters expected below
  // show that the mapped name is what gets stored.
  typeLines(s.terminal, {"12", "34.5", "s", "5", "6", "n", "20", "1", "-", "300", "2", "7", "8", "e"});
  s.terminal.type("y");
  ASSERT_TRUE(s.runCommand(lopSightReduction));
  const ProgramState& st = s.state;
  EXPECT_EQ(st.latitude.degrees, 12);
  EXPECT_EQ(st.latitude.minutes, 34.5);
  EXPECT_EQ(st.latitude.name, "S");
  EXPECT_EQ(st.declination.name, "N");
  EXPECT_EQ(st.observedAltitude.degrees, 20);
  EXPECT_EQ(st.observedAltitude.name, "-");
  EXPECT_EQ(st.gha.degrees, 300);
  EXPECT_EQ(st.gha.minutes, 2);
  EXPECT_EQ(st.longitude.minutes, 8);
  EXPECT_EQ(st.longitude.name, "E");
  // GHA 300°02' + 7°08' E = LHA 307°10': t 52°50' E, kept as the T name.
  EXPECT_EQ(st.meridianAngle.name, "E");
  // The derived t has 52 degrees, yet the stored angle still holds 40, the start-up default:
  // command 1 leaves just the name of t behind, not its size.
  EXPECT_EQ(st.meridianAngle.degrees, 40);
}

TEST(CommandOneEntry, LeavesTheNameOfTItDerivedAsTheDefaultOfCommandTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> command1;
    const char* offered;
  };
  // The default entries give LHA 319°27', which is past 180 and so east. GHA 10 with longitude 20
  // E gives LHA 30, which is west. Using both names shows that the offered letter follows the
  // result.
  const Case cases[] = {
      {"defaults, body east", std::vector<std::string>(14, ""), "ENTER T SIGN (W/E)  [ E ] ?"},
      {"GHA 10, longitude 20 E, body west",
       {"", "", "", "", "", "", "", "", "", "10", "0", "20", "0", "E"},
       "ENTER T SIGN (W/E)  [ W ] ?"},
  };
  for (const Case& c : cases) {
    Session s;
    // A name that neither command would leave, so that the one offered
    // below can only come from command 1.
    s.state.meridianAngle.name = "x";
    typeLines(s.terminal, c.command1);
    s.terminal.type("y");
    ASSERT_TRUE(s.runCommand(lopSightReduction)) << c.name;
    // The same session goes on, so the second command sees the state the first one left. Eight
    // Enters answer latitude, declination and the first two T prompts, which stops the run at the
    // T name on row 14.
    typeLines(s.terminal, std::vector<std::string>(8, ""));
    EXPECT_FALSE(s.runCommand(sightReductionUsingT)) << c.name;
    EXPECT_EQ(s.row(14), c.offered) << c.name;
  }
}

// Command 1 checks its groups as commands 2 and 3 do: a latitude or
// declination name other than N or S, an Ho sign other than + or -, a
// longitude name other than W or E beeps and asks the group again from its
// blank line, with what was typed as the new defaults.
TEST(CommandOneEntry, ANameTheAngleDoesNotTakeBeepsAndAsksTheGroupAgain) {
  // Each checked group is answered twice, first with a bad name (Q, M, *, X) and then with a good
  // one, which makes the four beeps. GHA has no name and is asked once. Dropping or adding one
  // answer would shift all the later ones to the wrong prompts.
  Session s;
  typeLines(s.terminal, {"37", "59.5", "Q", "", "", "n", "", "", "M", "", "", "s", "", "", "*", "", "", "-", "",
                         "", "", "", "X", "", "", "e"});
  EXPECT_FALSE(s.runCommand(lopSightReduction));  // waiting for Y
  EXPECT_EQ(s.terminal.beeps(), 4);
  EXPECT_EQ(s.state.latitude.name, "N");
  EXPECT_EQ(s.state.declination.name, "S");
  EXPECT_EQ(s.state.observedAltitude.name, "-");
  EXPECT_EQ(s.state.longitude.name, "E");
  // The entry screen (the last 25 rows) before the form, from a session
  // stopped at the longitude's second asking.
  Session entry;
  // The same answers, cut off after the X, so the run stops at the next longitude prompt. By then
  // 34 rows have been written, and the first nine, both latitude groups and the blank row after
  // them, have scrolled off the 25-row screen.
  typeLines(entry.terminal, {"37", "59.5", "Q", "", "", "n", "", "", "M", "", "", "s", "", "", "*", "", "", "-",
                             "", "", "", "", "X"});
  EXPECT_FALSE(entry.runCommand(lopSightReduction));
  EXPECT_EQ(entry.terminal.beeps(), 4);
  EXPECT_EQ(entry.text(), expectedScreen({
                              "ENTER DECLINATION (DEG)  [ 15 ] ?",
                              "ENTER DECLINATION (MIN)  [ 22 ] ?",
                              "ENTER DECLINATION SIGN (N/S)  [ N ] ? M",
                              "",
                              "ENTER DECLINATION (DEG)  [ 15 ] ?",
                              "ENTER DECLINATION (MIN)  [ 22 ] ?",
                              "ENTER DECLINATION SIGN (N/S)  [ M ] ? s",
                              "",
                              "ENTER Ho (DEG)  [ 50 ] ?",
                              "ENTER Ho (MIN)  [ 0 ] ?",
                              "ENTER Ho SIGN (+/-)  [ + ] ? *",
                              "",
                              "ENTER Ho (DEG)  [ 50 ] ?",
                              "ENTER Ho (MIN)  [ 0 ] ?",
                              "ENTER Ho SIGN (+/-)  [ * ] ? -",
                              "",
                              " (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)",
                              "ENTER GHA (DEG)  [ 110 ] ?",
                              "ENTER GHA (MIN)  [ 11 ] ?",
                              "",
                              "ENTER DR LONGITUDE (DEG)  [ 150 ] ?",
                              "ENTER DR LONGITUDE (MIN)  [ 44 ] ?",
                              "ENTER DR LONGITUDE SIGN (W/E)  [ W ] ? X",
                              "",
                              "ENTER DR LONGITUDE (DEG)  [ 150 ] ?",
                          }));
}

// A latitude name Q is no longer worked as south: the group is asked again
// from its blank line, after a beep, with Q the new default; the mapping of
// a lower-case n stays.
TEST(CommandOneEntry, ALatitudeNamedQIsAskedAgain) {
  Session s;
  typeLines(s.terminal, {"37", "59.5", "Q", "", "", "n"});
  EXPECT_FALSE(s.runCommand(lopSightReduction));
  EXPECT_EQ(s.terminal.beeps(), 1);
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          "ENTER DR LATITUDE (DEG)  [ 30 ] ? 37",
                          "ENTER DR LATITUDE (MIN)  [ 33 ] ? 59.5",
                          "ENTER DR LATITUDE SIGN (N/S)  [ N ] ? Q",
                          "",
                          "ENTER DR LATITUDE (DEG)  [ 37 ] ?",
                          "ENTER DR LATITUDE (MIN)  [ 59.5 ] ?",
                          "ENTER DR LATITUDE SIGN (N/S)  [ Q ] ? n",
                          "",
                          "ENTER DECLINATION (DEG)  [ 15 ] ?",
                      }));
  // The state is filled in as the groups are answered, so the mapped name is already there
  // although the command itself has not finished.
  EXPECT_EQ(s.state.latitude.name, "N");
}

// Commands 2 and 3 begin with the reminder; the latitude and declination
// groups are checked, and a group that fails is asked again from its
// blank line, after a beep, with what was typed as the new defaults.
TEST(SharedEntry, ALatitudeNameOtherThanNOrSBeepsAndAsksTheGroupAgain) {
  Session s;
  typeLines(s.terminal, {"31", "", "north"});
  EXPECT_FALSE(s.runCommand(sightReductionUsingT));
  EXPECT_EQ(s.terminal.beeps(), 1);
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          "K and T angles within 8 deg of 90 deg cause inaccurate Hc, interpolate B(R)",
                          "",
                          "ENTER LATITUDE (DEG)  [ 30 ] ? 31",
                          "ENTER LATITUDE (MIN)  [ 33 ] ?",
                          "ENTER LATITUDE SIGN (N/S)  [ N ] ? north",
                          "",
                          "ENTER LATITUDE (DEG)  [ 31 ] ?",
                      }));
  // The refused text is stored as typed, which is what makes it the default when the name is asked
  // for again.
  EXPECT_EQ(s.state.latitude.name, "north");
}

TEST(SharedEntry, TheDeclinationGroupIsCheckedLikeTheLatitude) {
  Session s;
  // W is a proper name for a longitude but not for a declination, so it is refused here. The two
  // Enters after it bring the run to the second name prompt, where W is the default.
  typeLines(s.terminal, {"", "", "s", "", "", "W", "", ""});
  EXPECT_FALSE(s.runCommand(sightReductionUsingLha));
  EXPECT_EQ(s.terminal.beeps(), 1);
  EXPECT_EQ(s.text(), expectedScreen({
                          "",
                          "K and T angles within 8 deg of 90 deg cause inaccurate Hc, interpolate B(R)",
                          "",
                          "ENTER LATITUDE (DEG)  [ 30 ] ?",
                          "ENTER LATITUDE (MIN)  [ 33 ] ?",
                          "ENTER LATITUDE SIGN (N/S)  [ N ] ? s",
                          "",
                          "ENTER DECLINATION (DEG)  [ 15 ] ?",
                          "ENTER DECLINATION (MIN)  [ 22 ] ?",
                          "ENTER DECLINATION SIGN (N/S)  [ N ] ? W",
                          "",
                          "ENTER DECLINATION (DEG)  [ 15 ] ?",
                          "ENTER DECLINATION (MIN)  [ 22 ] ?",
                          "ENTER DECLINATION SIGN (N/S)  [ W ] ?",
                      }));
  EXPECT_EQ(s.state.latitude.name, "S");
}

TEST(SharedEntry, TheTGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // at the three T prompts
    int beeps;
    std::vector<std::string> rows;  // from row 11, the T group's blank line
  };
  // 180 degrees and 0.6 minutes make 180.01, just over the limit. That repeat is silent and keeps
  // the lower-case e as the new default, while a wrong name beeps, so the beep count tells the two
  // kinds of repeat apart.
  const Case cases[] = {
      {"T above 180 is asked again without a beep, its name kept unmapped",
       {"180", "0.6", "e", "", ""},
       0,
       {"",
        "ENTER T (DEG)  [ 40 ] ? 180",
        "ENTER T (MIN)  [ 33 ] ? 0.6",
        "ENTER T SIGN (W/E)  [ E ] ? e",
        "",
        "ENTER T (DEG)  [ 180 ] ?",
        "ENTER T (MIN)  [ .6 ] ?",
        "ENTER T SIGN (W/E)  [ e ] ?"}},
      {"a T name other than W or E beeps and asks again",
       {"", "", "x"},
       1,
       {"",
        "ENTER T (DEG)  [ 40 ] ?",
        "ENTER T (MIN)  [ 33 ] ?",
        "ENTER T SIGN (W/E)  [ E ] ? x",
        "",
        "ENTER T (DEG)  [ 40 ] ?"}},
  };
  for (const Case& c : cases) {
    Session s;
    // Six Enters accept the latitude and declination, which puts the blank line of the T group on
    // row 11.
    typeLines(s.terminal, std::vector<std::string>(6, ""));
    typeLines(s.terminal, c.typed);
    EXPECT_FALSE(s.runCommand(sightReductionUsingT)) << c.name;
    EXPECT_EQ(s.terminal.beeps(), c.beeps) << c.name;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(s.row(11 + static_cast<int>(i)), c.rows[i]) << c.name << ", row " << 11 + i;
    // The row after the expected ones must be empty, which shows that the command is still waiting
    // at the last prompt listed.
    EXPECT_EQ(s.row(11 + static_cast<int>(c.rows.size())), "") << c.name;
  }
}

// Commands 2 and 3 typed in full, then the two echo lines: LHA and t as
// the command derived them.
TEST(SharedEntry, EchoLines) {
  struct Case {
    const char* name;
    // A pointer to the command lets the T and the LHA entry share one table and one loop.
    void (*command)(Console&, ProgramState&);
    std::vector<std::string> typed;
    std::vector<std::string> echo;
    const char* tName;  // left in the meridian angle's name
  };
  const std::vector<std::string> defaultsThenT = {"", "", "", "", "", ""};
  // Puts six Enters, for latitude and declination, in front of the answers that matter to a case.
  // A T case then needs three answers and an LHA case two, as the LHA has no name prompt.
  auto with = [&](std::vector<std::string> tail) {
    std::vector<std::string> lines = defaultsThenT;
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  // T exactly 180 is still accepted. From T, the LHA is T itself when west and 360 - T when east:
  // 360° - 40°33' = 319°27'. From the LHA the rule runs the other way: 180°00.1' gives 179°59.9'
  // E, and 400 gives -40 E.
  const Case cases[] = {
      {"T 180 accepted", sightReductionUsingT, with({"180", "0", "W"}),
       {"LAT=   30°33.0'N,  DEC=   15°22.0'N", "LHA=  180°00.0'W,  T  =  180°00.0'W"}, "W"},
      {"T named e: stored as E, LHA = 360 - T", sightReductionUsingT, with({"40", "33", "e"}),
       {"LAT=   30°33.0'N,  DEC=   15°22.0'N", "LHA=  319°27.0'W,  T  =   40°33.0'E"}, "E"},
      {"LHA 180 is west", sightReductionUsingLha, with({"180", "0"}),
       {"LAT=   30°33.0'N,  DEC=   15°22.0'N", "LHA=  180°00.0'W,  T  =  180°00.0'W"}, "W"},
      {"LHA just past 180 is east", sightReductionUsingLha, with({"180", "0.1"}),
       {"LAT=   30°33.0'N,  DEC=   15°22.0'N", "LHA=  180°00.1'W,  T  =  179°59.9'E"}, "E"},
      {"LHA 400 is not reduced", sightReductionUsingLha, with({"400", "0"}),
       {"LAT=   30°33.0'N,  DEC=   15°22.0'N", "LHA=  400°00.0'W,  T  = - 40°00.0'E"}, "E"},
      {"names mapped", sightReductionUsingLha, {"35", "0", "s", "10", "0", "n", "30", "0"},
       {"LAT=   35°00.0'S,  DEC=   10°00.0'N", "LHA=   30°00.0'W,  T  =   30°00.0'W"}, "W"},
  };
  for (const Case& c : cases) {
    Session s;
    typeLines(s.terminal, c.typed);
    s.terminal.type("y");
    ASSERT_TRUE(s.runCommand(c.command)) << c.name;
    // No group may have been refused for its name; a repeat would use up answers meant for later
    // prompts.
    EXPECT_EQ(s.terminal.beeps(), 0) << c.name;
    EXPECT_EQ(s.row(1), c.echo[0]) << c.name;
    EXPECT_EQ(s.row(2), c.echo[1]) << c.name;
    EXPECT_EQ(s.row(3), "") << c.name;
    // The start-up name is E, so the cases that expect W show that the command replaced it, also
    // when t was derived from an LHA and no name was typed.
    EXPECT_EQ(s.state.meridianAngle.name, c.tName) << c.name;
  }
}

}  // namespace
}  // namespace meridex::testing
