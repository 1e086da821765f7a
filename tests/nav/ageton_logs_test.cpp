// The A and B logs of an angle: the trigonometric helpers, the snapping to
// the table's increment, the nudge off 0 and 90 degrees, and the folding of
// angles above 90 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "nav/table/AgetonLogs.h"
#include "nav/table/LogRounding.h"
#include "tests/support/AngleText.h"

namespace meridex {
namespace {
using meridex::testing::shownAngle;
using meridex::testing::g17;

constexpr double halfMinute = 0.5 / 60;
constexpr double oneMinute = 1.0 / 60;

// The angle command 2 forms from the degrees and minutes typed.
double entered(double degrees, double minutes) { return minutes / 60 + degrees; }



std::string describe(const TableLogs& l) {
  char text[320];
  std::snprintf(text, sizeof text,
                "tableAngle %.17g (%s) unsnappedAngle %.17g aLog %.17g (%d decimals) "
                "bLog %.17g (%d decimals) quadrant %d",
                l.tableAngle, std::isfinite(l.tableAngle) && std::fabs(l.tableAngle) < 1e9
                                  ? shownAngle(l.tableAngle).c_str()
                                  : "-",
                l.unsnappedAngle, l.aLog, l.aDecimals, l.bLog, l.bDecimals, l.quadrant);
  return text;
}

bool same(const TableLogs& a, const TableLogs& b) {
  return a.tableAngle == b.tableAngle && a.unsnappedAngle == b.unsnappedAngle && a.aLog == b.aLog &&
         a.aDecimals == b.aDecimals && a.bLog == b.bLog && a.bDecimals == b.bDecimals &&
         a.quadrant == b.quadrant;
}

// ---------------------------------------------------------------------------
// Trigonometric helpers

TEST(TrigonometricHelpers, GiveTheAnglesOfExactIdentities) {
  // Exact where IEEE arithmetic is exact (cos 0, sin of the double nearest
  // pi/2, atan of an infinite quotient); otherwise within two units in the
  // last place of the expected value: the arguments (pi/3, pi/6) are
  // themselves rounded and atan, sqrt and pow add their own half unit.
  struct Case {
    const char* name;
    double (*fn)(double);
    double x;
    double expected;
    int ulps;
  };
  const std::vector<Case> cases = {
      {"sec 0", sec, 0, 1, 0},
      {"sec pi/3", sec, pi / 3, 2, 2},
      {"csc pi/2", csc, pi / 2, 1, 0},
      {"csc pi/6", csc, pi / 6, 2, 2},
      {"arcsec 1", arcsec, 1, 0, 0},
      {"arcsec 2", arcsec, 2, pi / 3, 2},
      {"arcsec -2 takes the branch (sgn - 1) pi/2", arcsec, -2, pi / 3 - pi, 2},
      {"arccsc 1", arccsc, 1, pi / 2, 0},
      {"arccsc 2", arccsc, 2, pi / 6, 2},
      {"arccsc -2 takes the branch (sgn - 1) pi/2", arccsc, -2, pi / 6 - pi, 2},
      {"arcsin 0", arcsin, 0, 0, 0},
      {"arcsin 0.5", arcsin, 0.5, pi / 6, 2},
      {"arcsin 1", arcsin, 1, pi / 2, 0},
      {"arcsin -1", arcsin, -1, -pi / 2, 0},
      {"arccos 0", arccos, 0, pi / 2, 0},
      {"arccos 0.5", arccos, 0.5, pi / 3, 2},
      {"arccos 1", arccos, 1, 0, 0},
      {"arccos -1", arccos, -1, pi, 0},
      {"antilog 0", antilog, 0, 1, 0},
      {"antilog 2", antilog, 2, 100, 0},
      {"antilog 0.30102999566398119521", antilog, 0.30102999566398119521, 2, 2},
  };
  for (const Case& c : cases) {
    double got = c.fn(c.x);
    double tolerance = c.ulps * std::numeric_limits<double>::epsilon() * std::fabs(c.expected);
    EXPECT_LE(std::fabs(got - c.expected), tolerance)
        << c.name << ": want " << g17(c.expected) << " got "
        << g17(got);
  }
}

TEST(TrigonometricHelpers, AnswerOutsideTheirRangeWithTheNearestEnd) {
  // No angle exists for these; each gives the angle of the nearest value
  // that has one (sgn(x) for the inverse secant and cosecant, +-1 for the
  // inverse sine and cosine), never NaN.
  struct Case {
    const char* name;
    double (*fn)(double);
    double x;
    double expected;
  };
  const std::vector<Case> cases = {
      {"arcsec 0.5 as arcsec 1", arcsec, 0.5, 0},
      {"arcsec -0.5 as arcsec -1", arcsec, -0.5, -pi},
      {"arccsc 0.5 as arccsc 1", arccsc, 0.5, pi / 2},
      {"arcsin 1.5 as arcsin 1", arcsin, 1.5, pi / 2},
      {"arcsin -1.5 as arcsin -1", arcsin, -1.5, -pi / 2},
      {"arccos 2 as arccos 1", arccos, 2, 0},
      {"arccos -2 as arccos -1", arccos, -2, pi},
  };
  for (const Case& c : cases) {
    double got = c.fn(c.x);
    EXPECT_EQ(got, c.expected) << c.name << ": want " << g17(c.expected)
                               << " got " << g17(got);
  }
}

// ---------------------------------------------------------------------------
// Unrounded logs

TEST(UnroundedLogs, AgreeWithTheLogarithmsOfCosecantAndSecant) {
  // References: 100000 log10 csc and 100000 log10 sec evaluated to 30
  // digits. Tolerance 1e-8 of a log unit: well above the error of the
  // double computation (about 1e-10 where the cosine is smallest, at 85
  // degrees) and ten thousand times finer than the 0.0001 the table's
  // unrounded values are quoted to.
  struct Case {
    const char* name;
    double (*fn)(double);
    double degrees;
    double expected;
  };
  const std::vector<Case> cases = {
      {"A 30 = 100000 log10 2", agetonA, 30, 30102.999566398119521},
      {"B 30", agetonB, 30, 6246.9368304149976566},
      {"A 45 = 50000 log10 2", agetonA, 45, 15051.499783199059761},
      {"B 45 = 50000 log10 2", agetonB, 45, 15051.499783199059761},
      {"A 85", agetonA, 85, 165.57739825009464071},
      {"B 85", agetonB, 85, 105970.39916698797285},
      {"A 20", agetonA, 20, 46594.831535448277077},
      {"B 20", agetonB, 20, 2701.4183557063534382},
      {"A -30 is the A log of the magnitude of the cosecant", agetonA, -30, 30102.999566398119521},
  };
  for (const Case& c : cases) {
    double got = c.fn(c.degrees);
    EXPECT_NEAR(got, c.expected, 1e-8) << c.name;
  }
}

TEST(UnroundedLogs, AreZeroWhereTheCosecantOrSecantIsOne) {
  // cos 0 and the sine of the double nearest pi/2 are exactly 1.
  EXPECT_EQ(agetonB(0), 0.0);
  EXPECT_EQ(agetonA(90), 0.0);
}

TEST(UnroundedLogs, StayFiniteJustBeyondTheQuadrant) {
  // An uneven increment can snap a table angle just past 90 degrees; the
  // B log there is that of the magnitude of the secant, the A log of
  // 0.003333 degrees: 423528.73189935814 to 30 digits. The cosine near 90
  // degrees carries a relative error near 3e-12, so 1e-5 log units.
  double b = agetonB(90.003333);
  EXPECT_NEAR(b, 423528.73189935814, 1e-5);
  EXPECT_TRUE(std::isfinite(agetonA(90.003333)));
}

// ---------------------------------------------------------------------------
// Snapping to the increment

TEST(SnapToIncrement, MovesTheFractionToTheNearestMultiple) {
  struct Case {
    const char* name;
    double angle;
    double step;
    double expected;
  };
  const std::vector<Case> cases = {
      {"30°00.2' down to 30°00.0'", entered(30, 0.2), halfMinute, 30},
      {"30°00.3' up to 30°00.5'", entered(30, 0.3), halfMinute, 30.008333},
      {"30°00.5' kept to six decimals", entered(30, 0.5), halfMinute, 30.008333},
      {"30°59.8' carries into 31°", entered(30, 59.8), halfMinute, 31},
      {"a whole degree stays", 45, halfMinute, 45},
      {"0 stays", 0, halfMinute, 0},
      // The exact midpoint 0.0041666... lies below 0.00416667; the
      // midpoint rounded to six decimals, 0.004167, lies above it.
      {"just below the six-decimal midpoint stays down", 0.00416667, halfMinute, 0},
      {"at the six-decimal midpoint goes up", 0.004167, halfMinute, 0.008333},
      {"89.9999 goes up to 90", 89.9999, halfMinute, 90},
      {"one-minute step: 30°00.3' down", entered(30, 0.3), oneMinute, 30},
      {"one-minute step: 30°00.6' up", entered(30, 0.6), oneMinute, 30.016667},
      {"two-minute step: 30°03.1' up to 30°04'", entered(30, 3.1), 2 * oneMinute, 30.066667},
      // 0.7' does not divide a degree: the last multiple below 1 is
      // 0.991667 and one step above it is 1.003333.
      {"an uneven step goes past the whole degree", 30.999, 0.7 * oneMinute, 31.003333},
      {"a step of 0 leaves the angle", 30.0123, 0, 30.0123},
      {"a negative step leaves the angle", 30.0123, -halfMinute, 30.0123},
      {"a step that is not a number leaves the angle", 30.0123,
       std::numeric_limits<double>::quiet_NaN(), 30.0123},
  };
  for (const Case& c : cases) {
    double got = snapToIncrement(c.angle, c.step);
    EXPECT_EQ(got, c.expected) << c.name << ": want " << g17(c.expected)
                               << " got " << g17(got);
  }
}

// The snapping as the table first did it: the multiples of the step by
// repeated addition from 0, one turn of the loop for each, the midpoints
// rounded to six decimals. snapToIncrement must give its double exactly.
double snapByLoop(double a, double stepDegrees) {
  if (!(stepDegrees > 0)) return a;
  auto roundToMicro = [](double x) { return std::floor(x * 1000000 + 0.5) / 1000000; };
  double whole = std::trunc(a);
  double fraction = a - whole;
  double nearest = 0;
  for (double i = 0; i <= 1; i += stepDegrees) {
    if (i > fraction) break;
    double midpoint = roundToMicro(stepDegrees / 2 + i);
    nearest = fraction >= midpoint ? i + stepDegrees : i;
  }
  nearest = roundToMicro(nearest);
  return whole + nearest;
}

// The increments the settings take, in minutes: every thousandth of a
// minute up to 0.02', every hundredth up to 1', every tenth up to 60', the
// smallest and largest, and increments drawn at random (log-uniformly) with
// all their digits.
std::vector<double> incrementsToHold() {
  std::vector<double> minutes;
  for (int i = 1; i <= 20; ++i) minutes.push_back(i * 0.001);
  for (int i = 2; i <= 100; ++i) minutes.push_back(i * 0.01);
  for (int i = 10; i <= 600; ++i) minutes.push_back(i * 0.1);
  for (double m : {0.0011, 0.0017, 0.7, 1.3, 7.0, 13.0, 59.999, 60.0}) minutes.push_back(m);
  std::mt19937_64 random(211);
  std::uniform_real_distribution<double> logMinutes(std::log(0.001), std::log(60.0));
  for (int i = 0; i < 150; ++i) minutes.push_back(std::exp(logMinutes(random)));
  return minutes;
}

// For every increment: angles on and one double either side of every
// midpoint and multiple the snapping compares with (for the smallest
// increments every n-th of them, so that the loop of the reference stays
// quick) and random fractions, each under one of whole degrees across the
// quadrant and beyond; and the odd inputs (a negative angle, not a number, an infinity).
TEST(SnapToIncrement, GivesTheDoubleOfTheRepeatedAdditionLoop) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::vector<double> wholeDegrees{0, 1, 37, 89, 90, 179, 269};
  long compared = 0;
  for (double incrementMinutes : incrementsToHold()) {
    const double step = incrementMinutes / 60;
    std::vector<double> multiples;
    for (double i = 0; i <= 1; i += step) multiples.push_back(i);
    // At most about 30 multiples for the finest steps, every one for coarse.
    const std::size_t every = std::max<std::size_t>(1, multiples.size() / 30);
    std::vector<double> fractions;
    for (std::size_t k = 0; k < multiples.size(); k += every) {
      const double midpoint = std::floor((step / 2 + multiples[k]) * 1000000 + 0.5) / 1000000;
      for (double x : {multiples[k], midpoint}) {
        fractions.push_back(x);
        fractions.push_back(std::nextafter(x, 0.0));
        fractions.push_back(std::nextafter(x, 2.0));
      }
    }
    for (int i = 0; i < 20; ++i) fractions.push_back(unit(random));
    for (std::size_t j = 0; j < fractions.size(); ++j) {
      const double f = fractions[j];
      if (!(f >= 0 && f < 1)) continue;
      // Each fraction under one of the whole degrees in turn.
      const double a = wholeDegrees[j % wholeDegrees.size()] + f;
      const double want = snapByLoop(a, step);
      const double got = snapToIncrement(a, step);
      ++compared;
      if (got != want) {
        ADD_FAILURE() << "increment " << g17(incrementMinutes) << "' angle " << g17(a) << ": want "
                      << g17(want) << " got " << g17(got);
        return;
      }
    }
    for (double a : {-0.3, -0.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 1e300}) {
      const double want = snapByLoop(a, step);
      const double got = snapToIncrement(a, step);
      EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want)))
          << "increment " << g17(incrementMinutes) << "' angle " << g17(a) << ": want " << g17(want)
          << " got " << g17(got);
    }
  }
  EXPECT_GT(compared, 50000) << "the grid of angles is not dense";
}

