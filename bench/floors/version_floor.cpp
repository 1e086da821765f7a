// The floor of `meridex --version`: the start of a program linked as meridex
// is (bench/CMakeLists.txt gives it meridex's link options) that prints the
// same line and reports a write that fails, as meridex does: the work of
// --version, and the start the other start-up floors are measured from. A
// timing floor, not a program.
#include <unistd.h>

#include <cstdio>

#include "Version.h"

int main() {
  const bool written = std::fputs("meridex " MERIDEX_VERSION "\n", stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written || ::close(STDOUT_FILENO) != 0) {
    std::fputs("meridex: cannot write the output\n", stderr);
    return 1;
  }
  return 0;
}
