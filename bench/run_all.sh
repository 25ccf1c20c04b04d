#!/usr/bin/env bash
# Builds the benchmarks of bench/README.md's status table and prints every row's ratio: ours and
# the peer interleaved in one run, pinned to the same cores, medians of the repetitions.
#   bench/run_all.sh [--no-build] [run_all.py options: --cores 12,13 --reps 5 --only REGEX --skip-slow --list]
# VARNO_BENCH_BUILD names the build folder (build/ by default); it is configured with the
# benchmarks on, and only the benchmark programs and the data folder are built (-j3 unless JOBS says).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VARNO_BENCH_BUILD:-build}
if [ "${1:-}" = "--no-build" ]; then
  shift
else
  cmake -S . -B "$build" -G Ninja -DVARNO_BUILD_BENCH=ON > /dev/null
  targets=$(python3 bench/run_all.py --build "$build" --list "$@" | awk '{print $1}' | sort -u)
  # The start-up row times the program itself.
  cmake --build "$build" -j "${JOBS:-3}" --target varno_data varnoxis $targets
fi
exec python3 bench/run_all.py --build "$build" "$@"
