#!/usr/bin/env bash
# Builds and starts the station. Until the host application lands, this opens the embedded
# database shell on the station's database, creating it on first use.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
mkdir -p "$root/var"
db="$root/var/station.db"
new=()
[ -f "$db" ] || new=(--new)
exec "${PA_BUILD_DIR:-$root/build}/platform/oracle/shell/oracle-shell" "${new[@]}" "$@" "$db"
