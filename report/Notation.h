// The navigator's notation of every subcommand's text: one way to write an
// angle, a latitude, a longitude, a declination, a bearing and a
// correction in minutes, in UTF-8 or, where the locale cannot show it, in
// ASCII. Every text written here reads back as the subcommands' input.
//
//   latitude      41°30.1′N     41 30.1'N
//   longitude     052°14.9′W    052 14.9'W
//   declination   S 23°24.4′    S 23 24.4'
//   angle         30°33.4′      30 33.4'     (a minus sign '-' before a negative one)
//   bearing       039.0°        039.0        (three figures, true)
//   minutes       +1.5′ -3.0′   +1.5' -3.0'  (0.0′ has no sign)
//
// Minutes are rounded to the tenth (a half away from zero) and 60.0′ is
// carried into the degrees; nothing is ever written as -0, nan or inf, and
// a number is never cut to a field's width.
#pragma once

#include <string>
#include <string_view>

#include "nav/Position.h"

namespace meridex::report {

enum class Charset { utf8, ascii };

struct Notation {
  Charset charset = Charset::utf8;

  std::string_view degreeSign() const { return charset == Charset::utf8 ? "\u00b0" : " "; }
  std::string_view minuteSign() const { return charset == Charset::utf8 ? "\u2032" : "'"; }
  // After a bearing or a whole number of degrees.
  std::string_view bearingSign() const { return charset == Charset::utf8 ? "\u00b0" : ""; }
};

// The one minus sign of every text.
inline constexpr std::string_view minusSign = "-";

// An angle as degrees and minutes to 0.1′ ("30°33.4′"), with at least
// `degreeDigits` digits of degrees; a negative angle begins with '-'.
std::string angleText(double degrees, const Notation& notation, int degreeDigits = 1);

// Signed degrees, north positive: "41°30.1′N", "05°00.0′S"; 0°00.0′ has no
// name.
std::string latitudeText(double latitude, const Notation& notation);

// Signed degrees, east positive: "052°14.9′W"; 000°00.0′ and 180°00.0′
// have no name.
std::string longitudeText(double longitude, const Notation& notation);

// Signed degrees, north positive, the name first: "S 23°24.4′".
std::string declinationText(double declination, const Notation& notation);

// "41°30.1′N 052°14.9′W".
std::string positionText(GeoPoint position, const Notation& notation);

// A true bearing or course in three figures with `decimals` places:
// "039.0°", "005°"; a bearing that rounds to 360 is written 000.
std::string bearingText(double degrees, const Notation& notation, int decimals = 1);

// A correction in minutes with its sign: "+1.5′", "-3.0′", "0.0′".
std::string signedMinutesText(double minutes, const Notation& notation, int decimals = 1);

// A magnitude in minutes: "16.2′".
std::string minutesText(double minutes, const Notation& notation, int decimals = 1);

// A number in fixed notation with `decimals` places, whole however wide,
// never "-0" (a value that rounds to zero is written without its sign);
// a value that is not finite is written "?".
std::string numberText(double value, int decimals);

// The same with a '+' before a positive value.
std::string signedNumberText(double value, int decimals);

// The columns a text takes on a terminal: one a character (UTF-8 code
// point); every character meridex writes is one column wide.
std::size_t columnsOf(std::string_view text);

// The text with blanks after it to `columns` columns (not cut when wider).
std::string padRight(std::string_view text, std::size_t columns);

// The text with blanks before it to `columns` columns (not cut when wider).
std::string padLeft(std::string_view text, std::size_t columns);

}  // namespace meridex::report
