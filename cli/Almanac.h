// `meridex almanac`: the almanac's values for an instant (GHA, declination,
// SHA, SD, HP of the bodies) or the daily pages of a date.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include "report/AlmanacReport.h"
#include "report/Notation.h"

namespace meridex::cli {

// The options of `meridex almanac` as given, read and checked by runAlmanac.
struct AlmanacArguments {
  std::string time;
  std::string date;
  std::vector<std::string> bodies;
  std::string dut1;
  std::string deltaT;
  std::string days;
  bool json = false;
  bool csv = false;
  bool decimal = false;
  bool precise = false;
};

// The most days one run of `almanac --date D --days N` prints: a leap
// year's.
inline constexpr int mostAlmanacDays = 366;

// Adds the options of `meridex almanac` to its CLI11 command.
void addAlmanacOptions(CLI::App& command, AlmanacArguments& arguments);

// Runs `meridex almanac` with the options parsed into arguments: prints
// the values or the page to out; a refused value is one line on err
// (status 2), output that cannot be written status 1. The text and JSON
// are report/AlmanacReport's.
int runAlmanac(const CLI::App& command, const AlmanacArguments& arguments, std::ostream& out, std::ostream& err,
               const report::Notation& notation = {});

}  // namespace meridex::cli
