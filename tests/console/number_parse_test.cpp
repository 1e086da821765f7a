// Reading numbers by the console's grammar and splitting entered lines into
// fields.
//
// Expected values are the decimal numbers written in the case, converted by
// the compiler: the reader must give the correctly rounded double, so the
// comparisons are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "console/NumberParse.h"
#include "tests/support/CommaLocale.h"

namespace meridex {
namespace {

// Checks how typed text becomes numbers and fields: what counts as part of a number, where reading
// stops, and when a line is accepted, sent back or reported as too large. The reader tests loop
// over tables and compare the results of scanNumber and numberValue. The splitter tests pass their
// tables to checkSplits, which runs splitFields and compares the outcome first and the fields only
// for accepted lines. Since doubles are compared exactly, failure messages print them with 17
// significant digits, enough to tell two different doubles apart.
std::string describe(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

TEST(ScanNumber, Grammar) {
  struct Case {
    const char* text;
    double value;
    // Separates a typed zero from no number at all, since both give the value 0: "1E-999" has
    // digits, "E5" has none.
    bool hasDigits;
    // An overflowing number also has the value 0, so this flag is what tells "1E999" from an
    // underflow.
    bool overflow;
    // Index of the first character not read. Blanks after the number count as read, so "12 ,5"
    // ends at 3, on the comma. It can move without any digits: "-" ends at 1.
    std::size_t end;
  };
  const Case cases[] = {
      {"", 0, false, false, 0},
      {"abc", 0, false, false, 0},
      {"12", 12, true, false, 2},
      {"12abc", 12, true, false, 2},
      {".5", 0.5, true, false, 2},
      {"5.", 5, true, false, 2},
      {"-0", 0, true, false, 2},
      {"+7", 7, true, false, 2},
      {"-2.25", -2.25, true, false, 5},
      // Blanks, tabs and line feeds are ignored before and inside the number,
      // and read past after it.
      {"  7  ", 7, true, false, 5},
      {"1 2", 12, true, false, 3},
      {"30 15", 3015, true, false, 5},
      {"\t-\n1 . 5", -1.5, true, false, 8},
      {"12 ,5", 12, true, false, 3},
      // At most one point.
      {"1.5.3", 1.5, true, false, 3},
      // Exponents: E or D in either case, with a sign, blanks inside.
      {"1E3", 1000, true, false, 3},
      {"1e3", 1000, true, false, 3},
      {"2.5D-2", 0.025, true, false, 6},
      {"2.5d+2", 250, true, false, 6},
      {"1 E 2", 100, true, false, 5},
      {"1E", 1, true, false, 2},
      {"1E+", 1, true, false, 3},
      {"1Ex", 1, true, false, 2},
      {"1E5E3", 100000, true, false, 3},
      {"1E5.3", 100000, true, false, 3},
      // An exponent letter without mantissa digits does not start a number.
      {"E5", 0, false, false, 0},
      {".E5", 0, false, false, 1},
      {"-", 0, false, false, 1},
      {".", 0, false, false, 1},
      // Too large for a double; too small gives 0.
      {"1E999", 0, true, true, 5},
      {"-1E999", 0, true, true, 6},
      {"1E-999", 0, true, false, 6},
      // The largest double and a subnormal are read exactly.
      {"1.7976931348623157E308", 1.7976931348623157e308, true, false, 22},
      {"4.9406564584124654D-324", 4.9406564584124654e-324, true, false, 23},
      // Correct rounding of a long mantissa.
      {"0.1000000000000000055511151231257827", 0.1, true, false, 36},
  };
  for (const Case& c : cases) {
    const NumberScan scan = scanNumber(c.text);
    const std::string name = std::string("\"") + c.text + "\"";
    EXPECT_EQ(scan.value, c.value) << name << " want " << describe(c.value) << " got " << describe(scan.value);
    // -0.0 == 0 is true, so the comparison above would let a negative zero through. The sign bit
    // is checked separately for inputs such as "-0" and "-1E999".
    if (c.value == 0) {
      EXPECT_FALSE(std::signbit(scan.value)) << name << " gives a negative zero";
    }
    EXPECT_EQ(scan.hasDigits, c.hasDigits) << name;
    EXPECT_EQ(scan.overflow, c.overflow) << name;
    EXPECT_EQ(scan.end, c.end) << name;
  }
}

// The scan starts at the "1" of "15". The end is counted from the beginning of the whole text,
// hence 5 and not 2.
TEST(ScanNumber, StartsWhereItIsTold) {
  const NumberScan scan = scanNumber("30,15", 3);
  EXPECT_EQ(scan.value, 15);
  EXPECT_EQ(scan.end, 5u);
}

// numberValue returns no flags, so no number, an overflow and a real zero all give 0. Text after
// the number is ignored: "2,5" gives 2.
TEST(NumberValue, NumberAtTheStartOrZero) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"12abc", 12}, {"abc", 0}, {"  7  ", 7}, {"1 5", 15}, {".5", 0.5},
      {"-0", 0},     {"2,5", 2}, {"1E999", 0}, {"", 0},     {"x12", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberValue(c.text), c.value) << "\"" << c.text << "\"";
  }
}

