#include "nav/almanac/DailyPage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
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
  // At a day's 12h, where found with the node: the planets' magnitudes.
  bool hasMagnitudes = false;
  std::array<double, 4> magnitudes{};
};

// The most points of the interpolation: eight for the Moon and Aries.
constexpr int mostPoints = 8;

// Lagrange's formula: the polynomial through (x[i], y[i]), i = 0 to
// points - 1, at `at` (four points: the cubic, the four-point formula).
double lagrange(int points, const double* x, const double* y, double at) {
  double sum = 0.0;
  for (int i = 0; i < points; ++i) {
    double term = y[i];
    for (int j = 0; j < points; ++j)
      if (j != i) term *= (at - x[j]) / (x[i] - x[j]);
    sum += term;
  }
  return sum;
}

// An angle at `at` from `points` nodes: the hour angles unwrapped from the
// first, each step taken as the nearest to `rate` degrees a day times the
// node spacing; the result 0 to 360.
double angleAt(int points, const double* x, const double* angles, double ratePerDay, double at) {
  double unwrapped[mostPoints];
  unwrapped[0] = angles[0];
  for (int i = 1; i < points; ++i) {
    const double expected = ratePerDay * (x[i] - x[i - 1]);
    unwrapped[i] = unwrapped[i - 1] + expected + folded(angles[i] - angles[i - 1] - expected);
  }
  const double a = std::fmod(lagrange(points, x, unwrapped, at), 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

// A body at `at` from `points` consecutive nodes from `first` on: GHA (at
// about ratePerDay), declination, SD, HP and distance; the rest as the
// nearer of the middle two nodes has it. planet: the index in the node's
// planets, or -1 for the body the member names.
BodyPosition positionAt(const std::vector<Node>& nodes, std::size_t first, int points, BodyPosition Node::*body,
                        int planet, double ratePerDay, double at) {
  double x[mostPoints], gha[mostPoints], dec[mostPoints], sd[mostPoints], hp[mostPoints], distance[mostPoints];
  auto of = [&](const Node& node) -> const BodyPosition& {
    return planet < 0 ? node.*body : node.planets[static_cast<std::size_t>(planet)];
  };
  for (int i = 0; i < points; ++i) {
    const BodyPosition& p = of(nodes[first + static_cast<std::size_t>(i)]);
    x[i] = nodes[first + static_cast<std::size_t>(i)].ttDays;
    gha[i] = p.gha;
    dec[i] = p.dec;
    sd[i] = p.sdMinutes;
    hp[i] = p.hpMinutes;
    distance[i] = p.distanceAu;
  }
  const int middle = points / 2;
  BodyPosition result = of(nodes[first + static_cast<std::size_t>(at - x[middle - 1] < x[middle] - at ? middle - 1 : middle)]);
  result.gha = angleAt(points, x, gha, ratePerDay, at);
  result.dec = lagrange(points, x, dec, at);
  result.sdMinutes = lagrange(points, x, sd, at);
  result.hpMinutes = lagrange(points, x, hp, at);
  result.distanceAu = lagrange(points, x, distance, at);
  return result;
}

// The values of the instants 0h to 24h of a day; the 24th (0h of the next
// day) gives the last hour's v and d and the passages late in the day.
struct DayHours {
  std::array<BodyPosition, 25> sun;
  std::array<BodyPosition, 25> moon;
  std::array<std::array<BodyPosition, 25>, 4> planets;
  std::array<double, 25> aries{};
};

// What a page is made from beside its date: the models, the day's 13 exact
// places where they are already known, and the new Moons of the span.
struct PageInputs {
  PageMethod method = PageMethod::interpolated;
  AlmanacModel model = AlmanacModel::navigational;
  const Node* given = nullptr;
  const AlmanacInstant* noon = nullptr;  // 12h of the day, where set up already
  std::span<const double> newMoons;
};

// The exact places of the node at `at`: Aries and the Moon, with the Sun
// and the planets where withSun; false beyond the almanac's years.
bool exactNode(const UtcInstant& at, const TimeScaleOverrides& overrides, AlmanacModel model, bool withSun,
               Node& node) {
  const TimeScales scales = timeScalesFor(at, overrides);
  if (scales.status != TimeStatus::ok) return false;
  node.ttJd1 = scales.ttJd1;
  node.ttJd2 = scales.ttJd2;
  const AlmanacInstant almanac(scales, model);
  node.aries = almanac.ghaAries();
  node.moon = almanac.position(bodyIndexOf(BodyKind::moon));
  if (withSun) {
    node.sun = almanac.position(bodyIndexOf(BodyKind::sun));
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) node.planets[p] = almanac.position(bodyIndexOf(pagePlanets[p]));
  }
  return true;
}

// A day's nodes: every 12 hours from 48 hours before 0h to 48 after 24h
// (nodes[0] at -48h, nodes[4] at 0h, nodes[6] at 24h, nodes[10] at 72h);
// consecutive days share all but two. The Sun and the planets are taken at
// the five from -12h to 36h.
constexpr int dayNodeCount = 11;
constexpr int nodesPerDay = 2;
constexpr int firstSunNode = 3;
constexpr int lastSunNode = 7;
constexpr double nodeHours = 12.0;
constexpr double firstNodeHours = -48.0;

// The Moon's GHA gains some 347.8 degrees a day, Aries' 360.9856.
constexpr double moonGhaPerDay = 347.8;
constexpr double ariesGhaPerDay = 360.9856;

// The Moon and Aries at `at` (TT days from nodes[0]) from the eight nodes
// about it, the instant in their middle interval where it can be.
void moonAndAriesAt(const std::vector<Node>& nodes, double at, BodyPosition& moon, double& aries) {
  const int k = std::clamp(static_cast<int>(std::floor(at * 24.0 / nodeHours + 1e-9)), 3, 6);
  const std::size_t first = static_cast<std::size_t>(k - 3);
  moon = positionAt(nodes, first, 8, &Node::moon, -1, moonGhaPerDay, at);
  double x[8], a[8];
  for (std::size_t i = 0; i < 8; ++i) {
    x[i] = nodes[first + i].ttDays;
    a[i] = nodes[first + i].aries;
  }
  aries = angleAt(8, x, a, ariesGhaPerDay, at);
}

// The hours 0h to 24h of the day from its nodes, computed here or given:
// the Sun and the planets from the four nodes 12 hours apart about the
// hour by the four-point formula, the Moon and Aries from the eight about
// it. The Sun's nodes from -12h to 36h, and the Moon every 4 hours over
// the same span (interpolated as the hours are), go on the page for its
// other tables. False where an instant lies beyond the almanac's years.
bool interpolatedHours(const UtcInstant& day, const TimeScaleOverrides& overrides, const PageInputs& inputs,
                       DayHours& hours, DailyPage& page) {
  std::vector<Node> nodes(dayNodeCount);
  for (int n = 0; n < dayNodeCount; ++n) {
    Node& node = nodes[static_cast<std::size_t>(n)];
    if (inputs.given != nullptr) {
      node = inputs.given[n];
    } else if (!exactNode(addCalendarSeconds(day, (firstNodeHours + n * nodeHours) * 3600.0), overrides,
                          inputs.model, n >= firstSunNode && n <= lastSunNode, node)) {
      return false;
    }
  }
  const double ttOrigin1 = nodes[0].ttJd1;
  const double ttOrigin2 = nodes[0].ttJd2;
  for (Node& node : nodes) node.ttDays = (node.ttJd1 - ttOrigin1) + (node.ttJd2 - ttOrigin2);
  // The nodes for the day's other tables, in SI seconds from 0h (nodes[4]).
  const double dayStartTt = nodes[4].ttDays;
  for (int n = firstSunNode; n <= lastSunNode; ++n) {
    const Node& node = nodes[static_cast<std::size_t>(n)];
    page.sunNodes.push_back({(node.ttDays - dayStartTt) * 86400.0, node.sun});
  }
  for (int clock = -12; clock <= 36; clock += 4) {
    const TimeScales scales = timeScalesFor(addCalendarSeconds(day, clock * 3600.0), overrides);
    if (scales.status != TimeStatus::ok) return false;
    const double at = (scales.ttJd1 - ttOrigin1) + (scales.ttJd2 - ttOrigin2);
    PageNode moonNode{(at - dayStartTt) * 86400.0, {}};
    double aries = 0.0;
    moonAndAriesAt(nodes, at, moonNode.body, aries);
    page.moonNodes.push_back(moonNode);
  }
  // The hours' own TT: the nodes' clock hours are 12 hours apart but for a
  // leap second, so each hour's TT is found from its own scales' offset
  // from the first node (TT - UTC is constant between leap seconds).
  for (int h = 0; h <= 24; ++h) {
    const TimeScales scales = timeScalesFor(addCalendarSeconds(day, h * 3600.0), overrides);
    if (scales.status != TimeStatus::ok) return false;
    const double at = (scales.ttJd1 - ttOrigin1) + (scales.ttJd2 - ttOrigin2);
    const std::size_t hour = static_cast<std::size_t>(h);
    moonAndAriesAt(nodes, at, hours.moon[hour], hours.aries[hour]);
    // The Sun and planets: nodes at -12h, 0h, 12h, 24h for the first half
    // of the day, 0h to 36h for the second.
    const std::size_t first = h < 12 ? 3 : 4;
    hours.sun[hour] = positionAt(nodes, first, 4, &Node::sun, -1, 360.0, at);
    for (std::size_t p = 0; p < pagePlanets.size(); ++p)
      hours.planets[p][hour] = positionAt(nodes, first, 4, nullptr, static_cast<int>(p), 360.0, at);
  }
  return true;
}

// The values of the page at 12h UT: its scales, the Moon's light, the
// planets' magnitudes and SHA, the stars' SHA and declination.
void noonValues(const TimeScales& scales, const PageInputs& inputs, const DayHours& hours, DailyPage& page) {
  const AlmanacInstant almanac = inputs.noon != nullptr ? *inputs.noon : AlmanacInstant(scales, inputs.model);
  page.scalesAtNoon = scales;
  page.moonLight = inputs.newMoons.empty() ? moonIllumination(scales) : moonIllumination(scales, inputs.newMoons);
  const Node* noon = inputs.given != nullptr ? &inputs.given[5] : nullptr;
  for (std::size_t p = 0; p < pagePlanets.size(); ++p) {
    page.planets[p].magnitude =
        noon != nullptr && noon->hasMagnitudes ? noon->magnitudes[p] : planetLight(pagePlanets[p], almanac).magnitude;
    page.planets[p].sha = std::fmod(hours.planets[p][12].gha - hours.aries[12] + 720.0, 360.0);
  }
  for (int index = 0; index < bodyCount; ++index) {
    if (bodyInfo(index).kind != BodyKind::star) continue;
    const BodyPosition star = almanac.position(index);
    page.stars.push_back({index, star.sha, star.dec});
  }
}

// The hours of the day each from the almanac itself, by the clock: 24h is
// 00:00 of the next day, a leap second at the end of the day included. On
// the last day of the almanac's years the 24th lies beyond them and is
// carried on linearly from 22h and 23h (GHA and declination). False, with
// the page's status and error, where an hour of the day lies beyond them.
bool exactHours(const TimeScaleOverrides& overrides, const PageInputs& inputs, DayHours& hours, DailyPage& page) {
  for (int h = 0; h <= 24; ++h) {
    const TimeScales scales = timeScalesFor(addCalendarSeconds(page.date, h * 3600.0), overrides);
    if (scales.status != TimeStatus::ok && h == 24) break;
    if (scales.status != TimeStatus::ok) {
      page.status = AlmanacStatus::outOfRange;
      page.error = scales.error;
      return false;
    }
    const AlmanacInstant almanac(scales, inputs.model);
    hours.aries[h] = almanac.ghaAries();
    hours.sun[h] = almanac.position(bodyIndexOf(BodyKind::sun));
    hours.moon[h] = almanac.position(bodyIndexOf(BodyKind::moon));
    for (std::size_t p = 0; p < pagePlanets.size(); ++p)
      hours.planets[p][h] = almanac.position(bodyIndexOf(pagePlanets[p]));
    if (h == 12) noonValues(scales, inputs, hours, page);
    if (h == 24) return true;
  }
  auto carry = [](BodyPosition& next, const BodyPosition& a, const BodyPosition& b) {
    next = b;
    next.gha = std::fmod(b.gha + folded(b.gha - a.gha) + 360.0, 360.0);
    next.dec = b.dec + (b.dec - a.dec);
  };
  carry(hours.sun[24], hours.sun[22], hours.sun[23]);
  carry(hours.moon[24], hours.moon[22], hours.moon[23]);
  for (auto& planet : hours.planets) carry(planet[24], planet[22], planet[23]);
  hours.aries[24] = std::fmod(hours.aries[23] + folded(hours.aries[23] - hours.aries[22]) + 360.0, 360.0);
  return true;
}

// The page's hours, the planets' v, d and passages, the passages of Aries,
// the Sun and the Moon, the semi-diameters, the Sun's d and the equation
// of time, from the day's 25 instants.
void tabulate(const DayHours& hours, DailyPage& page) {
  for (int h = 0; h < 24; ++h) {
    PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    hour.ghaAries = hours.aries[h];
    hour.sun = hours.sun[h];
    hour.moon = hours.moon[h];
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) hour.planets[p] = hours.planets[p][h];
    // The hourly change of the Moon's GHA is 14°19' to 14°37'; folded()
    // keeps it when the GHA passes 360°.
    const double ghaChange = folded(hours.moon[h + 1].gha - hours.moon[h].gha);
    hour.moonVMinutes = (ghaChange - moonAdoptedHourlyGha) * 60.0;
    hour.moonDMinutes = (hours.moon[h + 1].dec - hours.moon[h].dec) * 60.0;
  }
  std::array<double, 25> ghaAt{};
  for (std::size_t p = 0; p < pagePlanets.size(); ++p) {
    PagePlanet& planet = page.planets[p];
    const auto& places = hours.planets[p];
    planet.kind = pagePlanets[p];
    // 24 hours of GHA less 24 times 15°: the day's excess over the whole
    // turn, as folded() takes it (under a degree for every planet).
    planet.vMinutes = folded(places[24].gha - places[0].gha) / 24.0 * 60.0;
    planet.dMinutes = (places[24].dec - places[0].dec) / 24.0 * 60.0;
    for (int h = 0; h <= 24; ++h) ghaAt[h] = places[h].gha;
    planet.passage = passageOf(ghaAt, 0.0);
  }
  page.ariesPassage = passageOf(hours.aries, 0.0);
  for (int h = 0; h <= 24; ++h) ghaAt[h] = hours.sun[h].gha;
  page.sunPassage = passageOf(ghaAt, 0.0);
  for (int h = 0; h <= 24; ++h) ghaAt[h] = hours.moon[h].gha;
  page.moonUpper = passageOf(ghaAt, 0.0);
  page.moonLower = passageOf(ghaAt, 180.0);

  page.sunSdMinutes = hours.sun[12].sdMinutes;
  page.moonSdMinutes = hours.moon[12].sdMinutes;
  page.sunDMinutes = (hours.sun[24].dec - hours.sun[0].dec) / 24.0 * 60.0;
  // Apparent less mean solar time: the Sun's GHA less that of the mean sun,
  // 15° an hour from 180° at 0h; 4 minutes of time a degree.
  for (int i = 0; i < 2; ++i) {
    const int h = i * 12;
    page.equationOfTimeSeconds[static_cast<std::size_t>(i)] = folded(hours.sun[h].gha - (180.0 + 15.0 * h)) * 240.0;
  }
}

