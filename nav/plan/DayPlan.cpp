#include "nav/plan/DayPlan.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "nav/Angles.h"
#include "nav/plan/EventSearch.h"
#include "nav/plan/PlanLunars.h"
#include "nav/sight/HorizonPosition.h"

namespace meridex {

namespace {

constexpr double secondsPerHour = 3600;

struct Position {
  double latitude = 0;
  double longitude = 0;
};

Position drAt(const DeadReckoningTrack& track, double seconds) {
  const GeoPoint p = positionAfter(track, seconds / secondsPerHour).position;
  return {p.lat, p.lon};
}

HorizonPosition seenFrom(const Position& at, const AlmanacPlace& place) {
  return horizonPosition(at.latitude, place.declination, place.gha + at.longitude);
}

// The window of the day on ten-minute steps, found to half a second.
SearchWindow dayWindow(double daySeconds) {
  SearchWindow window;
  window.startSeconds = 0;
  window.endSeconds = daySeconds;
  window.stepSeconds = 600;
  window.toleranceSeconds = 0.5;
  return window;
}

// The first crossing of the given sense, or why there is none: a quantity
// that crosses the level at all this day, but not in this sense, is
// notThisDay; one that never crosses it is on one side all day.
DayEvent firstOf(const std::vector<Crossing>& crossings, CrossingKind kind, const TimeFunction& f,
                 double daySeconds) {
  for (const Crossing& c : crossings) {
    if (c.kind == kind) return {EventStatus::occurs, c.seconds};
  }
  if (!crossings.empty()) return {EventStatus::notThisDay, 0};
  // The middle of the day tells which side.
  return {f(daySeconds / 2) >= 0 ? EventStatus::aboveAllDay : EventStatus::belowAllDay, 0};
}

struct RiseSet {
  DayEvent rising;
  DayEvent setting;
};

// The rising and setting of a quantity through 0 over the day.
RiseSet riseSetOf(const TimeFunction& f, double daySeconds) {
  const std::vector<Crossing> crossings = findCrossings(f, 0, dayWindow(daySeconds));
  return {firstOf(crossings, CrossingKind::rising, f, daySeconds),
          firstOf(crossings, CrossingKind::setting, f, daySeconds)};
}

// The true altitude of the Sun's centre above `level`, degrees, at the DR
// of its time.
TimeFunction sunAbove(const PlanSky& sky, const DeadReckoningTrack& track, double level) {
  return [&sky, &track, level](double s) { return seenFrom(drAt(track, s), sky.sun(s)).hc - level; };
}

// The signed meridian angle of a place from the DR, -180 to 180 (west
// positive): it rises through 0 at upper transit.
double meridianAngle(const Position& at, const AlmanacPlace& place) {
  return wrap180(place.gha + at.longitude);
}

}  // namespace

MoonPhase moonPhaseOf(const AlmanacPlace& sun, const AlmanacPlace& moon) {
  MoonPhase phase;
  const double d1 = sun.declination / degreesPerRadian;
  const double d2 = moon.declination / degreesPerRadian;
  // The Moon's hour angle from the Sun's, east positive: the Moon stands east
  // of the Sun (waxing) when its GHA is the smaller.
  const double east = wrap180(sun.gha - moon.gha);
  const double cosPsi = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(east / degreesPerRadian);
  phase.elongation = std::acos(std::clamp(cosPsi, -1.0, 1.0)) * degreesPerRadian;
  phase.illuminatedFraction = (1 - std::clamp(cosPsi, -1.0, 1.0)) / 2;
  phase.waxing = east > 0;
  const double k = phase.illuminatedFraction;
  if (k < 0.02) {
    phase.name = MoonPhaseName::newMoon;
  } else if (k > 0.98) {
    phase.name = MoonPhaseName::fullMoon;
  } else if (std::fabs(k - 0.5) <= 0.04) {
    phase.name = phase.waxing ? MoonPhaseName::firstQuarter : MoonPhaseName::lastQuarter;
  } else if (k < 0.5) {
    phase.name = phase.waxing ? MoonPhaseName::waxingCrescent : MoonPhaseName::waningCrescent;
  } else {
    phase.name = phase.waxing ? MoonPhaseName::waxingGibbous : MoonPhaseName::waningGibbous;
  }
  return phase;
}

DayEvents computeDayEvents(const PlanSky& sky, const DeadReckoningTrack& track, double daySeconds) {
  DayEvents events;
  const RiseSet nautical = riseSetOf(sunAbove(sky, track, nauticalTwilightAltitude), daySeconds);
  const RiseSet civil = riseSetOf(sunAbove(sky, track, civilTwilightAltitude), daySeconds);
  const RiseSet sun = riseSetOf(sunAbove(sky, track, sunriseAltitude), daySeconds);
  events.nauticalTwilightMorning = nautical.rising;
  events.nauticalTwilightEvening = nautical.setting;
  events.civilTwilightMorning = civil.rising;
  events.civilTwilightEvening = civil.setting;
  events.sunrise = sun.rising;
  events.sunset = sun.setting;

  // Meridian passage: the Sun's meridian angle rises through 0 (its wrap
  // at 180 is a setting and is passed over).
  SearchWindow transitWindow = dayWindow(daySeconds);
  transitWindow.grazing = false;
  const TimeFunction sunMeridianAngle = [&](double s) { return meridianAngle(drAt(track, s), sky.sun(s)); };
  events.meridianPassage = {EventStatus::notThisDay, 0};
  for (const Crossing& c : findCrossings(sunMeridianAngle, 0, transitWindow)) {
    if (c.kind != CrossingKind::rising) continue;
    events.meridianPassage = {EventStatus::occurs, c.seconds};
    events.meridianAltitude = seenFrom(drAt(track, c.seconds), sky.sun(c.seconds)).hc;
    break;
  }

  // The Moon: the upper limb on the horizon with refraction, its centre
  // then at -34' - SD + HP (the parallax in altitude at the horizon is HP).
  const TimeFunction moonAbove = [&](double s) {
    const AlmanacPlace moon = sky.moon(s);
    const double level = (-horizonRefractionMinutes - moon.sdMinutes + moon.hpMinutes) / 60;
    return seenFrom(drAt(track, s), moon).hc - level;
  };
  const RiseSet moon = riseSetOf(moonAbove, daySeconds);
  events.moonrise = moon.rising;
  events.moonset = moon.setting;

  events.moonPhaseSeconds =
      events.meridianPassage.status == EventStatus::occurs ? events.meridianPassage.seconds : daySeconds / 2;
  events.moonPhase = moonPhaseOf(sky.sun(events.moonPhaseSeconds), sky.moon(events.moonPhaseSeconds));
  if (sky.moonLight) {
    const MoonLight light = sky.moonLight(events.moonPhaseSeconds);
    if (light.known) events.moonPhase.illuminatedFraction = light.illuminatedFraction;
  }
  return events;
}

SkyList skyAt(const PlanSky& sky, double seconds, double latitude, double longitude,
              const AltitudeLimits& limits) {
  SkyList list;
  list.seconds = seconds;
  list.latitude = latitude;
  list.longitude = longitude;
  const Position at{latitude, longitude};
  auto within = [&](double hc) { return hc >= limits.lowest && hc <= limits.highest; };

  const AlmanacPlace sunPlace = sky.sun(seconds);
  const HorizonPosition sun = seenFrom(at, sunPlace);
  list.sunAltitude = sun.hc;
  list.sunAzimuth = sun.zn;
  list.daylight = sun.hc > sunriseAltitude;
  list.bodies.push_back({"Sun", sun.hc, sun.zn, sunPlace.magnitude, SkyBodyKind::sun, within(sun.hc)});

  // The Moon as it will be seen: the parallax in altitude, sin p = sin HP
  // cos h, taken from the geocentric altitude (the difference from the
  // topocentric one in cos h is under 0.1').
  const AlmanacPlace moonPlace = sky.moon(seconds);
  const HorizonPosition moon = seenFrom(at, moonPlace);
  const double hp = moonPlace.hpMinutes / 60 / degreesPerRadian;
  const double parallax = std::asin(std::sin(hp) * std::cos(moon.hc / degreesPerRadian)) * degreesPerRadian;
  ListMoon& m = list.moon;
  m.geocentricHc = moon.hc;
  m.hc = moon.hc - parallax;
  m.zn = moon.zn;
  m.phase = moonPhaseOf(sunPlace, moonPlace);
  double phaseAngle = 180 - m.phase.elongation;
  if (sky.moonLight) {
    const MoonLight light = sky.moonLight(seconds);
    if (light.known) {
      m.phase.illuminatedFraction = light.illuminatedFraction;
      m.ageKnown = true;
      m.ageDays = light.ageDays;
      phaseAngle = light.phaseAngle;
    }
  }
  m.magnitude = moonMagnitude(phaseAngle);
  list.bodies.push_back({"Moon", m.hc, m.zn, m.magnitude, SkyBodyKind::moon, within(m.hc)});

  const std::vector<AlmanacPlace> places = sky.bodies ? sky.bodies(seconds) : std::vector<AlmanacPlace>{};
  for (std::size_t i = 0; i < places.size() && i < sky.bodyNames.size(); ++i) {
    const SkyBodyKind kind = i < sky.bodyKinds.size() ? sky.bodyKinds[i] : SkyBodyKind::star;
    if (list.daylight && kind != SkyBodyKind::daytimePlanet && !limits.starsInDaylight) continue;
    const HorizonPosition seen = seenFrom(at, places[i]);
    if (!within(seen.hc)) continue;
    list.bodies.push_back({sky.bodyNames[i], seen.hc, seen.zn, places[i].magnitude, kind, true});
  }
  std::stable_sort(list.bodies.begin(), list.bodies.end(), [](const SkyBody& a, const SkyBody& b) {
    if (a.magnitude != b.magnitude) return a.magnitude < b.magnitude;
    return a.name < b.name;
  });
  list.best3 = bestSet(list.bodies, 3);
  list.best4 = bestSet(list.bodies, 4);
  if (sky.lunars) list.lunars = plannedLunars(sky, seconds, {latitude, longitude}, places, false);
  return list;
}

double moonMagnitude(double phaseAngle) {
  const double a = std::fabs(phaseAngle);
  return -12.73 + 0.026 * a + 4e-9 * a * a * a * a;
}

DayPlan planDay(const PlanSky& sky, const DeadReckoningTrack& track, double daySeconds,
                const AltitudeLimits& limits) {
  DayPlan plan;
  plan.events = computeDayEvents(sky, track, daySeconds);

  // The star times: the middle of the Sun's passage from 12 to 3 degrees
  // below the horizon, rising in the morning and setting in the evening
  // (12 below is nautical twilight, already found).
  static_assert(starTimeLowerAltitude == nauticalTwilightAltitude);
  const RiseSet upper = riseSetOf(sunAbove(sky, track, starTimeUpperAltitude), daySeconds);
  const RiseSet lower{plan.events.nauticalTwilightMorning, plan.events.nauticalTwilightEvening};
  auto starTime = [&](const DayEvent& a, const DayEvent& b) -> std::optional<double> {
    if (a.status != EventStatus::occurs || b.status != EventStatus::occurs) return std::nullopt;
    return 0.5 * (a.seconds + b.seconds);
  };
  std::optional<double> morning = starTime(lower.rising, upper.rising);
  std::optional<double> evening = starTime(upper.setting, lower.setting);

  // A white night: the Sun above 12 below all day but going below 3
  // below; the middle of its passage between its lowest and 3 below.
  const bool whiteNight = lower.rising.status == EventStatus::aboveAllDay;
  if (whiteNight) {
    constexpr double halfDaySeconds = 12 * secondsPerHour;
    const TimeFunction altitude = sunAbove(sky, track, 0);
    constexpr double toleranceSeconds = 0.5;
    if (upper.rising.status == EventStatus::occurs) {
      const double rise = upper.rising.seconds;
      morning = 0.5 * (findExtremum(altitude, rise - halfDaySeconds, rise, false, toleranceSeconds) + rise);
    }
    if (upper.setting.status == EventStatus::occurs) {
      const double set = upper.setting.seconds;
      evening = 0.5 * (set + findExtremum(altitude, set, set + halfDaySeconds, false, toleranceSeconds));
    }
  }

  plan.morning.kind = TwilightKind::morning;
  plan.evening.kind = TwilightKind::evening;
  for (auto [twilight, at] : {std::pair{&plan.morning, morning}, std::pair{&plan.evening, evening}}) {
    if (!at || *at < 0 || *at > daySeconds) continue;
    const Position dr = drAt(track, *at);
    twilight->found = true;
    twilight->whiteNight = whiteNight;
    twilight->sky = skyAt(sky, *at, dr.latitude, dr.longitude, limits);
  }
  return plan;
}

}  // namespace meridex
