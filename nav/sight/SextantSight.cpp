#include "nav/sight/SextantSight.h"

#include <cmath>

#include "nav/sight/SightEntry.h"
#include "nav/time/WatchTime.h"

namespace meridex {

namespace {

// A signed angle as the sight's entry holds it: the magnitude and its name,
// the name by the sign bit, so that a negative zero keeps its name.
SignedAngle named(double degrees, const char* positive, const char* negative) {
  return {std::fabs(degrees), 0.0, std::signbit(degrees) ? negative : positive};
}

bool isSunOrMoon(BodyKind kind) { return kind == BodyKind::sun || kind == BodyKind::moon; }

}  // namespace

namespace {

// The time scales and the almanac at the time of the sight. False with the
// status set outside the almanac's years.
bool placeBody(const SextantSightRequest& request, SextantSightResult& w) {
  w.utc = utcOfWatch(request.watch, request.watchErrorSeconds);
  w.scales = timeScalesFor(w.utc, request.overrides);
  if (w.scales.status != TimeStatus::ok) {
    w.status = SextantSightStatus::timeOutOfRange;
    return false;
  }
  const AlmanacInstant instant(w.scales, request.model);
  w.position = instant.position(request.bodyIndex);
  if (w.position.status != AlmanacStatus::ok) {
    w.status = SextantSightStatus::outsideAlmanac;
    return false;
  }
  w.ghaAries = instant.ghaAries();
  return true;
}

// Ho: the sextant's altitude corrected with the almanac's HP and SD at the
// time, or the Ho given. False with the status set when the corrections
// refuse the sight or a lower limb at the zenith puts the centre beyond it.
bool observedAltitude(const SextantSightRequest& request, BodyKind kind, SextantSightResult& w) {
  if (!request.sextant) {
    w.ho = request.ho;
    return true;
  }
  SextantSight s = *request.sextant;
  s.body = kind;
  if (w.position.hasHp) s.hpMinutes = w.position.hpMinutes;
  if (w.position.hasSd && isSunOrMoon(kind)) s.sdMinutes = w.position.sdMinutes;
  w.corrections = correctAltitude(s);
  if (w.corrections.status != CorrectionStatus::ok) {
    w.status = SextantSightStatus::notCorrected;
    return false;
  }
  w.ho = w.corrections.ho;
  if (w.ho > 90.0) {
    w.status = SextantSightStatus::hoAboveZenith;
    return false;
  }
  return true;
}

// The reduction by the table from the DR, once; the same sight by direct
// trigonometry, the table's difference, and the warnings.
void reduceFromDr(const SextantSightRequest& request, SextantSightResult& w) {
  const Sight sight = interceptSight(named(request.dr.lat, "N", "S"), named(w.position.dec, "N", "S"),
                                     named(w.ho, "+", "-"), {w.position.gha, 0.0}, named(request.dr.lon, "E", "W"));
  const TableSetup& table = request.table;
  w.reduction = reduceSight(sight, SightKind::intercept, table.table, table.interpolate);
  const AgetonSolution& a = w.reduction.solution;
  w.hcTable = a.hcBelow ? -a.hc : a.hc;
  w.znTable = a.zn;
  w.direct = w.reduction.check;
  w.tableMinusDirect.hcMinutes = (w.hcTable - w.direct.hc) * 60;
  w.tableMinusDirect.zn = std::remainder(w.znTable - w.direct.zn, 360.0);

  w.warnings = reductionWarnings(w.reduction);
  if (std::abs(w.tableMinusDirect.hcMinutes) > hcDifferenceWarningMinutes) {
    w.warnings.push_back({WarningCode::tableDiffersFromDirect, w.tableMinusDirect.hcMinutes});
  }
  if (w.direct.hc < belowHorizonHc) w.warnings.push_back({WarningCode::belowHorizon, w.direct.hc});
}

}  // namespace

// Works one sextant sight to its line of position (see the header).
//
// Notes:
//   1) Each failing step leaves status and the fields before it set: a
//      caller can say which value was wrong (the time, the altitude) and
//      show what was computed up to it.
//   2) The warnings are the core's rules: an intercept beyond
//      farInterceptMiles, a table Hc more than hcDifferenceWarningMinutes
//      from the direct one, a direct Hc below belowHorizonHc.
SextantSightResult workSight(const SextantSightRequest& request) {
  SextantSightResult w;
  if (validate(request.table) != TableSetupStatus::ok) {
    w.status = SextantSightStatus::badTableSetup;
    return w;
  }
  if (request.bodyIndex < 0 || request.bodyIndex >= bodyCount ||
      bodyInfo(request.bodyIndex).kind == BodyKind::aries) {
    w.status = SextantSightStatus::unknownBody;
    return w;
  }
  const BodyKind kind = bodyInfo(request.bodyIndex).kind;
  if (placeBody(request, w) && observedAltitude(request, kind, w)) reduceFromDr(request, w);
  return w;
}

}  // namespace meridex
