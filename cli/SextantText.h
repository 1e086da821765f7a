// The words of a sextant sight shared by the subcommands that take one
// (sight, noon, Polaris, lunar): the height of eye.
#pragma once

#include <string>

#include "cli/Parsed.h"

namespace meridex::cli {

// The height of eye as given: in metres, and whether it was written in
// feet (so that the text shows it in feet again).
struct HeightOfEye {
  double metres = 0;
  bool inFeet = false;
};

// --height: metres ("3", "3 m", "3m") or feet with "ft" ("8ft", "8 FT"),
// blanks around, 0 to 1000 m; or the one error line
//   --height: expected the height of eye in metres (or feet with ft, as
//   8ft), 0 to 1000 m, got "TEXT"
Parsed<HeightOfEye> readHeightOfEye(const std::string& text);

}  // namespace meridex::cli
