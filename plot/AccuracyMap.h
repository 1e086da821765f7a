// A picture of the accuracy study: the Hc error of each way of working the
// table over the meridian angle and K.
#pragma once

#include <string>

#include "nav/accuracy/Accuracy.h"

namespace meridex {

// A picture of the Hc error of each method over the meridian angle t
// (0 to 180 degrees, across) and K (0 to 180 degrees, up), as SVG text:
// each 2-degree cell coloured by the largest |error| of its sights, grey
// where none fell, the band within 8 degrees of 90 in t and in K hatched,
// and a legend that says so and what K is.
std::string accuracySvg(const AccuracyReport& report);

}  // namespace meridex
