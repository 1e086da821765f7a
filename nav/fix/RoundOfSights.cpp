#include "nav/fix/RoundOfSights.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"

namespace meridex {

namespace {

constexpr double secondsPerHour = 3600;

double largestMagnitude(const std::vector<double>& values) {
  double largest = 0;
  for (double v : values) largest = std::fmax(largest, std::fabs(v));
  return largest;
}

// The smaller eigenvalue of sum u u^T over the lines' azimuths, u the unit
// vector of each: how well they fix the position in their weakest
// direction (1 - cos x for two lines cutting at x).
double weakestDirection(const std::vector<FixLine>& lines, double FixLine::*zn) {
  double a = 0, b = 0, c = 0;
  for (const FixLine& line : lines) {
    const double z = line.*zn / degreesPerRadian;
    a += std::cos(z) * std::cos(z);
    b += std::sin(z) * std::cos(z);
    c += std::sin(z) * std::sin(z);
  }
  return std::fmax(0.0, (a + c - std::hypot(a - c, 2 * b)) / 2);
}

// The farthest a fix on every line may lie from the DR, by the lines as
// worked from the DR (note 3 of fixFromRound); 0 when they do not cross.
double allowedFromDr(const FixResult& fix) {
  double squares = 0;
  for (const FixLine& line : fix.lines) squares += line.interceptMiles * line.interceptMiles;
  const double smallest = weakestDirection(fix.lines, &FixLine::zn);
  const double largest = static_cast<double>(fix.lines.size()) - smallest;
  const double t = std::tan(leastCrossingDegrees / 2 / degreesPerRadian);
  if (!(smallest > t * t * largest)) return 0;
  return std::sqrt(squares / smallest);
}

// True when the table's fix stands against the lines worked directly
// (note 2 of fixFromRound); `largest` is the farthest of them from it.
bool tableFixStands(const FixResult& table, const FixRequest& directRequest, double directOwn, double& largest) {
  largest = largestMagnitude(lineDistances(directRequest, table.position));
  if (table.status != FixStatus::fix) return false;
  const double widestCycle = 2 * tableFixErrorMiles / std::sqrt(weakestDirection(table.lines, &FixLine::fixZn));
  return table.cycleMiles <= widestCycle && largest <= directOwn + tableFixErrorMiles;
}

// The least squares' request from the round's.
FixRequest fixRequestOf(const RoundRequest& request, const UtcInstant& drTime, const UtcInstant& fixTime) {
  FixRequest q;
  q.dr = request.dr;
  q.drTimeSeconds = secondsSince2000(drTime);
  q.fixTimeSeconds = secondsSince2000(fixTime);
  q.course = request.course;
  q.speedKnots = request.speedKnots;
  q.setDegrees = request.setDegrees;
  q.driftKnots = request.driftKnots;
  for (const RoundRequest::Leg& leg : request.legs) {
    q.legs.push_back({secondsSince2000(leg.from), leg.course, leg.speedKnots, leg.setDegrees, leg.driftKnots});
  }
  std::stable_sort(q.legs.begin(), q.legs.end(),
                   [](const FixLeg& a, const FixLeg& b) { return a.fromSeconds < b.fromSeconds; });
  for (const RoundRequest::Known& k : request.known) q.known.push_back({secondsSince2000(k.utc), k.position});
  q.method = request.method;
  q.assumedSigmaMinutes = request.assumedSigmaMinutes;
  q.settings = request.settings;
  q.interpolate = request.interpolate;
  for (const WorkedSight& s : request.sights) {
    q.sights.push_back({secondsSince2000(s.utc), s.ho, s.greenwichHourAngle, s.declination});
  }
  return q;
}

// The table's fix against the direct one (notes 1 and 2 of fixFromRound).
void checkTableFix(RoundResult& result, const FixRequest& directRequest) {
  double largest = 0;
  if (!tableFixStands(result.fix, directRequest, result.directOwnResidualMiles, largest)) {
    const double strayMiles = trackBetween(result.direct.position, result.fix.position).distanceMiles;
    FixRequest again = result.request;
    again.start = result.direct.position;
    result.fix = computeFix(again);
    result.restartedFromDirect = true;
    result.warnings.push_back({WarningCode::tableRestarted, strayMiles, 0});
    if (!tableFixStands(result.fix, directRequest, result.directOwnResidualMiles, largest)) {
      result.status = RoundStatus::diverged;
      result.warnings.push_back({WarningCode::fixDiverged, largest, result.fix.cycleMiles});
    }
  }
  result.largestDirectResidualMiles = largest;
}

// The fix against the DR (note 3) and the run to the fix time (note 4).
void checkAgainstDr(RoundResult& result) {
  const FixRequest& q = result.request;
  result.allowedFromDrMiles = allowedFromDr(result.fix);
  if (result.status == RoundStatus::fix) {
    const double fromDr = result.fix.fromDr.distanceMiles;
    const double allowed =
        std::fmin(fromDrAllowance * result.allowedFromDrMiles + fromDrAllowanceMiles, farthestFromDrMiles);
    if (fromDr > allowed) {
      result.status = RoundStatus::farFromDr;
      result.warnings.push_back({WarningCode::fixFarFromDr, fromDr, allowed});
    }
  }
  double longestSeconds = std::fabs(q.fixTimeSeconds - q.drTimeSeconds);
  double longestMiles = trackMiles(q, q.drTimeSeconds, q.fixTimeSeconds);
  for (const FixSight& s : q.sights) {
    longestSeconds = std::fmax(longestSeconds, std::fabs(q.fixTimeSeconds - s.timeSeconds));
    longestMiles = std::fmax(longestMiles, trackMiles(q, s.timeSeconds, q.fixTimeSeconds));
  }
  result.longestIntervalHours = longestSeconds / secondsPerHour;
  result.longestRunMiles = longestMiles;
  if (result.longestRunMiles > longRunMiles) {
    result.warnings.push_back({WarningCode::longRun, result.longestRunMiles, 0});
  }
  if (result.longestIntervalHours > longIntervalHours) {
    result.warnings.push_back({WarningCode::longInterval, result.longestIntervalHours, 0});
  }
}

// A position as a unit vector, and back.
struct Vector3 {
  double x, y, z;
};
Vector3 unitOf(GeoPoint p) {
  const double la = p.lat / degreesPerRadian, lo = p.lon / degreesPerRadian;
  return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
}
GeoPoint pointOf(Vector3 v) {
  return {std::atan2(v.z, std::hypot(v.x, v.y)) * degreesPerRadian, std::atan2(v.y, v.x) * degreesPerRadian};
}
double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A circle of equal altitude: its centre and its radius, degrees.
struct Circle {
  Vector3 centre;
  double radius = 0;
  int body = -1;
};

// The two crossings of two circles on the sphere, or none.
//
// Given:
//   a, b   the circles
// Returned:
//   true and the crossings in p and q when the circles meet
// Notes:
//   A crossing x has x . a = cos ra and x . b = cos rb: x = u a + v b +
//   w (a x b), u and v from those two, w from |x| = 1 (two signs).
bool crossings(const Circle& a, const Circle& b, GeoPoint& p, GeoPoint& q) {
  const double d = dot(a.centre, b.centre);
  const double sin2 = 1 - d * d;
  if (!(sin2 > 1e-12)) return false;
  const double ca = std::cos(a.radius / degreesPerRadian), cb = std::cos(b.radius / degreesPerRadian);
  const double u = (ca - d * cb) / sin2, v = (cb - d * ca) / sin2;
  const double w2 = (1 - (u * u + v * v + 2 * u * v * d)) / sin2;
  if (!(w2 >= 0)) return false;
  const double w = std::sqrt(w2);
  const Vector3 n = cross(a.centre, b.centre);
  const auto at = [&](double sign) {
    return pointOf({u * a.centre.x + v * b.centre.x + sign * w * n.x, u * a.centre.y + v * b.centre.y + sign * w * n.y,
                    u * a.centre.z + v * b.centre.z + sign * w * n.z});
  };
  p = at(1);
  q = at(-1);
  return true;
}

// The root mean square distance in miles of the circles but two from a
// position.
double othersMiles(const std::vector<Circle>& circles, std::size_t i, std::size_t j, GeoPoint at) {
  const Vector3 x = unitOf(at);
  double squares = 0;
  int count = 0;
  for (std::size_t k = 0; k < circles.size(); ++k) {
    if (k == i || k == j) continue;
    const double distance = std::acos(std::fmax(-1.0, std::fmin(1.0, dot(x, circles[k].centre)))) * degreesPerRadian;
    squares += std::pow((distance - circles[k].radius) * milesPerDegree, 2);
    ++count;
  }
  return count > 0 ? std::sqrt(squares / count) : 0;
}

// The start of a fix without a DR (note 5 of fixFromRound); false when
// there is none (result.startProblem says why).
bool chooseStart(const FixRequest& q, const RoundRequest& request, RoundResult& result) {
  std::vector<Circle> circles;
  std::vector<int> bodies;
  for (std::size_t i = 0; i < q.sights.size(); ++i) {
    const FixSight& s = q.sights[i];
    const GeoPoint gp{s.declination, wrap180(-s.greenwichHourAngle)};
    circles.push_back({unitOf(runOnTrack(q, gp, s.timeSeconds, q.fixTimeSeconds)), 90 - s.ho, request.sights[i].body});
    if (std::find(bodies.begin(), bodies.end(), request.sights[i].body) == bodies.end()) {
      bodies.push_back(request.sights[i].body);
    }
  }
  if (bodies.size() < 2) {
    result.startProblem = StartProblem::tooFewBodies;
    return false;
  }
  bool found = false;
  for (std::size_t i = 0; i < circles.size(); ++i) {
    for (std::size_t j = i + 1; j < circles.size(); ++j) {
      if (circles[i].body == circles[j].body) continue;
      GeoPoint p, r;
      if (!crossings(circles[i], circles[j], p, r)) continue;
      double pm = othersMiles(circles, i, j, p), rm = othersMiles(circles, i, j, r);
      if (rm < pm) {
        std::swap(p, r);
        std::swap(pm, rm);
      }
      if (!found || pm < result.start.takenMiles) {
        result.start = {i, j, p, r, pm, rm};
        found = true;
      }
    }
  }
  if (!found) result.startProblem = StartProblem::circlesDoNotMeet;
  return found;
}

// The least-squares slope of y over x.
double slopeOf(const std::vector<double>& x, const std::vector<double>& y) {
  double mx = 0, my = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    mx += x[i];
    my += y[i];
  }
  mx /= static_cast<double>(x.size());
  my /= static_cast<double>(x.size());
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
  }
  return sxx > 0 ? sxy / sxx : 0;
}

