#!/bin/bash
# Peak memory (max RSS) of whole `imgprobe effect` runs on a 6000 x 4000
# photo-like picture (ImageMagick plasma in skin tones, so Glamour's key
# colours select most of it), with wall and processor time, for one or two
# builds alternated in one run. Three planes of an 8-bit RGB picture of this
# size are 216 MB (210,938 KiB); the load and the save are part of the run.
#
# Usage: bench/effects/effects_peak_memory.sh [-r ROUNDS] [-t THREADS] DIR [DIR2] -- EFFECT [key=value ...]
#   DIR, DIR2: folders holding imgprobe and imgprobe-effects (for instance
#   BUILD/tests/tools/imgprobe and a copy of an older one).
#   PICTURE=FILE.pam picks another picture (default: made once under $TMPDIR).
# Prints "dir threads wall user system maxrss_KiB md5" per run.
#
# Examples:
#   effects_peak_memory.sh -t 16 old build/tests/tools/imgprobe -- Glamour
#   effects_peak_memory.sh -t 16 old build/tests/tools/imgprobe -- Partout passeOuterBtn=false
set -e
rounds=5
threads=16
while getopts "r:t:" opt; do
    case $opt in
    r) rounds=$OPTARG ;;
    t) threads=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
dirs=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    dirs+=("$1")
    shift
done
[ "$1" = "--" ] && shift
effect=$1
shift || true
if [ ${#dirs[@]} -eq 0 ] || [ -z "$effect" ]; then
    sed -n '2,16p' "$0"
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
picture=${PICTURE:-${TMPDIR:-/tmp}/effects_peak_memory_6000x4000.pam}
if [ ! -f "$picture" ]; then
    convert-im6.q16 -size 6000x4000 -seed 7 plasma:'#e8b8a0-#a06048' -depth 8 -alpha off "pam:$picture"
fi
echo "# $(uptime)"
for r in $(seq "$rounds"); do
    for d in "${dirs[@]}"; do
        ZORPA_OVERRIDE_THREADS=$threads /usr/bin/time -f "%e %U %S %M" -o "$work/time" \
            "$d/imgprobe" --with-test-format effect "$effect" "$picture" "$work/out.pam" "$@" > /dev/null 2>&1
        echo "$d $threads $(cat "$work/time") $(md5sum < "$work/out.pam" | cut -c1-8)"
    done
done
