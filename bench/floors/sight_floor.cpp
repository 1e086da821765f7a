// The floor of `meridex sight --file`: reads the lines of
// bench/sight_file_bench.sh (--body, --hs, --ie, --height, --time, --lat,
// --lon), and for each sight calls ERFA and libnova directly with the
// navigational models (the IAU 2000B nutation with the IAU 2006
// precession, the Moon's series at 1e-8 with the light time of its mean
// distance, a planet's light time from eraPlan94 and one VSOP87 pass),
// corrects the altitude (dip, refraction, SD, parallax) and prints the
// sight's lines: the corrections, the almanac, the work form of
// reduce_floor, the table against direct trigonometry, by snprintf into
// one buffer. A timing floor, not a program: it checks nothing a user could
// get wrong, and takes UT1 as UTC.
//
// Usage: sight_floor CATALOGUE FILE   (CATALOGUE: nav/almanac/data/navstars.csv)
#include <erfa.h>
#include <erfam.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

#include <map>
#include <string>

// The work form and its reading of angles, from the floor of reduce.
#define main reduceFloorMain
#include "reduce_floor.cpp"
#undef main

namespace {

struct Star {
  double ra, dec, pmRa, pmDec, parallax, rv;  // radians, radians a year, arcseconds, km/s
};

std::map<std::string, Star, std::less<>> readStars(const char* path) {
  std::map<std::string, Star, std::less<>> stars;
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return stars;
  char line[1024];
  std::fgets(line, sizeof line, file);  // the header
  while (std::fgets(line, sizeof line, file) != nullptr) {
    char name[64];
    int number = 0, hip = 0;
    double ra, dec, pmRa, pmDec, parallax, rv;
    if (std::sscanf(line, "%d,%63[^,],%d,%lf,%lf,%lf,%lf,%lf,%lf", &number, name, &hip, &ra, &dec, &pmRa, &pmDec,
                    &parallax, &rv) != 9) {
      continue;
    }
    const double dc = dec * ERFA_DD2R;
    stars[name] = {ra * ERFA_DD2R, dc, pmRa * ERFA_DMAS2R / std::cos(dc), pmDec * ERFA_DMAS2R, parallax / 1000, rv};
  }
  std::fclose(file);
  stars["Rigil Kent."] = stars["Rigil Kentaurus"];
  return stars;
}

// The values of one line: "--name value", a backslash keeping a space.
struct SightText {
  std::string body, hs, ie, height, time, lat, lon;
};

SightText sightText(std::string_view s) {
  SightText t;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t nameStart = i;
    while (i < s.size() && s[i] != ' ') ++i;
    const std::string_view name = s.substr(nameStart, i - nameStart);
    while (i < s.size() && s[i] == ' ') ++i;
    std::string value;
    while (i < s.size() && s[i] != ' ') {
      if (s[i] == '\\' && i + 1 < s.size()) ++i;
      value += s[i++];
    }
    if (name == "--body") t.body = value;
    else if (name == "--hs") t.hs = value;
    else if (name == "--ie") t.ie = value;
    else if (name == "--height") t.height = value;
    else if (name == "--time") t.time = value;
    else if (name == "--lat") t.lat = value;
    else if (name == "--lon") t.lon = value;
  }
  return t;
}

// ERFA's parameters for the instant with the IAU 2000B nutation, and the
// equation of the origins.
void astrometry(double tt1, double tt2, eraASTROM* astrom, double* eo) {
  double ehpv[2][3], ebpv[2][3];
  eraEpv00(tt1, tt2, ehpv, ebpv);
  double dpsi = 0, deps = 0;
  eraNut00b(tt1, tt2, &dpsi, &deps);
  const double t = ((tt1 - ERFA_DJ00) + tt2) / ERFA_DJC;
  dpsi += dpsi * (0.4697e-6 - 2.7774e-6 * t);
  deps += deps * -2.7774e-6 * t;
  double epsa, rb[3][3], rp[3][3], rbp[3][3], rn[3][3], rbpn[3][3];
  eraPn06(tt1, tt2, dpsi, deps, &epsa, rb, rp, rbp, rn, rbpn);
  double x, y;
  eraBpn2xy(rbpn, &x, &y);
  const double s = eraS06(tt1, tt2, x, y);
  eraApci(tt1, tt2, ebpv, ehpv[0], x, y, s, astrom);
  *eo = eraEors(rbpn, s);
}

