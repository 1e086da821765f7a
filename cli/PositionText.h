// A position as a navigator writes it on the command line: latitude, a
// comma, longitude, each in the angle forms of `reduce` ("41 25 N, 52 20 W",
// "41.4167N,52.3333W", "41°25.0′N, 052°20.0′W"), or as meridex prints it,
// the two side by side ("41°25.0′N 052°20.0′W"). Pure function.
#pragma once

#include <string_view>

#include "cli/Parsed.h"
#include "nav/Position.h"

namespace meridex::cli {

// Reads a position; on failure one line naming `option` and what was given.
// Without a comma the latitude ends at its name letter N or S (at its
// minute mark on the equator, where it has no name).
Parsed<GeoPoint> parsePosition(std::string_view text, std::string_view option);

}  // namespace meridex::cli
