#include "forms/TablePagePrint.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/Glyphs.h"
#include "nav/table/LogRounding.h"

namespace meridex {

namespace {

using glyphs::degreeSign;
using glyphs::downArrow;
using glyphs::leftArrow;
using glyphs::rightArrow;
using glyphs::upArrow;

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

}  // namespace meridex
