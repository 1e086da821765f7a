// Fuzzing the readers of `meridex sail`: the position reader ("LAT, LON")
// and the legs file. The bytes are lines: the first is given to --from,
// the second to --to, the rest is the --legs file on standard input; the
// first byte chooses what else is asked. Beyond "no crash" (with the
// address and undefined-behaviour sanitizers) it checks:
//   - a position read holds a latitude within 90 and a finite longitude
//     within 180;
//   - the exit status is one of the command's (0, 1 or 2), an error is one
//     line per fault;
//   - the JSON is one object whose numbers are all finite;
//   - the text holds no control character but the line ends, no "nan" or
//     "inf", and no line wider than 80 columns.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "cli/PositionText.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkNumbers(const nlohmann::json& j) {
  if (j.is_number_float()) check(std::isfinite(j.get<double>()));
  if (j.is_object() || j.is_array()) {
    for (const auto& v : j) checkNumbers(v);
  }
}

// No control character but the line ends; with `computed` (the output,
// which shows no input back) no "nan" or "inf" and no line beyond 80
// columns.
void checkText(std::string_view text, bool computed) {
  std::size_t columns = 0;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    check(u >= 0x20 || c == '\n');
    if (c == '\n') {
      if (computed) check(columns <= 80);
      columns = 0;
    } else if ((u & 0xC0) != 0x80) {
      ++columns;
    }
  }
  if (computed) check(text.find("nan") == std::string_view::npos && text.find("inf") == std::string_view::npos);
}

void checkPosition(const std::string& text) {
  const auto p = meridex::cli::parsePosition(text, "--from");
  if (!p) {
    check(!p.error.empty() && p.error.find('\n') == std::string::npos);
    return;
  }
  check(std::fabs(p->lat) <= 90 && std::fabs(p->lon) <= 180);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t first = rest.find('\n');
  const std::string from = rest.substr(0, first);
  const std::size_t second = first == std::string::npos ? first : rest.find('\n', first + 1);
  const std::string to = first == std::string::npos ? std::string() : rest.substr(first + 1, second - first - 1);
  const std::string legs = second == std::string::npos ? std::string() : rest.substr(second + 1);
  checkPosition(from);
  checkPosition(to);

  std::vector<std::string> args = {"sail", "--from", from};
  if (selector & 1) args.insert(args.end(), {"--to", to});
  if (selector & 2) args.insert(args.end(), {"--every", "1"});
  if (selector & 4) args.insert(args.end(), {"--composite", (selector & 64) ? "60 S" : "60 N"});
  if (selector & 8) {
    args.insert(args.end(), {"--time", "2026-12-24T12:00Z", "--course", "75", "--speed", "12", "--legs", "-", "--at",
                             "2026-12-26T00:00Z"});
  }
  // A position of "-h" or "--help" asks for the help, which is text.
  const bool help = from == "-h" || from == "--help" || ((selector & 1) && (to == "-h" || to == "--help"));
  const bool json = (selector & 16) != 0 && !help;
  if ((selector & 16) != 0) args.push_back("--json");
  if (selector & 32) args.insert(args.end(), {"--set", "200", "--drift", "3"});

  std::istringstream in(legs);
  std::ostringstream out, err;
  const int status = meridex::cli::runSubcommand(args, in, out, err);
  check(status == 0 || status == 1 || status == 2);
  const std::string text = out.str();
  if (status != 0) check(text.empty() && !err.str().empty());
  if (json && !text.empty()) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    check(!j.is_discarded() && j.is_object());
    checkNumbers(j);
  }
  if (json) {
    for (const char c : text) check(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
  } else {
    checkText(text, true);
  }
  checkText(err.str(), false);
  return 0;
}
