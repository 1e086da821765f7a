// The table computations at the pace of a table page or a work form: the
// logs of every half-minute angle of a quadrant, and the three lookups of
// the logs those angles have.
#include <benchmark/benchmark.h>

#include <vector>

#include "nav/table/Lookups.h"

namespace meridex {
namespace {

constexpr int rowsPerDegree = 120;  // half minutes
// The + 1 takes in both ends of the quadrant: 90 * 120 steps have 10,801 end points.
constexpr int quadrantRows = 90 * rowsPerDegree + 1;  // 0° to 90°, 10,801 angles

std::vector<double> quadrantAngles() {
  std::vector<double> angles;
  angles.reserve(quadrantRows);
  for (int k = 0; k < quadrantRows; ++k) {
    // Whole degrees come from integer division and minutes from the remainder: k = 181 gives 61 *
    // 0.5 / 60 + 1, or 1° 30.5'. Working from k instead of adding a step each time keeps rounding
    // errors from piling up.
    angles.push_back((k % rowsPerDegree) * 0.5 / 60 + k / rowsPerDegree);
  }
  return angles;
}

// The logs are made with the same settings the lookups below use, so each lookup is asked for a
// log its own table yields.
std::vector<TableLogs> quadrantLogs() {
  std::vector<TableLogs> logs;
  logs.reserve(quadrantRows);
  for (double angle : quadrantAngles()) logs.push_back(computeTableLogs(angle, thirdEditionSettings));
  return logs;
}

void BM_ComputeTableLogsQuadrant(benchmark::State& state) {
  // Built before the timed loop, so only the log computation is measured.
  const std::vector<double> angles = quadrantAngles();
  for (auto _ : state) {
    for (double angle : angles) {
      // Keeps the result alive; without it the compiler could drop the call as unused.
      benchmark::DoNotOptimize(computeTableLogs(angle, thirdEditionSettings));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(angles.size()));
}
BENCHMARK(BM_ComputeTableLogsQuadrant);

void BM_TableAngleFromALog(benchmark::State& state) {
  const std::vector<TableLogs> logs = quadrantLogs();
  for (auto _ : state) {
    for (const TableLogs& l : logs) {
      benchmark::DoNotOptimize(tableAngleFromALog(l.aLog, thirdEditionSettings));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(logs.size()));
}
BENCHMARK(BM_TableAngleFromALog);

void BM_TableAngleFromBLog(benchmark::State& state) {
  const std::vector<TableLogs> logs = quadrantLogs();
  for (auto _ : state) {
    for (const TableLogs& l : logs) {
      benchmark::DoNotOptimize(tableAngleFromBLog(l.bLog, thirdEditionSettings));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(logs.size()));
}
BENCHMARK(BM_TableAngleFromBLog);

void BM_TableLogsFromALog(benchmark::State& state) {
  // The same A logs in the same order as BM_TableAngleFromALog, so the two timings compare
  // directly.
  const std::vector<TableLogs> logs = quadrantLogs();
  for (auto _ : state) {
    for (const TableLogs& l : logs) {
      benchmark::DoNotOptimize(tableLogsFromALog(l.aLog, thirdEditionSettings));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(logs.size()));
}
BENCHMARK(BM_TableLogsFromALog);

}  // namespace
}  // namespace meridex
