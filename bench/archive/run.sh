#!/usr/bin/env bash
# Archiver benchmark, each as a ratio against unzip in the same session
# (medians of several runs, the two alternating):
#   PKUNZIP -v on a ZIP of 20,000 members       vs unzip -v        (limit 1.5)
#   PKUNZIP -t on a ZIP of 200 MB               vs unzip -tqq      (limit 1.2)
#   PKUNZIP -d -o (extract all) of that ZIP     vs unzip -qq -o    (limit 1.2)
# Usage: bash bench/archive/run.sh BUILD_DIR   (BUILD_DIR holds zdos)
set -euo pipefail

build=$(cd "${1:-../build}" && pwd)
zdos="$build/zdos"
gen="$build/bench/archive_gen_zip"
members=${ARCHIVE_MEMBERS:-20000}
megabytes=${ARCHIVE_MEGABYTES:-200}
runs=${ARCHIVE_RUNS:-5}
for f in "$zdos" "$gen"; do
  [ -x "$f" ] || { echo "missing $f: build with -DZOLT_BENCH=ON first" >&2; exit 1; }
done
command -v unzip >/dev/null || { echo "unzip is not installed" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-bench-archive-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
unset ZOLT_DRIVES  # drive C: is this directory
"$gen" MANY "$members" MANY.ZIP
"$gen" BIG "$megabytes" BIG.ZIP

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME LIMIT 'OURS' 'THEIRS' [SETUP]: runs both `runs` times.
fail=0
compare() {
  local name=$1 limit=$2 ours=$3 theirs=$4 setup=${5:-true}
  local a=() b=() i what t0 t1
  for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then order="a b"; else order="b a"; fi
    for what in $order; do
      eval "$setup"
      t0=$(now_ns)
      if [ "$what" = a ]; then eval "$ours" >/dev/null; else eval "$theirs" >/dev/null; fi
      t1=$(now_ns)
      if [ "$what" = a ]; then a+=($(( (t1 - t0) / 1000000 ))); else b+=($(( (t1 - t0) / 1000000 ))); fi
    done
  done
  local ma mb ratio
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  ratio=$(awk -v a="$ma" -v b="$mb" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  echo "$name: ours ${ma} ms (${a[*]}), unzip ${mb} ms (${b[*]}), ratio $ratio (limit $limit)"
  awk -v r="$ratio" -v l="$limit" 'BEGIN { exit (r <= l) ? 0 : 1 }' || { echo "  above the limit" >&2; fail=1; }
}

compare "list 20,000 members" 1.5 "'$zdos' 'PKUNZIP -v MANY.ZIP'" "unzip -v MANY.ZIP"
compare "test ${megabytes} MB" 1.2 "'$zdos' 'PKUNZIP -t BIG.ZIP'" "unzip -tqq BIG.ZIP"
compare "extract ${megabytes} MB" 1.2 "'$zdos' 'PKUNZIP -d -o BIG.ZIP OUT\\'" "unzip -qq -o BIG.ZIP -d OUT2" \
  "rm -rf OUT OUT2"
# Both extractions wrote the same bytes.
"$zdos" 'PKUNZIP -d -o BIG.ZIP OUT\' >/dev/null
unzip -qq -o BIG.ZIP -d OUT2
diff -r OUT OUT2 >/dev/null || { echo "extracted files differ from unzip's" >&2; exit 1; }
exit $fail
