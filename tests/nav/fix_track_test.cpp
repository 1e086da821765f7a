// The fix's DR track and the points of a circle of equal altitude, as the
// plotting sheet and the GPX take them from the core: the track's pieces
// and marks for a log with a change of course and a known position (due
// east and due north runs, whose rhumb lines are exact by hand), and a
// circle's points each the radius from the body's geographical position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "nav/fix/Fix.h"

namespace meridex {
namespace {

constexpr double rad = 3.14159265358979323846 / 180;

// The great-circle distance in degrees, by the haversine (not the core's
// own formulas).
double degreesApart(GeoPoint a, GeoPoint b) {
  const double h = std::pow(std::sin((b.lat - a.lat) * rad / 2), 2) +
                   std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::pow(std::sin((b.lon - a.lon) * rad / 2), 2);
  return 2 * std::asin(std::sqrt(h)) / rad;
}

TEST(FixTrack, PiecesAndMarksOfALogWithALegAndAKnownPosition) {
  // From the DR at 40N 60W at time 0 due east at 10 kn; at one hour due
  // north at 10 kn; a known position at two hours; sights at half an hour,
  // an hour and a half and two and a half hours, the fix at the last.
  FixRequest q;
  q.dr = {40, -60};
  q.course = 90;
  q.speedKnots = 10;
  q.legs = {{3600, 0, 10, 0, 0}};
  q.known = {{7200, {41, -59.5}}};
  q.sights = {{1800, 30, 10, 20}, {5400, 30, 40, 20}, {9000, 30, 70, 20}};
  q.fixTimeSeconds = 9000;
  const std::vector<std::vector<TrackPoint>> track = drTrack(q);
  ASSERT_EQ(track.size(), 2u);
  ASSERT_EQ(track[0].size(), 5u);
  ASSERT_EQ(track[1].size(), 2u);
  const double times[] = {0, 1800, 3600, 5400, 7200};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(track[0][k].timeSeconds, times[k]) << k;
  EXPECT_TRUE(track[0][0].start);
  EXPECT_EQ(track[0][1].sights, std::vector<std::size_t>{0});
  EXPECT_TRUE(track[0][2].legChange);
  EXPECT_EQ(track[0][3].sights, std::vector<std::size_t>{1});
  EXPECT_TRUE(track[0][4].arrival);
  EXPECT_FALSE(track[0][4].known);
  EXPECT_TRUE(track[1][0].known);
  EXPECT_EQ(track[1][1].sights, std::vector<std::size_t>{2});
  EXPECT_TRUE(track[1][1].fix);
  // Due east 10 NM along the parallel: 10 / (60 cos 40) degrees of
  // longitude; then due north 10 NM: a sixth of a degree of latitude.
  const double east = 10 / (60 * std::cos(40 * rad));
  struct Case {
    GeoPoint got, want;
  };
  const Case cases[] = {
      {track[0][1].position, {40, -60 + east / 2}},
      {track[0][2].position, {40, -60 + east}},
      {track[0][3].position, {40 + 5.0 / 60, -60 + east}},
      {track[0][4].position, {40 + 10.0 / 60, -60 + east}},
      {track[1][0].position, {41, -59.5}},
      {track[1][1].position, {41 + 5.0 / 60, -59.5}},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.got.lat, c.want.lat, 1e-9);
    EXPECT_NEAR(c.got.lon, c.want.lon, 1e-9);
  }
  // Each sight's point is the DR the line was worked from.
  const FixResult fix = computeFix(q);
  ASSERT_EQ(fix.track.size(), 2u);
  EXPECT_EQ(fix.track[0][3].position.lat, fix.lines[1].from.lat);
  EXPECT_EQ(fix.track[1][1].position.lon, fix.lines[2].from.lon);
}

TEST(FixTrack, ACircleIsItsRadiusFromTheGeographicalPosition) {
  // The Sun at declination 20N, GHA 60 (geographical position 20N 60W),
  // observed from 21N 60.5W: Ho 90 less the distance; with a lower sight
  // for the crossing. Stopped: the circle at the fix time is the circle.
  const GeoPoint truth{21, -60.5};
  const GeoPoint gp{20, -60};
  FixRequest q;
  q.dr = {21.1, -60.4};
  q.method = ReductionMethod::direct;
  q.sights = {{0, 90 - degreesApart(truth, gp), 60, 20}, {0, 90 - degreesApart(truth, {25, -100}), 100, 25}};
  const FixResult fix = computeFix(q);
  ASSERT_EQ(fix.status, FixStatus::fix);
  const FixLine& circle = fix.lines[0];
  ASSERT_TRUE(circle.circle);
  EXPECT_FALSE(fix.lines[1].circle);
  EXPECT_TRUE(fix.lines[1].circleAtFix.empty());
  EXPECT_NEAR(circle.centre.lat, gp.lat, 1e-12);
  EXPECT_NEAR(circle.centre.lon, gp.lon, 1e-12);
  ASSERT_EQ(circle.circleThen.size(), static_cast<std::size_t>(360 / circlePointDegrees));
  double nearestMiles = 1e300;
  for (std::size_t k = 0; k < circle.circleThen.size(); ++k) {
    EXPECT_NEAR(degreesApart(circle.circleThen[k], gp), circle.radius, 1e-9) << k;
    EXPECT_NEAR(circle.circleAtFix[k].lat, circle.circleThen[k].lat, 1e-12) << k;
    nearestMiles = std::min(nearestMiles, degreesApart(circle.circleAtFix[k], fix.position) * 60);
  }
  // The fix is the truth, on the circle: its nearest point within the
  // spacing of the points (0.5 degree of bearing on a circle of 67 NM).
  EXPECT_NEAR(degreesApart(fix.position, truth) * 60, 0, 0.01);
  EXPECT_LT(nearestMiles, 0.3);
}

}  // namespace
}  // namespace meridex
