// `meridex compass`: the options of a compass check, an amplitude and a
// swing read into the core's requests, and the swing's file of headings.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Parsed.h"
#include "nav/compass/Swing.h"

namespace meridex::cli {

// A compass bearing or heading in degrees, 0 to 360 (360 is 000), as a
// number with or without a degree sign: "250", "250.0°".
Parsed<double> parseCompassDegrees(std::string_view option, std::string_view text, std::string_view what);

// A variation or deviation, east positive: "6.5W", "6.5 W", "6.5°W",
// "6.5E", or signed with east positive ("-6.5"), at most `most` degrees.
Parsed<double> parseEastWest(std::string_view option, std::string_view text, double most);

// What the command line gives every line of a swing that does not give
// its own.
struct SwingDefaults {
  std::optional<std::string> body, time, lat, lon, variation;
};

// The lines of a swing file read: the headings and, for each bad line,
// "line N: --option: what is wrong".
struct SwingFile {
  std::vector<SwingLine> lines;
  std::vector<std::string> errors;
};

// Reads a swing file: one heading a line, in the words of the command line
// (`--heading DEG --body NAME --time T --bearing DEG`, or `--heading DEG
// --deviation 2.5W`; --lat, --lon and --variation as the line's own), blank
// lines and # comments skipped.
SwingFile readSwingFile(std::istream& in, const SwingDefaults& defaults);

}  // namespace meridex::cli
