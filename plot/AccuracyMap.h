// A picture of the accuracy study: the Hc error of each way of working the
// table over the meridian angle and K.
#pragma once

#include <string>

#include "nav/accuracy/Accuracy.h"

namespace meridex {

// A picture of the Hc error of each method over the meridian angle t
// (0 to 180 degrees, across) and K (0 to 180 degrees, up), as SVG text:
// each 2-degree cell coloured by the largest |error| of its sights.
std::string accuracySvg(const AccuracyReport& report);

}  // namespace meridex