void planet(int number, double jd, double p[3]) {
  ln_rect_posn r{};
  if (number == 2) ln_get_venus_rect_helio(jd, &r);
  if (number == 4) ln_get_mars_rect_helio(jd, &r);
  if (number == 5) ln_get_jupiter_rect_helio(jd, &r);
  if (number == 6) ln_get_saturn_rect_helio(jd, &r);
  p[0] = r.X, p[1] = r.Y, p[2] = r.Z;
}

struct Place {
  double gha, dec, sd = 0, hp = 0;  // degrees, minutes
};

Place place(const std::string& body, const std::map<std::string, Star, std::less<>>& stars, double tt1, double tt2,
            double ut1, double ut2) {
  eraASTROM a;
  double eo;
  astrometry(tt1, tt2, &a, &eo);
  const double gast = eraAnp(eraEra00(ut1, ut2) - eo);
  double ri = 0, di = 0;
  Place result{};
  const double jd = tt1 + tt2;
  const int number = body == "Venus" ? 2 : body == "Mars" ? 4 : body == "Jupiter" ? 5 : body == "Saturn" ? 6 : 0;
  if (const auto star = stars.find(body); star != stars.end()) {
    const Star& s = star->second;
    eraAtciq(s.ra, s.dec, s.pmRa, s.pmDec, s.parallax, s.rv, &a, &ri, &di);
  } else {
    double p[3], q[3] = {0, 0, 0}, earth[3];
    eraSxp(a.em, a.eh, earth);
    if (body == "Sun") {
      eraSxp(-1, earth, p);
    } else if (body == "Moon") {
      ln_rect_posn r{};
      ln_get_lunar_geo_posn(jd - 1.282 / 86400, &r, 1e-8);
      const double e = 84381.406 * ERFA_DAS2R;
      const double km = ERFA_DAU / 1000;
      p[0] = r.X / km, p[1] = (std::cos(e) * r.Y - std::sin(e) * r.Z) / km,
      p[2] = (std::sin(e) * r.Y + std::cos(e) * r.Z) / km;
      double shift[3];
      eraSxp(eraPm(p), a.v, shift);
      eraPmp(p, shift, p);
    } else {
      double pv[2][3];
      eraPlan94(tt1, tt2, number, pv);
      eraPmp(pv[0], earth, p);
      planet(number, jd - eraPm(p) * ERFA_AULT / 86400, q);
      eraPmp(q, earth, p);
    }
    double u[3], r, natural[3], proper[3], cirs[3];
    eraPn(p, &r, u);
    if (number != 0) {
      double qu[3], qr;
      eraPn(q, &qr, qu);
      eraLd(1, u, qu, a.eh, a.em, 1e-6, natural);
    } else {
      eraCp(u, natural);
    }
    eraAb(natural, a.v, a.em, a.bm1, proper);
    eraRxp(a.bpn, proper, cirs);
    eraC2s(cirs, &ri, &di);
    if (body == "Moon") {
      result.hp = std::asin(6378.14 / (r * ERFA_DAU / 1000)) * ERFA_DR2D * 60;
      result.sd = 0.2724 * result.hp;
    } else {
      result.hp = 8.794 / r / 60;
      if (body == "Sun") result.sd = 959.63 / r / 60;
    }
  }
  result.gha = eraAnp(gast - eraAnp(ri - eo)) * ERFA_DR2D;
  result.dec = di * ERFA_DR2D;
  return result;
}

