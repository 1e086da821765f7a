// The text and JSON of `meridex lunar`: the lunar distance cleared, every
// step on its own line, in the navigator's notation.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/lunar/LunarDistance.h"
#include "report/Notation.h"

namespace meridex::report {

// One line saying why a lunar is refused ("the distance is under 15°: ...");
// empty for ok.
std::string lunarStatusText(LunarStatus status, const LunarClearing& clearing, const Notation& notation);

// The lunar worked, one step a line, each within 80 columns.
std::vector<std::string> lunarLines(const LunarRequest& request, const LunarClearing& clearing,
                                    const Notation& notation);

// {"body", "ut", "watchErrorSeconds", "remainderSeconds",
//  "longitudeErrorMinutes", "observedDistance", "apparentDistance",
//  "clearedDistance", "bordaDistance", "moonAltitude", "bodyAltitude",
//  "altitudesSource", "rateMinutesPerHour", "secondsPerTenthMinute",
//  "flatteningSeconds", "limbFlatteningSeconds", "warnings"}; angles in
// degrees, the altitudes the apparent ones of the centres.
nlohmann::ordered_json lunarJson(const LunarRequest& request, const LunarClearing& clearing,
                                 const Notation& notation);

}  // namespace meridex::report
