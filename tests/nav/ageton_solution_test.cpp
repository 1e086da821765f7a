// Ageton's solution with the table's logs: the default sight, the four
// worked problems of the published table, and the rules for K, K~L, Hc, Z
// and Zn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/FormDigits.h"
#include "nav/sight/AgetonSolution.h"
#include "nav/sight/SightEntry.h"
#include "nav/sight/Intercept.h"
#include "nav/sight/Verification.h"
#include "nav/table/Lookups.h"
#include "tests/support/AngleText.h"

namespace meridex::testing {
namespace {

const TableSettings published{};  // half-minute grid, third-edition rounding


// A log as the work form prints it, without the field's leading blanks.
std::string logText(double log) {
  std::string text = formDigits("######.#", log);
  return text.substr(text.find_first_not_of(' '));
}

// A value in the work form's "####.#" field, without leading blanks.
std::string tenths(double value) {
  std::string text = formDigits("####.#", value);
  return text.substr(text.find_first_not_of(' '));
}

// The entries of command 1 as typed: degrees, minutes and name of each.
struct Entries {
  double latDeg, latMin;
  const char* latName;
  double decDeg, decMin;
  const char* decName;
  double hoDeg, hoMin;
  const char* hoName;
  double ghaDeg, ghaMin;
  double lonDeg, lonMin;
  const char* lonName;
};

// The sight command 1 builds from its entries, by the core's builder.
Sight sightFromEntries(const Entries& e) {
  return interceptSight({e.latDeg, e.latMin, e.latName}, {e.decDeg, e.decMin, e.decName},
                        {e.hoDeg, e.hoMin, e.hoName}, {e.ghaDeg, e.ghaMin}, {e.lonDeg, e.lonMin, e.lonName});
}

// The program's start-up observation.
const Entries defaultEntries{30, 33, "N", 15, 22, "N", 50, 0, "+", 110, 11, 150, 44, "W"};

// Command 1 with every default: the work form's logs and angles.
TEST(SolveAgeton, DefaultSight) {
  const AgetonSolution s = solveAgeton(sightFromEntries(defaultEntries), published, {});
  struct Log {
    const char* name;
    double actual;
    double expected;
  };
  // Whole table logs and their sums and differences: exact.
  const Log logs[] = {
      {"A(t)", s.aT, 18701},   {"A(Dec)", s.aDec, 57676}, {"B(Dec)", s.bDec, 1581},
      {"A(R)", s.aR, 20282},   {"B(R)", s.bR, 10838},     {"A(K)", s.aK, 46838},
      {"B(K~L)", s.bKL, 757},  {"A(Hc)", s.aHc, 11595},   {"B(Hc)", s.bHc, 19163},
      {"A(Z)", s.aZ, 1119},
  };
  for (const Log& l : logs) {
    EXPECT_EQ(l.actual, l.expected) << l.name << ": want " << l.expected << " got " << l.actual;
  }
  EXPECT_EQ(shownAngle(s.k), "19°53.0'");
  EXPECT_EQ(s.kName, "N");
  EXPECT_EQ(shownAngle(s.kl), "10°40.0'");
  EXPECT_EQ(s.klQuadrant, 0);
  EXPECT_EQ(shownAngle(s.hc), "49°58.0'");
  EXPECT_FALSE(s.hcBelow);
  EXPECT_EQ(shownAngle(s.zTable), "77°03.0'");
  // K has the latitude's name and is the smaller: Z from the bottom of the
  // table, 180 minus the table angle 77°03.0' (77 + 0.05).
  EXPECT_EQ(s.z, 180 - (77 + 0.05));
  EXPECT_EQ(tenths(s.z), "103.0");
  // Latitude N, t E: Zn = Z.
  EXPECT_EQ(s.zn, s.z);
}

// The four worked problems of the third edition of H.O. 211, worked by
// command 1 with the published table, and every column of their results.
TEST(SolveAgeton, WorkedProblems) {
  struct Case {
    const char* name;
    Entries entries;
    const char* lha;
    const char* t;
    const char* tName;
    const char* aR;
    const char* bR;
    const char* k;
    const char* kName;
    const char* kl;
    const char* aHc;
    const char* hc;
    const char* aZ;
    double z;
    double zn;
    double zTolerance;  // the published Z and Zn are to a tenth
    const char* intercept;
    bool toward;
  };
  const Case cases[] = {
      {"problem 1",
       {42, 10.5, "S", 23, 7, "S", 35, 57, "+", 7, 3.9, 68, 37.7, "W"},
       "298°26.2'", "61°33.8'", "E", "9218.0", "23052.0", "41°52.5'", "S", "0°18.0'",
       "23052.6", "36°01.5'", "0.0", 90.0, 90.0, 0.05, "4.5", false},
      // Z is the table angle 51°03.0' itself, 51 + 0.05.
      {"problem 2",
       {40, 43, "N", 38, 42.9, "N", 14, 36.3, "+", 323, 13, 68, 30, "W"},
       "254°43.0'", "105°17.0'", "E", "12341.0", "18146.0", "108°13.0'", "N", "67°30.0'",
       "59862.0", "14°35.5'", "10917.0", 51 + 0.05, 51 + 0.05, 0, "-0.8", true},
      {"problem 3",
       {20, 10, "N", 23, 21.9, "S", 43, 36, "+", 147, 19.6, 163, 33, "W"},
       "343°46.6'", "16°13.4'", "E", "59092.0", "1477.0", "24°13.5'", "S", "44°23.5'",
       "16072.0", "43°41.0'", "45016.0", 159.2, 159.2, 0.05, "5.0", false},
      {"problem 4",
       {46, 21, "N", 14, 56.3, "N", 34, 3.5, "+", 4, 25.9, 51, 35, "E"},
       "56°00.9'", "56°00.9'", "W", "9628.0", "22298.0", "25°31.5'", "N", "20°49.5'",
       "25232.0", "34°00.5'", "1481.0", 104.9, 255.1, 0.05, "-3.0", true},
  };
  for (const Case& c : cases) {
    const Sight sight = sightFromEntries(c.entries);
    const AgetonSolution s = solveAgeton(sight, published, {});
    const LineOfPosition lop = computeLineOfPosition(sight, s.hc, s.zn);
    EXPECT_EQ(shownAngle(sight.localHourAngle), c.lha) << c.name << ": LHA";
    EXPECT_EQ(shownAngle(sight.t), c.t) << c.name << ": t";
    EXPECT_EQ(sight.tName, c.tName) << c.name << ": t name";
    EXPECT_EQ(logText(s.aR), c.aR) << c.name << ": A(R)";
    EXPECT_EQ(logText(s.bR), c.bR) << c.name << ": B(R)";
    EXPECT_EQ(shownAngle(s.k), c.k) << c.name << ": K";
    EXPECT_EQ(s.kName, c.kName) << c.name << ": K name";
    EXPECT_EQ(shownAngle(s.kl), c.kl) << c.name << ": K~L";
    EXPECT_EQ(logText(s.aHc), c.aHc) << c.name << ": A(Hc)";
    EXPECT_EQ(shownAngle(s.hc), c.hc) << c.name << ": Hc";
    EXPECT_FALSE(s.hcBelow) << c.name;
    EXPECT_EQ(logText(s.aZ), c.aZ) << c.name << ": A(Z)";
    char want[64];
    std::snprintf(want, sizeof want, "%.17g", c.z);
    EXPECT_NEAR(s.z, c.z, c.zTolerance) << c.name << ": want Z " << want << " got " << s.z;
    std::snprintf(want, sizeof want, "%.17g", c.zn);
    EXPECT_NEAR(s.zn, c.zn, c.zTolerance) << c.name << ": want Zn " << want << " got " << s.zn;
    EXPECT_EQ(tenths(lop.intercept * 60), c.intercept) << c.name << ": intercept";
    EXPECT_EQ(lop.toward, c.toward) << c.name << ": direction";
  }
}

// Problem 1's small K~L: B(K~L) is 0.6, kept to one decimal below 239.
TEST(SolveAgeton, SmallKMinusLKeepsItsDecimal) {
  const AgetonSolution s = solveAgeton(
      sightFromEntries({42, 10.5, "S", 23, 7, "S", 35, 57, "+", 7, 3.9, 68, 37.7, "W"}),
      published, {});
  EXPECT_EQ(logText(s.bKL), "0.6");
  EXPECT_EQ(s.aHc, s.bR + s.bKL);
}

// Zn from Z by the names of the latitude and of t; a latitude name other
// than N and S leaves Zn = Z.
TEST(SolveAgeton, TrueAzimuthByNames) {
  struct Case {
    const char* latName;
    const char* tName;
    double offset;  // Zn = offset + sign * Z
    double sign;
  };
  const Case cases[] = {
      {"N", "E", 0, 1},   {"N", "W", 360, -1}, {"S", "E", 180, -1},
      {"S", "W", 180, 1}, {"north", "E", 0, 1}, {"north", "W", 0, 1},
  };
  for (const Case& c : cases) {
    Sight sight = sightFromEntries(defaultEntries);
    sight.latName = c.latName;
    sight.tName = c.tName;
    const AgetonSolution s = solveAgeton(sight, published, {});
    const double expected = c.offset + c.sign * s.z;
    EXPECT_EQ(s.zn, expected) << "latitude " << c.latName << ", t " << c.tName << ": want "
                              << expected << " got " << s.zn;
  }
}

// K from the top of the table up to t = 90 and from the bottom above it;
// K~L by difference for the same names, by sum for contrary names.
TEST(SolveAgeton, KAndKMinusL) {
  struct Case {
    const char* name;
    double t;
    const char* latName;
    double lat;
    const char* decName;
    bool kFromBottom;
    bool sameName;
  };
  const Case cases[] = {
      {"t 90 exactly", 90, "N", 30, "N", false, true},
      {"t 90°00.5'", 90 + 0.5 / 60, "N", 30, "N", true, true},
      {"t 120, contrary names", 120, "N", 30, "S", true, false},
      {"t 40, declination S, latitude S", 40, "S", 30, "S", false, true},
      {"t 40, latitude named as a word", 40, "north", 30, "N", false, false},
  };
  for (const Case& c : cases) {
    Sight sight;
    sight.lat = c.lat;
    sight.latName = c.latName;
    sight.dec = 15 + 22.0 / 60;
    sight.decName = c.decName;
    sight.t = c.t;
    sight.tName = "W";
    sight.localHourAngle = c.t;
    const AgetonSolution s = solveAgeton(sight, published, {});
    const double top = tableAngleFromALog(s.aK, published).tableAngle;
    EXPECT_EQ(s.k, c.kFromBottom ? 180 - top : top) << c.name;
    EXPECT_EQ(s.kName, c.decName) << c.name;
    EXPECT_EQ(s.kl, c.sameName ? std::fabs(s.k - c.lat) : s.k + c.lat) << c.name;
  }
}

// K equal to the latitude, K~L of exactly 90 and above: B(K~L), the sign of
// Hc and the quadrant of K~L.
TEST(SolveAgeton, KMinusLZeroNinetyAndBeyond) {
  const Sight base = sightFromEntries(defaultEntries);
  const double k = solveAgeton(base, published, {}).k;
  struct Case {
    const char* name;
    double lat;
    const char* latName;
    double kl;
    int quadrant;
    bool hcBelow;
  };
  const Case cases[] = {
      {"K equal to the latitude", k, "N", 0, 0, false},
      {"K~L of exactly 90", 90 - k, "S", 90, 0, false},
      {"K~L of 91", 91 - k, "S", 91, 1, true},
  };
  for (const Case& c : cases) {
    Sight sight = base;
    sight.lat = c.lat;
    sight.latName = c.latName;
    const AgetonSolution s = solveAgeton(sight, published, {});
    EXPECT_NEAR(s.kl, c.kl, 1e-12) << c.name << ": want K~L " << c.kl << " got " << s.kl;
    EXPECT_EQ(s.klQuadrant, c.quadrant) << c.name;
    EXPECT_EQ(s.hcBelow, c.hcBelow) << c.name;
    EXPECT_EQ(s.bKL, computeTableLogs(s.kl, published).bLog) << c.name;
  }
  Sight same = base;
  same.lat = k;
  const AgetonSolution zero = solveAgeton(same, published, {});
  EXPECT_EQ(zero.kl, 0);
  EXPECT_EQ(zero.bKL, 0);  // the B log of the nudged 0 degree row
  EXPECT_EQ(shownAngle(zero.kl), "0°00.0'");
  // K is not the greater: Z from the bottom.
  EXPECT_EQ(zero.z, 180 - zero.zTable);
}

// Z from the top of the table only when K has the latitude's name and is
// the greater, or when K~L exceeds 180.
TEST(SolveAgeton, ZFromTopOrBottom) {
  struct Case {
    const char* name;
    double lat;
    const char* latName;
    double dec;
    const char* decName;
    double t;
    bool fromTop;
    int quadrant;
  };
  const Case cases[] = {
      {"same name, K the smaller", 30 + 33.0 / 60, "N", 15 + 22.0 / 60, "N", 40.55, false, 0},
      {"same name, K the greater", 10, "N", 15 + 22.0 / 60, "N", 40.55, true, 0},
      {"contrary names", 10, "S", 15 + 22.0 / 60, "N", 40.55, false, 0},
      {"contrary names, K~L above 180", 80, "N", 40, "S", 120, true, 2},
  };
  for (const Case& c : cases) {
    Sight sight;
    sight.lat = c.lat;
    sight.latName = c.latName;
    sight.dec = c.dec;
    sight.decName = c.decName;
    sight.t = c.t;
    sight.tName = "E";
    sight.localHourAngle = 360 - c.t;
    const AgetonSolution s = solveAgeton(sight, published, {});
    EXPECT_EQ(s.klQuadrant, c.quadrant) << c.name << ": K~L " << s.kl;
    EXPECT_EQ(s.z, c.fromTop ? s.zTable : 180 - s.zTable) << c.name;
  }
}

// A cosecant of 1 or less in a lookup makes the angle 90: A(K) or A(Z) at
// or below 0 gives K or Z of 90 degrees; t of 0 uses the nudged 0 degree row.
TEST(SolveAgeton, LogsAtTheEndsOfTheTable) {
  // Problem 1: A(Z) is exactly 0.0, Z is taken as 90.
  const AgetonSolution p1 = solveAgeton(
      sightFromEntries({42, 10.5, "S", 23, 7, "S", 35, 57, "+", 7, 3.9, 68, 37.7, "W"}),
      published, {});
  EXPECT_EQ(p1.aZ, 0);
  EXPECT_EQ(shownAngle(p1.zTable), "90°00.0'");

  struct Case {
    const char* name;
    double t;
    double aT;
    const char* k;
  };
  const Case cases[] = {
      // R is the declination's complement, so B(R) is A(Dec) and A(K) is 0.
      {"t 90", 90, 0, "90°00.0'"},
      // A(t) is the A log of 0.0000001 degree; R comes out at 0 and K is the
      // declination itself.
      {"t 0", 0, 875812, "15°22.0'"},
  };
  for (const Case& c : cases) {
    Sight sight = sightFromEntries(defaultEntries);
    sight.t = c.t;
    sight.localHourAngle = c.t;
    sight.tName = "W";
    const AgetonSolution s = solveAgeton(sight, published, {});
    EXPECT_EQ(s.aT, c.aT) << c.name;
    EXPECT_EQ(shownAngle(s.k), c.k) << c.name;
    EXPECT_TRUE(std::isfinite(s.zn)) << c.name;
  }
}

// The form against the direct trigonometry of the check line, over
// latitudes and declinations of both names, t on both sides and above 90,
// K~L above 90 and above 180. The table works to the nearest half minute
// with logs to the unit, so Hc agrees within 1' and Zn within half a degree
// (the coarsest is Z near 90, where A(Z) is small and changes slowly).
TEST(SolveAgeton, AgreesWithDirectTrigonometry) {
  const double lats[] = {5, 25.5, 42, 60};
  const double decs[] = {2, 18.25, 35};
  const double ts[] = {10, 35, 60, 120, 150};
  for (const char* latName : {"N", "S"}) {
    for (const char* decName : {"N", "S"}) {
      for (const char* tName : {"E", "W"}) {
        for (double lat : lats) {
          for (double dec : decs) {
            for (double t : ts) {
              Sight sight;
              sight.lat = lat;
              sight.latName = latName;
              sight.dec = dec;
              sight.decName = decName;
              sight.t = t;
              sight.tName = tName;
              sight.localHourAngle = tName[0] == 'E' ? 360 - t : t;
              const Verification v = verifySight(sight);
              const AgetonSolution s = solveAgeton(sight, published, {});
              const double hc = s.hcBelow ? -s.hc : s.hc;
              double dzn = std::fabs(s.zn - v.zn);
              if (dzn > 180) dzn = 360 - dzn;
              char name[96];
              std::snprintf(name, sizeof name, "%g %s, %g %s, t %g %s", lat, latName, dec,
                            decName, t, tName);
              EXPECT_NEAR(hc, v.hc, 1.0 / 60) << name << ": want Hc " << v.hc << " got " << hc;
              EXPECT_LT(dzn, 0.5) << name << ": want Zn " << v.zn << " got " << s.zn;
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace meridex::testing
