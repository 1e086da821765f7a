#include "tables/TablePages.h"

#include <cmath>
#include <string>

#include "shell/Entry.h"
#include "tables/AgetonLogs.h"
#include "tables/LogRounding.h"

namespace meridex {

namespace {

// Glyphs of the page frames (code page 437).
constexpr int upArrow = 24;
constexpr int downArrow = 25;
constexpr int rightArrow = 26;
constexpr int leftArrow = 27;
constexpr int degreeSign = 248;

const std::string escapeKey(1, static_cast<char>(27));

// The column heads of the third-edition page, above and below the rows.
constexpr std::string_view thirdEditionColumns =
    "   '  |     A         B      |      A         B      |  ' ";

void printCode(Console& console, int code, bool endsLine = stayOnLine) {
  console.printText(Console::charText(code), endsLine);
}

// A log in the page's field: six places, then the point and one place per
// decimal when it has any.
void printPageLog(Console& console, double log, int decimals) {
  console.printWithTemplate("######" + logSuffix(decimals), log);
}

// After a row: the pause, then one look at the keyboard. True when the key
// was Escape; any other key is taken and forgotten.
bool pauseAndCheckForEscape(Console& console) {
  shortPause(console);
  return console.pollKey() == escapeKey;
}

// Overrides the increment and the rounding with the published table's for
// as long as it lives, and puts the user's settings back when restored or
// destroyed, whichever comes first (so also when the run ends mid-page).
class ThirdEditionSettings {
 public:
  explicit ThirdEditionSettings(ProgramState& state)
      : state_(state),
        keptIncrementDegrees_(state.angleIncrementDegrees),
        keptMaxDecimalPlaces_(state.maxDecimalPlaces) {
    state_.angleIncrementDegrees = thirdEditionSettings.angleIncrementDegrees;
    state_.maxDecimalPlaces = thirdEditionSettings.maxDecimalPlaces;
  }
  ThirdEditionSettings(const ThirdEditionSettings&) = delete;
  ThirdEditionSettings& operator=(const ThirdEditionSettings&) = delete;
  ~ThirdEditionSettings() { restore(); }

  void restore() {
    if (!active_) return;
    state_.angleIncrementDegrees = keptIncrementDegrees_;
    state_.maxDecimalPlaces = keptMaxDecimalPlaces_;
    active_ = false;
  }

