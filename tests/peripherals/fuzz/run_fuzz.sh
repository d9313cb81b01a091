#!/usr/bin/env bash
# Fuzzes TBalanca for a while and merges the inputs that add coverage into the kept corpus.
#   tests/peripherals/fuzz/run_fuzz.sh [seconds]     (default 60; PA_BUILD_DIR picks the build tree)
# A crash leaves its input as crash-* in the current directory; replay it with
#   <build>/tests/peripherals/fuzz/tbalanca_fuzzer crash-<hash>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Short inputs keep the corpus small; 512 bytes still hold several strings and stream reads.
exec "$here/../../fuzz_corpus.sh" tbalanca_fuzz tests/peripherals/fuzz/tbalanca_fuzzer "$here/corpus" "${1:-60}" \
    -max_len=512
