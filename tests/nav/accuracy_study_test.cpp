// The accuracy study pinned at a fixed seed: the figures of the README's
// table (one million sights at seed 1, the published sampling, the standard
// table) are what the study gives, and they lie near the published study's
// own (Hirose, 2016: Hc RMS 1.23', 14.6 % of sights over 0.5', worst 31.3';
// Zn RMS 2.76'), which drew other random sights.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "nav/accuracy/Accuracy.h"

namespace meridex {
namespace {

TEST(AccuracyStudy, OneMillionSightsAtSeedOneGiveTheReadmeFigures) {
  AccuracyOptions options;
  options.sights = 1000000;
  options.seed = 1;
  options.sampling = Sampling::published;
  options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const AccuracyReport report = runAccuracy(options);
  const ErrorStats& hc = report.hc[0];
  const ErrorStats& zn = report.zn[0];
  // The README's figures, to the places it prints (half a unit of the last).
  EXPECT_NEAR(hc.rms, 1.169, 0.0005);
  EXPECT_NEAR(hc.shareOver * 100, 13.93, 0.005);
  EXPECT_NEAR(hc.p99, 3.48, 0.005);
  EXPECT_NEAR(hc.worst, 30.14, 0.005);
  EXPECT_NEAR(zn.rms, 2.674, 0.0005);
  // Against the published study: within a tenth of its figures, what two
  // different draws of a million sights and the two ways of writing the
  // entries (0.1' here) leave between them.
  EXPECT_NEAR(hc.rms, 1.23, 0.123);
  EXPECT_NEAR(hc.shareOver * 100, 14.6, 1.46);
  EXPECT_NEAR(hc.worst, 31.3, 3.13);
  EXPECT_NEAR(zn.rms, 2.76, 0.276);
}

}  // namespace
}  // namespace meridex
