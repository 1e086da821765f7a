// The text and JSON of `meridex noon` and `meridex polaris`: the noon form
// (the prediction, the latitude by meridian or ex-meridian altitude, the
// longitude by the time of noon) and the Polaris form, one step a line
// within 80 columns, and the one line of a refusal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "nav/noon/Noon.h"
#include "nav/noon/Polaris.h"
#include "report/Notation.h"

namespace meridex::report {

// What the noon form shows beside the result: the body's name and the zone
// description the zone times are given in.
struct NoonContext {
  std::string_view bodyName;
  int zoneDescription = 0;
};

// "16:41:18 UT  11:41:18 ZT (ZD +5)", the instant rounded to the second.
std::string utAndZoneText(const UtcInstant& utc, int zoneDescription);

// "ZD +2", "ZD -5", "ZD 0".
std::string zoneDescriptionText(int zoneDescription);

// The noon form, one step a line.
std::vector<std::string> noonLines(const NoonRequest& request, const NoonResult& result, const NoonContext& context,
                                   const Notation& notation);

// {"body", "transit", "lan", "zoneDescription", "dr", "hcAtLan",
// "hsAtLan", "maxAltitudeTime", "maxAltitudeOffsetSeconds", "maxAltitude",
// "latitudeRateMinutes", "declinationRateMinutes",
// "zenithDistanceRateMinutes", "latitude",
// "latitudeAtLan", "longitude", "method", "meridianAngle",
// "zenithDistance", "declination", "exMeridian", "lanLongitude",
// "corrections", "warnings"}; angles in signed degrees, full precision.
nlohmann::ordered_json noonJson(const NoonRequest& request, const NoonResult& result, const NoonContext& context,
                                const Notation& notation);

// The one line of a noon result whose status is not ok, without the
// command's name.
std::string noonRefusal(const NoonResult& result, const NoonContext& context, const Notation& notation);

// The Polaris form, one step a line.
std::vector<std::string> polarisLines(const PolarisRequest& request, const PolarisResult& result,
                                      const Notation& notation);

// {"latitude", "tableLatitude", "firstOrderLatitude", "a0Minutes",
// "a1Minutes", "a2Minutes", "lhaAries", "lhaPolaris", "sha", "dec", "ho",
// "azimuth", "dr", "time", "corrections", "warnings"}.
nlohmann::ordered_json polarisJson(const PolarisRequest& request, const PolarisResult& result,
                                   const Notation& notation);

// The one line of a Polaris result whose status is not ok.
std::string polarisRefusal(const PolarisResult& result, const Notation& notation);

// The corrections from Hs to Ho as `meridex sight --json` gives them.
nlohmann::ordered_json correctionsJson(const SextantSight& sight, const AltitudeCorrections& corrections);

}  // namespace meridex::report
