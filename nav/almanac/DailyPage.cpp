#include "nav/almanac/DailyPage.h"

#include <cmath>

namespace meridex {

namespace {

// The Moon's adopted hourly change of GHA, from which v is counted,
// degrees (14°19.0'); the planets' is 15°.
constexpr double moonAdoptedHourlyGha = 14.0 + 19.0 / 60.0;

// An angle difference in degrees folded into -180 to 180.
double folded(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// The time in hours (0 to 24) at which an hour angle sampled each hour
// (ghaAt[h], h = 0 to 24) passes `target` degrees, by linear interpolation
// within the hour; none if it does not in the day. The hour angle grows
// by some 14° to 15° an hour, so it passes any value at most once a day
// but for the Moon, whose day is 50 minutes longer, and once in a while
// twice for Aries, the first is taken.
MeridianPassage passageOf(const std::array<double, 25>& ghaAt, double target) {
  MeridianPassage passage;
  for (int h = 0; h < 24; ++h) {
    const double before = folded(ghaAt[h] - target);
    const double after = folded(ghaAt[h + 1] - target);
    if (before < 0.0 && after >= 0.0 && after - before < 90.0) {
      passage.occurs = true;
      passage.hoursUt = h + (-before) / (after - before);
      return passage;
    }
  }
  return passage;
}

}  // namespace

DailyPage computeDailyPage(const UtcInstant& date, const TimeScaleOverrides& overrides) {
  DailyPage page;
  page.date = date;
  page.date.hour = 0;
  page.date.minute = 0;
  page.date.second = 0.0;
  page.date.zoneOffsetMinutes = 0;

  // The instants 0h to 24h; the 24th (0h of the next day) gives the last
  // hour's v and d and the passages late in the day. On the last day of the
  // almanac's years it lies beyond them and is carried on from 22h and 23h.
  std::array<BodyPosition, 25> sun;
  std::array<BodyPosition, 25> moon;
  std::array<std::array<BodyPosition, 25>, 4> planets;
  std::array<double, 25> aries{};
  bool lastHourKnown = true;
  for (int h = 0; h <= 24; ++h) {
    // The hours by the clock: 24h is 00:00 of the next day, a leap second
    // at the end of the day included.
    const TimeScales scales = timeScalesFor(addCalendarSeconds(page.date, h * 3600.0), overrides);
    if (scales.status != TimeStatus::ok) {
      if (h == 24) {
        lastHourKnown = false;
        break;
      }
      page.status = AlmanacStatus::outOfRange;
      page.error = scales.error;
      return page;
    }
    const AlmanacInstant almanac(scales);
    aries[h] = almanac.ghaAries();
    sun[h] = almanac.position(bodyIndexOf(BodyKind::sun));
    moon[h] = almanac.position(bodyIndexOf(BodyKind::moon));
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) planets[p][h] = almanac.position(bodyIndexOf(pagePlanets[p]));
    if (h == 12) {
      page.scalesAtNoon = scales;
      page.moonLight = moonIllumination(scales);
      for (std::size_t p = 0; p < pagePlanets.size(); ++p) {
        page.planets[p].magnitude = planetLight(pagePlanets[p], scales).magnitude;
        page.planets[p].sha = std::fmod(planets[p][h].gha - aries[h] + 720.0, 360.0);
      }
      for (int index = 0; index < bodyCount; ++index) {
        if (bodyInfo(index).kind != BodyKind::star) continue;
        const BodyPosition star = almanac.position(index);
        page.stars.push_back({index, star.sha, star.dec});
      }
    }
  }
  if (!lastHourKnown) {
    // Carried on linearly from the two hours before: GHA and declination.
    auto carry = [](BodyPosition& next, const BodyPosition& a, const BodyPosition& b) {
      next = b;
      next.gha = std::fmod(b.gha + folded(b.gha - a.gha) + 360.0, 360.0);
      next.dec = b.dec + (b.dec - a.dec);
    };
    carry(sun[24], sun[22], sun[23]);
    carry(moon[24], moon[22], moon[23]);
    for (auto& planet : planets) carry(planet[24], planet[22], planet[23]);
    aries[24] = std::fmod(aries[23] + folded(aries[23] - aries[22]) + 360.0, 360.0);
  }

  for (int h = 0; h < 24; ++h) {
    PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    hour.ghaAries = aries[h];
    hour.sun = sun[h];
    hour.moon = moon[h];
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) hour.planets[p] = planets[p][h];
    // The hourly change of the Moon's GHA is 14°19' to 14°37'; folded()
    // keeps it when the GHA passes 360°.
    const double ghaChange = folded(moon[h + 1].gha - moon[h].gha);
    hour.moonVMinutes = (ghaChange - moonAdoptedHourlyGha) * 60.0;
    hour.moonDMinutes = (moon[h + 1].dec - moon[h].dec) * 60.0;
  }

  std::array<double, 25> ghaAt{};
  for (std::size_t p = 0; p < pagePlanets.size(); ++p) {
    PagePlanet& planet = page.planets[p];
    planet.kind = pagePlanets[p];
    // 24 hours of GHA less 24 times 15°: the day's excess over the whole
    // turn, as folded() takes it (under a degree for every planet).
    planet.vMinutes = folded(planets[p][24].gha - planets[p][0].gha) / 24.0 * 60.0;
    planet.dMinutes = (planets[p][24].dec - planets[p][0].dec) / 24.0 * 60.0;
    for (int h = 0; h <= 24; ++h) ghaAt[h] = planets[p][h].gha;
    planet.passage = passageOf(ghaAt, 0.0);
  }
  page.ariesPassage = passageOf(aries, 0.0);
  for (int h = 0; h <= 24; ++h) ghaAt[h] = sun[h].gha;
  page.sunPassage = passageOf(ghaAt, 0.0);
  for (int h = 0; h <= 24; ++h) ghaAt[h] = moon[h].gha;
  page.moonUpper = passageOf(ghaAt, 0.0);
  page.moonLower = passageOf(ghaAt, 180.0);

  page.sunSdMinutes = sun[12].sdMinutes;
  page.moonSdMinutes = moon[12].sdMinutes;
  page.sunDMinutes = (sun[24].dec - sun[0].dec) / 24.0 * 60.0;
  // Apparent less mean solar time: the Sun's GHA less that of the mean sun,
  // 15° an hour from 180° at 0h; 4 minutes of time a degree.
  for (int i = 0; i < 2; ++i) {
    const int h = i * 12;
    page.equationOfTimeSeconds[static_cast<std::size_t>(i)] = folded(sun[h].gha - (180.0 + 15.0 * h)) * 240.0;
  }
  return page;
}

}  // namespace meridex
