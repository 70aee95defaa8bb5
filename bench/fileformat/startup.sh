#!/usr/bin/env bash
# Start-up of the command-line tools, whole processes, in one hyperfine run
# beside two baselines built on the spot: a C program that returns at once
# and a program that constructs a QCoreApplication and returns.
#
# Usage: bench/fileformat/startup.sh <build folder> [hyperfine options...]
# Without options, 20 warm-up runs and 300 runs of each command. hyperfine
# runs the commands one after another: compare figures of one run only, and
# the load printed with them (times on a shared machine move with it).
#
# imgprobe info reads a 5 KB JPEG's header; decode writes its pixels as PAM;
# cmmprobe info dumps the built-in sRGB profile. Besides the times, the
# script prints each program's shared libraries and its page faults, which
# vary far less than times on a loaded machine.
set -euo pipefail

build=${1:?build folder}
shift
imgprobe="$build/tests/tools/imgprobe/imgprobe"
cmmprobe="$build/tests/tools/cmmprobe/cmmprobe"
# Any small JPEG will do; STARTUP_JPEG names another.
jpeg="${STARTUP_JPEG:-$(dirname "$0")/../../tests/corpus/pillow/images/hopper_gray.jpg}"
[[ -f "$jpeg" ]] || { echo "missing: $jpeg (set STARTUP_JPEG)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/startup.XXXXXX)
trap 'rm -rf "$work"' EXIT

for tool in hyperfine cc c++ pkg-config perf; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
for exe in "$imgprobe" "$cmmprobe"; do
    [[ -x "$exe" ]] || { echo "missing: $exe (build the imgprobe and cmmprobe targets)" >&2; exit 1; }
done

printf 'int main(void) { return 0; }\n' > "$work/bare.c"
cc -O2 "$work/bare.c" -o "$work/bare_c"
printf '#include <QCoreApplication>\nint main(int c, char** v) { QCoreApplication a(c, v); return 0; }\n' \
    > "$work/bare_qtcore.cpp"
# shellcheck disable=SC2046
c++ -O2 -fPIC "$work/bare_qtcore.cpp" -o "$work/bare_qtcore" $(pkg-config --cflags --libs Qt5Core)

export QT_QPA_PLATFORM=offscreen
commands=(
    "$work/bare_c"
    "$work/bare_qtcore"
    "$imgprobe info $jpeg"
    "$imgprobe decode $jpeg $work/out.pam"
    "$cmmprobe info *sRGB"
)

echo "# shared libraries loaded"
for exe in "$work/bare_qtcore" "$imgprobe" "$cmmprobe"; do
    printf '%-40s %s\n' "$(basename "$exe")" "$(ldd "$exe" | wc -l)"
done
echo "# page faults and instructions (mean of 20 runs)"
for c in "${commands[@]}"; do
    # shellcheck disable=SC2086
    counts=$(perf stat -r 20 -x, -e page-faults,instructions $c 2>&1 > /dev/null |
        awk -F, '/page-faults|instructions/ {printf "%s %s  ", $3, $1}')
    printf '%-70s %s\n' "$c" "$counts"
done | sed "s#$work/##g; s#$build/##g"
echo "# times ($(uptime | sed 's/.*load/load/'))"
if [[ $# -eq 0 ]]; then
    set -- -w 20 -r 300
fi
hyperfine -N "$@" "${commands[@]}"
