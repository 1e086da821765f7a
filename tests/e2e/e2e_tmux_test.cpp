// The program in a real terminal (tmux, 80 x 25): the screens it shows, the
// terminal given back on EXIT and on Ctrl+C, a terminal made too small and
// large again, and a scrolling table page drawn as the screen model holds it.
//
// These are the only tests that take real time; each waits for screens by
// reading the pane every 20 ms for a few seconds at most.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"
#include "tests/support/Tmux.h"

namespace meridex::testing {
namespace {

// Each test runs the program in a tmux server of its own (ProgramRun).
class RealTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string why = run_.setUp();
    if (why.rfind("skip: ", 0) == 0) GTEST_SKIP() << why.substr(6);
    ASSERT_TRUE(why.empty()) << why;
    tmux_ = &run_.tmux();
  }

  void startProgram() { run_.start(); }
  std::optional<int> waitForExit() { return run_.waitForExit(); }
  ::testing::AssertionResult shows(const std::string& step, const std::string& expected,
                                   double seconds = screenTimeout) {
    return run_.shows(step, expected, seconds);
  }

  // After the run: the terminal modes are those from before it, the shell
  // answers, and its own screen is back (the program's screen was an
  // alternate one).
  void expectTerminalGivenBack() {
    run_.expectTerminalGivenBack("after the run");
    const std::string screen = tmux_->screen();
    EXPECT_NE(screen.find("stty -g >"), std::string::npos) << "the shell's screen is not back:\n" << screen;
    EXPECT_EQ(screen.find("ENTER CHOICE"), std::string::npos) << "the program's screen is still shown:\n" << screen;
  }

  ProgramRun run_;
  TmuxServer* tmux_ = nullptr;
};

const std::string startScreen = expectedScreen({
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
});

TEST_F(RealTerminal, MenuScreensAndExitGiveTheTerminalBack) {
  startProgram();
  ASSERT_TRUE(shows("start-up", startScreen));
  // The cursor waits after "? ".
  EXPECT_EQ(tmux_->cursor(), std::make_pair(10, 23));

  tmux_->typeLine("1");
  ASSERT_TRUE(shows("table menu", expectedScreen({
                                      "",
                                      "  1 = HO-211 TABLE, THIRD EDITION",
                                      "  2 = TABLE ANGLE IN, A & B LOG OUT",
                                      "  3 = TABLE A LOG IN, ANGLE OUT",
                                      "  4 = TABLE B LOG IN, ANGLE OUT",
                                      "  5 = TABLE A LOG IN, B LOG & ANGLE OUT",
                                      "  6 = HO-211 TABLE, CHANGABLE WITH MENU 7 TO 9",
                                      "  7 = CHANGE TABLE LOG SIGNIFICANT PLACES ( 6 )",
                                      "  8 = CHANGE TABLE LOG MAX DECIMAL PLACES ( ORIGINAL HO-211 )",
                                      "  9 = CHANGE TABLE ANGLE INCREMENT ( .5 MINUTES )",
                                      " 10 = RETURN TO MAIN MENU",
                                      "",
                                      "ENTER CHOICE  [ 1 ] ?",
                                  })));
  EXPECT_EQ(tmux_->cursor(), std::make_pair(13, 23));

  tmux_->typeLine("10");
  ASSERT_TRUE(shows("main menu after the table menu", expectedScreen({
                                                          "",
                                                          " 1 = HO-211 TABLE",
                                                          " 2 = SIGHT REDUCTION",
                                                          " 3 = EXIT",
                                                          "",
                                                          "ENTER CHOICE  [ 1 ] ?",
                                                      })));

  tmux_->typeLine("2");
  ASSERT_TRUE(shows("sight-reduction menu", expectedScreen({
                                                " 1 = LOP SIGHT REDUCTION BY INTERCEPT",
                                                " 2 = SIGHT REDUCTION USING T",
                                                " 3 = SIGHT REDUCTION USING LHA",
                                                " 4 = TOGGLE A(R)  TO B(R)  INTERPOLATION ( OFF )",
                                                " 5 = TOGGLE A(Hc) TO B(Hc) INTERPOLATION ( OFF )",
                                                " 6 = HELP",
                                                " 7 = EXAMPLES FROM HO-211",
                                                " 8 = RETURN TO MAIN MENU",
                                                "",
                                                "ENTER CHOICE  [ 1 ] ?",
                                            })));

  tmux_->typeLine("4");
  ASSERT_TRUE(shows("sight-reduction menu after the toggle", expectedScreen({
                                                                 " 1 = LOP SIGHT REDUCTION BY INTERCEPT",
                                                                 " 2 = SIGHT REDUCTION USING T",
                                                                 " 3 = SIGHT REDUCTION USING LHA",
                                                                 " 4 = TOGGLE A(R)  TO B(R)  INTERPOLATION ( ON )",
                                                                 " 5 = TOGGLE A(Hc) TO B(Hc) INTERPOLATION ( OFF )",
                                                                 " 6 = HELP",
                                                                 " 7 = EXAMPLES FROM HO-211",
                                                                 " 8 = RETURN TO MAIN MENU",
                                                                 "",
                                                                 "ENTER CHOICE  [ 4 ] ?",
                                                             })));

  tmux_->typeLine("8");
  ASSERT_TRUE(shows("main menu after the sight-reduction menu", expectedScreen({
                                                                    "",
                                                                    " 1 = HO-211 TABLE",
                                                                    " 2 = SIGHT REDUCTION",
                                                                    " 3 = EXIT",
                                                                    "",
                                                                    "ENTER CHOICE  [ 2 ] ?",
                                                                })));

  tmux_->typeLine("3");
  const std::optional<int> status = waitForExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end on EXIT; screen:\n" << tmux_->screen();
  EXPECT_EQ(*status, 0);
  expectTerminalGivenBack();
}

