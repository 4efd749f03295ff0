#!/usr/bin/env bash
# Moving 1,000 and 5,000 tagged files to another area (fast move and copy)
# against the same renames or copies plus one append per file done directly.
# Usage: run.sh BUILD_DIR (a Release build with the benchmarks on).
set -euo pipefail
build="${1:-../build}"
bin="$build/bench/move_bench"
if [ ! -x "$bin" ]; then
  cmake --build "$build" --target move_bench -j"$(nproc)" >/dev/null
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/zoltmove.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$bin" "$work" 1000 5000
