#include "nav/plan/EventSearch.h"

#include <algorithm>
#include <cmath>

namespace meridex {

namespace {

// Narrows [lo, hi], where f - level changes sign, to the tolerance by
// bisection; returns the middle of the last bracket.
double refineCrossing(const TimeFunction& f, double level, double lo, double hi, bool loAbove,
                      double toleranceSeconds) {
  while (hi - lo > toleranceSeconds) {
    const double mid = 0.5 * (lo + hi);
    const bool midAbove = f(mid) >= level;
    if (midAbove == loAbove) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

}  // namespace

double findExtremum(const TimeFunction& f, double loSeconds, double hiSeconds, bool maximum,
                    double toleranceSeconds) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  const double sign = maximum ? 1 : -1;
  double a = loSeconds;
  double b = hiSeconds;
  double c = b - ratio * (b - a);
  double d = a + ratio * (b - a);
  double fc = sign * f(c);
  double fd = sign * f(d);
  while (b - a > toleranceSeconds) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - ratio * (b - a);
      fc = sign * f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + ratio * (b - a);
      fd = sign * f(d);
    }
  }
  return 0.5 * (a + b);
}

std::vector<Crossing> findCrossings(const TimeFunction& f, double level, const SearchWindow& window) {
  std::vector<Crossing> crossings;
  const double span = window.endSeconds - window.startSeconds;
  if (!(span > 0) || !(window.stepSeconds > 0) || !(window.toleranceSeconds > 0)) return crossings;
  const long steps = std::max(1L, static_cast<long>(std::ceil(span / window.stepSeconds)));
  const double step = span / static_cast<double>(steps);

  std::vector<double> times(static_cast<std::size_t>(steps) + 1);
  std::vector<double> values(times.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    times[i] = i + 1 == times.size() ? window.endSeconds : window.startSeconds + step * static_cast<double>(i);
    values[i] = f(times[i]);
  }

  for (std::size_t i = 0; i + 1 < times.size(); ++i) {
    const bool above = values[i] >= level;
    const bool nextAbove = values[i + 1] >= level;
    if (above != nextAbove) {
      crossings.push_back({refineCrossing(f, level, times[i], times[i + 1], above, window.toleranceSeconds),
                           nextAbove ? CrossingKind::rising : CrossingKind::setting});
    }
  }

  // A highest sample below the level (or a lowest above it) may hide a
  // crossing and its return between its neighbours: find the extremum and,
  // if it passes the level, the crossing on each side of it.
  if (window.grazing) {
    for (std::size_t i = 1; i + 1 < times.size(); ++i) {
      const double v = values[i];
      // Strict on the earlier side, so a flat top of two equal samples is
      // looked at once.
      const bool peak = v > values[i - 1] && v >= values[i + 1] && v < level;
      const bool trough = v < values[i - 1] && v <= values[i + 1] && v >= level;
      if (!peak && !trough) continue;
      const double at = findExtremum(f, times[i - 1], times[i + 1], peak, window.toleranceSeconds);
      const double extreme = f(at);
      if (peak ? extreme < level : extreme >= level) continue;
      // Peak: below, above at the extremum, below again; trough: the reverse.
      const bool sideAbove = !peak;
      const double first = refineCrossing(f, level, times[i - 1], at, sideAbove, window.toleranceSeconds);
      const double second = refineCrossing(f, level, at, times[i + 1], !sideAbove, window.toleranceSeconds);
      crossings.push_back({first, peak ? CrossingKind::rising : CrossingKind::setting});
      crossings.push_back({second, peak ? CrossingKind::setting : CrossingKind::rising});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.seconds < b.seconds; });
  }
  return crossings;
}

}  // namespace meridex
