// The floor of `meridex reduce --file`: reads the same lines of sights
// (--lat, --dec and --ho --gha --lon, --t or --lha, values quoted as in a
// shell), works each by Ageton's method by formula with the table's logs
// and by direct trigonometry, and prints the same lines of the work form by
// snprintf into one buffer (or, with --json, the same fields as JSON Lines,
// numbers by std::to_chars). A timing floor, not a program: it checks
// nothing a user could get wrong.
//
// Usage: reduce_floor [--json] FILE
#include <charconv>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "FloorMath.h"

namespace {

using namespace floors;

// A signed angle from "d m.m N", "d.d N", "-d.d" or "d°m'N" (south, west
// and east of a meridian angle negative).
double angle(std::string_view text, bool eastNegative = false) {
  // Numbers fill degrees, minutes and seconds in the order they occur; a fourth is read but
  // dropped. Parts that are absent stay 0, so empty text gives 0.
  double parts[3] = {0, 0, 0};
  int count = 0;
  double sign = 1;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char c = *p;
    if (c == '-') {
      // The sign is set, not flipped, so "-40 S" is still -40.
      sign = -1;
      ++p;
    } else if ((c >= '0' && c <= '9') || c == '.') {
      double v = 0;
      // The scan resumes where the number stopped. In "8°04.0'" it reads 8, steps over the bytes
      // of the degree sign one at a time, then reads 04.0, giving 8 + 4/60.
      const auto r = std::from_chars(p, end, v);
      if (count < 3) parts[count++] = v;
      p = r.ptr;
    } else {
      if (c == 'S' || c == 'W' || (eastNegative && c == 'E')) sign = -1;
      ++p;
    }
  }
  // The sign multiplies the whole sum, so "0 30.0 S" gives -0.5; carried on the degrees alone it
  // would be lost on the zero.
  return sign * (parts[0] + parts[1] / 60 + parts[2] / 3600);
}

// The values are views into the caller's text, not copies, so a Line must be used up before that
// text changes. An empty view means the option was not given.
struct Line {
  std::string_view lat, dec, ho, gha, lon, t, lha;
};

// --name "value" pairs of one line.
Line tokens(std::string_view s) {
  Line line;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    const std::size_t nameStart = i;
    while (i < s.size() && s[i] != ' ') ++i;
    const std::string_view name = s.substr(nameStart, i - nameStart);
    while (i < s.size() && s[i] == ' ') ++i;
    std::string_view value;
    // A quoted value may contain spaces; the view leaves out the quotes, and the scan goes on
    // after the closing one.
    if (i < s.size() && s[i] == '"') {
      const std::size_t close = s.find('"', i + 1);
      value = s.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t start = i;
      while (i < s.size() && s[i] != ' ') ++i;
      value = s.substr(start, i - start);
    }
    // A name not listed here is dropped together with its value, and a repeated name keeps its
    // last value.
    if (name == "--lat") line.lat = value;
    else if (name == "--dec") line.dec = value;
    else if (name == "--ho") line.ho = value;
    else if (name == "--gha") line.gha = value;
    else if (name == "--lon") line.lon = value;
    else if (name == "--t") line.t = value;
    else if (name == "--lha") line.lha = value;
  }
  return line;
}

// Shared by text() and json(), which only append to it; main writes it out and clears it.
std::string out;

// The attribute has the compiler check the arguments against the format, which a variadic function
// otherwise goes without.
void put(const char* format, ...) __attribute__((format(printf, 1, 2)));
void put(const char* format, ...) {
  // One call has room for 255 bytes, counted as UTF-8, where a degree sign takes two; this is why
  // the form is put together from many short calls.
  char buffer[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  out.append(buffer, static_cast<std::size_t>(n));
}

// Degrees and minutes as the form shows them: "  8°04.0'".
struct Dm {
  int d;
  double m;
};
// The sign is dropped here, so callers print it themselves, mostly as a letter taken from the
// unrounded angle.
Dm dm(double degrees) {
  double a = std::fabs(degrees);
  int d = static_cast<int>(a);
  double m = std::round((a - d) * 600) / 10;
  // Rounding can reach a full 60.0', which is carried: 7.9995 gives 59.97', rounded to 60.0', and
  // so 8 degrees 00.0'.
  if (m >= 60) {
    ++d;
    m -= 60;
  }
  return {d, m};
}

// Appends "name":value with a comma after it. The caller overwrites the last comma with the
// closing brace, so a number must be the last thing written before that is done.
void number(const char* name, double v) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  out += '"';
  out += name;
  out += "\":";
  out.append(buffer, r.ptr);
  out += ',';
}

