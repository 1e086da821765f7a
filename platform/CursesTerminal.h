// The real terminal: ncursesw renders the screen model and reads the
// keyboard; signals, resize and suspend are handled here and nowhere else.
#pragma once

#include <memory>
#include <string>

#include "console/Terminal.h"

namespace meridex {

// Opens the terminal (or says in `error` why it cannot). Every change it
// makes to the terminal is undone when the returned object is destroyed.
std::unique_ptr<Terminal> openCursesTerminal(std::string* error);

}  // namespace meridex
