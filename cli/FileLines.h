// The loop of a --file whose lines are written as they are worked (noon,
// Polaris, lunar): each line's words, a refused line said and the rest
// still read.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace meridex::cli {

// The work of one line: its words (at least one), its number from 1 and
// whether no line's result has been written before it. Returns the error
// line, or nothing once its result is written.
using FileLineWork =
    std::function<std::string(const std::vector<std::string>& words, long lineNumber, bool first)>;

// Reads `input` line by line, split into words as an option line
// (cli/LineWords.h); a blank or comment line is passed over. A line refused
// is said on `err` as "COMMAND: line N: ..." and the rest still run;
// output that cannot be written ends the file. Returns the exit status:
// statusOk, or statusBadInput when a line was refused or output failed.
int eachFileLine(std::istream& input, std::string_view command, std::ostream& out, std::ostream& err,
                 const FileLineWork& work);

}  // namespace meridex::cli
