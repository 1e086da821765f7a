// `meridex accuracy`: the report of the accuracy study as text.
#pragma once

#include <string>

#include "nav/accuracy/Accuracy.h"

namespace meridex::cli {

// The report as text lines for the terminal.
std::string accuracyText(const AccuracyReport& report);

}  // namespace meridex::cli
