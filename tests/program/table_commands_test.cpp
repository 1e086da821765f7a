// Table commands 2 to 5: the logs of a typed angle and the angles of a typed
// log, shown on the screen a menu has cleared.
//
// Reference logs are 100000 log10 csc and 100000 log10 sec of the table
// angle, evaluated independently of the program and rounded by the
// published rule (one decimal below 239, whole numbers from 239 on). Some
// are exact identities: csc 30 = 2 gives 30102.9996, so 30103; csc 45 =
// sqrt 2 gives 15051.4998, so 15051; sec 30 = 2 / sqrt 3 gives 6247.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/shell/Entry.h"
#include "program/commands/TableCommands.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

// One command run on a cleared screen with the lines typed, the script
// ending at the final pause (so the screen is the one the user reads).
struct CommandRun {
  Session session;
  bool returned = false;

  CommandRun(void (*command)(Console&, ProgramState&), const std::vector<std::string>& lines) {
    for (const std::string& line : lines) session.terminal.typeLine(line);
    returned = session.runCommand(command);
  }
  std::string row(int r) const { return session.row(r); }
};

TEST(TableAngleInLogsOut, ThirtyDegreesScreen) {
  CommandRun run(tableAngleInLogsOut, {"30,0"});
  EXPECT_FALSE(run.returned);  // waiting at the pause
  EXPECT_EQ(run.session.text(), expectedScreen({
                                    "",
                                    "ENTER TABLE ANGLE (DEG,MIN) ? 30,0",
                                    "",
                                    "TABLE ANGLE =   30°00.0'",
                                    "",
                                    "TABLE A LOG =  30103.",
                                    "",
                                    "TABLE B LOG =   6247.",
                                    "",
                                    "PRESS ENTER TO CONTINUE ?",
                                }));
  EXPECT_EQ(run.session.screen.cursorRow, 10);
  EXPECT_EQ(run.session.screen.cursorColumn, 27);
}

TEST(TableAngleInLogsOut, ReturnsAfterEnterAtThePause) {
  CommandRun run(tableAngleInLogsOut, {"30,0", ""});
  EXPECT_TRUE(run.returned);
  EXPECT_TRUE(run.session.terminal.scriptDone());
  EXPECT_EQ(run.session.screen.cursorRow, 11);
  EXPECT_EQ(run.session.screen.cursorColumn, 1);
}

// Degrees and minutes are both needed: a line with one number is answered
// by the console and the whole prompt comes again.
TEST(TableAngleInLogsOut, TakesTwoNumbers) {
  CommandRun run(tableAngleInLogsOut, {"30", "45,0"});
  EXPECT_EQ(run.row(2), "ENTER TABLE ANGLE (DEG,MIN) ? 30");
  EXPECT_EQ(run.row(3), "");
  EXPECT_EQ(run.row(4), "Redo from start");
  EXPECT_EQ(run.row(5), "ENTER TABLE ANGLE (DEG,MIN) ? 45,0");
  EXPECT_EQ(run.row(7), "TABLE ANGLE =   45°00.0'");
}

// Rows 4, 6 and 8 of command 2 for angles across the quadrants, the ends of
// the table (nudged 1e-7 degrees off 0 and 90, where the larger log is
// 875812) and the snapping of the minutes to the half-minute grid.
TEST(TableAngleInLogsOut, AnglesAcrossTheQuadrants) {
  struct Case {
    const char* typed;
    const char* angleRow;
    const char* aRow;
    const char* bRow;
  };
  const Case cases[] = {
      {"0,0", "TABLE ANGLE =    0°00.0'", "TABLE A LOG = 875812.", "TABLE B LOG =      0.0"},
      {"90,0", "TABLE ANGLE =   90°00.0'", "TABLE A LOG =      0.0", "TABLE B LOG = 875812."},
      {"180,0", "TABLE ANGLE =  180°00.0'", "TABLE A LOG = 875812.", "TABLE B LOG =      0.0"},
      {"85,0", "TABLE ANGLE =   85°00.0'", "TABLE A LOG =    165.6", "TABLE B LOG = 105970."},
      {"95,0", "TABLE ANGLE =   95°00.0'", "TABLE A LOG =    165.6", "TABLE B LOG = 105970."},
      {"45,0", "TABLE ANGLE =   45°00.0'", "TABLE A LOG =  15051.", "TABLE B LOG =  15051."},
      {"200,0", "TABLE ANGLE =  200°00.0'", "TABLE A LOG =  46595.", "TABLE B LOG =   2701."},
      {"-30,0", "TABLE ANGLE =   30°00.0'", "TABLE A LOG =  30103.", "TABLE B LOG =   6247."},
      {"-30,15", "TABLE ANGLE =   29°45.0'", "TABLE A LOG =  30433.", "TABLE B LOG =   6138."},
      {"30,0.2", "TABLE ANGLE =   30°00.0'", "TABLE A LOG =  30103.", "TABLE B LOG =   6247."},
      {"30,0.3", "TABLE ANGLE =   30°00.5'", "TABLE A LOG =  30092.", "TABLE B LOG =   6251."},
      {"30,59.8", "TABLE ANGLE =   31°00.0'", "TABLE A LOG =  28816.", "TABLE B LOG =   6693."},
  };
  for (const Case& c : cases) {
    CommandRun run(tableAngleInLogsOut, {c.typed});
    EXPECT_EQ(run.row(4), c.angleRow) << "typed " << c.typed;
    EXPECT_EQ(run.row(6), c.aRow) << "typed " << c.typed;
    EXPECT_EQ(run.row(8), c.bRow) << "typed " << c.typed;
  }
}

