/*
 * Builds the program's starting state, with a complete sample sight to be offered as defaults at
 * the first prompts.
 */
#include "program/shell/ProgramState.h"

namespace meridex {

ProgramState startUpState() {
  ProgramState s;
  // This assigns the whole setup, so it has to come before the single settings below.
  s.setup = withIncrementMinutes(TableSetup{}, 0.5);
  s.setup.table.significantPlaces = 6;
  s.setup.table.maxDecimalPlaces = 0;
  s.setup.interpolate = {false, false};
  s.mainChoice = 2;
  s.tableChoice = 1;
  s.sightChoice = 1;
  s.examplesChoice = 1;
  s.latitude = {30, 33, "N"};
  s.declination = {15, 22, "N"};
  s.longitude = {150, 44, "W"};
  s.lha = {319, 27};
  s.gha = {110, 11};
  s.observedAltitude = {50, 0, "+"};
  s.meridianAngle = {40, 33, "E"};
  return s;
}

}  // namespace meridex
