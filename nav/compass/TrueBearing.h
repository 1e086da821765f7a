// A bearing by compass corrected to true.
#pragma once

namespace meridex {

// The true bearing of a compass bearing.
//
// Given:
//   compassBearing   the bearing by compass, degrees
//   variation        the variation, degrees, east positive
//   deviation        the compass's deviation on the ship's heading,
//                    degrees, east positive (0 for a hand-bearing compass
//                    held clear of the ship's iron)
//
// Returned:
//   the true bearing, 0 to below 360: compass + deviation + variation
//   ("compass to true, add east")
double trueBearingOf(double compassBearing, double variation, double deviation = 0);

}  // namespace meridex
