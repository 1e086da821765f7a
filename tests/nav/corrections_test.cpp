// The corrections of a sextant altitude to the observed altitude, against
// published worked sights, an inversion of the corrections and the refused
// sights.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "nav/corrections/AltitudeCorrections.h"

namespace meridex::testing {
namespace {

// Degrees and minutes as a navigator writes them, as signed degrees.
double dm(double degrees, double minutes) {
  return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60;
}

constexpr double feet = 0.3048;  // metres

// A sight corrected from a given apparent altitude: no index error, no
// height of eye (so no dip), Hs equal to Ha.
SextantSight fromHa(BodyKind body, Limb limb, double ha) {
  SextantSight s;
  s.body = body;
  s.limb = limb;
  s.hs = ha;
  s.heightMetres = 0;
  return s;
}

// A published value with its tolerance, minutes of arc (for the angles
// Ha and Ho, the tolerance in minutes on the angle).
struct Expected {
  std::optional<double> value;
  double toleranceMinutes = 0;
};

// Published worked corrections. Each value's tolerance is half a unit of
// every rounded published term that enters it, summed, as the source
// rounds them; "main" is the almanac's main correction, Ho − Ha. Where the
// published figures come from the almanac's tables rather than its
// formulas, the tables' own rounding is in that sum.
TEST(AltitudeCorrections, PublishedWorkedSights) {
  struct Case {
    const char* source;
    SextantSight sight;
    Expected dip, ha, refraction, parallax, sd, main, ho;
  };

  SextantSight sunLower;
  sunLower.body = BodyKind::sun;
  sunLower.limb = Limb::lower;
  sunLower.hs = dm(14, 35.5);
  sunLower.indexErrorMinutes = 2.3;
  sunLower.heightMetres = 4.2;
  sunLower.temperatureCelsius = 20;
  sunLower.pressureMillibars = 1020;
  sunLower.sdMinutes = 16.15;  // the SD the almanac's October-March Sun column assumes
  SextantSight sunUpper = sunLower;
  sunUpper.limb = Limb::upper;

  SextantSight sunTheodolite = fromHa(BodyKind::sun, Limb::lower, dm(23, 18.1));
  sunTheodolite.sdMinutes = 16.2;
  sunTheodolite.hpMinutes = 0.0;  // parallax ignored in that reduction

  SextantSight sunMay = fromHa(BodyKind::sun, Limb::lower, dm(10, 47.0));
  sunMay.sdMinutes = 15.9;  // the April-September column's SD

  SextantSight moonLower27;
  moonLower27.body = BodyKind::moon;
  moonLower27.limb = Limb::lower;
  moonLower27.hs = dm(27, 45.0);
  moonLower27.indexErrorMinutes = 2.7;
  moonLower27.heightMetres = 3.5;
  moonLower27.hpMinutes = 57.9;

  SextantSight moonLower31 = fromHa(BodyKind::moon, Limb::lower, dm(31, 1.9));
  moonLower31.hpMinutes = 59.3;
  SextantSight moonLower75 = fromHa(BodyKind::moon, Limb::lower, 75.0);
  moonLower75.hpMinutes = 57.0;
  SextantSight moonUpper75 = moonLower75;
  moonUpper75.limb = Limb::upper;
  SextantSight moonLower80 = fromHa(BodyKind::moon, Limb::lower, 80.0);
  moonLower80.hpMinutes = 60.3;
  SextantSight moonUpper80 = moonLower80;
  moonUpper80.limb = Limb::upper;

  // Antares, 40 ft, index error 2.4' on the arc. The published Ho is
  // 38°09.0' and the formula gives 38°08.89', 0.11' low: the 1981 table's
  // star refraction at 38° (1.2', under 1.25') is about 0.03' below the
  // almanac's formula at middle altitudes, on top of the rounding. So the
  // dip and Ha are checked from Hs, and the refraction and Ho from the
  // published Ha, where the formula agrees with the table within its
  // rounding.
  SextantSight antares;
  antares.hs = dm(38, 18.7);
  antares.indexErrorMinutes = 2.4;
  antares.heightMetres = 40 * feet;
  const SextantSight antaresFromHa = fromHa(BodyKind::star, Limb::centre, dm(38, 10.2));

  // Jupiter, 80 F, 1010 mb, from the published Ha 40°12.3'. Its dip of
  // 9.9' for 107 ft is not the almanac's (1.76' √h gives 10.05'), so the
  // sight is taken from Ha: the refraction with f = 0.944 is checked.
  SextantSight jupiter = fromHa(BodyKind::jupiter, Limb::centre, dm(40, 12.3));
  jupiter.temperatureCelsius = (80 - 32) / 1.8;
  jupiter.pressureMillibars = 1010;

  // Noon sight with an artificial horizon: the reading is halved after
  // the index correction, no dip, the images superimposed (the centre,
  // no SD), parallax ignored. The refraction there is rounded to a whole
  // minute (1'; the formula gives 0.58'), hence the tolerance of Ho.
  SextantSight noon;
  noon.body = BodyKind::sun;
  noon.limb = Limb::centre;
  noon.horizon = Horizon::artificial;
  noon.hs = dm(119, 30.0);
  noon.indexErrorMinutes = -4.0;  // IC +4.0'
  noon.hpMinutes = 0.0;

  const char* astronav = "astronavigationdemystified.com, course unit 3 part 2 (NA tables A2, A4)";
  const char* frankReed = "fer3.com NavList, Frank Reed, Bubble Horizon Follow-Up, Jul 2004";
  const char* stanK = "fer3.com NavList, Stan K, Moon altitude correction question, Aug 2013 (NA 2013 p. 281)";
  const Case cases[] = {
      {astronav, sunLower, {3.6, 0.05}, {dm(14, 29.6), 0.05}, {}, {}, {}, {12.6, 0.1}, {dm(14, 42.2), 0.15}},
      {astronav, sunUpper, {}, {}, {}, {}, {}, {-19.7, 0.1}, {dm(14, 9.9), 0.15}},
      {"fer3.com NavList, Frank Reed, Data reduction request, Nov 2013", sunTheodolite, {}, {}, {2.3, 0.05},
       {}, {}, {}, {dm(23, 32.0), 0.1}},
      {astronav, sunMay, {}, {}, {}, {}, {}, {11.1, 0.1}, {}},
      {"nauticalissues.com astro-nav3 (NA 1980 Moon tables)", moonLower27, {3.3, 0.05}, {dm(27, 39.0), 0.05},
       {}, {}, {}, {}, {dm(28, 44.1), 0.15}},
      {"fer3.com NavList, Gary LaPook in Andres Ruiz's Moon sight, Oct 2014", moonLower31, {}, {}, {}, {}, {},
       {65.3, 0.1}, {dm(32, 7.2), 0.1}},
      {frankReed, moonLower75, {}, {}, {}, {}, {}, {30.0, 0.1}, {}},
      {frankReed, moonUpper75, {}, {}, {}, {}, {}, {-1.1, 0.1}, {}},
      {stanK, moonLower80, {}, {}, {0.175, 0.0005}, {10.471, 0.0005}, {16.426, 0.0005}, {26.7, 0.05}, {}},
      {stanK, moonUpper80, {}, {}, {}, {}, {}, {-6.1, 0.05}, {}},
      {"nauticalinformation.blogspot.com, Finding Ho of stars (1981 NA)", antares, {6.1, 0.05},
       {dm(38, 10.2), 0.05}, {}, {}, {}, {}, {}},
      {"nauticalinformation.blogspot.com, Finding Ho of stars (1981 NA), from its Ha", antaresFromHa, {}, {},
       {}, {}, {}, {-1.2, 0.1}, {dm(38, 9.0), 0.1}},
      {"fer3.com NavList, JeremyC, East China Sea Fix, Nov 2008, from its Ha", jupiter, {}, {}, {}, {}, {},
       {-1.1, 0.05}, {dm(40, 11.2), 0.1}},
      {"fer3.com NavList, Gary LaPook, Noon sight using an artificial horizon, Aug 2014", noon, {},
       {dm(59, 47.0), 0.05}, {}, {}, {}, {}, {dm(59, 46.0), 0.5}},
  };

  for (const Case& c : cases) {
    const AltitudeCorrections r = correctAltitude(c.sight);
    ASSERT_EQ(r.status, CorrectionStatus::ok) << c.source;
    auto check = [&c](const char* what, const Expected& e, double gotMinutes, double wantMinutes) {
      if (!e.value) return;
      EXPECT_NEAR(gotMinutes, wantMinutes, e.toleranceMinutes)
          << c.source << ": " << what << " want " << wantMinutes << "' got " << gotMinutes << "'";
    };
    check("dip", c.dip, -r.dipMinutes, c.dip.value.value_or(0));
    check("Ha", c.ha, r.ha * 60, c.ha.value.value_or(0) * 60);
    check("refraction", c.refraction, -r.refractionMinutes, c.refraction.value.value_or(0));
    check("parallax", c.parallax, r.parallaxMinutes, c.parallax.value.value_or(0));
    check("SD", c.sd, std::abs(r.sdMinutes), c.sd.value.value_or(0));
    check("main correction", c.main, (r.ho - r.ha) * 60, c.main.value.value_or(0));
    check("Ho", c.ho, r.ho * 60, c.ho.value.value_or(0) * 60);
  }
}

// The noon latitude from the artificial-horizon sight above: the Sun
// bearing south at declination 10°57.3' N, Lat = Dec + (90° − Ho), published
// 41°11.3' (tolerance 0.5': the source's refraction rounded to 1').
TEST(AltitudeCorrections, ArtificialHorizonNoonLatitude) {
  SextantSight noon;
  noon.body = BodyKind::sun;
  noon.horizon = Horizon::artificial;
  noon.hs = dm(119, 30.0);
  noon.indexErrorMinutes = -4.0;
  noon.hpMinutes = 0.0;
  noon.heightMetres = -1;  // no dip with an artificial horizon: the height is not used
  const AltitudeCorrections r = correctAltitude(noon);
  ASSERT_EQ(r.status, CorrectionStatus::ok);
  EXPECT_EQ(r.dipMinutes, 0.0);
  const double lat = dm(10, 57.3) + (90 - r.ho);
  EXPECT_NEAR(lat * 60, dm(41, 11.3) * 60, 0.5) << "latitude " << lat;
}

// The almanac's formulas written out here from its explanation, to undo
// the corrections: Ha from Ho by iterating Ha = Ho − (PA(Ha) − R(Ha) ± SD),
// then Hs from Ha by the dip and the index correction. Minutes.
double almanacRefraction(double ha, double celsius, double millibars) {
  const double r0 = 0.0167 / std::tan((ha + 7.32 / (ha + 4.32)) * std::numbers::pi / 180);
  return 60 * r0 * 0.28 * millibars / (celsius + 273);
}

double hsFromHo(const SextantSight& s, double ho, double hp, double sdSigned) {
  double ha = ho;
  for (int i = 0; i < 50; ++i) {
    const double parallax = hp * std::cos(ha * std::numbers::pi / 180);
    ha = ho - (parallax - almanacRefraction(ha, s.temperatureCelsius, s.pressureMillibars) + sdSigned) / 60;
  }
  if (s.horizon == Horizon::artificial) return 2 * ha + s.indexErrorMinutes / 60;
  return ha + 1.76 * std::sqrt(s.heightMetres) / 60 + s.indexErrorMinutes / 60;
}

// Where no published sight exists (Venus and Mars, the Moon low down, an
// upper limb in an artificial horizon) the corrections are undone from Ho
// back to Hs; the sextant altitude must come back within 0.001' (the
// iteration converges far below that; the corrections are smooth).
TEST(AltitudeCorrections, HsBackFromHo) {
  struct Case {
    const char* name;
    BodyKind body;
    Limb limb;
    Horizon horizon;
    std::optional<double> hp, sd;
    double hpUsed, sdUsed;  // what the almanac's rules make of them
  };
  const Case cases[] = {
      {"Venus near the Earth", BodyKind::venus, Limb::centre, Horizon::natural, 0.5, {}, 0.5, 0},
      {"Mars at opposition", BodyKind::mars, Limb::centre, Horizon::natural, 0.3, {}, 0.3, 0},
      {"Moon lower limb, SD from HP", BodyKind::moon, Limb::lower, Horizon::natural, 61.4, {}, 61.4,
       0.2724 * 61.4},
      {"Moon upper limb, SD given", BodyKind::moon, Limb::upper, Horizon::natural, 54.0, 14.8, 54.0, -14.8},
      {"Sun upper limb, mean parallax", BodyKind::sun, Limb::upper, Horizon::artificial, {}, 16.3, 0.15,
       -16.3},
      {"star", BodyKind::star, Limb::centre, Horizon::natural, 0.9, {}, 0, 0},
  };
  for (const Case& c : cases) {
    for (double hs : {1.5, 5.0, 12.0, 33.3, 60.0, 85.0}) {
      SextantSight s;
      s.body = c.body;
      s.limb = c.limb;
      s.horizon = c.horizon;
      s.hs = c.horizon == Horizon::artificial ? 2 * hs : hs;
      s.indexErrorMinutes = -1.7;
      s.heightMetres = 2.5;
      s.temperatureCelsius = -5;
      s.pressureMillibars = 1030;
      s.hpMinutes = c.hp;
      s.sdMinutes = c.sd;
      const AltitudeCorrections r = correctAltitude(s);
      ASSERT_EQ(r.status, CorrectionStatus::ok) << c.name << " at Hs " << s.hs;
      const double back = hsFromHo(s, r.ho, c.hpUsed, c.sdUsed);
      EXPECT_NEAR(back * 60, s.hs * 60, 0.001) << c.name << " at Hs " << s.hs << ": Ho " << r.ho;
      // The steps add up to Ho.
      const double sum = r.ha + (r.refractionMinutes + r.sdMinutes + r.parallaxMinutes + r.additionalMinutes) / 60;
      EXPECT_DOUBLE_EQ(sum, r.ho) << c.name;
    }
  }
}

// The refraction at the horizon is about 34' (Bowditch, the mean
// refraction on the horizon; the almanac's formula gives 33.9'), and the
// factor f is 1 at the almanac's standard air within 0.001.
TEST(AltitudeCorrections, HorizontalRefractionAndStandardAir) {
  EXPECT_NEAR(refractionMinutesAt(0.0, 10, 1010), 34.0, 0.5);
  EXPECT_NEAR(refractionFactorFor(standardTemperatureCelsius, standardPressureMillibars), 1.0, 0.001);
  // The almanac's feet form of the dip, 0.97' √h, agrees with the metre
  // form within its 0.2% rounding.
  for (double ft : {5.0, 40.0, 107.0}) {
    EXPECT_NEAR(dipOfHorizonMinutes(ft * feet), 0.97 * std::sqrt(ft), 0.002 * 0.97 * std::sqrt(ft)) << ft;
  }
}

// Sights that cannot be corrected: each gives its status, Ho 0, and no
// value that is not a number; the refused low sight still shows its Ha.
TEST(AltitudeCorrections, RefusedSights) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    SextantSight sight;
    CorrectionStatus status;
  };
  auto sight = [](BodyKind body, Limb limb, double hs) {
    SextantSight s;
    s.body = body;
    s.limb = limb;
    s.hs = hs;
    s.heightMetres = 10;  // dip 5.6'
    s.hpMinutes = body == BodyKind::star ? std::nullopt : std::optional<double>(0.5);
    s.sdMinutes = 16.0;
    return s;
  };
  auto with = [](SextantSight s, auto change) {
    change(s);
    return s;
  };
  const SextantSight star = sight(BodyKind::star, Limb::centre, 20);
  const Case cases[] = {
      {"Ha below 0 after the dip", sight(BodyKind::star, Limb::centre, dm(0, 5)), CorrectionStatus::tooLow},
      {"negative reading", sight(BodyKind::sun, Limb::lower, -3), CorrectionStatus::tooLow},
      {"artificial horizon, reading below 0",
       with(star, [](SextantSight& s) { s.horizon = Horizon::artificial; s.hs = -0.5; }),
       CorrectionStatus::tooLow},
      {"Ha above 90", sight(BodyKind::star, Limb::centre, 95), CorrectionStatus::aboveZenith},
      {"artificial horizon, reading above 180",
       with(star, [](SextantSight& s) { s.horizon = Horizon::artificial; s.hs = 181; }),
       CorrectionStatus::aboveZenith},
      {"huge height of eye", with(star, [](SextantSight& s) { s.heightMetres = 1e300; }), CorrectionStatus::tooLow},
      {"huge reading", with(star, [](SextantSight& s) { s.hs = 1e300; }), CorrectionStatus::aboveZenith},
      {"Hs NaN", with(star, [&](SextantSight& s) { s.hs = nan; }), CorrectionStatus::notANumber},
      {"index error infinite", with(star, [&](SextantSight& s) { s.indexErrorMinutes = inf; }),
       CorrectionStatus::notANumber},
      {"height NaN", with(star, [&](SextantSight& s) { s.heightMetres = nan; }), CorrectionStatus::notANumber},
      {"HP infinite", with(sight(BodyKind::moon, Limb::lower, 30), [&](SextantSight& s) { s.hpMinutes = inf; }),
       CorrectionStatus::notANumber},
      {"SD NaN", with(sight(BodyKind::sun, Limb::lower, 30), [&](SextantSight& s) { s.sdMinutes = nan; }),
       CorrectionStatus::notANumber},
      {"pressure NaN", with(star, [&](SextantSight& s) { s.pressureMillibars = nan; }), CorrectionStatus::notANumber},
      {"negative height", with(star, [](SextantSight& s) { s.heightMetres = -0.1; }),
       CorrectionStatus::negativeHeight},
      {"temperature 61 C", with(star, [](SextantSight& s) { s.temperatureCelsius = 61; }),
       CorrectionStatus::temperatureOutOfRange},
      {"temperature -300 C", with(star, [](SextantSight& s) { s.temperatureCelsius = -300; }),
       CorrectionStatus::temperatureOutOfRange},
      {"pressure 0", with(star, [](SextantSight& s) { s.pressureMillibars = 0; }),
       CorrectionStatus::pressureOutOfRange},
      {"pressure 1200 mb", with(star, [](SextantSight& s) { s.pressureMillibars = 1200; }),
       CorrectionStatus::pressureOutOfRange},
      {"upper limb of a star", sight(BodyKind::star, Limb::upper, 30), CorrectionStatus::limbNotForBody},
      {"lower limb of Venus", sight(BodyKind::venus, Limb::lower, 30), CorrectionStatus::limbNotForBody},
      {"lower limb of Jupiter", sight(BodyKind::jupiter, Limb::lower, 30), CorrectionStatus::limbNotForBody},
      {"Sun's limb without SD",
       with(sight(BodyKind::sun, Limb::lower, 30), [](SextantSight& s) { s.sdMinutes.reset(); }),
       CorrectionStatus::missingSemiDiameter},
      {"Moon without HP",
       with(sight(BodyKind::moon, Limb::upper, 30), [](SextantSight& s) { s.hpMinutes.reset(); }),
       CorrectionStatus::missingParallax},
      {"Mars without HP",
       with(sight(BodyKind::mars, Limb::centre, 30), [](SextantSight& s) { s.hpMinutes.reset(); }),
       CorrectionStatus::missingParallax},
  };
  for (const Case& c : cases) {
    const AltitudeCorrections r = correctAltitude(c.sight);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.ho, 0.0) << c.name;
    EXPECT_NE(std::string(correctionStatusText(r.status)), "") << c.name;
    for (double v : {r.hs, r.icMinutes, r.dipMinutes, r.ha, r.refractionMinutes, r.refractionFactor, r.sdMinutes,
                     r.parallaxMinutes, r.additionalMinutes, r.hpMinutes}) {
      EXPECT_TRUE(std::isfinite(v)) << c.name;
    }
  }
  // The low sight says how low: Ha = 0°05' − 5.57' of dip.
  const AltitudeCorrections low = correctAltitude(cases[0].sight);
  EXPECT_NEAR(low.ha * 60, 5 - 1.76 * std::sqrt(10.0), 1e-9);
}

// The edges that are still reduced: Ha exactly 0 and exactly 90, the
// Sun's centre with no SD, Jupiter with no HP.
TEST(AltitudeCorrections, EdgesStillReduced) {
  struct Case {
    const char* name;
    SextantSight sight;
  };
  const Case cases[] = {
      {"Ha 0", fromHa(BodyKind::star, Limb::centre, 0.0)},
      {"Ha 90", fromHa(BodyKind::star, Limb::centre, 90.0)},
      {"Sun's centre, no SD", fromHa(BodyKind::sun, Limb::centre, 40.0)},
      {"Jupiter, no HP", fromHa(BodyKind::jupiter, Limb::centre, 40.0)},
  };
  for (const Case& c : cases) {
    const AltitudeCorrections r = correctAltitude(c.sight);
    EXPECT_EQ(r.status, CorrectionStatus::ok) << c.name;
    EXPECT_EQ(r.sdMinutes, 0.0) << c.name;
    EXPECT_TRUE(std::isfinite(r.ho)) << c.name;
  }
}

}  // namespace
}  // namespace meridex::testing
