#!/usr/bin/env bash
# BuildIndex + WriteListing on a generated 200,000-entry listing against cp
# of the same bytes (goal: at most 3x), then a 1,000,000-entry area.
# Usage: run.sh BUILD_DIR (a Release build with the benchmarks on).
set -euo pipefail
build="${1:-../build}"
bin="$build/bench/listing_bench"
if [ ! -x "$bin" ]; then
  cmake --build "$build" --target listing_bench -j"$(nproc)" >/dev/null
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/zoltbench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$bin" "$work" 200000 20
"$bin" "$work" 1000000 4
