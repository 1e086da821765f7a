// The corrections of a sextant altitude Hs to the observed altitude Ho, as
// the Nautical Almanac computes them: index correction, dip, refraction
// with its temperature and pressure factor, semi-diameter, parallax in
// altitude and the additional correction of Venus and Mars. Pure functions;
// angles in degrees at the interface, corrections in minutes of arc in the
// fields named ...Minutes.
#pragma once

#include <optional>

#include "nav/almanac/Bodies.h"

namespace meridex {

// The limb brought to the horizon. A star or planet is a point (centre);
// so is the Sun or Moon whose centre is set on the horizon, or whose images
// are superimposed in an artificial horizon.
enum class Limb { lower, upper, centre };

// What the altitude is measured from: the sea horizon (dip applies) or an
// artificial horizon (a reflecting surface: the reading is twice the
// altitude and there is no dip).
enum class Horizon { natural, artificial };

enum class CorrectionStatus {
  ok,
  tooLow,             // Ha below 0 degrees: too low for the refraction to be known
  aboveZenith,        // Ha above 90 degrees
  notANumber,         // an input is NaN or infinite
  negativeHeight,     // height of eye below 0
  temperatureOutOfRange,  // below -90 C or above 60 C
  pressureOutOfRange,     // below 500 mb or above 1100 mb
  limbNotForBody,     // a lower or upper limb given for a star or planet
  missingSemiDiameter,    // a limb of the Sun or Moon without its SD
  missingParallax,        // the Moon, Venus or Mars without its HP
};

// Standard atmosphere of the almanac's main tables.
inline constexpr double standardTemperatureCelsius = 10.0;
inline constexpr double standardPressureMillibars = 1010.0;

// Mean horizontal parallax of the Sun, minutes (8.8 seconds of arc rounded
// as the almanac rounds it).
inline constexpr double sunMeanHorizontalParallaxMinutes = 0.15;

// Ratio of the Moon's semi-diameter to its horizontal parallax (the ratio
// of the Moon's radius to the Earth's equatorial radius).
inline constexpr double moonSdPerHp = 0.2724;

// One sight as read from the sextant, with what the corrections need.
//   hs                  sextant altitude, degrees (with an artificial
//                       horizon the reading, twice the altitude)
//   indexErrorMinutes   index error, minutes, on the arc positive (the
//                       index correction is its negative)
//   heightMetres        height of eye above the sea, metres (natural
//                       horizon only)
//   hpMinutes           horizontal parallax of the body at the time,
//                       minutes: needed for the Moon, Venus and Mars; the
//                       Sun takes 0.15' when none is given, Jupiter and
//                       Saturn 0
//   sdMinutes           semi-diameter at the time, minutes: needed for a
//                       limb of the Sun; the Moon takes 0.2724 HP when
//                       none is given
//   body                what is observed, for the corrections that depend
//                       on it (the almanac's kinds; Aries, a point of the
//                       sky, is corrected as a star)
struct SextantSight {
  BodyKind body = BodyKind::star;
  Limb limb = Limb::centre;
  Horizon horizon = Horizon::natural;
  double hs = 0.0;
  double indexErrorMinutes = 0.0;
  double heightMetres = 0.0;
  double temperatureCelsius = standardTemperatureCelsius;
  double pressureMillibars = standardPressureMillibars;
  std::optional<double> hpMinutes;
  std::optional<double> sdMinutes;
};

// Every step from Hs to Ho, signed as it is applied (Ho = ha +
// refractionMinutes + sdMinutes + parallaxMinutes + additionalMinutes,
// the minutes divided by 60):
//   hs                  sextant altitude, degrees, as given
//   icMinutes           index correction, −(index error)
//   dipMinutes          dip, 0 or negative (0 with an artificial horizon)
//   ha                  apparent altitude, degrees: hs + IC + dip, halved
//                       after the IC with an artificial horizon
//   refractionMinutes   refraction, 0 or negative as applied (the NA's
//                       formula times refractionFactor)
//   refractionFactor    f = 0.28 P / (T + 273), about 1 at 10 C and 1010 mb
//   sdMinutes           semi-diameter, + lower limb, − upper limb, 0 centre
//   parallaxMinutes     parallax in altitude HP cos Ha of the Sun, the Moon,
//                       Jupiter and Saturn
//   additionalMinutes   the almanac's additional correction of Venus and
//                       Mars: their parallax in altitude HP cos Ha
//   hpMinutes           the horizontal parallax used
//   ho                  observed altitude, degrees
// When status is not ok, the steps up to the one that failed are filled
// (for tooLow and aboveZenith: hs to ha) and ho is 0.
struct AltitudeCorrections {
  CorrectionStatus status = CorrectionStatus::ok;
  double hs = 0.0;
  double icMinutes = 0.0;
  double dipMinutes = 0.0;
  double ha = 0.0;
  double refractionMinutes = 0.0;
  double refractionFactor = 1.0;
  double sdMinutes = 0.0;
  double parallaxMinutes = 0.0;
  double additionalMinutes = 0.0;
  double hpMinutes = 0.0;
  double ho = 0.0;
};

// Dip of the sea horizon, minutes, positive (it is subtracted): 1.76' √h
// for h in metres (the almanac's 0.97' √h for h in feet). Assumes h ≥ 0.
double dipOfHorizonMinutes(double heightMetres);

// Refraction for an apparent altitude ha (degrees, 0 to 90), minutes,
// positive (it is subtracted): R = f R0 with R0 = 0.0167° / tan(ha + 7.32 /
// (ha + 4.32)) and f = refractionFactorFor(T, P). Below ha = 0 the result
// is not meaningful; correctAltitude refuses such sights.
double refractionMinutesAt(double ha, double temperatureCelsius, double pressureMillibars);

// The almanac's factor for non-standard air, f = 0.28 P / (T + 273), with
// P in millibars and T in degrees Celsius.
double refractionFactorFor(double temperatureCelsius, double pressureMillibars);

// Corrects the sextant altitude to the observed altitude:
//   Ho = Ha − R + PA ± SD (+ the additional correction of Venus and Mars)
// Notes:
// - Parallax is taken at the limb's apparent altitude, so the Moon's
//   augmentation of the semi-diameter cancels and is not added.
// - The Moon's oblateness correction (up to about 0.2', depending on the
//   latitude and the azimuth) is not applied: neither the almanac's Moon
//   tables nor its formulas include it, and it would need the DR and the
//   body's azimuth, which the altitude alone does not know.
// - The phase of Venus and Mars is already in the almanac's GHA and
//   declination; their additional correction is the parallax only.
AltitudeCorrections correctAltitude(const SextantSight& sight);

// One line saying what a status means, for messages ("the apparent
// altitude is below 0°: too low to reduce"); empty for ok.
const char* correctionStatusText(CorrectionStatus status);

}  // namespace meridex
