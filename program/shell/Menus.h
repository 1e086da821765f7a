// Start-up, the main menu and the two submenus.
#pragma once

#include "console/Console.h"
#include "program/shell/ProgramState.h"

namespace meridex {

// Fills the state, shows the start screen and runs the main menu. Returns the
// exit status when EXIT is chosen (0).
int startUp(Console& console, ProgramState& state);

// The main menu loop; returns when EXIT is chosen.
void mainMenu(Console& console, ProgramState& state);
void tableMenu(Console& console, ProgramState& state);
void sightReductionMenu(Console& console, ProgramState& state);
void toggleInterpolateR(ProgramState& state);
void toggleInterpolateHc(ProgramState& state);

}  // namespace meridex
