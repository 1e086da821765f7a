// Sight-reduction commands 1 to 3: the entry prompt by prompt, the derivation
// of LHA and t and the echo lines, then the work form.
#pragma once

#include <string>

#include "console/Console.h"
#include "shell/ProgramState.h"
#include "sight/Sight.h"

namespace meridex {

// |degrees + minutes / 60|: the magnitude of an entered angle.
double angleFromEntry(double degrees, double minutes);
// "n" -> "N", "s" -> "S", "w" -> "W", "e" -> "E"; any other text as typed.
std::string mapNameLetter(const std::string& name);

struct HourAngles {
  double localHourAngle = 0;
  double t = 0;
  std::string tName;
};
// Command 1: LHA = GHA + lon (west negative), one reduction by 360, t and its name.
HourAngles hourAnglesFromGha(double greenwichHourAngle, double lon);
// Command 3: t and its name from the LHA (no reduction).
HourAngles hourAnglesFromLha(double localHourAngle);
// Command 2: the LHA from t and its name, "W" or "E".
HourAngles hourAnglesFromMeridianAngle(double t, const std::string& tName);

// The echo lines of command 1 (three) or of commands 2 and 3 (two), then an
// empty line, from the cursor on.
void printEchoLines(Console& console, const Sight& sight, int command);

void lopSightReduction(Console& console, ProgramState& state);      // command 1
void sightReductionUsingT(Console& console, ProgramState& state);   // command 2
void sightReductionUsingLha(Console& console, ProgramState& state); // command 3

}  // namespace meridex
