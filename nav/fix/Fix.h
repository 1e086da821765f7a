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

struct FixRequest {
  std::vector<FixSight> sights;
  GeoPoint dr;                // dead-reckoning position
  double drTimeSeconds = 0;   // the time the DR holds for
  double course = 0;          // true course of the vessel
  double speedKnots = 0;      // 0: stationary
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
