// The printed work form of Ageton's method and its endings: the intercept
// and estimated position (command 1) or the verification line (commands 2
// and 3), then the wait for Y.
#pragma once

#include <string_view>

#include "console/Console.h"
#include "shell/ProgramState.h"
#include "sight/AgetonSolution.h"
#include "sight/Intercept.h"
#include "sight/Sight.h"
#include "sight/Verification.h"

namespace meridex {

// Solves, prints the eighteen lines, the ending of the command (1, 2 or 3)
// and waits for Y.
void workAgetonForm(Console& console, const ProgramState& state, const Sight& sight, int command);
// The same without the wait: the eighteen lines and the intercept and
// estimated-position lines (command 1) or the verification (2 and 3).
void printAgetonForm(Console& console, const ProgramState& state, const Sight& sight, int command);
// The ending alone: the intercept and estimated-position lines (command 1)
// or an empty line and the verification line (commands 2 and 3).
void printFormEnding(Console& console, const Sight& sight, const AgetonSolution& solution, int command);
// The interpolation switches of the state's toggles.
InterpolationSwitches interpolationSwitches(const ProgramState& state);

void printWorkForm(Console& console, const ProgramState& state, const Sight& sight,
                   const AgetonSolution& solution);
void printInterceptLine(Console& console, const LineOfPosition& lop);
void printEstimatedPosition(Console& console, const LineOfPosition& lop);
// An empty line and the " Verify: " line.
void verifySolution(Console& console, const Sight& sight);

// Prints the prompt and waits (blocking, not spinning) for Y or y.
void waitForY(Console& console, std::string_view prompt);

}  // namespace meridex
