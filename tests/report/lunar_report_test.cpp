// The text and JSON of a lunar: every step a line within 80 columns, in
// either charset, ASCII in ASCII; each refusal one line of its own.
#include <gtest/gtest.h>

#include <string>

#include "nav/almanac/Bodies.h"
#include "nav/lunar/LunarDistance.h"
#include "report/LunarReport.h"
#include "tests/support/CliRun.h"

namespace meridex::report {
namespace {

// The Sun lunar of `meridex lunar --help`.
LunarRequest sunLunar() {
  LunarRequest r;
  r.bodyIndex = bodyIndexOf(BodyKind::sun);
  // Angles are in decimal degrees, so the minutes are divided by 60: 111°49.1' is about 111.818.
  // The index error below stays in minutes.
  r.distanceSextant = 111 + 49.1 / 60;
  r.moonLimb = LunarLimb::nearLimb;
  r.bodyLimb = LunarLimb::nearLimb;
  r.indexErrorMinutes = 1.2;
  r.heightMetres = 3;
  r.watch = parseUtcTime("2026-06-23T19:03:20Z").utc;
  // The watch is taken as 190 s fast: 19:03:20 less 3 min 10 s is 19:00:10.
  r.watchErrorSeconds = 190;
  r.dr = {35, -40};
  r.hsMoon = 25 + 33.3 / 60;
  r.hsBody = 33 + 22.2 / 60;
  return r;
}

TEST(LunarReport, StepsFitAndAsciiIsAscii) {
  const LunarRequest r = sunLunar();
  const LunarClearing c = clearLunar(r);
  ASSERT_EQ(c.status, LunarStatus::ok);
  for (const Charset charset : {Charset::utf8, Charset::ascii}) {
    const std::vector<std::string> lines = lunarLines(r, c, Notation{charset});
    // A lower bound on the count, so that the loop below cannot pass on an empty or cut-off
    // report.
    EXPECT_GE(lines.size(), 20u);
    for (const std::string& line : lines) {
      EXPECT_LE(testing::textColumns(line), 80u) << line;
      if (charset == Charset::ascii) {
        // The bytes are read as unsigned char, since a signed char above 0x7F would be negative
        // and pass the comparison.
        for (unsigned char ch : line) EXPECT_LT(ch, 0x80) << line;
      }
    }
  }
  // The remainder after the watch error given, and its longitude.
  const std::vector<std::string> lines = lunarLines(r, c, Notation{Charset::ascii});
  bool remainder = false;
  for (const std::string& line : lines) {
    // rfind with position 0 matches only at the start of the line. The flag stays false if no such
    // line is printed.
    if (line.rfind("Less the watch error given", 0) == 0) {
      remainder = line.find("+190.0 s") != std::string::npos && line.find("remainder +") != std::string::npos;
    }
  }
  EXPECT_TRUE(remainder);
  const nlohmann::ordered_json j = lunarJson(r, c, Notation{});
  // The remainder is the watch error found less the 190 s given: an error of 195.5 s would leave
  // 5.5 s. The tolerance is just over half a tenth of a second, which allows for rounding to
  // tenths.
  EXPECT_NEAR(j["remainderSeconds"].get<double>(), j["watchErrorSeconds"].get<double>() - 190, 0.051);
  // Only the length is compared, which holds the time to tenths of a second and a closing Z
  // without fixing the instant.
  EXPECT_EQ(j["ut"].get<std::string>().size(), std::string("2026-06-23T19:00:04.5Z").size());
}

TEST(LunarReport, EveryRefusalIsOneLineNamingAnOption) {
  // A default clearing is enough here, as the texts are checked for form and not for figures.
  const LunarClearing c;
  // The list is written out by hand, so a new status is checked only once it is added here.
  for (const LunarStatus s : {LunarStatus::notALunarBody, LunarStatus::limbNotForBody, LunarStatus::timeOutOfRange,
                              LunarStatus::tooClose, LunarStatus::tooFar, LunarStatus::moonBelowHorizon,
                              LunarStatus::bodyBelowHorizon, LunarStatus::altitudeAboveZenith, LunarStatus::altitudesDoNotFit,
                              LunarStatus::noSuchDistance}) {
    const std::string text = lunarStatusText(s, c, Notation{});
    EXPECT_EQ(text.rfind("--", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // The command's prefix takes 15 columns, which leaves 65 for the text itself.
    EXPECT_LE(testing::textColumns("meridex lunar: " + text), 80u) << text;
  }
  EXPECT_EQ(lunarStatusText(LunarStatus::ok, c, Notation{}), "");
}

}  // namespace
}  // namespace meridex::report
