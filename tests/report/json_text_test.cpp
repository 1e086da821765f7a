// The one writer of a result's JSON tree: never a -0, at any depth.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "report/JsonText.h"

namespace meridex::report {
namespace {

TEST(JsonText, MinusZeroIsWrittenZeroAtAnyDepth) {
  const double minusZero = -0.0;
  ASSERT_TRUE(std::signbit(minusZero));
  const nlohmann::ordered_json tree = {
      {"dipMinutes", minusZero},
      {"corrections", {{"icMinutes", minusZero}, {"ho", -12.5}}},
      {"lines", nlohmann::ordered_json::array({minusZero, 1.25, -0.001})},
      {"count", 0},
  };
  EXPECT_EQ(jsonText(tree, -1),
            R"({"dipMinutes":0.0,"corrections":{"icMinutes":0.0,"ho":-12.5},"lines":[0.0,1.25,-0.001],"count":0})");
}

}  // namespace
}  // namespace meridex::report
