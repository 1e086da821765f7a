// Start-up, the main menu and the two submenus.
#pragma once

#include "console/Console.h"
#include "program/shell/ProgramState.h"

namespace meridex {

// Sets the state to startUpState(), shows the start screen and runs the main
// menu. Returns 0 when EXIT is chosen; a terminal that goes away or a signal
// ends the run by SessionEnd (console/Terminal.h) instead.
int startUp(Console& console, ProgramState& state);

// The main menu loop; returns when EXIT is chosen.
void mainMenu(Console& console, ProgramState& state);
void tableMenu(Console& console, ProgramState& state);
void sightReductionMenu(Console& console, ProgramState& state);
void toggleInterpolateR(ProgramState& state);
void toggleInterpolateHc(ProgramState& state);

}  // namespace meridex
