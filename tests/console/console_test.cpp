// The console operations: placing items, templates, tabs, line entry with
// its repetition, keys, the bell and the clock, on the scripted terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Console.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/ScriptedTerminal.h"

namespace meridex::testing {
namespace {

// The scripted terminal, also keeping what it was last shown, what was on
// show at each blocking read, and what at each beep.
class ShowingTerminal : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  // The text is copied at the moment of showing, so `shown` holds the last screen presented, not
  // the current cells. Output printed since then is absent from it, which is how the tests below
  // tell whether the console showed the screen before it waited or beeped.
  void present(Screen& screen) override {
    shown = screen.text();
    ScriptedTerminal::present(screen);
  }
  // The snapshot is stored before the base class takes the key, so a wait that ends in an
  // exception because the script has run out is still on record.
  std::string waitKey() override {
    shownAtWait.push_back(shown);
    return ScriptedTerminal::waitKey();
  }
  void beep() override {
    shownAtBeep.push_back(shown);
    ScriptedTerminal::beep();
  }
  // Empty until the first present, so a wait or beep before that records an empty string, not a
  // blank screen.
  std::string shown;
  std::vector<std::string> shownAtWait;
  std::vector<std::string> shownAtBeep;
};

// Each test gets its own screen, terminal and console, so no window, cursor, typed script or beep
// count carries over from another test. Tests that loop over cases have to renew that state
// themselves.
class ConsoleTest : public ::testing::Test {
 protected:
  // Fills the row up to column `column` with dots, so the cursor stands there.
  void moveToColumn(int column) { console.printText(std::string(static_cast<std::size_t>(column - 1), '.')); }
  void expectCursor(int row, int column, const char* what) {
    EXPECT_EQ(screen.cursorRow, row) << what;
    EXPECT_EQ(screen.cursorColumn, column) << what;
  }

