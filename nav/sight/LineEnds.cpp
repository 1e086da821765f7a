/*
 * Runs rhumb lines both ways from the foot, square to the azimuth: zn 30 gives courses 300 and
 * 120.
 */
#include "nav/sight/LineEnds.h"

#include "nav/Angles.h"
#include "nav/sailings/RhumbLine.h"

namespace meridex {

LineEnds lineEnds(GeoPoint foot, double zn, double halfLengthMiles) {
  return {runAlong(foot, wrap360(zn - 90), halfLengthMiles), runAlong(foot, wrap360(zn + 90), halfLengthMiles)};
}

}  // namespace meridex
