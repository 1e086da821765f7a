// The fix by least squares, checked against positions the test knows: the
// sights are made here from a chosen true position (or track) by spherical
// trigonometry of unit vectors, the vessel is run here by mid-latitude
// sailing, and the fix must come back to the truth. The table's own error is
// measured here from Ageton's solution against the same vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "nav/fix/Fix.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/SightEntry.h"

namespace meridex {
namespace {

constexpr double rad = 3.14159265358979323846 / 180;

struct Vec {
  double x, y, z;
};
Vec unit(double lat, double lon) {
  return {std::cos(lat * rad) * std::cos(lon * rad), std::cos(lat * rad) * std::sin(lon * rad),
          std::sin(lat * rad)};
}
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The true altitude of a body (its GHA and declination) from a position:
// 90 degrees less the angle between the zenith and the body's direction.
double trueAltitude(GeoPoint p, double gha, double dec) {
  return std::asin(dot(unit(p.lat, p.lon), unit(dec, -gha))) / rad;
}

// The body's geographical position for a chosen altitude and azimuth from
// a position: the point (90 - h) of arc away along the azimuth.
FixSight bodyAt(GeoPoint p, double altitude, double azimuth, double timeSeconds) {
  const double d = (90 - altitude) * rad;
  const double lat = p.lat * rad;
  const double z = azimuth * rad;
  const double gpLat = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(z));
  const double gpLon =
      p.lon * rad + std::atan2(std::sin(z) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat) * std::sin(gpLat));
  FixSight s;
  s.timeSeconds = timeSeconds;
  s.declination = gpLat / rad;
  s.greenwichHourAngle = std::fmod(720 - gpLon / rad, 360);
  s.ho = trueAltitude(p, s.greenwichHourAngle, s.declination);
  return s;
}

// The vessel run by mid-latitude sailing (a different sailing from the
// code's Mercator one; over tens of miles they agree to well under 0.001
// miles).
GeoPoint sail(GeoPoint p, double course, double miles) {
  const double dLat = miles * std::cos(course * rad) / 60;
  const double mid = (p.lat + dLat / 2) * rad;
  return {p.lat + dLat, p.lon + miles * std::sin(course * rad) / 60 / std::cos(mid)};
}

// Miles between two positions a few miles apart (plane sailing).
double milesApart(GeoPoint a, GeoPoint b) {
  const double mid = (a.lat + b.lat) / 2 * rad;
  return std::hypot((b.lat - a.lat) * 60, (b.lon - a.lon) * 60 * std::cos(mid));
}

// The table's own error for a body about a position: the largest
// difference in miles between Ageton's Hc with the table's logs and the
// true altitude, over positions within a mile of it (the assumed positions
// the table works from lie there).
double tableErrorMiles(GeoPoint p, const FixSight& s) {
  double worst = 0;
  for (double dn = -1; dn <= 1; dn += 0.25) {
    for (double de = -1; de <= 1; de += 0.25) {
      const GeoPoint q{p.lat + dn / 60, p.lon + de / 60};
      const Sight sight = interceptSight({std::fabs(q.lat), 0, q.lat < 0 ? "S" : "N"},
                                         {std::fabs(s.declination), 0, s.declination < 0 ? "S" : "N"}, {0, 0, "+"},
                                         {s.greenwichHourAngle, 0}, {std::fabs(q.lon), 0, q.lon < 0 ? "W" : "E"});
      const AgetonSolution a = solveAgeton(sight, thirdEditionSettings, {});
      const double hc = a.hcBelow ? -a.hc : a.hc;
      worst = std::fmax(worst, std::fabs(hc - trueAltitude(q, s.greenwichHourAngle, s.declination)) * 60);
    }
  }
  return worst;
}