  // The console is built from the screen and the terminal and goes on using both, so they must
  // stay declared before it: members are initialised in order of declaration and destroyed in
  // reverse.
  Screen screen;
  ShowingTerminal terminal;
  Console console{screen, terminal};
};

// 74 dots put the cursor at column 75, which leaves the six cells 75 to 80 on the row.
const std::string dots74(74, '.');

TEST_F(ConsoleTest, AnItemThatDoesNotFitStartsOnTheNextRow) {
  moveToColumn(75);
  // Ten characters against six free cells: the item moves to row 2 whole and the six cells stay
  // blank.
  console.printText("ABCDEFGHIJ");
  EXPECT_EQ(screen.text(), expectedScreen({dots74, "ABCDEFGHIJ"}));
}

TEST_F(ConsoleTest, ATemplateValueIsSplitAcrossTheRows) {
  moveToColumn(75);
  // Unlike a text item, a template value is not moved as a whole: its first six characters, "
  // 12345", fill columns 75 to 80 and the other four, "67.8", go on in row 2.
  console.printWithTemplate("########.#", 1234567.8);  // " 1234567.8", ten characters
  EXPECT_EQ(screen.text(), expectedScreen({dots74 + " 12345", "67.8"}));
}

TEST_F(ConsoleTest, PlacementCountsTheCellsLeftOnTheRow) {
  struct Case {
    const char* name;
    int column;
    std::string item;
    std::vector<std::string> rows;
  };
  const std::string dots76(76, '.');
  const std::string dots79(79, '.');
  // From column 77 four cells are left, 77 to 80, so "WXYZ" stays and "VWXYZ" moves. An item
  // longer than a row cannot fit anywhere, so at column 1 it is written where it stands: 80
  // characters, then 5 on row 2.
  const Case cases[] = {
      {"fits exactly", 77, "WXYZ", {dots76 + "WXYZ"}},
      {"one too many", 77, "VWXYZ", {dots76, "VWXYZ"}},
      {"one cell left", 80, "Z", {dots79 + "Z"}},
      {"at column 1 a long item just wraps", 1, std::string(85, 'L'), {std::string(80, 'L'), "LLLLL"}},
      {"empty item at column 80", 80, "", {dots79}},
  };
  for (const Case& c : cases) {
    Screen fresh;
    // The console keeps working on the fixture's screen, so the fresh one is assigned into it.
    // This resets cells and cursor between cases without building another console.
    screen = fresh;
    moveToColumn(c.column);
    console.printText(c.item);
    EXPECT_EQ(screen.text(), expectedScreen(c.rows)) << c.name;
  }
}

TEST_F(ConsoleTest, InThePendingWrapNoCellIsLeft) {
  console.printText(std::string(80, 'A'));
  // After a character in column 80 the cursor has not yet moved to the next row. If it had, the
  // line end below would leave an empty row between the A's and "B".
  ASSERT_TRUE(screen.pendingWrap);
  // An empty item never breaks the line; with endLine it ends the row once.
  console.printText("", endLine);
  console.printText("B");
  // "B" leaves 79 cells on row 2, one too few, so the C's start on row 3 and fill it. "D" then
  // finds no cell left and goes to row 4, the empty item with its line end makes row 5 blank, and
  // "E" lands on row 6.
  console.printText(std::string(80, 'C'));
  console.printText("D", endLine);
  console.printText("", endLine);
  console.printText("E");
  EXPECT_EQ(screen.text(), expectedScreen({std::string(80, 'A'), "B", std::string(80, 'C'), "D", "", "E"}));
}

TEST_F(ConsoleTest, PrintNumberCountsItsTrailingBlank) {
  const std::string dots76(76, '.');
  moveToColumn(77);
  // A number takes a leading blank or minus sign and a trailing blank, so 12 needs four cells,
  // exactly columns 77 to 80. Without the trailing blank in the count, -3 would not be pushed to
  // row 2 in the same way.
  console.printNumber(12);  // " 12 " fills the row
  console.printNumber(-3, endLine);
  console.printText("Lat = ");
  console.printNumber(30.5);
  console.printText("N", endLine);
  // The two blanks after "=" are the one in the text and the sign position of 30.5; the blank
  // before "N" is the number's trailing one.
  EXPECT_EQ(screen.text(), expectedScreen({dots76 + " 12", "-3", "Lat =  30.5 N"}));
  expectCursor(4, 1, "after the last line end");
}

TEST_F(ConsoleTest, TabToPrintsBlanksOrEndsTheLine) {
  struct Case {
    const char* name;
    int column;  // where the cursor stands
    int tab;
    int row;     // where the cursor ends
    int endColumn;
  };
  // A tab behind the cursor ends the line first, so from column 30 tab 25 lands on row 2. Targets
  // above 80 wrap by the row width (105 - 80 = 25, 81 - 80 = 1) and those below 1 count as 1. The
  // wrapped target is what gets compared: from column 10, tab 105 stays on row 1.
  const Case cases[] = {
      {"forward", 10, 25, 1, 25},
      {"already there", 25, 25, 1, 25},
      {"past it", 30, 25, 2, 25},
      {"column 1 from column 1", 1, 1, 1, 1},
      {"below 1 is column 1", 5, 0, 2, 1},
      {"negative is column 1", 1, -7, 1, 1},
      {"81 counts as column 1", 5, 81, 2, 1},
      {"105 counts as column 25", 10, 105, 1, 25},
      {"column 80", 10, 80, 1, 80},
  };
  for (const Case& c : cases) {
    Screen fresh;
    screen = fresh;
    moveToColumn(c.column);
    console.tabTo(c.tab);
    // An empty item after the tab must not move the cursor, not even at column 80, where a single
    // cell is left.
    console.printText("");
    expectCursor(c.row, c.endColumn, c.name);
  }
}

TEST_F(ConsoleTest, TabToWritesBlanksOverTheRow) {
  console.printText(std::string(40, 'x'));
  screen.moveCursor(1, 1);
  console.printText("ab");
  // The cursor stands at column 3, so the tab overwrites the x's in columns 3 to 5 with blanks.
  // "c" takes column 6 and 34 of the 40 x's remain.
  console.tabTo(6);
  console.printText("c");
  EXPECT_EQ(screen.text(), expectedScreen({"ab   c" + std::string(34, 'x')}));
}

TEST_F(ConsoleTest, TabToFromThePendingWrapGoesToTheNextRow) {
  console.printText(std::string(80, 'A'));
  // The full row has no cell left, so even column 80 counts as passed: the tab ends the row and
  // writes 79 blanks on row 2 before "Z".
  console.tabTo(80);
  console.printText("Z");
  EXPECT_EQ(screen.text(), expectedScreen({std::string(80, 'A'), std::string(79, ' ') + "Z"}));
}

TEST_F(ConsoleTest, TabToOnTheWindowsBottomRowScrolls) {
  console.setTextWindow(23, 25);
  screen.moveCursor(25, 30);
  console.printText("x");
  // "x" stands in column 30, past the target, so the tab has to end the line. On row 25, the
  // bottom of the window, that scrolls "x" up to row 24, and "y" goes to column 25 of row 25.
  console.tabTo(25);
  console.printText("y");
  std::vector<std::string> rows(23);
  rows.push_back(std::string(29, ' ') + "x");
  rows.push_back(std::string(24, ' ') + "y");
  EXPECT_EQ(screen.text(), expectedScreen(rows));
}

TEST_F(ConsoleTest, WindowsAndClearing) {
  console.printText("top", endLine);
  console.setTextWindow(4, 22);
  expectCursor(4, 1, "set window");
  console.printText("band");
  // Clearing is confined to the window: "band" goes, while "top" on row 1 is still there in the
  // check after the reset. Resetting the window homes the cursor but erases nothing, so it takes
  // the second clear to empty the screen.
  console.clearScreen();
  expectCursor(4, 1, "clear");
  console.resetTextWindow();
  expectCursor(1, 1, "reset window");
  EXPECT_EQ(screen.windowTop, 1);
  EXPECT_EQ(screen.windowBottom, 25);
  EXPECT_EQ(screen.text(), expectedScreen({"top"}));
  console.clearScreen();
  EXPECT_EQ(screen.text(), expectedScreen({}));
}

TEST(CharText, OneCharacterOfThatCode) {
  EXPECT_EQ(Console::charText(65), "A");
  EXPECT_EQ(Console::charText(248), "\xf8");
  // The expected string is built with a length because the literal "\0" would convert to an empty
  // string, and the test could not tell one NUL character from none.
  EXPECT_EQ(Console::charText(0), std::string(1, '\0'));
  EXPECT_EQ(Console::charText(24), "\x18");
}

TEST_F(ConsoleTest, PollKeyNeverWaits) {
  EXPECT_EQ(console.pollKey(), "");
  // Both keys are due at once, with no delay, so the polls must return them in the order typed and
  // then "" again, with no time slept.
  terminal.typeAfter(0, std::string(1, keys::escape));
  terminal.typeAfter(0, keys::up);
  EXPECT_EQ(console.pollKey(), "\x1b");
  const std::string cursorKey = console.pollKey();
  // A cursor key comes as one two-character text, NUL and a code. The size is asserted first so
  // that a shorter result stops the test before it is indexed.
  ASSERT_EQ(cursorKey.size(), 2u);
  EXPECT_EQ(cursorKey[0], '\0');
  EXPECT_EQ(cursorKey[1], 'H');
  EXPECT_EQ(console.pollKey(), "");
  EXPECT_EQ(terminal.secondsSlept(), 0);
  EXPECT_EQ(screen.text(), expectedScreen({})) << "nothing is echoed";
}

TEST_F(ConsoleTest, WaitKeyShowsTheScreenFirst) {
  console.printText("PRESS A KEY");
  terminal.type("k");
  EXPECT_EQ(console.waitKey(), "k");
  ASSERT_EQ(terminal.shownAtWait.size(), 1u);
  EXPECT_EQ(terminal.shownAtWait[0], expectedScreen({"PRESS A KEY"}));
}

TEST_F(ConsoleTest, BeepShowsTheScreenFirst) {
  console.printText("WRONG");
  console.beep();
  EXPECT_EQ(terminal.beeps(), 1);
  ASSERT_EQ(terminal.shownAtBeep.size(), 1u);
  EXPECT_EQ(terminal.shownAtBeep[0], expectedScreen({"WRONG"}));
}

TEST_F(ConsoleTest, SleepForShowsTheScreenAndSleeps) {
  console.printText("ROW");
  // The scripted terminal adds up the seconds it is asked to sleep, so the duration is checked
  // through that sum, and `shown` proves that the row was presented.
  console.sleepFor(0.25);
  EXPECT_EQ(terminal.shown, expectedScreen({"ROW"}));
  EXPECT_DOUBLE_EQ(terminal.secondsSlept(), 0.25);
}

TEST(SecondsSinceMidnight, HundredthsDividedInSinglePrecision) {
  // The expected values are float literals: the nearest float to the decimal
  // time, which single-precision division of the exact count of hundredths
  // by 100 also gives (both are correctly rounded), so the comparison is
  // exact.
  struct Case {
    // The largest count here, 8,639,999 hundredths for 86399.99 s, is below 2^24 = 16,777,216, so
    // a float holds it exactly and the division is the one rounding step.
    double clockSeconds;
    float expected;
  };
  const Case cases[] = {
      {0.0, 0.0f},
      {43200.0, 43200.0f},
      {3723.45, 3723.45f},
      {86399.99, 86399.99f},
      {0.07, 0.07f},
      // The clock restarts at midnight.
      {86400.5, 0.5f},
  };
  for (const Case& c : cases) {
    ShowingTerminal terminal(c.clockSeconds);
    Screen screen;
    Console console(screen, terminal);
    EXPECT_EQ(console.secondsSinceMidnight(), c.expected) << "clock at " << c.clockSeconds << " s";
  }
}

// readLine: the typed lines, and the screen and values they leave.
struct ReadCase {
  const char* name;
  const char* prompt;
  std::vector<FieldKind> kinds;
  // Typed in order, one for each time the entry asks; the last is the line that is accepted and
  // gives `values`. `rows` is the whole screen afterwards, refused attempts included.
  std::vector<std::string> lines;
  std::vector<FieldValue> values;
  std::vector<std::string> rows;
};

constexpr FieldKind number = FieldKind::number;
constexpr FieldKind text = FieldKind::text;
// The member that does not belong to the kind is set to 0 or left empty, because the test compares
// both members of each field.
FieldValue num(double v) { return FieldValue{v, {}}; }
FieldValue txt(const char* s) { return FieldValue{0, s}; }

std::vector<FieldValue> runReadLine(Console& console, const char* prompt, const std::vector<FieldKind>& kinds) {
  // Handles one or two kinds: with any other size the second return reads the first two elements,
  // so an empty list would be read out of bounds and a third kind dropped.
  if (kinds.size() == 1) return console.readLine(prompt, {kinds[0]});
  return console.readLine(prompt, {kinds[0], kinds[1]});
}

TEST(ReadLine, SplitsAndRepeats) {
  // A refused line leaves a blank row, the message and the prompt again. A comma separates fields
  // and a blank does not: "30 15" is one field where two are wanted, and "1 2" read as one number
  // is 12. An empty field after a comma counts as 0, and so does an empty line for a single
  // number, but an empty line for two fields is refused.
  const ReadCase cases[] = {
      {"two numbers",
       "ENTER TABLE ANGLE (DEG,MIN) ",
       {number, number},
       {"30,15"},
       {num(30), num(15)},
       {"ENTER TABLE ANGLE (DEG,MIN) ? 30,15"}},
      {"blank for a comma",
       "ENTER TABLE ANGLE (DEG,MIN) ",
       {number, number},
       {"30 15", "30,15"},
       {num(30), num(15)},
       {"ENTER TABLE ANGLE (DEG,MIN) ? 30 15", "", "Redo from start", "ENTER TABLE ANGLE (DEG,MIN) ? 30,15"}},
      {"missing second", "A ", {number, number}, {"30,"}, {num(30), num(0)}, {"A ? 30,"}},
      {"empty line, two fields",
       "A ",
       {number, number},
       {"", "1,2"},
       {num(1), num(2)},
       {"A ?", "", "Redo from start", "A ? 1,2"}},
      {"three for two",
       "A ",
       {number, number},
       {"30,15,5", "30,15"},
       {num(30), num(15)},
       {"A ? 30,15,5", "", "Redo from start", "A ? 30,15"}},
      {"empty line, one number", "", {number}, {""}, {num(0)}, {"?"}},
      {"blank inside", "", {number}, {"1 2"}, {num(12)}, {"? 1 2"}},
      {"text after the number",
       "",
       {number},
       {"12abc", "12"},
       {num(12)},
       {"? 12abc", "", "Redo from start", "? 12"}},
      {"overflow",
       "",
       {number},
       {"1E999", "5"},
       {num(5)},
       {"? 1E999", "", "Overflow", "Redo from start", "? 5"}},
      {"comma in a text", "", {text}, {"N,S", "N"}, {txt("N")}, {"? N,S", "", "Redo from start", "? N"}},
      {"quoted comma", "", {text}, {"\"N,S\""}, {txt("N,S")}, {"? \"N,S\""}},
      {"blanks around a text", "", {text}, {"  n  "}, {txt("n")}, {"?   n"}},
      {"twice wrong",
       "X",
       {number},
       {"a", "b", "3"},
       {num(3)},
       {"X? a", "", "Redo from start", "X? b", "", "Redo from start", "X? 3"}},
  };
  for (const ReadCase& c : cases) {
    ShowingTerminal terminal;
    Screen screen;
    Console console(screen, terminal);
    for (const std::string& line : c.lines) terminal.typeLine(line);
    std::vector<FieldValue> got;
    // If a line that should be accepted is refused, the entry asks again and the script has
    // nothing left. Catching the end here reports that case by name and lets the others run.
    try {
      got = runReadLine(console, c.prompt, c.kinds);
    } catch (const SessionEnd&) {
      ADD_FAILURE() << c.name << ": the entry was still asking when the script ran out";
      continue;
    }
    // Catches the opposite mistake: had "30 15" been accepted, the second line "30,15" would still
    // be waiting in the script.
    EXPECT_TRUE(terminal.scriptDone()) << c.name;
    ASSERT_EQ(got.size(), c.kinds.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].number, c.values[i].number) << c.name << " field " << i;
      EXPECT_EQ(got[i].text, c.values[i].text) << c.name << " field " << i;
    }
    EXPECT_EQ(screen.text(), expectedScreen(c.rows)) << c.name;
    // The cursor must be one row below the last text: row 2 after a single accepted line, row 6
    // after the five rows of the overflow case.
    EXPECT_EQ(screen.cursorRow, static_cast<int>(c.rows.size()) + 1) << c.name << ": the entry ends its line";
    EXPECT_EQ(screen.cursorColumn, 1) << c.name;
    EXPECT_EQ(terminal.beeps(), 0) << c.name;
  }
}

