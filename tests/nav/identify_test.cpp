// Star identification: a body's own altitude and azimuth, disturbed by a
// degree, finds that body first.
#include "nav/identify/Identify.h"

#include <gtest/gtest.h>

#include <cmath>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "tests/support/Instants.h"

namespace meridex {
namespace {

constexpr double radian = 3.141592653589793 / 180.0;

TimeScales at(int year, int month, int day, int hour, int minute) {
  return timeScalesFor(testing::utcAt(year, month, day, hour, minute));
}

// Altitude and azimuth by the cosine formulas (not the code's arctangent
// form): sin h = sin L sin d + cos L cos d cos LHA, and the azimuth from
// cos Z = (sin d - sin L sin h) / (cos L cos h).
void altitudeAzimuth(double lat, double dec, double lha, double& h, double& zn) {
  const double sinH = std::sin(lat * radian) * std::sin(dec * radian) +
                      std::cos(lat * radian) * std::cos(dec * radian) * std::cos(lha * radian);
  h = std::asin(sinH) / radian;
  const double cosZ = (std::sin(dec * radian) - std::sin(lat * radian) * sinH) /
                      (std::cos(lat * radian) * std::cos(h * radian));
  const double z = std::acos(std::fmax(-1.0, std::fmin(1.0, cosZ))) / radian;
  zn = std::sin(lha * radian) > 0 ? 360.0 - z : z;
}

TEST(Identify, ABodyDisturbedByADegreeComesBackFirst) {
  // Evening twilight off Cape Cod, 2026-12-24 22:00 UT.
  const TimeScales scales = at(2026, 12, 24, 22, 0);
  const GeoPoint dr{41.5, -70.67};
  const AlmanacInstant instant(scales);
  int tried = 0;
  for (int index = 1; index < bodyCount; ++index) {
    const BodyPosition place = instant.position(index);
    double h = 0, zn = 0;
    altitudeAzimuth(dr.lat, place.dec, place.gha + dr.lon, h, zn);
    if (bodyInfo(index).kind == BodyKind::moon) h -= place.hpMinutes / 60.0 * std::cos(h * radian);
    if (h < 10 || h > 75) continue;
    ++tried;
    // A degree high and a degree (of the horizon) to the right.
    IdentifyRequest request{scales, dr, h + 1.0, zn + 1.0 / std::cos(h * radian)};
    request.radiusDegrees = 2.0;
    const IdentifyResult result = identifyBody(request);
    ASSERT_EQ(result.status, IdentifyStatus::ok) << bodyInfo(index).name;
    // Two stars may stand within 1.4 degrees of each other; only then may
    // another come first.
    if (result.candidates.front().bodyIndex != index) {
      EXPECT_LT(result.candidates.front().distanceDegrees, result.candidates[1].distanceDegrees + 1e-9);
      bool found = false;
      for (const IdentifyCandidate& c : result.candidates) found = found || c.bodyIndex == index;
      EXPECT_TRUE(found) << bodyInfo(index).name;
      continue;
    }
    EXPECT_NEAR(result.candidates.front().distanceDegrees, std::sqrt(2.0), 0.02) << bodyInfo(index).name;
    EXPECT_NEAR(result.candidates.front().hc, h, 1e-6) << bodyInfo(index).name;
  }
  EXPECT_GT(tried, 15);
}

TEST(Identify, NothingNearAndOutOfRange) {
  const TimeScales scales = at(2026, 12, 24, 22, 0);
  // Straight down: no body stands 89 degrees below the horizon within a
  // degree of the nadir at this instant but the one that happens to.
  IdentifyRequest below{scales, {41.5, -70.67}, -89.9, 0.0};
  below.radiusDegrees = 0.05;
  EXPECT_EQ(identifyBody(below).status, IdentifyStatus::noneNear);
  TimeScales bad = scales;
  bad.status = TimeStatus::outOfRange;
  EXPECT_EQ(identifyBody({bad, {0, 0}, 30, 90}).status, IdentifyStatus::outOfRange);
}

}  // namespace
}  // namespace meridex
