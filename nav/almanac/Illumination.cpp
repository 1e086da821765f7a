#include "nav/almanac/Illumination.h"
#include "nav/almanac/MoonSeries.h"

#include <algorithm>
#include <cmath>

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

#include "nav/Angles.h"

namespace meridex {

namespace {

constexpr double kmPerAu = 149597870.7;
constexpr double secondsPerDay = 86400.0;
// The mean obliquity of the ecliptic at J2000 (IAU 2006), radians.
constexpr double obliquityJ2000 = 84381.406 / 3600.0 / degreesPerRadian;
// Saturn's north pole, a unit vector in the J2000 equatorial frame
// (IAU WGCCRE: right ascension 40.589 degrees, declination 83.537 degrees).
constexpr double saturnPole[3] = {0.08547883, 0.07323576, 0.99364475};

double angleBetween(const double a[3], const double b[3]) {
  double u[3] = {a[0], a[1], a[2]};
  double v[3] = {b[0], b[1], b[2]};
  return eraSepp(u, v) * degreesPerRadian;
}

// The planet's heliocentric J2000 equatorial position (AU) and velocity
// (AU a day) at the Julian date in TT, by ERFA's eraPlan94 (Simon et al.
// 1994): false where the series fails.
//
// Notes:
//   The magnitudes need only the planet's distances from the Sun and the
//   Earth and the phase angle, printed to 0.1. Against VSOP87 (the
//   almanac's places) eraPlan94's distances differ by under 2e-4 of
//   themselves and its phase angles by under 0.02 degrees over 1900-2100,
//   which moves a magnitude by under 0.001 (the magnitudes' test holds
//   them there), at a small part of the cost.
bool planetPv(BodyKind kind, double jdTt, double pv[2][3]) {
  int np = 0;
  switch (kind) {
    case BodyKind::venus: np = 2; break;
    case BodyKind::mars: np = 4; break;
    case BodyKind::jupiter: np = 5; break;
    case BodyKind::saturn: np = 6; break;
    default: return false;
  }
  // 1 is a date outside 1000-3000 AD, still computed; 2 a failure.
  const int status = eraPlan94(jdTt, 0.0, np, pv);
  return status == 0 || status == 1;
}

void earthHelio(double jdTt, double p[3]) {
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(jdTt, 0.0, pvh, pvb);
  eraCp(pvh[0], p);
}

// The Moon's geocentric J2000 ecliptic longitude less the Sun's, degrees
// 0 to 360, from the Moon's series (km, ecliptic) and the Earth's
// heliocentric position (AU, equator).
double moonMinusSunLongitude(const ln_rect_posn& m, const double earth[3]) {
  const double moonLongitude = std::atan2(m.Y, m.X) * degreesPerRadian;
  // The Sun seen from the Earth, turned from the equator to the ecliptic.
  const double c = std::cos(obliquityJ2000);
  const double s = std::sin(obliquityJ2000);
  const double x = -earth[0];
  const double y = c * -earth[1] + s * -earth[2];
  const double sunLongitude = std::atan2(y, x) * degreesPerRadian;
  return wrap360(moonLongitude - sunLongitude);
}

// The same at an instant (TT Julian date), the series at 1e-5.
double moonMinusSunLongitude(double jdTt) {
  const ln_rect_posn m = moonSeriesKm(jdTt, 1e-5);
  double earth[3];
  earthHelio(jdTt, earth);
  return moonMinusSunLongitude(m, earth);
}

bool scalesUsable(const TimeScales& scales) {
  if (scales.status != TimeStatus::ok) return false;
  const double jd = scales.ttJd1 + scales.ttJd2;
  return std::isfinite(jd);
}

double venusMagnitude(double i) {
  if (i < 163.7) return -4.384 + i * (-1.044e-3 + i * (3.687e-4 + i * (-2.814e-6 + i * 8.938e-9)));
  return 236.05828 + i * (-2.81914 + i * 8.39034e-3);
}

double marsMagnitude(double i) {
  if (i <= 50.0) return -1.601 + i * (2.267e-2 - 1.302e-4 * i);
  return -0.367 + i * (-0.02573 + 3.445e-4 * i);
}

double jupiterMagnitude(double i) {
  if (i <= 12.0) return -9.395 + i * (-3.7e-4 + 6.16e-4 * i);
  const double x = i / 180.0;
  return -9.428 - 2.5 * std::log10(1.0 + x * (-1.507 + x * (-0.363 + x * (-0.062 + x * (2.809 - 1.876 * x)))));
}

// Saturn, the globe and rings, from the phase angle and the geometric mean
// of the saturnicentric latitudes of the Sun and the Earth (degrees). Seen
// from the Earth the phase angle stays below 6.5 degrees and the latitudes
// below 27, the formula's bounds.
double saturnMagnitude(double i, double sunLatitude, double earthLatitude) {
  const double product = sunLatitude * earthLatitude;
  const double latitude = product > 0 ? std::sqrt(product) : 0.0;
  const double s = std::sin(latitude / degreesPerRadian);
  return -8.914 - 1.825 * s + 0.026 * i - 0.378 * s * std::exp(-2.25 * i);
}

}  // namespace

namespace {

// The light of a planet at jdTt (TT) seen from the Earth at `earth`
// (heliocentric, AU).
PlanetLight lightOf(BodyKind planet, double jdTt, double earth[3]);

}  // namespace

PlanetLight planetLight(BodyKind planet, const TimeScales& scales) {
  PlanetLight light;
  if (planet != BodyKind::venus && planet != BodyKind::mars && planet != BodyKind::jupiter &&
      planet != BodyKind::saturn) {
    light.status = IlluminationStatus::notAPlanet;
    return light;
  }
  if (!scalesUsable(scales)) {
    light.status = IlluminationStatus::outOfRange;
    return light;
  }
  const double jdTt = scales.ttJd1 + scales.ttJd2;
  double earth[3];
  earthHelio(jdTt, earth);
  return lightOf(planet, jdTt, earth);
}

PlanetLight planetLight(BodyKind planet, const AlmanacInstant& instant) {
  PlanetLight light;
  if (planet != BodyKind::venus && planet != BodyKind::mars && planet != BodyKind::jupiter &&
      planet != BodyKind::saturn) {
    light.status = IlluminationStatus::notAPlanet;
    return light;
  }
  if (instant.status() != AlmanacStatus::ok || !scalesUsable(instant.scales())) {
    light.status = IlluminationStatus::outOfRange;
    return light;
  }
  const std::array<double, 3> e = instant.earthHeliocentricAu();
  double earth[3] = {e[0], e[1], e[2]};
  return lightOf(planet, instant.scales().ttJd1 + instant.scales().ttJd2, earth);
}

namespace {

PlanetLight lightOf(BodyKind planet, double jdTt, double earth[3]) {
  PlanetLight light;
  // The planet where its light left it: the light time from its distance
  // now, taken once, back along its velocity.
  double pv[2][3];
  if (!planetPv(planet, jdTt, pv)) {
    light.status = IlluminationStatus::outOfRange;
    return light;
  }
  double toPlanet[3];
  eraPmp(pv[0], earth, toPlanet);
  const double tau = eraPm(toPlanet) * ERFA_AULT / secondsPerDay;
  double sunToPlanet[3];
  eraPpsp(pv[0], -tau, pv[1], sunToPlanet);
  eraPmp(sunToPlanet, earth, toPlanet);

  const double r = eraPm(sunToPlanet);
  const double delta = eraPm(toPlanet);
  // The phase angle: at the planet, between the directions to the Sun and
  // to the Earth.
  double planetToSun[3];
  double planetToEarth[3];
  eraSxp(-1.0, sunToPlanet, planetToSun);
  eraSxp(-1.0, toPlanet, planetToEarth);
  const double i = angleBetween(planetToSun, planetToEarth);
  light.phaseAngle = i;
  light.illuminatedFraction = (1.0 + std::cos(i / degreesPerRadian)) / 2.0;
  light.sunDistanceAu = r;
  light.earthDistanceAu = delta;
  const double distanceTerm = 5.0 * std::log10(r * delta);
  switch (planet) {
    case BodyKind::venus: light.magnitude = venusMagnitude(i) + distanceTerm; break;
    case BodyKind::mars: light.magnitude = marsMagnitude(i) + distanceTerm; break;
    case BodyKind::jupiter: light.magnitude = jupiterMagnitude(i) + distanceTerm; break;
    default: {
      // The saturnicentric latitudes of the Sun and of the Earth over the
      // ring plane.
      const double sunLatitude = angleBetween(saturnPole, sunToPlanet) - 90.0;
      const double earthLatitude = angleBetween(saturnPole, toPlanet) - 90.0;
      light.ringTilt = earthLatitude;
      light.magnitude = saturnMagnitude(i, sunLatitude, earthLatitude) + distanceTerm;
      break;
    }
  }
  return light;
}

}  // namespace

namespace {

// The Moon's mean rate of elongation, degrees a day (360° in a synodic month).
constexpr double meanElongationRateDegreesPerDay = 360.0 / 29.530588853;

// The new Moon nearest a first guess (TT Julian date): Newton's steps on
// the difference of the Moon's and the Sun's longitudes, the rate from a
// step of 0.01 day.
double newMoonNear(double jdGuess) {
  double jdNew = jdGuess;
  for (int step = 0; step < 6; ++step) {
    const double here = moonMinusSunLongitude(jdNew);
    const double d = wrap180(here);
    const double rate = wrap180(moonMinusSunLongitude(jdNew + 0.01) - here) / 0.01;
    if (!(rate > 0)) break;
    jdNew -= d / rate;
    if (std::fabs(d) < 1e-7) break;
  }
  return jdNew;
}

// The last new Moon before an instant whose difference of longitudes
// (Moon less Sun, 0 to 360°) is `difference`: back from it at the mean
// rate, then Newton's steps.
double lastNewMoon(double jdTt, double difference) {
  return newMoonNear(jdTt - difference / meanElongationRateDegreesPerDay);
}

// The Moon's phase at jdTt but its age, from the series at 1e-5.
MoonIllumination moonPhaseAt(double jdTt, double& difference) {
  MoonIllumination phase;
  const ln_rect_posn m = moonSeriesKm(jdTt, 1e-5);
  // The Moon's geocentric vector turned to the J2000 equator, AU.
  const double c = std::cos(obliquityJ2000);
  const double s = std::sin(obliquityJ2000);
  const double moon[3] = {m.X / kmPerAu, (c * m.Y - s * m.Z) / kmPerAu, (s * m.Y + c * m.Z) / kmPerAu};
  double earth[3];
  earthHelio(jdTt, earth);
  double sun[3];
  eraSxp(-1.0, earth, sun);
  phase.elongation = angleBetween(sun, moon);
  // At the Moon, between the directions to the Sun and to the Earth.
  double moonToSun[3];
  double moonToEarth[3];
  double moonCopy[3] = {moon[0], moon[1], moon[2]};
  eraPmp(sun, moonCopy, moonToSun);
  eraSxp(-1.0, moonCopy, moonToEarth);
  phase.phaseAngle = angleBetween(moonToSun, moonToEarth);
  phase.illuminatedFraction = (1.0 + std::cos(phase.phaseAngle / degreesPerRadian)) / 2.0;
  difference = moonMinusSunLongitude(m, earth);
  phase.waxing = difference < 180.0;
  return phase;
}

}  // namespace

MoonIllumination moonIllumination(const TimeScales& scales) { return moonIllumination(scales, {}); }

std::vector<double> newMoonsBetween(double fromJdTt, double toJdTt) {
  std::vector<double> newMoons;
  if (!std::isfinite(fromJdTt) || !std::isfinite(toJdTt)) return newMoons;
  newMoons.push_back(lastNewMoon(fromJdTt, moonMinusSunLongitude(fromJdTt)));
  // Each next one from the last by the mean synodic month.
  while (newMoons.size() < 3000) {
    const double next = newMoonNear(newMoons.back() + 360.0 / meanElongationRateDegreesPerDay);
    if (!(next > newMoons.back() + 20.0) || next > toJdTt) break;
    newMoons.push_back(next);
  }
  return newMoons;
}

MoonIllumination moonIllumination(const TimeScales& scales, std::span<const double> newMoons) {
  if (!scalesUsable(scales)) {
    MoonIllumination phase;
    phase.status = IlluminationStatus::outOfRange;
    return phase;
  }
  const double jdTt = scales.ttJd1 + scales.ttJd2;
  double difference = 0.0;
  MoonIllumination phase = moonPhaseAt(jdTt, difference);
  // The latest of the new Moons at or before the instant; without a list,
  // or with one that does not reach back to the instant's month, it is
  // searched for.
  const auto after = std::upper_bound(newMoons.begin(), newMoons.end(), jdTt);
  const bool listed = after != newMoons.begin() && (after != newMoons.end() || jdTt - *(after - 1) < 29.0);
  phase.ageDays = jdTt - (listed ? *(after - 1) : lastNewMoon(jdTt, difference));
  return phase;
}

}  // namespace meridex
