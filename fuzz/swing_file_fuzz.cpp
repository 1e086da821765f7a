// Fuzzing the reader of a swing of the compass: `meridex compass --swing
// --file -` with the input as its file, every line split into words, read
// as the options of a heading, worked by the almanac and the magnetic model
// and fitted.
//
// The first byte chooses text or JSON output and the command line's
// defaults; the rest is the file. Beyond "no crash" (with the address and
// undefined-behaviour sanitizers) it checks, by fuzz/SubcommandRun.h:
//   - the status is 0 (every line worked) or 1 (a bad line, or nothing to
//     fit);
//   - standard output holds no "nan" or "inf" and no control character but
//     the line ends, and every line fits 80 columns;
//   - each line of standard error starts "meridex compass: " and holds no
//     control character;
//   - as JSON, the output is one JSON object, its numbers finite.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/SubcommandRun.h"

using namespace meridex::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  std::vector<std::string> args = {"compass", "--swing", "--file", "-"};
  if (selector & 1) args.insert(args.end(), {"--body", "Sun", "--lat", "41 30 N", "--lon", "70 40 W"});
  if (selector & 2) args.insert(args.end(), {"--time", "2026-06-21T21:10:00Z"});
  if (selector & 4) args.insert(args.end(), {"--variation", "14W"});
  const bool json = (selector & 8) != 0;
  if (json) args.push_back("--json");
  const SubcommandRun run = runOnInput(args, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  checkRun(run, {0, 1}, json ? OutputForm::jsonObject : OutputForm::text, "meridex compass: ");
  return 0;
}
