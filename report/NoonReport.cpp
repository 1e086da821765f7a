/*
 * Turns worked noon and Polaris results into the lines of a form, into JSON, or into one line of
 * refusal; little beyond units, signs and layout is decided here. noonLines starts with the
 * prediction and adds the latitude and longitude sections when the result holds them, while
 * noonJson writes the same top-level keys either way and fills absent parts with null. The Polaris
 * functions share the sextant correction rows and the corrections JSON with the noon form. Neither
 * the forms nor the JSON look at the status, so the caller chooses between them and the refusal.
 */
#include "report/NoonReport.h"

#include <cmath>
#include <cstdio>

#include "report/Warnings.h"

namespace meridex::report {

namespace {

using json = nlohmann::ordered_json;

constexpr std::size_t labelWidth = 20;

// Starts the value at column 20, counted in characters rather than bytes: "Meridian passage" takes
// 16 and gets 4 blanks. A label of 20 columns or more still gets one blank, so it cannot run into
// its value. An empty label gives 20 blanks, which is how continuation lines are aligned under the
// value above.
std::string row(std::string_view label, const std::string& value) {
  std::string line(label);
  const std::size_t columns = columnsOf(label);
  line.append(columns < labelWidth ? labelWidth - columns : 1, ' ');
  return line + value;
}

// The instant's time of day rounded to the second, "16:41:18".
std::string clockText(const UtcInstant& utc) {
  // The cut relies on isoText giving a ten-character date, one separator and then hh:mm:ss, so the
  // time starts at index 11. A year of more than four characters would shift both this cut and the
  // one in dateText.
  const std::string iso = isoText(utc, 0);
  return iso.substr(11, 8);
}

// Cut from the same whole-second text as clockText, so the date and the clock time printed for one
// instant belong together.
std::string dateText(const UtcInstant& utc) { return isoText(utc, 0).substr(0, 10); }

// "1m13s", "0m05s" for a whole number of seconds, its magnitude.
std::string minutesSecondsText(double seconds) {
  // Rounding comes before the split into minutes and seconds, so 59.6 becomes 60 and prints as
  // 1m00s, not 0m60s. Minutes are not carried into hours: 4000 s is 66m40s. The sign is dropped,
  // and callers add it or a word such as "before".
  const long long s = std::llround(std::fabs(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%lldm%02llds", s / 60, s % 60);
  return text;
}

// "1m13s before meridian passage", "at meridian passage".
std::string offsetText(double seconds) {
  // Uses the same rounding as minutesSecondsText, so "0m00s before" cannot appear: -0.4 s reads
  // "at meridian passage", while -0.6 s reads "0m01s before meridian passage".
  if (std::llround(std::fabs(seconds)) == 0) return "at meridian passage";
  return minutesSecondsText(seconds) + (seconds < 0 ? " before" : " after") + " meridian passage";
}

// Only the Sun and the Moon take the article, "the Sun's"; another body's name stands alone, as in
// "Venus's". The match is on the exact spelling and capitals of the name.
std::string bodyPossessive(std::string_view name) {
  std::string text = "the ";
  text += name;
  text += "'s";
  if (name != "Sun" && name != "Moon") text = std::string(name) + "'s";
  return text;
}

// These words go into both the SD row of the text and the "limb" value of the JSON, so rewording
// one changes the other. A limb that is neither lower nor upper reads as the centre.
const char* limbName(Limb limb) { return limb == Limb::lower ? "lower" : limb == Limb::upper ? "upper" : "centre"; }

// The corrections from Hs to Ho, one a line.
void correctionLines(std::vector<std::string>& lines, const AltitudeCorrections& c, const SextantSight& s,
                     const Notation& n) {
  // The rows follow the order in which a sight is reduced: Hs, index correction and dip lead to
  // Ha, then refraction, semidiameter and parallax lead to Ho. Keep that order, since the reader
  // adds down the column.
  lines.push_back(row("Hs", angleText(c.hs, n)));
  lines.push_back(row("IC", signedMinutesText(c.icMinutes, n)));
  if (s.horizon == Horizon::natural) {
    lines.push_back(row("Dip", signedMinutesText(c.dipMinutes, n) + "  (height " + numberText(s.heightMetres, 1) +
                                   " m)"));
  } else {
    lines.push_back(row("Dip", "none (artificial horizon, Ha is half)"));
  }
  lines.push_back(row("Ha", angleText(c.ha, n)));
  lines.push_back(row("Refraction", signedMinutesText(c.refractionMinutes, n)));
  // Semidiameter gets a row only for the Sun and the Moon, the two bodies whose limb is observed
  // here.
  if (s.body == BodyKind::sun || s.body == BodyKind::moon) {
    lines.push_back(row("SD", signedMinutesText(c.sdMinutes, n) + "  (" + limbName(s.limb) + " limb)"));
  }
  // The test is for exactly zero, not for a value that rounds to zero, so a parallax of 0.04
  // minutes still gets a row, reading 0.0. The additional correction below works the same way.
  if (c.parallaxMinutes != 0) lines.push_back(row("Parallax", signedMinutesText(c.parallaxMinutes, n)));
  if (c.additionalMinutes != 0) lines.push_back(row("Additional", signedMinutesText(c.additionalMinutes, n)));
  lines.push_back(row("Ho", angleText(c.ho, n)));
}

// "39°52.2′N" for a zenith distance named N or S.
std::string namedAngleText(double degrees, bool north, const Notation& n) {
  return angleText(degrees, n) + (north ? "N" : "S");
}

}  // namespace

// The sign is written by hand because std::to_string gives none for a positive number, and
// std::abs keeps a negative one from showing its minus twice.
std::string zoneDescriptionText(int zd) {
  if (zd == 0) return "ZD 0";
  return std::string("ZD ") + (zd > 0 ? "+" : "-") + std::to_string(std::abs(zd));
}

// Zone time is UT minus the zone description, positive in west longitudes: 16:41:18 UT with ZD +5
// is 11:41:18 ZT. Only times are shown, so a zone time that falls on another date is not marked.
std::string utAndZoneText(const UtcInstant& utc, int zd) {
  return clockText(utc) + " UT  " + clockText(addSeconds(utc, -3600.0 * zd)) + " ZT (" + zoneDescriptionText(zd) +
         ")";
}

namespace {

// The predicted passage at the moving DR and the greatest (least)
// altitude about it.
void predictionLines(std::vector<std::string>& lines, const NoonRequest& request, const NoonPrediction& p,
                     const NoonContext& context, const Notation& n) {
  const bool upper = request.transit == Transit::upper;
  const int zd = context.zoneDescription;
  // The heading is dated by the zone's calendar, which can differ from the UT date: a passage at
  // 02:00 UT with ZD +5 falls at 21:00 the day before. The DR row below gives its date in UT.
  const UtcInstant zoneLan = addSeconds(p.lan, -3600.0 * zd);
  lines.push_back(std::string("Noon: ") + bodyPossessive(context.bodyName) + " " +
                  (upper ? "upper" : "lower") + " transit, " + dateText(zoneLan) + " zone time (" +
                  zoneDescriptionText(zd) + ")");
  lines.push_back(row("DR", positionText(request.track.at, n) + " at " + clockText(request.track.fixTime) + " UT " +
                                dateText(request.track.fixTime)));
  if (request.track.speedKnots != 0) {
    lines.push_back(row("Run", "course " + bearingText(request.track.course, n) + ", speed " +
                                   numberText(request.track.speedKnots, 1) + " kn"));
  }
  lines.push_back(row("Meridian passage", utAndZoneText(p.lan, zd)));
  lines.push_back(row("DR at passage", positionText(p.dr, n)));
  lines.push_back(row("GHA", angleText(p.gha, n, 3)));
  lines.push_back(row("Dec", declinationText(p.dec, n)));
  // On the meridian the body can bear only due south or due north, so the flag becomes 180 or 000
  // in whole degrees.
  lines.push_back(row("Hc", angleText(p.hc, n) + (upper ? "  bearing " : "  below the pole, bearing ") +
                                bearingText(p.bodyBearsSouth ? 180.0 : 0.0, n, 0)));
  if (p.hasHs) lines.push_back(row("Hs to expect", angleText(p.hs, n)));
  // maxAltitudeTime and maxAltitudeOffsetSeconds are read only when this flag is set; noonJson
  // writes null for them under the same condition.
  if (!p.hasMaxAltitude) {
    lines.push_back(row(upper ? "Greatest altitude" : "Least altitude", "none within an hour of the passage"));
    lines.push_back(row("", "(the altitude hardly changes at the DR)"));
  } else {
    lines.push_back(row(upper ? "Greatest altitude" : "Least altitude", utAndZoneText(p.maxAltitudeTime, zd)));
    lines.push_back(row("", offsetText(p.maxAltitudeOffsetSeconds)));
  }
  // The rates explain why the extreme altitude and the passage differ in time, so they are left
  // out when the offset rounds to zero seconds and the row above already says "at meridian
  // passage". The bracket opened in the first row is closed in the second, so the two rows must
  // stay together.
  if (p.hasMaxAltitude && std::llround(std::fabs(p.maxAltitudeOffsetSeconds)) != 0) {
    lines.push_back(row("", "(the DR's latitude changes " + signedMinutesText(p.latitudeRateMinutes, n) +
                                "/h, the Dec " + signedMinutesText(p.declinationRateMinutes, n) + "/h:"));
    lines.push_back(row("", " the zenith distance " + signedMinutesText(p.zenithDistanceRateMinutes, n) + "/h)"));
  }

}

// The latitude from the sight: its corrections, the meridian angle, the
// ex-meridian reduction and the latitude by the navigator's form.
void latitudeLines(std::vector<std::string>& lines, const NoonRequest& request, const NoonResult& result,
                   const NoonContext& context, const Notation& n) {
  const NoonPrediction& p = result.prediction;
  const bool upper = request.transit == Transit::upper;
  const int zd = context.zoneDescription;
  // The optional is read without a check here; noonLines calls this function only when a latitude
  // is present.
  const NoonLatitude& l = *result.latitude;
  const MeridianLatitude& m = l.work;
  lines.push_back("");
  lines.push_back(row("Sight", utAndZoneText(l.time, zd)));
  correctionLines(lines, l.corrections, request.sextant, n);
  lines.push_back(row("DR at sight", positionText(l.dr, n)));
  lines.push_back(row("GHA", angleText(l.gha, n, 3)));
  lines.push_back(row("Dec", declinationText(l.dec, n)));
  // minutesFromTransit is signed, negative before the transit. The sign has to be read here
  // because minutesSecondsText drops it.
  const double seconds = m.minutesFromTransit * 60.0;
  lines.push_back(row("Meridian angle", "t " + angleText(std::fabs(m.meridianAngle), n) +
                                            (m.meridianAngle < 0 ? "E" : m.meridianAngle > 0 ? "W" : "") + ", " +
                                            minutesSecondsText(seconds) + (seconds < 0 ? " before" : " after") +
                                            " transit"));
  // A sight worked as a meridian altitude needs no reduction, so these rows appear only for the
  // ex-meridian method, and the labels further down then change from "Latitude" to "Latitude by
  // form" to keep the two latitudes apart.
  if (m.method == NoonMethod::exMeridian) {
    lines.push_back(row("Limit", minutesSecondsText(m.limitMinutes * 60.0) + " (a minute of time for each degree of z)"));
    lines.push_back(row("Latitude", latitudeText(m.exactLatitude, n) + "  exact, from the DR longitude"));
    // With a in seconds of arc and t in minutes of time, dividing by 60 gives C in minutes of arc:
    // a = 2.00 and t = 10 give 2 x 100 / 60, or 3.3. The printed correction is taken from the
    // result, not worked out again here.
    lines.push_back(row("Ex-meridian", "a " + numberText(m.exMeridianA, 2) + "\" a min^2, C = a t^2/60 " +
                                           signedMinutesText(m.exMeridianCorrectionMinutes, n)));
    lines.push_back(row("Meridian altitude", angleText(m.meridianAltitude, n) + "  (Ho + C)"));
  }
  const std::string z = namedAngleText(m.zenithDistance, m.zenithNorth, n);
  if (upper) {
    lines.push_back(row("Zenith distance", z + "  (z = 90" + std::string(n.bearingSign()) + " - " +
                                               (m.method == NoonMethod::meridian ? "Ho)" : "H)")));
    lines.push_back(row("Declination", declinationText(l.dec, n)));
    // Zenith distance and declination add when they have the same name and subtract when they
    // differ: z 40 N with d 10 N gives 50 N, with d 10 S it gives 30 N. A declination of exactly
    // zero counts as north. This flag picks only the note in brackets; the latitude itself comes
    // from formLatitude.
    const bool sameName = m.zenithNorth == (l.dec >= 0);
    lines.push_back(row(m.method == NoonMethod::meridian ? "Latitude" : "Latitude by form",
                        latitudeText(m.formLatitude, n) +
                            (sameName ? "  (z + d, same names)" : "  (z - d, contrary names)")));
  } else {
    // Below the pole, the latitude is the altitude plus the polar distance: a declination of 60
    // leaves p = 30, and an altitude of 15 then gives latitude 45. The absolute value makes the
    // same sum serve both hemispheres, the name being that of the declination.
    lines.push_back(row("Polar distance", angleText(90.0 - std::fabs(l.dec), n) + "  (p = 90" +
                                              std::string(n.bearingSign()) + " - d)"));
    lines.push_back(row(m.method == NoonMethod::meridian ? "Latitude" : "Latitude by form",
                        latitudeText(m.formLatitude, n) + "  (H + p, named as d)"));
  }
  // The latitude belongs to the moment of the sight, so a moving ship also needs it carried to the
  // time of passage. A speed of zero has no run to carry along.
  if (request.track.speedKnots != 0) {
    lines.push_back(row("At passage", latitudeText(l.latitudeAtLan, n) + "  (carried along the run to " +
                                          clockText(p.lan) + " UT)"));
  }
}

// The longitude by the time of noon.
void longitudeLines(std::vector<std::string>& lines, const NoonRequest& request, const NoonLongitude& o,
                    const Notation& n) {
  const bool upper = request.transit == Transit::upper;
  lines.push_back("");
  if (o.method == NoonLongitudeMethod::lanTime) {
    lines.push_back(row(upper ? "Greatest altitude" : "Least altitude", clockText(o.observed) + " UT observed"));
  } else {
    // Both equal-altitude times are read without a check, so the request must hold them whenever
    // the method is not lanTime.
    lines.push_back(row("Equal altitudes", clockText(*request.equalAltitudesFirst) + " and " +
                                               clockText(*request.equalAltitudesSecond) + " UT"));
    lines.push_back(row("Middle time", clockText(o.observed) + " UT"));
  }
  // The text of the duration has no sign, so it is put in front here; a correction of zero is
  // shown with a plus.
  lines.push_back(row("Correction", std::string(o.correctionSeconds < 0 ? "-" : "+") +
                                        minutesSecondsText(o.correctionSeconds) + "  (the Dec and the run)"));
  lines.push_back(row("Meridian passage", clockText(o.meridianPassage) + " UT"));
  lines.push_back(row("GHA", angleText(o.gha, n, 3)));
  const double d = o.drLongitudeDifference;
  // With east positive, LHA is GHA plus longitude. At an upper transit LHA is 0, so a GHA of 75
  // means 75 W; at a lower transit LHA is 180 and the same GHA means 105 E.
  lines.push_back(row("Longitude", longitudeText(o.longitude, n) + (upper ? "  (LHA 0)" : "  (LHA 180)")));
  // The difference is in degrees and is turned into minutes of arc: -0.05 prints as 3.0 W of the
  // DR.
  lines.push_back(row("", minutesText(std::fabs(d) * 60.0, n) + (d < 0 ? " W" : " E") + " of the DR then"));
}

}  // namespace

std::vector<std::string> noonLines(const NoonRequest& request, const NoonResult& result, const NoonContext& context,
                                   const Notation& n) {
  std::vector<std::string> lines;
  predictionLines(lines, request, result.prediction, context, n);
  // The latitude and longitude sections are independent: either, both or neither may follow the
  // prediction. Each section starts with its own blank line, so none is left over when it is
  // absent.
  if (result.latitude) latitudeLines(lines, request, result, context, n);
  if (result.longitude) longitudeLines(lines, request, *result.longitude, n);
  return lines;
}

json correctionsJson(const SextantSight& s, const AltitudeCorrections& c) {
  // Each inner pair starts with a string, which makes nlohmann::json build an object from the
  // list, not an array. Values are unrounded, and zero corrections are kept, unlike the parallax
  // and additional rows in the text.
  return {
      {"hs", c.hs},
      {"limb", limbName(s.limb)},
      {"horizon", s.horizon == Horizon::artificial ? "artificial" : "natural"},
      {"indexErrorMinutes", s.indexErrorMinutes},
      {"heightMetres", s.heightMetres},
      {"temperatureCelsius", s.temperatureCelsius},
      {"pressureMillibars", s.pressureMillibars},
      {"icMinutes", c.icMinutes},
      {"dipMinutes", c.dipMinutes},
      {"ha", c.ha},
      {"refractionMinutes", c.refractionMinutes},
      {"refractionFactor", c.refractionFactor},
      {"sdMinutes", c.sdMinutes},
      {"parallaxMinutes", c.parallaxMinutes},
      {"additionalMinutes", c.additionalMinutes},
      {"hpMinutes", c.hpMinutes},
      {"ho", c.ho},
  };
}

json noonJson(const NoonRequest& request, const NoonResult& result, const NoonContext& context, const Notation& n) {
  const NoonPrediction& p = result.prediction;
  json out;
  out["body"] = std::string(context.bodyName);
  out["transit"] = request.transit == Transit::upper ? "upper" : "lower";
  out["lan"] = isoText(p.lan, 0);
  out["zoneDescription"] = context.zoneDescription;
  out["dr"] = {{"lat", p.dr.lat}, {"lon", p.dr.lon}};
  out["gha"] = p.gha;
  out["decAtLan"] = p.dec;
  out["hcAtLan"] = p.hc;
  // Both branches are wrapped in json because the conditional operator needs one common type for a
  // number and a null.
  out["hsAtLan"] = p.hasHs ? json(p.hs) : json(nullptr);
  out["maxAltitudeTime"] = p.hasMaxAltitude ? json(isoText(p.maxAltitudeTime, 0)) : json(nullptr);
  out["maxAltitudeOffsetSeconds"] = p.hasMaxAltitude ? json(p.maxAltitudeOffsetSeconds) : json(nullptr);
  out["maxAltitude"] = p.hasMaxAltitude ? json(p.maxAltitude) : json(nullptr);
  out["latitudeRateMinutes"] = p.latitudeRateMinutes;
  out["declinationRateMinutes"] = p.declinationRateMinutes;
  out["zenithDistanceRateMinutes"] = p.zenithDistanceRateMinutes;
  if (result.latitude) {
    const NoonLatitude& l = *result.latitude;
    const MeridianLatitude& m = l.work;
    out["latitude"] = m.latitude;
    out["latitudeAtLan"] = l.latitudeAtLan;
    out["method"] = m.method == NoonMethod::meridian ? "meridian" : "exMeridian";
    // Whole seconds are written without decimals and others with three, so a sight time given to a
    // fraction of a second is not rounded to the second as it is in the text.
    out["sightTime"] = isoText(l.time, l.time.second == std::floor(l.time.second) ? 0 : 3);
    out["meridianAngle"] = m.meridianAngle;
    out["minutesFromTransit"] = m.minutesFromTransit;
    out["zenithDistance"] = m.zenithDistance;
    out["declination"] = l.dec;
    // Written for a meridian sight as well; a reader should look at "method" to know whether the
    // reduction applies.
    out["exMeridian"] = {{"a", m.exMeridianA},
                         {"correctionMinutes", m.exMeridianCorrectionMinutes},
                         {"meridianAltitude", m.meridianAltitude},
                         {"limitMinutes", m.limitMinutes},
                         {"exactLatitude", m.exactLatitude},
                         {"formLatitude", m.formLatitude}};
  } else {
    // This list must match the keys set in the branch above, in the same order, so that the output
    // has the same shape with or without a sight. A key added there needs adding here too.
    for (const char* key : {"latitude", "latitudeAtLan", "method", "sightTime", "meridianAngle", "minutesFromTransit",
                            "zenithDistance", "declination", "exMeridian"}) {
      out[key] = nullptr;
    }
  }
  if (result.longitude) {
    const NoonLongitude& o = *result.longitude;
    out["longitude"] = o.longitude;
    out["lanLongitude"] = {{"method", o.method == NoonLongitudeMethod::lanTime ? "lanTime" : "equalAltitudes"},
                           {"observed", isoText(o.observed, 1)},
                           {"correctionSeconds", o.correctionSeconds},
                           {"meridianPassage", isoText(o.meridianPassage, 1)},
                           {"gha", o.gha},
                           {"drLongitudeDifference", o.drLongitudeDifference}};
  } else {
    out["longitude"] = nullptr;
    out["lanLongitude"] = nullptr;
  }
  out["corrections"] = result.latitude ? correctionsJson(request.sextant, result.latitude->corrections) : json(nullptr);
  out["warnings"] = warningsJson(result.warnings, n);
  return out;
}

std::string noonRefusal(const NoonResult& result, const NoonContext& context, const Notation& n) {
  const std::string body(context.bodyName);
  // Each message begins with the option to change. There is no default case, so a status added
  // later without a case of its own would give the same empty text as ok.
  switch (result.status) {
    case NoonStatus::ok: return {};
    case NoonStatus::outOfRange:
      return "--date, --time: outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
             std::to_string(lastAlmanacYear);
    case NoonStatus::noTransit:
      return "--body: " + body + " does not cross the meridian of the DR in that day";
    case NoonStatus::belowHorizon:
      // The time and altitude are read from the prediction, so it must be filled in even though
      // the result is refused.
      return "--body: " + body + " crosses the meridian below the horizon at " + clockText(result.prediction.lan) +
             " UT (Hc " + angleText(result.prediction.hc, n) + "): no meridian sight that day";
    case NoonStatus::correctionFailed:
      return "--hs: " + std::string(correctionStatusText(result.correctionStatus));
    case NoonStatus::impossibleAltitude:
      return "--hs: no latitude gives this altitude of " + body + " at the DR longitude";
    case NoonStatus::beyondExMeridian:
      // Both values are in minutes of time and are scaled to seconds for the text; the message
      // gives the distance from passage without saying before or after.
      return "--time: the sight is " + minutesSecondsText(result.refusedMinutes * 60.0) +
             " from meridian passage, beyond the ex-meridian limit of " +
             minutesSecondsText(result.refusedLimit * 60.0) + ": work it as an ordinary sight (meridex sight)";
    case NoonStatus::noLongitude:
      return "--lan-time, --equal-altitudes: no meridian passage of " + body + " found from the times given";
  }
  return {};
}

std::vector<std::string> polarisLines(const PolarisRequest& request, const PolarisResult& result, const Notation& n) {
  std::vector<std::string> lines;
  const PolarisTerms& t = result.terms;
  const PolarisLatitude& w = result.work;
  lines.push_back("Polaris: latitude at " + clockText(request.utc) + " UT " + dateText(request.utc));
  lines.push_back(row("DR", positionText(request.dr, n)));
  correctionLines(lines, result.corrections, request.sextant, n);
  lines.push_back(row("GHA Aries", angleText(t.ghaAries, n, 3)));
  lines.push_back(row("LHA Aries", angleText(w.lhaAries, n, 3)));
  lines.push_back(row("SHA Polaris", angleText(t.sha, n, 3)));
  lines.push_back(row("Dec Polaris", declinationText(t.dec, n)));
  lines.push_back(row("LHA Polaris", angleText(w.lhaPolaris, n, 3)));
  // This latitude and the one from the almanac's form below are separate results and may differ in
  // the last figures; the form is shown so that it can be checked against the printed tables.
  lines.push_back(row("Latitude", latitudeText(w.latitude, n) + "  exact, from the DR longitude"));
  lines.push_back("");
  lines.push_back("The almanac's form: latitude = Ho - 1" + std::string(n.bearingSign()) + " + a0 + a1 + a2");
  lines.push_back(row("Ho", angleText(t.ho, n)));
  // The constant of one degree has its own row so that the column adds up: Ho 41°30.0′, -1°00.0′,
  // a0 1°15.0′, a1 0.5′ and a2 0.6′ give 41°46.1′.
  lines.push_back(row("", angleText(-1.0, n)));
  // a0 can exceed 60 minutes, so it is divided down to degrees and shown as an angle, 75.0 minutes
  // as 1°15.0′; a1 and a2 stay in minutes.
  lines.push_back(row("a0", angleText(w.a0Minutes / 60.0, n) + "  (LHA Aries, the year's mean place)"));
  lines.push_back(row("a1", minutesText(w.a1Minutes, n) + "  (latitude)"));
  lines.push_back(row("a2", minutesText(w.a2Minutes, n) + "  (the place at the time)"));
  lines.push_back(row("Latitude", latitudeText(w.tableLatitude, n)));
  lines.push_back("");
  lines.push_back(row("Azimuth", bearingText(w.azimuth, n) + "  (Polaris, true, for a compass check)"));
  return lines;
}

json polarisJson(const PolarisRequest& request, const PolarisResult& result, const Notation& n) {
  const PolarisTerms& t = result.terms;
  const PolarisLatitude& w = result.work;
  json out;
  out["time"] = isoText(request.utc, request.utc.second == std::floor(request.utc.second) ? 0 : 3);
  out["dr"] = {{"lat", request.dr.lat}, {"lon", request.dr.lon}};
  out["latitude"] = w.latitude;
  out["tableLatitude"] = w.tableLatitude;
  // The first-order latitude here and hcAtDr below are given only in the JSON; the text form has
  // no row for them.
  out["firstOrderLatitude"] = w.firstOrderLatitude;
  out["a0Minutes"] = w.a0Minutes;
  out["a1Minutes"] = w.a1Minutes;
  out["a2Minutes"] = w.a2Minutes;
  out["ghaAries"] = t.ghaAries;
  out["lhaAries"] = w.lhaAries;
  out["sha"] = t.sha;
  out["dec"] = t.dec;
  out["lhaPolaris"] = w.lhaPolaris;
  out["ho"] = t.ho;
  out["azimuth"] = w.azimuth;
  out["hcAtDr"] = w.hcAtDr;
  out["corrections"] = correctionsJson(request.sextant, result.corrections);
  out["warnings"] = warningsJson(result.warnings, n);
  return out;
}

std::string polarisRefusal(const PolarisResult& result, const Notation& n) {
  switch (result.status) {
    case PolarisStatus::ok: return {};
    case PolarisStatus::outOfRange:
      return "--time: outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
             std::to_string(lastAlmanacYear);
    case PolarisStatus::correctionFailed:
      return "--hs: " + std::string(correctionStatusText(result.correctionStatus));
    case PolarisStatus::southLatitude:
      return "--lat: Polaris is not seen from a south latitude; observe a body on the meridian instead";
    case PolarisStatus::belowHorizon:
      // The refusals for a low or impossible altitude quote hcAtDr and the Ho of the terms, so
      // those fields must be set before such a status is returned.
      return "--lat: Polaris is below the horizon at the DR at this time (Hc " + angleText(result.work.hcAtDr, n) +
             ")";
    case PolarisStatus::impossibleAltitude:
      return "--hs: Polaris cannot have this altitude (Ho " + angleText(result.terms.ho, n) +
             ") at the DR longitude and time";
  }
  return {};
}

}  // namespace meridex::report
