// A UTC instant written in a test as the calendar gives it.
#pragma once

#include "nav/time/Time.h"

namespace meridex::testing {

inline UtcInstant utcAt(int year, int month, int day, int hour = 0, int minute = 0) {
  UtcInstant utc;
  utc.year = year;
  utc.month = month;
  utc.day = day;
  utc.hour = hour;
  utc.minute = minute;
  return utc;
}

}  // namespace meridex::testing
