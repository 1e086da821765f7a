#include "program/commands/WorkedExamples.h"

#include "program/shell/Entry.h"

namespace meridex {

// Writes the problem's values into the fields command 1 asks for; the
// meridian angle and the LHA are left as they are.
void loadProblem(ProgramState& state, int problem) {
  if (problem < 1 || problem > 4) return;
  const WorkedProblem& p = workedProblems()[static_cast<std::size_t>(problem - 1)];
  state.latitude = p.latitude;
  state.declination = p.declination;
  state.longitude = p.longitude;
  state.gha = p.gha;
  state.observedAltitude = p.observedAltitude;
}

// The examples menu: a choice below 1 or above 4 shows the menu again with
// that choice as its default.
void loadWorkedExample(Console& console, ProgramState& state) {
  for (;;) {
    console.clearScreen();
    console.printLines({
        " EXAMPLES FROM HO-211, 3rd EDITION",
        "",
        " 1 = PROBLEM 1",
        " 2 = PROBLEM 2",
        " 3 = PROBLEM 3",
        " 4 = PROBLEM 4",
        "",
    });
    console.printText("ENTER CHOICE");
    inputNumber(console, state.examplesChoice);
    if (state.examplesChoice < 1 || state.examplesChoice > 4) continue;
    loadProblem(state, chooseByNumber(state.examplesChoice));
    console.clearScreen();
    return;
  }
}

}  // namespace meridex
