// `meridex accuracy`: the simulated sights are those of their altitude and
// azimuth and spread as the sampling says, the summaries are the
// statistics of the sorted errors, and a seed gives the same figures on any
// number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Accuracy.h"
#include "cli/Cli.h"
#include "nav/sight/Verification.h"
#include "tests/support/CliRun.h"

namespace meridex::cli {
namespace {

using meridex::testing::CliRun;
using meridex::testing::runCli;
using meridex::testing::splitLines;

// Tolerance for angles that the direct trigonometry of the check and the
// simulation compute by different formulas: 1e-9 degrees, a few hundred
// ulps of the arcsine and arccosine chain (the check replaces a sine of 1
// by 0.9999999999, far from these altitudes).
constexpr double trigonometryTolerance = 1e-9;

// True when an angle in degrees is a whole number of tenths of a minute.
bool inTenthsOfMinute(double degrees) {
  const double tenths = degrees * 600;
  return std::fabs(tenths - std::round(tenths)) < 1e-6;
}

// The direct trigonometry of the check, worked on a simulated sight, gives
// back the altitude and azimuth reported with it, and every entered value
// is written to 0.1'. An altitude-azimuth sight lies within the rounding
// of its drawn altitude: each of latitude, declination and LHA moves it by
// at most 0.05', so at most 0.15' in all.
TEST(CliAccuracy, SimulatedSightsHaveTheirAltitudeAndAzimuth) {
  const std::array<std::array<double, 4>, 7> draws{{
      {0.0, 0.2, 0.0, 0.1},      // equator, lowest altitude, east
      {0.999, 0.7, 0.999, 0.6},  // 70 S, highest altitude, west
      {0.5, 0.1, 0.5, 0.25},     // due east
      {0.3, 0.9, 0.2, 0.75},     // due west
      {0.8, 0.4, 0.6, 0.01},     // near north
      {0.6, 0.6, 0.4, 0.49},     // near south, east side
      {0.2, 0.3, 0.9, 0.51},     // near south, west side
  }};
  for (Sampling sampling : {Sampling::altitudeAzimuth, Sampling::published}) {
    int kept = 0;
    for (const std::array<double, 4>& u : draws) {
      char name[160];
      std::snprintf(name, sizeof name, "%s u = %.17g %.17g %.17g %.17g",
                    sampling == Sampling::published ? "published" : "altaz", u[0], u[1], u[2], u[3]);
      SCOPED_TRACE(name);
      const std::optional<SimulatedSight> drawn = simulateSight(sampling, u);
      if (sampling == Sampling::altitudeAzimuth) {
        ASSERT_TRUE(drawn.has_value());
        EXPECT_NEAR(drawn->altitude, 5 + 75 * u[2], 0.15 / 60);
      }
      if (!drawn) continue;
      ++kept;
      const SimulatedSight& s = *drawn;
      EXPECT_EQ(s.sight.latName, u[1] < 0.5 ? "N" : "S");
      EXPECT_GE(s.sight.lat, 0);
      EXPECT_LE(s.sight.lat, 70);
      EXPECT_TRUE(inTenthsOfMinute(s.sight.lat) && inTenthsOfMinute(s.sight.dec) &&
                  inTenthsOfMinute(s.sight.localHourAngle))
          << s.sight.lat << " " << s.sight.dec << " " << s.sight.localHourAngle;
      if (sampling == Sampling::published) {
        EXPECT_GE(s.altitude, 5);
        EXPECT_LE(s.altitude, 80);
      }
      // t is the meridian angle of the LHA, named by its side.
      EXPECT_EQ(s.sight.tName, s.sight.localHourAngle > 180 ? "E" : "W");
      const Verification v = verifySight(s.sight);
      EXPECT_NEAR(v.hc, s.altitude, trigonometryTolerance) << "want " << s.altitude << " got " << v.hc;
      const double dz = std::fmod(v.zn - s.azimuth + 540, 360) - 180;
      EXPECT_NEAR(dz, 0, 1e-7) << "want Zn " << s.azimuth << " got " << v.zn;
    }
    EXPECT_GT(kept, 0);
  }
}

// The published sampling against points drawn evenly on the sphere by
// other means: a direction is three normal deviates scaled to length one
// (its z is the sine of its latitude), the observer kept below 70 degrees
// of latitude, the body's altitude from the dot product of the two
// directions, the pair kept at altitudes 5 to 80 degrees. The shares of
// low latitudes, low declinations and low altitudes among the sights kept
// agree; tolerance 0.03, five standard deviations of the difference of two
// shares of 20,000 sights each.
TEST(CliAccuracy, PublishedSamplingIsEvenOverTheEarthAndTheSky) {
  constexpr int wanted = 20000;
  constexpr double tolerance = 0.03;
  constexpr double degrees = 57.29577951308232;
  struct Shares {
    double lowLatitude = 0, lowDeclination = 0, lowAltitude = 0;
  };
  auto share = [](int count) { return static_cast<double>(count) / wanted; };

  std::mt19937_64 random(2016);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Shares simulated;
  {
    int lat = 0, dec = 0, alt = 0;
    for (int n = 0; n < wanted;) {
      const std::optional<SimulatedSight> s =
          simulateSight(Sampling::published, {unit(random), unit(random), unit(random), unit(random)});
      if (!s) continue;
      ++n;
      lat += s->sight.lat < 30;
      dec += s->sight.dec < 30;
      alt += s->altitude < 30;
    }
    simulated = {share(lat), share(dec), share(alt)};
  }
  Shares sphere;
  {
    std::normal_distribution<double> normal;
    auto direction = [&] {
      std::array<double, 3> v{normal(random), normal(random), normal(random)};
      const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      for (double& x : v) x /= length;
      return v;
    };
    int lat = 0, dec = 0, alt = 0;
    for (int n = 0; n < wanted;) {
      const std::array<double, 3> observer = direction();
      const std::array<double, 3> body = direction();
      const double latitude = std::asin(observer[2]) * degrees;
      if (std::fabs(latitude) > 70) continue;
      const double altitude =
          std::asin(observer[0] * body[0] + observer[1] * body[1] + observer[2] * body[2]) * degrees;
      if (altitude < 5 || altitude > 80) continue;
      ++n;
      lat += std::fabs(latitude) < 30;
      dec += std::fabs(std::asin(body[2]) * degrees) < 30;
      alt += altitude < 30;
    }
    sphere = {share(lat), share(dec), share(alt)};
  }
  EXPECT_NEAR(simulated.lowLatitude, sphere.lowLatitude, tolerance);
  EXPECT_NEAR(simulated.lowDeclination, sphere.lowDeclination, tolerance);
  EXPECT_NEAR(simulated.lowAltitude, sphere.lowAltitude, tolerance);
  // Drawn evenly in latitude instead, about 0.43 of the observers would be
  // below 30 degrees; on the sphere sin 30 / sin 70 = 0.53 before the
  // altitudes are chosen. The test tells the two apart.
  EXPECT_GT(sphere.lowLatitude, 0.43 + 2 * tolerance);
}

// The figures of a set of errors worked out from the sorted errors: RMS,
// the share above 0.5', the nearest-rank 99th percentile and the largest.
ErrorStats sortedStats(std::vector<double> errors) {
  ErrorStats stats;
  stats.count = static_cast<long>(errors.size());
  double sumSquares = 0;
  long over = 0;
  for (double& e : errors) {
    sumSquares += e * e;
    e = std::fabs(e);
    over += e > 0.5;
  }
  std::sort(errors.begin(), errors.end());
  const double n = static_cast<double>(errors.size());
  stats.rms = std::sqrt(sumSquares / n);
  stats.shareOver = static_cast<double>(over) / n;
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * n));
  stats.p99 = errors[std::max<std::size_t>(rank, 1) - 1];
  stats.worst = errors.back();
  return stats;
}

