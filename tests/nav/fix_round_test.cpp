// The fix from a round of worked sights: the sights are made here from a
// chosen true position, the almanac's GHA and declination at each time and
// the altitude from the dot product of the zenith's and the body's unit
// vectors; the round must come back to the truth, and say when it cannot
// (a DR with its longitude named E for W, the table near K = 90 degrees, a
// run of a month at 100 knots).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/fix/RoundOfSights.h"
#include "nav/time/Time.h"

namespace meridex {
namespace {

constexpr double rad = 3.14159265358979323846 / 180;

double milesApart(GeoPoint a, GeoPoint b) {
  const double mid = (a.lat + b.lat) / 2 * rad;
  return std::hypot((b.lat - a.lat) * 60, std::remainder(b.lon - a.lon, 360) * 60 * std::cos(mid));
}

struct Shot {
  const char* body;
  const char* time;
};

// Each sight's Ho from the truth, exact.
std::vector<WorkedSight> sightsFrom(const std::vector<Shot>& shots, GeoPoint truth) {
  std::vector<WorkedSight> sights;
  for (const Shot& s : shots) {
    const UtcInstant utc = parseUtcTime(s.time).utc;
    const BodyPosition b = bodyPosition(findBody(s.body).bodyIndex, timeScalesFor(utc));
    const double lha = (b.gha + truth.lon) * rad;
    const double ho = std::asin(std::sin(truth.lat * rad) * std::sin(b.dec * rad) +
                                std::cos(truth.lat * rad) * std::cos(b.dec * rad) * std::cos(lha)) /
                      rad;
    sights.push_back({utc, ho, b.gha, b.dec});
  }
  return sights;
}

bool warns(const RoundResult& r, WarningCode code) {
  return std::any_of(r.warnings.begin(), r.warnings.end(), [&](const Warning& w) { return w.code == code; });
}

const GeoPoint twilightTruth{41.5, -52.25};
const std::vector<Shot> twilight = {{"Dubhe", "2026-03-20T22:04:10Z"},
                                    {"Regulus", "2026-03-20T22:06:40Z"},
                                    {"Rigel", "2026-03-20T22:09:05Z"},
                                    {"Hamal", "2026-03-20T22:11:30Z"}};

RoundRequest twilightRound(GeoPoint dr) {
  RoundRequest q;
  q.sights = sightsFrom(twilight, twilightTruth);
  q.dr = dr;
  return q;
}

TEST(RoundOfSights, AGoodRoundIsAFixAndWarnsOfNothing) {
  for (const ReductionMethod method : {ReductionMethod::table, ReductionMethod::direct}) {
    RoundRequest q = twilightRound({41 + 25.0 / 60, -(52 + 20.0 / 60)});
    q.method = method;
    const RoundResult r = fixFromRound(q);
    EXPECT_EQ(r.status, RoundStatus::fix);
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_FALSE(r.restartedFromDirect);
    EXPECT_LE(milesApart(r.fix.position, twilightTruth), 0.5);
    EXPECT_LE(milesApart(r.direct.position, twilightTruth), 0.01);
    // The times default to the first and the last sight's.
    EXPECT_EQ(isoText(r.drTime), "2026-03-20T22:04:10Z");
    EXPECT_EQ(isoText(r.fixTime), "2026-03-20T22:11:30Z");
    // The fix lies within what the intercepts allow.
    EXPECT_LE(r.fix.fromDr.distanceMiles, r.allowedFromDrMiles * fromDrAllowance + fromDrAllowanceMiles);
  }
}

TEST(RoundOfSights, ALongitudeNamedEastForWestIsFarFromTheDr) {
  // From a DR 4,700 miles off the fix is the truth (by the table, worked
  // again from the direct fix where its own estimate strays), which lies
  // farther from the DR than any intercept allows.
  const RoundResult r = fixFromRound(twilightRound({41 + 25.0 / 60, 52 + 20.0 / 60}));
  EXPECT_EQ(r.status, RoundStatus::farFromDr);
  EXPECT_TRUE(warns(r, WarningCode::fixFarFromDr));
  EXPECT_LE(milesApart(r.fix.position, twilightTruth), 0.5);
  EXPECT_GT(r.fix.fromDr.distanceMiles, 4000);

  RoundRequest direct = twilightRound({41 + 25.0 / 60, 52 + 20.0 / 60});
  direct.method = ReductionMethod::direct;
  EXPECT_EQ(fixFromRound(direct).status, RoundStatus::farFromDr);
}

TEST(RoundOfSights, TheTableNearKNinetyIsNoFix) {
  // Acrux from 56 S: the table's Hc is 10' from the direct one, and its
  // fix 10 miles from the truth the direct fix finds.
  const GeoPoint truth{-56.26, -68.0};
  RoundRequest q;
  q.sights = sightsFrom({{"Achernar", "2026-01-19T03:03:03Z"},
                         {"Miaplacidus", "2026-01-19T03:03:03Z"},
                         {"Acrux", "2026-01-19T03:03:03Z"}},
                        truth);
  q.dr = {-56.4771, -67.7393};
  const RoundResult r = fixFromRound(q);
  EXPECT_EQ(r.status, RoundStatus::diverged);
  EXPECT_TRUE(warns(r, WarningCode::fixDiverged));
  EXPECT_GT(r.largestDirectResidualMiles, r.directOwnResidualMiles + tableFixErrorMiles);
  EXPECT_EQ(r.direct.status, FixStatus::fix);
  EXPECT_LE(milesApart(r.direct.position, truth), 0.01);
}

TEST(RoundOfSights, ALongRunIsWarnedOf) {
  struct Case {
    const char* at;
    double knots;
    bool longRun, longInterval;
  };
  const Case cases[] = {
      {"2026-03-20T22:11:30Z", 10, false, false},  // the round itself: 7 minutes
      {"2026-03-21T08:00:00Z", 5, false, false},   // 10 hours, 50 miles
      {"2026-03-21T08:00:00Z", 12, true, false},   // 10 hours, 120 miles
      {"2026-03-22T00:00:00Z", 1, false, true},    // 26 hours, 26 miles
      {"2026-04-20T22:00:00Z", 100, true, true},   // a month at 100 knots
  };
  for (const Case& c : cases) {
    RoundRequest q = twilightRound(twilightTruth);
    q.course = 90;
    q.speedKnots = c.knots;
    q.fixTime = parseUtcTime(c.at).utc;
    const RoundResult r = fixFromRound(q);
    EXPECT_EQ(warns(r, WarningCode::longRun), c.longRun) << c.at << " " << c.knots;
    EXPECT_EQ(warns(r, WarningCode::longInterval), c.longInterval) << c.at << " " << c.knots;
    EXPECT_NEAR(r.longestRunMiles, c.knots * r.longestIntervalHours, 1e-9);
  }
}

TEST(RoundOfSights, NoSightsIsNoFix) {
  const RoundResult r = fixFromRound({});
  EXPECT_EQ(r.status, RoundStatus::noFix);
  EXPECT_EQ(r.fix.reason, FixReason::noSights);
}

}  // namespace
}  // namespace meridex
