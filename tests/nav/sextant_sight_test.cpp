// The sextant sight worked whole: sights made from a known position with
// the almanac's own GHA and declination, a DR moved off that position by a
// known distance, the warnings of the core's rules and the refused sights.
#include <gtest/gtest.h>

#include <cmath>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/sight/HorizonPosition.h"
#include "nav/sight/SextantSight.h"
#include "tests/support/Instants.h"

namespace meridex::testing {
namespace {

// The table's Hc is within about a minute of arc of the truth (the accuracy
// study's largest errors away from K and t near 90 degrees); a mile is a
// minute of latitude.
constexpr double tableMiles = 1.0;

// A sight of the body at the instant as it stands from `truth`: Ho is the
// true altitude there, by direct trigonometry from the almanac's place.
SextantSightRequest sightFrom(int bodyIndex, const UtcInstant& utc, GeoPoint truth, GeoPoint dr) {
  const BodyPosition p = bodyPosition(bodyIndex, timeScalesFor(utc));
  SextantSightRequest r;
  r.bodyIndex = bodyIndex;
  r.watch = utc;
  r.ho = horizonPosition(truth.lat, p.dec, p.gha + truth.lon).hc;
  r.dr = dr;
  return r;
}

struct Case {
  const char* name;
  int bodyIndex;
  UtcInstant utc;
  GeoPoint truth;
};

// Bodies well above the horizon at the position (checked in the test).
const Case cases[] = {
    {"Sun, afternoon, North Atlantic", bodyIndexOf(BodyKind::sun), utcAt(2026, 6, 21, 13, 0), {41.5, -50.0}},
    {"Moon, South Pacific", bodyIndexOf(BodyKind::moon), utcAt(2026, 3, 10, 20, 30), {-33.9, -151.2}},
    {"Sirius, evening", starIndex(18), utcAt(2026, 1, 15, 23, 0), {30.0, -40.0}},
    {"Jupiter, Indian Ocean", bodyIndexOf(BodyKind::jupiter), utcAt(2026, 11, 2, 23, 0), {-10.0, 75.0}},
};

TEST(SextantSight, AtTheTruePositionTheInterceptIsTheTablesError) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SextantSightResult w = workSight(sightFrom(c.bodyIndex, c.utc, c.truth, c.truth));
    ASSERT_EQ(w.status, SextantSightStatus::ok);
    ASSERT_GT(w.ho, 10.0) << "the case's body is to be well above the horizon";
    // Two direct formulas agree: the reduction's check and the one direct
    // Hc the sight was made with.
    EXPECT_NEAR(w.direct.hc, w.ho, 1e-9);
    EXPECT_LT(std::fabs(interceptMiles(w.reduction)), tableMiles);
    EXPECT_TRUE(w.warnings.empty());
  }
}

// A DR a distance d off the true position along the meridian makes an
// intercept of d cos Zn, away when the DR lies toward the body.
TEST(SextantSight, ADrMovedNorthGivesTheInterceptOfItsComponentTowardTheBody) {
  constexpr double milesNorth = 8.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GeoPoint dr{c.truth.lat + milesNorth / 60, c.truth.lon};
    const SextantSightResult w = workSight(sightFrom(c.bodyIndex, c.utc, c.truth, dr));
    ASSERT_EQ(w.status, SextantSightStatus::ok);
    const double expected = milesNorth * std::cos(w.direct.zn / 57.29577951308232);
    EXPECT_NEAR(interceptMiles(w.reduction), expected, tableMiles + 0.1);
  }
}

TEST(SextantSight, ADrFarOffIsWarnedOfAsAFarIntercept) {
  const Case& c = cases[0];
  const SextantSightResult w = workSight(sightFrom(c.bodyIndex, c.utc, c.truth, {c.truth.lat, c.truth.lon - 2.0}));
  ASSERT_EQ(w.status, SextantSightStatus::ok);
  ASSERT_EQ(w.warnings.size(), 1u);
  EXPECT_EQ(w.warnings[0].code, WarningCode::farIntercept);
  EXPECT_GT(w.warnings[0].value, farInterceptMiles);
  EXPECT_NEAR(w.warnings[0].value, std::fabs(interceptMiles(w.reduction)), 1e-12);
}

