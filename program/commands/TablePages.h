// Table pages: the published third-edition layout (command 1) and the page
// under the user's own settings (command 6), listed row by row with a pause
// after each and Escape to stop.
#pragma once

#include "console/Console.h"
#include "program/shell/ProgramState.h"

namespace meridex {

// " ENTER ANGLE (0-179 DEG) ": fraction dropped, above 179 asked again,
// above 90 folded to 179 minus it.
double enterPageDegree(Console& console);
void thirdEditionPage(Console& console, ProgramState& state);
void adjustablePage(Console& console, ProgramState& state);

}  // namespace meridex
