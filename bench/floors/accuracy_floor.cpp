// The floor of `meridex accuracy` on one processor: the published sampling
// (latitude density cos lat to 70 degrees, declination density cos dec, LHA
// uniform, altitudes 5 to 80 degrees kept, entries to 0.1'), Ageton's method
// by formula three ways (standard, B(R) and B(R) with B(Hc) interpolated)
// and direct trigonometry, the errors of Hc and Zn into fixed-bin
// histograms. A timing floor, not a program.
//
// Usage: accuracy_floor [SIGHTS]
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "FloorMath.h"

namespace {

using namespace floors;

struct Histogram {
  std::vector<std::uint32_t> bins = std::vector<std::uint32_t>(20800, 0);
  double sumSquares = 0, worst = 0;
  long n = 0, over = 0;
  void add(double e) {
    e = std::fabs(e);
    const std::size_t bin = e < 50 ? static_cast<std::size_t>(e / 0.005) : 10000 + static_cast<std::size_t>(e - 50);
    ++bins[std::min<std::size_t>(bin, bins.size() - 1)];
    sumSquares += e * e;
    worst = std::max(worst, e);
    over += e > 0.5;
    ++n;
  }
  double p99() const {
    long below = 0;
    const long rank = static_cast<long>(std::ceil(0.99 * static_cast<double>(n)));
    for (std::size_t b = 0; b < bins.size(); ++b) {
      below += bins[b];
      if (below >= rank) return b < 10000 ? (static_cast<double>(b) + 1) * 0.005 : 50 + static_cast<double>(b - 9999);
    }
    return worst;
  }
};

double tenth(double degrees) { return std::round(degrees * 600) / 600; }

}  // namespace

int main(int argc, char** argv) {
  const long sights = argc > 1 ? std::atol(argv[1]) : 100000;
  std::mt19937_64 generator(1);
  auto uniform = [&] { return static_cast<double>(generator() >> 11) * 0x1.0p-53; };
  std::array<Histogram, 3> hc, zn;
  const double sin70 = std::sin(70 * radiansPerDegree);
  for (long i = 0; i < sights;) {
    const double sign = uniform() < 0.5 ? 1 : -1;
    const double lat = sign * tenth(std::asin(uniform() * sin70) / radiansPerDegree);
    const double dec = tenth(std::asin(2 * uniform() - 1) / radiansPerDegree);
    const double lha = std::fmod(tenth(360 * uniform()), 360);
    double h = 0, z = 0;
    direct(lat, dec, lha, h, z);
    if (h < 5 || h > 80) continue;
    ++i;
    const bool west = lha < 180;
    const double t = west ? lha : 360 - lha;
    for (int m = 0; m < 3; ++m) {
      const Ageton s = solve(lat, dec, t, west, m);
      hc[static_cast<std::size_t>(m)].add((s.hc - h) * 60);
      double dz = std::fmod(s.zn - z + 540, 360) - 180;
      zn[static_cast<std::size_t>(m)].add(dz * 60);
    }
  }
  for (int m = 0; m < 3; ++m) {
    const Histogram& a = hc[static_cast<std::size_t>(m)];
    const Histogram& b = zn[static_cast<std::size_t>(m)];
    std::printf("%d Hc %.3f %.2f%% %.2f %.2f  Zn %.3f %.2f%% %.2f %.2f\n", m,
                std::sqrt(a.sumSquares / static_cast<double>(a.n)), 100.0 * static_cast<double>(a.over) / static_cast<double>(a.n),
                a.p99(), a.worst, std::sqrt(b.sumSquares / static_cast<double>(b.n)),
                100.0 * static_cast<double>(b.over) / static_cast<double>(b.n), b.p99(), b.worst);
  }
  return 0;
}
