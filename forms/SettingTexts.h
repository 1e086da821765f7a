// The texts the screens show for the table settings and switches.
#pragma once

#include <string>

namespace meridex {

// The table menu's name for the decimal-places setting: " ORIGINAL HO-211"
// for the published rule (0), else the number as the console prints it.
std::string maxDecimalLabel(double maxDecimalPlaces);
// The decimal positions of the work form's logs: one "#" for the published
// rule, else one for each whole number from 1 up to the setting.
std::string logDecimalTemplate(double maxDecimalPlaces);
// "ON" or "OFF".
const char* switchLabel(bool on);

}  // namespace meridex
