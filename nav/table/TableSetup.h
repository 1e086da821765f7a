// How the table is used for a reduction: the table's own settings, the
// increment as it was given in minutes, and whether B(R) and B(Hc) are
// interpolated between the two rows that bracket A(R) and A(Hc). By default
// the published table, as the console program starts.
#pragma once

#include "nav/table/TableSettings.h"

namespace meridex {

struct InterpolationSwitches {
  bool r = false;   // A(R) to B(R)
  bool hc = false;  // A(Hc) to B(Hc)
};

//   table                  the increment in degrees and the log rounding
//                          the log computations read
//   angleIncrementMinutes  the same increment in minutes, as given (the
//                          JSON writes this one, not table's degrees)
//   interpolate            the interpolation switches
struct TableSetup {
  TableSettings table;
  double angleIncrementMinutes = 0.5;
  InterpolationSwitches interpolate;
};

}  // namespace meridex
