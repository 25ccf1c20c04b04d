#!/usr/bin/env bash
# Installs what is missing, builds and starts the program (under Xvfb without a display).
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ]; then tools/install_deps.sh --with-display; else tools/install_deps.sh; fi
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target varnoxis varno_data
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a build/bin/varnoxis "$@"
fi
exec build/bin/varnoxis "$@"
