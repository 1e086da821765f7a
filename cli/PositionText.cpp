/*
 * Splits one text into latitude and longitude, has parseAngle read each half, and returns signed
 * degrees with south and west negative. Errors carry the caller's option name and say which half
 * was wrong.
 */
#include "cli/PositionText.h"

#include <string>

#include "cli/AngleText.h"
#include "cli/InputText.h"

namespace meridex::cli {

namespace {

double signedDegrees(const SignedAngle& a) {
  const double magnitude = a.degrees + a.minutes / 60;
  return a.name == "S" || a.name == "W" || a.name == "-" ? -magnitude : magnitude;
}

}  // namespace

Parsed<GeoPoint> parsePosition(std::string_view text, std::string_view option) {
  const std::string name(option);
  std::size_t split = text.find(',');
  std::size_t rest = split == std::string_view::npos ? split : split + 1;
  if (split == std::string_view::npos) {
    // The printed form: the latitude ends at its name, or, on the equator,
    // where it has none, at its minute mark.
    split = text.find_first_of("NSns");
    if (split == std::string_view::npos) {
      const std::size_t prime = text.find("\u2032");
      // The prime is three bytes in UTF-8, so prime + 2 is its last byte and the step below lands
      // just past it. An apostrophe is a single byte.
      split = prime != std::string_view::npos ? prime + 2 : text.find('\'');
    }
    // No separator is dropped here: the second half starts right where the first ends.
    if (split != std::string_view::npos) rest = ++split;
  }
  // Also refuses a second comma, which would make the split ambiguous.
  if (split == std::string_view::npos || text.find(',', rest) != std::string_view::npos) {
    return Parsed<GeoPoint>::failed(
        name + ": expected a position, latitude, a comma, longitude (\"41 25 N, 52 20 W\"), got " + quotedInput(text));
  }
  const Parsed<SignedAngle> lat = parseAngle(text.substr(0, split), AngleKind::latitude);
  if (!lat) return Parsed<GeoPoint>::failed(name + ": the latitude " + lat.error);
  const Parsed<SignedAngle> lon = parseAngle(text.substr(rest), AngleKind::longitude);
  if (!lon) return Parsed<GeoPoint>::failed(name + ": the longitude " + lon.error);
  double longitude = signedDegrees(*lon);
  // 180 W is 180 E: one meridian, written one way.
  if (longitude == -180) longitude = 180;
  return Parsed<GeoPoint>::ok({signedDegrees(*lat), longitude});
}

}  // namespace meridex::cli
