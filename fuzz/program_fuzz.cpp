// Fuzzing the whole program: the bytes become keys and lines typed into the
// scripted terminal (see fuzz/ProgramDriver.h), from start-up through every
// menu and command. A run that crashes, trips a sanitizer, polls without
// sleeping, leaves the screen with a cursor or a window outside it, a
// control character, or a number shown as not finite, or that ends other
// than through EXIT chosen at the main menu, is reported with its screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/ProgramDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const meridex::fuzzing::RunOutcome outcome = meridex::fuzzing::runProgram(data, size);
  if (outcome.finding) {
    std::fprintf(stderr, "program_fuzz: %s\n----- screen -----\n%s\n------------------\n",
                 outcome.finding->what.c_str(), outcome.finding->screen.c_str());
    std::abort();
  }
  return 0;
}
