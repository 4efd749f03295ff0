#!/usr/bin/env bash
# VIVOZIDO benchmark: sorts 1,000,000 random 21-character key lines with
#   zdos 'VIVOZIDO IN.TXT OUT.TXT 22 -q'
# and with `LC_ALL=C sort` of the same file, several runs each in the same
# session, and prints the medians and their ratio. Fails when VIVOZIDO is
# slower than sort or their outputs differ.
# Usage: bash bench/vivozido/run.sh BUILD_DIR   (BUILD_DIR holds zdos)
set -euo pipefail

build=$(cd "${1:-../build}" && pwd)
zdos="$build/zdos"
gen="$build/bench/vivozido_gen_lines"
lines=${VIVOZIDO_LINES:-1000000}
runs=${VIVOZIDO_RUNS:-5}
for f in "$zdos" "$gen"; do
  [ -x "$f" ] || { echo "missing $f: build with -DZOLT_BENCH=ON first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-bench-vivozido-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
unset ZOLT_DRIVES  # drive C: is this directory
"$gen" "$lines" 21 IN.TXT

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

viv_times=()
sort_times=()
for ((i = 1; i <= runs; i++)); do
  # Alternate which one goes first so neither always meets a warm cache.
  if ((i % 2)); then order="viv sort"; else order="sort viv"; fi
  rm -f OUT.TXT SORTED.TXT
  for what in $order; do
    t0=$(now_ns)
    if [ "$what" = viv ]; then
      "$zdos" 'VIVOZIDO IN.TXT OUT.TXT 22 -q'
    else
      LC_ALL=C sort IN.TXT -o SORTED.TXT
    fi
    t1=$(now_ns)
    ms=$(( (t1 - t0) / 1000000 ))
    if [ "$what" = viv ]; then viv_times+=("$ms"); else sort_times+=("$ms"); fi
  done
  cmp -s OUT.TXT SORTED.TXT || { echo "VIVOZIDO output differs from sort" >&2; exit 1; }
done

viv=$(printf '%s\n' "${viv_times[@]}" | median)
srt=$(printf '%s\n' "${sort_times[@]}" | median)
ratio=$(awk -v a="$viv" -v b="$srt" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "lines: $lines x 21 chars, runs: $runs"
echo "VIVOZIDO median: ${viv} ms  (runs: ${viv_times[*]})"
echo "LC_ALL=C sort median: ${srt} ms  (runs: ${sort_times[*]})"
echo "ratio VIVOZIDO / sort: $ratio"
awk -v a="$viv" -v b="$srt" 'BEGIN { exit (a <= b) ? 0 : 1 }' || {
  echo "VIVOZIDO is slower than sort" >&2
  exit 1
}
