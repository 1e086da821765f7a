// The pure pieces of the sight plan: the search for the instants a quantity
// passes a level, the altitude and azimuth by direct trigonometry and the
// choice of the best sets of bodies (the DR is the sailings' test).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "nav/plan/BestSets.h"
#include "nav/plan/EventSearch.h"
#include "nav/sight/HorizonPosition.h"
#include "nav/sight/Verification.h"

namespace meridex {
namespace {

// A sine of one day's period passes 0.5 going up at 2 h and going down at
// 10 h exactly (arcsine of one half, 30 degrees of the 360). Tolerance: the
// search's own 0.5 s bracket.
TEST(PlanEventSearch, CrossingsOfASineAreAtItsArcsines) {
  const TimeFunction f = [](double s) { return std::sin(2 * std::numbers::pi * s / 86400); };
  const std::vector<Crossing> found = findCrossings(f, 0.5, SearchWindow{});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, CrossingKind::rising);
  EXPECT_NEAR(found[0].seconds, 7200, 0.5);
  EXPECT_EQ(found[1].kind, CrossingKind::setting);
  EXPECT_NEAR(found[1].seconds, 36000, 0.5);
}

// A narrow peak between two samples of the 600 s grid (top at 43,400 s, 1.0
// there, above the level 0.99 for 30 s either side) is found with both of its
// crossings, and a quantity that never reaches the level gives none.
TEST(PlanEventSearch, AGrazingPeakBetweenSamplesGivesBothCrossings) {
  const TimeFunction f = [](double s) { return 1 - std::pow((s - 43400) / 300, 2); };
  const std::vector<Crossing> found = findCrossings(f, 0.99, SearchWindow{});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, CrossingKind::rising);
  EXPECT_NEAR(found[0].seconds, 43370, 0.5);
  EXPECT_EQ(found[1].kind, CrossingKind::setting);
  EXPECT_NEAR(found[1].seconds, 43430, 0.5);
  EXPECT_TRUE(findCrossings(f, 1.01, SearchWindow{}).empty());
}

// A quantity that jumps (a meridian angle wrapped at 180) is searched
// without the grazing check; its jump is a crossing of the other kind.
TEST(PlanEventSearch, AWrappedAngleRisesThroughZeroOnce) {
  // 360 degrees a day, passing 0 at 30,000 s and wrapping at 73,200 s.
  const TimeFunction f = [](double s) {
    double a = std::fmod((s - 30000) / 240, 360.0);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
  };
  SearchWindow window;
  window.grazing = false;
  const std::vector<Crossing> found = findCrossings(f, 0, window);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].kind, CrossingKind::rising);
  EXPECT_NEAR(found[0].seconds, 30000, 0.5);
  EXPECT_EQ(found[1].kind, CrossingKind::setting);
  EXPECT_NEAR(found[1].seconds, 30000 + 180 * 240, 0.5);
}

// Golden-section search finds the top of a parabola; tolerance as asked.
TEST(PlanEventSearch, ExtremumOfAParabola) {
  const TimeFunction f = [](double s) { return -(s - 123.4) * (s - 123.4); };
  EXPECT_NEAR(findExtremum(f, 0, 1000, true, 0.01), 123.4, 0.01);
  const TimeFunction g = [](double s) { return (s - 77) * (s - 77); };
  EXPECT_NEAR(findExtremum(g, 0, 1000, false, 0.01), 77, 0.01);
}

// Identities of the astronomical triangle, and agreement with the program's
// check of a sight by the other form of the formulas (Z from the elevated
// pole by the four-part formula). Tolerance: 1e-9 degrees, rounding only.
TEST(PlanHorizonPosition, IdentitiesAndTheSightCheck) {
  struct Case {
    const char* what;
    double lat, dec, lha;
    double hc, zn;
  };
  const Case cases[] = {
      {"on the meridian, body south of the zenith", 41.5, -23.4, 0, 90 - 64.9, 180},
      {"on the meridian, body north of the zenith", 10, 30, 0, 70, 0},
      {"lower transit: latitude less the polar distance", 60, 80, 180, 50, 0},
      {"observer at the north pole: altitude is declination", 90, 23, 200, 23, std::nan("")},
      {"equator, equinox, six hours west", 0, 0, 90, 0, 270},
      {"equator, equinox, four hours east", 0, 0, 300, 30, 90},
      {"equator, body on the pole", 0, 90, 45, 0, 0},
  };
  constexpr double tolerance = 1e-9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HorizonPosition p = horizonPosition(c.lat, c.dec, c.lha);
    EXPECT_NEAR(p.hc, c.hc, tolerance) << "want " << c.hc << " got " << p.hc;
    if (!std::isnan(c.zn)) {
      EXPECT_NEAR(p.zn, c.zn, tolerance) << "want " << c.zn << " got " << p.zn;
    }
  }

  for (double lat : {-65.0, -20.0, 0.5, 33.0, 71.0}) {
    for (double dec : {-28.0, -5.0, 12.0, 44.0}) {
      for (double lha : {3.0, 47.0, 130.0, 222.0, 301.0, 357.0}) {
        Sight s;
        s.lat = std::fabs(lat);
        s.latName = lat < 0 ? "S" : "N";
        s.dec = std::fabs(dec);
        s.decName = dec < 0 ? "S" : "N";
        s.localHourAngle = lha;
        const Verification v = verifySight(s);
        const HorizonPosition p = horizonPosition(lat, dec, lha);
        char name[96];
        std::snprintf(name, sizeof name, "lat %g dec %g LHA %g", lat, dec, lha);
        SCOPED_TRACE(name);
        EXPECT_NEAR(p.hc, v.hc, 1e-7);
        EXPECT_NEAR(std::remainder(p.zn - v.zn, 360.0), 0, 1e-6);
      }
    }
  }
}