TEST_F(RealTerminal, CtrlCAtAPromptEndsWithStatus130AndGivesTheTerminalBack) {
  startProgram();
  ASSERT_TRUE(shows("start-up", startScreen));
  // Half an entry typed: the interrupt comes in the middle of line entry.
  tmux_->type("12");
  std::string last;
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 2 ] ? 12", screenTimeout, &last)) << last;
  tmux_->press("C-c");
  const std::optional<int> status = waitForExit();
  ASSERT_TRUE(status.has_value()) << "the program did not end on Ctrl+C; screen:\n" << tmux_->screen();
  EXPECT_EQ(*status, 128 + 2);
  expectTerminalGivenBack();
}

// While the window is too small the notice says what is needed and how to
// go on, and keys typed then never reach the hidden prompt (typing 3 and
// Enter there would end the program unseen).
TEST_F(RealTerminal, TooSmallTerminalShowsANoticeAndTheScreenComesBack) {
  startProgram();
  ASSERT_TRUE(shows("start-up", startScreen));
  tmux_->type("1");
  std::string startScreenTyped = startScreen;
  startScreenTyped.replace(startScreenTyped.find("[ 2 ] ?") + 7, 0, " 1");
  ASSERT_TRUE(shows("1 typed", startScreenTyped));
  tmux_->resize(60, 20);
  // The notice, centred: 44, 21 and 58 characters on a row of 60, on rows
  // 9 to 11 of 20.
  ASSERT_TRUE(shows("60 x 20", std::string(8, '\n') + "        meridex needs a terminal of at least 80 x 25\n" +
                                   "                   (this one is 60 x 20)\n" +
                                   " make the window at least 80 x 25; Ctrl+C ends the program" +
                                   std::string(9, '\n')));
  // Dropped, each with a beep: the entry to end the program.
  tmux_->type("0");
  tmux_->typeLine("3");
  TmuxServer::waitUntil(0.3, [] { return false; });
  tmux_->resize(80, 25);
  ASSERT_TRUE(shows("80 x 25 again", startScreenTyped));
  EXPECT_EQ(tmux_->cursor(), std::make_pair(10, 24));
  tmux_->type("0");
  // 10 is no main-menu entry: the menu comes again with 10 as its default.
  tmux_->press("Enter");
  ASSERT_TRUE(shows("main menu after 10", expectedScreen({
                                              "",
                                              " 1 = HO-211 TABLE",
                                              " 2 = SIGHT REDUCTION",
                                              " 3 = EXIT",
                                              "",
                                              "ENTER CHOICE  [ 10 ] ?",
                                          })));
}

