#include "console/OffscreenConsole.h"

namespace meridex {

namespace {

// The rows a print has written: down to the last line it ended, and the row
// of the cursor when the last line was left open (after a line end the
// cursor stands in column 1 of the row below).
int printedRows(const Screen& screen) {
  const bool lineOpen = screen.cursorColumn != 1 || screen.pendingWrap;
  return lineOpen ? screen.cursorRow : screen.cursorRow - 1;
}

}  // namespace

std::vector<std::string> OffscreenConsole::lines(const std::function<void(Console&)>& print, GlyphSet glyphs) {
  console_.resetTextWindow();
  console_.clearScreen();
  screen_.scrolls.clear();
  print(console_);
  const int count = printedRows(screen_);
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int r = 1; r <= count; ++r) out.push_back(screen_.rowText(r, glyphs));
  return out;
}

void OffscreenConsole::appendLines(const std::function<void(Console&)>& print, std::string& out,
                                   GlyphSet glyphs) {
  console_.resetTextWindow();
  console_.clearScreen();
  screen_.scrolls.clear();
  print(console_);
  const int count = printedRows(screen_);
  for (int r = 1; r <= count; ++r) {
    screen_.appendRowText(r, out, glyphs);
    out += '\n';
  }
}

}  // namespace meridex
