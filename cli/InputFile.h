// The --file of a subcommand: a file named on the command line, or standard
// input for "-", read to its end by the subcommand's own reader.
// A byte-order mark (EF BB BF) at its start is not part of the first line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace meridex::cli {

// Opens the file (or takes `in` for "-") and runs `read` on it. A file that
// cannot be read (a folder, one that cannot be opened, a closed standard
// input, a read that fails on the way) is one line on `err`,
// "COMMAND: --file: cannot read NAME: REASON", and status 2; otherwise the
// status `read` returns.
int readInputFile(const std::string& path, std::istream& in, std::ostream& err, const std::string& commandName,
                  const std::function<int(std::istream&)>& read);

}  // namespace meridex::cli
