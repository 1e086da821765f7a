// Positions of the almanac's bodies against published almanac values and
// against identities worked in the test by other means: the sidereal time
// from its classical expression, the Sun's declination at the solstices and
// equinoxes, the range of the Moon's parallax, the stars' precession.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <erfa.h>

#include "nav/almanac/Almanac.h"

namespace meridex {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double radiansPerDegree = pi / 180.0;
constexpr double arcsecond = 1.0 / 3600.0;

TimeScales scalesAt(const char* text) {
  const ParsedTime t = parseUtcTime(text);
  EXPECT_EQ(t.status, TimeStatus::ok) << text;
  return timeScalesFor(t.utc);
}

// "257 34.0" or "S22 06.0" (a name N or S before the degrees) in degrees.
double almanacAngle(std::string_view text) {
  double sign = 1.0;
  if (!text.empty() && (text[0] == 'N' || text[0] == 'S')) {
    sign = text[0] == 'S' ? -1.0 : 1.0;
    text.remove_prefix(1);
  }
  const std::size_t space = text.find(' ');
  double degrees = 0.0;
  double minutes = 0.0;
  std::from_chars(text.data(), text.data() + space, degrees);
  std::from_chars(text.data() + space + 1, text.data() + text.size(), minutes);
  return sign * (degrees + minutes / 60.0);
}

double angleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

int indexOf(const char* name) { return findBody(name).bodyIndex; }

// Values printed in almanacs, each with its source. The Nautical Almanac's hourly
// GHA of the Sun is shifted by up to about 0.15' on purpose (so that v may
// be ignored), hence 0.2' for it; the rest is printed to 0.1', hence 0.1'.
// The Air Almanac's HP is to whole minutes for each half day: half a
// minute for the rounding and 0.1'.
TEST(AlmanacPositions, AgreeWithPublishedAlmanacs) {
  enum class Quantity { gha, dec, sha, hp };
  struct Case {
    const char* source;
    const char* time;
    const char* body;
    Quantity quantity;
    const char* published;
    double toleranceMinutes;
  };
  const Case cases[] = {
      {"Nautical Almanac 1997 (Gould Academy course, lesson 5)", "1997-12-03T05:00:00Z", "Sun", Quantity::gha,
       "257 34.0", 0.2},
      {"Nautical Almanac 1997 (Gould Academy course, lesson 5)", "1997-12-03T05:00:00Z", "Sun", Quantity::dec,
       "S22 06.0", 0.1},
      {"Nautical Almanac 2009 (G. LaPook, NavList)", "2009-12-31T00:00:00Z", "Aries", Quantity::gha, "99 33.4", 0.1},
      {"Nautical Almanac 2020 (Jeremy C, NavList)", "2020-03-04T19:00:00Z", "Moon", Quantity::gha, "349 15.4", 0.1},
      {"Nautical Almanac 2020 (Jeremy C, NavList)", "2020-03-04T20:00:00Z", "Moon", Quantity::gha, "3 41.4", 0.1},
      {"Nautical Almanac 1981 (training problem 2)", "1981-12-11T09:00:00Z", "Venus", Quantity::gha, "270 35.6",
       0.1},
      {"Nautical Almanac 1981 (training problem 2)", "1981-12-11T09:00:00Z", "Venus", Quantity::dec, "S21 47.4",
       0.1},
      {"Air Almanac 2014 (G. LaPook, NavList)", "2014-10-06T06:00:00Z", "Moon", Quantity::hp, "61", 0.6},
      {"Air Almanac 2014 (G. LaPook, NavList)", "2014-10-06T18:00:00Z", "Moon", Quantity::hp, "60", 0.6},
      {"NavSoft's 2013 Nautical Almanac (computed)", "2013-01-01T00:00:00Z", "Aries", Quantity::gha, "100 48.7",
       0.1},
      {"NavSoft's 2013 Nautical Almanac (computed)", "2013-01-01T00:00:00Z", "Venus", Quantity::gha, "201 53.4",
       0.1},
      {"Stellarium, quoted by Sean C on NavList", "2013-01-31T00:00:00Z", "Spica", Quantity::sha, "158 31.4", 0.1},
      {"Stellarium, quoted by Sean C on NavList", "2013-01-31T00:00:00Z", "Spica", Quantity::dec, "S11 13.8", 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + ", " + c.body + " at " + c.time);
    const BodyPosition p = bodyPosition(indexOf(c.body), scalesAt(c.time));
    ASSERT_EQ(p.status, AlmanacStatus::ok);
    switch (c.quantity) {
      case Quantity::gha:
        EXPECT_NEAR(angleDifference(p.gha, almanacAngle(c.published)) * 60.0, 0.0, c.toleranceMinutes);
        break;
      case Quantity::dec:
        EXPECT_NEAR((p.dec - almanacAngle(c.published)) * 60.0, 0.0, c.toleranceMinutes);
        break;
      case Quantity::sha:
        ASSERT_TRUE(p.hasSha);
        EXPECT_NEAR(angleDifference(p.sha, almanacAngle(c.published)) * 60.0, 0.0, c.toleranceMinutes);
        break;
      case Quantity::hp: {
        ASSERT_TRUE(p.hasHp);
        double minutes = 0.0;
        std::from_chars(c.published, c.published + std::char_traits<char>::length(c.published), minutes);
        EXPECT_NEAR(p.hpMinutes, minutes, c.toleranceMinutes);
        break;
      }
    }
  }
}

// The nutation in longitude and obliquity from their largest terms (Meeus,
// Astronomical Algorithms, ch. 22), degrees; good to 0.5" and 0.1".
struct Nutation {
  double longitude;
  double obliquity;
};
Nutation nutationFromMainTerms(double centuries) {
  const double omega = (125.04452 - 1934.136261 * centuries) * radiansPerDegree;
  const double sun = (280.4665 + 36000.7698 * centuries) * radiansPerDegree;
  const double moon = (218.3165 + 481267.8813 * centuries) * radiansPerDegree;
  return {(-17.20 * std::sin(omega) - 1.32 * std::sin(2 * sun) - 0.23 * std::sin(2 * moon) +
           0.21 * std::sin(2 * omega)) * arcsecond,
          (9.20 * std::cos(omega) + 0.57 * std::cos(2 * sun) + 0.10 * std::cos(2 * moon) -
           0.09 * std::cos(2 * omega)) * arcsecond};
}

double meanObliquity(double centuries) { return 23.0 + 26.0 / 60.0 + (21.448 - 46.8150 * centuries) * arcsecond; }

// GHA Aries is the apparent sidereal time: the mean sidereal time of the
// IAU 1982 expression (Meeus 12.4) from UT1, plus the equation of the
// equinoxes Δψ cos ε. Tolerance 0.01': the main terms of the nutation leave
// 0.5" and the two sidereal times differ by a few milliarcseconds.
TEST(AlmanacPositions, GhaAriesIsTheApparentSiderealTime) {
  for (const char* time : {"1950-03-01T06:00:00Z", "1985-07-15T18:30:00Z", "2026-12-24T15:32:10Z",
                           "2099-10-10T03:00:00Z"}) {
    SCOPED_TRACE(time);
    const TimeScales s = scalesAt(time);
    const double d = (s.ut1Jd1 - 2451545.0) + s.ut1Jd2;
    const double t = d / 36525.0;
    const double gmst = 280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0;
    const Nutation n = nutationFromMainTerms(t);
    const double gast = gmst + n.longitude * std::cos(meanObliquity(t) * radiansPerDegree);
    const AlmanacInstant almanac(s);
    EXPECT_NEAR(angleDifference(almanac.ghaAries(), gast) * 60.0, 0.0, 0.01);
    EXPECT_NEAR(angleDifference(almanac.position(indexOf("Aries")).gha, gast) * 60.0, 0.0, 0.01);
  }
}

// GHA Aries is ERFA's Greenwich apparent sidereal time of the IAU 2006/2000A
// models, eraGst06a from UT1 and TT, to rounding (1e-9°).
TEST(AlmanacPositions, GhaAriesIsErfasApparentSiderealTime) {
  for (const char* time : {"1900-01-01T00:00:00Z", "1972-06-30T23:59:60Z", "2026-12-24T15:32:10Z",
                           "2100-12-31T23:59:59Z"}) {
    SCOPED_TRACE(time);
    const TimeScales s = scalesAt(time);
    const double gast = eraGst06a(s.ut1Jd1, s.ut1Jd2, s.ttJd1, s.ttJd2) / radiansPerDegree;
    EXPECT_NEAR(angleDifference(AlmanacInstant(s, AlmanacModel::precise).ghaAries(), gast), 0.0, 1e-9);
    // The 2000B nutation of the navigational models: within a tenth of the
    // almanac's 0.01'.
    EXPECT_NEAR(angleDifference(AlmanacInstant(s).ghaAries(), gast), 0.0, 0.001 / 60);
  }
}

// At a solstice the Sun's declination is the true obliquity (north in June,
// south in December); at an equinox it is zero. Instants of 2024 to the
// minute from the U.S. Naval Observatory ("Earth's Seasons"). Tolerance
// 0.02': the main terms of the nutation (0.1") and, at the equinoxes, half
// a minute of time at the Sun's 0.016' a minute.
TEST(AlmanacPositions, SunAtTheSolsticesAndEquinoxes) {
  struct Case {
    const char* time;
    double obliquityFactor;  // +1 June, -1 December, 0 equinox
  };
  const Case cases[] = {
      {"2024-03-20T03:06:00Z", 0.0},
      {"2024-06-20T20:51:00Z", 1.0},
      {"2024-09-22T12:44:00Z", 0.0},
      {"2024-12-21T09:20:00Z", -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    const TimeScales s = scalesAt(c.time);
    const double t = ((s.ttJd1 - 2451545.0) + s.ttJd2) / 36525.0;
    const double trueObliquity = meanObliquity(t) + nutationFromMainTerms(t).obliquity;
    const BodyPosition sun = bodyPosition(indexOf("Sun"), s);
    EXPECT_NEAR((sun.dec - c.obliquityFactor * trueObliquity) * 60.0, 0.0, 0.02);
  }
}

// The Moon's horizontal parallax stays within 53.9' (apogee) and 61.5'
// (perigee), the limits of the almanacs' tables of the Moon's altitude
// correction, and covers most of that range in a few years.
TEST(AlmanacPositions, MoonParallaxStaysInItsRange) {
  UtcInstant utc = parseUtcTime("2023-01-01T00:00:00Z").utc;
  double lowest = 90.0;
  double highest = 0.0;
  for (int i = 0; i < 400; ++i, utc = addSeconds(utc, 3.3 * 86400.0)) {
    const BodyPosition moon = bodyPosition(indexOf("Moon"), timeScalesFor(utc));
    ASSERT_TRUE(moon.hasHp && moon.hasSd);
    ASSERT_GE(moon.hpMinutes, 53.9) << isoText(utc);
    ASSERT_LE(moon.hpMinutes, 61.5) << isoText(utc);
    lowest = std::min(lowest, moon.hpMinutes);
    highest = std::max(highest, moon.hpMinutes);
  }
  EXPECT_LT(lowest, 54.3);
  EXPECT_GT(highest, 61.0);
}

// A star's GHA is GHA Aries plus its SHA, at one instant and over time:
// in an hour both change by the same amount (the star's apparent place
// moves by well under 0.001' in an hour).
TEST(AlmanacPositions, StarsTurnWithAries) {
  const TimeScales first = scalesAt("2026-12-24T15:32:10Z");
  const TimeScales later = scalesAt("2026-12-24T16:32:10Z");
  const AlmanacInstant a(first);
  const AlmanacInstant b(later);
  const double ariesTurn = angleDifference(b.ghaAries(), a.ghaAries());
  // An hour of UT1 at the sidereal rate of 360.98564736629° a day; 1e-5°
  // leaves room for the short terms of the nutation (0.004" in an hour).
  EXPECT_NEAR(ariesTurn, 360.98564736629 / 24.0, 1e-5);
  for (int index = 0; index < bodyCount; ++index) {
    if (bodyInfo(index).kind != BodyKind::star) continue;
    SCOPED_TRACE(std::string(bodyInfo(index).name));
    const BodyPosition p = a.position(index);
    const BodyPosition q = b.position(index);
    ASSERT_TRUE(p.hasSha);
    EXPECT_NEAR(angleDifference(p.gha, a.ghaAries() + p.sha) * 60.0, 0.0, 1e-6);
    EXPECT_NEAR(angleDifference(a.ghaAries() - p.ra, p.gha) * 60.0, 0.0, 1e-6);
    const double cosDec = std::cos(p.dec * radiansPerDegree);
    EXPECT_NEAR(angleDifference(angleDifference(q.gha, p.gha), ariesTurn) * cosDec * 60.0, 0.0, 0.001);
  }
}

// Over 19 years (a whole number of years, so the aberration is the same,
// and close to the nutation's 18.6, so it nearly cancels) a star's SHA
// falls by the precession in right ascension m + n sin α tan δ (m = 46.1",
// n = 20.04" a year) and its proper motion, and its declination changes by
// n cos α and its proper motion. The star's place at the middle of the
// span is taken from its J2000 place carried on by the same rates. The
// catalogue values (ICRS J2000, mas a year, μα times cos δ) are those of
// Hipparcos as the project's star table gives them. Tolerance 0.1': what
// is left of the nutation (under 4" here) and the second-order terms.
TEST(AlmanacPositions, StarsMoveByTheirPrecession) {
  struct Case {
    const char* name;
    double ra, dec, pmRaCosDec, pmDec;
  };
  const Case cases[] = {
      {"Sirius", 101.28715533, -16.71611586, -546.01, -1223.07},
      {"Spica", 201.29824737, -11.16131947, -42.35, -30.67},
      {"Arcturus", 213.91530029, 19.18240917, -1093.39, -2000.06},
      {"Rigil Kentaurus", 219.90206685, -60.83397588, -3678.19, 481.84},
      {"Vega", 279.23473479, 38.78368894, 200.94, 286.23},
      {"Canopus", 95.98795783, -52.69566139, 19.93, 23.24},
  };
  constexpr double years = 19.0;
  const TimeScales from = scalesAt("2020-01-01T00:00:00Z");
  const TimeScales to = scalesAt("2039-01-01T00:00:00Z");
  constexpr double m = 46.1244 * arcsecond;  // degrees a year
  constexpr double n = 20.0431 * arcsecond;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto raRate = [&](double ra, double dec) {
      return m + n * std::sin(ra * radiansPerDegree) * std::tan(dec * radiansPerDegree) +
             c.pmRaCosDec / 3.6e6 / std::cos(dec * radiansPerDegree);
    };
    auto decRate = [&](double ra) { return n * std::cos(ra * radiansPerDegree) + c.pmDec / 3.6e6; };
    constexpr double middle = 29.5;  // years from J2000 to the middle of the span
    const double raMiddle = c.ra + middle * raRate(c.ra, c.dec);
    const double decMiddle = c.dec + middle * decRate(c.ra);
    const BodyPosition a = bodyPosition(indexOf(c.name), from);
    const BodyPosition b = bodyPosition(indexOf(c.name), to);
    EXPECT_NEAR(angleDifference(b.sha, a.sha) * 60.0, -years * raRate(raMiddle, decMiddle) * 60.0,
                0.1 / std::cos(decMiddle * radiansPerDegree));
    EXPECT_NEAR((b.dec - a.dec) * 60.0, years * decRate(raMiddle) * 60.0, 0.1);
  }
}

// Every value at the ends of the almanac's years is a number, the angles in
// their ranges; outside them there is no position.
TEST(AlmanacPositions, EndsOfTheYearsAndOutside) {
  for (const char* time : {"1900-01-01T00:00:00Z", "2100-12-31T23:59:59Z"}) {
    SCOPED_TRACE(time);
    const AlmanacInstant almanac(scalesAt(time));
    ASSERT_EQ(almanac.status(), AlmanacStatus::ok);
    for (int index = 0; index < bodyCount; ++index) {
      const BodyPosition p = almanac.position(index);
      EXPECT_EQ(p.status, AlmanacStatus::ok);
      EXPECT_TRUE(p.gha >= 0.0 && p.gha < 360.0) << bodyInfo(index).name << " " << p.gha;
      EXPECT_TRUE(p.dec >= -90.0 && p.dec <= 90.0) << bodyInfo(index).name << " " << p.dec;
      EXPECT_TRUE(std::isfinite(p.sdMinutes) && std::isfinite(p.hpMinutes) && std::isfinite(p.sha));
    }
  }
  UtcInstant outside;
  outside.year = 2101;
  const AlmanacInstant none(timeScalesFor(outside));
  EXPECT_EQ(none.status(), AlmanacStatus::outOfRange);
  EXPECT_EQ(none.position(indexOf("Sun")).status, AlmanacStatus::outOfRange);
  EXPECT_EQ(AlmanacInstant(scalesAt("2026-12-24T15:32:10Z")).position(bodyCount).status,
            AlmanacStatus::unknownBody);
  EXPECT_EQ(AlmanacInstant(scalesAt("2026-12-24T15:32:10Z")).position(-1).status, AlmanacStatus::unknownBody);
}

}  // namespace
// The navigational models against the precise ones at a seeded sample of
// instants over 1900-2100, every body: within a tenth of the almanac's
// goals (0.001' for the Sun, the stars and the planets, 0.005' for the
// Moon), GHA reckoned as an arc (times cos Dec).
TEST(AlmanacPositions, NavigationalModelsWithinATenthOfTheGoals) {
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / 16777216.0;
  };
  for (int sample = 0; sample < 40; ++sample) {
    UtcInstant utc;
    utc.year = 1900 + static_cast<int>(next() * 200);
    utc.month = 1 + static_cast<int>(next() * 12);
    utc.day = 1 + static_cast<int>(next() * 28);
    utc.hour = static_cast<int>(next() * 24);
    const TimeScales s = timeScalesFor(utc);
    const AlmanacInstant navigational(s);
    const AlmanacInstant precise(s, AlmanacModel::precise);
    for (int body = 0; body < bodyCount; ++body) {
      const BodyPosition a = navigational.position(body);
      const BodyPosition b = precise.position(body);
      const double goal = bodyInfo(body).kind == BodyKind::moon ? 0.005 : 0.001;
      const double cosDec = std::cos(b.dec * radiansPerDegree);
      EXPECT_LT(std::fabs(angleDifference(a.gha, b.gha)) * 60 * cosDec, goal) << bodyInfo(body).name << " " << utc.year;
      EXPECT_LT(std::fabs(a.dec - b.dec) * 60, goal) << bodyInfo(body).name << " " << utc.year;
      EXPECT_LT(std::fabs(a.hpMinutes - b.hpMinutes), goal) << bodyInfo(body).name;
    }
  }
}

}  // namespace meridex
