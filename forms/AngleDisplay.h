// The three ways an angle in decimal degrees is printed as sign, degrees,
// degree sign, minutes to a tenth and minute mark.
#pragma once

#include "console/Console.h"

namespace meridex {

// Degrees with "###", then ends the line.
void printAngleLine(Console& console, double angle);
// Degrees with "###"; the cursor stays after the "'".
void printWideAngle(Console& console, double angle);
// Degrees with "##"; the cursor stays after the "'".
void printNarrowAngle(Console& console, double angle);

}  // namespace meridex
