// How far Ageton's method with the table's logs lands from direct spherical
// trigonometry, over many random sights: the simulation and its statistics,
// kept in memory that does not grow with the number of sights.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nav/sight/Sight.h"
#include "nav/table/TableSettings.h"

namespace meridex {

// How the random sights are drawn.
enum class Sampling {
  // Observers spread evenly over the Earth up to latitude 70 degrees N and
  // S (latitude density proportional to cos latitude), bodies evenly over
  // the celestial sphere (declination density proportional to cos
  // declination, LHA uniform), and only the sights whose true altitude is
  // 5 to 80 degrees kept: the sampling of the published study of the method
  // (Hirose, 2016).
  published,
  // Latitude uniform over 0 to 70 degrees, true altitude uniform over 5 to
  // 80 degrees, azimuth uniform: the declination and LHA follow.
  altitudeAzimuth,
};

struct AccuracyOptions {
  long sights = 100000;
  std::uint64_t seed = 1;
  Sampling sampling = Sampling::published;
  // Threads the blocks of sights are shared among; the figures are the
  // same for every count.
  int threads = 1;
  TableSettings settings;  // the table the method works with
};

// The three ways of working the table that the report compares.
inline constexpr int methodCount = 3;
// "standard table", "B(R) interpolated", "B(R) and B(Hc) interpolated"
const char* methodName(int method);

// Summary of errors in minutes of arc.
struct ErrorStats {
  long count = 0;        // errors summarized
  double rms = 0;        // root mean square
  double shareOver = 0;  // share of sights with |error| above 0.5'
  double p99 = 0;        // 99th percentile of |error| (nearest rank)
  double worst = 0;      // largest |error|
};

// The absolute errors of many sights in constant memory: counts in bins of
// 0.005' up to 50' and of 1' from there to 10850' (past the largest azimuth
// error of 180 degrees), the sum of the squares in fixed point (2^-40 square
// minutes, summed exactly in 128 bits, so that the sum does not depend on
// the order in which the errors come), the count over 0.5' and the largest.
class ErrorHistogram {
 public:
  static constexpr double fineBinMinutes = 0.005;
  static constexpr int fineBins = 10000;  // 0' to 50'
  static constexpr double coarseBinMinutes = 1;
  static constexpr int coarseBins = 10800;  // 50' to 10850'

  ErrorHistogram();
  // One signed error in minutes of arc (a NaN counts as the largest bin).
  void add(double errorMinutes);
  void merge(const ErrorHistogram& other);
  // The 99th percentile is the upper edge of the bin of the nearest-rank
  // error, but not above the largest error: at most one bin (0.005' below
  // 50') above the nearest-rank error of the sorted errors.
  ErrorStats stats() const;

 private:
  __extension__ typedef unsigned __int128 Wide;
  std::vector<std::uint32_t> counts_;
  long count_ = 0;
  long over_ = 0;
  Wide sumSquares_ = 0;
  double worst_ = 0;
};

// The largest |Hc error| of each method in 2-degree cells of the meridian
// angle t (0 to 180 degrees, across) and K (0 to 180 degrees, up): -1 where
// no sight fell.
inline constexpr int mapCells = 90;
using ErrorMap = std::array<std::array<double, mapCells * mapCells>, methodCount>;

struct AccuracyReport {
  AccuracyOptions options;
  std::array<ErrorStats, methodCount> hc{};
  std::array<ErrorStats, methodCount> zn{};
  ErrorMap worstHc{};
};

// One simulated sight and its errors under each method (minutes of arc).
struct SightSample {
  Sight sight;
  std::array<double, methodCount> k{};        // K of the work form, degrees
  std::array<double, methodCount> hcError{};  // signed Hc (table) - Hc (trigonometry)
  std::array<double, methodCount> znError{};  // Zn (table) - Zn (trigonometry), within +-180 degrees
};

// A random sight and the true altitude and azimuth it was made from.
struct SimulatedSight {
  Sight sight;
  double altitude = 0;  // degrees
  double azimuth = 0;   // true azimuth, degrees, 0 to 360
};

// Rounds an angle in degrees to the nearest tenth of a minute, as a
// navigator writes it.
double toTenthOfMinute(double degrees);

// A sight from four numbers in [0, 1), or none when the published sampling
// draws a body outside the altitudes kept. Latitude, declination and LHA
// are rounded to 0.1'; altitude and azimuth are those of the rounded sight.
//
// Given:
//   published:       u[0] latitude (as sin lat / sin 70), u[1] its name (N
//                    below one half), u[2] declination (as (sin dec + 1) / 2),
//                    u[3] LHA (as LHA / 360)
//   altitudeAzimuth: u[0] latitude (as lat / 70), u[1] its name, u[2] true
//                    altitude (as (h - 5) / 75), u[3] azimuth (as Zn / 360)
std::optional<SimulatedSight> simulateSight(Sampling sampling, const std::array<double, 4>& u);

// The sights are drawn in blocks of this many; block b draws from its own
// std::mt19937_64 seeded by std::seed_seq of the seed's and b's 32-bit
// halves, so that every block, and so every figure, is the same whichever
// thread works it.
inline constexpr long sightsPerBlock = 4096;

// The sights of one block (sightsPerBlock of them, fewer in the last
// block), each worked by the table three ways and by direct trigonometry.
void workBlock(const AccuracyOptions& options, long block, std::vector<SightSample>& samples);

// Works every block on options.threads threads and merges their statistics
// and maps. The same options give the same report for any thread count.
AccuracyReport runAccuracy(const AccuracyOptions& options);

}  // namespace meridex
