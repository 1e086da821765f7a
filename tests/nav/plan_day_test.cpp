// The day's events and twilight lists over a sky made for the test: a Sun
// and a Moon of fixed declination whose hour angles turn at a steady rate,
// so that every event has its time in closed form (the hour angle of a
// body at altitude h: cos t = (sin h - sin lat sin dec) / (cos lat cos dec)).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "nav/plan/DayPlan.h"

namespace meridex {
namespace {

constexpr double degreesPerRadian = 180 / std::numbers::pi;
constexpr double day = 86400;
// The search brackets each event to 0.5 s; the middle of the bracket is
// within 0.25 s of the root.
constexpr double eventToleranceSeconds = 0.5;

// A body whose GHA is `ghaAtStart` at seconds 0 and grows by `degreesPerHour`.
PlaceAt steadyBody(double ghaAtStart, double degreesPerHour, double declination, double sdMinutes = 0,
                   double hpMinutes = 0, double magnitude = 0) {
  return [=](double s) {
    AlmanacPlace p;
    p.gha = std::fmod(ghaAtStart + degreesPerHour * s / 3600, 360.0);
    p.declination = declination;
    p.sdMinutes = sdMinutes;
    p.hpMinutes = hpMinutes;
    p.magnitude = magnitude;
    return p;
  };
}

// The meridian angle, degrees, at which a body of declination dec stands
// at altitude h seen from latitude lat.
double hourAngleAt(double h, double lat, double dec) {
  const double r = 1 / degreesPerRadian;
  return std::acos((std::sin(h * r) - std::sin(lat * r) * std::sin(dec * r)) / (std::cos(lat * r) * std::cos(dec * r))) /
         r;
}

// A Sun that crosses the Greenwich meridian at 12:00 (GHA 180 at 0 h, 15
// degrees an hour), seen from a vessel lying still at 70 W: meridian
// passage at 12:00 + 70/15 h, each event the meridian angle of its
// altitude either side of it.
TEST(PlanDay, EventsOfASteadySunAreAtTheirHourAngles) {
  const double lat = 41.5;
  const double lon = -70;
  const double dec = -23.4;
  PlanSky sky;
  sky.sun = steadyBody(180, 15, dec);
  sky.moon = steadyBody(0, 14.5, 10, 15, 55);
  // Start the day at 05:00 UT (zone -5), as the plan does.
  const double dayStartUt = 5 * 3600;
  PlanSky shifted = sky;
  shifted.sun = [&](double s) { return sky.sun(s + dayStartUt); };
  shifted.moon = [&](double s) { return sky.moon(s + dayStartUt); };
  const DayEvents e = computeDayEvents(shifted, {lat, lon, 0, 0}, day);

  const double noon = 12 * 3600 - lon / 15 * 3600 - dayStartUt;
  struct Case {
    const char* what;
    const DayEvent& event;
    double altitude;
    bool morning;
  };
  const Case cases[] = {
      {"nautical twilight, morning", e.nauticalTwilightMorning, -12, true},
      {"civil twilight, morning", e.civilTwilightMorning, -6, true},
      {"sunrise", e.sunrise, -50.0 / 60, true},
      {"sunset", e.sunset, -50.0 / 60, false},
      {"civil twilight, evening", e.civilTwilightEvening, -6, false},
      {"nautical twilight, evening", e.nauticalTwilightEvening, -12, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.event.status, EventStatus::occurs);
    const double t = hourAngleAt(c.altitude, lat, dec) / 15 * 3600;
    const double want = c.morning ? noon - t : noon + t;
    EXPECT_NEAR(c.event.seconds, want, eventToleranceSeconds) << "want " << want << " got " << c.event.seconds;
  }
  ASSERT_EQ(e.meridianPassage.status, EventStatus::occurs);
  EXPECT_NEAR(e.meridianPassage.seconds, noon, eventToleranceSeconds);
  // At the meridian the altitude is 90 - (lat - dec); tolerance: 0.25 s of
  // time either side of the meridian changes it by far less than 1e-6 degrees.
  EXPECT_NEAR(e.meridianAltitude, 90 - (lat - dec), 1e-6);
}

// The Moon's rising is that of its centre at -34' - SD + HP: with SD 15'
// and HP 55' the centre rises through +6' (not -50' as the Sun's).
TEST(PlanDay, MoonriseIsTheUpperLimbWithParallax) {
  const double lat = 20;
  const double dec = 5;
  PlanSky sky;
  sky.sun = steadyBody(180, 15, 0);
  // Transit of Greenwich (lon 0 here) at 18:00: GHA 0 there.
  sky.moon = steadyBody(-18 * 14.5, 14.5, dec, 15, 55);
  const DayEvents e = computeDayEvents(sky, {lat, 0, 0, 0}, day);
  const double transit = 18 * 3600;
  const double t = hourAngleAt((-34.0 - 15 + 55) / 60, lat, dec) / 14.5 * 3600;
  ASSERT_EQ(e.moonrise.status, EventStatus::occurs);
  ASSERT_EQ(e.moonset.status, EventStatus::notThisDay);  // it sets after midnight
  EXPECT_NEAR(e.moonrise.seconds, transit - t, eventToleranceSeconds);
}

// Polar day and polar night: at 80 N a Sun at 23 N never sets and one at
// 23 S never rises; with the Sun at 23 N, no twilight either, and no
// twilight star lists.
TEST(PlanDay, PolarDayAndNight) {
  PlanSky summer;
  summer.sun = steadyBody(180, 15, 23);
  summer.moon = steadyBody(0, 14.5, 0, 15, 55);
  const DayPlan polarDay = planDay(summer, {80, 0, 0, 0}, day, {});
  EXPECT_EQ(polarDay.events.sunrise.status, EventStatus::aboveAllDay);
  EXPECT_EQ(polarDay.events.sunset.status, EventStatus::aboveAllDay);
  EXPECT_EQ(polarDay.events.civilTwilightEvening.status, EventStatus::aboveAllDay);
  EXPECT_EQ(polarDay.events.meridianPassage.status, EventStatus::occurs);
  EXPECT_NEAR(polarDay.events.meridianAltitude, 90 - 80 + 23, 1e-6);
  EXPECT_FALSE(polarDay.morning.found);
  EXPECT_FALSE(polarDay.evening.found);

  PlanSky winter = summer;
  winter.sun = steadyBody(180, 15, -23);
  const DayPlan polarNight = planDay(winter, {80, 0, 0, 0}, day, {});
  EXPECT_EQ(polarNight.events.sunrise.status, EventStatus::belowAllDay);
  EXPECT_EQ(polarNight.events.sunset.status, EventStatus::belowAllDay);
  // At noon the Sun is 13 degrees down: below civil and nautical twilight
  // all day.
  EXPECT_EQ(polarNight.events.civilTwilightMorning.status, EventStatus::belowAllDay);
  EXPECT_EQ(polarNight.events.nauticalTwilightMorning.status, EventStatus::belowAllDay);
  EXPECT_NEAR(polarNight.events.meridianAltitude, 90 - 80 - 23, 1e-6);
}

// The twilight star time is the middle of the Sun's passage from 12 to 3
// below; the list holds the bodies within the limits, brightest first, and
// the best sets come from them.
TEST(PlanDay, TwilightListAtTheMiddleOfTwilight) {
  const double lat = 0;
  const double dec = 0;
  PlanSky sky;
  sky.sun = steadyBody(180, 15, dec);
  sky.moon = steadyBody(0, 14.5, 0, 15, 55);
  // On the equator at the equinox the altitude is 90 - |t|: the Sun is 12
  // below at t = 102 (05:12) and 3 below at t = 93 (05:48), so the star
  // time is 05:30, when the Sun is at 7.5 below. Stars placed for then:
  // altitude a due east is at t = 90 - a, i.e. GHA 270 + a at 05:30.
  auto starAt = [&](double altitudeEast, double magnitude) {
    // GHA at 05:30 of 270 + altitude: up from the east point; stars turn
    // 15.041 degrees an hour.
    const double ghaAtStarTime = 270 + altitudeEast;
    return steadyBody(ghaAtStarTime - 15.041 * 5.5, 15.041, 0, 0, 0, magnitude);
  };
  // Low is below 15, High above 70; Bright is listed first.
  sky.bodyNames = {"Low", "Bright", "Dim", "High"};
  const std::vector<PlaceAt> stars = {starAt(10, 0.5), starAt(30, -1.0), starAt(50, 2.0), starAt(80, 1.0)};
  sky.bodies = [stars](double s) {
    std::vector<AlmanacPlace> places;
    for (const PlaceAt& star : stars) places.push_back(star(s));
    return places;
  };
  const DayPlan plan = planDay(sky, {lat, 0, 0, 0}, day, {});
  ASSERT_TRUE(plan.morning.found);
  EXPECT_NEAR(plan.morning.sky.seconds, 5.5 * 3600, eventToleranceSeconds);
  EXPECT_NEAR(plan.morning.sky.sunAltitude, -7.5, 1e-3);
  // The Sun and the Moon are listed wherever they stand; of the stars
  // those within the limits.
  std::vector<SkyBody> listed;
  for (const SkyBody& b : plan.morning.sky.bodies) {
    if (b.kind == SkyBodyKind::sun) {
      EXPECT_NEAR(b.hc, -7.5, 1e-3);
    }
    if (b.kind == SkyBodyKind::star) listed.push_back(b);
  }
  ASSERT_EQ(plan.morning.sky.bodies.size(), 4u);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].name, "Bright");
  EXPECT_NEAR(listed[0].hc, 30, 1e-3);
  EXPECT_NEAR(listed[0].zn, 90, 1e-3);
  EXPECT_EQ(listed[1].name, "Dim");
  EXPECT_FALSE(plan.morning.sky.best3.found);
  ASSERT_TRUE(plan.evening.found);
  EXPECT_NEAR(plan.evening.sky.seconds, 18.5 * 3600, eventToleranceSeconds);
}