TEST_F(ConsoleTest, RedoFromStartScrollsAtTheWindowsBottom) {
  console.setTextWindow(23, 25);
  screen.moveCursor(24, 1);
  terminal.typeLine("x");
  terminal.typeLine("7");
  const std::vector<FieldValue> got = console.readLine("N ", {FieldKind::number});
  EXPECT_EQ(got[0].number, 7);
  // Rows 24 "N ? x", 25 "", then three scrolls for "Redo from start", the
  // prompt again and the line end after it.
  std::vector<std::string> rows(22);
  // The first prompt with its "x" has scrolled out over the top of the window, row 23. It must not
  // turn up in row 22, which lies outside the window.
  rows.insert(rows.end(), {"Redo from start", "N ? 7", ""});
  EXPECT_EQ(screen.text(), expectedScreen(rows));
}

TEST_F(ConsoleTest, TheEntryIsShownBeforeEachKeyIsAwaited) {
  console.printText("Q ");
  terminal.typeLine("ab");
  console.readLine("", {FieldKind::text});
  // Three waits for two characters: one each for "a" and "b" and one for Enter. The blank after
  // "?" is missing from the first expected row because the text of a row drops trailing blanks.
  ASSERT_EQ(terminal.shownAtWait.size(), 3u);
  EXPECT_EQ(terminal.shownAtWait[0], expectedScreen({"Q ?"}));
  EXPECT_EQ(terminal.shownAtWait[1], expectedScreen({"Q ? a"}));
  EXPECT_EQ(terminal.shownAtWait[2], expectedScreen({"Q ? ab"}));
}

