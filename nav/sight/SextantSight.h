// One sight from the sextant to the line of position: the time scales at
// the time of the sight, the body's place from the almanac, the altitude
// corrections with the almanac's HP and SD, Ho, the reduction by the table
// from the DR, the same altitude and azimuth by direct trigonometry, and
// the table's difference from it. Pure function; degrees, north and east
// positive.
#pragma once

#include <optional>

#include "nav/Position.h"
#include "nav/Warning.h"
#include "nav/almanac/Almanac.h"
#include "nav/corrections/AltitudeCorrections.h"
#include "nav/sight/Reduction.h"
#include "nav/sight/Verification.h"
#include "nav/table/TableSetup.h"
#include "nav/time/Time.h"

namespace meridex {

// The largest difference of Hc between the table method and direct
// trigonometry that is not warned of, minutes.
inline constexpr double hcDifferenceWarningMinutes = 0.5;

// A body whose Hc by direct trigonometry is below this many degrees is
// below the horizon at the DR: the sight is warned of.
inline constexpr double belowHorizonHc = -1.0;

// (farInterceptMiles, the third rule of a sight, is the reduction's own:
// nav/sight/Reduction.h.)

// One sight as the navigator took it:
//   bodyIndex           the body's index in the almanac's catalogue
//                       (nav/almanac/Bodies.h); not Aries
//   sextant             the sextant reading and what its corrections need
//                       (limb, horizon, index error, height of eye, air);
//                       its body, HP and SD are taken from the almanac at
//                       the time. Empty: the altitude is already Ho
//   ho                  the observed altitude, degrees, when sextant is
//                       empty
//   watch               the time the watch showed, UTC
//   watchErrorSeconds   the watch error, watch fast positive: UTC =
//                       watch - error
//   overrides           DUT1 and ΔT in place of the built-in ones
//   dr                  the dead-reckoning position at the time
//   table               the table's increment, rounding and interpolation
//   model               the almanac's models (nav/almanac/Almanac.h)
struct SextantSightRequest {
  int bodyIndex = -1;
  std::optional<SextantSight> sextant;
  double ho = 0.0;
  UtcInstant watch;
  double watchErrorSeconds = 0.0;
  TimeScaleOverrides overrides;
  GeoPoint dr;
  TableSetup table;
  AlmanacModel model = AlmanacModel::navigational;
};

enum class SextantSightStatus {
  ok,
  badTableSetup,   // the table setup is outside its limits (validate)
  unknownBody,     // bodyIndex outside the catalogue, or Aries
  timeOutOfRange,  // the time scales could not be formed (scales.error says why)
  outsideAlmanac,  // the instant lies outside the almanac's years
  notCorrected,    // the corrections refused the sight (corrections.status says why)
  hoAboveZenith,   // Ho comes to above 90 degrees (a lower limb near the zenith)
};

// The table's values less the direct ones: Hc in minutes, Zn in degrees
// from -180 to 180.
struct TableMinusDirect {
  double hcMinutes = 0.0;
  double zn = 0.0;
};

// The sight worked:
//   status            ok, or the step that failed (the fields after it are
//                     left as they are by default)
//   utc               the time of the sight, the watch error taken off
//   scales            the time scales at utc
//   position          the body's GHA, declination, SHA, SD and HP
//   ghaAries          GHA of the First Point of Aries, degrees
//   corrections       Hs to Ho (a sextant sight only; status tells a
//                     refusal)
//   ho                the observed altitude reduced, degrees
//   reduction         the sight by intercept from the DR, worked by the
//                     table: its entries, the form and the line of
//                     position
//   hcTable, znTable  Hc (signed, negative below the horizon) and Zn of
//                     the table, degrees
//   direct            Hc, Z and Zn of the same sight by direct
//                     trigonometry, degrees
//   tableMinusDirect  hcTable - direct.hc and znTable - direct.zn
//   warnings          farIntercept, tableDiffersFromDirect, belowHorizon,
//                     in that order, each when its rule says so
struct SextantSightResult {
  SextantSightStatus status = SextantSightStatus::ok;
  UtcInstant utc;
  TimeScales scales;
  BodyPosition position;
  double ghaAries = 0.0;
  AltitudeCorrections corrections;
  double ho = 0.0;
  Reduction reduction;
  double hcTable = 0.0;
  double znTable = 0.0;
  Verification direct;
  TableMinusDirect tableMinusDirect;
  Warnings warnings;
};

// Works one sextant sight to its line of position.
//
// Given:
//   request   the sight, the time, the DR and the table setup
//
// Returned:
//   the SextantSightResult, with its status and its warnings
//
// Notes:
//   1) The corrections take the almanac's HP (the Moon, the planets) and,
//      for a limb of the Sun or the Moon, its SD at the time of the sight;
//      a star takes neither.
//   2) The reduction is the one `Reduction` of the sight, worked once; its
//      entries are the almanac's GHA and declination and Ho to the last
//      bit, the DR's latitude and longitude by their signs (a negative
//      zero is named S or W).
//   3) The direct values are the reduction's check by the direct formulas
//      (nav/sight/Verification.h), the same the reduce work form prints.
SextantSightResult workSight(const SextantSightRequest& request);

}  // namespace meridex
