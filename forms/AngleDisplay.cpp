#include "forms/AngleDisplay.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "console/Glyphs.h"

namespace meridex {

namespace {

constexpr int degreeSign = glyphs::degreeSign;

// Minutes from this on have two places before the point; below it they get
// a literal leading zero. The constant is the single-precision 9.95; as the
// minutes are whole tenths it only parts 9.9 from 10.0.
constexpr double twoPlaceMinutesFrom = static_cast<double>(9.95f);

// One angle as sign, degrees, degree sign, minutes to a tenth and minute mark.
//
// Given:
//   angle            decimal degrees, of either sign and any size
//   degreeTemplate   "###" or "##": the whole degrees, right-aligned
//
// Notes:
//   1) The sign is "-" for an angle below zero and a blank otherwise (zero
//      and negative zero included), so a negative angle that rounds to no
//      minutes still shows its "-".
//   2) The minutes are the fraction of the degree rounded half up to a
//      tenth of a minute; 60.0 carries into the degrees as 00.0.
//   3) Degrees too wide for their field are shown after the console's "%"
//      marker and widen the form.
//   4) The sign and the degree sign are printed as items, the degrees and
//      minutes with their templates; nothing is printed after the "'".
//   5) No caller passes an angle that is not a number; should one come, an
//      infinity is shown as the largest double and NaN as 0, never as text
//      that is no angle.
void printAngle(Console& console, double angle, std::string_view degreeTemplate) {
  if (std::isnan(angle)) angle = 0;
  if (std::isinf(angle)) angle = std::copysign(std::numeric_limits<double>::max(), angle);
  console.printText(angle < 0 ? "-" : " ");
  double d = std::fabs(angle);
  double m = std::floor((d - std::floor(d)) * 600 + 0.5) / 10;
  if (m >= 60) {
    m = 0;
    d = d + 1;
  }
  console.printWithTemplate(degreeTemplate, std::floor(d));
  console.printText(Console::charText(degreeSign));
  console.printWithTemplate(m >= twoPlaceMinutesFrom ? "##.#" : "0#.#", m);
  console.printText("'");
}

}  // namespace

void printAngleLine(Console& console, double angle) {
  printAngle(console, angle, "###");
  console.lineEnd();
}

void printWideAngle(Console& console, double angle) { printAngle(console, angle, "###"); }

void printNarrowAngle(Console& console, double angle) { printAngle(console, angle, "##"); }

}  // namespace meridex