TEST(ToTableAngle, NudgesOnlyExactlyZeroAndNinety) {
  struct Case {
    const char* name;
    double angle;
    double tableAngle;
  };
  const std::vector<Case> cases = {
      {"0 moves to 1e-7", 0, 0.0000001},
      {"0.003 snaps to 0 and moves to 1e-7", 0.003, 0.0000001},
      {"90 moves to 90 - 1e-7", 90, 90 - 0.0000001},
      {"89.9999 snaps to 90 and moves to 90 - 1e-7", 89.9999, 90 - 0.0000001},
      {"180 is not moved", 180, 180},
      {"45.5 stays", 45.5, 45.5},
  };
  for (const Case& c : cases) {
    TableAngle got = toTableAngle(c.angle, TableSettings{});
    EXPECT_EQ(got.tableAngle, c.tableAngle)
        << c.name << ": want " << g17(c.tableAngle) << " got "
        << g17(got.tableAngle);
    EXPECT_EQ(got.unsnappedAngle, c.angle) << c.name << ": the angle before snapping";
  }
}

// ---------------------------------------------------------------------------
// Angle to logs

TEST(ComputeTableLogs, GivesThePublishedTableWithTheDefaultSettings) {
  // Rounded logs as the published third edition prints them; table angles
  // exact where the snapping and the nudge make them exact decimals.
  struct Case {
    const char* name;
    double angle;
    std::string shown;
    TableLogs expected;
  };
  const double nearNinety = 90 - 0.0000001;
  const std::vector<Case> cases = {
      {"0°00'", entered(0, 0), "0°00.0'",
       {.tableAngle = 0.0000001, .unsnappedAngle = 0, .aLog = 875812, .aDecimals = 0,
        .bLog = 0, .bDecimals = 1, .quadrant = 0}},
      {"90°00'", entered(90, 0), "90°00.0'",
       {.tableAngle = nearNinety, .unsnappedAngle = 90, .aLog = 0, .aDecimals = 1,
        .bLog = 875812, .bDecimals = 0, .quadrant = 0}},
      {"180°00' is quadrant 1", entered(180, 0), "180°00.0'",
       {.tableAngle = nearNinety + 90, .unsnappedAngle = 90, .aLog = 875812, .aDecimals = 0,
        .bLog = 0, .bDecimals = 1, .quadrant = 1}},
      {"85°: A below 239 keeps a decimal", entered(85, 0), "85°00.0'",
       {.tableAngle = 85, .unsnappedAngle = 85, .aLog = 165.6, .aDecimals = 1,
        .bLog = 105970, .bDecimals = 0, .quadrant = 0}},
      {"95°: the logs of 5° change places", entered(95, 0), "95°00.0'",
       {.tableAngle = 95, .unsnappedAngle = 5, .aLog = 165.6, .aDecimals = 1,
        .bLog = 105970, .bDecimals = 0, .quadrant = 1}},
      {"45°: 15051.4998 rounds down", entered(45, 0), "45°00.0'",
       {.tableAngle = 45, .unsnappedAngle = 45, .aLog = 15051, .aDecimals = 0,
        .bLog = 15051, .bDecimals = 0, .quadrant = 0}},
      {"200° is quadrant 2 with the logs of 20°", entered(200, 0), "200°00.0'",
       {.tableAngle = 200, .unsnappedAngle = 20, .aLog = 46595, .aDecimals = 0,
        .bLog = 2701, .bDecimals = 0, .quadrant = 2}},
      {"270° is quadrant 2 with the logs of 90°", entered(270, 0), "270°00.0'",
       {.tableAngle = nearNinety + 180, .unsnappedAngle = 90, .aLog = 0, .aDecimals = 1,
        .bLog = 875812, .bDecimals = 0, .quadrant = 2}},
      {"270.004° still snaps to 90° in quadrant 2", 270.004, "270°00.0'",
       {.tableAngle = nearNinety + 180, .unsnappedAngle = 270.004 - 90 - 90, .aLog = 0,
        .aDecimals = 1, .bLog = 875812, .bDecimals = 0, .quadrant = 2}},
      {"-30 degrees and 0 minutes", entered(-30, 0), "30°00.0'",
       {.tableAngle = 30, .unsnappedAngle = 30, .aLog = 30103, .aDecimals = 0,
        .bLog = 6247, .bDecimals = 0, .quadrant = 0}},
      {"-30 degrees and 15 minutes are -29.75", entered(-30, 15), "29°45.0'",
       {.tableAngle = 29.75, .unsnappedAngle = 29.75, .aLog = 30433, .aDecimals = 0,
        .bLog = 6138, .bDecimals = 0, .quadrant = 0}},
      {"30°00.2' snaps down", entered(30, 0.2), "30°00.0'",
       {.tableAngle = 30, .unsnappedAngle = entered(30, 0.2), .aLog = 30103, .aDecimals = 0,
        .bLog = 6247, .bDecimals = 0, .quadrant = 0}},
      {"30°00.3' snaps up", entered(30, 0.3), "30°00.5'",
       {.tableAngle = 30.008333, .unsnappedAngle = entered(30, 0.3), .aLog = 30092,
        .aDecimals = 0, .bLog = 6251, .bDecimals = 0, .quadrant = 0}},
      {"30°59.8' snaps into 31°", entered(30, 59.8), "31°00.0'",
       {.tableAngle = 31, .unsnappedAngle = entered(30, 59.8), .aLog = 28816, .aDecimals = 0,
        .bLog = 6693, .bDecimals = 0, .quadrant = 0}},
  };
  for (const Case& c : cases) {
    TableLogs got = computeTableLogs(c.angle, thirdEditionSettings);
    EXPECT_TRUE(same(got, c.expected))
        << c.name << "\n want " << describe(c.expected) << "\n got  " << describe(got);
    EXPECT_EQ(shownAngle(got.tableAngle), c.shown) << c.name;
  }
}

