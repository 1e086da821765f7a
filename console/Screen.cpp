#include "console/Screen.h"

#include <algorithm>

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

std::string Screen::rowText(int row) const {
  std::string out;
  for (unsigned char code : rowBytes(row)) out += glyphUtf8(code);
  const std::size_t last = out.find_last_not_of(' ');
  out.erase(last == std::string::npos ? 0 : last + 1);
  return out;
}

std::string Screen::text() const {
  std::string out;
  for (int r = 1; r <= screenRows; ++r) {
    if (r > 1) out += '\n';
    out += rowText(r);
  }
  return out;
}

std::string glyphUtf8(unsigned char code) {
  switch (code) {
    case 24: return "\u2191";  // up arrow
    case 25: return "\u2193";  // down arrow
    case 26: return "\u2192";  // right arrow
    case 27: return "\u2190";  // left arrow
    case 248: return "\u00b0";  // degree sign
    default: break;
  }
  if (code >= 32 && code <= 126) return std::string(1, static_cast<char>(code));
  return " ";
}

}  // namespace meridex
