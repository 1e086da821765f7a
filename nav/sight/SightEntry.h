// A sight built from its entered parts: the degrees, minutes and name of
// each angle as typed, combined as the console combines them. The one
// builder for the console program, the subcommands, the accuracy study and
// the tests. Pure functions; degrees.
#pragma once

#include <string>

#include "nav/sight/Sight.h"

namespace meridex {

// An angle as the user enters it. The numbers hold what was entered; the
// name is "N"/"S", "W"/"E" or "+"/"-".
struct SignedAngle {
  double degrees = 0;
  double minutes = 0;
  std::string name;
};

// The same without a name, for the GHA and the LHA.
struct AngleDM {
  double degrees = 0;
  double minutes = 0;
};

// The three ways a sight is reduced: by intercept from Ho, GHA and the DR
// longitude; from the meridian angle t; from the local hour angle.
enum class SightKind { intercept = 1, meridianAngle = 2, localHourAngle = 3 };

// |degrees + minutes / 60|: the magnitude of an entered angle.
double angleFromEntry(double degrees, double minutes);
// "n" -> "N", "s" -> "S", "w" -> "W", "e" -> "E"; any other text as typed.
std::string mapNameLetter(const std::string& name);

struct HourAngles {
  double localHourAngle = 0;
  double t = 0;
  std::string tName;
};
// By intercept: LHA = GHA + lon (west negative), one reduction by 360, t and its name.
HourAngles hourAnglesFromGha(double greenwichHourAngle, double lon);
// From the LHA: t and its name (no reduction).
HourAngles hourAnglesFromLha(double localHourAngle);
// From t: the LHA from t and its name, "W" or "E".
HourAngles hourAnglesFromMeridianAngle(double t, const std::string& tName);

// The sight by intercept. Ho is negative only when named "-"; the longitude
// is west negative when named "W" and east for any other name.
Sight interceptSight(const SignedAngle& latitude, const SignedAngle& declination,
                     const SignedAngle& observedAltitude, const AngleDM& gha, const SignedAngle& longitude);
// The sight from the meridian angle t and its name.
Sight meridianAngleSight(const SignedAngle& latitude, const SignedAngle& declination,
                         const SignedAngle& meridianAngle);
// The sight from the local hour angle.
Sight localHourAngleSight(const SignedAngle& latitude, const SignedAngle& declination, const AngleDM& lha);

}  // namespace meridex