// A round of sights and where the vessel truly was at the fix time.
struct Round {
  std::string name;
  GeoPoint truthAtFix;
  double course;
  double speedKnots;
  // Each body's altitude and azimuth from the truth at the sight's time,
  // and that time in hours from the fix.
  struct Body {
    double altitude, azimuth, hours;
  };
  std::vector<Body> bodies;
  // Where the DR stands at the fix time, from the truth.
  double drBearing, drMiles;
};

FixRequest requestFor(const Round& r, ReductionMethod method) {
  FixRequest q;
  q.method = method;
  q.course = r.course;
  q.speedKnots = r.speedKnots;
  q.fixTimeSeconds = 7200;
  q.drTimeSeconds = 7200;
  q.dr = sail(r.truthAtFix, r.drBearing, r.drMiles);
  for (const Round::Body& b : r.bodies) {
    const GeoPoint there = sail(r.truthAtFix, r.course, r.speedKnots * b.hours);
    q.sights.push_back(bodyAt(there, b.altitude, b.azimuth, 7200 + b.hours * 3600));
  }
  return q;
}

const std::vector<Round>& rounds() {
  static const std::vector<Round> all = {
      {"four stars at evening twilight, stopped", {41.5, -52.25}, 0, 0,
       {{32, 25, 0}, {47, 118, 0}, {21, 206, 0}, {55, 297, 0}}, 40, 12},
      {"three stars in the south, stopped", {-33.8, 151.4}, 0, 0, {{28, 75, 0}, {61, 190, 0}, {40, 312, 0}}, 200, 7},
      {"two stars at right angles, stopped", {10.2, -30.6}, 0, 0, {{45, 30, 0}, {38, 120, 0}}, 300, 15},
      {"Sun morning, noon and afternoon, running 065 at 12 knots", {38.9, -70.3}, 65, 12,
       {{30, 110, -4}, {62, 180, -1.5}, {40, 245, 0}}, 150, 9},
      {"four stars over an hour, running 210 at 20 knots", {-12.4, 88.1}, 210, 20,
       {{35, 10, -1}, {50, 100, -0.7}, {25, 170, -0.3}, {44, 280, 0}}, 75, 18},
      {"near the date line, running 090 at 15 knots", {52.3, 179.95}, 90, 15,
       {{30, 40, -0.5}, {45, 150, -0.25}, {38, 260, 0}}, 250, 5},
  };
  return all;
}

TEST(Fix, DirectReductionReturnsToTheTruth) {
  // Direct trigonometry reduces without error: within 0.1 mile of the truth.
  constexpr double toleranceMiles = 0.1;
  for (const Round& r : rounds()) {
    const FixResult f = computeFix(requestFor(r, ReductionMethod::direct));
    EXPECT_EQ(f.status, FixStatus::fix) << r.name;
    EXPECT_LE(milesApart(f.position, r.truthAtFix), toleranceMiles)
        << r.name << ": fix " << f.position.lat << " " << f.position.lon;
    // The step is Newton's for the intercepts: from a DR within 20 miles
    // the estimate settles to 0.01 mile in a few reductions.
    EXPECT_LE(f.iterations, 5) << r.name;
    for (const FixLine& line : f.lines) EXPECT_LE(std::fabs(line.residualMiles), toleranceMiles) << r.name;
  }
}

TEST(Fix, TableReductionWithinTheTablesOwnError) {
  // Each line carries the table's error e_i at most; the least-squares
  // fix then lies within |e| / sqrt(smallest eigenvalue of the normal
  // matrix) of the truth, |e| <= sqrt(n) max e_i. Plus the 0.01 mile the
  // estimate may still move.
  for (const Round& r : rounds()) {
    const FixRequest q = requestFor(r, ReductionMethod::table);
    double worst = 0;
    double a = 0, b = 0, c = 0;
    for (std::size_t i = 0; i < q.sights.size(); ++i) {
      const GeoPoint there = sail(r.truthAtFix, r.course, r.speedKnots * r.bodies[i].hours);
      worst = std::fmax(worst, tableErrorMiles(there, q.sights[i]));
      const double z = r.bodies[i].azimuth * rad;
      a += std::cos(z) * std::cos(z);
      b += std::sin(z) * std::cos(z);
      c += std::sin(z) * std::sin(z);
    }
    const double largest = (a + c + std::hypot(a - c, 2 * b)) / 2;
    const double smallest = (a * c - b * b) / largest;
    const double bound = std::sqrt(static_cast<double>(q.sights.size())) * worst / std::sqrt(smallest) + 0.01;
    const FixResult f = computeFix(q);
    EXPECT_EQ(f.status, FixStatus::fix) << r.name;
    EXPECT_LE(milesApart(f.position, r.truthAtFix), bound)
        << r.name << ": table error " << worst << " miles, fix " << f.position.lat << " " << f.position.lon;
  }
}

