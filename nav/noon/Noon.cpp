#include "nav/noon/Noon.h"

#include <optional>
#include <vector>
#include <cmath>

#include "nav/Angles.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/fix/Sailing.h"
#include "nav/plan/EventSearch.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {

namespace {

double sind(double degrees) { return std::sin(degrees / degreesPerRadian); }
double cosd(double degrees) { return std::cos(degrees / degreesPerRadian); }

double secondsBetween(const UtcInstant& from, const UtcInstant& to) {
  return secondsSince2000(to) - secondsSince2000(from);
}

// The body's place at an instant (status outOfRange outside the years).
BodyPosition placeAt(int bodyIndex, const UtcInstant& utc, const TimeScaleOverrides& overrides, AlmanacModel model) {
  const TimeScales scales = timeScalesFor(utc, overrides);
  if (scales.status != TimeStatus::ok) {
    BodyPosition none;
    none.status = AlmanacStatus::outOfRange;
    return none;
  }
  return bodyPosition(bodyIndex, scales, model);
}

// The altitude at a position for a place of the body, degrees.
double altitudeAt(GeoPoint at, double gha, double dec) { return horizonPosition(at.lat, dec, gha + at.lon).hc; }

// The meridian angle at the moving DR, degrees -180 to 180: from LHA 0
// for an upper transit, from LHA 180 for a lower.
struct Sky {
  const NoonRequest& request;
  DrTrack track;
  bool failed = false;

  BodyPosition place(const UtcInstant& utc) {
    const BodyPosition p = placeAt(request.bodyIndex, utc, request.overrides, request.model);
    if (p.status != AlmanacStatus::ok) failed = true;
    return p;
  }
  double meridianAngle(const UtcInstant& utc) {
    const BodyPosition p = place(utc);
    const double lha = p.gha + positionAt(track, utc).lon;
    return wrap180(request.transit == Transit::upper ? lha : lha - 180.0);
  }
  double altitudeAt(const UtcInstant& utc) {
    const BodyPosition p = place(utc);
    return meridex::altitudeAt(positionAt(track, utc), p.gha, p.dec);
  }
};

// Newton's iteration on the meridian angle from a first time, to a
// hundredth of a second.
UtcInstant transitFrom(Sky& sky, UtcInstant guess) {
  for (int i = 0; i < 8 && !sky.failed; ++i) {
    const double t = sky.meridianAngle(guess);
    const double ahead = sky.meridianAngle(addSeconds(guess, 1.0));
    const double rate = wrap180(ahead - t);  // degrees a second
    if (!(std::fabs(rate) > 1e-9)) break;
    const double step = -t / rate;
    guess = addSeconds(guess, step);
    if (std::fabs(step) < 0.01) break;
  }
  return guess;
}

// The time of the extremum of the altitude within an hour of `near`.
UtcInstant extremumNear(Sky& sky, const UtcInstant& near, bool maximum) {
  const TimeFunction f = [&](double s) { return sky.altitudeAt(addSeconds(near, s)); };
  return addSeconds(near, findExtremum(f, -3600.0, 3600.0, maximum, 0.01));
}

}  // namespace

GeoPoint positionAt(const DrTrack& track, const UtcInstant& utc) {
  if (track.speedKnots == 0.0) return track.at;
  const double hours = secondsBetween(track.fixTime, utc) / 3600.0;
  return runAlong(track.at, track.course, track.speedKnots * hours);
}