TEST(ComputeTableLogs, RoundsByTheSettings) {
  // 100000 log10 csc 85° = 165.577398, sec 85° = 105970.399; csc 30° =
  // 30102.999566, sec 30° = 6246.936830 (30-digit references).
  struct Case {
    const char* name;
    double angle;
    TableSettings settings;
    double aLog;
    int aDecimals;
    double bLog;
    int bDecimals;
  };
  const std::vector<Case> cases = {
      {"85° with 6 places, 6 decimals", 85, {halfMinute, 6, 6}, 165.577, 3, 105970, 0},
      {"30° with 6 places, 6 decimals", 30, {halfMinute, 6, 6}, 30103.0, 1, 6246.94, 2},
      {"85° with 9 places, at most 2 decimals", 85, {halfMinute, 9, 2}, 165.58, 2, 105970.4, 2},
      {"95° changes the decimals with the logs", 95, {halfMinute, 6, 6}, 165.577, 3, 105970, 0},
  };
  for (const Case& c : cases) {
    TableLogs got = computeTableLogs(c.angle, c.settings);
    EXPECT_TRUE(got.aLog == c.aLog && got.aDecimals == c.aDecimals && got.bLog == c.bLog &&
                got.bDecimals == c.bDecimals)
        << c.name << "\n want aLog " << g17(c.aLog) << " (" << c.aDecimals
        << ") bLog " << g17(c.bLog) << " (" << c.bDecimals << ")\n got  "
        << describe(got);
  }
}

