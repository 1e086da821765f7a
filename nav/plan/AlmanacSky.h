// The built-in almanac as the sight plan reads it: the Sun, the Moon, and
// the four planets, the 57 navigational stars and Polaris for the twilight
// lists, each at an instant given in seconds after an origin.
#pragma once

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/plan/DayPlan.h"
#include "nav/time/Instant.h"

namespace meridex {

// The step of the plan's tables of the Sun, the Moon and the planets,
// seconds: interpolated by the four-point formula, the Sun from
// four-hourly places is within 1e-5' of the almanac and the Moon within
// 0.001'; the planets, twelve-hourly (tabulated when first asked for:
// the events of a day need none), within 0.0001'
// (a place of the Moon or of a planet costs the almanac 0.1 to 0.2 ms,
// the work common to an instant 0.06 ms: the step keeps a day's plan to a
// dozen rows, each row's bodies from one instant).
inline constexpr double tableStepSeconds = 4 * 3600;
inline constexpr double moonTableStepSeconds = tableStepSeconds;

// Given:
//   origin        the instant of seconds 0, with its scales (and any
//                 DUT1 or ΔT given in place of the built-in ones)
//   firstSeconds, lastSeconds
//                 the span the Sun and Moon are asked for (the span,
//                 widened by a step either side, within 1900 to 2100)
//
// Notes:
// - The places are the almanac's apparent geocentric GHA and declination,
//   with the Sun's and Moon's SD and HP. The Sun, the Moon and the planets
//   are computed every tableStepSeconds and interpolated between by the
//   four-point formula (good to far better than 0.001'
//   even for the Moon: the test compares it with the almanac between the
//   rows); the stars and planets are computed exactly at each instant
//   asked for (bodies), and the planets also tabulated (bodyTables) for
//   the lunars' rates. Outside the span, the tables are extrapolated from
//   the end rows; the Sun's runs 12 hours beyond the span either side, for
//   the lowest Sun of a white night.
// - The magnitudes are the stars' own from the catalogue and the planets'
//   of the day (planetLight). The Moon's light is moonIllumination's at
//   the first instant asked for, run on from there by the places (its
//   illuminated fraction within 0.0001 of the almanac's through a day).
// - The seconds are SI seconds, a leap second in between counted.
// - model chooses the almanac's models (nav/almanac/Almanac.h): the
//   navigational ones, or the precise ones, for every place of the plan.
PlanSky almanacSky(const Instant& origin, double firstSeconds, double lastSeconds,
                   AlmanacModel model = AlmanacModel::navigational);

// One body straight from the almanac, with no table: for comparison.
AlmanacPlace almanacPlace(const Instant& origin, BodyKind kind, double seconds,
                          AlmanacModel model = AlmanacModel::navigational);

}  // namespace meridex
