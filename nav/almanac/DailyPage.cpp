#include "nav/almanac/DailyPage.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <vector>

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

// The exact places of one instant that the interpolation runs through.
struct Node {
  double ttJd1 = 0.0;   // its TT
  double ttJd2 = 0.0;
  double ttDays = 0.0;  // TT from the first node of the day, days
  double aries = 0.0;
  BodyPosition sun;
  BodyPosition moon;
  std::array<BodyPosition, 4> planets;
};

// The four-point formula: the cubic through (x[i], y[i]), i = 0 to 3, at x.
double fourPoint(const double* x, const double* y, double at) {
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    double term = y[i];
    for (int j = 0; j < 4; ++j)
      if (j != i) term *= (at - x[j]) / (x[i] - x[j]);
    sum += term;
  }
  return sum;
}

// An angle at `at` from four nodes: the hour angles unwrapped from the
// first, each step taken as the nearest to `rate` degrees a day times the
// node spacing; the result 0 to 360.
double angleAt(const double* x, const double* angles, double ratePerDay, double at) {
  double unwrapped[4];
  unwrapped[0] = angles[0];
  for (int i = 1; i < 4; ++i) {
    const double expected = ratePerDay * (x[i] - x[i - 1]);
    unwrapped[i] = unwrapped[i - 1] + expected + folded(angles[i] - angles[i - 1] - expected);
  }
  const double a = std::fmod(fourPoint(x, unwrapped, at), 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

// A body at `at` from the four nodes from `first` on, `step` apart in the
// list: GHA (at about ratePerDay), declination, SD, HP and distance; the
// rest as the nearest node has it.
BodyPosition positionAt(const std::vector<Node>& nodes, std::size_t first, std::size_t step,
                        BodyPosition Node::*body, int planet, double ratePerDay, double at) {
  double x[4], gha[4], dec[4], sd[4], hp[4], distance[4];
  for (int i = 0; i < 4; ++i) {
    const Node& node = nodes[first + step * static_cast<std::size_t>(i)];
    const BodyPosition& p = planet < 0 ? node.*body : node.planets[static_cast<std::size_t>(planet)];
    x[i] = node.ttDays;
    gha[i] = p.gha;
    dec[i] = p.dec;
    sd[i] = p.sdMinutes;
    hp[i] = p.hpMinutes;
    distance[i] = p.distanceAu;
  }
  const Node& nearest = nodes[first + step * (at - x[1] < x[2] - at ? 1 : 2)];
  BodyPosition result = planet < 0 ? nearest.*body : nearest.planets[static_cast<std::size_t>(planet)];
  result.gha = angleAt(x, gha, ratePerDay, at);
  result.dec = fourPoint(x, dec, at);
  result.sdMinutes = fourPoint(x, sd, at);
  result.hpMinutes = fourPoint(x, hp, at);
  result.distanceAu = fourPoint(x, distance, at);
  return result;
}

// The hours 0h to 24h of the day from nodes every 4 hours from 12 hours
// before 0h to 12 hours after 24h (nodes[0] at -12h, nodes[3] at 0h,
// nodes[9] at 24h, nodes[12] at 36h); the Sun and planets from the nodes
// 12 hours apart (every third), the Moon and Aries from those 4 hours
// apart. False where a node's instant lies beyond the almanac's years.
// The exact places of the node at `at`: Aries and the Moon, with the Sun
// and the planets where withSun; false beyond the almanac's years.
bool exactNode(const UtcInstant& at, const TimeScaleOverrides& overrides, bool withSun, Node& node) {
  const TimeScales scales = timeScalesFor(at, overrides);
  if (scales.status != TimeStatus::ok) return false;
  node.ttJd1 = scales.ttJd1;
  node.ttJd2 = scales.ttJd2;
  const AlmanacInstant almanac(scales);
  node.aries = almanac.ghaAries();
  node.moon = almanac.position(bodyIndexOf(BodyKind::moon));
  if (withSun) {
    node.sun = almanac.position(bodyIndexOf(BodyKind::sun));
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) node.planets[p] = almanac.position(bodyIndexOf(pagePlanets[p]));
  }
  return true;
}

constexpr int dayNodeCount = 13;

bool interpolatedHours(const UtcInstant& day, const TimeScaleOverrides& overrides, std::array<BodyPosition, 25>& sun,
                       std::array<BodyPosition, 25>& moon, std::array<std::array<BodyPosition, 25>, 4>& planets,
                       std::array<double, 25>& aries, DailyPage& page, const Node* given) {
  std::vector<Node> nodes(dayNodeCount);
  for (int n = 0; n < dayNodeCount; ++n) {
    Node& node = nodes[static_cast<std::size_t>(n)];
    if (given != nullptr) {
      node = given[n];
    } else if (!exactNode(addCalendarSeconds(day, (n * 4 - 12) * 3600.0), overrides, n % 3 == 0, node)) {
      return false;
    }
  }
  const double ttOrigin1 = nodes[0].ttJd1;
  const double ttOrigin2 = nodes[0].ttJd2;
  for (Node& node : nodes) node.ttDays = (node.ttJd1 - ttOrigin1) + (node.ttJd2 - ttOrigin2);
  // The nodes for the day's other tables, in SI seconds from 0h (nodes[3]).
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const double seconds = (nodes[n].ttDays - nodes[3].ttDays) * 86400.0;
    page.moonNodes.push_back({seconds, nodes[n].moon});
    if (n % 3 == 0) page.sunNodes.push_back({seconds, nodes[n].sun});
  }
  // The hours' own TT: the nodes' clock hours are 4 hours apart but for a
  // leap second, so each hour's TT is found from its own scales' offset
  // from the node before it (TT - UTC is constant between leap seconds).
  for (int h = 0; h <= 24; ++h) {
    const TimeScales scales = timeScalesFor(addCalendarSeconds(day, h * 3600.0), overrides);
    if (scales.status != TimeStatus::ok) return false;
    const double at = (scales.ttJd1 - ttOrigin1) + (scales.ttJd2 - ttOrigin2);
    // The Moon and Aries: the four nodes around the hour, 4 hours apart,
    // the hour in the middle interval (nodes k-1 to k+2, k the node at or
    // before the hour).
    const std::size_t k = static_cast<std::size_t>(std::min(3 + h / 4, 11));
    const std::size_t hour = static_cast<std::size_t>(h);
    moon[hour] = positionAt(nodes, k - 1, 1, &Node::moon, -1, 347.8, at);
    double x[4], a[4];
    for (std::size_t i = 0; i < 4; ++i) {
      x[i] = nodes[k - 1 + i].ttDays;
      a[i] = nodes[k - 1 + i].aries;
    }
    aries[hour] = angleAt(x, a, 360.9856, at);
    // The Sun and planets: nodes at -12h, 0h, 12h, 24h for the first half
    // of the day, 0h to 36h for the second.
    const std::size_t first = h < 12 ? 0 : 3;
    sun[hour] = positionAt(nodes, first, 3, &Node::sun, -1, 360.0, at);
    for (std::size_t p = 0; p < pagePlanets.size(); ++p)
      planets[p][hour] = positionAt(nodes, first, 3, nullptr, static_cast<int>(p), 360.0, at);
  }
  return true;
}

