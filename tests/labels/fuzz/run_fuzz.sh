#!/usr/bin/env bash
# Fuzzes the ZPL template fill for a while and merges the inputs that add coverage into the kept
# corpus.
#   tests/labels/fuzz/run_fuzz.sh [seconds]     (default 60; PA_BUILD_DIR picks the build tree)
# A crash leaves its input as crash-* in the current directory; replay it with
#   <build>/tests/labels/fuzz/modelo_zpl_fuzzer crash-<hash>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# 1 KiB holds a template line and a few dozen columns.
exec "$here/../../fuzz_corpus.sh" modelo_zpl_fuzz tests/labels/fuzz/modelo_zpl_fuzzer "$here/corpus" "${1:-60}" \
    -max_len=1024