TEST_F(ConsoleTest, KeysThatAreNoCharacterAreRefused) {
  terminal.type("1");
  terminal.typeKey(std::string(1, keys::escape));
  terminal.typeKey(keys::up);
  terminal.typeKey(keys::function(1));
  terminal.typeKey(std::string(1, '\x03'));  // Ctrl+C
  terminal.typeKey(std::string(1, '\t'));
  terminal.typeKey(std::string(1, static_cast<char>(248)));
  terminal.typeKey(keys::unshowable);  // ° typed on the keyboard
  terminal.typeLine("2");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::number});
  EXPECT_EQ(got[0].number, 12);
  // One beep for each of the seven keys between "1" and "2". None of them may enter the line, or
  // the number would not read as 12. Code 248 is refused here although the console can print it.
  EXPECT_EQ(terminal.beeps(), 7);
  EXPECT_EQ(screen.text(), expectedScreen({"? 12"}));
  ASSERT_EQ(terminal.shownAtBeep.size(), 7u);
  EXPECT_EQ(terminal.shownAtBeep[0], expectedScreen({"? 1"}));
}

TEST_F(ConsoleTest, TheLineHoldsAtMost255Characters) {
  // The 256th character is refused with a beep and leaves the line as it is; Enter must still work
  // on a full line.
  terminal.type(std::string(256, 'a'));
  terminal.typeLine("");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, std::string(255, 'a'));
  EXPECT_EQ(terminal.beeps(), 1);
  // "? " and 255 characters: 257 cells, three full rows and one more.
  EXPECT_EQ(screen.text(), expectedScreen({"? " + std::string(78, 'a'), std::string(80, 'a'), std::string(80, 'a'),
                                           std::string(17, 'a')}));
}

