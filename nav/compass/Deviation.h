#pragma once
// The deviation of a magnetic compass from a swing: the coefficients of
// the classical formula fitted by least squares to the deviations found on
// several headings, and the deviation card they give. Pure functions;
// degrees, a deviation east positive.

#include <array>
#include <span>
#include <vector>

#include "nav/Warning.h"

namespace meridex {

// delta = A + B sin z + C cos z + D sin 2z + E cos 2z, z the compass
// heading: A the constant deviation, B and C the semicircular, D and E the
// quadrantal. fitted tells how many were fitted (5, 3: A B C, or 1: A);
// the others are 0.
struct DeviationCoefficients {
  double a = 0;
  double b = 0;
  double c = 0;
  double d = 0;
  double e = 0;
  int fitted = 0;
};

// The deviation the coefficients give on a compass heading.
double deviationOn(const DeviationCoefficients& k, double compassHeading);

// One heading of a swing: the compass heading and the deviation found on it.
struct SwingPoint {
  double compassHeading = 0;
  double deviation = 0;
};

enum class DeviationFitStatus {
  ok,
  noHeadings,  // nothing to fit
};

// The fit: the coefficients, each point's residual (observed less fitted,
// in the points' order) and their root mean square, and the warning when
// fewer than five coefficients could be fitted.
struct DeviationFit {
  DeviationFitStatus status = DeviationFitStatus::ok;
  DeviationCoefficients coefficients;
  std::vector<double> residuals;
  double rmsResidual = 0;
  Warnings warnings;
};

// Given the swing's points, the least-squares coefficients.
//
// Notes:
//   The normal equations are solved by Gaussian elimination with partial
//   pivoting. All five coefficients need five headings whose sines and
//   cosines of z and 2z are independent (five different headings do); with
//   fewer, or headings that leave the equations singular, A, B and C are
//   fitted (three different headings), else A alone, and the warning
//   swingTooFewHeadings says so with the number of different headings.
DeviationFit fitDeviation(std::span<const SwingPoint> points);

// One row of the deviation card: the compass heading, the deviation on it
// and the magnetic heading it makes good (compass heading + deviation).
struct DeviationCardRow {
  double compassHeading = 0;
  double deviation = 0;
  double magneticHeading = 0;
};

// The card: compass headings 000 to 345 by 15 degrees.
inline constexpr int deviationCardRows = 24;
std::array<DeviationCardRow, deviationCardRows> deviationCard(const DeviationCoefficients& k);

}  // namespace meridex
