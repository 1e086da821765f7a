// Turns a key as ncurses reports it into the program's key text: an ordinary
// key is its one character, a key without a character is code 0 followed by
// its PC scan code. Pure function.
#pragma once

#include <string>

namespace meridex {

// `isKeyCode` is true when get_wch returned KEY_CODE_YES (value is a KEY_*
// constant), false when value is a character. Keys the program has no use
// for give the empty text.
std::string decodeKey(bool isKeyCode, unsigned value);

}  // namespace meridex
