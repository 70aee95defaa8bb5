#!/usr/bin/env bash
# Alternates two bench_effects builds round by round over the same benchmark
# filter and prints, per benchmark, the wall times (ms) of every round old
# and new side by side, with the load (uptime) before each round.
# Usage: bench/effects/effects_old_new.sh OLD_BENCH NEW_BENCH ROUNDS FILTER [MIN_TIME]
# Example, every effect at the preview size on one thread and the pool:
#   bench/effects/effects_old_new.sh /tmp/old/bench_effects build/bench/effects/bench_effects 3 \
#       '^[A-Za-z]+/1920x1080/(serial|pool)'
set -u
old="$1" new="$2" rounds="$3" filter="$4" min="${5:-0.2}"
tmp=$(mktemp -d)
for r in $(seq 1 "$rounds"); do
    for which in old new; do
        bin=$old
        [ "$which" = new ] && bin=$new
        echo "round $r $which load $(cut -d' ' -f1 /proc/loadavg)" >&2
        "$bin" --benchmark_filter="$filter" --benchmark_min_time="$min" --benchmark_format=csv 2>/dev/null |
            awk -F, -v tag="$which$r" 'NR > 1 && $1 !~ /^"?name/ && $3 != "" { gsub(/"/, "", $1); print tag, $1, $3 }' \
                >>"$tmp/all"
    done
done
awk -v rounds="$rounds" '
    { key = $2; if (!(key in seen)) { seen[key] = 1; order[++n] = key } t[$1, key] = sprintf("%.1f", $3) }
    END {
        printf "%-48s", "benchmark (wall ms)"
        for (r = 1; r <= rounds; ++r) printf " %8s %8s", "old" r, "new" r
        printf "\n"
        for (i = 1; i <= n; ++i) {
            k = order[i]; printf "%-48s", k
            for (r = 1; r <= rounds; ++r) printf " %8s %8s", t["old" r, k], t["new" r, k]
            printf "\n"
        }
    }' "$tmp/all"
rm -rf "$tmp"
