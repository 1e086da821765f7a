#include "cli/Threads.h"

#include <sched.h>

#include <thread>

namespace meridex::cli {

// The count of the affinity mask; where the mask cannot be read, the
// processors of the machine.
int usableProcessors() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return count;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? static_cast<int>(machine) : 1;
}

}  // namespace meridex::cli
