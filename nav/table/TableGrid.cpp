/*
 * Lists the table row by row: the minutes of one degree are worked out once, then reused for each
 * degree as its logs are computed and handed to the callback.
 */
#include "nav/table/TableGrid.h"

#include <cmath>

namespace meridex {

namespace {
constexpr double minutesPerDegree = 60;
constexpr double millionths = 1000000;
constexpr int quadrantDegrees = 90;
}  // namespace

std::vector<double> tableGridMinutes(double incrementMinutes) {
  std::vector<double> minutes;
  if (!(incrementMinutes > 0)) return minutes;
  for (long k = 0;; ++k) {
    // Multiplying by k instead of summing keeps errors from piling up; the rounding also lifts a
    // product just under 60 to 60, so no extra row slips in.
    const double m = std::floor(static_cast<double>(k) * incrementMinutes * millionths + 0.5) / millionths;
    if (m >= minutesPerDegree) break;
    minutes.push_back(m);
  }
  return minutes;
}

void forEachTableGridRow(double incrementMinutes, const TableSettings& settings,
                         const std::function<void(const TableGridRow&)>& row) {
  const auto at = [&](int degrees, double minutes) {
    row(TableGridRow{degrees, minutes, computeTableLogs(degrees + minutes / minutesPerDegree, settings)});
  };
  const std::vector<double> rowMinutes = tableGridMinutes(incrementMinutes);
  for (int degrees = 0; degrees < quadrantDegrees; ++degrees) {
    for (const double minutes : rowMinutes) at(degrees, minutes);
  }
  at(quadrantDegrees, 0);
}

}  // namespace meridex