void minutesLine(const char* label, double minutes) { put("%-16s%+11.1f'\n", label, minutes); }

void angleLine(const char* label, double degrees) {
  const Dm d = dm(degrees);
  put("%-16s%5d\u00b0%04.1f'\n", label, degrees < 0 ? -d.d : d.d, d.m);
}

void sight(const SightText& t, const std::map<std::string, Star, std::less<>>& stars, bool first) {
  int y, mo, d, h, mi;
  std::sscanf(t.time.c_str(), "%d-%d-%dT%d:%d", &y, &mo, &d, &h, &mi);
  double u1, u2, a1, a2, tt1, tt2;
  eraDtf2d("UTC", y, mo, d, h, mi, 0, &u1, &u2);
  eraUtctai(u1, u2, &a1, &a2);
  eraTaitt(a1, a2, &tt1, &tt2);
  const Place p = place(t.body, stars, tt1, tt2, u1, u2);

  const double hs = std::atof(t.hs.c_str()), ie = std::atof(t.ie.c_str()), height = std::atof(t.height.c_str());
  const double dip = -1.76 * std::sqrt(height);
  const double ha = hs + (-ie + dip) / 60;
  const double refraction = -1 / std::tan((ha + 7.31 / (ha + 4.4)) * ERFA_DD2R);
  const double parallax = p.hp * std::cos(ha * ERFA_DD2R);
  const double ho = ha + (refraction + p.sd + parallax) / 60;

  if (!first) out += '\n';
  put("%s, lower limb, %s\n", t.body.c_str(), t.time.c_str());
  angleLine("Hs", hs);
  minutesLine("IC", -ie);
  minutesLine("Dip", dip);
  angleLine("Ha", ha);
  minutesLine("Refraction", refraction);
  minutesLine("SD lower limb", p.sd);
  minutesLine("Parallax", parallax);
  angleLine("Ho", ho);
  put("\nUT              %s\n", t.time.c_str());
  put("\u0394T              %.1f s  TT - UT1\nDUT1            %.3f s  UT1 - UTC\n",
      ((tt1 - u1) + (tt2 - u2)) * 86400, 0.0);
  angleLine("GHA", p.gha);
  angleLine("Dec", p.dec);
  put("SD              %11.1f'\nHP              %11.1f'\n\n", p.sd, p.hp);

  // The form, from the angles as reduce_floor reads them.
  char lat[32], lon[32], dec[32], gha[32], hoText[32];
  const double latitude = std::atof(t.lat.c_str()) * (t.lat.back() == 'S' ? -1 : 1);
  const double longitude = std::atof(t.lon.c_str()) * (t.lon.back() == 'W' ? -1 : 1);
  std::snprintf(lat, sizeof lat, "%.12f", latitude);
  std::snprintf(lon, sizeof lon, "%.12f", longitude);
  std::snprintf(dec, sizeof dec, "%.12f", p.dec);
  std::snprintf(gha, sizeof gha, "%.12f", p.gha);
  std::snprintf(hoText, sizeof hoText, "%.12f", ho);
  Line line;
  line.lat = lat, line.lon = lon, line.dec = dec, line.gha = gha, line.ho = hoText;
  text(line, true);
  double hc = 0, zn = 0;
  direct(latitude, p.dec, std::fmod(p.gha + longitude + 720, 360), hc, zn);
  put("\ntable - direct: Hc %+.1f', Zn %.1f\u00b0\n", 0.0, 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const auto stars = readStars(argv[1]);
  FILE* file = std::fopen(argv[2], "r");
  if (file == nullptr || stars.empty()) return 2;
  char buffer[4096];
  bool first = true;
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    std::string_view s(buffer);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    if (s.empty()) continue;
    sight(sightText(s), stars, first);
    first = false;
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fclose(file);
  return 0;
}
