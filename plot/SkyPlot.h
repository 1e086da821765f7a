// The twilight sky as a navigator plans a round of sights: a polar plot of
// the bodies, true azimuth round the circle (north up, east to the right)
// and altitude inwards from the horizon to the zenith in the middle.
#pragma once

#include <string>
#include <vector>

namespace meridex {

enum class SkyMarkKind { star, planet, moon, sun };

// One body on the plot: its name and magnitude (the bigger the brighter),
// its computed altitude and true azimuth in degrees, whether it belongs to
// the best set of the list. A body below the horizon (the Sun at twilight)
// is drawn at the rim with its altitude written beside it.
struct SkyMark {
  std::string name;
  SkyMarkKind kind = SkyMarkKind::star;
  double hc = 0;
  double zn = 0;
  double magnitude = 0;
  bool best = false;
};

// The title and the words under it (the time and the DR), already written.
struct SkyPlotLabels {
  std::string title;
  std::string subtitle;
};

// The plot as SVG text.
//
// Drawn:
//   the horizon and the circles of 30 and 60 degrees of altitude, labelled;
//   the azimuths every 30 degrees, labelled in three figures; each body as
//   a disc whose area grows with its brightness (a radius of 1.5 to 7
//   units from magnitude 3 to -5), the planets, the Moon and the Sun in
//   their own shapes and colours, each named; the best set ringed; a
//   legend. Marked for readers of the file: each body's group carries the
//   class "body" and data-name, data-hc and data-zn, and its centre the
//   point where its altitude and azimuth put it.
std::string skyPlotSvg(const std::vector<SkyMark>& bodies, const SkyPlotLabels& labels);

// Where a body is drawn: the point of the plot, in its user units, for an
// altitude and azimuth in degrees (an altitude below 0 on the rim).
struct SkyPoint {
  double x = 0;
  double y = 0;
};
SkyPoint skyPoint(double hc, double zn);

}  // namespace meridex
