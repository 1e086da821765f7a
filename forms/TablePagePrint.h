// The pieces of the table pages, each printed from the cursor on and ending
// its lines: the heading (three lines) and foot (two lines) of a page, and
// one row. The third-edition row holds the logs of pageDegree + m' (left)
// and pageDegree + 30' + m' (right); the adjustable row those of
// pageDegree + m'.
#pragma once

#include "console/Console.h"
#include "nav/table/AgetonLogs.h"

namespace meridex {

void printThirdEditionHeading(Console& console, double pageDegree);
void printThirdEditionFoot(Console& console, double pageDegree);
void printThirdEditionRow(Console& console, double rowMinute, const TableLogs& left, const TableLogs& right);
void printAdjustableHeading(Console& console, double pageDegree);
void printAdjustableFoot(Console& console, double pageDegree);
void printAdjustableRow(Console& console, double rowMinute, const TableLogs& logs);

}  // namespace meridex