// The Sun and the Moon stand in every list wherever they are; the Moon's
// Hc is the one seen, its geocentric altitude less asin(sin HP cos h); by
// day only the daytime bodies stay unless the stars are asked for.
TEST(PlanDay, TheSunAndMoonInEveryListAndTheDaylightRule) {
  PlanSky sky;
  // On the equator at the equinox: Hc = 90 - |LHA| for a body of
  // declination 0 (its Zn 90 east of the meridian, 270 west).
  sky.sun = steadyBody(30, 0, 0, 16, 0.15, -26.7);  // 60 high, west
  sky.moon = steadyBody(50, 0, 0, 15, 57, -10);     // 40 high, west
  sky.bodyNames = {"Star", "Mars", "Venus"};
  sky.bodyKinds = {SkyBodyKind::star, SkyBodyKind::planet, SkyBodyKind::daytimePlanet};
  const std::vector<PlaceAt> places = {steadyBody(30, 0, 0, 0, 0, 1.0), steadyBody(60, 0, 0, 0, 0, 1.2),
                                       steadyBody(320, 0, 0, 0, 0, -4.0)};
  sky.bodies = [places](double s) {
    std::vector<AlmanacPlace> out;
    for (const PlaceAt& p : places) out.push_back(p(s));
    return out;
  };
  auto named = [](const SkyList& list, const std::string& name) -> const SkyBody* {
    for (const SkyBody& b : list.bodies) {
      if (b.name == name) return &b;
    }
    return nullptr;
  };
  const SkyList noon = skyAt(sky, 0, 0, 0, {15, 70});
  EXPECT_TRUE(noon.daylight);
  ASSERT_NE(named(noon, "Sun"), nullptr);
  EXPECT_NEAR(named(noon, "Sun")->hc, 60, 1e-9);
  EXPECT_NEAR(named(noon, "Sun")->zn, 270, 1e-9);
  ASSERT_NE(named(noon, "Moon"), nullptr);
  const double hp = 57.0 / 60 / degreesPerRadian;
  const double parallax = std::asin(std::sin(hp) * std::cos(40 / degreesPerRadian)) * degreesPerRadian;
  EXPECT_NEAR(noon.moon.geocentricHc, 40, 1e-9);
  EXPECT_NEAR(named(noon, "Moon")->hc, 40 - parallax, 1e-9);
  EXPECT_NEAR(parallax * 60, 57 * std::cos(40 / degreesPerRadian), 0.05);  // HP cos h, the tables' rule
  EXPECT_EQ(named(noon, "Star"), nullptr);
  EXPECT_EQ(named(noon, "Mars"), nullptr);
  EXPECT_NE(named(noon, "Venus"), nullptr);
  EXPECT_EQ(noon.bodies.front().name, "Sun");  // brightest first

  AltitudeLimits stars{15, 70, true};
  const SkyList asked = skyAt(sky, 0, 0, 0, stars);
  EXPECT_NE(named(asked, "Star"), nullptr);
  EXPECT_NE(named(asked, "Mars"), nullptr);

  // Outside the limits the Sun and Moon stay, not candidates for a set.
  const SkyList narrow = skyAt(sky, 0, 0, 0, {45, 50});
  ASSERT_NE(named(narrow, "Sun"), nullptr);
  EXPECT_FALSE(named(narrow, "Sun")->withinLimits);
  EXPECT_FALSE(named(narrow, "Moon")->withinLimits);

  // At night: the Sun below, every kind listed.
  sky.sun = steadyBody(180, 0, 0, 16, 0.15, -26.7);
  const SkyList night = skyAt(sky, 0, 0, 0, {15, 70});
  EXPECT_FALSE(night.daylight);
  ASSERT_NE(named(night, "Sun"), nullptr);
  EXPECT_NEAR(named(night, "Sun")->hc, -90, 1e-9);
  EXPECT_NE(named(night, "Star"), nullptr);
  EXPECT_NE(named(night, "Mars"), nullptr);
}

