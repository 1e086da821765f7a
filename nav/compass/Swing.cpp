/*
 * Turns the lines of a swing into deviations, fits the curve to them and makes the card. A line
 * with its own deviation is taken as it stands; another goes through checkCompass, and a failed
 * check is recorded as a refusal without stopping the swing. Warnings of the checks and of the fit
 * end in one list.
 */
#include "nav/compass/Swing.h"

#include <algorithm>

namespace meridex {

namespace {

// The first warning of a code stays; a later one with the same code is dropped, even if its values
// differ.
void addOnce(Warnings& to, const Warnings& from) {
  for (const Warning& w : from) {
    const bool known = std::any_of(to.begin(), to.end(), [&](const Warning& v) { return v.code == w.code; });
    if (!known) to.push_back(w);
  }
}

}  // namespace

SwingResult workSwing(std::span<const SwingLine> lines) {
  SwingResult result;
  std::vector<SwingPoint> points;
  for (const SwingLine& line : lines) {
    SwingHeading heading;
    heading.line = line.line;
    heading.compassHeading = line.compassHeading;
    if (line.deviation) {
      heading.deviation = *line.deviation;
    } else {
      CompassCheckRequest request;
      request.bodyIndex = line.bodyIndex;
      request.time = line.time;
      request.position = line.position;
      request.bearing = line.bearing;
      request.compassHeading = line.compassHeading;
      request.variation = line.variation;
      request.model = line.model;
      const CompassCheckResult check = checkCompass(request);
      if (check.status != CompassStatus::ok || !check.corrections) {
        result.refused.push_back({line.line, check.status, check.body.hc});
        continue;
      }
      heading.deviation = check.corrections->deviation;
      addOnce(result.warnings, check.warnings);
      heading.check = check;
      heading.bodyIndex = line.bodyIndex;
    }
    // Both lists grow together and refused lines enter neither, so index i means the same heading
    // in the fit's residuals and in result.headings.
    points.push_back({heading.compassHeading, heading.deviation});
    result.headings.push_back(heading);
  }
  result.fit = fitDeviation(points);
  for (std::size_t i = 0; i < result.headings.size() && i < result.fit.residuals.size(); ++i) {
    result.headings[i].residual = result.fit.residuals[i];
  }
  if (result.fit.status == DeviationFitStatus::ok) result.card = deviationCard(result.fit.coefficients);
  addOnce(result.warnings, result.fit.warnings);
  return result;
}

}  // namespace meridex
