// The lunar distance: the angle between the Moon and the Sun, a planet or a
// star, measured with the sextant, cleared of refraction and parallax to the
// geocentric distance, and the UT at which the almanac's Moon and body are
// that far apart. The watch is then compared with that UT. Pure functions;
// angles in degrees at the interface, minutes and seconds where the field's
// name says so.
#pragma once

#include <optional>
#include <vector>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/almanac/Almanac.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/time/Time.h"

namespace meridex {

// The limb of a disc the distance is measured to: the one nearer the other
// body, the one farther from it, or the centre (a star or planet).
enum class LunarLimb { nearLimb, farLimb, centre };

// Where the altitudes of the clearing come from: the sextant, taken with
// the distance, or the almanac at the DR at the UT found.
enum class AltitudesSource { observed, computed };

// The distances the method is taken for, degrees: nearer than 15 degrees
// the limbs' geometry spoils it, beyond 120 degrees the sextant cannot be
// trusted and the almanacs never gave them.
inline constexpr double nearestLunarDistance = 15.0;
inline constexpr double farthestLunarDistance = 120.0;

// A lunar whose time is worse than this many seconds for 0.1' of distance
// is warned of (the Moon's mean motion gives about 12 s).
inline constexpr double poorLunarSecondsPerTenth = 20.0;

// Below this apparent altitude a body's refraction is uncertain and the
// lunar is warned of, degrees.
inline constexpr double lowLunarAltitude = 5.0;

// One lunar as observed.
//   bodyIndex           the other body: the Sun, a planet or a star
//   distanceSextant     the sextant reading of the distance, degrees
//   moonLimb            nearLimb or farLimb of the Moon
//   bodyLimb            the Sun's nearLimb or farLimb; centre for a star
//                       or planet
//   indexErrorMinutes   on the arc positive (the correction is its negative)
//   heightMetres        height of eye, for the dip of the sextant altitudes
//   temperatureCelsius, pressureMillibars  the air, for the refraction
//   watch               the time by the watch, read as UTC
//   watchErrorSeconds   the watch error believed, fast positive
//   overrides           DUT1 and delta T
//   dr                  the position, for the computed altitudes and the
//                       azimuths
//   hsMoon, hsBody      the sextant altitudes taken with the distance (both
//                       or neither): the Moon's moonAltitudeLimb, the Sun's
//                       lower limb, a star's or planet's centre
struct LunarRequest {
  int bodyIndex = -1;
  double distanceSextant = 0.0;
  LunarLimb moonLimb = LunarLimb::nearLimb;
  LunarLimb bodyLimb = LunarLimb::centre;
  double indexErrorMinutes = 0.0;
  double heightMetres = 0.0;
  double temperatureCelsius = standardTemperatureCelsius;
  double pressureMillibars = standardPressureMillibars;
  UtcInstant watch;
  double watchErrorSeconds = 0.0;
  TimeScaleOverrides overrides;
  GeoPoint dr;
  std::optional<double> hsMoon;
  Limb moonAltitudeLimb = Limb::lower;
  std::optional<double> hsBody;
};

enum class LunarStatus {
  ok,
  notALunarBody,      // the Moon itself, or Aries
  limbNotForBody,     // a limb of a star or planet, or the Sun's centre
  timeOutOfRange,     // the watch time outside the almanac's years
  tooClose,           // the apparent distance under nearestLunarDistance
  tooFar,             // over farthestLunarDistance
  moonBelowHorizon,   // the Moon's altitude below 0 (sextant or computed)
  bodyBelowHorizon,   // the body's
  altitudeAboveZenith,  // a sextant altitude comes to above 90 degrees
  altitudesDoNotFit,  // the altitudes differ by more than the distance
  noSuchDistance,     // the Moon and body are never that far apart within
                      // a day of the watch time
};

// One body's part of the clearing.
//   hs                   the sextant altitude (observed altitudes only)
//   ha                   its apparent altitude after the index correction
//                        and the dip (observed altitudes only)
//   hpMinutes            horizontal parallax (equatorial), minutes
//   sdMinutes            geocentric semi-diameter, minutes (0 for a point)
//   augmentedSdMinutes   the semi-diameter seen from the observer
//   limbMinutes          added to the distance for the limb measured: the
//                        semi-diameter along the distance, + near, − far
//   limbFlatteningMinutes  what the refraction takes off that semi-
//                        diameter (the disc is flattened), minutes
//   apparentAltitude     of the centre, degrees
//   refractionMinutes    at the apparent altitude, positive
//   topocentricAltitude  true altitude from the observer, degrees
//   geocentricAltitude   true altitude from the Earth's centre on a round
//                        Earth: the topocentric altitude and the parallax
//   parallaxMinutes      that parallax in altitude, minutes
//   azimuth              of the apparent place, degrees 0 to 360
struct LunarBodyWork {
  double hs = 0.0;
  double ha = 0.0;
  double hpMinutes = 0.0;
  double sdMinutes = 0.0;
  double augmentedSdMinutes = 0.0;
  double limbMinutes = 0.0;
  double limbFlatteningMinutes = 0.0;
  double apparentAltitude = 0.0;
  double refractionMinutes = 0.0;
  double topocentricAltitude = 0.0;
  double geocentricAltitude = 0.0;
  double parallaxMinutes = 0.0;
  double azimuth = 0.0;
};

// The lunar cleared.
//   observedDistance     the sextant reading, degrees
//   icMinutes            index correction, minutes
//   dipMinutes           dip of the sextant altitudes, minutes (≤ 0)
//   apparentDistance     between the apparent centres, degrees
//   clearedDistance      geocentric, by the vector clearing on the WGS84
//                        ellipsoid, degrees
//   bordaDistance        by Borda's exact formula (a round Earth), degrees
//   flatteningSeconds    what the Earth's flattening in the parallax is
//                        worth in time: UT by the ellipsoid − UT by the
//                        round Earth, seconds
//   limbFlatteningSeconds  what the refraction's flattening of the limbs
//                        is worth: UT with it − UT without it, seconds
//   ut                   the UTC at which the almanac's distance is the
//                        cleared distance, to 0.1 s
//   watchErrorSeconds    watch − UT, fast positive
//   remainderSeconds     that, less the watch error given
//   longitudeErrorMinutes  what the remainder would put into a longitude
//                        worked with the watch as corrected: minutes of arc,
//                        positive when the longitude comes out too far west
//   rateMinutesPerHour   the almanac's distance's rate at UT, signed
//   secondsPerTenthMinute  seconds of time for 0.1' of distance at UT
//   iterations           the passes of almanac, clearing and search
// When status is not ok, what was worked before the fault is filled.
struct LunarClearing {
  LunarStatus status = LunarStatus::ok;
  Warnings warnings;
  AltitudesSource altitudesSource = AltitudesSource::computed;
  double observedDistance = 0.0;
  double icMinutes = 0.0;
  double dipMinutes = 0.0;
  LunarBodyWork moon;
  LunarBodyWork body;
  double apparentDistance = 0.0;
  double clearedDistance = 0.0;
  double bordaDistance = 0.0;
  double flatteningSeconds = 0.0;
  double limbFlatteningSeconds = 0.0;
  UtcInstant ut;
  double watchErrorSeconds = 0.0;
  double remainderSeconds = 0.0;
  double longitudeErrorMinutes = 0.0;
  double rateMinutesPerHour = 0.0;
  double secondsPerTenthMinute = 0.0;
  int iterations = 0;
};

// Clears the lunar and finds the UT.
//
// Given:
//   request   the lunar as observed (LunarRequest above)
// Returned:
//   the clearing, step by step, with its status and warnings
//   (lunarPoorSensitivity over poorLunarSecondsPerTenth, lunarLowAltitude
//   for a body under lowLunarAltitude)
//
// Notes:
// - The apparent distance is the reading with the index correction and the
//   two semi-diameters the limbs call for, each the semi-diameter seen from
//   the observer (the Moon's augmented for its altitude) less the
//   refraction's shortening of its vertical radius, taken along the
//   distance (the support of the flattened disc).
// - The clearing is a vector one: each apparent direction is freed of the
//   refraction along its vertical and of the parallax by putting the
//   observer at its place on the WGS84 ellipsoid, off the Earth's centre
//   and off the vertical by the angle of the vertical; the angle between
//   the two geocentric directions is the cleared distance. The azimuths
//   come from the almanac at the DR (the Moon's) and from the apparent
//   triangle (the body's from the Moon's); on a round Earth the azimuth
//   drops out and the clearing is Borda's formula, given beside it.
// - Without sextant altitudes the altitudes are the almanac's topocentric
//   places at the DR, raised by the refraction, at the UT found: the almanac,
//   the clearing and the search are repeated until the UT settles.
// - The UT is the crossing of the cleared distance by the almanac's
//   geocentric distance nearest the watch time less the watch error,
//   searched within a day of it.
LunarClearing clearLunar(const LunarRequest& request);

// The Earth's centre as seen in the observer's horizon, in Earth equatorial
// radii (east, north, up): on the WGS84 ellipsoid at the geodetic latitude
// (`spherical`: a round Earth of that radius, the centre straight below).
struct ObserverOffset {
  double east = 0.0;
  double north = 0.0;
  double up = 0.0;
};
ObserverOffset observerOffset(double latitude, bool spherical = false);

// A body's true place seen from the observer, from the almanac's
// geocentric one.
//   altitude   topocentric, without refraction, degrees
//   azimuth    degrees 0 to 360
//   distanceEarthRadii  from the observer (0 for a star: at infinity)
//   geocentricEarthRadii  from the Earth's centre (0 for a star)
struct TopocentricPlace {
  double altitude = 0.0;
  double azimuth = 0.0;
  double distanceEarthRadii = 0.0;
  double geocentricEarthRadii = 0.0;
};
TopocentricPlace topocentricPlace(const BodyPosition& position, GeoPoint observer);

// The geocentric distance between two of the almanac's places, degrees.
double geocentricDistance(const BodyPosition& a, const BodyPosition& b);

// Borda's exact clearing on a round Earth:
//   cos D = (cos d − sin a1 sin a2) / (cos a1 cos a2) · cos H1 cos H2
//           + sin H1 sin H2
// from the apparent distance d, the apparent altitudes a1, a2 and the
// geocentric true altitudes H1, H2 of the two centres. Degrees.
double bordaClearing(double apparentDistance, double apparentAltitude1, double trueAltitude1,
                     double apparentAltitude2, double trueAltitude2);

// The apparent altitude whose refraction brings it down to the true
// (topocentric) altitude given, degrees; nullopt when that apparent
// altitude would be below 0 (the body is below the horizon).
std::optional<double> apparentAltitudeFor(double trueAltitude, double temperatureCelsius,
                                          double pressureMillibars);

// The bodies that make lunars with the Moon at an instant, for planning.
//   bodyIndex              the Sun, a planet or a star
//   distance               geocentric, degrees
//   rateMinutesPerHour     its rate, signed
//   secondsPerTenthMinute  seconds of time for 0.1' of distance
//   moonAltitude, bodyAltitude  topocentric at the observer (when given)
//   good                   distance within 15 to 120 degrees, seconds per
//                          0.1' at most poorLunarSecondsPerTenth, and (at an
//                          observer) both above 10 degrees
struct LunarCandidate {
  int bodyIndex = -1;
  double distance = 0.0;
  double rateMinutesPerHour = 0.0;
  double secondsPerTenthMinute = 0.0;
  double moonAltitude = 0.0;
  double bodyAltitude = 0.0;
  bool good = false;
};

// Every body but the Moon and Aries within 15 to 120 degrees of the Moon at
// the instant, best (fewest seconds per 0.1') first; empty when the scales
// are not ok. With an observer the altitudes are filled and `good` asks
// both to be above 10 degrees.
std::vector<LunarCandidate> lunarCandidates(const TimeScales& scales, std::optional<GeoPoint> observer = {});

}  // namespace meridex
