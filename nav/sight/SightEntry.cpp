#include "nav/sight/SightEntry.h"

#include <cmath>
#include <limits>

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

// Latitude and declination, magnitudes with their names as entered.
Sight withLatitudeAndDeclination(const SignedAngle& latitude, const SignedAngle& declination) {
  Sight s;
  s.lat = angleFromEntry(latitude.degrees, latitude.minutes);
  s.latName = latitude.name;
  s.dec = angleFromEntry(declination.degrees, declination.minutes);
  s.decName = declination.name;
  return s;
}

void setHourAngles(Sight& s, const HourAngles& h) {
  s.localHourAngle = h.localHourAngle;
  s.t = h.t;
  s.tName = h.tName;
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

// The local hour angle and the meridian angle of a sight by intercept.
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

// The local hour angle from the meridian angle and its name.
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

Sight interceptSight(const SignedAngle& latitude, const SignedAngle& declination,
                     const SignedAngle& observedAltitude, const AngleDM& gha, const SignedAngle& longitude) {
  Sight s = withLatitudeAndDeclination(latitude, declination);
  // Only "-" makes the altitude negative; any other name counts as "+".
  s.ho = angleFromEntry(observedAltitude.degrees, observedAltitude.minutes);
  if (observedAltitude.name == "-") s.ho = -s.ho;
  s.greenwichHourAngle = angleFromEntry(gha.degrees, gha.minutes);
  // West is negative; any name other than "W" counts as east.
  s.lon = angleFromEntry(longitude.degrees, longitude.minutes);
  s.lonName = longitude.name;
  if (s.lonName == "W") s.lon = -s.lon;
  setHourAngles(s, hourAnglesFromGha(s.greenwichHourAngle, s.lon));
  return s;
}

Sight meridianAngleSight(const SignedAngle& latitude, const SignedAngle& declination,
                         const SignedAngle& meridianAngle) {
  Sight s = withLatitudeAndDeclination(latitude, declination);
  setHourAngles(s, hourAnglesFromMeridianAngle(angleFromEntry(meridianAngle.degrees, meridianAngle.minutes),
                                               meridianAngle.name));
  return s;
}

Sight localHourAngleSight(const SignedAngle& latitude, const SignedAngle& declination, const AngleDM& lha) {
  Sight s = withLatitudeAndDeclination(latitude, declination);
  setHourAngles(s, hourAnglesFromLha(angleFromEntry(lha.degrees, lha.minutes)));
  return s;
}

}  // namespace meridex
