// Angles as a navigator writes them on the command line: "30 33 N",
// "30°33'N", "30 33.0 N", "30.55N", "N 30 33", "-30.55". Pure functions.
#pragma once

#include <string>
#include <string_view>

#include "cli/Parsed.h"
#include "nav/sight/SightEntry.h"

namespace meridex::cli {

// What an angle is, which decides its name letters, the meaning of a sign
// and its range.
enum class AngleKind {
  latitude,       // N or S, "-" for S; 0 to 90
  declination,    // N or S, "-" for S; 0 to 90
  longitude,      // W or E, "-" for W; 0 to 180
  meridianAngle,  // W or E, "-" for E (t below 0 is east); 0 to 180
  altitude,       // a sign only, "+" when none; -90 to 90
  hourAngle,      // no name and no sign (GHA, LHA); 0 to 360
};

// Reads one angle of the given kind.
//
// The text is an optional sign or name letter, the degrees (a number, with
// or without a degree sign °), optionally the minutes (a number below 60,
// with or without a minute mark ' or ′, only after whole degrees) and
// optionally a name letter, in either case, blanks anywhere between. A name
// letter is required where it carries meaning (latitude, declination,
// longitude, meridian angle) unless a sign stands for it or the angle is one
// whose name means nothing (0 for a latitude or declination, 0 or 180 for a
// longitude or meridian angle: the name is then the one "+" gives); a sign
// and a name
// letter together, a letter that does not fit the kind, and a magnitude out
// of the kind's range are errors.
//
// Returned: the magnitude as whole degrees and minutes (or decimal degrees
// and 0 minutes, as written) and the name the program's entry would hold:
// "N"/"S", "W"/"E", "+"/"-", or empty for an hour angle; or what was
// expected, in one line, without the option name.
Parsed<SignedAngle> parseAngle(std::string_view text, AngleKind kind);

// The angle in signed degrees: south, west and "-" negative (a zero named
// S or W is a negative zero, so that a reduction keeps its name).
double degreesOf(const SignedAngle& angle);

// An angle option of the kind in signed degrees, or the error line
// "OPTION: what was expected, got ...".
Parsed<double> readAngle(std::string_view option, std::string_view text, AngleKind kind);

// "an angle such as 30 33 N, 30°33'N, 30.55N or -30.55" for the kind.
std::string angleExamples(AngleKind kind);

}  // namespace meridex::cli
