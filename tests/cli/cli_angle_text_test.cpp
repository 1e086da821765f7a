// Angles as a navigator writes them on the command line: each accepted form
// with the degrees, minutes and name it gives, and each refused form with
// its message.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/AngleText.h"
#include "report/Notation.h"

namespace meridex::cli {
namespace {

// Gives the word for an angle kind that failure messages print beside the text. The switch has no
// default, so a compiler that warns on unhandled enumerators points here when AngleKind grows.
const char* kindName(AngleKind kind) {
  switch (kind) {
    case AngleKind::latitude: return "latitude";
    case AngleKind::declination: return "declination";
    case AngleKind::longitude: return "longitude";
    case AngleKind::meridianAngle: return "meridian angle";
    case AngleKind::altitude: return "altitude";
    case AngleKind::hourAngle: return "hour angle";
  }
  // Reached only by a value that is none of the enumerators above; without it such a call would
  // run off the end of a function that must return a value, which is undefined behaviour.
  return "?";
}

// One written angle and what parseAngle must make of it. degrees and minutes are magnitudes, never
// negative: the side of zero goes into name alone, so "-30.55" as a latitude expects 30.55, 0 and
// "S".
struct Accepted {
  const char* text;
  // Decides what a sign means and which names are possible: a minus gives "W" for a longitude but
  // "E" for a meridian angle.
  AngleKind kind;
  double degrees;
  // Decimal degrees are not split, so "30.55N" expects 30.55 and 0, not 30 and 33. Seconds are
  // folded in here: 44' 15" gives 44 + 15/60 = 44.25.
  double minutes;
  // A letter for the named kinds, "+" or "-" for an altitude, and empty for an hour angle.
  const char* name;
};

// The numbers are those written, so that |degrees + minutes / 60| gives the
// very double the console would from the same numbers typed at its prompts;
// they are compared exactly.
TEST(AngleText, WrittenFormsGiveTheirDegreesMinutesAndName) {
  // Where a hex escape is followed by a digit the literal is cut in two, since the escape would
  // otherwise take the digit as part of itself; before "N", which is no hex digit, no cut is
  // needed. The rows with seconds use 30 and 15, whose minutes .5 and .25 are exact in binary, so
  // the exact comparison holds for them too.
  const Accepted cases[] = {
      {"30 33 N", AngleKind::latitude, 30, 33, "N"},
      {"30°33'N", AngleKind::latitude, 30, 33, "N"},
      {"30° 33' N", AngleKind::latitude, 30, 33, "N"},
      {"30 33.0 N", AngleKind::latitude, 30, 33, "N"},
      {"30 33\xE2\x80\xB2N", AngleKind::latitude, 30, 33, "N"},  // the prime as minute mark
      {"30.55N", AngleKind::latitude, 30.55, 0, "N"},
      {"30.55 s", AngleKind::latitude, 30.55, 0, "S"},
      {"N 30 33", AngleKind::latitude, 30, 33, "N"},
      {"s30°33.5'", AngleKind::latitude, 30, 33.5, "S"},
      {"-30.55", AngleKind::latitude, 30.55, 0, "S"},
      {"-30 33", AngleKind::latitude, 30, 33, "S"},
      {"+30 33", AngleKind::latitude, 30, 33, "N"},
      {"  0 00 N  ", AngleKind::declination, 0, 0, "N"},
      {"90 N", AngleKind::declination, 90, 0, "N"},
      {"15 22 S", AngleKind::declination, 15, 22, "S"},
      {"150 44 W", AngleKind::longitude, 150, 44, "W"},
      {"150°44'e", AngleKind::longitude, 150, 44, "E"},
      {"-150.73", AngleKind::longitude, 150.73, 0, "W"},
      {"180 E", AngleKind::longitude, 180, 0, "E"},
      {"40 33 E", AngleKind::meridianAngle, 40, 33, "E"},
      {"-40 33", AngleKind::meridianAngle, 40, 33, "E"},  // t below 0 is east
      {"40 33", AngleKind::altitude, 40, 33, "+"},
      {"-0 30", AngleKind::altitude, 0, 30, "-"},
      {"+50", AngleKind::altitude, 50, 0, "+"},
      {"110 11", AngleKind::hourAngle, 110, 11, ""},
      {"110°11.0'", AngleKind::hourAngle, 110, 11, ""},
      {"360", AngleKind::hourAngle, 360, 0, ""},
      {".5", AngleKind::hourAngle, 0.5, 0, ""},
      // Angles whose name means nothing need none: they take the name of "+".
      {"0", AngleKind::latitude, 0, 0, "N"},
      {"0 00", AngleKind::declination, 0, 0, "N"},
      {"0°00.0'", AngleKind::declination, 0, 0, "N"},
      {"0", AngleKind::meridianAngle, 0, 0, "W"},
      {"180", AngleKind::meridianAngle, 180, 0, "W"},
      {"0", AngleKind::longitude, 0, 0, "E"},
      {"180 00", AngleKind::longitude, 180, 0, "E"},
      // As meridex writes them (report/Notation.h), in UTF-8 and in ASCII.
      {"41°30.1′N", AngleKind::latitude, 41, 30.1, "N"},
      {"052°14.9′W", AngleKind::longitude, 52, 14.9, "W"},
      {"S 23°24.4′", AngleKind::declination, 23, 24.4, "S"},
      {"41 30.1'N", AngleKind::latitude, 41, 30.1, "N"},
      {"052 14.9'W", AngleKind::longitude, 52, 14.9, "W"},
      {"S 23 24.4'", AngleKind::declination, 23, 24.4, "S"},
      {"\xE2\x88\x92" "0°50.0′", AngleKind::altitude, 0, 50, "-"},  // the minus sign U+2212
      {"\xE2\x88\x92" "30.55", AngleKind::latitude, 30.55, 0, "S"},
      {"\xE2\x88\x92" "150 44", AngleKind::longitude, 150, 44, "W"},
      // Seconds with their mark, the double prime or '"'.
      {"30°33′30″N", AngleKind::latitude, 30, 33.5, "N"},
      {"30 33 30\" S", AngleKind::latitude, 30, 33.5, "S"},
      {"150°44'15\"W", AngleKind::longitude, 150, 44.25, "W"},
  };
  for (const Accepted& c : cases) {
    const Parsed<SignedAngle> p = parseAngle(c.text, c.kind);
    // Stops the test at a refused form, because the checks after it read through p, which then
    // holds no angle.
    ASSERT_TRUE(p) << "\"" << c.text << "\" as " << kindName(c.kind) << ": " << p.error;
    EXPECT_EQ(p->degrees, c.degrees) << "\"" << c.text << "\"";
    EXPECT_EQ(p->minutes, c.minutes) << "\"" << c.text << "\"";
    EXPECT_EQ(p->name, c.name) << "\"" << c.text << "\"";
  }
}

// A text that must be refused and the whole message expected. The message is compared in full, so
// a changed wording in the parser has to be changed in these rows as well.
struct Refused {
  const char* text;
  AngleKind kind;
  const char* error;
};

TEST(AngleText, RefusedFormsSayWhatWasExpected) {
  // Several rows mark the edge of a rule. "90 0.1 N" and "360 0.5" show that the range applies to
  // degrees and minutes together, not to the degrees alone. "0 01" and "179 59" sit one minute
  // from 0 and 180, where the name may be left out. "30 33 12 N" has a third number without the
  // seconds mark and so is no angle at all.
  const Refused cases[] = {
      {"", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got nothing"},
      {"abc", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got \"abc\""},
      {"30 33 12 N", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got \"30 33 12 N\""},
      {"3e1 N", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got \"3e1 N\""},
      {"30\xE2\x80\xB2" "33 N", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got \"30\xE2\x80\xB2" "33 N\""},
      {"30..5 N", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got \"30..5 N\""},
      {"30 33", AngleKind::latitude, "needs its name letter N or S (or a minus sign for S), got \"30 33\""},
      {"30 33 W", AngleKind::latitude, "the name letter must be N or S, got \"30 33 W\""},
      {"N 30 33 N", AngleKind::latitude, "give the name letter once, got \"N 30 33 N\""},
      {"-30 33 N", AngleKind::latitude, "give either a sign or a name letter, not both, got \"-30 33 N\""},
      {"30 60 N", AngleKind::latitude, "minutes must be below 60, got \"30 60 N\""},
      {"30.5 10 N", AngleKind::latitude, "degrees must be whole when minutes follow, got \"30.5 10 N\""},
      {"90 0.1 N", AngleKind::latitude, "must be 0° to 90°, got \"90 0.1 N\""},
      {"95 S", AngleKind::declination, "must be 0° to 90°, got \"95 S\""},
      {"150 44", AngleKind::longitude, "needs its name letter W or E (or a minus sign for W), got \"150 44\""},
      {"150 44 N", AngleKind::longitude, "the name letter must be W or E, got \"150 44 N\""},
      {"181 W", AngleKind::longitude, "must be 0° to 180°, got \"181 W\""},
      {"40 33", AngleKind::meridianAngle, "needs its name letter W or E (or a minus sign for E), got \"40 33\""},
      {"0 01", AngleKind::latitude, "needs its name letter N or S (or a minus sign for S), got \"0 01\""},
      {"179 59", AngleKind::meridianAngle,
       "needs its name letter W or E (or a minus sign for E), got \"179 59\""},
      {"180 30 E", AngleKind::meridianAngle, "must be 0° to 180°, got \"180 30 E\""},
      {"50 00 N", AngleKind::altitude, "takes no name letter, got \"50 00 N\""},
      {"-91", AngleKind::altitude, "must be -90° to 90°, got \"-91\""},
      {"110 11 W", AngleKind::hourAngle, "takes no name letter, got \"110 11 W\""},
      {"-10", AngleKind::hourAngle, "takes no sign (it runs westward from 0 to 360), got \"-10\""},
      {"360 0.5", AngleKind::hourAngle, "must be 0° to 360°, got \"360 0.5\""},
      {"30 33.5 12\" N", AngleKind::latitude, "minutes must be whole when seconds follow, got \"30 33.5 12\" N\""},
      {"30 33 60\" N", AngleKind::latitude, "seconds must be below 60, got \"30 33 60\" N\""},
      {"30\" N", AngleKind::latitude,
       "expected an angle such as 30 33 N, 30°33'N, 30 33.0 N, 30.55N or -30.55, got \"30\" N\""},
      {"\xE2\x88\x92" "30 33 N", AngleKind::latitude,
       "give either a sign or a name letter, not both, got \"\xE2\x88\x92" "30 33 N\""},
  };
  for (const Refused& c : cases) {
    const Parsed<SignedAngle> p = parseAngle(c.text, c.kind);
    // Nothing is read through p here, so the check need not stop the test and the remaining rows
    // still run.
    EXPECT_FALSE(p) << "\"" << c.text << "\" as " << kindName(c.kind);
    EXPECT_EQ(p.error, c.error) << "\"" << c.text << "\" as " << kindName(c.kind);
  }
}

// The signed degrees of a parsed angle: south, west, east of t and "-" below.
double signedDegrees(const Parsed<SignedAngle>& p) {
  // p must hold an angle; the caller asserts that first. 52 and 14.9 give 52.2483 before the sign.
  const double magnitude = p->degrees + p->minutes / 60;
  const std::string& n = p->name;
  // "W" is negative and "E" positive, the sign rule of longitude. The forms read back below
  // include no meridian angle, for which a minus means "E".
  return (n == "S" || n == "W" || n == "-") ? -magnitude : magnitude;
}

// Every form report/Notation.h writes, in both charsets, reads back to the
// same tenth of a minute: the value read lies within 0.05' of the angle
// written (and a hair more for the double arithmetic).
TEST(AngleText, EveryAngleMeridexWritesReadsBack) {
  using report::Charset;
  using report::Notation;
  // Chosen around the rounding to a tenth. 10° 59.96' must carry to 11° 00.0', as the parser
  // refuses 60 minutes; 89.9999 is 89° 59.994' and carries to 90°. The values stay within -90 to
  // 90 so that the multiples taken below stay in the range of their kinds.
  const double values[] = {0,     0.0001 / 60, 1.0 / 120,        0.5,    7.5,    23 + 24.44 / 60, 41 + 30.05 / 60,
                           59.999, 89.9999,    90,               -0.25,  -(5 + 0.04 / 60), -(52 + 14.9 / 60),
                           -89.97, 10 + 59.96 / 60};
  // In degrees, like the values compared. 41° 30.05' lies midway between two tenths, so its error
  // is the full 0.05' and needs the small allowance on top.
  const double tolerance = 0.05 / 60 + 1e-12;
  struct Form {
    std::string text;
    AngleKind kind;
    double value;
  };
  for (const Charset charset : {Charset::utf8, Charset::ascii}) {
    const Notation notation{charset};
    for (const double v : values) {
      const double lon = v * 2;                           // -180 to 180
      // An hour angle takes no sign, so negative values are counted back from 360: -0.25 gives
      // 359, and 90 gives 360, the highest accepted.
      const double hour = v < 0 ? 360 + v * 4 : v * 4;    // 0 to 360
      const Form forms[] = {
          {report::latitudeText(v, notation), AngleKind::latitude, v},
          {report::declinationText(v, notation), AngleKind::declination, v},
          {report::longitudeText(lon, notation), AngleKind::longitude, lon},
          {report::angleText(v, notation), AngleKind::altitude, v},
          {report::angleText(hour, notation, 3), AngleKind::hourAngle, hour},
      };
      for (const Form& f : forms) {
        const Parsed<SignedAngle> p = parseAngle(f.text, f.kind);
        ASSERT_TRUE(p) << "\"" << f.text << "\" as " << kindName(f.kind) << ": " << p.error;
        // A plain difference that does not wrap at the full circle: 89.9999 gives the hour angle
        // 359.9996, which rounds to 360° 00.0' and must read back as 360, not 0.
        EXPECT_NEAR(signedDegrees(p), f.value, tolerance) << "\"" << f.text << "\" as " << kindName(f.kind);
      }
    }
  }
}

}  // namespace
}  // namespace meridex::cli
