// The plan of a day's sights at a dead-reckoning position: the times of
// twilight, sunrise and sunset, the Sun's meridian passage, moonrise and
// moonset, the Moon's phase, and the stars and planets to observe in
// morning and evening twilight. Pure functions over the almanac, which the
// caller passes in as functions of time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "nav/plan/BestSets.h"
#include "nav/sailings/RhumbLine.h"

namespace meridex {

// Where a body stands at an instant, as the almanac gives it: the
// Greenwich hour angle and the declination (degrees, declination north
// positive), the semidiameter and horizontal parallax (minutes of arc; 0
// for a star) and the visual magnitude.
struct AlmanacPlace {
  double gha = 0;
  double declination = 0;
  double sdMinutes = 0;
  double hpMinutes = 0;
  double magnitude = 0;
};

// The almanac of one body: its place at an instant given in seconds after
// the start of the day being planned.
using PlaceAt = std::function<AlmanacPlace(double seconds)>;

// The places of all the stars and planets that may be listed for twilight
// sights, in the order of their names, at one instant (seconds as above).
using PlacesAt = std::function<std::vector<AlmanacPlace>(double seconds)>;

// The Moon's light at an instant, as the almanac gives it (known false
// when the sky has none: the plan then takes the phase from the
// elongation, moonPhaseOf, and no age).
struct MoonLight {
  bool known = false;
  double illuminatedFraction = 0;  // 0 to 1
  double phaseAngle = 0;           // Sun-Moon-Earth, degrees
  double ageDays = 0;              // days since the last new Moon
  bool waxing = true;
};
using MoonLightAt = std::function<MoonLight(double seconds)>;

// What the plan reads of the almanac. The places of the bodies carry
// their magnitudes (for the planets, those of the day); bodyKinds, one
// for each name, tells the stars from the planets (a star where it is
// missing).
// bodyTables, one for each name where given, holds the bodies' places
// from tables, for the lunars' rates (an empty one for a star: it is held
// where it stands); lunars asks skyAt for each list's lunars (the almanac's
// sky does, a test's may not).
struct PlanSky {
  PlaceAt sun;
  PlaceAt moon;
  std::vector<std::string> bodyNames;
  std::vector<SkyBodyKind> bodyKinds;
  PlacesAt bodies;
  MoonLightAt moonLight;
  std::vector<PlaceAt> bodyTables;
  bool lunars = false;
};

// The altitudes, in degrees, of the Sun's centre at the events of the day
// (true altitudes, no refraction: sunrise and sunset are the upper limb on
// the horizon, 34' of refraction and 16' of semidiameter below it).
inline constexpr double sunriseAltitude = -50.0 / 60;
inline constexpr double civilTwilightAltitude = -6;
inline constexpr double nauticalTwilightAltitude = -12;
// The part of twilight in which both the horizon and the brighter stars
// can be seen: the star time is the middle of the Sun's passage between
// these two altitudes.
inline constexpr double starTimeUpperAltitude = -3;
inline constexpr double starTimeLowerAltitude = -12;
// Refraction at the horizon, minutes of arc, for moonrise and moonset.
inline constexpr double horizonRefractionMinutes = 34;

enum class EventStatus {
  occurs,       // at `seconds`
  aboveAllDay,  // the body stays above the event's altitude all day
  belowAllDay,  // it stays below it all day
  notThisDay,   // it passes that altitude this day, but not in this sense
};

struct DayEvent {
  EventStatus status = EventStatus::notThisDay;
  double seconds = 0;  // after the start of the day, when it occurs
};

enum class MoonPhaseName {
  newMoon,
  waxingCrescent,
  firstQuarter,
  waxingGibbous,
  fullMoon,
  waningGibbous,
  lastQuarter,
  waningCrescent,
};

struct MoonPhase {
  double illuminatedFraction = 0;  // 0 to 1, of the disc seen from the Earth's centre
  double elongation = 0;           // degrees, 0 to 180, of the Moon from the Sun
  bool waxing = true;              // the Moon east of the Sun
  MoonPhaseName name = MoonPhaseName::newMoon;
};

struct DayEvents {
  DayEvent nauticalTwilightMorning;
  DayEvent civilTwilightMorning;
  DayEvent sunrise;
  DayEvent meridianPassage;  // the Sun's upper transit at the DR: local apparent noon
  DayEvent sunset;
  DayEvent civilTwilightEvening;
  DayEvent nauticalTwilightEvening;
  DayEvent moonrise;
  DayEvent moonset;
  double meridianAltitude = 0;  // the Sun centre's true altitude at meridian passage
  MoonPhase moonPhase;          // at meridian passage (at mid-day when there is none)
  double moonPhaseSeconds = 0;
};

// The Moon of a list: where it stands as it will be seen and how much of
// it is lit.
struct ListMoon {
  double hc = 0;                   // topocentric true altitude: parallax applied
  double geocentricHc = 0;         // the almanac's, from the Earth's centre
  double zn = 0;
  double magnitude = 0;            // of the day, from its phase angle
  MoonPhase phase;                 // from the elongation (moonPhaseOf), its fraction the almanac's where known
  bool ageKnown = false;
  double ageDays = 0;
};

// A body that makes a good lunar with the Moon at an instant (the lunar
// core's rule: plannedLunars): the geocentric distance, degrees, its rate,
// minutes of arc an hour (signed), the seconds of time that 0.1' of
// distance is worth, and the topocentric true altitudes of the Moon and
// the body at the DR.
struct ListLunar {
  std::string name;
  double seconds = 0;  // after the start of the day
  double distance = 0;
  double rateMinutesPerHour = 0;
  double secondsPerTenthMinute = 0;
  double moonAltitude = 0;
  double bodyAltitude = 0;
};

// The bodies at a moment for sights, and the best sets of them.
struct SkyList {
  double seconds = 0;  // after the start of the day
  double latitude = 0;   // the DR then
  double longitude = 0;
  double sunAltitude = 0;
  double sunAzimuth = 0;
  // The Sun's upper limb above the horizon (its centre above
  // sunriseAltitude): the stars, Mars and Saturn are left out of the list
  // then unless the limits ask for them.
  bool daylight = false;
  ListMoon moon;
  // The Sun and the Moon wherever they stand, and the stars and planets
  // within the altitude limits, brightest first (then by name).
  std::vector<SkyBody> bodies;
  BodySet best3;                // indexes into bodies, of those within the limits
  BodySet best4;
  std::vector<ListLunar> lunars;  // when the sky asks for them (PlanSky::lunars), best first
};

enum class TwilightKind { morning, evening };

struct Twilight {
  TwilightKind kind = TwilightKind::morning;
  // False when the Sun does not pass from 12 to 3 degrees below the
  // horizon in this sense this day (polar day or night), nor, on a white
  // night, from its lowest to 3 degrees below.
  bool found = false;
  // A white night: the Sun goes below 3 degrees but stays above 12 below
  // the horizon all day, and the star time is the middle of its passage
  // between its lowest and 3 degrees below.
  bool whiteNight = false;
  SkyList sky;
};

// What a list holds: the bodies between these altitudes (and the Sun and
// the Moon always), and whether the stars stay in daylight.
struct AltitudeLimits {
  double lowest = 15;   // degrees
  double highest = 70;
  bool starsInDaylight = false;
};

struct DayPlan {
  DayEvents events;
  Twilight morning;
  Twilight evening;
  // The lunars by day (daylightLunars): filled by computePlan.
  std::vector<ListLunar> daylightLunars;
};

// The events of the day that begins at seconds 0 and lasts daySeconds, at
// the DR of the track (the track's position is that at seconds 0).
//
// Notes:
//   Each event is found as a crossing of its altitude (for meridian passage
//   the Sun's local hour angle passing 0) on ten-minute steps with the
//   grazing check of findCrossings, and refined to 0.5 s. The Moon's event
//   altitude is that of its centre when the upper limb is on the horizon
//   with refraction: -34' - SD + HP, at each instant. Where an event happens
//   twice in the day the first is given.
DayEvents computeDayEvents(const PlanSky& sky, const DeadReckoningTrack& track, double daySeconds);

// The Moon's illuminated fraction from its elongation ψ from the Sun,
// (1 - cos ψ) / 2 (the Sun taken as infinitely far: the fraction is then
// out by less than 0.003), and its phase name: new below 2 % lit, full
// above 98 %, a quarter within 4 % of half, crescent or gibbous between.
MoonPhase moonPhaseOf(const AlmanacPlace& sun, const AlmanacPlace& moon);

// The bodies at `seconds`, seen from the given position: the Sun and the
// Moon always (the Moon's altitude topocentric: its geocentric altitude
// less the parallax in altitude, asin(sin HP cos h)), the stars and
// planets within the altitude limits (in daylight, Venus and Jupiter
// only, unless limits.starsInDaylight), and the best three and four of
// those within the limits (bestSet), the Sun and Moon among them when
// they are.
SkyList skyAt(const PlanSky& sky, double seconds, double latitude, double longitude,
              const AltitudeLimits& limits);

// The Moon's visual magnitude at a phase angle (degrees, Sun-Moon-Earth)
// at its mean distance: -12.73 + 0.026 |a| + 4e-9 a^4.
//
// References:
//   Allen, C. W., Astrophysical Quantities, 3rd ed. (1973): the Moon's V
//   magnitude with its phase angle, the full Moon -12.7.
double moonMagnitude(double phaseAngle);

// The events and the twilight lists of the day.
//
// Notes:
//   On a white night the Sun's lowest is searched for within 12 hours
//   before the morning's crossing of 3 degrees below (after the evening's),
//   which may lie outside the day: the sky's Sun must reach that far. A
//   star time that falls outside the day is not given.
DayPlan planDay(const PlanSky& sky, const DeadReckoningTrack& track, double daySeconds,
                const AltitudeLimits& limits);

}  // namespace meridex
