#pragma once
// The Moon's ELP 2000-82B series from libnova, one thread at a time.

#include <mutex>

#include <libnova/lunar.h>

namespace meridex {

// libnova's ln_get_lunar_geo_posn: the Moon's geocentric rectangular
// position, km, the mean ecliptic and equinox of J2000, at the Julian date
// jdTt (TT), the series truncated at `precision` (radians).
//
// Notes:
//   libnova keeps the series' intermediate sums in the library's own static
//   arrays, so two threads summing at once spoil each other's Moon: every
//   caller in meridex goes through here, and one thread at a time sums.
inline ln_rect_posn moonSeriesKm(double jdTt, double precision) {
  static std::mutex seriesInUse;
  ln_rect_posn r{};
  const std::lock_guard<std::mutex> lock(seriesInUse);
  ln_get_lunar_geo_posn(jdTt, &r, precision);
  return r;
}

}  // namespace meridex
