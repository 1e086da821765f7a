// Fuzzing the reader of a swing of the compass: `meridex compass --swing
// --file -` with the input as its file, every line split into words, read
// as the options of a heading, worked by the almanac and the magnetic model
// and fitted.
//
// The first byte chooses text or JSON output and the command line's
// defaults; the rest is the file. Beyond "no crash" (with the address and
// undefined-behaviour sanitizers) it checks:
//   - the status is 0 (every line worked) or 1 (a bad line, or nothing to
//     fit);
//   - standard output holds no "nan" or "inf" and no control character but
//     the line ends, and every line fits 80 columns;
//   - each line of standard error starts "meridex compass: " and holds no
//     control character;
//   - as JSON, the output is one JSON object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkText(const std::string& text, bool output) {
  std::size_t columns = 0;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    check(u >= 0x20 || c == '\n');
    check(u != 0x7F);
    if (c == '\n') {
      columns = 0;
    } else if ((u & 0xC0) != 0x80) {
      ++columns;
      if (output) check(columns <= 80);
    }
  }
  // Standard error shows the input back; the output never holds these.
  if (output) check(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> args = {"compass", "--swing", "--file", "-"};
  if (selector & 1) args.insert(args.end(), {"--body", "Sun", "--lat", "41 30 N", "--lon", "70 40 W"});
  if (selector & 2) args.insert(args.end(), {"--time", "2026-06-21T21:10:00Z"});
  if (selector & 4) args.insert(args.end(), {"--variation", "14W"});
  const bool json = (selector & 8) != 0;
  if (json) args.push_back("--json");

  std::istringstream in(file);
  std::ostringstream out, err;
  const int status = meridex::cli::runSubcommand(args, in, out, err);
  check(status == 0 || status == 1);
  const std::string text = out.str();
  if (json && !text.empty()) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    check(!j.is_discarded() && j.is_object());
  } else {
    checkText(text, true);
  }
  const std::string errors = err.str();
  std::istringstream lines(errors);
  for (std::string line; std::getline(lines, line);) check(line.rfind("meridex compass: ", 0) == 0);
  checkText(errors, false);
  return 0;
}