// The histogram's figures against those of the sorted errors: RMS to a
// relative 1e-9 (the fixed point of the squares is 2^-40 square minutes),
// the share and the largest exactly, the 99th percentile no lower than the
// sorted one and at most one bin above it (0.005' below 50', 1' above).
void expectStatsOf(const std::vector<double>& errors, const ErrorStats& got, const std::string& what) {
  const ErrorStats want = sortedStats(errors);
  const double bin = want.p99 < 50 ? ErrorHistogram::fineBinMinutes : ErrorHistogram::coarseBinMinutes;
  EXPECT_EQ(got.count, want.count) << what;
  EXPECT_NEAR(got.rms, want.rms, 1e-9 * want.rms + 1e-12) << what;
  EXPECT_EQ(got.shareOver, want.shareOver) << what;
  EXPECT_EQ(got.worst, want.worst) << what;
  EXPECT_GE(got.p99, want.p99) << what;
  EXPECT_LE(got.p99, want.p99 + bin) << what;
}

ErrorStats histogramStats(const std::vector<double>& errors) {
  ErrorHistogram h;
  for (double e : errors) h.add(e);
  return h.stats();
}

TEST(CliAccuracy, HistogramGivesTheFiguresOfTheSortedErrors) {
  // RMS sqrt((0.01 + 0.09 + 0.36 + 1 + 4) / 5); three of five above 0.5';
  // with five errors the 99th percentile is the largest (nearest rank 5).
  const std::vector<double> five{0.1, -0.3, 0.6, -1.0, 2.0};
  expectStatsOf(five, histogramStats(five), "five errors");
  EXPECT_NEAR(histogramStats(five).rms, std::sqrt(5.46 / 5), 1e-9);

  // 0.01 to 1.00: nearest rank 99 of 100 is 0.99; exactly 0.5 is not over.
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i / 100.0);
  expectStatsOf(hundred, histogramStats(hundred), "0.01 to 1.00");
  EXPECT_EQ(histogramStats(hundred).shareOver, 0.5);

  // Errors of every size, the large ones in the coarse bins, and the
  // errors of an azimuth near 180 degrees.
  std::mt19937_64 random(12);
  std::lognormal_distribution<double> spread(0.0, 2.5);
  std::vector<double> wide;
  for (int i = 0; i < 30000; ++i) wide.push_back((i % 2 ? 1 : -1) * std::min(spread(random), 10799.0));
  expectStatsOf(wide, histogramStats(wide), "errors of every size");

  // Split in two and merged, the figures are the same.
  ErrorHistogram first, second;
  for (std::size_t i = 0; i < wide.size(); ++i) (i % 3 ? first : second).add(wide[i]);
  second.merge(first);
  const ErrorStats merged = second.stats();
  const ErrorStats whole = histogramStats(wide);
  EXPECT_EQ(merged.rms, whole.rms);
  EXPECT_EQ(merged.p99, whole.p99);
  EXPECT_EQ(merged.worst, whole.worst);
}

