#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             normal build (build/)
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   ./test.sh --tsan      ThreadSanitizer (build-tsan/)
#   ./test.sh --fuzz [s]  every fuzz target under libFuzzer for s seconds (build-fuzz/)
# Extra arguments after the mode go to ctest (e.g. -L oracle, -R Fichero).
set -euo pipefail
cd "$(dirname "$0")"

dir=build
opts=()
case "${1:-}" in
  --sanitize) dir=build-asan; opts+=(-DVARNO_SANITIZE=ON); shift ;;
  --tsan)     dir=build-tsan; opts+=(-DVARNO_TSAN=ON); shift ;;
  --fuzz)     shift; tools/install_deps.sh --with-fuzz; exec fuzz/run.sh "$@" ;;
esac

tools/install_deps.sh --with-tests

jobs=$(nproc)
# The build runs toolkit programs too (the glyph-font generator): they need the suppressions.
# A longer history lets a report name both racing stacks, which the suppressions match.
# The toolkit's own libraries are not instrumented: their calls into the C library (GLib's
# pool threads freeing what the window's thread wrote) are not ours to judge, while every
# access of our instrumented code stays checked.
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 history_size=5} ignore_noninstrumented_modules=1 suppressions=$PWD/tests/tsan_suppressions.txt"
# Two units of a folder with the same file-local name break the unity batch they share: say
# which, before the compiler's "redefinition" does.
python3 tools/check_unity_names.py --root .
cmake -S . -B "$dir" -G Ninja "${opts[@]}"
cmake --build "$dir" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The OpenGL tests run on Mesa's software renderer, on a 24-bit virtual screen with GLX.
export LIBGL_ALWAYS_SOFTWARE=1
run=(ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}"
else
  "${run[@]}"
fi
