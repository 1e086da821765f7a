// The check of Hc, Z and Zn by direct spherical trigonometry.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "tests/support/FormDigits.h"
#include "nav/sight/Verification.h"
#include "tests/support/AngleText.h"

namespace meridex::testing {
namespace {

Sight sightAt(double lat, const char* latName, double dec, const char* decName, double lha) {
  Sight s;
  s.lat = lat;
  s.latName = latName;
  s.dec = dec;
  s.decName = decName;
  s.localHourAngle = lha;
  return s;
}

// The cases of the check line as it prints them: Hc in degrees and minutes,
// Z and Zn with the line's template "###.#".
TEST(VerifySight, PrintedHcZAndZn) {
  struct Case {
    const char* name;
    Sight sight;
    const char* hc;
    const char* z;
    const char* zn;
  };
  const Case cases[] = {
      // The program's default sight: 30°33' N, 15°22' N, LHA 319°27'.
      {"defaults", sightAt(30 + 33.0 / 60, "N", 15 + 22.0 / 60, "N", 319 + 27.0 / 60),
       "49°58.0'", "103.0", "103.0"},
      {"contrary names, body west, south latitude", sightAt(35, "S", 10, "N", 30), "36°48.0'",
       "142.1", "322.1"},
      {"on the meridian, declination the greater", sightAt(30, "N", 40, "N", 0), "80°00.0'",
       "  0.0", "360.0"},
      {"on the meridian, latitude the greater", sightAt(40, "N", 30, "N", 0), "80°00.0'",
       "180.0", "180.0"},
      // LHA 180 counts as west: Zn = 360 - Z for a north latitude.
      {"lower transit, LHA 180", sightAt(30, "N", 10, "N", 180), "-50°00.0'", "  0.0",
       "360.0"},
      {"just east of lower transit", sightAt(30, "N", 10, "N", 180.001), "-50°00.0'", "  0.0",
       "  0.0"},
      {"south latitude, body east", sightAt(35, "S", 10, "N", 330), "36°48.0'", "142.1",
       " 37.9"},
  };
  for (const Case& c : cases) {
    const Verification v = verifySight(c.sight);
    EXPECT_EQ(shownAngle(v.hc), c.hc) << c.name << ": Hc " << std::to_string(v.hc);
    EXPECT_EQ(formDigits("###.#", v.z), c.z) << c.name << ": Z " << std::to_string(v.z);
    EXPECT_EQ(formDigits("###.#", v.zn), c.zn)
        << c.name << ": Zn " << std::to_string(v.zn);
  }
}

// Values the check gives beyond the printed tenth. The default sight's
// Hc 49.96604 and Z 102.95459 are given to five decimals (tolerance half a
// unit of the fifth decimal); the replacement of sin Hc by ten nines gives
// arcsin(0.9999999999) = 89.99919 degrees.
TEST(VerifySight, ValuesAndReplacements) {
  struct Case {
    const char* name;
    Sight sight;
    double hc;
    double z;
    double zn;
    double tolerance;
  };
  const double zenith = 89.99919;
  const Case cases[] = {
      {"defaults", sightAt(30 + 33.0 / 60, "N", 15 + 22.0 / 60, "N", 319 + 27.0 / 60),
       49.96604, 102.95459, 102.95459, 0.5e-5},
      // sin Hc comes out a little above 1 here.
      {"body in the zenith", sightAt(2.5, "N", 2.5, "N", 0), zenith, 90, 270, 0.5e-5},
      {"body in the zenith, equator", sightAt(0, "N", 0, "N", 0), zenith, 90, 270, 0.5e-5},
      // sin Hc comes out a little below -1 here.
      {"body in the nadir", sightAt(2.5, "N", 2.5, "S", 180), -zenith, 90, 270, 0.5e-5},
  };
  for (const Case& c : cases) {
    const Verification v = verifySight(c.sight);
    EXPECT_NEAR(v.hc, c.hc, c.tolerance) << c.name << ": want Hc " << c.hc << " got " << v.hc;
    EXPECT_NEAR(v.z, c.z, c.tolerance) << c.name << ": want Z " << c.z << " got " << v.z;
    EXPECT_NEAR(v.zn, c.zn, c.tolerance) << c.name << ": want Zn " << c.zn << " got " << v.zn;
  }
}

// The names are compared as texts: a declination of 0 named S is contrary
// to a north latitude. With d = 0 the triangle is the same either way, so
// both namings must give the same Hc, Z and Zn (to rounding).
TEST(VerifySight, DeclinationZeroNamedSouth) {
  const Verification south = verifySight(sightAt(30, "N", 0, "S", 30));
  const Verification north = verifySight(sightAt(30, "N", 0, "N", 30));
  const double tolerance = 1e-12;  // degrees; two roundings of the same angle
  EXPECT_NEAR(south.hc, north.hc, tolerance);
  EXPECT_NEAR(south.z, north.z, tolerance);
  EXPECT_NEAR(south.zn, north.zn, tolerance);
  EXPECT_NEAR(south.hc, std::asin(0.75) * 180 / std::numbers::pi, 1e-9);  // sin Hc = cos 30 cos 30
}

// An independent reference: the altitude by std::asin and the true azimuth
// by atan2 of the signed latitude and declination (north positive), against
// the check's arcsin, arccos and naming rules, over latitudes and
// declinations of both names and hour angles on both sides of the meridian.
// Tolerance 1e-9 degrees: both are a few roundings of the same triangle, and
// no case lies near the zenith or the meridian, where the replacements act.
TEST(VerifySight, AgreesWithDirectAzimuth) {
  const double degree = std::numbers::pi / 180;
  const double lats[] = {0.5, 20, 47.25, 75};
  const double decs[] = {3, 23.5, 40};
  const double lhas[] = {15, 75, 135, 178, 183, 250, 300, 345};
  for (const char* latName : {"N", "S"}) {
    for (const char* decName : {"N", "S"}) {
      for (double lat : lats) {
        for (double dec : decs) {
          for (double lha : lhas) {
            const Sight sight = sightAt(lat, latName, dec, decName, lha);
            const double phi = (latName[0] == 'S' ? -lat : lat) * degree;
            const double delta = (decName[0] == 'S' ? -dec : dec) * degree;
            const double h = lha * degree;
            const double hc =
                std::asin(std::sin(phi) * std::sin(delta) +
                          std::cos(phi) * std::cos(delta) * std::cos(h)) / degree;
            double zn = std::atan2(-std::cos(delta) * std::sin(h),
                                   std::sin(delta) * std::cos(phi) -
                                       std::cos(delta) * std::sin(phi) * std::cos(h)) /
                        degree;
            if (zn < 0) zn += 360;
            const Verification v = verifySight(sight);
            char name[96];
            std::snprintf(name, sizeof name, "%g %s, %g %s, LHA %g", lat, latName, dec, decName,
                          lha);
            EXPECT_NEAR(v.hc, hc, 1e-9) << name << ": want Hc " << hc << " got " << v.hc;
            EXPECT_NEAR(v.zn, zn, 1e-9) << name << ": want Zn " << zn << " got " << v.zn;
            const double z = latName[0] == 'N' ? (zn > 180 ? 360 - zn : zn)
                                               : std::fabs(180 - zn);
            EXPECT_NEAR(v.z, z, 1e-9) << name << ": want Z " << z << " got " << v.z;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace meridex::testing
