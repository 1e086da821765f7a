#pragma once
// Positions of the almanac's bodies at an instant: Greenwich hour angle and
// declination referred to the true equator and equinox of date (apparent
// places, geocentric), with the semi-diameter and horizontal parallax where
// the almanac gives them.

#include "nav/almanac/Bodies.h"
#include "nav/time/Time.h"

#include <array>
#include <memory>

namespace meridex {

enum class AlmanacStatus {
  ok,
  outOfRange,   // the instant lies outside 1900–2100 (or its scales were not ok)
  unknownBody,  // a body index outside the catalogue
};

// The position of one body.
//   gha  Greenwich hour angle, degrees, 0 to 360 (west of Greenwich)
//   dec  declination, degrees, north positive
//   sha  sidereal hour angle, degrees, 0 to 360, stars only (hasSha)
//   ra   apparent right ascension from the true equinox of date, degrees
//        0 to 360 (Aries: 0)
//   sdMinutes, hpMinutes  semi-diameter and horizontal parallax in minutes
//        of arc: Sun and Moon SD and HP, the planets' HP (hasSd, hasHp)
//   distanceAu  geocentric distance in AU at the instant the light left
//        (0 for the stars and Aries)
// All values are 0 and the flags false when status is not ok.
struct BodyPosition {
  AlmanacStatus status = AlmanacStatus::ok;
  int bodyIndex = -1;
  double gha = 0.0;
  double dec = 0.0;
  double sha = 0.0;
  bool hasSha = false;
  double ra = 0.0;
  double sdMinutes = 0.0;
  bool hasSd = false;
  double hpMinutes = 0.0;
  bool hasHp = false;
  double distanceAu = 0.0;
};

// The models behind the places. The navigational models do what the
// almanac's goals need (0.01' for the Sun, stars and planets, 0.05' for the
// Moon) and no more: the IAU 2000B nutation with the IAU 2006 precession,
// the Moon's series truncated at 1e-8, the light time of a planet from
// ERFA's short series and the Moon's as a constant 1.282 s. Over 1900-2100
// they move no place by more than 0.00005' (Aries, the stars and the Sun),
// 0.00004' (the planets) and 0.003' (the Moon) from the precise models:
// IAU 2006/2000A, the Moon's series at 1e-9 and each light time from the
// body's own ephemeris (bench/almanac_models measures it).
enum class AlmanacModel { navigational, precise };

// The Moon's series summed for an instant: its geocentric position at the
// time its light left it, km, the J2000 mean equator and equinox (ELP
// 2000-82B's ecliptic vector turned by the obliquity), and that light time
// in days. ok is false for scales whose status is not ok.
struct MoonSeriesPosition {
  bool ok = false;
  double km[3] = {0.0, 0.0, 0.0};
  double lightTimeDays = 0.0;
};

// The Moon's series at the instant, under the model: the navigational
// model sums it once at 1e-8 for the light time of the mean distance; the
// precise model once at 1e-5 for the light time and again at 1e-9.
//
// Notes:
//   This is the one part of a place that libnova lets only one thread do
//   at a time (nav/almanac/MoonSeries.h). A caller with many instants may
//   sum the series on one thread and hand each result to
//   AlmanacInstant::moonFrom on another.
MoonSeriesPosition moonSeriesFor(const TimeScales& scales, AlmanacModel model);

// What is common to all bodies at one instant (the sidereal time, the
// Earth's position and velocity, precession-nutation), computed once; each
// body is then a smaller computation. Copies share the computed state.
// An AlmanacInstant built from scales whose status is not ok has status
// outOfRange, and every position it gives has that status.
class AlmanacInstant {
public:
  explicit AlmanacInstant(const TimeScales& scales, AlmanacModel model = AlmanacModel::navigational);

  AlmanacStatus status() const;
  const TimeScales& scales() const;

  // Greenwich hour angle of the First Point of Aries (Greenwich apparent
  // sidereal time), degrees 0 to 360.
  double ghaAries() const;

  AlmanacModel model() const;

  // The Earth's heliocentric position at the instant, AU, the J2000 mean
  // equator and equinox (ERFA's eraEpv00, as every body here takes it);
  // zeros when status is not ok.
  std::array<double, 3> earthHeliocentricAu() const;

  // The position of the body with this catalogue index.
  BodyPosition position(int bodyIndex) const;

  // The Moon's position from its series already summed: position(Moon) is
  // moonFrom(moonSeriesFor(scales(), model())). A series that is not ok,
  // or an instant that is not, gives status outOfRange.
  BodyPosition moonFrom(const MoonSeriesPosition& series) const;

private:
  struct State;
  std::shared_ptr<const State> state_;
  TimeScales scales_;
};

// One body at one instant, for a single look-up.
BodyPosition bodyPosition(int bodyIndex, const TimeScales& scales,
                          AlmanacModel model = AlmanacModel::navigational);

}  // namespace meridex
