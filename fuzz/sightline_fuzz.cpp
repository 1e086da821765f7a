// Fuzzing the reader of sight lines: `meridex sight --file -` with the
// input as its file, every line split into words, read as the options of a
// sight, corrected, looked up in the almanac and worked.
//
// The first byte chooses text or JSON output; the rest is the file. Beyond
// "no crash" (with the address and undefined-behaviour sanitizers) it
// checks:
//   - the status is 0 (every line worked) or 1 (a bad line);
//   - standard output shows no "nan" or "inf" and no control character
//     but the line ends;
//   - each line of standard error starts "meridex sight: line N: " and holds
//     no control character;
//   - as JSON, each line of output is one JSON object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "fuzz/TerminalSafe.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool hasControl(const std::string& text) { return !meridex::fuzzing::terminalSafe(text); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool json = (data[0] & 1) != 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::ostringstream out, err;
  std::vector<std::string> args = {"sight", "--time", "2026-12-24T15:32:10Z", "--lat", "30 33 N",
                                   "--lon", "150 44 W", "--file", "-"};
  if (json) args.push_back("--json");
  const int status = meridex::cli::runSubcommand(args, in, out, err);
  check(status == 0 || status == 1);

  const std::string o = out.str();
  check(o.find("nan") == std::string::npos && o.find("inf") == std::string::npos);
  check(!hasControl(o));
  const std::string e = err.str();
  check(!hasControl(e));
  std::istringstream errLines(e);
  for (std::string line; std::getline(errLines, line);) check(line.rfind("meridex sight: line ", 0) == 0);
  if (json) {
    std::istringstream lines(o);
    for (std::string line; std::getline(lines, line);) {
      check(nlohmann::json::accept(line) && nlohmann::json::parse(line).is_object());
    }
  }
  return 0;
}
