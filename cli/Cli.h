// The command line of the program: `meridex --help` and `--version`, and
// the subcommands beside the console program: `meridex reduce`, `meridex
// table` and `meridex accuracy`.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "report/Notation.h"

namespace meridex::cli {

// Exit statuses of the subcommands.
inline constexpr int statusOk = 0;
inline constexpr int statusBadInput = 1;  // a bad line in --file input, or output that cannot be written
inline constexpr int statusUsage = 2;     // an unknown option, a missing or malformed value, unreadable input

// The help of --precise, the flag of every subcommand that takes the
// almanac's places: IAU 2006/2000A, the Moon's full series and each light
// time from the body's own ephemeris in place of the navigational models
// (nav/almanac/Almanac.h AlmanacModel).
inline constexpr const char* preciseHelp = "the almanac's precise models (IAU 2000A, the Moon's full series)";

// Runs the command line given after the program name (args[0] is the
// subcommand or an option such as --help), reading sights from `in` when
// --file is "-", printing results to `out` and errors, one line each, to
// `err`. Returns the exit status.
int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);
// The same with the text in `notation` (UTF-8 or ASCII).
int runSubcommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, report::Notation notation);

// The names of the subcommands, in the order the usage line gives them.
std::vector<std::string> subcommandNameList();

// True for the name of a subcommand ("reduce", "sight", "fix", "table", ...).
bool isSubcommand(std::string_view name);

// The program's command line after argv[0], when it is not empty (empty, it
// is the console program): --help, --version, a subcommand, or the usage
// line for anything else. Returns the exit status.
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, report::Notation notation);

// The notation the locale of the environment can show (UTF-8 or ASCII).
report::Notation environmentNotation();

// The same for main: the arguments after argv[0], standard input, output
// and error.
int runCommandLine(int argc, char** argv);

}  // namespace meridex::cli
