// One sight worked whole: Ageton's form with the table's logs, then the
// ending its kind asks for (the intercept and estimated position of a sight
// by intercept, or the check by direct trigonometry of a sight from t or
// the LHA), and that check for every kind. Pure function; degrees.
#pragma once

#include "nav/Warning.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/Intercept.h"
#include "nav/sight/Sight.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"
#include "nav/table/TableSettings.h"
#include "nav/table/TableSetup.h"

namespace meridex {

struct Reduction {
  SightKind kind = SightKind::intercept;
  Sight sight;
  AgetonSolution solution;
  LineOfPosition lineOfPosition;  // by intercept only
  Verification check;             // Hc, Z and Zn by direct trigonometry
};

Reduction reduceSight(const Sight& sight, SightKind kind, const TableSettings& settings,
                      InterpolationSwitches interpolate);

// An intercept beyond this many nautical miles is more likely a wrong DR,
// time or body than a line of position: it is warned of.
inline constexpr double farInterceptMiles = 60;

// The intercept of a sight by intercept in nautical miles, Hc - Ho by the
// table (negative toward), as the work form ends with it; 0 for a sight
// from t or the LHA.
double interceptMiles(const Reduction& reduction);

// The warnings of a reduction: farIntercept (its value the intercept's
// magnitude in miles) for a sight by intercept beyond farInterceptMiles;
// none for a sight from t or the LHA.
Warnings reductionWarnings(const Reduction& reduction);

}  // namespace meridex
