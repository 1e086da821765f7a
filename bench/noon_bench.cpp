// The time of the noon work: a day's prediction of the meridian passage at
// a moving DR (the passage, the greatest altitude, the Hs to expect), the
// same with one latitude from a sextant altitude, the latitude alone from
// the body's place, and a Polaris latitude.
#include <benchmark/benchmark.h>

#include "cli/NoonInput.h"
#include "nav/noon/Noon.h"
#include "nav/noon/Polaris.h"

namespace {

meridex::NoonRequest request(bool withSight) {
  meridex::cli::NoonEntry e;
  e.lat = "41 30 N";
  e.lon = "28 W";
  e.course = "180";
  e.speed = "12";
  e.height = "3";
  if (withSight) {
    e.hs = "71 40";
    e.time = "2026-06-21T13:48:00Z";
  } else {
    e.date = "2026-06-21";
  }
  return meridex::cli::readNoonRequest(e)->request;
}

// meridex noon --lat "41 30 N" --lon "28 W" --date 2026-06-21 --course 180
// --speed 12 --height 3, computed (not printed); with_sight: --hs "71 40"
// --time 2026-06-21T13:48:00Z in place of --date.
void BM_NoonDay(benchmark::State& state) {
  const meridex::NoonRequest r = request(state.range(0) != 0);
  for (auto _ : state) {
    meridex::NoonResult result = meridex::workNoon(r);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_NoonDay)->Arg(0)->Arg(1)->ArgName("with_sight")->Unit(benchmark::kMillisecond);

// One latitude from Ho and the body's place (the ex-meridian sight of
// tests/nav/noon_test.cpp).
void BM_MeridianLatitude(benchmark::State& state) {
  for (auto _ : state) {
    meridex::MeridianLatitude m =
        meridex::meridianLatitude(51.788832, 80.077112, -9.0093, {28.666667, -87.166667}, meridex::Transit::upper);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_MeridianLatitude);

// meridex polaris --hs "50 17.7" --height 3 --time 2026-12-24T23:10:00Z
// --lat "49 41 N" --lon "6 17 W", computed.
void BM_PolarisLatitude(benchmark::State& state) {
  meridex::cli::NoonEntry e;
  e.hs = "50 17.7";
  e.height = "3";
  e.time = "2026-12-24T23:10:00Z";
  e.lat = "49 41 N";
  e.lon = "6 17 W";
  const meridex::PolarisRequest r = *meridex::cli::readPolarisRequest(e);
  for (auto _ : state) {
    meridex::PolarisResult result = meridex::workPolaris(r);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_PolarisLatitude)->Unit(benchmark::kMicrosecond);

}  // namespace
