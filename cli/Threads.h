// How many threads the subcommands share their work among.
#pragma once

namespace meridex::cli {

// The processors this process may run on (its affinity mask, which a
// container, taskset or a batch system may narrow), at least 1.
int usableProcessors();

}  // namespace meridex::cli
