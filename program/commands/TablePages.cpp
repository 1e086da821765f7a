#include "program/commands/TablePages.h"

#include <cmath>
#include <string>

#include "console/Terminal.h"
#include "forms/TablePagePrint.h"
#include "nav/table/TablePage.h"
#include "program/shell/Entry.h"

namespace meridex {

namespace {

// After a row: the pause, then one look at the keyboard. True when the key
// was Escape; any other key is taken and forgotten.
bool pauseAndCheckForEscape(Console& console) {
  shortPause(console);
  return console.pollKey() == std::string(1, keys::escape);
}

// The frame of a page: the heading in lines 1 to 3 and the foot in lines
// 23 and 24 stay; the rows then scroll in lines 4 to 22.
void printThirdEditionFrame(Console& console, double pageDegree) {
  console.clearScreen();
  console.setTextWindow(1, 4);
  printThirdEditionHeading(console, pageDegree);
  console.setTextWindow(23, 25);
  printThirdEditionFoot(console, pageDegree);
  console.setTextWindow(4, 22);
}

void printAdjustableFrame(Console& console, double pageDegree) {
  console.clearScreen();
  console.setTextWindow(1, 4);
  printAdjustableHeading(console, pageDegree);
  console.setTextWindow(23, 25);
  printAdjustableFoot(console, pageDegree);
  console.setTextWindow(4, 22);
}

}  // namespace

// The whole degree a page is for.
//
// Returned:
//   the entry with its fraction dropped toward zero, or 179 minus it when
//   it lies above 90; an entry above 179 is answered with an empty line and
//   the prompt again
//
// Notes:
//   An entry below 0 is taken as it stands; the logs of its rows are those
//   of the angles' magnitudes.
double enterPageDegree(Console& console) {
  for (;;) {
    const double degree =
        std::trunc(console.readLine(" ENTER ANGLE (0-179 DEG) ", {FieldKind::number}).front().number);
    if (degree > 179) {
      console.printText("", endLine);
      continue;
    }
    return pageDegreeFor(degree);
  }
}

// A page of the published third edition: 61 rows of half minutes, each with
// the A and B logs of pageDegree + m' and of pageDegree + 30' + m', on the
// half-minute grid and rounded by the published rule whatever the user's
// settings are, which the page leaves as they were. Escape after a row ends
// the listing.
void thirdEditionPage(Console& console, ProgramState&) {
  const double pageDegree = enterPageDegree(console);
  printThirdEditionFrame(console, pageDegree);
  forEachThirdEditionRow(pageDegree, [&](const ThirdEditionRow& row) {
    printThirdEditionRow(console, row.rowMinute, row.left, row.right);
    return !pauseAndCheckForEscape(console);
  });
  waitForEnter(console);
}

// A page of one degree from 0' to 60' under the user's own increment and
// rounding. The row minutes are formed by adding the increment again and
// again, so the last row is the last sum not above 60. Changes no setting.
void adjustablePage(Console& console, ProgramState& state) {
  const double pageDegree = enterPageDegree(console);
  printAdjustableFrame(console, pageDegree);
  forEachAdjustableRow(pageDegree, state.setup.angleIncrementMinutes, state.setup.table, [&](const AdjustableRow& row) {
    printAdjustableRow(console, row.rowMinute, row.logs);
    return !pauseAndCheckForEscape(console);
  });
  waitForEnter(console);
}

}  // namespace meridex