TEST_F(ConsoleTest, BackspaceRemovesTheLastCharacter) {
  terminal.type("12");
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.type("3");
  terminal.typeKey(std::string(1, '\x7f'));  // Delete works as Backspace
  terminal.type("45");
  terminal.typeKey(std::string(1, '\n'));    // a line feed ends the entry too
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::number});
  // The line goes "12", "1", "13", "1", "145", so both erasing keys have to take exactly one
  // character.
  EXPECT_EQ(got[0].number, 145);
  EXPECT_EQ(screen.text(), expectedScreen({"? 145"}));
  EXPECT_EQ(terminal.beeps(), 0);
}

// Ctrl+U erases the whole line typed and Ctrl+W the last word with the
// blanks after it, as in a shell; on an empty line each beeps.
TEST_F(ConsoleTest, CtrlUErasesTheLineAndCtrlWTheLastWord) {
  const std::string ctrlU(1, '\x15');
  const std::string ctrlW(1, '\x17');
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // each typed as one key text, or as characters
    const char* line;
    int beeps;
  };
  // Ctrl+W takes trailing blanks first and then the word, but keeps the blank before it: "30 33  "
  // becomes "30 ", and "4" makes "30 4". Applied twice, "1 2 3" becomes "1 2 " and then "1 ".
  const Case cases[] = {
      {"Ctrl+U erases everything", {"30 33 N", ctrlU, "15"}, "15", 0},
      {"Ctrl+W erases the last word", {"30 33 N", ctrlW, "S"}, "30 33 S", 0},
      {"Ctrl+W erases blanks after the word too", {"30 33  ", ctrlW, "4"}, "30 4", 0},
      {"Ctrl+W twice", {"1 2 3", ctrlW, ctrlW, "9"}, "1 9", 0},
      {"Ctrl+W on a line of one word", {"abc", ctrlW, "d"}, "d", 0},
      {"on an empty line both beep", {ctrlU, ctrlW, "7"}, "7", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own screen, terminal and console, since the beep count and any keys left
    // in the script would otherwise run on into the next case.
    Screen s;
    ScriptedTerminal t;
    Console con(s, t);
    con.printText("Q ");
    for (const std::string& k : c.keys) {
      if (k == ctrlU || k == ctrlW) {
        // A control key is sent as one key text; the other strings go in as separate characters.
        t.typeKey(k);
      } else {
        t.type(k);
      }
    }
    t.typeLine("");
    const std::vector<FieldValue> got = con.readLine("", {FieldKind::text});
    EXPECT_EQ(got[0].text, c.line);
    EXPECT_EQ(t.beeps(), c.beeps);
    EXPECT_EQ(s.text(), expectedScreen({std::string("Q ? ") + c.line}));
  }
}

