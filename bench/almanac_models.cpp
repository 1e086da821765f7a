// How much the almanac's places change with cheaper models: the IAU 2000B
// nutation in place of 2000A (with the IAU 2006 precession), the Moon's
// series truncated at 1e-8 in place of 1e-9, and one pass of the planets'
// light time in place of two. A measurement, not a test: it samples
// instants over 1900-2100 and prints the worst difference of each in
// minutes of arc (GHA x cos Dec and Dec), with the instant it fell at.
//
//   build/bench/almanac_models [--step DAYS]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

#include "nav/almanac/StarCatalogue.h"

namespace {

constexpr double arcminPerRadian = 180.0 * 60.0 / ERFA_DPI;
constexpr double kmPerAu = 149597870.7;
const double obliquityJ2000 = 84381.406 * ERFA_DAS2R;

struct Worst {
  const char* what;
  double minutes = 0;
  double jd = 0;
  void take(double value, double at) {
    if (std::fabs(value) > minutes) {
      minutes = std::fabs(value);
      jd = at;
    }
  }
  void print() const {
    int y, m, d;
    double fd;
    eraJd2cal(jd, 0.0, &y, &m, &d, &fd);
    std::printf("  %-58s %10.6f'  %04d-%02d-%02d\n", what, minutes, y, m, d);
  }
};

// The astrometry of an instant with the bias-precession-nutation of IAU
// 2006 and the truncated nutation 2000B, otherwise as eraApci13.
void apci00b(double date1, double date2, eraASTROM* astrom, double* eo) {
  double ehpv[2][3], ebpv[2][3], r[3][3], x, y, s;
  eraEpv00(date1, date2, ehpv, ebpv);
  // IAU 2006 precession with the 2000B nutation.
  double dpsi, deps;
  eraNut00b(date1, date2, &dpsi, &deps);
  // The IAU 2006 adjustment of the 2000 nutation for the obliquity's rate.
  const double t = ((date1 - ERFA_DJ00) + date2) / ERFA_DJC;
  const double fj2 = -2.7774e-6 * t;
  dpsi += dpsi * (0.4697e-6 + fj2);
  deps += deps * fj2;
  double epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3];
  eraPn06(date1, date2, dpsi, deps, &epsa, rb, rp, rbp, rn, r);
  eraBpn2xy(r, &x, &y);
  s = eraS06(date1, date2, x, y);
  eraApci(date1, date2, ebpv, ehpv[0], x, y, s, astrom);
  *eo = eraEors(r, s);
}

void moonJ2000(double jdTt, double precision, double p[3]) {
  ln_rect_posn r{};
  ln_get_lunar_geo_posn(jdTt, &r, precision);
  const double c = std::cos(obliquityJ2000), s = std::sin(obliquityJ2000);
  p[0] = r.X;
  p[1] = c * r.Y - s * r.Z;
  p[2] = s * r.Y + c * r.Z;
}

void planetHelio(int which, double jdTt, double p[3]) {
  ln_rect_posn r{};
  switch (which) {
    case 0: ln_get_venus_rect_helio(jdTt, &r); break;
    case 1: ln_get_mars_rect_helio(jdTt, &r); break;
    case 2: ln_get_jupiter_rect_helio(jdTt, &r); break;
    default: ln_get_saturn_rect_helio(jdTt, &r); break;
  }
  p[0] = r.X;
  p[1] = r.Y;
  p[2] = r.Z;
}

// The geocentric vector of a planet at the time its light left: the light
// time from VSOP87 at t (as the almanac takes it), or from ERFA's shorter
// eraPlan94 series, then VSOP87 at t - tau.
void planetGeocentric(int which, double jdTt, const double earth[3], bool plan94, double p[3]) {
  double q[3];
  double e[3] = {earth[0], earth[1], earth[2]};
  if (plan94) {
    // eraPlan94's planets: 2 Venus, 4 Mars, 5 Jupiter, 6 Saturn; its frame
    // is the same J2000 equator, heliocentric.
    const int number[] = {2, 4, 5, 6};
    double pv[2][3];
    eraPlan94(jdTt, 0.0, number[which], pv);
    eraCp(pv[0], q);
  } else {
    planetHelio(which, jdTt, q);
  }
  eraPmp(q, e, p);
  const double tau = eraPm(p) * ERFA_AULT / ERFA_DAYSEC;
  planetHelio(which, jdTt - tau, q);
  eraPmp(q, e, p);
}

