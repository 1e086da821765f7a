// The rows of the table pages: which angles a page lists and their logs.
// Pure functions; the printing of the rows is apart.
#pragma once

#include <functional>

#include "nav/table/AgetonLogs.h"

namespace meridex {

// The page degree a page is for, from an entry of 0 to 179: the fraction
// dropped toward zero, above 90 the page of 179 minus it. An entry below 0
// is taken as it stands; the logs of its rows are those of the angles'
// magnitudes.
double pageDegreeFor(double entered);

// One row of the published third-edition page: the logs of pageDegree + m'
// (left) and of pageDegree + 30' + m' (right).
struct ThirdEditionRow {
  double rowMinute = 0;
  TableLogs left;
  TableLogs right;
};

// One row of the adjustable page: the logs of pageDegree + m'.
struct AdjustableRow {
  double rowMinute = 0;
  TableLogs logs;
};

// The 61 rows of a third-edition page, half minutes from 0' to 30', on the
// half-minute grid and by the published rounding whatever the user's
// settings are. `row` is called for each in turn; it returns false to stop
// the listing there.
void forEachThirdEditionRow(double pageDegree, const std::function<bool(const ThirdEditionRow&)>& row);

// The rows of an adjustable page under the given settings: the minutes are
// formed by adding the increment (in minutes) again and again, so the last
// row is the last sum not above 60. An increment that is not above zero
// gives no rows. `row` returns false to stop the listing there.
void forEachAdjustableRow(double pageDegree, double incrementMinutes, const TableSettings& settings,
                          const std::function<bool(const AdjustableRow&)>& row);

}  // namespace meridex
