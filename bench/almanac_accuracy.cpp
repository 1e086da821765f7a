// The almanac's accuracy against the Swiss Ephemeris (files compressed from
// JPL DE431, Debian's swe-data), over 1950–2100.
//
//   almanac_accuracy [--step DAYS] [--from YEAR] [--to YEAR] [--ephe PATH]
//
// At instants DAYS apart (default 7.31, so the hour of day wanders), the
// almanac's GHA, declination, SD and HP of every body are compared with the
// Swiss Ephemeris' apparent places (SEFLG_SWIEPH | SEFLG_EQUATORIAL: light
// time, deflection, aberration, true equator and equinox of date) and its
// apparent sidereal time, both given the same UT1 and ΔT. The stars are the
// almanac's own catalogue, written as a star file of the Swiss Ephemeris in
// a temporary folder beside links to its ephemeris files, so the comparison
// is of the computation of the places, not of two catalogues.
//
// Prints for each group the worst error of GHA × cos(dec) and of dec, and of
// SD and HP, in minutes of arc, with the body and instant where it happens.

#include "nav/almanac/Almanac.h"
#include "nav/almanac/StarCatalogue.h"

#include <swephexp.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using namespace meridex;

constexpr double degreesPerRadian = 180.0 / 3.14159265358979323846;

struct Worst {
  double value = 0.0;
  std::string where;
};

struct Group {
  const char* name;
  double goalMinutes;
  Worst gha;
  Worst dec;
  Worst sd;
  Worst hp;
};

void keep(Worst& w, double value, const std::string& where) {
  if (std::fabs(value) > w.value) {
    w.value = std::fabs(value);
    w.where = where;
  }
}

// Difference of two angles in degrees, folded into -180 to 180.
double angleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

std::string nameOfStarRow(int number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "mx%02d", number);
  return buffer;
}

// A star file in the Swiss Ephemeris' format holding the almanac's
// catalogue, and links to the ephemeris files, in a temporary folder.
std::filesystem::path prepareEphemerisFolder(const std::filesystem::path& ephe) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("meridex-swe-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(ephe)) {
    if (entry.path().filename() == "sefstars.txt") continue;
    std::error_code ignored;
    fs::create_symlink(entry.path(), folder / entry.path().filename(), ignored);
  }
  std::ofstream out(folder / "sefstars.txt");
  for (int i = 0; i < catalogueStarCount; ++i) {
    const CatalogueStar& s = catalogueStars[i];
    const double raHours = s.raDegrees / 15.0;
    const int rh = static_cast<int>(raHours);
    const int rm = static_cast<int>((raHours - rh) * 60.0);
    const double rs = ((raHours - rh) * 60.0 - rm) * 60.0;
    const double dabs = std::fabs(s.decDegrees);
    const int dd = static_cast<int>(dabs);
    const int dm = static_cast<int>((dabs - dd) * 60.0);
    const double ds = ((dabs - dd) * 60.0 - dm) * 60.0;
    char line[256];
    std::snprintf(line, sizeof line, "%s,%s,ICRS,%02d,%02d,%09.6f,%c%02d,%02d,%08.5f,%.2f,%.2f,%.2f,%.2f,%.2f,0,0\n",
                  nameOfStarRow(s.number).c_str(), nameOfStarRow(s.number).c_str(), rh, rm, rs,
                  s.decDegrees < 0 ? '-' : '+', dd, dm, ds, s.pmRaCosDecMasPerYear, s.pmDecMasPerYear,
                  s.radialVelocityKmPerSecond, s.parallaxMas, s.magnitude);
    out << line;
  }
  return folder;
}

// The Swiss Ephemeris' number of a body of the almanac other than a star.
int planetOf(BodyKind kind) {
  switch (kind) {
    case BodyKind::moon: return SE_MOON;
    case BodyKind::venus: return SE_VENUS;
    case BodyKind::mars: return SE_MARS;
    case BodyKind::jupiter: return SE_JUPITER;
    case BodyKind::saturn: return SE_SATURN;
    default: return SE_SUN;
  }
}

