// The help screen of the sight-reduction menu: the rules of Ageton's
// method on one screen, then the wait for Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/commands/Help.h"
#include "tests/support/ScreenRows.h"
#include "tests/support/Session.h"

namespace meridex::testing {
namespace {

const std::vector<std::string> kHelpScreen = {
    "",
    " Give K the same name as Dec.",
    "",
    " K~L: Add K and Lat, if contrary name.",
    "   Subtract smaller from larger, if same name.",
    "",
    " If t > 90° then take K from bottom of table (90°-180°).",
    "",
    " Take Z from bottom of table (90°-180°) except when K is same name as Lat",
    "   and greater than Lat, then take Z from top of table (0°-90°).",
    "",
    " If Lat = N and t = E then Zn = Z",
    " If Lat = N and t = W then Zn = 360°-Z",
    " If Lat = S and t = E then Zn = 180°-Z",
    " If Lat = S and t = W then Zn = 180°+Z",
    "   Lat > 0° is N,  t > 0° is W",
    "   Lat < 0° is S,  t < 0° is E",
    "",
    " K and T angles within 8° of 90° cause inaccurate Hc, interpolate B(R)",
    "",
    " If A(Z) is negative when Z is near 90°, then interpolate B(Hc), or use zero",
    "",
    " Hc is below horizon if K~Lat > 90°",
    "",
    "PRESS ENTER TO CONTINUE ?",
};

TEST(Help, ShowsTheRulesAndWaitsForEnter) {
  Session s;
  EXPECT_FALSE(s.runCommand([](Console& console, ProgramState&) { showHelp(console); }));
  EXPECT_EQ(s.text(), expectedScreen(kHelpScreen));
  // The degree signs are the single code-page-437 character 248.
  EXPECT_EQ(s.screen.rowBytes(23).substr(0, 36), " Hc is below horizon if K~Lat > 90\xF8 ");
}

TEST(Help, KeysTypedAheadAreDroppedAndEnterReturns) {
  Session s;
  s.terminal.typeAfter(0, "x");
  s.terminal.typeLine("");
  EXPECT_TRUE(s.runCommand([](Console& console, ProgramState&) { showHelp(console); }));
  // The Enter ended the prompt's line on the last row: the screen moved up
  // one row, and the prompt shows no "x".
  EXPECT_EQ(s.row(24), "PRESS ENTER TO CONTINUE ?");
  EXPECT_EQ(s.row(1), kHelpScreen[1]);
}

}  // namespace
}  // namespace meridex::testing