// The page of the UTC day of date.
DailyPage pageOf(const UtcInstant& date, const TimeScaleOverrides& overrides, const PageInputs& inputs) {
  DailyPage page;
  page.date = hourOfDate(date, 0);
  DayHours hours;
  const bool interpolated =
      inputs.method == PageMethod::interpolated && interpolatedHours(page.date, overrides, inputs, hours, page);
  if (interpolated) {
    const TimeScales scales = timeScalesFor(addCalendarSeconds(page.date, 12 * 3600.0), overrides);
    if (scales.status != TimeStatus::ok) {
      page.status = AlmanacStatus::outOfRange;
      page.error = scales.error;
      return page;
    }
    noonValues(scales, inputs, hours, page);
  } else if (!exactHours(overrides, inputs, hours, page)) {
    return page;
  }
  tabulate(hours, page);
  return page;
}

// The shared work of computeDailyPages: the nodes of the span (node n at
// 12n - 48 hours from 0h of the first day), the Moon's series of each, and
// how far each part has come.
//   moonSummed  the nodes whose series is summed, from the first
//   nodeReady   1 where the rest of a node is done
struct SpanWork {
  UtcInstant start;
  TimeScaleOverrides overrides;
  AlmanacModel model = AlmanacModel::navigational;
  int nodeCount = 0;
  std::vector<Node> nodes;
  std::vector<std::optional<AlmanacInstant>> instants;
  std::vector<MoonSeriesPosition> series;
  std::vector<double> newMoons;
  std::atomic<int> moonSummed{0};
  std::atomic<bool> newMoonsFound{false};
  std::vector<std::atomic<char>> nodeReady;

