/*
 * Works out the angles of a page's rows and passes each row with its logs to the callback, whose
 * false return ends the listing.
 */
#include "nav/table/TablePage.h"

#include <cmath>

namespace meridex {

double pageDegreeFor(double entered) {
  const double degree = std::trunc(entered);
  // An entry of 120 gives page 59, while 90 keeps its own page.
  return degree > 90 ? 179 - degree : degree;
}

void forEachThirdEditionRow(double pageDegree, const std::function<bool(const ThirdEditionRow&)>& row) {
  const TableSettings settings = thirdEditionSettings;
  // Half minutes are exact in binary, so the sum reaches 30 exactly and the last row is listed.
  for (double rowMinute = 0; rowMinute <= 30; rowMinute += 0.5) {
    const ThirdEditionRow r{rowMinute, computeTableLogs(rowMinute / 60 + pageDegree, settings),
                            computeTableLogs(pageDegree + 0.5 + rowMinute / 60, settings)};
    if (!row(r)) return;
  }
}

void forEachAdjustableRow(double pageDegree, double incrementMinutes, const TableSettings& settings,
                          const std::function<bool(const AdjustableRow&)>& row) {
  const double rowStep = incrementMinutes;
  for (double rowMinute = 0; rowStep > 0 && rowMinute <= 60; rowMinute = rowMinute + rowStep) {
    if (!row(AdjustableRow{rowMinute, computeTableLogs(rowMinute / 60 + pageDegree, settings)})) return;
  }
}

}  // namespace meridex
