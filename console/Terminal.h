// The one way in for the outside world: the renderer, the keyboard, the bell
// and the clock. The real terminal (platform/) uses ncursesw; the scripted one
// in the tests feeds keys and a fake clock.
#pragma once

#include <string>

#include "console/Screen.h"

namespace meridex {

// Thrown by a terminal when the run must end from outside the program: the
// terminal went away (end of input), or a terminating signal arrived. The
// exit status is 128 + the signal's number for a signal, 1 when the terminal
// went away.
// The two front doors catch it (main for the console program,
// cli::runCommandLine for the subcommands); it unwinds every command on the
// way.
struct SessionEnd {
  int exitStatus;
};

// The time of day as a clock with hundredths of a second.
struct ClockReading {
  int hours;
  int minutes;
  int seconds;
  int hundredths;
};

// Key texts: an ordinary key is its one character; a key without a character
// is two characters, code 0 and the key's PC scan code.
namespace keys {
inline constexpr char enter = '\r';
inline constexpr char backspace = '\b';
inline constexpr char escape = 27;
inline const std::string up{'\0', 'H'};
inline const std::string down{'\0', 'P'};
inline const std::string left{'\0', 'K'};
inline const std::string right{'\0', 'M'};
inline const std::string home{'\0', 'G'};
inline const std::string end{'\0', 'O'};
inline const std::string pageUp{'\0', 'I'};
inline const std::string pageDown{'\0', 'Q'};
inline const std::string insert{'\0', 'R'};
inline const std::string del{'\0', 'S'};
// A typed character the console has no cell for (beyond ASCII, such as °):
// line entry refuses it with a beep.
inline const std::string unshowable{'\0', '\x7f'};
// F1 to F10 are scan codes 59 to 68.
inline std::string function(int n) { return std::string{'\0', static_cast<char>(58 + n)}; }
}  // namespace keys

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Shows the screen model as it is now (and takes its scroll events).
  virtual void present(Screen& screen) = 0;
  // The oldest waiting key, without waiting; the empty text when none waits.
  virtual std::string pollKey() = 0;
  // Sleeps until a key comes and takes it (never spins).
  virtual std::string waitKey() = 0;
  // A short audible signal.
  virtual void beep() = 0;
  // The time of day.
  virtual ClockReading clock() = 0;
  // Sleeps for about `seconds` (a key arriving may end it early).
  virtual void sleepFor(double seconds) = 0;
};

}  // namespace meridex
