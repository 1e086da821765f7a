#include "sight/WorkForm.h"

#include <string>

#include "tables/AngleDisplay.h"

namespace meridex {

namespace {

constexpr int rightArrow = 26;
constexpr int leftArrow = 27;
constexpr int degreeSign = 248;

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

// Given:
//   state    the table settings, the interpolation switches and their labels
//   sight    the entered sight, angles in degrees
//   command  1 (intercept and estimated position) or 2 and 3 (verification)
// Notes:
//   The form, its ending and the prompt fill the 25 rows exactly: the
//   prompt does not end its line, so the screen never scrolls.
void workAgetonForm(Console& console, const ProgramState& state, const Sight& sight, int command) {
  printAgetonForm(console, state, sight, command);
  if (command == 1) {
    waitForY(console, "  PRESS 'Y' TO CONTINUE");
  } else {
    console.printText("", endLine);
    waitForY(console, "PRESS 'Y' TO CONTINUE");
  }
}

InterpolationSwitches interpolationSwitches(const ProgramState& state) {
  return {state.interpolateR == 1, state.interpolateHc == 1};
}

// The form and the ending of the command, down to the line before the wait.
void printAgetonForm(Console& console, const ProgramState& state, const Sight& sight, int command) {
  const AgetonSolution solution = solveAgeton(sight, tableSettings(state), interpolationSwitches(state));
  printWorkForm(console, state, sight, solution);
  printFormEnding(console, sight, solution, command);
}

void printFormEnding(Console& console, const Sight& sight, const AgetonSolution& solution, int command) {
  if (command == 1) {
    const LineOfPosition lop = computeLineOfPosition(sight, solution.hc, solution.zn);
    printInterceptLine(console, lop);
    printEstimatedPosition(console, lop);
  } else {
    verifySolution(console, sight);
  }
}

// The eighteen lines of Ageton's work form. Every log is printed with six
// integer places, the point and the decimals of the table setting.
void printWorkForm(Console& console, const ProgramState& state, const Sight& sight,
                   const AgetonSolution& solution) {
  const std::string logTemplate = "######." + state.logDecimalTemplate;

  printLog(console, " A(Dec)=", logTemplate, solution.aDec, endLine);
  printLog(console, "-B(R)  =", logTemplate, solution.bR, stayOnLine);
  console.printText("  Interpolation ");
  console.printText(state.interpolateRLabel, endLine);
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
  console.printText(state.interpolateHcLabel, endLine);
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

void verifySolution(Console& console, const Sight& sight) {
  const Verification check = verifySight(sight);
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

// Every key but Y and y is taken and dropped; nothing is echoed. The wait
// blocks on the keyboard rather than polling it.
void waitForY(Console& console, std::string_view prompt) {
  console.printText(prompt);
  for (;;) {
    const std::string key = console.waitKey();
    if (key == "Y" || key == "y") return;
  }
}

}  // namespace meridex
