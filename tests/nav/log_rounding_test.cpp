// How A and B logs are rounded: the published third-edition rule, and
// significant places capped at a number of decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "nav/table/LogRounding.h"
#include "tests/support/AngleText.h"

namespace meridex {
namespace {
using meridex::testing::shownAngle;
using meridex::testing::g17;

constexpr double halfMinute = 0.5 / 60;

TableSettings places(double significant, double maxDecimals) {
  return {halfMinute, significant, maxDecimals};
}


std::string describe(const RoundedLog& r) {
  return "value " + g17(r.value) + " scale " + g17(r.scale) + " decimals " +
         std::to_string(r.decimals);
}

struct Case {
  const char* name;
  double log;
  TableSettings settings;
  RoundedLog expected;
};

void expectRounded(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    RoundedLog got = roundLog(c.log, c.settings);
    EXPECT_TRUE(got.value == c.expected.value && got.scale == c.expected.scale &&
                got.decimals == c.expected.decimals)
        << c.name << " (" << g17(c.log) << ")\n want " << describe(c.expected) << "\n got  "
        << describe(got);
  }
}

TEST(RoundLog, FollowsThePublishedRuleWithNoMaximumOfDecimals) {
  // Below 239 one decimal, from 239 on whole numbers, halves up; the count
  // of significant places plays no part, so every case runs under several.
  for (double significant : {6.0, 7.0, 9.0, 1.0}) {
    SCOPED_TRACE("significantPlaces " + g17(significant));
    const TableSettings s = places(significant, 0);
    expectRounded({
        {"238.96 keeps one decimal though it rounds to 239", 238.96, s, {239, 10, 1}},
        {"239 is a whole number", 239, s, {239, 1, 0}},
        {"165.577 to one decimal", 165.577, s, {165.6, 10, 1}},
        {"30102.9996 to a whole number", 30102.9996, s, {30103, 1, 0}},
        {"0.066 to one decimal", 0.066, s, {0.1, 10, 1}},
        {"a half tenth goes up", 0.25, s, {0.3, 10, 1}},
        {"a half unit goes up", 240.5, s, {241, 1, 0}},
        {"a negative half goes up too", -0.25, s, {-0.2, 10, 1}},
    });
  }
}

TEST(RoundLog, KeepsSignificantPlacesUpToTheMostDecimals) {
  expectRounded({
      {"6/6: below 1 keeps six decimals", 0.0661469, places(6, 6), {0.066147, 1e6, 6}},
      {"6/6: one integer digit keeps five", 6.615019, places(6, 6), {6.61502, 1e5, 5}},
      {"6/6: three integer digits keep three", 165.577398, places(6, 6), {165.577, 1000, 3}},
      {"6/6: five integer digits keep one", 30102.999566, places(6, 6), {30103.0, 10, 1}},
      {"6/6: six integer digits keep none", 105970.399, places(6, 6), {105970, 1, 0}},
      {"6/6: seven integer digits still count six", 1234567.4, places(6, 6), {1234567, 1, 0}},
      {"9/2: the cap of two decimals", 165.577398, places(9, 2), {165.58, 100, 2}},
      {"4/6: more integer digits than places round to tens", 30102.999566, places(4, 6),
       {30100, 0.1, 0}},
      {"7/4: a log below 1 keeps seven places but only four decimals", 0.0661469,
       places(7, 4), {0.0661, 1e4, 4}},
  });
}

TEST(LogScale, CountsIntegerDigitsOfTheUnroundedLog) {
  // With 6 significant places and no effective cap the scale is
  // 10^(6 - integer digits), the digits counted on the unrounded value.
  struct ScaleCase {
    double log;
    double scale;
  };
  const std::vector<ScaleCase> cases = {
      {0.5, 1e6},      {0.999999, 1e6}, {1, 1e5},       {9.9999999, 1e5}, {10, 1e4},
      {99.99, 1e4},    {100, 1e3},      {999.9, 1e3},   {1000, 100},      {9999.96, 100},
      {10000, 10},     {99999.9, 10},   {100000, 1},    {875812, 1},      {-3, 1e6},
  };
  for (const ScaleCase& c : cases) {
    double got = logScale(c.log, places(6, 9));
    EXPECT_EQ(got, c.scale) << "log " << g17(c.log) << ": want " << g17(c.scale) << " got "
                            << g17(got);
  }
}

TEST(LogScale, DecidesThePublishedRuleOnTheUnroundedValue) {
  EXPECT_EQ(logScale(238.99999999999997, places(6, 0)), 10);
  EXPECT_EQ(logScale(239, places(6, 0)), 1);
}

TEST(LogScale, StaysUsableWhereThePowerOfTenLeavesTheDoubles) {
  // Settings far outside the listed ones: the scale is held between
  // 1e-307 and 1e308, so that no rounding gives NaN or infinity.
  struct ScaleCase {
    const char* name;
    TableSettings settings;
    double scale;
  };
  const std::vector<ScaleCase> cases = {
      {"400 places, 400 decimals", places(400, 400), 1e308},
      {"-400 places", places(-400, 6), 1e-307},
      {"-400 decimals", places(6, -400), 1e-307},
      {"400 places, 6 decimals", places(400, 6), 1e6},
  };
  for (const ScaleCase& c : cases) {
    double got = logScale(30102.999566, c.settings);
    EXPECT_EQ(got, c.scale) << c.name << ": want " << g17(c.scale) << " got " << g17(got);
  }
}

TEST(RoundLog, NeverGivesNaNOrInfinityForExtremeSettings) {
  // A scale of 1e308 asks for more digits than any log has: a log whose
  // scaled value would overflow comes back unrounded, a small one comes
  // back within two units in its last place. A scale of 1e-307 rounds every
  // log to 0.
  expectRounded({
      {"30102.999566 at 1e308 stays as it is", 30102.999566, places(400, 400),
       {30102.999566, 1e308, 308}},
      {"30102.999566 at 1e-307 is 0", 30102.999566, places(-400, 6), {0, 1e-307, 0}},
      {"875812 at 1e-307 is 0", 875812, places(6, -400), {0, 1e-307, 0}},
  });
  RoundedLog small = roundLog(0.0661469, places(400, 400));
  EXPECT_NEAR(small.value, 0.0661469, 0.0661469 * 4.5e-16) << describe(small);
  EXPECT_EQ(small.decimals, 308);
}

TEST(DecimalCount, CountsDivisionsByTenThatStayAtLeastOne) {
  struct CountCase {
    double scale;
    int decimals;
  };
  const std::vector<CountCase> cases = {
      {10, 1},   {1e6, 6},   {100, 2},    {99, 1},     {1, 0},        {5, 0},
      {0.1, 0},  {0, 0},     {1e22, 22},  {1e308, 308}, {HUGE_VAL, 308}, {31.6, 1},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(decimalCount(c.scale), c.decimals) << "scale " << g17(c.scale);
  }
}

TEST(LogSuffix, IsAPointAndOneMarkPerDecimal) {
  struct SuffixCase {
    int decimals;
    std::string suffix;
  };
  const std::vector<SuffixCase> cases = {{0, ""}, {1, ".#"}, {3, ".###"}, {6, ".######"}, {-1, ""}};
  for (const SuffixCase& c : cases) {
    EXPECT_EQ(logSuffix(c.decimals), c.suffix) << c.decimals << " decimals";
  }
}

}  // namespace
}  // namespace meridex
