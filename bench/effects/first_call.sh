#!/bin/sh
# An effect's first call in a process beside its steady runs. Each row runs
# in ROUNDS fresh processes for one call only (the process's first: the
# colour engine makes its transforms and the allocator takes its first pages
# inside it; the job pool's workers were started when the program began, as
# the editor starts them once its window is shown); the median of those
# calls is printed beside the row's median over five repetitions in one
# process.
# Usage: bench/effects/first_call.sh BUILD_DIR [ROUNDS] [ROW...]
# ROW is a benchmark name of bench_effects; the default rows are Page Curl,
# Frost and Artistic Crop at 1920 x 1080 over the job pool.
set -e
bin="$1/bench/effects/bench_effects"
rounds="${2:-7}"
if [ $# -ge 2 ]; then shift 2; else shift 1; fi
[ $# -eq 0 ] && set -- PageCurl/1920x1080/pool Frost/1920x1080/pool ArtisticCrop/1920x1080/pool
# The real time (ms) of the row's line in the console table.
real_ms() { awk -v row="$1" '$1 == row { print $2; exit }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
printf '%-34s %12s %12s\n' row "first (ms)" "steady (ms)"
for row in "$@"; do
    pattern="^$row(/real_time)?\$"
    i=0
    first=$(while [ "$i" -lt "$rounds" ]; do
        "$bin" --benchmark_filter="$pattern" --benchmark_min_time=0 2>/dev/null | real_ms "$row/real_time"
        i=$((i + 1))
    done | median)
    steady=$("$bin" --benchmark_filter="$pattern" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        2>/dev/null | real_ms "$row/real_time_median")
    printf '%-34s %12s %12s\n' "$row" "$first" "$steady"
done
