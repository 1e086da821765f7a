// The text and JSON of `meridex sail`: the rhumb line, the great circle with
// its vertex and waypoints, the ellipsoid's sailings beside the sphere's,
// the composite sailing, the DR and the ETA, in the navigator's notation.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "nav/sailings/Passage.h"
#include "nav/time/Time.h"
#include "report/Notation.h"

namespace meridex::report {

// What the report shows of a request and its result: the start time (for
// the DR's and the ETA's times), when one was given.
struct SailReport {
  const SailRequest& request;
  const SailResult& result;
  std::optional<UtcInstant> start;
};

// The text, one line each, every line within 80 columns.
std::vector<std::string> sailLines(const SailReport& report, const Notation& notation);

// {"from", "to", "rhumb", "greatCircle", "savingMiles", "ellipsoid",
// "composite", "dr", "eta", "warnings"}: signed degrees, north and east
// positive, full precision; null for what was not asked.
nlohmann::ordered_json sailJson(const SailReport& report, const Notation& notation);

}  // namespace meridex::report
