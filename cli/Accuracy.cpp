#include "cli/Accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>

#include "sight/AgetonSolution.h"
#include "sight/ObservationEntry.h"
#include "sight/Verification.h"

namespace meridex::cli {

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

std::string percent(double share) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", share * 100);
  return buffer;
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

std::string accuracyText(const AccuracyReport& report) {
  const AccuracyOptions& o = report.options;
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "Ageton's method against direct trigonometry: %ld random sights, seed %llu\n", o.sights,
                static_cast<unsigned long long>(o.seed));
  out += line;
  out += "latitudes 0\xC2\xB0 to 70\xC2\xB0 N and S, true altitudes 5\xC2\xB0 to 80\xC2\xB0, all azimuths\n";
  if (o.settings.maxDecimalPlaces == 0) {
    std::snprintf(line, sizeof line, "table: increment %g', published rounding\n",
                  o.settings.angleIncrementDegrees * 60);
  } else {
    std::snprintf(line, sizeof line, "table: increment %g', %g significant places, at most %g decimals\n",
                  o.settings.angleIncrementDegrees * 60, o.settings.significantPlaces,
                  o.settings.maxDecimalPlaces);
  }
  out += line;
  out += "\n";
  out += "errors in minutes of arc          Hc:  RMS  over 0.5'   99th   worst    Zn:  RMS  over 0.5'   99th   worst\n";
  for (int m = 0; m < methodCount; ++m) {
    const ErrorStats& h = report.hc[m];
    const ErrorStats& z = report.zn[m];
    std::snprintf(line, sizeof line, "%-32s %9.3f %9s %7.3f %7.2f %9.3f %9s %7.3f %7.2f\n", methodName(m),
                  h.rms, percent(h.shareOver).c_str(), h.p99, h.worst, z.rms, percent(z.shareOver).c_str(),
                  z.p99, z.worst);
    out += line;
  }
  return out;
}

std::string accuracySvg(const AccuracyReport& report) {
  // Cells of 2 by 2 degrees, 4 pixels each; three panels side by side.
  constexpr int cells = 90;
  constexpr int cellPixels = 4;
  constexpr int plot = cells * cellPixels;
  constexpr int left = 60, top = 70, gap = 70;
  constexpr int width = left + methodCount * (plot + gap);
  constexpr int height = top + plot + 120;
  // |Hc error| bands in minutes of arc and their colours.
  constexpr std::array<double, 6> bands{0.1, 0.25, 0.5, 1, 2, 5};
  const std::array<const char*, 7> colours{"#1a9850", "#91cf60", "#d9ef8b", "#fee08b",
                                           "#fc8d59", "#d73027", "#67001f"};
  auto colourOf = [&](double e) {
    std::size_t i = 0;
    while (i < bands.size() && e > bands[i]) ++i;
    return colours[i];
  };

  std::string svg;
  char buffer[512];
  std::snprintf(buffer, sizeof buffer,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                "viewBox=\"0 0 %d %d\" font-family=\"sans-serif\" font-size=\"12\">\n"
                "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n",
                width, height, width, height);
  svg += buffer;
  std::snprintf(buffer, sizeof buffer,
                "<text x=\"%d\" y=\"24\" font-size=\"16\">Largest |Hc error| of Ageton's method, by meridian "
                "angle t and K (%ld sights, seed %llu)</text>\n",
                left, report.options.sights, static_cast<unsigned long long>(report.options.seed));
  svg += buffer;

  for (int m = 0; m < methodCount; ++m) {
    std::vector<double> worst(cells * cells, -1);
    for (const SightSample& s : report.samples) {
      const int x = std::clamp(static_cast<int>(s.sight.t / 2), 0, cells - 1);
      const int y = std::clamp(static_cast<int>(s.k[m] / 2), 0, cells - 1);
      double& cell = worst[static_cast<std::size_t>(y * cells + x)];
      cell = std::max(cell, std::fabs(s.hcError[m]));
    }
    const int x0 = left + m * (plot + gap);
    std::snprintf(buffer, sizeof buffer,
                  "<g>\n<text x=\"%d\" y=\"%d\" font-size=\"14\">%s</text>\n"
                  "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#eeeeee\"/>\n",
                  x0, top - 12, methodName(m), x0, top, plot, plot);
    svg += buffer;
    for (int y = 0; y < cells; ++y) {
      for (int x = 0; x < cells; ++x) {
        const double e = worst[static_cast<std::size_t>(y * cells + x)];
        if (e < 0) continue;
        std::snprintf(buffer, sizeof buffer,
                      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n",
                      x0 + x * cellPixels, top + plot - (y + 1) * cellPixels, cellPixels, cellPixels,
                      colourOf(e));
        svg += buffer;
      }
    }
    // Axes every 30 degrees, and the dangerous 90 degrees dashed.
    for (int d = 0; d <= 180; d += 30) {
      const int px = x0 + d * plot / 180;
      const int py = top + plot - d * plot / 180;
      std::snprintf(buffer, sizeof buffer,
                    "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">%d\xC2\xB0</text>\n"
                    "<text x=\"%d\" y=\"%d\" text-anchor=\"end\">%d\xC2\xB0</text>\n",
                    px, top + plot + 16, d, x0 - 6, py + 4, d);
      svg += buffer;
    }
    std::snprintf(buffer, sizeof buffer,
                  "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\" stroke-dasharray=\"4 4\"/>\n"
                  "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" stroke=\"black\" stroke-dasharray=\"4 4\"/>\n"
                  "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"none\" stroke=\"black\"/>\n"
                  "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\">meridian angle t</text>\n"
                  "<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" transform=\"rotate(-90 %d %d)\">K</text>\n"
                  "</g>\n",
                  x0 + plot / 2, top, x0 + plot / 2, top + plot, x0, top + plot / 2, x0 + plot, top + plot / 2,
                  x0, top, plot, plot, x0 + plot / 2, top + plot + 34, x0 - 40, top + plot / 2, x0 - 40,
                  top + plot / 2);
    svg += buffer;
  }

  // The legend.
  const int ly = top + plot + 60;
  svg += "<g>\n";
  std::snprintf(buffer, sizeof buffer, "<text x=\"%d\" y=\"%d\">largest |Hc error| in the cell:</text>\n",
                left, ly + 14);
  svg += buffer;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    char label[48];
    if (i == 0) {
      std::snprintf(label, sizeof label, "up to %g'", bands[0]);
    } else if (i < bands.size()) {
      std::snprintf(label, sizeof label, "%g' to %g'", bands[i - 1], bands[i]);
    } else {
      std::snprintf(label, sizeof label, "above %g'", bands.back());
    }
    const int lx = left + 210 + static_cast<int>(i) * 120;
    std::snprintf(buffer, sizeof buffer,
                  "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"16\" fill=\"%s\"/>\n"
                  "<text x=\"%d\" y=\"%d\">%s</text>\n",
                  lx, ly, colours[i], lx + 22, ly + 13, label);
    svg += buffer;
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace meridex::cli
