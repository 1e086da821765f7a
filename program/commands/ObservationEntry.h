// Sight-reduction commands 1 to 3: the entry prompt by prompt, the sight
// built from the entries, then the echo lines, the work form and the wait.
#pragma once

#include "console/Console.h"
#include "program/shell/ProgramState.h"

namespace meridex {

void lopSightReduction(Console& console, ProgramState& state);      // command 1
void sightReductionUsingT(Console& console, ProgramState& state);   // command 2
void sightReductionUsingLha(Console& console, ProgramState& state); // command 3

}  // namespace meridex
