#include "nav/compass/CompassCheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <GeographicLib/Geocentric.hpp>

#include "nav/Angles.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/magnetic/MagneticModel.h"
#include "nav/plan/DayPlan.h"
#include "nav/plan/EventSearch.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {

namespace {

constexpr double secondsPerDay = 86400;
// A bearing is refused of a body whose centre is further below the horizon
// than this, degrees (a body just set may still be seen by refraction).
constexpr double lowestBearingAltitude = -1;

bool isMoon(int bodyIndex) { return bodyInfo(bodyIndex).kind == BodyKind::moon; }

// The variation of a check: given, or the model's; false outside its years.
bool chooseVariation(const VariationChoice& choice, GeoPoint position, const UtcInstant& time, double& variation,
                     VariationSource& source, Warnings& warnings) {
  if (choice.given) {
    variation = *choice.given;
    source = VariationSource::given;
    return true;
  }
  const MagneticVariation v = magneticVariation(position, time);
  if (v.status != VariationStatus::ok) return false;
  variation = v.variation;
  source = VariationSource::model;
  warnings.insert(warnings.end(), v.warnings.begin(), v.warnings.end());
  return true;
}

}  // namespace

BodyBearing bodyBearing(const BodyPosition& place, GeoPoint position, bool topocentric) {
  const HorizonPosition h = horizonPosition(position.lat, place.dec, place.gha + position.lon);
  BodyBearing b{h.zn, h.hc};
  if (!topocentric || !place.hasHp || !(place.hpMinutes > 0)) return b;

  // The body's geocentric direction in the observer's east, north, up, at
  // its distance in equatorial radii.
  const double hc = h.hc / degreesPerRadian;
  const double zn = h.zn / degreesPerRadian;
  const double distance = 1 / std::sin(place.hpMinutes / 60 / degreesPerRadian);
  double east = distance * std::cos(hc) * std::sin(zn);
  double north = distance * std::cos(hc) * std::cos(zn);
  double up = distance * std::sin(hc);
  // The observer's place from the Earth's centre in the same axes.
  const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
  double x = 0, y = 0, z = 0;
  std::vector<double> m(9);
  earth.Forward(position.lat, position.lon, 0, x, y, z, m);
  const double a = earth.EquatorialRadius();
  east -= (m[0] * x + m[3] * y + m[6] * z) / a;
  north -= (m[1] * x + m[4] * y + m[7] * z) / a;
  up -= (m[2] * x + m[5] * y + m[8] * z) / a;
  b.hc = std::atan2(up, std::hypot(east, north)) * degreesPerRadian;
  b.zn = wrap360(std::atan2(east, north) * degreesPerRadian);
  return b;
}

BodyBearing bodyBearingAt(const AlmanacInstant& instant, int bodyIndex, GeoPoint position) {
  return bodyBearing(instant.position(bodyIndex), position, isMoon(bodyIndex));
}

CompassCorrections compassCorrections(double zn, double compassBearing, double variation,
                                      VariationSource source, std::optional<double> compassHeading) {
  CompassCorrections c;
  c.bearing = wrap360(compassBearing);
  c.compassError = wrap180(zn - compassBearing);
  c.variation = variation;
  c.variationSource = source;
  c.deviation = wrap180(c.compassError - variation);
  if (compassHeading) {
    c.hasHeading = true;
    c.compassHeading = wrap360(*compassHeading);
    c.magneticHeading = wrap360(*compassHeading + c.deviation);
  }
  return c;
}

CompassCheckResult checkCompass(const CompassCheckRequest& request) {
  CompassCheckResult r;
  const AlmanacInstant instant(timeScalesFor(request.time), request.model);
  if (instant.status() != AlmanacStatus::ok) {
    r.status = CompassStatus::almanacOutOfRange;
    return r;
  }
  r.body = bodyBearingAt(instant, request.bodyIndex, request.position);
  if (!request.bearing) return r;
  if (r.body.hc < lowestBearingAltitude) {
    r.status = CompassStatus::belowHorizon;
    return r;
  }
  double variation = 0;
  VariationSource source = VariationSource::model;
  if (!chooseVariation(request.variation, request.position, request.time, variation, source, r.warnings)) {
    r.status = CompassStatus::variationOutsideModel;
    return r;
  }
  r.corrections = compassCorrections(r.body.zn, *request.bearing, variation, source, request.compassHeading);
  return r;
}