TEST(ComputeTableLogs, SnapsToTheIncrementOfTheSettings) {
  struct Case {
    const char* name;
    double angle;
    double step;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"one minute: 30°00.3' down", entered(30, 0.3), oneMinute, "30°00.0'"},
      {"one minute: 30°00.6' up", entered(30, 0.6), oneMinute, "30°01.0'"},
      {"one minute above 90°: 120°00.6' up", entered(120, 0.6), oneMinute, "120°01.0'"},
      {"two minutes: 30°03.1' up", entered(30, 3.1), 2 * oneMinute, "30°04.0'"},
      {"five minutes: 30°07.4' down", entered(30, 7.4), 5 * oneMinute, "30°05.0'"},
  };
  for (const Case& c : cases) {
    TableLogs got = computeTableLogs(c.angle, {c.step, 6, 0});
    EXPECT_EQ(shownAngle(got.tableAngle), c.shown) << c.name << "\n got " << describe(got);
  }
}

TEST(ComputeTableLogs, GivesFiniteLogsWhereAnUnevenStepPassesNinety) {
  // With 0.7' the snapped 89.999° is 90.003333°, beyond the quadrant: its A
  // log is that of a cosecant a hair above 1, its B log that of the
  // secant's magnitude, 423528.73 (the A log of 0.003333°).
  TableLogs got = computeTableLogs(89.999, {0.7 * oneMinute, 6, 0});
  TableLogs want{.tableAngle = 89 + 1.003333, .unsnappedAngle = 89.999, .aLog = 0,
                 .aDecimals = 1, .bLog = 423529, .bDecimals = 0, .quadrant = 0};
  EXPECT_TRUE(same(got, want)) << "\n want " << describe(want) << "\n got  " << describe(got);
}

