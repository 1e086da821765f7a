// The time of a day's sight plan: the almanac's tables of the Sun and
// Moon, the events of the day, the twilight lists with the Sun and Moon,
// the planets' magnitudes of the day, their best sets and lunars; a
// 30-day passage; and the almanac look-ups it is made of.
#include <benchmark/benchmark.h>

#include <vector>

#include "cli/Plan.h"
#include "nav/almanac/Almanac.h"
#include "nav/plan/AlmanacSky.h"

namespace {

meridex::cli::PlanRequest request(bool moving) {
  meridex::cli::PlanOptions o;
  o.lat = "41 30 N";
  o.lon = "70 40 W";
  o.date = "2026-12-24";
  if (moving) {
    o.course = "090";
    o.speed = "12";
  }
  return *meridex::cli::buildPlanRequest(o).value;
}

// meridex plan --lat "41 30 N" --lon "70 40 W" --date 2026-12-24, computed
// (not printed).
void BM_DayPlan(benchmark::State& state) {
  const meridex::cli::PlanRequest r = request(state.range(0) != 0);
  for (auto _ : state) {
    meridex::cli::PlanResult result = meridex::cli::computePlan(r);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_DayPlan)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond);

// A 30-day passage plan: meridex plan ... --date 2026-12-24 --days 30
// --course 090 --speed 12, computed (computePassage).
void BM_PassagePlan(benchmark::State& state) {
  meridex::cli::PlanOptions o;
  o.lat = "41 30 N";
  o.lon = "70 40 W";
  o.date = "2026-12-24";
  o.course = "090";
  o.speed = "12";
  o.days = "30";
  const meridex::cli::PlanRequest r = *meridex::cli::buildPlanRequest(o).value;
  for (auto _ : state) {
    std::vector<meridex::PlanResult> days = meridex::computePassage(r);
    benchmark::DoNotOptimize(days);
  }
}
BENCHMARK(BM_PassagePlan)->Unit(benchmark::kMillisecond);


// The bodies at one instant (--time).
void BM_BodiesAtAnInstant(benchmark::State& state) {
  meridex::cli::PlanOptions o;
  o.lat = "41 30 N";
  o.lon = "70 40 W";
  o.time = "2026-12-24T22:00:00Z";
  const meridex::cli::PlanRequest r = *meridex::cli::buildPlanRequest(o).value;
  for (auto _ : state) {
    meridex::cli::PlanResult result = meridex::cli::computePlan(r);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_BodiesAtAnInstant)->Unit(benchmark::kMillisecond);

// One place of the Sun or the Moon straight from the almanac.
void BM_AlmanacPlace(benchmark::State& state) {
  const meridex::Instant origin = meridex::Instant::at(meridex::parseUtcDate("2026-12-24").utc);
  const meridex::BodyKind kind = state.range(0) == 0 ? meridex::BodyKind::sun : meridex::BodyKind::moon;
  double s = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(meridex::almanacPlace(origin, kind, s));
    s += 61;
  }
}
BENCHMARK(BM_AlmanacPlace)->Arg(0)->Arg(1)->ArgName("moon")->Unit(benchmark::kMicrosecond);

// The time scales of one instant.
void BM_TimeScales(benchmark::State& state) {
  const meridex::UtcInstant origin = meridex::parseUtcDate("2026-12-24").utc;
  double s = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(meridex::timeScalesFor(meridex::addSeconds(origin, s)));
    s += 61;
  }
}
BENCHMARK(BM_TimeScales)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The almanac's work common to an instant (its scales and AlmanacInstant),
// which every row of the plan's tables and every list pays once.
void BM_AlmanacInstant(benchmark::State& state) {
  const meridex::Instant origin = meridex::Instant::at(meridex::parseUtcDate("2026-12-24").utc);
  double s = 0;
  for (auto _ : state) {
    const meridex::AlmanacInstant instant(origin.after(s).scales);
    benchmark::DoNotOptimize(instant.ghaAries());
    s += 61;
  }
}
BENCHMARK(BM_AlmanacInstant)->Unit(benchmark::kMicrosecond);


}  // namespace
