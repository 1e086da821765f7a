#include "forms/SettingTexts.h"

#include "console/NumberText.h"

namespace meridex {

std::string maxDecimalLabel(double maxDecimalPlaces) {
  if (maxDecimalPlaces == 0) return " ORIGINAL HO-211";
  return numberText(maxDecimalPlaces);
}

std::string logDecimalTemplate(double maxDecimalPlaces) {
  // The published rule; the work form shows one decimal.
  if (maxDecimalPlaces == 0) return "#";
  std::string positions;
  for (double place = 1; place <= maxDecimalPlaces; ++place) positions += '#';
  return positions;
}

const char* switchLabel(bool on) { return on ? "ON" : "OFF"; }

}  // namespace meridex
