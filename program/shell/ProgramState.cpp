#include "program/shell/ProgramState.h"

namespace meridex {

ProgramState startUpState() {
  ProgramState s;
  s.angleIncrementMinutes = 0.5;
  s.settings.angleIncrementDegrees = s.angleIncrementMinutes / 60;
  s.settings.significantPlaces = 6;
  s.settings.maxDecimalPlaces = 0;
  s.interpolate = {false, false};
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
