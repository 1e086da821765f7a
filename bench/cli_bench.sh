#!/usr/bin/env bash
# Times the subcommands at their default sizes: meridex reduce --file over
# 100,000 sights (half by intercept, half from the LHA; text and JSON),
# meridex table --csv, and meridex accuracy. Each is run three times and the
# best wall-clock time is reported (hyperfine is used instead when present).
#
# Usage: bench/cli_bench.sh [path/to/meridex]   (a Release build, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
#   && cmake --build build-release --target meridex)
set -euo pipefail
bin=${1:-build-release/meridex}
[ -x "$bin" ] || { echo "cli_bench: no program at $bin" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100,000 sights from a Park-Miller generator (exact in awk's doubles, so
# every awk writes the same file).
awk 'BEGIN {
  x = 1
  for (i = 0; i < 100000; i++) {
    x = (16807 * x) % 2147483647; lat = int(x % 7000) / 100
    x = (16807 * x) % 2147483647; dec = int(x % 3000) / 100
    x = (16807 * x) % 2147483647; lha = int(x % 36000) / 100
    x = (16807 * x) % 2147483647; ns = (x % 2) ? "N" : "S"
    x = (16807 * x) % 2147483647; ho = 5 + int(x % 7500) / 100
    x = (16807 * x) % 2147483647; lon = int(x % 18000) / 100
    x = (16807 * x) % 2147483647; we = (x % 2) ? "W" : "E"
    if (i % 2)
      printf "--lat \"%.2f%s\" --dec \"%.2f%s\" --lha \"%.2f\"\n", lat, ns, dec, ns, lha
    else
      printf "--lat \"%.2f%s\" --dec \"%.2f%s\" --ho \"%.2f\" --gha \"%.2f\" --lon \"%.2f%s\"\n", lat, ns, dec, ns, ho, lha, lon, we
  }
}' > "$work/sights.txt"

measure() {  # name, command...
  local name=$1; shift
  if command -v hyperfine >/dev/null 2>&1; then
    hyperfine --warmup 1 --runs 3 --command-name "$name" --export-csv "$work/run.csv" "$* > /dev/null"
    LAST=$(awk -F, 'NR == 2 { print $(NF - 6) }' "$work/run.csv")  # the mean; the name may hold commas
    return
  fi
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    best=$(awk -v a="$start" -v b="$end" -v best="$best" 'BEGIN { t = b - a; if (best == "" || t < best) best = t; printf "%.3f", best }')
  done
  echo "$name: $best s (best of 3)"
  LAST=$best
}

measure "reduce --file, 100000 sights" "$bin" reduce --file "$work/sights.txt"
awk -v t="$LAST" 'BEGIN { printf "  %.0f reductions per second\n", 100000 / t }'
measure "reduce --json --file, 100000 sights" "$bin" reduce --json --file "$work/sights.txt"
awk -v t="$LAST" 'BEGIN { printf "  %.0f reductions per second\n", 100000 / t }'
measure "table --csv (10801 rows)" "$bin" table --csv
measure "table (91 third-edition pages)" "$bin" table
measure "accuracy (100000 sights)" "$bin" accuracy
measure "almanac --date, three days (the book's opening)" "$bin" almanac --date 2026-12-30 --days 3
measure "almanac --date, 365 days" "$bin" almanac --date 2026-01-01 --days 365
