// The World Magnetic Model 2025 against NOAA's published test values, the
// decimal year of a date, and the variation's refusals and warnings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "nav/magnetic/MagneticModel.h"

namespace meridex {
namespace {

// NOAA NCEI / BGS, WMM2025_TEST_VALUES.txt (the 12-point table of the
// WMM2025 technical report; copy in Mayitzin/ahrs,
// ahrs/utils/WMM2025/WMM2025_TEST_VALUES.txt). Printed to 0.1 nT and 0.01
// degree: each value must round to the printed one.
struct TestPoint {
  double year, heightKm, lat, lon;
  double x, y, z, h, f, i, d;
};

const TestPoint noaaTestValues[] = {
    {2025.0, 0, 80, 0, 6521.6, 145.9, 54791.5, 6523.2, 55178.5, 83.21, 1.28},
    {2025.0, 0, 0, 120, 39677.8, -109.6, -10580.2, 39677.9, 41064.3, -14.93, -0.16},
    {2025.0, 0, -80, 240, 6117.5, 15751.9, -52022.5, 16898.1, 54698.2, -72.00, 68.78},
    {2025.0, 100, 80, 0, 6216.0, 92.4, 52598.8, 6216.7, 52964.9, 83.26, 0.85},
    {2025.0, 100, 0, 120, 37688.6, -96.2, -10152.1, 37688.7, 39032.1, -15.08, -0.15},
    {2025.0, 100, -80, 240, 5907.6, 14780.3, -49540.7, 15917.1, 52035.0, -72.19, 68.21},
    {2027.5, 0, 80, 0, 6500.8, 294.5, 54869.4, 6507.5, 55253.9, 83.24, 2.59},
    {2027.5, 0, 0, 120, 39701.6, -167.4, -10381.8, 39702.0, 41036.9, -14.65, -0.24},
    {2027.5, 0, -80, 240, 6200.7, 15730.3, -51783.7, 16908.3, 54474.2, -71.92, 68.49},
    {2027.5, 100, 80, 0, 6196.7, 233.8, 52670.5, 6201.1, 53034.3, 83.29, 2.16},
    {2027.5, 100, 0, 120, 37711.5, -148.7, -9969.8, 37711.8, 39007.4, -14.81, -0.23},
    {2027.5, 100, -80, 240, 5984.0, 14760.1, -49317.7, 15927.0, 51825.7, -72.10, 67.93},
};

// Within half the last printed digit, and a hair for the printed value's
// own rounding of a half.
void expectPrinted(double computed, double printed, double unit, const std::string& what) {
  EXPECT_LE(std::fabs(computed - printed), 0.5 * unit + 1e-9) << what << ": want " << printed << " got "
                                                              << computed;
}

TEST(MagneticModel, ReproducesNoaaTestValues) {
  for (const TestPoint& p : noaaTestValues) {
    const double lon = p.lon > 180 ? p.lon - 360 : p.lon;
    const MagneticField f = magneticField({p.lat, lon}, p.heightKm * 1000, p.year);
    const std::string at = std::to_string(p.year) + " " + std::to_string(p.heightKm) + " km " +
                           std::to_string(p.lat) + " " + std::to_string(p.lon);
    expectPrinted(f.northNt, p.x, 0.1, at + " X");
    expectPrinted(f.eastNt, p.y, 0.1, at + " Y");
    expectPrinted(f.downNt, p.z, 0.1, at + " Z");
    expectPrinted(f.horizontalNt, p.h, 0.1, at + " H");
    expectPrinted(f.totalNt, p.f, 0.1, at + " F");
    expectPrinted(f.inclination, p.i, 0.01, at + " I");
    expectPrinted(f.declination, p.d, 0.01, at + " D");
  }
}

// MathWorks Aerospace Toolbox documentation, the wrldmagm example for
// WMM-2025: 1000 m, 42.283 N 71.35 W, decyear(2028,7,4); D and I printed
// to 1e-4 degree, X Y Z to 1 nT.
TEST(MagneticModel, ReproducesMathWorksNatickExample) {
  const UtcInstant date{2028, 7, 4, 0, 0, 0, 0};
  EXPECT_NEAR(decimalYearOf(date), 2028 + 185.0 / 366, 1e-12);
  const MagneticField f = magneticField({42.283, -71.35}, 1000, decimalYearOf(date));
  expectPrinted(f.declination, -13.6891, 1e-4, "D");
  expectPrinted(f.inclination, 65.9899, 1e-4, "I");
  expectPrinted(f.northNt, 20139, 1, "X");
  expectPrinted(f.eastNt, -4905, 1, "Y");
  expectPrinted(f.downNt, 46532, 1, "Z");
}

TEST(MagneticModel, DecimalYearCountsTheDaysOfItsOwnYear) {
  struct Case {
    UtcInstant utc;
    double year;
  };
  const Case cases[] = {
      {{2025, 1, 1, 0, 0, 0, 0}, 2025.0},
      {{2025, 7, 2, 12, 0, 0, 0}, 2025.5},             // 182.5 of 365 days
      {{2028, 12, 31, 12, 0, 0, 0}, 2028 + 365.5 / 366},  // a leap year
      {{2029, 12, 31, 23, 59, 59, 0}, 2029 + (364 + 86399.0 / 86400) / 365},
  };
  for (const Case& c : cases) EXPECT_NEAR(decimalYearOf(c.utc), c.year, 1e-12) << isoText(c.utc);
}

TEST(MagneticModel, VariationOnlyWithinTheModelsYears) {
  struct Case {
    UtcInstant utc;
    VariationStatus status;
  };
  const Case cases[] = {
      {{2024, 12, 31, 23, 59, 59, 0}, VariationStatus::outsideModelYears},
      {{2025, 1, 1, 0, 0, 0, 0}, VariationStatus::ok},
      {{2029, 12, 31, 23, 59, 59, 0}, VariationStatus::ok},
      {{2030, 1, 1, 0, 0, 0, 0}, VariationStatus::outsideModelYears},
  };
  for (const Case& c : cases) {
    const MagneticVariation v = magneticVariation({40, -70}, c.utc);
    EXPECT_EQ(v.status, c.status) << isoText(c.utc);
  }
  // The variation is the field's declination at sea level.
  const UtcInstant t{2027, 7, 2, 12, 0, 0, 0};
  EXPECT_DOUBLE_EQ(magneticVariation({0, 120}, t).variation,
                   magneticField({0, 120}, 0, decimalYearOf(t)).declination);
}

TEST(MagneticModel, WarnsOfTheBlackoutAndCautionZones) {
  // Near the north magnetic pole (about 85.8 N 139 E in 2025) H falls
  // below 2000 nT; the caution ring lies further out. Ordinary latitudes
  // warn of nothing.
  const UtcInstant t{2025, 6, 1, 0, 0, 0, 0};
  struct Case {
    GeoPoint at;
    int warnings;
    WarningCode code;
  };
  const Case cases[] = {
      {{85.8, 139.3}, 1, WarningCode::magneticBlackout},
      {{80.0, 139.3}, 1, WarningCode::magneticCaution},
      {{41.5, -70.7}, 0, WarningCode::magneticCaution},
  };
  for (const Case& c : cases) {
    const MagneticVariation v = magneticVariation(c.at, t);
    ASSERT_EQ(static_cast<int>(v.warnings.size()), c.warnings) << c.at.lat << " " << c.at.lon << " H "
                                                               << v.horizontalNt;
    if (c.warnings == 0) continue;
    EXPECT_EQ(v.warnings[0].code, c.code) << c.at.lat << " H " << v.horizontalNt;
    EXPECT_DOUBLE_EQ(v.warnings[0].value, v.horizontalNt);
    EXPECT_LT(v.horizontalNt, c.code == WarningCode::magneticBlackout ? blackoutHorizontalNt : cautionHorizontalNt);
  }
}

}  // namespace
}  // namespace meridex
