// Fuzzing the readers of noon and Polaris lines: `meridex noon --file -`
// and `meridex polaris --file -` with the input as their file, every line
// split into words, read as the options of a noon or Polaris sight,
// predicted, corrected and worked.
//
// The first byte chooses the command (bit 1) and text or JSON (bit 0); the
// rest is the file. Beyond "no crash" (with the address and
// undefined-behaviour sanitizers) it checks, by fuzz/SubcommandRun.h:
//   - the status is 0 (every line worked) or 1 (a bad line);
//   - standard output shows no "nan" or "inf" and no control character
//     but the line ends, and no line wider than 80 columns;
//   - each line of standard error starts "meridex noon: line N: " (or
//     polaris) and holds no control character;
//   - as JSON, each line of output is one JSON object.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/SubcommandRun.h"

using namespace meridex::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool json = (data[0] & 1) != 0;
  const bool polaris = (data[0] & 2) != 0;
  std::vector<std::string> args = {polaris ? "polaris" : "noon", "--lat", "41 30 N", "--lon", "28 W", "--file", "-"};
  if (json) args.push_back("--json");
  const SubcommandRun run = runOnInput(args, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  checkRun(run, {0, 1}, json ? OutputForm::jsonLines : OutputForm::text,
           polaris ? "meridex polaris: line " : "meridex noon: line ");
  return 0;
}
