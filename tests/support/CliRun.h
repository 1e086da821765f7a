// A subcommand run in-process: its exit status and what it printed to
// standard output and standard error, with the lines of a text.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace meridex::testing {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the subcommand line `args` (args[0] the subcommand), reading `input`
// as its standard input.
inline CliRun runCli(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  CliRun run;
  run.status = cli::runSubcommand(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace meridex::testing
