// The options of `meridex noon` and `meridex polaris` read into their
// requests: the sight's options as `meridex sight` reads them, the DR and
// its run, the zone, the date or time and the times of noon; and the
// options of one --file line.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Parsed.h"
#include "nav/noon/Noon.h"
#include "nav/noon/Polaris.h"
#include "report/NoonReport.h"

namespace meridex::cli {

// The options of one noon or Polaris sight, as typed (lower: --lower
// given).
struct NoonEntry {
  std::optional<std::string> body, hs, limb, ie, height, horizon, temperature, pressure;
  std::optional<std::string> time, watchError, dut1, deltaT, lat, lon;
  std::optional<std::string> date, drTime, course, speed, zone, lanTime, equalAltitudes;
  bool lower = false;
  bool precise = false;  // --precise: the almanac's precise models
};

// One option: its name, where its value goes, its kind and help, and
// whether `meridex polaris` takes it.
struct NoonOption {
  const char* name;
  std::optional<std::string> NoonEntry::*entry;
  const char* type;
  const char* help;
  bool polaris;
};

// Every option with a value of noon (and, marked, of polaris); --lower,
// --json and --file are the commands' own.
std::span<const NoonOption> noonOptions();

// A noon request with what its text shows beside it.
struct NoonJob {
  NoonRequest request;
  report::NoonContext context;
};

// Reads the options of a noon sight; the first refused value gives the
// one-line error ("--option: what was expected, got ...").
Parsed<NoonJob> readNoonRequest(const NoonEntry& entry);

// Reads the options of a Polaris sight.
Parsed<PolarisRequest> readPolarisRequest(const NoonEntry& entry);

// The options a --file line gives, read from its words as `sight --file`
// reads them (--lower as a word alone); `polaris` limits them to those of
// `meridex polaris`. On failure the value is empty and the error one line.
Parsed<NoonEntry> noonLineOptions(std::vector<std::string> words, bool polaris);

// `base` with what `own` gives in place of its values.
NoonEntry mergedEntry(const NoonEntry& base, const NoonEntry& own);

// A --file of noon or Polaris sights: each line's options merged over the
// command line's and handed to `work` (which prints it, the first sight
// of the file told so, and returns an error line or nothing); a bad line
// is reported as "COMMAND: line N: ..." and the rest still run. Output
// that cannot be written ends the file. Returns the exit status.
using NoonLineWork = std::function<std::string(const NoonEntry& entry, bool first, long lineNumber)>;
int noonLogFile(std::istream& input, const NoonEntry& base, bool polaris, std::string_view command,
                std::ostream& out, std::ostream& err, const NoonLineWork& work);

}  // namespace meridex::cli
