// One sight from the sextant, step by step: the altitude corrections alone,
// and the whole of `meridex sight` for one sight (almanac at the instant,
// corrections, the work form's solution, the printed lines) by body, since
// the ephemeris of the body is most of the cost.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/Sight.h"
#include "console/OffscreenConsole.h"
#include "nav/corrections/AltitudeCorrections.h"

namespace meridex {
namespace {

void BM_correctAltitude(benchmark::State& state) {
  SextantSight s;
  s.body = BodyKind::moon;
  s.limb = Limb::lower;
  s.hs = 27.75;
  s.indexErrorMinutes = 2.7;
  s.heightMetres = 3.5;
  s.hpMinutes = 57.9;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(correctAltitude(s));
  }
}
BENCHMARK(BM_correctAltitude);

// One sight of the body worked and printed as `meridex sight` prints it.
void workAndPrint(benchmark::State& state, const char* body) {
  cli::SightEntryOptions o;
  o.body = body;
  o.hs = "40 10";
  o.ie = "1.2";
  o.height = "3";
  o.time = "2026-12-24T15:32:10Z";
  o.lat = "30 33 N";
  o.lon = "150 44 W";
  const cli::Parsed<cli::SightRequest> build = cli::buildSightRequest(o, {});
  if (!build) {
    state.SkipWithError(build.error.c_str());
    return;
  }
  OffscreenConsole offscreen;
  for (auto _ : state) {
    const cli::Parsed<cli::SightWork> work = cli::workSight(*build);
    benchmark::DoNotOptimize(cli::sightLines(*work.value, offscreen));
  }
}

void BM_sightSirius(benchmark::State& state) { workAndPrint(state, "Sirius"); }
void BM_sightSun(benchmark::State& state) { workAndPrint(state, "Sun"); }
void BM_sightVenus(benchmark::State& state) { workAndPrint(state, "Venus"); }
void BM_sightJupiter(benchmark::State& state) { workAndPrint(state, "Jupiter"); }
void BM_sightMoon(benchmark::State& state) { workAndPrint(state, "Moon"); }
BENCHMARK(BM_sightSirius)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sightSun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sightVenus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sightJupiter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_sightMoon)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace meridex
