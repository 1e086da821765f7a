#include "nav/plan/PlanDay.h"

#include <cmath>

namespace meridex {

double zoneOfLongitude(double longitude) {
  // The meridian of 180 goes with the east longitudes, zone +12.
  if (std::fabs(longitude) >= 180) return 12;
  return std::round(longitude / 15) + 0.0;
}

double zoneDescriptionOf(double zoneHours) { return -zoneHours + 0.0; }

}  // namespace meridex