namespace {

// The exact latitude for Ho at this LHA: sin Ho = A sin L + B cos L =
// R sin(L + phi); of the two roots within 90 degrees, the one nearer the
// DR's latitude. Nothing when the altitude cannot be had.
std::optional<double> exactLatitudeFor(double ho, double dec, double lha, double drLat) {
  const double a = sind(dec);
  const double b = cosd(dec) * cosd(lha);
  const double r = std::hypot(a, b);
  const double s = sind(ho) / r;
  if (!(r > 0) || std::fabs(s) > 1.0) return std::nullopt;
  const double phi = std::atan2(b, a) * degreesPerRadian;
  const double root = std::asin(s) * degreesPerRadian;
  std::optional<double> nearest;
  for (const double candidate : {wrap180(root - phi), wrap180(180.0 - root - phi)}) {
    if (std::fabs(candidate) > 90.0) continue;
    if (!nearest || std::fabs(candidate - drLat) < std::fabs(*nearest - drLat)) nearest = candidate;
  }
  return nearest;
}

// The ex-meridian correction at the DR latitude (a in seconds of arc a
// minute of time squared, C = a t² / 60 in minutes of arc), the meridian
// altitude and zenith distance it gives, and the navigator's form of the
// latitude. Upper: the zenith distance is named away from the body (N when
// the body bears S), latitude = z + d with their names. Lower: latitude =
// H + p, named as the declination.
void reduceToMeridian(double ho, double dec, double drLat, MeridianLatitude& m) {
  const bool upper = m.transit == Transit::upper;
  const double t = m.minutesFromTransit;
  const double denominator = upper ? std::fabs(sind(drLat - dec)) : std::fabs(sind(drLat + dec));
  m.exMeridianA = denominator > 1e-9 ? 1.9635 * cosd(drLat) * cosd(dec) / denominator : 0.0;
  const double c = m.exMeridianA * t * t / 60.0;
  m.exMeridianCorrectionMinutes = upper ? c : -c;
  m.meridianAltitude = ho + m.exMeridianCorrectionMinutes / 60.0;
  m.zenithDistance = 90.0 - m.meridianAltitude;
  if (upper) {
    m.zenithNorth = m.exactLatitude >= dec;
    m.formLatitude = dec + (m.zenithNorth ? m.zenithDistance : -m.zenithDistance);
  } else {
    m.zenithNorth = dec < 0;
    const double p = 90.0 - std::fabs(dec);
    m.formLatitude = std::copysign(m.meridianAltitude + p, dec);
  }
}

}  // namespace

MeridianLatitude meridianLatitude(double ho, double gha, double dec, GeoPoint dr, Transit transit) {
  MeridianLatitude m;
  m.transit = transit;
  const double lha = wrap360(gha + dr.lon);
  m.meridianAngle = transit == Transit::upper ? wrap180(lha) : wrap180(lha - 180.0);
  m.minutesFromTransit = m.meridianAngle * 4.0;
  const std::optional<double> exact =
      std::fabs(ho) <= 90.0 ? exactLatitudeFor(ho, dec, lha, dr.lat) : std::nullopt;
  if (!exact) {
    m.status = NoonStatus::impossibleAltitude;
    return m;
  }
  m.exactLatitude = *exact;
  reduceToMeridian(ho, dec, dr.lat, m);

  // The meridian form while its correction is under meridianFormMinutes;
  // the exact latitude beyond, refused past the ex-meridian limit.
  m.limitMinutes = std::fabs(m.zenithDistance) * exMeridianMinutesPerDegree;
  const double t = m.minutesFromTransit;
  if (std::fabs(m.exMeridianCorrectionMinutes) < meridianFormMinutes) {
    m.method = NoonMethod::meridian;
    m.latitude = m.formLatitude;
  } else {
    m.method = NoonMethod::exMeridian;
    m.latitude = m.exactLatitude;
    if (std::fabs(t) > m.limitMinutes) m.status = NoonStatus::beyondExMeridian;
  }
  return m;
}

