#include "nav/accuracy/Accuracy.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "nav/sight/AgetonSolution.h"
#include "nav/sight/HorizonPosition.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"

namespace meridex {

namespace {

constexpr double largestLatitude = 70;
constexpr double lowestAltitude = 5;
constexpr double highestAltitude = 80;
// Errors above this many minutes of arc count as misses.
constexpr double missAbove = 0.5;
// The fixed point of the sum of squares: 2^40 units a square minute. The
// square of the largest error (10800', an azimuth 180 degrees off) is then
// below 2^67, and ten million of them below 2^91.
constexpr double squareUnits = 0x1.0p40;

double toRadians(double degrees) { return degrees / degreesPerRadian; }
double toDegrees(double radians) { return radians * degreesPerRadian; }
double clampUnit(double x) { return std::max(-1.0, std::min(1.0, x)); }

// A uniform number in [0, 1) from the top 53 bits of the generator.
double uniform(std::mt19937_64& generator) {
  return static_cast<double>(generator() >> 11) * 0x1.0p-53;
}

// The difference of two azimuths, brought within -180 to 180 degrees.
double azimuthDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

InterpolationSwitches switchesOf(int method) {
  return {method >= 1, method >= 2};
}

// Works one sample: the sight by the table three ways, and by trigonometry.
void workSample(SightSample& sample, const TableSettings& settings) {
  const Verification check = verifySight(sample.sight);
  for (int m = 0; m < methodCount; ++m) {
    const AgetonSolution a = solveAgeton(sample.sight, settings, switchesOf(m));
    const double hc = a.hcBelow ? -a.hc : a.hc;
    sample.k[m] = a.k;
    sample.hcError[m] = (hc - check.hc) * 60;
    sample.znError[m] = azimuthDifference(a.zn, check.zn) * 60;
  }
}

// The sight of a signed latitude and declination (north positive) and an
// LHA, all in degrees, each rounded to 0.1', with the true altitude and
// azimuth of the rounded sight.
SimulatedSight sightOf(double latitude, double declination, double lha) {
  SimulatedSight out;
  Sight& s = out.sight;
  s.lat = toTenthOfMinute(std::fabs(latitude));
  s.latName = latitude < 0 ? "S" : "N";
  s.dec = toTenthOfMinute(std::fabs(declination));
  s.decName = declination < 0 ? "S" : "N";
  double h = toTenthOfMinute(lha);
  if (h >= 360) h -= 360;
  const HourAngles hours = hourAnglesFromLha(h);
  s.localHourAngle = hours.localHourAngle;
  s.t = hours.t;
  s.tName = hours.tName;

  const HorizonPosition truth =
      horizonPosition(s.latName == "S" ? -s.lat : s.lat, s.decName == "S" ? -s.dec : s.dec, s.localHourAngle);
  out.altitude = truth.hc;
  out.azimuth = truth.zn;
  return out;
}

// The generator of one block.
std::mt19937_64 blockGenerator(std::uint64_t seed, long block) {
  const auto b = static_cast<std::uint64_t>(block);
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
  return std::mt19937_64(sequence);
}

// The statistics one thread gathers.
struct Gathered {
  std::array<ErrorHistogram, methodCount> hc;
  std::array<ErrorHistogram, methodCount> zn;
  ErrorMap worstHc;
  Gathered() {
    for (auto& cells : worstHc) cells.fill(-1);
  }
  void add(const SightSample& s) {
    const int x = std::clamp(static_cast<int>(s.sight.t / 2), 0, mapCells - 1);
    for (int m = 0; m < methodCount; ++m) {
      hc[m].add(s.hcError[m]);
      zn[m].add(s.znError[m]);
      const int y = std::clamp(static_cast<int>(s.k[m] / 2), 0, mapCells - 1);
      double& cell = worstHc[m][static_cast<std::size_t>(y * mapCells + x)];
      cell = std::max(cell, std::fabs(s.hcError[m]));
    }
  }
  void merge(const Gathered& other) {
    for (int m = 0; m < methodCount; ++m) {
      hc[m].merge(other.hc[m]);
      zn[m].merge(other.zn[m]);
      for (std::size_t i = 0; i < worstHc[m].size(); ++i) {
        worstHc[m][i] = std::max(worstHc[m][i], other.worstHc[m][i]);
      }
    }
  }
};

}  // namespace

const char* methodName(int method) {
  switch (method) {
    case 0: return "standard table";
    case 1: return "B(R) interpolated";
    default: return "B(R) and B(Hc) interpolated";
  }
}

double toTenthOfMinute(double degrees) { return std::round(degrees * 600) / 600; }

ErrorHistogram::ErrorHistogram() : counts_(static_cast<std::size_t>(fineBins + coarseBins), 0) {}

// The bin of |error|: fine bins from 0', coarse bins from 50', the last
// bin for everything beyond (and for a NaN).
void ErrorHistogram::add(double errorMinutes) {
  const double e = std::fabs(errorMinutes);
  const double fineTop = fineBins * fineBinMinutes;
  std::size_t bin = counts_.size() - 1;
  if (e < fineTop) {
    bin = static_cast<std::size_t>(e / fineBinMinutes);
  } else if (e < fineTop + coarseBins * coarseBinMinutes) {
    bin = static_cast<std::size_t>(fineBins) + static_cast<std::size_t>((e - fineTop) / coarseBinMinutes);
  }
  ++counts_[std::min(bin, counts_.size() - 1)];
  ++count_;
  if (e > missAbove) ++over_;
  if (std::isfinite(e)) {
    sumSquares_ += static_cast<Wide>(std::min(e, 10800.0) * std::min(e, 10800.0) * squareUnits + 0.5);
    worst_ = std::max(worst_, e);
  }
}

void ErrorHistogram::merge(const ErrorHistogram& other) {
  for (std::size_t i = 0; i < counts_.size(); ++i) counts_[i] += other.counts_[i];
  count_ += other.count_;
  over_ += other.over_;
  sumSquares_ += other.sumSquares_;
  worst_ = std::max(worst_, other.worst_);
}

ErrorStats ErrorHistogram::stats() const {
  ErrorStats stats;
  stats.count = count_;
  if (count_ == 0) return stats;
  const double n = static_cast<double>(count_);
  stats.rms = std::sqrt(static_cast<double>(sumSquares_) / squareUnits / n);
  stats.shareOver = static_cast<double>(over_) / n;
  stats.worst = worst_;
  // Nearest rank: the smallest error with at least 99 % of them at or below.
  const auto rank = std::max<long>(1, static_cast<long>(std::ceil(0.99 * n)));
  long below = 0;
  std::size_t bin = 0;
  for (; bin < counts_.size(); ++bin) {
    below += counts_[bin];
    if (below >= rank) break;
  }
  const double fineTop = fineBins * fineBinMinutes;
  const double upperEdge = bin < static_cast<std::size_t>(fineBins)
                               ? static_cast<double>(bin + 1) * fineBinMinutes
                               : fineTop + static_cast<double>(bin + 1 - fineBins) * coarseBinMinutes;
  stats.p99 = std::min(upperEdge, worst_);
  return stats;
}

// Given:
//   published: latitude = asin(u0 sin 70), declination = asin(2 u2 - 1),
//   LHA = 360 u3; kept when the true altitude of the rounded sight is 5 to
//   80 degrees.
//   altitudeAzimuth: the declination and LHA follow from latitude,
//   altitude and azimuth by the cosine rule on the pole-zenith-body
//   triangle; a body east of the meridian (azimuth below 180) has an LHA
//   above 180.
// Notes:
//   After the rounding to 0.1' the altitude of an altitude-azimuth sight may
//   lie a fraction of a minute outside 5 to 80 degrees; it is kept.
std::optional<SimulatedSight> simulateSight(Sampling sampling, const std::array<double, 4>& u) {
  const double sign = u[1] < 0.5 ? 1 : -1;
  if (sampling == Sampling::published) {
    const double lat = toDegrees(std::asin(u[0] * std::sin(toRadians(largestLatitude))));
    const double dec = toDegrees(std::asin(clampUnit(2 * u[2] - 1)));
    SimulatedSight s = sightOf(sign * lat, dec, 360 * u[3]);
    if (s.altitude < lowestAltitude || s.altitude > highestAltitude) return std::nullopt;
    return s;
  }
  const double lat = largestLatitude * u[0];
  const double altitude = lowestAltitude + (highestAltitude - lowestAltitude) * u[2];
  const double azimuth = 360 * u[3];
  const double phi = toRadians(sign * lat);
  const double h = toRadians(altitude);
  const double zn = toRadians(azimuth);
  const double sinDec = clampUnit(std::sin(phi) * std::sin(h) + std::cos(phi) * std::cos(h) * std::cos(zn));
  const double dec = std::asin(sinDec);
  const double cosLha = clampUnit((std::sin(h) - std::sin(phi) * sinDec) / (std::cos(phi) * std::cos(dec)));
  double lha = toDegrees(std::acos(cosLha));
  if (std::sin(zn) > 0) lha = 360 - lha;
  return sightOf(sign * lat, toDegrees(dec), lha);
}

void workBlock(const AccuracyOptions& options, long block, std::vector<SightSample>& samples) {
  const long first = block * sightsPerBlock;
  const long count = std::clamp<long>(options.sights - first, 0, sightsPerBlock);
  samples.resize(static_cast<std::size_t>(count));
  std::mt19937_64 generator = blockGenerator(options.seed, block);
  for (SightSample& sample : samples) {
    for (;;) {
      std::array<double, 4> u;
      for (double& x : u) x = uniform(generator);
      const std::optional<SimulatedSight> s = simulateSight(options.sampling, u);
      if (!s) continue;
      sample.sight = s->sight;
      break;
    }
    workSample(sample, options.settings);
  }
}

AccuracyReport runAccuracy(const AccuracyOptions& options) {
  AccuracyReport report;
  report.options = options;
  const long n = std::max(0L, options.sights);
  const long blocks = (n + sightsPerBlock - 1) / sightsPerBlock;
  const long threads = std::clamp<long>(options.threads, 1, std::max(1L, blocks));

  // Each thread takes the next block not yet taken and gathers into its own
  // statistics; the histograms, sums and largest errors merge to the same
  // figures in any order.
  std::vector<Gathered> gathered(static_cast<std::size_t>(threads));
  std::atomic<long> next{0};
  auto work = [&](std::size_t t) {
    std::vector<SightSample> samples;
    for (long b = next++; b < blocks; b = next++) {
      workBlock(options, b, samples);
      for (const SightSample& s : samples) gathered[t].add(s);
    }
  };
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < gathered.size(); ++t) workers.emplace_back(work, t);
  work(0);
  for (std::thread& worker : workers) worker.join();
  for (std::size_t t = 1; t < gathered.size(); ++t) gathered[0].merge(gathered[t]);

  for (int m = 0; m < methodCount; ++m) {
    report.hc[m] = gathered[0].hc[m].stats();
    report.zn[m] = gathered[0].zn[m].stats();
  }
  report.worstHc = gathered[0].worstHc;
  return report;
}

}  // namespace meridex
