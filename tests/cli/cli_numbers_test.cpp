// The one reader of a number option: what it reads under each rule, and the
// one error line it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "cli/Numbers.h"
#include "report/Notation.h"

namespace meridex::cli {
namespace {

// Checks the number reader in two layers, from tables of literal texts and from text the report
// formatters produce. numberIn comes first: each row pairs a text with the NumberRules it is read
// under, and nullopt marks a refusal. The formatters' output is then fed back through the same
// function, and the last test covers the limits and the error wording that readNumber adds. Rows
// share a loop, so each check prints the text it was on.
TEST(Numbers, PlainDecimalsUnderTheirRules) {
  struct Case {
    const char* text;
    NumberRules rules;
    std::optional<double> expected;
  };
  // The default takes a leading plus and fractions but no blanks or marks; each rule set below
  // changes one field of it.
  const NumberRules plain{};
  const NumberRules noPlus{.plusSign = false};
  const NumberRules blanks{.blanksAround = true};
  // This rule judges the value, not the spelling: "3.0" is read as 3, while "3.5" is refused.
  const NumberRules whole{.whole = true};
  const Case cases[] = {
      {"0.5", plain, 0.5},
      {"-2", plain, -2},
      {"+3", plain, 3},
      {".5", plain, 0.5},
      {"5.", plain, 5},
      {"\xE2\x88\x92" "1.5", plain, -1.5},  // the minus sign U+2212 meridex may print
      {"+3", noPlus, std::nullopt},
      {"-3", noPlus, -3},
      {" 6\t", blanks, 6},
      {" 6", plain, std::nullopt},
      {"6 ", plain, std::nullopt},
      {"3.0", whole, 3},
      {"3.5", whole, std::nullopt},
      {"", plain, std::nullopt},
      {"   ", blanks, std::nullopt},
      {"+", plain, std::nullopt},
      {"-", plain, std::nullopt},
      {"+-1", plain, std::nullopt},
      {"--1", plain, std::nullopt},
      {"-+1", plain, std::nullopt},
      {"1e3", plain, std::nullopt},
      {"0x10", plain, std::nullopt},
      {"inf", plain, std::nullopt},
      {"-nan", plain, std::nullopt},
      {"1,5", plain, std::nullopt},
      {"1.2.3", plain, std::nullopt},
      {"1 2", blanks, std::nullopt},
      // The marks report/Notation.h writes, where the rules take them.
      {"039.0\xC2\xB0", NumberRules{.degreeMark = true}, 39},
      {"039.0\xC2\xB0", plain, std::nullopt},
      {"+1.5\xE2\x80\xB2", NumberRules{.minuteMark = true}, 1.5},
      {"-3.0'", NumberRules{.minuteMark = true}, -3},
      {"-3.0'", plain, std::nullopt},
      {"\xC2\xB0", NumberRules{.degreeMark = true}, std::nullopt},
      {"1.5\xE2\x80\xB2", NumberRules{.degreeMark = true}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> value = numberIn(c.text, c.rules);
    EXPECT_EQ(value.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
    // The check above doesn't stop the test, so this guard keeps a mismatch from dereferencing an
    // empty optional.
    if (value && c.expected) {
      EXPECT_EQ(*value, *c.expected) << "\"" << c.text << "\"";
    }
  }
  // "-0" is 0, never a negative zero.
  const std::optional<double> zero = numberIn("-0");
  ASSERT_TRUE(zero);
  // Negative zero compares equal to 0, so only the sign bit can tell them apart.
  EXPECT_FALSE(std::signbit(*zero));
}

// A bearing and a correction as meridex writes them read back to the
// value written, to its printed places.
TEST(Numbers, BearingsAndMinutesMeridexWritesReadBack) {
  using report::Charset;
  for (const Charset charset : {Charset::utf8, Charset::ascii}) {
    const report::Notation notation{charset};
    for (const double v : {0.0, 5.0, 39.04, 180.0, 359.94, 271.25}) {
      const std::string text = report::bearingText(v, notation);
      const std::optional<double> read = numberIn(text, {.degreeMark = true});
      ASSERT_TRUE(read) << text;
      // One printed decimal moves a value by at most 0.05: 39.04 reads back as 39.0, off by 0.04.
      // The 1e-9 covers floating-point error where a value such as 271.25 lies halfway between
      // tenths.
      EXPECT_NEAR(*read, v, 0.05 + 1e-9) << text;
    }
    for (const double m : {0.0, 1.5, -3.04, 12.25, -0.04}) {
      const std::string text = report::signedMinutesText(m, notation);
      const std::optional<double> read = numberIn(text, {.minuteMark = true});
      ASSERT_TRUE(read) << text;
      EXPECT_NEAR(*read, m, 0.05 + 1e-9) << text;
    }
  }
}

TEST(Numbers, OneErrorLineNamingTheOptionTheLimitsAndTheText) {
  struct Case {
    const char* text;
    double lowest, highest;
    const char* error;  // "" when the value is read
  };
  // Both limits are inclusive: 60 is read, 60.1 refused. Out-of-range and unreadable texts share
  // one wording, empty or blank text becomes "got nothing", and control bytes are shown as
  // escapes.
  const Case cases[] = {
      {"12", 0, 60, ""},
      {"60", 0, 60, ""},
      {"60.1", 0, 60, "--speed: expected the speed in knots, 0 to 60, got \"60.1\""},
      {"-0.5", 0.1, 60, "--speed: expected the speed in knots, 0.1 to 60, got \"-0.5\""},
      {"x", 1, 10000000, "--speed: expected the speed in knots, 1 to 10000000, got \"x\""},
      {"", -1.5, 1.5, "--speed: expected the speed in knots, -1.5 to 1.5, got nothing"},
      {"  ", 0, 60, "--speed: expected the speed in knots, 0 to 60, got nothing"},
      {"1\x1b]0;title\x07", 0, 60, "--speed: expected the speed in knots, 0 to 60, got \"1\\x1b]0;title\\x07\""},
  };
  for (const Case& c : cases) {
    const Parsed<double> p = readNumber("--speed", c.text, c.lowest, c.highest, "the speed in knots");
    EXPECT_EQ(p.error, c.error) << "\"" << c.text << "\"";
    // A value is present exactly when the expected error is empty, so a result never carries both
    // or neither.
    EXPECT_EQ(p.value.has_value(), *c.error == '\0') << "\"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace meridex::cli
