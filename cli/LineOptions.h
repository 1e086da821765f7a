// The options of one line of a --file: the words of the line read as
// options with values, as the command line gives them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace meridex::cli {

// One option a line may give and where its value goes.
struct LineOption {
  std::string_view name;             // "--lat"
  std::optional<std::string>* value; // set once from the line
};

// Reads the words of a line: each option takes the next word as its value,
// or the text after "=" ("--body=Sirius"). Each may be given once, but
// --interpolate, which may be repeated and also takes "R,Hc": its values go
// to `interpolate`. Returns an empty text, or the one line saying what is
// wrong ("--lat: needs a value (COMMAND --help lists the options)", an
// unknown option, an option given twice).
std::string readLineOptions(const std::vector<std::string>& words, std::span<const LineOption> options,
                            std::vector<std::string>& interpolate, std::string_view command);

}  // namespace meridex::cli
