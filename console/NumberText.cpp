#include "console/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace meridex {

namespace {

// The significant digits, in place, and the power of ten of the first digit
// of a positive finite double, as written in the scientific form with
// `precision` digits after the point: correctly rounded at the last written
// digit (std::to_chars, which works on the exact binary value).
//
// Given:
//   magnitude   positive, finite
//   buffer      room for the text, at least precision + 16 characters
// Returned:
//   the digits (the point and the exponent taken out) and their count
int scientificDigits(double magnitude, int precision, char* buffer, std::size_t size, int& firstPower) {
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + size, magnitude, std::chars_format::scientific, precision);
  // "d.ddd...e[+-]xx": one digit, the point, `precision` digits (precision
  // above 0), the exponent with its sign always written.
  const auto decimals = static_cast<std::size_t>(precision);
  std::memmove(buffer + 1, buffer + 2, decimals);
  const int count = precision + 1;
  const char* p = buffer + 2 + decimals + 1;  // past the 'e'
  const bool negative = *p == '-';
  int power = 0;
  for (++p; p != r.ptr; ++p) power = power * 10 + (*p - '0');
  if (negative) power = -power;
  firstPower = power;
  return count;
}

// The exponent form of a digit string: d1, "." and the other digits when
// there are any, "D", the sign and two or three digits of the exponent.
template <typename Out>
void writeExponentForm(const SixteenDigitChars& d, Out& out) {
  const std::string_view digits = d.view();
  out.append(digits.substr(0, 1));
  if (digits.size() > 1) {
    out.append(".");
    out.append(digits.substr(1));
  }
  const int power = d.exponent + d.count - 1;
  const int magnitude = std::abs(power);
  char exponent[8];
  char* e = exponent;
  *e++ = 'D';
  *e++ = power < 0 ? '-' : '+';
  if (magnitude >= 100) *e++ = static_cast<char>('0' + magnitude / 100);
  *e++ = static_cast<char>('0' + magnitude / 10 % 10);
  *e++ = static_cast<char>('0' + magnitude % 10);
  out.append(std::string_view(exponent, static_cast<std::size_t>(e - exponent)));
}

// The largest finite magnitude, the one an infinity shows.
const SixteenDigitChars& largestDigits() {
  static const SixteenDigitChars digits = sixteenDigitChars(std::numeric_limits<double>::max());
  return digits;
}

// A sink's texts appended through the append interface of writeExponentForm.
struct SinkAppender {
  TextSink& sink;
  void append(std::string_view s) { sink.put(s); }
};

// Figures of a fixed field held in place when they fit, else on the heap
// (only a template of more than a hundred "#"s needs it).
class FigureBuffer {
 public:
  explicit FigureBuffer(std::size_t size) : size_(size) {
    if (size > small_.size()) {
      large_.resize(size);
      data_ = large_.data();
    } else {
      data_ = small_.data();
    }
  }
  FigureBuffer(const FigureBuffer&) = delete;
  FigureBuffer& operator=(const FigureBuffer&) = delete;
  char& operator[](std::size_t i) { return data_[i]; }
  std::string_view view(std::size_t from, std::size_t count) const { return {data_ + from, count}; }
  std::size_t size() const { return size_; }

 private:
  std::array<char, 128> small_;  // written before it is read
  std::vector<char> large_;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace

// Given:
//   value   a finite double; its sign is ignored (a value that is not
//           finite gives the digits of zero)
// Returned:
//   the magnitude as at most 16 significant digits with trailing zeros
//   dropped, and the power of ten of the last digit
// Notes:
//   The 16 digits are those of the exact decimal expansion, rounded half up
//   on the 17th digit: only the 17th digit decides. The digits are written
//   correctly rounded at the 21st digit; only when that leaves digits 18 to
//   21 all 0s could the rounding have reached the 17th, and then they are
//   written again rounded at the 41st digit; only when digits 18 to 41 are
//   then all 9s is the expansion written in full (a double has at most 767
//   significant digits).
SixteenDigitChars sixteenDigitChars(double value) {
  SixteenDigitChars result;
  result.digits[0] = '0';
  result.count = 1;
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || !std::isfinite(magnitude)) return result;

