#!/bin/sh
# Frost in process, old against new: the growth stage and the whole effect
# at its defaults (bench_effects' FrostStage and Frost benchmarks, one
# thread and the job pool), old and new run one after the other for each
# round and filter. Prints the wall time of each run.
# Usage: bench/effects/frost_stage_old_new.sh OLD_BENCH NEW_BENCH [ROUNDS] [FILTER...]
# (each filter runs on its own: the CSV output takes one set of counters).
set -e
old="$1"
new="$2"
rounds="${3:-3}"
shift 2
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 'FrostStage/Grow/' '^Frost/'
export QT_QPA_PLATFORM=offscreen
for r in $(seq "$rounds"); do
    for filter in "$@"; do
        for which in old new; do
            bin="$old"
            [ "$which" = new ] && bin="$new"
            "$bin" --benchmark_filter="$filter" --benchmark_format=csv 2>/dev/null |
                awk -F, -v w="$which" -v r="$r" '/^"/ { gsub(/"/, "", $1); printf "round %s %s %s %.1f %s\n", r, w, $1, $3, $5 }'
        done
    done
done
