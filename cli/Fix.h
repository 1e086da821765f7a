// `meridex fix`: the fix from a log of sights, one per line in the words
// of `meridex sight`: each sight corrected and taken from the almanac at
// its time, the lines worked from the DR run to each sight's time, the fix
// by least squares with its uncertainty, the same fix by direct
// trigonometry, and a plotting sheet.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/Sight.h"
#include "cli/Subcommand.h"
#include "nav/fix/RoundOfSights.h"
#include "nav/time/Time.h"

namespace meridex::cli {

// The command's options as typed. `sight` holds the options a log line may
// leave to the command line (body, altitude, limb, index error, height,
// horizon, air, time, watch error, DUT1, ΔT) and the table options.
struct FixArguments {
  SightArguments sight;
  std::string lat, lon, drTime, course, speed, at, sigma, method, svg, file;
  std::string gpx;  // --gpx FILE
  bool json = false;
  bool verbose = false;
};

void addFixCommandOptions(CLI::App& command, FixArguments& arguments);

// One good line of the log: its number, the body's name, and the sight as
// `meridex sight` works it (the almanac at its time, Hs to Ho), worked from
// the DR at its time once the fix is found.
struct LoggedSight {
  long lineNumber = 0;
  std::string body;
  SightWork work;
};

// The fix worked: the logged sights and the core's round of them.
struct FixWork {
  std::vector<LoggedSight> sights;
  RoundResult round;
};

// Runs `meridex fix` after its options are parsed: the log from --file (a
// file, or the input stream for "-") or from the input stream. Returns the
// exit status.
int runFix(const CLI::App& command, const FixArguments& arguments, CommandStreams& io);

}  // namespace meridex::cli
