// The whole table as a grid of rows, 0°00' to 90°00' at an increment, as
// the table is listed row by row (the CSV dump of `meridex table`).
#pragma once

#include <functional>
#include <vector>

#include "nav/table/AgetonLogs.h"
#include "nav/table/TableSettings.h"

namespace meridex {

// One row of the grid: the angle as whole degrees and minutes, and its logs.
struct TableGridRow {
  int degrees = 0;
  double minutes = 0;
  TableLogs logs;
};

// The minutes of the rows of one degree: 0, the increment, twice the
// increment, ... below 60, each rounded to a millionth of a minute so that
// a decimal increment gives decimal minutes (0.1' gives 59.9', not
// 59.900000000000006'). An increment not above zero gives none.
std::vector<double> tableGridMinutes(double incrementMinutes);

// Every row of the grid in order under the settings: each degree from 0 to
// 89 at the minutes above, then 90°00' (10,801 rows at the half minute).
// `row` is called for each in turn.
//
// Given:
//   incrementMinutes   the increment between rows, minutes of arc
//   settings           the table's increment and rounding for the logs
void forEachTableGridRow(double incrementMinutes, const TableSettings& settings,
                         const std::function<void(const TableGridRow&)>& row);

}  // namespace meridex
