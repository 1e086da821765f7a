// The sight from the assumed position of the inspection tables: the AP of
// published worked sights, and the intercept from the AP against the one
// from the DR by an independent reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "nav/Angles.h"
#include "nav/sight/AssumedPosition.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Verification.h"

namespace meridex::testing {
namespace {

double dm(double degrees, double minutes) { return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60; }

// Worked sights by the inspection tables (H.O. 229), as their authors give
// the AP, the LHA and the intercept. Tolerances: the AP's longitude is
// printed to 0.1' (0.06'); H.O. 229's Hc is tabulated and interpolated to
// 0.1' with a second difference left out, so its intercept and Hc agree
// with the direct formula to 0.3' and its Zn to 0.1 degree and a rounding.
TEST(AssumedPosition, PublishedInspectionTableSights) {
  struct Case {
    const char* source;
    GeoPoint dr;
    double gha, dec, ho;
    GeoPoint ap;
    double lha, hc, zn, towardMiles;
  };
  const Case cases[] = {
      // The DR is not given: any DR within half a degree of the AP whose
      // LHA rounds to 2 gives it.
      {"NavList, Robert Bernecky, Re: Pub 229, Dec 2017", {dm(44, 12), -dm(73, 25)}, dm(75, 18.7), dm(12, 12.7),
       dm(57, 40.0), {44, -dm(73, 18.7)}, 2, dm(58, 9.9), 183.7, -29.9},
      // The AP of the exercise's own DR; the author's intercept from it,
      // 40.9 NM away (the book's answer takes latitude 37 N).
      {"NavList, Sammy Chan, Practice problem (Howell, Practical Celestial Navigation, ex. 7 no. 5), Dec 1999",
       {dm(36, 20), dm(156, 16)}, dm(212, 41.7), dm(22, 41.3), dm(73, 53.0), {36, dm(156, 18.3)}, 9,
       dm(73, 53.0) + 40.9 / 60, 212.9, -40.9},
  };
  for (const Case& c : cases) {
    const AssumedPositionSight s = sightFromAssumedPosition(c.dr, c.gha, c.dec, c.ho);
    EXPECT_EQ(s.ap.lat, c.ap.lat) << c.source;
    EXPECT_NEAR(s.ap.lon, c.ap.lon, 0.06 / 60) << c.source << ": want " << c.ap.lon << " got " << s.ap.lon;
    EXPECT_EQ(s.lha, c.lha) << c.source;
    EXPECT_NEAR(s.hc, c.hc, 0.3 / 60) << c.source << ": Hc want " << c.hc * 60 << "' got " << s.hc * 60 << "'";
    EXPECT_NEAR(s.zn, c.zn, 0.15) << c.source;
    EXPECT_NEAR(s.towardMiles, c.towardMiles, 0.3) << c.source;
  }
}

// Over DRs in both hemispheres and on both sides of the meridian: the AP's
// latitude and LHA are whole and lie within half a degree of the DR's, and
// the intercept from the AP less the one from the DR (worked by the
// direct reduction of nav/sight/Verification.h, a separate formula) is the
// run from the AP to the DR along Zn, within 0.1 NM while the DR lies
// within ten miles of the AP (the second-order term of the plane
// projection is below that there for altitudes up to 60 degrees).
TEST(AssumedPosition, InterceptDiffersByTheRunFromTheApAlongZn) {
  int checked = 0;
  for (double lat : {-52.1, -20.0, -0.1, 0.1, 10.05, 41.9, 60.1}) {
    for (double lon : {-179.9, -73.4, -0.05, 0.05, 12.0, 150.1, 179.95}) {
      for (double gha : {3.2, 95.5, 181.85, 268.3, 359.9}) {
        for (double dec : {-23.0, -5.5, 0.0, 16.2, 38.7}) {
          const GeoPoint dr{lat, lon};
          const AssumedPositionSight s = sightFromAssumedPosition(dr, gha, dec, 30.0);
          SCOPED_TRACE(::testing::Message() << "DR " << lat << " " << lon << " GHA " << gha << " dec " << dec);
          EXPECT_EQ(s.ap.lat, std::round(s.ap.lat));
          EXPECT_EQ(s.lha, std::round(s.lha));
          EXPECT_GE(s.lha, 0);
          EXPECT_LT(s.lha, 360);
          EXPECT_NEAR(wrap180(gha + s.ap.lon - s.lha), 0, 1e-9);
          EXPECT_LE(std::fabs(s.ap.lat - lat), 0.5);
          EXPECT_LE(std::fabs(wrap180(s.ap.lon - lon)), 0.5 + 1e-12);
          const double northMiles = (lat - s.ap.lat) * milesPerDegree;
          const double eastMiles = wrap180(lon - s.ap.lon) * milesPerDegree * std::cos(lat / degreesPerRadian);
          if (std::hypot(northMiles, eastMiles) > 10 || s.hc > 60 || s.hc < 5) continue;
          const Sight atDr = interceptSight({std::fabs(lat), 0, lat < 0 ? "S" : "N"},
                                            {std::fabs(dec), 0, dec < 0 ? "S" : "N"}, {30, 0, "+"}, {gha, 0},
                                            {std::fabs(lon), 0, lon < 0 ? "W" : "E"});
          const Verification v = verifySight(atDr);
          const double towardFromDr = (30.0 - v.hc) * milesPerDegree;
          const double z = s.zn / degreesPerRadian;
          const double run = northMiles * std::cos(z) + eastMiles * std::sin(z);
          EXPECT_NEAR(s.towardMiles - towardFromDr, run, 0.1) << "Hc " << s.hc << " Zn " << s.zn;
          ++checked;
        }
      }
    }
  }
  // The identity was tried on a good share of the sights, not on none.
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace meridex::testing