  UtcInstant nodeTime(int n) const { return addCalendarSeconds(start, (firstNodeHours + n * nodeHours) * 3600.0); }
};

// Node n but its Moon: the scales, Aries, the Sun and the planets.
void restOfNode(SpanWork& work, int n) {
  const std::size_t i = static_cast<std::size_t>(n);
  const TimeScales scales = timeScalesFor(work.nodeTime(n), work.overrides);
  if (scales.status == TimeStatus::ok) {
    Node& node = work.nodes[i];
    node.ttJd1 = scales.ttJd1;
    node.ttJd2 = scales.ttJd2;
    const AlmanacInstant& almanac = work.instants[i].emplace(scales, work.model);
    node.aries = almanac.ghaAries();
    node.sun = almanac.position(bodyIndexOf(BodyKind::sun));
    for (std::size_t p = 0; p < pagePlanets.size(); ++p) node.planets[p] = almanac.position(bodyIndexOf(pagePlanets[p]));
    // A day's 12h (node 2 d + 5): the magnitudes for the page's heads.
    if (n >= 5 && (n - 5) % nodesPerDay == 0) {
      for (std::size_t p = 0; p < pagePlanets.size(); ++p) node.magnitudes[p] = planetLight(pagePlanets[p], almanac).magnitude;
      node.hasMagnitudes = true;
    }
  }
  work.nodeReady[i].store(1, std::memory_order_release);
  work.nodeReady[i].notify_all();
}

