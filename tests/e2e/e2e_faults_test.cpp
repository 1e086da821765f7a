// The program in a real terminal (tmux, 80 x 25) when the outside world
// interrupts it: Ctrl+C at a prompt, during a table page and at the "Y"
// wait; SIGTERM and SIGHUP sent to the process; Ctrl+Z and fg; the window
// made smaller than 80 x 25 and large again during a page; keys typed fast
// during a page. After each the terminal modes are those from before the
// run, the exit status is the one of its cause, and the shell takes a
// command again.
//
// The shell of the pane runs the program itself, so that Ctrl+Z stops it as
// the shell's job and fg continues it. Before the run the shell writes the
// terminal modes (stty -g); the program, started through exec, writes its
// process id; once it has ended the shell writes its exit status and the
// modes again.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/Tmux.h"

namespace meridex::testing {
namespace {

// A line typed once its prompt is on the screen (the program empties the
// keyboard before each prompt).
struct Step {
  const char* prompt;
  const char* line;
};

const std::vector<Step> toSightEntry = {{"ENTER CHOICE  [ 2 ] ?", "2"}, {"ENTER CHOICE  [ 1 ] ?", "1"}};
const std::vector<Step> toThirdEditionPage = {
    {"ENTER CHOICE  [ 2 ] ?", "1"}, {"ENTER CHOICE  [ 1 ] ?", "1"}, {"ENTER ANGLE (0-179 DEG) ?", "5"}};

// The interrupt key and the terminating signals end the run wherever it
// waits, with 128 + the signal's number. The runs follow one another in
// the same pane. Where it waits, the program sleeps: in half a second it
// takes a small part of the processor (a wait that spins would take all).
TEST(TerminalFaults, InterruptsAndSignalsEndTheRunAndGiveTheTerminalBack) {
  enum class Fault { ctrlC, sigterm, sighup };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<const char*> enters;  // prompts answered with Enter alone
    const char* waitingAt;            // on the screen when the fault comes
    Fault fault;
    int status;
  };
  const std::vector<const char*> commandOnePrompts = {
      "ENTER DR LATITUDE (DEG)",  "ENTER DR LATITUDE (MIN)",  "ENTER DR LATITUDE SIGN (N/S)",
      "ENTER DECLINATION (DEG)",  "ENTER DECLINATION (MIN)",  "ENTER DECLINATION SIGN (N/S)",
      "ENTER Ho (DEG)",           "ENTER Ho (MIN)",           "ENTER Ho SIGN (+/-)",
      "ENTER GHA (DEG)",          "ENTER GHA (MIN)",          "ENTER DR LONGITUDE (DEG)",
      "ENTER DR LONGITUDE (MIN)", "ENTER DR LONGITUDE SIGN (W/E)",
  };
  const Case cases[] = {
      {"Ctrl+C at a prompt of the sight entry", toSightEntry, {}, "ENTER DR LATITUDE (DEG)  [ 30 ] ?", Fault::ctrlC,
       130},
      {"Ctrl+C during a table page", toThirdEditionPage, {}, "   2  |  105683", Fault::ctrlC, 130},
      {"Ctrl+C at the Y wait", toSightEntry, commandOnePrompts, "  PRESS 'Y' TO CONTINUE", Fault::ctrlC, 130},
      {"SIGTERM at the main menu", {}, {}, "ENTER CHOICE  [ 2 ] ?", Fault::sigterm, 143},
      {"SIGHUP during a table page", toThirdEditionPage, {}, "   2  |  105683", Fault::sighup, 129},
  };
  START_RUN(run);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run.start();
    const std::optional<pid_t> pid = run.programPid();
    ASSERT_TRUE(pid.has_value()) << "the program did not start";
    for (const Step& step : c.steps) {
      ASSERT_TRUE(run.waitFor(step.prompt));
      run.tmux().typeLine(step.line);
    }
    for (const char* prompt : c.enters) {
      ASSERT_TRUE(run.waitFor(prompt));
      run.tmux().press("Enter");
    }
    ASSERT_TRUE(run.waitFor(c.waitingAt));
    const std::optional<double> busy = run.processorSeconds(*pid, 0.5);
    ASSERT_TRUE(busy.has_value()) << "no /proc entry for the program";
    EXPECT_LT(*busy, 0.1) << "the program took " << *busy << " s of processor time in 0.5 s of waiting";
    switch (c.fault) {
      case Fault::ctrlC: run.tmux().press("C-c"); break;
      case Fault::sigterm: ::kill(*pid, SIGTERM); break;
      case Fault::sighup: ::kill(*pid, SIGHUP); break;
    }
    const std::optional<int> status = run.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end; screen:\n" << run.tmux().screen();
    EXPECT_EQ(*status, c.status);
    run.expectTerminalGivenBack(c.name);
  }
}

