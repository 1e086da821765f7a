// The four worked problems of the published third edition of H.O. 211: the
// entries of a sight by intercept.
#pragma once

#include <array>

#include "nav/sight/SightEntry.h"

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

}  // namespace meridex