// The median of values.
double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The shots of a group kept, by their departures from the median level
// (note 6 of fixFromRound); the others are rejected in g. All are kept
// when none would be.
std::vector<std::size_t> keptShots(AveragedShots& g) {
  const std::size_t n = g.offMinutes.size();
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < n; ++k) {
    // The scatter of the others about their own mean.
    double mean = 0, squares = 0;
    for (std::size_t j = 0; j < n; ++j) {
      if (j != k) mean += g.offMinutes[j];
    }
    mean /= static_cast<double>(n - 1);
    for (std::size_t j = 0; j < n; ++j) {
      if (j != k) squares += (g.offMinutes[j] - mean) * (g.offMinutes[j] - mean);
    }
    const double scatter = n > 2 ? std::sqrt(squares / static_cast<double>(n - 2)) : 0;
    const double allowed = std::fmax(doubtfulShotMinutes, 3 * scatter);
    if (std::fabs(g.offMinutes[k]) > allowed) {
      g.rejected.push_back(g.shots[k]);
      g.warnings.push_back({WarningCode::doubtfulShot, g.offMinutes[k], allowed});
    } else {
      kept.push_back(k);
    }
  }
  if (kept.empty()) {
    g.rejected.clear();
    g.warnings.clear();
    for (std::size_t k = 0; k < n; ++k) kept.push_back(k);
  }
  return kept;
}

