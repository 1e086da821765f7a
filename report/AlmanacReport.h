// The text and JSON of `meridex almanac`: the values of the bodies at an
// instant, the daily pages of a date, and their CSV. Angles in the one
// notation of report/Notation.h (GHA 53°08.1′, Dec S 23°24.4′, SD 16.3′);
// the daily page keeps the almanac's own columns ("S23 26.2") under units
// in the same glyphs, ASCII where the locale cannot show UTF-8.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/DailyPage.h"
#include "report/Notation.h"

namespace meridex::report {

// The values of the bodies (catalogue indexes, in that order) at one
// instant, as text lines of at most 80 columns: the instant, UT1 and ΔT,
// then one line a body. decimal: decimal degrees, else degrees and minutes.
std::vector<std::string> instantLines(const AlmanacInstant& almanac, const UtcInstant& utc,
                                      const std::vector<int>& bodies, bool decimal,
                                      const Notation& notation = {});

// The same as one JSON object: time, ut1, deltaTSeconds, dut1Seconds and
// bodies (name, gha, dec, sha, sdMinutes, hpMinutes where they apply).
nlohmann::ordered_json instantJson(const AlmanacInstant& almanac, const UtcInstant& utc,
                                   const std::vector<int>& bodies);

// The daily pages of a day as text lines of at most 80 columns.
std::vector<std::string> dailyPageLines(const DailyPage& page, bool decimal, const Notation& notation = {});

// The hourly values of a day as CSV: a header line, then one line an hour;
// angles in decimal degrees (declination north positive), v, d and HP in
// minutes of arc.
std::vector<std::string> dailyPageCsv(const DailyPage& page);

}  // namespace meridex::report
