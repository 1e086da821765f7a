// The screen model: writing with the pending wrap, line ends, the scrolling
// text window, and reading rows back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/Screen.h"
#include "tests/support/ScreenRows.h"

namespace meridex::testing {
namespace {

// Drives a screen of 25 rows by 80 columns through its cursor and compares the whole text, the
// cursor state and the recorded scrolls. A character written in column 80 leaves the cursor there
// with a wrap pending; the next character or line end settles it, so a full row is not followed by
// an empty one. Moving down from the window's bottom row scrolls the rows of the window and leaves
// the others alone. The last tests read stored codes back as glyphs, in UTF-8 or ASCII.
void write(Screen& screen, std::string_view text) {
  for (char c : text) screen.writeChar(static_cast<unsigned char>(c));
}

// Each row labelled with its number ("row 1" ... "row 25"), written through
// the cursor with the window at its widest.
class LabelledScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 1; r <= screenRows; ++r) {
      // Each row is addressed directly, because a line end after row 25 would scroll "row 1" off
      // the screen.
      screen.moveCursor(r, 1);
      write(screen, "row " + std::to_string(r));
    }
  }
  // Both ends are included, so labels(5, 22) gives 18 rows. Tests join such ranges into the 25
  // rows they expect.
  std::vector<std::string> labels(int first, int last) const {
    std::vector<std::string> rows;
    for (int r = first; r <= last; ++r) rows.push_back("row " + std::to_string(r));
    return rows;
  }
  Screen screen;
};

TEST(Screen, StartsBlankWithTheCursorHome) {
  const Screen screen;
  EXPECT_EQ(screen.text(), expectedScreen({}));
  // rowBytes returns the full 80 columns, trailing blanks included, unlike rowText.
  EXPECT_EQ(screen.rowBytes(1), std::string(80, ' '));
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 1);
  EXPECT_FALSE(screen.pendingWrap);
  EXPECT_EQ(screen.windowTop, 1);
  EXPECT_EQ(screen.windowBottom, 25);
}

TEST(Screen, EightyCharactersThenALineEndLeaveNoEmptyRow) {
  Screen screen;
  const std::string full(80, 'A');
  write(screen, full);
  EXPECT_TRUE(screen.pendingWrap);
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 80);
  // While the wrap is pending, cursorColumn stays at 80 and effectiveColumn reports the position
  // after it.
  EXPECT_EQ(screen.effectiveColumn(), 81);
  // The line end uses up the pending wrap instead of adding to it; otherwise "next" would land on
  // row 3.
  screen.lineEnd();
  EXPECT_FALSE(screen.pendingWrap);
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_EQ(screen.cursorColumn, 1);
  write(screen, "next");
  EXPECT_EQ(screen.text(), expectedScreen({full, "next"}));
}

TEST(Screen, TheEightyFirstCharacterGoesToColumnOneOfTheNextRow) {
  Screen screen;
  write(screen, std::string(80, 'A') + "B");
  EXPECT_EQ(screen.text(), expectedScreen({std::string(80, 'A'), "B"}));
  EXPECT_FALSE(screen.pendingWrap);
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_EQ(screen.cursorColumn, 2);
}

TEST(Screen, ALineEndFromAnyColumnMovesDownOneRow) {
  Screen screen;
  screen.lineEnd();
  write(screen, "ab");
  screen.lineEnd();
  screen.lineEnd();
  write(screen, "c");
  EXPECT_EQ(screen.text(), expectedScreen({"", "ab", "", "c"}));
}

TEST_F(LabelledScreen, ALineEndOnTheWindowsBottomRowScrollsOnlyTheWindow) {
  // Emptied so that the count below covers only the scrolls this test causes.
  screen.scrolls.clear();
  screen.setWindow(4, 22);
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorColumn, 1);
  screen.moveCursor(22, 7);
  screen.lineEnd();
  // Rows 1 to 3 stay, rows 5 to 22 move up by one, row 22 becomes blank and rows 23 to 25 stay: 3
  // + 18 + 1 + 3 = 25.
  std::vector<std::string> expected = labels(1, 3);
  for (const std::string& r : labels(5, 22)) expected.push_back(r);
  expected.push_back("");
  for (const std::string& r : labels(23, 25)) expected.push_back(r);
  EXPECT_EQ(screen.text(), expectedScreen(expected));
  EXPECT_EQ(screen.cursorRow, 22);
  EXPECT_EQ(screen.cursorColumn, 1);
  ASSERT_EQ(screen.scrolls.size(), 1u);
  EXPECT_EQ(screen.scrolls[0].top, 4);
  EXPECT_EQ(screen.scrolls[0].bottom, 22);
}

