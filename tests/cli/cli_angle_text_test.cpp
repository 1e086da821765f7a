// Angles as a navigator writes them on the command line: each accepted form
// with the degrees, minutes and name it gives, and each refused form with
// its message.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/AngleText.h"

namespace meridex::cli {
namespace {

const char* kindName(AngleKind kind) {
  switch (kind) {
    case AngleKind::latitude: return "latitude";
    case AngleKind::declination: return "declination";
    case AngleKind::longitude: return "longitude";
    case AngleKind::meridianAngle: return "meridian angle";
    case AngleKind::altitude: return "altitude";
    case AngleKind::hourAngle: return "hour angle";
  }
  return "?";
}

struct Accepted {
  const char* text;
  AngleKind kind;
  double degrees;
  double minutes;
  const char* name;
};

// The numbers are those written, so that |degrees + minutes / 60| gives the
// very double the console would from the same numbers typed at its prompts;
// they are compared exactly.
TEST(AngleText, WrittenFormsGiveTheirDegreesMinutesAndName) {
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
  };
  for (const Accepted& c : cases) {
    const AngleParse p = parseAngle(c.text, c.kind);
    ASSERT_TRUE(p.ok) << "\"" << c.text << "\" as " << kindName(c.kind) << ": " << p.error;
    EXPECT_EQ(p.angle.degrees, c.degrees) << "\"" << c.text << "\"";
    EXPECT_EQ(p.angle.minutes, c.minutes) << "\"" << c.text << "\"";
    EXPECT_EQ(p.angle.name, c.name) << "\"" << c.text << "\"";
  }
}

struct Refused {
  const char* text;
  AngleKind kind;
  const char* error;
};

TEST(AngleText, RefusedFormsSayWhatWasExpected) {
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
  };
  for (const Refused& c : cases) {
    const AngleParse p = parseAngle(c.text, c.kind);
    EXPECT_FALSE(p.ok) << "\"" << c.text << "\" as " << kindName(c.kind);
    EXPECT_EQ(p.error, c.error) << "\"" << c.text << "\" as " << kindName(c.kind);
  }
}

}  // namespace
}  // namespace meridex::cli