// Ctrl+U over a line that wrapped erases both rows and puts the cursor
// back after the prompt.
TEST_F(ConsoleTest, CtrlUAcrossAWrappedLine) {
  // With "? " the 78 a's fill row 1 and "bc" stands on row 2, so erasing has to go back over the
  // row boundary to column 3 of row 1, where "z" is then written.
  terminal.type(std::string(78, 'a') + "bc");
  terminal.typeKey(std::string(1, '\x15'));
  terminal.typeLine("z");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, "z");
  EXPECT_EQ(screen.text(), expectedScreen({"? z"}));
  EXPECT_EQ(terminal.beeps(), 0);
}

TEST_F(ConsoleTest, BackspaceOnAnEmptyLineBeeps) {
  console.printText("Q ");
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.type("x");
  terminal.typeKey(std::string(1, keys::backspace));
  // "x" is already gone, so this one beeps like the first. Neither may eat into the "? " or the "Q
  // " before it.
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeLine("y");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, "y");
  EXPECT_EQ(terminal.beeps(), 2);
  EXPECT_EQ(screen.text(), expectedScreen({"Q ? y"}));
}

TEST_F(ConsoleTest, BackspaceWorksAcrossAWrappedLine) {
  // "? " and 78 characters fill row 1; the 79th wraps to row 2.
  terminal.type(std::string(78, 'a') + "b");
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeKey(std::string(1, keys::backspace));
  // The two Backspaces removed "b" from row 2 and the a in column 80 of row 1. "X" refills that
  // cell and "Y" wraps again.
  terminal.typeLine("XY");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, std::string(77, 'a') + "XY");
  EXPECT_EQ(screen.text(), expectedScreen({"? " + std::string(77, 'a') + "X", "Y"}));
}