// The page of the day, its nodes computed here or given (the day's 13).
DailyPage pageOf(const UtcInstant& date, const TimeScaleOverrides& overrides, PageMethod method, const Node* given);

// Runs work(i) for i = 0 to count - 1 on `threads` threads.
template <typename Work>
void eachOn(int threads, int count, const Work& work) {
  std::atomic<int> next{0};
  auto run = [&] {
    for (int i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < std::min(threads, count); ++t) pool.emplace_back(run);
  run();
  for (std::thread& thread : pool) thread.join();
}

}  // namespace

DailyPage computeDailyPage(const UtcInstant& date, const TimeScaleOverrides& overrides, PageMethod method) {
  return pageOf(date, overrides, method, nullptr);
}

std::vector<DailyPage> computeDailyPages(const UtcInstant& first, int count, const TimeScaleOverrides& overrides,
                                         int threads) {
  std::vector<DailyPage> pages(static_cast<std::size_t>(std::max(count, 0)));
  if (count <= 0) return pages;
  UtcInstant start = first;
  start.hour = 0;
  start.minute = 0;
  start.second = 0.0;
  start.zoneOffsetMinutes = 0;
  // Consecutive days share their nodes: day d's are 6 d to 6 d + 12.
  const int nodeCount = 6 * count + dayNodeCount - 6;
  std::vector<Node> nodes(static_cast<std::size_t>(nodeCount));
  std::vector<char> known(static_cast<std::size_t>(nodeCount), 0);
  eachOn(threads, nodeCount, [&](int n) {
    known[static_cast<std::size_t>(n)] = exactNode(addCalendarSeconds(start, (n * 4 - 12) * 3600.0), overrides,
                                                   n % 3 == 0, nodes[static_cast<std::size_t>(n)]);
  });
  eachOn(threads, count, [&](int d) {
    bool all = true;
    for (int n = 6 * d; n < 6 * d + dayNodeCount; ++n) all = all && known[static_cast<std::size_t>(n)] != 0;
    // A day whose nodes reach beyond the years is computed on its own.
    pages[static_cast<std::size_t>(d)] = pageOf(addCalendarSeconds(start, d * 86400.0), overrides,
                                                PageMethod::interpolated, all ? &nodes[static_cast<std::size_t>(6 * d)] : nullptr);
  });
  return pages;
}

namespace {

DailyPage pageOf(const UtcInstant& date, const TimeScaleOverrides& overrides, PageMethod method, const Node* given) {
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
  const bool interpolated =
      method == PageMethod::interpolated && interpolatedHours(page.date, overrides, sun, moon, planets, aries, page, given);
  if (interpolated) {
    const TimeScales scales = timeScalesFor(addCalendarSeconds(page.date, 12 * 3600.0), overrides);
    if (scales.status != TimeStatus::ok) {
      page.status = AlmanacStatus::outOfRange;
      page.error = scales.error;
      return page;
    }
    const AlmanacInstant almanac(scales);
    page.scalesAtNoon = scales;
    page.moonLight = moonIllumination(scales);
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) {
      page.planets[p].magnitude = planetLight(pagePlanets[p], scales).magnitude;
      page.planets[p].sha = std::fmod(planets[p][12].gha - aries[12] + 720.0, 360.0);
    }
    for (int index = 0; index < bodyCount; ++index) {
      if (bodyInfo(index).kind != BodyKind::star) continue;
      const BodyPosition star = almanac.position(index);
      page.stars.push_back({index, star.sha, star.dec});
    }
  }
  for (int h = 0; h <= 24 && !interpolated; ++h) {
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

}  // namespace

}  // namespace meridex
