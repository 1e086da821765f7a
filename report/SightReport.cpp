/*
 * Presents a worked sextant sight as aligned text and as JSON, taking its figures from the result
 * and computing little beyond units, rounding and signs for display. The text is a list of lines:
 * corrections from Hs to Ho, the almanac's values, the work form from reduceLines and the table's
 * difference. For JSON, templates write the members once for two writers, one building a tree and
 * one appending a single line, so both give the same members in the same order. The caller opens
 * the sight's object and writeSight closes it. The corrections alone and the sight from an assumed
 * position have their own smaller pairs of functions.
 */
#include "report/SightReport.h"

#include <cmath>
#include <cstdio>

#include "nav/almanac/Bodies.h"
#include "report/JsonMembers.h"
#include "report/ReduceReport.h"
#include "report/Warnings.h"

namespace meridex::report {

namespace {

// Heights are held in metres, so one given in feet is converted back for display: 3.048 m shows as
// 10.0 ft.
constexpr double metresPerFoot = 0.3048;

// Selects the bodies whose limb is named in the title and which get a semidiameter line among the
// corrections.
bool isSunOrMoon(BodyKind kind) { return kind == BodyKind::sun || kind == BodyKind::moon; }

// The number of characters of a UTF-8 text.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  // Counts every byte except UTF-8 continuation bytes. "58°09.7′" takes 11 bytes, with two for the
  // degree sign and three for the prime, but counts as 8, which is what the column widths need.
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string padRight(std::string text, std::size_t width) {
  const std::size_t n = characters(text);
  if (n < width) text.append(width - n, ' ');
  return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
  const std::size_t n = characters(text);
  return n < width ? std::string(width - n, ' ') + text : text;
}

// One line of the form: the label, the value right-aligned, a note.
std::string formLine(const std::string& label, const std::string& value, const std::string& note = {}) {
  // Label and value fill 28 columns, and a note starts after two more. A label over 16 characters
  // is not cut but pushes the rest to the right. Without a note the line has no trailing blanks.
  std::string line = padRight(label, 16) + padLeft(value, 12);
  if (!note.empty()) line += "  " + note;
  return line;
}

// A time as ISO 8601 with Z, its seconds with as few decimals (up to
// three) as show them.
std::string timeText(const UtcInstant& utc) {
  // Rounding to whole milliseconds first removes the tiny binary error of the product, which would
  // otherwise look like further decimals.
  const double millis = std::round(utc.second * 1000);
  int decimals = 0;
  // Tries units of 1000, 100 and 10 milliseconds until one divides the time evenly. 12 s needs no
  // decimals; 12.5 s is 12500, which 1000 does not divide but 100 does, so it gets one; 12.346 s
  // stops at the limit of three.
  for (double unit = 1000; decimals < 3 && std::fmod(millis, unit) != 0; unit /= 10) ++decimals;
  return isoText(utc, decimals);
}

// A plain number as printf's %g writes it, for the air's values as given.
std::string shortNumber(double value) {
  char buffer[64];
  // Adding 0.0 turns a negative zero into plain zero, so "-0" is not printed. The format keeps six
  // significant digits and drops trailing zeros, so 1010.0 gives "1010".
  std::snprintf(buffer, sizeof buffer, "%g", value + 0.0);
  return buffer;
}

std::string limbText(Limb limb) {
  switch (limb) {
    case Limb::lower: return "lower limb";
    case Limb::upper: return "upper limb";
    case Limb::centre: return "centre";
  }
  // Reached only by a value that matches no case above; the label then simply lacks the limb.
  return "";
}

// The results are string literals, which last as long as the program, so no caller has to copy or
// free them.
const char* earthRotationSourceText(EarthRotationSource source) {
  switch (source) {
    case EarthRotationSource::observedDaily: return "from the IERS daily values";
    case EarthRotationSource::observedYearly: return "from the almanacs' yearly values";
    case EarthRotationSource::extrapolated: return "predicted beyond the last observed value";
    case EarthRotationSource::userGiven: return "as given";
    case EarthRotationSource::utcTakenAsUt1: return "the time taken as UT1 (before 1960)";
  }
  return "";
}

// The lines follow the order of the calculation, Hs to Ha to Ho. The sight supplies what was
// observed, for the notes, and the corrections supply the computed amounts.
void addCorrectionLines(std::vector<std::string>& out, const SextantSight& s, const AltitudeCorrections& c,
                        BodyKind kind, SightShown shown, const Notation& n) {
  const bool artificial = s.horizon == Horizon::artificial;
  out.push_back(formLine("Hs", angleText(c.hs, n), artificial ? "artificial horizon: twice the altitude" : ""));
  std::string ieNote;
  // The words carry the sign and the number only the size: an index error of -1.5 reads as 1.5 off
  // the arc. The correction itself is printed with its own sign in the value column.
  if (s.indexErrorMinutes != 0) {
    ieNote = "index error " + minutesText(std::abs(s.indexErrorMinutes), n) +
             (s.indexErrorMinutes > 0 ? " on the arc" : " off the arc");
  }
  out.push_back(formLine("IC", signedMinutesText(c.icMinutes, n), ieNote));
  // The angle measured in an artificial horizon is twice the altitude, and no dip applies. By the
  // formula in the note, Hs 60°00.0′ with IC -2.0′ gives Ha 29°59.0′.
  if (artificial) {
    out.push_back(formLine("Dip", signedMinutesText(0, n), "none: artificial horizon; Ha = (Hs + IC) / 2"));
  } else {
    const std::string height = shown.heightInFeet ? numberText(s.heightMetres / metresPerFoot, 1) + " ft"
                                                  : numberText(s.heightMetres, 1) + " m";
    out.push_back(formLine("Dip", signedMinutesText(c.dipMinutes, n), "height of eye " + height));
  }
  out.push_back(formLine("Ha", angleText(c.ha, n)));
  std::string refractionNote;
  // An exact comparison, so the smallest departure from standard air brings out the factor
  // together with the temperature and pressure that led to it.
  if (s.temperatureCelsius != standardTemperatureCelsius || s.pressureMillibars != standardPressureMillibars) {
    refractionNote = "f " + numberText(c.refractionFactor, 3) + " (" + shortNumber(s.temperatureCelsius) + " " +
                     std::string(n.bearingSign()) + "C, " + shortNumber(s.pressureMillibars) + " mb)";
  }
  out.push_back(formLine("Refraction", signedMinutesText(c.refractionMinutes, n), refractionNote));
  // Each kind of body has its own lines, and one outside these groups, such as a star, goes
  // straight from refraction to Ho. Venus and Mars take their amount from additionalMinutes,
  // Jupiter and Saturn from parallaxMinutes. Planets show HP with two decimals, as 0.03′ would
  // read 0.0 with one.
  if (isSunOrMoon(kind)) {
    out.push_back(formLine("SD " + limbText(s.limb), signedMinutesText(c.sdMinutes, n)));
    out.push_back(formLine("Parallax", signedMinutesText(c.parallaxMinutes, n),
                           "HP " + minutesText(c.hpMinutes, n) + " cos Ha"));
  } else if (kind == BodyKind::venus || kind == BodyKind::mars) {
    out.push_back(formLine("Additional", signedMinutesText(c.additionalMinutes, n),
                           "parallax, HP " + minutesText(c.hpMinutes, n, 2) + " cos Ha"));
  } else if (kind == BodyKind::jupiter || kind == BodyKind::saturn) {
    out.push_back(formLine("Parallax", signedMinutesText(c.parallaxMinutes, n),
                           "HP " + minutesText(c.hpMinutes, n, 2) + " cos Ha"));
  }
  out.push_back(formLine("Ho", angleText(c.ho, n)));
}

void addAlmanacLines(std::vector<std::string>& out, const SextantSightRequest& r, const SextantSightResult& w,
                     const Notation& n) {
  // The watch line shows the time as read and the size of its error, where a positive error means
  // fast. The UT line below gives the time used for the sight. A watch without error gets no line
  // of its own.
  if (r.watchErrorSeconds != 0) {
    out.push_back(padRight("Watch", 16) + timeText(r.watch) + "  " + numberText(std::abs(r.watchErrorSeconds), 1) +
                  " s " + (r.watchErrorSeconds > 0 ? "fast" : "slow"));
  }
  out.push_back(padRight("UT", 16) + timeText(w.utc));
  const bool utf8 = n.charset == Charset::utf8;
  // ASCII output cannot show the Greek letter. In UTF-8 it takes two bytes, but padRight counts
  // characters, so the value still starts in the same column.
  out.push_back(padRight(utf8 ? "\u0394T" : "Delta T", 16) + numberText(w.scales.deltaTSeconds, 1) +
                " s  TT - UT1");
  out.push_back(padRight("DUT1", 16) + signedNumberText(w.scales.dut1Seconds, 3) + " s  UT1 - UTC, " +
                earthRotationSourceText(w.scales.source));
  const BodyPosition& p = w.position;
  // These two come before GHA because they add up to it, less 360° when the sum passes a full
  // circle: 100° and 280° give 20°.
  if (p.hasSha) {
    out.push_back(formLine("GHA Aries", angleText(w.ghaAries, n)));
    out.push_back(formLine("SHA", angleText(p.sha, n)));
  }
  out.push_back(formLine("GHA", angleText(p.gha, n)));
  out.push_back(formLine("Dec", declinationText(p.dec, n)));
  if (p.hasSd) out.push_back(formLine("SD", minutesText(p.sdMinutes, n)));
  // A small HP keeps a second decimal so that it does not lose most of its digits: 0.15 stays
  // 0.15, while 57.32 is shown as 57.3.
  if (p.hasHp) out.push_back(formLine("HP", minutesText(p.hpMinutes, n, p.hpMinutes < 1 ? 2 : 1)));
}

// The corrections' JSON object, each step as applied, for either writer
// (the sight's JSON and the corrections' alone).
template <typename Writer>
void writeCorrections(Writer& json, const SextantSight& s, const AltitudeCorrections& c) {
  const char* limb = s.limb == Limb::lower ? "lower" : s.limb == Limb::upper ? "upper" : "centre";
  // Opens a nested object that the close at the end must match. All members are written even when
  // zero or not applicable to the body, unlike the text, so a reader finds the same keys each
  // time.
  json.object("corrections");
  json.member("hs", c.hs);
  json.member("limb", limb);
  json.member("horizon", s.horizon == Horizon::artificial ? "artificial" : "natural");
  json.member("indexErrorMinutes", s.indexErrorMinutes);
  json.member("heightMetres", s.heightMetres);
  json.member("temperatureCelsius", s.temperatureCelsius);
  json.member("pressureMillibars", s.pressureMillibars);
  json.member("icMinutes", c.icMinutes);
  json.member("dipMinutes", c.dipMinutes);
  json.member("ha", c.ha);
  json.member("refractionMinutes", c.refractionMinutes);
  json.member("refractionFactor", c.refractionFactor);
  json.member("sdMinutes", c.sdMinutes);
  json.member("parallaxMinutes", c.parallaxMinutes);
  json.member("additionalMinutes", c.additionalMinutes);
  json.member("hpMinutes", c.hpMinutes);
  json.member("ho", c.ho);
  json.close();
}

}  // namespace

std::vector<std::string> correctionsLines(int bodyIndex, const SextantSight& sextant, const AltitudeCorrections& c,
                                          const std::optional<DateCorrections>& onDate, SightShown shown,
                                          const Notation& n) {
  std::vector<std::string> out;
  const BodyInfo& body = bodyInfo(bodyIndex);
  std::string title = std::string(body.name);
  if (body.kind == BodyKind::star) title += " (star " + std::to_string(body.starNumber) + ")";
  if (isSunOrMoon(body.kind)) title += ", " + limbText(sextant.limb);
  out.push_back(title + ": Hs to Ho");
  // A date from which neither value was taken adds no line here, though correctionsJson still
  // writes its "almanac" object with both flags false.
  if (onDate && (onDate->sdFromAlmanac || onDate->hpFromAlmanac)) {
    const std::string what = onDate->sdFromAlmanac && onDate->hpFromAlmanac ? "SD and HP"
                             : onDate->sdFromAlmanac                       ? "SD"
                                                                           : "HP";
    out.push_back(padRight(std::string("Almanac"), 16) + what + " at " + timeText(onDate->noon));
  }
  addCorrectionLines(out, sextant, c, body.kind, shown, n);
  return out;
}

nlohmann::ordered_json correctionsJson(int bodyIndex, const SextantSight& sextant, const AltitudeCorrections& c,
                                       const std::optional<DateCorrections>& onDate) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  JsonTree json(out);
  json.open();
  json.member("body", std::string(bodyInfo(bodyIndex).name));
  writeCorrections(json, sextant, c);
  json.close();
  // Repeats the final altitude at the top level, beside the object that already holds it. From
  // here on members are added to the tree directly, after the writer has closed it.
  out["ho"] = c.ho;
  if (onDate) {
    out["almanac"] = {{"time", isoText(onDate->noon, 0)},
                      {"sdFromAlmanac", onDate->sdFromAlmanac},
                      {"hpFromAlmanac", onDate->hpFromAlmanac}};
  }
  out["warnings"] = nlohmann::ordered_json::array();
  return out;
}

