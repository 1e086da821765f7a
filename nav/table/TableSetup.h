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

enum class TableSetupStatus {
  ok,
  incrementOutOfRange,          // outside smallest..largestAngleIncrementMinutes, or the two increments differ
  significantPlacesOutOfRange,  // outside fewest..mostSignificantPlaces
  decimalPlacesOutOfRange,      // outside fewest..mostMaxDecimalPlaces
};

// The setup with the increment given in minutes, in both its fields.
TableSetup withIncrementMinutes(TableSetup setup, double minutes);

// Checks the setup against the limits of the settings (TableSettings.h),
// the increment first; a value that is not a number is out of range.
TableSetupStatus validate(const TableSetup& setup);

}  // namespace meridex