// The series' thread: the new Moons of the span, then the Moon's series of
// every node in order, each published as it is summed.
void sumTheMoon(SpanWork& work, int count) {
  const TimeScales from = timeScalesFor(addCalendarSeconds(work.start, 12 * 3600.0), work.overrides);
  const TimeScales to = timeScalesFor(addCalendarSeconds(work.start, (count - 1) * 86400.0 + 12 * 3600.0), work.overrides);
  if (from.status == TimeStatus::ok && to.status == TimeStatus::ok)
    work.newMoons = newMoonsBetween(from.ttJd1 + from.ttJd2, to.ttJd1 + to.ttJd2);
  work.newMoonsFound.store(true, std::memory_order_release);
  work.newMoonsFound.notify_all();
  for (int n = 0; n < work.nodeCount; ++n) {
    work.series[static_cast<std::size_t>(n)] = moonSeriesFor(timeScalesFor(work.nodeTime(n), work.overrides), work.model);
    work.moonSummed.store(n + 1, std::memory_order_release);
    work.moonSummed.notify_all();
  }
}

// Day d from its 13 nodes once they are all done (its own computation
// where one lies beyond the years).
DailyPage dayOf(SpanWork& work, int d) {
  const int last = nodesPerDay * d + dayNodeCount;
  for (int seen = work.moonSummed.load(std::memory_order_acquire); seen < last;
       seen = work.moonSummed.load(std::memory_order_acquire))
    work.moonSummed.wait(seen);
  while (!work.newMoonsFound.load(std::memory_order_acquire)) work.newMoonsFound.wait(false);
  std::array<Node, dayNodeCount> nodes;
  bool all = true;
  for (int n = nodesPerDay * d; n < last; ++n) {
    const std::size_t i = static_cast<std::size_t>(n);
    while (work.nodeReady[i].load(std::memory_order_acquire) == 0) work.nodeReady[i].wait(0);
    all = all && work.instants[i].has_value() && work.series[i].ok;
    if (!all) break;
    Node& node = nodes[static_cast<std::size_t>(n - nodesPerDay * d)];
    node = work.nodes[i];
    node.moon = work.instants[i]->moonFrom(work.series[i]);
  }
  PageInputs inputs;
  inputs.model = work.model;
  inputs.given = all ? nodes.data() : nullptr;
  if (all) inputs.noon = &*work.instants[static_cast<std::size_t>(nodesPerDay * d + 5)];
  inputs.newMoons = work.newMoons;
  return pageOf(addCalendarSeconds(work.start, d * 86400.0), work.overrides, inputs);
}

}  // namespace

