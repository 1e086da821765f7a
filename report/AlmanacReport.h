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
#include "nav/plan/PhenomenaTable.h"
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

// The day's sunrise, sunset, twilight, moonrise and moonset by latitude at
// the Greenwich meridian (the right-hand page's table) as text lines of at
// most 80 columns: one row a latitude, each time to the minute of UT, "hh
// mm"; the book's open box for the Sun or Moon above the horizon all day,
// the filled box for below it, //// for twilight all night ("[ ]" and "[#]"
// in ASCII), "-- --" for an event that does not fall on the day.
std::vector<std::string> phenomenaLines(const PhenomenaTable& table, const Notation& notation = {});

// The header of phenomenaCsv.
std::string phenomenaCsvHeader();

// The table as CSV rows, one a latitude and event: date, latitude (north
// positive), event (nauticalTwilightMorning, civilTwilightMorning, sunrise,
// sunset, civilTwilightEvening, nauticalTwilightEvening, moonrise,
// moonset), status (occurs, aboveAllDay, belowAllDay, notThisDay) and utc
// (to the second, empty when it does not occur).
std::vector<std::string> phenomenaCsv(const UtcInstant& date, const PhenomenaTable& table);

// The header of dailyPageCsv.
std::string dailyPageCsvHeader();

// The hourly values of a day as CSV: a header line, then one line an hour;
// angles in decimal degrees (declination north positive), v, d and HP in
// minutes of arc.
// withHeader false leaves the header out (the days after the first).
std::vector<std::string> dailyPageCsv(const DailyPage& page, bool withHeader = true);

// The header of starsCsv.
std::string starsCsvHeader();

// The page's stars as CSV rows, one a star in the page's order (1 to 57,
// then Polaris): date, number (the almanac's, Polaris 0), name, sha and
// dec at 12h UT in decimal degrees (declination north positive).
std::vector<std::string> starsCsv(const DailyPage& page);

}  // namespace meridex::report