// Ho decides the form: with it the sight is worked from GHA and longitude through to the
// intercept, without it from LHA, or from t if LHA is absent too.
void text(const Line& line, bool first) {
  const double lat = angle(line.lat), dec = angle(line.dec);
  double lha = 0, lon = 0, ho = 0;
  const bool intercept = !line.ho.empty();
  if (intercept) {
    lon = angle(line.lon);
    ho = angle(line.ho);
    // East longitude is positive, so LHA is GHA plus longitude. fmod keeps the sign of its
    // argument, hence the 720: GHA 30 and longitude 75 W give 675, then 315.
    lha = std::fmod(angle(line.gha) + lon + 720, 360);
  } else if (!line.lha.empty()) {
    lha = std::fmod(angle(line.lha) + 720, 360);
  } else {
    lha = std::fmod(angle(line.t, true) * -1 + 720, 360);
  }
  const bool west = lha < 180;
  // solve() wants t from 0 to 180 with the side given apart: LHA 315 becomes t 45 east.
  const double t = west ? lha : 360 - lha;
  // The interpolation argument is left at its default of 0, which is what the fixed "Interpolation
  // OFF" texts below rely on.
  const Ageton s = solve(lat, dec, t, west);
  double hc = 0, zn = 0;
  direct(lat, dec, lha, hc, zn);
  if (!first) out += '\n';
  const Dm la = dm(lat), de = dm(dec), lh = dm(lha), tt = dm(t);
  if (intercept) {
    const Dm lo = dm(lon), h = dm(ho), g = dm(angle(line.gha));
    // A west longitude shows a minus on its degrees as well as the W; under one degree only the W
    // tells.
    put("Lat = %3d\u00b0%04.1f'%c        Lon =%4d\u00b0%04.1f'%c\n", la.d, la.m, lat < 0 ? 'S' : 'N',
        lon < 0 ? -lo.d : lo.d, lo.m, lon < 0 ? 'W' : 'E');
    put("Dec = %3d\u00b0%04.1f'%c        Ho  = %3d\u00b0%04.1f'\n", de.d, de.m, dec < 0 ? 'S' : 'N', h.d, h.m);
    put("GHA = %3d\u00b0%04.1f'W        LHA = %3d\u00b0%04.1f'W        t  = N %3d\u00b0%04.1f'%c\n", g.d, g.m,
        lh.d, lh.m, tt.d, tt.m, west ? 'W' : 'E');
  } else {
    put("LAT=  %3d\u00b0%04.1f'%c,  DEC=  %3d\u00b0%04.1f'%c\n", la.d, la.m, lat < 0 ? 'S' : 'N', de.d, de.m,
        dec < 0 ? 'S' : 'N');
    put("LHA=  %3d\u00b0%04.1f'W,  T  =  %3d\u00b0%04.1f'%c\n", lh.d, lh.m, tt.d, tt.m, west ? 'W' : 'E');
  }
  const Dm k = dm(s.k), kl = dm(s.kl), h = dm(s.hc);
  // B(R) is printed twice, taken from A(Dec) to give A(K) here and added to B(K~L) to give A(Hc)
  // further down.
  put("\n A(Dec)=%8.1f\n-B(R)  =%8.1f  Interpolation OFF\n       -----------\n", s.aDec, s.bR);
  put(" A(K)  =%8.1f      \u2192    K  = %3d\u00b0%04.1f'%c\n", s.aK, k.d, k.m, dec < 0 ? 'S' : 'N');
  put("                         +-Lat= %3d\u00b0%04.1f'%c\n                              -------------\n", la.d,
      la.m, lat < 0 ? 'S' : 'N');
  put(" B(K~L)=%8.1f      \u2190    K~L= %3d\u00b0%04.1f'\n+B(R)  =%8.1f\n       -----------\n", s.bKL, kl.d,
      kl.m, s.bR);
  put(" A(Hc) =%8.1f      \u2192    Hc =+%3d\u00b0%04.1f'\n\n", s.aHc, h.d, h.m);
  put(" A(t)  =%8.1f\n+B(Dec)=%8.1f\n       -----------\n A(R)  =%8.1f\n", s.aT, s.bDec, s.aR);
  put("-B(Hc) =%8.1f  Interpolation OFF\n       -----------\n", s.bHc);
  put(" A(Z)  =%8.1f      \u2192    Z = %c %5.1f\u00b0 %c,  Zn = %5.1f\u00b0 T\n", s.aZ, lat < 0 ? 'S' : 'N', s.z,
      west ? 'W' : 'E', s.zn);
  if (intercept) {
    // Ho above Hc puts the observer nearer the body, hence Toward; an exact zero also counts as
    // Toward.
    const double miles = (ho - s.hc) * 60;
    put("Intercept =%6.1f NM %s, Ho%cHc, Plot LOP from DR Lat and DR Lon\n", std::fabs(miles),
        miles < 0 ? "Away" : "Toward", miles < 0 ? '<' : '>');
    const Dm eLat = dm(lat + miles / 60 * std::cos(s.zn * radiansPerDegree));
    // The east-west part of the intercept is a distance, and dividing by cos lat turns it into
    // longitude: 6 miles due east at latitude 60 are 0.1 / 0.5 = 0.2 degrees.
    const Dm eLon = dm(lon + miles / 60 * std::sin(s.zn * radiansPerDegree) / std::cos(lat * radiansPerDegree));
    put("LOP EP: Lat = %3d\u00b0%04.1f' %c,  Lon =%4d\u00b0%04.1f' %c,  LOP to body error =%6.1f NM\n", eLat.d,
        eLat.m, lat < 0 ? 'S' : 'N', eLon.d, eLon.m, lon < 0 ? 'W' : 'E', (hc - s.hc) * 60);
  } else {
    const Dm v = dm(hc);
    put("\n Verify: Hc = %3d\u00b0%04.1f',  Z = %5.1f\u00b0,  Zn = %5.1f\u00b0\n", v.d, v.m, s.z, zn);
  }
}