struct SplitCase {
  const char* name;
  const char* line;
  // Its length is also the number of fields the line must have.
  std::vector<FieldKind> kinds;
  SplitOutcome outcome;
  // Needs one entry per kind for an ok case, because checkSplits indexes both lists with the same
  // counter.
  std::vector<FieldValue> values;  // when ok
};

const char* outcomeName(SplitOutcome o) {
  switch (o) {
    case SplitOutcome::ok: return "ok";
    case SplitOutcome::redo: return "redo";
    case SplitOutcome::overflow: return "overflow";
  }
  return "?";
}

void checkSplits(const std::vector<SplitCase>& cases) {
  for (const SplitCase& c : cases) {
    const SplitResult r = splitFields(c.line, c.kinds);
    const std::string name = std::string(c.name) + " (line \"" + c.line + "\")";
    // One side is made a std::string so that the characters are compared; two const char* operands
    // would be compared by address.
    EXPECT_EQ(outcomeName(r.outcome), std::string(outcomeName(c.outcome))) << name;
    if (c.outcome != SplitOutcome::ok) {
      EXPECT_TRUE(r.values.empty()) << name << ": a failed line stores nothing";
      continue;
    }
    // ASSERT leaves checkSplits at once, because the loop below would index past the end of a
    // shorter result. The remaining cases of that table are then not run.
    ASSERT_EQ(r.values.size(), c.kinds.size()) << name;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) {
      // Only the member that belongs to the field's kind is compared; the other one is not
      // checked.
      if (c.kinds[i] == FieldKind::number) {
        EXPECT_EQ(r.values[i].number, c.values[i].number)
            << name << " field " << i << " want " << describe(c.values[i].number) << " got "
            << describe(r.values[i].number);
      } else {
        EXPECT_EQ(r.values[i].text, c.values[i].text) << name << " field " << i;
      }
    }
  }
}

constexpr FieldKind number = FieldKind::number;
constexpr FieldKind text = FieldKind::text;
constexpr SplitOutcome ok = SplitOutcome::ok;
constexpr SplitOutcome redo = SplitOutcome::redo;
constexpr SplitOutcome overflow = SplitOutcome::overflow;

// These builders rely on FieldValue holding the number first and the text second. The unused
// member is left empty or 0.
FieldValue num(double v) { return FieldValue{v, {}}; }
FieldValue txt(const char* s) { return FieldValue{0, s}; }

// The console's numbers are its own: under a locale whose decimal point is
// a comma, "30.5" is still thirty and a half and "30,5" still stops at the
// comma.
TEST(ScanNumber, TheDecimalPointIsAPointInEveryLocale) {
  // Declared before the reads so that they run while the locale object is alive.
  testing::CommaLocale locale;
  SKIP_WITHOUT_COMMA_LOCALE(locale);
  EXPECT_EQ(numberValue("30.5"), 30.5);
  EXPECT_EQ(numberValue("-0.25E1"), -2.5);
  // Reading the comma as a decimal point would give 30.5 and end at 4.
  const NumberScan comma = scanNumber("30,5");
  EXPECT_EQ(comma.value, 30);
  EXPECT_EQ(comma.end, 2u);
}

