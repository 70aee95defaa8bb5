#!/bin/sh
# Large SVG maps opened and written to PNG by `imgprobe --all-formats
# convert` (the SVG composited as a document, then saved) beside
# rsvg-convert drawing the same file to PNG at the same size: whole
# processes, wall time by hyperfine (both commands in one run, so that they
# see the same load on a shared machine) and peak memory (maximum resident
# set) by /usr/bin/time, each tool run ROUNDS times alternately; then how
# far the two pictures are apart (svg_map_diff.py: the mean difference on
# white, in levels).
#
# Usage: bench/fileformat/svg_map_vs_rsvg.sh BUILD [ROUNDS] [PATHS ...]
#   BUILD: the build folder (imgprobe and imgprobe-effects built).
#   ROUNDS: hyperfine runs and /usr/bin/time runs per tool (default 3).
#   PATHS: sizes of the maps in paths (default 10000 50000); each map is
#   made by bench/fileformat/svg_map.py (2000 x 1500, groups and opacity,
#   fixed seed).
#   MAP_OPTIONS (environment): more options of svg_map.py, for example
#   "--plain --stroke-width 2" for top-level paths with strokes one pixel
#   wide (the default map's are 0.4 and 0.6 pixels).
# Prints hyperfine's report per map, then one line per map and tool:
#   map PATHS TOOL wall_s(median) maxrss_KiB(median)
# and the ratios imgprobe / rsvg-convert.
set -eu

build=${1:?usage: svg_map_vs_rsvg.sh BUILD [ROUNDS] [PATHS ...]}
shift
rounds=3
if [ $# -gt 0 ]; then
    rounds=$1
    shift
fi
[ $# -gt 0 ] || set -- 10000 50000
here=$(cd "$(dirname "$0")" && pwd)
imgprobe="$build/tests/tools/imgprobe/imgprobe"
for tool in hyperfine python3 rsvg-convert /usr/bin/time; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[ -x "$imgprobe" ] || { echo "missing: $imgprobe (build imgprobe and imgprobe-effects)" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/svgmap.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'
}

echo "# $(uptime)"
: > "$work/summary"
for n in "$@"; do
    map="$work/map$n.svg"
    # Word splitting of the options is wanted.
    # shellcheck disable=SC2086
    python3 "$here/svg_map.py" ${MAP_OPTIONS:-} "$n" "$map"
    ours="$imgprobe --all-formats convert $map $work/ours.png"
    peer="rsvg-convert $map -o $work/peer.png"
    echo "map $n paths: $(du -k "$map" | cut -f1) KiB"
    hyperfine --warmup 1 --runs "$rounds" -N --export-json "$work/h$n.json" \
        -n "imgprobe $n" "$ours" -n "rsvg-convert $n" "$peer"
    : > "$work/ours.t"
    : > "$work/peer.t"
    r=0
    while [ "$r" -lt "$rounds" ]; do
        # Word splitting of the commands is wanted: no path holds a space.
        # shellcheck disable=SC2086
        /usr/bin/time -f "%e %M" -a -o "$work/ours.t" $ours > /dev/null 2>&1
        # shellcheck disable=SC2086
        /usr/bin/time -f "%e %M" -a -o "$work/peer.t" $peer > /dev/null 2>&1
        r=$((r + 1))
    done
    "$imgprobe" decode "$work/ours.png" "$work/ours.pam" > /dev/null 2>&1
    "$imgprobe" decode "$work/peer.png" "$work/peer.pam" > /dev/null 2>&1
    echo "map $n: $(python3 "$here/svg_map_diff.py" "$work/ours.pam" "$work/peer.pam")"
    for t in ours peer; do
        name=imgprobe
        [ "$t" = peer ] && name=rsvg-convert
        wall=$(python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))["results"]; print("%.3f" % r[int(sys.argv[2])]["median"])' \
            "$work/h$n.json" "$([ "$t" = ours ] && echo 0 || echo 1)")
        rss=$(awk '{ print $2 }' "$work/$t.t" | median)
        echo "map $n $name $wall $rss" >> "$work/summary"
    done
done
echo "# $(uptime)"
echo "# map PATHS TOOL wall_s maxrss_KiB"
cat "$work/summary"
awk '$3 == "imgprobe" { w[$2] = $4; m[$2] = $5 }
     $3 == "rsvg-convert" && w[$2] > 0 && $4 > 0 && $5 > 0 {
         printf "map %s imgprobe/rsvg-convert: time %.2fx, peak memory %.2fx\n", $2, w[$2] / $4, m[$2] / $5 }' \
    "$work/summary"
