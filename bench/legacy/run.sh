#!/usr/bin/env bash
# Legacy decoders against the Debian tools that decode the same members
# right: each sample member is repeated in an archive of its own format
# (legacy_bench_gen), then `legacy_bench ARCHIVE` (decode and CRC-check
# every member) and the tool's own test run in turn, several runs each in
# the same session; prints the medians and the ratio ours / tool, and fails
# when a ratio is over 1.5 or either side reports a bad member.
#   unzip -tqq: implode (4K/2 trees, 8K/3 trees), shrink
#   nomarch -t: ARC crunched (8), squashed (9), squeezed (4)
#   lhasa t:    LHarc -lh1-
# Reduce has no Debian reader: its figure is ours alone.
# Usage: bash bench/legacy/run.sh BUILD_DIR   (BUILD_DIR/bench holds the binaries)
set -euo pipefail

build=$(cd "${1:-../build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
samples=${ZOLT_ARCHIVES:-}
if [ -z "$samples" ]; then
  for d in "$here/../../../shared/archives" "$here/../../../../shared/archives"; do
    [ -f "$d/README.md" ] && samples=$(cd "$d" && pwd) && break
  done
fi
[ -n "$samples" ] || { echo "sample archives not found: set ZOLT_ARCHIVES" >&2; exit 1; }
gen="$build/bench/legacy_bench_gen"
ours="$build/bench/legacy_bench"
for f in "$gen" "$ours"; do
  [ -x "$f" ] || { echo "missing $f: build with -DZOLT_BENCH=ON first" >&2; exit 1; }
done
runs=${LEGACY_RUNS:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-bench-legacy-XXXXXX")
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
time_ms() {  # command...: runs it, output dropped, prints milliseconds; fails with it
  local t0 t1
  t0=$(now_ns)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  t1=$(now_ns)
  echo $(((t1 - t0) / 1000000))
}

status=0
# label sample index copies tool...
bench() {
  local label=$1 sample=$2 index=$3 copies=$4
  shift 4
  local ext=${sample##*.}
  local arc="$work/$label.$ext"
  "$gen" "$samples/$sample" "$index" "$copies" "$arc"
  local a=() b=() i
  for ((i = 1; i <= runs; i++)); do
    if [ $# -eq 0 ]; then
      a+=("$(time_ms "$ours" "$arc")")
    elif ((i % 2)); then
      a+=("$(time_ms "$ours" "$arc")")
      b+=("$(time_ms "$@" "$arc")")
    else
      b+=("$(time_ms "$@" "$arc")")
      a+=("$(time_ms "$ours" "$arc")")
    fi
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | median)
  local size
  size=$(stat -c %s "$arc")
  if [ $# -eq 0 ]; then
    printf '%-12s %6d members %9d bytes  ours %6s ms  (no Debian reader)\n' "$label" "$copies" "$size" "$ma"
    return
  fi
  mb=$(printf '%s\n' "${b[@]}" | median)
  local ratio
  ratio=$(awk -v a="$ma" -v b="$mb" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  printf '%-12s %6d members %9d bytes  ours %6s ms  %s %6s ms  ratio %s\n' \
    "$label" "$copies" "$size" "$ma" "$1" "$mb" "$ratio"
  awk -v r="$ratio" 'BEGIN { exit (r <= 1.5) ? 0 : 1 }' || { echo "$label: over 1.5x" >&2; status=1; }
}

echo "runs: $runs (medians; ratio = ours / tool)"
bench implode8k3 zip-implode-8k-3trees.zip 0 3000 unzip -tqq
bench implode4k2 zip-implode-4k-2trees.zip 0 20000 unzip -tqq
bench shrink zip-reduce1.zip 0 2000 unzip -tqq
bench reduce4 zip-reduce4.zip 1 500
bench crunch8 arc-crunched-squeezed-packed.arc 0 2000 nomarch -t
bench squash9 arc-squashed-crunched-packed.arc 0 2000 nomarch -t
bench squeeze4 arc-crunched-squeezed-packed.arc 1 500 nomarch -t
bench lh1 lzh-level0-lh1-lharc113.lzh 0 1500 lhasa t
exit $status