TEST_F(LabelledScreen, AWrapOnTheWindowsBottomRowScrolls) {
  screen.scrolls.clear();
  screen.setWindow(23, 25);
  screen.moveCursor(25, 1);
  // The 80 characters fill row 25 without scrolling; it is the "y" that carries out the wrap. "row
  // 23" is lost, "row 24" and the x row move up, and "y" starts the new bottom row.
  write(screen, std::string(80, 'x') + "y");
  std::vector<std::string> expected = labels(1, 22);
  expected.push_back("row 24");
  expected.push_back(std::string(80, 'x'));
  expected.push_back("y");
  EXPECT_EQ(screen.text(), expectedScreen(expected));
  EXPECT_EQ(screen.scrolls.size(), 1u);
}

TEST_F(LabelledScreen, AOneRowWindowScrollsIntoABlankRow) {
  screen.setWindow(10, 10);
  write(screen, "new");
  // No row lies below to move up, so scrolling just blanks row 10 and the cursor stays on it.
  screen.lineEnd();
  std::vector<std::string> expected = labels(1, 9);
  expected.push_back("");
  for (const std::string& r : labels(11, 25)) expected.push_back(r);
  EXPECT_EQ(screen.text(), expectedScreen(expected));
  EXPECT_EQ(screen.cursorRow, 10);
}

TEST_F(LabelledScreen, ClearWindowBlanksOnlyTheWindow) {
  screen.setWindow(2, 24);
  screen.clearWindow();
  std::vector<std::string> expected{"row 1"};
  // Adds 23 empty strings for rows 2 to 24, so that "row 25" becomes the last entry.
  expected.resize(24);
  expected.push_back("row 25");
  EXPECT_EQ(screen.text(), expectedScreen(expected));
  EXPECT_EQ(screen.cursorRow, 2);
  EXPECT_EQ(screen.cursorColumn, 1);
  EXPECT_FALSE(screen.pendingWrap);
}

TEST_F(LabelledScreen, SetWindowChangesNothingOnTheScreen) {
  const std::string before = screen.text();
  write(screen, std::string(80, 'z'));  // leaves the wrap pending
  const std::string written = screen.text();
  screen.setWindow(4, 22);
  EXPECT_EQ(screen.text(), written);
  // Makes sure the write really changed the screen, so the comparison above is not merely one of
  // untouched labels.
  EXPECT_NE(written, before);
  EXPECT_FALSE(screen.pendingWrap);
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(Screen, RowsAreReadAsGlyphsWithoutTrailingBlanks) {
  Screen screen;
  const unsigned char codes[] = {'1', '2', 248, ' ', 24, 25, 26, 27, ' ', 7, 'x', ' ', ' '};
  for (unsigned char c : codes) screen.writeChar(c);
  // Two blanks stand before the "x": the written one and code 7, which has no glyph here.
  EXPECT_EQ(screen.rowText(1), "12° ↑↓→←  x");
  // The length is passed because the array has no terminating zero. The raw codes come back
  // unchanged, 248 and 7 included.
  std::string raw(reinterpret_cast<const char*>(codes), sizeof codes);
  EXPECT_EQ(screen.rowBytes(1), raw + std::string(80 - sizeof codes, ' '));
}

// In ASCII the degree sign is a blank (a trailing one is dropped with the
// others) and the arrows are ^ v > <.
TEST(Screen, RowsAreReadInAscii) {
  Screen screen;
  const unsigned char codes[] = {'1', '2', 248, '3', ' ', 24, 25, 26, 27, ' ', 7, 'x', 248};
  for (unsigned char c : codes) screen.writeChar(c);
  EXPECT_EQ(screen.rowText(1, GlyphSet::ascii), "12 3 ^v><  x");
  EXPECT_EQ(screen.rowText(1, GlyphSet::utf8), "12\u00b03 \u2191\u2193\u2192\u2190  x\u00b0");
}

// Codes without a glyph give one blank, not an empty string, so the characters after them keep
// their columns.
TEST(GlyphUtf8, TheProgramsCodes) {
  struct Case {
    unsigned char code;
    const char* glyph;
  };
  const Case cases[] = {
      {24, "↑"}, {25, "↓"}, {26, "→"}, {27, "←"}, {248, "°"}, {' ', " "}, {'A', "A"},
      {'~', "~"}, {0, " "},  {7, " "},  {127, " "}, {200, " "}, {255, " "},
  };
  // Converted to int so that a failure prints the code as a number, not as a character.
  for (const Case& c : cases) EXPECT_EQ(glyphUtf8(c.code), c.glyph) << "code " << int(c.code);
}

}  // namespace
}  // namespace meridex::testing
