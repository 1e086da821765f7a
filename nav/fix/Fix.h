// The position from a round of sights by intercept and azimuth, the
// least-squares method of the Nautical Almanac: the fix, or the running fix
// of a vessel under way, with its residuals, its standard error and its
// error ellipse. Pure function; degrees (north and east positive), times in
// seconds on one time scale, distances in nautical miles.
#pragma once

#include <optional>
#include <vector>

#include "nav/fix/Sailing.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/table/TableSettings.h"

namespace meridex {

// How each sight is reduced: Ageton's method with the table's logs, or the
// direct formulas of spherical trigonometry with no rounding.
enum class ReductionMethod { table, direct };

// One sight: the observed altitude and where the body stood at that time.
struct FixSight {
  double timeSeconds = 0;
  double ho = 0;                  // observed altitude
  double greenwichHourAngle = 0;  // of the body at timeSeconds
  double declination = 0;         // of the body at timeSeconds, north positive
};

// A change of the vessel's motion: from fromSeconds on, a steady course
// and speed through the water in a current of steady set and drift.
struct FixLeg {
  double fromSeconds = 0;
  double course = 0;      // true course of the vessel
  double speedKnots = 0;  // 0: stopped
  double setDegrees = 0;  // true direction the current sets towards
  double driftKnots = 0;  // the current's speed; 0 for none
};

// A position known at a time (a landfall, a GPS check): the DR restarts
// from it; the vessel's motion is the legs' as before.
struct KnownPosition {
  double timeSeconds = 0;
  GeoPoint position;
};

struct FixRequest {
  std::vector<FixSight> sights;
  GeoPoint dr;                // dead-reckoning position
  double drTimeSeconds = 0;   // the time the DR holds for
  double course = 0;          // true course of the vessel, until the first leg
  double speedKnots = 0;      // 0: stationary
  double setDegrees = 0;      // the current, until the first leg
  double driftKnots = 0;
  std::vector<FixLeg> legs;            // the changes of motion, in time order
  std::vector<KnownPosition> known;    // the positions the DR restarts from
  double fixTimeSeconds = 0;  // the time of the fix
  ReductionMethod method = ReductionMethod::table;
  double assumedSigmaMinutes = 1.0;  // error of one altitude, for two lines
  TableSettings settings = thirdEditionSettings;
  InterpolationSwitches interpolate;
  // Where the estimate starts at the fix time: the DR run to it when none.
  std::optional<GeoPoint> start;
};

// One line of position.
struct FixLine {
  double timeSeconds = 0;
  double ho = 0;
  double runMiles = 0;  // the run from the sight's time to the fix time (negative: back)
  // Above circleAboveDegrees the sight is worked as its circle of equal
  // altitude about the body's geographical position (note 5 of computeFix).
  bool circle = false;
  // Worked from the DR run to the sight's time, as the navigator works and
  // plots it (by the table from the DR itself, as `meridex sight` does).
  GeoPoint from;              // the DR at the sight's time
  double hc = 0;
  double interceptMiles = 0;  // Hc - Ho in miles: negative toward, positive away
  bool toward = false;        // Ho above Hc
  double zn = 0;              // true azimuth of the body
  GeoPoint foot;              // the foot of the intercept, on the line at the sight's time
  // The line as the fix was found from it, reduced from the fix run to the
  // sight's time. Its distance from the fix at the fix time is positive when
  // the line lies toward the body; the two points are those of the line
  // nearest the fix, at the sight's time and at the fix time.
  double fixZn = 0;
  double residualMiles = 0;
  GeoPoint lineThen;
  GeoPoint lineAtFix;
  // A circle's centre, the body's geographical position at the sight's
  // time, and its radius (90 - Ho, degrees); and its points every
  // circlePointDegrees of bearing from the centre, at the sight's time and
  // each run along the track to the fix time (empty for a straight line).
  GeoPoint centre;
  double radius = 0;
  std::vector<GeoPoint> circleThen;
  std::vector<GeoPoint> circleAtFix;
};

// A point of the DR's track (note 7 of computeFix): the DR at a time and
// what happens then; a point may be several of these at once.
struct TrackPoint {
  double timeSeconds = 0;
  GeoPoint position;
  bool start = false;      // the DR at its own time (without a DR, the start at the fix time)
  bool legChange = false;  // a leg begins
  bool known = false;      // a known position: the DR restarts from it
  // The DR run to a known position's time from the position before it,
  // the end of its piece of the track: it carries none of the other marks.
  bool arrival = false;
  std::vector<std::size_t> sights;  // the sights taken at this time
  bool fix = false;                 // the time of the fix
  FixLeg motion;                    // the vessel's motion from this time on (motionAt)
};

struct ErrorEllipse {
  double majorMiles = 0;   // 1-sigma semi-major axis
  double minorMiles = 0;   // 1-sigma semi-minor axis
  double orientation = 0;  // true direction of the major axis, 0 to 180
};

enum class FixStatus {
  fix,    // a position from two or more crossing lines
  line,   // one sight: its line and the estimated position on it
  noFix,  // no fix; the reason says why
};

enum class FixReason {
  none,
  noSights,       // nothing to work
  invalidInput,   // a number of the request is not finite
  parallelLines,  // the lines' azimuths are nearly the same or opposite
  notSettled,     // the estimate still moved after the most iterations
};

struct FixResult {
  FixStatus status = FixStatus::noFix;
  FixReason reason = FixReason::noSights;
  // The fix at the fix time; for a line, or lines that do not cross, the
  // estimated position on the line nearest the DR.
  GeoPoint position;
  double timeSeconds = 0;
  GeoPoint dr;          // the DR at its own time, as given
  GeoPoint drAtFix;     // the DR run to the fix time
  int iterations = 0;   // reductions from an estimate until it settled
  // The table's steps can carry the estimate round a cycle of positions
  // instead of letting it settle on one: the fix is then their middle and
  // this the farthest of them from it (0 when the estimate settled).
  double cycleMiles = 0;
  Track fromDr;         // from the DR at the fix time to the position
  std::vector<FixLine> lines;
  // The DR's track from the earliest of the DR and the sights to the
  // latest of them and the fix, in time order: a piece from each
  // position the DR runs from (the DR, then each known position).
  std::vector<std::vector<TrackPoint>> track;
  // The standard error of one line in minutes of arc (nautical miles): from
  // the residuals with three or more lines, otherwise the one assumed.
  double sigmaMinutes = 0;
  bool sigmaFromResiduals = false;
  std::optional<ErrorEllipse> ellipse;  // with two or more crossing lines
  std::optional<double> cockedHatMiles;  // three lines: the longest side of their triangle
};

// The most reductions from an estimate, and the move of the estimate below
// which it has settled, in nautical miles.
inline constexpr int mostFixIterations = 20;
inline constexpr double settledMiles = 0.01;
// Lines that cross at less than this angle, in degrees, give no fix.
inline constexpr double leastCrossingDegrees = 2;
// A sight with Ho above this is worked as a circle, not a straight line.
inline constexpr double circleAboveDegrees = 87;
// A circle's points are this many degrees of bearing apart about its
// centre (a chord of a circle of 3 degrees then strays less than 0.01 NM).
inline constexpr double circlePointDegrees = 0.5;

// The vessel's motion in force at a time: the last leg begun at or before
// it, else the request's own course, speed, set and drift. The legs are
// taken in time order (fixFromRound sorts them).
FixLeg motionAt(const FixRequest& request, double timeSeconds);

// A position at one time run along the track to another (back when
// toSeconds is earlier): each leg's course and speed made good, the
// current added as a vector, on the rhumb line.
GeoPoint runOnTrack(const FixRequest& request, GeoPoint at, double fromSeconds, double toSeconds);

// The length of that run in miles, the sum of the legs' runs made good.
double trackMiles(const FixRequest& request, double fromSeconds, double toSeconds);

// The DR at a time: run along the track from the latest of the DR and the
// known positions at or before that time (the earliest when none is).
GeoPoint drAt(const FixRequest& request, double timeSeconds);

// The DR's track (note 7 of computeFix).
std::vector<std::vector<TrackPoint>> drTrack(const FixRequest& request);

FixResult computeFix(const FixRequest& request);

// Each line's distance from a position at the fix time, in miles, positive
// where the line lies toward the body: each sight reduced by the request's
// method from the position run to the sight's time.
std::vector<double> lineDistances(const FixRequest& request, GeoPoint atFix);

// Hc and Zn of a body from a position, by the request's method. Hc may be
// negative (below the horizon); Zn is 0 to 360.
struct Altitude {
  double hc = 0;
  double zn = 0;
};
Altitude computeAltitude(GeoPoint position, double greenwichHourAngle, double declination, ReductionMethod method,
                         const TableSettings& settings, InterpolationSwitches interpolate);

}  // namespace meridex
