// The subcommands beside the console program: `meridex reduce`, `meridex
// table` and `meridex accuracy`, and `meridex --help` / `--version`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace meridex::cli {

// Exit statuses of the subcommands.
inline constexpr int statusOk = 0;
inline constexpr int statusBadInput = 1;  // a bad line in --file input, or a file that cannot be written
inline constexpr int statusUsage = 2;     // an unknown option, a missing or malformed value

// Runs the command line given after the program name (args[0] is the
// subcommand or an option such as --help), reading sights from `in` when
// --file is "-", printing results to `out` and errors, one line each, to
// `err`. Returns the exit status.
int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);

// The same for main: the arguments after argv[0], standard input, output
// and error.
int runSubcommand(int argc, char** argv);

}  // namespace meridex::cli
