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
#include "nav/fix/Fix.h"
#include "nav/time/Time.h"

namespace meridex::cli {

// The command's options as typed. `sight` holds the options a log line may
// leave to the command line (body, altitude, limb, index error, height,
// horizon, air, time, watch error, DUT1, ΔT) and the table options.
struct FixArguments {
  SightArguments sight;
  std::string lat, lon, drTime, course, speed, at, sigma, method, svg, file;
  bool json = false;
  bool verbose = false;
};

void addFixCommandOptions(CLI::App& command, FixArguments& arguments);

// One good line of the log: its number, the body's name, and the sight as
// `meridex sight` works it (the almanac at its time, Hs to Ho).
struct LoggedSight {
  long lineNumber = 0;
  std::string body;
  SightWork work;
};

// The fix worked: the request and result by the method asked for and by
// direct trigonometry, the DR's and the fix's times.
struct FixWork {
  std::vector<LoggedSight> sights;
  UtcInstant drTime;
  UtcInstant fixTime;
  FixRequest request;
  FixResult result;
  FixResult direct;
};

// The text of the fix: the lines, the fix, its uncertainty and the fix by
// direct trigonometry, one item a line.
std::vector<std::string> fixLines(const FixWork& work);

// The fix as one JSON object.
nlohmann::ordered_json fixJson(const FixWork& work);

// Seconds of a UTC instant on a scale of calendar seconds (no leap seconds
// counted), from 2000-01-01T00:00:00Z.
double utcSeconds(const UtcInstant& utc);

// Runs `meridex fix` after its options are parsed: the log from --file (a
// file, or `in` for "-") or from `in`. Returns the exit status.
int runFix(const CLI::App& command, const FixArguments& arguments, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace meridex::cli