double amplitudeFormula(double declination, double latitude) {
  const double ratio = std::sin(declination / degreesPerRadian) / std::cos(latitude / degreesPerRadian);
  return std::asin(std::clamp(ratio, -1.0, 1.0)) * degreesPerRadian;
}

namespace {

// The body through the request's day: its place at a time in seconds from
// the day's start, and the first crossing of a level in the sense of the
// request's event.
struct AmplitudeDay {
  const AmplitudeRequest& request;

  BodyPosition placeAt(double seconds) const {
    return bodyPosition(request.bodyIndex, timeScalesFor(addSeconds(request.dayStart, seconds)), request.model);
  }
  std::optional<double> firstCrossing(const TimeFunction& f, double level) const {
    const CrossingKind sense =
        request.event == HorizonEvent::rising ? CrossingKind::rising : CrossingKind::setting;
    for (const Crossing& c : findCrossings(f, level, SearchWindow{})) {
      if (c.kind == sense) return c.seconds;
    }
    return std::nullopt;
  }
};

// The Sun's or the Moon's rising or setting on the visible horizon: the
// centre at the level of the refraction at the horizon and the dip, less
// the parallax; the result's time and Zn become the visible ones.
void visibleEvent(const AmplitudeDay& day, BodyKind kind, AmplitudeResult& r) {
  const AmplitudeRequest& request = day.request;
  const double dip = dipOfHorizonMinutes(request.heightMetres);
  auto belowLevel = [&](double seconds) {
    const BodyPosition p = day.placeAt(seconds);
    const double hp = p.hasHp ? p.hpMinutes : 0;
    const double level = (-horizonRefractionMinutes - dip + hp) / 60;
    return horizonPosition(request.position.lat, p.dec, p.gha + request.position.lon).hc - level;
  };
  const std::optional<double> visible = day.firstCrossing(belowLevel, 0);
  if (!visible) return;
  const BodyPosition p = day.placeAt(*visible);
  r.hasVisible = true;
  r.visibleTime = addSeconds(request.dayStart, *visible);
  r.visibleZn = bodyBearing(p, request.position, kind == BodyKind::moon).zn;
  r.visibleAltitude = (-horizonRefractionMinutes - dip + (p.hasHp ? p.hpMinutes : 0)) / 60;
  r.time = r.visibleTime;
  r.zn = r.visibleZn;
}

}  // namespace

AmplitudeResult amplitudeCheck(const AmplitudeRequest& request) {
  AmplitudeResult r;
  const UtcInstant first = addSeconds(request.dayStart, -3600);
  const UtcInstant last = addSeconds(request.dayStart, secondsPerDay + 3600);
  if (first.year < firstAlmanacYear || last.year > lastAlmanacYear) {
    r.status = CompassStatus::almanacOutOfRange;
    return r;
  }
  const AmplitudeDay day{request};
  // The geocentric true altitude of the centre: its crossing of 0 is the
  // celestial rising or setting.
  auto altitude = [&](double seconds) {
    const BodyPosition p = day.placeAt(seconds);
    return horizonPosition(request.position.lat, p.dec, p.gha + request.position.lon).hc;
  };
  const std::optional<double> celestial = day.firstCrossing(altitude, 0);
  if (!celestial) {
    r.status = CompassStatus::noRiseOrSet;
    return r;
  }
  r.celestialTime = addSeconds(request.dayStart, *celestial);
  const BodyPosition atCelestial = day.placeAt(*celestial);
  r.celestialZn = bodyBearing(atCelestial, request.position, false).zn;
  r.declination = atCelestial.dec;
  r.amplitude = amplitudeFormula(atCelestial.dec, request.position.lat);
  r.time = r.celestialTime;
  r.zn = r.celestialZn;
  const BodyKind kind = bodyInfo(request.bodyIndex).kind;
  if (kind == BodyKind::sun || kind == BodyKind::moon) visibleEvent(day, kind, r);

  if (!request.bearing) return r;
  double variation = 0;
  VariationSource source = VariationSource::model;
  if (!chooseVariation(request.variation, request.position, r.time, variation, source, r.warnings)) {
    r.status = CompassStatus::variationOutsideModel;
    return r;
  }
  r.corrections = compassCorrections(r.zn, *request.bearing, variation, source, request.compassHeading);
  return r;
}

}  // namespace meridex
