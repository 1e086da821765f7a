// The default number text and the numeric field templates.
//
// Every expected text is exact: these are the characters the screen shows.
// The exact decimal expansions quoted below are those of the doubles named
// (a double is a binary fraction, so its decimal expansion is finite).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "console/NumberText.h"

namespace meridex {
namespace {

std::string describe(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

TEST(SixteenDigits, DigitsAndPowerOfTheLastDigit) {
  struct Case {
    const char* name;
    double value;
    const char* digits;
    int exponent;
  };
  const Case cases[] = {
      {"zero", 0.0, "0", 0},
      {"negative zero", -0.0, "0", 0},
      {"sign ignored", -2.5, "25", -1},
      {"whole number, zeros dropped", 1200, "12", 2},
      // 0.1 = 0.1000000000000000055511...: the 17th digit is 0.
      {"0.1", 0.1, "1", -1},
      // 1/3 = 0.33333333333333331482...: the 17th digit is 1.
      {"one third", 1.0 / 3.0, "3333333333333333", -16},
      // 0.15 = 0.14999999999999999444...: the 17th digit 9 rounds up.
      {"0.15 rounds up", 0.15, "15", -2},
      // 2^49 + 1/4 = 562949953421312.25 exactly: 17 digits ending in 5. Half
      // up gives ...3 where rounding to even would keep ...2.
      {"exact half goes up", 562949953421312.25, "5629499534213123", -1},
      // 1e-16 = 9.99999999999999979097...e-17: the carry adds a digit.
      {"carry into a new digit", 1e-16, "1", -16},
      // 123456789012345678 is held as 123456789012345680.
      {"seventeenth digit 8", 123456789012345678.0, "1234567890123457", 2},
      // The smallest subnormal, 4.94065645841246544176...e-324.
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4940656458412465", -339},
      // The largest double, 1.79769313486231570814...e308.
      {"largest double", std::numeric_limits<double>::max(), "1797693134862316", 293},
  };
  for (const Case& c : cases) {
    const DecimalDigits d = sixteenDigits(c.value);
    EXPECT_EQ(d.digits, c.digits) << c.name << " (" << describe(c.value) << ")";
    EXPECT_EQ(d.exponent, c.exponent) << c.name << " (" << describe(c.value) << ")";
  }
}

TEST(NumberText, PlainAndExponentForms) {
  struct Case {
    double value;
    const char* expected;  // the text without printNumber's trailing blank
  };
  const Case cases[] = {
      // The console's own examples.
      {6, " 6"},
      {0.5, " .5"},
      {2.4, " 2.4"},
      {0, " 0"},
      {-1, "-1"},
      {1200, " 1200"},
      {0.0001, " .0001"},
      {1e20, " 1D+20"},
      {123456789012345678.0, " 1.234567890123457D+17"},
      {1.0 / 3.0, " .3333333333333333"},
      // Negative zero shows a blank, not "-".
      {-0.0, " 0"},
      {-0.25, "-.25"},
      // The limits of the plain form: the whole part has at most 16 digits,
      // the last digit lies within 10^-16.
      {1e15, " 1000000000000000"},
      {9007199254740992.0, " 9007199254740992"},
      {1e16, " 1D+16"},
      // 12345678901234567 is held as 12345678901234568: 17 whole digits.
      {12345678901234567.0, " 1.234567890123457D+16"},
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {1.5e-16, " 1.5D-16"},
      {-2.5e-20, "-2.5D-20"},
      // Three exponent digits from 100 on.
      {1e100, " 1D+100"},
      {1e-100, " 1D-100"},
      {1e99, " 1D+99"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
      {562949953421312.25, " 562949953421312.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberText(c.value), c.expected) << "value " << describe(c.value);
  }
}

TEST(NumberText, NonFiniteValuesShowTheMarker) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(numberText(inf), " %1.797693134862316D+308");
  EXPECT_EQ(numberText(-inf), "-%1.797693134862316D+308");
  EXPECT_EQ(numberText(std::nan("")), " %");
}

struct TemplateCase {
  const char* templateText;
  double value;
  const char* expected;
};

void checkTemplates(const char* group, std::initializer_list<TemplateCase> cases) {
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(formatWithTemplate(c.templateText, c.value), c.expected)
        << group << ": template \"" << c.templateText << "\" value " << describe(c.value);
  }
}

TEST(FormatWithTemplate, TheProgramsTemplates) {
  checkTemplates("program templates", {
                                          {"######.", 31415.926, " 31416."},
                                          {"######.#", 31415.926, " 31415.9"},
                                          {"####.#", 123.456, " 123.5"},
                                          {"###.#", -5.25, " -5.3"},
                                          {" ##.##", 3.14159, "  3.14"},
                                          {"######", 12345.6, " 12346"},
                                          {"###", 2.5, "  3"},
                                          {" ##", 5, "  5"},
                                          {"  ##", 5, "   5"},
                                          {"##", 0, " 0"},
                                          {"##.#", 0.04, " 0.0"},
                                          {"##.#", -0.04, "-0.0"},
                                          {"##.#", 59.96, "60.0"},
                                          {"0#.#", 5.25, "05.3"},
                                          {"0#", 7, "07"},
                                          {"##", 123, "%123"},
                                          {"######.", 1234567.8, "%1234568."},
                                      });
}

TEST(FormatWithTemplate, RoundingWorksOnTheSixteenDigitText) {
  checkTemplates("rounding", {
                                 // One position and one decimal: the sign takes the position.
                                 {"#.#", -0.5, "-.5"},
                                 {"#.#", 0.5, "0.5"},
                                 {"0#.#", -0.5, "0-.5"},
                                 {"0#.#", 0.5, "00.5"},
                                 // 0.15 is 0.1499999999999999944... but its 16 digits are 15.
                                 {"#.#", 0.15, "0.2"},
                                 // 0.05 is 0.0500000000000000027...: rounds up.
                                 {"##.#", 0.05, " 0.1"},
                                 {"##.#", -0.05, "-0.1"},
                                 // A carry adds an integer digit.
                                 {"#.#", 9.96, "%10.0"},
                                 {"###.", 999.5, "%1000."},
                                 {"##.##", 0.995, " 1.00"},
                                 // The dropped digit is the first one after the decimals only.
                                 {"##.#", 0.0449999, " 0.0"},
                                 {"##.##", 0.001, " 0.00"},
                                 {"##.##", -0.001, "-0.00"},
                                 // Negative zero is no negative value.
                                 {"##.#", -0.0, " 0.0"},
                                 // Decimals beyond the 16 digits are zeros.
                                 {"#.####################", 1.0 / 3.0, "0.33333333333333330000"},
                                 // Integer places beyond the 16 digits are zeros.
                                 {"##################", 123456789012345678.0, "123456789012345700"},
                                 // A point with no "#" after it: no decimals.
                                 {"##.", 2.5, " 3."},
                             });
}

TEST(FormatWithTemplate, LiteralsAndTheFirstField) {
  checkTemplates("literals", {
                                 {"A=##.# DEG", 12.34, "A=12.3 DEG"},
                                 // Only the first run of "#" is the field; later ones are literals.
                                 {"## ##", 7, " 7 ##"},
                                 {"#.#.#", 1.25, "1.3.#"},
                                 // A point before the first "#" is a literal.
                                 {".##", 0.5, ". 1"},
                                 // No field at all: the literals, and an empty field after them.
                                 {"abc", 0, "abc"},
                                 {"", 0, ""},
                             });
}

TEST(FormatWithTemplate, ValuesThatDoNotFit) {
  checkTemplates("too wide", {
                                 {"##", -5, "-5"},
                                 {"##", -15, "%-15"},
                                 {"#", 12345, "%12345"},
                                 {"#", -1234, "%-1234"},
                                 {"##.#", 12345.67, "%12345.7"},
                                 // More than four positions beyond the field: the exponent form.
                                 {"#", 123456, "%1.23456D+05"},
                                 {"#", -12345, "%-1.2345D+04"},
                                 {"######.##", 1e20, "%1D+20"},
                                 {"x#y", 1e300, "x%1D+300y"},
                             });
  const double inf = std::numeric_limits<double>::infinity();
  checkTemplates("not finite", {
                                   {"##.#", inf, "%1.797693134862316D+308"},
                                   {"##.#", -inf, "%-1.797693134862316D+308"},
                                   {"<##.#>", std::nan(""), "<%>"},
                               });
}

}  // namespace
}  // namespace meridex
