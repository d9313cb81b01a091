#!/usr/bin/env bash
# Builds and runs the station demo: a new demo plant database var/station.db, the line's devices
# simulated (the serial scale and barcode reader, or with --line a conveyor's controller), and the
# host with the station started on that line, fed a plan of boxes. Without a display it runs
# headless, prints a summary and saves a screenshot to var/station.png. Extra arguments go to
# station-demo (station-demo --help lists them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" demo
mkdir -p "$root/var"
options=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  options=(--headless --screenshot "$root/var/station.png")
fi
exec "${PA_BUILD_DIR:-$root/build}/platform/demo/station-demo" --database "$root/var/station.db" "${options[@]}" "$@"
