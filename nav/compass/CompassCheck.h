#pragma once
// The compass checked by the sky: the true azimuth of a body at a time and
// place against its bearing by compass, giving the compass error, and with
// the variation (from the World Magnetic Model or given) the deviation on
// the ship's heading; the same at the body's rising or setting by its
// amplitude. Pure functions over the almanac; degrees, east positive.

#include <optional>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/almanac/Almanac.h"
#include "nav/time/Time.h"

namespace meridex {

enum class CompassStatus {
  ok,
  almanacOutOfRange,  // the instant lies outside the almanac's years
  belowHorizon,       // a bearing of a body below the horizon (hc tells how far)
  variationOutsideModel,  // no --variation, and the date is outside the model's years
  noRiseOrSet,        // the body does not rise (or set) that day at the place
};

// The true azimuth and altitude of a body's centre as seen from a place:
//   zn   true azimuth, 0 to below 360
//   hc   true altitude of the centre (no refraction, dip or semi-diameter),
//        topocentric for the Moon (the parallax taken off), geocentric for
//        the other bodies
struct BodyBearing {
  double zn = 0;
  double hc = 0;
};

// Given:
//   place      the body's GHA and declination (and, for the Moon, its HP)
//   position   the observer, geodetic
//   topocentric  true for the Moon: seen from the observer, not the Earth's
//              centre
//
// Notes:
//   The altitude and azimuth are those of the direct formulas
//   (horizonPosition) for the body's geocentric direction; for the Moon the
//   observer's place on the WGS84 ellipsoid (GeographicLib's Geocentric) is
//   taken off the Moon's geocentric position at the distance of its
//   horizontal parallax (in equatorial radii, 1 / sin HP), so both the
//   parallax in altitude and the small one in azimuth of the flattened Earth
//   are allowed for.
BodyBearing bodyBearing(const BodyPosition& place, GeoPoint position, bool topocentric);

// The body's place from the almanac at the instant, and its bearing.
BodyBearing bodyBearingAt(const AlmanacInstant& instant, int bodyIndex, GeoPoint position);

enum class VariationSource { model, given };

// The steps from a compass bearing to the deviation, each signed east
// positive:
//   compassError     Zn - compass bearing, -180 to 180
//   variation        from the model or given
//   deviation        compass error - variation, -180 to 180
//   compassHeading, magneticHeading   the ship's heading by the same
//                    compass and that heading corrected for deviation,
//                    0 to below 360 (hasHeading)
struct CompassCorrections {
  double bearing = 0;
  double compassError = 0;
  double variation = 0;
  VariationSource variationSource = VariationSource::model;
  double deviation = 0;
  bool hasHeading = false;
  double compassHeading = 0;
  double magneticHeading = 0;
};

// Given the true azimuth, the compass bearing of the body, the variation
// and, when known, the compass heading: the steps above.
CompassCorrections compassCorrections(double zn, double compassBearing, double variation,
                                      VariationSource source, std::optional<double> compassHeading);

// What the variation of a check is: given, or from the model at the place
// and instant.
struct VariationChoice {
  std::optional<double> given;  // degrees, east positive
};

// A compass check by a bearing of a body at an instant.
struct CompassCheckRequest {
  int bodyIndex = 1;
  UtcInstant time;
  GeoPoint position;
  std::optional<double> bearing;         // the compass bearing taken
  std::optional<double> compassHeading;  // the ship's heading by the same compass
  VariationChoice variation;
  AlmanacModel model = AlmanacModel::navigational;  // the almanac's models
};

struct CompassCheckResult {
  CompassStatus status = CompassStatus::ok;
  BodyBearing body;
  std::optional<CompassCorrections> corrections;  // with a bearing
  Warnings warnings;
};

// Notes:
//   Without a bearing the result is the body's Zn and Hc, whatever its
//   altitude; with one, a body whose centre is more than a degree below the
//   horizon is refused (belowHorizon: no bearing of it can have been taken),
//   and the variation is the model's at the place and date unless one is
//   given (variationOutsideModel outside the model's years).
CompassCheckResult checkCompass(const CompassCheckRequest& request);

// The horizon a body's centre is on at an amplitude.
enum class HorizonEvent { rising, setting };

// An amplitude observation: the body rising or setting on the zone day
// that begins at dayStart (00:00 zone time, in UTC), seen from a height of
// eye above the sea.
struct AmplitudeRequest {
  int bodyIndex = 1;
  UtcInstant dayStart;
  GeoPoint position;
  HorizonEvent event = HorizonEvent::rising;
  double heightMetres = 0;
  std::optional<double> bearing;
  std::optional<double> compassHeading;
  VariationChoice variation;
  AlmanacModel model = AlmanacModel::navigational;  // the almanac's models
};

// The result:
//   celestialTime, celestialZn   the centre on the celestial horizon (true
//                altitude 0) and its true azimuth there
//   declination  the body's declination then
//   amplitude    sin A = sin Dec / cos Lat, degrees, north positive: the
//                bearing's angle from east (rising) or west (setting)
//   hasVisible, visibleTime, visibleZn   for the Sun and the Moon: the
//                centre on the visible horizon (its true altitude
//                visibleAltitude = -(34' + dip) + HP), the moment the bearing
//                is taken
//   time, zn     the instant and azimuth the check is for: the visible
//                horizon's for the Sun and the Moon, the celestial one's else
struct AmplitudeResult {
  CompassStatus status = CompassStatus::ok;
  UtcInstant celestialTime;
  double celestialZn = 0;
  double declination = 0;
  double amplitude = 0;
  bool hasVisible = false;
  UtcInstant visibleTime;
  double visibleZn = 0;
  double visibleAltitude = 0;
  UtcInstant time;
  double zn = 0;
  std::optional<CompassCorrections> corrections;
  Warnings warnings;
};

// Notes:
//   The instants are the first crossing in the day's sense of the centre's
//   geocentric true altitude through its level (findCrossings, ten-minute
//   steps, refined to 0.5 s), the places the almanac's at each instant. A
//   body that does not cross the celestial horizon in that sense within the
//   day gives noRiseOrSet. The formula's amplitude is computed at the
//   celestial horizon's instant, for the declination then.
AmplitudeResult amplitudeCheck(const AmplitudeRequest& request);

// The amplitude of sin A = sin Dec / cos Lat, degrees, north positive, for
// a declination and latitude (the body rising or setting on the celestial
// horizon); where |Dec| >= 90 - |Lat| (the body does not rise or set) the
// ratio is taken as 1 and the amplitude is 90 degrees, named as the
// declination.
double amplitudeFormula(double declination, double latitude);

}  // namespace meridex