// Magnitudes whose twice-folded angle still lies above 90 degrees are folded
// on. Reference: the table's own logs of the folded angle, which change
// places on every uneven fold, as |csc| and |sec| do every 90 degrees.
class BeyondThreeQuadrants : public ::testing::Test {
 protected:
  struct Case {
    const char* name;
    double angle;
    double folded;
    bool logsChangePlaces;
  };

  static void expectFoldedLike(const Case& c) {
    TableLogs got = computeTableLogs(c.angle, thirdEditionSettings);
    TableLogs want = computeTableLogs(c.folded, thirdEditionSettings);
    if (c.logsChangePlaces) {
      std::swap(want.aLog, want.bLog);
      std::swap(want.aDecimals, want.bDecimals);
    }
    want.quadrant = 2;
    want.tableAngle = std::fabs(c.angle);
    EXPECT_TRUE(same(got, want)) << c.name << "\n want " << describe(want) << "\n got  "
                                 << describe(got);
  }
};

TEST_F(BeyondThreeQuadrants, FoldOnByNinetyDegrees) {
  const std::vector<Case> cases = {
      {"300° folds three times to 30°", 300, 30, true},
      {"-300° is its magnitude", -300, 30, true},
      {"390° folds four times to 30°", 390, 30, false},
      {"450.25° folds five times to 0.25°", 450.25, 0.25, true},
  };
  for (const Case& c : cases) expectFoldedLike(c);
}

