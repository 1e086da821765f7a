#include "nav/corrections/AltitudeCorrections.h"

#include <cmath>
#include <optional>

#include "nav/Angles.h"

namespace meridex {

namespace {

// The limits of the air the refraction formula is taken for: the coldest
// and hottest air at the surface, and pressures from the sea to a high
// plateau.
constexpr double lowestTemperatureCelsius = -90.0;
constexpr double highestTemperatureCelsius = 60.0;
constexpr double lowestPressureMillibars = 500.0;
constexpr double highestPressureMillibars = 1100.0;

bool finite(double value) { return std::isfinite(value); }

bool finite(const std::optional<double>& value) { return !value || std::isfinite(*value); }

}  // namespace

double dipOfHorizonMinutes(double heightMetres) { return 1.76 * std::sqrt(heightMetres); }

double refractionFactorFor(double temperatureCelsius, double pressureMillibars) {
  return 0.28 * pressureMillibars / (temperatureCelsius + 273.0);
}

double refractionMinutesAt(double ha, double temperatureCelsius, double pressureMillibars) {
  // R0 in degrees, the argument of the tangent in degrees.
  const double r0 = 0.0167 / std::tan((ha + 7.32 / (ha + 4.32)) / degreesPerRadian);
  return refractionFactorFor(temperatureCelsius, pressureMillibars) * r0 * 60.0;
}

namespace {

// What refuses the sight before any correction (a value that is not a
// number, a limb of a point, a height below the sea, air out of the
// formula's range), or ok.
CorrectionStatus sightStatus(const SextantSight& sight) {
  if (!finite(sight.hs) || !finite(sight.indexErrorMinutes) || !finite(sight.heightMetres) ||
      !finite(sight.temperatureCelsius) || !finite(sight.pressureMillibars) ||
      !finite(sight.hpMinutes) || !finite(sight.sdMinutes)) {
    return CorrectionStatus::notANumber;
  }
  const bool sunOrMoon = sight.body == BodyKind::sun || sight.body == BodyKind::moon;
  if (!sunOrMoon && sight.limb != Limb::centre) return CorrectionStatus::limbNotForBody;
  if (sight.horizon == Horizon::natural && sight.heightMetres < 0.0) return CorrectionStatus::negativeHeight;
  if (sight.temperatureCelsius < lowestTemperatureCelsius ||
      sight.temperatureCelsius > highestTemperatureCelsius) {
    return CorrectionStatus::temperatureOutOfRange;
  }
  if (sight.pressureMillibars < lowestPressureMillibars ||
      sight.pressureMillibars > highestPressureMillibars) {
    return CorrectionStatus::pressureOutOfRange;
  }
  return CorrectionStatus::ok;
}

// The horizontal parallax, minutes: the Sun's mean value unless the
// almanac's is given; the Moon, Venus and Mars need theirs (nothing
// without it); a star has none.
std::optional<double> horizontalParallax(const SextantSight& sight) {
  switch (sight.body) {
    case BodyKind::sun:
      return sight.hpMinutes.value_or(sunMeanHorizontalParallaxMinutes);
    case BodyKind::moon:
    case BodyKind::venus:
    case BodyKind::mars:
      return sight.hpMinutes;
    case BodyKind::jupiter:
    case BodyKind::saturn:
      return sight.hpMinutes.value_or(0.0);
    case BodyKind::star:
    case BodyKind::aries:
      break;
  }
  return 0.0;
}

// The semi-diameter of the limb, minutes (0 for a centre): the Moon's
// follows from its parallax; nothing for another limb without its own.
std::optional<double> limbSemiDiameter(const SextantSight& sight, double hp) {
  if (sight.limb == Limb::centre) return 0.0;
  if (sight.sdMinutes) return *sight.sdMinutes;
  if (sight.body == BodyKind::moon) return moonSdPerHp * hp;
  return std::nullopt;
}

}  // namespace

AltitudeCorrections correctAltitude(const SextantSight& sight) {
  AltitudeCorrections c;
  c.hs = sight.hs;
  auto refuse = [&c](CorrectionStatus status) {
    c.status = status;
    c.ho = 0.0;
    return c;
  };
  const CorrectionStatus refused = sightStatus(sight);
  if (refused == CorrectionStatus::notANumber) c.hs = finite(sight.hs) ? sight.hs : 0.0;
  if (refused != CorrectionStatus::ok) return refuse(refused);
  const std::optional<double> hp = horizontalParallax(sight);
  if (!hp) return refuse(CorrectionStatus::missingParallax);
  c.hpMinutes = *hp;
  const std::optional<double> sd = limbSemiDiameter(sight, *hp);
  if (!sd) return refuse(CorrectionStatus::missingSemiDiameter);

  // Apparent altitude: the index correction on the reading; with an
  // artificial horizon the reading is then halved and there is no dip.
  c.icMinutes = -sight.indexErrorMinutes;
  const double corrected = sight.hs + c.icMinutes / 60.0;
  if (sight.horizon == Horizon::artificial) {
    c.dipMinutes = 0.0;
    c.ha = corrected / 2.0;
  } else {
    c.dipMinutes = -dipOfHorizonMinutes(sight.heightMetres);
    c.ha = corrected + c.dipMinutes / 60.0;
  }
  if (c.ha < 0.0) return refuse(CorrectionStatus::tooLow);
  if (c.ha > 90.0) return refuse(CorrectionStatus::aboveZenith);

  c.refractionFactor = refractionFactorFor(sight.temperatureCelsius, sight.pressureMillibars);
  c.refractionMinutes = -refractionMinutesAt(c.ha, sight.temperatureCelsius, sight.pressureMillibars);
  c.sdMinutes = sight.limb == Limb::upper ? -*sd : *sd;

  // Parallax in altitude at the apparent altitude of the limb.
  const double parallax = *hp * std::cos(c.ha / degreesPerRadian);
  if (sight.body == BodyKind::venus || sight.body == BodyKind::mars) {
    c.additionalMinutes = parallax;
  } else {
    c.parallaxMinutes = parallax;
  }
  c.ho = c.ha + (c.refractionMinutes + c.sdMinutes + c.parallaxMinutes + c.additionalMinutes) / 60.0;
  return c;
}

const char* correctionStatusText(CorrectionStatus status) {
  switch (status) {
    case CorrectionStatus::ok:
      return "";
    case CorrectionStatus::tooLow:
      return "the apparent altitude is below 0°: too low to reduce, the refraction there is not known";
    case CorrectionStatus::aboveZenith:
      return "the apparent altitude is above 90°";
    case CorrectionStatus::notANumber:
      return "a value of the sight is not a finite number";
    case CorrectionStatus::negativeHeight:
      return "the height of eye is below 0";
    case CorrectionStatus::temperatureOutOfRange:
      return "the temperature is outside -90 to 60 °C";
    case CorrectionStatus::pressureOutOfRange:
      return "the pressure is outside 500 to 1100 mb";
    case CorrectionStatus::limbNotForBody:
      return "a lower or upper limb is for the Sun or the Moon only";
    case CorrectionStatus::missingSemiDiameter:
      return "the semi-diameter of the Sun is needed for a limb";
    case CorrectionStatus::missingParallax:
      return "the horizontal parallax of the Moon, Venus or Mars is needed";
  }
  return "";
}

}  // namespace meridex