// The phase from the elongation: new, quarters and full, waxing when the
// Moon is east of the Sun (its GHA the smaller).
TEST(PlanDay, MoonPhaseFromTheElongation) {
  struct Case {
    double moonGhaFromSun;  // Moon's GHA less the Sun's
    MoonPhaseName name;
    double fraction;
  };
  const Case cases[] = {
      {0, MoonPhaseName::newMoon, 0},
      {-45, MoonPhaseName::waxingCrescent, (1 - std::cos(45 / degreesPerRadian)) / 2},
      {-90, MoonPhaseName::firstQuarter, 0.5},
      {-135, MoonPhaseName::waxingGibbous, (1 - std::cos(135 / degreesPerRadian)) / 2},
      {180, MoonPhaseName::fullMoon, 1},
      {135, MoonPhaseName::waningGibbous, (1 - std::cos(135 / degreesPerRadian)) / 2},
      {90, MoonPhaseName::lastQuarter, 0.5},
      {30, MoonPhaseName::waningCrescent, (1 - std::cos(30 / degreesPerRadian)) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moonGhaFromSun);
    AlmanacPlace sun{100, 0};
    AlmanacPlace moon{100 + c.moonGhaFromSun, 0};
    const MoonPhase p = moonPhaseOf(sun, moon);
    EXPECT_EQ(p.name, c.name);
    EXPECT_NEAR(p.illuminatedFraction, c.fraction, 1e-12);
  }
}

}  // namespace
}  // namespace meridex