// Started in an 80 x 24 window with --resize, the program asks the terminal
// once for 80 x 25 (tmux ignores the request: the notice stays until the
// window is made larger).
TEST_F(RealTerminal, ResizeAsksTheWindowForEightyByTwentyFiveOnce) {
  const std::filesystem::path sent = run_.dir() / "sent";
  tmux_->resize(80, 24);
  tmux_->run({"pipe-pane", "-t", "e2e", "-o", "cat >> " + shellQuote(sent.string())});
  const char* binary = std::getenv("MERIDEX_BINARY");
  tmux_->typeLine("exec " + shellQuote(binary) + " --resize");
  ASSERT_TRUE(run_.waitFor("make the window at least 80 x 25; Ctrl+C ends the program"));
  tmux_->resize(80, 25);
  ASSERT_TRUE(shows("80 x 25", startScreen));
  const std::string bytes = readFile(sent);
  const std::string request = "\x1b[8;25;80t";
  const std::size_t at = bytes.find(request);
  EXPECT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.find(request, at + 1), std::string::npos) << "asked more than once";
}

// A table page scrolls 31 rows through the band of rows 4 to 22 under its
// fixed heading and foot, with arrows and degree signs. The terminal must
// show exactly what the screen model holds at the end: the same keys run
// through the scripted terminal give the expected screen.
TEST_F(RealTerminal, ScrollingTablePageIsShownAsTheScreenModelHoldsIt) {
  // Each line is typed once its prompt is shown: the program empties the
  // keyboard before a prompt. Table menu, angle increment 2', the adjustable
  // page for 5 degrees.
  struct Entry {
    const char* prompt;
    const char* line;
  };
  const Entry entries[] = {
      {"ENTER CHOICE  [ 2 ] ?", "1"},
      {"ENTER CHOICE  [ 1 ] ?", "9"},
      {"ENTER ANGLE INCREMENT (MINUTES)", "2"},
      {"( 2 MINUTES )", "6"},
      {"ENTER ANGLE (0-179 DEG) ?", "5"},
  };
  Session model;
  for (const Entry& entry : entries) model.terminal.typeLine(entry.line);
  model.runProgram();
  ASSERT_NE(model.row(model.screen.cursorRow).find("PRESS ENTER TO CONTINUE ?"), std::string::npos)
      << "the page did not end at its wait in the screen model:\n"
      << model.text();

  startProgram();
  for (const Entry& entry : entries) {
    std::string last;
    ASSERT_TRUE(tmux_->waitForText(entry.prompt, screenTimeout, &last)) << "no " << entry.prompt << " in\n" << last;
    tmux_->typeLine(entry.line);
  }
  // 31 rows at 0.2 s each.
  ASSERT_TRUE(shows("end of the page", model.text(), 20));
  EXPECT_EQ(tmux_->cursor(), std::make_pair(model.screen.cursorRow, model.screen.cursorColumn));
}

}  // namespace
}  // namespace meridex::testing

namespace meridex::testing {
namespace {

// Escape during a third-edition page stops the rows; the heading on rows 1
// to 3 and the foot on rows 23 and 24 stand as they were drawn.
TEST_F(RealTerminal, ThirdEditionPageStopsOnEscapeUnderItsHeadingAndFoot) {
  startProgram();
  ASSERT_TRUE(shows("start-up", startScreen));
  tmux_->typeLine("1");
  std::string last;
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 1 ] ?", screenTimeout, &last)) << last;
  tmux_->typeLine("1");
  ASSERT_TRUE(tmux_->waitForText("ENTER ANGLE (0-179 DEG) ?", screenTimeout, &last)) << last;
  tmux_->typeLine("5");
  ASSERT_TRUE(tmux_->waitForText("   2  |  105683", screenTimeout, &last)) << last;
  tmux_->press("Escape");
  ASSERT_TRUE(tmux_->waitForText("PRESS ENTER TO CONTINUE ?", screenTimeout, &last)) << last;

