#!/usr/bin/env bash
# zolt SORT and opening an area end to end, on generated areas of 10,000,
# 200,000 and 1,000,000 entries, against LC_ALL=C sort and cp of the same
# listing (see area_bench.cpp). AREA_RUNS and AREA_SIZES change the runs
# per size and the sizes.
# Usage: run.sh BUILD_DIR (a Release build with the benchmarks on).
set -euo pipefail
build=$(cd "${1:-../build}" && pwd)
bin="$build/bench/area_bench"
for f in "$bin" "$build/zolt" "$build/zsetup"; do
  [ -x "$f" ] || { echo "missing $f: build with -DZOLT_BENCH=ON first" >&2; exit 1; }
done
# shellcheck disable=SC2086
"$bin" "$build/zolt" "$build/zsetup" "${AREA_RUNS:-5}" ${AREA_SIZES:-10000 200000 1000000}
