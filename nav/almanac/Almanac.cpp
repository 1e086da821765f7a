#include "nav/almanac/Almanac.h"

#include "nav/Angles.h"
#include "nav/almanac/MoonSeries.h"
#include "nav/almanac/StarCatalogue.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <cmath>

namespace meridex {

namespace {

constexpr double secondsPerDay = 86400.0;

// The obliquity of the ecliptic at J2000 of the Moon's theory, radians
// (84381.406″, IAU 2006).
constexpr double obliquityJ2000 = 84381.406 * ERFA_DAS2R;

// Equatorial radius of the Earth for the Moon's parallax, km, and the
// constants of the semi-diameters and parallaxes, arcseconds at 1 AU.
constexpr double earthRadiusKm = 6378.14;
constexpr double moonSdPerHp = 0.2724;
constexpr double sunSdArcsecondsAt1Au = 959.63;
constexpr double parallaxArcsecondsAt1Au = 8.794;
constexpr double kmPerAu = ERFA_DAU / 1000.0;

double reducedDegrees(double radians) { return eraAnp(radians) * degreesPerRadian; }

// The light time to a body at distanceAu, days.
double lightTimeDays(double distanceAu) { return distanceAu * ERFA_AULT / secondsPerDay; }

// Heliocentric position of a planet, J2000 mean equator and equinox, AU,
// from VSOP87 at the Julian date jdTt (TT).
void planetHeliocentric(BodyKind kind, double jdTt, double p[3]) {
  ln_rect_posn r{};
  switch (kind) {
    case BodyKind::venus: ln_get_venus_rect_helio(jdTt, &r); break;
    case BodyKind::mars: ln_get_mars_rect_helio(jdTt, &r); break;
    case BodyKind::jupiter: ln_get_jupiter_rect_helio(jdTt, &r); break;
    case BodyKind::saturn: ln_get_saturn_rect_helio(jdTt, &r); break;
    default: break;
  }
  p[0] = r.X;
  p[1] = r.Y;
  p[2] = r.Z;
}

// The same from ERFA's short series (eraPlan94), good to some arcseconds:
// enough for the light time.
void planetHeliocentricRough(BodyKind kind, double jdTt, double p[3]) {
  int number = 2;
  switch (kind) {
    case BodyKind::venus: number = 2; break;
    case BodyKind::mars: number = 4; break;
    case BodyKind::jupiter: number = 5; break;
    case BodyKind::saturn: number = 6; break;
    default: break;
  }
  double pv[2][3];
  if (eraPlan94(jdTt, 0.0, number, pv) < 0) {
    planetHeliocentric(kind, jdTt, p);
    return;
  }
  eraCp(pv[0], p);
}

// The light time of the Moon at its mean distance, seconds.
constexpr double moonMeanLightTimeSeconds = 1.282;

// ERFA's star-independent parameters as eraApci13 forms them, with the
// IAU 2000B nutation in place of 2000A (adjusted to the IAU 2006
// precession as eraNut06a adjusts 2000A), and the equation of the origins.
void astrometry2000B(double date1, double date2, eraASTROM* astrom, double* eo) {
  double ehpv[2][3];
  double ebpv[2][3];
  eraEpv00(date1, date2, ehpv, ebpv);
  double dpsi = 0.0;
  double deps = 0.0;
  eraNut00b(date1, date2, &dpsi, &deps);
  const double t = ((date1 - ERFA_DJ00) + date2) / ERFA_DJC;
  const double fj2 = -2.7774e-6 * t;
  dpsi += dpsi * (0.4697e-6 + fj2);
  deps += deps * fj2;
  double epsa = 0.0;
  double rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
  eraPn06(date1, date2, dpsi, deps, &epsa, rb, rp, rbp, rn, rbpn);
  double x = 0.0;
  double y = 0.0;
  eraBpn2xy(rbpn, &x, &y);
  const double s = eraS06(date1, date2, x, y);
  eraApci(date1, date2, ebpv, ehpv[0], x, y, s, astrom);
  *eo = eraEors(rbpn, s);
}

// Geocentric position of the Moon, J2000 mean equator and equinox, km, from
// ELP 2000-82B at the Julian date jdTt (TT); the theory's ecliptic vector
// turned to the equator by the obliquity at J2000. precision is libnova's
// truncation of the series (radians): 1e-9 leaves out terms worth 0.02"
// at most over 1950-2100 and is four times as fast as the whole series;
// 1e-5 (some 10") is enough for the light time.
void moonGeocentricKm(double jdTt, double precision, double p[3]) {
  const ln_rect_posn r = moonSeriesKm(jdTt, precision);
  const double c = std::cos(obliquityJ2000);
  const double s = std::sin(obliquityJ2000);
  p[0] = r.X;
  p[1] = c * r.Y - s * r.Z;
  p[2] = s * r.Y + c * r.Z;
}

}  // namespace

// The state shared by all bodies at one instant:
//   astrom  ERFA's star-independent parameters (Earth's barycentric position
//           and velocity, heliocentric direction and distance, the
//           bias-precession-nutation matrix to the CIRS), IAU 2006 with
//           the 2000A nutation (precise) or 2000B (navigational)
//   eo      the equation of the origins (ERA − GAST), radians
//   gast    Greenwich apparent sidereal time, radians
//   jdTt    TT as one Julian date for the ephemerides
struct AlmanacInstant::State {
  AlmanacModel model = AlmanacModel::navigational;
  eraASTROM astrom{};
  double eo = 0.0;
  double gast = 0.0;
  double jdTt = 0.0;
};

namespace {

// A body's geocentric vector at the time its light left it, AU, with its
// distance, and (the planets) its heliocentric vector there.
struct LightLeft {
  double p[3] = {0.0, 0.0, 0.0};
  double q[3] = {0.0, 0.0, 0.0};
  double distanceAu = 0.0;
};

// The CIRS right ascension and declination of a star, radians: the
// catalogue place at J2000 carried by proper motion, parallax and radial
// velocity to the date, then deflection, aberration and the
// bias-precession-nutation (ERFA's astrometric chain for a star). The
// catalogue holds the stars 1 to 57 in order, then Polaris.
void starIntermediate(const BodyInfo& info, eraASTROM& astrom, double& ri, double& di) {
  const int row = info.starNumber == 0 ? catalogueStarCount - 1 : info.starNumber - 1;
  const CatalogueStar& star = catalogueStars[row];
  const double rc = star.raDegrees / degreesPerRadian;
  const double dc = star.decDegrees / degreesPerRadian;
  // The catalogue's μα cos δ made the dα/dt ERFA wants.
  const double pr = star.pmRaCosDecMasPerYear * ERFA_DMAS2R / std::cos(dc);
  const double pd = star.pmDecMasPerYear * ERFA_DMAS2R;
  eraAtciq(rc, dc, pr, pd, star.parallaxMas / 1000.0, star.radialVelocityKmPerSecond, &astrom, &ri, &di);
}

// The Sun or a planet where its light left it, seen from the Earth at the
// instant (the Sun's light time is in ERFA's aberration).
LightLeft sunOrPlanetLightLeft(BodyKind kind, eraASTROM& astrom, AlmanacModel model, double jdTt) {
  LightLeft left;
  double earth[3];  // heliocentric position of the Earth
  eraSxp(astrom.em, astrom.eh, earth);
  if (kind == BodyKind::sun) {
    eraSxp(-1.0, earth, left.p);
    left.distanceAu = astrom.em;
    return left;
  }
  // The light time from the position at t (VSOP87, precise; ERFA's short
  // series, navigational), then the position at t - τ: a second pass would
  // move the planet by a few km at most.
  if (model == AlmanacModel::precise) {
    planetHeliocentric(kind, jdTt, left.q);
  } else {
    planetHeliocentricRough(kind, jdTt, left.q);
  }
  eraPmp(left.q, earth, left.p);
  const double tau = lightTimeDays(eraPm(left.p));
  planetHeliocentric(kind, jdTt - tau, left.q);
  eraPmp(left.q, earth, left.p);
  left.distanceAu = eraPm(left.p);
  return left;
}

// The Moon's series made a geocentric vector in AU: the Moon moves with the
// Earth, so its geocentric position at t − τ seen from the Earth at t is
// shifted back by the Earth's motion in τ, which the aberration then
// restores.
LightLeft moonLightLeft(const MoonSeriesPosition& series, eraASTROM& astrom) {
  LightLeft left;
  for (int i = 0; i < 3; ++i) left.p[i] = series.km[i];
  eraSxp(1.0 / kmPerAu, left.p, left.p);
  left.distanceAu = eraPm(left.p);
  double shift[3];
  eraSxp(left.distanceAu, astrom.v, shift);
  eraPmp(left.p, shift, left.p);
  return left;
}

// The CIRS right ascension and declination, radians, of a body from its
// geocentric vector: the deflection of its light by the Sun (the planets;
// not the Sun itself, nor the Moon, whose light passes nowhere near it),
// annual aberration, then the bias-precession-nutation.
void bodyIntermediate(BodyKind kind, LightLeft& left, eraASTROM& astrom, double& ri, double& di) {
  double direction[3];
  double modulus = 0.0;
  eraPn(left.p, &modulus, direction);
  double natural[3];
  if (kind == BodyKind::venus || kind == BodyKind::mars || kind == BodyKind::jupiter || kind == BodyKind::saturn) {
    double qUnit[3];
    double qDistance = 0.0;
    eraPn(left.q, &qDistance, qUnit);
    eraLd(1.0, direction, qUnit, astrom.eh, astrom.em, 1e-6, natural);
  } else {
    eraCp(direction, natural);
  }
  double proper[3];
  eraAb(natural, astrom.v, astrom.em, astrom.bm1, proper);
  double intermediate[3];
  eraRxp(astrom.bpn, proper, intermediate);
  eraC2s(intermediate, &ri, &di);
}

// The semi-diameter and horizontal parallax of the Sun, the Moon or a
// planet from its distance.
void addSdAndHp(BodyKind kind, BodyPosition& result) {
  const double r = result.distanceAu;
  switch (kind) {
    case BodyKind::sun:
      result.sdMinutes = sunSdArcsecondsAt1Au / r / 60.0;
      result.hpMinutes = parallaxArcsecondsAt1Au / r / 60.0;
      result.hasSd = true;
      result.hasHp = true;
      break;
    case BodyKind::moon: {
      const double hp = std::asin(earthRadiusKm / (r * kmPerAu));
      result.hpMinutes = hp * degreesPerRadian * 60.0;
      result.sdMinutes = moonSdPerHp * result.hpMinutes;
      result.hasSd = true;
      result.hasHp = true;
      break;
    }
    default:
      result.hpMinutes = parallaxArcsecondsAt1Au / r / 60.0;
      result.hasHp = true;
      break;
  }
}

}  // namespace

MoonSeriesPosition moonSeriesFor(const TimeScales& scales, AlmanacModel model) {
  MoonSeriesPosition series;
  if (scales.status != TimeStatus::ok) return series;
  const double jdTt = scales.ttJd1 + scales.ttJd2;
  // The light time (1.2 to 1.4 s) from a rough position, the position at
  // t - τ from the series to 0.02" (precise); or the light time of the mean
  // distance and the series to 0.2" (navigational).
  double tau = moonMeanLightTimeSeconds / secondsPerDay;
  if (model == AlmanacModel::precise) {
    moonGeocentricKm(jdTt, 1e-5, series.km);
    tau = lightTimeDays(eraPm(series.km) / kmPerAu);
  }
  moonGeocentricKm(jdTt - tau, model == AlmanacModel::precise ? 1e-9 : 1e-8, series.km);
  series.lightTimeDays = tau;
  series.ok = true;
  return series;
}

AlmanacInstant::AlmanacInstant(const TimeScales& scales, AlmanacModel model) : scales_(scales) {
  if (scales.status != TimeStatus::ok) return;
  auto state = std::make_shared<State>();
  state->model = model;
  // TDB is taken as TT (they differ by under 2 ms, nothing in these places).
  if (model == AlmanacModel::precise) {
    eraApci13(scales.ttJd1, scales.ttJd2, &state->astrom, &state->eo);
  } else {
    astrometry2000B(scales.ttJd1, scales.ttJd2, &state->astrom, &state->eo);
  }
  // Greenwich apparent sidereal time, the Earth rotation angle less the
  // equation of the origins: what eraGst06a gives (it is computed so from
  // the same IAU 2006/2000A matrix), without the nutation a second time.
  state->gast = eraAnp(eraEra00(scales.ut1Jd1, scales.ut1Jd2) - state->eo);
  state->jdTt = scales.ttJd1 + scales.ttJd2;
  state_ = std::move(state);
}

AlmanacStatus AlmanacInstant::status() const { return state_ ? AlmanacStatus::ok : AlmanacStatus::outOfRange; }

const TimeScales& AlmanacInstant::scales() const { return scales_; }

AlmanacModel AlmanacInstant::model() const { return state_ ? state_->model : AlmanacModel::navigational; }

std::array<double, 3> AlmanacInstant::earthHeliocentricAu() const {
  if (!state_) return {0.0, 0.0, 0.0};
  const eraASTROM& a = state_->astrom;
  return {a.em * a.eh[0], a.em * a.eh[1], a.em * a.eh[2]};
}

double AlmanacInstant::ghaAries() const { return state_ ? reducedDegrees(state_->gast) : 0.0; }

namespace {

// The place of a body from its CIRS right ascension and declination
// (radians): the equinox-based right ascension and the hour angle from it,
// the SHA of a star, the SD and HP of the others from their distance.
void finishPlace(BodyKind kind, double ri, double di, double eo, double gast, BodyPosition& result) {
  const double ra = eraAnp(ri - eo);
  result.ra = ra * degreesPerRadian;
  result.dec = di * degreesPerRadian;
  result.gha = reducedDegrees(gast - ra);
  if (kind == BodyKind::star) {
    result.sha = reducedDegrees(-ra);
    result.hasSha = true;
    return;
  }
  addSdAndHp(kind, result);
}

}  // namespace

BodyPosition AlmanacInstant::position(int bodyIndex) const {
  BodyPosition result;
  result.bodyIndex = bodyIndex;
  if (!state_) {
    result.status = AlmanacStatus::outOfRange;
    return result;
  }
  if (bodyIndex < 0 || bodyIndex >= bodyCount) {
    result.status = AlmanacStatus::unknownBody;
    return result;
  }
  const State& s = *state_;
  const BodyInfo& info = bodyInfo(bodyIndex);
  if (info.kind == BodyKind::aries) {
    result.gha = reducedDegrees(s.gast);
    return result;
  }
  if (info.kind == BodyKind::moon) return moonFrom(moonSeriesFor(scales_, s.model));
  // ERFA takes its arguments by non-const pointer: a copy of the parameters.
  eraASTROM astrom = s.astrom;
  double ri = 0.0;
  double di = 0.0;
  if (info.kind == BodyKind::star) {
    starIntermediate(info, astrom, ri, di);
  } else {
    LightLeft left = sunOrPlanetLightLeft(info.kind, astrom, s.model, s.jdTt);
    result.distanceAu = left.distanceAu;
    bodyIntermediate(info.kind, left, astrom, ri, di);
  }
  finishPlace(info.kind, ri, di, s.eo, s.gast, result);
  return result;
}

BodyPosition AlmanacInstant::moonFrom(const MoonSeriesPosition& series) const {
  BodyPosition result;
  result.bodyIndex = bodyIndexOf(BodyKind::moon);
  if (!state_ || !series.ok) {
    result.status = AlmanacStatus::outOfRange;
    return result;
  }
  const State& s = *state_;
  eraASTROM astrom = s.astrom;
  LightLeft left = moonLightLeft(series, astrom);
  result.distanceAu = left.distanceAu;
  double ri = 0.0;
  double di = 0.0;
  bodyIntermediate(BodyKind::moon, left, astrom, ri, di);
  finishPlace(BodyKind::moon, ri, di, s.eo, s.gast, result);
  return result;
}

BodyPosition bodyPosition(int bodyIndex, const TimeScales& scales, AlmanacModel model) {
  return AlmanacInstant(scales, model).position(bodyIndex);
}

}  // namespace meridex