DailyPage computeDailyPage(const UtcInstant& date, const TimeScaleOverrides& overrides, PageMethod method,
                           AlmanacModel model) {
  PageInputs inputs;
  inputs.method = method;
  inputs.model = model;
  return pageOf(date, overrides, inputs);
}

std::vector<DailyPage> computeDailyPages(const UtcInstant& first, int count, const TimeScaleOverrides& overrides,
                                         int threads, AlmanacModel model, const PageDone& done) {
  std::vector<DailyPage> pages(static_cast<std::size_t>(std::max(count, 0)));
  if (count <= 0) return pages;
  SpanWork work;
  work.start = hourOfDate(first, 0);
  work.overrides = overrides;
  work.model = model;
  // Consecutive days share their nodes: day d's are 2 d to 2 d + 10.
  work.nodeCount = nodesPerDay * count + dayNodeCount - nodesPerDay;
  const std::size_t nodeCount = static_cast<std::size_t>(work.nodeCount);
  work.nodes.resize(nodeCount);
  work.instants.resize(nodeCount);
  work.series.resize(nodeCount);
  work.nodeReady = std::vector<std::atomic<char>>(nodeCount);
  // The other threads take the nodes in order, then the days in order;
  // one at least beside the series' thread, even on one processor, and
  // three a day for a few days: more only start and wait (one day on all
  // 15 processors took half as long again as on four).
  std::atomic<int> nextNode{0};
  std::atomic<int> nextDay{0};
  auto worker = [&] {
    for (int n = nextNode++; n < work.nodeCount; n = nextNode++) restOfNode(work, n);
    for (int d = nextDay++; d < count; d = nextDay++) {
      DailyPage& page = pages[static_cast<std::size_t>(d)];
      page = dayOf(work, d);
      if (done) done(d, page);
    }
  };
  std::vector<std::thread> pool;
  const int workers = std::max(1, std::min(threads - 1, 3 * count));
  for (int t = 0; t < workers; ++t) pool.emplace_back(worker);
  sumTheMoon(work, count);
  for (std::thread& thread : pool) thread.join();
  return pages;
}

}  // namespace meridex
