// Table menu commands 2 to 5 (logs of an angle, angles of a log) and 7 to 9
// (the table settings).
#pragma once

#include <string_view>

#include "console/Console.h"
#include "program/shell/ProgramState.h"
#include "nav/table/AgetonLogs.h"

namespace meridex {

// The settings commands refuse, with a beep, an entry outside the limits of
// nav/table/TableSettings.h and keep the setting as it was.
void showTableLogs(Console& console, const TableLogs& logs, bool withALog);
void showAngleSolutions(Console& console, std::string_view label, double tableAngle);

void tableAngleInLogsOut(Console& console, ProgramState& state);     // command 2
void aLogInAngleOut(Console& console, ProgramState& state);          // command 3
void bLogInAngleOut(Console& console, ProgramState& state);          // command 4
void aLogInBLogAndAngleOut(Console& console, ProgramState& state);   // command 5

void changeSignificantPlaces(Console& console, ProgramState& state);  // command 7
void changeMaxDecimalPlaces(Console& console, ProgramState& state);   // command 8
void changeAngleIncrement(Console& console, ProgramState& state);     // command 9

}  // namespace meridex
