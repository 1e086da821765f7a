// The time of a fix: the least squares from 4 and from 1,000 sights, by the
// table and by direct trigonometry, the vessel running between the sights;
// and `meridex fix` as a whole (the log read, each sight taken from the
// almanac, both fixes, the text) for logs of 4 and 1,000 lines.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "nav/almanac/Almanac.h"
#include "nav/almanac/Bodies.h"
#include "nav/fix/Fix.h"
#include "nav/time/Time.h"

namespace meridex {
namespace {

constexpr double rad = 3.14159265358979323846 / 180;

// Sights of bodies all round the horizon at 20 to 70 degrees, from the
// truth run along 065 at 12 knots, over the hour before the fix.
FixRequest runningRound(int count, ReductionMethod method) {
  const GeoPoint truth{41.5, -52.25};
  FixRequest q;
  q.method = method;
  q.course = 65;
  q.speedKnots = 12;
  q.fixTimeSeconds = 3600;
  q.drTimeSeconds = 0;
  q.dr = runAlong(truth, 220, 18);
  for (int i = 0; i < count; ++i) {
    const double t = 3600.0 * i / count;
    const GeoPoint there = runAlong(truth, q.course, -q.speedKnots * (3600 - t) / 3600);
    const double h = (20 + 50.0 * ((i * 7) % count) / count) * rad;
    const double z = 360.0 * i / count * rad + 0.3;
    const double d = pi / 2 - h;
    const double la = there.lat * rad;
    const double gpLat = std::asin(std::sin(la) * std::cos(d) + std::cos(la) * std::sin(d) * std::cos(z));
    const double gpLon = there.lon * rad + std::atan2(std::sin(z) * std::sin(d) * std::cos(la),
                                                      std::cos(d) - std::sin(la) * std::sin(gpLat));
    q.sights.push_back({t, h / rad, wrap360(-gpLon / rad), gpLat / rad});
  }
  return q;
}

void BM_Fix(benchmark::State& state) {
  const FixRequest q = runningRound(static_cast<int>(state.range(0)),
                                    state.range(1) == 0 ? ReductionMethod::table : ReductionMethod::direct);
  int iterations = 0;
  for (auto _ : state) {
    const FixResult f = computeFix(q);
    iterations = f.iterations;
    benchmark::DoNotOptimize(f.position);
  }
  state.counters["iterations"] = iterations;
  state.SetLabel(state.range(1) == 0 ? "table" : "direct");
}
BENCHMARK(BM_Fix)->Args({4, 0})->Args({4, 1})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// A log of stars at evening twilight over one hour, stopped, each line's Ho
// the true altitude from the position.
std::string twilightLog(int count) {
  const char* stars[] = {"Dubhe", "Regulus", "Rigel", "Hamal", "Capella", "Procyon", "Alphard", "Polaris"};
  std::string log;
  for (int i = 0; i < count; ++i) {
    const int second = 3600 * i / count;
    UtcInstant u = parseUtcTime("2026-03-20T21:40:00Z").utc;
    u = addSeconds(u, second);
    const std::string t = isoText(u, 0);
    const char* body = stars[i % 8];
    const BodyPosition b = bodyPosition(findBody(body).bodyIndex, timeScalesFor(u));
    const double lat = 41.5 * rad, lon = -52.25 * rad;
    const double ho = std::asin(std::sin(lat) * std::sin(b.dec * rad) +
                                std::cos(lat) * std::cos(b.dec * rad) * std::cos(lon + b.gha * rad)) /
                      rad;
    char line[160];
    std::snprintf(line, sizeof line, "--body %s --ho %.6f --time %s\n", body, ho, t.c_str());
    log += line;
  }
  return log;
}

void BM_FixCommand(benchmark::State& state) {
  const std::string log = twilightLog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(log);
    std::ostringstream out, err;
    const int status = cli::runSubcommand({"fix", "--lat", "41 25 N", "--lon", "52 20 W"}, in, out, err);
    if (status != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_FixCommand)->Arg(4)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meridex
