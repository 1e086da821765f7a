// Number texts of the console: the default number text of printNumber and
// the numeric field templates of printWithTemplate. Pure functions.
#pragma once

#include <array>
#include <cstddef>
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

// The same digits held in place, for printing without an allocation.
struct SixteenDigitChars {
  std::array<char, 16> digits{};
  int count = 0;      // 1 to 16
  int exponent = 0;   // power of ten of the last digit
  std::string_view view() const { return {digits.data(), static_cast<std::size_t>(count)}; }
};

// Given: a finite double (its sign is ignored).
DecimalDigits sixteenDigits(double value);
SixteenDigitChars sixteenDigitChars(double value);

// A short text held in place: a default number text (at most 24
// characters) and room for the blank that printNumber adds.
class NumberChars {
 public:
  void append(char c) { text_[size_++] = c; }
  void append(std::string_view s) {
    for (char c : s) append(c);
  }
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 32> text_{};
  std::size_t size_ = 0;
};

// The default number text without printNumber's trailing blank: "-" or a
// blank, then the plain or the "D" exponent form. 6 gives " 6", 0.5 " .5",
// -1 "-1", 1e20 " 1D+20".
NumberChars numberChars(double value);
std::string numberText(double value);

// Where the pieces of a filled template go: texts and runs of one
// character (the padding and the zeros of long fields).
class TextSink {
 public:
  virtual void put(std::string_view text) = 0;
  virtual void repeat(char c, std::size_t count) = 0;

 protected:
  ~TextSink() = default;
};

// The literals and the field of a numeric field template filled with the
// value, exactly as printWithTemplate prints it ("######." with 31415.926
// gives " 31416."; "##" with 123 gives "%123").
void writeWithTemplate(std::string_view templateText, double value, TextSink& out);
std::string formatWithTemplate(std::string_view templateText, double value);

}  // namespace meridex
