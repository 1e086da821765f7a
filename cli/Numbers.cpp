/*
 * Reads a decimal number from text in a fixed order: surrounding blanks, one trailing mark, the
 * sign, then the digits, which must use up all that is left. readNumber adds inclusive limits and
 * turns a failure of either kind into the same error line.
 */
#include "cli/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "cli/InputText.h"

namespace meridex::cli {

namespace {

constexpr std::string_view minusSign = "\xE2\x88\x92";  // U+2212

// The shortest decimal text of a limit, without exponent.
std::string shortestText(double value) {
  // Large enough for any finite double in fixed notation, whose shortest text stays below 400
  // characters even at the extremes of the range.
  char text[400];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (ec != std::errc()) return "?";
  return std::string(text, end);
}

}  // namespace

std::optional<double> numberIn(std::string_view text, NumberRules rules) {
  if (rules.blanksAround) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // For " 6 " the first and last kept positions are both 1, so the length is 1 and "6" remains.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }
  // A mark the rules allow after the digits.
  const auto endsWith = [&](std::string_view mark) {
    return text.size() >= mark.size() && text.substr(text.size() - mark.size()) == mark;
  };
  // The lengths removed are UTF-8 bytes, two for the degree sign and three for the prime. At most
  // one mark is taken off.
  if (rules.degreeMark && endsWith("\xC2\xB0")) {
    text.remove_suffix(2);
  } else if (rules.minuteMark && endsWith("\xE2\x80\xB2")) {
    text.remove_suffix(3);
  } else if (rules.minuteMark && endsWith("'")) {
    text.remove_suffix(1);
  }
  // The sign, then digits with at most one point: from_chars reads no '+'
  // and no U+2212, and is told to read no exponent.
  bool negative = false;
  if (!text.empty() && text[0] == '+' && rules.plusSign) {
    text.remove_prefix(1);
  } else if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  } else if (text.substr(0, minusSign.size()) == minusSign) {
    negative = true;
    text.remove_prefix(minusSign.size());
  }
  // from_chars would itself accept a '-', so without this check "--5" would come out as 5. It also
  // refuses a '+' the rules do not allow.
  if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  // "1e3" stops at the 'e' and is refused for the unread rest; "inf" is read by from_chars and
  // refused as not finite.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  if (rules.whole && value != std::floor(value)) return std::nullopt;
  return negative ? -value + 0.0 : value;  // "-0" is 0
}

std::string limitsText(double lowest, double highest) { return shortestText(lowest) + " to " + shortestText(highest); }

Parsed<double> readNumber(std::string_view option, std::string_view text, double lowest, double highest,
                          std::string_view what, NumberRules rules) {
  const std::optional<double> value = numberIn(text, rules);
  if (value && *value >= lowest && *value <= highest) return Parsed<double>::ok(*value);
  const std::string got =
      text.find_first_not_of(" \t") == std::string_view::npos ? std::string("nothing") : quotedInput(text);
  return Parsed<double>::failed(std::string(option) + ": expected " + std::string(what) + ", " +
                                limitsText(lowest, highest) + ", got " + got);
}

}  // namespace meridex::cli
