// The time of a fix: the least squares from 4 and from 1,000 sights, by the
// table and by direct trigonometry, the vessel running between the sights;
// and `meridex fix` as a whole (the log read, each sight taken from the
// almanac, both fixes, the text) for logs of 4 and 1,000 lines, and for a
// day's log under way with its legs and a current, of 20 and 1,000 sights.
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

// A day's log under way: the Sun and Venus from 13:00 to 20:00 UTC on 21
// June 2026, the course changed twice and the current with the second,
// each Ho the true altitude from the truth run along the same legs.
std::string dayLog(int count) {
  FixRequest track;
  track.course = 65;
  track.speedKnots = 12;
  track.setDegrees = 150;
  track.driftKnots = 1.5;
  const UtcInstant start = parseUtcTime("2026-06-21T13:00:00Z").utc;
  const double t0 = secondsSince2000(start);
  track.legs = {{t0 + 2 * 3600, 100, 12, 150, 1.5}, {t0 + 4.5 * 3600, 40, 9, 200, 0.8}};
  const GeoPoint truth{38.2, -71.9};
  std::string log;
  for (int i = 0; i < count; ++i) {
    if (i == count * 2 / 7) log += "--time 2026-06-21T15:00:00Z --course 100\n";
    if (i == count * 9 / 14) log += "--time 2026-06-21T17:30:00Z --course 040 --speed 9 --set 200 --drift 0.8\n";
    const double second = 600 + (7 * 3600.0 - 1200) * i / count;
    const UtcInstant u = addSeconds(start, second);
    const char* body = i % 2 == 0 ? "Sun" : "Venus";
    const BodyPosition b = bodyPosition(findBody(body).bodyIndex, timeScalesFor(u));
    const GeoPoint there = runOnTrack(track, truth, t0, t0 + second);
    const double lat = there.lat * rad, lon = there.lon * rad;
    const double ho = std::asin(std::sin(lat) * std::sin(b.dec * rad) +
                                std::cos(lat) * std::cos(b.dec * rad) * std::cos(lon + b.gha * rad)) /
                      rad;
    char line[160];
    std::snprintf(line, sizeof line, "--body %s --ho %.6f --time %s\n", body, ho, isoText(u, 0).c_str());
    log += line;
  }
  return log;
}

void BM_FixDayCommand(benchmark::State& state) {
  const std::string log = dayLog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::istringstream in(log);
    std::ostringstream out, err;
    const int status = cli::runSubcommand({"fix", "--lat", "38 5 N", "--lon", "72 2 W", "--dr-time",
                                           "2026-06-21T13:00:00Z", "--course", "65", "--speed", "12", "--set",
                                           "150", "--drift", "1.5"},
                                          in, out, err);
    if (status != 0) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_FixDayCommand)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace meridex
