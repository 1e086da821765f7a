#include "program/commands/Help.h"

#include <string>

#include "console/Glyphs.h"
#include "program/shell/Entry.h"

namespace meridex {

// The rules of working Ageton's method with the printed table: naming K,
// forming K~L, top or bottom of the table for K and Z, Zn from Z, the
// signs of the names, and three warnings. Fixed text, one screen.
void showHelp(Console& console) {
  const std::string deg = Console::charText(glyphs::degreeSign);
  console.clearScreen();
  const std::string lines[] = {
      "",
      " Give K the same name as Dec.",
      "",
      " K~L: Add K and Lat, if contrary name.",
      "   Subtract smaller from larger, if same name.",
      "",
      " If t > 90" + deg + " then take K from bottom of table (90" + deg + "-180" + deg + ").",
      "",
      " Take Z from bottom of table (90" + deg + "-180" + deg + ") except when K is same name as Lat",
      "   and greater than Lat, then take Z from top of table (0" + deg + "-90" + deg + ").",
      "",
      " If Lat = N and t = E then Zn = Z",
      " If Lat = N and t = W then Zn = 360" + deg + "-Z",
      " If Lat = S and t = E then Zn = 180" + deg + "-Z",
      " If Lat = S and t = W then Zn = 180" + deg + "+Z",
      "   Lat > 0" + deg + " is N,  t > 0" + deg + " is W",
      "   Lat < 0" + deg + " is S,  t < 0" + deg + " is E",
      "",
      " K and T angles within 8" + deg + " of 90" + deg + " cause inaccurate Hc, interpolate B(R)",
      "",
      " If A(Z) is negative when Z is near 90" + deg + ", then interpolate B(Hc), or use zero",
      "",
      " Hc is below horizon if K~Lat > 90" + deg,
      "",
  };
  for (const std::string& line : lines) console.printText(line, endLine);
  waitForEnter(console);
}

}  // namespace meridex
