/*
 * Fills a state record with its starting values, and picks from such a record the three that the
 * table computations take.
 */
#include "shell/ProgramState.h"

namespace meridex {

ProgramState startUpState() {
  ProgramState s;
  s.pi = 3.141592653589793;
  s.log10e = 0.4342944819032518;
  s.degreesPerRadian = 360 / (2 * s.pi);
  s.maxDecimalPlaces = 0;
  s.maxDecimalLabel = " ORIGINAL HO-211";
  s.logDecimalTemplate = "#";
  s.angleIncrementMinutes = 0.5;
  // 0.5 / 60 = 0.00833; tableSettings passes on only the degrees, so a change to the minutes must
  // recompute them.
  s.angleIncrementDegrees = s.angleIncrementMinutes / 60;
  s.interpolateR = 0;
  s.interpolateHc = 0;
  s.significantPlaces = 6;
  s.mainChoice = 2;
  s.tableChoice = 1;
  s.sightChoice = 1;
  s.examplesChoice = 1;
  s.interpolateRLabel = "OFF";
  s.interpolateHcLabel = "OFF";
  s.latitude = {30, 33, "N"};
  s.declination = {15, 22, "N"};
  s.longitude = {150, 44, "W"};
  s.lha = {319, 27};
  s.gha = {110, 11};
  s.observedAltitude = {50, 0, "+"};
  // Agrees with the angles above: 110 11 - 150 44 + 360 = 319 27, and 360 - 319 27 = 40 33 east.
  s.meridianAngle = {40, 33, "E"};
  return s;
}

TableSettings tableSettings(const ProgramState& state) {
  return TableSettings{state.angleIncrementDegrees, state.significantPlaces, state.maxDecimalPlaces};
}

}  // namespace meridex
