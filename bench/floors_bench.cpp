// solveAgeton against its floor, Ageton's method by formula with the same
// logs (bench/floors/FloorMath.h: the logs by arithmetic, the lookups by
// the inverse functions, snapping by rounding), over the same random
// sights, in one run: the ratio of the two times is the one bench/floors.sh
// reports.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/floors/FloorMath.h"
#include "nav/accuracy/Accuracy.h"
#include "nav/sight/AgetonSolution.h"

namespace meridex {
namespace {

// 1024 sights of the published sampling, as the accuracy study draws them.
const std::vector<Sight>& sights() {
  static const std::vector<Sight> all = [] {
    std::vector<Sight> out;
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    while (out.size() < 1024) {
      const auto s = simulateSight(Sampling::published, {unit(random), unit(random), unit(random), unit(random)});
      if (s) out.push_back(s->sight);
    }
    return out;
  }();
  return all;
}

void BM_SolveAgeton(benchmark::State& state) {
  const std::vector<Sight>& all = sights();
  const TableSettings published{};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solveAgeton(all[i], published, {}));
    i = (i + 1) % all.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveAgeton);

void BM_AgetonByFormula(benchmark::State& state) {
  const std::vector<Sight>& all = sights();
  std::size_t i = 0;
  for (auto _ : state) {
    const Sight& s = all[i];
    const double lat = s.latName == "S" ? -s.lat : s.lat;
    const double dec = s.decName == "S" ? -s.dec : s.dec;
    benchmark::DoNotOptimize(floors::solve(lat, dec, s.t, s.tName == "W"));
    i = (i + 1) % all.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AgetonByFormula);

}  // namespace
}  // namespace meridex
