// The screen model: the program's 80 x 25 text screen as a plain value.
//
// The console text layer writes into it, the real terminal renders it and
// the tests read it back. Cells hold single bytes of the PC character set
// (code page 437); the program itself only ever stores printable ASCII and
// the codes 24 to 27 (arrows) and 248 (degree sign).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace meridex {

inline constexpr int screenColumns = 80;
inline constexpr int screenRows = 25;

// How a row's code page 437 glyphs are written out as text: in UTF-8, or in
// ASCII where the locale cannot show UTF-8.
enum class GlyphSet { utf8, ascii };

// One scroll of the rows top..bottom (1-based, inclusive) by one row up.
// The renderer replays these so that a terminal can scroll a band instead of
// repainting it.
struct ScrollEvent {
  int top;
  int bottom;
};

struct Screen {
  // cells[row - 1][column - 1]
  std::array<std::array<unsigned char, screenColumns>, screenRows> cells;
  // Cursor, 1-based. After a character has been written into column 80 the
  // cursor stays on that row with pendingWrap set: the next character goes to
  // column 1 of the next row, a line end moves down only once.
  int cursorRow = 1;
  int cursorColumn = 1;
  bool pendingWrap = false;
  // The text window: the band of rows that scrolls and that clearWindow
  // blanks. Rows outside it keep what they show.
  int windowTop = 1;
  int windowBottom = screenRows;
  // Scrolls since the renderer last looked; the renderer clears the list.
  std::vector<ScrollEvent> scrolls;

  Screen();

  // The cursor column as the placement rules count it: 81 in the pending wrap.
  int effectiveColumn() const { return pendingWrap ? screenColumns + 1 : cursorColumn; }

  // Writes one byte under the cursor (wrapping first when the wrap is pending)
  // and moves the cursor one column right.
  void writeChar(unsigned char code);
  // writeChar for each byte of the text, in order.
  void writeText(std::string_view text);
  // Column 1 of the next row; on the window's bottom row the window scrolls.
  void lineEnd();
  // Scrolls the window up by one row: its top row is lost, its bottom row blank.
  void scrollWindow();
  // Blanks every cell of the window; cursor to column 1 of the window's top row.
  void clearWindow();
  // Window = rows top..bottom; cursor to column 1 of the top row.
  void setWindow(int top, int bottom);
  void moveCursor(int row, int column);

  // Row `row` (1-based) as its 80 raw bytes.
  std::string rowBytes(int row) const;
  // Row `row` as UTF-8 with the code page 437 glyphs of the program (arrows,
  // degree sign) and trailing blanks removed: what a reader sees; in ASCII
  // the arrows are ^ v > < and the degree sign a blank.
  std::string rowText(int row, GlyphSet glyphs = GlyphSet::utf8) const;
  // The same text appended to `out`, without a string of its own.
  void appendRowText(int row, std::string& out, GlyphSet glyphs = GlyphSet::utf8) const;
  // All 25 rows as rowText, joined by '\n'.
  std::string text() const;
};

// The UTF-8 glyph for one code page 437 byte as the program uses them: the
// arrows of codes 24 to 27, the degree sign 248, printable ASCII as itself,
// anything else as a blank.
std::string glyphUtf8(unsigned char code);

}  // namespace meridex
