// The daily pages' cost: one day's hours computed exactly and interpolated,
// the phenomena table of a day (from the almanac, and from the page), and `meridex almanac --date D --days N` as
// a whole (text written to memory), its wall time and the CPU time of all
// its threads. Run under `taskset -c 0` for one core: the subcommand takes
// its thread count from the affinity mask.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "nav/almanac/DailyPage.h"
#include "nav/plan/PhenomenaTable.h"

namespace meridex {
namespace {

UtcInstant dayOf2026(std::int64_t n) {
  UtcInstant date;
  date.year = 2026;
  date.month = 1;
  date.day = 1;
  return addCalendarSeconds(date, static_cast<double>(n % 365) * 86400.0);
}

void PageHoursOfADay(benchmark::State& state) {
  const PageMethod method = state.range(0) == 0 ? PageMethod::exact : PageMethod::interpolated;
  std::int64_t day = 0;
  for (auto _ : state) benchmark::DoNotOptimize(computeDailyPage(dayOf2026(day++), {}, method));
  state.SetLabel(method == PageMethod::exact ? "exact" : "interpolated");
}
BENCHMARK(PageHoursOfADay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PhenomenaTableOfADay(benchmark::State& state) {
  std::int64_t day = 0;
  for (auto _ : state) benchmark::DoNotOptimize(phenomenaTable(dayOf2026(day++)));
}
BENCHMARK(PhenomenaTableOfADay)->Unit(benchmark::kMillisecond);

// The same from a day's page, its places interpolated from the page's own.
void PhenomenaTableFromThePage(benchmark::State& state) {
  const DailyPage page = computeDailyPage(dayOf2026(0));
  for (auto _ : state) benchmark::DoNotOptimize(phenomenaTable(page));
}
BENCHMARK(PhenomenaTableFromThePage)->Unit(benchmark::kMillisecond);

// The subcommand: N days of pages from 2026-01-01, as text.
void AlmanacDays(benchmark::State& state) {
  const std::vector<std::string> args = {"almanac", "--date", "2026-01-01", "--days", std::to_string(state.range(0))};
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    benchmark::DoNotOptimize(cli::runSubcommand(args, in, out, err));
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AlmanacDays)->Arg(1)->Arg(3)->Arg(365)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meridex
