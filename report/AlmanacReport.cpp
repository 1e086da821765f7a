/*
 * Lays out almanac results as text lines, CSV and JSON, for a single instant, for a day's page and
 * for a table of risings, settings and twilights. The text tables are built by column: PageWriter
 * pads a line to a column counted from 0, so texts must be added from left to right. Lines that
 * may hold degree and minute signs are measured in shown columns, not bytes, because those signs
 * can take several bytes. Headings and values are formatted separately, so a changed width has to
 * be changed in both.
 */
#include "report/AlmanacReport.h"

#include <cmath>
#include <array>
#include <cstdio>
#include <string_view>

#include "nav/Angles.h"
#include "report/Notation.h"
#include "report/PlanReport.h"

namespace meridex::report {

namespace {



// Monday comes first because dayTitle indexes this list with isoWeekday less 1.
const char* const weekdays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
const char* const months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                              "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// The pattern is not a literal at the snprintf call, so nothing may warn of a mismatch: the
// arguments must fit it exactly, and %s needs a C string, not a std::string. A result longer than
// 255 characters is cut.
std::string format(const char* pattern, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// A value with its sign to `decimals` places in `width` columns: "+1.5",
// "-0.3"; one that rounds to zero is "+0.0", never "-0.0".
std::string signedFixed(double value, int width, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Rounding -0.04 to one decimal gives negative zero, which %+ would print with a minus. Adding
  // 0.0 turns it into positive zero and leaves other values alone.
  const double rounded = std::round(value * scale) / scale + 0.0;
  return format("%+*.*f", width, decimals, rounded);
}

// The text with spaces before it to `width` columns.
std::string rightAligned(const std::string& text, std::size_t width) {
  // A text already wider than the field is returned whole, so it pushes the rest of the line to
  // the right rather than losing digits.
  const std::size_t shown = columnsOf(text);
  return shown < width ? std::string(width - shown, ' ') + text : text;
}

// An hour angle 0 to 360: "359°59.9′" (9 columns) in the notation given,
// the page's "359 59.9" (8) without one, or decimal "359.9999".
std::string hourAngleText(double degrees, bool decimal, const Notation* notation) {
  if (decimal) {
    // The rounding comes before the test for a full circle: 359.99996 becomes 360.0000 and is then
    // shown as 0.0000. Testing the raw value would let "360.0000" through.
    double rounded = std::round(degrees * 1e4) / 1e4;
    if (rounded >= 360.0) rounded -= 360.0;
    return format("%8.4f", rounded);
  }
  DegreesAndTenths dm = degreesAndTenths(degrees);
  if (notation != nullptr) return rightAligned(angleText(dm.degrees >= 360 ? degrees - 360 : degrees, *notation), 9);
  // Rounding to tenths can carry 359 59.97 up to 360 00.0, which is written as 0 00.0.
  if (dm.degrees >= 360) dm.degrees -= 360;
  return format("%3lld %04.1f", dm.degrees, dm.minutes());
}

// A declination: "S 23°26.2′" (10 columns) in the notation given, the
// page's "S23 26.2" (8) without one, or decimal "-23.4362".
std::string declinationText(double degrees, bool decimal, const Notation* notation) {
  // Adding 0.0 keeps a tiny southern value from printing as "-0.0000".
  if (decimal) return format("%+8.4f", std::round(degrees * 1e4) / 1e4 + 0.0);
  // The qualified name picks the two-argument function of the report namespace, not this one with
  // three arguments.
  if (notation != nullptr) return rightAligned(report::declinationText(degrees, *notation), 10);
  const DegreesAndTenths dm = degreesAndTenths(degrees);
  // A declination that rounds to 0°00.0' has no name worth giving; N.
  const char name = degrees < 0.0 && (dm.degrees > 0 || dm.tenths > 0) ? 'S' : 'N';
  // The letter alone carries the sign. The pattern gives 1 + 2 + 1 + 4 = 8 columns, the same as
  // the page's hour angles, which lets unitsAt serve both.
  return format("%c%2lld %04.1f", name, dm.degrees, dm.minutes());
}

// Minutes of arc to a tenth in `width` columns and the minute sign: " 16.3′".
std::string minutesColumn(double minutes, std::size_t width, const Notation& notation) {
  // The width covers the number alone; the minute sign adds one more column, so a width of 5 fills
  // 6.
  return rightAligned(numberText(minutes, 1), width) + std::string(notation.minuteSign());
}

// The body's name as the almanac's list gives it, a star with its number.
std::string listedName(int bodyIndex) {
  const BodyInfo& info = bodyInfo(bodyIndex);
  if (info.kind != BodyKind::star) return std::string(info.name);
  return format("%2d ", info.starNumber) + std::string(info.name);
}

// Says where the UT1 used for the figures came from. For predicted values the last date of the
// observed table is added, so the reader can see how far beyond it the time lies.
std::string sourceText(const TimeScales& scales) {
  switch (scales.source) {
    case EarthRotationSource::observedDaily: return "observed (IERS)";
    case EarthRotationSource::observedYearly: return "observed (almanac yearly value)";
    case EarthRotationSource::extrapolated:
      return "predicted; observed values end " + std::string(earthRotationTableLastDate());
    case EarthRotationSource::userGiven: return "as given";
    case EarthRotationSource::utcTakenAsUt1: return "before 1960 the time is taken as UT1";
  }
  // Reached only by a value that matches none of the cases above.
  return "";
}

// UT1 as a calendar instant (before 1960 the time itself).
UtcInstant ut1Instant(const UtcInstant&, const TimeScales& scales) { return ut1CalendarOf(scales); }

// Hours of UT as "hh mm" to the nearest minute.
std::string hoursMinutes(const MeridianPassage& passage) {
  if (!passage.occurs) return "-- --";
  // Rounds to whole minutes before splitting, so the minutes cannot come out as 60: 11.87 h is
  // 712.2 minutes, rounded to 712, and gives "11 52".
  const long minutes = std::lround(passage.hoursUt * 60.0);
  return format("%02ld %02ld", minutes / 60, minutes % 60);
}

// Seconds of time as "+mm ss" (signed).
std::string minutesSeconds(double seconds) {
  // The magnitude is rounded first and the sign chosen afterwards. -403.7 becomes 404 and gives
  // "-06m 44s", while -0.4 becomes 0 and is written with a plus; 59.6 carries over to "+01m 00s".
  const long whole = std::lround(std::fabs(seconds));
  return format("%c%02ldm %02lds", seconds < 0.0 && whole > 0 ? '-' : '+', whole / 60, whole % 60);
}

// Changes the letters a to z alone and leaves other bytes as they are, so the result does not
// depend on the locale and multi-byte characters survive.
std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The month must be 1 to 12 and isoWeekday 1 to 7, since both index the name lists after taking
// off 1.
std::string dayTitle(const UtcInstant& date) {
  return format("%d %s %d, %s", date.year, months[date.month - 1], date.day, weekdays[isoWeekday(date) - 1]);
}

// The daily page's columns: texts placed by the column where they start
// or end, the hour angles and declinations in the page's own form, and
// the units under them in the notation's glyphs.
struct PageWriter {
  bool decimal = false;
  Notation notation;
  std::string degreeUnit;  // "°", or "deg" in ASCII
  std::string minuteUnit;  // "′", or "'"

  PageWriter(bool isDecimal, const Notation& n)
      : decimal(isDecimal),
        notation(n),
        degreeUnit(n.charset == Charset::utf8 ? "\u00b0" : "deg"),
        minuteUnit(n.minuteSign()) {}

  // Passing no notation selects the 8-column form without signs; the units stand once in the
  // heading, written by unitsAt.
  std::string gha(double degrees) const { return hourAngleText(degrees, decimal, nullptr); }
  std::string dec(double degrees) const { return declinationText(degrees, decimal, nullptr); }

  static void startAt(std::string& line, std::size_t column, const std::string& text) {
    const std::size_t width = columnsOf(line);
    if (width < column) line.append(column - width, ' ');
    line += text;
  }
  // The column is that of the text's last character: "GHA" ending at 12 starts at 10. The text
  // must not be wider than column + 1, because the unsigned subtraction would wrap to a huge start
  // and padding.
  static void endAt(std::string& line, std::size_t column, const std::string& text) {
    startAt(line, column + 1 - columnsOf(text), text);
  }
  // The units under an angle of 8 columns: degrees and minutes end at its
  // third and eighth columns; decimal degrees at its eighth.
  void unitsAt(std::string& line, std::size_t first) const {
    // For an angle starting at column 5 the degree unit ends at 7 and the minute unit at 12, under
    // the last digits of "359 59.9"; a decimal angle has its one unit ending at 12.
    if (decimal) {
      endAt(line, first + 7, degreeUnit);
    } else {
      endAt(line, first + 2, degreeUnit);
      endAt(line, first + 7, minuteUnit);
    }
  }
};

// A planet's column head: its name and magnitude of the day, "VENUS -3.9".
std::string planetHead(const PagePlanet& planet) {
  // A width of 0 asks for no padding, so one space stands between name and magnitude.
  return upperCase(bodyInfo(bodyIndexOf(planet.kind)).name) + " " + signedFixed(planet.magnitude, 0, 1);
}

// The Moon's age in days and its fraction lit: "age 12.3 d, 87% waxing".
std::string moonAgeText(const MoonIllumination& light) {
  return "age " + format("%.1f", light.ageDays) + " d, " +
         format("%ld%%", std::lround(light.illuminatedFraction * 100.0)) + (light.waxing ? " waxing" : " waning");
}

// Writes three heading lines, 24 hourly rows, the v and d line and a blank line. The planets are
// taken by position, so page.planets and the planets of an hour must be in the same order, or the
// values would stand under the wrong name.
void appendPlanetRows(const PageWriter& w, const DailyPage& page, std::vector<std::string>& lines) {
  // Aries and Venus, Mars, Jupiter: the hour at columns 1-2, Aries at 5-12,
  // each planet's GHA and Dec 20 columns on from 16.
  {
    std::string names = " UT";
    std::string heads;
    std::string units = "  h";
    w.startAt(names, 6, "ARIES");
    w.endAt(heads, 12, "GHA");
    w.unitsAt(units, 5);
    for (std::size_t p = 0; p < 3; ++p) {
      // The groups start at columns 16, 36 and 56. A group holds 8 columns of GHA, a space and 8
      // of Dec, 17 in all, and the three spaces before the next group make up the 20.
      const std::size_t first = 16 + 20 * p;
      w.startAt(names, first + 1, planetHead(page.planets[p]));
      w.endAt(heads, first + 7, "GHA");
      w.endAt(heads, first + 16, "Dec");
      w.unitsAt(units, first);
      w.unitsAt(units, first + 9);
    }
    lines.push_back(names);
    lines.push_back(heads);
    lines.push_back(units);
  }
  for (int h = 0; h < 24; ++h) {
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    // The hour field is 5 columns wide, which puts Aries at column 5 as the headings expect.
    std::string line = format(" %02d  ", h) + w.gha(hour.ghaAries);
    for (int p = 0; p < 3; ++p) line += "   " + w.gha(hour.planets[p].gha) + " " + w.dec(hour.planets[p].dec);
    lines.push_back(line);
  }
  {
    std::string foot;
    for (std::size_t p = 0; p < 3; ++p)
      w.startAt(foot, 16 + 20 * p, "v " + signedFixed(page.planets[p].vMinutes, 4, 1) + "  d " + signedFixed(page.planets[p].dMinutes, 4, 1));
    lines.push_back(foot);
  }
  lines.push_back("");
}

// Continues the page with the same hours as appendPlanetRows. Saturn is the planet at index 3,
// after the three shown there.
void appendSaturnSunMoonRows(const PageWriter& w, const DailyPage& page, std::vector<std::string>& lines) {
  // Saturn at 5-12 and 14-21, the Sun at 25-32 and 34-41, the Moon's GHA at
  // 45-52, v 54-57, Dec 59-66, d 68-72 and HP 74-77.
  {
    std::string names = " UT";
    std::string heads;
    std::string units = "  h";
    w.startAt(names, 6, planetHead(page.planets[3]));
    w.startAt(names, 26, "SUN");
    w.startAt(names, 46, "MOON");
    // Saturn and the Sun share the GHA and Dec layout, so one loop heads both; the Moon has v, d
    // and HP between and after its angles and is placed by hand.
    for (std::size_t first : {5, 25}) {
      w.endAt(heads, first + 7, "GHA");
      w.endAt(heads, first + 16, "Dec");
      w.unitsAt(units, first);
      w.unitsAt(units, first + 9);
    }
    w.endAt(heads, 52, "GHA");
    w.endAt(heads, 57, "v");
    w.endAt(heads, 66, "Dec");
    w.endAt(heads, 72, "d");
    w.endAt(heads, 77, "HP");
    w.unitsAt(units, 45);
    w.endAt(units, 57, w.minuteUnit);
    w.unitsAt(units, 59);
    w.endAt(units, 72, w.minuteUnit);
    w.endAt(units, 77, w.minuteUnit);
    lines.push_back(names);
    lines.push_back(heads);
    lines.push_back(units);
  }
  for (int h = 0; h < 24; ++h) {
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    // The spaces written here must agree with the heading columns: the Moon's GHA ends at 52, a
    // space and v fill 53 to 57, and Dec starts at 59 after another space. The whole row is 78
    // columns wide.
    lines.push_back(format(" %02d  ", h) + w.gha(hour.planets[3].gha) + " " + w.dec(hour.planets[3].dec) + "   " +
                    w.gha(hour.sun.gha) + " " + w.dec(hour.sun.dec) + "   " + w.gha(hour.moon.gha) +
                    format(" %4.1f ", hour.moonVMinutes) + w.dec(hour.moon.dec) +
                    " " + signedFixed(hour.moonDMinutes, 5, 1) + " " + format("%4.1f", hour.moon.hpMinutes));
  }
  {
    std::string foot;
    // The foot gives values for the day as a whole, starting at the first column of the body they
    // belong to.
    w.startAt(foot, 5, "v " + signedFixed(page.planets[3].vMinutes, 4, 1) + "  d " + signedFixed(page.planets[3].dMinutes, 4, 1));
    w.startAt(foot, 25, format("SD %4.1f  d ", page.sunSdMinutes) + signedFixed(page.sunDMinutes, 4, 1));
    w.startAt(foot, 45, format("SD %4.1f at 12h", page.moonSdMinutes));
    lines.push_back(foot);
  }
  lines.push_back("");
}

void appendStarRows(const PageWriter& w, const DailyPage& page, std::vector<std::string>& lines) {
  // The stars for the day, in two columns.
  // Two columns of stars: name at 0 and 41, SHA 8 columns from 19 and 60,
  // Dec from 28 and 69.
  {
    std::string heads = "Stars at 12h";
    std::string units;
    for (std::size_t first : {0, 41}) {
      w.endAt(heads, first + 26, "SHA");
      w.endAt(heads, first + 35, "Dec");
      w.unitsAt(units, first + 19);
      w.unitsAt(units, first + 28);
    }
    lines.push_back(heads);
    lines.push_back(units);
  }
  // Rounded up, so that with an odd count the left column holds the extra star: 57 stars make 29
  // rows, with 29 on the left and 28 on the right.
  const std::size_t half = (page.stars.size() + 1) / 2;
  for (std::size_t row = 0; row < half; ++row) {
    auto cell = [&](std::size_t i) {
      const PageStar& s = page.stars[i];
      // A cell is 18 + 1 + 8 + 1 + 8 = 36 columns, and the five spaces before the second cell
      // bring it to column 41. The padding does not cut a longer name, which would shift the
      // angles after it.
      return format("%-18s", listedName(s.bodyIndex).c_str()) + " " + w.gha(s.sha) + " " + w.dec(s.dec);
    };
    std::string line = cell(row);
    // With an odd count the last row has no right-hand star, and reading one would run past the
    // end of the list.
    if (row + half < page.stars.size()) line += "     " + cell(row + half);
    lines.push_back(line);
  }
  lines.push_back("");
}

// These lines have no unit headings above them, so the semi-diameters carry their own minute sign
// from the notation. The first equation of time is the one for 00h and the second the one for 12h.
void appendPassages(const PageWriter& w, const DailyPage& page, std::vector<std::string>& lines) {
  // Semi-diameters, the equation of time and the meridian passages.
  lines.push_back("SUN   SD " + minutesColumn(page.sunSdMinutes, 4, w.notation) + "   Eqn. of time 00h " +
                  minutesSeconds(page.equationOfTimeSeconds[0]) + "  12h " +
                  minutesSeconds(page.equationOfTimeSeconds[1]) + "   Mer. pass. " + hoursMinutes(page.sunPassage));
  lines.push_back("MOON  SD " + minutesColumn(page.moonSdMinutes, 4, w.notation) + "   Mer. pass. upper " +
                  hoursMinutes(page.moonUpper) + "  lower " + hoursMinutes(page.moonLower) + "   " +
                  moonAgeText(page.moonLight));
  std::string passages = "Mer. pass.  Aries " + hoursMinutes(page.ariesPassage);
  // Names and passages are read from the same planet entry, so this line stays right whatever the
  // order of the planets.
  for (std::size_t p = 0; p < page.planets.size(); ++p) {
    std::string name(bodyInfo(bodyIndexOf(page.planets[p].kind)).name);
    passages += "  " + name + " " + hoursMinutes(page.planets[p].passage);
  }
  lines.push_back(passages);
  std::string shas = "SHA at 12h ";
  for (const PagePlanet& planet : page.planets)
    shas += " " + std::string(bodyInfo(bodyIndexOf(planet.kind)).name) + " " + w.gha(planet.sha);
  lines.push_back(shas);
}

}  // namespace

// Gives a title, the time scales and one line per body, in the order of the indices passed in. The
// columns depend on the form chosen: an hour angle takes 8 columns in decimal and 9 with signs.
std::vector<std::string> instantLines(const AlmanacInstant& almanac, const UtcInstant& utc,
                                      const std::vector<int>& bodies, bool decimal, const Notation& notation) {
  const TimeScales& scales = almanac.scales();
  std::vector<std::string> lines;
  // A whole second is written without decimals, any other with three.
  lines.push_back("Almanac for " + isoText(utc, utc.second == std::floor(utc.second) ? 0 : 3));
  lines.push_back("UT1 " + isoText(ut1Instant(utc, scales), 3) + "   DUT1 " + signedFixed(scales.dut1Seconds, 0, 3) +
                  " s   Delta T " + format("%.3f", scales.deltaTSeconds) + " s");
  lines.push_back("  (" + sourceText(scales) + ")");
  lines.push_back("");
  // Each heading ends over the last column of its values.
  std::string header = "Body";
  // Plain size() is enough here because the heading texts are ASCII. The column is that of the
  // last letter: "GHA" ending at 28 starts at 26, above the end of a decimal value that fills
  // columns 21 to 28.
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
    line += "  " + hourAngleText(p.gha, decimal, &notation);
    // Aries is a direction on the equator, so its line gives no declination.
    if (bodyInfo(index).kind != BodyKind::aries) {
      line += "  " + declinationText(p.dec, decimal, &notation);
    }
    if (p.hasSha) line += "  " + hourAngleText(p.sha, decimal, &notation);
    if (p.hasSd || p.hasHp) {
      // The columns of SD and HP line up whatever the line holds before.
      const std::size_t column = decimal ? 51 : 56;
      std::size_t width = 0;
      // Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx,
      // so a two-byte degree sign counts as one column. With size() the padding would come out too
      // short.
      for (unsigned char c : line) width += (c & 0xC0) != 0x80 ? 1 : 0;
      if (width < column) line.append(column - width, ' ');
      // The six spaces stand for five columns of number and the minute sign, which keeps HP under
      // its heading when there is no SD.
      line += p.hasSd ? minutesColumn(p.sdMinutes, 5, notation) : std::string(6, ' ');
      if (p.hasHp) line += "  " + minutesColumn(p.hpMinutes, 5, notation);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Gives the same instant for other programs to read: angles go out as unrounded numbers instead of
// display text. A value the body does not have leaves its key out rather than writing null or 0,
// so readers must test for sha, sdMinutes and hpMinutes. The ordered type keeps the keys in the
// order they are set here.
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

// Assembles the page in reading order from the four section writers, which append to the same list
// of lines and share one PageWriter, so the number form is the same throughout. The time scales
// shown are those of noon and stand for the whole day.
std::vector<std::string> dailyPageLines(const DailyPage& page, bool decimal, const Notation& notation) {
  std::vector<std::string> lines;
  const TimeScales& scales = page.scalesAtNoon;
  lines.push_back(dayTitle(page.date) + "   (UT)");
  lines.push_back("DUT1 " + signedFixed(scales.dut1Seconds, 0, 3) + " s, Delta T " + format("%.3f", scales.deltaTSeconds) +
                  " s at 12h");
  lines.push_back("  (" + sourceText(scales) + ")");
  lines.push_back("");
  const PageWriter writer(decimal, notation);
  appendPlanetRows(writer, page, lines);
  appendSaturnSunMoonRows(writer, page, lines);
  appendStarRows(writer, page, lines);
  appendPassages(writer, page, lines);
  // Padding at the ends of lines is taken off once for all sections. The test for empty has to
  // come first, because the page holds blank lines and back() needs at least one character.
  for (std::string& line : lines)
    while (!line.empty() && line.back() == ' ') line.pop_back();
  return lines;
}

// The order of these 17 names must match the order in which dailyPageCsv appends its fields;
// nothing checks one against the other.
std::string dailyPageCsvHeader() {
  return "utc,ghaAries,ghaVenus,decVenus,ghaMars,decMars,ghaJupiter,decJupiter,ghaSaturn,decSaturn,"
         "ghaSun,decSun,ghaMoon,vMoonMinutes,decMoon,dMoonMinutes,hpMoonMinutes";
}

// Writes 24 rows, one for each hour from 0 to 23. Leaving the header out lets a caller join
// several days under a single heading line.
std::vector<std::string> dailyPageCsv(const DailyPage& page, bool withHeader) {
  std::vector<std::string> lines;
  if (withHeader) lines.push_back(dailyPageCsvHeader());
  for (int h = 0; h < 24; ++h) {
    const PageHour& hour = page.hours[static_cast<std::size_t>(h)];
    // The page's date is copied and only its hour replaced, so the minutes, seconds and zone
    // offset are those of page.date.
    UtcInstant at = page.date;
    at.hour = h;
    std::string line = isoText(at) + format(",%.6f", hour.ghaAries);
    // Goes through the planets in stored order, which has to be Venus, Mars, Jupiter, Saturn to
    // agree with the header.
    for (const BodyPosition& p : hour.planets) line += format(",%.6f,%.6f", p.gha, p.dec);
    line += format(",%.6f,%.6f", hour.sun.gha, hour.sun.dec);
    line += format(",%.6f,%.2f,%.6f,%.2f,%.2f", hour.moon.gha, hour.moonVMinutes, hour.moon.dec, hour.moonDMinutes,
                   hour.moon.hpMinutes);
    lines.push_back(line);
  }
  return lines;
}

std::string starsCsvHeader() { return "date,number,name,sha,dec"; }

// Gives a line per star without the header, which starsCsvHeader supplies. The name is written
// without quotes, so it must not contain a comma.
std::vector<std::string> starsCsv(const DailyPage& page) {
  std::vector<std::string> lines;
  const std::string date = format("%04d-%02d-%02d", page.date.year, page.date.month, page.date.day);
  for (const PageStar& star : page.stars) {
    const BodyInfo& info = bodyInfo(star.bodyIndex);
    lines.push_back(date + format(",%d,", info.starNumber) + std::string(info.name) +
                    format(",%.6f,%.6f", star.sha, star.dec));
  }
  return lines;
}

namespace {

// The events of a row in the page's order, with their CSV names.
struct RowEvent {
  const char* name;
  // A reference into the PhenomenaRow, not a copy: a RowEvent may be used only while that row
  // exists.
  const DayEvent& event;
};

// phenomenaLines relies on this order: its headings follow it, and it knows the twilights by their
// positions 0, 1, 4 and 5.
std::array<RowEvent, 8> rowEvents(const PhenomenaRow& row) {
  return {{{"nauticalTwilightMorning", row.nauticalTwilightMorning},
           {"civilTwilightMorning", row.civilTwilightMorning},
           {"sunrise", row.sunrise},
           {"sunset", row.sunset},
           {"civilTwilightEvening", row.civilTwilightEvening},
           {"nauticalTwilightEvening", row.nauticalTwilightEvening},
           {"moonrise", row.moonrise},
           {"moonset", row.moonset}}};
}

// A latitude as the table's column gives it: "N 72", "   0", "S 60".
std::string latitudeCell(double latitude) {
  // The hemisphere is chosen after rounding to whole degrees, so 0.4 and -0.4 are both shown as
  // the equator, without a letter.
  const long whole = std::lround(std::fabs(latitude));
  if (whole == 0) return "   0";
  return format("%c %2ld", latitude > 0 ? 'N' : 'S', whole);
}

}  // namespace

// Prints a row for each latitude and a column for each of the eight events, then two lines
// explaining the marks. A cell holds a time, or a mark that tells why there is none.
std::vector<std::string> phenomenaLines(const PhenomenaTable& table, const Notation& notation) {
  const bool utf8 = notation.charset == Charset::utf8;
  // The book's open and filled boxes, centred in the 5 columns of a time.
  const std::string aboveGlyph = utf8 ? "\u25a1" : "[ ]";
  const std::string belowGlyph = utf8 ? "\u25a0" : "[#]";
  // Both forms come to 5 columns: a one-column box with two spaces on either side, or a
  // three-column bracket with one.
  const std::string aboveMark = utf8 ? "  " + aboveGlyph + "  " : " " + aboveGlyph + " ";
  const std::string belowMark = utf8 ? "  " + belowGlyph + "  " : " " + belowGlyph + " ";
  const std::string allNight = "////";
  std::vector<std::string> lines;
  lines.emplace_back("Sunrise, sunset, twilight, moonrise and moonset at the Greenwich meridian (UT)");
  // Each event in 5 columns from column 6, 7 columns apart.
  auto at = [](std::size_t event) { return 6 + 7 * event; };
  std::string heads = "Lat.";
  std::string kinds;
  // "Twilight" is 8 letters and starts at column 6, so it runs into the next event's column at 13.
  // The null entries leave that column without a first heading, and one word serves the pair.
  const char* firstHeads[] = {"Twilight", nullptr, "Sun-", "Sun-", "Twilight", nullptr, "Moon-", "Moon-"};
  const char* secondHeads[] = {"Naut.", "Civil", "rise", "set", "Civil", "Naut.", "rise", "set"};
  for (std::size_t e = 0; e < 8; ++e) {
    if (firstHeads[e] != nullptr) PageWriter::startAt(heads, at(e), firstHeads[e]);
    PageWriter::startAt(kinds, at(e), secondHeads[e]);
  }
  lines.push_back(heads);
  lines.push_back(kinds);
  for (const PhenomenaRow& row : table.rows) {
    std::string line = latitudeCell(row.latitude);
    const auto events = rowEvents(row);
    for (std::size_t e = 0; e < events.size(); ++e) {
      const DayEvent& event = events[e].event;
      // The positions of the four twilight events in rowEvents; a change of order there must be
      // made here too.
      const bool twilight = e == 0 || e == 1 || e == 4 || e == 5;
      std::string cell;
      switch (event.status) {
        case EventStatus::occurs: {
          // Seconds are counted from the start of the day and rounded to the minute before the
          // split: 22700 s is 378.3 minutes, rounded to 378, and gives "06 18".
          const long minutes = std::lround(event.seconds / 60.0);
          cell = format("%02ld %02ld", minutes / 60, minutes % 60);
          break;
        }
        case EventStatus::aboveAllDay:
          // Twilight all night where the Sun still sets; the Sun up all
          // day holds its twilight too.
          cell = twilight && row.sunrise.status != EventStatus::aboveAllDay ? allNight : aboveMark;
          break;
        case EventStatus::belowAllDay: cell = belowMark; break;
        case EventStatus::notThisDay: cell = "-- --"; break;
      }
      // The twilight mark is one column narrower than the other cells; starting at a fixed column
      // keeps the next event in its place all the same.
      PageWriter::startAt(line, at(e), cell);
    }
    lines.push_back(line);
  }
  lines.push_back(aboveGlyph + " Sun or Moon above the horizon all day   " + belowGlyph + " below it all day");
  lines.push_back(allNight + " twilight all night   -- -- no such event this day");
  // A box mark in the last column ends in spaces, which are removed here.
  for (std::string& line : lines)
    while (!line.empty() && line.back() == ' ') line.pop_back();
  return lines;
}

std::string phenomenaCsvHeader() { return "date,latitude,event,status,utc"; }

// Writes eight lines per latitude, one for each event, whether or not it takes place. The status
// column tells the cases apart, and the utc field stays empty unless the event occurs.
std::vector<std::string> phenomenaCsv(const UtcInstant& date, const PhenomenaTable& table) {
  std::vector<std::string> lines;
  UtcInstant day = date;
  // The event seconds are added to this instant, so it has to be 0h of the date with no zone
  // offset; a time of day left in it would shift the results.
  day.hour = 0;
  day.minute = 0;
  day.second = 0;
  day.zoneOffsetMinutes = 0;
  const std::string dayText = format("%04d-%02d-%02d", day.year, day.month, day.day);
  for (const PhenomenaRow& row : table.rows) {
    for (const RowEvent& e : rowEvents(row)) {
      std::string line = dayText + format(",%g,", row.latitude) + e.name + "," + eventStatusName(e.event.status) + ",";
      // Rounded to whole seconds first, so that no fraction of a second enters the written time.
      if (e.event.status == EventStatus::occurs) line += isoText(addCalendarSeconds(day, std::round(e.event.seconds)));
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace meridex::report
