// The text and JSON of `meridex compass`: a compass check by a body's
// azimuth, by its amplitude at rising or setting, and a swing with its
// coefficients and deviation card. Each step on its own line, in the
// notation of report/Notation.h; every line within 80 columns.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/compass/CompassCheck.h"
#include "nav/compass/Swing.h"
#include "report/Notation.h"

namespace meridex::report {

// A compass error, variation or deviation with its name, east positive:
// "3.4°E", "14.5°W"; one that rounds to 0.0 has no name.
std::string eastWestText(double degrees, const Notation& notation);

// The lines of a compass check, and its JSON.
std::vector<std::string> compassCheckLines(const CompassCheckRequest& request, const CompassCheckResult& result,
                                           const Notation& notation);
nlohmann::ordered_json compassCheckJson(const CompassCheckRequest& request, const CompassCheckResult& result,
                                        const Notation& notation);

// The zone day of an amplitude as the command line gave it.
struct AmplitudeDay {
  std::string date;       // YYYY-MM-DD, zone time
  double zoneHours = 0;   // zone time = UT + zoneHours
};

// The lines of an amplitude, and its JSON.
std::vector<std::string> amplitudeLines(const AmplitudeRequest& request, const AmplitudeResult& result,
                                        const AmplitudeDay& day, const Notation& notation);
nlohmann::ordered_json amplitudeJson(const AmplitudeRequest& request, const AmplitudeResult& result,
                                     const Notation& notation);

// The lines of a swing: each heading, the coefficients and the card; and
// its JSON.
std::vector<std::string> swingLines(const SwingResult& result, const Notation& notation);
nlohmann::ordered_json swingJson(const SwingResult& result, const Notation& notation);

// Why a check was not worked, one line without the command's name: the
// body below the horizon (hc its altitude), the date outside the magnetic
// model's years, the body that does not rise or set that day.
std::string compassRefusalText(CompassStatus status, int bodyIndex, double hc, const Notation& notation);

// The body that does not rise (or set) on the zone date at the position:
// "the Sun does not rise on 2026-12-21 (zone date) at 80°00.0′N 000°00.0′".
std::string noRiseOrSetText(int bodyIndex, HorizonEvent event, const std::string& date, GeoPoint position,
                            const Notation& notation);

}  // namespace meridex::report