// The report's figures are those of the errors of all its blocks' sights,
// worked out again from the sorted errors; interpolating B(R) changes only
// the sights where it moves a log, so the errors differ between methods
// somewhere.
TEST(CliAccuracy, ReportSummarizesEachMethodsErrors) {
  AccuracyOptions options;
  options.sights = 5000;  // a whole block and part of another
  options.seed = 7;
  const AccuracyReport r = runAccuracy(options);
  std::array<std::vector<double>, methodCount> hc, zn;
  bool differ = false;
  std::vector<SightSample> samples;
  long sights = 0;
  for (long b = 0; b * sightsPerBlock < options.sights; ++b) {
    workBlock(options, b, samples);
    sights += static_cast<long>(samples.size());
    for (const SightSample& s : samples) {
      for (int m = 0; m < methodCount; ++m) {
        hc[m].push_back(s.hcError[m]);
        zn[m].push_back(s.znError[m]);
      }
      differ = differ || s.hcError[0] != s.hcError[1];
    }
  }
  EXPECT_EQ(sights, options.sights);
  for (int m = 0; m < methodCount; ++m) {
    expectStatsOf(hc[m], r.hc[m], std::string("Hc, ") + methodName(m));
    expectStatsOf(zn[m], r.zn[m], std::string("Zn, ") + methodName(m));
  }
  EXPECT_TRUE(differ);
}