TEST(ALogInAngleOut, ThirtyOneOhThreeScreen) {
  CommandRun run(aLogInAngleOut, {"30103"});
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.session.text(), expectedScreen({
                                    "",
                                    "ENTER TABLE LOG A ? 30103",
                                    "",
                                    "ANGLE A =   30°00.0'",
                                    "  OR",
                                    "ANGLE A =  150°00.0'",
                                    "",
                                    "PRESS ENTER TO CONTINUE ?",
                                }));
}

TEST(BLogInAngleOut, SixTwoFourSevenScreen) {
  CommandRun run(bLogInAngleOut, {"6247"});
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.session.text(), expectedScreen({
                                    "",
                                    "ENTER TABLE LOG B ? 6247",
                                    "",
                                    "ANGLE B =   30°00.0'",
                                    "  OR",
                                    "ANGLE B =  150°00.0'",
                                    "",
                                    "PRESS ENTER TO CONTINUE ?",
                                }));
}

// The angle of a log and its supplement (rows 4 and 6). A log at or beyond
// an end of the table gives 0 or 90 degrees; the supplement of the nudged
// 1e-7 degrees shows as 180°00.0'.
TEST(LogInAngleOut, AnglesAndSupplements) {
  struct Case {
    const char* name;
    void (*command)(Console&, ProgramState&);
    const char* typed;
    const char* angleRow;
    const char* supplementRow;
  };
  const Case cases[] = {
      {"A 15051", aLogInAngleOut, "15051", "ANGLE A =   45°00.0'", "ANGLE A =  135°00.0'"},
      {"A 165.6", aLogInAngleOut, "165.6", "ANGLE A =   85°00.0'", "ANGLE A =   95°00.0'"},
      // csc = 10^0.001 is the sine of 86.1133 degrees, 86°06.8'.
      {"A 100", aLogInAngleOut, "100", "ANGLE A =   86°07.0'", "ANGLE A =   93°53.0'"},
      {"A 0", aLogInAngleOut, "0", "ANGLE A =   90°00.0'", "ANGLE A =   90°00.0'"},
      {"A -50", aLogInAngleOut, "-50", "ANGLE A =   90°00.0'", "ANGLE A =   90°00.0'"},
      {"A 875812", aLogInAngleOut, "875812", "ANGLE A =    0°00.0'", "ANGLE A =  180°00.0'"},
      // 10^0.00001 is the cosecant of 89.6112 and the secant of 0.3888 degrees.
      {"A 1", aLogInAngleOut, "1", "ANGLE A =   89°36.5'", "ANGLE A =   90°23.5'"},
      {"B 105970", bLogInAngleOut, "105970", "ANGLE B =   85°00.0'", "ANGLE B =   95°00.0'"},
      {"B 0", bLogInAngleOut, "0", "ANGLE B =    0°00.0'", "ANGLE B =  180°00.0'"},
      {"B 875812", bLogInAngleOut, "875812", "ANGLE B =   90°00.0'", "ANGLE B =   90°00.0'"},
      {"B 1", bLogInAngleOut, "1", "ANGLE B =    0°23.5'", "ANGLE B =  179°36.5'"},
  };
  for (const Case& c : cases) {
    CommandRun run(c.command, {c.typed});
    EXPECT_EQ(run.row(4), c.angleRow) << c.name;
    EXPECT_EQ(run.row(5), "  OR") << c.name;
    EXPECT_EQ(run.row(6), c.supplementRow) << c.name;
  }
}

// Command 5 shows the table angle of the A log and that angle's own B log.
TEST(ALogInBLogAndAngleOut, ThirtyOneOhThreeScreen) {
  CommandRun run(aLogInBLogAndAngleOut, {"30103"});
  EXPECT_FALSE(run.returned);
  EXPECT_EQ(run.session.text(), expectedScreen({
                                    "",
                                    "ENTER LOG A ? 30103",
                                    "",
                                    "TABLE ANGLE =   30°00.0'",
                                    "",
                                    "TABLE B LOG =   6247.",
                                    "",
                                    "PRESS ENTER TO CONTINUE ?",
                                }));
}

// The A log typed need not be a table value: 30000 is the A log of
// 30°04.71', between 30°04.5' (30005) and 30°05.0' (29994); its table angle
// is 30°04.5', shown with that angle's own B log.
TEST(ALogInBLogAndAngleOut, SnapsTheAngleOfAnyLog) {
  CommandRun run(aLogInBLogAndAngleOut, {"30000"});
  EXPECT_EQ(run.row(4), "TABLE ANGLE =   30°04.5'");
  EXPECT_EQ(run.row(6), "TABLE B LOG =   6280.");
}

// The displays print whatever the rounding gave: the field grows by one
// position per decimal of each log.
TEST(ShowTableLogs, OnePositionPerDecimal) {
  Session s;
  TableLogs logs;
  logs.tableAngle = 85;
  logs.aLog = 165.577;
  logs.aDecimals = 3;
  logs.bLog = 105970;
  logs.bDecimals = 0;
  s.terminal.typeLine("");
  ASSERT_TRUE(s.runCommand([&](Console& console, ProgramState&) { showTableLogs(console, logs, true); }));
  EXPECT_EQ(s.row(4), "TABLE A LOG =    165.577");
  EXPECT_EQ(s.row(6), "TABLE B LOG = 105970.");
}

}  // namespace
}  // namespace meridex::testing
