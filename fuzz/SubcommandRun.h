// The harness the fuzz targets of the subcommands' readers share: a
// subcommand run on the fuzzer's bytes as its standard input, and the
// checks its output passes whatever the input.
//
// checkRun checks:
//   - the status is one the target allows;
//   - standard output holds no "nan" or "inf" and is safe for a terminal
//     (fuzz/TerminalSafe.h); as text every line fits 80 columns, as JSON
//     Lines each line is one object, as one JSON object the whole output
//     is one whose numbers are all finite;
//   - standard error is safe for a terminal and each of its lines begins
//     with the target's prefix ("meridex lunar: ").
#pragma once

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Cli.h"
#include "fuzz/TerminalSafe.h"

namespace meridex::fuzzing {

// A failed check ends the run, for the fuzzer to keep the input.
inline void check(bool ok) {
  if (!ok) std::abort();
}

// What a subcommand printed and its exit status.
struct SubcommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline SubcommandRun runOnInput(const std::vector<std::string>& args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  SubcommandRun run;
  run.status = cli::runSubcommand(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The shape of standard output.
enum class OutputForm { text, jsonLines, jsonObject };

// The columns a line takes: one a UTF-8 character.
inline std::size_t columnsOf(std::string_view line) {
  std::size_t columns = 0;
  for (const unsigned char c : line) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns;
}

// Every number of a JSON value finite.
inline void checkFiniteNumbers(const nlohmann::json& j) {
  if (j.is_number_float()) check(std::isfinite(j.get<double>()));
  if (j.is_object() || j.is_array()) {
    for (const auto& v : j) checkFiniteNumbers(v);
  }
}

inline void checkOutput(const std::string& out, OutputForm form) {
  check(out.find("nan") == std::string::npos && out.find("inf") == std::string::npos);
  check(terminalSafe(out));
  if (form == OutputForm::jsonObject) {
    if (out.empty()) return;
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    check(!j.is_discarded() && j.is_object());
    checkFiniteNumbers(j);
    return;
  }
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (form == OutputForm::jsonLines) {
      check(nlohmann::json::accept(line) && nlohmann::json::parse(line).is_object());
    } else {
      check(columnsOf(line) <= 80);
    }
  }
}

inline void checkErrors(const std::string& err, std::string_view prefix) {
  check(terminalSafe(err));
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) check(line.rfind(prefix, 0) == 0);
}

inline void checkRun(const SubcommandRun& run, std::initializer_list<int> statuses, OutputForm form,
                     std::string_view errorPrefix) {
  bool allowed = false;
  for (const int status : statuses) allowed = allowed || run.status == status;
  check(allowed);
  checkOutput(run.out, form);
  checkErrors(run.err, errorPrefix);
}

}  // namespace meridex::fuzzing
