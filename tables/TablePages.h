// Table pages: the published third-edition layout (command 1) and the page
// under the user's own settings (command 6).
#pragma once

#include "console/Console.h"
#include "shell/ProgramState.h"
#include "tables/AgetonLogs.h"

namespace meridex {

// " ENTER ANGLE (0-179 DEG) ": fraction dropped, above 179 asked again,
// above 90 folded to 179 minus it.
double enterPageDegree(Console& console);
void thirdEditionPage(Console& console, ProgramState& state);
void adjustablePage(Console& console, ProgramState& state);

// The pieces of the pages, each printed from the cursor on and ending its
// lines: the heading (three lines) and foot (two lines) of a page, and one
// row. The third-edition row holds the logs of pageDegree + m' (left) and
// pageDegree + 30' + m' (right); the adjustable row those of pageDegree + m'.
void printThirdEditionHeading(Console& console, double pageDegree);
void printThirdEditionFoot(Console& console, double pageDegree);
void printThirdEditionRow(Console& console, double rowMinute, const TableLogs& left, const TableLogs& right);
void printAdjustableHeading(Console& console, double pageDegree);
void printAdjustableFoot(Console& console, double pageDegree);
void printAdjustableRow(Console& console, double rowMinute, const TableLogs& logs);

}  // namespace meridex