namespace {

// The time of the passage nearest the request's instant (or the first in
// its window): bracketed by the sign of sin LHA (rising through 0 at an
// upper transit, setting at a lower), then Newton's iteration. False with
// the result's status set when there is none.
bool findPassage(const NoonRequest& request, Sky& sky, NoonResult& result) {
  UtcInstant origin = request.windowStart;
  double span = secondsBetween(request.windowStart, request.windowEnd);
  if (request.byInstant) {
    origin = addSeconds(request.nearest, -13.5 * 3600.0);
    span = 27.0 * 3600.0;
  }
  const TimeFunction sinLha = [&](double s) {
    return sind(sky.meridianAngle(addSeconds(origin, s)));
  };
  SearchWindow window;
  window.startSeconds = 0;
  window.endSeconds = span;
  window.stepSeconds = 1800;
  window.toleranceSeconds = 5;
  window.grazing = false;
  const std::vector<Crossing> crossings = findCrossings(sinLha, 0.0, window);
  if (sky.failed) {
    result.status = NoonStatus::outOfRange;
    return false;
  }
  // The meridian angle rises through 0 at the passage (and jumps at 180).
  std::optional<double> best;
  const double nearestSeconds = request.byInstant ? secondsBetween(origin, request.nearest) : 0.0;
  for (const Crossing& c : crossings) {
    if (c.kind != CrossingKind::rising) continue;
    if (!best || std::fabs(c.seconds - nearestSeconds) < std::fabs(*best - nearestSeconds)) best = c.seconds;
  }
  if (!best) {
    result.status = NoonStatus::noTransit;
    return false;
  }
  result.prediction.lan = transitFrom(sky, addSeconds(origin, *best));
  return true;
}

// The greatest (at a lower transit, the least) altitude at the moving DR
// and the rates of latitude, declination and zenith distance, minutes an
// hour.
void predictAltitudes(const NoonRequest& request, Sky& sky, NoonPrediction& pr) {
  const bool upper = request.transit == Transit::upper;
  pr.maxAltitudeTime = extremumNear(sky, pr.lan, upper);
  pr.maxAltitudeOffsetSeconds = secondsBetween(pr.lan, pr.maxAltitudeTime);
  if (std::fabs(pr.maxAltitudeOffsetSeconds) > 3590.0) {
    pr.hasMaxAltitude = false;
    pr.maxAltitudeTime = pr.lan;
    pr.maxAltitudeOffsetSeconds = 0.0;
  }
  pr.maxAltitude = sky.altitudeAt(pr.maxAltitudeTime);
  pr.latitudeRateMinutes = request.track.speedKnots * cosd(request.track.course);
  const BodyPosition before = sky.place(addSeconds(pr.lan, -1800.0));
  const BodyPosition after = sky.place(addSeconds(pr.lan, 1800.0));
  pr.declinationRateMinutes = (after.dec - before.dec) * 60.0;
  // z = L - d with the body to the south of the zenith, d - L to the north
  // (upper); at a lower transit z = 180 - L - d in the north, 180 + L + d in
  // the south.
  const double closing = pr.latitudeRateMinutes - pr.declinationRateMinutes;
  const double together = pr.latitudeRateMinutes + pr.declinationRateMinutes;
  pr.zenithDistanceRateMinutes =
      upper ? (pr.bodyBearsSouth ? closing : -closing) : (pr.dr.lat >= 0 ? -together : together);
}

// The request's sextant with the body's HP and SD for the corrections.
SextantSight sextantFor(const NoonRequest& request, const BodyPosition& p) {
  SextantSight s = request.sextant;
  if (p.hasHp) s.hpMinutes = p.hpMinutes;
  if (p.hasSd && (s.body == BodyKind::sun || s.body == BodyKind::moon)) s.sdMinutes = p.sdMinutes;
  return s;
}

// The Hs to expect: the corrections turned back, Hs found so that it
// corrects to the Hc.
void expectHs(const NoonRequest& request, const BodyPosition& atLan, NoonPrediction& pr) {
  SextantSight s = sextantFor(request, atLan);
  double hs = pr.hc;
  for (int i = 0; i < 12; ++i) {
    s.hs = request.sextant.horizon == Horizon::artificial ? 2.0 * hs : hs;
    const AltitudeCorrections c = correctAltitude(s);
    if (c.status != CorrectionStatus::ok) return;
    const double step = pr.hc - c.ho;
    hs += step;
    if (std::fabs(step) < 1e-10) break;
  }
  pr.hasHs = true;
  pr.hs = request.sextant.horizon == Horizon::artificial ? 2.0 * hs : hs;
}

// The passage, the body's place and altitude at it and the altitudes
// about it. False with the result's status set when there is no passage
// or the body is not above the horizon on the meridian (a degree below
// allows for refraction and the semi-diameter).
bool predictNoon(const NoonRequest& request, Sky& sky, NoonResult& result) {
  NoonPrediction& pr = result.prediction;
  if (!findPassage(request, sky, result)) return false;
  const BodyPosition atLan = sky.place(pr.lan);
  if (sky.failed) {
    result.status = NoonStatus::outOfRange;
    return false;
  }
  pr.dr = positionAt(request.track, pr.lan);
  pr.gha = atLan.gha;
  pr.dec = atLan.dec;
  pr.hc = altitudeAt(pr.dr, pr.gha, pr.dec);
  pr.bodyBearsSouth = request.transit == Transit::upper ? pr.dec < pr.dr.lat : pr.dr.lat < 0;
  predictAltitudes(request, sky, pr);
  if (sky.failed) {
    result.status = NoonStatus::outOfRange;
    return false;
  }
  if (pr.hc < -1.0) {
    result.status = NoonStatus::belowHorizon;
    return false;
  }
  if (request.expectHs && pr.hc > 0.0) expectHs(request, atLan, pr);
  return true;
}

// The latitude from the sextant altitude, carried to the passage. False
// with the result's status set when the sight gives none.
bool latitudeFromSight(const NoonRequest& request, Sky& sky, NoonResult& result) {
  NoonLatitude lat;
  lat.time = request.sightTime;
  const BodyPosition p = sky.place(lat.time);
  if (sky.failed) {
    result.status = NoonStatus::outOfRange;
    return false;
  }
  lat.gha = p.gha;
  lat.dec = p.dec;
  lat.dr = positionAt(request.track, lat.time);
  lat.corrections = correctAltitude(sextantFor(request, p));
  if (lat.corrections.status != CorrectionStatus::ok || lat.corrections.ho > 90.0) {
    result.status = NoonStatus::correctionFailed;
    result.correctionStatus =
        lat.corrections.status == CorrectionStatus::ok ? CorrectionStatus::aboveZenith : lat.corrections.status;
    return false;
  }
  lat.work = meridianLatitude(lat.corrections.ho, p.gha, p.dec, lat.dr, request.transit);
  if (lat.work.status != NoonStatus::ok) {
    result.status = lat.work.status;
    result.refusedMinutes = std::fabs(lat.work.minutesFromTransit);
    result.refusedLimit = lat.work.limitMinutes;
    result.latitude = lat;
    return false;
  }
  DrTrack carried = request.track;
  carried.at = {lat.work.latitude, lat.dr.lon};
  carried.fixTime = lat.time;
  lat.latitudeAtLan = positionAt(carried, result.prediction.lan).lat;
  const double offMiles = std::fabs(lat.work.latitude - lat.dr.lat) * milesPerDegree;
  if (offMiles > farLatitudeMiles) result.warnings.push_back({WarningCode::latitudeFarFromDr, offMiles, 0});
  result.latitude = lat;
  return true;
}

// The longitude where the body is on the meridian (upper) or opposite it
// (lower) for its GHA.
double meridianLongitude(double gha, bool upper) { return wrap180(upper ? -gha : 180.0 - gha); }

// The greatest altitude observed at lon.observed: shifts the track in
// longitude until its own greatest altitude comes then. False when there
// is no greatest altitude near the passage (the time gives nothing).
bool shiftToLanTime(Sky& shifted, bool upper, NoonLongitude& lon) {
  for (int i = 0; i < 6 && !shifted.failed; ++i) {
    const UtcInstant mp = transitFrom(shifted, lon.observed);
    const double offset = secondsBetween(mp, extremumNear(shifted, mp, upper));
    if (std::fabs(offset) > 3590.0) return false;
    lon.meridianPassage = addSeconds(lon.observed, -offset);
    const BodyPosition p = shifted.place(lon.meridianPassage);
    const double shift =
        wrap180(meridianLongitude(p.gha, upper) - positionAt(shifted.track, lon.meridianPassage).lon);
    shifted.track.at.lon = wrap180(shifted.track.at.lon + shift);
    if (std::fabs(shift) < 1e-9) break;
  }
  return true;
}

// Equal altitudes at t1 and t2: shifts the track until the altitudes at
// the two times are equal (secant iteration), the middle time the first
// passage. False when the passage found is not between the two times.
bool shiftToEqualAltitudes(const NoonRequest& request, Sky& shifted, bool upper, NoonLongitude& lon) {
  const UtcInstant t1 = *request.equalAltitudesFirst;
  const UtcInstant t2 = *request.equalAltitudesSecond;
  lon.observed = addSeconds(t1, secondsBetween(t1, t2) / 2.0);
  const auto difference = [&](double lonShift) {
    Sky trial{request, shifted.track};
    trial.track.at.lon = wrap180(shifted.track.at.lon + lonShift);
    const double d = trial.altitudeAt(t1) - trial.altitudeAt(t2);
    if (trial.failed) shifted.failed = true;
    return d;
  };
  const BodyPosition middle = shifted.place(lon.observed);
  shifted.track.at.lon = wrap180(shifted.track.at.lon + wrap180(meridianLongitude(middle.gha, upper) -
                                                                positionAt(shifted.track, lon.observed).lon));
  double x0 = 0.0, x1 = 0.01;
  double f0 = difference(x0), f1 = difference(x1);
  for (int i = 0; i < 30 && !shifted.failed && f1 != f0; ++i) {
    const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
    x0 = x1;
    f0 = f1;
    x1 = x2;
    f1 = difference(x1);
    if (std::fabs(x1 - x0) < 1e-10) break;
  }
  shifted.track.at.lon = wrap180(shifted.track.at.lon + x1);
  lon.meridianPassage = transitFrom(shifted, lon.observed);
  return secondsBetween(t1, lon.meridianPassage) > 0 && secondsBetween(lon.meridianPassage, t2) > 0;
}

// The longitude by the time of noon, by the greatest altitude's time or by
// equal altitudes. False with the result's status set when it gives none.
bool longitudeByNoon(const NoonRequest& request, NoonResult& result) {
  const bool upper = request.transit == Transit::upper;
  NoonLongitude lon;
  Sky shifted{request, request.track};
  bool found = false;
  if (request.lanTime) {
    lon.method = NoonLongitudeMethod::lanTime;
    lon.observed = *request.lanTime;
    found = shiftToLanTime(shifted, upper, lon);
  } else {
    lon.method = NoonLongitudeMethod::equalAltitudes;
    found = shiftToEqualAltitudes(request, shifted, upper, lon);
  }
  if (!found) {
    result.status = NoonStatus::noLongitude;
    return false;
  }
  if (shifted.failed) {
    result.status = NoonStatus::outOfRange;
    return false;
  }
  lon.correctionSeconds = secondsBetween(lon.observed, lon.meridianPassage);
  if (std::fabs(lon.correctionSeconds) > 3600.0) {
    result.status = NoonStatus::noLongitude;
    return false;
  }
  const BodyPosition p = placeAt(request.bodyIndex, lon.meridianPassage, request.overrides, request.model);
  lon.gha = p.gha;
  lon.longitude = meridianLongitude(p.gha, upper);
  lon.drLongitudeDifference = wrap180(lon.longitude - positionAt(request.track, lon.meridianPassage).lon);
  result.longitude = lon;
  return true;
}

}  // namespace

NoonResult workNoon(const NoonRequest& request) {
  NoonResult result;
  Sky sky{request, request.track};
  if (!predictNoon(request, sky, result)) return result;
  if (request.hasHs && !latitudeFromSight(request, sky, result)) return result;
  if (request.lanTime || (request.equalAltitudesFirst && request.equalAltitudesSecond)) {
    longitudeByNoon(request, result);
  }
  return result;
}

}  // namespace meridex
