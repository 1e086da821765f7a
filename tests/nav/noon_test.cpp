// The noon sight and Polaris: published noon sights, times of meridian
// passage, an ex-meridian sight and a Polaris latitude, each within its
// source's rounding; sights made here from a known position and time (the
// almanac's place, the corrections turned back) whose latitude comes back;
// the predicted passage of a moving vessel against a bisection; upper and
// lower transits, a body that does not culminate above the horizon, the
// vessel near the pole, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/fix/Sailing.h"
#include "nav/noon/Noon.h"
#include "nav/noon/Polaris.h"
#include "nav/plan/PlanDay.h"
#include "nav/time/Time.h"

namespace meridex {
namespace {

constexpr double degreesPerRadian = 180 / std::numbers::pi;
// One minute of arc, and a tenth of one, in degrees.
constexpr double arcminute = 1.0 / 60;
constexpr double tenth = 0.1 / 60;
constexpr double feet = 0.3048;

UtcInstant utc(const char* text) {
  const ParsedTime t = parseUtcTime(text);
  EXPECT_EQ(t.status, TimeStatus::ok) << text;
  return t.utc;
}

double secondsBetween(const UtcInstant& a, const UtcInstant& b) { return secondsSince2000(b) - secondsSince2000(a); }

double sind(double d) { return std::sin(d / degreesPerRadian); }
double cosd(double d) { return std::cos(d / degreesPerRadian); }

const int sun = bodyIndexOf(BodyKind::sun);

// The request for the passage of the zone date `date` (ZD from the DR).
NoonRequest dayRequest(const char* date, GeoPoint dr, int bodyIndex = sun, int zd = 99) {
  NoonRequest r;
  r.bodyIndex = bodyIndex;
  if (zd == 99) zd = static_cast<int>(zoneDescriptionOf(zoneOfLongitude(dr.lon)));
  const ParsedTime d = parseUtcDate(date);
  r.windowStart = addSeconds(d.utc, 3600.0 * zd);
  r.windowEnd = addSeconds(r.windowStart, 86400);
  r.track.at = dr;
  r.track.fixTime = r.windowStart;
  const BodyKind kind = bodyInfo(bodyIndex).kind;
  r.sextant.body = kind == BodyKind::sun    ? BodyKind::sun
                   : kind == BodyKind::moon ? BodyKind::moon
                                            : BodyKind::star;
  r.sextant.limb = kind == BodyKind::sun || kind == BodyKind::moon ? Limb::lower : Limb::centre;
  return r;
}

// The Hs that corrects to `ho` for the sight's settings and the body's HP
// and SD at the time: the corrections turned back by iteration.
double hsFor(double ho, SextantSight s, const BodyPosition& p) {
  if (p.hasHp) s.hpMinutes = p.hpMinutes;
  if (p.hasSd) s.sdMinutes = p.sdMinutes;
  double hs = ho;
  for (int i = 0; i < 20; ++i) {
    s.hs = hs;
    hs += ho - correctAltitude(s).ho;
  }
  return hs;
}

double altitudeAt(GeoPoint at, const BodyPosition& p) {
  return std::asin(sind(at.lat) * sind(p.dec) + cosd(at.lat) * cosd(p.dec) * cosd(p.gha + at.lon)) *
         degreesPerRadian;
}

// Published noon sights: the time of meridian passage at the DR and the
// latitude from the sextant altitude.
TEST(Noon, PublishedNoonSights) {
  struct Case {
    const char* source;
    const char* date;
    GeoPoint dr;
    double heightFeet;
    double hs;
    double lanToleranceSeconds;
    const char* lan;       // the published time of passage
    double latitude;       // published, or NAN
    double ho;             // published, or NAN
    double decAtLan;       // published, or NAN
  };
  const Case cases[] = {
      // Ocean Navigator, "Noon sight problem": 2002-01-12, meridian passage
      // 1641 GMT at the DR (to the minute), latitude 18°16.8'N (0.1').
      {"Ocean Navigator, Noon sight problem", "2002-01-12", {18.25, -68.233333}, 12, 49.926667, 30,
       "2002-01-12T16:41:00Z", 18.28, NAN, NAN},
      // Ocean Navigator, "Solution to: Eagle Noon Sight" (2007): LAN 16:51:08
      // (shown to the minute), Ho 47°11.6', Dec at LAN S 12°33.6' (0.1').
      {"Ocean Navigator, Solution to: Eagle Noon Sight", "2006-10-26", {30.516667, -76.783333}, 30, 47.026667, 30,
       "2006-10-26T16:51:08Z", NAN, 47.193333, -12.56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    NoonRequest r = dayRequest(c.date, c.dr);
    r.sextant.heightMetres = c.heightFeet * feet;
    NoonResult first = workNoon(r);
    ASSERT_EQ(first.status, NoonStatus::ok);
    EXPECT_NEAR(secondsBetween(utc(c.lan), first.prediction.lan), 0, c.lanToleranceSeconds);
    if (!std::isnan(c.decAtLan)) {
      EXPECT_NEAR(first.prediction.dec, c.decAtLan, 1.5 * tenth);
    }
    // The sight at the passage.
    r.hasHs = true;
    r.sextant.hs = c.hs;
    r.sightTime = first.prediction.lan;
    const NoonResult noon = workNoon(r);
    ASSERT_EQ(noon.status, NoonStatus::ok);
    ASSERT_TRUE(noon.latitude);
    EXPECT_EQ(noon.latitude->work.method, NoonMethod::meridian);
    // The published values to 0.1', and our minutes rounded the other way
    // at most: 0.15'.
    if (!std::isnan(c.latitude)) {
      EXPECT_NEAR(noon.latitude->work.latitude, c.latitude, 1.5 * tenth);
    }
    if (!std::isnan(c.ho)) {
      EXPECT_NEAR(noon.latitude->corrections.ho, c.ho, 1.5 * tenth);
    }
  }
}

// Published times of meridian passage at a longitude: the Sun's transit
// by the almanac, within the source's rounding.
TEST(Noon, PublishedTimesOfMeridianPassage) {
  struct Case {
    const char* source;
    const char* date;
    GeoPoint at;
    const char* lan;
    double toleranceSeconds;
  };
  const Case cases[] = {
      // Ocean Navigator, "Longitude from a noon sight": predicted meridian
      // passage 16:33:40 GMT at 68°25'W from the NA's 1200 LMT column,
      // which is rounded to the minute.
      {"Ocean Navigator, Longitude from a noon sight", "2007-04-15", {35.25, -68.416667}, "2007-04-15T16:33:40Z",
       30},
      // NavList, LaPook, "lat/long from meridian passage" (2011): 17:16:59 Z
      // at 76°21.7'W from the equation of time interpolated by hand to the
      // second (3 s).
      {"NavList, LaPook, lat/long from meridian passage", "2011-01-22", {40.0, -76.361667}, "2011-01-22T17:16:59Z",
       3},
      // NavList, Reed, "GHA Sun easy today" (2021): 16:48 UT at 72°W, to the
      // minute.
      {"NavList, Reed, GHA Sun easy today", "2021-04-15", {41.3, -72.0}, "2021-04-15T16:48:00Z", 30},
      // NavList, LaPook, "Re: Latitude by Noon Sun for Beginners" (2009):
      // LAN at 68°25'W 25 s before 16:46:20 Z, to the second.
      {"NavList, LaPook, Latitude by Noon Sun for Beginners", "2008-01-25", {-59.416667, -68.416667},
       "2008-01-25T16:45:55Z", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const NoonResult result = workNoon(dayRequest(c.date, c.at));
    ASSERT_EQ(result.status, NoonStatus::ok);
    EXPECT_NEAR(secondsBetween(utc(c.lan), result.prediction.lan), 0, c.toleranceSeconds);
  }
}

// NavList, Andrés Ruiz, "Re: Ex-Meridian Exercise" (2012): a Moon sight
// 28.4 minutes from transit, given its GHA, Dec and Ho. Published to 1e-6
// degree: a = 2.784005, C = 37.314413', the a·t² latitude 28.579961 and the
// rigorous one 28.583413.
TEST(Noon, PublishedExMeridianSight) {
  const MeridianLatitude m = meridianLatitude(51.788832, 80.077112, -9.0093, {28.666667, -87.166667}, Transit::upper);
  ASSERT_EQ(m.status, NoonStatus::ok);
  EXPECT_EQ(m.method, NoonMethod::exMeridian);
  EXPECT_NEAR(m.minutesFromTransit, -28.358218, 1e-5);
  EXPECT_NEAR(m.exMeridianA, 2.784005, 1e-5);
  EXPECT_NEAR(m.exMeridianCorrectionMinutes, 37.314413, 1e-4);
  EXPECT_NEAR(m.meridianAltitude, 52.410739, 1e-5);
  EXPECT_NEAR(m.formLatitude, 28.579961, 1e-5);
  EXPECT_NEAR(m.exactLatitude, 28.583413, 1e-5);
  EXPECT_DOUBLE_EQ(m.latitude, m.exactLatitude);
  EXPECT_TRUE(m.zenithNorth);
}

// NavList, Greg Rudzinski, "Re: Ex-meridian sun sights" (2014): at 34°N
// with the Sun's Dec S 4.6°, a = 2.6 and 24 minutes from LAN the correction
// is 24.96' (25' by the table; a to two figures).
TEST(Noon, PublishedExMeridianCorrection) {
  // 24 minutes of time after the passage: t = 6° west.
  const MeridianLatitude m = meridianLatitude(50.0, 6.0, -4.6, {34.0, 0.0}, Transit::upper);
  EXPECT_NEAR(m.exMeridianA, 2.6, 0.05);
  EXPECT_NEAR(m.exMeridianCorrectionMinutes, 24.96, 0.05);
}

// Sights made from a known position and time: the latitude comes back
// within 0.1' from a DR 10' off in latitude, at the passage and a few
// minutes from it, upper and lower, Sun, Moon and a star.
TEST(Noon, SightsFromAKnownPositionGiveTheLatitudeBack) {
  struct Case {
    const char* what;
    int bodyIndex;
    const char* date;
    GeoPoint truth;
    Transit transit;
    double minutesFromLan;
    NoonMethod method;
  };
  const int moon = bodyIndexOf(BodyKind::moon);
  const int kochab = findBody("Kochab").bodyIndex;
  const Case cases[] = {
      {"Sun at the passage", sun, "2026-03-20", {-33.9, 18.4}, Transit::upper, 0, NoonMethod::meridian},
      {"Sun 5 minutes before", sun, "2026-03-20", {-33.9, 18.4}, Transit::upper, -5, NoonMethod::exMeridian},
      {"Sun 12 minutes after", sun, "2026-07-04", {41.5, -70.7}, Transit::upper, 12, NoonMethod::exMeridian},
      {"Sun lower transit", sun, "2026-06-21", {72.0, 25.0}, Transit::lower, 0, NoonMethod::meridian},
      {"Sun lower, 8 minutes after", sun, "2026-06-21", {72.0, 25.0}, Transit::lower, 8, NoonMethod::exMeridian},
      {"Moon at the passage", moon, "2026-12-24", {10.0, -60.0}, Transit::upper, 0, NoonMethod::meridian},
      {"Kochab 4 minutes after", kochab, "2026-12-24", {45.0, -30.0}, Transit::upper, 4, NoonMethod::exMeridian},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoonRequest r = dayRequest(c.date, {c.truth.lat + 10 * arcminute, c.truth.lon}, c.bodyIndex);
    r.transit = c.transit;
    r.sextant.heightMetres = 3;
    const NoonResult predicted = workNoon(r);
    ASSERT_EQ(predicted.status, NoonStatus::ok);
    r.sightTime = addSeconds(predicted.prediction.lan, 60 * c.minutesFromLan);
    const BodyPosition p = bodyPosition(c.bodyIndex, timeScalesFor(r.sightTime));
    r.hasHs = true;
    r.sextant.hs = hsFor(altitudeAt(c.truth, p), r.sextant, p);
    const NoonResult noon = workNoon(r);
    ASSERT_EQ(noon.status, NoonStatus::ok);
    ASSERT_TRUE(noon.latitude);
    EXPECT_EQ(noon.latitude->work.method, c.method);
    EXPECT_NEAR(noon.latitude->work.latitude, c.truth.lat, tenth);
    EXPECT_NEAR(noon.latitude->work.formLatitude, c.truth.lat, c.minutesFromLan == 0 ? tenth : 2 * arcminute);
  }
}

// The predicted passage of a moving vessel against a bisection done here
// on the sign of the meridian angle at the DR run along; and the
// greatest altitude against a scan of the altitude second by second.
TEST(Noon, MovingVesselAgainstASearch) {
  struct Case {
    const char* what;
    GeoPoint dr;
    double course, speed;
    Transit transit;
  };
  const Case cases[] = {
      {"south at 12 kn", {41.5, -28.0}, 180, 12, Transit::upper},
      {"north-east at 20 kn", {-20.0, 150.0}, 45, 20, Transit::upper},
      {"west at 30 kn", {10.0, -120.0}, 270, 30, Transit::upper},
      {"lower transit, east at 15 kn", {75.0, 10.0}, 90, 15, Transit::lower},
      {"lower transit, south at 20 kn", {75.0, 10.0}, 180, 20, Transit::lower},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoonRequest r = dayRequest("2026-06-21", c.dr);
    r.transit = c.transit;
    r.track.course = c.course;
    r.track.speedKnots = c.speed;
    const NoonResult result = workNoon(r);
    ASSERT_EQ(result.status, NoonStatus::ok);
    const auto angleAt = [&](double seconds) {
      const UtcInstant t = addSeconds(result.prediction.lan, seconds);
      const GeoPoint at = runAlong(c.dr, c.course, c.speed * secondsBetween(r.track.fixTime, t) / 3600);
      const double lha = bodyPosition(sun, timeScalesFor(t)).gha + at.lon + (c.transit == Transit::lower ? 180 : 0);
      return std::remainder(lha, 360.0);
    };
    double lo = -600, hi = 600;
    ASSERT_LT(angleAt(lo), 0);
    ASSERT_GT(angleAt(hi), 0);
    while (hi - lo > 0.01) {
      const double mid = (lo + hi) / 2;
      (angleAt(mid) < 0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(lo, 0, 0.05);
    // The greatest (or least) altitude, scanned every 10 s for half an hour
    // each side, then every second about the best.
    double bestSeconds = 0, best = c.transit == Transit::upper ? -90 : 90;
    const auto scan = [&](int from, int to, int step) {
      for (int s = from; s <= to; s += step) {
        const UtcInstant t = addSeconds(result.prediction.lan, s);
        const GeoPoint at = runAlong(c.dr, c.course, c.speed * secondsBetween(r.track.fixTime, t) / 3600);
        const double h = altitudeAt(at, bodyPosition(sun, timeScalesFor(t)));
        if (c.transit == Transit::upper ? h > best : h < best) {
          best = h;
          bestSeconds = s;
        }
      }
    };
    scan(-1800, 1800, 10);
    const int coarse = static_cast<int>(bestSeconds);
    scan(coarse - 10, coarse + 10, 1);
    EXPECT_NEAR(result.prediction.maxAltitudeOffsetSeconds, bestSeconds, 2.0);
    EXPECT_NEAR(result.prediction.latitudeRateMinutes, c.speed * cosd(c.course), 1e-9);
    // The zenith distance still shrinking at the passage: the greatest
    // altitude after it (the least altitude of a lower transit: the
    // distance growing, the least altitude after).
    if (std::fabs(result.prediction.zenithDistanceRateMinutes) < 1) {
      // Too slow a change to move the extremum by a whole second.
    } else if (c.transit == Transit::upper) {
      EXPECT_EQ(result.prediction.zenithDistanceRateMinutes < 0, bestSeconds > 0);
    } else {
      EXPECT_EQ(result.prediction.zenithDistanceRateMinutes > 0, bestSeconds > 0);
    }
  }
}

// Upper and lower transit of a vessel lying still: Hc = 90 - |L - d| and
// L + d - 90 (northern L and d), exact identities at LHA 0 and 180.
TEST(Noon, UpperAndLowerTransitAltitudes) {
  for (const Transit transit : {Transit::upper, Transit::lower}) {
    NoonRequest r = dayRequest("2026-06-21", {75.0, 10.0});
    r.transit = transit;
    const NoonResult result = workNoon(r);
    ASSERT_EQ(result.status, NoonStatus::ok);
    const NoonPrediction& p = result.prediction;
    const double expected = transit == Transit::upper ? 90 - std::fabs(75.0 - p.dec) : 75.0 + p.dec - 90;
    EXPECT_NEAR(p.hc, expected, 1e-6);
  }
}

// A body that does not culminate above the horizon: the Sun in the polar
// night, the Sun's lower transit at mid-latitudes; and the Moon, whose
// passage comes 50 minutes later each day, misses a day in each month.
TEST(Noon, NoMeridianSightToBeHad) {
  NoonRequest polarNight = dayRequest("2026-12-21", {80.0, 15.0});
  EXPECT_EQ(workNoon(polarNight).status, NoonStatus::belowHorizon);
  NoonRequest lower = dayRequest("2026-06-21", {45.0, 15.0});
  lower.transit = Transit::lower;
  EXPECT_EQ(workNoon(lower).status, NoonStatus::belowHorizon);

  const int moon = bodyIndexOf(BodyKind::moon);
  int missing = 0;
  UtcInstant day = utc("2026-12-01T00:00:00Z");
  for (int i = 0; i < 30; ++i, day = addSeconds(day, 86400)) {
    NoonRequest r = dayRequest(isoText(day).substr(0, 10).c_str(), {0.0, 0.0}, moon, 0);
    const NoonResult result = workNoon(r);
    if (result.status == NoonStatus::noTransit) {
      ++missing;
      continue;
    }
    ASSERT_EQ(result.status, NoonStatus::ok) << isoText(day);
    EXPECT_GE(secondsBetween(r.windowStart, result.prediction.lan), 0);
    EXPECT_LE(secondsBetween(result.prediction.lan, r.windowEnd), 0.0 + 86400);
  }
  EXPECT_GE(missing, 1);
  EXPECT_LE(missing, 2);
}

// The vessel near the pole: the longitude runs fast, the passage is still
// found where the meridian angle at the DR is 0, and the latitude of a
// sight made there comes back.
TEST(Noon, NearThePole) {
  const GeoPoint truth{89.5, 40.0};
  NoonRequest r = dayRequest("2026-06-21", {89.5, 40.0}, sun, 0);
  r.track.course = 90;
  r.track.speedKnots = 8;  // some 15 degrees of longitude an hour
  const NoonResult result = workNoon(r);
  ASSERT_EQ(result.status, NoonStatus::ok);
  const BodyPosition p = bodyPosition(sun, timeScalesFor(result.prediction.lan));
  EXPECT_NEAR(std::remainder(p.gha + result.prediction.dr.lon, 360.0), 0, 1e-4);
  EXPECT_NEAR(result.prediction.hc, 90 - std::fabs(result.prediction.dr.lat - p.dec), 1e-4);

  NoonRequest still = dayRequest("2026-06-21", {truth.lat - 5 * arcminute, truth.lon}, sun, 0);
  const NoonResult at = workNoon(still);
  ASSERT_EQ(at.status, NoonStatus::ok);
  still.hasHs = true;
  still.sightTime = at.prediction.lan;
  const BodyPosition q = bodyPosition(sun, timeScalesFor(still.sightTime));
  still.sextant.hs = hsFor(altitudeAt(truth, q), still.sextant, q);
  const NoonResult noon = workNoon(still);
  ASSERT_EQ(noon.status, NoonStatus::ok);
  EXPECT_NEAR(noon.latitude->work.latitude, truth.lat, tenth);
}

// The longitude by the time of noon: the greatest altitude (or equal
// altitudes) observed at a vessel whose real longitude is 30' west of its
// DR gives the real longitude, lying still and under way.
TEST(Noon, LongitudeByTheTimeOfNoon) {
  struct Case {
    const char* what;
    double course, speed;
    double equalAltitudesMinutes;  // 0: the time of greatest altitude
  };
  const Case cases[] = {
      {"greatest altitude, lying still", 0, 0, 0},
      {"greatest altitude, south at 15 kn", 180, 15, 0},
      {"equal altitudes 40 minutes apart, lying still", 0, 0, 20},
      {"equal altitudes 2 hours apart, north-west at 10 kn", 315, 10, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GeoPoint dr{38.0, -45.0};
    DrTrack real;
    real.at = {38.0, -45.5};
    real.course = c.course;
    real.speedKnots = c.speed;
    NoonRequest truth = dayRequest("2026-02-11", real.at);
    truth.track.course = c.course;
    truth.track.speedKnots = c.speed;
    real.fixTime = truth.track.fixTime;
    const NoonResult actual = workNoon(truth);
    ASSERT_EQ(actual.status, NoonStatus::ok);

    NoonRequest r = truth;
    r.track.at = dr;
    if (c.equalAltitudesMinutes == 0) {
      r.lanTime = actual.prediction.maxAltitudeTime;
    } else {
      // Equal altitudes at the real track: T1, then T2 found by bisection.
      const UtcInstant t1 = addSeconds(actual.prediction.lan, -60 * c.equalAltitudesMinutes);
      const auto h = [&](const UtcInstant& t) {
        return altitudeAt(positionAt(real, t), bodyPosition(sun, timeScalesFor(t)));
      };
      const double h1 = h(t1);
      double lo = 0, hi = 120 * c.equalAltitudesMinutes + 600;
      while (hi - lo > 1e-3) {
        const double mid = (lo + hi) / 2;
        (h(addSeconds(actual.prediction.lan, mid)) > h1 ? lo : hi) = mid;
      }
      r.equalAltitudesFirst = t1;
      r.equalAltitudesSecond = addSeconds(actual.prediction.lan, lo);
    }
    const NoonResult result = workNoon(r);
    ASSERT_EQ(result.status, NoonStatus::ok);
    ASSERT_TRUE(result.longitude);
    EXPECT_NEAR(result.longitude->longitude, positionAt(real, result.longitude->meridianPassage).lon, tenth);
    EXPECT_NEAR(secondsBetween(actual.prediction.lan, result.longitude->meridianPassage), 0, 0.5);
  }
}

// The latitude's refusals and edge cases, as a table.
TEST(Noon, MeridianLatitudeRefusals) {
  struct Case {
    const char* what;
    double ho, gha, dec;
    GeoPoint dr;
    Transit transit;
    NoonStatus status;
  };
  const Case cases[] = {
      // 36 minutes from the passage with z 39.2° (after C = 50.5'): inside;
      // 48 minutes with z 38.6°: beyond.
      {"within the limit", 50.0, 9.0, 0.0, {40.0, 0.0}, Transit::upper, NoonStatus::ok},
      {"beyond the limit", 50.0, 12.0, 0.0, {40.0, 0.0}, Transit::upper, NoonStatus::beyondExMeridian},
      {"higher than the body can be", 80.0, 0.0, 0.0, {40.0, 60.0}, Transit::upper, NoonStatus::impossibleAltitude},
      {"an altitude above the zenith", 91.0, 0.0, 10.0, {10.0, 0.0}, Transit::upper, NoonStatus::impossibleAltitude},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(meridianLatitude(c.ho, c.gha, c.dec, c.dr, c.transit).status, c.status);
  }
}

// Ian Staniforth, "CNPOLE - Calculate Latitude from Pole Star (Polaris)",
// sample execution: GHA Aries 118°49.2', SHA 315°10.6', Dec 89°21.8', DR
// 49°41'N 6°17'W, H 50°04.3': 49°49.8'N to the first order, 49°50.0'N by
// the almanac's formula (0.1').
TEST(Polaris, PublishedLatitude) {
  PolarisTerms t;
  t.ghaAries = 118.82;
  t.sha = t.meanSha = 315.176667;
  t.dec = t.meanDec = 89.363333;
  t.ho = 50.071667;
  t.dr = {49.683333, -6.283333};
  const PolarisLatitude w = polarisLatitude(t);
  ASSERT_EQ(w.status, PolarisStatus::ok);
  EXPECT_NEAR(w.lhaPolaris, 67.713333, 1e-5);
  EXPECT_NEAR(w.firstOrderLatitude, 49.83, 0.06 * arcminute);
  EXPECT_NEAR(w.tableLatitude, 49.833333, 0.06 * arcminute);
  EXPECT_NEAR(w.latitude, 49.833333, 0.1 * arcminute);
  // With the mean place that of the time, a2 holds only its constant.
  EXPECT_NEAR(w.a2Minutes, 0.6, 1e-9);
}

// Polaris sights made from known positions and times: the exact latitude
// back within 0.1', the almanac's form within 0.3' (the almanac's own
// accuracy), and the azimuth against the star's place directly.
TEST(Polaris, SightsFromAKnownPosition) {
  struct Case {
    GeoPoint truth;
    const char* time;
  };
  const Case cases[] = {{{49.7, -6.3}, "2026-12-24T17:10:00Z"},
                        {{10.0, 120.0}, "2026-03-01T11:00:00Z"},
                        {{65.0, -20.0}, "2026-09-15T22:30:00Z"},
                        {{35.0, -70.0}, "2026-05-20T01:45:00Z"}};
  const int polaris = starIndex(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    PolarisRequest r;
    r.utc = utc(c.time);
    r.dr = {c.truth.lat + 12 * arcminute, c.truth.lon};
    r.sextant.heightMetres = 4;
    const BodyPosition p = bodyPosition(polaris, timeScalesFor(r.utc));
    r.sextant.hs = hsFor(altitudeAt(c.truth, p), r.sextant, p);
    const PolarisResult result = workPolaris(r);
    ASSERT_EQ(result.status, PolarisStatus::ok);
    EXPECT_NEAR(result.work.latitude, c.truth.lat, tenth);
    EXPECT_NEAR(result.work.tableLatitude, c.truth.lat, 3 * tenth);
    // The a's near the almanac's ranges: a0 0° to 2°, a1 and a2 0' to 1.2'.
    EXPECT_GE(result.work.a0Minutes, 0);
    EXPECT_LE(result.work.a0Minutes, 120);
    for (const double a : {result.work.a1Minutes, result.work.a2Minutes}) {
      EXPECT_GE(a, 0);
      EXPECT_LE(a, 1.2);
    }
    const double lha = p.gha + c.truth.lon;
    const double zn = std::atan2(-std::sin(lha / degreesPerRadian),
                                 std::tan(p.dec / degreesPerRadian) * cosd(c.truth.lat) - sind(c.truth.lat) * cosd(lha)) *
                      degreesPerRadian;
    EXPECT_NEAR(std::remainder(result.work.azimuth - zn, 360.0), 0, 0.01);
  }
}

TEST(Polaris, Refusals) {
  struct Case {
    const char* what;
    double ho;
    double lat;
    double lhaPolaris;
    PolarisStatus status;
  };
  const Case cases[] = {
      {"south latitude", 10.0, -5.0, 0, PolarisStatus::southLatitude},
      {"below the horizon", 0.5, 0.2, 180, PolarisStatus::belowHorizon},
      {"higher than Polaris can be at this LHA", 89.8, 60.0, 90, PolarisStatus::impossibleAltitude},
      {"lower than any north latitude gives", 0.1, 1.0, 0, PolarisStatus::impossibleAltitude},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PolarisTerms t;
    t.ghaAries = c.lhaPolaris - 315.0;
    t.sha = t.meanSha = 315.0;
    t.dec = t.meanDec = 89.36;
    t.ho = c.ho;
    t.dr = {c.lat, 0.0};
    EXPECT_EQ(polarisLatitude(t).status, c.status);
  }
}

}  // namespace
}  // namespace meridex
