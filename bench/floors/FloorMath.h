// The floors of the batch paths: the same navigation done the shortest way,
// for the paired timings of bench/floors.sh. Nothing here is used by the
// program. Angles in degrees; logs are the table's, 100000 log10 csc (A)
// and 100000 log10 sec (B), rounded by the published rule (one decimal
// below 239, whole from 239 on).
#pragma once

#include <algorithm>
#include <cmath>

namespace floors {

constexpr double pi = 3.14159265358979323846;
constexpr double radiansPerDegree = pi / 180;
constexpr double halfMinute = 0.5 / 60;

inline double roundLog(double log) {
  return log < 239 ? std::floor(log * 10 + 0.5) / 10 : std::floor(log + 0.5);
}
// The table angle of an angle: the nearest half minute, by arithmetic.
inline double snap(double degrees) {
  double t = std::floor(degrees / halfMinute + 0.5) * halfMinute;
  if (t <= 0) t = 1e-7;
  if (t >= 90) t = 90 - 1e-7;
  return t;
}
inline double logA(double degrees) { return roundLog(-100000 * std::log10(std::sin(degrees * radiansPerDegree))); }
inline double logB(double degrees) { return roundLog(-100000 * std::log10(std::cos(degrees * radiansPerDegree))); }
// The table angle whose A (or B) log is nearest the given log.
inline double angleOfA(double a) {
  return snap(std::asin(std::pow(10.0, -std::max(a, 0.0) / 100000)) / radiansPerDegree);
}
inline double angleOfB(double b) { return snap(std::acos(std::pow(10.0, -b / 100000)) / radiansPerDegree); }

// Ageton's method by formula with the table's logs.
struct Ageton {
  double aT, bDec, aR, r, bR, aDec, aK, k, kl, bKL, aHc, hc, bHc, aZ, z, zn;
};

// Given: latitude and declination signed (north positive), t 0 to 180
// with west true for a body west of the meridian; interpolate: B(R) (1)
// and also B(Hc) (2) taken between the two table rows.
inline Ageton solve(double lat, double dec, double t, bool west, int interpolate = 0) {
  Ageton s{};
  const double tt = t > 90 ? 180 - t : t;
  s.aT = logA(snap(tt));
  s.bDec = logB(snap(std::fabs(dec)));
  s.aDec = logA(snap(std::fabs(dec)));
  s.aR = s.aT + s.bDec;
  s.r = angleOfA(s.aR);
  s.bR = logB(s.r);
  if (interpolate >= 1) {
    // The B log between the rows on either side of the A log.
    const double exact = std::asin(std::pow(10.0, -s.aR / 100000)) / radiansPerDegree;
    const double low = std::clamp(std::floor(exact / halfMinute) * halfMinute, halfMinute, 90 - 2 * halfMinute);
    const double aLow = logA(low), aHigh = logA(low + halfMinute);
    const double f = aLow == aHigh ? 0 : (aLow - s.aR) / (aLow - aHigh);
    s.bR = logB(low) + f * (logB(low + halfMinute) - logB(low));
  }
  s.aK = s.aDec - s.bR;
  s.k = angleOfA(s.aK);
  if (t > 90) s.k = 180 - s.k;
  const double signedK = dec < 0 ? -s.k : s.k;
  s.kl = std::fabs(signedK - lat);
  s.bKL = logB(snap(s.kl > 90 ? 180 - s.kl : s.kl));
  s.aHc = s.bKL + s.bR;
  s.hc = angleOfA(s.aHc);
  s.bHc = logB(s.hc);
  if (interpolate >= 2) s.bHc = -100000 * std::log10(std::cos(s.hc * radiansPerDegree));
  s.aZ = s.aR - s.bHc;
  s.z = angleOfA(s.aZ);
  if (!(signedK * lat > 0 && std::fabs(signedK) > std::fabs(lat))) s.z = 180 - s.z;
  s.zn = lat >= 0 ? (west ? 360 - s.z : s.z) : (west ? 180 + s.z : 180 - s.z);
  return s;
}

// Hc and Zn by direct trigonometry.
inline void direct(double lat, double dec, double lha, double& hc, double& zn) {
  const double p = lat * radiansPerDegree, d = dec * radiansPerDegree, h = lha * radiansPerDegree;
  hc = std::asin(std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h)) / radiansPerDegree;
  zn = std::atan2(-std::cos(d) * std::sin(h), std::sin(d) * std::cos(p) - std::cos(d) * std::sin(p) * std::cos(h)) /
       radiansPerDegree;
  if (zn < 0) zn += 360;
}

}  // namespace floors
