#!/usr/bin/env bash
# The full composite's medians for two or more builds of bench_document,
# alternated round by round in one run: per build and round the median wall
# and processor time of 5 repetitions (3 composites each) of every benchmark
# that FILTER selects, with the machine's load. On a loaded machine the
# processor time of BM_SerialFullComposite (one thread) moves least with
# the load; the 16-thread wall time moves most.
#
# usage: bench/document/composite_medians.sh ROUNDS FILTER BENCH_DOCUMENT...
#   e.g. composite_medians.sh 8 'BM_FullComposite/-1|BM_SerialFullComposite/-1' old new
#   (copies of build/bench/document/bench_document from each build)
set -euo pipefail
rounds=$1
filter=$2
shift 2
for r in $(seq 1 "$rounds"); do
    for bin in "$@"; do
        load=$(cut -d' ' -f1 /proc/loadavg)
        "$bin" --benchmark_filter="$filter" --benchmark_repetitions=5 2>/dev/null |
            awk -v b="$bin" -v r="$r" -v l="$load" '/_median/ {
                name = $1; sub(/\/iterations.*/, "", name)
                printf "round %d load %5s %-32s wall %7.1f ms cpu %7.1f ms  %s\n", r, l, name, $2, $4, b
            }'
    done
done
