// The instants at which a quantity that changes smoothly with time (a body's
// altitude, its meridian angle) passes a given value, found by stepping
// through a window of time and refining each bracket. Pure functions.
#pragma once

#include <functional>
#include <vector>

namespace meridex {

// A quantity at a time given in seconds from some origin the caller chooses
// (the unit of the quantity is the caller's; the search only compares it).
using TimeFunction = std::function<double(double seconds)>;

enum class CrossingKind {
  rising,   // the quantity goes from below the level to above it
  setting,  // from above to below
};

struct Crossing {
  double seconds = 0;
  CrossingKind kind = CrossingKind::rising;
};

struct SearchWindow {
  double startSeconds = 0;
  double endSeconds = 86400;
  // Between samples: short enough that the quantity does not cross the level
  // and cross back within one step, except near a highest or lowest value,
  // which the search looks at separately.
  double stepSeconds = 600;
  // A crossing is bracketed to this width before its time is taken.
  double toleranceSeconds = 0.5;
  // Look for a crossing and its return between two samples around each
  // highest and lowest sample (a body that just grazes the horizon). Off
  // for a quantity that jumps (a meridian angle wrapped at 180 degrees).
  bool grazing = true;
};

// Every crossing of `level` by `f` inside the window, in time order.
//
// Notes:
//   A sample exactly at the level counts as above it. The window's own ends
//   are not crossings: a quantity above the level all through gives none.
//   Each crossing's time is the middle of its last bracket, so it is within
//   half the tolerance of the crossing's true time when f is continuous.
std::vector<Crossing> findCrossings(const TimeFunction& f, double level, const SearchWindow& window);

// The time at which f, taken to have one highest (maximum true) or lowest
// value between loSeconds and hiSeconds, has it: golden-section search down
// to toleranceSeconds.
double findExtremum(const TimeFunction& f, double loSeconds, double hiSeconds, bool maximum,
                    double toleranceSeconds);

}  // namespace meridex