// Ctrl+Z stops the program with the shell's terminal modes back; fg shows
// the program's screen again and it goes on where it stood.
TEST(TerminalFaults, SuspendAndForegroundGoOnWhereTheRunStood) {
  START_RUN(run);
  run.start();
  ASSERT_TRUE(run.waitFor("ENTER CHOICE  [ 2 ] ?"));
  run.tmux().type("1");
  ASSERT_TRUE(run.waitFor("ENTER CHOICE  [ 2 ] ? 1"));
  run.tmux().press("C-z");
  ASSERT_TRUE(run.waitFor("Stopped"));
  const std::string suspended = (run.dir() / "suspended").string();
  run.tmux().typeLine("stty -g > " + shellQuote(suspended) + "; fg");
  // The screen as it was, the half-typed entry included.
  ASSERT_TRUE(run.waitFor(" MERIDEX v3.9\n 22 October 2004\n\n\n 1 = HO-211 TABLE"));
  ASSERT_TRUE(run.waitFor("ENTER CHOICE  [ 2 ] ? 1"));
  EXPECT_EQ(readFile(suspended), readFile(run.dir() / "before"))
      << "while stopped, the terminal modes are not the shell's";
  run.tmux().press("Enter");
  ASSERT_TRUE(run.waitFor(" 10 = RETURN TO MAIN MENU"));
  run.tmux().typeLine("10");
  ASSERT_TRUE(run.waitFor("ENTER CHOICE  [ 1 ] ?"));
  run.tmux().typeLine("3");
  const std::optional<int> status = run.waitForExit();
  ASSERT_TRUE(status.has_value()) << run.tmux().screen();
  EXPECT_EQ(*status, 0);
  run.expectTerminalGivenBack("after fg and EXIT");
}

// The window made smaller than 80 x 25 during a page shows the notice; made
// large again it shows the page under its heading and foot, which goes on
// and stops on Escape.
TEST(TerminalFaults, AWindowTooSmallDuringAPageAndLargeAgain) {
  START_RUN(run);
  run.start();
  for (const Step& step : toThirdEditionPage) {
    ASSERT_TRUE(run.waitFor(step.prompt));
    run.tmux().typeLine(step.line);
  }
  ASSERT_TRUE(run.waitFor("   1  |  105826"));
  run.tmux().resize(70, 20);
  ASSERT_TRUE(run.waitFor("meridex needs a terminal of at least 80 x 25"));
  run.tmux().resize(80, 25);
  ASSERT_TRUE(run.waitFor("            HO-211, AGETON TABLE, THIRD EDITION\n"));
  run.tmux().press("Escape");
  ASSERT_TRUE(run.waitFor("PRESS ENTER TO CONTINUE ?"));

  std::vector<std::string> rows;
  std::istringstream lines(run.tmux().screen());
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_LE(rows.size(), 25u) << run.tmux().screen();
  rows.resize(25);
  EXPECT_EQ(rows[0], "            HO-211, AGETON TABLE, THIRD EDITION");
  EXPECT_EQ(rows[1], "   ↓  ←         5° 00'       ←          5° 30'");
  EXPECT_EQ(rows[2], "   '  |     A         B      |      A         B      |  '");
  EXPECT_EQ(rows[22], "   '  |     A         B      |      A         B      |  '");
  EXPECT_EQ(rows[23], "              174° 30'       →        174° 00'       →  ↑");

  run.tmux().press("Enter");
  ASSERT_TRUE(run.waitFor("ENTER CHOICE  [ 1 ] ?"));
  run.tmux().typeLine("10");
  ASSERT_TRUE(run.waitFor(" 3 = EXIT\n\nENTER CHOICE  [ 1 ] ?"));
  run.tmux().typeLine("3");
  const std::optional<int> status = run.waitForExit();
  ASSERT_TRUE(status.has_value()) << run.tmux().screen();
  EXPECT_EQ(*status, 0);
  run.expectTerminalGivenBack("after the resizes and EXIT");
}