std::vector<std::string> sightLines(const SextantSightRequest& request, const SextantSightResult& w,
                                    SightShown shown, const Notation& n, OffscreenConsole& offscreen) {
  std::vector<std::string> out;
  const BodyInfo& body = bodyInfo(request.bodyIndex);
  std::string title = std::string(body.name);
  if (body.kind == BodyKind::star) title += " (star " + std::to_string(body.starNumber) + ")";
  // With Ho given there is no sextant reading and so no limb to name, and the test also guards the
  // dereference.
  if (request.sextant && isSunOrMoon(body.kind)) title += ", " + limbText(request.sextant->limb);
  out.push_back(title + ", " + timeText(w.utc));
  if (request.sextant) {
    addCorrectionLines(out, *request.sextant, w.corrections, body.kind, shown, n);
  } else {
    out.push_back(formLine("Ho", angleText(w.ho, n), "as given"));
  }
  out.emplace_back();
  addAlmanacLines(out, request, w, n);
  out.emplace_back();
  // This block comes from the offscreen console complete with its echo lines and ending, and is
  // inserted unchanged between two blank lines.
  const std::vector<std::string> form = reduceLines(w.reduction, request.table, n, offscreen);
  out.insert(out.end(), form.begin(), form.end());
  out.emplace_back();
  // The sign is table less direct calculation, so a positive Hc means that the table gave the
  // greater altitude.
  out.push_back("table - direct: Hc " + signedMinutesText(w.tableMinusDirect.hcMinutes, n) + ", Zn " +
                signedNumberText(w.tableMinusDirect.zn, 1) + std::string(n.bearingSign()));
  return out;
}

