// The text of a result's JSON tree, the one way every tree is written.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace meridex::report {

// The JSON text of `value` (indent as nlohmann's dump: -1 for one line).
//
// Notes:
//   A number that computes to minus zero (a dip of -0.0' at a height of
//   eye of 0, the product of a sign and nothing) is written 0: what the
//   program prints is never -0.
std::string jsonText(nlohmann::ordered_json value, int indent);

}  // namespace meridex::report
