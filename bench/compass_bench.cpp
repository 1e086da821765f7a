// The cost of a compass check: the true azimuth of a body (the almanac at
// the instant and the direct formulas), the variation from the World
// Magnetic Model, an amplitude's search for the horizon crossings, and the
// deviation fit of a swing.
#include <benchmark/benchmark.h>

#include <vector>

#include "nav/almanac/Bodies.h"
#include "nav/compass/CompassCheck.h"
#include "nav/compass/Deviation.h"
#include "nav/magnetic/MagneticModel.h"
#include "nav/sight/HorizonPosition.h"

namespace {

using namespace meridex;

const GeoPoint position{41.5, -70.67};

// Zn and Hc of a body, each at its own instant (the almanac computed for
// each): what one `meridex compass --body B --time T` costs in the core.
void BM_AzimuthOfBody(benchmark::State& state) {
  const int body = static_cast<int>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    CompassCheckRequest r;
    r.bodyIndex = body;
    r.time = addSeconds({2026, 6, 21, 22, 0, 0, 0}, seconds);
    r.position = position;
    seconds += 1;
    benchmark::DoNotOptimize(checkCompass(r));
  }
  state.SetLabel(std::string(bodyInfo(body).name));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AzimuthOfBody)->Arg(bodyIndexOf(BodyKind::sun))->Arg(bodyIndexOf(BodyKind::moon))
    ->Arg(starIndex(49))->ArgName("body")->Unit(benchmark::kMicrosecond);

// The azimuth alone from a GHA and declination already had (the direct
// formulas): azimuths per second once the almanac is known.
void BM_AzimuthFromPlace(benchmark::State& state) {
  double lha = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(horizonPosition(position.lat, 23.4, lha));
    lha += 0.37;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AzimuthFromPlace);

// The variation from the WMM2025 (degree 12), at a new place each call.
void BM_MagneticVariation(benchmark::State& state) {
  double lon = -180;
  const UtcInstant t{2026, 6, 21, 22, 0, 0, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(magneticVariation({41.5, lon}, t));
    lon = lon > 179 ? -180 : lon + 0.7;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MagneticVariation);

// An amplitude of the Sun: both horizon crossings of the zone day.
void BM_AmplitudeOfSun(benchmark::State& state) {
  AmplitudeRequest r;
  r.bodyIndex = bodyIndexOf(BodyKind::sun);
  r.dayStart = {2026, 12, 24, 5, 0, 0, 0};
  r.position = position;
  r.bearing = 133;
  for (auto _ : state) benchmark::DoNotOptimize(amplitudeCheck(r));
}
BENCHMARK(BM_AmplitudeOfSun)->Unit(benchmark::kMillisecond);

// The least-squares fit of a swing of 24 headings and its card.
void BM_DeviationFit(benchmark::State& state) {
  std::vector<SwingPoint> points;
  for (int i = 0; i < 24; ++i) points.push_back({15.0 * i, 0.5 + 0.1 * (i % 5)});
  for (auto _ : state) {
    const DeviationFit fit = fitDeviation(points);
    benchmark::DoNotOptimize(deviationCard(fit.coefficients));
  }
}
BENCHMARK(BM_DeviationFit);

}  // namespace
