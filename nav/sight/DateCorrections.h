// The corrections of a sextant altitude on a date with no time, as a
// textbook takes the semi-diameter and horizontal parallax from the
// almanac's daily page: the almanac at 12:00 UT of the date. Pure
// function; degrees, corrections in minutes.
#pragma once

#include "nav/corrections/AltitudeCorrections.h"
#include "nav/time/Time.h"

namespace meridex {

enum class DateCorrectionsStatus {
  ok,              // corrected (corrections.status may still refuse the sight)
  unknownBody,     // bodyIndex outside the catalogue, or Aries
  outsideAlmanac,  // the date lies outside the almanac's years
};

// The sight corrected:
//   status      ok, or why the almanac could not be read
//   noon        12:00 UT of the date, the instant the almanac was read at
//   sdMinutes   the SD used: the sight's own, else the almanac's (0 for a
//               body the almanac gives none)
//   hpMinutes   the HP used: the sight's own, else the almanac's
//   sdFromAlmanac, hpFromAlmanac   whether each came from the almanac
//   corrections the corrections, Hs to Ho (their status tells a refusal)
struct DateCorrections {
  DateCorrectionsStatus status = DateCorrectionsStatus::ok;
  UtcInstant noon;
  double sdMinutes = 0;
  double hpMinutes = 0;
  bool sdFromAlmanac = false;
  bool hpFromAlmanac = false;
  AltitudeCorrections corrections;
};

// Given:
//   bodyIndex  the body's index in the almanac's catalogue (not Aries)
//   sight      the sextant sight; an HP or SD it holds is kept
//   date       the date (its time of day is not read)
//
// Returned:
//   the DateCorrections
//
// Notes:
//   1) The almanac at 12:00 UT gives the SD of the Sun and the Moon and
//      the HP of the Moon and the planets (the Sun's is its mean 0.15'),
//      as the daily page prints them for the middle of the day; the
//      Moon's HP changes by up to 0.2' in twelve hours, its parallax in
//      altitude by as much: a problem that gives the hour's HP takes
//      --hp.
DateCorrections correctOnDate(int bodyIndex, SextantSight sight, const UtcInstant& date);

}  // namespace meridex
