#!/usr/bin/env bash
# Fuzzes the tokenizer and translator for a while and merges the inputs that add coverage into
# the kept corpus.
#   tests/oracle/fuzz/run_fuzz.sh [seconds]     (default 60; PA_BUILD_DIR picks the build tree)
# A crash, hang or runaway translation leaves its input as crash-*, timeout-* or oom-* in the
# current directory; replay it with <build>/tests/oracle/fuzz/translator_fuzzer <file>
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Statements up to 4 KB; a translation taking over 10 s counts as a hang.
exec "$here/../../fuzz_corpus.sh" translator_fuzz tests/oracle/fuzz/translator_fuzzer "$here/corpus" "${1:-60}" \
    -max_len=4096 -timeout=10
