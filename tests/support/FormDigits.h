// The digits a work-form field shows, for the core's tests: a number in a
// field of `width` characters with `decimals` places, as the forms print it.
// Written here by other means than the console's template printer: the
// value to 16 significant digits (C's own correctly rounded "%.15e"), then
// those digits rounded half up at the field's last place, right-aligned,
// with '-' before a negative value. For values that fit their field.
#pragma once

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace meridex::testing {

inline std::string formDigits(double value, int width, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15e", std::fabs(value));
  // d.ddddddddddddddde±XX: 16 digits and the exponent of the first.
  std::string digits = std::string(1, text[0]) + std::string(text + 2, 15);
  const int exponent = std::atoi(text + 18);
  // The digits with the point after `whole` of them, padded with zeros.
  int whole = exponent + 1;
  if (whole < 1) {
    digits.insert(0, static_cast<std::size_t>(1 - whole), '0');
    whole = 1;
  }
  const std::size_t kept = static_cast<std::size_t>(whole + decimals);
  if (digits.size() < kept + 1) digits.append(kept + 1 - digits.size(), '0');
  const bool up = digits[kept] >= '5';
  digits.resize(kept);
  if (up) {
    std::size_t i = kept;
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, "1");
      ++whole;
    } else {
      ++digits[i - 1];
    }
  }
  std::string written = digits.substr(0, static_cast<std::size_t>(whole));
  written.erase(0, std::min(written.find_first_not_of('0'), written.size() - 1));
  if (decimals > 0) written += "." + digits.substr(static_cast<std::size_t>(whole));
  if (value < 0) written.insert(0, "-");
  if (static_cast<int>(written.size()) < width) written.insert(0, static_cast<std::size_t>(width) - written.size(), ' ');
  return written;
}

// The field's text for a template of '#'s and one point ("####.#").
inline std::string formDigits(const char* templateText, double value) {
  const std::string t = templateText;
  const std::size_t point = t.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
  return formDigits(value, static_cast<int>(t.size()), decimals);
}

}  // namespace meridex::testing