// The blocks draw from their own generators: one thread or many give the
// same figures to the bit, and the same picture.
TEST(CliAccuracy, FiguresDoNotDependOnTheThreadCount) {
  AccuracyOptions options;
  options.sights = 3 * sightsPerBlock + 100;
  options.seed = 42;
  options.threads = 1;
  const AccuracyReport one = runAccuracy(options);
  for (int threads : {2, 3, 8}) {
    options.threads = threads;
    const AccuracyReport many = runAccuracy(options);
    for (int m = 0; m < methodCount; ++m) {
      EXPECT_EQ(many.hc[m].rms, one.hc[m].rms) << threads << " threads, " << methodName(m);
      EXPECT_EQ(many.hc[m].p99, one.hc[m].p99) << threads << " threads, " << methodName(m);
      EXPECT_EQ(many.zn[m].rms, one.zn[m].rms) << threads << " threads, " << methodName(m);
      EXPECT_EQ(many.zn[m].worst, one.zn[m].worst) << threads << " threads, " << methodName(m);
    }
    EXPECT_TRUE(many.worstHc == one.worstHc) << threads << " threads";
    EXPECT_EQ(accuracyText(many), accuracyText(one));
  }
  // The command, on the processors it may use, prints the same report.
  const CliRun run = runCli({"accuracy", "--sights", std::to_string(options.sights), "--seed", "42"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, accuracyText(one));
  // Another seed draws other sights.
  EXPECT_NE(runCli({"accuracy", "--sights", std::to_string(options.sights), "--seed", "43"}).out, run.out);
}

// Every line of the report fits a terminal of 80 columns (each UTF-8
// character one column), under both samplings and wide settings.
TEST(CliAccuracy, ReportLinesFitEightyColumns) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"accuracy", "--sights", "300"},
        std::vector<std::string>{"accuracy", "--sights", "300", "--sampling", "altaz", "--increment", "0.013",
                                 "--places", "15,-5"}}) {
    const CliRun run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Hc error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Zn error"), std::string::npos) << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      std::size_t columns = 0;
      for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
      EXPECT_LE(columns, 80u) << line;
    }
  }
}

TEST(CliAccuracy, SvgPictureIsWritten) {
  const std::string path = ::testing::TempDir() + "cli_accuracy_test.svg";
  const CliRun run = runCli({"accuracy", "--sights", "500", "--svg", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream file(path);
  std::stringstream svg;
  svg << file.rdbuf();
  const std::string text = svg.str();
  EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_NE(text.find("</svg>\n"), std::string::npos);
  for (int m = 0; m < methodCount; ++m) EXPECT_NE(text.find(methodName(m)), std::string::npos);
  // The legend says what grey and the hatched band are, and what K is.
  EXPECT_NE(text.find("grey: no sight fell in the cell"), std::string::npos);
  EXPECT_NE(text.find("within 8\xC2\xB0 of 90\xC2\xB0"), std::string::npos);
  EXPECT_NE(text.find("K: the arc of the meridian"), std::string::npos);
  EXPECT_NE(text.find("fill=\"url(#band)\""), std::string::npos);
  std::remove(path.c_str());
}

TEST(CliAccuracy, ErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string expected;
  };
  const Case cases[] = {
      {{"accuracy", "--sights", "0"}, 2,
       "meridex accuracy: --sights: expected a whole number of sights, 1 to 10000000, got \"0\""},
      {{"accuracy", "--sights", "1.5"}, 2,
       "meridex accuracy: --sights: expected a whole number of sights, 1 to 10000000, got \"1.5\""},
      {{"accuracy", "--seed", "-1"}, 2,
       "meridex accuracy: --seed: expected a whole number 0 to 18446744073709551615, got \"-1\""},
      {{"accuracy", "--sampling", "uniform"}, 2,
       "meridex accuracy: --sampling: expected published or altaz, got \"uniform\""},
      {{"accuracy", "--sights", "10", "--svg", "/nonexistent/dir/a.svg"}, 1,
       "meridex accuracy: --svg: cannot write \"/nonexistent/dir/a.svg\": No such file or directory"},
      // A folder is refused with the reason.
      {{"accuracy", "--sights", "10", "--svg", "."}, 1,
       "meridex accuracy: --svg: cannot write \".\": names a folder, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const CliRun run = runCli(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.expected + "\n");
  }
}

}  // namespace
}  // namespace meridex::cli
