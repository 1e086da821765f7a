// The planets' magnitudes of the day and the Moon's phase, against
// published values and identities.
#include "nav/almanac/Illumination.h"
#include "tests/support/Instants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

namespace meridex {
namespace {

TimeScales at(int year, int month, int day, int hour = 12, int minute = 0) {
  return timeScalesFor(testing::utcAt(year, month, day, hour, minute));
}

// Published magnitudes, each case with its source (the values of
// shared/data/published_nav3.json, "magnitudes"), checked to 0.1: the
// sources print to 0.1 or to 0.01 by other models of the planets' light.
TEST(PlanetLight, MagnitudesAgainstPublishedValues) {
  struct Case {
    const char* source;
    BodyKind planet;
    int year, month, day, hour;
    double published;
    double tolerance;
  };
  const Case cases[] = {
      // JPL Horizons observer table for Venus, 12:00 UT (APmag).
      {"Horizons 2006-08-18", BodyKind::venus, 2006, 8, 18, 12, -3.80, 0.1},
      {"Horizons 2006-09-06", BodyKind::venus, 2006, 9, 6, 12, -3.81, 0.1},
      // Starvergnuegen, "Jupiter and Venus", the evening of 1994-09-12
      // (a photograph over the United States: 02:00 UT the next day).
      {"Starvergnuegen 1994-09-12 Jupiter", BodyKind::jupiter, 1994, 9, 13, 2, -1.85, 0.1},
      // When the Curves Line Up, 2019-02-01 before sunrise (printed to 0.1).
      {"WhenTheCurves 2019-02-01 Saturn", BodyKind::saturn, 2019, 2, 1, 11, 0.6, 0.15},
      {"WhenTheCurves 2019-02-01 Venus", BodyKind::venus, 2019, 2, 1, 11, -4.3, 0.15},
      {"WhenTheCurves 2019-02-01 Jupiter", BodyKind::jupiter, 2019, 2, 1, 11, -1.9, 0.15},
  };
  for (const Case& c : cases) {
    const PlanetLight light = planetLight(c.planet, at(c.year, c.month, c.day, c.hour));
    ASSERT_EQ(light.status, IlluminationStatus::ok) << c.source;
    EXPECT_NEAR(light.magnitude, c.published, c.tolerance) << c.source << ": want " << c.published << " got "
                                                            << light.magnitude;
  }
}

// Venus near greatest brilliancy, a crescent at a phase angle of 90 to
// 130 degrees, where the magnitudes printed before 2019 came from an
// older formula of Venus's light that runs brighter than Mallama and
// Hilton's there: the Nautical Almanac's -4.8 of 2014-03-17 (quoted in the
// Harvey Gamage's log) and Starvergnuegen's -4.48 of 1994-09-12 lie on
// either side of it, each within 0.3.
TEST(PlanetLight, VenusAtGreatestBrilliancyBetweenTheOlderFigures) {
  const PlanetLight of2014 = planetLight(BodyKind::venus, at(2014, 3, 17));
  EXPECT_GT(of2014.phaseAngle, 90.0);
  EXPECT_NEAR(of2014.magnitude, -4.8, 0.3) << of2014.magnitude;
  EXPECT_GT(of2014.magnitude, -4.8);  // fainter than the older formula
  const PlanetLight of1994 = planetLight(BodyKind::venus, at(1994, 9, 13, 2));
  EXPECT_GT(of1994.phaseAngle, 100.0);
  EXPECT_NEAR(of1994.magnitude, -4.48, 0.3) << of1994.magnitude;
}

// Horizons' illuminated fraction of Venus (94.73 % and 97.234 %).
// The geometry of a planet's light, its distances from the Sun and the
// Earth and its phase angle, against the same worked from VSOP87 (libnova's
// series, the almanac's places) with the light time iterated, at 400
// seeded instants over 1900-2100: the short series the magnitudes take
// keep a magnitude within 0.001 of VSOP87's.
TEST(PlanetLight, GeometryAgreesWithVsop87) {
  std::mt19937_64 draw(2026);
  std::uniform_real_distribution<double> day(0.0, 200.0 * 365.25);
  double worstMagnitude = 0.0;
  for (int n = 0; n < 400; ++n) {
    const double jdTt = 2415020.5 + day(draw);
    int iy = 0, im = 0, id = 0;
    double fd = 0.0;
    ASSERT_EQ(eraJd2cal(jdTt, 0.0, &iy, &im, &id, &fd), 0);
    const TimeScales scales = timeScalesFor(testing::utcAt(iy, im, id));
    const double tt = scales.ttJd1 + scales.ttJd2;
    double pvh[2][3], pvb[2][3];
    eraEpv00(tt, 0.0, pvh, pvb);
    for (BodyKind planet : {BodyKind::venus, BodyKind::mars, BodyKind::jupiter, BodyKind::saturn}) {
      const auto helio = [planet](double jd) {
        ln_rect_posn r{};
        if (planet == BodyKind::venus) ln_get_venus_rect_helio(jd, &r);
        if (planet == BodyKind::mars) ln_get_mars_rect_helio(jd, &r);
        if (planet == BodyKind::jupiter) ln_get_jupiter_rect_helio(jd, &r);
        if (planet == BodyKind::saturn) ln_get_saturn_rect_helio(jd, &r);
        return std::array<double, 3>{r.X, r.Y, r.Z};
      };
      std::array<double, 3> p = helio(tt);
      double toPlanet[3];
      for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < 3; ++k) toPlanet[k] = p[k] - pvh[0][k];
        p = helio(tt - eraPm(toPlanet) * ERFA_AULT / 86400.0);
      }
      for (int k = 0; k < 3; ++k) toPlanet[k] = p[k] - pvh[0][k];
      double sunToPlanet[3] = {p[0], p[1], p[2]};
      const double r = eraPm(sunToPlanet);
      const double delta = eraPm(toPlanet);
      double back[3], fromEarth[3];
      eraSxp(-1.0, sunToPlanet, back);
      eraSxp(-1.0, toPlanet, fromEarth);
      const double phase = eraSepp(back, fromEarth) * 180.0 / ERFA_DPI;

      const PlanetLight light = planetLight(planet, scales);
      ASSERT_EQ(light.status, IlluminationStatus::ok);
      const char* name = planet == BodyKind::venus ? "Venus" : planet == BodyKind::mars ? "Mars"
                         : planet == BodyKind::jupiter ? "Jupiter" : "Saturn";
      EXPECT_NEAR(light.sunDistanceAu / r, 1.0, 2e-4) << name << " " << iy << "-" << im << "-" << id;
      EXPECT_NEAR(light.earthDistanceAu / delta, 1.0, 2e-4) << name << " " << iy << "-" << im << "-" << id;
      EXPECT_NEAR(light.phaseAngle, phase, 0.02) << name << " " << iy << "-" << im << "-" << id;
      // The magnitude's distance term and, through the phase law's slope
      // (under 0.04 a degree for these planets), its phase term.
      const double magnitude = 5.0 * std::log10(light.sunDistanceAu * light.earthDistanceAu / (r * delta)) +
                               0.04 * std::fabs(light.phaseAngle - phase);
      worstMagnitude = std::max(worstMagnitude, std::fabs(magnitude));
    }
  }
  EXPECT_LT(worstMagnitude, 0.001);
  std::printf("worst difference in magnitude against VSOP87: %.6f\n", worstMagnitude);
}