TEST(SextantSight, ABodyBelowTheHorizonAtTheDrIsWarnedOf) {
  // The Sun at 13:00 UTC in June seen from the North Atlantic, the DR on
  // the other side of the Earth, where it is night.
  const Case& c = cases[0];
  const SextantSightResult w = workSight(sightFrom(c.bodyIndex, c.utc, c.truth, {-41.5, 130.0}));
  ASSERT_EQ(w.status, SextantSightStatus::ok);
  ASSERT_LT(w.direct.hc, belowHorizonHc);
  bool below = false;
  for (const Warning& warning : w.warnings) {
    if (warning.code == WarningCode::belowHorizon) {
      below = true;
      EXPECT_EQ(warning.value, w.direct.hc);
    }
  }
  EXPECT_TRUE(below);
}

TEST(SextantSight, TheCorrectionsTakeTheAlmanacsParallaxAndSemiDiameter) {
  const Case& c = cases[1];  // the Moon
  SextantSightRequest r = sightFrom(c.bodyIndex, c.utc, c.truth, c.truth);
  SextantSight s;
  s.limb = Limb::lower;
  s.hs = 40.0;
  s.heightMetres = 3.0;
  r.sextant = s;
  const SextantSightResult w = workSight(r);
  ASSERT_EQ(w.status, SextantSightStatus::ok);
  EXPECT_EQ(w.corrections.hpMinutes, w.position.hpMinutes);
  EXPECT_EQ(w.corrections.sdMinutes, w.position.sdMinutes);
  EXPECT_EQ(w.ho, w.corrections.ho);
  EXPECT_EQ(w.reduction.sight.ho, w.corrections.ho);
}

TEST(SextantSight, TheWatchErrorIsTakenOffTheWatchTime) {
  const Case& c = cases[2];
  SextantSightRequest r = sightFrom(c.bodyIndex, c.utc, c.truth, c.truth);
  r.watch.second = 30.0;
  r.watchErrorSeconds = 30.0;  // fast
  const SextantSightResult w = workSight(r);
  ASSERT_EQ(w.status, SextantSightStatus::ok);
  EXPECT_EQ(w.utc.minute, c.utc.minute);
  EXPECT_EQ(w.utc.second, 0.0);
  EXPECT_LT(std::fabs(interceptMiles(w.reduction)), tableMiles);
}

TEST(SextantSight, RefusedSightsSayTheStepThatFailed) {
  const Case& c = cases[0];
  SextantSightRequest aries = sightFrom(c.bodyIndex, c.utc, c.truth, c.truth);
  aries.bodyIndex = bodyIndexOf(BodyKind::aries);
  EXPECT_EQ(workSight(aries).status, SextantSightStatus::unknownBody);

  SextantSightRequest outside = sightFrom(c.bodyIndex, c.utc, c.truth, c.truth);
  outside.bodyIndex = bodyCount;
  EXPECT_EQ(workSight(outside).status, SextantSightStatus::unknownBody);

  SextantSightRequest late = sightFrom(c.bodyIndex, c.utc, c.truth, c.truth);
  late.watch.year = 2150;
  const SextantSightStatus lateStatus = workSight(late).status;
  EXPECT_TRUE(lateStatus == SextantSightStatus::timeOutOfRange || lateStatus == SextantSightStatus::outsideAlmanac);

  SextantSightRequest low = sightFrom(c.bodyIndex, c.utc, c.truth, c.truth);
  SextantSight s;
  s.limb = Limb::lower;
  s.hs = 0.02;
  s.heightMetres = 10.0;  // a dip of 5.6'
  low.sextant = s;
  const SextantSightResult refused = workSight(low);
  EXPECT_EQ(refused.status, SextantSightStatus::notCorrected);
  EXPECT_EQ(refused.corrections.status, CorrectionStatus::tooLow);

  SextantSightRequest zenith = low;
  zenith.sextant->hs = 89.9;
  zenith.sextant->heightMetres = 0.0;
  EXPECT_EQ(workSight(zenith).status, SextantSightStatus::hoAboveZenith);
}

}  // namespace
}  // namespace meridex::testing
