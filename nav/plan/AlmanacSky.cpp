#include "nav/plan/AlmanacSky.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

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

AlmanacPlace exactPlace(const Instant& origin, int bodyIndex, double seconds, AlmanacModel model,
                        bool* ok = nullptr) {
  const BodyPosition p = bodyPosition(bodyIndex, origin.after(seconds).scales, model);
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
                 double stepSeconds, AlmanacModel model)
      : first_(firstSeconds), step_(stepSeconds) {
    const long count = std::max(4L, static_cast<long>(std::ceil((lastSeconds - firstSeconds) / stepSeconds)) + 1);
    double turns = 0;
    for (long k = 0; k < count; ++k) {
      bool ok = false;
      const double at = firstSeconds + stepSeconds * static_cast<double>(k);
      AlmanacPlace p = exactPlace(origin, bodyIndex, at, model, &ok);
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
PlaceAt placeOver(const Instant& origin, int index, double firstSeconds, double lastSeconds, double stepSeconds,
                  AlmanacModel model) {
  if (lastSeconds - firstSeconds < stepSeconds) {
    return [origin, index, model](double s) { return exactPlace(origin, index, s, model); };
  }
  const auto table = std::make_shared<const TabulatedPlace>(origin, index, firstSeconds - stepSeconds,
                                                            lastSeconds + stepSeconds, stepSeconds, model);
  return [table](double s) { return table->at(s); };
}

// The Moon's phase angle, degrees, from the apparent places of the Sun and
// the Moon: the elongation ψ and the distances (from the horizontal
// parallaxes, in Earth radii) give the angle at the Moon between the Sun
// and the Earth, atan2(R sin ψ, Δ - R cos ψ) with R and Δ the Sun's and
// the Moon's distances.
double phaseAngleOf(const AlmanacPlace& sun, const AlmanacPlace& moon) {
  const double psi = moonPhaseOf(sun, moon).elongation / degreesPerRadian;
  if (!(sun.hpMinutes > 0) || !(moon.hpMinutes > 0)) return 180 - psi * degreesPerRadian;
  const double sunRadii = 1 / std::sin(sun.hpMinutes / 60 / degreesPerRadian);
  const double moonRadii = 1 / std::sin(moon.hpMinutes / 60 / degreesPerRadian);
  return std::atan2(sunRadii * std::sin(psi), moonRadii - sunRadii * std::cos(psi)) * degreesPerRadian;
}

// The Moon's light through a day. The almanac's moonIllumination (whose
// age is a search for the last new Moon, a dozen places of the Moon) is
// worked once, at the first instant asked for; at other instants the age
// runs on with the clock from it, and the phase angle is that of the
// places (phaseAngleOf) corrected by its difference from the almanac's at
// that first instant (a few thousandths of a degree, changing slowly).
// Where the age so run would pass a new Moon the almanac is asked again.
class MoonLightOverDay {
 public:
  MoonLightOverDay(const Instant& origin, PlaceAt sun, PlaceAt moon)
      : origin_(origin), sun_(std::move(sun)), moon_(std::move(moon)) {}

  MoonLight at(double seconds) {
    if (!anchored_) {
      anchor_ = exact(seconds);
      anchorSeconds_ = seconds;
      anchorCorrection_ = anchor_.phaseAngle - phaseAngleOf(sun_(seconds), moon_(seconds));
      anchored_ = true;
      return anchor_;
    }
    constexpr double secondsPerDay = 86400;
    constexpr double shortestLunationDays = 29.2;
    const double age = anchor_.ageDays + (seconds - anchorSeconds_) / secondsPerDay;
    if (!anchor_.known || age < 0 || age > shortestLunationDays) return exact(seconds);
    const AlmanacPlace sun = sun_(seconds);
    const AlmanacPlace moon = moon_(seconds);
    MoonLight light = anchor_;
    light.phaseAngle = std::clamp(phaseAngleOf(sun, moon) + anchorCorrection_, 0.0, 180.0);
    light.illuminatedFraction = (1 + std::cos(light.phaseAngle / degreesPerRadian)) / 2;
    light.ageDays = age;
    light.waxing = moonPhaseOf(sun, moon).waxing;
    return light;
  }

 private:
  MoonLight exact(double seconds) const {
    const MoonIllumination m = moonIllumination(origin_.after(seconds).scales);
    MoonLight light;
    if (m.status != IlluminationStatus::ok) return light;
    light.known = true;
    light.illuminatedFraction = m.illuminatedFraction;
    light.phaseAngle = m.phaseAngle;
    light.ageDays = m.ageDays;
    light.waxing = m.waxing;
    return light;
  }

  Instant origin_;
  PlaceAt sun_;
  PlaceAt moon_;
  bool anchored_ = false;
  MoonLight anchor_;
  double anchorSeconds_ = 0;
  double anchorCorrection_ = 0;
};

}  // namespace

PlanSky almanacSky(const Instant& origin, double firstSeconds, double lastSeconds, AlmanacModel model) {
  PlanSky sky;
  constexpr double halfDaySeconds = 12 * 3600;
  const int sunIndex = bodyIndexOf(BodyKind::sun);
  sky.sun = lastSeconds > firstSeconds
                ? placeOver(origin, sunIndex, firstSeconds - halfDaySeconds, lastSeconds + halfDaySeconds,
                            sunTableStepSeconds, model)
                : placeOver(origin, sunIndex, firstSeconds, lastSeconds, sunTableStepSeconds, model);
  sky.moon = placeOver(origin, bodyIndexOf(BodyKind::moon), firstSeconds, lastSeconds, moonTableStepSeconds, model);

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
    // The planets' tables, for the lunars' rates.
    sky.bodyTables.push_back(info.kind == BodyKind::star ? PlaceAt{}
                                                         : placeOver(origin, i, firstSeconds, lastSeconds,
                                                                     planetTableStepSeconds, model));
  }
  // The stars and planets exactly, all from one computation of the
  // instant; the planets with their magnitudes of the day.
  sky.bodies = [origin, indexes, model](double seconds) {
    const TimeScales scales = origin.after(seconds).scales;
    const AlmanacInstant instant(scales, model);
    std::vector<AlmanacPlace> places;
    for (int i : indexes) {
      const BodyInfo& info = bodyInfo(i);
      double magnitude = info.magnitude;
      if (info.kind != BodyKind::star) {
        const PlanetLight light = planetLight(info.kind, scales);
        if (light.status == IlluminationStatus::ok) magnitude = light.magnitude;
      }
      places.push_back(placeFrom(instant.position(i), magnitude));
    }
    return places;
  };
  const auto light = std::make_shared<MoonLightOverDay>(origin, sky.sun, sky.moon);
  sky.moonLight = [light](double seconds) { return light->at(seconds); };
  sky.lunars = true;
  return sky;
}

AlmanacPlace almanacPlace(const Instant& origin, BodyKind kind, double seconds, AlmanacModel model) {
  return exactPlace(origin, bodyIndexOf(kind), seconds, model);
}

}  // namespace meridex
