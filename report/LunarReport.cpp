/*
 * Puts a worked lunar distance into words: a message for a status, a sheet of steps, or a JSON
 * object. The angles, times and errors come ready from the clearing; what is done here is wording,
 * rounding and changing degrees to minutes. The sheet follows the work from the sextant's reading
 * through the apparent and cleared distances to the UT, the watch error and the longitude error,
 * with step aligning the values. Wording that depends on the body or on where the altitudes came
 * from is chosen from the request and the clearing.
 */
#include "report/LunarReport.h"

#include <cmath>

#include "nav/almanac/Bodies.h"
#include "report/Warnings.h"

namespace meridex::report {

namespace {

// Counts characters of UTF-8 text, not bytes: continuation bytes have the form 10xxxxxx and are
// skipped. The degree sign is the two bytes C2 B0 and counts as one, so lines with such signs
// still align.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// A step: its label, its value right-aligned at column 46, a note after.
std::string step(const std::string& label, const std::string& value, const std::string& note = {}) {
  std::string line = label;
  const std::size_t used = characters(label) + characters(value);
  // "Sextant distance" has 16 characters; with a value of 9 that leaves 46 - 25 = 21 blanks. When
  // the two fill 46 or more, one blank still parts them and the value runs past the column.
  line.append(used < 46 ? 46 - used : 1, ' ');
  line += value;
  if (!note.empty()) line += "  " + note;
  return line;
}

// The centre leaves the switch for the last return, which also serves a value outside the
// enumeration.
std::string limbName(LunarLimb limb) {
  switch (limb) {
    case LunarLimb::nearLimb: return "near limb";
    case LunarLimb::farLimb: return "far limb";
    case LunarLimb::centre: break;
  }
  return "centre";
}

std::string bodyName(const LunarRequest& request) { return std::string(bodyInfo(request.bodyIndex).name); }

// The body as the steps name it: "the Sun", "Regulus".
std::string theBody(const LunarRequest& request) {
  const BodyKind kind = bodyInfo(request.bodyIndex).kind;
  return (kind == BodyKind::sun ? "the " : "") + bodyName(request);
}

std::string seconds(double value) { return signedNumberText(value, 1) + " s"; }

// Appends one body's altitude from the sextant to the Earth's centre, each line noting the
// correction that leads on to the next. The Hs line appears only for observed altitudes, as
// computed ones have no sextant reading behind them.
void altitudeLines(std::vector<std::string>& lines, const std::string& name, const LunarBodyWork& w,
                   bool observed, const std::string& hsLimb, const Notation& n) {
  if (observed) {
    lines.push_back(step(name + " Hs (" + hsLimb + ")", angleText(w.hs, n), "Ha " + angleText(w.ha, n)));
  }
  // Refraction is held as an amount and negated for display: it lifts the body, so it comes off
  // the apparent altitude, while the parallax below is shown with its own sign.
  lines.push_back(step(name + " centre, apparent", angleText(w.apparentAltitude, n),
                       "refraction " + signedMinutesText(-w.refractionMinutes, n)));
  lines.push_back(step(name + " centre, true", angleText(w.topocentricAltitude, n),
                       "parallax " + signedMinutesText(w.parallaxMinutes, n) + " (HP " + minutesText(w.hpMinutes, n) +
                           ")"));
  lines.push_back(step(name + " centre, geocentric", angleText(w.geocentricAltitude, n)));
}

}  // namespace

// Returns an empty string for ok; the other messages open with the options they concern. The
// clearing must hold the values worked up to the failure, since several messages quote its
// distances or altitudes.
std::string lunarStatusText(LunarStatus status, const LunarClearing& c, const Notation& n) {
  const std::string degree(n.bearingSign());
  switch (status) {
    case LunarStatus::ok: return {};
    case LunarStatus::notALunarBody: return "--body: a lunar takes the Sun, a planet or a star";
    case LunarStatus::limbNotForBody: return "--body-limb: near or far for the Sun, centre for a star or planet";
    case LunarStatus::timeOutOfRange:
      return "--time: outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
             std::to_string(lastAlmanacYear);
    case LunarStatus::tooClose:
      return "--ld: the apparent distance " + angleText(c.apparentDistance, n) + " is under 15" + degree +
             ": too close";
    case LunarStatus::tooFar:
      return "--ld: the apparent distance " + angleText(c.apparentDistance, n) + " is over 120" + degree +
             ": too far";
    // The cause depends on the source of the altitudes: an observed one points to the sextant
    // reading and quotes Ha, a computed one to the DR position.
    case LunarStatus::moonBelowHorizon:
      return c.altitudesSource == AltitudesSource::observed
                 ? "--hs-moon: the Moon is below the horizon (Ha " + angleText(c.moon.ha, n) + ")"
                 : "--lat, --lon: the Moon is below the horizon at the DR at the UT";
    case LunarStatus::bodyBelowHorizon:
      return c.altitudesSource == AltitudesSource::observed
                 ? "--hs-body: the body is below the horizon (Ha " + angleText(c.body.ha, n) + ")"
                 : "--lat, --lon: the body is below the horizon at the DR at the UT";
    case LunarStatus::altitudeAboveZenith: return "--hs-moon, --hs-body: an altitude comes to above 90" + degree;
    case LunarStatus::altitudesDoNotFit:
      return "--hs-moon, --hs-body: further apart than the distance " + angleText(c.apparentDistance, n);
    case LunarStatus::noSuchDistance:
      return "--ld: never " + angleText(c.clearedDistance, n) + " apart (cleared) within a day of the watch";
  }
  return {};
}

std::vector<std::string> lunarLines(const LunarRequest& r, const LunarClearing& c, const Notation& n) {
  std::vector<std::string> lines;
  const bool sun = bodyInfo(r.bodyIndex).kind == BodyKind::sun;
  const bool observed = c.altitudesSource == AltitudesSource::observed;
  // Only the Sun has its limb named: "the Moon's near limb to the Sun's near limb", but "the
  // Moon's near limb to Regulus".
  lines.push_back("Lunar: the Moon's " + limbName(r.moonLimb) + " to " + theBody(r) +
                  (sun ? "'s " + limbName(r.bodyLimb) : ""));
  lines.push_back(step("Sextant distance", angleText(c.observedDistance, n)));
  lines.push_back(step("Index correction", signedMinutesText(c.icMinutes, n)));
  // The value is the whole correction for the limb; the note gives the semi-diameter, the
  // augmented one and the flattening by refraction, the last negated and to two places because it
  // is small.
  lines.push_back(step("Moon's semi-diameter", signedMinutesText(c.moon.limbMinutes, n),
                       "SD " + minutesText(c.moon.sdMinutes, n) + " aug " +
                           minutesText(c.moon.augmentedSdMinutes, n) + " refr " +
                           signedMinutesText(-c.moon.limbFlatteningMinutes, n, 2)));
  if (sun) {
    lines.push_back(step("Sun's semi-diameter", signedMinutesText(c.body.limbMinutes, n),
                         "SD " + minutesText(c.body.augmentedSdMinutes, n) + " refr " +
                             signedMinutesText(-c.body.limbFlatteningMinutes, n, 2)));
  }
  lines.push_back(step("Apparent distance, centres", angleText(c.apparentDistance, n)));
  if (observed) {
    lines.push_back("Altitudes observed with the sextant (dip " + signedMinutesText(c.dipMinutes, n) + ", IC " +
                    signedMinutesText(c.icMinutes, n) + ")");
  } else {
    lines.push_back("Altitudes computed at the DR " + positionText(r.dr, n) + " at the UT found");
  }
  altitudeLines(lines, "Moon", c.moon, observed, r.moonAltitudeLimb == Limb::upper ? "upper limb" : "lower limb",
                n);
  altitudeLines(lines, sun ? "Sun" : bodyName(r), c.body, observed, sun ? "lower limb" : "centre", n);
  lines.push_back(step("Cleared by Borda (a round Earth)", angleText(c.bordaDistance, n)));
  // What the ellipsoid adds to Borda's result: the difference in degrees times 60 gives minutes,
  // so 0.002 degrees shows as 0.12. Its worth in time follows as the note.
  lines.push_back(step("Earth's flattening in the parallax",
                       signedMinutesText((c.clearedDistance - c.bordaDistance) * 60, n, 2),
                       "worth " + seconds(c.flatteningSeconds)));
  lines.push_back(step("Cleared distance (WGS84 ellipsoid)", angleText(c.clearedDistance, n)));
  lines.push_back(step("Refraction's flattening of the limbs", seconds(c.limbFlatteningSeconds), "of time"));
  lines.push_back(step("UT (the almanac's distance)", isoText(c.ut, 1)));
  lines.push_back(step("Rate of the distance", signedMinutesText(c.rateMinutesPerHour, n) + " an hour",
                       numberText(c.secondsPerTenthMinute, 1) + " s per 0.1" + std::string(n.minuteSign())));
  lines.push_back(step("Watch error (fast +)", seconds(c.watchErrorSeconds),
                       c.watchErrorSeconds > 0 ? "the watch is fast" : "the watch is slow"));
  lines.push_back(step("Less the watch error given", seconds(r.watchErrorSeconds),
                       "remainder " + seconds(c.remainderSeconds)));
  const double lonError = c.longitudeErrorMinutes;
  // The size is written without a sign and the note gives the side: -3.2 reads "too far E". Under
  // 0.05 minutes, which is 0.0 to a tenth, no side is named.
  lines.push_back(step("Longitude error it would cause", minutesText(std::abs(lonError), n),
                       std::abs(lonError) < 0.05 ? "" : lonError > 0 ? "too far W" : "too far E"));
  return lines;
}

nlohmann::ordered_json lunarJson(const LunarRequest& r, const LunarClearing& c, const Notation& n) {
  nlohmann::ordered_json j;
  j["body"] = bodyName(r);
  j["moonLimb"] = limbName(r.moonLimb);
  j["bodyLimb"] = limbName(r.bodyLimb);
  j["ut"] = isoText(c.ut, 1);
  // These three are rounded to a tenth: 12.34 becomes 123.4, then 123, then 12.3. The distances,
  // altitudes and rates below keep full precision. A small negative such as -0.04 rounds to minus
  // zero, which jsonText writes as zero.
  j["watchErrorSeconds"] = std::round(c.watchErrorSeconds * 10) / 10;
  j["remainderSeconds"] = std::round(c.remainderSeconds * 10) / 10;
  j["longitudeErrorMinutes"] = std::round(c.longitudeErrorMinutes * 10) / 10;
  j["observedDistance"] = c.observedDistance;
  j["apparentDistance"] = c.apparentDistance;
  j["clearedDistance"] = c.clearedDistance;
  j["bordaDistance"] = c.bordaDistance;
  // Both altitudes are the apparent ones of the centres, before refraction and parallax are taken
  // out.
  j["moonAltitude"] = c.moon.apparentAltitude;
  j["bodyAltitude"] = c.body.apparentAltitude;
  j["altitudesSource"] = c.altitudesSource == AltitudesSource::observed ? "observed" : "computed";
  j["rateMinutesPerHour"] = c.rateMinutesPerHour;
  j["secondsPerTenthMinute"] = c.secondsPerTenthMinute;
  j["flatteningSeconds"] = c.flatteningSeconds;
  j["limbFlatteningSeconds"] = c.limbFlatteningSeconds;
  j["warnings"] = warningsJson(c.warnings, n);
  return j;
}

}  // namespace meridex::report
