// The one screen of rules for working Ageton's method by hand.
#pragma once

#include "console/Console.h"

namespace meridex {

void showHelp(Console& console);

}  // namespace meridex
