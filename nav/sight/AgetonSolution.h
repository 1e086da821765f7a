// Ageton's method with the table's logs: from a Sight to Hc, Z and Zn, every
// angle a table angle and every log a rounded table log. Pure functions.
#pragma once

#include <string>

#include "nav/sight/Sight.h"
#include "nav/table/AgetonLogs.h"
#include "nav/table/TableSetup.h"

namespace meridex {

struct AgetonSolution {
  double aT = 0;    // A(t)
  double aDec = 0;  // A(Dec)
  double bDec = 0;  // B(Dec)
  double aR = 0;    // A(R) = aT + bDec
  double r = 0;     // R, the table angle of A(R), whose row gives B(R)
  double bR = 0;    // B(R), table row or interpolated
  double aK = 0;    // A(K) = aDec - bR
  double k = 0;     // K, 0 to 180
  std::string kName;  // "S" when the declination is named "S", else "N"
  double kl = 0;      // K~L
  int klQuadrant = 0;
  double bKL = 0;    // B(K~L)
  double aHc = 0;    // A(Hc) = bR + bKL
  double hc = 0;     // magnitude of Hc
  bool hcBelow = false;  // K~L above 90: Hc below the horizon
  double bHc = 0;    // B(Hc), table row or interpolated
  double aZ = 0;     // A(Z) = aR - bHc
  double zTable = 0;  // table angle of A(Z), 0 to 90
  double z = 0;      // Z, 0 to 180
  double zn = 0;     // true azimuth
};

// Works the form for one sight. Given: the sight's magnitudes and names, the
// table settings, the interpolation switches. All angles in degrees.
AgetonSolution solveAgeton(const Sight& sight, const TableSettings& settings,
                           InterpolationSwitches interpolate);

// The B log for an A log by linear interpolation between the two table rows
// that bracket it, rounded like a table log. `row` is the table angle and
// unsnapped angle of the lookup that gave the table B log.
double interpolateBFromA(double aLog, const TableLogs& row, const TableSettings& settings);

}  // namespace meridex