SkyBody body(const char* name, double hc, double zn, double magnitude) { return {name, hc, zn, magnitude}; }

std::vector<std::string> namesOf(const std::vector<SkyBody>& candidates, const BodySet& set) {
  std::vector<std::string> names;
  for (std::size_t i : set.members) names.push_back(candidates[i].name);
  return names;
}

// Three bodies 120 degrees apart in azimuth are the best three, over a
// brighter pair placed as well as two bodies can be (90 degrees apart, both
// at 45 degrees): any three with the pair leave a gap of at least 135
// degrees. The best four are the four whose azimuths are 90 apart.
TEST(PlanBestSets, EvenlySpreadBodiesAreChosenOverABetterPlacedPair) {
  const std::vector<SkyBody> candidates = {
      body("Sirius", 45, 100, -1.5),    // the pair: brightest, crossing square
      body("Canopus", 45, 190, -0.7),
      body("Aldebaran", 40, 20, 0.9),  // the three 120 apart
      body("Regulus", 35, 140, 1.4),
      body("Deneb", 50, 260, 1.3),
      body("Hamal", 30, 300, 2.0),
  };
  const BodySet three = bestSet(candidates, 3);
  ASSERT_TRUE(three.found);
  EXPECT_EQ(namesOf(candidates, three), (std::vector<std::string>{"Aldebaran", "Regulus", "Deneb"}));
  EXPECT_NEAR(three.spreadErrorDegrees, 0, 1e-12);

  // Two bodies at 280 and 10 make four 90 degrees apart with the pair; no
  // other four of these comes closer than 10 degrees to even.
  std::vector<SkyBody> withSquare = candidates;
  withSquare.push_back(body("Vega", 40, 280, 0.0));
  withSquare.push_back(body("Capella", 40, 10, 0.1));
  const BodySet four = bestSet(withSquare, 4);
  ASSERT_TRUE(four.found);
  EXPECT_EQ(namesOf(withSquare, four), (std::vector<std::string>{"Capella", "Sirius", "Canopus", "Vega"}));
}

// Equal spread (to the degree): the brighter set; too few bodies: none.
TEST(PlanBestSets, BrightnessDecidesBetweenEqualSpreadsAndTooFewGiveNone) {
  const std::vector<SkyBody> candidates = {
      body("Dim A", 40, 0, 2.5),    body("Dim B", 40, 120, 2.5),   body("Dim C", 40, 240, 2.5),
      body("Bright A", 40, 60.3, 0.5), body("Bright B", 40, 180, 0.5), body("Bright C", 40, 300, 0.5),
  };
  const BodySet three = bestSet(candidates, 3);
  ASSERT_TRUE(three.found);
  EXPECT_EQ(namesOf(candidates, three), (std::vector<std::string>{"Bright A", "Bright B", "Bright C"}));
  EXPECT_NEAR(three.spreadErrorDegrees, 0.3, 1e-9);
  EXPECT_FALSE(bestSet({candidates[0], candidates[1]}, 3).found);
}

// Within the same step of spread the set at 20 to 70 degrees of altitude
// wins over a brighter one low down (the Spica at 40 degrees against
// stars at 15 to 17); a better spread still comes first, and a body
// outside the limits is never chosen, however well placed.
TEST(PlanBestSets, AltitudeDecidesWithinASpreadStepThenBrightness) {
  const std::vector<SkyBody> candidates = {
      body("Low A", 15, 0, -1.0),   body("Low B", 16, 121, -1.0), body("Low C", 17, 241, -1.0),
      body("High A", 40, 2, 1.5),   body("High B", 45, 122, 1.5), body("High C", 35, 242, 1.5),
  };
  const BodySet three = bestSet(candidates, 3);
  ASSERT_TRUE(three.found);
  EXPECT_EQ(namesOf(candidates, three), (std::vector<std::string>{"High A", "High B", "High C"}));

  // Spread first: the high bodies bunched within 20 degrees of azimuth,
  // every set with one of them at least 9 degrees from even.
  std::vector<SkyBody> skewed = candidates;
  skewed[3].zn = 10;
  skewed[4].zn = 20;
  skewed[5].zn = 30;
  EXPECT_EQ(namesOf(skewed, bestSet(skewed, 3)), (std::vector<std::string>{"Low A", "Low B", "Low C"}));

  // One of the high set outside the altitude limits: the two others with
  // the low body that fills the gap, over the three low ones.
  std::vector<SkyBody> limited = candidates;
  limited[4].withinLimits = false;
  const BodySet chosen = bestSet(limited, 3);
  EXPECT_EQ(namesOf(limited, chosen), (std::vector<std::string>{"High A", "Low B", "High C"}));
  limited[0].withinLimits = false;
  limited[1].withinLimits = false;
  limited[2].withinLimits = false;
  EXPECT_FALSE(bestSet(limited, 3).found);
}

TEST(PlanBestSets, SpreadErrorIsTheWorstGapFromEven) {
  EXPECT_DOUBLE_EQ(spreadErrorDegrees({10, 130, 250}), 0);
  // Gaps 90, 135, 135 against 120: 30 off.
  EXPECT_DOUBLE_EQ(spreadErrorDegrees({100, 190, 325}), 30);
  // Around north: 350, 80, 170, 260 are 90 apart.
  EXPECT_DOUBLE_EQ(spreadErrorDegrees({350, 80, 170, 260}), 0);
}

}  // namespace
}  // namespace meridex