namespace {

// The almanac at the time of the sight, for either writer.
template <typename Writer>
void writeSightAlmanac(Writer& json, const SextantSightRequest& request, const SextantSightResult& w) {
  const BodyInfo& body = bodyInfo(request.bodyIndex);
  const BodyPosition& p = w.position;
  const UtcInstant& utc = w.utc;
  json.object("almanac");
  // Whole seconds are written without decimals and others with three, so 12.5 becomes 12.500 here,
  // where the text shows 12.5. UT1 below has three in either case.
  json.member("time", isoText(utc, utc.second == std::floor(utc.second) ? 0 : 3));
  json.member("ut1", isoText(ut1CalendarOf(w.scales), 3));
  json.member("deltaTSeconds", w.scales.deltaTSeconds);
  json.member("dut1Seconds", w.scales.dut1Seconds);
  json.member("name", std::string_view(body.name));
  json.member("gha", p.gha);
  json.member("dec", p.dec);
  // Values the body does not have are left out entirely, while a missing star number is written as
  // null.
  if (p.hasSha) json.member("sha", p.sha);
  if (p.hasSd) json.member("sdMinutes", p.sdMinutes);
  if (p.hasHp) json.member("hpMinutes", p.hpMinutes);
  // A number of zero or more marks a star here; negative means that the body has none.
  if (body.starNumber >= 0) {
    json.member("starNumber", body.starNumber);
  } else {
    json.null("starNumber");
  }
  json.member("ghaAries", w.ghaAries);
  json.member("ra", p.ra);
  if (p.distanceAu > 0) json.member("distanceAu", p.distanceAu);
  json.member("watchErrorSeconds", request.watchErrorSeconds);
  json.member("ttMinusUtcSeconds", w.scales.ttMinusUtcSeconds);
  // Each Julian date is held in two parts and joined only for output. One double near 2.46 million
  // days has steps of about 0.00004 s, so anything finer in the parts is lost.
  json.member("ut1JulianDate", w.scales.ut1Jd1 + w.scales.ut1Jd2);
  json.member("ttJulianDate", w.scales.ttJd1 + w.scales.ttJd2);
  json.close();
}

// The members of the sight, once, for either writer: reduce's members,
// then the corrections, the almanac (with the fields `meridex almanac
// --json` gives for the instant and for the body, then what the sight
// adds), the table's difference, and the warnings last; the object is
// opened by the caller and closed here.
template <typename Writer>
void writeSight(Writer& json, const SextantSightRequest& request, const SextantSightResult& w,
                const Notation& notation) {
  // The order of the calls is the order of the members in both outputs, so moving one changes the
  // JSON that readers see.
  writeReductionMembers(json, w.reduction, request.table);
  if (request.sextant) {
    writeCorrections(json, *request.sextant, w.corrections);
  } else {
    json.null("corrections");
  }
  writeSightAlmanac(json, request, w);
  json.object("tableMinusDirect");
  json.member("hcMinutes", w.tableMinusDirect.hcMinutes);
  json.member("zn", w.tableMinusDirect.zn);
  // Compares the size regardless of sign, and a difference exactly at the limit does not set the
  // flag.
  json.member("warning", std::abs(w.tableMinusDirect.hcMinutes) > hcDifferenceWarningMinutes);
  json.close();
  // Judged by the directly computed altitude, not by the table's.
  json.member("belowHorizon", w.direct.hc < belowHorizonHc);
  json.warnings(w.warnings, notation);
  // Ends the object that the caller opened, so callers must not close it again and must write any
  // members of their own before calling writeSight.
  json.close();
}

}  // namespace

