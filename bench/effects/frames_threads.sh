#!/bin/sh
# Runs the frame-effect benchmarks on one thread and over the whole job pool
# and prints the two tables one after the other.
# Usage: bench/effects/frames_threads.sh BUILD_DIR [benchmark filter]
set -e
bin="$1/bench/effects/bench_effects"
filter="${2:-FrameEffect}"
echo "== one thread"
ZORPA_OVERRIDE_THREADS=1 "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2
echo "== job pool"
"$bin" --benchmark_filter="$filter" --benchmark_min_time=0.2
