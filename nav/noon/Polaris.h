// The latitude from the altitude of Polaris: exactly, from the DR longitude
// and Polaris's place, and in the Nautical Almanac's form Lat = Ho - 1° +
// a0 + a1 + a2, with the a's computed from Polaris's place rather than
// looked up; and Polaris's azimuth for a compass check. Angles in degrees.
#pragma once

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/almanac/Almanac.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/time/Time.h"

namespace meridex {

enum class PolarisStatus {
  ok,
  outOfRange,          // a time outside the almanac's years
  correctionFailed,    // Hs cannot be corrected (correctionStatus says why)
  southLatitude,       // a DR south of the equator: Polaris is not seen
  belowHorizon,        // Polaris is below the horizon at the DR
  impossibleAltitude,  // no northern latitude gives this altitude
};

// The latitude of Polaris's terms, for a sight already corrected.
//   ghaAries, sha, dec  the almanac at the time (Polaris's SHA and Dec)
//   meanSha, meanDec    Polaris's mean place of the year (the mean of its
//                       places on the 15th of each month), from
//                       which a0 and a1 are taken (a2 is the change to the
//                       place at the time)
//   ho                  the observed altitude
//   dr                  the DR (its longitude gives the LHA)
struct PolarisTerms {
  double ghaAries = 0.0;
  double sha = 0.0;
  double dec = 0.0;
  double meanSha = 0.0;
  double meanDec = 0.0;
  double ho = 0.0;
  GeoPoint dr;
};

// The result.
//   lhaAries           GHA Aries + DR longitude, 0 to 360
//   lhaPolaris         LHA Aries + SHA
//   latitude           the exact solution of sin Ho = sin L sin d +
//                      cos L cos d cos LHA (the northern root)
//   tableLatitude      Ho - 1° + a0 + a1 + a2
//   firstOrderLatitude Ho - p cos LHA, p = 90° - Dec
//   a0Minutes, a1Minutes, a2Minutes  the almanac's corrections, minutes:
//                      a0 = 58.8' + the correction for LHA Aries with the
//                      mean place and latitude 50°N; a1 = 0.6' + the change
//                      for the latitude; a2 = 0.6' + the change for the
//                      place at the time
//   azimuth            Polaris's true azimuth from the latitude found, 0 to
//                      360
//   hcAtDr             Polaris's altitude at the DR
struct PolarisLatitude {
  PolarisStatus status = PolarisStatus::ok;
  double lhaAries = 0.0;
  double lhaPolaris = 0.0;
  double latitude = 0.0;
  double tableLatitude = 0.0;
  double firstOrderLatitude = 0.0;
  double a0Minutes = 0.0;
  double a1Minutes = 0.0;
  double a2Minutes = 0.0;
  double azimuth = 0.0;
  double hcAtDr = 0.0;
};

// Works the terms. southLatitude for a DR south of the equator,
// belowHorizon where Polaris's Hc at the DR is below 0, impossibleAltitude
// where no northern latitude gives Ho.
//
// Notes:
// - The almanac's form: Lat - Ho = -p cos h + (p/2) sin p sin² h tan Lat,
//   p in minutes of arc, h = LHA Polaris; a0 holds the first term and the
//   second at 50°N with the mean place, a1 the second term's change for
//   the latitude, a2 the whole form's change for the place at the time.
//   The three constants (58.8', 0.6', 0.6') make up the 1° taken off.
// - References: The Nautical Almanac, "Polaris (Pole Star) tables" and
//   their explanation.
PolarisLatitude polarisLatitude(const PolarisTerms& terms);

// What `meridex polaris` is asked for.
struct PolarisRequest {
  SextantSight sextant;  // body star, centre
  UtcInstant utc;
  TimeScaleOverrides overrides;
  GeoPoint dr;
  AlmanacModel model = AlmanacModel::navigational;  // the almanac's models
};

struct PolarisResult {
  PolarisStatus status = PolarisStatus::ok;
  CorrectionStatus correctionStatus = CorrectionStatus::ok;
  AltitudeCorrections corrections;
  PolarisTerms terms;
  PolarisLatitude work;
  Warnings warnings;
};

// Takes Polaris's place at the time and its mean place of the year,
// corrects the altitude and works the latitude.
PolarisResult workPolaris(const PolarisRequest& request);

}  // namespace meridex
