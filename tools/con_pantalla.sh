#!/usr/bin/env bash
# Runs a command that needs the toolkit: on the display there is, else on a virtual one.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && "$@"; then exit 0; fi
if command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
echo "con_pantalla: no display and no xvfb-run" >&2
exit 1
