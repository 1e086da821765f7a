// The plan's text: every line within 80 columns over plans of every kind
// (the day at mid latitudes, polar day and night, a white night, the date
// line, a moving DR, one instant), in UTF-8 and in ASCII; a long line
// carried on under its column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nav/plan/PlanDay.h"
#include "report/PlanReport.h"

namespace meridex::report {
namespace {

std::size_t columnsOf(const std::string& text) {
  std::size_t shown = 0;
  for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
  return shown;
}

PlanResult dayAt(const char* date, double lat, double lon, double course = 0, double speed = 0) {
  PlanRequest r;
  r.dateUtc = parseUtcDate(date).utc;
  r.date = date;
  r.zoneHours = zoneOfLongitude(lon);
  r.zoneShown = true;
  r.track = {lat, lon, course, speed};
  const PlanWindow w = planWindow(r.dateUtc, r.zoneHours, r.track);
  r.start = w.start;
  r.daySeconds = w.daySeconds;
  return computePlan(r);
}

PlanResult instantAt(const char* time, double lat, double lon) {
  PlanRequest r;
  r.atInstant = true;
  r.start = Instant::at(parseUtcTime(time).utc);
  r.track = {lat, lon, 0, 0};
  r.limits = {0, 90};
  return computePlan(r);
}

TEST(PlanReport, EveryLineFitsEightyColumns) {
  const std::vector<PlanResult> plans = {
      dayAt("2026-12-24", 41.5, -70.6667),     dayAt("2026-06-21", 78.2, 15.6),  dayAt("2026-12-21", 78.2, 15.6),
      dayAt("2026-06-21", 63.5, 10.4),         dayAt("2026-06-21", 10, -175),    dayAt("2030-09-23", 0, -28, 45, 12),
      dayAt("2026-03-20", -77.8, 166.7, 359, 60), instantAt("2026-12-24T22:00Z", 41.5, -70.6667),
  };
  for (const Charset charset : {Charset::utf8, Charset::ascii}) {
    for (const PlanResult& plan : plans) {
      for (const std::string& line : planLines(plan, Notation{charset})) {
        SCOPED_TRACE(line);
        EXPECT_LE(columnsOf(line), 80u);
        if (charset == Charset::ascii) {
          for (unsigned char c : line) EXPECT_LT(c, 0x80);
        }
      }
    }
  }
}

TEST(PlanReport, ALongLineIsCarriedOnUnderItsColumn) {
  struct Case {
    std::string line;
    std::size_t indent;
    std::vector<std::string> expected;
  };
  const std::string sets = "Best four:  Vega 27°34.6′ 061°, Zubenelgenubi 26°25.9′ 149°, Alphard 20°49.6′ 236°, "
                           "Dubhe 63°53.9′ 330°";
  const Case cases[] = {
      {"short", 4, {"short"}},
      {sets, 12,
       {"Best four:  Vega 27°34.6′ 061°, Zubenelgenubi 26°25.9′ 149°,",
        "            Alphard 20°49.6′ 236°, Dubhe 63°53.9′ 330°"}},
      // The label's own comma lies within the indent: the break is a space.
      {"Nautical twilight, morning  none: the Sun stays above 12° below the horizon all day", 28,
       {"Nautical twilight, morning  none: the Sun stays above 12° below the horizon all",
        "                            day"}},
      {std::string(90, 'x'), 2, {std::string(90, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(wrappedLine(c.line, c.indent), c.expected);
  }
}

// Zone time is the UT clock moved by the zone: within a leap second the
// zone's clock shows its second 60 too.
TEST(PlanReport, ZoneTimeWithinALeapSecond) {
  PlanResult plan = instantAt("2016-12-31T23:59:60.2Z", 30, -60);
  plan.request.zoneHours = 5.5;
  plan.request.zoneShown = true;
  EXPECT_EQ(planLines(plan).at(0), "Bodies at 2016-12-31 23:59:60 UT   05:29:60 ZD -5:30");
  plan.request.zoneHours = -5;
  EXPECT_EQ(planLines(plan).at(0), "Bodies at 2016-12-31 23:59:60 UT   18:59:60 ZD +5");
}

TEST(PlanReport, TheZoneDescription) {
  EXPECT_EQ(zoneDescriptionText(-5), "ZD +5");
  EXPECT_EQ(zoneDescriptionText(5.5), "ZD -5:30");
  EXPECT_EQ(zoneDescriptionText(0), "ZD 0");
  EXPECT_EQ(zoneDescriptionText(-12), "ZD +12");
}

}  // namespace
}  // namespace meridex::report
