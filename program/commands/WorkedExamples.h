// The examples menu: the four worked problems of the published third
// edition of H.O. 211, loaded as the defaults of command 1.
#pragma once

#include "console/Console.h"
#include "nav/sight/WorkedProblems.h"
#include "program/shell/ProgramState.h"

namespace meridex {

void loadProblem(ProgramState& state, int problem);  // 1 to 4
void loadWorkedExample(Console& console, ProgramState& state);

}  // namespace meridex
