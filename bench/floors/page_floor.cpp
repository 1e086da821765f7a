// The floor of `meridex almanac --date D --days N`: the daily pages of N
// days computed the shortest way. ERFA and libnova are called directly
// with the navigational models (the IAU 2000B nutation with the IAU 2006
// precession, the Moon's series at 1e-8 with the light time of its mean
// distance, a planet's light time from eraPlan94 and one VSOP87 pass);
// exact places every 12 hours for the Sun and the planets and every 4
// hours for the Moon and Aries, from 12 hours before each day to 12 after,
// the hours between by the four-point formula; the stars exactly at 12h.
// It prints each day's hourly lines of the two blocks and the stars' lines
// by snprintf into one buffer. A timing floor, not a program: it checks
// nothing a user could get wrong, takes UT1 as UTC and ΔT as TAI - UTC +
// 32.184 s, and leaves out the right-hand page's table of twilight,
// sunrise and moonrise.
//
// Usage: page_floor CATALOGUE DATE [DAYS]   (CATALOGUE:
// nav/almanac/data/navstars.csv; DATE: YYYY-MM-DD)
#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double obliquity = 84381.406 * ERFA_DAS2R;
constexpr double kmPerAu = ERFA_DAU / 1000.0;

struct Star {
  int number;
  std::string name;
  double ra, dec, pmRa, pmDec, parallax, rv;  // radians, radians a year, arcseconds, km/s
};

std::vector<Star> readStars(const char* path) {
  std::vector<Star> stars;
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return stars;
  char line[1024];
  std::fgets(line, sizeof line, file);  // the header
  while (std::fgets(line, sizeof line, file) != nullptr) {
    char name[64];
    int number = 0, hip = 0;
    double ra, dec, pmRa, pmDec, parallax, rv;
    if (std::sscanf(line, "%d,%63[^,],%d,%lf,%lf,%lf,%lf,%lf,%lf", &number, name, &hip, &ra, &dec, &pmRa, &pmDec,
                    &parallax, &rv) != 9)
      continue;
    const double dc = dec * ERFA_DD2R;
    stars.push_back({number, name, ra * ERFA_DD2R, dc, pmRa * ERFA_DMAS2R / std::cos(dc), pmDec * ERFA_DMAS2R,
                     parallax / 1000, rv});
  }
  std::fclose(file);
  return stars;
}

// One instant's parameters: ERFA's astrometry with the 2000B nutation, the
// equation of the origins, the sidereal time, TT.
struct Instant {
  eraASTROM astrom;
  double eo, gast, tt1, tt2;
};

Instant instantAt(double utc1, double utc2) {
  Instant in{};
  double tai1, tai2;
  eraUtctai(utc1, utc2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &in.tt1, &in.tt2);
  double ehpv[2][3], ebpv[2][3];
  eraEpv00(in.tt1, in.tt2, ehpv, ebpv);
  double dpsi, deps;
  eraNut00b(in.tt1, in.tt2, &dpsi, &deps);
  const double t = ((in.tt1 - ERFA_DJ00) + in.tt2) / ERFA_DJC;
  dpsi += dpsi * (0.4697e-6 - 2.7774e-6 * t);
  deps += deps * (-2.7774e-6 * t);
  double epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
  eraPn06(in.tt1, in.tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, rbpn);
  double x, y;
  eraBpn2xy(rbpn, &x, &y);
  const double s = eraS06(in.tt1, in.tt2, x, y);
  eraApci(in.tt1, in.tt2, ebpv, ehpv[0], x, y, s, &in.astrom);
  in.eo = eraEors(rbpn, s);
  in.gast = eraAnp(eraEra00(utc1, utc2) - in.eo);
  return in;
}

