// Reductions per second: Ageton's solution of the default sight and of the
// four worked problems of the published table, with and without the
// interpolation of the B column, and the two direct-trigonometry steps.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "nav/sight/AgetonSolution.h"
#include "nav/sight/Intercept.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"

namespace meridex {
namespace {

// A sight by intercept from degrees and minutes, by the core's builder.
Sight makeSight(double lat, double latMin, const char* latName, double dec, double decMin,
                const char* decName, double ho, double hoMin, double gha, double ghaMin,
                double lon, double lonMin, const char* lonName) {
  return interceptSight({lat, latMin, latName}, {dec, decMin, decName}, {ho, hoMin, "+"}, {gha, ghaMin},
                        {lon, lonMin, lonName});
}

const Sight& defaultSight() {
  static const Sight s = makeSight(30, 33, "N", 15, 22, "N", 50, 0, 110, 11, 150, 44, "W");
  return s;
}

const std::array<Sight, 4>& workedProblems() {
  static const std::array<Sight, 4> problems = {
      makeSight(42, 10.5, "S", 23, 7, "S", 35, 57, 7, 3.9, 68, 37.7, "W"),
      makeSight(40, 43, "N", 38, 42.9, "N", 14, 36.3, 323, 13, 68, 30, "W"),
      makeSight(20, 10, "N", 23, 21.9, "S", 43, 36, 147, 19.6, 163, 33, "W"),
      makeSight(46, 21, "N", 14, 56.3, "N", 34, 3.5, 4, 25.9, 51, 35, "E"),
  };
  return problems;
}

const TableSettings published{};

void BM_SolveDefaultSight(benchmark::State& state) {
  const Sight& sight = defaultSight();
  for (auto _ : state) {
    benchmark::DoNotOptimize(solveAgeton(sight, published, {}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveDefaultSight);

void BM_SolveDefaultSightInterpolated(benchmark::State& state) {
  const Sight& sight = defaultSight();
  for (auto _ : state) {
    benchmark::DoNotOptimize(solveAgeton(sight, published, {true, true}));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveDefaultSightInterpolated);

// One reduction per iteration, cycling through the four problems.
void BM_SolveWorkedProblems(benchmark::State& state) {
  const auto& problems = workedProblems();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(solveAgeton(problems[i], published, {}));
    i = (i + 1) % problems.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveWorkedProblems);

// Command 1 to its end: the solution, the intercept and the EP.
void BM_LineOfPositionDefaultSight(benchmark::State& state) {
  const Sight& sight = defaultSight();
  for (auto _ : state) {
    const AgetonSolution s = solveAgeton(sight, published, {});
    benchmark::DoNotOptimize(computeLineOfPosition(sight, s.hc, s.zn));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineOfPositionDefaultSight);

void BM_VerifyDefaultSight(benchmark::State& state) {
  const Sight& sight = defaultSight();
  for (auto _ : state) {
    benchmark::DoNotOptimize(verifySight(sight));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VerifyDefaultSight);

}  // namespace
}  // namespace meridex
