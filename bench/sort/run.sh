#!/usr/bin/env bash
# Sorting benchmark: 200,000 entries against LC_ALL=C sort, then one
# area of 1,000,000 entries (indexed, sorted and written back).
set -euo pipefail
build="${1:-../build}"
bin="$build/bench/bench_sort"
if [ ! -x "$bin" ]; then
  echo "bench_sort not built in $build" >&2
  exit 1
fi
"$bin" 200000 1
"$bin" 200000 4
"$bin" 1000000 1
