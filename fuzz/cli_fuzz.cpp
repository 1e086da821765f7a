// Fuzzing the whole command line: `meridex` run through cli::runCommandLine
// on arguments made from the bytes, so that every subcommand's options
// (almanac, table, accuracy, fix and the rest) meet arbitrary values.
//
// The bytes: the first chooses the subcommand (a row of the table, or none:
// the first word is then taken as it is); the rest are the words, split at
// NUL bytes; after a byte 0x01 come the bytes of standard input. Words that
// would write a file (any word holding "svg") are left out and a --file
// reads standard input, so the run touches nothing outside; the sizes that
// only make a run long (accuracy's --sights, the table's --increment) are
// fixed, and almanac's --days above 3 is 3. Beyond "no crash" (with the
// address and undefined-behaviour sanitizers) it checks:
//   - the status is 0, 1 or 2;
//   - every line of standard error begins "meridex" or "usage: meridex",
//     and a status of 2 comes with exactly one line that is not a warning;
//   - no line of either output holds a control character (fuzz/TerminalSafe.h)
//     or, when no argument or input writes them, "nan" or "inf".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "cli/Subcommand.h"
#include "fuzz/TerminalSafe.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t inputAt = bytes.find('\x01');
  const std::string input = inputAt == std::string::npos ? std::string() : bytes.substr(inputAt + 1);
  const std::string words = bytes.substr(0, inputAt);

  std::vector<std::string> args;
  const auto table = meridex::cli::subcommands();
  const std::size_t row = data[0] % (table.size() + 1);
  if (row < table.size()) args.emplace_back(table[row].name);
  std::vector<std::string> given;
  for (std::size_t start = 0; start <= words.size();) {
    std::size_t end = words.find('\0', start);
    if (end == std::string::npos) end = words.size();
    given.push_back(words.substr(start, end - start));
    start = end + 1;
  }
  if (words.empty()) given.clear();
  const std::string command = args.empty() ? std::string() : args[0];
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string& w = given[i];
    if (w.find("svg") != std::string::npos) continue;
    const bool sized = (command == "accuracy" && startsWith(w, "--sights")) ||
                       (command == "table" && startsWith(w, "--increment"));
    if (sized) {
      if (w.find('=') == std::string::npos) ++i;  // and its value
      continue;
    }
    if (command == "almanac" && w == "--days" && i + 1 < given.size()) {
      // Its value read as given, but a run of more than 3 days only long.
      const std::string& value = given[i + 1];
      const bool many = !value.empty() && value.size() <= 9 && value.find_first_not_of("0123456789") == std::string::npos &&
                        std::stol(value) > 3;
      args.insert(args.end(), {"--days", many ? "3" : value});
      ++i;
      continue;
    }
    if (startsWith(w, "--file")) {
      args.insert(args.end(), {"--file", "-"});
      if (w.find('=') == std::string::npos) ++i;
      continue;
    }
    args.push_back(w);
  }
  if (command == "accuracy") args.insert(args.end(), {"--sights", "20"});

  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = meridex::cli::runCommandLine(args, in, out, err);
  check(status == 0 || status == 1 || status == 2);

  using meridex::fuzzing::TerminalRules;
  const std::string o = out.str();
  const std::string e = err.str();
  check(meridex::fuzzing::terminalSafe(o, TerminalRules{.formFeed = true}));
  check(meridex::fuzzing::terminalSafe(e));
  bool echoes = meridex::fuzzing::showsNoNumber(input);
  for (const std::string& a : args) echoes = echoes || meridex::fuzzing::showsNoNumber(a);
  if (!echoes) {
    check(!meridex::fuzzing::showsNoNumber(o));
    check(!meridex::fuzzing::showsNoNumber(e));
  }
  // A warning is "meridex COMMAND: warning: ..." (text after the command's
  // name that only echoes an input is no warning).
  const std::string warning = "meridex " + command + ": warning: ";
  std::size_t refusals = 0;
  std::istringstream lines(e);
  for (std::string line; std::getline(lines, line);) {
    check(startsWith(line, "meridex") || startsWith(line, "usage: meridex"));
    if (command.empty() || !startsWith(line, warning)) ++refusals;
  }
  if (status == 2) check(refusals == 1);
  return 0;
}
