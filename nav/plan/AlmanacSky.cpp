#include "nav/plan/AlmanacSky.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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
  // The rows from firstSeconds on, a step apart; those not given (the
  // almanac's years) are empty.
  TabulatedPlace(double firstSeconds, double stepSeconds, const std::vector<std::optional<AlmanacPlace>>& rows)
      : first_(firstSeconds), step_(stepSeconds) {
    double turns = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      if (!rows[k]) continue;
      AlmanacPlace p = *rows[k];
      if (rows_.empty()) first_ = firstSeconds + stepSeconds * static_cast<double>(k);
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

// The tables of the sky over a span: the Sun, the Moon and the planets on
// one grid of tableStepSeconds, each row's bodies from one computation of
// its instant (AlmanacInstant), each body on the rows of its own span.
struct TableSpan {
  int bodyIndex;
  double firstSeconds, lastSeconds;
  long stride = 1;  // the body on every stride-th row of the grid
};

std::vector<PlaceAt> tablesOver(const Instant& origin, const std::vector<TableSpan>& spans, AlmanacModel model) {
  double gridFirst = spans.front().firstSeconds;
  double gridLast = spans.front().lastSeconds;
  for (const TableSpan& t : spans) {
    gridFirst = std::min(gridFirst, t.firstSeconds);
    gridLast = std::max(gridLast, t.lastSeconds);
  }
  const double step = tableStepSeconds;
  // Each body's rows: its span widened to four rows at least; the grid
  // as long as the longest.
  std::vector<std::pair<long, long>> rowsOf;
  for (const TableSpan& t : spans) {
    const long first = std::max(0L, static_cast<long>(std::floor((t.firstSeconds - gridFirst) / step + 1e-9)));
    long last = static_cast<long>(std::ceil((t.lastSeconds - gridFirst) / step - 1e-9));
    // Whole strides, four rows of its own at least.
    last = first + t.stride * std::max(3L, (last - first + t.stride - 1) / t.stride);
    rowsOf.emplace_back(first, last);
  }
  long count = 0;
  for (const auto& r : rowsOf) count = std::max(count, r.second + 1);
  std::vector<std::vector<std::optional<AlmanacPlace>>> rows(spans.size());
  for (long k = 0; k < count; ++k) {
    const double at = gridFirst + step * static_cast<double>(k);
    std::optional<AlmanacInstant> instant;
    for (std::size_t b = 0; b < spans.size(); ++b) {
      auto& own = rows[b];
      const long stride = spans[b].stride;
      if (k < rowsOf[b].first || k > rowsOf[b].second || (k - rowsOf[b].first) % stride != 0) continue;
      if (own.empty()) own.resize(static_cast<std::size_t>((rowsOf[b].second - rowsOf[b].first) / stride + 1));
      if (!instant) instant.emplace(origin.after(at).scales, model);
      const BodyPosition p = instant->position(spans[b].bodyIndex);
      if (p.status != AlmanacStatus::ok) continue;
      own[static_cast<std::size_t>((k - rowsOf[b].first) / stride)] =
          placeFrom(p, bodyInfo(spans[b].bodyIndex).magnitude);
    }
  }
  std::vector<PlaceAt> tables;
  for (std::size_t b = 0; b < spans.size(); ++b) {
    const auto table = std::make_shared<const TabulatedPlace>(
        gridFirst + step * static_cast<double>(rowsOf[b].first), step * static_cast<double>(spans[b].stride), rows[b]);
    tables.push_back([table](double s) { return table->at(s); });
  }
  return tables;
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

namespace {

// The Sun, the Moon and the planets of the sky (bodyTables for the
// planets, in the order of the names given in `indexes`): exact at each
// instant for a moment or a span shorter than a row, else tabulated a row
// beyond the span (the Sun's 12 hours more).
void placeSunMoonAndPlanets(PlanSky& sky, const Instant& origin, const std::vector<int>& indexes,
                            double firstSeconds, double lastSeconds, AlmanacModel model) {
  const int sunIndex = bodyIndexOf(BodyKind::sun);
  const int moonIndex = bodyIndexOf(BodyKind::moon);
  sky.bodyTables.assign(indexes.size(), PlaceAt{});
  if (lastSeconds - firstSeconds < tableStepSeconds) {
    auto exact = [origin, model](int index) {
      return PlaceAt([origin, index, model](double s) { return exactPlace(origin, index, s, model); });
    };
    sky.sun = exact(sunIndex);
    sky.moon = exact(moonIndex);
    for (std::size_t k = 0; k < indexes.size(); ++k) {
      if (sky.bodyKinds[k] != SkyBodyKind::star) sky.bodyTables[k] = exact(indexes[k]);
    }
    return;
  }
  constexpr double halfDaySeconds = 12 * 3600;
  const double first = firstSeconds - tableStepSeconds;
  const double last = lastSeconds + tableStepSeconds;
  const std::vector<PlaceAt> tables =
      tablesOver(origin, {{sunIndex, first - halfDaySeconds, last + halfDaySeconds}, {moonIndex, first, last}}, model);
  sky.sun = tables[0];
  sky.moon = tables[1];
  // The planets' tables when first asked for (the events of a day need
  // none): a planet's place costs about as much as the Moon's (VSOP87), so
  // they are on every third row, twelve-hourly.
  constexpr long planetStride = 3;
  std::vector<TableSpan> spans;
  std::vector<std::size_t> planets;
  for (std::size_t k = 0; k < indexes.size(); ++k) {
    if (sky.bodyKinds[k] == SkyBodyKind::star) continue;
    spans.push_back({indexes[k], first, last, planetStride});
    planets.push_back(k);
  }
  struct LazyTables {
    Instant origin;
    std::vector<TableSpan> spans;
    AlmanacModel model;
    std::vector<PlaceAt> tables;
    const PlaceAt& table(std::size_t n) {
      if (tables.empty()) tables = tablesOver(origin, spans, model);
      return tables[n];
    }
  };
  const auto lazy = std::make_shared<LazyTables>(LazyTables{origin, spans, model, {}});
  for (std::size_t n = 0; n < planets.size(); ++n) {
    sky.bodyTables[planets[n]] = [lazy, n](double s) { return lazy->table(n)(s); };
  }
}

// The places of the lists' bodies at an instant: the stars exactly, all
// from one computation of the instant; the planets from their tables
// where given (within 0.0001' of the almanac, and a planet's place costs
// as much as the instant's work), with their magnitudes of the day.
PlacesAt listPlaces(const Instant& origin, const std::vector<int>& indexes, const std::vector<PlaceAt>& planetTables,
                    AlmanacModel model) {
  return [origin, indexes, model, planetTables](double seconds) {
    const TimeScales scales = origin.after(seconds).scales;
    const AlmanacInstant instant(scales, model);
    std::vector<AlmanacPlace> places;
    for (std::size_t k = 0; k < indexes.size(); ++k) {
      const BodyInfo& info = bodyInfo(indexes[k]);
      if (info.kind == BodyKind::star) {
        places.push_back(placeFrom(instant.position(indexes[k]), info.magnitude));
        continue;
      }
      const PlanetLight light = planetLight(info.kind, instant);
      const double magnitude = light.status == IlluminationStatus::ok ? light.magnitude : info.magnitude;
      AlmanacPlace place = k < planetTables.size() && planetTables[k] ? planetTables[k](seconds)
                                                                       : placeFrom(instant.position(indexes[k]), 0);
      place.magnitude = magnitude;
      places.push_back(place);
    }
    return places;
  };
}

}  // namespace

PlanSky almanacSky(const Instant& origin, double firstSeconds, double lastSeconds, AlmanacModel model) {
  PlanSky sky;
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
  placeSunMoonAndPlanets(sky, origin, indexes, firstSeconds, lastSeconds, model);
  const bool tabulated = lastSeconds - firstSeconds >= tableStepSeconds;
  sky.bodies = listPlaces(origin, indexes, tabulated ? sky.bodyTables : std::vector<PlaceAt>{}, model);
  const auto light = std::make_shared<MoonLightOverDay>(origin, sky.sun, sky.moon);
  sky.moonLight = [light](double seconds) { return light->at(seconds); };
  sky.lunars = true;
  return sky;
}

AlmanacPlace almanacPlace(const Instant& origin, BodyKind kind, double seconds, AlmanacModel model) {
  return exactPlace(origin, bodyIndexOf(kind), seconds, model);
}

}  // namespace meridex
