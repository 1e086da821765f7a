// The built-in almanac as the sight plan reads it: the Sun, the Moon, and
// the four planets, the 57 navigational stars and Polaris for the twilight
// lists, each at an instant given in seconds after an origin.
#pragma once

#include "nav/almanac/Bodies.h"
#include "nav/plan/DayPlan.h"
#include "nav/time/Instant.h"

namespace meridex {

// The steps of the Sun's and Moon's tables, seconds: interpolated by the
// four-point formula, the Sun from three-hourly places is within 1e-6'
// of the almanac and the Moon from four-hourly ones within 0.001' (a
// place of the Moon costs the almanac about half a millisecond: the step
// keeps a day's plan to a few of them).
inline constexpr double sunTableStepSeconds = 3 * 3600;
inline constexpr double moonTableStepSeconds = 4 * 3600;

// Given:
//   origin        the instant of seconds 0, with its scales (and any
//                 DUT1 or ΔT given in place of the built-in ones)
//   firstSeconds, lastSeconds
//                 the span the Sun and Moon are asked for (the span,
//                 widened by a step either side, within 1900 to 2100)
//
// Notes:
//   The places are the almanac's apparent geocentric GHA and declination,
//   with the Sun's and Moon's SD and HP. The Sun and the Moon are computed
//   on the hour and interpolated between by the four-point formula (the
//   interpolation is good to far better than 0.001' even for the Moon:
//   the test compares it with the almanac between the hours); the stars
//   and planets are computed exactly at each instant asked for. Outside the
//   span, the Sun and Moon are extrapolated from the end rows; the Sun's
//   table runs 12 hours beyond the span either side, for the lowest Sun of
//   a white night. The
//   magnitudes are the stars' own from the catalogue and the planets' of
//   the day (planetLight); the Moon's light is moonIllumination's. The seconds are SI seconds, a leap second in between counted.
PlanSky almanacSky(const Instant& origin, double firstSeconds, double lastSeconds);

// One body straight from the almanac, with no table: for comparison.
AlmanacPlace almanacPlace(const Instant& origin, BodyKind kind, double seconds);

}  // namespace meridex