  std::vector<std::string> rows;
  std::istringstream lines(tmux_->screen());
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_LE(rows.size(), 25u) << tmux_->screen();
  rows.resize(25);  // empty rows at the bottom
  EXPECT_EQ(rows[0], "            HO-211, AGETON TABLE, THIRD EDITION");
  EXPECT_EQ(rows[1], "   ↓  ←         5° 00'       ←          5° 30'");
  EXPECT_EQ(rows[2], "   '  |     A         B      |      A         B      |  '");
  EXPECT_EQ(rows[3], "   0  |  105970       165.6  |   101843       200.4  |  30");
  EXPECT_EQ(rows[4], "      |  105898       166.1  |   101777       201.0  |");
  EXPECT_EQ(rows[22], "   '  |     A         B      |      A         B      |  '");
  EXPECT_EQ(rows[23], "              174° 30'       →        174° 00'       →  ↑");
  EXPECT_EQ(rows[24], "");
  // The listing stopped within a row or two of the Escape, long before its
  // 61st row.
  EXPECT_EQ(tmux_->screen().find("  10  |"), std::string::npos) << tmux_->screen();

  tmux_->press("Enter");
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 1 ] ?", screenTimeout, &last)) << last;
  tmux_->typeLine("10");
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 1 ] ?", screenTimeout, &last)) << last;
  tmux_->typeLine("3");
  const std::optional<int> status = waitForExit();
  ASSERT_TRUE(status.has_value()) << tmux_->screen();
  EXPECT_EQ(*status, 0);
  expectTerminalGivenBack();
}

// Worked problem 4 of the published table, loaded from the examples menu and
// worked by command 1 with Enter at every prompt: the whole screen as the
// screen model holds it, then Y and EXIT.
TEST_F(RealTerminal, WorkedProblemFourWorkedByCommandOne) {
  const char* const prompts[] = {
      "ENTER DR LATITUDE (DEG)",   "ENTER DR LATITUDE (MIN)",   "ENTER DR LATITUDE SIGN (N/S)",
      "ENTER DECLINATION (DEG)",   "ENTER DECLINATION (MIN)",   "ENTER DECLINATION SIGN (N/S)",
      "ENTER Ho (DEG)",            "ENTER Ho (MIN)",            "ENTER Ho SIGN (+/-)",
      "ENTER GHA (DEG)",           "ENTER GHA (MIN)",           "ENTER DR LONGITUDE (DEG)",
      "ENTER DR LONGITUDE (MIN)",  "ENTER DR LONGITUDE SIGN (W/E)",
  };
  Session model;
  for (const char* line : {"2", "7", "4", "1"}) model.terminal.typeLine(line);
  for (std::size_t i = 0; i < std::size(prompts); ++i) model.terminal.typeLine("");
  model.runProgram();
  const std::string expected = model.text();
  ASSERT_NE(expected.find("  PRESS 'Y' TO CONTINUE"), std::string::npos) << expected;
  // The published results of problem 4, as the screen shows them.
  EXPECT_NE(expected.find("Hc =+ 34°00.5'"), std::string::npos) << expected;
  EXPECT_NE(expected.find("Zn = 255.1° T"), std::string::npos) << expected;
  EXPECT_NE(expected.find("Intercept =  -3.0 NM Toward"), std::string::npos) << expected;

  startProgram();
  ASSERT_TRUE(shows("start-up", startScreen));
  std::string last;
  tmux_->typeLine("2");
  ASSERT_TRUE(tmux_->waitForText(" 7 = EXAMPLES FROM HO-211", screenTimeout, &last)) << last;
  tmux_->typeLine("7");
  ASSERT_TRUE(tmux_->waitForText(" 4 = PROBLEM 4", screenTimeout, &last)) << last;
  tmux_->typeLine("4");
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 7 ] ?", screenTimeout, &last)) << last;
  tmux_->typeLine("1");
  for (const char* prompt : prompts) {
    ASSERT_TRUE(tmux_->waitForText(prompt, screenTimeout, &last)) << "no " << prompt << " in\n" << last;
    tmux_->press("Enter");
  }
  ASSERT_TRUE(shows("problem 4 worked", expected));
  tmux_->type("y");
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 1 ] ?", screenTimeout, &last)) << last;
  tmux_->typeLine("8");
  ASSERT_TRUE(tmux_->waitForText("ENTER CHOICE  [ 2 ] ?", screenTimeout, &last)) << last;
  tmux_->typeLine("3");
  const std::optional<int> status = waitForExit();
  ASSERT_TRUE(status.has_value()) << tmux_->screen();
  EXPECT_EQ(*status, 0);
  expectTerminalGivenBack();
}

}  // namespace
}  // namespace meridex::testing