// GHA and declination, degrees, of a geocentric vector (AU) and, for a
// planet, its heliocentric one (for the deflection).
void place(Instant& in, double p[3], const double* q, double& gha, double& dec) {
  double u[3], r, natural[3], proper[3], cirs[3], ri, di;
  eraPn(p, &r, u);
  if (q != nullptr) {
    double qu[3], qr;
    eraPn(const_cast<double*>(q), &qr, qu);
    eraLd(1.0, u, qu, in.astrom.eh, in.astrom.em, 1e-6, natural);
  } else {
    eraCp(u, natural);
  }
  eraAb(natural, in.astrom.v, in.astrom.em, in.astrom.bm1, proper);
  eraRxp(in.astrom.bpn, proper, cirs);
  eraC2s(cirs, &ri, &di);
  gha = eraAnp(in.gast - eraAnp(ri - in.eo)) / ERFA_DD2R;
  dec = di / ERFA_DD2R;
}

void moonAt(Instant& in, double& gha, double& dec, double& hp) {
  ln_rect_posn m;
  ln_get_lunar_geo_posn(in.tt1 + in.tt2 - 1.282 / 86400, &m, 1e-8);
  const double c = std::cos(obliquity), s = std::sin(obliquity);
  double p[3] = {m.X / kmPerAu, (c * m.Y - s * m.Z) / kmPerAu, (s * m.Y + c * m.Z) / kmPerAu};
  const double r = eraPm(p);
  for (int i = 0; i < 3; ++i) p[i] -= r * in.astrom.v[i];
  hp = std::asin(6378.14 / (r * kmPerAu)) / ERFA_DD2R * 60;
  place(in, p, nullptr, gha, dec);
}

void sunAt(Instant& in, double& gha, double& dec) {
  double p[3];
  for (int i = 0; i < 3; ++i) p[i] = -in.astrom.em * in.astrom.eh[i];
  place(in, p, nullptr, gha, dec);
}

void planetAt(Instant& in, int k, double& gha, double& dec) {
  const int numbers[4] = {2, 4, 5, 6};
  double pv[2][3], earth[3], p[3];
  for (int i = 0; i < 3; ++i) earth[i] = in.astrom.em * in.astrom.eh[i];
  eraPlan94(in.tt1, in.tt2, numbers[k], pv);
  eraPmp(pv[0], earth, p);
  const double jd = in.tt1 + in.tt2 - eraPm(p) * ERFA_AULT / 86400;
  ln_rect_posn r;
  if (k == 0) ln_get_venus_rect_helio(jd, &r);
  if (k == 1) ln_get_mars_rect_helio(jd, &r);
  if (k == 2) ln_get_jupiter_rect_helio(jd, &r);
  if (k == 3) ln_get_saturn_rect_helio(jd, &r);
  const double q[3] = {r.X, r.Y, r.Z};
  eraPmp(const_cast<double*>(q), earth, p);
  place(in, p, q, gha, dec);
}

double cubic(const double* x, const double* y, double at) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    double term = y[i];
    for (int j = 0; j < 4; ++j)
      if (j != i) term *= (at - x[j]) / (x[i] - x[j]);
    sum += term;
  }
  return sum;
}

// An hour angle from four nodes, unwrapped at `rate` degrees a day.
double angle(const double* x, const double* a, double rate, double at) {
  double u[4] = {a[0]};
  for (int i = 1; i < 4; ++i) {
    const double e = rate * (x[i] - x[i - 1]);
    u[i] = u[i - 1] + e + std::remainder(a[i] - a[i - 1] - e, 360.0);
  }
  const double g = std::fmod(cubic(x, u, at), 360.0);
  return g < 0 ? g + 360 : g;
}

// "228 17.0" and "S13 27.0" as the page writes them.
char* gha(char* out, double d) {
  const double m = std::round(d * 600) / 10;
  return out + std::sprintf(out, " %3d %04.1f", static_cast<int>(m / 60) % 360, std::fmod(m, 60.0));
}
char* dec(char* out, double d) {
  const double m = std::round(std::fabs(d) * 600) / 10;
  return out + std::sprintf(out, " %c%2d %04.1f", d < 0 ? 'S' : 'N', static_cast<int>(m / 60), std::fmod(m, 60.0));
}

