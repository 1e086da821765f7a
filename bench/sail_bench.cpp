// Sailings per second: the one rhumb-line run (the DR of the fix, the plan
// and sail), the great circle alone, the ellipsoid's geodesic and rhumb
// line, and the whole of `meridex sail --to` (rhumb line, great circle with
// waypoints every 5 degrees, the ellipsoid) over routes spread about the
// globe.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "nav/sailings/Ellipsoid.h"
#include "nav/sailings/GreatCircle.h"
#include "nav/sailings/Passage.h"
#include "nav/sailings/RhumbLine.h"

namespace {

using meridex::GeoPoint;

struct Route {
  GeoPoint from, to;
};

// 1,024 routes between positions drawn evenly in latitude 70 S to 70 N and
// in longitude, from a fixed seed.
const std::vector<Route>& routes() {
  static const std::vector<Route> list = [] {
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> lat(-70, 70), lon(-180, 180);
    std::vector<Route> r;
    while (r.size() < 1024) {
      const Route route{{lat(random), lon(random)}, {lat(random), lon(random)}};
      if (meridex::greatCircleBetween(route.from, route.to).status == meridex::GreatCircleStatus::ok) r.push_back(route);
    }
    return r;
  }();
  return list;
}

void BM_RhumbLineRun(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Route& r = routes()[i++ & 1023];
    benchmark::DoNotOptimize(meridex::sailRhumbLine(r.from, 75, 600));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RhumbLineRun);

void BM_GreatCircle(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Route& r = routes()[i++ & 1023];
    benchmark::DoNotOptimize(meridex::greatCircleBetween(r.from, r.to));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GreatCircle);

void BM_Ellipsoid(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Route& r = routes()[i++ & 1023];
    benchmark::DoNotOptimize(meridex::ellipsoidSailing(r.from, r.to));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Ellipsoid);

void BM_WholeSailings(benchmark::State& state) {
  std::size_t i = 0;
  meridex::SailRequest q;
  for (auto _ : state) {
    const Route& r = routes()[i++ & 1023];
    q.from = r.from;
    q.to = r.to;
    benchmark::DoNotOptimize(meridex::workSailings(q));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeSailings);

}  // namespace
