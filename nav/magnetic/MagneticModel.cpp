/*
 * Turns a table of spherical harmonic coefficients into the magnetic field at a point, and from
 * that the compass variation with warnings where the horizontal field is weak. magneticVariation
 * checks the year, converts the instant with decimalYearOf and passes the result to magneticField
 * at height 0. magneticField evaluates one shared HarmonicModel, which is built on first use and
 * only read afterwards.
 */
#include "nav/magnetic/MagneticModel.h"

#include <cmath>
#include <vector>

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/SphericalHarmonic1.hpp>

#include "nav/Angles.h"
#include "nav/magnetic/WmmCoefficients.h"

namespace meridex {

namespace {

// The model's reference radius, metres.
constexpr double referenceRadiusMetres = 6371200;

// The coefficients in GeographicLib's order (by order m, then degree n; the
// sine terms without their m = 0 column), and the harmonic sum over them.
// SphericalHarmonic1 keeps references to the vectors: they live with it.
struct HarmonicModel {
  // Declared before sum because members initialize in this order: load fills these vectors while
  // sum is being initialized, so they must already have their size. A copied HarmonicModel would
  // have a sum still reading the source's vectors.
  std::vector<double> g, h, dg, dh;
  GeographicLib::SphericalHarmonic1 sum;
  double epoch;

  explicit HarmonicModel(const WmmCoefficientFile& file)
      : g(cosineSize(file.degree)),
        h(cosineSize(file.degree) - (file.degree + 1)),
        dg(g.size()),
        dh(h.size()),
        sum(load(file)),
        epoch(file.epoch) {}

  static std::size_t cosineSize(int degree) {
    return static_cast<std::size_t>(GeographicLib::SphericalEngine::coeff::Csize(degree, degree));
  }

  GeographicLib::SphericalHarmonic1 load(const WmmCoefficientFile& file) {
    const int nmax = file.degree;
    for (const WmmTerm& t : file.terms) {
      // Orders before m take up the earlier slots. With nmax = 12, m = 0 fills 0 to 12, and n = m
      // = 1 gives 12 - 0 + 1 = 13. Slot 0 (n = 0) stays zero.
      const std::size_t k = static_cast<std::size_t>(t.m * nmax - t.m * (t.m - 1) / 2 + t.n);
      g[k] = t.g;
      dg[k] = t.dg;
      // For m = 0, k is at most nmax, so the subtraction below would wrap around. With nmax = 12,
      // the first sine term has k = 13 and lands at 0.
      if (t.m > 0) {
        h[k - static_cast<std::size_t>(nmax + 1)] = t.h;
        dh[k - static_cast<std::size_t>(nmax + 1)] = t.dh;
      }
    }
    return GeographicLib::SphericalHarmonic1(g, h, nmax, dg, dh, nmax, referenceRadiusMetres,
                                             GeographicLib::SphericalHarmonic1::SCHMIDT);
  }
};

const HarmonicModel& wmm2025Model() {
  static const HarmonicModel model(wmm2025);
  return model;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

MagneticField magneticField(GeoPoint position, double heightMetres, double decimalYear) {
  const HarmonicModel& model = wmm2025Model();
  const GeographicLib::Geocentric& earth = GeographicLib::Geocentric::WGS84();
  double x = 0, y = 0, z = 0;
  // Forward fills the matrix only if the vector already has nine elements.
  std::vector<double> rotation(9);
  earth.Forward(position.lat, position.lon, heightMetres, x, y, z, rotation);

  // B = -grad V, V = a sum (a/r)^(n+1) (g cos m lambda + h sin m lambda) P_n^m.
  double gx = 0, gy = 0, gz = 0;
  // The first argument multiplies dg and dh, so it must be years since the epoch: 2.5 for 2027.5
  // with an epoch of 2025.0.
  model.sum(decimalYear - model.epoch, x, y, z, gx, gy, gz);
  const double bx = -referenceRadiusMetres * gx;
  const double by = -referenceRadiusMetres * gy;
  const double bz = -referenceRadiusMetres * gz;
  // The rotation takes east, north, up to geocentric: its transpose back.
  const double east = rotation[0] * bx + rotation[3] * by + rotation[6] * bz;
  const double north = rotation[1] * bx + rotation[4] * by + rotation[7] * bz;
  const double up = rotation[2] * bx + rotation[5] * by + rotation[8] * bz;

  MagneticField f;
  f.northNt = north;
  f.eastNt = east;
  f.downNt = -up;
  f.horizontalNt = std::hypot(north, east);
  f.totalNt = std::hypot(f.horizontalNt, up);
  // atan2 keeps the quadrant, so a field pointing due south gives 180 degrees rather than 0.
  f.declination = std::atan2(east, north) * degreesPerRadian;
  f.inclination = std::atan2(-up, f.horizontalNt) * degreesPerRadian;
  return f;
}

double decimalYearOf(const UtcInstant& utc) {
  static constexpr int daysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = isLeapYear(utc.year);
  // Clamped to keep the table index within 0 to 11; the day is not clamped.
  const int month = utc.month < 1 ? 1 : utc.month > 12 ? 12 : utc.month;
  // Counts from zero: 1 March 2028 gives 59 + 1 + 1 - 1 = 60, and so 2028 + 60/366 at midnight.
  const int dayOfYear = daysBefore[month - 1] + (leap && month > 2 ? 1 : 0) + utc.day - 1;
  const double dayFraction = (utc.hour * 3600 + utc.minute * 60 + utc.second) / 86400;
  return utc.year + (dayOfYear + dayFraction) / (leap ? 366.0 : 365.0);
}

MagneticVariation magneticVariation(GeoPoint position, const UtcInstant& utc) {
  MagneticVariation v;
  // Callers must check status, since a refused date leaves variation at 0, which is also a valid
  // reading.
  if (utc.year < firstMagneticModelYear || utc.year > lastMagneticModelYear) {
    v.status = VariationStatus::outsideModelYears;
    return v;
  }
  const MagneticField f = magneticField(position, 0, decimalYearOf(utc));
  v.variation = f.declination;
  v.horizontalNt = f.horizontalNt;
  // The stronger warning is tested first so that only one is given: 1500 nT is a blackout, exactly
  // 2000 a caution, exactly 6000 neither. The variation is returned in each case.
  if (f.horizontalNt < blackoutHorizontalNt) {
    v.warnings.push_back({WarningCode::magneticBlackout, f.horizontalNt});
  } else if (f.horizontalNt < cautionHorizontalNt) {
    v.warnings.push_back({WarningCode::magneticCaution, f.horizontalNt});
  }
  return v;
}

}  // namespace meridex