// One group of shots averaged (note 6 of fixFromRound), the computed rate
// from `q`'s DR.
AveragedShots averageGroup(const RoundRequest& request, const FixRequest& q, const std::vector<std::size_t>& shots) {
  AveragedShots g;
  g.shots = shots;
  const std::size_t n = shots.size();
  const double t0 = q.sights[shots.front()].timeSeconds;
  std::vector<double> minutes(n), hoMinutes(n), hcMinutes(n);
  for (std::size_t k = 0; k < n; ++k) {
    const FixSight& s = q.sights[shots[k]];
    minutes[k] = (s.timeSeconds - t0) / 60;
    hoMinutes[k] = s.ho * 60;
    hcMinutes[k] = computeAltitude(drAt(q, s.timeSeconds), s.greenwichHourAngle, s.declination,
                                   ReductionMethod::direct, q.settings, q.interpolate)
                       .hc *
                   60;
  }
  g.computedSlopeMinutesPerMinute = slopeOf(minutes, hcMinutes);
  std::vector<double> level(n);
  for (std::size_t k = 0; k < n; ++k) level[k] = hoMinutes[k] - g.computedSlopeMinutesPerMinute * minutes[k];
  const double median = medianOf(level);
  for (std::size_t k = 0; k < n; ++k) g.offMinutes.push_back(level[k] - median);
  const std::vector<std::size_t> kept = keptShots(g);
  std::vector<double> keptMinutes, keptHo;
  double meanMinutes = 0, meanLevel = 0;
  for (std::size_t k : kept) {
    keptMinutes.push_back(minutes[k]);
    keptHo.push_back(hoMinutes[k]);
    meanMinutes += minutes[k];
    meanLevel += level[k];
  }
  meanMinutes /= static_cast<double>(kept.size());
  meanLevel /= static_cast<double>(kept.size());
  g.slopeMinutesPerMinute = slopeOf(keptMinutes, keptHo);
  // The body's place at the mean time, between the first and last kept shots.
  const FixSight& a = q.sights[shots[kept.front()]];
  const FixSight& b = q.sights[shots[kept.back()]];
  const double span = b.timeSeconds - a.timeSeconds;
  const double f = span > 0 ? (t0 + meanMinutes * 60 - a.timeSeconds) / span : 0;
  const WorkedSight& first = request.sights[shots.front()];
  g.sight = first;
  g.sight.utc = addSeconds(first.utc, meanMinutes * 60);
  g.sight.ho = (meanLevel + g.computedSlopeMinutesPerMinute * meanMinutes) / 60;
  g.sight.greenwichHourAngle = wrap360(a.greenwichHourAngle + f * wrap180(b.greenwichHourAngle - a.greenwichHourAngle));
  g.sight.declination = a.declination + f * (b.declination - a.declination);
  return g;
}

