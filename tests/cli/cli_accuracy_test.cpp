// `meridex accuracy`: the simulated sights are those of their altitude and
// azimuth, the summaries are the stated statistics, and a fixed seed gives
// the same figures on every run.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Accuracy.h"
#include "cli/Cli.h"
#include "nav/sight/Verification.h"

namespace meridex::cli {
namespace {

struct CliRun {
  int status = 0;
  std::string out;
  std::string err;
};

CliRun runCli(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  CliRun run;
  run.status = runSubcommand(args, in, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The direct trigonometry of the check, worked on a simulated sight, gives
// back the altitude and azimuth the sight was made from. Tolerance: 1e-9
// degrees, a few hundred ulps of the arcsine and arccosine chain (the check
// replaces a sine of 1 by 0.9999999999, far from these altitudes).
TEST(CliAccuracy, SimulatedSightsHaveTheirAltitudeAndAzimuth) {
  struct Case {
    std::array<double, 4> u;
  };
  const Case cases[] = {
      {{0.0, 0.2, 0.0, 0.1}},      // equator, lowest altitude, east
      {{0.999, 0.7, 0.999, 0.6}},  // 70 S, highest altitude, west
      {{0.5, 0.1, 0.5, 0.25}},     // due east
      {{0.3, 0.9, 0.2, 0.75}},     // due west
      {{0.8, 0.4, 0.6, 0.01}},     // near north
      {{0.6, 0.6, 0.4, 0.49}},     // near south, east side
      {{0.2, 0.3, 0.9, 0.51}},     // near south, west side
  };
  constexpr double tolerance = 1e-9;
  for (const Case& c : cases) {
    const SimulatedSight s = simulateSight(c.u);
    char name[128];
    std::snprintf(name, sizeof name, "u = %.17g %.17g %.17g %.17g", c.u[0], c.u[1], c.u[2], c.u[3]);
    SCOPED_TRACE(name);
    EXPECT_EQ(s.sight.latName, c.u[1] < 0.5 ? "N" : "S");
    EXPECT_GE(s.sight.lat, 0);
    EXPECT_LE(s.sight.lat, 70);
    EXPECT_GE(s.altitude, 5);
    EXPECT_LE(s.altitude, 80);
    // t is the meridian angle of the LHA, named by its side.
    EXPECT_EQ(s.sight.tName, s.sight.localHourAngle > 180 ? "E" : "W");
    const Verification v = verifySight(s.sight);
    EXPECT_NEAR(v.hc, s.altitude, tolerance) << "want " << s.altitude << " got " << v.hc;
    double dz = std::fmod(v.zn - s.azimuth + 540, 360) - 180;
    EXPECT_NEAR(dz, 0, 1e-7) << "want Zn " << s.azimuth << " got " << v.zn;
  }
}

TEST(CliAccuracy, SummaryOfASmallSetOfErrors) {
  // RMS sqrt((0.01 + 0.09 + 0.36 + 1 + 4) / 5); three of five above 0.5';
  // with five errors the 99th percentile is the largest (nearest rank 5).
  const ErrorStats s = summarize({0.1, -0.3, 0.6, -1.0, 2.0});
  EXPECT_DOUBLE_EQ(s.rms, std::sqrt(5.46 / 5));
  EXPECT_DOUBLE_EQ(s.shareOver, 0.6);
  EXPECT_DOUBLE_EQ(s.p99, 2.0);
  EXPECT_DOUBLE_EQ(s.worst, 2.0);

  // 0.01 to 1.00: nearest rank 99 of 100 is 0.99; exactly 0.5 is not over.
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i / 100.0);
  const ErrorStats h = summarize(hundred);
  EXPECT_DOUBLE_EQ(h.p99, 0.99);
  EXPECT_DOUBLE_EQ(h.worst, 1.0);
  EXPECT_DOUBLE_EQ(h.shareOver, 0.5);
}

TEST(CliAccuracy, FixedSeedGivesTheSameFiguresEveryRun) {
  const CliRun first = runCli({"accuracy", "--sights", "3000", "--seed", "42"});
  const CliRun second = runCli({"accuracy", "--sights", "3000", "--seed", "42"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find("3000 random sights, seed 42"), std::string::npos) << first.out;
  // Another seed draws other sights.
  EXPECT_NE(runCli({"accuracy", "--sights", "3000", "--seed", "43"}).out, first.out);

  // The figures are the report's, to the bit, on every run.
  AccuracyOptions options;
  options.sights = 3000;
  options.seed = 42;
  const AccuracyReport a = runAccuracy(options);
  const AccuracyReport b = runAccuracy(options);
  for (int m = 0; m < methodCount; ++m) {
    EXPECT_EQ(a.hc[m].rms, b.hc[m].rms) << methodName(m);
    EXPECT_EQ(a.hc[m].p99, b.hc[m].p99) << methodName(m);
    EXPECT_EQ(a.zn[m].worst, b.zn[m].worst) << methodName(m);
  }
  EXPECT_EQ(accuracyText(a), first.out);
}

// Each method's figures are those of its own errors, every sample worked
// by the table and by the check; interpolating B(R) changes only the sights
// where it moves a log, so the errors differ between methods somewhere.
TEST(CliAccuracy, ReportSummarizesEachMethodsErrors) {
  AccuracyOptions options;
  options.sights = 2000;
  options.seed = 7;
  const AccuracyReport r = runAccuracy(options);
  ASSERT_EQ(r.samples.size(), 2000u);
  for (int m = 0; m < methodCount; ++m) {
    std::vector<double> hc;
    for (const SightSample& s : r.samples) hc.push_back(s.hcError[m]);
    const ErrorStats want = summarize(hc);
    EXPECT_EQ(r.hc[m].rms, want.rms) << methodName(m);
    EXPECT_EQ(r.hc[m].worst, want.worst) << methodName(m);
    EXPECT_TRUE(std::isfinite(r.hc[m].worst) && std::isfinite(r.zn[m].worst)) << methodName(m);
  }
  bool differ = false;
  for (const SightSample& s : r.samples) differ = differ || s.hcError[0] != s.hcError[1];
  EXPECT_TRUE(differ);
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
      {{"accuracy", "--sights", "10", "--svg", "/nonexistent/dir/a.svg"}, 1,
       "meridex accuracy: --svg: cannot write \"/nonexistent/dir/a.svg\""},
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
