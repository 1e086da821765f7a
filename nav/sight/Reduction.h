// One sight worked whole: Ageton's form with the table's logs, then the
// ending its kind asks for (the intercept and estimated position of a sight
// by intercept, or the check by direct trigonometry of a sight from t or
// the LHA). Pure function; degrees.
#pragma once

#include "nav/sight/AgetonSolution.h"
#include "nav/sight/Intercept.h"
#include "nav/sight/Sight.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"
#include "nav/table/TableSettings.h"

namespace meridex {

struct Reduction {
  SightKind kind = SightKind::intercept;
  Sight sight;
  AgetonSolution solution;
  LineOfPosition lineOfPosition;  // by intercept only
  Verification check;             // from t or the LHA only
};

Reduction reduceSight(const Sight& sight, SightKind kind, const TableSettings& settings,
                      InterpolationSwitches interpolate);

}  // namespace meridex
