#!/usr/bin/env bash
# Fuzzes TBalanca for a while and merges the inputs that add coverage into the kept corpus.
#   tests/peripherals/fuzz/run_fuzz.sh [seconds]     (default 60; PA_BUILD_DIR picks the build tree)
# A crash leaves its input as crash-* in the current directory; replay it with
#   <build>/tests/peripherals/fuzz/tbalanca_fuzzer crash-<hash>
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=${PA_BUILD_DIR:-$root/build}
seconds=${1:-60}
corpus=$here/corpus
fuzzer=$build/tests/peripherals/fuzz/tbalanca_fuzzer

cmake --build "$build" --target tbalanca_fuzz
mkdir -p "$corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/found" "$work/kept"

# Short inputs keep the corpus small; 512 bytes still hold several strings and stream reads.
"$fuzzer" "$work/found" "$corpus" -max_len=512 -max_total_time="$seconds" -print_final_stats=1
# Keep only inputs that reach new code (edges, not hit counts): a few dozen small files.
"$fuzzer" -merge=1 -use_counters=0 -max_len=512 "$work/kept" "$corpus" "$work/found"

rm -f "$corpus"/*
cp "$work/kept"/* "$corpus"/
echo "corpus: $(ls "$corpus" | wc -l) files, $(du -sh "$corpus" | cut -f1)"
