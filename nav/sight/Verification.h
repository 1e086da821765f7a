// Hc, Z and Zn again by the direct formulas of spherical trigonometry, with
// no logs, table angles or rounding. Pure function; degrees.
#pragma once

#include "nav/sight/Sight.h"

namespace meridex {

struct Verification {
  double hc = 0;  // -90 to 90
  double z = 0;   // 0 to 180, from the elevated pole of the latitude's name
  double zn = 0;
};

// Given: lat, latName, dec, decName and localHourAngle of the sight.
Verification verifySight(const Sight& sight);

}  // namespace meridex
