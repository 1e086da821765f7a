// `meridex plan`: the day's twilight, sunrise, noon, sunset, moonrise and
// moonset at the DR, and the stars and planets to observe in twilight with
// the best sets for a fix; or the bodies at one instant. The options read
// into the planning core's request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Parsed.h"
#include "nav/plan/PlanDay.h"
#include "nav/time/Time.h"
#include "report/PlanReport.h"

namespace meridex::cli {

// The options as typed.
struct PlanOptions {
  std::optional<std::string> lat, lon, date, time, course, speed, zone, min, max;
  std::optional<std::string> after, drTime, days;
  bool starsInDaylight = false;
  bool precise = false;
};

// A time zone as given to --zone: a whole or fractional number of hours
// east of Greenwich (zone time = UT + hours), "+5:30" style hours and
// minutes, "auto" for the zone of the DR's longitude (15 degrees to the
// hour, rounded), or the zone description the plan prints, "ZD +5" (UT =
// zone time + 5 h: zone -5).
struct PlanZone {
  bool automatic = false;
  double hours = 0;  // when not automatic: -12 to 14
};

// The zone, or the error line "--zone: expected ..., got ...".
Parsed<PlanZone> readZone(std::string_view text);

// Reads and checks the options: --lat and --lon required, one of --date,
// --after and --time, --course with --speed (both or neither), --min
// below --max, --dr-time within two days of the day's start, --days
// (1 to mostPlanDays) with --date only; --precise for the almanac's
// precise models. Returns the request, or the error line "--option: what
// was expected, got ...".
Parsed<PlanRequest> buildPlanRequest(const PlanOptions& options);

// The request and result are the core's (nav/plan/PlanDay.h), the text
// and JSON the report layer's (report/PlanReport.h).
using meridex::computePlan;
using meridex::PlanRequest;
using meridex::PlanResult;
using report::planJson;
using report::planLines;

}  // namespace meridex::cli
