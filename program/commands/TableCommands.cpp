#include "program/commands/TableCommands.h"

#include <string>

#include "console/NumberText.h"
#include "program/shell/Entry.h"
#include "forms/AngleDisplay.h"
#include "nav/table/Lookups.h"

namespace meridex {

namespace {

// The field of a log in the displays: six digit positions and the point,
// then one position per decimal (a whole log keeps its trailing point).
std::string logTemplate(int decimals) {
  return "######." + std::string(decimals > 0 ? static_cast<std::size_t>(decimals) : 0, '#');
}

// One number typed after a prompt, with no default.
double readOneNumber(Console& console, std::string_view prompt) {
  return console.readLine(prompt, {FieldKind::number}).front().number;
}

// inputNumber on a setting, keeping the setting as it was (with a beep)
// when the entry lies outside [lowest, highest].
void inputSetting(Console& console, double& setting, double lowest, double highest) {
  double entered = setting;
  inputNumber(console, entered);
  if (withinSettingLimits(entered, lowest, highest)) {
    setting = entered;
  } else {
    console.beep();
  }
}

}  // namespace

// The table angle with its logs, then the pause.
//
// Given:
//   logs       the table angle in its quadrant and the rounded logs with
//              their decimals
//   withALog   false leaves out the A log (the table angle of an A log
//              shows only its B log)
void showTableLogs(Console& console, const TableLogs& logs, bool withALog) {
  console.printText("", endLine);
  console.printText("TABLE ANGLE = ");
  printAngleLine(console, logs.tableAngle);
  if (withALog) {
    console.printText("", endLine);
    console.printText("TABLE A LOG = ");
    console.printWithTemplate(logTemplate(logs.aDecimals), logs.aLog, endLine);
  }
  console.printText("", endLine);
  console.printText("TABLE B LOG = ");
  console.printWithTemplate(logTemplate(logs.bDecimals), logs.bLog, endLine);
  console.printText("", endLine);
  waitForEnter(console);
}

// A log belongs to an angle of the first quadrant and to its supplement:
// both are shown, then the pause.
void showAngleSolutions(Console& console, std::string_view label, double tableAngle) {
  console.printText("", endLine);
  console.printText(label);
  printAngleLine(console, tableAngle);
  console.printText("  OR", endLine);
  console.printText(label);
  printAngleLine(console, 180 - tableAngle);
  console.printText("", endLine);
  waitForEnter(console);
}

// Degrees and minutes in, the table angle with its A and B logs out. The
// minutes are added to the degrees as typed, so -30 and 15 is -29.75.
void tableAngleInLogsOut(Console& console, ProgramState& state) {
  console.printText("", endLine);
  const std::vector<FieldValue> entry =
      console.readLine("ENTER TABLE ANGLE (DEG,MIN) ", {FieldKind::number, FieldKind::number});
  const double angle = entry[1].number / 60 + entry[0].number;
  showTableLogs(console, computeTableLogs(angle, state.setup.table), true);
}

void aLogInAngleOut(Console& console, ProgramState& state) {
  console.printText("", endLine);
  const double aLog = readOneNumber(console, "ENTER TABLE LOG A ");
  showAngleSolutions(console, "ANGLE A = ", tableAngleFromALog(aLog, state.setup.table).tableAngle);
}

void bLogInAngleOut(Console& console, ProgramState& state) {
  console.printText("", endLine);
  const double bLog = readOneNumber(console, "ENTER TABLE LOG B ");
  showAngleSolutions(console, "ANGLE B = ", tableAngleFromBLog(bLog, state.setup.table).tableAngle);
}

// An A log in, the table angle it belongs to and that angle's own B log out.
void aLogInBLogAndAngleOut(Console& console, ProgramState& state) {
  console.printText("", endLine);
  const double aLog = readOneNumber(console, "ENTER LOG A ");
  showTableLogs(console, tableLogsFromALog(aLog, state.setup.table), false);
}

void changeSignificantPlaces(Console& console, ProgramState& state) {
  console.printLines({
      "",
      " 6 = MAX OF 6 SIGNIFICANT PLACES",
      " 7 = MAX OF 7 SIGNIFICANT PLACES",
      " 8 = MAX OF 8 SIGNIFICANT PLACES",
      " 9 = MAX OF 9 SIGNIFICANT PLACES",
      "",
  });
  console.printText("ENTER CHOICE ");
  inputSetting(console, state.setup.table.significantPlaces, fewestSignificantPlaces, mostSignificantPlaces);
  console.printText("", endLine);
}

// The decimal-places setting; the table menu's name for it and the decimal
// positions of the work form's logs follow from it where they are shown.
void changeMaxDecimalPlaces(Console& console, ProgramState& state) {
  console.printLines({
      "",
      " 0 = ORIGINAL HO-211, LOG < 239 HAS 1 DECIMAL PLACE",
      " 1 = MAX OF 1 DECIMAL PLACE",
      " 2 = MAX OF 2 DECIMAL PLACES",
      " 4 = MAX OF 4 DECIMAL PLACES",
      " 6 = MAX OF 6 DECIMAL PLACES",
      "",
  });
  console.printText("ENTER CHOICE ");
  inputSetting(console, state.setup.table.maxDecimalPlaces, fewestMaxDecimalPlaces, mostMaxDecimalPlaces);
  console.printText("", endLine);
}

void changeAngleIncrement(Console& console, ProgramState& state) {
  console.printLines({
      "",
      " 0.5 MINUTE FOR ORIGINAL HO-211",
      " ANGLE LIMITS ARE FROM 0.1 TO 2 MINUTES",
      "",
  });
  console.printText("ENTER ANGLE INCREMENT (MINUTES) ");
  double minutes = state.setup.angleIncrementMinutes;
  inputSetting(console, minutes, smallestAngleIncrementMinutes, largestAngleIncrementMinutes);
  state.setup = withIncrementMinutes(state.setup, minutes);
  console.printText("", endLine);
}

}  // namespace meridex
