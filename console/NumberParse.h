// Reading numbers and splitting entered lines into fields. Pure functions.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace meridex {

// The number at `start` of a text by the console's grammar: blanks, tabs
// and line feeds ignored before and inside it, an optional sign, digits with
// at most one ".", an optional exponent of E or D (either case), an optional
// sign and digits. Reading stops at the first character that cannot
// continue the number.
struct NumberScan {
  double value = 0;       // 0 when there are no digits, or on overflow
  bool hasDigits = false;
  bool overflow = false;  // too large for a double
  std::size_t end = 0;    // index of the first character not read
};
NumberScan scanNumber(std::string_view text, std::size_t start = 0);

// numberValue of the console: the number at the start of the text, 0 if
// there is none. A number too large for a double gives 0 with overflow set
// in scanNumber; callers that care use scanNumber.
double numberValue(std::string_view text);

enum class FieldKind { number, text };

struct FieldValue {
  double number = 0;
  std::string text;
};

enum class SplitOutcome { ok, redo, overflow };

struct SplitResult {
  SplitOutcome outcome = SplitOutcome::redo;
  std::vector<FieldValue> values;  // one per kind when outcome is ok
};

// Splits an entered line into one field per kind, from the left, as
// readLine does after Enter.
SplitResult splitFields(std::string_view line, std::span<const FieldKind> kinds);

}  // namespace meridex
