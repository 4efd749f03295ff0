#!/usr/bin/env bash
# Renderer benchmark: bash run.sh BUILD_DIR (relative to bench/).
set -euo pipefail
build="${1:-../build}"
"$build/bench/video/video_bench"
