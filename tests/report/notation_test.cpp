// The one notation of the subcommands' text.
#include "report/Notation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace meridex::report {
namespace {

// Holds the notation functions to exact strings in both character sets. In ASCII the degree sign
// becomes a blank inside an angle and is dropped after a bearing, and ' stands for ′. Rounding
// comes first: signs, names and carries follow from the rounded figure.
constexpr Notation utf8{Charset::utf8};
constexpr Notation ascii{Charset::ascii};

TEST(Notation, PositionsAsANavigatorWritesThem) {
  struct Case {
    double lat, lon;
    const char* utf8Text;
    const char* asciiText;
  };
  // 30.5/60 of a degree is 0.5083...: 30.5' rounds to the tenth it is.
  const Case cases[] = {
      {41 + 30.1 / 60, -(52 + 14.9 / 60), "41°30.1′N 052°14.9′W", "41 30.1'N 052 14.9'W"},
      {-(5 + 0.04 / 60), 7.5, "05°00.0′S 007°30.0′E", "05 00.0'S 007 30.0'E"},
      // 59.96' carries into the degrees.
      {10 + 59.96 / 60, 179.99999, "11°00.0′N 180°00.0′", "11 00.0'N 180 00.0'"},
      {-0.0001 / 60, -0.0, "00°00.0′ 000°00.0′", "00 00.0' 000 00.0'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(positionText({c.lat, c.lon}, utf8), c.utf8Text) << c.lat << " " << c.lon;
    EXPECT_EQ(positionText({c.lat, c.lon}, ascii), c.asciiText) << c.lat << " " << c.lon;
  }
}

TEST(Notation, DeclinationNameFirst) {
  EXPECT_EQ(declinationText(-(23 + 24.4 / 60), utf8), "S 23°24.4′");
  EXPECT_EQ(declinationText(7 + 2.0 / 60, ascii), "N 07 02.0'");
}

TEST(Notation, AnglesAndBearings) {
  EXPECT_EQ(angleText(30 + 33.4 / 60, utf8), "30°33.4′");
  // The sign must survive although the whole degrees are zero.
  EXPECT_EQ(angleText(-(0 + 50.0 / 60), utf8), "-0°50.0′");
  EXPECT_EQ(bearingText(39.04, utf8), "039.0°");
  EXPECT_EQ(bearingText(5, utf8, 0), "005°");
  // 359.97 rounds to 360.0, which is written as 000.0; below, -90 is brought into the circle as
  // 270.
  EXPECT_EQ(bearingText(359.97, utf8), "000.0°");
  EXPECT_EQ(bearingText(-90, ascii), "270.0");
}

TEST(Notation, MinutesAndNumbersNeverNegativeZeroNorCut) {
  EXPECT_EQ(signedMinutesText(1.5, utf8), "+1.5′");
  EXPECT_EQ(signedMinutesText(-3.0, ascii), "-3.0'");
  // -0.04 rounds to zero, so neither sign is written.
  EXPECT_EQ(signedMinutesText(-0.04, utf8), "0.0′");
  EXPECT_EQ(numberText(-0.0, 1), "0.0");
  EXPECT_EQ(numberText(-381.54, 1), "-381.5");
  EXPECT_EQ(numberText(123456789.0, 1), "123456789.0");
  EXPECT_EQ(numberText(std::numeric_limits<double>::quiet_NaN(), 1), "?");
  EXPECT_EQ(signedNumberText(std::numeric_limits<double>::infinity(), 1), "?");
}

TEST(Notation, ColumnsCountCharactersNotBytes) {
  EXPECT_EQ(columnsOf("41°30.1′N"), 9u);
  // The text has 8 characters in 11 bytes: two blanks fill it to 10, where a count of bytes would
  // add none.
  EXPECT_EQ(padRight("30°33.4′", 10), "30°33.4′  ");
  EXPECT_EQ(padLeft("-0.5", 6), "  -0.5");
  EXPECT_EQ(padRight("longer than it", 4), "longer than it");
}

}  // namespace
}  // namespace meridex::report
