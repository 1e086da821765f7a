// `meridex reduce`: one sight from options, worked by the console's own
// computations and printed by its own printing, as plain lines or as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/OffscreenConsole.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/Sight.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Reduction.h"
#include "nav/table/TableSettings.h"
#include "nav/table/TableSetup.h"

namespace meridex::cli {

// The table settings every subcommand takes, as typed.
struct SettingOptions {
  std::vector<std::string> interpolate;         // "R", "Hc"
  std::optional<std::string> incrementMinutes;  // a number of minutes
  std::optional<std::string> places;            // "SIGNIFICANT,DECIMALS"
};

// The options of one sight, as typed (angles as text).
struct SightOptions {
  std::optional<std::string> lat, dec, ho, gha, lon, t, lha;
};

// The table settings of a subcommand: the core's table setup.
using CliSettings = TableSetup;

// A sight ready to work: its kind (by intercept, from t, from the LHA), the
// sight in decimal degrees as the console's entry builds it, and the
// settings.
struct ReduceRequest {
  SightKind kind = SightKind::intercept;
  Sight sight;
  CliSettings settings;
};

// A whole text as one plain decimal number ("0.5", "-2", "6"; no blanks,
// no exponent), or nothing.
std::optional<double> numberFrom(std::string_view text);

// Applies the setting options to the settings (interpolation switches,
// increment, significant and decimal places). On a bad value returns one
// line "--option: what was expected"; an empty text means success.
std::string applySettings(const SettingOptions& options, CliSettings& settings);

struct RequestBuild {
  bool ok = false;
  ReduceRequest request;
  std::string error;  // "--option: what was expected" on failure
};

// Chooses the command by the options given (--ho --gha --lon: 1; --t: 2;
// --lha: 3; --lat and --dec always), reads every angle and builds the sight.
RequestBuild buildRequest(const SightOptions& sight, const SettingOptions& settings);

// The lines the console shows for the sight: the echo lines, the work form
// and the ending of the command (the intercept and estimated position, or
// the verification line), without the final wait.
std::vector<std::string> reduceLines(const ReduceRequest& request, OffscreenConsole& offscreen);
// The same lines appended to `out`, each ended by '\n', with no text
// between the screen and `out`.
void appendReduceLines(const ReduceRequest& request, OffscreenConsole& offscreen, std::string& out);

// The intercept of a sight by intercept in nautical miles (Hc - Ho by the
// table, negative toward), as the work form ends with it; 0 for a sight
// from t or the LHA.
double interceptMilesOf(const ReduceRequest& request);

// The warning for a line of position far from the DR ("warning: intercept
// 559.5 NM: check the DR, the time and the body"), in one line without the
// command's name; empty for a sight worked from t or the LHA and for an
// intercept within farInterceptMiles.
std::string interceptWarning(const ReduceRequest& request);

// Every value of the solution: the sight, the settings, the logs and angles
// of the work form (with R, the table angle of A(R)), the line of position
// with the estimated position and its error, and the check by direct
// trigonometry. Angles in decimal degrees, intercepts and errors also in
// nautical miles.
nlohmann::ordered_json reduceJson(const ReduceRequest& request);

// The same values as one line of JSON appended to `out` (no line end), the
// very text of reduceJson(request).dump(), without building the tree; with
// a lineNumber above 0 the object begins with "line": lineNumber, as a
// sight from a line of a file is numbered.
void appendReduceJsonLine(const ReduceRequest& request, std::string& out, long lineNumber = 0);

}  // namespace meridex::cli
