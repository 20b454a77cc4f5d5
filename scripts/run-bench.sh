#!/usr/bin/env bash
# Runs every benchmark binary of a build folder.
set -euo pipefail
build_dir=${1:-build-bench}
export QT_QPA_PLATFORM=offscreen
for b in "$build_dir"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
