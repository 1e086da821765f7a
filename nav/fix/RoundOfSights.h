// The fix from a round of worked sights, as the navigator assembles it:
// the sights' times, observed altitudes and the bodies' places, the DR with
// its time, course and speed, and the time of the fix. The fix by the
// method asked for and, beside it, by direct trigonometry; the table's fix
// checked against the direct one, the fix checked against the DR, and the
// run of the DR checked for its length. Pure function; degrees (north and
// east positive), distances in nautical miles.
#pragma once

#include <optional>
#include <vector>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/fix/Fix.h"
#include "nav/sight/Reduction.h"
#include "nav/time/Time.h"

namespace meridex {

// One sight as worked from the sextant: its time, its observed altitude,
// and the body's GHA and declination (north positive) at that time.
struct WorkedSight {
  UtcInstant utc;
  double ho = 0;
  double greenwichHourAngle = 0;
  double declination = 0;
  int body = -1;  // the body's index in the almanac's catalogue; -1: unknown
};

struct RoundRequest {
  std::vector<WorkedSight> sights;
  GeoPoint dr;                      // dead-reckoning position
  // False: no DR; the fix starts from where the circles of position cross
  // (note 5 of fixFromRound) and dr is not read.
  bool drKnown = true;
  std::optional<UtcInstant> drTime;   // the time the DR holds for; the first sight's when none
  double course = 0;                // true course of the vessel, until the first leg
  double speedKnots = 0;            // 0: stopped
  double setDegrees = 0;            // the current, until the first leg
  double driftKnots = 0;
  // The changes of the vessel's motion and the positions known on the way,
  // each at its time.
  struct Leg {
    UtcInstant from;
    double course = 0;
    double speedKnots = 0;
    double setDegrees = 0;
    double driftKnots = 0;
  };
  struct Known {
    UtcInstant utc;
    GeoPoint position;
  };
  std::vector<Leg> legs;
  std::vector<Known> known;
  std::optional<UtcInstant> fixTime;  // the time of the fix; the last sight's when none
  ReductionMethod method = ReductionMethod::table;
  double assumedSigmaMinutes = 1.0;  // error of one altitude, for two lines
  TableSettings settings = thirdEditionSettings;
  InterpolationSwitches interpolate;
  // Average every two or more shots of one body within averageWindowMinutes
  // (note 6 of fixFromRound); three or more are averaged without it.
  bool average = false;
};

// Several shots of one body averaged into one sight.
struct AveragedShots {
  std::vector<std::size_t> shots;     // the request's sights, in time order
  std::vector<std::size_t> rejected;  // of them, those left out as doubtful
  std::vector<double> offMinutes;     // each shot's departure from the rate
  Warnings warnings;                  // doubtfulShot, one for each shot rejected, in their order
  WorkedSight sight;                  // the averaged sight at the mean time
  double slopeMinutesPerMinute = 0;          // the kept shots' own rate
  double computedSlopeMinutesPerMinute = 0;  // the rate computed for the DR
};

// Shots of one body within this many minutes of the first are averaged;
// a shot farther than doubtfulShotMinutes (or three times the others'
// scatter, when larger) from the computed rate is doubtful.
inline constexpr double averageWindowMinutes = 10;
inline constexpr double doubtfulShotMinutes = 1.5;

enum class RoundStatus {
  fix,        // a position from two or more crossing lines
  line,       // one sight: its line and the estimated position on it
  noFix,      // the lines give no fix (FixResult::reason says why)
  diverged,   // the table's estimate did not settle on the lines
  farFromDr,  // the fix lies farther from the DR than the intercepts allow
  ambiguous,  // no DR and two bodies: the circles cross twice (candidates)
  noStart,    // no DR, and no crossing to start from (startProblem says why)
};

enum class StartedFrom { dr, intersection };

enum class StartProblem {
  none,
  tooFewBodies,      // no DR and fewer than two bodies
  circlesDoNotMeet,  // no two circles of different bodies cross
};

// Where a fix without a DR started: the crossing of the circles of two
// sights that the other circles pass nearest.
struct StartChoice {
  std::size_t first = 0, second = 0;  // the two sights, in the round's order
  GeoPoint taken;                     // the crossing taken, at the fix time
  GeoPoint other;                     // the circles' other crossing
  // The root mean square of the other circles' distances from each
  // crossing, in miles (0 with two bodies).
  double takenMiles = 0;
  double otherMiles = 0;
};

struct RoundResult {
  RoundStatus status = RoundStatus::noFix;
  StartedFrom startedFrom = StartedFrom::dr;
  StartProblem startProblem = StartProblem::none;
  StartChoice start;                 // with startedFrom intersection
  std::vector<GeoPoint> candidates;  // ambiguous: the fix from each crossing
  // The shots averaged, and for each line of the fix the request's sight
  // it stands for (an averaged line: its group's first kept shot).
  std::vector<AveragedShots> averaged;
  std::vector<std::size_t> sightOf;
  std::vector<int> averagedOf;  // for each line, its group in averaged, or -1
  UtcInstant drTime;
  UtcInstant fixTime;
  FixRequest request;  // the request of the fix by the method asked for
  FixResult fix;       // by the method asked for
  FixResult direct;    // by direct trigonometry (the same as fix for the direct method)
  // The table's iteration from the DR went astray and was worked again
  // from the direct fix.
  bool restartedFromDirect = false;
  // The farthest any line worked directly passes from the fix, and from
  // the direct fix, in miles.
  double largestDirectResidualMiles = 0;
  double directOwnResidualMiles = 0;
  // The farthest the fix may lie from the DR at the fix time by the
  // intercepts (0 when the lines do not cross).
  double allowedFromDrMiles = 0;
  // The vessel's motion leg by leg in time order, the first the starting
  // motion from the DR's time; and the positions known on the way.
  std::vector<RoundRequest::Leg> legs;
  std::vector<RoundRequest::Known> known;
  double longestRunMiles = 0;     // the longest run of the DR to the fix time
  double longestIntervalHours = 0;  // from the DR or a sight to the fix time
  Warnings warnings;
};

// The table's own error on a line, in miles: ten times the half minute to
// which the table's Hc is held against direct trigonometry before a sight
// is warned of (near K = 90 degrees it can be larger, and each such line
// is warned of). A table fix is taken as the lines' fix while every line
// worked directly passes within this many miles more of it than of the
// direct fix, and its estimate's cycle is no wider than the major axis of
// the error ellipse of lines this far out, twice over.
inline constexpr double tableFixErrorMiles = 5.0;
// The fix may lie this many times the farthest the intercepts allow from
// the DR, and this many miles more, before it is taken as far from the DR
// (the lines are straight on the sheet, not on the sphere, and the
// sights have their own errors).
inline constexpr double fromDrAllowance = 1.5;
inline constexpr double fromDrAllowanceMiles = 5.0;
// Nor farther than twice the intercept a sight is warned of (the lines are
// then no longer straight on the sheet, and the DR is in doubt).
inline constexpr double farthestFromDrMiles = 2 * farInterceptMiles;
// A run of the DR to the fix time longer than this, in miles or hours, is
// warned of: the fix is then as good as the DR's run.
inline constexpr double longRunMiles = 100;
inline constexpr double longIntervalHours = 12;

// Given:
//   request   the worked sights, the DR with its time, course and speed,
//             the time of the fix, the method, the altitude error assumed
//             for two lines, and the table's settings
// Returned:
//   the RoundResult: the status, the fix by the method and by direct
//   trigonometry, the checks' quantities and the warnings
// Notes:
//   1. The fix is computeFix's. For the table, the direct fix is worked
//      first; when the table's estimate from the DR does not settle within
//      tableFixErrorMiles of the lines (note 2), it is worked again from
//      the direct fix (warned of: tableRestarted), and when it still does
//      not, the status is diverged (warned of: fixDiverged).
//   2. The table's fix stands when every line worked directly passes
//      within tableFixErrorMiles more of it than of the direct fix, and
//      its estimate's cycle is no wider than 2 tableFixErrorMiles /
//      sqrt(m), m the smaller eigenvalue of sum u u^T over the lines' unit
//      azimuth vectors u (1 - cos x for two lines cutting at x: a line's
//      error e moves the crossing by up to about e / sqrt(m)).
//   3. With the lines as worked from the DR, intercepts p and azimuths Z,
//      a fix x (miles from the DR) on every line has p = x . u(Z), so
//      |x|^2 <= sum p^2 / lambda, lambda the smaller eigenvalue of
//      sum u u^T. A fix farther from the DR than fromDrAllowance times
//      that and fromDrAllowanceMiles more, or farther than
//      farthestFromDrMiles, is farFromDr (warned of: fixFarFromDr): the
//      DR, a time or a body is wrong.
//   4. A run of the DR or of a sight to the fix time longer than
//      longRunMiles, or an interval longer than longIntervalHours, is
//      warned of (longRun, longInterval); the status is kept.
//   5. Without a DR, each sight's circle of equal altitude is taken about
//      the body's geographical position run along the track to the fix
//      time. Of every two circles of different bodies that cross, each
//      crossing is scored by the root mean square distance of the other
//      circles from it; the fix starts from the crossing scored least (the
//      one the other circles agree with), as its DR at the fix time, and
//      is not checked against it (note 3). With two bodies the two
//      crossings are both worked and the status is ambiguous; with fewer,
//      or circles that never cross, noStart.
//   6. Shots of one body within averageWindowMinutes of the group's first
//      (two or more with average, three or more without) are averaged.
//      Each shot's altitude less the rate of change of Hc computed from
//      the DR run to the shots (the least-squares slope of the direct Hc
//      over the shots' times) is its level; a shot whose level departs
//      from the median of the group's by more than doubtfulShotMinutes,
//      or three times the standard deviation of the others', whichever
//      is larger, is doubtful and left out (warned of: doubtfulShot, in
//      its group's warnings). The averaged sight is at the
//      kept shots' mean time, its Ho the mean level carried there by the
//      computed rate, its GHA and declination interpolated between the
//      kept shots; it enters the fix in place of the group. Without a DR
//      the rate is computed from the crossing the unaveraged sights' circles
//      give (note 5) at the fix time, and the fix then starts from the
//      averaged lines' own crossing; when no circles cross nothing is
//      averaged.
RoundResult fixFromRound(const RoundRequest& request);

}  // namespace meridex
