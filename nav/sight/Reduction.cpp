#include "nav/sight/Reduction.h"

namespace meridex {

Reduction reduceSight(const Sight& sight, SightKind kind, const TableSettings& settings,
                      InterpolationSwitches interpolate) {
  Reduction r;
  r.kind = kind;
  r.sight = sight;
  r.solution = solveAgeton(sight, settings, interpolate);
  if (kind == SightKind::intercept) {
    r.lineOfPosition = computeLineOfPosition(sight, r.solution.hc, r.solution.zn);
  } else {
    r.check = verifySight(sight);
  }
  return r;
}

}  // namespace meridex
