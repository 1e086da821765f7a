#include "nav/plan/PhenomenaTable.h"

#include "nav/plan/AlmanacSky.h"

namespace meridex {

namespace {

constexpr double secondsPerDay = 86400;

bool dateInRange(const UtcInstant& date) { return date.year >= firstAlmanacYear && date.year <= lastAlmanacYear; }

}  // namespace

PhenomenaTable phenomenaTable(const UtcInstant& date) {
  PhenomenaTable table;
  if (!dateInRange(date)) {
    table.status = PhenomenaStatus::outOfRange;
    return table;
  }
  UtcInstant midnight = date;
  midnight.hour = 0;
  midnight.minute = 0;
  midnight.second = 0;
  midnight.zoneOffsetMinutes = 0;
  const PlanSky sky = almanacSky(Instant::at(midnight), 0, secondsPerDay);
  for (const double latitude : phenomenaLatitudes) {
    DeadReckoningTrack track;
    track.latitude = latitude;
    track.longitude = 0;
    const DayEvents events = computeDayEvents(sky, track, secondsPerDay);
    PhenomenaRow row;
    row.latitude = latitude;
    row.nauticalTwilightMorning = events.nauticalTwilightMorning;
    row.civilTwilightMorning = events.civilTwilightMorning;
    row.sunrise = events.sunrise;
    row.sunset = events.sunset;
    row.civilTwilightEvening = events.civilTwilightEvening;
    row.nauticalTwilightEvening = events.nauticalTwilightEvening;
    row.moonrise = events.moonrise;
    row.moonset = events.moonset;
    table.rows.push_back(row);
  }
  return table;
}

}  // namespace meridex
