// A whole program run in-process: the scripted terminal, the screen model,
// the console and the program state, driven from start-up or from a command.
#pragma once

#include <functional>
#include <string>

#include "console/Console.h"
#include "program/shell/Menus.h"
#include "program/shell/ProgramState.h"
#include "tests/support/ScriptedTerminal.h"

namespace meridex::testing {

struct Session {
  // The fake clock starts at `clockStart` seconds after midnight.
  explicit Session(double clockStart = 12 * 3600.0) : terminal(clockStart) {}

  Screen screen;
  ScriptedTerminal terminal;
  Console console{screen, terminal};
  ProgramState state = startUpState();
  // How the run ended: the status startUp returned (EXIT), or the status of
  // the SessionEnd that stopped it (ScriptedTerminal::endOfScriptStatus when
  // the script ran out).
  int exitStatus = 0;
  bool exited = false;  // true when the program returned through EXIT

  // Runs the program from start-up until EXIT or the end of the script.
  void runProgram() {
    try {
      exitStatus = startUp(console, state);
      exited = true;
    } catch (const SessionEnd& end) {
      exitStatus = end.exitStatus;
    }
  }

  // Runs one command on a cleared screen (as a menu would start it) until it
  // returns or the script ends. Returns true when the command returned.
  bool runCommand(const std::function<void(Console&, ProgramState&)>& command) {
    console.resetTextWindow();
    console.clearScreen();
    try {
      command(console, state);
      return true;
    } catch (const SessionEnd& end) {
      exitStatus = end.exitStatus;
      return false;
    }
  }

  // Row `row` (1-based) as a reader sees it, trailing blanks removed.
  std::string row(int r) const { return screen.rowText(r); }
  // All 25 rows joined by '\n'.
  std::string text() const { return screen.text(); }
};

}  // namespace meridex::testing
