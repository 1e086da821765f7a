// Whole-screen expectations written out as rows.
#pragma once

#include <string>
#include <vector>

#include "console/Screen.h"

namespace meridex::testing {

// The 25 rows of an expected screen as Screen::text() gives them: the rows
// listed, then empty rows up to 25.
inline std::string expectedScreen(const std::vector<std::string>& rows) {
  std::string out;
  for (int r = 0; r < meridex::screenRows; ++r) {
    if (r > 0) out += '\n';
    if (r < static_cast<int>(rows.size())) out += rows[r];
  }
  return out;
}

}  // namespace meridex::testing
