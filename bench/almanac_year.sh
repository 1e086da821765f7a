#!/usr/bin/env bash
# Times a whole year of the almanac's daily pages: meridex almanac --date for
# each of the 365 days of a year, one run of the program a day, the pages
# written to /dev/null. Prints the wall-clock time of the year and of a day.
#
# Usage: bench/almanac_year.sh [path/to/meridex] [YEAR]   (a Release build, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
#   && cmake --build build-release --target meridex)
set -euo pipefail
bin=${1:-build-release/meridex}
year=${2:-2026}
[ -x "$bin" ] || { echo "almanac_year: no program at $bin" >&2; exit 2; }

days=()
for ((d = 0; d < 365; d++)); do days+=("$(date -u -d "$year-01-01 +$d days" +%F)"); done
start=$(date +%s%N)
for day in "${days[@]}"; do "$bin" almanac --date "$day" >/dev/null; done
end=$(date +%s%N)
awk -v ns=$((end - start)) -v year="$year" \
  'BEGIN { printf "daily pages of %s: %.2f s for 365 days, %.1f ms a day\n", year, ns / 1e9, ns / 1e6 / 365 }'
