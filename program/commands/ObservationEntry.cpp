#include "program/commands/ObservationEntry.h"

#include "forms/WorkForm.h"
#include "nav/sight/Reduction.h"
#include "nav/sight/SightEntry.h"
#include "program/shell/Entry.h"

namespace meridex {

namespace {

void askNumber(Console& console, std::string_view question, double& field) {
  console.printText(question);
  inputNumber(console, field);
}

void askText(Console& console, std::string_view question, std::string& field) {
  console.printText(question);
  inputText(console, field);
}

// Degrees, minutes and name of one angle, each prompt on its own line; the
// one-letter lower-case names are replaced in the field.
void askSignedAngle(Console& console, SignedAngle& angle, std::string_view degreesQuestion,
                    std::string_view minutesQuestion, std::string_view nameQuestion) {
  askNumber(console, degreesQuestion, angle.degrees);
  askNumber(console, minutesQuestion, angle.minutes);
  askText(console, nameQuestion, angle.name);
  angle.name = mapNameLetter(angle.name);
}

bool isNorthOrSouth(const std::string& name) { return name == "N" || name == "S"; }
bool isWestOrEast(const std::string& name) { return name == "W" || name == "E"; }
bool isPlusOrMinus(const std::string& name) { return name == "+" || name == "-"; }

// One angle's group (after a blank line) asked again, after a beep, until
// its name is one of the two the angle takes.
void askCheckedAngle(Console& console, SignedAngle& angle, std::string_view degreesQuestion,
                     std::string_view minutesQuestion, std::string_view nameQuestion,
                     bool (*named)(const std::string&)) {
  for (;;) {
    console.printText("", endLine);
    askSignedAngle(console, angle, degreesQuestion, minutesQuestion, nameQuestion);
    if (named(angle.name)) return;
    console.beep();
  }
}

// A latitude or a declination: the group is asked again until its name is
// N or S.
void askCheckedNorthSouth(Console& console, SignedAngle& angle, std::string_view degreesQuestion,
                          std::string_view minutesQuestion, std::string_view nameQuestion) {
  askCheckedAngle(console, angle, degreesQuestion, minutesQuestion, nameQuestion, isNorthOrSouth);
}

// Solves, prints the eighteen lines and the ending of the kind, and waits
// for Y. The form, its ending and the prompt fill the 25 rows exactly: the
// prompt does not end its line, so the screen never scrolls.
void workAgetonForm(Console& console, const ProgramState& state, const Sight& sight, SightKind kind) {
  printEchoLines(console, sight, kind);
  printAgetonForm(console, state.setup.table, state.setup.interpolate,
                  reduceSight(sight, kind, state.setup.table, state.setup.interpolate));
  if (kind == SightKind::intercept) {
    waitForY(console, "  PRESS 'Y' TO CONTINUE");
  } else {
    console.printText("", endLine);
    waitForY(console, "PRESS 'Y' TO CONTINUE");
  }
}

enum class HourAngleEntry { meridianAngle, localHourAngle };

void sightReductionWithHourAngle(Console& console, ProgramState& state, HourAngleEntry entry) {
  console.printText("", endLine);
  console.printText("K and T angles within 8 deg of 90 deg cause inaccurate Hc, interpolate B(R)", endLine);

  askCheckedNorthSouth(console, state.latitude, "ENTER LATITUDE (DEG) ", "ENTER LATITUDE (MIN) ",
                       "ENTER LATITUDE SIGN (N/S) ");
  askCheckedNorthSouth(console, state.declination, "ENTER DECLINATION (DEG) ", "ENTER DECLINATION (MIN) ",
                       "ENTER DECLINATION SIGN (N/S) ");

  Sight sight;
  SightKind kind = SightKind::meridianAngle;
  if (entry == HourAngleEntry::meridianAngle) {
    SignedAngle& t = state.meridianAngle;
    for (;;) {
      console.printText("", endLine);
      askNumber(console, "ENTER T (DEG) ", t.degrees);
      askNumber(console, "ENTER T (MIN) ", t.minutes);
      askText(console, "ENTER T SIGN (W/E) ", t.name);
      // A meridian angle beyond 180 is asked again without a word; its name
      // stays as it was typed.
      if (angleFromEntry(t.degrees, t.minutes) > 180) continue;
      t.name = mapNameLetter(t.name);
      if (isWestOrEast(t.name)) break;
      console.beep();
    }
    sight = meridianAngleSight(state.latitude, state.declination, t);
  } else {
    console.printText("", endLine);
    askNumber(console, "ENTER LHA (DEG) ", state.lha.degrees);
    askNumber(console, "ENTER LHA (MIN) ", state.lha.minutes);
    sight = localHourAngleSight(state.latitude, state.declination, state.lha);
    state.meridianAngle.name = sight.tName;
    kind = SightKind::localHourAngle;
  }

  console.clearScreen();
  workAgetonForm(console, state, sight, kind);
}

}  // namespace

// Each group is asked again, after a beep, until its name is one the angle
// takes (N or S, + or -, W or E), as in commands 2 and 3.
void lopSightReduction(Console& console, ProgramState& state) {
  askCheckedNorthSouth(console, state.latitude, "ENTER DR LATITUDE (DEG) ", "ENTER DR LATITUDE (MIN) ",
                       "ENTER DR LATITUDE SIGN (N/S) ");
  askCheckedNorthSouth(console, state.declination, "ENTER DECLINATION (DEG) ", "ENTER DECLINATION (MIN) ",
                       "ENTER DECLINATION SIGN (N/S) ");
  askCheckedAngle(console, state.observedAltitude, "ENTER Ho (DEG) ", "ENTER Ho (MIN) ", "ENTER Ho SIGN (+/-) ",
                  isPlusOrMinus);

  // With a DR longitude of 0 the GHA entered is the LHA itself.
  console.printText("", endLine);
  console.printText(" (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)", endLine);
  askNumber(console, "ENTER GHA (DEG) ", state.gha.degrees);
  askNumber(console, "ENTER GHA (MIN) ", state.gha.minutes);

  askCheckedAngle(console, state.longitude, "ENTER DR LONGITUDE (DEG) ", "ENTER DR LONGITUDE (MIN) ",
                  "ENTER DR LONGITUDE SIGN (W/E) ", isWestOrEast);

  const Sight sight =
      interceptSight(state.latitude, state.declination, state.observedAltitude, state.gha, state.longitude);
  state.meridianAngle.name = sight.tName;

  console.clearScreen();
  workAgetonForm(console, state, sight, SightKind::intercept);
}

void sightReductionUsingT(Console& console, ProgramState& state) {
  sightReductionWithHourAngle(console, state, HourAngleEntry::meridianAngle);
}

void sightReductionUsingLha(Console& console, ProgramState& state) {
  sightReductionWithHourAngle(console, state, HourAngleEntry::localHourAngle);
}

}  // namespace meridex