TEST_F(ConsoleTest, BackspaceToTheStartOfARowPutsTheWrapBack) {
  terminal.type(std::string(78, 'a') + "b");
  // Erasing "b" must bring the cursor back to the full row 1 with the wrap pending. Left at column
  // 1 of row 2, Enter would end that row as well and "next" would appear on row 3.
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeLine("");
  console.readLine("", {FieldKind::text});
  // Only the entry's own line end: no empty row after the full row.
  console.printText("next");
  EXPECT_EQ(screen.text(), expectedScreen({"? " + std::string(78, 'a'), "next"}));
}

TEST_F(ConsoleTest, BackspaceAcrossARowThatScrolled) {
  // On the bottom row of the window the wrap scrolls the entry up a row.
  console.setTextWindow(23, 25);
  screen.moveCursor(25, 1);
  console.printText("P");
  // "P", "? " and 77 a's fill row 25, and "b" scrolls them to row 24. The third Backspace must
  // therefore erase in row 24, where the last a now stands, not in the row where it was typed.
  terminal.type(std::string(77, 'a') + "bc");
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeLine("XYZ");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, std::string(76, 'a') + "XYZ");
  std::vector<std::string> rows(22);
  rows.insert(rows.end(), {"P? " + std::string(76, 'a') + "X", "YZ", ""});
  EXPECT_EQ(screen.text(), expectedScreen(rows));
}

TEST_F(ConsoleTest, AnEntryStartingInThePendingWrap) {
  console.setTextWindow(23, 25);
  screen.moveCursor(25, 1);
  // 78 p's and the "? " of the entry make 80 cells, so the first typed character already needs the
  // wrap.
  console.printText(std::string(78, 'p'));
  terminal.type("a");
  terminal.typeKey(std::string(1, keys::backspace));
  // The "a" is erased by the first Backspace, so this one finds an empty line and beeps, although
  // the cursor has a full row of prompt before it.
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeLine("b");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, "b");
  EXPECT_EQ(terminal.beeps(), 1);
  // The wrap of the first character scrolled the prompt's row up; the line
  // end scrolled it again. rowText drops the blank after "?".
  std::vector<std::string> rows(22);
  rows.insert(rows.end(), {std::string(78, 'p') + "?", "b"});
  EXPECT_EQ(screen.text(), expectedScreen(rows));
}

TEST_F(ConsoleTest, CharactersScrolledOutOfTheWindowCannotBeErased) {
  // A one-row window: the wrap scrolls the row with the first characters away.
  console.setTextWindow(25, 25);
  terminal.type(std::string(78, 'a') + "b");
  terminal.typeKey(std::string(1, keys::backspace));
  // "b" is alone on the row and goes with the first Backspace. The a before it has left the
  // screen, so this one beeps and keeps it in the line: the result has all 78 a's, followed by
  // "c".
  terminal.typeKey(std::string(1, keys::backspace));
  terminal.typeLine("c");
  const std::vector<FieldValue> got = console.readLine("", {FieldKind::text});
  EXPECT_EQ(got[0].text, std::string(78, 'a') + "c");
  EXPECT_EQ(terminal.beeps(), 1);
}

}  // namespace
}  // namespace meridex::testing
