// The choice of the bodies to observe together for a fix: the set of three
// or four whose azimuths are spread most evenly around the horizon, so that
// their lines of position cross well and a constant error in the altitudes
// (refraction, dip, index error) moves the lines symmetrically about the
// position rather than along one side. Pure functions.
#pragma once

#include <string>
#include <vector>

namespace meridex {

// What a body of the lists is: the Sun and the Moon, a star, a planet
// seen only from twilight to twilight (Mars, Saturn), or one bright enough
// to be taken by day (Venus, Jupiter).
enum class SkyBodyKind { star, planet, daytimePlanet, sun, moon };

// A body of a list at the time of the sights.
struct SkyBody {
  std::string name;
  double hc = 0;         // computed altitude (the Moon's topocentric: parallax applied)
  double zn = 0;         // true azimuth, 0 to 360
  double magnitude = 0;  // visual magnitude (smaller is brighter)
  SkyBodyKind kind = SkyBodyKind::star;
  // Within the list's altitude limits: a candidate for the best sets. The
  // Sun and the Moon are listed outside them too (below the horizon).
  bool withinLimits = true;
};

// The altitudes a navigator prefers for a set, degrees: above 20 the
// refraction is small and steady, below 70 the azimuth holds still
// enough to be taken and the sextant's swing is easy.
inline constexpr double preferredLowestAltitude = 20;
inline constexpr double preferredHighestAltitude = 70;
// The spread errors counted as equal, degrees: sets within the same 5
// degrees of an even spread cross their lines alike (a star finder's
// azimuth is itself good to a degree or two).
inline constexpr double spreadStepDegrees = 5;

struct BodySet {
  bool found = false;  // false when there are fewer candidates than the set needs
  std::vector<std::size_t> members;  // indexes into the candidates, in order of azimuth
  // The largest difference, in degrees, between a gap in azimuth from one
  // member to the next (around the horizon) and the even gap, 360 over the
  // number of members: 0 for bodies exactly evenly spread.
  double spreadErrorDegrees = 0;
};

// The set of `size` candidates (2 or more, those withinLimits) chosen as
// a navigator chooses: first the azimuths spread most evenly (the
// smallest spread error, counted in steps of spreadStepDegrees); among
// sets equal in that, the fewest members outside the preferred altitudes
// (preferredLowestAltitude to preferredHighestAltitude); then the
// brightest (the smallest sum of magnitudes); then the first in the order
// of the candidates.
//
// Notes:
//   Every combination is tried: with the 62 navigational bodies the sets of
//   four number at most 600,000, and in practice the altitude limits leave
//   twenty or so candidates (under 5,000 sets).
BodySet bestSet(const std::vector<SkyBody>& candidates, int size);

// The spread error of the bodies at the given azimuths (see BodySet).
double spreadErrorDegrees(std::vector<double> azimuths);

}  // namespace meridex
