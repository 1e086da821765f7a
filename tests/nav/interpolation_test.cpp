// Interpolation of the B column between the two table rows that bracket an
// A log, alone and in the work form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/FormDigits.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/table/LogRounding.h"
#include "nav/table/Lookups.h"

namespace meridex::testing {
namespace {

const TableSettings published{};  // half-minute grid, third-edition rounding

// Twelve significant places capped at six decimals: the interpolated log
// is kept to a millionth, so the rounding hides nothing of the bracket.
TableSettings fine(double incrementMinutes) {
  TableSettings s;
  s.angleIncrementDegrees = incrementMinutes / 60;
  s.significantPlaces = 12;
  s.maxDecimalPlaces = 6;
  return s;
}

TableLogs rowAt(double tableAngle, double unsnappedAngle) {
  TableLogs row;
  row.tableAngle = tableAngle;
  row.unsnappedAngle = unsnappedAngle;
  return row;
}

// The bracket: down one increment from a table angle that was rounded up,
// otherwise up one increment; kept inside the table's rows at 0 and 90.
// At the A log of either bracket row the interpolation gives that row's own
// B log (the quotient is exactly 0 or 1), so both ends identify the rows.
// A bracket one row off would extrapolate, and miss by the curvature of B
// against A: 0.003 at 38 degrees with half a minute, about 1e-4 with a tenth
// of a minute, far above the 1e-6 of the rounding.
TEST(InterpolateBFromA, BracketRows) {
  struct Case {
    const char* name;
    double incrementMinutes;
    double tableAngle;
    double unsnappedAngle;
    double lower;
    double upper;
  };
  const double half = 0.5 / 60;
  const Case cases[] = {
      {"rounded down", 0.5, 38.816667, 38.81984, 38.816667, 38.816667 + half},
      {"rounded up", 0.5, 38.816667, 38.815, 38.816667 - half, 38.816667},
      {"on the grid", 0.5, 38.816667, 38.816667, 38.816667, 38.816667 + half},
      {"two-minute rows", 2, 38.8, 38.79, 38.8 - 2.0 / 60, 38.8},
      {"tenth-minute rows", 0.1, 38.816667, 38.818, 38.816667, 38.816667 + 0.1 / 60},
      {"first row above 0, rounded up", 0.5, 0.008333, 0.006, 0.0000001, 0.008333},
      {"first row exactly one increment above 0", 30, 0.5, 0.3, 0.0000001, 0.5},
      {"the nudged 0 row", 0.5, 0.0000001, 0, 0.0000001, 0.0000001 + half},
      {"last row below 90, rounded down", 0.5, 89.991667, 89.993, 89.991667, 90 - 0.0000001},
      {"last row exactly one increment below 90", 30, 89.5, 89.7, 89.5, 90 - 0.0000001},
      {"the nudged 90 row", 0.5, 90 - 0.0000001, 89.99999995, 90 - 0.0000001 - half,
       90 - 0.0000001},
  };
  for (const Case& c : cases) {
    const TableSettings settings = fine(c.incrementMinutes);
    const TableLogs row = rowAt(c.tableAngle, c.unsnappedAngle);
    const double atLower = interpolateBFromA(agetonA(c.lower), row, settings);
    const double atUpper = interpolateBFromA(agetonA(c.upper), row, settings);
    EXPECT_NEAR(atLower, agetonB(c.lower), 1e-6)
        << c.name << ": at the lower row " << c.lower << " want " << agetonB(c.lower) << " got "
        << atLower;
    EXPECT_NEAR(atUpper, agetonB(c.upper), 1e-6)
        << c.name << ": at the upper row " << c.upper << " want " << agetonB(c.upper) << " got "
        << atUpper;
  }
}

// The example of the default sight: A(R) 20282 lies at 38.81984 degrees,
// whose table angle 38°49.0' was rounded down; the rows 38.816667 and
// 38.825000 have A 20284.99 and 20277.14, B 10837.58 and 10842.66, and the
// interpolated B is 10839.51 (all to two decimals, tolerance 0.005), which
// the published rounding makes 10840 where the table row gives 10838.
TEST(InterpolateBFromA, DefaultSightExample) {
  const TableLogs row = tableLogsFromALog(20282, published);
  EXPECT_EQ(row.bLog, 10838);
  EXPECT_NEAR(row.unsnappedAngle, 38.81984, 0.5e-5);
  EXPECT_EQ(row.tableAngle, 38 + 0.816667);  // whole degrees and six decimals
  const double upper = row.tableAngle + 0.5 / 60;
  EXPECT_NEAR(upper, 38.825, 0.5e-6);
  EXPECT_NEAR(agetonA(row.tableAngle), 20284.99, 0.005);
  EXPECT_NEAR(agetonA(upper), 20277.14, 0.005);
  EXPECT_NEAR(agetonB(row.tableAngle), 10837.58, 0.005);
  EXPECT_NEAR(agetonB(upper), 10842.66, 0.005);
  EXPECT_NEAR(interpolateBFromA(20282, row, fine(0.5)), 10839.51, 0.005);
  EXPECT_EQ(interpolateBFromA(20282, row, published), 10840);
}

// The result is rounded like a table log of its size: one decimal below 239
// under the published rule, a whole number above.
TEST(InterpolateBFromA, RoundedLikeATableLog) {
  struct Case {
    const char* name;
    double aLog;
  };
  const Case cases[] = {{"B near 38 degrees", 20282}, {"B below 239", 160000}};
  for (const Case& c : cases) {
    const TableLogs row = tableLogsFromALog(c.aLog, published);
    const double exact = interpolateBFromA(c.aLog, row, fine(0.5));
    const double rounded = interpolateBFromA(c.aLog, row, published);
    EXPECT_EQ(rounded, roundLog(exact, published).value)
        << c.name << ": want " << roundLog(exact, published).value << " got " << rounded;
  }
}

// Rows too close to have different A logs give the table's own B log.
TEST(InterpolateBFromA, RowsWithOneALog) {
  TableSettings noStep = published;
  noStep.angleIncrementDegrees = 0;
  TableLogs row = rowAt(38.816667, 38.81984);
  row.bLog = 10838;
  EXPECT_EQ(interpolateBFromA(20282, row, noStep), 10838);
}

// The work form with the switches: the default sight.
TEST(InterpolateBFromA, InTheWorkForm) {
  Sight sight;
  sight.lat = 30 + 33.0 / 60;
  sight.latName = "N";
  sight.dec = 15 + 22.0 / 60;
  sight.decName = "N";
  sight.localHourAngle = 319 + 27.0 / 60;
  sight.t = 360 - sight.localHourAngle;
  sight.tName = "E";
  struct Case {
    const char* name;
    InterpolationSwitches switches;
    double bR, aK, aHc, bHc, aZ;
  };
  const Case cases[] = {
      {"both off", {false, false}, 10838, 46838, 11595, 19163, 1119},
      {"B(R) interpolated", {true, false}, 10840, 46836, 11597, 19163, 1119},
      {"both interpolated", {true, true}, 10840, 46836, 11597, 19161, 1121},
  };
  const AgetonSolution table = solveAgeton(sight, published, {});
  ASSERT_EQ(formDigits("####.#", table.z), " 103.0");
  for (const Case& c : cases) {
    const AgetonSolution s = solveAgeton(sight, published, c.switches);
    EXPECT_EQ(s.bR, c.bR) << c.name;
    EXPECT_EQ(s.aK, c.aK) << c.name;
    EXPECT_EQ(s.aHc, c.aHc) << c.name;
    EXPECT_EQ(s.bHc, c.bHc) << c.name;
    EXPECT_EQ(s.aZ, c.aZ) << c.name;
    // K and Hc stay the table's 19°53.0' and 49°58.0'; Z and Zn still print
    // 103.0 (A(Z) 1121 is the row 77°02.5', a half minute from 1119's).
    EXPECT_EQ(s.k, table.k) << c.name;
    EXPECT_EQ(s.hc, table.hc) << c.name;
    EXPECT_EQ(formDigits("####.#", s.z), " 103.0") << c.name << ": Z " << s.z;
    EXPECT_EQ(formDigits("####.#", s.zn), " 103.0") << c.name << ": Zn " << s.zn;
  }
}

// The ends of the table in the work form: t of 0 puts R at the 0 degree
// row, a zenith sight puts Hc at the 90 degree row; the form still goes to
// the end with finite logs.
TEST(InterpolateBFromA, WorkFormAtTheEndsOfTheTable) {
  struct Case {
    const char* name;
    double lat;
    double t;
  };
  const Case cases[] = {{"t of 0", 30 + 33.0 / 60, 0}, {"body in the zenith", 15 + 22.0 / 60, 0}};
  for (const Case& c : cases) {
    Sight sight;
    sight.lat = c.lat;
    sight.latName = "N";
    sight.dec = 15 + 22.0 / 60;
    sight.decName = "N";
    sight.t = c.t;
    sight.localHourAngle = c.t;
    sight.tName = "W";
    const AgetonSolution s = solveAgeton(sight, published, {true, true});
    for (double v : {s.bR, s.aK, s.k, s.bKL, s.aHc, s.hc, s.bHc, s.aZ, s.z, s.zn}) {
      EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
    EXPECT_LT(s.bR, 1000000) << c.name;   // fits the form's six places
    EXPECT_LT(s.bHc, 1000000) << c.name;
  }
}

}  // namespace
}  // namespace meridex::testing
