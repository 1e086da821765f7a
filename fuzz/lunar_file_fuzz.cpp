// Fuzzing the reader of lunar lines: `meridex lunar --file -` with the input
// as its file, every line split into words, read as the options of a lunar
// and cleared.
//
// The first byte chooses text or JSON output; the rest is the file. Beyond
// "no crash" (with the address and undefined-behaviour sanitizers) it
// checks, by fuzz/SubcommandRun.h:
//   - the status is 0 (every line cleared) or 1 (a bad line);
//   - standard output shows no "nan" or "inf" and no control character
//     but the line ends, and no line over 80 columns in text;
//   - each line of standard error starts "meridex lunar: " and holds no
//     control character;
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
  std::vector<std::string> args = {"lunar", "--time", "2026-06-23T19:03:20Z", "--lat", "35 00 N",
                                   "--lon", "40 00 W", "--file", "-"};
  if (json) args.push_back("--json");
  const SubcommandRun run = runOnInput(args, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  checkRun(run, {0, 1}, json ? OutputForm::jsonLines : OutputForm::text, "meridex lunar: ");
  return 0;
}
