#!/usr/bin/env bash
# Alternates two bench_effects builds round by round over the same benchmark
# filter and prints, per benchmark, the wall times (ms) of every round old
# and new side by side, with the load (uptime) before each round.
# Usage: bench/effects/effects_old_new.sh OLD_BENCH NEW_BENCH ROUNDS FILTER [MIN_TIME]
# BUSY=N starts N busy loops pinned to CPUs 0 .. N-1 and pins both builds to
# the same CPUs (a load of its own, the same for both; the loops end with the
# script).
# Example, every effect at the preview size on one thread and the pool:
#   bench/effects/effects_old_new.sh /tmp/old/bench_effects build/bench/effects/bench_effects 3 \
#       '^[A-Za-z]+/1920x1080/(serial|pool)'
# and the pool under a load of eight busy loops on eight CPUs:
#   BUSY=8 bench/effects/effects_old_new.sh OLD NEW 2 '^[A-Za-z]+/1920x1080/pool'
set -u
old="$1" new="$2" rounds="$3" filter="$4" min="${5:-0.2}"
tmp=$(mktemp -d)
pin=()
busy=()
if [ "${BUSY:-0}" -gt 0 ]; then
    for c in $(seq 0 $((BUSY - 1))); do
        taskset -c "$c" sh -c 'while :; do :; done' &
        busy+=($!)
    done
    trap 'kill "${busy[@]}" 2>/dev/null' EXIT
    pin=(taskset -c "0-$((BUSY - 1))")
fi
for r in $(seq 1 "$rounds"); do
    for which in old new; do
        bin=$old
        [ "$which" = new ] && bin=$new
        echo "round $r $which load $(cut -d' ' -f1 /proc/loadavg)" >&2
        "${pin[@]}" "$bin" --benchmark_filter="$filter" --benchmark_min_time="$min" --benchmark_format=csv 2>/dev/null |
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
