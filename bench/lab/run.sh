#!/usr/bin/env bash
# The duplicate checker's name lookup over 200 areas of 1,000,000 entries
# against grep -c -F -i of the same listings (goal: at most 2x), and a
# P-mode lab run on a 5 MB ZIP of 50 members against unzip -tqq, unzip -qq
# -d and clamscan on the same file (goal: at most 1.5x).
# Usage: run.sh BUILD_DIR (a Release build with the benchmarks on).
set -euo pipefail
build="${1:-../build}"
for b in dupe_bench lab_bench; do
  if [ ! -x "$build/bench/$b" ]; then
    cmake --build "$build" --target "$b" -j"$(nproc)" >/dev/null 2>&1 || true
  fi
done
work="$(mktemp -d "${TMPDIR:-/tmp}/zoltbench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
"$build/bench/dupe_bench" "$work" 200 1000000
if [ -x "$build/bench/lab_bench" ] && command -v clamscan >/dev/null && command -v unzip >/dev/null; then
  mkdir "$work/lab"
  "$build/bench/lab_bench" "$work/lab"
else
  echo "lab_bench: needs the archiver built-ins, unzip and clamscan"
fi