nlohmann::ordered_json sightJson(const SextantSightRequest& request, const SextantSightResult& w,
                                 const Notation& notation) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  JsonTree json(out);
  json.open();
  writeSight(json, request, w, notation);
  return out;
}

void appendSightJsonLine(const SextantSightRequest& request, const SextantSightResult& result,
                         const Notation& notation, std::string& out, long lineNumber) {
  JsonLine json(out);
  json.open();
  // Has to come before writeSight, which closes the object; zero or a negative number leaves the
  // member out.
  if (lineNumber > 0) json.member("line", static_cast<long long>(lineNumber));
  writeSight(json, request, result, notation);
}

std::vector<std::string> assumedPositionLines(const AssumedPositionSight& s, const Notation& n) {
  std::vector<std::string> out;
  out.push_back("From the assumed position (whole latitude, whole LHA):");
  out.push_back("  " + padRight(std::string("AP"), 14) + positionText(s.ap, n) + ", LHA " + bearingText(s.lha, n, 0));
  out.push_back("  " + padRight(std::string("Hc"), 14) + angleText(s.hc, n) + "  Zn " + bearingText(s.zn, n));
  // Rounded as the printed figure is, so that word and number agree: 0.04 shows as 0.0 and reads
  // "(on the line)", not "toward". A value of -29.7 shows as 29.7 and "away".
  const double miles = std::round(s.towardMiles * 10) / 10;
  out.push_back("  " + padRight(std::string("Intercept"), 14) + numberText(std::fabs(s.towardMiles), 1) + " NM " +
                (miles > 0 ? "toward" : miles < 0 ? "away" : "(on the line)"));
  return out;
}

void addAssumedPositionJson(nlohmann::ordered_json& sight, const AssumedPositionSight& s) {
  using json = nlohmann::ordered_json;
  json warnings = json::array();
  if (sight.contains("warnings")) {
    // An existing key keeps its place when assigned, so the warnings are moved out and erased,
    // then added again after the new members. A sight without them ends with an empty array.
    warnings = std::move(sight["warnings"]);
    sight.erase("warnings");
  }
  sight["assumedPosition"] = {{"lat", s.ap.lat}, {"lon", s.ap.lon}};
  sight["apLha"] = s.lha;
  sight["apHc"] = s.hc;
  sight["apZn"] = s.zn;
  sight["apIntercept"] = s.towardMiles;
  sight["warnings"] = std::move(warnings);
}

}  // namespace meridex::report
