// ProgramState: everything that outlives one screen, filled once at start-up
// and discarded when the program ends. Nothing of it is ever saved.
#pragma once

#include <string>

#include "tables/TableSettings.h"

namespace meridex {

// An angle as the user enters it. The numbers hold what was entered; the
// name is "N"/"S", "W"/"E" or "+"/"-".
struct SignedAngle {
  double degrees = 0;
  double minutes = 0;
  std::string name;
};

// The same without a name, for the GHA and the LHA.
struct AngleDM {
  double degrees = 0;
  double minutes = 0;
};

struct ProgramState {
  double pi = 0;
  double log10e = 0;
  double degreesPerRadian = 0;
  double maxDecimalPlaces = 0;
  std::string maxDecimalLabel;
  std::string logDecimalTemplate;
  double angleIncrementMinutes = 0;
  double angleIncrementDegrees = 0;
  double interpolateR = 0;
  double interpolateHc = 0;
  double significantPlaces = 0;
  double mainChoice = 0;
  double tableChoice = 0;
  double sightChoice = 0;
  double examplesChoice = 0;
  std::string interpolateRLabel;
  std::string interpolateHcLabel;
  SignedAngle latitude;
  SignedAngle declination;
  SignedAngle longitude;
  AngleDM lha;
  AngleDM gha;
  SignedAngle observedAltitude;
  SignedAngle meridianAngle;
};

// Every field at its start-up value, filled in the order of the record.
ProgramState startUpState();

// The settings the table computations read, taken from the state.
TableSettings tableSettings(const ProgramState& state);

}  // namespace meridex
