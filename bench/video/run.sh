#!/usr/bin/env bash
# Renderer benchmark, then PgDn in the browser in both views at 80 x 50:
# bash run.sh BUILD_DIR (relative to bench/).
set -euo pipefail
build="${1:-../build}"
"$build/bench/video/video_bench"
"$build/bench/browser_bench" 200000 200
