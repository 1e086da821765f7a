// The compass check against published worked azimuths and amplitudes, the
// Moon's topocentric altitude against the parallax in altitude, and the
// amplitude's instants against the plan's sunrise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nav/Angles.h"
#include "nav/compass/CompassCheck.h"
#include "nav/plan/AlmanacSky.h"

namespace meridex {
namespace {

const int sun = bodyIndexOf(BodyKind::sun);
const int moon = bodyIndexOf(BodyKind::moon);

// A worked compass check by azimuth of the Sun: the time (GMT), the DR,
// the compass bearing and the variation given, and the published true
// azimuth, compass error and deviation (0.1 degree, east positive).
struct AzimuthCase {
  std::string source;
  UtcInstant time;
  GeoPoint dr;
  double bearing, variation;
  double zn, compassError, deviation;
};

// marinegyaan.com (Vikrant Sharma), "EXERCISE 28 - AZIMUTH SUN (Numerical
// Solution)", 2008 Nautical Almanac. Question 3 as corrected: the printed
// S 89.3 W is 269.3, and the bearing the solution uses with it is 267.
const AzimuthCase azimuthCases[] = {
    {"ex28 q1", {2008, 7, 20, 4, 6, 12, 0}, {44.516667, 69.7}, 100, 8, 103.1, 3.1, -4.9},
    {"ex28 q3", {2008, 1, 19, 4, 48, 0, 0}, {-40.266667, 175.516667}, 267, 2.3, 269.3, 2.3, 0.0},
    {"ex28 q4", {2008, 4, 30, 11, 0, 52, 0}, {0.0, -60.2}, 80, -1, 74.5, -5.5, -4.5},
    {"ex28 q5", {2008, 8, 31, 17, 10, 20, 0}, {-10.183333, 0.0}, 282, 3, 280.6, -1.4, -4.4},
};

TEST(CompassCheck, PublishedAzimuthsOfTheSun) {
  // The published answers are rounded to 0.1 degree.
  const double rounding = 0.05 + 1e-9;
  for (const AzimuthCase& c : azimuthCases) {
    CompassCheckRequest request;
    request.bodyIndex = sun;
    request.time = c.time;
    request.position = c.dr;
    request.bearing = c.bearing;
    request.variation.given = c.variation;
    const CompassCheckResult r = checkCompass(request);
    ASSERT_EQ(r.status, CompassStatus::ok) << c.source;
    ASSERT_TRUE(r.corrections) << c.source;
    EXPECT_NEAR(r.body.zn, c.zn, rounding) << c.source;
    // The steps from the rounded Zn, as the published solution takes them.
    const double zn = std::round(r.body.zn * 10) / 10;
    const CompassCorrections k = compassCorrections(zn, c.bearing, c.variation, VariationSource::given, {});
    EXPECT_NEAR(k.compassError, c.compassError, 1e-9) << c.source;
    EXPECT_NEAR(k.deviation, c.deviation, 1e-9) << c.source;
    EXPECT_NEAR(r.corrections->compassError, c.compassError, rounding) << c.source;
    EXPECT_NEAR(r.corrections->deviation, c.deviation, rounding) << c.source;
    EXPECT_EQ(r.corrections->variationSource, VariationSource::given);
  }
}

// "Amplitude Sun" question bank with answers (1992 Nautical Almanac),
// Scribd document 513247981: the true amplitude at the celestial horizon,
// sin A = sin Dec / cos Lat, with the declination at the printed GMT.
struct AmplitudeCase {
  std::string source;
  UtcInstant time;
  GeoPoint dr;
  HorizonEvent event;
  double zn;
  double tolerance;
};

const AmplitudeCase amplitudeCases[] = {
    {"q2 rising", {1992, 9, 2, 1, 9, 40, 0}, {40.466667, 64.333333}, HorizonEvent::rising, 79.6, 0.05},
    {"q5 rising", {1992, 11, 30, 0, 15, 10, 0}, {49.3, 110.2}, HorizonEvent::rising, 124.4, 0.1},
    {"q6 rising", {1992, 9, 23, 13, 50, 48, 0}, {0.0, -120.45}, HorizonEvent::rising, 90.3, 0.05},
    // The bank prints 234.0 for 233.85: the declination it took was
    // rounded to the minute before the amplitude was worked.
    {"q4 setting", {1992, 1, 20, 23, 26, 48, 0}, {-54.333333, -46.45}, HorizonEvent::setting, 234.0, 0.2},
};

TEST(CompassCheck, PublishedAmplitudesOfTheSun) {
  for (const AmplitudeCase& c : amplitudeCases) {
    const BodyPosition p = bodyPosition(sun, timeScalesFor(c.time));
    const double a = amplitudeFormula(p.dec, c.dr.lat);
    const double zn = c.event == HorizonEvent::rising ? 90 - a : 270 + a;
    EXPECT_NEAR(zn, c.zn, c.tolerance) << c.source;
  }
}

// US Navy Quartermaster training manual, "Amplitude of the Sun" (Bowditch
// table 27): L 51 04.6 N, Dec 19 00.4 N, setting: W 31.2 N, Zn 301.2,
// the table taken at its nearest entries (51, 19) and printed to 0.1.
TEST(CompassCheck, AmplitudeFormulaOfTheNavyManual) {
  EXPECT_NEAR(amplitudeFormula(19, 51), 31.2, 0.05);
  const double a = amplitudeFormula(19 + 0.4 / 60, 51 + 4.6 / 60);
  EXPECT_NEAR(a, 31.2, 0.05);
  EXPECT_NEAR(amplitudeFormula(-(19 + 0.4 / 60), 51 + 4.6 / 60), -a, 1e-12);
  // Beyond the circle of a body that never sets: 90, named as the
  // declination, never a NaN.
  EXPECT_DOUBLE_EQ(amplitudeFormula(20, 80), 90);
  EXPECT_DOUBLE_EQ(amplitudeFormula(-20, -80), -90);
}

TEST(CompassCheck, TheMoonIsSeenFromTheSurface) {
  // The parallax in altitude of a spherical Earth: sin p = sin HP cos h
  // (the topocentric altitude h); the ellipsoid moves it by less than
  // 0.3' at these latitudes.
  for (const double lat : {-60.0, 0.0, 35.0, 70.0}) {
    for (const double hour : {0.0, 6.0, 12.0, 18.0}) {
      const UtcInstant t = addSeconds({2026, 3, 10, 0, 0, 0, 0}, hour * 3600);
      const BodyPosition p = bodyPosition(moon, timeScalesFor(t));
      const GeoPoint at{lat, 20};
      const BodyBearing geocentric = bodyBearing(p, at, false);
      const BodyBearing topocentric = bodyBearing(p, at, true);
      const double parallax =
          std::asin(std::sin(p.hpMinutes / 60 / degreesPerRadian) * std::cos(topocentric.hc / degreesPerRadian)) *
          degreesPerRadian;
      EXPECT_NEAR(geocentric.hc - topocentric.hc, parallax, 0.3 / 60) << lat << " " << hour;
      EXPECT_NEAR(wrap180(geocentric.zn - topocentric.zn), 0, 0.5 / 60) << lat << " " << hour;
      EXPECT_EQ(bodyBearingAt(AlmanacInstant(timeScalesFor(t)), moon, at).hc, topocentric.hc);
    }
  }
}

TEST(CompassCheck, BearingNeedsTheBodyAboveTheHorizonAndTheModelsYears) {
  CompassCheckRequest request;
  request.bodyIndex = sun;
  request.position = {41.5, -70.67};
  request.time = {2026, 12, 24, 5, 0, 0, 0};  // night at the DR
  EXPECT_EQ(checkCompass(request).status, CompassStatus::ok);  // Zn and Hc without a bearing
  request.bearing = 100;
  EXPECT_EQ(checkCompass(request).status, CompassStatus::belowHorizon);
  request.time = {2024, 6, 21, 16, 0, 0, 0};
  EXPECT_EQ(checkCompass(request).status, CompassStatus::variationOutsideModel);
  request.variation.given = -14.5;
  const CompassCheckResult r = checkCompass(request);
  ASSERT_EQ(r.status, CompassStatus::ok);
  EXPECT_EQ(r.corrections->variation, -14.5);
  request.variation.given.reset();
  request.time = {2026, 6, 21, 16, 0, 0, 0};
  const CompassCheckResult model = checkCompass(request);
  ASSERT_EQ(model.status, CompassStatus::ok);
  EXPECT_EQ(model.corrections->variationSource, VariationSource::model);
  EXPECT_NEAR(model.corrections->deviation, wrap180(model.body.zn - 100 - model.corrections->variation), 1e-9);
}

TEST(CompassCheck, CorrectionsNameEachStepEastPositive) {
  struct Case {
    double zn, bearing, variation, heading;
    double compassError, deviation, magneticHeading;
  };
  const Case cases[] = {
      {103.1, 100, 8, 45, 3.1, -4.9, 40.1},
      {1.0, 359.0, -3, 0, 2.0, 5.0, 5.0},         // across north
      {359.0, 2.0, 1, 358, -3.0, -4.0, 354.0},
      {180.0, 180.0, 0, 10, 0.0, 0.0, 10.0},
  };
  for (const Case& c : cases) {
    const CompassCorrections k = compassCorrections(c.zn, c.bearing, c.variation, VariationSource::given, c.heading);
    EXPECT_NEAR(k.compassError, c.compassError, 1e-9) << c.zn << " " << c.bearing;
    EXPECT_NEAR(k.deviation, c.deviation, 1e-9) << c.zn << " " << c.bearing;
    EXPECT_NEAR(k.magneticHeading, c.magneticHeading, 1e-9) << c.zn << " " << c.bearing;
  }
}

TEST(CompassCheck, AmplitudeInstantsBracketThePlansSunrise) {
  // The plan's sunrise is the upper limb on the horizon, the centre 50'
  // below it; the amplitude's visible horizon (height 0) has the centre at
  // -34' + HP, its celestial horizon at 0. Near the horizon the altitude
  // rises evenly, so the visible instant divides the plan's sunrise and the
  // celestial one in the ratio of the altitudes.
  struct Case {
    GeoPoint dr;
    UtcInstant dayStart;
  };
  const Case cases[] = {
      {{41.5, -70.67}, {2026, 12, 24, 5, 0, 0, 0}},
      {{-33.9, 18.4}, {2026, 6, 20, 22, 0, 0, 0}},
      {{0.0, 100.0}, {2026, 3, 20, 17, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    AmplitudeRequest request;
    request.bodyIndex = sun;
    request.dayStart = c.dayStart;
    request.position = c.dr;
    const AmplitudeResult a = amplitudeCheck(request);
    ASSERT_EQ(a.status, CompassStatus::ok);
    ASSERT_TRUE(a.hasVisible);

    const DayEvents plan = computeDayEvents(almanacSky(Instant::at(c.dayStart), 0, 86400), {c.dr.lat, c.dr.lon, 0, 0}, 86400);
    ASSERT_EQ(plan.sunrise.status, EventStatus::occurs);
    const double sunrise = plan.sunrise.seconds;
    const double visible = secondsSince2000(a.visibleTime) - secondsSince2000(c.dayStart);
    const double celestial = secondsSince2000(a.celestialTime) - secondsSince2000(c.dayStart);
    EXPECT_LT(sunrise, visible);
    EXPECT_LT(visible, celestial);
    const double ratio = (50.0 - 60 * -a.visibleAltitude) / 50.0;
    EXPECT_NEAR(visible - sunrise, ratio * (celestial - sunrise), 2.0) << c.dr.lat;
    // At the celestial horizon the direct azimuth is the formula's.
    EXPECT_NEAR(a.celestialZn, 90 - a.amplitude, 0.01) << c.dr.lat;
    EXPECT_EQ(a.time.minute, a.visibleTime.minute);
    EXPECT_EQ(a.zn, a.visibleZn);
  }
}

TEST(CompassCheck, AmplitudeWhereTheBodyDoesNotRise) {
  AmplitudeRequest request;
  request.bodyIndex = sun;
  request.dayStart = {2026, 12, 21, 0, 0, 0, 0};
  request.position = {80, 0};  // the polar night
  EXPECT_EQ(amplitudeCheck(request).status, CompassStatus::noRiseOrSet);
  // A star has no visible-horizon instant: the check is at the celestial.
  request.bodyIndex = starIndex(16);  // Betelgeuse
  request.position = {41.5, -70.67};
  request.event = HorizonEvent::setting;
  const AmplitudeResult star = amplitudeCheck(request);
  ASSERT_EQ(star.status, CompassStatus::ok);
  EXPECT_FALSE(star.hasVisible);
  EXPECT_EQ(star.zn, star.celestialZn);
  EXPECT_NEAR(star.celestialZn, 270 + star.amplitude, 0.01);
}

}  // namespace
}  // namespace meridex
