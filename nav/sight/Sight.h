// One reduction's entries in decimal degrees.
#pragma once

#include <string>

namespace meridex {

struct Sight {
  double lat = 0;                 // magnitude of the latitude
  std::string latName;            // the latitude's name as entered ("N", "S", ...)
  double dec = 0;                 // magnitude of the declination
  std::string decName;
  double ho = 0;                  // observed altitude, negative when named "-" (command 1)
  double greenwichHourAngle = 0;  // command 1
  double lon = 0;                 // DR longitude, west negative (command 1)
  std::string lonName;            // command 1
  double localHourAngle = 0;
  double t = 0;                   // meridian angle
  std::string tName;              // "W" or "E"
};

}  // namespace meridex