// The groups of shots to average and the round's sights with each group
// in its place (note 6 of fixFromRound).
std::vector<std::vector<std::size_t>> shotGroups(const RoundRequest& request) {
  std::vector<std::size_t> order(request.sights.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const WorkedSight& a = request.sights[x];
    const WorkedSight& b = request.sights[y];
    if (a.body != b.body) return a.body < b.body;
    return secondsSince2000(a.utc) < secondsSince2000(b.utc);
  });
  std::vector<std::vector<std::size_t>> groups;
  const std::size_t least = request.average ? 2 : 3;
  for (std::size_t i = 0; i < order.size();) {
    const WorkedSight& first = request.sights[order[i]];
    std::size_t j = i + 1;
    while (j < order.size() && request.sights[order[j]].body == first.body && first.body >= 0 &&
           secondsSince2000(request.sights[order[j]].utc) - secondsSince2000(first.utc) <=
               averageWindowMinutes * 60) {
      ++j;
    }
    if (j - i >= least) groups.emplace_back(order.begin() + static_cast<std::ptrdiff_t>(i),
                                            order.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
  return groups;
}

RoundStatus statusOf(FixStatus status) {
  switch (status) {
    case FixStatus::fix: return RoundStatus::fix;
    case FixStatus::line: return RoundStatus::line;
    case FixStatus::noFix: break;
  }
  return RoundStatus::noFix;
}

// The request's sights, each group of shots averaged in the place of its
// first shot (note 6 of fixFromRound), the computed rate from `rateFrom`'s
// DR; the groups, and for each line its sight and its group, in result.
std::vector<WorkedSight> averagedSights(const RoundRequest& given, const FixRequest& rateFrom,
                                        const std::vector<std::vector<std::size_t>>& groups, RoundResult& result) {
  std::vector<int> groupOf(given.sights.size(), -1);
  for (std::size_t k = 0; k < groups.size(); ++k) {
    result.averaged.push_back(averageGroup(given, rateFrom, groups[k]));
    for (std::size_t i : groups[k]) groupOf[i] = static_cast<int>(k);
  }
  std::vector<WorkedSight> sights;
  std::vector<bool> placed(groups.size(), false);
  for (std::size_t i = 0; i < given.sights.size(); ++i) {
    const int k = groupOf[i];
    if (k < 0) {
      sights.push_back(given.sights[i]);
      result.sightOf.push_back(i);
      result.averagedOf.push_back(-1);
    } else if (!placed[static_cast<std::size_t>(k)]) {
      placed[static_cast<std::size_t>(k)] = true;
      const AveragedShots& g = result.averaged[static_cast<std::size_t>(k)];
      sights.push_back(g.sight);
      // The line stands for its group's first kept shot.
      std::size_t stands = g.shots.front();
      for (std::size_t shot : g.shots) {
        if (std::find(g.rejected.begin(), g.rejected.end(), shot) == g.rejected.end()) {
          stands = shot;
          break;
        }
      }
      result.sightOf.push_back(stands);
      result.averagedOf.push_back(k);
    }
  }
  return sights;
}

// The vessel's motion leg by leg in time order, the starting motion first.
void recordLegs(const RoundRequest& request, RoundResult& result) {
  result.legs.push_back({result.drTime, request.course, request.speedKnots, request.setDegrees, request.driftKnots});
  std::vector<RoundRequest::Leg> legs = request.legs;
  std::stable_sort(legs.begin(), legs.end(), [](const RoundRequest::Leg& a, const RoundRequest::Leg& b) {
    return secondsSince2000(a.from) < secondsSince2000(b.from);
  });
  result.legs.insert(result.legs.end(), legs.begin(), legs.end());
  result.known = request.known;
}

// The fix by direct trigonometry and by the method asked for, the table's
// checked against the direct one (notes 1 and 2 of fixFromRound).
void workFixes(RoundResult& result) {
  FixRequest directRequest = result.request;
  directRequest.method = ReductionMethod::direct;
  const bool table = result.request.method == ReductionMethod::table;
  result.direct = computeFix(directRequest);
  result.fix = table ? computeFix(result.request) : result.direct;
  result.status = statusOf(result.fix.status);
  if (result.direct.status != FixStatus::fix) return;
  result.directOwnResidualMiles = largestMagnitude(lineDistances(directRequest, result.direct.position));
  result.largestDirectResidualMiles = result.directOwnResidualMiles;
  if (!table) return;
  checkTableFix(result, directRequest);
  if (result.status != RoundStatus::diverged) result.status = statusOf(result.fix.status);
}

// The number of bodies of the sights.
std::size_t bodyCount(const std::vector<WorkedSight>& sights) {
  std::vector<int> seen;
  for (const WorkedSight& s : sights) {
    if (std::find(seen.begin(), seen.end(), s.body) == seen.end()) seen.push_back(s.body);
  }
  return seen.size();
}

// Two bodies without a DR cross twice and nothing tells the crossings
// apart: the fix from the other crossing too (note 5 of fixFromRound).
void workOtherCrossing(const RoundRequest& request, RoundResult& result) {
  RoundRequest other = request;
  other.average = false;
  other.drKnown = true;
  other.dr = result.start.other;
  other.drTime = result.fixTime;
  other.known.clear();
  const RoundResult second = fixFromRound(other);
  result.candidates = {result.fix.position, second.fix.position};
  result.status = RoundStatus::ambiguous;
}


// The DR the averaged shots' computed rate is worked from: the request's,
// or without one the crossing of the unaveraged sights' circles at the fix
// time (note 6 of fixFromRound); none when they do not cross.
std::optional<FixRequest> rateRequest(const RoundRequest& given) {
  const UtcInstant drTime = given.drTime ? *given.drTime : given.sights.front().utc;
  const UtcInstant fixTime = given.fixTime ? *given.fixTime : given.sights.back().utc;
  FixRequest q = fixRequestOf(given, drTime, fixTime);
  if (given.drKnown) return q;
  RoundResult crossing;
  if (!chooseStart(q, given, crossing)) return std::nullopt;
  q.dr = crossing.start.taken;
  q.drTimeSeconds = q.fixTimeSeconds;
  q.known.clear();
  return q;
}

// The round with its shots averaged (note 6 of fixFromRound): each group's
// average in the place of its first shot, the DR's and the fix's times
// those of the round before; for each line its sight and group in result.
RoundRequest withShotsAveraged(const RoundRequest& given, RoundResult& result) {
  RoundRequest request = given;
  const std::vector<std::vector<std::size_t>> groups = shotGroups(given);
  const std::optional<FixRequest> rateFrom = groups.empty() ? std::nullopt : rateRequest(given);
  if (!rateFrom) {
    for (std::size_t i = 0; i < given.sights.size(); ++i) {
      result.sightOf.push_back(i);
      result.averagedOf.push_back(-1);
    }
    return request;
  }
  request.sights = averagedSights(given, *rateFrom, groups, result);
  if (!given.fixTime) request.fixTime = given.sights.back().utc;
  if (!given.drTime) request.drTime = given.sights.front().utc;
  return request;
}

}  // namespace

RoundResult fixFromRound(const RoundRequest& given) {
  RoundResult result;
  const RoundRequest request = withShotsAveraged(given, result);
  if (request.sights.empty()) {
    result.fix = computeFix({});
    result.direct = result.fix;
    return result;
  }
  result.drTime = request.drTime ? *request.drTime : request.sights.front().utc;
  result.fixTime = request.fixTime ? *request.fixTime : request.sights.back().utc;
  result.request = fixRequestOf(request, result.drTime, result.fixTime);
  if (!request.drKnown) {
    result.startedFrom = StartedFrom::intersection;
    if (!chooseStart(result.request, request, result)) {
      result.status = RoundStatus::noStart;
      result.fix = computeFix({});
      result.direct = result.fix;
      return result;
    }
    // The start is the DR at the fix time.
    result.drTime = result.fixTime;
    result.request.drTimeSeconds = result.request.fixTimeSeconds;
    result.request.dr = result.start.taken;
    result.request.known.clear();
  }
  recordLegs(request, result);
  workFixes(result);
  if (request.drKnown) {
    checkAgainstDr(result);
  } else if (bodyCount(request.sights) == 2) {
    workOtherCrossing(request, result);
  }
  return result;
}

}  // namespace meridex
