// Fuzzing the reader of sight lines, `meridex reduce --file -`: the bytes
// are the file. The first byte chooses text or JSON output and whether the
// command line gives a latitude and declination for every line.
//
// Beyond "no crash" (with the address and undefined-behaviour sanitizers)
// it checks:
//   - the status is 0 (every line worked), 1 (a line refused) or 2 (the
//     command line itself refused: never, here);
//   - nothing written holds a control character other than a line feed or
//     the form feed, nor "nan" or "inf";
//   - every line on standard error is one line naming its input line, and
//     standard error stays short however long the input's lines are;
//   - JSON output is one parseable object a line, each with its "line".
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

void checkPrintable(const std::string& text) {
  check(meridex::fuzzing::terminalSafe(text, {.formFeed = true}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> args = {"reduce", "--file", "-"};
  const bool json = (choice & 1) != 0;
  if (json) args.push_back("--json");
  if ((choice & 2) != 0) {
    for (const char* a : {"--lat", "30 33 N", "--dec", "15 22 N"}) args.emplace_back(a);
  }
  std::istringstream in(file);
  std::ostringstream out, err;
  const int status = meridex::cli::runSubcommand(args, in, out, err);
  check(status == 0 || status == 1);
  checkPrintable(out.str());
  checkPrintable(err.str());
  // Standard error may show input back (escaped); the results only numbers.
  check(out.str().find("nan") == std::string::npos && out.str().find("inf") == std::string::npos);

  std::istringstream errLines(err.str());
  std::size_t lines = 0;
  for (std::string line; std::getline(errLines, line); ++lines) {
    check(line.rfind("meridex reduce: line ", 0) == 0);
    check(line.size() < 400);
  }
  check(lines <= file.size() + 1);
  if (json) {
    std::istringstream outLines(out.str());
    for (std::string line; std::getline(outLines, line);) {
      const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
      check(!value.is_discarded() && value.contains("line"));
    }
  }
  return 0;
}
