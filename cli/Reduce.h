// `meridex reduce`: one sight from options, worked by the console's own
// computations and printed by its own printing, as plain lines or as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/OffscreenConsole.h"
#include "shell/ProgramState.h"
#include "sight/Sight.h"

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

// A sight ready to work: the command it is (1 by intercept, 2 from t, 3
// from the LHA), the sight in decimal degrees as the console's entry builds
// it, and the program state with the settings applied.
struct ReduceRequest {
  int command = 1;
  Sight sight;
  ProgramState state = startUpState();
};

// A whole text as one plain decimal number ("0.5", "-2", "6"; no blanks,
// no exponent), or nothing.
std::optional<double> numberFrom(std::string_view text);

// Applies the setting options to the state (interpolation toggles and their
// labels, increment, significant and decimal places with the texts that
// follow from them). On a bad value returns one line "--option: what was
// expected"; an empty text means success.
std::string applySettings(const SettingOptions& options, ProgramState& state);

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

// Every value of the solution: the sight, the settings, the logs and angles
// of the work form (with R, the table angle of A(R)), the line of position
// with the estimated position and its error, and the check by direct
// trigonometry. Angles in decimal degrees, intercepts and errors also in
// nautical miles.
nlohmann::ordered_json reduceJson(const ReduceRequest& request);

}  // namespace meridex::cli
