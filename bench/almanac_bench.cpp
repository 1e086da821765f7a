// Almanac evaluations per second: one instant with all its bodies (the
// per-instant work and the 64 bodies and Aries), one body alone at an
// instant (the per-instant work included), the per-instant work alone, and
// one body of each kind on an instant already set up; and a day's pages.
#include <benchmark/benchmark.h>

#include "nav/almanac/Almanac.h"
#include "nav/almanac/DailyPage.h"

namespace meridex {
namespace {

// Instants a little apart, so no two evaluations are the same.
TimeScales scalesAt(std::int64_t step) {
  UtcInstant utc;
  utc.year = 2026;
  utc.month = 12;
  utc.day = 24;
  utc.hour = 15;
  return timeScalesFor(addSeconds(utc, static_cast<double>(step % 100000) * 37.0));
}

void AllBodiesAtOneInstant(benchmark::State& state) {
  std::int64_t step = 0;
  for (auto _ : state) {
    const AlmanacInstant almanac(scalesAt(step++));
    for (int index = 0; index < bodyCount; ++index) benchmark::DoNotOptimize(almanac.position(index));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("instants (each with 64 bodies and Aries)");
}
BENCHMARK(AllBodiesAtOneInstant);

void OneBodyAtAnInstant(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  std::int64_t step = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bodyPosition(index, scalesAt(step++)));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(bodyInfo(index).name));
}
BENCHMARK(OneBodyAtAnInstant)
    ->Arg(bodyIndexOf(BodyKind::sun))
    ->Arg(bodyIndexOf(BodyKind::moon))
    ->Arg(bodyIndexOf(BodyKind::jupiter))
    ->Arg(starIndex(18));

void InstantSetUp(benchmark::State& state) {
  std::int64_t step = 0;
  for (auto _ : state) benchmark::DoNotOptimize(AlmanacInstant(scalesAt(step++)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(InstantSetUp);

void BodyOnASetUpInstant(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  const AlmanacInstant almanac(scalesAt(0));
  for (auto _ : state) benchmark::DoNotOptimize(almanac.position(index));
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(bodyInfo(index).name));
}
BENCHMARK(BodyOnASetUpInstant)
    ->Arg(bodyIndexOf(BodyKind::sun))
    ->Arg(bodyIndexOf(BodyKind::moon))
    ->Arg(bodyIndexOf(BodyKind::venus))
    ->Arg(bodyIndexOf(BodyKind::saturn))
    ->Arg(starIndex(18));

void DailyPageOfADay(benchmark::State& state) {
  UtcInstant date;
  date.year = 2026;
  date.month = 1;
  date.day = 1;
  std::int64_t day = 0;
  for (auto _ : state) benchmark::DoNotOptimize(computeDailyPage(addSeconds(date, static_cast<double>(day++ % 365) * 86400.0)));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DailyPageOfADay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meridex
