// The subcommands of the command line, listed once: the help, the names,
// `--help` after any subcommand and the dispatch all read this table, as
// ninja lists its tools.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string_view>

#include "report/Notation.h"

namespace CLI {
class App;
}

namespace meridex::cli {

// What a subcommand reads and writes, and the notation its text is in.
struct CommandStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  report::Notation notation;
};

// Runs a subcommand once its options are parsed; returns the exit status.
using CommandRun = std::function<int(CommandStreams&)>;

struct Subcommand {
  std::string_view name;
  // After "meridex" in `meridex --help`: "reduce OPTIONS".
  std::string_view usage;
  // One line of the subcommand's own help, under its usage line.
  std::string_view summary;
  // Beside "meridex NAME OPTIONS" in `meridex --help`: lines of at most 48
  // characters, joined by line feeds.
  std::string_view helpLines;
  // The text at the end of the subcommand's own help (its notes and
  // examples).
  std::string_view footer;
  // Adds the subcommand's options to `command` and returns what runs it
  // once they are parsed (the options' values live in what it returns).
  CommandRun (*define)(CLI::App& command);
};

// Every subcommand, in the order `meridex --help` lists them.
std::span<const Subcommand> subcommands();

}  // namespace meridex::cli
