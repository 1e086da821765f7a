// How far Ageton's method with the table's logs lands from direct spherical
// trigonometry, over many random sights: the simulation and its statistics.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nav/sight/Sight.h"
#include "nav/table/TableSettings.h"

namespace meridex {

struct AccuracyOptions {
  long sights = 100000;
  std::uint64_t seed = 1;
  TableSettings settings;  // the table the method works with
};

// The three ways of working the table that the report compares.
inline constexpr int methodCount = 3;
// "standard table", "B(R) interpolated", "B(R) and B(Hc) interpolated"
const char* methodName(int method);

// Summary of errors in minutes of arc.
struct ErrorStats {
  double rms = 0;        // root mean square
  double shareOver = 0;  // share of sights with |error| above 0.5'
  double p99 = 0;        // 99th percentile of |error| (nearest rank)
  double worst = 0;      // largest |error|
};

// One simulated sight and its errors under each method (minutes of arc).
struct SightSample {
  Sight sight;
  std::array<double, methodCount> k{};        // K of the work form, degrees
  std::array<double, methodCount> hcError{};  // signed Hc (table) - Hc (trigonometry)
  std::array<double, methodCount> znError{};  // Zn (table) - Zn (trigonometry), within +-180 degrees
};

struct AccuracyReport {
  AccuracyOptions options;
  std::vector<SightSample> samples;
  std::array<ErrorStats, methodCount> hc{};
  std::array<ErrorStats, methodCount> zn{};
};

// A random sight and the true altitude and azimuth it was made from.
struct SimulatedSight {
  Sight sight;
  double altitude = 0;  // degrees, 5 to 80
  double azimuth = 0;   // true azimuth, degrees, 0 to 360
};

// A sight at latitude 0 to 70 degrees (named N or S), with a body at a true
// altitude of 5 to 80 degrees in any azimuth: its declination and LHA are
// those that give that altitude and azimuth.
//
// Given:
//   u   four numbers in [0, 1): latitude, its name (N below one half),
//       altitude and azimuth, each spread evenly over its range
SimulatedSight simulateSight(const std::array<double, 4>& u);

// Draws the sights from a std::mt19937_64 seeded with the seed (uniforms
// formed from the top 53 bits, so the sights are the same on every
// platform), works each by the table three ways and by direct trigonometry,
// and summarizes the errors. The same options give the same report.
AccuracyReport runAccuracy(const AccuracyOptions& options);

ErrorStats summarize(std::vector<double> errors);

}  // namespace meridex
