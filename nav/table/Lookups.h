// The table used backwards: from an A or B log to the table angle.
// Pure functions.
#pragma once

#include "nav/table/AgetonLogs.h"

namespace meridex {

// Angle in degrees (0 to 90) whose unrounded A log this is; a cosecant of
// 1 or less is raised to 1.0000000001. Not snapped.
double aLogToAngle(double aLog);
// The same for a B log.
double bLogToAngle(double bLog);

TableAngle tableAngleFromALog(double aLog, const TableSettings& settings);
TableAngle tableAngleFromBLog(double bLog, const TableSettings& settings);
// aLogToAngle, then computeTableLogs of that angle: the table angle with the
// table's own logs.
TableLogs tableLogsFromALog(double aLog, const TableSettings& settings);

}  // namespace meridex
