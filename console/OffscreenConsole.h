// A console that prints into a screen nobody sees, so that the subcommands
// print with the very functions the console program uses and hand back the
// screen rows as plain lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/Console.h"
#include "console/Screen.h"
#include "console/Terminal.h"

namespace meridex {

// A terminal with no keyboard, no bell and a clock that stands still. A
// printing function that waits for a key ends the run with SessionEnd
// (status 70, an internal error): the subcommands never wait.
class OffscreenTerminal : public Terminal {
 public:
  static constexpr int waitedStatus = 70;

  void present(Screen&) override {}
  std::string pollKey() override { return {}; }
  std::string waitKey() override { throw SessionEnd{waitedStatus}; }
  void beep() override {}
  ClockReading clock() override { return {}; }
  void sleepFor(double) override {}
};

class OffscreenConsole {
 public:
  OffscreenConsole() = default;
  OffscreenConsole(const OffscreenConsole&) = delete;
  OffscreenConsole& operator=(const OffscreenConsole&) = delete;

  // Runs `print` on a cleared whole screen and returns the rows it printed,
  // as Screen::rowText gives them (UTF-8, trailing blanks removed): every
  // row down to the last line it ended, and the row of the cursor when the
  // last line was left open. `print` should fit the 25 rows: when it
  // scrolls, the rows that scrolled away are lost and the 25 rows on the
  // screen are returned. With GlyphSet::ascii the rows are ASCII.
  std::vector<std::string> lines(const std::function<void(Console&)>& print, GlyphSet glyphs = GlyphSet::utf8);
  // The same rows appended to `out`, each ended by '\n'.
  void appendLines(const std::function<void(Console&)>& print, std::string& out,
                   GlyphSet glyphs = GlyphSet::utf8);

  Console& console() { return console_; }

 private:
  Screen screen_;
  OffscreenTerminal terminal_;
  Console console_{screen_, terminal_};
};

}  // namespace meridex
