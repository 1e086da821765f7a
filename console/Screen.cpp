#include "console/Screen.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace meridex {

namespace {

constexpr unsigned char blank = ' ';

}  // namespace

Screen::Screen() {
  for (auto& row : cells) row.fill(blank);
}

void Screen::writeChar(unsigned char code) {
  if (pendingWrap) lineEnd();
  cells[static_cast<std::size_t>(cursorRow - 1)][static_cast<std::size_t>(cursorColumn - 1)] = code;
  if (cursorColumn == screenColumns) {
    pendingWrap = true;
  } else {
    ++cursorColumn;
  }
}

// A line end on the window's bottom row scrolls the window. A cursor left
// below the window (the program never leaves it there) moves down to row 25
// and stays there without scrolling.
void Screen::lineEnd() {
  pendingWrap = false;
  cursorColumn = 1;
  if (cursorRow == windowBottom) {
    scrollWindow();
  } else if (cursorRow < screenRows) {
    ++cursorRow;
  }
}

void Screen::scrollWindow() {
  for (int r = windowTop; r < windowBottom; ++r) {
    cells[static_cast<std::size_t>(r - 1)] = cells[static_cast<std::size_t>(r)];
  }
  cells[static_cast<std::size_t>(windowBottom - 1)].fill(blank);
  scrolls.push_back(ScrollEvent{windowTop, windowBottom});
}

void Screen::clearWindow() {
  for (int r = windowTop; r <= windowBottom; ++r) cells[static_cast<std::size_t>(r - 1)].fill(blank);
  moveCursor(windowTop, 1);
}

// Rows outside 1..25 are brought into it, and the bottom is never above the
// top.
void Screen::setWindow(int top, int bottom) {
  windowTop = std::clamp(top, 1, screenRows);
  windowBottom = std::clamp(bottom, windowTop, screenRows);
  moveCursor(windowTop, 1);
}

void Screen::moveCursor(int row, int column) {
  cursorRow = std::clamp(row, 1, screenRows);
  cursorColumn = std::clamp(column, 1, screenColumns);
  pendingWrap = false;
}

std::string Screen::rowBytes(int row) const {
  const auto& cellsOfRow = cells[static_cast<std::size_t>(std::clamp(row, 1, screenRows) - 1)];
  return std::string(cellsOfRow.begin(), cellsOfRow.end());
}

namespace {

// The texts of the 256 codes, as glyphUtf8 describes them, or in ASCII:
// the arrows as ^ v > < and the degree sign as a blank, as the navigator's
// notation writes it where the locale cannot show UTF-8 ("30 33.0'N").
struct GlyphTable {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<unsigned char, 256> sizes{};
  explicit GlyphTable(GlyphSet glyphs) {
    auto set = [&](int code, std::string_view text) {
      for (std::size_t i = 0; i < text.size(); ++i) bytes[static_cast<std::size_t>(code)][i] = text[i];
      sizes[static_cast<std::size_t>(code)] = static_cast<unsigned char>(text.size());
    };
    for (int code = 0; code < 256; ++code) {
      const char c = static_cast<char>(code);
      set(code, code >= 32 && code <= 126 ? std::string_view(&c, 1) : std::string_view(" "));
    }
    const bool utf8 = glyphs == GlyphSet::utf8;
    set(24, utf8 ? "\u2191" : "^");   // up arrow
    set(25, utf8 ? "\u2193" : "v");   // down arrow
    set(26, utf8 ? "\u2192" : ">");   // right arrow
    set(27, utf8 ? "\u2190" : "<");   // left arrow
    set(248, utf8 ? "\u00b0" : " ");  // degree sign
    for (int code = 0; code < 256; ++code) blank[static_cast<std::size_t>(code)] = of(static_cast<unsigned char>(code)) == " ";
  }
  std::string_view of(unsigned char code) const {
    return {bytes[code].data(), sizes[code]};
  }
  // True for the codes that show as a blank.
  std::array<bool, 256> blank{};
};

const GlyphTable& glyphTable(GlyphSet glyphs = GlyphSet::utf8) {
  static const GlyphTable utf8(GlyphSet::utf8);
  static const GlyphTable ascii(GlyphSet::ascii);
  return glyphs == GlyphSet::utf8 ? utf8 : ascii;
}

}  // namespace

// The row's cells up to the last one that is not blank (a code that shows
// as a blank counts as blank), each as its glyph.
void Screen::appendRowText(int row, std::string& out, GlyphSet glyphSet) const {
  const auto& cellsOfRow = cells[static_cast<std::size_t>(std::clamp(row, 1, screenRows) - 1)];
  const GlyphTable& glyphs = glyphTable(glyphSet);
  std::size_t end = cellsOfRow.size();
  while (end > 0 && glyphs.blank[cellsOfRow[end - 1]]) --end;
  // At most three bytes a glyph; each glyph's four bytes are copied and
  // the text advanced by its length.
  std::array<char, 4 * screenColumns> text;
  std::size_t size = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char code = cellsOfRow[i];
    std::memcpy(text.data() + size, glyphs.bytes[code].data(), 4);
    size += glyphs.sizes[code];
  }
  out.append(text.data(), size);
}

// As writeChar for each byte, a run of bytes at a time.
void Screen::writeText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (pendingWrap) lineEnd();
    auto& row = cells[static_cast<std::size_t>(cursorRow - 1)];
    const std::size_t room = static_cast<std::size_t>(screenColumns - cursorColumn + 1);
    const std::size_t run = std::min(room, text.size() - i);
    std::memcpy(row.data() + (cursorColumn - 1), text.data() + i, run);
    i += run;
    if (run == room) {
      cursorColumn = screenColumns;
      pendingWrap = true;
    } else {
      cursorColumn += static_cast<int>(run);
    }
  }
}

std::string Screen::rowText(int row, GlyphSet glyphs) const {
  std::string out;
  appendRowText(row, out, glyphs);
  return out;
}

std::string Screen::text() const {
  std::string out;
  for (int r = 1; r <= screenRows; ++r) {
    if (r > 1) out += '\n';
    appendRowText(r, out);
  }
  return out;
}

std::string glyphUtf8(unsigned char code) { return std::string(glyphTable().of(code)); }

}  // namespace meridex
