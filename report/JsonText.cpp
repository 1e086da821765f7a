/*
 * Writes a JSON tree as text, after a recursive walk over its own copy has cleared the signs of
 * zeros.
 */
#include "report/JsonText.h"

#include <cmath>

namespace meridex::report {

namespace {

void withoutMinusZero(nlohmann::ordered_json& value) {
  if (value.is_number_float()) {
    const double x = value.get<double>();
    // -0.0 equals 0.0, so only signbit tells them apart.
    if (x == 0.0 && std::signbit(x)) value = 0.0;
  } else if (value.is_structured()) {
    for (auto& member : value) withoutMinusZero(member);
  }
}

}  // namespace

std::string jsonText(nlohmann::ordered_json value, int indent) {
  withoutMinusZero(value);
  return value.dump(indent);
}

}  // namespace meridex::report
