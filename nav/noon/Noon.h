// The noon sight: the prediction of the meridian passage of a body at a
// moving DR, the latitude by meridian and ex-meridian altitude, and the
// longitude by the time of noon (the time of greatest altitude, or the
// middle of equal altitudes before and after it). Pure functions; angles in
// degrees, north and east positive, times UTC.
#pragma once

#include <optional>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/almanac/Almanac.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/time/Time.h"

namespace meridex {

// Which crossing of the meridian: the upper (LHA 0, the body at its
// highest) or the lower (LHA 180, the body below the pole).
enum class Transit { upper, lower };

// The vessel's DR: the position at a time, run along a rhumb line.
//   at            the DR at fixTime
//   course        true course, degrees
//   speedKnots    speed over the ground, knots (0: the vessel lies still)
struct DrTrack {
  GeoPoint at;
  UtcInstant fixTime;
  double course = 0.0;
  double speedKnots = 0.0;
};

// The DR run along its course to `utc`.
GeoPoint positionAt(const DrTrack& track, const UtcInstant& utc);

// The ex-meridian limit: a sight is worked as an ex-meridian sight while
// its minutes of time from meridian passage are at most the zenith
// distance in degrees (the navigator's rule for the a·t² correction).
inline constexpr double exMeridianMinutesPerDegree = 1.0;

// The meridian form is used where the ex-meridian correction a·t²/60 is
// below this, minutes of arc (it would round to 0.0').
inline constexpr double meridianFormMinutes = 0.05;

// A latitude this many miles or more from the DR is warned of.
inline constexpr double farLatitudeMiles = 30.0;

enum class NoonStatus {
  ok,
  outOfRange,         // a time outside the almanac's years
  noTransit,          // no meridian passage of the body in the window
  belowHorizon,       // the body crosses the meridian below the horizon
  correctionFailed,   // Hs cannot be corrected (correctionStatus says why)
  impossibleAltitude, // no latitude gives this altitude at this LHA
  beyondExMeridian,   // the sight is too far from meridian passage
  noLongitude,        // the times given have no meridian passage between them
};

// What the noon work is asked for.
//   bodyIndex        the body's index in the almanac's catalogue
//   transit          upper or lower
//   track            the DR and its run
//   windowStart, windowEnd  the meridian passage is looked for between them
//   nearest          with byInstant, the passage nearest this instant
//   byInstant        true: the passage nearest `nearest`; false: the one in
//                    the window (the zone date)
//   overrides        --dut1 and --delta-t
//   sextant          the sextant's settings (limb, horizon, index error,
//                    height, air); its hs when hasHs
//   expectHs         give the Hs to expect at meridian passage
//   hasHs, sightTime the sextant altitude taken at this time (UTC)
//   lanTime          the observed time of greatest altitude
//   equalAltitudes   the times of equal altitudes before and after noon
struct NoonRequest {
  int bodyIndex = 1;
  Transit transit = Transit::upper;
  DrTrack track;
  UtcInstant windowStart;
  UtcInstant windowEnd;
  UtcInstant nearest;
  bool byInstant = false;
  TimeScaleOverrides overrides;
  SextantSight sextant;
  bool expectHs = false;
  bool hasHs = false;
  UtcInstant sightTime;
  std::optional<UtcInstant> lanTime;
  std::optional<UtcInstant> equalAltitudesFirst;
  std::optional<UtcInstant> equalAltitudesSecond;
  AlmanacModel model = AlmanacModel::navigational;  // the almanac's models
};

// The predicted meridian passage.
//   lan                the time of meridian passage at the moving DR, UTC
//   dr                 the DR at that time
//   gha, dec           the body's place then
//   hc                 its altitude there, degrees
//   hs                 the sextant altitude to expect (hasHs)
//   hasMaxAltitude     false where the altitude has no greatest value
//                      within an hour of the passage (at the pole, where
//                      it hardly changes); the next three are then lan's
//   maxAltitudeTime    the time of the greatest altitude at the moving DR
//   maxAltitudeOffsetSeconds  that time less lan
//   maxAltitude        the greatest altitude, degrees
//   latitudeRateMinutes, declinationRateMinutes  the change of the DR's
//                      latitude and of the declination, minutes of arc an
//                      hour, north positive: the causes of the offset
//   zenithDistanceRateMinutes  the change of the meridian zenith distance
//                      those two make, minutes an hour: below 0 the body
//                      is still rising at the passage and the greatest
//                      altitude comes after it
//   bodyBearsSouth     the body bears south at meridian passage
struct NoonPrediction {
  UtcInstant lan;
  GeoPoint dr;
  double gha = 0.0;
  double dec = 0.0;
  double hc = 0.0;
  bool hasHs = false;
  double hs = 0.0;
  bool hasMaxAltitude = true;
  UtcInstant maxAltitudeTime;
  double maxAltitudeOffsetSeconds = 0.0;
  double maxAltitude = 0.0;
  double latitudeRateMinutes = 0.0;
  double declinationRateMinutes = 0.0;
  double zenithDistanceRateMinutes = 0.0;
  bool bodyBearsSouth = true;
};

enum class NoonMethod { meridian, exMeridian };

// A latitude from a meridian or ex-meridian altitude, given the place of
// the body and the DR.
//   meridianAngle      t, the body's meridian angle at the DR longitude,
//                      degrees -180 to 180 (west positive); near a lower
//                      transit, measured from 180 (LHA - 180)
//   minutesFromTransit the sight's minutes of time from the passage,
//                      |t| / 15 x 60 (signed as t)
//   zenithDistance     90 - Ho (upper transit), degrees, named by
//                      zenithNorth (the zenith lies north of the body)
//   meridianAltitude   Ho corrected by exMeridianCorrectionMinutes: the
//                      altitude on the meridian
//   exactLatitude      the exact solution of sin Ho = sin L sin d +
//                      cos L cos d cos LHA, the root nearer the DR
//   formLatitude       the navigator's form from the meridian altitude:
//                      z ± d (upper), H + p named as d (lower)
//   latitude           the one given: formLatitude by the meridian
//                      method, exactLatitude by the ex-meridian
//   exMeridianA        a = 1.9635 cos L cos d / sin(L ∓ d), seconds of arc
//                      per minute of time squared, at the DR latitude
//   exMeridianCorrectionMinutes  a t² / 60, signed as it is applied to
//                      Ho (added at an upper transit)
//   limitMinutes       the ex-meridian limit, minutes of time
struct MeridianLatitude {
  NoonStatus status = NoonStatus::ok;
  NoonMethod method = NoonMethod::meridian;
  Transit transit = Transit::upper;
  double meridianAngle = 0.0;
  double minutesFromTransit = 0.0;
  double zenithDistance = 0.0;
  bool zenithNorth = true;
  double meridianAltitude = 0.0;
  double exactLatitude = 0.0;
  double formLatitude = 0.0;
  double latitude = 0.0;
  double exMeridianA = 0.0;
  double exMeridianCorrectionMinutes = 0.0;
  double limitMinutes = 0.0;
};

// The latitude from the observed altitude `ho` of a body at `gha`, `dec`,
// from the DR (its longitude gives the LHA, its latitude picks the root).
//
// Notes:
// - The method is meridian where the ex-meridian correction is below
//   meridianFormMinutes, exMeridian out to the limit, and the status
//   beyondExMeridian past it (the sight is then an ordinary one).
// - impossibleAltitude where |sin Ho| exceeds what the LHA allows.
MeridianLatitude meridianLatitude(double ho, double gha, double dec, GeoPoint dr, Transit transit);

// The latitude at the sight and its run to meridian passage.
//   time               the sight's time, UTC
//   corrections        Hs to Ho with the almanac's HP and SD
//   gha, dec           the body's place at the time
//   dr                 the DR at the time
//   work               the latitude worked
//   latitudeAtLan      the latitude carried along the course to the
//                      predicted meridian passage
struct NoonLatitude {
  UtcInstant time;
  AltitudeCorrections corrections;
  double gha = 0.0;
  double dec = 0.0;
  GeoPoint dr;
  MeridianLatitude work;
  double latitudeAtLan = 0.0;
};

enum class NoonLongitudeMethod { lanTime, equalAltitudes };

// The longitude by the time of noon.
//   observed          the time given (the greatest altitude) or the middle
//                     of the equal altitudes, UTC
//   correctionSeconds meridian passage less `observed`: for the change of
//                     declination and the run north or south
//   meridianPassage   the time of meridian passage so found
//   gha               the body's GHA then
//   longitude         the longitude of meridian passage (LHA 0 or 180)
//   drLongitudeDifference  longitude less the DR's then, degrees
struct NoonLongitude {
  NoonLongitudeMethod method = NoonLongitudeMethod::lanTime;
  UtcInstant observed;
  double correctionSeconds = 0.0;
  UtcInstant meridianPassage;
  double gha = 0.0;
  double longitude = 0.0;
  double drLongitudeDifference = 0.0;
};

// The noon work. latitude without hasHs and longitude without lanTime or
// equalAltitudes are empty; when status is not ok, what was found before
// the failure is filled (the prediction for a latitude refused).
struct NoonResult {
  NoonStatus status = NoonStatus::ok;
  CorrectionStatus correctionStatus = CorrectionStatus::ok;
  NoonPrediction prediction;
  std::optional<NoonLatitude> latitude;
  std::optional<NoonLongitude> longitude;
  double refusedMinutes = 0.0;  // beyondExMeridian: the sight's minutes
  double refusedLimit = 0.0;    // and the limit
  Warnings warnings;
};

// Predicts meridian passage at the moving DR and, as asked, works the
// latitude and the longitude.
//
// Notes:
// - The passage is bracketed by the sign of sin LHA sampled every half
//   hour and then found by Newton's iteration on the meridian angle,
//   the DR run along to each trial time, to a hundredth of a second.
// - The greatest altitude is found by golden-section search on the
//   altitude at the moving DR; the longitude by the time of noon shifts
//   the whole track in longitude until the altitude is greatest at the
//   observed time (or equal at the two times), so both corrections are
//   exact for the DR's latitude, course and speed.
NoonResult workNoon(const NoonRequest& request);

}  // namespace meridex
