#!/usr/bin/env bash
# Times meridex sight --file over 100,000 sights, text and JSON: each line a
# sextant altitude of the Sun, the Moon, a planet or a star at its own time
# in 2026, so that every sight takes the almanac at its instant, corrects
# the altitude and works the form. Each run is timed three times and the
# best wall-clock time is reported, with the sights per second it gives.
#
# Usage: bench/sight_file_bench.sh [path/to/meridex]   (a Release build, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
#   && cmake --build build-release --target meridex)
set -euo pipefail
bin=${1:-build-release/meridex}
[ -x "$bin" ] || { echo "sight_file_bench: no program at $bin" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100,000 sights from a Park-Miller generator (exact in awk's doubles, so
# every awk writes the same file).
awk 'BEGIN {
  split("Sun,Moon,Venus,Mars,Jupiter,Saturn,Sirius,Canopus,Vega,Arcturus,Capella,Rigel,Procyon,Achernar,Polaris,Rigil\\ Kent.", bodies, ",")
  x = 1
  for (i = 0; i < 100000; i++) {
    x = (16807 * x) % 2147483647; b = bodies[1 + x % 16]
    x = (16807 * x) % 2147483647; day = 1 + x % 28
    x = (16807 * x) % 2147483647; month = 1 + x % 12
    x = (16807 * x) % 2147483647; hour = x % 24
    x = (16807 * x) % 2147483647; minute = x % 60
    x = (16807 * x) % 2147483647; hs = 5 + int(x % 7500) / 100
    x = (16807 * x) % 2147483647; lat = int(x % 7000) / 100
    x = (16807 * x) % 2147483647; lon = int(x % 18000) / 100
    x = (16807 * x) % 2147483647; ns = (x % 2) ? "N" : "S"
    x = (16807 * x) % 2147483647; we = (x % 2) ? "W" : "E"
    printf "--body %s --hs %.2f --ie 1.2 --height 3 --time 2026-%02d-%02dT%02d:%02d:00Z --lat %.2f%s --lon %.2f%s\n",
      b, hs, month, day, hour, minute, lat, ns, lon, we
  }
}' > "$work/sights.txt"

measure() {  # name, command...
  local name=$1; shift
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

# The mix of bodies, since the Moon's ephemeris costs the most.
echo "bodies: $(awk '{ b = $2; if (b ~ /\\$/) b = b " " $3; n[b]++ } END { for (b in n) printf "%s %d, ", b, n[b] }' "$work/sights.txt" | sed 's/, $//')"
measure "sight --file, 100000 sights" "$bin" sight --file "$work/sights.txt"
awk -v t="$LAST" 'BEGIN { printf "  %.0f sights per second\n", 100000 / t }'
measure "sight --json --file, 100000 sights" "$bin" sight --json --file "$work/sights.txt"
awk -v t="$LAST" 'BEGIN { printf "  %.0f sights per second\n", 100000 / t }'
