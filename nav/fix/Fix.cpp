#include "nav/fix/Fix.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "nav/Angles.h"
#include "nav/sight/HorizonPosition.h"
#include "nav/sight/SightEntry.h"
#include "nav/table/AgetonLogs.h"

namespace meridex {

namespace {

constexpr double secondsPerHour = 3600;
constexpr double poleMargin = 1e-6;

// A signed angle as the sight builder takes it: its magnitude in the
// degrees and the sign in the name.
SignedAngle named(double degrees, const char* positive, const char* negative) {
  return {std::fabs(degrees), 0, degrees < 0 ? negative : positive};
}

// One line reduced from a point: its intercept in miles (positive toward)
// and the azimuth, with the sines the least squares take.
struct Reduced {
  double hc = 0;
  double zn = 0;
  double pMiles = 0;
  double cosZ = 1;
  double sinZ = 0;
};

// The normal equations of the lines about an estimate: A, B, C of the
// azimuths and D, E of the intercepts, in the Nautical Almanac's letters.
struct NormalSums {
  double a = 0, b = 0, c = 0, d = 0, e = 0;
  void add(const Reduced& r) {
    a += r.cosZ * r.cosZ;
    b += r.sinZ * r.cosZ;
    c += r.sinZ * r.sinZ;
    d += r.pMiles * r.cosZ;
    e += r.pMiles * r.sinZ;
  }
  // The larger and smaller eigenvalue of [[A, B], [B, C]]; the smaller is
  // G = AC - B^2 over the larger, which keeps it exact when it is small.
  double largest() const { return (a + c + std::hypot(a - c, 2 * b)) / 2; }
  double g() const { return a * c - b * b; }
  double smallest() const {
    const double l = largest();
    return l > 0 ? std::fmax(0.0, g() / l) : 0;
  }
  // True when the lines cross at less than the least crossing angle: for
  // two lines cutting at an angle x the eigenvalues stand as
  // 1 - cos x to 1 + cos x, tan^2(x / 2).
  bool parallel() const {
    const double t = std::tan(leastCrossingDegrees / 2 / degreesPerRadian);
    return !(smallest() > t * t * largest());
  }
};

// The assumed position the table works a sight from: the nearest position
// to `near` whose latitude and meridian angle are table angles, so that the
// table takes both exactly and the line stays where the table put it while
// the estimate moves a little.
GeoPoint assumedPosition(GeoPoint near, double greenwichHourAngle, const TableSettings& settings) {
  const double step = settings.angleIncrementDegrees;
  GeoPoint ap;
  const double latMagnitude = std::fmin(snapToIncrement(std::fabs(near.lat), step), 90 - poleMargin);
  ap.lat = near.lat < 0 ? -latMagnitude : latMagnitude;
  const double lha = wrap360(greenwichHourAngle + near.lon);
  const bool west = lha <= 180;
  const double t = snapToIncrement(west ? lha : 360 - lha, step);
  const double lhaAp = west ? t : 360 - t;
  ap.lon = wrap180(near.lon + wrap180(lhaAp - lha));
  return ap;
}

// One sight reduced from an estimate: the table from the assumed position
// beside it, the direct formulas from the estimate itself. The intercept
// is the line's distance from the estimate, the distance from the assumed
// position carried over along the azimuth.
bool isCircle(const FixSight& sight) { return sight.ho > circleAboveDegrees; }

// The method a sight is reduced by: a circle's by direct trigonometry, its
// zenith distance the distance to the body's geographical position.
ReductionMethod methodFor(const FixSight& sight, const FixRequest& request) {
  return isCircle(sight) ? ReductionMethod::direct : request.method;
}

Reduced reduceFrom(GeoPoint estimate, const FixSight& sight, const FixRequest& request) {
  const ReductionMethod method = methodFor(sight, request);
  const GeoPoint from = method == ReductionMethod::table
                            ? assumedPosition(estimate, sight.greenwichHourAngle, request.settings)
                            : estimate;
  const Altitude alt = computeAltitude(from, sight.greenwichHourAngle, sight.declination, method,
                                       request.settings, request.interpolate);
  Reduced r;
  r.zn = alt.zn;
  r.cosZ = std::cos(alt.zn / degreesPerRadian);
  r.sinZ = std::sin(alt.zn / degreesPerRadian);
  const double northMiles = (from.lat - estimate.lat) * milesPerDegree;
  const double eastMiles =
      wrap180(from.lon - estimate.lon) * milesPerDegree * std::cos(estimate.lat / degreesPerRadian);
  r.pMiles = (sight.ho - alt.hc) * milesPerDegree + northMiles * r.cosZ + eastMiles * r.sinZ;
  r.hc = sight.ho - r.pMiles / milesPerDegree;
  return r;
}

bool finite(double x) { return std::isfinite(x); }

bool legIsFinite(const FixLeg& l) {
  return finite(l.fromSeconds) && finite(l.course) && finite(l.speedKnots) && finite(l.setDegrees) &&
         finite(l.driftKnots);
}

bool requestIsFinite(const FixRequest& q) {
  if (!finite(q.dr.lat) || !finite(q.dr.lon) || !finite(q.drTimeSeconds) || !finite(q.course) ||
      !finite(q.speedKnots) || !finite(q.fixTimeSeconds) || !finite(q.assumedSigmaMinutes) ||
      !finite(q.setDegrees) || !finite(q.driftKnots)) {
    return false;
  }
  if (!std::all_of(q.legs.begin(), q.legs.end(), legIsFinite)) return false;
  if (!std::all_of(q.known.begin(), q.known.end(), [](const KnownPosition& k) {
        return finite(k.timeSeconds) && finite(k.position.lat) && finite(k.position.lon);
      })) {
    return false;
  }
  return std::all_of(q.sights.begin(), q.sights.end(), [](const FixSight& s) {
    return finite(s.timeSeconds) && finite(s.ho) && finite(s.greenwichHourAngle) && finite(s.declination);
  });
}

// The 1-sigma error ellipse of the fix.
//
// Given:
//   sums    the normal sums A, B, C of the lines' azimuths about the fix
//   sigma   the standard error of one line, in miles
// Returned:
//   the semi-axes in miles and the true direction of the major axis
// Notes:
//   The covariance of the fix in miles north and east is sigma^2 times the
//   inverse of [[A, B], [B, C]]: its semi-axes are sigma over the square
//   roots of that matrix's eigenvalues, the major along the eigenvector of
//   the smaller. The eigenvector of the larger lies at half of
//   atan2(2B, A - C) from north toward east.
ErrorEllipse errorEllipse(const NormalSums& sums, double sigma) {
  ErrorEllipse e;
  e.majorMiles = sigma / std::sqrt(sums.smallest());
  e.minorMiles = sigma / std::sqrt(sums.largest());
  const double strongest = 0.5 * std::atan2(2 * sums.b, sums.a - sums.c) * degreesPerRadian;
  e.orientation = std::fmod(wrap360(strongest + 90), 180.0);
  return e;
}

// The longest side of the triangle of three lines about the fix, each
// standing its residual from the fix along its azimuth; none when two of
// them do not cross.
std::optional<double> cockedHat(const std::vector<Reduced>& lines) {
  const double least = std::sin(leastCrossingDegrees / degreesPerRadian);
  double corners[3][2];
  for (int k = 0; k < 3; ++k) {
    const Reduced& u = lines[k];
    const Reduced& v = lines[(k + 1) % 3];
    // The crossing of x . u = p_u and x . v = p_v, x in miles north, east.
    const double det = u.cosZ * v.sinZ - u.sinZ * v.cosZ;
    if (std::fabs(det) < least) return std::nullopt;
    corners[k][0] = (u.pMiles * v.sinZ - v.pMiles * u.sinZ) / det;
    corners[k][1] = (u.cosZ * v.pMiles - v.cosZ * u.pMiles) / det;
  }
  double longest = 0;
  for (int k = 0; k < 3; ++k) {
    const double* p = corners[k];
    const double* q = corners[(k + 1) % 3];
    longest = std::fmax(longest, std::hypot(p[0] - q[0], p[1] - q[1]));
  }
  return longest;
}

// One step of the least squares from an estimate.
//
// Given:
//   at       the estimate, degrees
//   sums     the normal sums of the lines reduced from it
// Returned:
//   the new estimate, and in movedMiles the length of the step
// Notes:
//   Lines that do not cross are solved in the direction of their azimuths
//   alone (the eigenvector of [[A, B], [B, C]] with the larger value).
GeoPoint moveEstimate(GeoPoint at, const NormalSums& sums, double& movedMiles) {
  double north = 0;
  double east = 0;
  if (!sums.parallel()) {
    const double g = sums.g();
    north = (sums.c * sums.d - sums.b * sums.e) / g;
    east = (sums.a * sums.e - sums.b * sums.d) / g;
  } else {
    const double l = sums.largest();
    if (l > 0) {
      // The eigenvector (vN, vE) of the larger value.
      double vN = sums.b;
      double vE = l - sums.a;
      if (std::hypot(vN, vE) < 1e-12) {
        vN = l - sums.c;
        vE = sums.b;
      }
      const double len = std::hypot(vN, vE);
      vN /= len;
      vE /= len;
      const double along = (vN * sums.d + vE * sums.e) / l;
      north = along * vN;
      east = along * vE;
    }
  }
  movedMiles = std::hypot(north, east);
  GeoPoint next;
  next.lat = std::fmax(-90 + poleMargin, std::fmin(90 - poleMargin, at.lat + north / milesPerDegree));
  next.lon = wrap180(at.lon + east / (milesPerDegree * std::cos(at.lat / degreesPerRadian)));
  return next;
}

// The middle of the estimates held from `first` on, which the iteration
// went round; in `spreadMiles` the farthest of them from it.
GeoPoint cycleMiddle(const std::vector<GeoPoint>& held, std::size_t first, double& spreadMiles) {
  const GeoPoint origin = held[first];
  double lat = 0;
  double dLon = 0;
  for (std::size_t i = first; i < held.size(); ++i) {
    lat += held[i].lat;
    dLon += wrap180(held[i].lon - origin.lon);
  }
  const double count = static_cast<double>(held.size() - first);
  const GeoPoint middle{lat / count, wrap180(origin.lon + dLon / count)};
  spreadMiles = 0;
  for (std::size_t i = first; i < held.size(); ++i) {
    spreadMiles = std::fmax(spreadMiles, trackBetween(middle, held[i]).distanceMiles);
  }
  return middle;
}

// The course and speed made good of a motion; the course and speed
// themselves in still water.
MadeGood madeGoodOf(const FixLeg& m) {
  if (m.driftKnots == 0) return {m.course, m.speedKnots};
  return madeGood({0, 0, m.course, m.speedKnots, m.setDegrees, m.driftKnots});
}

bool legBefore(const FixLeg& leg, double t) { return leg.fromSeconds < t; }
bool timeBefore(double t, const FixLeg& leg) { return t < leg.fromSeconds; }

// The next time from `t` toward `to` at which a leg begins, or `to` (the
// legs in time order).
double nextChange(const FixRequest& request, double t, double to) {
  const std::vector<FixLeg>& legs = request.legs;
  if (to > t) {
    const auto after = std::upper_bound(legs.begin(), legs.end(), t, timeBefore);
    return after != legs.end() && after->fromSeconds < to ? after->fromSeconds : to;
  }
  const auto from = std::lower_bound(legs.begin(), legs.end(), t, legBefore);
  if (from == legs.begin()) return to;
  const double before = std::prev(from)->fromSeconds;
  return before > to ? before : to;
}

}  // namespace

FixLeg motionAt(const FixRequest& request, double timeSeconds) {
  const auto after = std::upper_bound(request.legs.begin(), request.legs.end(), timeSeconds, timeBefore);
  if (after != request.legs.begin()) return *std::prev(after);
  return {-std::numeric_limits<double>::infinity(), request.course, request.speedKnots, request.setDegrees,
          request.driftKnots};
}

// The run along the track.
//
// Given:
//   request      the starting motion and the legs
//   at           the position at fromSeconds, degrees
//   fromSeconds, toSeconds   the two times
// Returned:
//   the position at toSeconds
// Notes:
//   Each piece of the interval between two changes of motion is run on
//   the rhumb line of its course made good, for its speed made good times
//   its length (negative: back); the pieces follow one another.
GeoPoint runOnTrack(const FixRequest& request, GeoPoint at, double fromSeconds, double toSeconds) {
  if (request.legs.empty()) {
    const MadeGood g = madeGoodOf(motionAt(request, fromSeconds));
    return runAlong(at, g.courseDegrees, g.speedKnots * (toSeconds - fromSeconds) / secondsPerHour);
  }
  GeoPoint p = at;
  for (double t = fromSeconds; t != toSeconds;) {
    const double next = nextChange(request, t, toSeconds);
    const MadeGood g = madeGoodOf(motionAt(request, (t + next) / 2));
    p = runAlong(p, g.courseDegrees, g.speedKnots * (next - t) / secondsPerHour);
    t = next;
  }
  return p;
}

double trackMiles(const FixRequest& request, double fromSeconds, double toSeconds) {
  double miles = 0;
  const double lo = std::fmin(fromSeconds, toSeconds);
  const double hi = std::fmax(fromSeconds, toSeconds);
  for (double t = lo; t < hi;) {
    const double next = nextChange(request, t, hi);
    miles += madeGoodOf(motionAt(request, (t + next) / 2)).speedKnots * (next - t) / secondsPerHour;
    t = next;
  }
  return miles;
}

namespace {

// The position the DR at a time is run from: the index of the latest of
// the known positions at or before it (the earliest when none is), or -1
// for the DR itself.
int originAt(const FixRequest& request, double timeSeconds) {
  int from = -1;
  double fromSeconds = request.drTimeSeconds;
  bool before = request.drTimeSeconds <= timeSeconds;
  for (std::size_t i = 0; i < request.known.size(); ++i) {
    const KnownPosition& k = request.known[i];
    const bool kBefore = k.timeSeconds <= timeSeconds;
    if ((kBefore && (!before || k.timeSeconds > fromSeconds)) ||
        (!kBefore && !before && k.timeSeconds < fromSeconds)) {
      from = static_cast<int>(i);
      fromSeconds = k.timeSeconds;
      before = kBefore;
    }
  }
  return from;
}

KnownPosition originOf(const FixRequest& request, int origin) {
  return origin < 0 ? KnownPosition{request.drTimeSeconds, request.dr}
                    : request.known[static_cast<std::size_t>(origin)];
}

// The DR at a time run from one origin.
TrackPoint trackPoint(const FixRequest& request, int origin, double timeSeconds) {
  const KnownPosition from = originOf(request, origin);
  TrackPoint p;
  p.timeSeconds = timeSeconds;
  p.position = runOnTrack(request, from.position, from.timeSeconds, timeSeconds);
  return p;
}

// The sights by time: each one's time and index, in time order.
using SightTimes = std::vector<std::pair<double, std::size_t>>;

// The marks of the track's point at a time that the DR there is run to.
void markPoint(const FixRequest& request, const SightTimes& sights, TrackPoint& p) {
  p.start = p.timeSeconds == request.drTimeSeconds;
  p.fix = p.timeSeconds == request.fixTimeSeconds;
  p.motion = motionAt(request, p.timeSeconds);
  for (const FixLeg& leg : request.legs) p.legChange = p.legChange || leg.fromSeconds == p.timeSeconds;
  for (const KnownPosition& k : request.known) p.known = p.known || k.timeSeconds == p.timeSeconds;
  auto at = std::lower_bound(sights.begin(), sights.end(), std::pair<double, std::size_t>{p.timeSeconds, 0});
  for (; at != sights.end() && at->first == p.timeSeconds; ++at) p.sights.push_back(at->second);
}

}  // namespace

GeoPoint drAt(const FixRequest& request, double timeSeconds) {
  return trackPoint(request, originAt(request, timeSeconds), timeSeconds).position;
}

std::vector<std::vector<TrackPoint>> drTrack(const FixRequest& request) {
  std::vector<double> times{request.drTimeSeconds, request.fixTimeSeconds};
  for (const FixSight& s : request.sights) times.push_back(s.timeSeconds);
  const double first = *std::min_element(times.begin(), times.end());
  const double last = *std::max_element(times.begin(), times.end());
  for (const FixLeg& leg : request.legs) {
    if (leg.fromSeconds > first && leg.fromSeconds < last) times.push_back(leg.fromSeconds);
  }
  for (const KnownPosition& k : request.known) {
    if (k.timeSeconds >= first && k.timeSeconds <= last) times.push_back(k.timeSeconds);
  }
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  SightTimes sights;
  for (std::size_t i = 0; i < request.sights.size(); ++i) sights.push_back({request.sights[i].timeSeconds, i});
  std::sort(sights.begin(), sights.end());
  std::vector<std::vector<TrackPoint>> track;
  int origin = originAt(request, times.size() > 1 ? (times[0] + times[1]) / 2 : times[0]);
  track.push_back({trackPoint(request, origin, times[0])});
  markPoint(request, sights, track.back().back());
  for (std::size_t i = 1; i < times.size(); ++i) {
    // The piece from times[i - 1] to times[i] runs from one origin.
    const int piece = originAt(request, (times[i - 1] + times[i]) / 2);
    if (piece != origin) {
      origin = piece;
      track.push_back({trackPoint(request, origin, times[i - 1])});
      markPoint(request, sights, track.back().back());
    }
    TrackPoint p = trackPoint(request, origin, times[i]);
    if (originAt(request, times[i]) == origin) {
      markPoint(request, sights, p);
    } else {
      p.arrival = true;
    }
    track.back().push_back(p);
  }
  return track;
}

// Hc and Zn of a body from a position.
//
// Given:
//   position             latitude and longitude, degrees
//   greenwichHourAngle   GHA of the body, degrees
//   declination          declination of the body, degrees, north positive
//   method               table: Ageton's form with the table's logs, every
//                        angle a table angle; direct: spherical trigonometry
// Returned:
//   hc   computed altitude, degrees, negative below the horizon
//   zn   true azimuth, 0 to 360 degrees
// Notes:
//   The table works from the sight as the program builds it: the latitude
//   and declination as magnitudes with their names, the LHA from the GHA
//   and the longitude (west negative).
Altitude computeAltitude(GeoPoint position, double greenwichHourAngle, double declination, ReductionMethod method,
                         const TableSettings& settings, InterpolationSwitches interpolate) {
  Altitude out;
  const double gha = wrap360(greenwichHourAngle);
  const double lon = wrap180(position.lon);
  if (method == ReductionMethod::table) {
    const Sight sight = interceptSight(named(position.lat, "N", "S"), named(declination, "N", "S"),
                                       named(0, "+", "-"), AngleDM{gha, 0}, named(lon, "E", "W"));
    const AgetonSolution s = solveAgeton(sight, settings, interpolate);
    out.hc = s.hcBelow ? -s.hc : s.hc;
    out.zn = wrap360(s.zn);
    return out;
  }
  const HorizonPosition direct = horizonPosition(position.lat, declination, wrap360(gha + lon));
  out.hc = direct.hc;
  out.zn = direct.zn;
  return out;
}

// The fix from a round of sights by the Nautical Almanac's least squares.
//
// Given:
//   request   the sights (time, Ho, and the body's GHA and declination at
//             that time), the DR and its time, the course and speed, the
//             time of the fix, the method of reduction, the altitude error
//             assumed for two lines, and the table's settings
// Returned:
//   the FixResult: the fix at the fix time and how it was found; each line
//   as worked from the DR at its time (by the table from the DR itself) and
//   as the fix was found from it, with its residual; the standard error,
//   the error ellipse and, for three lines, the cocked hat.
// Notes:
//   1. The estimate holds for the fix time; each sight is reduced from it
//      run back (or on) along the course to the sight's time, so that the
//      intercept p is the line's distance from the estimate once both are
//      run to the fix time (the line has moved p + D cos(C - Zn) from the
//      point it was reduced from, D the run, C the course).
//   2. With A = sum cos^2 Z, B = sum sin Z cos Z, C = sum sin^2 Z,
//      D = sum p cos Z, E = sum p sin Z and G = AC - B^2 the estimate moves
//      by dLat = (CD - BE) / G and dLon = (AE - BD) / (G cos Lat) minutes.
//      This is repeated from each new estimate until it moves less than
//      settledMiles, at most mostFixIterations times.
//   3. One line, or lines that cross at less than leastCrossingDegrees,
//      fix nothing along their direction: the estimate moves only across
//      them, to the position on the line nearest the DR (the estimated
//      position).
//   4. The standard error of one line is sqrt(sum r^2 / (n - 2)) of the
//      residuals r from three lines on; with two it is the one assumed.
//   5. A sight with Ho above circleAboveDegrees is its circle of equal
//      altitude about the body's geographical position: reduced by direct
//      trigonometry from each estimate itself, its intercept the
//      difference of the zenith distances, so that the least squares take
//      the circle's distance and not a straight line's.
//   6. The run of note 1 is runOnTrack's: the legs' courses and speeds
//      made good, the current included; the DR at a time is drAt's.
//   7. The track holds the DR at each time something happens between the
//      earliest and the latest of the DR's time, the sights' and the fix's:
//      the DR's time, each leg's beginning and known position within that
//      span, each sight's time and the fix's. It is cut into a piece for
//      each position the DR runs from: at a known position the piece
//      before ends where the DR run to that time stands (arrival) and the
//      next begins at the known position. Between two of its points the
//      track is one rhumb line of one leg's course made good.
std::vector<double> lineDistances(const FixRequest& request, GeoPoint atFix) {
  std::vector<double> out;
  out.reserve(request.sights.size());
  for (const FixSight& sight : request.sights) {
    out.push_back(
        reduceFrom(runOnTrack(request, atFix, request.fixTimeSeconds, sight.timeSeconds), sight, request).pMiles);
  }
  return out;
}

namespace {

// A sight's line as the navigator works and plots it: from the DR run to
// the sight's time, and its run to the fix time.
FixLine lineFromDr(const FixRequest& request, const FixSight& sight) {
  FixLine line;
  line.timeSeconds = sight.timeSeconds;
  line.ho = sight.ho;
  line.circle = isCircle(sight);
  const double runMiles = trackMiles(request, sight.timeSeconds, request.fixTimeSeconds);
  line.runMiles = sight.timeSeconds <= request.fixTimeSeconds ? runMiles : -runMiles;
  line.from = drAt(request, sight.timeSeconds);
  const Altitude fromDr = computeAltitude(line.from, sight.greenwichHourAngle, sight.declination,
                                          methodFor(sight, request), request.settings, request.interpolate);
  const double p = (sight.ho - fromDr.hc) * milesPerDegree;
  line.hc = fromDr.hc;
  line.zn = fromDr.zn;
  line.interceptMiles = -p;
  line.toward = p > 0;
  line.foot = runAlong(line.from, fromDr.zn, p);
  return line;
}

// A position at the fix time run to a sight's time.
GeoPoint atSight(const FixRequest& request, GeoPoint atFix, std::size_t i) {
  return runOnTrack(request, atFix, request.fixTimeSeconds, request.sights[i].timeSeconds);
}

// The estimate as it settled, or as the last iteration left it.
struct Settled {
  GeoPoint estimate;
  bool settled = false;
  bool parallel = false;  // the lines of the last iteration did not cross
  int iterations = 0;
  double cycleMiles = 0;
};

// The estimate, reduced from and moved until it settles (notes 1 to 3 of
// computeFix): until it moves less than settledMiles, or comes back to
// where it stood before (the table's steps then carry it round a cycle and
// the fix is the cycle's middle).
Settled settle(const FixRequest& request, GeoPoint estimate) {
  Settled out;
  std::vector<GeoPoint> held{estimate};
  for (int k = 1; k <= mostFixIterations && !out.settled; ++k) {
    NormalSums sums;
    for (std::size_t i = 0; i < request.sights.size(); ++i) {
      sums.add(reduceFrom(atSight(request, estimate, i), request.sights[i], request));
    }
    out.parallel = sums.parallel();
    double moved = 0;
    const GeoPoint next = moveEstimate(estimate, sums, moved);
    out.iterations = k;
    if (moved < settledMiles) {
      out.settled = true;
      estimate = next;
      break;
    }
    for (std::size_t j = 0; j + 1 < held.size() && !out.settled; ++j) {
      if (trackBetween(held[j], next).distanceMiles < settledMiles) {
        estimate = cycleMiddle(held, j, out.cycleMiles);
        out.settled = true;
      }
    }
    if (!out.settled) {
      estimate = next;
      held.push_back(next);
    }
  }
  out.estimate = estimate;
  return out;
}

// Each line's distance from the fix, and the line as the fix was found
// from it; the normal sums about the fix and the sum of the squares.
NormalSums residuals(const FixRequest& request, GeoPoint fix, FixResult& result, std::vector<Reduced>& reduced,
                     double& sumSquares) {
  NormalSums sums;
  sumSquares = 0;
  for (std::size_t i = 0; i < request.sights.size(); ++i) {
    const GeoPoint then = atSight(request, fix, i);
    reduced[i] = reduceFrom(then, request.sights[i], request);
    sums.add(reduced[i]);
    FixLine& line = result.lines[i];
    line.fixZn = reduced[i].zn;
    line.residualMiles = reduced[i].pMiles;
    line.lineThen = runAlong(then, reduced[i].zn, reduced[i].pMiles);
    line.lineAtFix = runOnTrack(request, line.lineThen, line.timeSeconds, request.fixTimeSeconds);
    sumSquares += reduced[i].pMiles * reduced[i].pMiles;
  }
  return sums;
}

// The point `radius` degrees from `centre` along the great circle leaving
// it on `bearing`.
GeoPoint pointFrom(GeoPoint centre, double bearing, double radius) {
  const double la = centre.lat / degreesPerRadian, b = bearing / degreesPerRadian, r = radius / degreesPerRadian;
  const double sinLat = std::sin(la) * std::cos(r) + std::cos(la) * std::sin(r) * std::cos(b);
  const double lat = std::asin(std::fmax(-1.0, std::fmin(1.0, sinLat)));
  const double dLon = std::atan2(std::sin(b) * std::sin(r) * std::cos(la), std::cos(r) - std::sin(la) * sinLat);
  return {lat * degreesPerRadian, wrap180(centre.lon + dLon * degreesPerRadian)};
}

// A circle's centre, radius and points (note 5), then and at the fix time.
void circleOf(const FixRequest& request, const FixSight& sight, FixLine& line) {
  line.centre = {sight.declination, wrap180(-sight.greenwichHourAngle)};
  line.radius = 90 - sight.ho;
  const int count = static_cast<int>(std::lround(360 / circlePointDegrees));
  for (int k = 0; k < count; ++k) {
    const GeoPoint then = pointFrom(line.centre, k * circlePointDegrees, line.radius);
    line.circleThen.push_back(then);
    line.circleAtFix.push_back(runOnTrack(request, then, sight.timeSeconds, request.fixTimeSeconds));
  }
}

}  // namespace

FixResult computeFix(const FixRequest& request) {
  FixResult result;
  result.timeSeconds = request.fixTimeSeconds;
  result.sigmaMinutes = request.assumedSigmaMinutes;
  result.dr = request.dr;
  if (!requestIsFinite(request)) {
    result.reason = FixReason::invalidInput;
    return result;
  }
  result.drAtFix = drAt(request, request.fixTimeSeconds);
  result.position = result.drAtFix;
  const std::size_t n = request.sights.size();
  if (n == 0) return result;
  for (const FixSight& sight : request.sights) {
    result.lines.push_back(lineFromDr(request, sight));
    if (result.lines.back().circle) circleOf(request, sight, result.lines.back());
  }
  result.track = drTrack(request);

  GeoPoint start = result.drAtFix;
  if (request.start && std::isfinite(request.start->lat) && std::isfinite(request.start->lon)) start = *request.start;
  const Settled s = settle(request, start);
  result.iterations = s.iterations;
  result.cycleMiles = s.cycleMiles;

  std::vector<Reduced> reduced(n);
  double sumSquares = 0;
  const NormalSums sums = residuals(request, s.estimate, result, reduced, sumSquares);
  result.position = s.estimate;
  result.fromDr = trackBetween(result.drAtFix, s.estimate);
  if (n >= 3) {
    result.sigmaMinutes = std::sqrt(sumSquares / static_cast<double>(n - 2));
    result.sigmaFromResiduals = true;
  }
  if (n == 1) {
    result.status = FixStatus::line;
    result.reason = FixReason::none;
    return result;
  }
  if (s.parallel || sums.parallel()) {
    result.status = FixStatus::noFix;
    result.reason = FixReason::parallelLines;
    return result;
  }
  result.ellipse = errorEllipse(sums, result.sigmaMinutes);
  if (n == 3) result.cockedHatMiles = cockedHat(reduced);
  result.status = s.settled ? FixStatus::fix : FixStatus::noFix;
  result.reason = s.settled ? FixReason::none : FixReason::notSettled;
  return result;
}

}  // namespace meridex
