#include "nav/sight/SextantSight.h"

#include <cmath>

#include "nav/sight/SightEntry.h"

namespace meridex {

namespace {

// A signed angle as the sight's entry holds it: the magnitude and its name,
// the name by the sign bit, so that a negative zero keeps its name.
SignedAngle named(double degrees, const char* positive, const char* negative) {
  return {std::fabs(degrees), 0.0, std::signbit(degrees) ? negative : positive};
}

bool isSunOrMoon(BodyKind kind) { return kind == BodyKind::sun || kind == BodyKind::moon; }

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

  // The time scales and the almanac at the time of the sight.
  w.utc = addSeconds(request.watch, -request.watchErrorSeconds);
  w.scales = timeScalesFor(w.utc, request.overrides);
  if (w.scales.status != TimeStatus::ok) {
    w.status = SextantSightStatus::timeOutOfRange;
    return w;
  }
  const AlmanacInstant instant(w.scales, request.model);
  w.position = instant.position(request.bodyIndex);
  if (w.position.status != AlmanacStatus::ok) {
    w.status = SextantSightStatus::outsideAlmanac;
    return w;
  }
  w.ghaAries = instant.ghaAries();

  // The corrections with the almanac's HP and SD at the time.
  if (request.sextant) {
    SextantSight s = *request.sextant;
    s.body = kind;
    if (w.position.hasHp) s.hpMinutes = w.position.hpMinutes;
    if (w.position.hasSd && isSunOrMoon(kind)) s.sdMinutes = w.position.sdMinutes;
    w.corrections = correctAltitude(s);
    if (w.corrections.status != CorrectionStatus::ok) {
      w.status = SextantSightStatus::notCorrected;
      return w;
    }
    w.ho = w.corrections.ho;
    // A lower limb at the zenith puts the centre beyond it.
    if (w.ho > 90.0) {
      w.status = SextantSightStatus::hoAboveZenith;
      return w;
    }
  } else {
    w.ho = request.ho;
  }

  // The reduction by the table from the DR, once.
  const Sight sight = interceptSight(named(request.dr.lat, "N", "S"), named(w.position.dec, "N", "S"),
                                     named(w.ho, "+", "-"), {w.position.gha, 0.0}, named(request.dr.lon, "E", "W"));
  const TableSetup& table = request.table;
  w.reduction = reduceSight(sight, SightKind::intercept, table.table, table.interpolate);

  // The same sight by direct trigonometry, and the table's difference.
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
  return w;
}

}  // namespace meridex
