#!/usr/bin/env bash
# Builds everything and runs the whole test suite on the default test screen, then the gui tests
# again on a small, scaled one (tests/screens).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${PA_BUILD_DIR:-$root/build}" --output-on-failure -j"$(nproc)" "$@"
PA_TEST_SCREEN=1366x768-144dpi ctest --test-dir "${PA_BUILD_DIR:-$root/build}" --output-on-failure -j"$(nproc)" -L gui "$@"