TEST(PlanetLight, IlluminatedFractionOfVenus) {
  EXPECT_NEAR(planetLight(BodyKind::venus, at(2006, 8, 18)).illuminatedFraction, 0.9473, 0.001);
  EXPECT_NEAR(planetLight(BodyKind::venus, at(2006, 9, 6)).illuminatedFraction, 0.97234, 0.001);
}

// The phase angle of a superior planet seen from the Earth never exceeds
// asin(1 AU / r): about 47 degrees for Mars, 11 for Jupiter, 6 for Saturn;
// the fraction lit follows from it.
TEST(PlanetLight, PhaseAnglesWithinTheirGeometricBounds) {
  for (int month = 1; month <= 12; ++month) {
    for (BodyKind planet : {BodyKind::mars, BodyKind::jupiter, BodyKind::saturn}) {
      const PlanetLight light = planetLight(planet, at(2026, month, 15));
      ASSERT_EQ(light.status, IlluminationStatus::ok);
      const double bound = std::asin(1.0167 / light.sunDistanceAu) * 180.0 / 3.141592653589793;
      EXPECT_LE(light.phaseAngle, bound + 0.01) << static_cast<int>(planet) << " month " << month;
      EXPECT_NEAR(light.illuminatedFraction, (1 + std::cos(light.phaseAngle * 3.141592653589793 / 180)) / 2, 1e-12);
    }
  }
}

TEST(PlanetLight, RefusesWhatIsNoPlanetAndTimesOutsideTheYears) {
  EXPECT_EQ(planetLight(BodyKind::sun, at(2026, 1, 1)).status, IlluminationStatus::notAPlanet);
  TimeScales bad = at(2026, 1, 1);
  bad.status = TimeStatus::outOfRange;
  EXPECT_EQ(planetLight(BodyKind::mars, bad).status, IlluminationStatus::outOfRange);
  EXPECT_EQ(moonIllumination(bad).status, IlluminationStatus::outOfRange);
}

// New and full Moons of 2026 (the instants of the US Naval Observatory's
// phases of the Moon: new 2026-01-18 19:52 UT, full 2026-01-03 10:03 UT).
TEST(MoonIllumination, AgeAndFractionAtPublishedPhases) {
  const MoonIllumination full = moonIllumination(at(2026, 1, 3, 10, 3));
  EXPECT_GT(full.illuminatedFraction, 0.99);
  EXPECT_NEAR(full.ageDays, 14.8, 1.0);
  const MoonIllumination justNew = moonIllumination(at(2026, 1, 18, 20, 52));
  EXPECT_LT(justNew.illuminatedFraction, 0.01);
  EXPECT_NEAR(justNew.ageDays, 1.0 / 24.0, 0.05);
  EXPECT_TRUE(justNew.waxing);
  // A week after the new Moon: about the first quarter, half lit.
  const MoonIllumination quarter = moonIllumination(at(2026, 1, 26, 4, 47));
  EXPECT_NEAR(quarter.illuminatedFraction, 0.5, 0.05);
  EXPECT_NEAR(quarter.ageDays, 7.37, 0.1);
}

}  // namespace
}  // namespace meridex
