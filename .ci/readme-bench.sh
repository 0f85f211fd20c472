#!/usr/bin/env bash
# Builds the benchmarks with the README's command and runs each one briefly: every benchmark
# program must start, run its cases and end with exit status 0.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/readme-block.sh

build=$(readme_block 'cmake --preset release')
[[ -n $build ]] || { echo "README.md shows no benchmark build command"; exit 1; }
eval "$(sed -n 1p <<<"$build")"
for program in build/release/bench/*/*_bench; do
  echo "== $program"
  QT_QPA_PLATFORM=offscreen "$program" --benchmark_min_time=0.01 >/dev/null
done
