// The whole table's grid of rows: the minutes of a degree at an increment
// (counted by hand), and the rows in order from 0°00' to 90°00' with the
// logs of the angle each names (A 30° = 100000 log10 2, rounded).
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "nav/table/TableGrid.h"

namespace meridex {
namespace {

TEST(TableGrid, TheMinutesOfADegree) {
  struct Case {
    double incrementMinutes;
    std::size_t rows;
    double last;
  };
  const Case cases[] = {
      {0.5, 120, 59.5},
      {0.1, 600, 59.9},  // decimal minutes, not sums of 0.1
      {7, 9, 56},
      {0.7, 86, 59.5},
      {60, 1, 0},
      {100, 1, 0},
  };
  for (const Case& c : cases) {
    const std::vector<double> minutes = tableGridMinutes(c.incrementMinutes);
    ASSERT_EQ(minutes.size(), c.rows) << c.incrementMinutes;
    EXPECT_EQ(minutes.front(), 0) << c.incrementMinutes;
    EXPECT_EQ(minutes.back(), c.last) << c.incrementMinutes;
  }
  EXPECT_EQ(tableGridMinutes(0.1)[3], 0.3);
  for (const double none : {0.0, -0.5}) EXPECT_TRUE(tableGridMinutes(none).empty()) << none;
}

TEST(TableGrid, EveryRowInOrderToNinety) {
  std::vector<TableGridRow> rows;
  forEachTableGridRow(0.5, thirdEditionSettings, [&](const TableGridRow& row) { rows.push_back(row); });
  ASSERT_EQ(rows.size(), 10801u);
  EXPECT_EQ(rows.front().degrees, 0);
  EXPECT_EQ(rows.front().minutes, 0);
  EXPECT_EQ(rows.back().degrees, 90);
  EXPECT_EQ(rows.back().minutes, 0);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const double before = rows[i - 1].degrees * 60 + rows[i - 1].minutes;
    ASSERT_DOUBLE_EQ(rows[i].degrees * 60 + rows[i].minutes - before, 0.5) << i;
  }
  // 30°00': A = 100000 log10 csc 30° = 100000 log10 2 = 30103 to the
  // published whole number (H.O. 211).
  const TableGridRow& thirty = rows[30 * 120];
  EXPECT_EQ(thirty.degrees, 30);
  EXPECT_EQ(thirty.minutes, 0);
  EXPECT_EQ(thirty.logs.aLog, 30103);
}

}  // namespace
}  // namespace meridex
