// `meridex reduce`: one sight from options, worked by the console's own
// computations and printed by its own printing, as plain lines or as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Parsed.h"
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

// A sight ready to work: its kind (by intercept, from t, from the LHA), the
// sight in decimal degrees as the console's entry builds it, and the
// settings.
struct ReduceRequest {
  SightKind kind = SightKind::intercept;
  Sight sight;
  TableSetup settings;
};

// A whole text as one plain decimal number ("0.5", "-2", "6"; no blanks,
// no exponent), or nothing.
std::optional<double> numberFrom(std::string_view text);

// Applies the setting options to the settings (interpolation switches,
// increment, significant and decimal places). On a bad value returns one
// line "--option: what was expected"; an empty text means success.
std::string applySettings(const SettingOptions& options, TableSetup& settings);

// Chooses the command by the options given (--ho --gha --lon: 1; --t: 2;
// --lha: 3; --lat and --dec always), reads every angle and builds the sight,
// or returns the line "--option: what was expected".
Parsed<ReduceRequest> buildRequest(const SightOptions& sight, const SettingOptions& settings);

// The sight reduced, once: the form, its ending and the direct check, for
// report/ReduceReport.h and the warnings (reductionWarnings).
Reduction reduceRequest(const ReduceRequest& request);

}  // namespace meridex::cli
