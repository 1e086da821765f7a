// The table used backwards: from an A or B log to the table angle and its
// supplement, and from an A log to the table's own logs of that angle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "nav/table/Lookups.h"
#include "tests/support/AngleText.h"

namespace meridex {
namespace {
using meridex::testing::shownAngle;
using meridex::testing::g17;

constexpr double oneMinute = 1.0 / 60;



// A log, the angle a lookup finds and its supplement, as commands 3 and 4
// show them.
struct Case {
  const char* name;
  double log;
  std::string angle;
  std::string supplement;
};

void expectAngles(TableAngle (*lookup)(double, const TableSettings&), const TableSettings& s,
                  const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TableAngle got = lookup(c.log, s);
    std::string angle = shownAngle(got.tableAngle);
    std::string supplement = shownAngle(180 - got.tableAngle);
    EXPECT_TRUE(angle == c.angle && supplement == c.supplement)
        << c.name << " (log " << g17(c.log) << ")\n want " << c.angle << " or " << c.supplement
        << "\n got  " << angle << " or " << supplement << " (table angle "
        << g17(got.tableAngle) << ", unsnapped " << g17(got.unsnappedAngle) << ")";
  }
}

TEST(TableAngleFromALog, FindsTheAngleAndItsSupplement) {
  expectAngles(tableAngleFromALog, thirdEditionSettings,
               {
                   {"30103", 30103, "30°00.0'", "150°00.0'"},
                   {"15051", 15051, "45°00.0'", "135°00.0'"},
                   {"165.6", 165.6, "85°00.0'", "95°00.0'"},
                   {"100", 100, "86°07.0'", "93°53.0'"},
                   {"1", 1, "89°36.5'", "90°23.5'"},
                   {"875812", 875812, "0°00.0'", "180°00.0'"},
               });
}

TEST(TableAngleFromALog, RaisesACosecantOfOneOrLessToNinetyDegrees) {
  expectAngles(tableAngleFromALog, thirdEditionSettings,
               {
                   {"0", 0, "90°00.0'", "90°00.0'"},
                   {"a negative log", -1, "90°00.0'", "90°00.0'"},
                   {"a very negative log", -1e9, "90°00.0'", "90°00.0'"},
               });
  // The raised cosecant 1.0000000001 is the angle 89.9991897153 degrees
  // (30-digit reference; 1e-9 degrees allows for the cancellation in
  // c*c - 1), which snaps to 90 and is moved to 90 - 1e-7.
  TableAngle got = tableAngleFromALog(0, thirdEditionSettings);
  EXPECT_NEAR(got.unsnappedAngle, 89.9991897153154924, 1e-9);
  EXPECT_EQ(got.tableAngle, 90 - 0.0000001) << g17(got.tableAngle);
}

TEST(TableAngleFromALog, GivesZeroWhereTheCosecantLeavesTheDoubles) {
  // Above an A log of about 15,400,000 the square of the cosecant is
  // infinite, above about 30,800,000 the cosecant itself.
  expectAngles(tableAngleFromALog, thirdEditionSettings,
               {
                   {"10,000,000", 1e7, "0°00.0'", "180°00.0'"},
                   {"square infinite", 2e7, "0°00.0'", "180°00.0'"},
                   {"cosecant infinite", 4e7, "0°00.0'", "180°00.0'"},
                   {"HUGE_VAL", HUGE_VAL, "0°00.0'", "180°00.0'"},
               });
}

TEST(TableAngleFromBLog, FindsTheAngleAndItsSupplement) {
  expectAngles(tableAngleFromBLog, thirdEditionSettings,
               {
                   {"6247", 6247, "30°00.0'", "150°00.0'"},
                   {"105970", 105970, "85°00.0'", "95°00.0'"},
                   {"1", 1, "0°23.5'", "179°36.5'"},
                   {"0: the secant 1", 0, "0°00.0'", "180°00.0'"},
                   {"875812", 875812, "90°00.0'", "90°00.0'"},
               });
  TableAngle zero = tableAngleFromBLog(0, thirdEditionSettings);
  EXPECT_EQ(zero.unsnappedAngle, 0.0);
  EXPECT_EQ(zero.tableAngle, 0.0000001) << g17(zero.tableAngle);
}

TEST(TableAngleFromBLog, AnswersASecantBelowOneAndAnInfiniteOne) {
  // A B log below 0 is taken as 0 (the secant 1, the angle 0); one whose
  // secant or its square is infinite gives 90 degrees.
  expectAngles(tableAngleFromBLog, thirdEditionSettings,
               {
                   {"-1", -1, "0°00.0'", "180°00.0'"},
                   {"-1e9", -1e9, "0°00.0'", "180°00.0'"},
                   {"square infinite", 2e7, "90°00.0'", "90°00.0'"},
                   {"secant infinite", 4e7, "90°00.0'", "90°00.0'"},
                   {"HUGE_VAL", HUGE_VAL, "90°00.0'", "90°00.0'"},
               });
  EXPECT_EQ(tableAngleFromBLog(-1, thirdEditionSettings).unsnappedAngle, 0.0);
}

TEST(Lookups, SnapToTheIncrementOfTheSettings) {
  // A log 1 is 89.6111843 degrees, 89°36.67': to the whole minute 89°37'.
  // B log 1 is 0.3888157 degrees, 0°23.33': to the whole minute 0°23'.
  TableSettings minute{oneMinute, 6, 0};
  expectAngles(tableAngleFromALog, minute, {{"A log 1", 1, "89°37.0'", "90°23.0'"}});
  expectAngles(tableAngleFromBLog, minute, {{"B log 1", 1, "0°23.0'", "179°37.0'"}});
}

TEST(LogToAngle, InvertsTheLogsOfExactIdentities) {
  // 100000 log10 2 is the A log of 30 degrees and the B log of 60. The
  // antilog and the inverse functions each add a unit or so in the last
  // place; 1e-12 degrees is far inside the 0.0083 degrees of an increment.
  const double log2 = 30102.999566398119521;
  EXPECT_NEAR(aLogToAngle(log2), 30, 1e-12);
  EXPECT_NEAR(bLogToAngle(log2), 60, 1e-12);
  // A log 100: 86.1133199142174 degrees (30-digit reference), the angle
  // before snapping.
  EXPECT_NEAR(aLogToAngle(100), 86.1133199142174306, 1e-10);
}

TEST(TableLogsFromALog, GivesTheTablesOwnLogsOfTheAngle) {
  struct LogsCase {
    const char* name;
    double aLog;
    std::string angle;
    double tableAngle;
    double tableALog;
    int aDecimals;
    double tableBLog;
    int bDecimals;
  };
  // 86°07.0' has the A log 99.8277 and the B log 116925.06 (30-digit
  // references), not the 100 that was given.
  const std::vector<LogsCase> cases = {
      {"30103", 30103, "30°00.0'", 30, 30103, 0, 6247, 0},
      {"100", 100, "86°07.0'", 86.116667, 99.8, 1, 116925, 0},
      {"0", 0, "90°00.0'", 90 - 0.0000001, 0, 1, 875812, 0},
      {"875812", 875812, "0°00.0'", 0.0000001, 875812, 0, 0, 1},
  };
  for (const LogsCase& c : cases) {
    TableLogs got = tableLogsFromALog(c.aLog, thirdEditionSettings);
    EXPECT_TRUE(shownAngle(got.tableAngle) == c.angle && got.tableAngle == c.tableAngle &&
                got.aLog == c.tableALog && got.aDecimals == c.aDecimals &&
                got.bLog == c.tableBLog && got.bDecimals == c.bDecimals && got.quadrant == 0)
        << c.name << "\n want " << c.angle << " (" << g17(c.tableAngle) << ") A "
        << g17(c.tableALog) << " (" << c.aDecimals << ") B " << g17(c.tableBLog) << " ("
        << c.bDecimals << ") quadrant 0\n got  " << shownAngle(got.tableAngle) << " ("
        << g17(got.tableAngle) << ") A " << g17(got.aLog) << " (" << got.aDecimals << ") B "
        << g17(got.bLog) << " (" << got.bDecimals << ") quadrant " << got.quadrant;
    EXPECT_EQ(got.unsnappedAngle, aLogToAngle(c.aLog)) << c.name << ": the angle before snapping";
  }
}

}  // namespace
}  // namespace meridex
