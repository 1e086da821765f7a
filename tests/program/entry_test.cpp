// Prompted entry with defaults and the two waits.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "program/shell/Entry.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

// One entry at a numeric prompt. `start` is both the variable's value beforehand and the default
// shown in brackets, and `lines` holds more than one string only when an answer is refused and
// asked again.
struct NumberCase {
  const char* name;
  double start;
  std::vector<std::string> lines;  // typed lines, in order
  double expected;
  std::vector<std::string> rows;  // the screen after the entry
};

// Each case checks both the variable and the echoed screen, since an entry can be stored as one
// number and displayed as typed: "12abc" stays on the row while x becomes 12.
TEST(InputNumber, DefaultsEntriesAndRepeats) {
  // The default is rounded in the variable itself, even when Enter alone is typed: 33.333333 comes
  // back as 33.33333. Halves go up, so 0.000005 becomes 0.00001, while -0.000004 becomes 0.
  const NumberCase cases[] = {
      {"enter keeps 30", 30, {""}, 30, {" [ 30 ] ?"}},
      {"default rounded to five decimals", 33.333333, {""}, 33.33333, {" [ 33.33333 ] ?"}},
      {"number then text", 0, {"12abc"}, 12, {" [ 0 ] ? 12abc"}},
      {"text is zero", 5, {"abc"}, 0, {" [ 5 ] ? abc"}},
      {"blanks around", 5, {"  7  "}, 7, {" [ 5 ] ?   7"}},
      {"blank inside", 5, {"1 5"}, 15, {" [ 5 ] ? 1 5"}},
      {"quoted comma", 5, {"\"2,5\""}, 2, {" [ 5 ] ? \"2,5\""}},
      {"comma repeats", 5, {"2,5", "9"}, 9, {" [ 5 ] ? 2,5", "", "Redo from start", "? 9"}},
      {"tiny negative rounds to 0", -0.000004, {""}, 0, {" [ 0 ] ?"}},
      {"half of the fifth decimal rounds up", 0.000005, {""}, 0.00001, {" [ .00001 ] ?"}},
      {"negative default", -5, {""}, -5, {" [-5 ] ?"}},
      {"too large keeps the default", 3, {"1E999"}, 3, {" [ 3 ] ? 1E999"}},
  };
  for (const NumberCase& c : cases) {
    Session s;
    for (const std::string& line : c.lines) s.terminal.typeLine(line);
    double x = c.start;
    // The command must finish on the queued lines alone; one still waiting for input returns false
    // and stops the test.
    ASSERT_TRUE(s.runCommand([&](Console& console, ProgramState&) { inputNumber(console, x); })) << c.name;
    EXPECT_EQ(x, c.expected) << c.name;
    EXPECT_EQ(s.text(), expectedScreen(c.rows)) << c.name;
  }
}

// The two early 4s must leave no trace: had they been kept, the entry would read 447 instead of 7.
TEST(InputNumber, KeysTypedBeforeThePromptAreDiscarded) {
  Session s;
  s.terminal.typeAfter(0, "4");
  s.terminal.typeAfter(0, "4");
  s.terminal.typeLine("7");
  double x = 1;
  ASSERT_TRUE(s.runCommand([&](Console& console, ProgramState&) { inputNumber(console, x); }));
  EXPECT_EQ(x, 7);
  EXPECT_EQ(s.row(1), " [ 1 ] ? 7");
}

TEST(InputNumber, OverflowBeeps) {
  Session s;
  s.terminal.typeLine("1E999");
  double x = 3;
  ASSERT_TRUE(s.runCommand([&](Console& console, ProgramState&) { inputNumber(console, x); }));
  EXPECT_EQ(s.terminal.beeps(), 1);
}

// Outer blanks are dropped from the stored text but stay in the echo, and quotes let a comma
// through as part of the text.
TEST(InputText, DefaultsAndEntries) {
  struct Case {
    const char* start;
    const char* typed;
    const char* expected;
    const char* row;
  };
  const Case cases[] = {
      {"W", "e", "e", " [ W ] ? e"},
      {"W", "", "W", " [ W ] ?"},
      {"N", "  S ", "S", " [ N ] ?   S"},
      {"N", "\"N,S\"", "N,S", " [ N ] ? \"N,S\""},
  };
  for (const Case& c : cases) {
    Session s;
    s.terminal.typeLine(c.typed);
    std::string text = c.start;
    ASSERT_TRUE(s.runCommand([&](Console& console, ProgramState&) { inputText(console, text); }))
        << c.typed;
    EXPECT_EQ(text, c.expected) << "typed '" << c.typed << "'";
    EXPECT_EQ(s.row(1), c.row) << "typed '" << c.typed << "'";
  }
}

TEST(WaitForEnter, AcceptsAnyLineWithoutAComma) {
  for (const char* typed : {"", "anything at all"}) {
    Session s;
    s.terminal.typeLine(typed);
    ASSERT_TRUE(s.runCommand([](Console& console, ProgramState&) { waitForEnter(console); })) << typed;
    // With nothing typed the expected text still ends in the blank after the question mark, so the
    // raw row bytes are compared up to that length.
    const std::string expected = std::string("PRESS ENTER TO CONTINUE ? ") + typed;
    EXPECT_EQ(s.screen.rowBytes(1).substr(0, expected.size()), expected);
    EXPECT_EQ(s.screen.cursorRow, 2);
    EXPECT_EQ(s.screen.cursorColumn, 1);
  }
}

// Unlike a number entry, which repeats with a bare "? ", the wait prints its full prompt again
// after the refusal.
TEST(WaitForEnter, ACommaRepeatsTheWholePrompt) {
  Session s;
  s.terminal.typeLine("a,b");
  s.terminal.typeLine("");
  ASSERT_TRUE(s.runCommand([](Console& console, ProgramState&) { waitForEnter(console); }));
  EXPECT_EQ(s.text(), expectedScreen({"PRESS ENTER TO CONTINUE ? a,b", "", "Redo from start",
                                  "PRESS ENTER TO CONTINUE ?"}));
}

TEST(ShortPause, SleepsTwoTenthsOfASecondOnTheClock) {
  Session s;
  ASSERT_TRUE(s.runCommand([](Console& console, ProgramState&) { shortPause(console); }));
  EXPECT_GE(s.terminal.secondsSlept(), 0.19);
  EXPECT_LE(s.terminal.secondsSlept(), 0.25);
}

TEST(ShortPause, EndsAcrossMidnight) {
  // Started a tenth of a second before midnight the clock restarts at 0.
  Session s(86399.9);
  // Two tenths after 86399.9 is 86400.1, a reading the clock never reaches because it restarts at
  // 86400; waiting for that value would not end.
  ASSERT_TRUE(s.runCommand([](Console& console, ProgramState&) { shortPause(console); }));
  EXPECT_GE(s.terminal.secondsSlept(), 0.19);
  EXPECT_LE(s.terminal.secondsSlept(), 0.25);
}

}  // namespace
}  // namespace meridex::testing
