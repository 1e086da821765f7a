// `meridex almanac`: the almanac's values for an instant (GHA, declination,
// SHA, SD, HP of the bodies) or the daily pages of a date.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/DailyPage.h"

namespace meridex::cli {

// The options of `meridex almanac` as given, read and checked by runAlmanac.
struct AlmanacArguments {
  std::string time;
  std::string date;
  std::vector<std::string> bodies;
  std::string dut1;
  std::string deltaT;
  bool json = false;
  bool csv = false;
  bool decimal = false;
};

// Adds the options of `meridex almanac` to its CLI11 command.
void addAlmanacOptions(CLI::App& command, AlmanacArguments& arguments);

// Runs `meridex almanac` with the options parsed into arguments: prints
// the values or the page to out; a refused value is one line on err
// (status 2), output that cannot be written status 1.
int runAlmanac(const CLI::App& command, const AlmanacArguments& arguments, std::ostream& out, std::ostream& err);

// The values of the bodies (catalogue indexes, in that order) at one
// instant, as text lines of at most 80 columns: the instant, UT1 and ΔT,
// then one line a body. decimal: decimal degrees, else degrees and minutes.
std::vector<std::string> instantLines(const AlmanacInstant& almanac, const UtcInstant& utc,
                                      const std::vector<int>& bodies, bool decimal);

// The same as one JSON object: time, ut1, deltaTSeconds, dut1Seconds and
// bodies (name, gha, dec, sha, sdMinutes, hpMinutes where they apply).
nlohmann::ordered_json instantJson(const AlmanacInstant& almanac, const UtcInstant& utc,
                                   const std::vector<int>& bodies);

// The daily pages of a day as text lines of at most 80 columns.
std::vector<std::string> dailyPageLines(const DailyPage& page, bool decimal);

// The hourly values of a day as CSV: a header line, then one line an hour;
// angles in decimal degrees (declination north positive), v, d and HP in
// minutes of arc.
std::vector<std::string> dailyPageCsv(const DailyPage& page);

}  // namespace meridex::cli
