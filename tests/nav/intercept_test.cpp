// The intercept, the estimated position on the line of position and the
// check of the observed altitude there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/FormDigits.h"
#include "nav/sight/Intercept.h"
#include "tests/support/AngleText.h"

namespace meridex::testing {
namespace {

// A command-1 sight; latitude and declination magnitudes with their names,
// the longitude signed (west negative).
Sight sightAt(double lat, const char* latName, double lon, double dec, const char* decName,
              double gha, double ho) {
  Sight s;
  s.lat = lat;
  s.latName = latName;
  s.lon = lon;
  s.lonName = lon < 0 ? "W" : "E";
  s.dec = dec;
  s.decName = decName;
  s.greenwichHourAngle = gha;
  s.ho = ho;
  return s;
}

// The program's default sight: DR 30°33' N 150°44' W, declination 15°22' N,
// GHA 110°11', Ho 50°00'.
Sight defaultSight() {
  return sightAt(30 + 33.0 / 60, "N", -(150 + 44.0 / 60), 15 + 22.0 / 60, "N",
                 110 + 11.0 / 60, 50);
}
// Its work form: Hc the table angle 49°58.0' (six decimals), Zn 180 minus
// the table angle 77°03.0' of A(Z).
constexpr double defaultHc = 49.966667;
constexpr double defaultZn = 180 - 77.05;

// The default sight worked through: the values are given to five decimals
// (the intercept to six); the tolerance is half a unit of the last one.
TEST(LineOfPosition, DefaultSight) {
  const LineOfPosition lop = computeLineOfPosition(defaultSight(), defaultHc, defaultZn);
  struct Field {
    const char* name;
    double actual;
    double expected;
    double tolerance;
  };
  const Field fields[] = {
      {"intercept", lop.intercept, -0.033333, 0.5e-6},
      {"back azimuth", lop.backAzimuth, 282.95, 1e-12},
      {"dLat", lop.dLat, -0.00747, 0.5e-5},
      {"dDep", lop.dDep, 0.03249, 0.5e-5},
      {"dLon", lop.dLon, 0.03772, 0.5e-5},
      {"EP latitude", lop.epLatitude, 30.54253, 0.5e-5},
      {"EP longitude", lop.epLongitude, -150.69561, 0.5e-5},
      {"GP declination", lop.gpDeclination, 15 + 22.0 / 60, 0},
      {"GP longitude", lop.gpLongitude, -(110 + 11.0 / 60), 0},
      {"altitude at the EP", lop.altitudeAtEp, 49.99938, 0.5e-5},
      {"LOP to body error", lop.lopError, 50 - 49.99938, 0.5e-5},
  };
  for (const Field& f : fields) {
    EXPECT_NEAR(f.actual, f.expected, f.tolerance)
        << f.name << ": want " << f.expected << " got " << f.actual;
  }
  EXPECT_TRUE(lop.toward);
  EXPECT_EQ(lop.epLatName, "N");
  EXPECT_EQ(lop.epLonName, "W");
  // As the two lines print them.
  EXPECT_EQ(formDigits("####.#", lop.intercept * 60), "  -2.0");
  EXPECT_EQ(shownAngle(lop.epLatitude), "30°32.6'");
  EXPECT_EQ(shownAngle(lop.epLongitude), "-150°41.7'");
  EXPECT_EQ(formDigits("###.#", lop.lopError * 60), "  0.0");
}

// Toward when Ho is above Hc (strictly), the intercept Hc - Ho in miles;
// the EP moves toward the body when toward and away from it when away.
TEST(LineOfPosition, InterceptDirectionAndEp) {
  struct Case {
    const char* name;
    double hoMinusHcMinutes;
    double zn;
    bool toward;
    const char* miles;
    double northMiles;  // expected EP - DR, in minutes of arc
    double eastMiles;   // departure, in minutes of arc
  };
  const double c45 = std::cos(45.0 / 180 * 3.141592653589793);
  const Case cases[] = {
      {"Ho equal to Hc", 0, 90, false, "   0.0", 0, 0},
      {"10' toward, body east", 10, 90, true, " -10.0", 0, 10},
      {"10' away, body east", -10, 90, false, "  10.0", 0, -10},
      {"10' toward, body west", 10, 270, true, " -10.0", 0, -10},
      {"10' toward, body north", 10, 0, true, " -10.0", 10, 0},
      {"10' toward, body north by 360", 10, 360, true, " -10.0", 10, 0},
      {"10' toward, body south", 10, 180, true, " -10.0", -10, 0},
      {"10' away, body south", -10, 180, false, "  10.0", 10, 0},
      {"10' toward, body north-east", 10, 45, true, " -10.0", 10 * c45, 10 * c45},
  };
  const Sight dr = sightAt(40, "N", -60, 15, "N", 100, 0);
  const double hc = 30;
  for (const Case& c : cases) {
    Sight sight = dr;
    sight.ho = hc + c.hoMinusHcMinutes / 60;
    const LineOfPosition lop = computeLineOfPosition(sight, hc, c.zn);
    const double north = (lop.epLatitude - 40) * 60;
    const double east = (lop.epLongitude - -60) * 60 * std::cos(40.0 / 180 * 3.141592653589793);
    EXPECT_EQ(lop.toward, c.toward) << c.name;
    EXPECT_EQ(formDigits("####.#", lop.intercept * 60), c.miles) << c.name;
    // 1e-9 minutes: the sine and cosine of the back azimuth to rounding.
    EXPECT_NEAR(north, c.northMiles, 1e-9) << c.name << ": want " << c.northMiles << "' N got "
                                           << north;
    EXPECT_NEAR(east, c.eastMiles, 1e-9) << c.name << ": want " << c.eastMiles << "' E got "
                                         << east;
    // Zn of 90 and 270 keep the DR latitude, 0 and 180 the DR longitude, in
    // the printed minutes.
    if (c.northMiles == 0) {
      EXPECT_EQ(shownAngle(lop.epLatitude), shownAngle(40)) << c.name;
    }
    if (c.eastMiles == 0) {
      EXPECT_EQ(shownAngle(lop.epLongitude), shownAngle(-60)) << c.name;
    }
  }
}

// The back azimuth is Zn + 180, brought under 360 only when above it.
TEST(LineOfPosition, BackAzimuth) {
  struct Case {
    double zn;
    double backAzimuth;
  };
  const Case cases[] = {{0, 180}, {102.5, 282.5}, {180, 360}, {180.5, 0.5}, {359.5, 179.5}, {360, 180}};
  for (const Case& c : cases) {
    const LineOfPosition lop = computeLineOfPosition(defaultSight(), defaultHc, c.zn);
    EXPECT_EQ(lop.backAzimuth, c.backAzimuth)
        << "Zn " << c.zn << ": want " << c.backAzimuth << " got " << lop.backAzimuth;
  }
}

TEST(LineOfPosition, HoEqualToHcPutsTheEpOnTheDr) {
  Sight sight = defaultSight();
  sight.ho = defaultHc;
  const LineOfPosition lop = computeLineOfPosition(sight, defaultHc, defaultZn);
  EXPECT_FALSE(lop.toward);
  EXPECT_EQ(lop.intercept, 0);
  EXPECT_EQ(lop.epLatitude, sight.lat);
  EXPECT_EQ(lop.epLongitude, sight.lon);
}

// Names and wraps of the EP, and the body's geographical position.
TEST(LineOfPosition, NamesWrapsAndGeographicalPosition) {
  struct Case {
    const char* name;
    Sight sight;
    double hc;
    double zn;
    double epLatitude;
    double epLongitude;
    const char* latName;
    const char* lonName;
    double gpDeclination;
    double gpLongitude;
  };
  const double degree = 3.141592653589793 / 180;
  const Case cases[] = {
      // DR 179°59' E, body east, 10' toward: the EP passes 180 and is west.
      {"EP across 180 going east", sightAt(20, "N", 179 + 59.0 / 60, 10, "N", 100, 30 + 10.0 / 60),
       30, 90, 20, 179 + 59.0 / 60 + (10.0 / 60) / std::cos(20 * degree) - 360, "N", "W", 10,
       -100},
      {"EP across 180 going west", sightAt(20, "N", -(179 + 59.0 / 60), 10, "N", 100, 30 + 10.0 / 60),
       30, 270, 20, -(179 + 59.0 / 60) - (10.0 / 60) / std::cos(20 * degree) + 360, "N", "E", 10,
       -100},
      // A south latitude keeps its sign: 10' toward a body to the south.
      {"south latitude", sightAt(42, "S", -68, 23, "S", 7, 36 + 10.0 / 60), 36, 180,
       -42 - 10.0 / 60, -68, "S", "W", -23, -7},
      {"EP crossing the equator", sightAt(0.1, "N", 10, 5, "S", 200, 40 + 10.0 / 60), 40, 180,
       0.1 - 10.0 / 60, 10, "S", "E", -5, 160},
      {"GHA exactly 180", sightAt(20, "N", 10, 5, "N", 180, 40), 40, 90, 20, 10, "N", "E", 5, 180},
      {"GHA just below 180", sightAt(20, "N", 10, 5, "N", 179.5, 40), 40, 90, 20, 10, "N", "E", 5,
       -179.5},
      {"GHA 0", sightAt(20, "N", 10, 5, "N", 0, 40), 40, 90, 20, 10, "N", "E", 5, 0},
      {"GHA 359", sightAt(20, "N", 10, 5, "N", 359, 40), 40, 90, 20, 10, "N", "E", 5, 1},
  };
  for (const Case& c : cases) {
    const LineOfPosition lop = computeLineOfPosition(c.sight, c.hc, c.zn);
    // 1e-9 degrees: the sine and cosine of the back azimuth to rounding.
    EXPECT_NEAR(lop.epLatitude, c.epLatitude, 1e-9)
        << c.name << ": want EP latitude " << c.epLatitude << " got " << lop.epLatitude;
    EXPECT_NEAR(lop.epLongitude, c.epLongitude, 1e-9)
        << c.name << ": want EP longitude " << c.epLongitude << " got " << lop.epLongitude;
    EXPECT_EQ(lop.epLatName, c.latName) << c.name;
    EXPECT_EQ(lop.epLonName, c.lonName) << c.name;
    EXPECT_EQ(lop.gpDeclination, c.gpDeclination) << c.name;
    EXPECT_EQ(lop.gpLongitude, c.gpLongitude) << c.name;
  }
}

// The check at the EP against a geographical position whose zenith distance
// is known exactly: the altitude there is 90 - D.
TEST(LineOfPosition, AltitudeAtTheEp) {
  struct Case {
    const char* name;
    Sight sight;
    double altitude;
    double tolerance;
  };
  const Case cases[] = {
      // On the meridian of the body, 30 degrees apart in latitude.
      {"same meridian", sightAt(40, "N", -100, 10, "N", 100, 0), 60, 1e-9},
      // 90 degrees of longitude from the body on the equator: on the horizon.
      {"on the horizon", sightAt(0, "N", 0, 0, "N", 90, 0), 0, 1e-9},
      // Under the body: cos D is 1 and replaced by twelve nines, so the
      // altitude is 90 - arccos(0.999999999999) = 89.99991897.
      {"under the body", sightAt(12, "N", -33, 12, "N", 33, 0), 89.99991897, 0.5e-8},
      // At the antipode: cos D comes out a little below -1 here and is
      // replaced by minus twelve nines.
      {"at the antipode", sightAt(2.5, "N", 0, 2.5, "S", 180, 0), -89.99991897, 0.5e-8},
  };
  for (const Case& c : cases) {
    // Ho = Hc: the EP is the DR position.
    const LineOfPosition lop = computeLineOfPosition(c.sight, c.sight.ho, 0);
    EXPECT_NEAR(lop.altitudeAtEp, c.altitude, c.tolerance)
        << c.name << ": want " << c.altitude << " got " << lop.altitudeAtEp;
    EXPECT_EQ(lop.lopError, c.sight.ho - lop.altitudeAtEp) << c.name;
  }
}

// Entries no navigator would make still give finite numbers and an EP
// longitude that fits its field.
TEST(LineOfPosition, AbsurdEntriesStayFinite) {
  struct Case {
    const char* name;
    Sight sight;
    double hc;
    double zn;
  };
  const Case cases[] = {
      {"latitude 90, body to the east", sightAt(90, "N", -150, 15, "N", 110, 50), 49, 100},
      {"latitude 90 S", sightAt(90, "S", 20, 15, "S", 300, 10), 11, 250},
      {"longitude of several turns", sightAt(30, "N", 1000, 15, "N", 110, 50), 49, 100},
      {"GHA of several turns", sightAt(30, "N", -10, 15, "N", 800, 50), 49, 100},
  };
  for (const Case& c : cases) {
    const LineOfPosition lop = computeLineOfPosition(c.sight, c.hc, c.zn);
    EXPECT_TRUE(std::isfinite(lop.epLatitude)) << c.name;
    EXPECT_TRUE(std::isfinite(lop.epLongitude)) << c.name;
    EXPECT_GE(lop.epLongitude, -180) << c.name;
    EXPECT_LE(lop.epLongitude, 180) << c.name;
    EXPECT_EQ(lop.epLonName, lop.epLongitude < 0 ? "W" : "E") << c.name;
    EXPECT_TRUE(std::isfinite(lop.altitudeAtEp)) << c.name;
    EXPECT_TRUE(std::isfinite(lop.lopError)) << c.name;
  }
  // A longitude of 1000 E is 80 W, so the EP of Ho = Hc lies at 80 W.
  const LineOfPosition turns = computeLineOfPosition(sightAt(30, "N", 1000, 15, "N", 110, 50), 50, 100);
  EXPECT_NEAR(turns.epLongitude, -80, 1e-9);
}

}  // namespace
}  // namespace meridex::testing
