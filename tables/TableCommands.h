// Table menu commands 2 to 5 (logs of an angle, angles of a log) and 7 to 9
// (the table settings).
#pragma once

#include <string_view>

#include "console/Console.h"
#include "shell/ProgramState.h"
#include "tables/AgetonLogs.h"

namespace meridex {

// The settings commands refuse, with a beep, an entry outside these limits
// and keep the setting as it was. Beyond them a log's field would outgrow
// the work form's columns or a power of ten the range of a double, an
// increment would have no step or take too long to snap a degree to, and
// above a degree the table has no meaning.
inline constexpr double fewestSignificantPlaces = 1;
inline constexpr double mostSignificantPlaces = 15;
inline constexpr double fewestMaxDecimalPlaces = -5;
inline constexpr double mostMaxDecimalPlaces = 7;
inline constexpr double smallestAngleIncrementMinutes = 0.001;
inline constexpr double largestAngleIncrementMinutes = 60;

void showTableLogs(Console& console, const TableLogs& logs, bool withALog);
void showAngleSolutions(Console& console, std::string_view label, double tableAngle);

void tableAngleInLogsOut(Console& console, ProgramState& state);     // command 2
void aLogInAngleOut(Console& console, ProgramState& state);          // command 3
void bLogInAngleOut(Console& console, ProgramState& state);          // command 4
void aLogInBLogAndAngleOut(Console& console, ProgramState& state);   // command 5

void changeSignificantPlaces(Console& console, ProgramState& state);  // command 7
void changeMaxDecimalPlaces(Console& console, ProgramState& state);   // command 8
// The texts that follow from maxDecimalPlaces: the table menu's name for it
// and the decimal positions of the work form's logs.
void applyMaxDecimalPlaces(ProgramState& state);
void changeAngleIncrement(Console& console, ProgramState& state);     // command 9

}  // namespace meridex
