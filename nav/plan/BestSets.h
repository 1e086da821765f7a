// The choice of the bodies to observe together for a fix: the set of three
// or four whose azimuths are spread most evenly around the horizon, so that
// their lines of position cross well and a constant error in the altitudes
// (refraction, dip, index error) moves the lines symmetrically about the
// position rather than along one side. Pure functions.
#pragma once

#include <string>
#include <vector>

namespace meridex {

// A body above the horizon at the time of the sights.
struct SkyBody {
  std::string name;
  double hc = 0;         // computed altitude
  double zn = 0;         // true azimuth, 0 to 360
  double magnitude = 0;  // visual magnitude (smaller is brighter)
};

struct BodySet {
  bool found = false;  // false when there are fewer candidates than the set needs
  std::vector<std::size_t> members;  // indexes into the candidates, in order of azimuth
  // The largest difference, in degrees, between a gap in azimuth from one
  // member to the next (around the horizon) and the even gap, 360 over the
  // number of members: 0 for bodies exactly evenly spread.
  double spreadErrorDegrees = 0;
};

// The set of `size` candidates (2 or more) whose azimuths are spread most
// evenly: the smallest spread error, counted in whole degrees (a star
// finder's azimuth is good to a degree or two, so a degree's difference in
// spread does not outweigh brightness); among sets equal in that, the
// brightest (the smallest sum of magnitudes), then the first in the order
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
