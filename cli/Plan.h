// `meridex plan`: the day's twilight, sunrise, noon, sunset, moonrise and
// moonset at the DR, and the stars and planets to observe in twilight with
// the best sets for a fix; or the bodies at one instant. Options read,
// worked by the planning core and printed as lines or JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/plan/DayPlan.h"
#include "nav/plan/PlanDay.h"
#include "nav/time/Time.h"

namespace meridex::cli {

// The options as typed.
struct PlanOptions {
  std::optional<std::string> lat, lon, date, time, course, speed, zone, min, max;
};

// A time zone as given to --zone: a whole or fractional number of hours
// east of Greenwich (zone time = UT + hours), "+5:30" style hours and
// minutes, or "auto" for the zone of the DR's longitude (15 degrees to
// the hour, rounded).
struct ZoneParse {
  bool ok = false;
  bool automatic = false;
  double hours = 0;   // when not automatic: -12 to 14
  std::string error;  // on failure: what was expected, without the option name
};

ZoneParse parseZone(std::string_view text);

struct PlanRequest {
  bool atInstant = false;  // --time: the bodies at that instant only
  // The day: from 00:00 zone time of the date to 24:00 (daySeconds SI
  // seconds later); with --time, the instant.
  Instant start;
  double daySeconds = 86400;
  UtcInstant dateUtc;       // 00:00 UTC of the date planned
  std::string date;         // the date of the day planned, YYYY-MM-DD (empty with --time)
  double zoneHours = 0;     // zone time = UT + zoneHours
  bool zoneShown = false;   // --zone given: zone times beside UT
  DeadReckoningTrack track;  // the DR at `start`, moving on its course and speed
  AltitudeLimits limits;
};

struct PlanBuild {
  bool ok = false;
  PlanRequest request;
  std::string error;  // "--option: what was expected, got ..." on failure
};

// Reads and checks the options: --lat and --lon required, one of --date
// and --time, --course with --speed (both or neither), --min below --max.
PlanBuild buildPlanRequest(const PlanOptions& options);

struct PlanResult {
  PlanRequest request;
  DayPlan plan;     // the day (not --time)
  SkyList instant;  // the bodies at --time
};

// The plan, computed with the built-in almanac.
PlanResult computePlan(const PlanRequest& request);

// The plan as text lines for the terminal, and as JSON.
std::vector<std::string> planLines(const PlanResult& result);
nlohmann::ordered_json planJson(const PlanResult& result);

}  // namespace meridex::cli
