#include "sight/ObservationEntry.h"

#include <cmath>
#include <limits>

#include "shell/Entry.h"
#include "sight/WorkForm.h"
#include "tables/AngleDisplay.h"

namespace meridex {

namespace {

// An angle summed from entries near the largest double can leave its range:
// it is then taken as the largest double of its sign, so that every angle
// of a reduction is a number.
double withinDoubleRange(double angle) {
  constexpr double largest = std::numeric_limits<double>::max();
  if (angle > largest) return largest;
  if (angle < -largest) return -largest;
  return angle;
}

}  // namespace

// The magnitude of an entered angle.
//
// Given:
//   degrees, minutes   the two numbers as typed (minutes need not be below
//                      60, degrees need not be whole or positive)
// Returned:
//   |degrees + minutes / 60| in decimal degrees
// Notes:
//   1) The sign of an angle never comes from its numbers, only from its name.
//   2) A sum beyond the largest double is the largest double.
double angleFromEntry(double degrees, double minutes) {
  return withinDoubleRange(std::fabs(degrees + minutes / 60));
}

std::string mapNameLetter(const std::string& name) {
  if (name == "n") return "N";
  if (name == "s") return "S";
  if (name == "w") return "W";
  if (name == "e") return "E";
  return name;
}

// The local hour angle and the meridian angle of command 1.
//
// Given:
//   greenwichHourAngle   GHA in degrees (not reduced: entries above 360 stand)
//   lon                  DR longitude in degrees, west negative
// Returned:
//   localHourAngle       GHA + lon, brought back by one turn at most
//   t, tName             the meridian angle and the side of the meridian the
//                        body lies on: "E" when LHA is above 180, else "W"
// Notes:
//   Both reductions are strict and made once: 360 and 0 stay, and an LHA
//   that is still beyond 360 after one turn gives a negative t named "E".
//   A sum beyond the largest double is the largest double.
HourAngles hourAnglesFromGha(double greenwichHourAngle, double lon) {
  double lha = withinDoubleRange(greenwichHourAngle + lon);
  if (lha > 360) lha -= 360;
  if (lha < 0) lha += 360;
  return hourAnglesFromLha(lha);
}

// The meridian angle from a local hour angle, which is kept as given.
HourAngles hourAnglesFromLha(double localHourAngle) {
  HourAngles h;
  h.localHourAngle = localHourAngle;
  if (localHourAngle > 180) {
    h.t = 360 - localHourAngle;
    h.tName = "E";
  } else {
    // An LHA of exactly 180 is taken as west.
    h.t = localHourAngle;
    h.tName = "W";
  }
  return h;
}

// The local hour angle of command 2 from the meridian angle and its name.
//
// Given:
//   t       meridian angle in degrees, 0 to 180
//   tName   "W" or "E"
// Returned:
//   localHourAngle   t west of the meridian, 360 - t east of it
HourAngles hourAnglesFromMeridianAngle(double t, const std::string& tName) {
  HourAngles h;
  h.t = t;
  h.tName = tName;
  h.localHourAngle = tName == "W" ? t : 360 - t;
  return h;
}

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

// A latitude or a declination for commands 2 and 3: the group is asked
// again, after a beep, until its name is N or S.
void askCheckedNorthSouth(Console& console, SignedAngle& angle, std::string_view degreesQuestion,
                          std::string_view minutesQuestion, std::string_view nameQuestion) {
  for (;;) {
    console.printText("", endLine);
    askSignedAngle(console, angle, degreesQuestion, minutesQuestion, nameQuestion);
    if (isNorthOrSouth(angle.name)) return;
    console.beep();
  }
}

enum class HourAngleEntry { meridianAngle, localHourAngle };

void sightReductionWithHourAngle(Console& console, ProgramState& state, HourAngleEntry entry, int command) {
  console.printText("", endLine);
  console.printText("K and T angles within 8 deg of 90 deg cause inaccurate Hc, interpolate B(R)", endLine);

  Sight sight;
  askCheckedNorthSouth(console, state.latitude, "ENTER LATITUDE (DEG) ", "ENTER LATITUDE (MIN) ",
                       "ENTER LATITUDE SIGN (N/S) ");
  sight.lat = angleFromEntry(state.latitude.degrees, state.latitude.minutes);
  sight.latName = state.latitude.name;

  askCheckedNorthSouth(console, state.declination, "ENTER DECLINATION (DEG) ", "ENTER DECLINATION (MIN) ",
                       "ENTER DECLINATION SIGN (N/S) ");
  sight.dec = angleFromEntry(state.declination.degrees, state.declination.minutes);
  sight.decName = state.declination.name;

  if (entry == HourAngleEntry::meridianAngle) {
    SignedAngle& t = state.meridianAngle;
    for (;;) {
      console.printText("", endLine);
      askNumber(console, "ENTER T (DEG) ", t.degrees);
      askNumber(console, "ENTER T (MIN) ", t.minutes);
      askText(console, "ENTER T SIGN (W/E) ", t.name);
      sight.t = angleFromEntry(t.degrees, t.minutes);
      // A meridian angle beyond 180 is asked again without a word; its name
      // stays as it was typed.
      if (sight.t > 180) continue;
      t.name = mapNameLetter(t.name);
      if (isWestOrEast(t.name)) break;
      console.beep();
    }
    const HourAngles h = hourAnglesFromMeridianAngle(sight.t, t.name);
    sight.localHourAngle = h.localHourAngle;
    sight.tName = h.tName;
  } else {
    console.printText("", endLine);
    askNumber(console, "ENTER LHA (DEG) ", state.lha.degrees);
    askNumber(console, "ENTER LHA (MIN) ", state.lha.minutes);
    const HourAngles h = hourAnglesFromLha(angleFromEntry(state.lha.degrees, state.lha.minutes));
    sight.localHourAngle = h.localHourAngle;
    sight.t = h.t;
    sight.tName = h.tName;
    state.meridianAngle.name = h.tName;
  }

  console.clearScreen();
  printEchoLines(console, sight, command);
  workAgetonForm(console, state, sight, command);
}

}  // namespace

