// The compass texts: the names of east and west, the ASCII notation, the
// widest swing table within 80 columns, and the words of the warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/CompassReport.h"
#include "report/Warnings.h"
#include "tests/support/CliRun.h"

namespace meridex::report {
namespace {

// The tests fill requests, results and warnings by hand, pass them to the report functions and
// compare the returned text with exact words or with the column limit. The derived figures come
// from compassCorrections, fitDeviation and deviationCard, so a change in that arithmetic can fail
// a test here too. The two notations are constants shared by the tests.
const Notation utf8{Charset::utf8};
const Notation ascii{Charset::ascii};

TEST(CompassReport, EastAndWestNames) {
  struct Case {
    double degrees;
    std::string utf8, ascii;
  };
  // The letter follows the rounded figure, not the raw sign: -0.04 rounds to 0.0 and gets no
  // letter, while -0.05 rounds to 0.1 and gets W.
  const Case cases[] = {
      {3.14, "3.1\u00b0E", "3.1E"}, {-14.46, "14.5\u00b0W", "14.5W"}, {0.04, "0.0\u00b0", "0.0"},
      {-0.04, "0.0\u00b0", "0.0"},  {-0.05, "0.1\u00b0W", "0.1W"},    {101.7, "101.7\u00b0E", "101.7E"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eastWestText(c.degrees, utf8), c.utf8) << c.degrees;
    EXPECT_EQ(eastWestText(c.degrees, ascii), c.ascii) << c.degrees;
  }
}

TEST(CompassReport, WidestSwingFitsEightyColumns) {
  // Rigil Kentaurus, the longest name, with the widest figures of each
  // column.
  SwingResult swing;
  SwingHeading h;
  h.line = 99999;
  h.compassHeading = 359.94;
  h.bodyIndex = starIndex(38);
  CompassCheckResult check;
  check.body.zn = 359.9;
  // The error is 359.9 - 180.1 = 179.8 east and the variation 179.9 west, so both need three
  // digits before the point.
  check.corrections = compassCorrections(359.9, 180.1, -179.9, VariationSource::given, 359.94);
  h.check = check;
  h.deviation = -89.9;
  h.residual = -88.8;
  swing.headings = {h, h};
  // The fit has its own five points, 72° apart, because the two headings above are too few for all
  // five coefficients.
  swing.fit = fitDeviation(std::vector<SwingPoint>{{0, 1}, {72, 2}, {144, 3}, {216, 4}, {288, 5}});
  swing.card = deviationCard(swing.fit.coefficients);
  for (const Notation& n : {utf8, ascii}) {
    for (const std::string& line : swingLines(swing, n)) EXPECT_LE(testing::textColumns(line), 80u) << line;
  }
  // Ties the index to the name: if star 38 became a shorter one, the width check above would still
  // pass but prove less.
  EXPECT_EQ(bodyInfo(starIndex(38)).name, "Rigil Kentaurus");
}

TEST(CompassReport, CheckInAscii) {
  CompassCheckRequest request;
  request.bodyIndex = bodyIndexOf(BodyKind::sun);
  request.time = {2026, 6, 21, 22, 0, 0, 0};
  request.position = {41.5, -70 - 40.0 / 60};
  CompassCheckResult result;
  result.body = {281.34, 23.35};
  // The error is 281.34 - 293 = -11.66, shown as 11.7W. Taking off the variation gives -11.66 +
  // 13.93 = 2.27, shown as 2.3E, and 45 + 2.27 gives the magnetic heading 047.3.
  result.corrections = compassCorrections(281.34, 293, -13.93, VariationSource::model, 45);
  const std::vector<std::string> lines = compassCheckLines(request, result, ascii);
  const std::vector<std::string> expected = {
      "Compass check: Sun at 2026-06-21T22:00:00Z",
      "Position           41 30.0'N 070 40.0'W",
      "Hc                 23 21.0'  true altitude of the centre",
      "Zn                 281.3     true azimuth",
      "Compass bearing    293.0",
      "Compass error      11.7W     Zn - compass bearing",
      "Variation          13.9W     WMM2025 at the position and date",
      "Deviation          2.3E      compass error - variation",
      "Compass heading    045.0",
      "Magnetic heading   047.3     compass heading + deviation",
  };
  EXPECT_EQ(lines, expected);
}

TEST(CompassReport, WarningWords) {
  struct Case {
    Warning warning;
    std::string code, message;
  };
  // The first figure is the field in nT, printed whole (1523.4 as 1523), or the number of
  // headings. The second counts the fitted coefficients and is left 0 for the magnetic warnings.
  const Case cases[] = {
      {{WarningCode::magneticBlackout, 1523.4, 0}, "magnetic-blackout",
       "the horizontal field is 1523 nT, in the magnetic model's blackout zone (below 2000 nT): the compass and "
       "the variation are unreliable"},
      {{WarningCode::magneticCaution, 4210, 0}, "magnetic-caution",
       "the horizontal field is 4210 nT, in the magnetic model's caution zone (below 6000 nT): the variation may "
       "be in error"},
      {{WarningCode::swingTooFewHeadings, 2, 1}, "swing-too-few-headings",
       "2 headings: the five coefficients A to E need 5 or more; 1 fitted (A)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(warningCodeName(c.warning.code), c.code);
    EXPECT_EQ(warningMessage(c.warning, utf8), c.message);
  }
}

}  // namespace
}  // namespace meridex::report
