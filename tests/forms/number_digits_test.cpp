// The sixteen digits behind every printed number, written by std::to_chars,
// against the same digits taken from the C library's "%.40e" (the way they
// were first formed, kept here as the reference) over many doubles: random
// bit patterns, every value of the table under several settings, and the
// halfway cases where the 17th digit is an exact 5.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/NumberText.h"
#include "nav/table/AgetonLogs.h"
#include "tests/support/AngleText.h"

namespace meridex {
namespace {
using meridex::testing::g17;

// The reference: "%.*e" of the C library, which prints the exact decimal
// expansion rounded at the last printed digit.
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

DecimalDigits referenceDigits(double value) {
  DecimalDigits result{"0", 0};
  const double magnitude = std::fabs(value);
  if (magnitude == 0 || !std::isfinite(magnitude)) return result;
  std::string digits;
  int firstPower = 0;
  printedDigits(magnitude, 40, digits, firstPower);
  if (digits.find_first_not_of('9', 17) == std::string::npos) printedDigits(magnitude, 800, digits, firstPower);
  std::string kept = digits.substr(0, 16);
  if (digits[16] >= '5') {
    int i = 15;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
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

// Compares the digits of every value; stops at the first few that differ.
void expectSameDigits(const std::vector<double>& values, const char* what) {
  int failures = 0;
  for (double v : values) {
    const DecimalDigits want = referenceDigits(v);
    const DecimalDigits got = sixteenDigits(v);
    if (got.digits != want.digits || got.exponent != want.exponent) {
      ADD_FAILURE() << what << ": " << g17(v) << " want " << want.digits << "e" << want.exponent << " got "
                    << got.digits << "e" << got.exponent;
      if (++failures == 5) return;
    }
  }
}

TEST(SixteenDigits, EqualTheCLibrarysOverRandomBitPatterns) {
  std::mt19937_64 random(2016);
  std::vector<double> values;
  while (values.size() < 60000) {
    const std::uint64_t bits = random();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  // Ordinary magnitudes as well: the angles, logs and miles the forms show.
  std::uniform_real_distribution<double> logMagnitude(-12.0, 12.0);
  for (int i = 0; i < 30000; ++i) values.push_back(std::pow(10.0, logMagnitude(random)));
  expectSameDigits(values, "random");
}

TEST(SixteenDigits, EqualTheCLibrarysForEveryTableValue) {
  struct Setting {
    double incrementMinutes, significant, decimals;
  };
  std::vector<double> values;
  for (const Setting s : {Setting{0.5, 6, 0}, Setting{0.7, 6, 2}, Setting{1.3, 3, -2},
                          Setting{0.2, 15, 5}}) {
    TableSettings settings;
    settings.angleIncrementDegrees = s.incrementMinutes / 60;
    settings.significantPlaces = s.significant;
    settings.maxDecimalPlaces = s.decimals;
    for (int degree = 0; degree <= 90; ++degree) {
      for (double minute = 0; minute <= 60; minute += s.incrementMinutes) {
        const TableLogs logs = computeTableLogs(degree + minute / 60, settings);
        values.insert(values.end(), {logs.aLog, logs.bLog, logs.tableAngle, logs.unsnappedAngle, minute});
      }
    }
  }
  expectSameDigits(values, "table");
}

// Doubles whose exact expansion has 17 significant digits ending in 5 (the
// digit that rounds half up), their neighbours, and the doubles nearest to
// decimal halfway texts at every power of ten, with their neighbours.
TEST(SixteenDigits, EqualTheCLibrarysAtHalfwayCases) {
  std::mt19937_64 random(211);
  std::vector<double> values;
  std::uniform_int_distribution<long long> sixteenDigits(1000000000000000LL, 4503599627370495LL);
  for (int i = 0; i < 12000; ++i) {
    const double v = static_cast<double>(sixteenDigits(random)) + 0.5;  // exact below 2^52
    for (double scaled : {v, std::ldexp(v, -3), std::ldexp(v, 7)}) {
      values.insert(values.end(), {scaled, std::nextafter(scaled, 0.0), std::nextafter(scaled, 1e308)});
    }
  }
  std::uniform_int_distribution<long long> prefix(1000000000000000LL, 9999999999999999LL);
  std::uniform_int_distribution<int> power(-320, 290);
  for (int i = 0; i < 12000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%lld5e%d", prefix(random), power(random));
    const double v = std::strtod(text, nullptr);
    values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e308)});
  }
  expectSameDigits(values, "halfway");
}

// Doubles whose digits 18 to 21 are 0s or 9s, where a rounding at the
// 21st digit could carry into the 17th. For x = m 2^-52 in [1, 2) the digits
// from the 17th on are those of the fraction of x 10^16, which is
// 2^-36 (m 5^16 mod 2^36): m is chosen for a residue r = m 5^16 mod 2^36
// near 2^36 (digits 18 on 9s, with and without a carry) or near 0 (0s).
TEST(SixteenDigits, EqualTheCLibrarysWhereTheDigitsAfterTheSeventeenthAreZerosOrNines) {
  constexpr std::uint64_t mask = (std::uint64_t{1} << 36) - 1;
  constexpr std::uint64_t five16 = 152587890625ULL;  // 5^16
  std::uint64_t inverse = five16;                     // of 5^16 modulo 2^64, by Newton's steps
  for (int i = 0; i < 6; ++i) inverse *= 2 - five16 * inverse;
  // A residue band of 1e-4 of 2^36 holds digits 18 to 21 all 9s (or 0s);
  // its upper half carries at the 21st digit.
  const std::uint64_t band = (mask + 1) / 10000;
  std::mt19937_64 random(1711);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t below = random() % band;
    const std::uint64_t residue = i % 3 == 0 ? below : mask - below;
    const std::uint64_t m = (std::uint64_t{1} << 52) + (residue * inverse & mask) + (random() % 65536 << 36);
    const double x = std::ldexp(static_cast<double>(m), -52);
    values.insert(values.end(), {x, std::ldexp(x, 10), std::ldexp(x, -30)});
  }
  expectSameDigits(values, "zeros or nines");
}

}  // namespace
}  // namespace meridex
