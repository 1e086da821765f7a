/*
 * Gathers the table solution, the line of position and the direct check into one Reduction, from
 * which the intercept in miles and its warning are then derived.
 */
#include "nav/sight/Reduction.h"

#include <cmath>

namespace meridex {

Reduction reduceSight(const Sight& sight, SightKind kind, const TableSettings& settings,
                      InterpolationSwitches interpolate) {
  Reduction r;
  r.kind = kind;
  r.sight = sight;
  r.solution = solveAgeton(sight, settings, interpolate);
  if (kind == SightKind::intercept) {
    r.lineOfPosition = computeLineOfPosition(sight, r.solution.hc, r.solution.zn);
  }
  r.check = verifySight(sight);
  return r;
}

double interceptMiles(const Reduction& reduction) {
  if (reduction.kind != SightKind::intercept) return 0;
  // Degrees of arc to miles: -0.5 becomes -30, toward the body.
  return reduction.lineOfPosition.intercept * 60;
}

Warnings reductionWarnings(const Reduction& reduction) {
  Warnings warnings;
  const double miles = std::fabs(interceptMiles(reduction));
  // Exactly 60 miles is not warned of.
  if (miles > farInterceptMiles) warnings.push_back({WarningCode::farIntercept, miles});
  return warnings;
}

}  // namespace meridex
