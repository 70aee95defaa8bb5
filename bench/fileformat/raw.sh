#!/usr/bin/env bash
# Whole-process camera RAW development: imgprobe beside LibRaw's own
# `dcraw_emu -w -6 -q 3` (camera white balance, 16-bit output, the
# adaptive-homogeneity demosaic), both writing their picture to /dev/null.
#
# Usage: bench/fileformat/raw.sh <build folder> [rounds]
#
# The 6000 x 4000 12-bit RGGB DNG is made on the spot from a corpus photo
# (kodim23.png scaled up with netpbm, then taken to linear light and sampled
# through the filter pattern by raw_dng.py). The pair is timed in one
# hyperfine run; then both run interleaved for the given number of rounds
# (default 5) under /usr/bin/time for wall time, CPU time and peak memory.
# RAW_BEFORE names another imgprobe (an earlier build) to run beside them.
set -euo pipefail

build=${1:?build folder}
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
imgprobe="$build/tests/tools/imgprobe/imgprobe"
photo="${RAW_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine pngtopnm pamscale dcraw_emu awk /usr/bin/python3 /usr/bin/time; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "missing: $photo (set RAW_PHOTO)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/raw.XXXXXX)
trap 'rm -rf "$work"' EXIT

pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc > "$work/photo.ppm" 2> /dev/null
/usr/bin/python3 "$here/raw_dng.py" "$work/photo.ppm" "$work/photo.dng"
rm "$work/photo.ppm"

export QT_QPA_PLATFORM=offscreen
commands=("$imgprobe decode $work/photo.dng /dev/null" "dcraw_emu -w -6 -q 3 -Z - $work/photo.dng")
[[ -z "${RAW_BEFORE:-}" ]] || commands+=("$RAW_BEFORE decode $work/photo.dng /dev/null")

echo "# load: $(uptime | sed 's/.*load average: //')"
hyperfine -N -w 2 -r 10 --output=null "${commands[@]}" 2>&1 | sed "s#$work/##g; s#$build/##g"
echo "# interleaved rounds: wall s, user+sys s, peak KiB"
for ((r = 0; r < rounds; ++r)); do
    for c in "${commands[@]}"; do
        /usr/bin/time -f "%e %U %S %M" $c > /dev/null 2> "$work/time" || true
        read -r wall user sys peak < <(tail -1 "$work/time")
        printf '%-60s %6s %6.2f %8s\n' "${c//$work\//}" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" "$peak"
    done
done
echo "# load: $(uptime | sed 's/.*load average: //')"
