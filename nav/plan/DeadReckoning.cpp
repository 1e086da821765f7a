#include "nav/plan/DeadReckoning.h"

#include <cmath>

#include "nav/Angles.h"

namespace meridex {

namespace {
constexpr double highestLatitude = 89.99;  // degrees: beyond it the track is said to reach the pole
}

DeadReckoningPosition positionAfter(const DeadReckoningTrack& track, double hours) {
  DeadReckoningPosition p;
  // Distance in nautical miles, one minute of latitude each.
  const double distance = track.speedKnots * hours;
  const double course = track.courseDegrees / degreesPerRadian;
  const double dLatDegrees = distance * std::cos(course) / 60;
  const double lat1 = track.latitude;
  const double lat2 = lat1 + dLatDegrees;
  if (std::fabs(lat2) > highestLatitude || std::fabs(lat1) > highestLatitude) {
    p.status = distance == 0 ? DeadReckoningStatus::ok : DeadReckoningStatus::reachesPole;
    p.latitude = distance == 0 ? lat1 : std::copysign(highestLatitude, lat2);
    p.longitude = track.longitude;
    return p;
  }
  // The departure over the ratio of the change of latitude to the change of
  // meridional parts (both in radians): the cosine of the latitude where the
  // course runs east or west.
  const double phi1 = lat1 / degreesPerRadian;
  const double phi2 = lat2 / degreesPerRadian;
  const double dPsi = std::log(std::tan(pi / 4 + phi2 / 2) / std::tan(pi / 4 + phi1 / 2));
  const double dPhi = phi2 - phi1;
  const double q = std::fabs(dPsi) > 1e-12 ? dPhi / dPsi : std::cos(phi1);
  const double dLonDegrees = distance * std::sin(course) / 60 / q;
  p.latitude = lat2;
  p.longitude = wrap180(track.longitude + dLonDegrees);
  return p;
}

}  // namespace meridex
