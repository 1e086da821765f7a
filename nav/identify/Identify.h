#pragma once
// Which body is it? From the rough altitude and the true bearing of an
// unknown body at a time and place, the bodies of the almanac that stand
// within a few degrees of it, nearest first.

#include <vector>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/almanac/Almanac.h"
#include "nav/time/Time.h"

namespace meridex {

// The bodies are looked for within this angle of the observation, degrees.
inline constexpr double identifyRadiusDegrees = 5.0;

// Given:
//   scales     the instant of the observation
//   position   the DR
//   altitude   the body's altitude as read (the sextant's Hs, uncorrected,
//              or a rough estimate), degrees
//   bearing    its true bearing, degrees 0 to 360
//   radiusDegrees  how far from the observation a candidate may stand
struct IdentifyRequest {
  TimeScales scales;
  GeoPoint position;
  double altitude = 0;
  double bearing = 0;
  double radiusDegrees = identifyRadiusDegrees;
  AlmanacModel model = AlmanacModel::navigational;  // the almanac's models
};

enum class IdentifyStatus {
  ok,          // one candidate or more
  noneNear,    // nothing of the almanac within the radius
  outOfRange,  // the instant lies outside the almanac's years
};

// A body near the observation:
//   bodyIndex        its index in the almanac's catalogue
//   hc, zn           its altitude (the Moon's topocentric, parallax
//                    applied; no refraction) and true azimuth, degrees
//   magnitude        its visual magnitude: the catalogue's for the stars,
//                    the Sun and the Moon, the day's for the planets
//   distanceDegrees  the angle between it and the observation on the sky
struct IdentifyCandidate {
  int bodyIndex = -1;
  double hc = 0;
  double zn = 0;
  double magnitude = 0;
  double distanceDegrees = 0;
};

struct IdentifyResult {
  IdentifyStatus status = IdentifyStatus::ok;
  std::vector<IdentifyCandidate> candidates;  // nearest first
  Warnings warnings;
};

// Every body of the almanac but Aries (the 57 stars, Polaris, the four
// planets, the Sun and the Moon) within the radius of the observation.
//
// Notes:
//   The distance is the great-circle angle between the two points of the
//   sky given by altitude and azimuth. The altitude read is not corrected:
//   refraction and dip move a low body by half a degree at most, well
//   inside the radius.
IdentifyResult identifyBody(const IdentifyRequest& request);

}  // namespace meridex
