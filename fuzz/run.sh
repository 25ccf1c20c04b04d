#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs each for the
# given seconds (default 60), several at once (FUZZ_JOBS, default every core). Each starts
# from its seeds, its real files (fuzz/corpus/<target>/) and saved findings; any crash, leak,
# sanitizer report, timeout or broken property fails the run, and the input that caused it
# is left in build-fuzz/fuzz/findings/<target>/.
#   fuzz/run.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

secs=${1:-60}
[ $# -gt 0 ] && shift
dir=build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DVARNO_FUZZ=ON -DVARNO_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
jobs=${FUZZ_JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs" --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$dir"/fuzz/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi

# Scratch folders of the targets, removed with the run (a crash leaves its own behind).
export TMPDIR="$PWD/$dir/fuzz/tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_one() {
  local t=$1 secs=$2 dir=$3
  local work="$dir/fuzz/corpus/$t" out="$dir/fuzz/findings/$t" log="$dir/fuzz/logs/$t.log"
  rm -rf "$out"
  mkdir -p "$work" "$out" "$(dirname "$log")"
  cp -n "$dir/fuzz/seeds/$t"/* "$work"/ 2>/dev/null || true
  cp -n "fuzz/corpus/$t"/* "$work"/ 2>/dev/null || true
  cp -n "fuzz/findings/$t"/* "$work"/ 2>/dev/null || true
  if "$dir/fuzz/fuzz_$t" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
      -print_final_stats=1 -artifact_prefix="$out/" "$work" >"$log" 2>&1; then
    echo "ok      $t ($(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    # One write, so the lines of targets running at once do not mix.
    printf 'FINDING %s: %s\n        input: %s, log: %s\n' "$t" \
      "$(grep -a -m1 -E 'property failed|ERROR: |runtime error|timeout' "$log")" \
      "$(ls -d "$out"/* 2>/dev/null | head -1)" "$log"
    return 1
  fi
}
export -f run_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$secs" "$dir"
