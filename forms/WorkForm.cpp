#include "forms/WorkForm.h"

#include <string>

#include "console/Glyphs.h"
#include "forms/AngleDisplay.h"
#include "forms/SettingTexts.h"

namespace meridex {

namespace {

using glyphs::degreeSign;
using glyphs::leftArrow;
using glyphs::rightArrow;

const char* const rule = "       -----------";

// One log of the form: its label, then the log in the form's template.
void printLog(Console& console, std::string_view label, const std::string& logTemplate, double log,
              bool endsLine) {
  console.printText(label);
  console.printWithTemplate(logTemplate, log, endsLine);
}

// The pointer from a log to the angle it gives (or takes) and the angle's
// label, at the form's two columns.
void printPointer(Console& console, int arrow, std::string_view label) {
  console.tabTo(23);
  console.printText(Console::charText(arrow));
  console.tabTo(28);
  console.printText(label);
}

}  // namespace

// The entered data above the work form: three lines for a sight by intercept (the
// longitude and Ho signed, the t line always with its "N"), two for
// a sight from t or the LHA; then an empty line.
void printEchoLines(Console& console, const Sight& sight, SightKind kind) {
  if (kind == SightKind::intercept) {
    console.printText("Lat = ");
    printNarrowAngle(console, sight.lat);
    console.printText(sight.latName);
    console.tabTo(25);
    console.printText("Lon =");
    printWideAngle(console, sight.lon);
    console.printText(sight.lonName, endLine);

    console.printText("Dec = ");
    printNarrowAngle(console, sight.dec);
    console.printText(sight.decName);
    console.tabTo(25);
    console.printText("Ho  = ");
    printNarrowAngle(console, sight.ho);
    console.lineEnd();

    console.printText("GHA =");
    printWideAngle(console, sight.greenwichHourAngle);
    console.printText("W");
    console.tabTo(25);
    console.printText("LHA =");
    printWideAngle(console, sight.localHourAngle);
    console.printText("W");
    console.tabTo(49);
    console.printText("t  = ");
    console.printText("N");
    printWideAngle(console, sight.t);
    console.printText(sight.tName, endLine);
  } else {
    console.printText("LAT= ");
    printWideAngle(console, sight.lat);
    console.printText(sight.latName);
    console.printText(",  DEC= ");
    printWideAngle(console, sight.dec);
    console.printText(sight.decName, endLine);
    console.printText("LHA= ");
    printWideAngle(console, sight.localHourAngle);
    console.printText("W");
    console.printText(",  T  = ");
    printWideAngle(console, sight.t);
    console.printText(sight.tName, endLine);
  }
  console.printText("", endLine);
}

// The form and the ending of its kind, down to the line before the wait.
//
// Notes:
//   The form, its ending and the console's prompt after it fill the 25 rows
//   exactly: the prompt does not end its line, so the screen never scrolls.
void printAgetonForm(Console& console, const TableSettings& settings, InterpolationSwitches interpolate,
                     const Reduction& reduction) {
  printWorkForm(console, settings, interpolate, reduction.sight, reduction.solution);
  printFormEnding(console, reduction);
}

void printFormEnding(Console& console, const Reduction& reduction) {
  if (reduction.kind == SightKind::intercept) {
    printInterceptLine(console, reduction.lineOfPosition);
    printEstimatedPosition(console, reduction.lineOfPosition);
  } else {
    printVerification(console, reduction.check);
  }
}

// The eighteen lines of Ageton's work form. Every log is printed with six
// integer places, the point and the decimals of the table setting.
void printWorkForm(Console& console, const TableSettings& settings, InterpolationSwitches interpolate,
                   const Sight& sight, const AgetonSolution& solution) {
  const std::string logTemplate = "######." + logDecimalTemplate(settings.maxDecimalPlaces);

  printLog(console, " A(Dec)=", logTemplate, solution.aDec, endLine);
  printLog(console, "-B(R)  =", logTemplate, solution.bR, stayOnLine);
  console.printText("  Interpolation ");
  console.printText(switchLabel(interpolate.r), endLine);
  console.printText(rule, endLine);

  printLog(console, " A(K)  =", logTemplate, solution.aK, stayOnLine);
  printPointer(console, rightArrow, "K  =");
  printWideAngle(console, solution.k);
  console.printText(solution.kName, endLine);
  console.tabTo(26);
  console.printText("+-Lat=");
  printWideAngle(console, sight.lat);
  console.printText(sight.latName, endLine);
  console.tabTo(28);
  console.printText("   -------------", endLine);

  printLog(console, " B(K~L)=", logTemplate, solution.bKL, stayOnLine);
  printPointer(console, leftArrow, "K~L=");
  printWideAngle(console, solution.kl);
  console.lineEnd();
  printLog(console, "+B(R)  =", logTemplate, solution.bR, endLine);
  console.printText(rule, endLine);

  printLog(console, " A(Hc) =", logTemplate, solution.aHc, stayOnLine);
  printPointer(console, rightArrow, "Hc =");
  // K~L above 90 puts the body below the horizon.
  console.printText(solution.hcBelow ? "-" : "+");
  printNarrowAngle(console, solution.hc);
  console.lineEnd();
  console.printText("", endLine);

  printLog(console, " A(t)  =", logTemplate, solution.aT, endLine);
  printLog(console, "+B(Dec)=", logTemplate, solution.bDec, endLine);
  console.printText(rule, endLine);
  printLog(console, " A(R)  =", logTemplate, solution.aR, endLine);
  printLog(console, "-B(Hc) =", logTemplate, solution.bHc, stayOnLine);
  console.printText("  Interpolation ");
  console.printText(switchLabel(interpolate.hc), endLine);
  console.printText(rule, endLine);

  printLog(console, " A(Z)  =", logTemplate, solution.aZ, stayOnLine);
  printPointer(console, rightArrow, "Z = ");
  console.printText(sight.latName == "S" ? "S" : "N");
  console.printWithTemplate("####.#", solution.z);
  console.printText(Console::charText(degreeSign));
  console.printText(" ");
  // The side of the meridian after Z follows the LHA; Zn above follows the
  // name of t. They part only for a T of 180 named E.
  console.printText(sight.localHourAngle > 180 ? "E" : "W");
  console.printText(",");
  console.tabTo(45);
  console.printText("Zn =");
  console.printWithTemplate("####.#", solution.zn);
  console.printText(Console::charText(degreeSign));
  console.printText(" T", endLine);
}

// The intercept in nautical miles, printed as Hc - Ho: negative toward.
void printInterceptLine(Console& console, const LineOfPosition& lop) {
  console.printText("Intercept =");
  console.printWithTemplate("####.#", lop.intercept * 60);
  console.printText(" NM ");
  console.printText(lop.toward ? "Toward, Ho>Hc," : "Away, Ho<Hc,");
  console.printText(" Plot LOP from DR Lat and DR Lon", endLine);
}

// The estimated position, signed and named, and the difference in nautical
// miles between Ho and the altitude worked at the EP.
void printEstimatedPosition(Console& console, const LineOfPosition& lop) {
  console.printText("LOP EP: Lat = ");
  printNarrowAngle(console, lop.epLatitude);
  console.printText(" ");
  console.printText(lop.epLatName);
  console.printText(",  Lon =");
  printWideAngle(console, lop.epLongitude);
  console.printText(" ");
  console.printText(lop.epLonName);
  console.printText(",  LOP to body error =");
  console.printWithTemplate("###.#", lop.lopError * 60);
  console.printText(" NM", endLine);
}

void printVerification(Console& console, const Verification& check) {
  console.printText("", endLine);
  console.printText(" Verify: Hc = ");
  printNarrowAngle(console, check.hc);
  console.printText(",  Z = ");
  console.printWithTemplate("###.#", check.z);
  console.printText(Console::charText(degreeSign));
  console.printText(",  Zn = ");
  console.printWithTemplate("###.#", check.zn);
  console.printText(Console::charText(degreeSign), endLine);
}

}  // namespace meridex
