// A subcommand run in-process: its exit status and what it printed to
// standard output and standard error, with the lines of a text.
#pragma once

#include <cstddef>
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

// The columns a line of UTF-8 text takes on a terminal, one a character
// (° is one column, two bytes), counted here apart from the program's own.
inline std::size_t textColumns(const std::string& line) {
  std::size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace meridex::testing
