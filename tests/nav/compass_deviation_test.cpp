// The deviation fit on swings made here from known coefficients and
// noise, the fewer coefficients of a short swing, and the card.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "nav/Angles.h"
#include "nav/compass/Deviation.h"

namespace meridex {
namespace {

const DeviationCoefficients known{0.5, -3.2, 2.1, 0.8, -0.6, 5};

std::vector<SwingPoint> swing(int headings, double noise, unsigned seed) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> error(0, noise);
  std::vector<SwingPoint> points;
  for (int i = 0; i < headings; ++i) {
    const double heading = 360.0 * i / headings + 3.0;
    points.push_back({heading, deviationOn(known, heading) + (noise > 0 ? error(random) : 0)});
  }
  return points;
}

TEST(DeviationFit, CoefficientsComeBackWithinTheNoise) {
  // On n evenly spread headings the least-squares standard error is
  // sigma / sqrt(n) for A and sigma sqrt(2 / n) for B to E: each must be
  // back within four of them.
  struct Case {
    int headings;
    double sigma;
    unsigned seed;
  };
  const Case cases[] = {{8, 0.0, 1}, {8, 0.2, 2}, {24, 0.3, 3}, {36, 0.5, 4}};
  for (const Case& c : cases) {
    const std::vector<SwingPoint> points = swing(c.headings, c.sigma, c.seed);
    const DeviationFit fit = fitDeviation(points);
    ASSERT_EQ(fit.status, DeviationFitStatus::ok);
    EXPECT_TRUE(fit.warnings.empty());
    const DeviationCoefficients& k = fit.coefficients;
    EXPECT_EQ(k.fitted, 5);
    const double n = c.headings;
    const double seA = c.sigma / std::sqrt(n) + 1e-12;
    const double seB = c.sigma * std::sqrt(2 / n) + 1e-12;
    EXPECT_NEAR(k.a, known.a, 4 * seA) << c.headings;
    EXPECT_NEAR(k.b, known.b, 4 * seB) << c.headings;
    EXPECT_NEAR(k.c, known.c, 4 * seB) << c.headings;
    EXPECT_NEAR(k.d, known.d, 4 * seB) << c.headings;
    EXPECT_NEAR(k.e, known.e, 4 * seB) << c.headings;
    // The residuals are the noise less what the fit took of it.
    ASSERT_EQ(fit.residuals.size(), points.size());
    EXPECT_LE(fit.rmsResidual, 2 * c.sigma + 1e-9);
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(fit.residuals[i], points[i].deviation - deviationOn(k, points[i].compassHeading), 1e-12);
    }

    // The card: the headings to steer agree with the true deviation within
    // the fit's error, and each row's magnetic heading is its compass
    // heading with its deviation.
    for (const DeviationCardRow& row : deviationCard(k)) {
      EXPECT_NEAR(row.deviation, deviationOn(known, row.compassHeading), 4 * c.sigma * std::sqrt(5 / n) + 1e-9);
      EXPECT_NEAR(wrap180(row.magneticHeading - row.compassHeading - row.deviation), 0, 1e-9);
    }
  }
}

TEST(DeviationFit, ShortSwingsFitFewerCoefficients) {
  struct Case {
    std::vector<double> headings;
    int fitted;
    double differentHeadings;
  };
  const Case cases[] = {
      {{0, 90, 180, 270}, 3, 4},
      {{0, 120, 240}, 3, 3},
      {{45, 225}, 1, 2},
      {{10}, 1, 1},
      {{30, 30, 30, 30, 30, 30}, 1, 1},  // five or more, but one heading
  };
  for (const Case& c : cases) {
    std::vector<SwingPoint> points;
    for (double h : c.headings) points.push_back({h, deviationOn(known, h)});
    const DeviationFit fit = fitDeviation(points);
    ASSERT_EQ(fit.status, DeviationFitStatus::ok);
    EXPECT_EQ(fit.coefficients.fitted, c.fitted) << c.headings.size();
    ASSERT_EQ(fit.warnings.size(), 1u);
    EXPECT_EQ(fit.warnings[0].code, WarningCode::swingTooFewHeadings);
    EXPECT_EQ(fit.warnings[0].value, c.differentHeadings);
    EXPECT_EQ(fit.warnings[0].second, c.fitted);
    EXPECT_EQ(fit.coefficients.d, 0);
    EXPECT_EQ(fit.coefficients.e, 0);
    if (c.fitted == 1) {
      // A alone is the mean deviation.
      double mean = 0;
      for (const SwingPoint& p : points) mean += p.deviation;
      EXPECT_NEAR(fit.coefficients.a, mean / static_cast<double>(points.size()), 1e-12);
    }
  }
  // On four headings 90 apart sin 2z is 0 and cos 2z is 1, -1, 1, -1,
  // orthogonal to 1, sin z and cos z there: A, B and C come back exactly
  // and the quadrantal deviation is left in the residuals, +-E.
  std::vector<SwingPoint> four;
  for (double h : {0.0, 90.0, 180.0, 270.0}) four.push_back({h, deviationOn(known, h)});
  const DeviationFit fit = fitDeviation(four);
  EXPECT_NEAR(fit.coefficients.b, known.b, 1e-12);
  EXPECT_NEAR(fit.coefficients.c, known.c, 1e-12);
  EXPECT_NEAR(fit.coefficients.a, known.a, 1e-12);
  EXPECT_NEAR(std::fabs(fit.residuals[0]), std::fabs(known.e), 1e-12);
  EXPECT_TRUE(fitDeviation({}).status == DeviationFitStatus::noHeadings);
}

TEST(DeviationFit, CardRunsByFifteenDegrees) {
  const auto card = deviationCard(known);
  for (int i = 0; i < deviationCardRows; ++i) {
    EXPECT_EQ(card[static_cast<std::size_t>(i)].compassHeading, 15.0 * i);
  }
  // On 000 the formula is A + C + E; on 090 A + B - E.
  EXPECT_NEAR(card[0].deviation, known.a + known.c + known.e, 1e-12);
  EXPECT_NEAR(card[6].deviation, known.a + known.b - known.e, 1e-12);
  EXPECT_NEAR(card[0].magneticHeading, wrap360(known.a + known.c + known.e), 1e-12);
}

}  // namespace
}  // namespace meridex
