#include "console/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace meridex {

namespace {

// The significant digits and the power of ten of the first digit of a
// positive finite double, as printed by "%.*e" with `precision` digits after
// the point. The C library prints the exact decimal expansion (rounded at the
// last printed digit only).
void printedDigits(double magnitude, int precision, std::string& digits, int& firstPower) {
  std::vector<char> buffer(static_cast<std::size_t>(precision) + 32);
  std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, magnitude);
  digits.clear();
  const char* p = buffer.data();
  for (; *p != 'e' && *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  firstPower = (*p == 'e') ? std::atoi(p + 1) : 0;
}

// The exponent form of a digit string: d1, "." and the other digits when
// there are any, "D", the sign and two or three digits of the exponent.
std::string exponentForm(const DecimalDigits& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) {
    out += '.';
    out.append(d.digits, 1, std::string::npos);
  }
  const int power = d.exponent + static_cast<int>(d.digits.size()) - 1;
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "D%c%02d", power < 0 ? '-' : '+', std::abs(power));
  return out + exponent;
}

// The form shown for a value that is no finite number: the "%" marker and,
// for an infinity, the largest finite magnitude in the exponent form. A NaN
// is the marker alone.
std::string nonFiniteForm(double value) {
  if (std::isnan(value)) return "%";
  return "%" + exponentForm(sixteenDigits(std::numeric_limits<double>::max()));
}

}  // namespace

// Given:
//   value   a finite double; its sign is ignored (a value that is not
//           finite gives the digits of zero)
// Returned:
//   the magnitude as at most 16 significant digits with trailing zeros
//   dropped, and the power of ten of the last digit
// Notes:
//   The 16 digits are those of the exact decimal expansion, rounded half up
//   on the 17th digit: only the 17th digit decides. The digits are printed
//   with 40 decimals; only when digits 18 to 41 are all 9s could the C
//   library's rounding of the 41st digit have reached the 17th, and then the
//   expansion is printed in full (a double has at most 767 significant
//   digits).
DecimalDigits sixteenDigits(double value) {
  DecimalDigits result{"0", 0};
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || !std::isfinite(magnitude)) return result;

  std::string digits;
  int firstPower = 0;
  printedDigits(magnitude, 40, digits, firstPower);
  if (digits.find_first_not_of('9', 17) == std::string::npos) {
    printedDigits(magnitude, 800, digits, firstPower);
  }

  std::string kept = digits.substr(0, 16);
  if (digits[16] >= '5') {
    int i = 15;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      // 9999999999999999|5 and up: the carry adds a digit in front.
      kept.insert(kept.begin(), '1');
      kept.pop_back();
      ++firstPower;
    }
  }
  const std::size_t last = kept.find_last_not_of('0');
  result.digits = kept.substr(0, last + 1);
  result.exponent = firstPower - static_cast<int>(result.digits.size()) + 1;
  return result;
}

// Given:
//   value   any double
// Returned:
//   the default number text without the trailing blank
// Notes:
//   A blank stands for the sign of a value that is not negative (zero of
//   either sign included). The plain form is used while the last digit lies
//   within 10^-16 and 10^16 and the whole part has at most 16 digits; else
//   the "D" exponent form. A non-finite value shows the "%" marker.
std::string numberText(double value) {
  const std::string sign = value < 0 ? "-" : " ";
  if (!std::isfinite(value)) return sign + nonFiniteForm(value);

  const DecimalDigits d = sixteenDigits(value);
  const int c = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (std::abs(e) > 16 || e + c > 16) return sign + exponentForm(d);
  if (e >= 0) return sign + d.digits + std::string(static_cast<std::size_t>(e), '0');
  if (e + c > 0) {
    const auto whole = static_cast<std::size_t>(e + c);
    return sign + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
  }
  // Below one: no "0" before the point.
  return sign + "." + std::string(static_cast<std::size_t>(-(e + c)), '0') + d.digits;
}

// Given:
//   templateText  literals and one numeric field: the first run of "#", and
//                 when a "." follows it, the "." and the "#"s after it
//   value         the number to show
// Returned:
//   the literals before the field, the field's text, the literals after it
// Notes:
//   The value's 16-digit text is rounded half up to the field's decimals;
//   the field is padded with blanks on the left. A value whose whole part
//   needs one to four positions more than the field has is shown after a "%"
//   marker, widening the field. One that needs more is shown as "%" and the
//   exponent form of the default number text, with no decimals after it; so
//   is an infinity (as the largest finite magnitude). A NaN is the marker
//   alone. A template without "#" has an empty field after its literals.
std::string formatWithTemplate(std::string_view templateText, double value) {
  // Reading the template.
  std::size_t fieldBegin = templateText.find('#');
  if (fieldBegin == std::string_view::npos) fieldBegin = templateText.size();
  std::size_t fieldEnd = fieldBegin;
  while (fieldEnd < templateText.size() && templateText[fieldEnd] == '#') ++fieldEnd;
  const int wholePlaces = static_cast<int>(fieldEnd - fieldBegin);
  bool hasPoint = false;
  int decimals = 0;
  if (wholePlaces > 0 && fieldEnd < templateText.size() && templateText[fieldEnd] == '.') {
    hasPoint = true;
    ++fieldEnd;
    while (fieldEnd < templateText.size() && templateText[fieldEnd] == '#') {
      ++fieldEnd;
      ++decimals;
    }
  }
  std::string out(templateText.substr(0, fieldBegin));
  const std::string_view after = templateText.substr(fieldEnd);

  const bool negative = value < 0;
  const std::string sign = negative ? "-" : "";
  if (!std::isfinite(value)) {
    out += std::isnan(value) ? "%" : "%" + sign + nonFiniteForm(value).substr(1);
    out += after;
    return out;
  }

  // The digits of the magnitude for the powers from `high` (at least 10^0)
  // down to 10^-decimals, rounded half up on the digit of 10^-(decimals+1).
  const DecimalDigits d = sixteenDigits(value);
  const int c = static_cast<int>(d.digits.size());
  const int firstPower = d.exponent + c - 1;
  auto digitAt = [&](int power) -> char {
    const int i = firstPower - power;
    return (i >= 0 && i < c) ? d.digits[static_cast<std::size_t>(i)] : '0';
  };
  const int high = firstPower > 0 ? firstPower : 0;
  std::string fixed;
  for (int power = high; power >= -decimals; --power) fixed += digitAt(power);
  if (digitAt(-decimals - 1) >= '5') {
    std::size_t i = fixed.size();
    while (i > 0 && fixed[i - 1] == '9') fixed[--i] = '0';
    if (i > 0) {
      ++fixed[i - 1];
    } else {
      fixed.insert(fixed.begin(), '1');
    }
  }
  const std::size_t wholeLength = fixed.size() - static_cast<std::size_t>(decimals);
  std::string whole = fixed.substr(0, wholeLength);
  const std::string fraction = fixed.substr(wholeLength);
  const std::size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);

  const int n = static_cast<int>(whole.size());
  const int s = negative ? 1 : 0;
  const int excess = n + s - wholePlaces;
  if (excess > 4) {
    out += "%" + sign + exponentForm(d);
    out += after;
    return out;
  }
  if (excess <= 0) {
    if (n == 0 && n + s < wholePlaces) {
      out += std::string(static_cast<std::size_t>(wholePlaces - s - 1), ' ') + sign + "0";
    } else {
      out += std::string(static_cast<std::size_t>(wholePlaces - n - s), ' ') + sign + whole;
    }
  } else {
    out += "%" + sign + whole;
  }
  if (hasPoint) out += "." + fraction;
  out += after;
  return out;
}

}  // namespace meridex
