#!/bin/sh
# Runs effect benchmarks with a job pool of one worker and of every worker
# and prints the two tables one after the other (the serial/pool pairs of
# effects_bench.cpp need no such second run).
# Usage: bench/effects/frames_threads.sh BUILD_DIR [benchmark filter]
set -e
bin="$1/bench/effects/bench_effects"
filter="${2:-.}"
echo "== one thread"
ZORPA_OVERRIDE_THREADS=1 "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2
echo "== job pool"
"$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2
