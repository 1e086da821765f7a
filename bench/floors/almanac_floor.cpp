// The floor of `meridex almanac --time T --body Sun`: the Sun at T by ERFA
// called directly with the almanac's navigational models (the Earth's
// position and velocity from eraEpv00, the IAU 2000B nutation adjusted to
// the IAU 2006 precession, eraPn06, eraS06 and eraApci, the Earth rotation
// angle less the equation of the origins), the locale asked once for the
// character set, and the same lines as meridex printed by snprintf into one
// buffer, written once and checked as meridex checks its output. ΔT is
// given (meridex takes it from its table of the Earth's rotation; the note
// under it is that of a date beyond the table's observed values). A timing
// floor, not a program: linked as meridex is, so that what it costs beyond
// bench/floors/version_floor is the work itself.
//
// Usage: almanac_floor TIME DELTA_T   (TIME as 2026-12-24T12:00Z or
// 2026-12-24T12:00:00Z, UTC; DELTA_T in seconds)
#include <erfa.h>
#include <erfam.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char out[1024];
int used = 0;

template <typename... Args>
void put(const char* format, Args... args) {
  used += std::snprintf(out + used, sizeof out - static_cast<std::size_t>(used), format, args...);
}

// The degree and minute signs of the environment's character set.
struct Signs {
  const char* degree;
  const char* minute;
};

Signs environmentSigns() {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  char saved[64];
  std::snprintf(saved, sizeof saved, "%s", previous != nullptr ? previous : "C");
  std::setlocale(LC_CTYPE, "");
  const char* codeset = ::nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  std::setlocale(LC_CTYPE, saved);
  return utf8 ? Signs{"\u00b0", "\u2032"} : Signs{" ", "'"};
}

// Degrees and minutes to 0.1' (a half away from zero, 60.0' carried).
struct Dm {
  long degrees;
  double minutes;
};

Dm dm(double degrees, long turnTenths = 0) {
  long tenths = std::lround(std::fabs(degrees) * 600.0);
  if (turnTenths > 0) tenths %= turnTenths;
  return {tenths / 600, static_cast<double>(tenths % 600) / 10.0};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0.0;
  if (std::sscanf(argv[1], "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour, &minute, &second) < 5) return 2;
  const double deltaT = std::atof(argv[2]);
  const Signs signs = environmentSigns();

  // UTC to TAI and TT, UT1 from ΔT.
  double utc1, utc2, tai1, tai2, tt1, tt2, ut11, ut12, dat;
  if (eraDtf2d("UTC", year, month, day, hour, minute, second, &utc1, &utc2) < 0) return 2;
  eraUtctai(utc1, utc2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  eraDat(year, month, day, (hour * 3600.0 + minute * 60.0 + second) / ERFA_DAYSEC, &dat);
  const double dut1 = 32.184 + dat - deltaT;
  eraUtcut1(utc1, utc2, dut1, &ut11, &ut12);

  // The star-independent parameters with the IAU 2000B nutation.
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
  eraASTROM a;
  eraApci(tt1, tt2, ebpv, ehpv[0], x, y, s, &a);
  const double eo = eraEors(rbpn, s);
  const double gast = eraAnp(eraEra00(ut11, ut12) - eo);

  // The Sun: the direction opposite the Earth's, aberration, the CIRS.
  double p[3], u[3], r, proper[3], cirs[3], ri, di;
  eraSxp(-a.em, a.eh, p);
  eraPn(p, &r, u);
  eraAb(u, a.v, a.em, a.bm1, proper);
  eraRxp(a.bpn, proper, cirs);
  eraC2s(cirs, &ri, &di);
  const double gha = eraAnp(gast - eraAnp(ri - eo)) * ERFA_DR2D;
  const double dec = di * ERFA_DR2D;
  const double sd = 959.63 / r / 60.0;
  const double hp = 8.794 / r / 60.0;

  put("Almanac for %04d-%02d-%02dT%02d:%02d:%02dZ\n", year, month, day, hour, minute, static_cast<int>(second));
  int ihmsf[4];
  eraD2dtf("UT1", 3, ut11, ut12, &year, &month, &day, ihmsf);
  put("UT1 %04d-%02d-%02dT%02d:%02d:%02d.%03dZ   DUT1 %+.3f s   Delta T %.3f s\n", year, month, day, ihmsf[0],
      ihmsf[1], ihmsf[2], ihmsf[3], dut1, deltaT);
  put("%s", "  (predicted; observed values end 2022-11-29)\n\n");
  put("%s", "Body                       GHA         Dec        SHA      SD      HP\n");
  const Dm g = dm(gha, 360 * 600);
  const Dm d = dm(dec);
  const char sign = dec < 0 ? 'S' : 'N';
  put("%-19s  %3ld%s%04.1f%s  %c %2ld%s%04.1f%s              %5.1f%s  %5.1f%s\n", "Sun", g.degrees, signs.degree,
      g.minutes, signs.minute, sign, d.degrees, signs.degree, d.minutes, signs.minute, sd, signs.minute, hp,
      signs.minute);
  const bool written = std::fwrite(out, 1, static_cast<std::size_t>(used), stdout) == static_cast<std::size_t>(used) &&
                       std::fflush(stdout) == 0;
  if (!written || ::close(STDOUT_FILENO) != 0) {
    std::fputs("meridex almanac: cannot write the output\n", stderr);
    return 1;
  }
  return 0;
}
