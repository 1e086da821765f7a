// The printed work form of Ageton's method and its endings: the intercept
// and estimated position (a sight by intercept) or the verification line (a
// sight from t or the LHA), and the echo lines of the entries above it.
// Printing only: every value comes worked.
#pragma once

#include "console/Console.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/Intercept.h"
#include "nav/sight/Reduction.h"
#include "nav/sight/Sight.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"
#include "nav/table/TableSettings.h"

namespace meridex {

// The echo lines of a sight by intercept (three) or from t or the LHA (two),
// then an empty line, from the cursor on.
void printEchoLines(Console& console, const Sight& sight, SightKind kind);

// The eighteen lines and the ending of the reduction's kind.
void printAgetonForm(Console& console, const TableSettings& settings, InterpolationSwitches interpolate,
                     const Reduction& reduction);
// The ending alone: the intercept and estimated-position lines (by
// intercept) or an empty line and the verification line (from t or LHA).
void printFormEnding(Console& console, const Reduction& reduction);

void printWorkForm(Console& console, const TableSettings& settings, InterpolationSwitches interpolate,
                   const Sight& sight, const AgetonSolution& solution);
void printInterceptLine(Console& console, const LineOfPosition& lop);
void printEstimatedPosition(Console& console, const LineOfPosition& lop);
// An empty line and the " Verify: " line.
void printVerification(Console& console, const Verification& check);

}  // namespace meridex
