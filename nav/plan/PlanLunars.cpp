#include "nav/plan/PlanLunars.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"
#include "nav/lunar/LunarDistance.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {

namespace {

constexpr double rateHalfStepSeconds = 30;
// The Earth's turn in a second of time, degrees: a star's GHA grows by it.
constexpr double siderealDegreesPerSecond = 360.98564736629 / 86400;

// A place of the plan as the lunar core takes it: the right ascension in
// a frame turned with the Earth (minus the GHA: the same for both bodies
// of an instant, so that their distance is the almanac's), the distance
// from the horizontal parallax (none for a star).
BodyPosition positionOf(const AlmanacPlace& p) {
  BodyPosition b;
  b.gha = p.gha;
  b.dec = p.declination;
  b.ra = wrap360(-p.gha);
  b.hpMinutes = p.hpMinutes;
  b.hasHp = p.hpMinutes > 0;
  b.sdMinutes = p.sdMinutes;
  b.hasSd = p.sdMinutes > 0;
  return b;
}

double distanceBetween(const AlmanacPlace& a, const AlmanacPlace& b) {
  return geocentricDistance(positionOf(a), positionOf(b));
}

// One body of a lunar: its name and its places now and 30 s either side.
struct LunarBody {
  const std::string* name;
  AlmanacPlace before, now, after;
};

}  // namespace

std::vector<ListLunar> plannedLunars(const PlanSky& sky, double seconds, GeoPoint observer,
                                     const std::vector<AlmanacPlace>& places, bool daytimeOnly) {
  std::vector<ListLunar> lunars;
  if (!sky.moon || !sky.sun) return lunars;
  const double before = seconds - rateHalfStepSeconds;
  const double after = seconds + rateHalfStepSeconds;
  const AlmanacPlace moonBefore = sky.moon(before);
  const AlmanacPlace moon = sky.moon(seconds);
  const AlmanacPlace moonAfter = sky.moon(after);
  const double moonAltitude = topocentricPlace(positionOf(moon), observer).altitude;
  if (!(moonAltitude > plannedLunarAltitude)) return lunars;

  static const std::string sunName = "Sun";
  std::vector<LunarBody> bodies = {{&sunName, sky.sun(before), sky.sun(seconds), sky.sun(after)}};
  for (std::size_t i = 0; i < sky.bodyNames.size(); ++i) {
    const SkyBodyKind kind = i < sky.bodyKinds.size() ? sky.bodyKinds[i] : SkyBodyKind::star;
    if (daytimeOnly && kind != SkyBodyKind::daytimePlanet) continue;
    const PlaceAt* table = i < sky.bodyTables.size() && sky.bodyTables[i] ? &sky.bodyTables[i] : nullptr;
    if (i < places.size()) {
      // The place now as given; a tabulated body's rate from its table.
      const AlmanacPlace& now = places[i];
      if (table) {
        bodies.push_back({&sky.bodyNames[i], (*table)(before), now, (*table)(after)});
        continue;
      }
      // A star keeps its right ascension: its GHA turns with the Earth.
      AlmanacPlace early = now;
      AlmanacPlace late = now;
      early.gha = wrap360(now.gha - siderealDegreesPerSecond * rateHalfStepSeconds);
      late.gha = wrap360(now.gha + siderealDegreesPerSecond * rateHalfStepSeconds);
      bodies.push_back({&sky.bodyNames[i], early, now, late});
    } else if (table) {
      bodies.push_back({&sky.bodyNames[i], (*table)(before), (*table)(seconds), (*table)(after)});
    }
  }

  for (const LunarBody& b : bodies) {
    const double distance = distanceBetween(moon, b.now);
    if (distance < nearestLunarDistance || distance > farthestLunarDistance) continue;
    const double rate =
        (distanceBetween(moonAfter, b.after) - distanceBetween(moonBefore, b.before)) / (2 * rateHalfStepSeconds);
    const double secondsPerTenth = rate != 0 ? 0.1 / 60 / std::fabs(rate) : 1e9;
    if (secondsPerTenth > poorLunarSecondsPerTenth) continue;
    const double bodyAltitude = topocentricPlace(positionOf(b.now), observer).altitude;
    if (!(bodyAltitude > plannedLunarAltitude)) continue;
    lunars.push_back({*b.name, seconds, distance, rate * 60 * 3600, secondsPerTenth, moonAltitude, bodyAltitude});
  }
  std::stable_sort(lunars.begin(), lunars.end(), [](const ListLunar& a, const ListLunar& b) {
    return a.secondsPerTenthMinute < b.secondsPerTenthMinute;
  });
  return lunars;
}

std::vector<ListLunar> daylightLunars(const PlanSky& sky, const DeadReckoningTrack& track, double daySeconds,
                                      double firstHourSeconds) {
  std::vector<ListLunar> lunars;
  constexpr double secondsPerHour = 3600;
  for (double s = firstHourSeconds; s < daySeconds; s += secondsPerHour) {
    const GeoPoint dr = positionAfter(track, s / secondsPerHour).position;
    const AlmanacPlace sun = sky.sun(s);
    if (!(horizonPosition(dr.lat, sun.declination, sun.gha + dr.lon).hc > sunriseAltitude)) continue;
    for (ListLunar& l : plannedLunars(sky, s, dr, {}, true)) lunars.push_back(std::move(l));
  }
  return lunars;
}

}  // namespace meridex
