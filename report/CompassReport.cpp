/*
 * Renders the results of compass checks, amplitudes and compass swings twice over: as aligned text
 * lines and as ordered JSON. The figures arrive ready in the request and result structures; the
 * code here only formats them, holds no state and appends to vectors or objects passed along. The
 * text functions build their lines through step or swingRow, which pad by visible columns, and the
 * JSON ones write unrounded degrees with null for what does not apply. Checks and amplitudes share
 * one block of corrections in each form, and warnings enter only the JSON.
 */
#include "report/CompassReport.h"

#include <algorithm>
#include <cmath>

#include "nav/Angles.h"
#include "nav/magnetic/MagneticModel.h"
#include "report/Warnings.h"

namespace meridex::report {

namespace {

using json = nlohmann::ordered_json;

// The columns a text takes on a terminal: its UTF-8 characters.
std::size_t columns(const std::string& text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "53°" is four bytes but
  // counts three columns. Using size() instead would misalign each row that holds a degree or
  // minute sign.
  for (const unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The text, then blanks to `width` columns (at least one after it).
std::string padded(const std::string& text, std::size_t width) {
  const std::size_t used = columns(text);
  // The comparison comes before the subtraction because both are unsigned: 12 - 15 would wrap to a
  // huge length. A text that fills or exceeds its width still gets one blank, so the next cell
  // shifts right instead of running into it.
  return text + std::string(used < width ? width - used : 1, ' ');
}

// A labelled step: the name in 19 columns, the value, and a note after it.
std::string step(const std::string& name, const std::string& value, const std::string& note = {}) {
  // With a note, the value takes at least 10 columns and keeps at least two blanks after it: 5
  // columns are padded to 10, while 9 columns give max(10, 11) = 11. Without a note the value is
  // left unpadded.
  std::string line = padded(name, 19) + (note.empty() ? value : padded(value, std::max<std::size_t>(10, columns(value) + 2)) + note);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string timeText(const UtcInstant& t) { return isoText(t); }

std::string bodyName(int bodyIndex) { return std::string(bodyInfo(bodyIndex).name); }

// "the Sun", "the Moon", "Sirius", "Venus" at the start of a sentence.
std::string theBody(int bodyIndex) {
  const BodyKind kind = bodyInfo(bodyIndex).kind;
  // Only the Sun and the Moon take the article, in lower case.
  return (kind == BodyKind::sun || kind == BodyKind::moon ? "the " : "") + bodyName(bodyIndex);
}

std::string sourceNote(const CompassCorrections& c) {
  return c.variationSource == VariationSource::model ? "WMM2025 at the position and date" : "as given";
}

// The steps from the compass bearing to the deviation and the magnetic
// heading.
void correctionLines(std::vector<std::string>& lines, const CompassCorrections& c, const Notation& n) {
  // The order follows the derivation: with Zn 100° and bearing 95° the error is 5°E; variation 8°E
  // then leaves deviation 3°W, and compass heading 200° becomes magnetic 197°. Each figure is
  // rounded on its own, so printed tenths may not add up: error 5.04 and variation 2.06 show as
  // 5.0 and 2.1, but the deviation 2.98 as 3.0.
  lines.push_back(step("Compass bearing", bearingText(c.bearing, n)));
  lines.push_back(step("Compass error", eastWestText(c.compassError, n), "Zn - compass bearing"));
  lines.push_back(step("Variation", eastWestText(c.variation, n), sourceNote(c)));
  lines.push_back(step("Deviation", eastWestText(c.deviation, n), "compass error - variation"));
  if (c.hasHeading) {
    lines.push_back(step("Compass heading", bearingText(c.compassHeading, n)));
    lines.push_back(step("Magnetic heading", bearingText(c.magneticHeading, n), "compass heading + deviation"));
  }
}

void correctionJson(json& out, const std::optional<CompassCorrections>& c) {
  // Both branches write the same keys in the same order, so a reader of the JSON finds them
  // whether or not there are corrections. A key added to one branch belongs in the other too.
  if (!c) {
    out["bearing"] = nullptr;
    out["compassError"] = nullptr;
    out["variation"] = nullptr;
    out["variationSource"] = nullptr;
    out["deviation"] = nullptr;
    out["heading"] = nullptr;
    out["magneticHeading"] = nullptr;
    return;
  }
  out["bearing"] = c->bearing;
  out["compassError"] = c->compassError;
  out["variation"] = c->variation;
  out["variationSource"] = c->variationSource == VariationSource::model ? "WMM2025" : "given";
  out["deviation"] = c->deviation;
  // Both arms are wrapped in json because a double and nullptr have no common type for the
  // conditional operator.
  out["heading"] = c->hasHeading ? json(c->compassHeading) : json(nullptr);
  out["magneticHeading"] = c->hasHeading ? json(c->magneticHeading) : json(nullptr);
}

// "E 31.7° S": the amplitude from east (rising) or west (setting), named
// north or south.
std::string amplitudeText(double amplitude, HorizonEvent event, const Notation& n) {
  // The event picks E or W and the sign picks N or S, so the number itself is printed without a
  // sign: -31.7 at rising gives "E 31.7° S".
  std::string text = event == HorizonEvent::rising ? "E " : "W ";
  text += numberText(std::fabs(amplitude), 1);
  text += n.bearingSign();
  // Tested on the rounded tenths, as printed: 0.04 shows as 0.0 and gets no N or S, while 0.06
  // shows as 0.1 and gets one.
  if (std::llround(std::fabs(amplitude) * 10) != 0) text += amplitude < 0 ? " S" : " N";
  return text;
}

std::string zoneText(double hours) {
  if (hours == 0) return "0";
  const double magnitude = std::fabs(hours);
  // Rounding the whole offset to minutes before splitting it lets the carry reach the hours:
  // 5.9999 becomes 360 minutes and "+6", not "+5:60". The sign is set apart from the magnitude, so
  // -0.5 gives "-0:30", where integer division alone would lose the minus.
  const long long minutes = std::llround(magnitude * 60);
  std::string text = hours < 0 ? "-" : "+";
  text += std::to_string(minutes / 60);
  if (minutes % 60 != 0) {
    // Minutes appear only when there are some, always with two digits: 5.75 hours is 345 minutes,
    // hence "+5:45".
    const long long m = minutes % 60;
    text += (m < 10 ? ":0" : ":") + std::to_string(m);
  }
  return text;
}

}  // namespace

std::string eastWestText(double degrees, const Notation& notation) {
  // Infinities and NaN are turned away before std::llround, whose result for them is unspecified.
  if (!std::isfinite(degrees)) return "?";
  std::string text = numberText(std::fabs(degrees), 1);
  text += notation.bearingSign();
  // East is positive: -2.34 gives "2.3°W". A value that rounds to 0.0 carries no letter.
  if (std::llround(std::fabs(degrees) * 10) != 0) text += degrees < 0 ? "W" : "E";
  return text;
}

std::vector<std::string> compassCheckLines(const CompassCheckRequest& request, const CompassCheckResult& result,
                                           const Notation& notation) {
  std::vector<std::string> lines;
  lines.push_back("Compass check: " + bodyName(request.bodyIndex) + " at " + timeText(request.time));
  lines.push_back(step("Position", positionText(request.position, notation)));
  const bool moon = bodyInfo(request.bodyIndex).kind == BodyKind::moon;
  // The Moon is near enough for its altitude to differ noticeably between the observer's place and
  // the Earth's centre, so its note says which one is meant.
  lines.push_back(step("Hc", angleText(result.body.hc, notation),
                       moon ? "true altitude of the centre, topocentric" : "true altitude of the centre"));
  lines.push_back(step("Zn", bearingText(result.body.zn, notation), "true azimuth"));
  if (result.corrections) correctionLines(lines, *result.corrections, notation);
  return lines;
}

json compassCheckJson(const CompassCheckRequest& request, const CompassCheckResult& result,
                      const Notation& notation) {
  json out;
  out["body"] = bodyName(request.bodyIndex);
  out["time"] = timeText(request.time);
  out["latitude"] = request.position.lat;
  out["longitude"] = request.position.lon;
  out["zn"] = result.body.zn;
  out["hc"] = result.body.hc;
  // A plain check has no horizon event; these keys are kept as null so that its object shares them
  // with amplitudeJson.
  out["amplitude"] = nullptr;
  out["celestialHorizonTime"] = nullptr;
  out["visibleHorizonTime"] = nullptr;
  correctionJson(out, result.corrections);
  out["warnings"] = warningsJson(result.warnings, notation);
  return out;
}

std::vector<std::string> amplitudeLines(const AmplitudeRequest& request, const AmplitudeResult& result,
                                        const AmplitudeDay& day, const Notation& notation) {
  std::vector<std::string> lines;
  const bool rising = request.event == HorizonEvent::rising;
  // The date is the zone's, while the times below come from UtcInstant values, so their day can
  // differ from the one in this heading.
  lines.push_back("Amplitude: " + bodyName(request.bodyIndex) + (rising ? " rising" : " setting") + " on " +
                  day.date + " (zone " + zoneText(day.zoneHours) + ")");
  lines.push_back(step("Position", positionText(request.position, notation)));
  lines.push_back(step("Celestial horizon", timeText(result.celestialTime), "centre's true altitude " + angleText(0, notation)));
  lines.push_back(step("Declination", declinationText(result.declination, notation)));
  // For example, declination S 23.4° at latitude 40° gives 0.3971 / 0.7660 = 0.518, so A is 31.2°:
  // "E 31.2° S" at rising, which is Zn 90 + 31.2 = 121.2°.
  lines.push_back(step("Amplitude", amplitudeText(result.amplitude, request.event, notation),
                       "sin A = sin Dec / cos Lat"));
  lines.push_back(step("Zn", bearingText(result.celestialZn, notation), "at the celestial horizon"));
  // The body's azimuth changes as it moves between the two horizons, so the visible one gets a
  // time, an altitude and a Zn of its own.
  if (result.hasVisible) {
    lines.push_back(step("Visible horizon", timeText(result.visibleTime),
                         "centre's true altitude " + angleText(result.visibleAltitude, notation)));
    lines.push_back(step("Zn", bearingText(result.visibleZn, notation), "at the visible horizon: the bearing's"));
  }
  if (result.corrections) correctionLines(lines, *result.corrections, notation);
  return lines;
}

json amplitudeJson(const AmplitudeRequest& request, const AmplitudeResult& result, const Notation& notation) {
  json out;
  out["body"] = bodyName(request.bodyIndex);
  out["event"] = request.event == HorizonEvent::rising ? "rising" : "setting";
  out["time"] = isoText(result.time, 1);
  out["latitude"] = request.position.lat;
  out["longitude"] = request.position.lon;
  out["zn"] = result.zn;
  // Without a visible horizon the altitude is 0 by definition, since the celestial horizon is
  // where the centre's true altitude is zero. hc is therefore a number in either case, unlike the
  // visibleHorizon keys, which become null.
  out["hc"] = result.hasVisible ? result.visibleAltitude : 0.0;
  out["amplitude"] = result.amplitude;
  out["declination"] = result.declination;
  out["celestialHorizonTime"] = isoText(result.celestialTime, 1);
  out["celestialHorizonZn"] = result.celestialZn;
  out["visibleHorizonTime"] = result.hasVisible ? json(isoText(result.visibleTime, 1)) : json(nullptr);
  out["visibleHorizonZn"] = result.hasVisible ? json(result.visibleZn) : json(nullptr);
  correctionJson(out, result.corrections);
  out["warnings"] = warningsJson(result.warnings, notation);
  return out;
}

namespace {

// The cells of a row of the swing's table, each padded to its width (a
// width of 0: as it is), trailing blanks removed.
std::string swingRow(const std::vector<std::pair<std::string, std::size_t>>& cells) {
  std::string line;
  // Width 0 is meant for the last cell, which needs no padding. A text too long for its cell moves
  // the rest of its row: "Rigil Kentaurus" has 15 characters and takes 16 columns instead of 12,
  // so what follows sits 4 columns to the right.
  for (const auto& [text, width] : cells) line += width ? padded(text, width) : text;
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The table of the headings swung: line 5, heading 8, body 12 (Rigil
// Kentaurus 16), Zn 8, bearing 8, error 8, variation 10, deviation 10,
// residual: 78 columns at most.
void headingLines(std::vector<std::string>& lines, const SwingResult& result, const Notation& notation) {
  lines.push_back(swingRow({{"line", 5}, {"heading", 8}, {"body", 12}, {"Zn", 8}, {"bearing", 8}, {"error", 8},
                            {"variation", 10}, {"deviation", 10}, {"resid.", 0}}));
  for (const SwingHeading& h : result.headings) {
    // The dashes stay when the heading has no check or its check has no corrections. Heading,
    // deviation and residual belong to the SwingHeading itself and are printed regardless.
    std::string body = "-", zn = "-", bearing = "-", error = "-", variation = "-";
    if (h.check && h.check->corrections) {
      const CompassCorrections& c = *h.check->corrections;
      body = bodyName(h.bodyIndex);
      zn = bearingText(h.check->body.zn, notation);
      bearing = bearingText(c.bearing, notation);
      error = eastWestText(c.compassError, notation);
      variation = eastWestText(c.variation, notation);
    }
    lines.push_back(swingRow({{std::to_string(h.line), 5},
                              {bearingText(h.compassHeading, notation), 8},
                              {body, 12},
                              {zn, 8},
                              {bearing, 8},
                              {error, 8},
                              {variation, 10},
                              {eastWestText(h.deviation, notation), 10},
                              {signedNumberText(h.residual, 1), 0}}));
  }
}

// The fitted coefficients and the deviation card, in two columns.
void cardLines(std::vector<std::string>& lines, const SwingResult& result, const Notation& notation) {
  const DeviationCoefficients& k = result.fit.coefficients;
  lines.push_back("");
  lines.push_back("Coefficients, least squares (deviation = A + B sin z + C cos z + D sin 2z");
  lines.push_back("+ E cos 2z, z the compass heading; east positive), rms residual " +
                  numberText(result.fit.rmsResidual, 1) + std::string(notation.bearingSign()));
  // This array and notes are parallel and are read with the same index, so their order must match.
  // By the formula above, A = 1, B = 2, C = -1 and D = E = 0 give a deviation of 3°E at z = 90°
  // and 0 at z = 0°.
  const std::pair<const char*, double> named[] = {{"A", k.a}, {"B", k.b}, {"C", k.c}, {"D", k.d}, {"E", k.e}};
  const char* notes[] = {"constant", "semicircular, sin z", "semicircular, cos z", "quadrantal, sin 2z",
                         "quadrantal, cos 2z"};
  for (int i = 0; i < 5; ++i) {
    // fitted counts the leading coefficients that were solved for: with 3, only A, B and C are
    // listed. The JSON instead gives all five together with the count.
    if (i >= k.fitted) break;
    lines.push_back(padded(named[i].first, 4) + padded(eastWestText(named[i].second, notation), 9) + notes[i]);
  }
  lines.push_back("");
  lines.push_back("Deviation card");
  const std::string head = padded("compass", 10) + padded("deviation", 11) + "magnetic";
  lines.push_back(padded(head, 40) + head);
  for (int i = 0; i < deviationCardRows / 2; ++i) {
    std::string line;
    for (const int half : {0, 1}) {
      const DeviationCardRow& r = result.card[static_cast<std::size_t>(i + half * deviationCardRows / 2)];
      const std::string cell = padded(bearingText(r.compassHeading, notation, 0), 10) +
                               padded(eastWestText(r.deviation, notation), 11) +
                               bearingText(r.magneticHeading, notation);
      line += half == 0 ? padded(cell, 40) : cell;
    }
    lines.push_back(line);
  }
}

}  // namespace

std::vector<std::string> swingLines(const SwingResult& result, const Notation& notation) {
  std::vector<std::string> lines;
  lines.push_back("Swing: " + std::to_string(result.headings.size()) + " headings");
  headingLines(lines, result, notation);
  // The coefficients and the card are read only after a successful fit; otherwise the text ends
  // with the table of headings.
  if (result.fit.status == DeviationFitStatus::ok) cardLines(lines, result, notation);
  return lines;
}

json swingJson(const SwingResult& result, const Notation& notation) {
  json out;
  json headings = json::array();
  for (const SwingHeading& h : result.headings) {
    json entry;
    entry["line"] = h.line;
    entry["compassHeading"] = h.compassHeading;
    // The same condition as in headingLines, so a dash in the text matches a null here. It also
    // guards the optional accesses in the four lines below.
    const bool observed = h.check && h.check->corrections;
    entry["zn"] = observed ? json(h.check->body.zn) : json(nullptr);
    entry["bearing"] = observed ? json(h.check->corrections->bearing) : json(nullptr);
    entry["compassError"] = observed ? json(h.check->corrections->compassError) : json(nullptr);
    entry["variation"] = observed ? json(h.check->corrections->variation) : json(nullptr);
    entry["deviation"] = h.deviation;
    entry["residual"] = h.residual;
    headings.push_back(entry);
  }
  out["headings"] = headings;
  if (result.fit.status == DeviationFitStatus::ok) {
    const DeviationCoefficients& k = result.fit.coefficients;
    out["coefficients"] = {{"A", k.a}, {"B", k.b}, {"C", k.c}, {"D", k.d}, {"E", k.e}};
    out["coefficientsFitted"] = k.fitted;
    out["rmsResidual"] = result.fit.rmsResidual;
    json card = json::array();
    for (const DeviationCardRow& r : result.card) {
      // The braces hold name and value pairs, which the library turns into one object per row.
      card.push_back({{"compassHeading", r.compassHeading},
                      {"deviation", r.deviation},
                      {"magneticHeading", r.magneticHeading}});
    }
    out["card"] = card;
  } else {
    out["coefficients"] = nullptr;
    // After a failed fit the card is an empty array, so a loop over it still works, whereas
    // coefficients is null and the keys coefficientsFitted and rmsResidual are absent.
    out["card"] = json::array();
  }
  out["warnings"] = warningsJson(result.warnings, notation);
  return out;
}

std::string compassRefusalText(CompassStatus status, int bodyIndex, double hc, const Notation& notation) {
  // Looked up before the switch, so bodyIndex must be valid for each status, even those whose text
  // does not name the body. hc matters only for belowHorizon.
  const std::string body = theBody(bodyIndex);
  switch (status) {
    case CompassStatus::ok: return {};
    case CompassStatus::almanacOutOfRange:
      return "the time lies outside the almanac's years " + std::to_string(firstAlmanacYear) + " to " +
             std::to_string(lastAlmanacYear);
    case CompassStatus::belowHorizon:
      return body + " is below the horizon at the position and time (Hc " + angleText(hc, notation) +
             "): no bearing of it can be taken";
    case CompassStatus::variationOutsideModel:
      return "--variation: needed: the World Magnetic Model 2025 gives the variation only from " +
             std::to_string(firstMagneticModelYear) + "-01-01 to " + std::to_string(lastMagneticModelYear) +
             "-12-31";
    case CompassStatus::noRiseOrSet:
      return body + " does not cross the horizon in that sense on that day at the position";
  }
  // The switch has no default, which lets a compiler warn when a new status lacks a case; a value
  // outside the enumeration ends here with an empty text, the same as ok.
  return {};
}

std::string noRiseOrSetText(int bodyIndex, HorizonEvent event, const std::string& date, GeoPoint position,
                            const Notation& notation) {
  // Names the event, date and position, where the noRiseOrSet text of compassRefusalText speaks
  // only of "that sense" and "that day".
  return theBody(bodyIndex) + " does not " + (event == HorizonEvent::rising ? "rise" : "set") + " on " + date +
         " (zone date) at " + positionText(position, notation);
}

}  // namespace meridex::report
