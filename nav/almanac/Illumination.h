#pragma once
// How bright a planet is and how much of it, or of the Moon, is lit at an
// instant: the planets' visual magnitudes of the day, the Moon's phase,
// age and illuminated fraction.

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/time/Time.h"

#include <span>
#include <vector>

namespace meridex {

enum class IlluminationStatus {
  ok,
  outOfRange,  // the instant lies outside the almanac's years (or its scales were not ok)
  notAPlanet,  // the body is not Venus, Mars, Jupiter or Saturn
};

// A planet's light at an instant:
//   magnitude                 visual magnitude (V)
//   phaseAngle                the angle Sun-planet-Earth, degrees 0 to 180
//   illuminatedFraction       of the disc, 0 to 1
//   sunDistanceAu, earthDistanceAu  heliocentric and geocentric distances
//   ringTilt                  Saturn: the saturnicentric latitude of the
//                             Earth over the ring plane, degrees (0 for the
//                             others)
struct PlanetLight {
  IlluminationStatus status = IlluminationStatus::ok;
  double magnitude = 0.0;
  double phaseAngle = 0.0;
  double illuminatedFraction = 0.0;
  double sunDistanceAu = 0.0;
  double earthDistanceAu = 0.0;
  double ringTilt = 0.0;
};

// The light of Venus, Mars, Jupiter or Saturn at the instant.
//
// Notes:
//   The magnitudes are Mallama and Hilton's, which the Astronomical Almanac
//   prints: 5 log10(r Δ) and a polynomial in the phase angle for each
//   planet, Saturn's rings by the latitudes of the Sun and the Earth over
//   the ring plane (their geometric mean, 0 when they lie on opposite
//   sides). Mars's small terms for the face it shows and its season
//   (±0.06) are left out, as the printed almanac leaves them. The
//   positions are geometric (VSOP87 and the Earth's from ERFA), the light
//   time taken once: the phase angle is good to a hundredth of a degree.
//
// References:
//   Mallama, A. and Hilton, J. L., "Computing apparent planetary magnitudes
//   for The Astronomical Almanac", Astronomy and Computing 25 (2018) 10-24.
PlanetLight planetLight(BodyKind planet, const TimeScales& scales);

// The same at an instant already set up, its Earth shared with every body
// there (a list of the planets at one instant computes it once).
PlanetLight planetLight(BodyKind planet, const AlmanacInstant& instant);

// The Moon's phase at an instant:
//   elongation           the angle Sun-Earth-Moon, degrees 0 to 180
//   phaseAngle           the angle Sun-Moon-Earth, degrees 0 to 180
//   illuminatedFraction  of the disc, 0 to 1
//   waxing               true from new to full Moon
//   ageDays              days since the last new Moon (the Moon's ecliptic
//                        longitude equal to the Sun's), 0 to about 29.6
struct MoonIllumination {
  IlluminationStatus status = IlluminationStatus::ok;
  double elongation = 0.0;
  double phaseAngle = 0.0;
  double illuminatedFraction = 0.0;
  bool waxing = true;
  double ageDays = 0.0;
};

MoonIllumination moonIllumination(const TimeScales& scales);

// The new Moons (the Moon's ecliptic longitude equal to the Sun's), TT
// Julian dates in order, from the last at or before fromJdTt to the last at
// or before toJdTt: found once for many days.
std::vector<double> newMoonsBetween(double fromJdTt, double toJdTt);

// The same as moonIllumination(scales), the age counted from the latest of
// newMoons (newMoonsBetween over a span holding the instant) at or before
// it; an instant the list does not cover is searched as alone.
MoonIllumination moonIllumination(const TimeScales& scales, std::span<const double> newMoons);

}  // namespace meridex
