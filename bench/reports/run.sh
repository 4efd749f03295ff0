#!/usr/bin/env bash
# Report benchmarks on one generated site of 1,000,000 entries in 500 areas,
# each against the host tool doing the same work on the same files, several
# runs alternating, medians and their ratio:
#   Zippy Scan for two terms        vs  grep -c -F -i -e T1 -e T2 (the listings)
#   (a common word and a rare one of the descriptions, TERMS.TXT)
#   duplicate checker               vs  LC_ALL=C sort NAMES.TXT | uniq -d
#   master list (zolt LIST)         vs  cat (the listings) > ALL.TXT
# Usage: bash bench/reports/run.sh BUILD_DIR   (BUILD_DIR holds zolt)
set -euo pipefail

build=$(cd "${1:-../build}" && pwd)
bench="$build/bench/reports_bench"
zolt="$build/zolt"
areas=${REPORTS_AREAS:-500}
entries=${REPORTS_ENTRIES:-2000}
runs=${REPORTS_RUNS:-5}
for f in "$bench" "$zolt"; do
  [ -x "$f" ] || { echo "missing $f: build with -DZOLT_BENCH=ON first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/zolt-bench-reports-XXXXXX")
trap 'rm -rf "$work"' EXIT
unset ZOLT_DRIVES
"$bench" gen "$work" "$areas" "$entries"
cd "$work"
mapfile -t listings < LISTINGS.TXT

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME LIMIT 'OURS' 'THEIRS'
compare() {
  local name=$1 limit=$2 ours=$3 theirs=$4 a=() b=()
  for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then order="a b"; else order="b a"; fi
    for w in $order; do
      t0=$(now_ns)
      if [ "$w" = a ]; then eval "$ours" >/dev/null; else eval "$theirs" >/dev/null; fi
      t1=$(now_ns)
      if [ "$w" = a ]; then a+=($(( (t1 - t0) / 1000000 ))); else b+=($(( (t1 - t0) / 1000000 ))); fi
    done
  done
  local ma mb ratio
  ma=$(printf '%s\n' "${a[@]}" | median)
  mb=$(printf '%s\n' "${b[@]}" | median)
  ratio=$(awk -v x="$ma" -v y="$mb" 'BEGIN { printf "%.2f", (y > 0 ? x / y : 0) }')
  echo "$name: ${ma} ms (runs ${a[*]}) vs ${mb} ms (runs ${b[*]}): ratio $ratio (limit $limit)"
  awk -v r="$ratio" -v l="$limit" 'BEGIN { exit (r <= l) ? 0 : 1 }' || {
    echo "$name is slower than $limit x its baseline" >&2
    status=1
  }
}

status=0
echo "site: $areas areas x $entries entries"
mapfile -t terms < TERMS.TXT
t1=${terms[0]} t2=${terms[1]}
found=$("$bench" zippy "$work" "$t1" "$t2")
counted=$(cat "${listings[@]}" | grep -c -F -i -e "$t1" -e "$t2")
echo "zippy scan for $t1 | $t2: $found entries found; grep counts $counted lines"
compare "zippy scan" 2 '"$bench" zippy "$work" "$t1" "$t2"' \
  'grep -c -F -i -e "$t1" -e "$t2" "${listings[@]}"'
dupes=$("$bench" dupes "$work")
uniq_dupes=$(LC_ALL=C sort NAMES.TXT | uniq -d | wc -l)
echo "duplicate checker: $dupes duplicates; sort | uniq -d gives $uniq_dupes names"
compare "duplicate checker" 2 '"$bench" dupes "$work"' 'LC_ALL=C sort NAMES.TXT | uniq -d'
compare "master list" 3 '"$zolt" LIST </dev/null 2>/dev/null' 'cat "${listings[@]}" > ALL.TXT'
exit $status
