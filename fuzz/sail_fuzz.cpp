// Fuzzing the readers of `meridex sail`: the position reader ("LAT, LON")
// and the legs file. The bytes are lines: the first is given to --from,
// the second to --to, the rest is the --legs file on standard input; the
// first byte chooses what else is asked. Beyond "no crash" (with the
// address and undefined-behaviour sanitizers) it checks:
//   - a position read holds a latitude within 90 and a finite longitude
//     within 180;
//   - the exit status is one of the command's (0, 1 or 2), an error is one
//     line per fault, each beginning "meridex sail: ", and a refused run
//     prints nothing to standard output;
//   - by fuzz/SubcommandRun.h: the JSON is one object whose numbers are
//     all finite; the text holds no control character but the line ends,
//     no "nan" or "inf", and no line wider than 80 columns.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/PositionText.h"
#include "fuzz/SubcommandRun.h"

using namespace meridex::fuzzing;

namespace {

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

  const SubcommandRun run = runOnInput(args, legs);
  if (run.status != 0) check(run.out.empty() && !run.err.empty());
  checkRun(run, {0, 1, 2}, json ? OutputForm::jsonObject : OutputForm::text, "meridex sail: ");
  return 0;
}
