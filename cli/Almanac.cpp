#include "cli/Almanac.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string_view>

#include "cli/Cli.h"
#include "cli/InputText.h"
#include "nav/Angles.h"

namespace meridex::cli {

namespace {

constexpr const char* almanacName = "meridex almanac";

// The limits of --dut1 and --delta-t, seconds: far beyond any value of
// 1900–2100, so only a mistyped number is refused.
constexpr double largestSeconds = 1000.0;

const char* const weekdays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
const char* const months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                              "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

std::string format(const char* pattern, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// A value with its sign to `decimals` places in `width` columns: "+1.5",
// "-0.3"; one that rounds to zero is "+0.0", never "-0.0".
std::string signedFixed(double value, int width, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale + 0.0;
  return format("%+*.*f", width, decimals, rounded);
}

// An hour angle 0 to 360: "359°59.9'" (9 columns), the page's "359 59.9"
// (8), or decimal "359.9999".
std::string hourAngleText(double degrees, bool decimal, bool symbols) {
  if (decimal) {
    double rounded = std::round(degrees * 1e4) / 1e4;
    if (rounded >= 360.0) rounded -= 360.0;
    return format("%8.4f", rounded);
  }
  DegreesAndTenths dm = degreesAndTenths(degrees);
  if (dm.degrees >= 360) dm.degrees -= 360;
  return symbols ? format("%3lld°%04.1f'", dm.degrees, dm.minutes()) : format("%3lld %04.1f", dm.degrees, dm.minutes());
}

// A declination: " 23°26.2'S" (10 columns), the page's "S23 26.2" (8),
// or decimal "-23.4362".
std::string declinationText(double degrees, bool decimal, bool symbols) {
  if (decimal) return format("%+8.4f", std::round(degrees * 1e4) / 1e4 + 0.0);
  const DegreesAndTenths dm = degreesAndTenths(degrees);
  // A declination that rounds to 0°00.0' has no name worth giving; N.
  const char name = degrees < 0.0 && (dm.degrees > 0 || dm.tenths > 0) ? 'S' : 'N';
  return symbols ? format("%3lld°%04.1f'%c", dm.degrees, dm.minutes(), name)
                 : format("%c%2lld %04.1f", name, dm.degrees, dm.minutes());
}

// The body's name as the almanac's list gives it, a star with its number.
std::string listedName(int bodyIndex) {
  const BodyInfo& info = bodyInfo(bodyIndex);
  if (info.kind != BodyKind::star) return std::string(info.name);
  return format("%2d ", info.starNumber) + std::string(info.name);
}

std::string sourceText(const TimeScales& scales) {
  switch (scales.source) {
    case EarthRotationSource::observedDaily: return "observed (IERS)";
    case EarthRotationSource::observedYearly: return "observed (almanac yearly value)";
    case EarthRotationSource::extrapolated:
      return "predicted; observed values end " + std::string(earthRotationTableLastDate());
    case EarthRotationSource::userGiven: return "as given";
    case EarthRotationSource::utcTakenAsUt1: return "before 1960 the time is taken as UT1";
  }
  return "";
}

// UT1 as a calendar instant (before 1960 the time itself).
UtcInstant ut1Instant(const UtcInstant&, const TimeScales& scales) { return ut1CalendarOf(scales); }

// Hours of UT as "hh mm" to the nearest minute.
std::string hoursMinutes(const MeridianPassage& passage) {
  if (!passage.occurs) return "-- --";
  const long minutes = std::lround(passage.hoursUt * 60.0);
  return format("%02ld %02ld", minutes / 60, minutes % 60);
}

// Seconds of time as "+mm ss" (signed).
std::string minutesSeconds(double seconds) {
  const long whole = std::lround(std::fabs(seconds));
  return format("%c%02ldm %02lds", seconds < 0.0 && whole > 0 ? '-' : '+', whole / 60, whole % 60);
}

// A number of seconds given to --dut1 or --delta-t.
bool secondsFrom(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  return first != last && ec == std::errc() && end == last && std::isfinite(value) &&
         std::fabs(value) <= largestSeconds;
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string dayTitle(const UtcInstant& date) {
  return format("%d %s %d, %s", date.year, months[date.month - 1], date.day, weekdays[isoWeekday(date) - 1]);
}

}  // namespace

void addAlmanacOptions(CLI::App& command, AlmanacArguments& a) {
  command.add_option("--time", a.time, "the instant, ISO 8601 with its zone, e.g. 2026-12-24T15:32:10Z")
      ->type_name("TIME");
  command.add_option("--date", a.date, "print the daily pages of this UTC date, e.g. 2026-12-24")->type_name("DATE");
  command.add_option("--body", a.bodies, "only these bodies (with --time): names or star numbers, e.g. Sun,Kochab,38")
      ->type_name("NAME[,NAME...]")
      ->delimiter(',');
  command.add_flag("--json", a.json, "with --time: one JSON object with every value");
  command.add_flag("--csv", a.csv, "with --date: the hourly values as CSV, decimal degrees");
  command.add_flag("--decimal", a.decimal, "angles in decimal degrees, not degrees and minutes");
  command.add_option("--dut1", a.dut1, "UT1 - UTC in seconds, in place of the built-in value")->type_name("S");
  command.add_option("--delta-t", a.deltaT, "Delta T = TT - UT1 in seconds, in place of the built-in value")
      ->type_name("S");
}

std::vector<std::string> instantLines(const AlmanacInstant& almanac, const UtcInstant& utc,
                                      const std::vector<int>& bodies, bool decimal) {
  const TimeScales& scales = almanac.scales();
  std::vector<std::string> lines;
  lines.push_back("Almanac for " + isoText(utc, utc.second == std::floor(utc.second) ? 0 : 3));
  lines.push_back("UT1 " + isoText(ut1Instant(utc, scales), 3) + "   DUT1 " + signedFixed(scales.dut1Seconds, 0, 3) +
                  " s   Delta T " + format("%.3f", scales.deltaTSeconds) + " s");
  lines.push_back("  (" + sourceText(scales) + ")");
  lines.push_back("");
  // Each heading ends over the last column of its values.
  std::string header = "Body";
  auto endAt = [&](std::size_t end, const char* text) {
    const std::size_t start = end + 1 - std::char_traits<char>::length(text);
    if (header.size() < start) header.append(start - header.size(), ' ');
    header += text;
  };
  if (decimal) {
    endAt(28, "GHA");
    endAt(38, "Dec");
    endAt(48, "SHA");
    endAt(55, "SD");
    endAt(63, "HP");
  } else {
    endAt(29, "GHA");
    endAt(41, "Dec");
    endAt(52, "SHA");
    endAt(60, "SD");
    endAt(68, "HP");
  }
  lines.push_back(header);
  for (int index : bodies) {
    const BodyPosition p = almanac.position(index);
    std::string line = format("%-19s", listedName(index).c_str());
    line += "  " + hourAngleText(p.gha, decimal, true);
    if (bodyInfo(index).kind != BodyKind::aries) {
      line += "  " + declinationText(p.dec, decimal, true);
    }
    if (p.hasSha) line += "  " + hourAngleText(p.sha, decimal, true);
    if (p.hasSd || p.hasHp) {
      // The columns of SD and HP line up whatever the line holds before.
      const std::size_t column = decimal ? 51 : 56;
      std::size_t width = 0;
      for (unsigned char c : line) width += (c & 0xC0) != 0x80 ? 1 : 0;
      if (width < column) line.append(column - width, ' ');
      line += p.hasSd ? format("%5.1f'", p.sdMinutes) : std::string(6, ' ');
      if (p.hasHp) line += format("  %5.1f'", p.hpMinutes);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

nlohmann::ordered_json instantJson(const AlmanacInstant& almanac, const UtcInstant& utc,
                                   const std::vector<int>& bodies) {
  using json = nlohmann::ordered_json;
  const TimeScales& scales = almanac.scales();
  json out;
  out["time"] = isoText(utc, utc.second == std::floor(utc.second) ? 0 : 3);
  out["ut1"] = isoText(ut1Instant(utc, scales), 3);
  out["deltaTSeconds"] = scales.deltaTSeconds;
  out["dut1Seconds"] = scales.dut1Seconds;
  json list = json::array();
  for (int index : bodies) {
    const BodyPosition p = almanac.position(index);
    json body;
    body["name"] = std::string(bodyInfo(index).name);
    body["gha"] = p.gha;
    body["dec"] = p.dec;
    if (p.hasSha) body["sha"] = p.sha;
    if (p.hasSd) body["sdMinutes"] = p.sdMinutes;
    if (p.hasHp) body["hpMinutes"] = p.hpMinutes;
    list.push_back(std::move(body));
  }
  out["bodies"] = std::move(list);
  return out;
}

std::vector<std::string> dailyPageLines(const DailyPage& page, bool decimal) {
  std::vector<std::string> lines;
  const TimeScales& scales = page.scalesAtNoon;
  auto gha = [&](double degrees) { return hourAngleText(degrees, decimal, false); };
  auto dec = [&](double degrees) { return declinationText(degrees, decimal, false); };

  lines.push_back(dayTitle(page.date) + "   (UT)");
  lines.push_back("DUT1 " + signedFixed(scales.dut1Seconds, 0, 3) + " s, Delta T " + format("%.3f", scales.deltaTSeconds) +
                  " s at 12h");
  lines.push_back("  (" + sourceText(scales) + ")");
  lines.push_back("");

  // Texts placed in a line by the column where they start or end.
  auto startAt = [](std::string& line, std::size_t column, const std::string& text) {
    std::size_t width = 0;
    for (unsigned char c : line) width += (c & 0xC0) != 0x80 ? 1 : 0;
    if (width < column) line.append(column - width, ' ');
    line += text;
  };
  auto endAt = [&](std::string& line, std::size_t column, const std::string& text) {
    std::size_t width = 0;
    for (unsigned char c : text) width += (c & 0xC0) != 0x80 ? 1 : 0;
    startAt(line, column + 1 - width, text);
  };
  // The units under an angle of 8 columns: degrees and minutes end at its
  // third and eighth columns; decimal degrees at its eighth.
  auto unitsAt = [&](std::string& line, std::size_t first) {
    if (decimal) {
      endAt(line, first + 7, "°");
    } else {
      endAt(line, first + 2, "°");
      endAt(line, first + 7, "'");
    }
  };

  // Aries and Venus, Mars, Jupiter: the hour at columns 1-2, Aries at 5-12,
  // each planet's GHA and Dec 20 columns on from 16.
  {
    std::string names = " UT";
    std::string heads;
    std::string units = "  h";
    startAt(names, 6, "ARIES");
    endAt(heads, 12, "GHA");
    unitsAt(units, 5);
    for (std::size_t p = 0; p < 3; ++p) {
      const std::size_t first = 16 + 20 * p;
      startAt(names, first + 1, upperCase(bodyInfo(bodyIndexOf(pagePlanets[p])).name));
      endAt(heads, first + 7, "GHA");
      endAt(heads, first + 16, "Dec");
      unitsAt(units, first);
      unitsAt(units, first + 9);
    }
    lines.push_back(names);
    lines.push_back(heads);
    lines.push_back(units);
  }
  for (int h = 0; h < 24; ++h) {
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    std::string line = format(" %02d  ", h) + gha(hour.ghaAries);
    for (int p = 0; p < 3; ++p) line += "   " + gha(hour.planets[p].gha) + " " + dec(hour.planets[p].dec);
    lines.push_back(line);
  }
  {
    std::string foot;
    for (std::size_t p = 0; p < 3; ++p)
      startAt(foot, 16 + 20 * p, "v " + signedFixed(page.planets[p].vMinutes, 4, 1) + "  d " + signedFixed(page.planets[p].dMinutes, 4, 1));
    lines.push_back(foot);
  }
  lines.push_back("");

  // Saturn at 5-12 and 14-21, the Sun at 25-32 and 34-41, the Moon's GHA at
  // 45-52, v 54-57, Dec 59-66, d 68-72 and HP 74-77.
  {
    std::string names = " UT";
    std::string heads;
    std::string units = "  h";
    startAt(names, 6, upperCase(bodyInfo(bodyIndexOf(pagePlanets[3])).name));
    startAt(names, 26, "SUN");
    startAt(names, 46, "MOON");
    for (std::size_t first : {5, 25}) {
      endAt(heads, first + 7, "GHA");
      endAt(heads, first + 16, "Dec");
      unitsAt(units, first);
      unitsAt(units, first + 9);
    }
    endAt(heads, 52, "GHA");
    endAt(heads, 57, "v");
    endAt(heads, 66, "Dec");
    endAt(heads, 72, "d");
    endAt(heads, 77, "HP");
    unitsAt(units, 45);
    endAt(units, 57, "'");
    unitsAt(units, 59);
    endAt(units, 72, "'");
    endAt(units, 77, "'");
    lines.push_back(names);
    lines.push_back(heads);
    lines.push_back(units);
  }
  for (int h = 0; h < 24; ++h) {
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    lines.push_back(format(" %02d  ", h) + gha(hour.planets[3].gha) + " " + dec(hour.planets[3].dec) + "   " +
                    gha(hour.sun.gha) + " " + dec(hour.sun.dec) + "   " + gha(hour.moon.gha) +
                    format(" %4.1f ", hour.moonVMinutes) + dec(hour.moon.dec) +
                    " " + signedFixed(hour.moonDMinutes, 5, 1) + " " + format("%4.1f", hour.moon.hpMinutes));
  }
  {
    std::string foot;
    startAt(foot, 5, "v " + signedFixed(page.planets[3].vMinutes, 4, 1) + "  d " + signedFixed(page.planets[3].dMinutes, 4, 1));
    startAt(foot, 25, format("SD %4.1f  d ", page.sunSdMinutes) + signedFixed(page.sunDMinutes, 4, 1));
    startAt(foot, 45, format("SD %4.1f at 12h", page.moonSdMinutes));
    lines.push_back(foot);
  }
  lines.push_back("");

  // The stars for the day, in two columns.
  // Two columns of stars: name at 0 and 41, SHA 8 columns from 19 and 60,
  // Dec from 28 and 69.
  {
    std::string heads = "Stars at 12h";
    std::string units;
    for (std::size_t first : {0, 41}) {
      endAt(heads, first + 26, "SHA");
      endAt(heads, first + 35, "Dec");
      unitsAt(units, first + 19);
      unitsAt(units, first + 28);
    }
    lines.push_back(heads);
    lines.push_back(units);
  }
  const std::size_t half = (page.stars.size() + 1) / 2;
  for (std::size_t row = 0; row < half; ++row) {
    auto cell = [&](std::size_t i) {
      const PageStar& s = page.stars[i];
      return format("%-18s", listedName(s.bodyIndex).c_str()) + " " + gha(s.sha) + " " + dec(s.dec);
    };
    std::string line = cell(row);
    if (row + half < page.stars.size()) line += "     " + cell(row + half);
    lines.push_back(line);
  }
  lines.push_back("");

  // Semi-diameters, the equation of time and the meridian passages.
  lines.push_back("SUN   SD " + format("%4.1f'", page.sunSdMinutes) + "   Eqn. of time 00h " +
                  minutesSeconds(page.equationOfTimeSeconds[0]) + "  12h " +
                  minutesSeconds(page.equationOfTimeSeconds[1]) + "   Mer. pass. " + hoursMinutes(page.sunPassage));
  lines.push_back("MOON  SD " + format("%4.1f'", page.moonSdMinutes) + "   Mer. pass. upper " +
                  hoursMinutes(page.moonUpper) + "  lower " + hoursMinutes(page.moonLower));
  std::string passages = "Mer. pass.  Aries " + hoursMinutes(page.ariesPassage);
  for (std::size_t p = 0; p < page.planets.size(); ++p) {
    std::string name(bodyInfo(bodyIndexOf(page.planets[p].kind)).name);
    passages += "  " + name + " " + hoursMinutes(page.planets[p].passage);
  }
  lines.push_back(passages);
  for (std::string& line : lines)
    while (!line.empty() && line.back() == ' ') line.pop_back();
  return lines;
}

std::vector<std::string> dailyPageCsv(const DailyPage& page) {
  std::vector<std::string> lines;
  lines.emplace_back(
      "utc,ghaAries,ghaVenus,decVenus,ghaMars,decMars,ghaJupiter,decJupiter,ghaSaturn,decSaturn,"
      "ghaSun,decSun,ghaMoon,vMoonMinutes,decMoon,dMoonMinutes,hpMoonMinutes");
  for (int h = 0; h < 24; ++h) {
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    UtcInstant at = page.date;
    at.hour = h;
    std::string line = isoText(at) + format(",%.6f", hour.ghaAries);
    for (const BodyPosition& p : hour.planets) line += format(",%.6f,%.6f", p.gha, p.dec);
    line += format(",%.6f,%.6f", hour.sun.gha, hour.sun.dec);
    line += format(",%.6f,%.2f,%.6f,%.2f,%.2f", hour.moon.gha, hour.moonVMinutes, hour.moon.dec, hour.moonDMinutes,
                   hour.moon.hpMinutes);
    lines.push_back(line);
  }
  return lines;
}

int runAlmanac(const CLI::App& command, const AlmanacArguments& a, std::ostream& out, std::ostream& err) {
  auto usage = [&](const std::string& message) {
    err << almanacName << ": " << message << '\n';
    return statusUsage;
  };
  const bool timeGiven = command.count("--time") > 0;
  const bool dateGiven = command.count("--date") > 0;
  if (!timeGiven && !dateGiven) return usage("--time or --date: expected one of them (meridex almanac --help)");
  if (timeGiven && dateGiven) return usage("--date: not with --time; expected one of them");
  if (a.csv && !dateGiven) return usage("--csv: only with --date (the hourly values of a day)");
  if (a.json && !timeGiven) return usage("--json: only with --time (the daily pages print as text or --csv)");
  if (a.json && a.decimal) return usage("--decimal: not with --json, which gives decimal degrees");
  const bool bodiesGiven = command.count("--body") > 0;
  if (bodiesGiven && !timeGiven) return usage("--body: only with --time (the daily pages hold every body)");
  if (bodiesGiven && a.bodies.empty())
    return usage("--body: expected almanac bodies or star numbers, as Sun,Kochab,38");

  TimeScaleOverrides overrides;
  if (command.count("--dut1") > 0) {
    double value = 0.0;
    if (!secondsFrom(a.dut1, value))
      return usage("--dut1: expected UT1 - UTC in seconds, -1000 to 1000, got " + quotedInput(a.dut1));
    overrides.dut1Seconds = value;
  }
  if (command.count("--delta-t") > 0) {
    double value = 0.0;
    if (!secondsFrom(a.deltaT, value))
      return usage("--delta-t: expected TT - UT1 in seconds, -1000 to 1000, got " + quotedInput(a.deltaT));
    overrides.deltaTSeconds = value;
  }

  std::vector<std::string> lines;
  if (timeGiven) {
    const ParsedTime t = parseUtcTime(a.time);
    if (t.status != TimeStatus::ok) return usage("--time: " + t.error + ", got " + quotedInput(a.time));
    std::vector<int> bodies;
    if (a.bodies.empty()) {
      for (int i = 0; i < bodyCount; ++i) bodies.push_back(i);
    }
    for (const std::string& name : a.bodies) {
      const BodyLookup found = findBody(name);
      if (found.status != BodyLookupStatus::found) {
        std::string nearest;
        for (const std::string& n : found.nearestNames) nearest += (nearest.empty() ? "" : ", ") + n;
        return usage("--body: expected an almanac body or star number (as Sun, Kochab, 38), got " +
                     quotedInput(name) + "; nearest: " + nearest);
      }
      bool listed = false;
      for (int b : bodies) listed = listed || b == found.bodyIndex;
      if (!listed) bodies.push_back(found.bodyIndex);
    }
    const TimeScales scales = timeScalesFor(t.utc, overrides);
    if (scales.status != TimeStatus::ok) return usage("--time: " + scales.error);
    const AlmanacInstant almanac(scales);
    if (a.json) {
      lines.push_back(instantJson(almanac, t.utc, bodies).dump(2));
    } else {
      lines = instantLines(almanac, t.utc, bodies, a.decimal);
    }
  } else {
    const ParsedTime d = parseUtcDate(a.date);
    if (d.status != TimeStatus::ok) return usage("--date: " + d.error + ", got " + quotedInput(a.date));
    const DailyPage page = computeDailyPage(d.utc, overrides);
    if (page.status != AlmanacStatus::ok) return usage("--date: " + page.error);
    lines = a.csv ? dailyPageCsv(page) : dailyPageLines(page, a.decimal);
  }
  for (const std::string& line : lines) out << line << '\n';
  // What cannot be written is said where every subcommand ends.
  return statusOk;
}

}  // namespace meridex::cli
