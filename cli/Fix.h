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
  std::string lat, lon, drTime, course, speed, set, drift, at, sigma, method, svg, file;
  std::string gpx;  // --gpx FILE
  bool json = false;
  bool verbose = false;
  bool average = false;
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

// A line of the log that changes the vessel's motion from its time on, or
// gives a position known at its time (--fix); what a change leaves out
// keeps the motion before it.
struct LoggedLeg {
  long lineNumber = 0;
  bool known = false;
  RoundRequest::Leg leg;
  RoundRequest::Known position;
};

// The fix worked: the logged sights and the core's round of them.
struct FixWork {
  // The sights of the fix's lines, one a line (an averaged line: its
  // group's first kept shot); and every good sight of the log when some
  // were averaged.
  std::vector<LoggedSight> sights;
  std::vector<LoggedSight> shots;
  std::vector<LoggedLeg> legs;
  RoundResult round;
};

// Runs `meridex fix` after its options are parsed: the log from --file (a
// file, or the input stream for "-") or from the input stream. Returns the
// exit status.
int runFix(const CLI::App& command, const FixArguments& arguments, CommandStreams& io);

}  // namespace meridex::cli
