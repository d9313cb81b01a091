#!/usr/bin/env bash
# Runs one of the project's libFuzzer targets for a while and merges the inputs that add coverage
# (edges, not hit counts) into its kept corpus, which stays small. The targets' run_fuzz.sh call it.
#   tests/fuzz_corpus.sh TARGET FUZZER CORPUS SECONDS [libFuzzer options...]
# TARGET is the CMake target that builds FUZZER (a path in the build tree, PA_BUILD_DIR or build/).
# A finding leaves its input as crash-*, timeout-* or oom-* in the current directory.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${PA_BUILD_DIR:-$root/build}
target=$1 fuzzer=$build/$2 corpus=$3 seconds=$4
shift 4

cmake --build "$build" --target "$target"
mkdir -p "$corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/found" "$work/kept"

"$fuzzer" "$work/found" "$corpus" "$@" -max_total_time="$seconds" -print_final_stats=1
"$fuzzer" -merge=1 -use_counters=0 "$@" "$work/kept" "$corpus" "$work/found"

rm -f "$corpus"/*
cp "$work/kept"/* "$corpus"/
echo "corpus: $(ls "$corpus" | wc -l) files, $(du -sh "$corpus" | cut -f1)"
