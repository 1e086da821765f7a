// The floor of `meridex table`: the 91 third-edition pages, each row's two
// angles' A and B logs by arithmetic (100000 log10 csc and sec, rounded by
// the published rule), printed by snprintf into one buffer in the page's
// layout. A timing floor, not a program.
#include <cmath>
#include <cstdio>
#include <string>

#include "FloorMath.h"

namespace {

using namespace floors;

std::string out;

void append(const char* text, int n) { out.append(text, static_cast<std::size_t>(n)); }

// A log in the page's field: six places, and one decimal below 239.
int logField(char* to, std::size_t size, double log) {
  return log < 239 ? std::snprintf(to, size, "%8.1f", log) : std::snprintf(to, size, "%6.0f", log);
}

}  // namespace

int main() {
  char line[160];
  for (int degree = 0; degree <= 90; ++degree) {
    if (degree > 0) out += "\f\n";
    append(line, std::snprintf(line, sizeof line, "            HO-211, AGETON TABLE, THIRD EDITION\n"));
    append(line, std::snprintf(line, sizeof line, "   \u2193  \u2190        %2d\u00b0 00'       \u2190         %2d\u00b0 30'\n",
                               degree, degree));
    out += "   '  |     A         B      |      A         B      |  '\n";
    for (int half = 0; half <= 60; ++half) {
      const double minute = half * 0.5;
      const double left = snap(degree + minute / 60), right = snap(degree + 0.5 + minute / 60);
      char a1[32], b1[32], a2[32], b2[32];
      logField(a1, sizeof a1, logA(left));
      logField(b1, sizeof b1, logB(left));
      logField(a2, sizeof a2, logA(right));
      logField(b2, sizeof b2, logB(right));
      if (half % 2 == 0) {
        append(line, std::snprintf(line, sizeof line, "  %2d  |  %s    %8s  |   %s    %8s  |  %2d\n", half / 2, a1, b1,
                                   a2, b2, 30 - half / 2));
      } else {
        append(line, std::snprintf(line, sizeof line, "      |  %s    %8s  |   %s    %8s  |\n", a1, b1, a2, b2));
      }
    }
    out += "   '  |     A         B      |      A         B      |  '\n";
    append(line, std::snprintf(line, sizeof line, "              %3d\u00b0 30'       \u2192        %3d\u00b0 00'       \u2192  \u2191\n",
                               179 - degree, 179 - degree));
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
