// ProgramState: what the interactive program remembers between prompts,
// filled once at start-up and discarded when the program ends. Nothing of it
// is ever saved.
#pragma once

#include "nav/sight/AgetonSolution.h"
#include "nav/sight/SightEntry.h"
#include "nav/table/TableSetup.h"

namespace meridex {

struct ProgramState {
  // The table settings the computations read, the increment as entered in
  // minutes (the settings screen's default and the adjustable page's row
  // step) and the interpolation switches; the increment is changed only
  // through withIncrementMinutes, which keeps its degrees in step.
  TableSetup setup;
  // The menus' defaults: the entry chosen last.
  double mainChoice = 0;
  double tableChoice = 0;
  double sightChoice = 0;
  double examplesChoice = 0;
  // The entries of the sight reductions, offered again as defaults.
  SignedAngle latitude;
  SignedAngle declination;
  SignedAngle longitude;
  AngleDM lha;
  AngleDM gha;
  SignedAngle observedAltitude;
  SignedAngle meridianAngle;
};

// Every field at its start-up value.
ProgramState startUpState();

}  // namespace meridex
