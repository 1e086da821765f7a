// The intercept and the estimated position on the line of position, with the
// check of the observed altitude at the EP by direct trigonometry.
// Pure functions; angles in degrees, north and east positive.
#pragma once

#include <string>

#include "nav/sight/Sight.h"

namespace meridex {

struct LineOfPosition {
  double intercept = 0;      // Hc - Ho: negative toward, positive away
  bool toward = false;       // Ho > Hc
  double backAzimuth = 0;    // Zn + 180, kept within 360
  double dLat = 0;
  double dDep = 0;
  double dLon = 0;
  double epLatitude = 0;
  double epLongitude = 0;
  std::string epLatName;     // "S" or "N"
  std::string epLonName;     // "W" or "E"
  double gpDeclination = 0;  // the body's geographical position
  double gpLongitude = 0;
  double altitudeAtEp = 0;   // 90 - D
  double lopError = 0;       // Ho - altitude at the EP
};

// Given: the sight (lat, latName, dec, decName, ho, greenwichHourAngle, lon)
// and the form's hc (a magnitude) and zn.
LineOfPosition computeLineOfPosition(const Sight& sight, double hc, double zn);

}  // namespace meridex