// Keys typed fast during a page are taken one a row or emptied away before
// the next prompt: Enter among them neither ends the pause nor reaches the
// menu after it. The page has 31 rows (an increment of 2 minutes), fewer
// than the keys typed.
TEST(TerminalFaults, KeysTypedDuringAPageNeverReachTheNextPrompt) {
  START_RUN(run);
  run.start();
  const Step steps[] = {
      {"ENTER CHOICE  [ 2 ] ?", "1"}, {"ENTER CHOICE  [ 1 ] ?", "9"}, {"ENTER ANGLE INCREMENT (MINUTES)", "2"},
      {"( 2 MINUTES )", "6"},         {"ENTER ANGLE (0-179 DEG) ?", "5"},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(run.waitFor(step.prompt));
    run.tmux().typeLine(step.line);
  }
  ASSERT_TRUE(run.waitFor("  0.00  |  105970"));
  for (int i = 0; i < 15; ++i) run.tmux().typeLine("42");
  ASSERT_TRUE(run.waitFor("PRESS ENTER TO CONTINUE ?", 20));
  // Still waiting half a second later, with nothing typed after the prompt
  // (the last row of the band the rows scroll in).
  TmuxServer::waitUntil(0.5, [] { return false; });
  const auto [row, column] = run.tmux().cursor();
  EXPECT_EQ(row, 22);
  EXPECT_EQ(column, 27) << "something was typed after the prompt:\n" << run.tmux().screen();
  run.tmux().press("Enter");
  ASSERT_TRUE(run.waitFor(" 10 = RETURN TO MAIN MENU\n\nENTER CHOICE  [ 6 ] ?"));
  const auto [menuRow, menuColumn] = run.tmux().cursor();
  EXPECT_EQ(menuRow, 13);
  EXPECT_EQ(menuColumn, 23) << "something was typed after the menu's prompt:\n" << run.tmux().screen();
  run.tmux().typeLine("10");
  ASSERT_TRUE(run.waitFor(" 3 = EXIT\n\nENTER CHOICE  [ 1 ] ?"));
  run.tmux().typeLine("3");
  const std::optional<int> status = run.waitForExit();
  ASSERT_TRUE(status.has_value()) << run.tmux().screen();
  EXPECT_EQ(*status, 0);
  run.expectTerminalGivenBack("after the keys during the page and EXIT");
}

// A terminal type that cannot move the cursor or clear the screen is
// refused before the program draws anything: one line naming the type and
// what it lacks, status 2.
TEST(TerminalFaults, ATerminalThatCannotAddressTheCursorIsRefused) {
  START_RUN(run);
  const char* binary = std::getenv("MERIDEX_BINARY");
  run.tmux().typeLine("TERM=dumb " + shellQuote(binary) + " 2> " + shellQuote((run.dir() / "err").string()) +
                      "; echo \"status $?\"");
  ASSERT_TRUE(run.waitFor("status 2"));
  EXPECT_EQ(readFile(run.dir() / "err"),
            "meridex: cannot use the terminal type 'dumb': it cannot move the cursor or clear the screen (its "
            "terminfo has no cup and clear)\n");
}

// Without TERM the program says so, in one line, before it draws anything
// (status 2), rather than naming an empty terminal type.
TEST(TerminalFaults, ATerminalWithoutTermIsRefusedSayingSo) {
  START_RUN(run);
  const char* binary = std::getenv("MERIDEX_BINARY");
  struct Case {
    const char* setting;
    const char* name;
  };
  for (const Case& c : {Case{"env -u TERM ", "unset"}, Case{"TERM= ", "empty"}}) {
    const std::string setting = c.setting;
    std::filesystem::remove(run.dir() / "err");
    run.tmux().typeLine(setting + shellQuote(binary) + " 2> " + shellQuote((run.dir() / "err").string()) +
                        "; echo \"status $? of " + c.name + "\"");
    ASSERT_TRUE(run.waitFor(std::string("status 2 of ") + c.name)) << run.tmux().screen();
    EXPECT_EQ(readFile(run.dir() / "err"),
              "meridex: cannot use the terminal: TERM is not set (set it to the terminal's type, such as "
              "xterm-256color)\n")
        << setting;
  }
}

// Under a locale whose decimal point is a comma the console's numbers are
// its own still: 89.5,0 is the table angle 89°30' (read by the C library
// under that locale, 89.5 would be 89). (Skipped where no such locale is installed; tools/setup
// makes de_DE.UTF-8.)
TEST(TerminalFaults, TheNumbersAreTheConsolesOwnUnderACommaLocale) {
  if (runShell("locale -a 2>/dev/null | grep -qi '^de_DE\\.utf-\\?8$'").status != 0) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale (tools/setup makes it)";
  }
  START_RUN(run);
  const char* binary = std::getenv("MERIDEX_BINARY");
  run.tmux().typeLine("LC_ALL=de_DE.UTF-8 exec " + shellQuote(binary));
  const Step steps[] = {{"ENTER CHOICE  [ 2 ] ?", "1"}, {"ENTER CHOICE  [ 1 ] ?", "2"},
                        {"ENTER TABLE ANGLE (DEG,MIN) ?", "89.5,0"}};
  for (const Step& step : steps) {
    ASSERT_TRUE(run.waitFor(step.prompt));
    run.tmux().typeLine(step.line);
  }
  ASSERT_TRUE(run.waitFor("PRESS ENTER TO CONTINUE ?"));
  EXPECT_TRUE(run.waitFor("TABLE ANGLE =   89\xC2\xB0" "30.0'\n"));
}

}  // namespace
}  // namespace meridex::testing
