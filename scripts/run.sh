#!/usr/bin/env bash
# Builds and starts the station: the host application on the demo plant database var/station.db
# (created on first use), with the module of the build. Without a display it runs headless for a
# few seconds, prints what it did and saves a screenshot to var/station.png. Extra arguments go to
# the host (station-host --help lists them).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/var"
options=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  options=(--headless --close-after 5 --screenshot "$root/var/station.png")
fi
exec "${PA_BUILD_DIR:-$root/build}/platform/host/station-host" "${options[@]}" "$@" "$root/var/station.db"
