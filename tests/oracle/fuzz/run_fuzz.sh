#!/usr/bin/env bash
# Fuzzes the tokenizer and translator for a while and merges the inputs that add coverage into
# the kept corpus.
#   tests/oracle/fuzz/run_fuzz.sh [seconds]     (default 60; PA_BUILD_DIR picks the build tree)
# A crash, hang or runaway translation leaves its input as crash-*, timeout-* or oom-* in the
# current directory; replay it with <build>/tests/oracle/fuzz/translator_fuzzer <file>
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${PA_BUILD_DIR:-$root/build}
seconds=${1:-60}
corpus=$here/corpus
fuzzer=$build/tests/oracle/fuzz/translator_fuzzer

cmake --build "$build" --target translator_fuzz
mkdir -p "$corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/found" "$work/kept"

# Statements up to 4 KB; a translation taking over 10 s counts as a hang.
"$fuzzer" "$work/found" "$corpus" -max_len=4096 -timeout=10 -max_total_time="$seconds" -print_final_stats=1
"$fuzzer" -merge=1 -use_counters=0 -max_len=4096 "$work/kept" "$corpus" "$work/found"

rm -f "$corpus"/*
cp "$work/kept"/* "$corpus"/
echo "corpus: $(ls "$corpus" | wc -l) files, $(du -sh "$corpus" | cut -f1)"
