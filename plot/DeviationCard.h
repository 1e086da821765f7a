// The deviation card of a swing as an SVG picture: the deviation the
// fitted coefficients give over the compass headings, the deviation found
// on each heading of the swing, and the card's values by 15 degrees.
#pragma once

#include <string>

#include "nav/compass/Swing.h"

namespace meridex {

// A whole SVG document. The curve is drawn for every degree of compass
// heading; each observed heading is a dot (class "observed", with its line
// in data-line), each card heading a tick (class "card").
std::string deviationCardSvg(const SwingResult& swing);

}  // namespace meridex
