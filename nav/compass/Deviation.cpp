/*
 * Fits a curve of up to five terms to the deviations of a swing by least squares, and evaluates it
 * on a heading. The same terms build the normal equations, the residuals and the card, so the fit
 * and its use keep one form. The fit tries five coefficients, then three, then one, and keeps the
 * first system that can be solved. Coefficients left out stay 0, so evaluating the curve needs no
 * special case.
 */
#include "nav/compass/Deviation.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"

namespace meridex {

namespace {

// The terms of the formula on a heading: 1, sin z, cos z, sin 2z, cos 2z.
std::array<double, 5> terms(double compassHeading) {
  const double z = compassHeading / degreesPerRadian;
  return {1, std::sin(z), std::cos(z), std::sin(2 * z), std::cos(2 * z)};
}

// Solves the normal equations for the first `n` terms; false when they are
// singular.
bool solve(std::span<const SwingPoint> points, int n, std::array<double, 5>& x) {
  // Column n holds the right-hand side: for n = 3 that is column 3, and the rest of the array goes
  // unused.
  double m[5][6] = {};
  for (const SwingPoint& p : points) {
    const std::array<double, 5> t = terms(p.compassHeading);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) m[i][j] += t[i] * t[j];
      m[i][n] += t[i] * p.deviation;
    }
  }
  // A pivot this small against the equations' scale (the points' number)
  // is a singular system.
  const double tiny = 1e-9 * static_cast<double>(points.size());
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row) {
      if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
    }
    // The negated comparison makes a NaN pivot count as singular too. x is still untouched here,
    // as it is written only in the back substitution.
    if (!(std::fabs(m[pivot][col]) > tiny)) return false;
    if (pivot != col) {
      for (int j = 0; j <= n; ++j) std::swap(m[col][j], m[pivot][j]);
    }
    for (int row = col + 1; row < n; ++row) {
      const double f = m[row][col] / m[col][col];
      for (int j = col; j <= n; ++j) m[row][j] -= f * m[col][j];
    }
  }
  for (int i = n - 1; i >= 0; --i) {
    double s = m[i][n];
    for (int j = i + 1; j < n; ++j) s -= m[i][j] * x[static_cast<std::size_t>(j)];
    x[static_cast<std::size_t>(i)] = s / m[i][i];
  }
  return true;
}

// The number of different headings (to 0.05 degree) of the swing.
int differentHeadings(std::span<const SwingPoint> points) {
  std::vector<long long> tenths;
  // The remainder is taken after rounding, so 359.96 rounds to 3600 and becomes 0, the same
  // heading as 000.
  for (const SwingPoint& p : points) tenths.push_back(std::llround(wrap360(p.compassHeading) * 10) % 3600);
  std::sort(tenths.begin(), tenths.end());
  return static_cast<int>(std::unique(tenths.begin(), tenths.end()) - tenths.begin());
}

}  // namespace

double deviationOn(const DeviationCoefficients& k, double compassHeading) {
  const std::array<double, 5> t = terms(compassHeading);
  return k.a * t[0] + k.b * t[1] + k.c * t[2] + k.d * t[3] + k.e * t[4];
}

DeviationFit fitDeviation(std::span<const SwingPoint> points) {
  DeviationFit fit;
  if (points.empty()) {
    fit.status = DeviationFitStatus::noHeadings;
    return fit;
  }
  std::array<double, 5> x{};
  int fitted = 0;
  // Two points with deviations 2 and 4 skip 5 and 3; the single term gives A = 3, their mean, with
  // residuals -1 and 1 and a root mean square of 1.
  for (const int n : {5, 3, 1}) {
    if (static_cast<int>(points.size()) < n) continue;
    x = {};
    if (solve(points, n, x)) {
      fitted = n;
      break;
    }
  }
  DeviationCoefficients& k = fit.coefficients;
  k = {x[0], x[1], x[2], x[3], x[4], fitted};
  if (fitted < 5) {
    fit.warnings.push_back({WarningCode::swingTooFewHeadings, static_cast<double>(differentHeadings(points)),
                            static_cast<double>(fitted)});
  }
  double squares = 0;
  for (const SwingPoint& p : points) {
    const double residual = p.deviation - deviationOn(k, p.compassHeading);
    fit.residuals.push_back(residual);
    squares += residual * residual;
  }
  fit.rmsResidual = std::sqrt(squares / static_cast<double>(points.size()));
  return fit;
}

std::array<DeviationCardRow, deviationCardRows> deviationCard(const DeviationCoefficients& k) {
  std::array<DeviationCardRow, deviationCardRows> card{};
  for (int i = 0; i < deviationCardRows; ++i) {
    const double heading = 15.0 * i;
    const double deviation = deviationOn(k, heading);
    // The sum can pass north: heading 345 with deviation 20 makes good 5.
    card[static_cast<std::size_t>(i)] = {heading, deviation, wrap360(heading + deviation)};
  }
  return card;
}

}  // namespace meridex
