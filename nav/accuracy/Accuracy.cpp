#include "nav/accuracy/Accuracy.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

#include "nav/sight/AgetonSolution.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"

namespace meridex {

namespace {

constexpr double largestLatitude = 70;
constexpr double lowestAltitude = 5;
constexpr double highestAltitude = 80;
// Errors above this many minutes of arc count as misses.
constexpr double missAbove = 0.5;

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

}  // namespace

const char* methodName(int method) {
  switch (method) {
    case 0: return "standard table";
    case 1: return "B(R) interpolated";
    default: return "B(R) and B(Hc) interpolated";
  }
}

// Given:
//   u[0]  latitude, 0 to 70 degrees
//   u[1]  its name: N below one half, S from it
//   u[2]  true altitude, 5 to 80 degrees
//   u[3]  true azimuth, 0 to 360 degrees
// Notes:
//   The declination follows from the altitude and azimuth by the cosine
//   rule on the pole-zenith-body triangle, the LHA from the same triangle;
//   a body east of the meridian (azimuth below 180) has an LHA above 180.
SimulatedSight simulateSight(const std::array<double, 4>& u) {
  SimulatedSight out;
  const double lat = largestLatitude * u[0];
  const std::string latName = u[1] < 0.5 ? "N" : "S";
  out.altitude = lowestAltitude + (highestAltitude - lowestAltitude) * u[2];
  out.azimuth = 360 * u[3];

  const double phi = toRadians(latName == "S" ? -lat : lat);
  const double h = toRadians(out.altitude);
  const double zn = toRadians(out.azimuth);
  const double sinDec = clampUnit(std::sin(phi) * std::sin(h) + std::cos(phi) * std::cos(h) * std::cos(zn));
  const double dec = std::asin(sinDec);
  const double cosLha =
      clampUnit((std::sin(h) - std::sin(phi) * sinDec) / (std::cos(phi) * std::cos(dec)));
  double lha = toDegrees(std::acos(cosLha));
  if (std::sin(zn) > 0) lha = 360 - lha;

  Sight& s = out.sight;
  s.lat = lat;
  s.latName = latName;
  s.dec = std::fabs(toDegrees(dec));
  s.decName = dec < 0 ? "S" : "N";
  const HourAngles hours = hourAnglesFromLha(lha);
  s.localHourAngle = hours.localHourAngle;
  s.t = hours.t;
  s.tName = hours.tName;
  return out;
}

ErrorStats summarize(std::vector<double> errors) {
  ErrorStats stats;
  if (errors.empty()) return stats;
  double sumSquares = 0;
  long misses = 0;
  for (double& e : errors) {
    sumSquares += e * e;
    e = std::fabs(e);
    if (e > missAbove) ++misses;
  }
  const double n = static_cast<double>(errors.size());
  std::sort(errors.begin(), errors.end());
  stats.rms = std::sqrt(sumSquares / n);
  stats.shareOver = static_cast<double>(misses) / n;
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * n));
  stats.p99 = errors[std::max<std::size_t>(rank, 1) - 1];
  stats.worst = errors.back();
  return stats;
}

AccuracyReport runAccuracy(const AccuracyOptions& options) {
  AccuracyReport report;
  report.options = options;
  const std::size_t n = options.sights > 0 ? static_cast<std::size_t>(options.sights) : 0;

  // The sights are drawn in order from one generator; working them is
  // shared among threads, each sample written only by its own thread.
  std::mt19937_64 generator(options.seed);
  report.samples.resize(n);
  for (SightSample& sample : report.samples) {
    std::array<double, 4> u;
    for (double& x : u) x = uniform(generator);
    sample.sight = simulateSight(u).sight;
  }
  const std::size_t threads =
      std::max<std::size_t>(1, std::min<std::size_t>(std::thread::hardware_concurrency(), n / 1000 + 1));
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < threads; ++w) {
    workers.emplace_back([&, w] {
      for (std::size_t i = w; i < n; i += threads) workSample(report.samples[i], options.settings);
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (int m = 0; m < methodCount; ++m) {
    std::vector<double> hc, zn;
    hc.reserve(n);
    zn.reserve(n);
    for (const SightSample& sample : report.samples) {
      hc.push_back(sample.hcError[m]);
      zn.push_back(sample.znError[m]);
    }
    report.hc[m] = summarize(std::move(hc));
    report.zn[m] = summarize(std::move(zn));
  }
  return report;
}

}  // namespace meridex
