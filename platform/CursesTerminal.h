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
//
// With askForFullSize, a window smaller than 80 x 25 is asked once, as the
// terminal opens, to become 80 x 25 (the xterm window-size request, which
// xterm and most terminal emulators honour and others ignore).
std::unique_ptr<Terminal> openCursesTerminal(std::string* error, bool askForFullSize = false);

// The exit status of a run whose terminal went away.
inline constexpr int terminalGoneStatus = 1;

}  // namespace meridex