// The Moon at t - tau, tau from a rough place (as the almanac takes it) or
// the constant 1.282 s of its mean distance.
void moonLightTime(double jdTt, bool constant, double p[3]) {
  double rough[3];
  moonJ2000(jdTt, 1e-5, rough);
  const double tau = constant ? 1.282 / ERFA_DAYSEC : eraPm(rough) / kmPerAu * ERFA_AULT / ERFA_DAYSEC;
  moonJ2000(jdTt - tau, 1e-9, p);
}

}  // namespace

int main(int argc, char** argv) {
  double step = 5.0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--step") == 0) step = std::atof(argv[i + 1]);
  }
  if (!(step > 0)) step = 5.0;
  Worst ariesGha{"GHA Aries, 2000B nutation"};
  Worst starGha{"stars (and any direction), GHA x cos Dec, 2000B nutation"};
  Worst starDec{"stars (and any direction), Dec, 2000B nutation"};
  Worst moonPlace{"Moon, series at 1e-8 against 1e-9 (the angle between)"};
  Worst moonHp{"Moon, HP, series at 1e-8 against 1e-9"};
  Worst planetPlace{"planets, light time from eraPlan94 (the angle between)"};
  Worst moonLight{"Moon, light time a constant 1.282 s (the angle between)"};
  const double first = 2415020.5;  // 1900-01-01
  const double last = 2488069.5;   // 2100-12-31
  long instants = 0;
  for (double jd = first; jd <= last; jd += step) {
    ++instants;
    eraASTROM a{}, b{};
    double eoA = 0, eoB = 0;
    eraApci13(jd, 0.0, &a, &eoA);
    apci00b(jd, 0.0, &b, &eoB);
    ariesGha.take((eoA - eoB) * arcminPerRadian, jd);
    for (int k = 0; k < meridex::catalogueStarCount; k += 3) {
      const meridex::CatalogueStar& star = meridex::catalogueStars[k];
      const double rc = star.raDegrees * ERFA_DD2R, dc = star.decDegrees * ERFA_DD2R;
      double ra, da, rb, db;
      eraAtciq(rc, dc, 0, 0, 0, 0, &a, &ra, &da);
      eraAtciq(rc, dc, 0, 0, 0, 0, &b, &rb, &db);
      starGha.take(eraAnpm(ra - rb) * std::cos(da) * arcminPerRadian, jd);
      starDec.take((da - db) * arcminPerRadian, jd);
    }
    double m9[3], m8[3];
    moonJ2000(jd, 1e-9, m9);
    moonJ2000(jd, 1e-8, m8);
    moonPlace.take(eraSepp(m9, m8) * arcminPerRadian, jd);
    moonHp.take((std::asin(6378.14 / eraPm(m9)) - std::asin(6378.14 / eraPm(m8))) * arcminPerRadian, jd);
    double roughTau[3], constantTau[3];
    moonLightTime(jd, false, roughTau);
    moonLightTime(jd, true, constantTau);
    moonLight.take(eraSepp(roughTau, constantTau) * arcminPerRadian, jd);
    double earth[3];
    eraSxp(a.em, a.eh, earth);
    for (int planet = 0; planet < 4; ++planet) {
      double vsop[3], plan94[3];
      planetGeocentric(planet, jd, earth, false, vsop);
      planetGeocentric(planet, jd, earth, true, plan94);
      planetPlace.take(eraSepp(vsop, plan94) * arcminPerRadian, jd);
    }
  }
  std::printf("Worst differences over %ld instants %g days apart, 1900-2100, minutes of arc:\n", instants, step);
  for (const Worst* w : {&ariesGha, &starGha, &starDec, &moonPlace, &moonHp, &moonLight, &planetPlace}) w->print();
  return 0;
}
