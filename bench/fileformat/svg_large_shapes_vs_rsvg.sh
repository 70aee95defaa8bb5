#!/bin/sh
# Runs of shapes as large as the picture (svg_large_shapes.py) decoded by
# `imgprobe --all-formats decode` beside rsvg-convert drawing the same file:
# whole processes, wall time, processor time (user + system) and peak
# memory (maximum resident set) by /usr/bin/time, each tool run ROUNDS times
# alternately, the medians printed with the machine's load (1-minute
# average) when the file's runs ended.
#
# Usage: bench/fileformat/svg_large_shapes_vs_rsvg.sh BUILD [ROUNDS] [FILES ...]
#   BUILD: the build folder (imgprobe and imgprobe-effects built).
#   ROUNDS: runs per tool (default 3).
#   FILES: KIND:COUNT of svg_large_shapes.py (default rects:40000
#   filled:40000 filledwide:40000 outlines:40000 outlines:200000
#   translucent:1000 ellipses:1000 faintellipses:1000 boxes:2000 mixed:5000
#   mixed:20000 textpath:20000).
#   BEFORE (environment): another build folder whose imgprobe runs too,
#   alternately with the two others, as "imgprobe-before".
#   LAYERS=1 (environment): the layered open (`imgprobe layers`, a layer
#   a shape) runs too, as "imgprobe-layers" (and "imgprobe-before-layers").
# Prints one line per file and tool:
#   KIND COUNT TOOL wall_s cpu_s maxrss_KiB load
# and the ratios imgprobe / rsvg-convert.
set -eu

build=${1:?usage: svg_large_shapes_vs_rsvg.sh BUILD [ROUNDS] [FILES ...]}
shift
rounds=3
if [ $# -gt 0 ]; then
    rounds=$1
    shift
fi
[ $# -gt 0 ] || set -- rects:40000 filled:40000 filledwide:40000 outlines:40000 outlines:200000 translucent:1000 \
    ellipses:1000 faintellipses:1000 boxes:2000 mixed:5000 mixed:20000 textpath:20000
here=$(cd "$(dirname "$0")" && pwd)
imgprobe="$build/tests/tools/imgprobe/imgprobe"
for tool in python3 rsvg-convert /usr/bin/time; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$imgprobe" ] || { echo "missing: $imgprobe (build imgprobe and imgprobe-effects)" >&2; exit 1; }
before=
if [ -n "${BEFORE:-}" ]; then
    before="$BEFORE/tests/tools/imgprobe/imgprobe"
    [ -x "$before" ] || { echo "missing: $before" >&2; exit 1; }
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/svgshapes.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

echo "# $(uptime)"
: > "$work/summary"
for spec in "$@"; do
    kind=${spec%%:*}
    count=${spec#*:}
    svg="$work/$kind$count.svg"
    python3 "$here/svg_large_shapes.py" "$kind" "$count" "$svg"
    : > "$work/ours.t"
    : > "$work/peer.t"
    : > "$work/before.t"
    : > "$work/layers.t"
    : > "$work/beforelayers.t"
    r=0
    while [ "$r" -lt "$rounds" ]; do
        /usr/bin/time -f "%e %M %U %S" -a -o "$work/ours.t" "$imgprobe" --all-formats decode "$svg" "$work/ours.pam" \
            > /dev/null 2>&1
        /usr/bin/time -f "%e %M %U %S" -a -o "$work/peer.t" rsvg-convert "$svg" -o "$work/peer.png" > /dev/null 2>&1
        if [ -n "$before" ]; then
            /usr/bin/time -f "%e %M %U %S" -a -o "$work/before.t" "$before" --all-formats decode "$svg" \
                "$work/before.pam" > /dev/null 2>&1
        fi
        if [ "${LAYERS:-0}" = 1 ]; then
            /usr/bin/time -f "%e %M %U %S" -a -o "$work/layers.t" "$imgprobe" --all-formats layers "$svg" > /dev/null 2>&1
            if [ -n "$before" ]; then
                /usr/bin/time -f "%e %M %U %S" -a -o "$work/beforelayers.t" "$before" --all-formats layers "$svg" \
                    > /dev/null 2>&1
            fi
        fi
        r=$((r + 1))
    done
    for t in ours peer before layers beforelayers; do
        [ -s "$work/$t.t" ] || continue
        name=imgprobe
        [ "$t" = peer ] && name=rsvg-convert
        [ "$t" = before ] && name=imgprobe-before
        [ "$t" = layers ] && name=imgprobe-layers
        [ "$t" = beforelayers ] && name=imgprobe-before-layers
        wall=$(awk '{ print $1 }' "$work/$t.t" | median)
        rss=$(awk '{ print $2 }' "$work/$t.t" | median)
        cpu=$(awk '{ printf "%.2f\n", $3 + $4 }' "$work/$t.t" | median)
        load=$(awk '{ print $1 }' /proc/loadavg)
        echo "$kind $count $name $wall $cpu $rss $load" >> "$work/summary"
    done
done
echo "# $(uptime)"
echo "# KIND COUNT TOOL wall_s cpu_s maxrss_KiB load"
cat "$work/summary"
awk '$3 == "imgprobe" { w[$1 " " $2] = $4; c[$1 " " $2] = $5; m[$1 " " $2] = $6 }
     $3 == "imgprobe-layers" { lm[$1 " " $2] = $6 }
     $3 == "rsvg-convert" { pw[$1 " " $2] = $4; pc[$1 " " $2] = $5; pm[$1 " " $2] = $6; order[++n] = $1 " " $2 }
     END {
         for (i = 1; i <= n; ++i) {
             k = order[i]
             if (!(w[k] > 0 && pw[k] > 0 && pm[k] > 0))
                 continue
             printf "%s imgprobe/rsvg-convert: time %.2fx", k, w[k] / pw[k]
             if (pc[k] > 0)
                 printf ", processor time %.2fx", c[k] / pc[k]
             printf ", peak memory %.2fx", m[k] / pm[k]
             if (lm[k] > 0)
                 printf "; layered open peak memory %.2fx", lm[k] / pm[k]
             printf "\n"
         }
     }' "$work/summary"
