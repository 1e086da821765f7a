/*
 * Corrects a sextant altitude for a date alone: the body's place is taken at noon, gaps in the
 * sight are filled from it, and correctAltitude does the rest. Each failed step returns early,
 * leaving the corrections at their defaults.
 */
#include "nav/sight/DateCorrections.h"

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"

namespace meridex {

DateCorrections correctOnDate(int bodyIndex, SextantSight sight, const UtcInstant& date) {
  DateCorrections r;
  // The range tests come first, so bodyInfo is not asked about an index outside the catalogue.
  if (bodyIndex < 0 || bodyIndex >= bodyCount || bodyInfo(bodyIndex).kind == BodyKind::aries) {
    r.status = DateCorrectionsStatus::unknownBody;
    return r;
  }
  r.noon = hourOfDate(date, 12);
  const TimeScales scales = timeScalesFor(r.noon);
  if (scales.status != TimeStatus::ok) {
    r.status = DateCorrectionsStatus::outsideAlmanac;
    return r;
  }
  const BodyPosition p = AlmanacInstant(scales).position(bodyIndex);
  if (p.status != AlmanacStatus::ok) {
    r.status = DateCorrectionsStatus::outsideAlmanac;
    return r;
  }
  const BodyKind kind = bodyInfo(bodyIndex).kind;
  sight.body = kind;
  const bool sunOrMoon = kind == BodyKind::sun || kind == BodyKind::moon;
  if (!sight.sdMinutes && p.hasSd && sunOrMoon) {
    sight.sdMinutes = p.sdMinutes;
    r.sdFromAlmanac = true;
  }
  if (!sight.hpMinutes && p.hasHp) {
    sight.hpMinutes = p.hpMinutes;
    r.hpFromAlmanac = true;
  }
  r.corrections = correctAltitude(sight);
  r.sdMinutes = sight.sdMinutes.value_or(0);
  // Read back from the corrections, not from the sight, whose HP may still be empty here.
  r.hpMinutes = r.corrections.hpMinutes;
  return r;
}

}  // namespace meridex
