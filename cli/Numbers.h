// The one reader of a number option: a plain decimal number ("0.5", "-2",
// "+3", no exponent, no hexadecimal, never nan or inf) within limits, or the
// one error line that names the option and shows what was given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/Parsed.h"

namespace meridex::cli {

// How a number option may be written beside its digits.
struct NumberRules {
  bool plusSign = true;       // "+2.4" is 2.4 ('-', and the minus sign U+2212, are always read)
  bool blanksAround = false;  // " 6 " is 6 (blanks and tabs before and after)
  bool whole = false;         // only a whole number ("3", "3.0"; not "3.5")
  // A mark after the digits, as report/Notation.h writes the value, so that
  // a course or a correction meridex prints reads back: "039.0°" (the
  // degree sign) or "+1.5′", "+1.5'" (the minute mark).
  bool degreeMark = false;
  bool minuteMark = false;
};

// The number the whole text writes under the rules, or nothing.
std::optional<double> numberIn(std::string_view text, NumberRules rules = {});

// A number option within [lowest, highest]. The error, when there is no
// number or it lies outside the limits, is one line:
//   OPTION: expected WHAT, LOWEST to HIGHEST, got "TEXT"
// with the limits in their shortest decimals ("0.1 to 60", "1 to 10000000")
// and the text shown as cli/InputText.h shows input (or "got nothing" for a
// text of blanks alone).
Parsed<double> readNumber(std::string_view option, std::string_view text, double lowest, double highest,
                          std::string_view what, NumberRules rules = {});

// "0.1 to 60": the shortest decimal texts of two limits.
std::string limitsText(double lowest, double highest);

}  // namespace meridex::cli
