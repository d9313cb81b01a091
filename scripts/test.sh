#!/usr/bin/env bash
# Builds everything and runs the whole test suite on the default test screen, then the gui tests
# again on a small, scaled one (tests/screens). Two tests a core: most of a test's time is spent
# waiting on its devices, sockets and timers, not computing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
build_dir=${PA_BUILD_DIR:-$root/build}
jobs=$(($(nproc) * 2))
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" "$@"
PA_TEST_SCREEN=1366x768-144dpi ctest --test-dir "$build_dir" --output-on-failure -j"$jobs" -L gui "$@"
