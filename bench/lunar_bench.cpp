// One lunar cleared: the almanac at each pass, the clearing, and the search
// of the UT to 0.1 s, with sextant altitudes and with the altitudes
// computed at the DR.
#include <benchmark/benchmark.h>

#include "nav/almanac/Bodies.h"
#include "nav/lunar/LunarDistance.h"

namespace meridex {
namespace {

// The Sun lunar of `meridex lunar --help`: 2026-06-23 at 35°N 40°W.
LunarRequest sunLunar(bool observed) {
  LunarRequest r;
  r.bodyIndex = bodyIndexOf(BodyKind::sun);
  r.distanceSextant = 111 + 49.1 / 60;
  r.moonLimb = LunarLimb::nearLimb;
  r.bodyLimb = LunarLimb::nearLimb;
  r.indexErrorMinutes = 1.2;
  r.heightMetres = 3;
  r.watch = parseUtcTime("2026-06-23T19:03:20Z").utc;
  r.dr = {35, -40};
  if (observed) {
    r.hsMoon = 25 + 33.3 / 60;
    r.hsBody = 33 + 22.2 / 60;
  }
  return r;
}

void BM_LunarObservedAltitudes(benchmark::State& state) {
  const LunarRequest r = sunLunar(true);
  for (auto _ : state) benchmark::DoNotOptimize(clearLunar(r));
}
BENCHMARK(BM_LunarObservedAltitudes)->Unit(benchmark::kMillisecond);

void BM_LunarComputedAltitudes(benchmark::State& state) {
  const LunarRequest r = sunLunar(false);
  for (auto _ : state) benchmark::DoNotOptimize(clearLunar(r));
}
BENCHMARK(BM_LunarComputedAltitudes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meridex