TEST(Fix, TableFixesSettleOnACycleWithinTheTablesError) {
  // The table's Hc steps as the assumed position moves from one table
  // angle to the next, so the estimate may go round a cycle instead of
  // settling on one position. Over rounds of three to five bodies all
  // round the sky, from a seeded generator, every table fix settles, and
  // the cycle stays inside the bound of the table's error.
  std::mt19937 random(20261224);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int k = 0; k < 40; ++k) {
    Round r;
    r.name = "round " + std::to_string(k);
    r.truthAtFix = {unit(random) * 120 - 60, unit(random) * 360 - 180};
    r.course = unit(random) * 360;
    r.speedKnots = unit(random) * 15;
    const int n = 3 + k % 3;
    const double first = unit(random) * 360;
    for (int i = 0; i < n; ++i) {
      r.bodies.push_back({15 + unit(random) * 60, first + i * 360.0 / n + unit(random) * 30, -unit(random)});
    }
    r.drBearing = unit(random) * 360;
    r.drMiles = unit(random) * 20;
    const FixRequest q = requestFor(r, ReductionMethod::table);
    double worst = 0;
    for (std::size_t i = 0; i < q.sights.size(); ++i) {
      worst = std::fmax(worst, tableErrorMiles(sail(r.truthAtFix, r.course, r.speedKnots * r.bodies[i].hours),
                                               q.sights[i]));
    }
    const FixResult f = computeFix(q);
    EXPECT_EQ(f.status, FixStatus::fix) << r.name;
    // Each estimate of the cycle is a least-squares fix of lines each off
    // by the table's error at most: within sqrt(n) e / sqrt(lambda) of the
    // truth, lambda >= n / 4 for these spreads of azimuth.
    EXPECT_LE(f.cycleMiles, 2 * worst * 2 + 0.01) << r.name;
  }
}

TEST(Fix, LinesAsPlottedFromTheDrRunToEachSight) {
  // Each line's intercept and azimuth are those from the DR at the sight's
  // time, and its foot lies on the circle of position (direct reduction).
  const Round& r = rounds()[3];
  const FixRequest q = requestFor(r, ReductionMethod::direct);
  const FixResult f = computeFix(q);
  ASSERT_EQ(f.lines.size(), q.sights.size());
  for (std::size_t i = 0; i < q.sights.size(); ++i) {
    const FixLine& line = f.lines[i];
    const FixSight& s = q.sights[i];
    const double hours = (q.fixTimeSeconds - s.timeSeconds) / 3600;
    const GeoPoint drThen = sail(q.dr, r.course, -r.speedKnots * hours);
    EXPECT_LE(milesApart(line.from, drThen), 0.001) << i;
    const double p = (s.ho - trueAltitude(drThen, s.greenwichHourAngle, s.declination)) * 60;
    // Hc - Ho: negative toward.
    EXPECT_NEAR(line.interceptMiles, -p, 0.001) << i;
    EXPECT_EQ(line.toward, p > 0) << i;
    // The foot: on the circle of position to a hundredth of a mile (the
    // circle curves away from its tangent by d^2 / 2R, R its radius).
    EXPECT_NEAR(trueAltitude(line.foot, s.greenwichHourAngle, s.declination), s.ho, 0.01 / 60) << i;
    // The line the fix came from: here, with exact sights, through the
    // fix itself, on the circle of position at the sight's time and run
    // with the vessel to the fix time.
    EXPECT_NEAR(trueAltitude(line.lineThen, s.greenwichHourAngle, s.declination), s.ho, 0.01 / 60) << i;
    EXPECT_NEAR(milesApart(line.lineAtFix, sail(line.lineThen, r.course, r.speedKnots * hours)), 0, 0.001) << i;
    EXPECT_LE(milesApart(line.lineAtFix, f.position), 0.01) << i;
    EXPECT_NEAR(line.fixZn, r.bodies[i].azimuth, 0.01) << i;
  }
}

