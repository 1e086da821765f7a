#pragma once
// A swing of the compass: the deviation found on each of several headings,
// by a bearing of a body or as found otherwise, fitted by the classical
// coefficients, and the deviation card they give.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "nav/compass/CompassCheck.h"
#include "nav/compass/Deviation.h"

namespace meridex {

// One heading of the swing, as its line gives it: the compass heading and
// either the deviation found otherwise or a body's bearing at an instant
// from a place, with its variation (given or the model's).
struct SwingLine {
  int line = 0;
  double compassHeading = 0;
  std::optional<double> deviation;  // found otherwise: no body
  int bodyIndex = 1;
  UtcInstant time;
  GeoPoint position;
  double bearing = 0;
  VariationChoice variation;
  AlmanacModel model = AlmanacModel::navigational;  // the almanac's models
};

// One heading worked: the deviation found and its residual from the fit;
// check holds the body's azimuth and the steps to the deviation for a line
// with a body.
struct SwingHeading {
  int line = 0;
  double compassHeading = 0;
  int bodyIndex = -1;  // -1 for a deviation found otherwise
  std::optional<CompassCheckResult> check;
  double deviation = 0;
  double residual = 0;
};

// A line that could not be worked: its status (belowHorizon,
// variationOutsideModel, almanacOutOfRange) and the body's altitude.
struct SwingRefusal {
  int line = 0;
  CompassStatus status = CompassStatus::ok;
  double hc = 0;
};

struct SwingResult {
  std::vector<SwingHeading> headings;
  std::vector<SwingRefusal> refused;
  DeviationFit fit;
  std::array<DeviationCardRow, deviationCardRows> card{};
  Warnings warnings;  // the fit's, and the model's (each code once)
};

// Works each line (checkCompass for a line with a body), fits the
// coefficients to the headings worked and makes the card. A swing with no
// heading worked has the fit's noHeadings status and an empty card.
SwingResult workSwing(std::span<const SwingLine> lines);

}  // namespace meridex
