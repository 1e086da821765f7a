// The three angle displays: sign, degrees, degree sign, minutes to a tenth
// and minute mark, printed through the console onto the screen model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "console/Console.h"
#include "forms/AngleDisplay.h"
#include "tests/support/ScriptedTerminal.h"

namespace meridex::testing {
namespace {

using AngleDisplay = void (*)(Console&, double);

struct Printed {
  std::string row1;
  std::string row2;
};

// Prints the angle at row 1, column 1, then a "|" where the cursor is left.
Printed printAngle(AngleDisplay display, double angle, const std::string& before = "") {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.printText(before);
  display(console, angle);
  console.printText("|");
  return {screen.rowText(1), screen.rowText(2)};
}

// The minutes are the fraction of a degree rounded half up to a tenth; 60.0
// carries into the degrees. "|" marks where the cursor stood afterwards: on
// the same row after the "'" for the wide and narrow forms, at the start of
// the next row for the line form.
TEST(AngleDisplay, PrintsSignDegreesAndMinutes) {
  struct Case {
    const char* name;
    AngleDisplay display;
    double angle;
    const char* row1;
    const char* row2;
  };
  const Case cases[] = {
      {"line 45.5", printAngleLine, 45.5, "  45°30.0'", "|"},
      {"wide -12.25", printWideAngle, -12.25, "- 12°15.0'|", ""},
      {"wide 0.9999 carries", printWideAngle, 0.9999, "   1°00.0'|", ""},
      {"wide 359.99", printWideAngle, 359.99, " 359°59.4'|", ""},
      {"narrow 23.5", printNarrowAngle, 23.5, " 23°30.0'|", ""},
      {"narrow -5", printNarrowAngle, -5, "- 5°00.0'|", ""},
      {"wide 0", printWideAngle, 0.0, "   0°00.0'|", ""},
      {"narrow 0", printNarrowAngle, 0.0, "  0°00.0'|", ""},
      {"line 0", printAngleLine, 0.0, "   0°00.0'", "|"},
      {"wide -0", printWideAngle, -0.0, "   0°00.0'|", ""},
      {"narrow -0", printNarrowAngle, -0.0, "  0°00.0'|", ""},
      {"wide -0.00001 keeps its sign", printWideAngle, -0.00001, "-  0°00.0'|", ""},
      {"wide 10.9995 carries", printWideAngle, 10.9995, "  11°00.0'|", ""},
      {"narrow 10.9995 carries", printNarrowAngle, 10.9995, " 11°00.0'|", ""},
      {"line -10.9995 carries", printAngleLine, -10.9995, "- 11°00.0'", "|"},
      {"wide 5.99916 just below the carry", printWideAngle, 5.99916, "   5°59.9'|", ""},
      {"narrow 0.165 is 9.9'", printNarrowAngle, 0.165, "  0°09.9'|", ""},
      {"narrow 0.166 is 10.0'", printNarrowAngle, 0.166, "  0°10.0'|", ""},
      {"narrow 1/128 degree is 0.5'", printNarrowAngle, 0.0078125, "  0°00.5'|", ""},
      {"narrow 100.5 widens", printNarrowAngle, 100.5, " %100°30.0'|", ""},
      {"wide 999.5 fills three places", printWideAngle, 999.5, " 999°30.0'|", ""},
      {"wide 1000 widens", printWideAngle, 1000.0, " %1000°00.0'|", ""},
      {"line -150.25", printAngleLine, -150.25, "-150°15.0'", "|"},
  };
  for (const Case& c : cases) {
    const Printed p = printAngle(c.display, c.angle);
    char angle[40];
    std::snprintf(angle, sizeof angle, "%.17g", c.angle);
    EXPECT_EQ(p.row1, c.row1) << c.name << " (angle " << angle << ")";
    EXPECT_EQ(p.row2, c.row2) << c.name << " (angle " << angle << ")";
  }
}

// The degree sign is the code page 437 byte 248 on the screen.
TEST(AngleDisplay, DegreeSignIsCode248) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  printNarrowAngle(console, 23.5);
  EXPECT_EQ(screen.rowBytes(1).substr(0, 9), std::string(" 23") + '\xF8' + "30.0'");
}

// At the end of a row the sign and the degree sign go by the console's
// placement of items, while the degrees and the minutes are template fields
// and simply wrap: a label of 74 characters leaves the form room up to the
// first digit of the minutes.
TEST(AngleDisplay, TemplateFieldsWrapAtTheEndOfARow) {
  const std::string label(74, 'x');
  const Printed p = printAngle(printWideAngle, 12.25, label);
  EXPECT_EQ(p.row1, label + "  12°1");
  EXPECT_EQ(p.row2, "5.0'|");
}

// An angle that is no number never reaches the display; should one come, it
// shows as a number all the same: NaN as zero, an infinity as the largest
// double behind the console's overflow marker.
TEST(AngleDisplay, NonFiniteAnglesStillShowNumbers) {
  EXPECT_EQ(printAngle(printNarrowAngle, std::nan("")).row1, "  0°00.0'|");
  for (double angle : {HUGE_VAL, -HUGE_VAL}) {
    const std::string row = printAngle(printWideAngle, angle).row1;
    EXPECT_EQ(row.find("nan"), std::string::npos) << row;
    EXPECT_EQ(row.find("inf"), std::string::npos) << row;
    EXPECT_EQ(row.substr(0, 2), angle < 0 ? "-%" : " %") << row;
    EXPECT_NE(row.find("°00.0'|"), std::string::npos) << row;
  }
}

}  // namespace
}  // namespace meridex::testing
