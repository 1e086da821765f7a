// The table setup's limits: the published table passes, each setting just
// beyond its limit and a value that is not a number are refused.
#include <gtest/gtest.h>

#include <limits>

#include "nav/table/TableSetup.h"

namespace meridex::testing {
namespace {

// Each row breaks at most one rule, so the status it expects can come only from that rule and not
// from the order in which validate checks them.
TEST(TableSetup, ValidateRefusesEachSettingBeyondItsLimits) {
  // Every ordered comparison with NaN is false, so a check written as "below the least or above
  // the greatest" would let it pass; the two NaN rows guard against that.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Starts from a fresh default setup on each call, so no change leaks into another row.
  auto with = [](auto change) {
    TableSetup s;
    change(s);
    return s;
  };
  struct Case {
    const char* name;
    TableSetup setup;
    TableSetupStatus expected;
  };
  // The increment is held in minutes and in degrees, which must agree: setting only the minutes to
  // 1 is refused as incrementOutOfRange, so the other increment rows go through
  // withIncrementMinutes.
  const Case cases[] = {
      {"the default", TableSetup{}, TableSetupStatus::ok},
      {"the published table", with([](TableSetup& s) { s.table = thirdEditionSettings; }), TableSetupStatus::ok},
      {"smallest increment", withIncrementMinutes({}, smallestAngleIncrementMinutes), TableSetupStatus::ok},
      {"largest increment", withIncrementMinutes({}, largestAngleIncrementMinutes), TableSetupStatus::ok},
      {"no increment", withIncrementMinutes({}, 0), TableSetupStatus::incrementOutOfRange},
      {"beyond a degree", withIncrementMinutes({}, 60.5), TableSetupStatus::incrementOutOfRange},
      {"increment NaN", withIncrementMinutes({}, nan), TableSetupStatus::incrementOutOfRange},
      {"minutes and degrees differ", with([](TableSetup& s) { s.angleIncrementMinutes = 1; }),
       TableSetupStatus::incrementOutOfRange},
      {"no significant place", with([](TableSetup& s) { s.table.significantPlaces = 0; }),
       TableSetupStatus::significantPlacesOutOfRange},
      {"16 significant places", with([](TableSetup& s) { s.table.significantPlaces = 16; }),
       TableSetupStatus::significantPlacesOutOfRange},
      {"8 decimal places", with([](TableSetup& s) { s.table.maxDecimalPlaces = 8; }),
       TableSetupStatus::decimalPlacesOutOfRange},
      {"decimal places NaN", with([&](TableSetup& s) { s.table.maxDecimalPlaces = nan; }),
       TableSetupStatus::decimalPlacesOutOfRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validate(c.setup), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace meridex::testing
