// The published table read forwards and backwards: every half-minute row
// from 0° to 180°, its rounded A and B logs looked up again, must give back
// the row's table angle or its supplement, unless the rounded log is shared
// with neighbouring rows and so no longer tells them apart.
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

constexpr int rowsPerDegree = 120;  // half minutes
constexpr int lastRow = 180 * rowsPerDegree;

// Tenths of a minute of an angle as the table shows it: the fraction of a
// degree rounded half up to a tenth of a minute, 60.0' carried.
long long shownTenths(double angle) {
  double d = std::fabs(angle);
  double whole = std::floor(d);
  return static_cast<long long>(whole) * 600 +
         static_cast<long long>(std::floor((d - whole) * 600 + 0.5));
}


// The half-minute row an angle is shown as, or -1 when it is shown between
// rows.
int rowOf(double angle) {
  long long tenths = shownTenths(angle);
  return tenths % 5 == 0 ? static_cast<int>(tenths / 5) : -1;
}

struct Row {
  double angle = 0;  // as command 2 forms it from degrees and minutes
  TableLogs logs;
};

class PublishedTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rows_ = new std::vector<Row>(lastRow + 1);
    for (int k = 0; k <= lastRow; ++k) {
      double degrees = k / rowsPerDegree;
      double minutes = (k % rowsPerDegree) * 0.5;
      Row& row = (*rows_)[k];
      row.angle = minutes / 60 + degrees;
      row.logs = computeTableLogs(row.angle, thirdEditionSettings);
    }
  }
  static void TearDownTestSuite() {
    delete rows_;
    rows_ = nullptr;
  }

  static const std::vector<Row>& rows() { return *rows_; }

  // Whether the rounded log of row `k` (taken by `column`) is the same on
  // every row from k to `other`: the log then cannot tell them apart.
  static bool sameLogAllTheWay(int k, int other, double (*column)(const TableLogs&)) {
    if (other < 0) return false;
    int step = other > k ? 1 : -1;
    for (int j = k; j != other; j += step) {
      if (column(rows()[j + step].logs) != column(rows()[k].logs)) return false;
    }
    return true;
  }

  // Looks each row's log up again and lists the rows that come back as
  // neither the row nor its supplement nor a row that shares its log.
  static std::string mismatches(TableAngle (*lookup)(double, const TableSettings&),
                                double (*column)(const TableLogs&)) {
    std::string report;
    int failures = 0;
    for (int k = 0; k <= lastRow; ++k) {
      double log = column(rows()[k].logs);
      double found = lookup(log, thirdEditionSettings).tableAngle;
      int direct = rowOf(found);
      int supplement = rowOf(180 - found);
      if (direct == k || supplement == k) continue;
      if (sameLogAllTheWay(k, direct, column) || sameLogAllTheWay(k, supplement, column)) continue;
      if (++failures <= 20) {
        char line[200];
        std::snprintf(line, sizeof line, "\n row %s log %.17g: found %s or %s", 
                      shownAngle(rows()[k].logs.tableAngle).c_str(), log, shownAngle(found).c_str(),
                      shownAngle(180 - found).c_str());
        report += line;
      }
    }
    if (failures > 20) report += "\n and " + std::to_string(failures - 20) + " more rows";
    return report;
  }

 private:
  static std::vector<Row>* rows_;
};

std::vector<Row>* PublishedTable::rows_ = nullptr;

double aColumn(const TableLogs& logs) { return logs.aLog; }
double bColumn(const TableLogs& logs) { return logs.bLog; }

TEST_F(PublishedTable, EveryRowIsShownOnItsHalfMinute) {
  for (int k = 0; k <= lastRow; ++k) {
    const TableLogs& logs = rows()[k].logs;
    ASSERT_EQ(rowOf(logs.tableAngle), k)
        << "row " << k << " (" << rows()[k].angle << "°) shown as " << shownAngle(logs.tableAngle);
    ASSERT_TRUE(std::isfinite(logs.aLog) && std::isfinite(logs.bLog)) << "row " << k;
  }
}

TEST_F(PublishedTable, ALogsLeadBackToTheirRows) {
  std::string report = mismatches(tableAngleFromALog, aColumn);
  EXPECT_TRUE(report.empty()) << "A logs that lead to another row:" << report;
}

TEST_F(PublishedTable, BLogsLeadBackToTheirRows) {
  std::string report = mismatches(tableAngleFromBLog, bColumn);
  EXPECT_TRUE(report.empty()) << "B logs that lead to another row:" << report;
}

}  // namespace
}  // namespace meridex