void lopSightReduction(Console& console, ProgramState& state) {
  Sight sight;

  console.printText("", endLine);
  askSignedAngle(console, state.latitude, "ENTER DR LATITUDE (DEG) ", "ENTER DR LATITUDE (MIN) ",
                 "ENTER DR LATITUDE SIGN (N/S) ");
  sight.lat = angleFromEntry(state.latitude.degrees, state.latitude.minutes);
  sight.latName = state.latitude.name;

  console.printText("", endLine);
  askSignedAngle(console, state.declination, "ENTER DECLINATION (DEG) ", "ENTER DECLINATION (MIN) ",
                 "ENTER DECLINATION SIGN (N/S) ");
  sight.dec = angleFromEntry(state.declination.degrees, state.declination.minutes);
  sight.decName = state.declination.name;

  console.printText("", endLine);
  askNumber(console, "ENTER Ho (DEG) ", state.observedAltitude.degrees);
  askNumber(console, "ENTER Ho (MIN) ", state.observedAltitude.minutes);
  askText(console, "ENTER Ho SIGN (+/-) ", state.observedAltitude.name);
  // Only "-" makes the altitude negative; any other name counts as "+".
  sight.ho = angleFromEntry(state.observedAltitude.degrees, state.observedAltitude.minutes);
  if (state.observedAltitude.name == "-") sight.ho = -sight.ho;

  // With a DR longitude of 0 the GHA entered is the LHA itself.
  console.printText("", endLine);
  console.printText(" (IF DR LONGITUDE IS 0, THEN LHA CAN BE ENTERED)", endLine);
  askNumber(console, "ENTER GHA (DEG) ", state.gha.degrees);
  askNumber(console, "ENTER GHA (MIN) ", state.gha.minutes);
  sight.greenwichHourAngle = angleFromEntry(state.gha.degrees, state.gha.minutes);

  console.printText("", endLine);
  askSignedAngle(console, state.longitude, "ENTER DR LONGITUDE (DEG) ", "ENTER DR LONGITUDE (MIN) ",
                 "ENTER DR LONGITUDE SIGN (W/E) ");
  // West is negative; any name other than "W" counts as east.
  sight.lon = angleFromEntry(state.longitude.degrees, state.longitude.minutes);
  sight.lonName = state.longitude.name;
  if (sight.lonName == "W") sight.lon = -sight.lon;

  const HourAngles h = hourAnglesFromGha(sight.greenwichHourAngle, sight.lon);
  sight.localHourAngle = h.localHourAngle;
  sight.t = h.t;
  sight.tName = h.tName;
  state.meridianAngle.name = h.tName;

  console.clearScreen();
  printEchoLines(console, sight, 1);
  workAgetonForm(console, state, sight, 1);
}

// The entered data above the work form: three lines for command 1 (the
// longitude and Ho signed, the t line always with its "N"), two for
// commands 2 and 3; then an empty line.
void printEchoLines(Console& console, const Sight& sight, int command) {
  if (command == 1) {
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

void sightReductionUsingT(Console& console, ProgramState& state) {
  sightReductionWithHourAngle(console, state, HourAngleEntry::meridianAngle, 2);
}

void sightReductionUsingLha(Console& console, ProgramState& state) {
  sightReductionWithHourAngle(console, state, HourAngleEntry::localHourAngle, 3);
}

}  // namespace meridex
