#include "sight/WorkedExamples.h"

#include "shell/Entry.h"

namespace meridex {

namespace {

// Minutes of the published problems are held as the double nearest their
// single-precision value (37.7 stands as 37.70000076293945); the entry
// rounds every default to five decimals, so the reduction works 37.7.
constexpr double minutesOf(float minutes) { return static_cast<double>(minutes); }

}  // namespace

// The four worked problems of H.O. 211, third edition: DR latitude,
// declination, DR longitude, GHA and observed altitude.
const std::array<WorkedProblem, 4>& workedProblems() {
  static const std::array<WorkedProblem, 4> problems{{
      {{42, minutesOf(10.5f), "S"},
       {23, minutesOf(7.0f), "S"},
       {68, minutesOf(37.7f), "W"},
       {7, minutesOf(3.9f)},
       {35, minutesOf(57.0f), "+"}},
      {{40, minutesOf(43.0f), "N"},
       {38, minutesOf(42.9f), "N"},
       {68, minutesOf(30.0f), "W"},
       {323, minutesOf(13.0f)},
       {14, minutesOf(36.3f), "+"}},
      {{20, minutesOf(10.0f), "N"},
       {23, minutesOf(21.9f), "S"},
       {163, minutesOf(33.0f), "W"},
       {147, minutesOf(19.6f)},
       {43, minutesOf(36.0f), "+"}},
      {{46, minutesOf(21.0f), "N"},
       {14, minutesOf(56.3f), "N"},
       {51, minutesOf(35.0f), "E"},
       {4, minutesOf(25.9f)},
       {34, minutesOf(3.5f), "+"}},
  }};
  return problems;
}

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
