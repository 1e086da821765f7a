// Fuzzing the console's number texts and line splitting.
//
// The first byte picks the operation; the rest is its input. Beyond "no
// crash" (with the address and undefined-behaviour sanitizers) it checks:
//   - a split line that is accepted has one value per field;
//   - a number scan stops inside the text and gives a finite value;
//   - the default number text never shows "nan" or "inf";
//   - a template value that fits its field gives exactly the field's width
//     and reads back as the value rounded to the field's decimals, and the
//     "%" marker appears only when the value does not fit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/NumberParse.h"
#include "console/NumberText.h"

namespace {

using namespace meridex;

void check(bool ok) {
  if (!ok) std::abort();
}

double takeDouble(const std::uint8_t*& data, std::size_t& size) {
  double v = 0;
  unsigned char bytes[sizeof v] = {};
  const std::size_t n = size < sizeof v ? size : sizeof v;
  std::memcpy(bytes, data, n);
  std::memcpy(&v, bytes, sizeof v);
  data += n;
  size -= n;
  return v;
}

void fuzzSplit(std::string_view input) {
  if (input.empty()) return;
  const unsigned selector = static_cast<unsigned char>(input[0]);
  std::vector<FieldKind> kinds;
  const unsigned count = 1 + selector % 3;
  for (unsigned i = 0; i < count; ++i) kinds.push_back((selector >> (2 + i)) & 1 ? FieldKind::text : FieldKind::number);
  const std::string_view line = input.substr(1);
  const SplitResult r = splitFields(line, kinds);
  if (r.outcome == SplitOutcome::ok) {
    check(r.values.size() == kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == FieldKind::number) check(std::isfinite(r.values[i].number));
      check(r.values[i].text.size() <= line.size());
    }
  } else {
    check(r.values.empty());
  }
}

void fuzzScan(std::string_view input) {
  if (input.empty()) return;
  const std::size_t start = static_cast<unsigned char>(input[0]) % (input.size());
  const std::string_view text = input.substr(1);
  const std::size_t from = start < text.size() ? start : text.size();
  const NumberScan scan = scanNumber(text, from);
  check(scan.end >= from && scan.end <= text.size());
  check(std::isfinite(scan.value));
  if (!scan.hasDigits || scan.overflow) check(scan.value == 0);
  check(numberValue(text) == scanNumber(text).value);
}

void fuzzNumberText(double v) {
  const std::string t = numberText(v);
  check(!t.empty() && (t[0] == ' ' || t[0] == '-'));
  check(t.find("nan") == std::string::npos && t.find("inf") == std::string::npos);
  check(t.size() <= 25);
  if (std::isfinite(v)) {
    // The text reads back as the value to 16 significant digits.
    std::string plain = t;
    for (char& c : plain) {
      if (c == 'D') c = 'E';
    }
    // Near the largest double the 16 digits can lie beyond it.
    const NumberScan back = scanNumber(plain);
    check(back.hasDigits && back.end == plain.size());
    if (!back.overflow) check(back.value == v || std::fabs(back.value - v) <= 1e-15 * std::fabs(v));
  }
}

void fuzzTemplate(std::string_view templateText, double v) {
  const std::string out = formatWithTemplate(templateText, v);

  // The field as a reader of the template sees it.
  const std::size_t begin = templateText.find('#');
  if (begin == std::string_view::npos) return;
  std::size_t end = begin;
  while (end < templateText.size() && templateText[end] == '#') ++end;
  const int whole = static_cast<int>(end - begin);
  int decimals = 0;
  bool point = false;
  if (end < templateText.size() && templateText[end] == '.') {
    point = true;
    ++end;
    while (end < templateText.size() && templateText[end] == '#') {
      ++end;
      ++decimals;
    }
  }
  if (whole > 30 || decimals > 30) return;
  const std::string_view before = templateText.substr(0, begin);
  const std::string_view after = templateText.substr(end);
  check(out.size() >= before.size() + after.size());
  check(std::string_view(out).substr(0, before.size()) == before);
  check(std::string_view(out).substr(out.size() - after.size()) == after);
  const std::string field = out.substr(before.size(), out.size() - before.size() - after.size());
  const std::size_t width = static_cast<std::size_t>(whole + (point ? 1 + decimals : 0));
  check(field.find("nan") == std::string::npos && field.find("inf") == std::string::npos);

  if (!std::isfinite(v)) {
    check(!field.empty() && field[0] == '%');
    return;
  }
  const double half = 0.5 * std::pow(10.0, -decimals);
  const double places = std::pow(10.0, whole - (v < 0 ? 1 : 0));
  const bool fits = std::fabs(v) < places * (1 - 1e-14) - half * (1 + 1e-9);
  const bool overflows = std::fabs(v) >= places * (1 + 1e-14) - half * (1 - 1e-9);
  if (field.empty() || field[0] != '%') {
    check(!overflows);
    check(field.size() == width);
    const NumberScan back = scanNumber(field);
    check(back.end == field.size());
    check(std::fabs(back.value - v) <= half * (1 + 1e-9) + 2e-15 * std::fabs(v));
  } else {
    check(!fits);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned op = data[0] % 4;
  ++data;
  --size;
  switch (op) {
    case 0:
      fuzzSplit(std::string_view(reinterpret_cast<const char*>(data), size));
      break;
    case 1:
      fuzzScan(std::string_view(reinterpret_cast<const char*>(data), size));
      break;
    case 2:
      fuzzNumberText(takeDouble(data, size));
      break;
    default: {
      const double v = takeDouble(data, size);
      const std::size_t length = size < 64 ? size : 64;
      fuzzTemplate(std::string_view(reinterpret_cast<const char*>(data), length), v);
      break;
    }
  }
  return 0;
}
