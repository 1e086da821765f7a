// `meridex accuracy`: the report of the accuracy study as text.
#pragma once

#include <string>

#include "nav/accuracy/Accuracy.h"
#include "report/Notation.h"

namespace meridex::report {

// The report as text lines for the terminal, every line within 80
// columns, the degrees in the notation's sign.
std::string accuracyText(const AccuracyReport& report, const Notation& notation);

}  // namespace meridex::report
