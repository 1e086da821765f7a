/*
 * Formats angles, positions, bearings and plain numbers as text, and measures and pads that text
 * by columns. The angle functions share magnitudeText for the figures and add a sign or a name
 * themselves, while the minutes functions build on numberText. Signs and names are decided after
 * rounding, so a value that prints as zero carries neither. A value that is not finite becomes
 * "?".
 */
#include "report/Notation.h"

#include <cmath>
#include <cstdio>

#include "nav/Angles.h"

namespace meridex::report {

namespace {

// Degrees and tenths of a minute of a magnitude, "30°33.4′", with at least
// `degreeDigits` digits of degrees.
std::string magnitudeText(double magnitude, const Notation& notation, int degreeDigits) {
  // Rounding to tenths happens before the split, so the minutes cannot read 60.0. The tenths count
  // tenths of a minute within the degree: 334 is written 33.4. Callers pass signed values and rely
  // on the sign being dropped here.
  const DegreesAndTenths dt = degreesAndTenths(magnitude);
  char degrees[32];
  std::snprintf(degrees, sizeof degrees, "%0*lld", degreeDigits, dt.degrees);
  char minutes[16];
  std::snprintf(minutes, sizeof minutes, "%02d.%d", dt.tenths / 10, dt.tenths % 10);
  std::string text = degrees;
  text += notation.degreeSign();
  text += minutes;
  text += notation.minuteSign();
  return text;
}

bool roundsToZero(double magnitude) { return degreesAndTenths(magnitude).degrees == 0 && degreesAndTenths(magnitude).tenths == 0; }

}  // namespace

std::string angleText(double degrees, const Notation& notation, int degreeDigits) {
  if (!std::isfinite(degrees)) return "?";
  const std::string text = magnitudeText(degrees, notation, degreeDigits);
  return degrees < 0 && !roundsToZero(degrees) ? std::string(minusSign) + text : text;
}

std::string latitudeText(double latitude, const Notation& notation) {
  if (!std::isfinite(latitude)) return "?";
  std::string text = magnitudeText(latitude, notation, 2);
  if (!roundsToZero(latitude)) text += latitude < 0 ? 'S' : 'N';
  return text;
}

std::string longitudeText(double longitude, const Notation& notation) {
  if (!std::isfinite(longitude)) return "?";
  std::string text = magnitudeText(longitude, notation, 3);
  const DegreesAndTenths dt = degreesAndTenths(longitude);
  // East and west meet at 180, so that longitude has no name; the test is on the rounded figures,
  // and 179.9999 counts as 180 too.
  const bool named = !roundsToZero(longitude) && !(dt.degrees == 180 && dt.tenths == 0);
  if (named) text += longitude < 0 ? 'W' : 'E';
  return text;
}

std::string declinationText(double declination, const Notation& notation) {
  if (!std::isfinite(declination)) return "?";
  const std::string text = magnitudeText(declination, notation, 2);
  if (roundsToZero(declination)) return text;
  return std::string(declination < 0 ? "S " : "N ") + text;
}

std::string positionText(GeoPoint position, const Notation& notation) {
  return latitudeText(position.lat, notation) + " " + longitudeText(position.lon, notation);
}

std::string bearingText(double degrees, const Notation& notation, int decimals) {
  if (!std::isfinite(degrees)) return "?";
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(wrap360(degrees) * scale) / scale;
  // Rounding can bring a wrapped value back up to 360: 359.96 to one decimal becomes 360.0 and is
  // written 000.0.
  if (rounded >= 360) rounded -= 360;
  char text[32];
  // Three figures before the point: 5.0 is 005.0.
  std::snprintf(text, sizeof text, "%0*.*f", decimals > 0 ? 4 + decimals : 3, decimals, rounded);
  return std::string(text) + std::string(notation.bearingSign());
}

std::string signedMinutesText(double minutes, const Notation& notation, int decimals) {
  return signedNumberText(minutes, decimals) + std::string(notation.minuteSign());
}

std::string minutesText(double minutes, const Notation& notation, int decimals) {
  return numberText(minutes, decimals) + std::string(notation.minuteSign());
}

std::string numberText(double value, int decimals) {
  if (!std::isfinite(value)) return "?";
  // The largest double has 309 digits before the point, so a shorter buffer could cut a number.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string written = text;
  // A value that rounds to zero is written without a sign.
  if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos) written.erase(0, 1);
  return written;
}

std::string signedNumberText(double value, int decimals) {
  std::string text = numberText(value, decimals);
  if (text == "?") return text;
  // The test is on the written digits, so 0.04 to one decimal stays "0.0" and gets no plus.
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  if (!zero && text[0] != '-') text.insert(0, "+");
  return text;
}

std::size_t columnsOf(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "30°33.4′" is 11
    // bytes but 8 columns.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::string padRight(std::string_view text, std::size_t columns) {
  std::string out(text);
  // Padding goes by columns, not bytes; otherwise texts with degree signs would fall short of
  // those in ASCII.
  const std::size_t taken = columnsOf(text);
  if (taken < columns) out.append(columns - taken, ' ');
  return out;
}

std::string padLeft(std::string_view text, std::size_t columns) {
  const std::size_t taken = columnsOf(text);
  std::string out;
  if (taken < columns) out.append(columns - taken, ' ');
  out += text;
  return out;
}

}  // namespace meridex::report
