// The lunar distance cleared to UT: a published clearing, published lunars,
// lunars made here from a known time and place, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "nav/Angles.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/lunar/LunarDistance.h"
#include "nav/sight/HorizonPosition.h"
#include "nav/time/Time.h"

namespace meridex {
namespace {

constexpr double arcsecond = 1.0 / 3600;

UtcInstant utcOf(const char* text) {
  const ParsedTime p = parseUtcTime(text);
  EXPECT_EQ(p.status, TimeStatus::ok) << text;
  return p.utc;
}

int bodyNamed(const char* name) {
  const BodyLookup found = findBody(name);
  EXPECT_EQ(found.status, BodyLookupStatus::found) << name;
  return found.bodyIndex;
}

double seconds(const UtcInstant& a, const UtcInstant& b) { return secondsSince2000(a) - secondsSince2000(b); }

// Norie's Borda example (1889, p. 417), as cleared on NavList by Henry
// Halboth, "Lunar Distances - trigonometric clearing" (2004 May 12): the
// apparent altitudes, the true altitudes and the apparent distance given,
// the cleared distance 74°37'10" (Norie's Borda; 74°37'07" by haversine
// logs, 3" low by their rounding). The formula is exact; the source's
// rounding is 1".
TEST(LunarClearing, NoriesBordaExampleAsPublished) {
  const double cleared = bordaClearing(74 + 46.0 / 60 + 17.0 / 3600, 75 + 7.0 / 60, 75 + 22.0 / 60,
                                       25 + 45.0 / 60 + 3.0 / 3600, 25 + 43.0 / 60 + 12.0 / 3600);
  EXPECT_NEAR(cleared, 74 + 37.0 / 60 + 10.0 / 3600, 1.5 * arcsecond);
}

// The observer's place: on a round Earth the radius vector is the vertical
// (where the vector clearing is Borda's formula); on the ellipsoid it leans
// towards the equator by the angle of the vertical.
TEST(LunarClearing, ObserverOnTheEllipsoid) {
  const ObserverOffset round = observerOffset(50.0, true);
  EXPECT_EQ(round.north, 0.0);
  EXPECT_EQ(round.up, -1.0);
  // On the ellipsoid at 45°: the angle of the vertical is 11.5' (the
  // geodetic less the geocentric latitude, 692.7"), the radius 0.998331 of
  // the equatorial (from the WGS84 a and f: sqrt((a^4 cos^2 + b^4 sin^2) /
  // (a^2 cos^2 + b^2 sin^2)) / a).
  const ObserverOffset e = observerOffset(45.0);
  EXPECT_NEAR(std::atan2(e.north, -e.up) * degreesPerRadian * 3600, 692.7, 0.5);
  EXPECT_NEAR(std::hypot(e.north, e.up), 0.998331, 0.000001);
}

// The refraction undone and done again.
TEST(LunarClearing, ApparentAltitudeInvertsTheRefraction) {
  for (const double h : {0.5, 5.0, 20.0, 60.0, 89.0}) {
    const std::optional<double> ha = apparentAltitudeFor(h, 10, 1010);
    ASSERT_TRUE(ha.has_value()) << h;
    EXPECT_NEAR(*ha - refractionMinutesAt(*ha, 10, 1010) / 60, h, 1e-9) << h;
  }
  EXPECT_FALSE(apparentAltitudeFor(-1.0, 10, 1010).has_value());
}

// A lunar made from a known time and place, independently of the clearing:
// the almanac's geocentric places brought to the observer by the formulas
// of the topocentric right ascension and declination (J. Meeus,
// Astronomical Algorithms, 2nd ed., chapter 40), each limb point of the
// true discs raised by its own refraction, and the distance between the
// refracted limbs found by search over the two rims.
struct Made {
  double moonAlt, moonAz, bodyAlt, bodyAz;  // true topocentric, degrees
  double moonSd, bodySd;                    // topocentric, degrees
  double distanceSextant, hsMoon, hsBody;
};

struct MadeCase {
  const char* name;
  const char* time;
  double lat, lon;
  const char* body;
  LunarLimb moonLimb, bodyLimb;
  bool observed;
  double indexErrorMinutes, heightMetres, temperature, pressure;
};

struct Place {
  double alt, az, sd;
};

Place topocentric(const BodyPosition& p, double latitude, double longitude) {
  // ρ sin φ′ and ρ cos φ′ (Meeus 11.1 with the WGS84 ellipsoid, height 0).
  const double ba = 1 - 1 / 298.257223563;
  const double phi = latitude / degreesPerRadian;
  const double u = std::atan(ba * std::tan(phi));
  const double rhoSin = ba * std::sin(u);
  const double rhoCos = std::cos(u);
  const double sinPi = p.hasHp ? std::sin(p.hpMinutes / 60 / degreesPerRadian) : 0.0;
  const double h = (p.gha + longitude) / degreesPerRadian;
  const double d = p.dec / degreesPerRadian;
  const double dAlpha = std::atan2(-rhoCos * sinPi * std::sin(h), std::cos(d) - rhoCos * sinPi * std::cos(h));
  const double dTopo =
      std::atan2((std::sin(d) - rhoSin * sinPi) * std::cos(dAlpha), std::cos(d) - rhoCos * sinPi * std::cos(h));
  const HorizonPosition hp = horizonPosition(latitude, dTopo * degreesPerRadian, (h - dAlpha) * degreesPerRadian);
  // The topocentric distance over the geocentric (Meeus 40, the distance
  // from the topocentric and geocentric vectors), for the semi-diameter.
  double ratio = 1.0;
  if (sinPi > 0) {
    const double x = std::cos(d) * std::cos(h) - rhoCos * sinPi;
    const double y = std::cos(d) * std::sin(h);
    const double z = std::sin(d) - rhoSin * sinPi;
    ratio = std::sqrt(x * x + y * y + z * z);
  }
  const double sd = p.hasSd ? p.sdMinutes / 60 / ratio : 0.0;
  return {hp.hc, hp.zn, sd};
}

// The apparent altitude of a true one, by bisection.
double raised(double h, double t, double p) {
  double lo = h, hi = h + 1.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (mid - refractionMinutesAt(std::max(mid, 0.0), t, p) / 60 < h ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The point at angular distance s (degrees) from (alt, az) along the angle
// theta from the upward vertical, on the sphere of the horizon.
std::pair<double, double> offsetPoint(double alt, double az, double s, double theta) {
  const double a = alt / degreesPerRadian, z = az / degreesPerRadian;
  const double r = s / degreesPerRadian, t = theta / degreesPerRadian;
  // Zenith distance and azimuth of the point: the triangle zenith, centre,
  // point.
  const double zd = std::acos(std::sin(a) * std::cos(r) + std::cos(a) * std::sin(r) * std::cos(t));
  const double dz = std::atan2(std::sin(t) * std::sin(r) * std::cos(a), std::cos(r) - std::sin(a) * std::cos(zd));
  return {90 - zd * degreesPerRadian, (z + dz) * degreesPerRadian};
}

double separation(double alt1, double az1, double alt2, double az2) {
  const double a1 = alt1 / degreesPerRadian, a2 = alt2 / degreesPerRadian;
  const double dz = (az2 - az1) / degreesPerRadian;
  const double x = std::cos(a2) * std::sin(dz);
  const double y = std::cos(a1) * std::sin(a2) - std::sin(a1) * std::cos(a2) * std::cos(dz);
  const double c = std::sin(a1) * std::sin(a2) + std::cos(a1) * std::cos(a2) * std::cos(dz);
  return std::atan2(std::hypot(x, y), c) * degreesPerRadian;
}

// The extreme of f over the full circle: 72 samples, then golden section.
double extreme(const std::function<double(double)>& f, bool maximum) {
  const double sign = maximum ? -1 : 1;
  double best = 0, bestValue = sign * f(0);
  for (int i = 1; i < 72; ++i) {
    const double v = sign * f(i * 5.0);
    if (v < bestValue) best = i * 5.0, bestValue = v;
  }
  double lo = best - 5, hi = best + 5;
  const double g = (std::sqrt(5.0) - 1) / 2;
  while (hi - lo > 1e-6) {
    const double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    if (sign * f(x1) < sign * f(x2)) {
      hi = x2;
    } else {
      lo = x1;
    }
  }
  return f((lo + hi) / 2);
}

Made makeLunar(const MadeCase& c) {
  const TimeScales scales = timeScalesFor(utcOf(c.time));
  const AlmanacInstant instant(scales);
  const Place moon = topocentric(instant.position(bodyIndexOf(BodyKind::moon)), c.lat, c.lon);
  const BodyPosition bodyPosition = instant.position(bodyNamed(c.body));
  Place body = topocentric(bodyPosition, c.lat, c.lon);
  if (bodyInfo(bodyNamed(c.body)).kind != BodyKind::sun) body.sd = 0;
  const double t = c.temperature, p = c.pressure;
  // A rim point of a true disc, raised by its own refraction.
  const auto rim = [&](const Place& place, double theta) {
    if (place.sd == 0) return std::pair{raised(place.alt, t, p), place.az};
    const auto [alt, az] = offsetPoint(place.alt, place.az, place.sd, theta);
    return std::pair{raised(alt, t, p), az};
  };
  const bool moonMax = c.moonLimb == LunarLimb::farLimb;
  const bool bodyMax = c.bodyLimb == LunarLimb::farLimb;
  const auto distanceTo = [&](double thetaMoon) {
    const std::pair<double, double> moonRim = rim(moon, thetaMoon);
    return extreme(
        [&](double thetaBody) {
          const auto [ba, bz] = rim(body, thetaBody);
          return separation(moonRim.first, moonRim.second, ba, bz);
        },
        bodyMax);
  };
  const double limbDistance = extreme(distanceTo, moonMax);
  Made m{moon.alt, moon.az, body.alt, body.az, moon.sd, body.sd, 0, 0, 0};
  // The sextant reads the index error on top of the angle; its altitudes
  // are also above the horizon by the dip.
  m.distanceSextant = limbDistance + c.indexErrorMinutes / 60;
  const double dip = dipOfHorizonMinutes(c.heightMetres) / 60;
  m.hsMoon = rim(moon, 180).first + dip + c.indexErrorMinutes / 60;
  m.hsBody = rim(body, 180).first + dip + c.indexErrorMinutes / 60;
  return m;
}

// The made-up lunars: the Sun (high and low), a planet and stars, near and
// far limbs, sextant and computed altitudes. The watch is 3m20s fast and
// believed right.
const MadeCase madeCases[] = {
    {"sun near-near, sextant altitudes", "2026-06-23T19:00:00Z", 35, -40, "Sun", LunarLimb::nearLimb,
     LunarLimb::nearLimb, true, 1.2, 3.0, 10, 1010},
    {"sun near-near, computed altitudes", "2026-06-23T19:00:00Z", 35, -40, "Sun", LunarLimb::nearLimb,
     LunarLimb::nearLimb, false, 0.0, 0.0, 10, 1010},
    {"sun far-far at 11 degrees, sextant", "2026-03-25T20:00:00Z", 35, -40, "Sun", LunarLimb::farLimb,
     LunarLimb::farLimb, true, -0.8, 2.5, 25, 1020},
    {"sun near-far at 11 degrees, computed", "2026-03-25T20:00:00Z", 35, -40, "Sun", LunarLimb::nearLimb,
     LunarLimb::farLimb, false, 0.0, 0.0, 0, 1000},
    {"jupiter near, sextant altitudes", "2026-06-23T19:00:00Z", 35, -40, "Jupiter", LunarLimb::nearLimb,
     LunarLimb::centre, true, 0.5, 4.0, 10, 1010},
    {"venus far, computed altitudes", "2026-04-22T21:00:00Z", 35, -40, "Venus", LunarLimb::farLimb,
     LunarLimb::centre, false, 0.0, 0.0, 10, 1010},
    {"regulus near, computed altitudes", "2026-06-23T19:00:00Z", 35, -40, "Regulus", LunarLimb::nearLimb,
     LunarLimb::centre, false, 0.0, 0.0, 10, 1010},
    {"aldebaran far, sextant altitudes", "2026-04-22T21:00:00Z", 35, -40, "Aldebaran", LunarLimb::farLimb,
     LunarLimb::centre, true, 2.0, 10.0, 5, 1030},
    {"pollux near, southern observer, sextant", "2026-03-25T20:00:00Z", -20, 10, "Pollux", LunarLimb::nearLimb,
     LunarLimb::centre, true, 0.0, 2.0, 30, 1005},
};

constexpr double watchFastSeconds = 200.0;

LunarRequest requestFor(const MadeCase& c, const Made& m) {
  LunarRequest r;
  r.bodyIndex = bodyNamed(c.body);
  r.distanceSextant = m.distanceSextant;
  r.moonLimb = c.moonLimb;
  r.bodyLimb = c.bodyLimb;
  r.indexErrorMinutes = c.indexErrorMinutes;
  r.heightMetres = c.heightMetres;
  r.temperatureCelsius = c.temperature;
  r.pressureMillibars = c.pressure;
  r.watch = addSeconds(utcOf(c.time), watchFastSeconds);
  r.dr = {c.lat, c.lon};
  if (c.observed) {
    r.hsMoon = m.hsMoon;
    r.hsBody = m.hsBody;
  }
  return r;
}

TEST(LunarClearing, MadeUpLunarsGiveTheirTimeBack) {
  double worst = 0, sumSquares = 0;
  for (const MadeCase& c : madeCases) {
    const Made m = makeLunar(c);
    ASSERT_GT(m.moonAlt, 5) << c.name;
    ASSERT_GT(m.bodyAlt, 5) << c.name;
    const LunarClearing r = clearLunar(requestFor(c, m));
    ASSERT_EQ(r.status, LunarStatus::ok) << c.name;
    EXPECT_EQ(r.altitudesSource, c.observed ? AltitudesSource::observed : AltitudesSource::computed) << c.name;
    const double off = seconds(r.ut, utcOf(c.time));
    EXPECT_LT(std::abs(off), 5.0) << c.name << ": want " << c.time << " got " << isoText(r.ut, 1);
    EXPECT_NEAR(r.watchErrorSeconds, watchFastSeconds, 5.0) << c.name;
    EXPECT_NEAR(r.remainderSeconds, r.watchErrorSeconds, 1e-9) << c.name;
    EXPECT_NEAR(r.longitudeErrorMinutes, r.remainderSeconds / 4, 1e-9) << c.name;
    EXPECT_GT(r.secondsPerTenthMinute, 5) << c.name;
    // The altitudes the clearing took are the true ones within the
    // rounding of the two constructions.
    EXPECT_NEAR(r.moon.topocentricAltitude, m.moonAlt, 0.3 / 60) << c.name;
    EXPECT_NEAR(r.body.topocentricAltitude, m.bodyAlt, 0.3 / 60) << c.name;
    worst = std::max(worst, std::abs(off));
    sumSquares += off * off;
  }
  std::printf("made-up lunars: worst %.2f s, RMS %.2f s over %zu\n", worst,
              std::sqrt(sumSquares / std::size(madeCases)), std::size(madeCases));
}

// Both flattenings are needed: the made-up lunars come back within 5 s
// with them, and would be several seconds out on a round Earth (the
// Regulus lunar 4.4 s) or with round limbs (the Sun at 11 degrees, 12.8 s).
TEST(LunarClearing, BothFlatteningsAreNeeded) {
  double roundEarthWorst = 0, roundLimbsWorst = 0;
  for (const MadeCase& c : madeCases) {
    const LunarClearing r = clearLunar(requestFor(c, makeLunar(c)));
    ASSERT_EQ(r.status, LunarStatus::ok) << c.name;
    const double off = seconds(r.ut, utcOf(c.time));
    roundEarthWorst = std::max(roundEarthWorst, std::abs(off - r.flatteningSeconds));
    roundLimbsWorst = std::max(roundLimbsWorst, std::abs(off - r.limbFlatteningSeconds));
  }
  EXPECT_GT(roundEarthWorst, 4.0);
  EXPECT_GT(roundLimbsWorst, 10.0);
}

// The flattening of the limbs by the refraction matters most low down: at
// 11 degrees it is worth more than at 25 to 60.
TEST(LunarClearing, LimbFlatteningIsWorthMostLowDown) {
  const Made low = makeLunar(madeCases[2]);
  const Made high = makeLunar(madeCases[0]);
  const LunarClearing lowLunar = clearLunar(requestFor(madeCases[2], low));
  const LunarClearing highLunar = clearLunar(requestFor(madeCases[0], high));
  ASSERT_EQ(lowLunar.status, LunarStatus::ok);
  ASSERT_EQ(highLunar.status, LunarStatus::ok);
  EXPECT_GT(lowLunar.body.limbFlatteningMinutes, 0.05);
  EXPECT_GT(std::abs(lowLunar.limbFlatteningSeconds), std::abs(highLunar.limbFlatteningSeconds));
  // The Earth's flattening is worth some seconds, never minutes.
  EXPECT_LT(std::abs(lowLunar.flatteningSeconds), 30);
}

// Paul Hirose's vertical lunar, NavList "Re: A Lunar Example: Sun and Moon
// vertically aligned" (2017 Dec 27): made for 2017-10-24 00:00:00 UTC at
// 5.71132°S 154.93815°E, height 0, 15 C, 1013 mb; the Moon's upper limb
// 20°17', the Sun's lower limb 68°01', the near limbs 47°43.8'. The
// observations are rounded to 1' and 0.1'; the source's refraction and
// semi-diameters are its program's (its distance agrees with the Moon's
// semi-diameter unaugmented). Within 0.1' of distance (13 s here).
TEST(LunarClearing, HirosesVerticalLunar) {
  LunarRequest r;
  r.bodyIndex = bodyIndexOf(BodyKind::sun);
  r.distanceSextant = 47 + 43.8 / 60;
  r.moonLimb = LunarLimb::nearLimb;
  r.bodyLimb = LunarLimb::nearLimb;
  r.temperatureCelsius = 15;
  r.pressureMillibars = 1013;
  r.watch = utcOf("2017-10-24T00:00:00Z");
  r.dr = {-5.71132, 154.93815};
  r.hsMoon = 20 + 17.0 / 60;
  r.moonAltitudeLimb = Limb::upper;
  r.hsBody = 68 + 1.0 / 60;
  const LunarClearing c = clearLunar(r);
  ASSERT_EQ(c.status, LunarStatus::ok);
  EXPECT_NEAR(seconds(c.ut, r.watch), 0.0, 13.0) << isoText(c.ut, 1);
}

// Lunars published without altitudes, cleared with the altitudes computed
// at the position given:
// - George Huxtable's Regulus problem with Paul Hirose's check, NavList "Re:
//   Luni-Solar Distance" (2010 Oct 28): 2005-03-26 00:00 UT at 0°N 0°E, the
//   Moon's near limb and Regulus 36°48.9'.
// - Jeremy's Moon-Jupiter lunar, NavList "Re: My first Lunar" (George
//   Huxtable, 2008 Sep 20): 1999-01-26 22:19:30 GMT at 14°31'N 61°38.1'W,
//   near limb 68°19.4', "error in lunar 0.0'" by Frank Reed's calculator.
// Both to 0.1' of distance, about 12 s of time; the air is taken as
// standard and the eye at the sea.
struct PublishedCase {
  const char* name;
  const char* time;
  double lat, lon;
  const char* body;
  double distance;
  double toleranceSeconds;
};

TEST(LunarClearing, PublishedLunarsWithComputedAltitudes) {
  const PublishedCase cases[] = {
      {"Huxtable's Regulus", "2005-03-26T00:00:00Z", 0, 0, "Regulus", 36 + 48.9 / 60, 15},
      {"Jeremy's Jupiter", "1999-01-26T22:19:30Z", 14 + 31.0 / 60, -(61 + 38.1 / 60), "Jupiter", 68 + 19.4 / 60,
       15},
  };
  for (const PublishedCase& p : cases) {
    LunarRequest r;
    r.bodyIndex = bodyNamed(p.body);
    r.distanceSextant = p.distance;
    r.moonLimb = LunarLimb::nearLimb;
    r.bodyLimb = LunarLimb::centre;
    r.watch = utcOf(p.time);
    r.dr = {p.lat, p.lon};
    const LunarClearing c = clearLunar(r);
    ASSERT_EQ(c.status, LunarStatus::ok) << p.name;
    EXPECT_NEAR(seconds(c.ut, r.watch), 0.0, p.toleranceSeconds) << p.name << ": got " << isoText(c.ut, 1);
  }
}

// What is refused, each with its own status.
TEST(LunarClearing, Refusals) {
  const Made sun = makeLunar(madeCases[0]);
  const LunarRequest good = requestFor(madeCases[0], sun);
  struct Case {
    const char* name;
    std::function<void(LunarRequest&)> change;
    LunarStatus expected;
  };
  const Case cases[] = {
      {"the Moon itself", [](LunarRequest& r) { r.bodyIndex = bodyIndexOf(BodyKind::moon); },
       LunarStatus::notALunarBody},
      {"Aries", [](LunarRequest& r) { r.bodyIndex = bodyIndexOf(BodyKind::aries); }, LunarStatus::notALunarBody},
      {"the Sun's centre", [](LunarRequest& r) { r.bodyLimb = LunarLimb::centre; }, LunarStatus::limbNotForBody},
      {"a star's limb",
       [](LunarRequest& r) {
         r.bodyIndex = bodyNamed("Regulus");
         r.bodyLimb = LunarLimb::nearLimb;
       },
       LunarStatus::limbNotForBody},
      {"the year 2101", [](LunarRequest& r) { r.watch = utcOf("2100-12-31T23:00:00Z"), r.watchErrorSeconds = -7200; },
       LunarStatus::timeOutOfRange},
      {"10 degrees", [](LunarRequest& r) { r.distanceSextant = 10; }, LunarStatus::tooClose},
      {"125 degrees", [](LunarRequest& r) { r.distanceSextant = 125; }, LunarStatus::tooFar},
      {"a distance of no time within a day", [](LunarRequest& r) { r.distanceSextant -= 20; },
       LunarStatus::noSuchDistance},
      {"the Moon's sextant altitude below the horizon", [](LunarRequest& r) { r.hsMoon = -2.0; },
       LunarStatus::moonBelowHorizon},
      {"the Sun's sextant altitude below the horizon", [](LunarRequest& r) { r.hsBody = -2.0; },
       LunarStatus::bodyBelowHorizon},
      {"a sextant altitude above the zenith",
       [](LunarRequest& r) {
         r.hsBody = 90.0;
         r.indexErrorMinutes = -30;
       },
       LunarStatus::altitudeAboveZenith},
      {"altitudes further apart than the distance",
       [](LunarRequest& r) {
         r.hsMoon = 2.0;
         r.hsBody = 89.0;
         r.distanceSextant = 60;
       },
       LunarStatus::altitudesDoNotFit},
      {"the Moon below the horizon at the DR",
       [](LunarRequest& r) {
         r.hsMoon.reset();
         r.hsBody.reset();
         r.dr = {-35, 140};
       },
       LunarStatus::moonBelowHorizon},
  };
  for (const Case& c : cases) {
    LunarRequest r = good;
    c.change(r);
    EXPECT_EQ(clearLunar(r).status, c.expected) << c.name;
  }
  EXPECT_EQ(clearLunar(good).status, LunarStatus::ok);
}

// The bodies for a lunar at an instant, for the plan: each within 15 to 120
// degrees of the Moon, its distance the geocentric one, its rate the change
// of that distance, and the seconds per 0.1' what the rate gives.
TEST(LunarCandidates, DistancesRatesAndOrder) {
  const UtcInstant at = utcOf("2026-06-23T19:00:00Z");
  const std::vector<LunarCandidate> list = lunarCandidates(timeScalesFor(at), GeoPoint{35, -40});
  ASSERT_FALSE(list.empty());
  const int moon = bodyIndexOf(BodyKind::moon);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LunarCandidate& c = list[i];
    const std::string name(bodyInfo(c.bodyIndex).name);
    EXPECT_GE(c.distance, nearestLunarDistance) << name;
    EXPECT_LE(c.distance, farthestLunarDistance) << name;
    if (i > 0) {
      EXPECT_GE(c.secondsPerTenthMinute, list[i - 1].secondsPerTenthMinute) << name;
    }
    // The distance and its rate against the almanac an hour later.
    const BodyPosition m1 = bodyPosition(moon, timeScalesFor(addSeconds(at, 1800)));
    const BodyPosition b1 = bodyPosition(c.bodyIndex, timeScalesFor(addSeconds(at, 1800)));
    const BodyPosition m0 = bodyPosition(moon, timeScalesFor(addSeconds(at, -1800)));
    const BodyPosition b0 = bodyPosition(c.bodyIndex, timeScalesFor(addSeconds(at, -1800)));
    EXPECT_NEAR(c.rateMinutesPerHour, (geocentricDistance(m1, b1) - geocentricDistance(m0, b0)) * 60, 0.2) << name;
    EXPECT_NEAR(c.secondsPerTenthMinute, 0.1 / std::abs(c.rateMinutesPerHour) * 3600, 1e-6) << name;
  }
  EXPECT_TRUE(lunarCandidates(TimeScales{TimeStatus::outOfRange, 0, 0, 0, 0, 0, 0, 0, {}, {}}).empty());
}

}  // namespace
}  // namespace meridex

namespace meridex {
namespace {

// A star the Moon moves nearly across (the distance changes slowly): the
// time still comes back, and the lunar is warned of.
TEST(LunarClearing, PoorSensitivityIsWarnedOf) {
  const UtcInstant day = utcOf("2026-06-23T00:00:00Z");
  for (int hour = 0; hour < 24; ++hour) {
    const UtcInstant at = addSeconds(day, hour * 3600.0);
    for (const LunarCandidate& c : lunarCandidates(timeScalesFor(at), GeoPoint{35, -40})) {
      if (bodyInfo(c.bodyIndex).kind != BodyKind::star || c.secondsPerTenthMinute < 30 ||
          c.secondsPerTenthMinute > 60 || c.moonAltitude < 15 || c.bodyAltitude < 15) {
        continue;
      }
      const std::string time = isoText(at);
      const std::string name(bodyInfo(c.bodyIndex).name);
      const MadeCase slow{"slow", time.c_str(), 35, -40, name.c_str(), LunarLimb::nearLimb, LunarLimb::centre,
                          true, 0.0, 2.0, 10, 1010};
      const LunarClearing r = clearLunar(requestFor(slow, makeLunar(slow)));
      ASSERT_EQ(r.status, LunarStatus::ok) << name << " " << time;
      EXPECT_GT(r.secondsPerTenthMinute, poorLunarSecondsPerTenth) << name;
      ASSERT_EQ(r.warnings.size(), 1u) << name;
      EXPECT_EQ(r.warnings[0].code, WarningCode::lunarPoorSensitivity);
      EXPECT_NEAR(r.warnings[0].value, r.secondsPerTenthMinute, 1e-12);
      // The construction's error, 0.5 s at 12 s per 0.1', grows with it.
      EXPECT_LT(std::abs(seconds(r.ut, utcOf(slow.time))), 5.0 * r.secondsPerTenthMinute / 12) << name;
      return;
    }
  }
  FAIL() << "no slow lunar on the day";
}

}  // namespace
}  // namespace meridex
