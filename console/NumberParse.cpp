#include "console/NumberParse.h"

#include <cmath>
#include <cstdlib>

namespace meridex {

namespace {

// Blanks, tabs and line feeds: ignored before and inside a number, skipped
// before a text field.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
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
//   is converted from a cleaned copy by the C library, so it is correctly
//   rounded; a number too small for a double gives 0 (or a subnormal). A
//   negative zero is returned as 0.
NumberScan scanNumber(std::string_view text, std::size_t start) {
  NumberScan scan;
  std::string clean;
  std::size_t pos = start;
  auto skip = [&] {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
  };

  skip();
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') clean += '-';
    ++pos;
  }
  bool seenPoint = false;
  for (skip(); pos < text.size(); skip()) {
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
  if (scan.hasDigits && pos < text.size()) {
    const char c = text[pos];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++pos;
      std::string exponent = "e";
      skip();
      if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        exponent += text[pos];
        ++pos;
      }
      bool exponentDigits = false;
      for (skip(); pos < text.size() && isDigit(text[pos]); skip()) {
        exponent += text[pos];
        exponentDigits = true;
        ++pos;
      }
      if (exponentDigits) clean += exponent;
    }
  }
  scan.end = pos;
  if (!scan.hasDigits) return scan;

  const double value = std::strtod(clean.c_str(), nullptr);
  if (std::isinf(value)) {
    scan.overflow = true;
    return scan;
  }
  scan.value = value == 0 ? 0.0 : value;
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
