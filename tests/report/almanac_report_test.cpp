// The almanac's text in the one notation: GHA and SHA as 53°08.1′, the
// declination named first (S 23°24.4′), SD and HP with the minute sign;
// in ASCII 53 08.1' and S 23 24.4', the page's units "deg" and "'"; every
// line within 80 columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "nav/almanac/Bodies.h"
#include "report/AlmanacReport.h"

namespace meridex::report {
namespace {

std::size_t columnsOf(const std::string& text) {
  std::size_t shown = 0;
  for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
  return shown;
}

TEST(AlmanacReport, TheInstantsLinesInEitherCharset) {
  const UtcInstant utc = parseUtcTime("2026-12-24T15:32:10Z").utc;
  const AlmanacInstant almanac(timeScalesFor(utc));
  const std::vector<int> sun = {findBody("Sun").bodyIndex};
  const BodyPosition p = almanac.position(sun[0]);
  struct Case {
    Charset charset;
    std::string gha, dec, sd;
  };
  // The expected texts from the position's degrees and minutes (neither
  // lies near a carry of the rounding at this instant).
  const int ghaDegrees = static_cast<int>(std::floor(p.gha));
  const double ghaMinutes = (p.gha - ghaDegrees) * 60;
  const int decDegrees = static_cast<int>(std::floor(-p.dec));
  const double decMinutes = (-p.dec - decDegrees) * 60;
  char ghaUtf8[32], ghaAscii[32], decUtf8[32], decAscii[32];
  std::snprintf(ghaUtf8, sizeof ghaUtf8, "%d°%04.1f′", ghaDegrees, ghaMinutes);
  std::snprintf(ghaAscii, sizeof ghaAscii, "%d %04.1f'", ghaDegrees, ghaMinutes);
  std::snprintf(decUtf8, sizeof decUtf8, "S %02d°%04.1f′", decDegrees, decMinutes);
  std::snprintf(decAscii, sizeof decAscii, "S %02d %04.1f'", decDegrees, decMinutes);
  const Case cases[] = {{Charset::utf8, ghaUtf8, decUtf8, "16.3′"}, {Charset::ascii, ghaAscii, decAscii, "16.3'"}};
  for (const Case& c : cases) {
    const std::vector<std::string> lines = instantLines(almanac, utc, sun, false, Notation{c.charset});
    ASSERT_EQ(lines.size(), 6u);
    const std::string& line = lines[5];
    SCOPED_TRACE(line);
    EXPECT_NE(line.find("  " + c.gha + "  " + c.dec + " "), std::string::npos);
    EXPECT_NE(line.find(c.sd), std::string::npos);
  }
}

TEST(AlmanacReport, TheDailyPageInAsciiWithinEightyColumns) {
  const DailyPage page = computeDailyPage(parseUtcDate("2026-12-24").utc);
  for (const bool decimal : {false, true}) {
    const std::vector<std::string> lines = dailyPageLines(page, decimal, Notation{Charset::ascii});
    for (const std::string& line : lines) {
      SCOPED_TRACE(line);
      EXPECT_LE(columnsOf(line), 80u);
      for (unsigned char c : line) EXPECT_LT(c, 0x80);
    }
    if (!decimal) {
      EXPECT_EQ(lines[6], "  h  deg    '   deg    ' deg    '   deg    ' deg    '   deg    ' deg    '");
    }
  }
}

}  // namespace
}  // namespace meridex::report