TEST(Fix, ParallelLinesGiveNoFix) {
  // Bodies east and west of the truth, or two on nearly the same azimuth:
  // the lines run the same way and cannot cross. The estimated position is
  // on the lines; for lines running north and south, at the DR's latitude.
  struct Case {
    const char* name;
    double azimuth1, azimuth2;
    bool northSouth;
  };
  const Case cases[] = {{"opposite azimuths", 90, 270, true}, {"the same azimuth", 90, 90.5, false}};
  for (const Case& c : cases) {
    const Round r{c.name, {20, -40}, 0, 0, {{40, c.azimuth1, 0}, {30, c.azimuth2, 0}}, 30, 10};
    const FixRequest q = requestFor(r, ReductionMethod::direct);
    const FixResult f = computeFix(q);
    EXPECT_EQ(f.status, FixStatus::noFix) << c.name;
    EXPECT_EQ(f.reason, FixReason::parallelLines) << c.name;
    EXPECT_FALSE(f.ellipse.has_value()) << c.name;
    EXPECT_EQ(f.lines.size(), 2u) << c.name;
    for (const FixSight& s : q.sights) {
      EXPECT_NEAR(trueAltitude(f.position, s.greenwichHourAngle, s.declination), s.ho, 0.05 / 60) << c.name;
    }
    if (c.northSouth) {
      EXPECT_NEAR(f.position.lat, q.dr.lat, 0.02 / 60) << c.name;
    }
  }
}

TEST(Fix, OneSightGivesItsLineAndTheEstimatedPosition) {
  // The EP: on the circle of position, from the DR along the azimuth.
  const Round r{"one star", {-5, 100}, 0, 0, {{50, 140, 0}}, 10, 8};
  const FixRequest q = requestFor(r, ReductionMethod::direct);
  const FixResult f = computeFix(q);
  EXPECT_EQ(f.status, FixStatus::line);
  ASSERT_EQ(f.lines.size(), 1u);
  const FixSight& s = q.sights[0];
  EXPECT_NEAR(trueAltitude(f.position, s.greenwichHourAngle, s.declination), s.ho, 0.01 / 60);
  const double bearing = f.fromDr.bearing;
  const double zn = f.lines[0].zn;
  const double off = std::fabs(std::remainder(bearing - (f.lines[0].toward ? zn : zn + 180), 360.0));
  EXPECT_LE(off, 0.5) << "bearing from the DR " << bearing << ", Zn " << zn;
  EXPECT_NEAR(f.fromDr.distanceMiles, std::fabs(f.lines[0].interceptMiles), 0.05);
  EXPECT_FALSE(f.ellipse.has_value());
}

