#pragma once
// The Earth's main magnetic field from the World Magnetic Model 2025 (NOAA
// NCEI and BGS), and the magnetic variation a navigator takes from it, with
// the model's zones near the magnetic poles where the compass is unreliable.

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/time/Time.h"

namespace meridex {

// The years the model is valid for: from 2025-01-01 to the end of 2029.
inline constexpr int firstMagneticModelYear = 2025;
inline constexpr int lastMagneticModelYear = 2029;

// Below these horizontal intensities (nT) the model's blackout zone, where
// the compass is unreliable, and its caution zone begin.
inline constexpr double blackoutHorizontalNt = 2000;
inline constexpr double cautionHorizontalNt = 6000;

// The field at a point:
//   northNt, eastNt, downNt   X, Y, Z, nT, in the geodetic north, east and
//                             down of the point
//   horizontalNt, totalNt     H and F, nT
//   declination               D, degrees, east positive: the variation
//   inclination               I, degrees, down positive: the dip
struct MagneticField {
  double northNt = 0;
  double eastNt = 0;
  double downNt = 0;
  double horizontalNt = 0;
  double totalNt = 0;
  double declination = 0;
  double inclination = 0;
};

// Given:
//   position       geodetic latitude and longitude (WGS84), degrees
//   heightMetres   above the WGS84 ellipsoid
//   decimalYear    the date as a decimal year (2027.5)
//
// Returned:
//   the field of the WMM2025 main-field model at the point and date
//
// Notes:
//   The sum over the Schmidt semi-normalized spherical harmonics to degree
//   12, with the coefficients moved on by their secular variation, is
//   GeographicLib's (SphericalHarmonic1), at the geocentric point its
//   Geocentric class gives for the geodetic one; the field is the negative
//   gradient of the potential, turned into the point's north, east and
//   down. The model's reference radius is 6371200 m. The field is computed
//   for any date: magneticVariation keeps to the model's years.
//
// References:
//   Chulliat, A., et al., The US/UK World Magnetic Model for 2025-2030:
//   Technical Report, NOAA NCEI (2025).
MagneticField magneticField(GeoPoint position, double heightMetres, double decimalYear);

// The decimal year of an instant: the year, and the part of it gone
// (days since 1 January 00:00 over the days of that year), as the model's
// own software takes it.
double decimalYearOf(const UtcInstant& utc);

enum class VariationStatus {
  ok,
  outsideModelYears,  // the date lies outside 2025-01-01 to 2029-12-31
};

// The variation at a place and date:
//   variation      degrees, east positive (the field's declination)
//   horizontalNt   the horizontal intensity it is taken from
//   warnings       magneticBlackout (H below 2000 nT) or magneticCaution
//                  (H below 6000 nT), with H as the value
struct MagneticVariation {
  VariationStatus status = VariationStatus::ok;
  double variation = 0;
  double horizontalNt = 0;
  Warnings warnings;
};

// The variation at sea level (the ellipsoid) at a position and instant,
// from the WMM2025; refused outside the model's years.
MagneticVariation magneticVariation(GeoPoint position, const UtcInstant& utc);

}  // namespace meridex
