#pragma once
// The values of one day of the almanac's daily pages: each hour's GHA of
// Aries, GHA and declination of the planets, the Sun and the Moon (with the
// Moon's v, d and HP), the stars' SHA and declination for the day, the
// semi-diameters, the equation of time and the meridian passages.

#include "nav/almanac/Almanac.h"
#include "nav/almanac/Illumination.h"
#include "nav/time/Time.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace meridex {

// The four planets of the pages, in their order.
inline constexpr std::array<BodyKind, 4> pagePlanets{BodyKind::venus, BodyKind::mars, BodyKind::jupiter,
                                                     BodyKind::saturn};

// One hour of the page (h UT, 0 to 23).
//   moonVMinutes  the Moon's hourly change of GHA less 14°19.0', minutes
//   moonDMinutes  its hourly change of declination, minutes (signed,
//                 north positive); both from this hour to the next
struct PageHour {
  double ghaAries = 0.0;
  std::array<BodyPosition, 4> planets;
  BodyPosition sun;
  BodyPosition moon;
  double moonVMinutes = 0.0;
  double moonDMinutes = 0.0;
};

// The time of a meridian passage at Greenwich, hours of UT from 0h of the
// day; occurs is false on a day without one (the Moon's, once a month).
struct MeridianPassage {
  bool occurs = false;
  double hoursUt = 0.0;
};

// A planet over the day: v, the mean hourly change of GHA less 15°, and d,
// the mean hourly change of declination, in minutes (signed, as the GHA
// and the declination change); its meridian passage; at 12h UT its
// visual magnitude of the day (planetLight) and its SHA (its GHA less that
// of Aries, 0 to 360).
struct PagePlanet {
  BodyKind kind = BodyKind::venus;
  double vMinutes = 0.0;
  double dMinutes = 0.0;
  MeridianPassage passage;
  double magnitude = 0.0;
  double sha = 0.0;
};

// A star's SHA and declination at 12h UT of the day.
struct PageStar {
  int bodyIndex = -1;
  double sha = 0.0;
  double dec = 0.0;
};

// An exact place the hours were interpolated from: seconds are SI seconds
// after 0h UTC of the day (negative before it), a leap second counted.
struct PageNode {
  double seconds = 0.0;
  BodyPosition body;
};

// The page of one day.
//   scalesAtNoon     the time scales at 12h UT (ΔT, DUT1 of the day)
//   sunSdMinutes, moonSdMinutes  at 12h UT
//   sunDMinutes      the Sun's mean hourly change of declination, minutes
//   equationOfTimeSeconds  at 00h and 12h UT: 12h less the time of the
//                    Sun's meridian passage at that instant's rate, i.e.
//                    apparent less mean solar time, seconds of time
//   ariesPassage, sunPassage, moonUpper, moonLower  meridian passages at
//                    Greenwich (the Moon's upper and lower)
//   moonLight        the Moon's phase, age and fraction lit at 12h UT
// status is outOfRange, with error, for a date outside 1900–2100.
struct DailyPage {
  AlmanacStatus status = AlmanacStatus::ok;
  std::string error;
  UtcInstant date;
  TimeScales scalesAtNoon;
  std::array<PageHour, 24> hours;
  std::array<PagePlanet, 4> planets;
  std::vector<PageStar> stars;  // 1 to 57, then Polaris
  double sunSdMinutes = 0.0;
  double sunDMinutes = 0.0;
  double moonSdMinutes = 0.0;
  std::array<double, 2> equationOfTimeSeconds{};
  MeridianPassage ariesPassage;
  MeridianPassage sunPassage;
  MeridianPassage moonUpper;
  MeridianPassage moonLower;
  MoonIllumination moonLight;
  // The places for the day's other tables, from 12 hours before 0h to 12
  // after 24h: the Sun's exact places every 12 hours and the Moon every 4
  // hours as the hours are interpolated; empty when the hours were
  // computed exactly.
  std::vector<PageNode> sunNodes;
  std::vector<PageNode> moonNodes;
};

// How the hours of a page are found.
//   interpolated  from exact places every 12 hours, from 48 hours before
//                 the day to 48 after, in TT: the Sun and the planets by
//                 the four-point (cubic Lagrange) formula from the four
//                 about the hour (-12h to 36h), the Moon and Aries by the
//                 eight-point formula from the eight about it; within
//                 0.001' of the exact places at every hour (a test holds it
//                 over a sample of 1900-2100), for 11 instants' work (the
//                 Sun and the planets at 5) instead of 25
//   exact         every hour from the almanac itself
enum class PageMethod { interpolated, exact };

// The page of the UTC day of date (its hour and minute are not used).
//
// Notes:
//   The stars are taken exactly at 12h; the magnitudes and the Moon's age
//   at 12h. Where the places 48 hours either side of the day lie beyond
//   1900-2100 (the first two and last three days), the hours are computed
//   exactly.
//   model: the almanac's models (AlmanacModel::precise for the precise).
DailyPage computeDailyPage(const UtcInstant& date, const TimeScaleOverrides& overrides = {},
                           PageMethod method = PageMethod::interpolated,
                           AlmanacModel model = AlmanacModel::navigational);

// What a caller does with each day as soon as its page is made (on the
// thread that made it): day is 0 to count - 1.
using PageDone = std::function<void(int day, DailyPage& page)>;

// The interpolated pages of `count` days from the UTC day of first, the
// same as computeDailyPage of each, on `threads` threads; done, where
// given, is called once for each day as its page is made.
//
// Notes:
//   Consecutive days share their exact places (6 instants a day instead of
//   13) and the new Moons their ages count from. The Moon's series, which
//   only one thread may sum at a time, is summed on the calling thread for
//   every instant in turn, while the others compute the rest of each
//   instant and then the days whose instants are summed, so that the
//   series never waits for other work. A day with status outOfRange ends
//   the years.
std::vector<DailyPage> computeDailyPages(const UtcInstant& first, int count, const TimeScaleOverrides& overrides,
                                         int threads, AlmanacModel model = AlmanacModel::navigational,
                                         const PageDone& done = {});

}  // namespace meridex
