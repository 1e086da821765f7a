// Turns a key as ncurses reports it into the program's key text: an ordinary
// key is its one character, a key without a character is code 0 followed by
// its PC scan code. Pure function.
//
// It is defined here, in the header, so that it needs nothing of the curses
// library but its key numbers: the decoder and its test build without the
// terminal.
#pragma once

// Functions rather than macros: curses' macros (move, erase, clear, ...)
// would rewrite ordinary C++ names in every file that includes this one.
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS
#endif
#include <curses.h>

#include <string>

#include "console/Terminal.h"

namespace meridex {

// Given:
//   isKeyCode  true when get_wch returned KEY_CODE_YES (value is a KEY_*
//              number), false when it returned OK (value is a character)
//   value      the key number or the character
// Returned:
//   the key text: one byte for a character, code 0 and the PC scan code for
//   a cursor, editing or function key, the empty text for a key the program
//   has no use for
// Notes:
//   Enter comes as carriage return or line feed (and as KEY_ENTER from a
//   keypad), Backspace as code 8 or 127 (and as KEY_BACKSPACE); each has one
//   key text. Other control characters keep their code, so that line entry
//   can refuse them. Characters beyond ASCII (the keyboard is read in the
//   locale's encoding) have no place in the program's entries and give
//   keys::unshowable, which line entry refuses with a beep. Mouse events,
//   KEY_RESIZE (the terminal acts on it itself) and the function keys from
//   F11 on give the empty text.
inline std::string decodeKey(bool isKeyCode, unsigned value) {
  if (!isKeyCode) {
    if (value == 10 || value == 13) return std::string(1, keys::enter);
    if (value == 8 || value == 127) return std::string(1, keys::backspace);
    if (value < 127) return std::string(1, static_cast<char>(value));
    return keys::unshowable;
  }
  switch (value) {
    case KEY_ENTER: return std::string(1, keys::enter);
    case KEY_BACKSPACE: return std::string(1, keys::backspace);
    case KEY_UP: return keys::up;
    case KEY_DOWN: return keys::down;
    case KEY_LEFT: return keys::left;
    case KEY_RIGHT: return keys::right;
    case KEY_HOME: return keys::home;
    case KEY_END: return keys::end;
    case KEY_PPAGE: return keys::pageUp;
    case KEY_NPAGE: return keys::pageDown;
    case KEY_IC: return keys::insert;
    case KEY_DC: return keys::del;
    default: break;
  }
  // F1 to F10 are scan codes 59 to 68.
  if (value >= static_cast<unsigned>(KEY_F(1)) && value <= static_cast<unsigned>(KEY_F(10))) {
    return keys::function(static_cast<int>(value - static_cast<unsigned>(KEY_F(0))));
  }
  return "";
}

}  // namespace meridex
