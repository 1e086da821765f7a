// The four worked problems of the published third edition of H.O. 211,
// loaded as the defaults of command 1.
#pragma once

#include <array>

#include "console/Console.h"
#include "shell/ProgramState.h"

namespace meridex {

struct WorkedProblem {
  SignedAngle latitude;
  SignedAngle declination;
  SignedAngle longitude;
  AngleDM gha;
  SignedAngle observedAltitude;
};

// Problems 1 to 4 (index 0 to 3), minutes as the double nearest their
// single-precision value.
const std::array<WorkedProblem, 4>& workedProblems();
void loadProblem(ProgramState& state, int problem);  // 1 to 4
void loadWorkedExample(Console& console, ProgramState& state);

}  // namespace meridex