bool readNumber(const char* text, double& value) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv) {
  double stepDays = 7.31;
  double fromYear = 1950;
  double toYear = 2100;
  std::string ephe = "/usr/share/libswe/ephe";
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--step" && hasValue && readNumber(argv[i + 1], stepDays) && stepDays > 0.01) {
      ++i;
    } else if (option == "--from" && hasValue && readNumber(argv[i + 1], fromYear)) {
      ++i;
    } else if (option == "--to" && hasValue && readNumber(argv[i + 1], toYear)) {
      ++i;
    } else if (option == "--ephe" && hasValue) {
      ephe = argv[++i];
    } else {
      std::fprintf(stderr, "usage: almanac_accuracy [--step DAYS] [--from YEAR] [--to YEAR] [--ephe PATH]\n");
      return 2;
    }
  }
  if (!std::filesystem::exists(std::filesystem::path(ephe) / "semo_18.se1")) {
    std::fprintf(stderr, "almanac_accuracy: no Swiss Ephemeris files in %s (Debian package swe-data)\n",
                 ephe.c_str());
    return 1;
  }
  const std::filesystem::path folder = prepareEphemerisFolder(ephe);
  std::string path = folder.string();
  swe_set_ephe_path(path.data());
  // The apparent sidereal time of the IERS Conventions 2010 at every date
  // (by default the Swiss Ephemeris turns to a long-term model outside
  // 1850–2050, which is not what an almanac of these years uses).
  char models[] = "0,0,0,0,0,0,0,3";
  swe_set_astro_models(models, 0);

  Group groups[] = {
      {"Aries", 0.01, {}, {}, {}, {}}, {"Sun", 0.01, {}, {}, {}, {}},     {"Moon", 0.05, {}, {}, {}, {}},
      {"planets", 0.02, {}, {}, {}, {}}, {"stars", 0.01, {}, {}, {}, {}},
  };
  auto groupOf = [&](BodyKind kind) -> Group& {
    switch (kind) {
      case BodyKind::aries: return groups[0];
      case BodyKind::sun: return groups[1];
      case BodyKind::moon: return groups[2];
      case BodyKind::star: return groups[4];
      default: return groups[3];
    }
  };

  UtcInstant start;
  start.year = static_cast<int>(fromYear);
  const double spanDays = (toYear - fromYear + 1.0) * 365.25 - 1.0;
  long instants = 0;
  for (double offset = 0.0; offset < spanDays; offset += stepDays) {
    const UtcInstant utc = addSeconds(start, offset * 86400.0);
    if (utc.year > static_cast<int>(toYear)) break;
    const TimeScales scales = timeScalesFor(utc);
    if (scales.status != TimeStatus::ok) continue;
    ++instants;
    const AlmanacInstant almanac(scales);
    const double jdUt1 = scales.ut1Jd1 + scales.ut1Jd2;
    swe_set_delta_t_userdef(scales.deltaTSeconds / 86400.0);
    const double gastReference = swe_sidtime(jdUt1) * 15.0;
    const std::string when = isoText(utc);

    for (int index = 0; index < bodyCount; ++index) {
      const BodyInfo& info = bodyInfo(index);
      const BodyPosition ours = almanac.position(index);
      Group& group = groupOf(info.kind);
      const std::string where = std::string(info.name) + " " + when;
      if (info.kind == BodyKind::aries) {
        keep(group.gha, angleDifference(ours.gha, gastReference) * 60.0, where);
        continue;
      }
      double xx[6] = {0, 0, 0, 0, 0, 0};
      char error[256] = "";
      const int flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL;
      int rc = 0;
      if (info.kind == BodyKind::star) {
        char star[64];
        std::snprintf(star, sizeof star, ",%s", nameOfStarRow(info.starNumber).c_str());
        rc = swe_fixstar2_ut(star, jdUt1, flags, xx, error);
      } else {
        rc = swe_calc_ut(jdUt1, planetOf(info.kind), flags, xx, error);
      }
      if (rc < 0 || (rc & SEFLG_SWIEPH) == 0) {
        std::fprintf(stderr, "almanac_accuracy: Swiss Ephemeris: %s (%s)\n", error, where.c_str());
        std::filesystem::remove_all(folder);
        return 1;
      }
      const double ghaReference = gastReference - xx[0];
      const double cosDec = std::cos(xx[1] / degreesPerRadian);
      keep(group.gha, angleDifference(ours.gha, ghaReference) * cosDec * 60.0, where);
      keep(group.dec, (ours.dec - xx[1]) * 60.0, where);
      if (info.kind == BodyKind::star) continue;
      // SD and HP from the reference distance by the almanac's own rules:
      // the geometric distance (the apparent place's distance is that of the
      // light's path, which for the Moon differs by the Earth's motion over
      // the light time, some 40 km).
      double geometric[6] = {0, 0, 0, 0, 0, 0};
      swe_calc_ut(jdUt1, info.kind == BodyKind::sun ? SE_SUN : planetOf(info.kind), flags | SEFLG_TRUEPOS, geometric,
                  error);
      const double r = geometric[2];
      double sdReference = 0.0;
      double hpReference = 0.0;
      if (info.kind == BodyKind::sun) {
        sdReference = 959.63 / r / 60.0;
        hpReference = 8.794 / r / 60.0;
      } else if (info.kind == BodyKind::moon) {
        hpReference = std::asin(6378.14 / (r * 149597870.7)) * degreesPerRadian * 60.0;
        sdReference = 0.2724 * hpReference;
      } else {
        hpReference = 8.794 / r / 60.0;
      }
      if (ours.hasSd) keep(group.sd, ours.sdMinutes - sdReference, where);
      if (ours.hasHp) keep(group.hp, ours.hpMinutes - hpReference, where);
    }
  }
  swe_close();
  std::filesystem::remove_all(folder);

  std::printf("almanac against the Swiss Ephemeris (DE431), %ld instants %.2f days apart, %g-%g\n", instants,
              stepDays, fromYear, toYear);
  std::printf("worst errors in minutes of arc (GHA times cos dec)\n\n");
  std::printf("%-8s %8s %8s %8s %8s %6s  %s\n", "body", "GHA", "Dec", "SD", "HP", "goal", "worst GHA / Dec at");
  bool withinGoal = true;
  for (const Group& g : groups) {
    char sd[16] = "-";
    char hp[16] = "-";
    if (!g.sd.where.empty()) std::snprintf(sd, sizeof sd, "%.5f", g.sd.value);
    if (!g.hp.where.empty()) std::snprintf(hp, sizeof hp, "%.5f", g.hp.value);
    char dec[16] = "-";
    if (!g.dec.where.empty()) std::snprintf(dec, sizeof dec, "%.5f", g.dec.value);
    std::printf("%-8s %8.5f %8s %8s %8s %6.2f  %s / %s\n", g.name, g.gha.value, dec, sd, hp, g.goalMinutes,
                g.gha.where.c_str(), g.dec.where.empty() ? "-" : g.dec.where.c_str());
    withinGoal = withinGoal && g.gha.value <= g.goalMinutes && g.dec.value <= g.goalMinutes &&
                 g.sd.value <= 0.01 && g.hp.value <= 0.01;
  }
  std::printf("\n%s\n", withinGoal ? "all within the goals" : "NOT all within the goals");
  return withinGoal ? 0 : 3;
}
