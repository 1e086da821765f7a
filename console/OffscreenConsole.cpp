#include "console/OffscreenConsole.h"

namespace meridex {

std::vector<std::string> OffscreenConsole::lines(const std::function<void(Console&)>& print) {
  console_.resetTextWindow();
  console_.clearScreen();
  screen_.scrolls.clear();
  print(console_);

  // After a line end the cursor stands in column 1 of the row below.
  const bool lineOpen = screen_.cursorColumn != 1 || screen_.pendingWrap;
  const int count = lineOpen ? screen_.cursorRow : screen_.cursorRow - 1;
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int r = 1; r <= count; ++r) out.push_back(screen_.rowText(r));
  return out;
}

}  // namespace meridex