TEST(Fix, SymmetricThreeStarsHaveACircleOfError) {
  // Three lines 120 degrees apart, each 0.5 mile away from the truth: the
  // fix is the middle of the cocked hat (the truth), every residual 0.5,
  // sigma = sqrt(3 * 0.25 / (3 - 2)), and with A = C = 3/2, B = 0 both
  // semi-axes sigma / sqrt(3/2) = 0.5 sqrt 2; the hat is equilateral with
  // its inscribed circle of radius 0.5, sides 2 sqrt 3 * 0.5.
  const GeoPoint truth{30, -20};
  FixRequest q;
  q.method = ReductionMethod::direct;
  q.dr = sail(truth, 45, 5);
  for (double z : {10.0, 130.0, 250.0}) {
    FixSight s = bodyAt(truth, 35, z, 0);
    s.ho -= 0.5 / 60;
    q.sights.push_back(s);
  }
  const FixResult f = computeFix(q);
  ASSERT_EQ(f.status, FixStatus::fix);
  EXPECT_LE(milesApart(f.position, truth), 0.01);
  ASSERT_TRUE(f.ellipse.has_value());
  EXPECT_NEAR(f.sigmaMinutes, std::sqrt(0.75), 0.002);
  EXPECT_NEAR(f.ellipse->majorMiles, 0.5 * std::sqrt(2.0), 0.002);
  EXPECT_NEAR(f.ellipse->minorMiles, 0.5 * std::sqrt(2.0), 0.002);
  ASSERT_TRUE(f.cockedHatMiles.has_value());
  EXPECT_NEAR(*f.cockedHatMiles, std::sqrt(3.0), 0.005);
  for (const FixLine& line : f.lines) EXPECT_NEAR(line.residualMiles, -0.5, 0.005);
}

TEST(Fix, TwoLinesTakeTheAssumedSigma) {
  // Two lines cutting at x: the semi-axes are sigma / (sqrt 2 sin(x/2)) and
  // sigma / (sqrt 2 cos(x/2)), the major along the bisector of the acute
  // angle between the lines (the mean azimuth turned 90 degrees).
  struct Case {
    double z1, z2;
    double sigma;
    double orientation;
  };
  const Case cases[] = {{0, 90, 1.5, -1}, {0, 30, 1.0, 105}, {200, 260, 0.7, 140}};
  for (const Case& c : cases) {
    const GeoPoint truth{48, 5};
    FixRequest q;
    q.method = ReductionMethod::direct;
    q.dr = sail(truth, 100, 4);
    q.assumedSigmaMinutes = c.sigma;
    q.sights = {bodyAt(truth, 40, c.z1, 0), bodyAt(truth, 30, c.z2, 0)};
    const FixResult f = computeFix(q);
    ASSERT_EQ(f.status, FixStatus::fix);
    ASSERT_TRUE(f.ellipse.has_value());
    EXPECT_FALSE(f.sigmaFromResiduals);
    EXPECT_DOUBLE_EQ(f.sigmaMinutes, c.sigma);
    const double half = (c.z2 - c.z1) / 2 * rad;
    // The azimuths at the fix differ from the chosen ones by the fix's
    // error only: a thousandth of a mile here.
    EXPECT_NEAR(f.ellipse->majorMiles, c.sigma / (std::sqrt(2.0) * std::sin(half)), 1e-4) << c.z2;
    EXPECT_NEAR(f.ellipse->minorMiles, c.sigma / (std::sqrt(2.0) * std::cos(half)), 1e-4) << c.z2;
    if (c.orientation >= 0) {
      EXPECT_NEAR(f.ellipse->orientation, c.orientation, 0.01) << c.z2;
    }
    EXPECT_FALSE(f.cockedHatMiles.has_value());
  }
}

TEST(Fix, NoSightsOrNoNumbers) {
  FixRequest q;
  EXPECT_EQ(computeFix(q).status, FixStatus::noFix);
  EXPECT_EQ(computeFix(q).reason, FixReason::noSights);
  q.sights = {bodyAt({0, 0}, 40, 0, 0), bodyAt({0, 0}, 40, 90, 0)};
  q.sights[1].ho = std::nan("");
  EXPECT_EQ(computeFix(q).reason, FixReason::invalidInput);
  q.sights[1].ho = 40;
  q.speedKnots = INFINITY;
  EXPECT_EQ(computeFix(q).reason, FixReason::invalidInput);
}

}  // namespace
}  // namespace meridex
