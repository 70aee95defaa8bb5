#!/usr/bin/env bash
# SVG files opened and composited by imgprobe beside rsvg-convert drawing the
# same files to PNG at the same size, whole processes, output written by both.
#
# Usage: bench/fileformat/svg.sh <build folder> [rounds]
#
# Two loads: a made-up map of 50,000 filled and stroked paths (about 5 MB,
# made on the spot by svg_map.py --plain with a fixed seed), and the resvg
# suite's structure, shapes, painting, paint-servers, masking and text
# folders (every SVG with a reference picture, drawn at the reference's
# size). Each pair is timed in one hyperfine run (rounds, default 5, the
# suite 1) so that both see the same load on a shared machine.
set -euo pipefail

build=${1:?build folder}
rounds=${2:-5}
imgprobe="$build/tests/tools/imgprobe/imgprobe"
suite="${SVG_SUITE:-$(dirname "$0")/../../tests/corpus/resvg/tests}"
for tool in hyperfine python3 rsvg-convert; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
work=$(mktemp -d /dev/shm/svgbench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

python3 "$(dirname "$0")/svg_map.py" --plain 50000 "$work/map.svg"
echo "map: $(du -h "$work/map.svg" | cut -f1)"

# The suite as two scripts, one file after another.
n=$(python3 - "$suite" "$imgprobe" "$work" <<'PY'
import os, shlex, struct, sys
suite, imgprobe, work = sys.argv[1:4]
ours, peer, n = [], [], 0
for folder in ('structure', 'shapes', 'painting', 'paint-servers', 'masking', 'text'):
    for root, _, files in sorted(os.walk(os.path.join(suite, folder))):
        for f in sorted(files):
            if not f.endswith('.svg'):
                continue
            svg = os.path.join(root, f)
            png = svg[:-4] + '.png'
            if not os.path.exists(png):
                continue
            w, h = struct.unpack('>II', open(png, 'rb').read(24)[16:24])
            ours.append('%s decode --size %dx%d %s %s/o.pam > /dev/null 2>&1 || true' % (
                shlex.quote(imgprobe), w, h, shlex.quote(svg), shlex.quote(work)))
            peer.append('rsvg-convert -w %d -h %d %s -o %s/o.png > /dev/null 2>&1 || true' % (
                w, h, shlex.quote(svg), shlex.quote(work)))
            n += 1
open(os.path.join(work, 'ours.sh'), 'w').write('\n'.join(ours) + '\n')
open(os.path.join(work, 'rsvg.sh'), 'w').write('\n'.join(peer) + '\n')
print(n)
PY
)
echo "suite: $n files"
uptime

hyperfine --warmup 1 --runs "$rounds" -N \
    -n "imgprobe decode map" "$imgprobe decode $work/map.svg $work/map.pam" \
    -n "rsvg-convert map" "rsvg-convert $work/map.svg -o $work/map.png"
hyperfine --runs 1 \
    -n "imgprobe decode suite" "bash $work/ours.sh" \
    -n "rsvg-convert suite" "bash $work/rsvg.sh"
uptime
