// The day a plan covers: the zone of a longitude, 15 degrees to the hour,
// either side of the date line, and the zone description of a zone.
#include <gtest/gtest.h>

#include <cmath>

#include "nav/plan/PlanDay.h"

namespace meridex {
namespace {

TEST(PlanWindow, TheZoneOfALongitude) {
  struct Case {
    double longitude;
    double zoneHours;
  };
  // A zone's meridian is a multiple of 15 degrees and the zone reaches 7.5
  // degrees either side of it; the two half zones at the date line are -12
  // (west longitudes) and +12 (east), and the meridian of 180 is +12.
  const Case cases[] = {
      {0, 0},       {7.4, 0},     {7.6, 1},      {-7.6, -1},     {-70.67, -5},  {-28, -2},
      {172.4, 11},  {172.6, 12},  {175, 12},     {179.99, 12},   {-172.4, -11}, {-172.6, -12},
      {-175, -12},  {-179.99, -12}, {180, 12},   {-180, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_EQ(zoneOfLongitude(c.longitude), c.zoneHours);
  }
}

TEST(PlanWindow, TheZoneDescriptionIsTheHoursFromZoneTimeToUt) {
  // 28 W keeps zone time 2 hours behind UT: ZD +2. East of Greenwich the
  // description is negative, and the zone of Greenwich is ZD 0, not -0.
  EXPECT_EQ(zoneDescriptionOf(zoneOfLongitude(-28)), 2);
  EXPECT_EQ(zoneDescriptionOf(zoneOfLongitude(135)), -9);
  EXPECT_FALSE(std::signbit(zoneDescriptionOf(0)));
}

}  // namespace
}  // namespace meridex
