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

RoundStatus statusOf(FixStatus status) {
  switch (status) {
    case FixStatus::fix: return RoundStatus::fix;
    case FixStatus::line: return RoundStatus::line;
    case FixStatus::noFix: break;
  }
  return RoundStatus::noFix;
}

}  // namespace

RoundResult fixFromRound(const RoundRequest& request) {
  RoundResult result;
  if (request.sights.empty()) {
    result.fix = computeFix({});
    result.direct = result.fix;
    return result;
  }
  result.drTime = request.drTime ? *request.drTime : request.sights.front().utc;
  result.fixTime = request.fixTime ? *request.fixTime : request.sights.back().utc;
  result.request = fixRequestOf(request, result.drTime, result.fixTime);
  result.legs.push_back({result.drTime, request.course, request.speedKnots, request.setDegrees, request.driftKnots});
  std::vector<RoundRequest::Leg> legs = request.legs;
  std::stable_sort(legs.begin(), legs.end(), [](const RoundRequest::Leg& a, const RoundRequest::Leg& b) {
    return secondsSince2000(a.from) < secondsSince2000(b.from);
  });
  result.legs.insert(result.legs.end(), legs.begin(), legs.end());
  result.known = request.known;

  FixRequest directRequest = result.request;
  directRequest.method = ReductionMethod::direct;
  result.direct = computeFix(directRequest);
  result.fix = request.method == ReductionMethod::direct ? result.direct : computeFix(result.request);
  result.status = statusOf(result.fix.status);

  if (result.direct.status == FixStatus::fix) {
    result.directOwnResidualMiles = largestMagnitude(lineDistances(directRequest, result.direct.position));
    result.largestDirectResidualMiles = result.directOwnResidualMiles;
    if (request.method == ReductionMethod::table) {
      checkTableFix(result, directRequest);
      if (result.status != RoundStatus::diverged) result.status = statusOf(result.fix.status);
    }
  }
  checkAgainstDr(result);
  return result;
}

}  // namespace meridex
