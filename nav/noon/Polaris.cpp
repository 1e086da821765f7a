/*
 * Reduces a Polaris altitude to a latitude and an azimuth. workPolaris gathers the inputs: the
 * star's place at the sight, its mean place for the year and the corrected altitude. It packs them
 * into PolarisTerms for polarisLatitude, which solves the latitude exactly and again by the
 * almanac's series. Each stage returns at its first failure, so fields belonging to later stages
 * keep their defaults and status must be checked before they are read.
 */
#include "nav/noon/Polaris.h"

#include <cmath>

#include "nav/Angles.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/noon/Noon.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {

namespace {

double sind(double degrees) { return std::sin(degrees / degreesPerRadian); }
double cosd(double degrees) { return std::cos(degrees / degreesPerRadian); }
double tand(double degrees) { return std::tan(degrees / degreesPerRadian); }

// The almanac's form, minutes of arc: Lat - Ho = -p cos h + (p/2) sin p
// sin² h tan Lat, p = 90° - Dec in minutes.
double polarisFormMinutes(double dec, double lhaPolaris, double latitude) {
  // The first term needs p in minutes, while sind takes degrees, so both are kept. With dec
  // 89.35°, p is 0.65° or 39'; at LHA 0 the sine term vanishes and the result is -39', the
  // latitude being 39' less than Ho.
  const double pMinutes = (90.0 - dec) * 60.0;
  const double p = 90.0 - dec;
  const double sinH = sind(lhaPolaris);
  return -pMinutes * cosd(lhaPolaris) + pMinutes / 2.0 * sind(p) * sinH * sinH * tand(latitude);
}

}  // namespace

PolarisLatitude polarisLatitude(const PolarisTerms& terms) {
  PolarisLatitude w;
  if (terms.dr.lat < 0) {
    w.status = PolarisStatus::southLatitude;
    return w;
  }
  w.lhaAries = wrap360(terms.ghaAries + terms.dr.lon);
  w.lhaPolaris = wrap360(w.lhaAries + terms.sha);
  w.hcAtDr = horizonPosition(terms.dr.lat, terms.dec, w.lhaPolaris).hc;
  if (w.hcAtDr < 0) {
    w.status = PolarisStatus::belowHorizon;
    return w;
  }

  // The exact latitude: the meridian-altitude solver's northern root.
  const MeridianLatitude exact =
      meridianLatitude(terms.ho, wrap360(terms.ghaAries + terms.sha), terms.dec, terms.dr, Transit::upper);
  // A negative root is a southern latitude, refused just as if there were no solution.
  if (exact.status == NoonStatus::impossibleAltitude || exact.exactLatitude < 0) {
    w.status = PolarisStatus::impossibleAltitude;
    return w;
  }
  w.latitude = exact.exactLatitude;

  // The almanac's form, its latitude argument from the first term.
  w.firstOrderLatitude = terms.ho - (90.0 - terms.dec) * cosd(w.lhaPolaris);
  // The tangent term is tiny, so this approximate latitude is good enough for it and keeps the
  // series independent of the exact solution.
  const double lat = w.firstOrderLatitude;
  const double meanLha = wrap360(w.lhaAries + terms.meanSha);
  const double at50 = polarisFormMinutes(terms.meanDec, meanLha, 50.0);
  const double atLat = polarisFormMinutes(terms.meanDec, meanLha, lat);
  const double now = polarisFormMinutes(terms.dec, w.lhaPolaris, lat);
  w.a0Minutes = 58.8 + at50;
  w.a1Minutes = 0.6 + (atLat - at50);
  w.a2Minutes = 0.6 + (now - atLat);
  // at50 and atLat cancel in the sum, leaving 60' + now, so this equals Ho + now / 60. The mean
  // place affects only how the total is split among the three corrections.
  w.tableLatitude = terms.ho - 1.0 + (w.a0Minutes + w.a1Minutes + w.a2Minutes) / 60.0;

  // The azimuth from the latitude found.
  w.azimuth = horizonPosition(w.latitude, terms.dec, w.lhaPolaris).zn;
  return w;
}

PolarisResult workPolaris(const PolarisRequest& request) {
  PolarisResult result;
  const TimeScales scales = timeScalesFor(request.utc, request.overrides);
  if (scales.status != TimeStatus::ok) {
    result.status = PolarisStatus::outOfRange;
    return result;
  }
  const int polaris = starIndex(0);
  const AlmanacInstant instant(scales, request.model);
  const BodyPosition now = instant.position(polaris);
  // The mean place of the year: the mean of Polaris's places on the 15th
  // of each month (the SHA as the direction of the mean of unit vectors).
  double sumSin = 0, sumCos = 0, sumDec = 0;
  for (int month = 1; month <= 12; ++month) {
    UtcInstant mid;
    mid.year = request.utc.year;
    mid.month = month;
    mid.day = 15;
    const TimeScales midScales = timeScalesFor(mid, request.overrides);
    const BodyPosition p = midScales.status == TimeStatus::ok ? bodyPosition(polaris, midScales, request.model) : BodyPosition{};
    // One failing month rejects the sight, so the sums below always hold twelve places.
    if (midScales.status != TimeStatus::ok || p.status != AlmanacStatus::ok) {
      result.status = PolarisStatus::outOfRange;
      return result;
    }
    // Averaging the angles directly would fail across 0°: 359° and 1° would give 180° instead of
    // 0°.
    sumSin += sind(p.sha);
    sumCos += cosd(p.sha);
    sumDec += p.dec;
  }
  if (now.status != AlmanacStatus::ok) {
    result.status = PolarisStatus::outOfRange;
    return result;
  }

  SextantSight s = request.sextant;
  // Overrides whatever body and limb the request carried, on a copy.
  s.body = BodyKind::star;
  s.limb = Limb::centre;
  result.corrections = correctAltitude(s);
  // An Ho above 90° can come from a correction that reported ok, so aboveZenith is supplied as the
  // reason.
  if (result.corrections.status != CorrectionStatus::ok || result.corrections.ho > 90.0) {
    result.status = PolarisStatus::correctionFailed;
    result.correctionStatus =
        result.corrections.status == CorrectionStatus::ok ? CorrectionStatus::aboveZenith : result.corrections.status;
    return result;
  }

  PolarisTerms& t = result.terms;
  t.ghaAries = instant.ghaAries();
  t.sha = now.sha;
  t.dec = now.dec;
  // atan2 depends only on the ratio of the sums, so they need no division by 12; its result can be
  // negative, hence the wrap.
  t.meanSha = wrap360(std::atan2(sumSin, sumCos) * degreesPerRadian);
  t.meanDec = sumDec / 12.0;
  t.ho = result.corrections.ho;
  t.dr = request.dr;
  result.work = polarisLatitude(t);
  result.status = result.work.status;
  if (result.status == PolarisStatus::ok) {
    const double offMiles = std::fabs(result.work.latitude - request.dr.lat) * milesPerDegree;
    // Only a warning: the latitude and the ok status stand.
    if (offMiles > farLatitudeMiles) result.warnings.push_back({WarningCode::latitudeFarFromDr, offMiles, 0});
  }
  return result;
}

}  // namespace meridex
