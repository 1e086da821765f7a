/*
 * Corrects a compass bearing to true: 350 + 4 + 10 gives 4.
 */
#include "nav/compass/TrueBearing.h"

#include "nav/Angles.h"

namespace meridex {

double trueBearingOf(double compassBearing, double variation, double deviation) {
  return wrap360(compassBearing + deviation + variation);
}

}  // namespace meridex