  char buffer[64];
  int firstPower = 0;
  const char* digits = buffer;
  // First 21 digits, correctly rounded at the 21st. A carry out of that
  // rounding reaches the 17th digit only through digits 18 to 21, leaving
  // them all 0s; when any of them is not 0 the first 17 digits are those
  // of the exact expansion. Otherwise the digits are written again with 40
  // decimals, as below.
  int count = scientificDigits(magnitude, 20, buffer, sizeof buffer, firstPower);
  bool allZeros = true;
  for (int i = 17; i < count && allZeros; ++i) allZeros = buffer[i] == '0';
  if (allZeros) count = scientificDigits(magnitude, 40, buffer, sizeof buffer, firstPower);
  bool allNines = allZeros;
  for (int i = 17; i < count && allNines; ++i) allNines = buffer[i] == '9';
  std::vector<char> full;
  if (allNines) {
    full.resize(832);
    count = scientificDigits(magnitude, 800, full.data(), full.size(), firstPower);
    digits = full.data();
  }

  char* kept = result.digits.data();
  for (int i = 0; i < 16; ++i) kept[i] = digits[i];
  if (digits[16] >= '5') {
    int i = 15;
    while (i >= 0 && kept[i] == '9') {
      kept[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++kept[i];
    } else {
      // 9999999999999999|5 and up: the carry adds a digit in front.
      kept[0] = '1';
      ++firstPower;
    }
  }
  int last = 15;
  while (last > 0 && kept[last] == '0') --last;
  result.count = last + 1;
  result.exponent = firstPower - result.count + 1;
  return result;
}

DecimalDigits sixteenDigits(double value) {
  const SixteenDigitChars d = sixteenDigitChars(value);
  return {std::string(d.view()), d.exponent};
}

// Given:
//   value   any double
// Returned:
//   the default number text without the trailing blank
// Notes:
//   A blank stands for the sign of a value that is not negative (zero of
//   either sign included). The plain form is used while the last digit lies
//   within 10^-16 and 10^16 and the whole part has at most 16 digits; else
//   the "D" exponent form. A non-finite value shows the "%" marker: a NaN
//   the marker alone, an infinity the marker and the largest finite
//   magnitude in the exponent form.
NumberChars numberChars(double value) {
  NumberChars out;
  out.append(value < 0 ? '-' : ' ');
  if (!std::isfinite(value)) {
    out.append('%');
    if (!std::isnan(value)) writeExponentForm(largestDigits(), out);
    return out;
  }

  const SixteenDigitChars d = sixteenDigitChars(value);
  const std::string_view digits = d.view();
  const int c = d.count;
  const int e = d.exponent;
  if (std::abs(e) > 16 || e + c > 16) {
    writeExponentForm(d, out);
  } else if (e >= 0) {
    out.append(digits);
    for (int i = 0; i < e; ++i) out.append('0');
  } else if (e + c > 0) {
    const auto whole = static_cast<std::size_t>(e + c);
    out.append(digits.substr(0, whole));
    out.append('.');
    out.append(digits.substr(whole));
  } else {
    // Below one: no "0" before the point.
    out.append('.');
    for (int i = 0; i < -(e + c); ++i) out.append('0');
    out.append(digits);
  }
  return out;
}

std::string numberText(double value) { return std::string(numberChars(value).view()); }

namespace {

// The numeric field of a template: where it begins and ends, its places
// before the point, and whether it has a point and how many "#"s follow.
struct TemplateField {
  std::size_t begin = 0;
  std::size_t end = 0;
  int wholePlaces = 0;
  bool hasPoint = false;
  int decimals = 0;
};

TemplateField templateFieldOf(std::string_view templateText) {
  TemplateField f;
  f.begin = templateText.find('#');
  if (f.begin == std::string_view::npos) f.begin = templateText.size();
  f.end = f.begin;
  while (f.end < templateText.size() && templateText[f.end] == '#') ++f.end;
  f.wholePlaces = static_cast<int>(f.end - f.begin);
  if (f.wholePlaces > 0 && f.end < templateText.size() && templateText[f.end] == '.') {
    f.hasPoint = true;
    ++f.end;
    while (f.end < templateText.size() && templateText[f.end] == '#') {
      ++f.end;
      ++f.decimals;
    }
  }
  return f;
}

// The sign and the whole figures (none for a value below 1) in the field's
// places, padded on the left with blanks, "0" for no figure; after the "%"
// marker when they need more places than the field has.
void putWholePart(TextSink& out, std::string_view whole, std::string_view sign, int wholePlaces) {
  const int n = static_cast<int>(whole.size());
  const int s = static_cast<int>(sign.size());
  if (n + s > wholePlaces) {
    out.put("%");
    out.put(sign);
    out.put(whole);
  } else if (n == 0 && n + s < wholePlaces) {
    out.repeat(' ', static_cast<std::size_t>(wholePlaces - s - 1));
    out.put(sign);
    out.put("0");
  } else {
    out.repeat(' ', static_cast<std::size_t>(wholePlaces - n - s));
    out.put(sign);
    out.put(whole);
  }
}

}  // namespace

// Given:
//   templateText  literals and one numeric field: the first run of "#", and
//                 when a "." follows it, the "." and the "#"s after it
//   value         the number to show
// Returned (to the sink, in order):
//   the literals before the field, the field's text, the literals after it
// Notes:
//   The value's 16-digit text is rounded half up to the field's decimals;
//   the field is padded with blanks on the left. A value whose whole part
//   needs one to four positions more than the field has is shown after a "%"
//   marker, widening the field. One that needs more is shown as "%" and the
//   exponent form of the default number text, with no decimals after it; so
//   is an infinity (as the largest finite magnitude). A NaN is the marker
//   alone. A template without "#" has an empty field after its literals.
void writeWithTemplate(std::string_view templateText, double value, TextSink& out) {
  const TemplateField field = templateFieldOf(templateText);
  const int wholePlaces = field.wholePlaces, decimals = field.decimals;
  out.put(templateText.substr(0, field.begin));
  const std::string_view after = templateText.substr(field.end);

  const bool negative = value < 0;
  const std::string_view sign = negative ? "-" : "";
  SinkAppender appender{out};
  if (!std::isfinite(value)) {
    out.put("%");
    if (!std::isnan(value)) {
      out.put(sign);
      writeExponentForm(largestDigits(), appender);
    }
    out.put(after);
    return;
  }

  // The figures of the magnitude for the powers from `high` (at least 10^0)
  // down to 10^-decimals, rounded half up on the figure of 10^-(decimals+1).
  const SixteenDigitChars d = sixteenDigitChars(value);
  const int c = d.count;
  const int firstPower = d.exponent + c - 1;
  auto digitAt = [&](int power) -> char {
    const int i = firstPower - power;
    return (i >= 0 && i < c) ? d.digits[static_cast<std::size_t>(i)] : '0';
  };
  const int high = firstPower > 0 ? firstPower : 0;
  // One place in front for a carry out of the highest figure.
  FigureBuffer fixed(static_cast<std::size_t>(high + decimals + 2));
  std::size_t length = 1;
  fixed[0] = '0';
  for (int power = high; power >= -decimals; --power) fixed[length++] = digitAt(power);
  if (digitAt(-decimals - 1) >= '5') {
    std::size_t i = length;
    while (fixed[i - 1] == '9') fixed[--i] = '0';
    ++fixed[i - 1];
  }
  const std::size_t wholeLength = length - static_cast<std::size_t>(decimals);
  std::size_t firstNonZero = 0;
  while (firstNonZero < wholeLength && fixed[firstNonZero] == '0') ++firstNonZero;
  const std::string_view whole = fixed.view(firstNonZero, wholeLength - firstNonZero);
  const std::string_view fraction = fixed.view(wholeLength, static_cast<std::size_t>(decimals));

  // Beyond four places more than the field has: the exponent form.
  if (static_cast<int>(whole.size() + sign.size()) - wholePlaces > 4) {
    out.put("%");
    out.put(sign);
    writeExponentForm(d, appender);
    out.put(after);
    return;
  }
  putWholePart(out, whole, sign, wholePlaces);
  if (field.hasPoint) {
    out.put(".");
    out.put(fraction);
  }
  out.put(after);
}

std::string formatWithTemplate(std::string_view templateText, double value) {
  struct StringSink final : TextSink {
    std::string text;
    void put(std::string_view piece) override { text += piece; }
    void repeat(char c, std::size_t count) override { text.append(count, c); }
  } sink;
  writeWithTemplate(templateText, value, sink);
  return std::move(sink.text);
}

}  // namespace meridex
