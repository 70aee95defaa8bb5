#!/usr/bin/env bash
# The full composite against the 16-thread copy of the same bytes, for two
# or more builds of bench_document alternated round by round in one run: per
# build and round the wall and processor time of BM_FullComposite (8 and
# 16-bit), of BM_CopyBaseline/-1/0 and /-2/0, the ratio composite / copy of
# that same run, the minor page faults a composite took, and the machine's
# load.
#
# usage: bench/document/composite_alternate.sh ROUNDS BENCH_DOCUMENT...
#   (copies of build/bench/document/bench_document from each build)
set -euo pipefail
rounds=$1
shift
for r in $(seq 1 "$rounds"); do
    for bin in "$@"; do
        load=$(cut -d' ' -f1 /proc/loadavg)
        "$bin" --benchmark_filter='BM_FullComposite|BM_CopyBaseline/-./0' 2>/dev/null | awk -v bin="$bin" -v r="$r" -v loadavg="$load" '
            function faults(   i) { for (i = 1; i <= NF; ++i) if ($i ~ /^faults=/) return substr($i, 8); return "?" }
            /^BM_FullComposite\/-1/ { c8 = $2; p8 = $4; f8 = faults() }
            /^BM_FullComposite\/-2/ { c16 = $2; p16 = $4; f16 = faults() }
            /^BM_CopyBaseline\/-1\/0/ { b8 = $2 }
            /^BM_CopyBaseline\/-2\/0/ { b16 = $2 }
            END {
                printf "round %d load %5s  8-bit %6.1f ms (cpu %4.0f, faults %s) copy %5.1f ratio %4.1f   16-bit %6.1f ms (cpu %4.0f, faults %s) copy %5.1f ratio %4.1f  %s\n",
                    r, loadavg, c8, p8, f8, b8, c8 / b8, c16, p16, f16, b16, c16 / b16, bin
            }'
    done
done
