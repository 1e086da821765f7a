// The one builder of a sight from its entered parts, and the normalisers of
// the core. Expected values are worked by hand from the rules of the entry:
// magnitudes |degrees + minutes / 60|, west longitude negative, LHA = GHA +
// lon brought back by one turn at most, t and its name from the LHA.
#include <gtest/gtest.h>

#include <string>

#include "nav/Angles.h"
#include "nav/sight/SightEntry.h"

namespace meridex {
namespace {

TEST(InterceptSight, HourAnglesFromGhaAndLongitude) {
  struct Case {
    const char* name;
    AngleDM gha;
    SignedAngle lon;
    double lha;
    double t;
    const char* tName;
    double lonSigned;
  };
  const Case cases[] = {
      {"GHA 10, lon 20 E", {10, 0}, {20, 0, "E"}, 30, 30, "W", 20},
      {"GHA 350, lon 20 E: one turn off", {350, 0}, {20, 0, "E"}, 10, 10, "W", 20},
      {"GHA 10, lon 20 W: one turn on", {10, 0}, {20, 0, "W"}, 350, 10, "E", -20},
      {"GHA 500, lon 20 E: one turn off", {500, 0}, {20, 0, "E"}, 160, 160, "W", 20},
      {"GHA 800: one turn only", {800, 0}, {0, 0, "E"}, 440, -80, "E", 0},
      {"a lower-case w is no west", {10, 0}, {20, 0, "w"}, 30, 30, "W", 20},
      {"LHA exactly 180 is west", {200, 0}, {20, 0, "W"}, 180, 180, "W", -20},
  };
  for (const Case& c : cases) {
    const Sight s = interceptSight({30, 33, "N"}, {15, 22, "N"}, {50, 0, "+"}, c.gha, c.lon);
    EXPECT_DOUBLE_EQ(s.localHourAngle, c.lha) << c.name;
    EXPECT_DOUBLE_EQ(s.t, c.t) << c.name;
    EXPECT_EQ(s.tName, c.tName) << c.name;
    EXPECT_DOUBLE_EQ(s.lon, c.lonSigned) << c.name;
  }
}

TEST(InterceptSight, MagnitudesAndTheSignOfHo) {
  // Negative numbers count by their magnitude; only the name "-" makes Ho
  // negative.
  const Sight s = interceptSight({-30, -30, "S"}, {15, 30, "N"}, {12, 30, "-"}, {110, 11}, {150, 44, "W"});
  EXPECT_DOUBLE_EQ(s.lat, 30.5);
  EXPECT_EQ(s.latName, "S");
  EXPECT_DOUBLE_EQ(s.dec, 15.5);
  EXPECT_DOUBLE_EQ(s.ho, -12.5);
  const Sight plus = interceptSight({30, 0, "N"}, {15, 0, "N"}, {12, 30, "x"}, {110, 0}, {150, 0, "W"});
  EXPECT_DOUBLE_EQ(plus.ho, 12.5);
}

TEST(MeridianAngleAndLhaSights, HourAngles) {
  const Sight east = meridianAngleSight({30, 0, "N"}, {15, 0, "N"}, {40, 33, "E"});
  EXPECT_DOUBLE_EQ(east.t, 40.55);
  EXPECT_DOUBLE_EQ(east.localHourAngle, 360 - 40.55);
  EXPECT_EQ(east.tName, "E");
  const Sight west = meridianAngleSight({30, 0, "N"}, {15, 0, "N"}, {40, 30, "W"});
  EXPECT_DOUBLE_EQ(west.localHourAngle, 40.5);
  const Sight fromLha = localHourAngleSight({30, 0, "N"}, {15, 0, "N"}, {319, 27});
  EXPECT_DOUBLE_EQ(fromLha.localHourAngle, 319.45);
  EXPECT_NEAR(fromLha.t, 40.55, 1e-12);
  EXPECT_EQ(fromLha.tName, "E");
}

TEST(Angles, Normalisers) {
  struct Case {
    double in, to360, to180;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{360, 0, 0}, Case{-90, 270, -90}, Case{540, 180, -180},
                        Case{725.5, 5.5, 5.5}, Case{-180, 180, -180}, Case{179.9, 179.9, 179.9}}) {
    EXPECT_NEAR(wrap360(c.in), c.to360, 1e-12) << c.in;
    EXPECT_NEAR(wrap180(c.in), c.to180, 1e-12) << c.in;
  }
  EXPECT_LT(wrap360(-1e-18), 360.0);
}

}  // namespace
}  // namespace meridex
