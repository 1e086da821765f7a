#include "console/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace meridex {

namespace {

// Blanks, tabs and line feeds: ignored before and inside a number, skipped
// before a text field.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// The power of ten of the leading digit of a cleaned number ("-0.05e3":
// 1), for a number with a nonzero digit; saturates far beyond any double's
// range, so a thousand-digit exponent still gives its sign.
long decimalMagnitude(std::string_view clean) {
  constexpr long far = 1000000;
  const std::size_t e = clean.find('e');
  const std::string_view mantissa = clean.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t i = e + 1;
    const bool negative = i < clean.size() && clean[i] == '-';
    if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) ++i;
    for (; i < clean.size(); ++i) exponent = std::min(far, exponent * 10 + (clean[i] - '0'));
    if (negative) exponent = -exponent;
  }
  const std::size_t point = mantissa.find('.');
  const std::size_t integerEnd = point == std::string_view::npos ? mantissa.size() : point;
  const std::size_t firstNonzero = mantissa.find_first_of("123456789");
  if (firstNonzero == std::string_view::npos) return -far;
  const long lead = firstNonzero < integerEnd ? static_cast<long>(integerEnd - firstNonzero) - 1
                                              : -static_cast<long>(firstNonzero - integerEnd);
  return lead + exponent;
}

}  // namespace

// Given:
//   text    the text to read
//   start   where the number may begin
// Returned:
//   the value, whether there were digits, whether the number is too large
//   for a double, and where reading stopped
// Notes:
//   Blanks, tabs and line feeds are skipped wherever they stand, so "1 2"
//   reads as 12 and the end lies past any that follow the number. An
//   exponent letter counts only after a digit of the mantissa; it and its
//   sign are read even when no exponent digits follow ("1E" is 1). The value
//   is converted from a cleaned copy by std::from_chars, so it is correctly
//   rounded and the decimal point is "." whatever the locale; a number too
//   small for a double gives 0 (or a subnormal). A negative zero is
//   returned as 0.
namespace {

// Blanks between the characters of a number are skipped.
void skipSpaces(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && isSpace(text[pos])) ++pos;
}

// The exponent after the mantissa's digits: E, e, D or d, its sign and its
// digits, appended to `clean` as "e..." when it has digits; the letter and
// the sign are read (pos moved past them) even when none follow.
void readExponent(std::string_view text, std::size_t& pos, std::string& clean) {
  const char c = text[pos];
  if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return;
  ++pos;
  std::string exponent = "e";
  skipSpaces(text, pos);
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    exponent += text[pos];
    ++pos;
  }
  bool exponentDigits = false;
  for (skipSpaces(text, pos); pos < text.size() && isDigit(text[pos]); skipSpaces(text, pos)) {
    exponent += text[pos];
    exponentDigits = true;
    ++pos;
  }
  if (exponentDigits) clean += exponent;
}

// The cleaned number converted: its value, or overflow beyond a double's
// range (too small is 0).
void convertClean(const std::string& clean, NumberScan& scan) {
  double value = 0;
  const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    if (decimalMagnitude(clean) > 0) scan.overflow = true;
    return;
  }
  if (ec != std::errc() || std::isinf(value)) {
    scan.overflow = true;
    return;
  }
  scan.value = value == 0 ? 0.0 : value;
}

}  // namespace

NumberScan scanNumber(std::string_view text, std::size_t start) {
  NumberScan scan;
  std::string clean;
  std::size_t pos = start;
  skipSpaces(text, pos);
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') clean += '-';
    ++pos;
  }
  bool seenPoint = false;
  for (skipSpaces(text, pos); pos < text.size(); skipSpaces(text, pos)) {
    const char c = text[pos];
    if (isDigit(c)) {
      clean += c;
      scan.hasDigits = true;
    } else if (c == '.' && !seenPoint) {
      clean += c;
      seenPoint = true;
    } else {
      break;
    }
    ++pos;
  }
  if (scan.hasDigits && pos < text.size()) readExponent(text, pos, clean);
  scan.end = pos;
  if (scan.hasDigits) convertClean(clean, scan);
  return scan;
}

double numberValue(std::string_view text) { return scanNumber(text).value; }

// Given:
//   line    the entered line
//   kinds   the kind of each field, from the left
// Returned:
//   ok with one value per kind; redo when a field or the end of the line is
//   missing or something is left over; overflow when a number field is too
//   large for a double
// Notes:
//   A text field starts after blanks, tabs and line feeds. Between double
//   quotes it is everything up to the closing quote (or the end of the line),
//   commas included and blanks kept; otherwise everything up to the next
//   comma, trailing blanks removed. An empty number field is 0. After each
//   field blanks are skipped, then a comma must follow when more fields do,
//   and the end of the line after the last.
SplitResult splitFields(std::string_view line, std::span<const FieldKind> kinds) {
  SplitResult result;
  std::size_t pos = 0;
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    FieldValue field;
    if (kinds[k] == FieldKind::text) {
      while (pos < line.size() && isSpace(line[pos])) ++pos;
      if (pos < line.size() && line[pos] == '"') {
        const std::size_t close = line.find('"', pos + 1);
        if (close == std::string_view::npos) {
          field.text = std::string(line.substr(pos + 1));
          pos = line.size();
        } else {
          field.text = std::string(line.substr(pos + 1, close - pos - 1));
          pos = close + 1;
        }
      } else {
        std::size_t stop = line.find(',', pos);
        if (stop == std::string_view::npos) stop = line.size();
        std::size_t last = stop;
        while (last > pos && line[last - 1] == ' ') --last;
        field.text = std::string(line.substr(pos, last - pos));
        pos = stop;
      }
    } else {
      const NumberScan scan = scanNumber(line, pos);
      if (scan.overflow) {
        result.outcome = SplitOutcome::overflow;
        result.values.clear();
        return result;
      }
      field.number = scan.value;
      pos = scan.end;
    }
    result.values.push_back(std::move(field));

    skipBlanks(line, pos);
    const bool last = k + 1 == kinds.size();
    if (last ? pos != line.size() : (pos >= line.size() || line[pos] != ',')) {
      result.outcome = SplitOutcome::redo;
      result.values.clear();
      return result;
    }
    if (!last) ++pos;
  }
  result.outcome = SplitOutcome::ok;
  return result;
}

}  // namespace meridex
