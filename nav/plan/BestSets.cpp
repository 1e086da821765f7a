#include "nav/plan/BestSets.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"

namespace meridex {

namespace {

// The spread error of azimuths already within 0 to 360, sorted in place.
double spreadErrorOfWrapped(std::vector<double>& azimuths) {
  if (azimuths.size() < 2) return 0;
  std::sort(azimuths.begin(), azimuths.end());
  const double even = 360.0 / static_cast<double>(azimuths.size());
  double worst = 0;
  for (std::size_t i = 0; i < azimuths.size(); ++i) {
    const double next = i + 1 < azimuths.size() ? azimuths[i + 1] : azimuths[0] + 360;
    worst = std::max(worst, std::fabs(next - azimuths[i] - even));
  }
  return worst;
}

}  // namespace

double spreadErrorDegrees(std::vector<double> azimuths) {
  for (double& a : azimuths) a = wrap360(a);
  return spreadErrorOfWrapped(azimuths);
}

namespace {

// Every set tried in turn. What each candidate brings to a set (its
// azimuth within 0 to 360, whether it stands outside the preferred
// altitudes) is worked once, and the azimuths of a set go into one buffer
// used again: the sets of four of twenty bodies number about 5,000.
struct Search {
  const std::vector<SkyBody>& candidates;
  std::size_t size;
  std::vector<std::size_t> current;
  std::vector<std::size_t> best;
  double bestRounded = 0;
  int bestOutside = 0;
  double bestMagnitudes = 0;
  double bestError = 0;
  std::vector<double> wrapped;
  std::vector<int> outsideOf;
  std::vector<double> azimuths;

  Search(const std::vector<SkyBody>& bodies, std::size_t setSize) : candidates(bodies), size(setSize) {
    for (const SkyBody& b : candidates) {
      wrapped.push_back(wrap360(b.zn));
      outsideOf.push_back(b.hc < preferredLowestAltitude || b.hc > preferredHighestAltitude ? 1 : 0);
    }
  }

  void consider() {
    azimuths.clear();
    double magnitudes = 0;
    int outside = 0;
    for (std::size_t i : current) {
      azimuths.push_back(wrapped[i]);
      magnitudes += candidates[i].magnitude;
      outside += outsideOf[i];
    }
    const double error = spreadErrorOfWrapped(azimuths);
    const double rounded = std::round(error / spreadStepDegrees);
    const bool better =
        best.empty() || rounded < bestRounded ||
        (rounded == bestRounded && (outside < bestOutside || (outside == bestOutside && magnitudes < bestMagnitudes)));
    if (better) {
      best = current;
      bestRounded = rounded;
      bestOutside = outside;
      bestMagnitudes = magnitudes;
      bestError = error;
    }
  }

  void choose(std::size_t from) {
    if (current.size() == size) {
      consider();
      return;
    }
    for (std::size_t i = from; i + (size - current.size()) <= candidates.size(); ++i) {
      if (!candidates[i].withinLimits) continue;
      current.push_back(i);
      choose(i + 1);
      current.pop_back();
    }
  }
};

}  // namespace

BodySet bestSet(const std::vector<SkyBody>& candidates, int size) {
  BodySet set;
  const auto within = std::count_if(candidates.begin(), candidates.end(),
                                    [](const SkyBody& b) { return b.withinLimits; });
  if (size < 2 || within < size) return set;
  Search search(candidates, static_cast<std::size_t>(size));
  search.choose(0);
  set.found = true;
  set.members = search.best;
  std::sort(set.members.begin(), set.members.end(), [&](std::size_t a, std::size_t b) {
    return wrap360(candidates[a].zn) < wrap360(candidates[b].zn);
  });
  set.spreadErrorDegrees = search.bestError;
  return set;
}

}  // namespace meridex
