#!/usr/bin/env bash
# The long fault campaign of the plug-in link: RUNS host runs (default 200),
# 8 at a time, each with the scripted engine killed with SIGKILL, half of
# them at a random one of its messages and half from outside after a random
# delay. Every run must end within 5 s with an error result (or, for an
# outside kill that came too late, success), and no shared-memory object or
# semaphore of any run may remain in /dev/shm.
#   bash scripts/plugin-kill-campaign.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-200}"
probe="$build/tests/tools/hostprobe/hostprobe"
library="$build/app/plugin-filter/Velmoria_64.8bf"
[[ -x "$probe" && -f "$library" ]] || { echo "build hostprobe and plugin_filter first" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$work/in.ppm" <<'PY'
import sys
w, h = 300, 400
with open(sys.argv[1], "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, h))
    f.write(bytes((x * 7 + y * 3 + c * 50) % 256 for y in range(h) for x in range(w) for c in range(3)))
PY
one() { # index
    local i=$1 dir="$work/run$1" start end code result
    mkdir -p "$dir"
    if ((i % 2 == 0)); then
        printf 'die-at %d\non start invert\n' $((RANDOM % 8 + 1)) >"$dir/script"
    else
        printf 'on start invert\n' >"$dir/script"
    fi
    start=$(date +%s%N)
    ZORPA_FAKE_ENGINE_LOG="$dir/transcript" timeout 5 "$probe" "$library" "$work/in.ppm" "$dir/out.pam" \
        --interactive --fake-engine "$dir/script" >"$dir/out" 2>"$dir/err" &
    local pid=$!
    if ((i % 2 == 1)); then
        sleep "0.0$((RANDOM % 60 + 10))"
        local engine
        engine=$(sed -n 's/^pid //p' "$dir/transcript" 2>/dev/null | head -1)
        [[ -n "$engine" ]] && kill -9 "$engine" 2>/dev/null || true
    fi
    set +e
    wait "$pid"
    code=$?
    set -e
    end=$(date +%s%N)
    result=$(sed -n 's/^result //p' "$dir/out" | tail -1)
    link=$(sed -n 's/^link //p' "$dir/transcript" 2>/dev/null | head -1)
    left=""
    if [[ -n "$link" ]]; then
        for f in "/dev/shm/$link" "/dev/shm/sem.${link}_m" "/dev/shm/sem.${link}_s"; do
            [[ -e "$f" ]] && left="$left $f"
        done
    fi
    echo "$i code=$code result=${result:-none} ms=$(((end - start) / 1000000)) left=${left:-none}"
}
export -f one
export work probe library
seq 0 $((runs - 1)) | xargs -P 8 -I{} bash -c 'one {}' >"$work/summary"
bad=$(awk '$2 == "code=124" || $3 == "result=none" || $5 != "left=none" || ($2 != "code=1" && $2 != "code=0")' "$work/summary" | wc -l)
errors=$(grep -c 'result=-' "$work/summary" || true)
slowest=$(sed -n 's/.* ms=\([0-9]*\).*/\1/p' "$work/summary" | sort -n | tail -1)
echo "runs: $runs, error results: $errors, successes: $((runs - errors - bad)), bad: $bad, slowest: ${slowest} ms"
if ((bad > 0)); then
    awk '$2 == "code=124" || $3 == "result=none" || $5 != "left=none"' "$work/summary" | head
    exit 1
fi
