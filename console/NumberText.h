// Number texts of the console: the default number text of printNumber and
// the numeric field templates of printWithTemplate. Pure functions.
#pragma once

#include <string>
#include <string_view>

namespace meridex {

// A magnitude as at most 16 significant decimal digits, rounded half up on
// the 17th digit of its exact decimal expansion, trailing zeros dropped:
// value = digits x 10^exponent. Zero is the single digit "0" with exponent 0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// Given: a finite double (its sign is ignored).
DecimalDigits sixteenDigits(double value);

// The default number text without printNumber's trailing blank: "-" or a
// blank, then the plain or the "D" exponent form. 6 gives " 6", 0.5 " .5",
// -1 "-1", 1e20 " 1D+20".
std::string numberText(double value);

// The literals and the field of a numeric field template filled with the
// value, exactly as printWithTemplate prints it ("######." with 31415.926
// gives " 31416."; "##" with 123 gives "%123").
std::string formatWithTemplate(std::string_view templateText, double value);

}  // namespace meridex
