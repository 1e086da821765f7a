// The JSON Lines of `meridex sight --file --json` are written straight into
// a buffer by the members the tree of `sight --json` is built from; their
// text must be the very text of that tree, for every kind of body, with and
// without the sextant's corrections, every limb and table setting, with
// and without the line's number.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "nav/almanac/Bodies.h"
#include "nav/sight/SextantSight.h"
#include "report/SightReport.h"

namespace meridex::testing {
namespace {

std::string treeText(const SextantSightRequest& request, const SextantSightResult& result, long lineNumber) {
  nlohmann::ordered_json tree = report::sightJson(request, result, {});
  if (lineNumber > 0) {
    nlohmann::ordered_json numbered = {{"line", lineNumber}};
    numbered.update(tree);
    tree = std::move(numbered);
  }
  return tree.dump();
}

std::string lineText(const SextantSightRequest& request, const SextantSightResult& result, long lineNumber) {
  std::string out = "left over ";  // the writer appends
  report::appendSightJsonLine(request, result, {}, out, lineNumber);
  return out.substr(10);
}

TEST(SightJsonLine, EqualsTheTreeTextOverRandomSights) {
  std::mt19937_64 random(20261225);
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  const double increments[] = {0.1, 0.25, 0.5, 1.0, 2.0};
  int worked = 0, corrected = 0, withWarnings = 0;
  for (int i = 0; i < 600; ++i) {
    SextantSightRequest request;
    do {
      request.bodyIndex = static_cast<int>(random() % bodyCount);
    } while (bodyInfo(request.bodyIndex).kind == BodyKind::aries);
    request.watch.year = 1901 + static_cast<int>(random() % 198);
    request.watch.month = 1 + static_cast<int>(random() % 12);
    request.watch.day = 1 + static_cast<int>(random() % 28);
    request.watch.hour = static_cast<int>(random() % 24);
    request.watch.minute = static_cast<int>(random() % 60);
    request.watch.second = random() % 2 ? 0.0 : uniform(0, 59.999);
    request.watchErrorSeconds = random() % 2 ? 0.0 : uniform(-60, 60);
    request.dr = {uniform(-70, 70), uniform(-180, 180)};
    if (random() % 4 != 0) {
      SextantSight s;
      s.hs = uniform(8, 80);
      s.limb = random() % 3 == 0 ? Limb::upper : random() % 2 ? Limb::lower : Limb::centre;
      s.horizon = random() % 5 == 0 ? Horizon::artificial : Horizon::natural;
      s.indexErrorMinutes = random() % 2 ? 0.0 : uniform(-3, 3);
      s.heightMetres = uniform(0, 20);
      s.temperatureCelsius = uniform(-20, 35);
      s.pressureMillibars = uniform(970, 1040);
      request.sextant = s;
    } else {
      request.ho = uniform(-0.5, 89.5);
    }
    request.table = withIncrementMinutes(request.table, increments[random() % 5]);
    request.table.interpolate.r = random() % 2 != 0;
    request.table.interpolate.hc = random() % 2 != 0;
    if (random() % 3 == 0) request.model = AlmanacModel::precise;
    SextantSightResult result = workSight(request);
    // Without the sextant, every other sight takes the DR's own altitude
    // (above the horizon): an intercept of nothing, no warning.
    if (!request.sextant && result.status == SextantSightStatus::ok && result.direct.hc > 1 && random() % 2) {
      request.ho = result.direct.hc;
      result = workSight(request);
    }
    if (result.status != SextantSightStatus::ok) continue;
    ++worked;
    corrected += request.sextant.has_value();
    withWarnings += !result.warnings.empty();
    const long lineNumber = random() % 2 ? 0 : 1 + static_cast<long>(random() % 100000);
    SCOPED_TRACE(i);
    EXPECT_EQ(lineText(request, result, lineNumber), treeText(request, result, lineNumber));
  }
  // The sample reaches what it means to: sights worked, both ways of giving
  // the altitude, sights with warnings and without.
  EXPECT_GT(worked, 250);
  EXPECT_GT(corrected, 100);
  EXPECT_LT(corrected, worked);
  EXPECT_GT(withWarnings, 0);
  EXPECT_LT(withWarnings, worked);
}

}  // namespace
}  // namespace meridex::testing
