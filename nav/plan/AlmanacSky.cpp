#include "nav/plan/AlmanacSky.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "nav/Angles.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/almanac/Illumination.h"

namespace meridex {

namespace {

AlmanacPlace placeFrom(const BodyPosition& p, double magnitude) {
  AlmanacPlace place;
  place.gha = p.gha;
  place.declination = p.dec;
  place.sdMinutes = p.hasSd ? p.sdMinutes : 0;
  place.hpMinutes = p.hasHp ? p.hpMinutes : 0;
  place.magnitude = magnitude;
  return place;
}

AlmanacPlace exactPlace(const Instant& origin, int bodyIndex, double seconds, bool* ok = nullptr) {
  const BodyPosition p = bodyPosition(bodyIndex, origin.after(seconds).scales);
  if (ok != nullptr) *ok = p.status == AlmanacStatus::ok;
  return placeFrom(p, bodyInfo(bodyIndex).magnitude);
}

// A body's place tabulated at whole steps of time and interpolated between
// by the four-point (cubic) Lagrange formula, as a navigator interpolates
// the almanac's hourly values, with the GHA taken continuous (whole turns
// added) across the table. Between the first two rows and the last two
// the cubic is that of the four end rows. The rows the almanac cannot
// give (outside its years) are left out, and their times are extrapolated
// from the rows at that end. Needs four rows at least: the caller asks for
// a span of which four steps lie within the almanac's years.
class TabulatedPlace {
 public:
  TabulatedPlace(const Instant& origin, int bodyIndex, double firstSeconds, double lastSeconds,
                 double stepSeconds)
      : first_(firstSeconds), step_(stepSeconds) {
    const long count = std::max(4L, static_cast<long>(std::ceil((lastSeconds - firstSeconds) / stepSeconds)) + 1);
    double turns = 0;
    for (long k = 0; k < count; ++k) {
      bool ok = false;
      const double at = firstSeconds + stepSeconds * static_cast<double>(k);
      AlmanacPlace p = exactPlace(origin, bodyIndex, at, &ok);
      if (!ok) continue;
      if (rows_.empty()) first_ = at;
      if (!rows_.empty() && p.gha + turns < rows_.back().gha) turns += 360;
      p.gha += turns;
      rows_.push_back(p);
    }
  }

  AlmanacPlace at(double seconds) const {
    if (rows_.size() < 4) return {};
    const double x = (seconds - first_) / step_;
    // The four rows around x: the interval of x in the middle where it can be.
    long k = static_cast<long>(std::floor(x)) - 1;
    const long last = static_cast<long>(rows_.size()) - 4;
    if (k < 0) k = 0;
    if (k > last) k = last;
    const double u = x - static_cast<double>(k);  // 0 to 3 across the four rows
    double w[4];
    for (int i = 0; i < 4; ++i) {
      double wi = 1;
      for (int j = 0; j < 4; ++j) {
        if (j != i) wi *= (u - j) / (i - j);
      }
      w[i] = wi;
    }
    AlmanacPlace p = rows_[static_cast<std::size_t>(k)];
    p.gha = p.declination = p.sdMinutes = p.hpMinutes = 0;
    for (int i = 0; i < 4; ++i) {
      const AlmanacPlace& r = rows_[static_cast<std::size_t>(k + i)];
      p.gha += w[i] * r.gha;
      p.declination += w[i] * r.declination;
      p.sdMinutes += w[i] * r.sdMinutes;
      p.hpMinutes += w[i] * r.hpMinutes;
    }
    p.gha = wrap360(p.gha);
    return p;
  }

 private:
  double first_;
  double step_;
  std::vector<AlmanacPlace> rows_;
};

// The Sun or Moon over the span: tabulated when the span is longer than
// a step, straight from the almanac otherwise.
PlaceAt placeOver(const Instant& origin, BodyKind kind, double firstSeconds, double lastSeconds,
                  double stepSeconds) {
  const int index = bodyIndexOf(kind);
  if (lastSeconds - firstSeconds < stepSeconds) {
    return [origin, index](double s) { return exactPlace(origin, index, s); };
  }
  const auto table = std::make_shared<const TabulatedPlace>(origin, index, firstSeconds - stepSeconds,
                                                            lastSeconds + stepSeconds, stepSeconds);
  return [table](double s) { return table->at(s); };
}

}  // namespace

PlanSky almanacSky(const Instant& origin, double firstSeconds, double lastSeconds) {
  PlanSky sky;
  constexpr double halfDaySeconds = 12 * 3600;
  sky.sun = lastSeconds > firstSeconds
                ? placeOver(origin, BodyKind::sun, firstSeconds - halfDaySeconds, lastSeconds + halfDaySeconds,
                            sunTableStepSeconds)
                : placeOver(origin, BodyKind::sun, firstSeconds, lastSeconds, sunTableStepSeconds);
  sky.moon = placeOver(origin, BodyKind::moon, firstSeconds, lastSeconds, moonTableStepSeconds);

  std::vector<int> indexes;
  for (int i = 0; i < bodyCount; ++i) {
    const BodyInfo& info = bodyInfo(i);
    if (info.kind == BodyKind::aries || info.kind == BodyKind::sun || info.kind == BodyKind::moon) continue;
    indexes.push_back(i);
    sky.bodyNames.emplace_back(info.name);
    // Venus and Jupiter are bright enough to be taken by day.
    SkyBodyKind kind = SkyBodyKind::planet;
    if (info.kind == BodyKind::star) kind = SkyBodyKind::star;
    if (info.kind == BodyKind::venus || info.kind == BodyKind::jupiter) kind = SkyBodyKind::daytimePlanet;
    sky.bodyKinds.push_back(kind);
  }
  // The stars and planets exactly, all from one computation of the
  // instant; the planets with their magnitudes of the day.
  sky.bodies = [origin, indexes](double seconds) {
    const TimeScales scales = origin.after(seconds).scales;
    const AlmanacInstant instant(scales);
    std::vector<AlmanacPlace> places;
    for (int i : indexes) {
      const BodyInfo& info = bodyInfo(i);
      double magnitude = info.magnitude;
      if (info.kind != BodyKind::star) {
        const PlanetLight light = planetLight(info.kind, instant);
        if (light.status == IlluminationStatus::ok) magnitude = light.magnitude;
      }
      places.push_back(placeFrom(instant.position(i), magnitude));
    }
    return places;
  };
  sky.moonLight = [origin](double seconds) {
    const MoonIllumination m = moonIllumination(origin.after(seconds).scales);
    MoonLight light;
    if (m.status != IlluminationStatus::ok) return light;
    light.known = true;
    light.illuminatedFraction = m.illuminatedFraction;
    light.phaseAngle = m.phaseAngle;
    light.ageDays = m.ageDays;
    light.waxing = m.waxing;
    return light;
  };
  return sky;
}

AlmanacPlace almanacPlace(const Instant& origin, BodyKind kind, double seconds) {
  return exactPlace(origin, bodyIndexOf(kind), seconds);
}

}  // namespace meridex