TEST_F(BeyondThreeQuadrants, LargeMagnitudesLoseWholeTurnsFirst) {
  const std::vector<Case> cases = {
      {"1000.25° = 2 turns + 280.25°, folded to 10.25°", 1000.25, 10.25, true},
      {"3645.5° = 10 turns + 45.5°", 3645.5, 45.5, false},
  };
  for (const Case& c : cases) expectFoldedLike(c);
}

TEST_F(BeyondThreeQuadrants, HugeMagnitudesEndWithFiniteValues) {
  for (double angle : {1e300, -1.7e308, 123456789.125}) {
    TableLogs got = computeTableLogs(angle, thirdEditionSettings);
    SCOPED_TRACE(g17(angle) + ": " + describe(got));
    EXPECT_EQ(got.quadrant, 2);
    EXPECT_TRUE(std::isfinite(got.tableAngle));
    EXPECT_GE(got.unsnappedAngle, 0);
    EXPECT_LE(got.unsnappedAngle, 90.5);
    // The logs are those of the folded angle, in one order or the other.
    TableLogs folded = computeTableLogs(got.unsnappedAngle, thirdEditionSettings);
    EXPECT_TRUE((got.aLog == folded.aLog && got.bLog == folded.bLog) ||
                (got.aLog == folded.bLog && got.bLog == folded.aLog));
  }
}

TEST(ComputeTableLogs, TakesAnAngleThatIsNotFiniteAsZero) {
  TableLogs zero = computeTableLogs(0, thirdEditionSettings);
  for (double angle : {std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    TableLogs got = computeTableLogs(angle, thirdEditionSettings);
    EXPECT_TRUE(same(got, zero)) << g17(angle) << "\n want " << describe(zero)
                                 << "\n got  " << describe(got);
  }
}

}  // namespace
}  // namespace meridex
