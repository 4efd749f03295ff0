#!/usr/bin/env bash
# Runs every benchmark script under bench/*/run.sh against the Release build.
set -euo pipefail
cd "$(dirname "$0")"
for s in */run.sh; do
  [ -f "$s" ] || continue
  echo "== ${s%/run.sh}"
  bash "$s" ../build
done
