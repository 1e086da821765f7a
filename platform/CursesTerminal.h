// The real terminal: ncursesw renders the screen model and reads the
// keyboard; signals, resize and suspend are handled here and nowhere else.
#pragma once

#include <memory>
#include <string>

#include "console/Terminal.h"

namespace meridex {

// Opens the terminal on standard input and output (or says in `error` why it
// cannot). Every change it makes to the terminal is undone when the returned
// object is destroyed.
//
// While it is open, SIGINT, SIGTERM, SIGHUP and SIGQUIT end the run: the next
// call of the terminal throws SessionEnd{128 + the signal's number}. When the
// terminal goes away (end of input, the line hung up) a call throws
// SessionEnd{1}. Only one terminal is open at a time.
std::unique_ptr<Terminal> openCursesTerminal(std::string* error);

// The exit status of a run whose terminal went away.
inline constexpr int terminalGoneStatus = 1;

}  // namespace meridex
