#include "nav/plan/BestSets.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"

namespace meridex {

double spreadErrorDegrees(std::vector<double> azimuths) {
  if (azimuths.size() < 2) return 0;
  for (double& a : azimuths) a = wrap360(a);
  std::sort(azimuths.begin(), azimuths.end());
  const double even = 360.0 / static_cast<double>(azimuths.size());
  double worst = 0;
  for (std::size_t i = 0; i < azimuths.size(); ++i) {
    const double next = i + 1 < azimuths.size() ? azimuths[i + 1] : azimuths[0] + 360;
    worst = std::max(worst, std::fabs(next - azimuths[i] - even));
  }
  return worst;
}

namespace {

struct Search {
  const std::vector<SkyBody>& candidates;
  std::size_t size;
  std::vector<std::size_t> current;
  std::vector<std::size_t> best;
  double bestRounded = 0;
  int bestOutside = 0;
  double bestMagnitudes = 0;
  double bestError = 0;

  void consider() {
    std::vector<double> azimuths;
    double magnitudes = 0;
    int outside = 0;
    for (std::size_t i : current) {
      azimuths.push_back(candidates[i].zn);
      magnitudes += candidates[i].magnitude;
      const double hc = candidates[i].hc;
      if (hc < preferredLowestAltitude || hc > preferredHighestAltitude) ++outside;
    }
    const double error = spreadErrorDegrees(azimuths);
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
  Search search{candidates, static_cast<std::size_t>(size), {}, {}};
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