// Works the sight as text() does, but writes one object on one line, with numbers in the shortest
// form that reads back to the same double.
void json(const Line& line) {
  const double lat = angle(line.lat), dec = angle(line.dec);
  const bool intercept = !line.ho.empty();
  double lha = 0, lon = 0, ho = 0, gha = 0;
  if (intercept) {
    lon = angle(line.lon);
    ho = angle(line.ho);
    gha = angle(line.gha);
    lha = std::fmod(gha + lon + 720, 360);
  } else if (!line.lha.empty()) {
    lha = std::fmod(angle(line.lha) + 720, 360);
  } else {
    lha = std::fmod(-angle(line.t, true) + 720, 360);
  }
  const bool west = lha < 180;
  const double t = west ? lha : 360 - lha;
  const Ageton s = solve(lat, dec, t, west);
  double hc = 0, zn = 0;
  direct(lat, dec, lha, hc, zn);
  out += "{\"command\":";
  out += intercept ? '1' : '3';
  out += ",\"settings\":{\"angleIncrementMinutes\":0.5,\"significantPlaces\":6.0,\"maxDecimalPlaces\":0.0,"
         "\"interpolateR\":false,\"interpolateHc\":false},\"sight\":{";
  number("lat", std::fabs(lat));
  out += lat < 0 ? "\"latName\":\"S\"," : "\"latName\":\"N\",";
  number("dec", std::fabs(dec));
  out += dec < 0 ? "\"decName\":\"S\"," : "\"decName\":\"N\",";
  number("localHourAngle", lha);
  number("t", t);
  out += west ? "\"tName\":\"W\"" : "\"tName\":\"E\"";
  if (intercept) {
    out += ',';
    number("ho", ho);
    number("greenwichHourAngle", gha);
    number("lon", lon);
    out += lon < 0 ? "\"lonName\":\"W\"" : "\"lonName\":\"E\"";
  }
  out += "},\"solution\":{";
  number("aT", s.aT);
  number("aDec", s.aDec);
  number("bDec", s.bDec);
  number("aR", s.aR);
  number("r", s.r);
  number("bR", s.bR);
  number("aK", s.aK);
  number("k", s.k);
  out += dec < 0 ? "\"kName\":\"S\"," : "\"kName\":\"N\",";
  number("kl", s.kl);
  out += "\"klQuadrant\":0,";
  number("bKL", s.bKL);
  number("aHc", s.aHc);
  number("hc", s.hc);
  out += "\"hcBelow\":false,";
  number("bHc", s.bHc);
  number("aZ", s.aZ);
  number("zTable", s.z);
  number("z", s.z);
  number("zn", s.zn);
  // Replaces the comma left by the last number() and so closes "solution"; the objects below that
  // end in a number are closed the same way.
  out.back() = '}';
  if (intercept) {
    const double degrees = ho - s.hc;
    out += ",\"lineOfPosition\":{";
    number("intercept", std::fabs(degrees));
    number("interceptMiles", std::fabs(degrees) * 60);
    out += degrees < 0 ? "\"toward\":false,\"direction\":\"Away\"," : "\"toward\":true,\"direction\":\"Toward\",";
    number("backAzimuth", std::fmod(s.zn + 180, 360));
    const double dLat = degrees * std::cos(s.zn * radiansPerDegree);
    const double dDep = degrees * std::sin(s.zn * radiansPerDegree);
    const double dLon = dDep / std::cos(lat * radiansPerDegree);
    number("dLat", dLat);
    number("dDep", dDep);
    number("dLon", dLon);
    number("epLatitude", lat + dLat);
    out += "\"epLatName\":\"N\",";
    number("epLongitude", lon + dLon);
    out += "\"epLonName\":\"W\",";
    number("gpDeclination", dec);
    number("gpLongitude", -gha);
    double hEp = 0, zEp = 0;
    // Moving east by dLon raises the LHA by as much. The sum needs no wrapping, as direct() only
    // takes its sine and cosine.
    direct(lat + dLat, dec, lha + dLon, hEp, zEp);
    number("altitudeAtEp", hEp);
    // Compares the altitude at the estimated position with Ho, so zero would mean that the point
    // lies exactly on the circle of equal altitude. The error in the text form is another
    // quantity: direct Hc less tabular Hc at the given position.
    number("lopError", hEp - ho);
    number("lopErrorMiles", (hEp - ho) * 60);
    out.back() = '}';
  }
  out += ",\"verification\":{";
  number("hc", hc);
  number("z", s.z);
  number("zn", zn);
  out.back() = '}';
  out += "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  const bool asJson = argc > 2 && std::strcmp(argv[1], "--json") == 0;
  FILE* file = std::fopen(argv[argc - 1], "r");
  if (file == nullptr) return 2;
  char line[4096];
  bool first = true;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::string_view s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    // Skipped lines leave `first` alone, so leading remarks put no blank line before the first
    // form.
    if (s.empty() || s[0] == '#') continue;
    // The views point into `line`, so the sight is worked before the next fgets overwrites it.
    const Line l = tokens(s);
    if (asJson) {
      json(l);
    } else {
      text(l, first);
    }
    first = false;
    // Writing past 64 KiB keeps the buffer from growing with the file; the write after the loop
    // sends what is left.
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fclose(file);
  return 0;
}