 private:
  ProgramState& state_;
  double keptIncrementDegrees_;
  double keptMaxDecimalPlaces_;
  bool active_ = true;
};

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

// Heading (lines 1 to 3) of the third-edition page.
//
// Notes:
//   The top degree is read downward from the heading, in two groups of 30
//   minutes; its supplement 179 - pageDegree is read upward from the foot.
void printThirdEditionHeading(Console& console, double pageDegree) {
  console.printText("            HO-211, AGETON TABLE, THIRD EDITION", endLine);
  console.printText("   ");
  printCode(console, downArrow);
  console.printText("  ");
  printCode(console, leftArrow);
  console.tabTo(16);
  console.printWithTemplate("##", pageDegree);
  printCode(console, degreeSign);
  console.printText(" 00'");
  console.tabTo(30);
  printCode(console, leftArrow);
  console.tabTo(40);
  console.printWithTemplate("##", pageDegree);
  printCode(console, degreeSign);
  console.printWithTemplate(" ##", 30);
  console.printText("'", endLine);
  console.printText(thirdEditionColumns, endLine);
}

// Foot (lines 23 and 24) of the third-edition page.
void printThirdEditionFoot(Console& console, double pageDegree) {
  console.printText(thirdEditionColumns, endLine);
  console.printText("  ");
  console.tabTo(15);
  console.printWithTemplate("###", 179 - pageDegree);
  printCode(console, degreeSign);
  console.printWithTemplate(" ##", 30);
  console.printText("'");
  console.tabTo(30);
  printCode(console, rightArrow);
  console.tabTo(39);
  console.printWithTemplate("###", 179 - pageDegree);
  printCode(console, degreeSign);
  console.printText(" 00'");
  console.tabTo(54);
  printCode(console, rightArrow);
  console.printText("  ");
  printCode(console, upArrow, endLine);
}

// One row of the third-edition page: the logs of pageDegree + m' on the
// left and of pageDegree + 30' + m' on the right. Whole minutes carry their
// labels, m on the left and 30 - m on the right; half minutes have none.
void printThirdEditionRow(Console& console, double rowMinute, const TableLogs& left, const TableLogs& right) {
  const bool wholeMinute = rowMinute - std::floor(rowMinute) < 0.1;
  if (wholeMinute) console.printWithTemplate("  ##", rowMinute);
  console.tabTo(7);
  console.printText("|  ");
  printPageLog(console, left.aLog, left.aDecimals);
  console.tabTo(20);
  printPageLog(console, left.bLog, left.bDecimals);
  console.tabTo(30);
  console.printText("|");
  console.tabTo(34);
  printPageLog(console, right.aLog, right.aDecimals);
  console.tabTo(44);
  printPageLog(console, right.bLog, right.bDecimals);
  console.tabTo(54);
  console.printText("| ");
  if (wholeMinute) console.printWithTemplate(" ##", 30 - rowMinute);
  console.lineEnd();
}

// Heading (lines 1 to 3) of the adjustable page.
void printAdjustableHeading(Console& console, double pageDegree) {
  console.printText("          HO-211, AGETON TABLE", endLine);
  console.printText("  ");
  console.printWithTemplate("##", pageDegree);
  printCode(console, degreeSign, endLine);
  console.printText("  '");
  printCode(console, downArrow);
  console.printText("    |       A             B         |", endLine);
}

// Foot (lines 23 and 24) of the adjustable page.
void printAdjustableFoot(Console& console, double pageDegree) {
  console.printText("        |       A             B         |   '");
  printCode(console, upArrow, endLine);
  console.printText("  ");
  console.tabTo(44);
  console.printWithTemplate("###", 179 - pageDegree);
  printCode(console, degreeSign, endLine);
}

// One row of the adjustable page: the minutes m, the logs of pageDegree + m',
// and 60 - m for the supplement read upward.
void printAdjustableRow(Console& console, double rowMinute, const TableLogs& logs) {
  console.printWithTemplate(" ##.##", rowMinute);
  console.printText("  |  ");
  console.tabTo(12);
  printPageLog(console, logs.aLog, logs.aDecimals);
  console.tabTo(26);
  printPageLog(console, logs.bLog, logs.bDecimals);
  console.tabTo(41);
  console.printText("| ");
  console.printWithTemplate(" ##.##", 60 - rowMinute, endLine);
}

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
    return degree > 90 ? 179 - degree : degree;
  }
}

// A page of the published third edition: 61 rows of half minutes, each with
// the A and B logs of pageDegree + m' and of pageDegree + 30' + m', on the
// half-minute grid and rounded by the published rule whatever the user's
// settings are. Escape after a row ends the listing.
void thirdEditionPage(Console& console, ProgramState& state) {
  const double pageDegree = enterPageDegree(console);
  ThirdEditionSettings published(state);
  const TableSettings settings = tableSettings(state);
  printThirdEditionFrame(console, pageDegree);
  for (double rowMinute = 0; rowMinute <= 30; rowMinute += 0.5) {
    const TableLogs left = computeTableLogs(rowMinute / 60 + pageDegree, settings);
    const TableLogs right = computeTableLogs(pageDegree + 0.5 + rowMinute / 60, settings);
    printThirdEditionRow(console, rowMinute, left, right);
    if (pauseAndCheckForEscape(console)) break;
  }
  published.restore();
  waitForEnter(console);
}

// A page of one degree from 0' to 60' under the user's own increment and
// rounding. The row minutes are formed by adding the increment again and
// again, so the last row is the last sum not above 60. Changes no setting.
//
// Notes:
//   An increment that is not above zero gives no rows (the settings never
//   let one through).
void adjustablePage(Console& console, ProgramState& state) {
  const double pageDegree = enterPageDegree(console);
  printAdjustableFrame(console, pageDegree);
  const double rowStep = state.angleIncrementMinutes;
  const TableSettings settings = tableSettings(state);
  for (double rowMinute = 0; rowStep > 0 && rowMinute <= 60; rowMinute = rowMinute + rowStep) {
    printAdjustableRow(console, rowMinute, computeTableLogs(rowMinute / 60 + pageDegree, settings));
    if (pauseAndCheckForEscape(console)) break;
  }
  waitForEnter(console);
}

}  // namespace meridex
