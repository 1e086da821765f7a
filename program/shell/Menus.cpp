/*
 * Runs the program as loops of numbered menus. startUp fills the state and enters the main menu,
 * which calls the two submenus; a submenu comes back to it by a plain return. A pass prints the
 * menu, reads a number into the choice field kept in ProgramState and dispatches on its rounded
 * value. The submenus print the current settings in their own lines and are drawn again after a
 * command, so a changed setting shows on the next pass.
 */
#include "program/shell/Menus.h"

#include "Version.h"

#include "program/shell/Entry.h"
#include "program/commands/Help.h"
#include "program/commands/ObservationEntry.h"
#include "program/commands/WorkedExamples.h"
#include "program/commands/TableCommands.h"
#include "program/commands/TablePages.h"
#include "forms/SettingTexts.h"

namespace meridex {

namespace {

// "ENTER CHOICE " with the menu's last number as the default, then a cleared
// screen. Returns the number that stood before the entry, which a return
// entry puts back.
double askForChoice(Console& console, double& choice) {
  console.printText("ENTER CHOICE ");
  // The copy is taken first because inputNumber overwrites choice in place, and even an empty
  // entry leaves it rounded to five decimals.
  const double before = choice;
  inputNumber(console, choice);
  console.clearScreen();
  return before;
}

}  // namespace

// Replaces whatever the caller's state held, so values set before this call are lost.
int startUp(Console& console, ProgramState& state) {
  state = startUpState();
  console.resetTextWindow();
  console.clearScreen();
  console.printLines({
      "",
      " MERIDEX v" MERIDEX_VERSION,
      " 22 October 2004",
      "",
  });
  mainMenu(console, state);
  return 0;
}

void mainMenu(Console& console, ProgramState& state) {
  for (;;) {
    console.printLines({
        "",
        " 1 = HO-211 TABLE",
        " 2 = SIGHT REDUCTION",
        " 3 = EXIT",
        "",
    });
    // The earlier number is dropped here: no item of this menu puts it back, so after a submenu
    // the same choice is offered again.
    askForChoice(console, state.mainChoice);
    switch (chooseByNumber(state.mainChoice)) {
      case 1:
        tableMenu(console, state);
        break;
      case 2:
        sightReductionMenu(console, state);
        break;
      case 3:
        // EXIT: the screen was cleared above and is left so.
        return;
      default:
        console.clearScreen();
        break;
    }
  }
}

void tableMenu(Console& console, ProgramState& state) {
  for (;;) {
    console.printLines({
        "",
        "  1 = HO-211 TABLE, THIRD EDITION",
        "  2 = TABLE ANGLE IN, A & B LOG OUT",
        "  3 = TABLE A LOG IN, ANGLE OUT",
        "  4 = TABLE B LOG IN, ANGLE OUT",
        "  5 = TABLE A LOG IN, B LOG & ANGLE OUT",
        "  6 = HO-211 TABLE, CHANGABLE WITH MENU 7 TO 9",
    });
    console.printText("  7 = CHANGE TABLE LOG SIGNIFICANT PLACES (");
    console.printNumber(state.setup.table.significantPlaces);
    console.printText(")", endLine);
    console.printText("  8 = CHANGE TABLE LOG MAX DECIMAL PLACES (");
    console.printText(maxDecimalLabel(state.setup.table.maxDecimalPlaces));
    console.printText(" )", endLine);
    console.printText("  9 = CHANGE TABLE ANGLE INCREMENT (");
    console.printNumber(state.setup.angleIncrementMinutes);
    console.printLines({
        "MINUTES )",
        " 10 = RETURN TO MAIN MENU",
        "",
    });
    // The number is kept because an entry of 10 has by then replaced tableChoice. After a 6 and
    // then a 10 the field goes back to 6, and the next visit offers 6 rather than the way out.
    const double savedTableChoice = askForChoice(console, state.tableChoice);
    // Entries are rounded with halves to even: 2.4 and 2.5 both run command 2, and 9.5 leaves the
    // menu. A number that rounds to none of the cases just redraws the menu.
    switch (chooseByNumber(state.tableChoice)) {
      case 1: thirdEditionPage(console, state); break;
      case 2: tableAngleInLogsOut(console, state); break;
      case 3: aLogInAngleOut(console, state); break;
      case 4: bLogInAngleOut(console, state); break;
      case 5: aLogInBLogAndAngleOut(console, state); break;
      case 6: adjustablePage(console, state); break;
      case 7: changeSignificantPlaces(console, state); break;
      case 8: changeMaxDecimalPlaces(console, state); break;
      case 9: changeAngleIncrement(console, state); break;
      case 10:
        // Back to the main menu, offering the last real command next time.
        state.tableChoice = savedTableChoice;
        console.resetTextWindow();
        console.clearScreen();
        return;
      default: break;
    }
    console.resetTextWindow();
    console.clearScreen();
  }
}

// Works as tableMenu does, with sightChoice as its default and the two interpolation switches
// shown in the lines of items 4 and 5.
void sightReductionMenu(Console& console, ProgramState& state) {
  for (;;) {
    console.printLines({
        " 1 = LOP SIGHT REDUCTION BY INTERCEPT",
        " 2 = SIGHT REDUCTION USING T",
        " 3 = SIGHT REDUCTION USING LHA",
    });
    console.printText(" 4 = TOGGLE A(R)  TO B(R)  INTERPOLATION ( ");
    console.printText(switchLabel(state.setup.interpolate.r));
    console.printText(" )", endLine);
    console.printText(" 5 = TOGGLE A(Hc) TO B(Hc) INTERPOLATION ( ");
    console.printText(switchLabel(state.setup.interpolate.hc));
    console.printLines({
        " )",
        " 6 = HELP",
        " 7 = EXAMPLES FROM HO-211",
        " 8 = RETURN TO MAIN MENU",
        "",
    });
    const double savedSightChoice = askForChoice(console, state.sightChoice);
    switch (chooseByNumber(state.sightChoice)) {
      case 1: lopSightReduction(console, state); break;
      case 2: sightReductionUsingT(console, state); break;
      case 3: sightReductionUsingLha(console, state); break;
      // The toggles print nothing themselves; the redrawn menu shows the new position of the
      // switch.
      case 4: toggleInterpolateR(state); break;
      case 5: toggleInterpolateHc(state); break;
      case 6: showHelp(console); break;
      case 7: loadWorkedExample(console, state); break;
      case 8:
        // Puts back the number from before the 8, so that the next visit does not offer the return
        // as its default.
        state.sightChoice = savedSightChoice;
        console.resetTextWindow();
        console.clearScreen();
        return;
      default: break;
    }
    console.resetTextWindow();
    console.clearScreen();
  }
}

void toggleInterpolateR(ProgramState& state) { state.setup.interpolate.r = !state.setup.interpolate.r; }

void toggleInterpolateHc(ProgramState& state) { state.setup.interpolate.hc = !state.setup.interpolate.hc; }

}  // namespace meridex
