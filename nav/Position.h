// A position on the Earth: signed degrees, north and east positive. The one
// position type of the core.
#pragma once

namespace meridex {

struct GeoPoint {
  double lat = 0;  // -90 to 90, north positive
  double lon = 0;  // -180 to 180, east positive
};

}  // namespace meridex