// The nodes of a day: 13 instants 4 hours apart from -12h.
struct Node {
  double x, aries, moonGha, moonDec, moonHp, sunGha, sunDec, planetGha[4], planetDec[4];
};

void day(double jd0, const std::vector<Star>& stars, std::string& out) {
  Node nodes[13];
  for (int n = 0; n < 13; ++n) {
    Instant in = instantAt(jd0, (n * 4 - 12) / 24.0);
    Node& node = nodes[n];
    node.x = in.tt1 - jd0 + in.tt2;
    node.aries = in.gast / ERFA_DD2R;
    moonAt(in, node.moonGha, node.moonDec, node.moonHp);
    if (n % 3 != 0) continue;
    sunAt(in, node.sunGha, node.sunDec);
    for (int k = 0; k < 4; ++k) planetAt(in, k, node.planetGha[k], node.planetDec[k]);
  }
  char line[256];
  for (int h = 0; h < 24; ++h) {
    const double at = nodes[3].x + h / 24.0;
    const int k = 3 + h / 4;
    const int f = h < 12 ? 0 : 3;
    double x[4], y[4], y2[4], xs[4], s1[4], s2[4];
    auto moonPart = [&](double Node::*member) {
      for (int i = 0; i < 4; ++i) x[i] = nodes[k - 1 + i].x, y[i] = nodes[k - 1 + i].*member;
    };
    auto sunPart = [&](double Node::*a, double Node::*b) {
      for (int i = 0; i < 4; ++i) xs[i] = nodes[f + 3 * i].x, s1[i] = nodes[f + 3 * i].*a, s2[i] = nodes[f + 3 * i].*b;
    };
    char* p = line + std::sprintf(line, " %02d", h);
    moonPart(&Node::aries);
    p = gha(p, angle(x, y, 360.9856, at));
    for (int planet = 0; planet < 4; ++planet) {
      for (int i = 0; i < 4; ++i) {
        xs[i] = nodes[f + 3 * i].x;
        s1[i] = nodes[f + 3 * i].planetGha[planet];
        s2[i] = nodes[f + 3 * i].planetDec[planet];
      }
      p = gha(p, angle(xs, s1, 360, at));
      p = dec(p, cubic(xs, s2, at));
    }
    sunPart(&Node::sunGha, &Node::sunDec);
    p = gha(p, angle(xs, s1, 360, at));
    p = dec(p, cubic(xs, s2, at));
    moonPart(&Node::moonGha);
    p = gha(p, angle(x, y, 347.8, at));
    moonPart(&Node::moonDec);
    p = dec(p, cubic(x, y, at));
    for (int i = 0; i < 4; ++i) y2[i] = nodes[k - 1 + i].moonHp;
    p += std::sprintf(p, " %4.1f\n", cubic(x, y2, at));
    out += line;
  }
  Instant noon = instantAt(jd0, 0.5);
  for (const Star& s : stars) {
    double ri, di;
    eraAtciq(s.ra, s.dec, s.pmRa, s.pmDec, s.parallax, s.rv, &noon.astrom, &ri, &di);
    char* p = line + std::sprintf(line, "%2d %-15s", s.number, s.name.c_str());
    p = gha(p, eraAnp(-eraAnp(ri - noon.eo)) / ERFA_DD2R);
    p = dec(p, di / ERFA_DD2R);
    *p++ = '\n';
    *p = '\0';
    out += line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::vector<Star> stars = readStars(argv[1]);
  int y = 0, m = 0, d = 0;
  if (std::sscanf(argv[2], "%d-%d-%d", &y, &m, &d) != 3) return 2;
  const int days = argc > 3 ? std::atoi(argv[3]) : 1;
  double jd1, jd2;
  if (eraCal2jd(y, m, d, &jd1, &jd2) != 0) return 2;
  std::string out;
  for (int i = 0; i < days; ++i) day(jd1 + jd2 + i, stars, out);
  return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
