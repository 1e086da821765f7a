#pragma once
// The coefficients of a World Magnetic Model as its coefficient file gives
// them (generated, Wmm2025Coefficients.cpp).

#include <span>

namespace meridex {

// One term: degree n and order m, the Schmidt semi-normalized Gauss
// coefficients g and h at the epoch (nT) and their secular variation
// (nT per year).
struct WmmTerm {
  int n;
  int m;
  double g;
  double h;
  double dg;
  double dh;
};

// A model: its epoch (a decimal year), its highest degree, and every term
// for 1 <= n <= degree, 0 <= m <= n, in the file's order (a constant
// table, made when the program is built).
struct WmmCoefficientFile {
  double epoch;
  int degree;
  std::span<const WmmTerm> terms;
};

// NOAA's World Magnetic Model 2025 (nav/magnetic/data/WMM2025.COF).
extern const WmmCoefficientFile wmm2025;

}  // namespace meridex
