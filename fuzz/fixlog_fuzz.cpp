// Fuzzing the log of `meridex fix`: the bytes are the log, read from
// standard input as the command reads it, with the DR (or none), course
// and speed, the current, averaging and the method chosen by the first
// byte, or the plotting sheet alone on standard output (the track and the
// circles drawn); the log's own lines change the motion and give known
// positions. Beyond "no crash" (with the address and undefined-behaviour
// sanitizers) it checks:
//   - the exit status is one of the command's (0, 1 or 2);
//   - with --json the output is one JSON object whose numbers are all
//     finite (a NaN would be written as null: null is allowed only for an
//     ellipse there is none of);
//   - the sheet, when written, is the whole document;
//   - neither output holds a control character but the line ends, nor a
//     byte that is not UTF-8 (fuzz/TerminalSafe.h).
#include <cmath>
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

void checkNumbers(const nlohmann::json& j, const std::string& key) {
  // Without a DR there is neither the DR nor the fix's distance from it.
  if (j.is_null()) check(key == "ellipse" || key == "dr" || key == "fromDr");
  if (j.is_number_float()) check(std::isfinite(j.get<double>()));
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) checkNumbers(it.value(), it.key());
  }
  if (j.is_array()) {
    for (const auto& v : j) checkNumbers(v, key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string log(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> args = {"fix", "--lat", "41 25 N", "--lon", "52 20 W"};
  if (selector & 1) args.insert(args.end(), {"--method", "direct"});
  if (selector & 2) args.insert(args.end(), {"--course", "65", "--speed", "12"});
  if (selector & 4) args.insert(args.end(), {"--height", "3", "--time", "2026-03-20T22:04:10Z"});
  if (selector & 8) args.insert(args.end(), {"--lat", "89 59.9 N", "--lon", "179 59.9 E"});
  if (selector & 32) args.erase(args.begin() + 1, args.begin() + 5);  // no DR: from the circles
  if (selector & 64) args.insert(args.end(), {"--average", "--set", "150", "--drift", "1.5"});
  const bool sheet = (selector & 128) != 0;
  const bool json = (selector & 16) != 0 && !sheet;
  if (json) args.push_back("--json");
  if (sheet) args.insert(args.end(), {"--svg", "-"});

  std::istringstream in(log);
  std::ostringstream out, err;
  const int status = meridex::cli::runSubcommand(args, in, out, err);
  check(status == 0 || status == 1 || status == 2);
  const std::string text = out.str();
  if (json && !text.empty()) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    check(!j.is_discarded() && j.is_object());
    checkNumbers(j, "");
  }
  if (sheet && !text.empty()) check(text.size() >= 7 && text.substr(text.size() - 7) == "</svg>\n");
  check(meridex::fuzzing::terminalSafe(text));
  check(meridex::fuzzing::terminalSafe(err.str()));
  return 0;
}
