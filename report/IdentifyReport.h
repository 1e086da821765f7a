// The text and JSON of `meridex identify`.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/identify/Identify.h"
#include "report/Notation.h"

namespace meridex::report {

// What was observed, as the report repeats it.
struct IdentifyObservation {
  std::string time;  // ISO 8601, UTC
  GeoPoint position;
  double altitude = 0;
  double bearing = 0;
  double radiusDegrees = identifyRadiusDegrees;
};

// The heading line and one line a candidate (name, Hc, Zn, magnitude, the
// distance from the observation).
std::vector<std::string> identifyLines(const IdentifyObservation& seen, const IdentifyResult& result,
                                       const Notation& notation);

// {"time", "lat", "lon", "altitude", "bearing", "radiusDegrees",
//  "candidates": [{"name", "hc", "zn", "magnitude", "distanceDegrees"}],
//  "warnings"}; signed degrees, full precision.
nlohmann::ordered_json identifyJson(const IdentifyObservation& seen, const IdentifyResult& result,
                                    const Notation& notation);

}  // namespace meridex::report