// Only a comma separates fields. "30 15" is therefore the single number 3015 with the second field
// missing, and must be typed again, while "30," does have a second field, which is empty and
// counts as 0.
TEST(SplitFields, TwoNumberFields) {
  checkSplits({
      {"both", "30,15", {number, number}, ok, {num(30), num(15)}},
      {"blanks around", "  30 , 15  ", {number, number}, ok, {num(30), num(15)}},
      {"blank instead of comma", "30 15", {number, number}, redo, {}},
      {"second empty", "30,", {number, number}, ok, {num(30), num(0)}},
      {"first empty", ",15", {number, number}, ok, {num(0), num(15)}},
      {"empty line", "", {number, number}, redo, {}},
      {"one field too many", "30,15,5", {number, number}, redo, {}},
      {"text after a number", "30x,15", {number, number}, redo, {}},
      {"second overflows", "30,1E999", {number, number}, overflow, {}},
      {"first overflows", "1D999,1", {number, number}, overflow, {}},
  });
}

// With one field, an empty line is a valid 0, but text without digits is not. In "5," the comma
// opens a second field that was not asked for, so the line is refused.
TEST(SplitFields, OneNumberField) {
  checkSplits({
      {"empty line is 0", "", {number}, ok, {num(0)}},
      {"blank inside", "1 2", {number}, ok, {num(12)}},
      {"trailing text", "12abc", {number}, redo, {}},
      {"no digits", "abc", {number}, redo, {}},
      {"comma left over", "5,", {number}, redo, {}},
      {"overflow", "1E999", {number}, overflow, {}},
      {"underflow is 0", "1E-999", {number}, ok, {num(0)}},
      {"trailing tab read with the number", "7\t", {number}, ok, {num(7)}},
  });
}

// A quote has meaning only as the first character of the field after leading blanks; in a"b it is
// kept as text. Blanks around a plain field are dropped, those inside quotes are kept, and after a
// closing quote only blanks may follow.
TEST(SplitFields, OneTextField) {
  checkSplits({
      {"comma outside quotes", "N,S", {text}, redo, {}},
      {"comma inside quotes", "\"N,S\"", {text}, ok, {txt("N,S")}},
      {"blanks around", "  n  ", {text}, ok, {txt("n")}},
      {"tab and line feed before", "\t\nW", {text}, ok, {txt("W")}},
      {"blanks inside kept", " a b ", {text}, ok, {txt("a b")}},
      {"empty line", "", {text}, ok, {txt("")}},
      {"blanks only", "   ", {text}, ok, {txt("")}},
      {"quotes keep blanks", "\" x \"", {text}, ok, {txt(" x ")}},
      {"unclosed quote runs to the end", "\"a,b", {text}, ok, {txt("a,b")}},
      {"blanks after the closing quote", "\"a\"  ", {text}, ok, {txt("a")}},
      {"text after the closing quote", "\"a\"b", {text}, redo, {}},
      {"quote inside a plain field", "a\"b", {text}, ok, {txt("a\"b")}},
      {"number entries are texts here", "12abc", {text}, ok, {txt("12abc")}},
      {"quoted 2,5", "\"2,5\"", {text}, ok, {txt("2,5")}},
      {"plain 2,5", "2,5", {text}, redo, {}},
  });
}

// Each field is read by its own kind, so the comma in "N,S" stays in the text when quoted and the
// next comma separates. "N" alone has no comma and so no second field, whereas ",5" has an empty
// first one.
TEST(SplitFields, TextAndNumberFields) {
  checkSplits({
      {"text then number", "N,30", {text, number}, ok, {txt("N"), num(30)}},
      {"quoted text then number", "\"N,S\" , 30", {text, number}, ok, {txt("N,S"), num(30)}},
      {"number then text", "30, N ", {number, text}, ok, {num(30), txt("N")}},
      {"missing second field", "N", {text, number}, redo, {}},
      {"empty text, then number", ",5", {text, number}, ok, {txt(""), num(5)}},
  });
}

}  // namespace
}  // namespace meridex
