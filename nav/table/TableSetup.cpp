#include "nav/table/TableSetup.h"

namespace meridex {

TableSetup withIncrementMinutes(TableSetup setup, double minutes) {
  setup.angleIncrementMinutes = minutes;
  setup.table.angleIncrementDegrees = minutes / 60;
  return setup;
}

// Notes:
//   The degrees the log computations read must be the minutes over 60 as
//   withIncrementMinutes sets them: a setup whose two increments differ is
//   refused with the increment.
TableSetupStatus validate(const TableSetup& setup) {
  if (!withinSettingLimits(setup.angleIncrementMinutes, smallestAngleIncrementMinutes,
                           largestAngleIncrementMinutes) ||
      setup.table.angleIncrementDegrees != setup.angleIncrementMinutes / 60) {
    return TableSetupStatus::incrementOutOfRange;
  }
  if (!withinSettingLimits(setup.table.significantPlaces, fewestSignificantPlaces, mostSignificantPlaces)) {
    return TableSetupStatus::significantPlacesOutOfRange;
  }
  if (!withinSettingLimits(setup.table.maxDecimalPlaces, fewestMaxDecimalPlaces, mostMaxDecimalPlaces)) {
    return TableSetupStatus::decimalPlacesOutOfRange;
  }
  return TableSetupStatus::ok;
}

}  // namespace meridex
