#include "nav/lunar/LunarDistance.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <erfa.h>
#include <erfam.h>

#include "nav/Angles.h"
#include "nav/almanac/Bodies.h"
#include "nav/plan/EventSearch.h"
#include "nav/time/WatchTime.h"

namespace meridex {

namespace {

// The astronomical unit and the WGS84 equatorial radius, kilometres.
constexpr double auKilometres = 149597870.7;
constexpr double equatorialRadiusKilometres = 6378.137;
// The sextant altitudes may differ from the distance by this much (the
// rounding of three readings) before they are refused as not of one sky,
// degrees.
constexpr double altitudeMisfitDegrees = 2.0 / 60;
// Half the interval of the rate's central difference, seconds.
constexpr double rateHalfStepSeconds = 30.0;
// The search of the UT: within a day of the watch time, the samples three
// hours apart (the distance changes by about a degree and a half in them,
// and turns only where the search looks for a grazing crossing), then
// Newton's method from the crossing found.
constexpr double searchDaySeconds = 86400.0;
constexpr double searchStepSeconds = 3 * 3600.0;
constexpr double searchToleranceSeconds = 0.05;
constexpr double dayToleranceSeconds = 60.0;
constexpr int mostPasses = 10;
// Altitudes a good lunar wants above the horizon, degrees.
constexpr double lunarPlanningAltitude = 10.0;

struct Vec {
  double e = 0, n = 0, u = 0;
};

Vec operator+(Vec a, Vec b) { return {a.e + b.e, a.n + b.n, a.u + b.u}; }
Vec operator-(Vec a, Vec b) { return {a.e - b.e, a.n - b.n, a.u - b.u}; }
Vec operator*(double k, Vec a) { return {k * a.e, k * a.n, k * a.u}; }
double dot(Vec a, Vec b) { return a.e * b.e + a.n * b.n + a.u * b.u; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

// The angle between two directions, degrees, well conditioned at every
// size.
double angleBetween(Vec a, Vec b) {
  const Vec c{a.n * b.u - a.u * b.n, a.u * b.e - a.e * b.u, a.e * b.n - a.n * b.e};
  return std::atan2(norm(c), dot(a, b)) * degreesPerRadian;
}

// The unit vector of an altitude and azimuth (east, north, up).
Vec unitVector(double altitude, double azimuth) {
  const double h = altitude / degreesPerRadian;
  const double z = azimuth / degreesPerRadian;
  return {std::cos(h) * std::sin(z), std::cos(h) * std::cos(z), std::sin(h)};
}

double altitudeOf(Vec v) { return std::atan2(v.u, std::hypot(v.e, v.n)) * degreesPerRadian; }
double azimuthOf(Vec v) { return wrap360(std::atan2(v.e, v.n) * degreesPerRadian); }

// The direction of an almanac place in the observer's horizon.
Vec geocentricDirection(const BodyPosition& p, GeoPoint observer) {
  const double phi = observer.lat / degreesPerRadian;
  const double dec = p.dec / degreesPerRadian;
  const double lha = wrap360(p.gha + observer.lon) / degreesPerRadian;
  return {-std::cos(dec) * std::sin(lha),
          std::cos(phi) * std::sin(dec) - std::sin(phi) * std::cos(dec) * std::cos(lha),
          std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(lha)};
}

// The direction of an almanac place on the celestial sphere (any frame
// common to both places of one instant).
Vec celestialDirection(const BodyPosition& p) {
  const double ra = p.ra / degreesPerRadian;
  const double dec = p.dec / degreesPerRadian;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// A body's distance from the Earth's centre, equatorial radii; 0 for a star.
double geocentricRadii(const BodyPosition& p) {
  if (p.distanceAu > 0) return p.distanceAu * auKilometres / equatorialRadiusKilometres;
  if (p.hasHp && p.hpMinutes > 0) return 1.0 / std::sin(p.hpMinutes / 60 / degreesPerRadian);
  return 0.0;
}

// The distance along the unit direction u from the observer to the sphere
// of radius r about the Earth's centre (the observer at -offset from it).
double distanceAlong(Vec u, Vec toObserver, double r) {
  const double b = dot(toObserver, u);
  return -b + std::sqrt(std::max(0.0, b * b - dot(toObserver, toObserver) + r * r));
}

// The geocentric direction of a body seen in the direction u (true,
// topocentric) from an observer at `toObserver` from the Earth's centre;
// a star's is u itself.
Vec geocentricFrom(Vec u, Vec toObserver, double r) {
  if (r <= 0) return u;
  return toObserver + distanceAlong(u, toObserver, r) * u;
}

Vec offsetVector(const ObserverOffset& o) { return {o.east, o.north, o.up}; }

// The semi-diameter of a flattened disc along the great circle to the other
// body: the support of the ellipse of vertical radius sd − contraction and
// horizontal radius sd, at the angle psi from the vertical. Minutes.
double supportMinutes(double sdMinutes, double contractionMinutes, double psiDegrees) {
  const double psi = psiDegrees / degreesPerRadian;
  const double a = sdMinutes;
  const double b = sdMinutes - contractionMinutes;
  return std::sqrt(a * a * std::sin(psi) * std::sin(psi) + b * b * std::cos(psi) * std::cos(psi));
}

// The angle at a body between its vertical (towards the zenith) and the
// great circle to the other, in the apparent triangle, degrees 0 to 180.
double angleFromVertical(double altitude, double otherAltitude, double distance) {
  const double h = altitude / degreesPerRadian;
  const double o = otherAltitude / degreesPerRadian;
  const double d = distance / degreesPerRadian;
  const double c = (std::sin(o) - std::sin(h) * std::cos(d)) / (std::cos(h) * std::sin(d));
  // At the zenith every direction is the vertical's: the angle is taken as
  // a right one, where the flattening does not shorten the radius.
  if (!std::isfinite(c)) return 90.0;
  return std::acos(std::clamp(c, -1.0, 1.0)) * degreesPerRadian;
}

// The vertical radius's shortening by the refraction of a disc whose centre
// is at the apparent altitude, minutes (half the difference of the
// refraction of its lower and upper limbs).
double contractionMinutes(double apparentAltitude, double sdMinutes, double t, double p) {
  if (sdMinutes <= 0) return 0.0;
  const double lower = std::max(0.0, apparentAltitude - sdMinutes / 60);
  const double upper = apparentAltitude + sdMinutes / 60;
  return (refractionMinutesAt(lower, t, p) - refractionMinutesAt(upper, t, p)) / 2;
}

double limbSign(LunarLimb limb) {
  switch (limb) {
    case LunarLimb::nearLimb: return 1.0;
    case LunarLimb::farLimb: return -1.0;
    case LunarLimb::centre: break;
  }
  return 0.0;
}

// A lunar's time is the Moon's place: 0.002' of it is 0.25 s, so the
// almanac's precise models (the Moon's series to 0.02") clear every lunar.
constexpr AlmanacModel lunarModel = AlmanacModel::precise;

// The sky of one pass: the almanac at the UT and the places at the DR.
struct PassSky {
  TimeScales scales;
  BodyPosition moon, body;
  TopocentricPlace moonPlace, bodyPlace;
};

PassSky skyAt(const UtcInstant& ut, const LunarRequest& request, int moonIndex) {
  PassSky sky;
  sky.scales = timeScalesFor(ut, request.overrides);
  const AlmanacInstant instant(sky.scales, lunarModel);
  sky.moon = instant.position(moonIndex);
  sky.body = instant.position(request.bodyIndex);
  sky.moonPlace = topocentricPlace(sky.moon, request.dr);
  sky.bodyPlace = topocentricPlace(sky.body, request.dr);
  return sky;
}

// The almanac's geocentric Moon–body distance at a UTC instant, degrees;
// NaN outside the almanac's years.
double almanacDistance(const UtcInstant& ut, const LunarRequest& request, int moonIndex) {
  const TimeScales scales = timeScalesFor(ut, request.overrides);
  if (scales.status != TimeStatus::ok) return std::nan("");
  const AlmanacInstant instant(scales, lunarModel);
  const BodyPosition moon = instant.position(moonIndex);
  const BodyPosition body = instant.position(request.bodyIndex);
  if (moon.status != AlmanacStatus::ok || body.status != AlmanacStatus::ok) return std::nan("");
  return geocentricDistance(moon, body);
}

// The clearing of one pass from the sky at its UT.
struct PassClearing {
  LunarStatus status = LunarStatus::ok;
  LunarBodyWork moon, body;
  double dipMinutes = 0.0;
  double apparentDistance = 0.0;
  double roundLimbsDistance = 0.0;  // the apparent distance with round discs
  double cleared = 0.0;             // ellipsoid, flattened limbs
  double clearedRoundEarth = 0.0;   // round Earth, flattened limbs
  double clearedRoundLimbs = 0.0;   // ellipsoid, round discs
  double borda = 0.0;
};

// The true topocentric altitude of a sextant sight's limb or point, with
// the corrections up to the refraction; the correction's status (tooLow:
// below the horizon, aboveZenith).
CorrectionStatus observedAltitude(double hs, const LunarRequest& request, LunarBodyWork& work, double& dipMinutes) {
  SextantSight s;
  s.body = BodyKind::star;
  s.limb = Limb::centre;
  s.hs = hs;
  s.indexErrorMinutes = request.indexErrorMinutes;
  s.heightMetres = request.heightMetres;
  s.temperatureCelsius = request.temperatureCelsius;
  s.pressureMillibars = request.pressureMillibars;
  const AltitudeCorrections c = correctAltitude(s);
  work.hs = hs;
  work.ha = c.ha;
  dipMinutes = c.dipMinutes;
  // ho is here the limb's (or point's) true topocentric altitude.
  if (c.status == CorrectionStatus::ok) work.topocentricAltitude = c.ho;
  return c.status;
}

// The observer and the two bodies' distances in Earth radii, which every
// step of a pass's clearing reads.
struct PassGeometry {
  Vec toObserver;
  double moonRadii = 0.0;
  double bodyRadii = 0.0;
};

// The semi-diameter seen from the observer, from the distance along the
// true direction of the centre, minutes.
double augmentedSd(const LunarBodyWork& w, double r, const Vec& toObserver) {
  if (w.sdMinutes <= 0 || r <= 0) return w.sdMinutes;
  const double s = distanceAlong(unitVector(w.topocentricAltitude, w.azimuth), toObserver, r);
  return std::asin(std::sin(w.sdMinutes / 60 / degreesPerRadian) * r / s) * degreesPerRadian * 60;
}

// The true topocentric altitudes of the centres from the two sextant
// altitudes: the limbs to the centres by the augmented semi-diameter,
// taken at the limb's altitude first and then at the centre's. False with
// the pass's status set when an altitude is refused.
bool observedCentres(const LunarRequest& request, const PassGeometry& g, bool sun, PassClearing& pass) {
  LunarBodyWork& m = pass.moon;
  LunarBodyWork& b = pass.body;
  double dip = 0.0;
  for (const auto& [hs, work, below] : {std::tuple{*request.hsMoon, &m, LunarStatus::moonBelowHorizon},
                                         std::tuple{*request.hsBody, &b, LunarStatus::bodyBelowHorizon}}) {
    const CorrectionStatus status = observedAltitude(hs, request, *work, dip);
    if (status != CorrectionStatus::ok) {
      pass.status = status == CorrectionStatus::tooLow ? below : LunarStatus::altitudeAboveZenith;
      return false;
    }
  }
  pass.dipMinutes = dip;
  const double moonSign = request.moonAltitudeLimb == Limb::upper ? -1.0 : 1.0;
  const double moonLimbAltitude = m.topocentricAltitude;
  const double sunLimbAltitude = b.topocentricAltitude;
  for (int i = 0; i < 2; ++i) {
    m.augmentedSdMinutes = augmentedSd(m, g.moonRadii, g.toObserver);
    m.topocentricAltitude = moonLimbAltitude + moonSign * m.augmentedSdMinutes / 60;
    if (sun) {
      b.augmentedSdMinutes = augmentedSd(b, g.bodyRadii, g.toObserver);
      b.topocentricAltitude = sunLimbAltitude + b.augmentedSdMinutes / 60;
    }
  }
  return true;
}

// The apparent altitudes of the centres and their refractions. False with
// the pass's status set for a centre below the horizon.
bool refractCentres(const LunarRequest& request, PassClearing& pass) {
  LunarBodyWork& m = pass.moon;
  LunarBodyWork& b = pass.body;
  const std::optional<double> moonApparent =
      apparentAltitudeFor(m.topocentricAltitude, request.temperatureCelsius, request.pressureMillibars);
  if (!moonApparent) {
    pass.status = LunarStatus::moonBelowHorizon;
    return false;
  }
  const std::optional<double> bodyApparent =
      apparentAltitudeFor(b.topocentricAltitude, request.temperatureCelsius, request.pressureMillibars);
  if (!bodyApparent) {
    pass.status = LunarStatus::bodyBelowHorizon;
    return false;
  }
  m.apparentAltitude = *moonApparent;
  b.apparentAltitude = *bodyApparent;
  m.refractionMinutes = (m.apparentAltitude - m.topocentricAltitude) * 60;
  b.refractionMinutes = (b.apparentAltitude - b.topocentricAltitude) * 60;
  return true;
}

// The apparent distance between the centres: the limbs' semi-diameters
// along the distance, each shortened by its refraction. False with the
// pass's status set for a distance out of the lunars' range.
bool apparentDistance(const LunarRequest& request, PassClearing& pass) {
  LunarBodyWork& m = pass.moon;
  LunarBodyWork& b = pass.body;
  const double temperature = request.temperatureCelsius;
  const double pressure = request.pressureMillibars;
  const double ic = -request.indexErrorMinutes;
  const double moonSign = limbSign(request.moonLimb);
  const double bodySign = limbSign(request.bodyLimb);
  pass.roundLimbsDistance = request.distanceSextant +
                            (ic + moonSign * m.augmentedSdMinutes + bodySign * b.augmentedSdMinutes) / 60;
  double d = pass.roundLimbsDistance;
  const double moonContraction = contractionMinutes(m.apparentAltitude, m.augmentedSdMinutes, temperature, pressure);
  const double bodyContraction = contractionMinutes(b.apparentAltitude, b.augmentedSdMinutes, temperature, pressure);
  for (int i = 0; i < 2; ++i) {
    const double moonAlong = supportMinutes(m.augmentedSdMinutes, moonContraction,
                                            angleFromVertical(m.apparentAltitude, b.apparentAltitude, d));
    const double bodyAlong = supportMinutes(b.augmentedSdMinutes, bodyContraction,
                                            angleFromVertical(b.apparentAltitude, m.apparentAltitude, d));
    m.limbMinutes = moonSign * moonAlong;
    b.limbMinutes = bodySign * bodyAlong;
    m.limbFlatteningMinutes = m.augmentedSdMinutes - moonAlong;
    b.limbFlatteningMinutes = b.augmentedSdMinutes - bodyAlong;
    d = request.distanceSextant + (ic + m.limbMinutes + b.limbMinutes) / 60;
  }
  pass.apparentDistance = d;
  if (!std::isfinite(d)) {
    pass.status = LunarStatus::altitudesDoNotFit;
  } else if (d < nearestLunarDistance) {
    pass.status = LunarStatus::tooClose;
  } else if (d > farthestLunarDistance) {
    pass.status = LunarStatus::tooFar;
  }
  return pass.status == LunarStatus::ok;
}

// The apparent distance cleared of parallax and refraction, on the
// ellipsoid and on a round Earth, and with round discs. Sets the pass's
// status when the altitudes do not fit the distance.
void clearDistance(const LunarRequest& request, const PassSky& sky, const PassGeometry& g, PassClearing& pass) {
  LunarBodyWork& m = pass.moon;
  LunarBodyWork& b = pass.body;
  const double d = pass.apparentDistance;
  // The apparent triangle: the body's azimuth from the Moon's, on the side
  // the almanac puts it.
  const double h1 = m.apparentAltitude / degreesPerRadian;
  const double h2 = b.apparentAltitude / degreesPerRadian;
  if (std::abs(m.apparentAltitude - b.apparentAltitude) > d + altitudeMisfitDegrees) {
    pass.status = LunarStatus::altitudesDoNotFit;
    return;
  }
  const auto azimuthDifference = [&](double distance) {
    const double c = (std::cos(distance / degreesPerRadian) - std::sin(h1) * std::sin(h2)) /
                     (std::cos(h1) * std::cos(h2));
    const double side = wrap180(sky.bodyPlace.azimuth - sky.moonPlace.azimuth) < 0 ? -1.0 : 1.0;
    return side * std::acos(std::clamp(c, -1.0, 1.0)) * degreesPerRadian;
  };

  // The parallax in altitude on a round Earth: sin p = cos h / r.
  const auto parallax = [](double topocentric, double r) {
    return r > 0 ? std::asin(std::cos(topocentric / degreesPerRadian) / r) * degreesPerRadian : 0.0;
  };
  m.geocentricAltitude = m.topocentricAltitude + parallax(m.topocentricAltitude, g.moonRadii);
  b.geocentricAltitude = b.topocentricAltitude + parallax(b.topocentricAltitude, g.bodyRadii);
  m.parallaxMinutes = (m.geocentricAltitude - m.topocentricAltitude) * 60;
  b.parallaxMinutes = (b.geocentricAltitude - b.topocentricAltitude) * 60;

  // The vector clearing, on the ellipsoid and on a round Earth.
  const auto clearVectors = [&](double distance, bool roundEarth) {
    const Vec observer = -1.0 * offsetVector(observerOffset(request.dr.lat, roundEarth));
    const double moonAzimuth = sky.moonPlace.azimuth;
    const double bodyAzimuth = moonAzimuth + azimuthDifference(distance);
    const Vec moonTrue = unitVector(m.topocentricAltitude, moonAzimuth);
    const Vec bodyTrue = unitVector(b.topocentricAltitude, bodyAzimuth);
    return angleBetween(geocentricFrom(moonTrue, observer, g.moonRadii),
                        geocentricFrom(bodyTrue, observer, g.bodyRadii));
  };
  // Borda's formula carries the apparent distance through exactly, even
  // where the rounded altitudes put the bodies a little further apart than
  // it (one above the other); the ellipsoid's part is the difference of the
  // two vector clearings, which the azimuths condition well.
  const auto clear = [&](double distance, bool roundEarth) {
    const double borda =
        bordaClearing(distance, m.apparentAltitude, m.geocentricAltitude, b.apparentAltitude, b.geocentricAltitude);
    return roundEarth ? borda : borda + clearVectors(distance, false) - clearVectors(distance, true);
  };
  pass.borda = clear(d, true);
  pass.cleared = clear(d, false);
  pass.clearedRoundEarth = pass.borda;
  pass.clearedRoundLimbs = clear(pass.roundLimbsDistance, false);
  // A body at the zenith leaves the triangle without its azimuths.
  if (!std::isfinite(pass.cleared) || !std::isfinite(pass.clearedRoundLimbs)) {
    pass.status = LunarStatus::altitudesDoNotFit;
  }
}

PassClearing clearPass(const LunarRequest& request, const PassSky& sky, const BodyInfo& bodyBody) {
  PassClearing pass;
  LunarBodyWork& m = pass.moon;
  LunarBodyWork& b = pass.body;
  const bool sun = bodyBody.kind == BodyKind::sun;
  const PassGeometry g{-1.0 * offsetVector(observerOffset(request.dr.lat)), geocentricRadii(sky.moon),
                       geocentricRadii(sky.body)};
  m.hpMinutes = sky.moon.hpMinutes;
  m.sdMinutes = sky.moon.sdMinutes;
  b.hpMinutes = sky.body.hasHp ? sky.body.hpMinutes : 0.0;
  b.sdMinutes = sun ? sky.body.sdMinutes : 0.0;
  m.azimuth = sky.moonPlace.azimuth;
  b.azimuth = sky.bodyPlace.azimuth;

  // The true topocentric altitudes of the centres: observed, or the
  // almanac's at the DR.
  if (request.hsMoon && request.hsBody) {
    if (!observedCentres(request, g, sun, pass)) return pass;
  } else {
    m.topocentricAltitude = sky.moonPlace.altitude;
    b.topocentricAltitude = sky.bodyPlace.altitude;
  }
  m.augmentedSdMinutes = augmentedSd(m, g.moonRadii, g.toObserver);
  b.augmentedSdMinutes = sun ? augmentedSd(b, g.bodyRadii, g.toObserver) : 0.0;
  if (refractCentres(request, pass) && apparentDistance(request, pass)) clearDistance(request, sky, g, pass);
  return pass;
}

// The crossing of `level` by the almanac's distance nearest `nearSeconds`
// inside the window (seconds from `origin`); false when there is none.
bool crossingNear(const UtcInstant& origin, const LunarRequest& request, int moonIndex, double level,
                  SearchWindow window, double nearSeconds, double& found) {
  // Keep the window inside the almanac's years.
  while (window.endSeconds > window.startSeconds &&
         timeScalesFor(addSeconds(origin, window.endSeconds), request.overrides).status != TimeStatus::ok) {
    window.endSeconds -= window.stepSeconds;
  }
  while (window.startSeconds < window.endSeconds &&
         timeScalesFor(addSeconds(origin, window.startSeconds), request.overrides).status != TimeStatus::ok) {
    window.startSeconds += window.stepSeconds;
  }
  const TimeFunction f = [&](double seconds) {
    return almanacDistance(addSeconds(origin, seconds), request, moonIndex);
  };
  const std::vector<Crossing> crossings = findCrossings(f, level, window);
  if (crossings.empty()) return false;
  found = crossings.front().seconds;
  for (const Crossing& c : crossings) {
    if (std::abs(c.seconds - nearSeconds) < std::abs(found - nearSeconds)) found = c.seconds;
  }
  return true;
}

// After the first pass the cleared distance moves by seconds of time: the
// crossing is followed from the last one by Newton's method on the
// almanac's distance, its rate taken once. False when it does not settle
// within an hour of where it started (the day's search is then made).
bool newtonNear(const UtcInstant& origin, const LunarRequest& request, int moonIndex, double level,
                double startSeconds, double& found) {
  const auto f = [&](double seconds) { return almanacDistance(addSeconds(origin, seconds), request, moonIndex); };
  const double rate = (f(startSeconds + rateHalfStepSeconds) - f(startSeconds - rateHalfStepSeconds)) /
                      (2 * rateHalfStepSeconds);
  if (!std::isfinite(rate) || rate == 0) return false;
  double t = startSeconds;
  for (int i = 0; i < 8; ++i) {
    const double step = (level - f(t)) / rate;
    if (!std::isfinite(step)) return false;
    t += step;
    if (std::abs(t - startSeconds) > 3600) return false;
    if (std::abs(step) < searchToleranceSeconds / 10) {
      found = t;
      return true;
    }
  }
  return false;
}

}  // namespace

ObserverOffset observerOffset(double latitude, bool spherical) {
  if (spherical) return {0.0, 0.0, -1.0};
  double xyz[3] = {0, 0, 0};
  eraGd2gc(ERFA_WGS84, 0.0, latitude / degreesPerRadian, 0.0, xyz);
  const double rho = std::hypot(xyz[0], xyz[2]) / (equatorialRadiusKilometres * 1000);
  const double geocentric = std::atan2(xyz[2], xyz[0]);
  const double tilt = latitude / degreesPerRadian - geocentric;  // the angle of the vertical
  // The observer's radius vector, off the vertical towards the equator by
  // the angle of the vertical; the Earth's centre is at its negative.
  return {0.0, rho * std::sin(tilt), -rho * std::cos(tilt)};
}

TopocentricPlace topocentricPlace(const BodyPosition& position, GeoPoint observer) {
  TopocentricPlace place;
  const Vec g = geocentricDirection(position, observer);
  const double r = geocentricRadii(position);
  Vec t = g;
  if (r > 0) {
    const Vec toObserver = -1.0 * offsetVector(observerOffset(observer.lat));
    t = r * g - toObserver;
    place.distanceEarthRadii = norm(t);
    place.geocentricEarthRadii = r;
  }
  place.altitude = altitudeOf(t);
  place.azimuth = azimuthOf(t);
  return place;
}

double geocentricDistance(const BodyPosition& a, const BodyPosition& b) {
  return angleBetween(celestialDirection(a), celestialDirection(b));
}

double bordaClearing(double apparentDistance, double apparentAltitude1, double trueAltitude1,
                     double apparentAltitude2, double trueAltitude2) {
  const double d = apparentDistance / degreesPerRadian;
  const double a1 = apparentAltitude1 / degreesPerRadian;
  const double a2 = apparentAltitude2 / degreesPerRadian;
  const double t1 = trueAltitude1 / degreesPerRadian;
  const double t2 = trueAltitude2 / degreesPerRadian;
  const double cosDz = (std::cos(d) - std::sin(a1) * std::sin(a2)) / (std::cos(a1) * std::cos(a2));
  const double c = cosDz * std::cos(t1) * std::cos(t2) + std::sin(t1) * std::sin(t2);
  return std::acos(std::clamp(c, -1.0, 1.0)) * degreesPerRadian;
}

std::optional<double> apparentAltitudeFor(double trueAltitude, double temperatureCelsius, double pressureMillibars) {
  if (!std::isfinite(trueAltitude) || trueAltitude > 90) return std::nullopt;
  // ha − R(ha) = h: Newton's method on ha, R falling with ha.
  double ha = std::max(0.0, trueAltitude);
  for (int i = 0; i < 50; ++i) {
    const double r = refractionMinutesAt(ha, temperatureCelsius, pressureMillibars) / 60;
    const double step = 1e-4;
    const double slope =
        1 - (refractionMinutesAt(ha + step, temperatureCelsius, pressureMillibars) / 60 - r) / step;
    const double next = std::max(0.0, ha - (ha - r - trueAltitude) / slope);
    if (std::abs(next - ha) < 1e-10) {
      ha = next;
      break;
    }
    ha = next;
  }
  const double residual = ha - refractionMinutesAt(ha, temperatureCelsius, pressureMillibars) / 60 - trueAltitude;
  if (std::abs(residual) > 1e-8) return std::nullopt;  // ha would be below 0
  return std::min(ha, 90.0);
}

namespace {

// Why the request is not a lunar to clear (notALunarBody, limbNotForBody),
// or ok.
LunarStatus requestStatus(const LunarRequest& request) {
  if (request.bodyIndex < 0 || request.bodyIndex >= bodyCount) return LunarStatus::notALunarBody;
  const BodyInfo& info = bodyInfo(request.bodyIndex);
  if (info.kind == BodyKind::moon || info.kind == BodyKind::aries) return LunarStatus::notALunarBody;
  if ((info.kind == BodyKind::sun) == (request.bodyLimb == LunarLimb::centre) ||
      request.moonLimb == LunarLimb::centre) {
    return LunarStatus::limbNotForBody;
  }
  return LunarStatus::ok;
}

// The passes: each clears the distance with the sky at the UT found last
// and finds the UT at which the almanac's distance is the cleared one,
// until the UT moves less than the tolerance. `seconds` is the UT found,
// counted from `origin`; `pass` the last pass's clearing. False with the
// result's status set when a pass fails.
bool findUt(const LunarRequest& request, const UtcInstant& origin, LunarClearing& result, double& seconds,
            PassClearing& pass) {
  const int moonIndex = bodyIndexOf(BodyKind::moon);
  const BodyInfo& info = bodyInfo(request.bodyIndex);
  bool found = false;
  for (int k = 1; k <= mostPasses; ++k) {
    result.iterations = k;
    const PassSky sky = skyAt(addSeconds(origin, seconds), request, moonIndex);
    if (sky.moon.status != AlmanacStatus::ok || sky.body.status != AlmanacStatus::ok) {
      result.status = LunarStatus::timeOutOfRange;
      return false;
    }
    pass = clearPass(request, sky, info);
    result.dipMinutes = pass.dipMinutes;
    result.moon = pass.moon;
    result.body = pass.body;
    result.apparentDistance = pass.apparentDistance;
    result.clearedDistance = pass.cleared;
    result.bordaDistance = pass.borda;
    if (pass.status != LunarStatus::ok) {
      result.status = pass.status;
      return false;
    }
    double next = seconds;
    // The day's search brackets the crossing to a minute; Newton's method
    // takes it to the tolerance.
    const SearchWindow day{-searchDaySeconds, searchDaySeconds, searchStepSeconds, dayToleranceSeconds, true};
    double bracketed = seconds;
    const bool crossed =
        (found && newtonNear(origin, request, moonIndex, pass.cleared, seconds, next)) ||
        (crossingNear(origin, request, moonIndex, pass.cleared, day, seconds, bracketed) &&
         newtonNear(origin, request, moonIndex, pass.cleared, bracketed, next));
    if (!crossed) {
      result.status = LunarStatus::noSuchDistance;
      return false;
    }
    found = true;
    const double change = next - seconds;
    seconds = next;
    if (std::abs(change) < searchToleranceSeconds) break;
  }
  return true;
}

// The UT found: the distance's rate and what a tenth of a minute is worth,
// the flattenings in seconds of time, the watch error and the longitude's,
// and the warnings of a low body and of a poor distance.
void finishClearing(const LunarRequest& request, const UtcInstant& origin, double seconds,
                    const PassClearing& pass, LunarClearing& result) {
  const int moonIndex = bodyIndexOf(BodyKind::moon);
  result.ut = addSeconds(origin, seconds);
  const double before = almanacDistance(addSeconds(origin, seconds - rateHalfStepSeconds), request, moonIndex);
  const double after = almanacDistance(addSeconds(origin, seconds + rateHalfStepSeconds), request, moonIndex);
  const double ratePerSecond = (after - before) / (2 * rateHalfStepSeconds);  // degrees per second
  result.rateMinutesPerHour = ratePerSecond * 60 * 3600;
  result.secondsPerTenthMinute =
      ratePerSecond != 0 && std::isfinite(ratePerSecond) ? 0.1 / 60 / std::abs(ratePerSecond) : 0.0;
  if (ratePerSecond != 0 && std::isfinite(ratePerSecond)) {
    result.flatteningSeconds = (pass.cleared - pass.clearedRoundEarth) / ratePerSecond;
    result.limbFlatteningSeconds = (pass.cleared - pass.clearedRoundLimbs) / ratePerSecond;
  }
  result.watchErrorSeconds = secondsSince2000(request.watch) - secondsSince2000(result.ut);
  result.remainderSeconds = result.watchErrorSeconds - request.watchErrorSeconds;
  // 15' of longitude for each minute of time; a fast watch puts the
  // longitude too far west.
  result.longitudeErrorMinutes = result.remainderSeconds * 0.25;
  if (result.moon.apparentAltitude < lowLunarAltitude) {
    result.warnings.push_back({WarningCode::lunarLowAltitude, result.moon.apparentAltitude, 0});
  }
  if (result.body.apparentAltitude < lowLunarAltitude) {
    result.warnings.push_back({WarningCode::lunarLowAltitude, result.body.apparentAltitude, 1});
  }
  if (result.secondsPerTenthMinute > poorLunarSecondsPerTenth || ratePerSecond == 0) {
    result.warnings.push_back({WarningCode::lunarPoorSensitivity, result.secondsPerTenthMinute});
  }
}

}  // namespace

LunarClearing clearLunar(const LunarRequest& request) {
  LunarClearing result;
  result.observedDistance = request.distanceSextant;
  result.icMinutes = -request.indexErrorMinutes;
  result.altitudesSource = request.hsMoon && request.hsBody ? AltitudesSource::observed : AltitudesSource::computed;
  result.status = requestStatus(request);
  if (result.status != LunarStatus::ok) return result;

  // The UT believed: the watch less its error. Every time is counted from it.
  const UtcInstant origin = utcOfWatch(request.watch, request.watchErrorSeconds);
  if (timeScalesFor(origin, request.overrides).status != TimeStatus::ok) {
    result.status = LunarStatus::timeOutOfRange;
    return result;
  }
  double seconds = 0.0;
  PassClearing pass;
  if (findUt(request, origin, result, seconds, pass)) finishClearing(request, origin, seconds, pass, result);
  return result;
}

std::vector<LunarCandidate> lunarCandidates(const TimeScales& scales, std::optional<GeoPoint> observer) {
  std::vector<LunarCandidate> list;
  if (scales.status != TimeStatus::ok) return list;
  // The instants a minute apart about the instant, for the rates.
  const auto shifted = [&](double seconds) {
    TimeScales s = scales;
    s.ut1Jd2 += seconds / 86400;
    s.ttJd2 += seconds / 86400;
    return s;
  };
  const AlmanacInstant now(scales);
  const AlmanacInstant before(shifted(-rateHalfStepSeconds));
  const AlmanacInstant after(shifted(rateHalfStepSeconds));
  const int moonIndex = bodyIndexOf(BodyKind::moon);
  const BodyPosition moon = now.position(moonIndex);
  const BodyPosition moonBefore = before.position(moonIndex);
  const BodyPosition moonAfter = after.position(moonIndex);
  if (moon.status != AlmanacStatus::ok) return list;
  const double moonAltitude = observer ? topocentricPlace(moon, *observer).altitude : 0.0;
  for (int i = 0; i < bodyCount; ++i) {
    const BodyKind kind = bodyInfo(i).kind;
    if (kind == BodyKind::moon || kind == BodyKind::aries) continue;
    const BodyPosition body = now.position(i);
    const double distance = geocentricDistance(moon, body);
    if (distance < nearestLunarDistance || distance > farthestLunarDistance) continue;
    const double rate = (geocentricDistance(moonAfter, after.position(i)) -
                         geocentricDistance(moonBefore, before.position(i))) /
                        (2 * rateHalfStepSeconds);
    LunarCandidate c;
    c.bodyIndex = i;
    c.distance = distance;
    c.rateMinutesPerHour = rate * 60 * 3600;
    c.secondsPerTenthMinute = rate != 0 ? 0.1 / 60 / std::abs(rate) : 1e9;
    c.good = c.secondsPerTenthMinute <= poorLunarSecondsPerTenth;
    if (observer) {
      c.moonAltitude = moonAltitude;
      c.bodyAltitude = topocentricPlace(body, *observer).altitude;
      c.good = c.good && c.moonAltitude > lunarPlanningAltitude && c.bodyAltitude > lunarPlanningAltitude;
    }
    list.push_back(c);
  }
  std::stable_sort(list.begin(), list.end(), [](const LunarCandidate& a, const LunarCandidate& b) {
    return a.secondsPerTenthMinute < b.secondsPerTenthMinute;
  });
  return list;
}

}  // namespace meridex
