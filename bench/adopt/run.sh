#!/usr/bin/env bash
# Adopting 1,000 and 4,000 unlisted files into an area that lists as many,
# against the bare file work of the same run.
# Usage: run.sh BUILD_DIR (a Release build with the benchmarks on).
set -euo pipefail
build="${1:-../build}"
bin="$build/bench/adopt_bench"
if [ ! -x "$bin" ]; then
  cmake --build "$build" --target adopt_bench -j"$(nproc)" >/dev/null
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/zoltadopt.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$bin" "$work" 1000 4000
