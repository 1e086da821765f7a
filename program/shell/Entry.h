// Prompted entry with defaults, and the two waits.
#pragma once

#include <string>
#include <string_view>

#include "console/Console.h"

namespace meridex {

// Empties the keyboard buffer, rounds x to 5 decimals in place, shows it as
// " [ x ] " and reads a line: an empty entry keeps x, any other text gives
// its number value (0 for text that is no number). A number too large for a
// double keeps x.
void inputNumber(Console& console, double& x);

// Empties the keyboard buffer, shows " [ s ] " and reads a line: an empty
// entry keeps s, any other text replaces it as split off.
void inputText(Console& console, std::string& s);

// Returns once the time-of-day clock has advanced 0.2 s (single precision),
// sleeping in between; across midnight it still ends after about 0.2 s.
void shortPause(Console& console);

// Empties the keyboard buffer and reads one line after the prompt
// "PRESS ENTER TO CONTINUE ".
void waitForEnter(Console& console);

// Empties the keyboard buffer: pollKey until it gives the empty text.
void flushKeyboard(Console& console);

// The whole number nearest to x, a half going to the even neighbour.
// Numbers beyond the range of a 16-bit integer (and NaN) give a value that
// selects no menu entry.
int chooseByNumber(double x);

// Prints the prompt and waits (blocking, not spinning) for Y or y.
void waitForY(Console& console, std::string_view prompt);

}  // namespace meridex
