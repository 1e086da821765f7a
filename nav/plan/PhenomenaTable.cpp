/*
 * Builds the table by running computeDayEvents once for each latitude over a single PlanSky, with
 * a track at longitude 0 that does not move. The two phenomenaTable overloads differ in where that
 * sky gets its places: a page's own nodes, interpolated, or the almanac for the date. A page with
 * fewer than four nodes of either body falls back to the date.
 */
#include "nav/plan/PhenomenaTable.h"

#include "nav/plan/AlmanacSky.h"

#include <cmath>

namespace meridex {

namespace {

constexpr double secondsPerDay = 86400;

bool dateInRange(const UtcInstant& date) { return date.year >= firstAlmanacYear && date.year <= lastAlmanacYear; }

// Brings an angle into the range above -180 up to 180: 350 becomes -10 and -190 becomes 170. One
// correction is enough, since fmod leaves less than a full turn.
double folded(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// A body's place at `seconds` from its nodes: the four around it (the
// first or last four outside them), the GHA unwrapped from the first of
// them, each step the nearest to `degreesPerSecond` times the spacing.
AlmanacPlace placeFromNodes(const std::vector<PageNode>& nodes, double degreesPerSecond, double seconds) {
  // k is the second of the four nodes used. It stops at size - 3, so with 6 nodes the last four
  // are 2 to 5; fewer than 4 nodes would be read past the end.
  std::size_t k = 1;
  while (k + 3 < nodes.size() && nodes[k + 1].seconds <= seconds) ++k;
  const PageNode* four = &nodes[k - 1];
  double x[4], gha[4], dec[4], sd[4], hp[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = four[i].seconds;
    dec[i] = four[i].body.dec;
    sd[i] = four[i].body.sdMinutes;
    hp[i] = four[i].body.hpMinutes;
    if (i == 0) {
      gha[0] = four[0].body.gha;
    } else {
      const double expected = degreesPerSecond * (x[i] - x[i - 1]);
      // Only the departure from the expected step is folded, because a raw step near 180 could
      // fold either way. Sun nodes 12 hours apart at 350 and 170.1 differ by -179.9; less the
      // expected 180 that folds to 0.1, so the second becomes 530.1.
      gha[i] = gha[i - 1] + expected + folded(four[i].body.gha - four[i - 1].body.gha - expected);
    }
  }
  // Lagrange's formula: each term equals its node's value at that node and vanishes at the other
  // three. The node times must all differ.
  auto cubic = [&](const double* y) {
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
      double term = y[i];
      for (int j = 0; j < 4; ++j)
        if (j != i) term *= (seconds - x[j]) / (x[i] - x[j]);
      sum += term;
    }
    return sum;
  };
  AlmanacPlace place;
  place.gha = std::fmod(cubic(gha), 360.0);
  if (place.gha < 0.0) place.gha += 360.0;
  place.declination = cubic(dec);
  place.sdMinutes = cubic(sd);
  place.hpMinutes = cubic(hp);
  return place;
}

PhenomenaTable tableOf(const PlanSky& sky) {
  PhenomenaTable table;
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

}  // namespace

PhenomenaTable phenomenaTable(const DailyPage& page) {
  if (page.status != AlmanacStatus::ok) {
    PhenomenaTable table;
    table.status = PhenomenaStatus::outOfRange;
    return table;
  }
  if (page.sunNodes.size() < 4 || page.moonNodes.size() < 4) return phenomenaTable(page.date);
  // The functions set below hold the page by reference, so this sky must not be kept beyond the
  // page's life.
  PlanSky sky;
  // The Sun's GHA gains 360 degrees a day, the Moon's some 348.
  sky.sun = [&page](double s) { return placeFromNodes(page.sunNodes, 360.0 / 86400.0, s); };
  sky.moon = [&page](double s) { return placeFromNodes(page.moonNodes, 347.8 / 86400.0, s); };
  return tableOf(sky);
}

PhenomenaTable phenomenaTable(const UtcInstant& date) {
  PhenomenaTable table;
  if (!dateInRange(date)) {
    table.status = PhenomenaStatus::outOfRange;
    return table;
  }
  const PlanSky sky = almanacSky(Instant::at(hourOfDate(date, 0)), 0, secondsPerDay);
  return tableOf(sky);
}

}  // namespace meridex
