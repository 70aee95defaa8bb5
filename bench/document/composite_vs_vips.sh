#!/usr/bin/env bash
# Full composite of the compose benchmark's ten layers (6000 x 4000 RGBA):
# `imgprobe composite` (files decoded, a document built through a workspace,
# composited, written as PAM) beside `vips composite` of the same layers in
# the modes both have, under hyperfine, with `vips copy` of one layer as the
# baseline, in one run.
#
# vips has no groups, layer opacity, masks or Color mode: its inputs carry
# opacity and mask folded into their alpha (flat-layer*.tif), the two group
# children blend as "over", and the Color layer as "over" too.
#
# usage: bench/document/composite_vs_vips.sh [--bits 8|16] [--size WxH]
#            [--runs N] [--build DIR] [--work DIR]
# needs: vips (Debian libvips-tools), hyperfine, python3 with numpy, and
#        imgprobe built (cmake --build build --target imgprobe).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bits=8
size=6000x4000
runs=5
build=$root/build
work=${TMPDIR:-/tmp}/composite_vs_vips
while [ $# -gt 0 ]; do
    case $1 in
    --bits) bits=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

for tool in vips hyperfine; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing (apt-get install libvips-tools hyperfine)" >&2
        exit 1
    fi
done
probe=$build/tests/tools/imgprobe/imgprobe
if [ ! -x "$probe" ]; then
    echo "imgprobe is not built: cmake --build $build --target imgprobe" >&2
    exit 1
fi
python=
for p in python3 /usr/bin/python3; do
    if "$p" -c 'import numpy' 2>/dev/null; then python=$p; break; fi
done
[ -n "$python" ] || { echo "python3 with numpy is missing" >&2; exit 1; }

dir=$work/$bits-$size
if [ ! -f "$dir/flat-layer9.tif" ]; then
    echo "writing the layers into $dir"
    "$python" "$here/composite_layers.py" "$dir" --bits "$bits" --size "$size"
fi
cd "$dir"

items=(
    layer0.tif,mode=Normal
    layer1.tif,mode=Multiply,opacity=0.7
    layer2.tif,mode=Screen,opacity=0.7
    layer3.tif,mode=Overlay,opacity=0.7
    layer4.tif,mode=SoftLight,opacity=0.7
    layer5.tif,mode=Darken,opacity=0.7
    layer6.tif,mode=Difference,opacity=0.7
    layer7.tif,mode=Color,opacity=0.7
    '(' layer8.tif,opacity=0.9 ')',mode=PassThrough,opacity=0.8
    '(' layer9.tif,opacity=0.9 ')',mode=Normal,opacity=0.8,mask=mask.tif
)
# (Quoted for the shell hyperfine starts: the group markers are brackets.)
ours="$probe composite out.pam $(printf '%q ' "${items[@]}")"
flat="flat-layer0.tif flat-layer1.tif flat-layer2.tif flat-layer3.tif flat-layer4.tif"
flat="$flat flat-layer5.tif flat-layer6.tif flat-layer7.tif flat-layer8.tif flat-layer9.tif"
# over multiply screen overlay soft-light darken difference over over, as
# vips's blend mode numbers.
modes="2 14 15 16 22 17 23 2 2"
space=srgb
[ "$bits" = 16 ] && space=rgb16
theirs="vips composite '$flat' out.v '$modes' --compositing-space $space"

export QT_QPA_PLATFORM=offscreen
HOME=$(mktemp -d)
export HOME
echo "load: $(uptime)"
json=$dir/hyperfine.json
hyperfine --warmup 1 --runs "$runs" --export-json "$json" \
    -n "vips copy (one layer)" "vips copy layer0.tif copy.v" \
    -n "imgprobe composite (one layer)" "$probe composite copy.pam layer0.tif" \
    -n "vips composite (ten layers)" "$theirs" \
    -n "imgprobe composite (ten layers)" "$ours"
"$python" - "$json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    print("median %8.1f ms  %s" % (r["median"] * 1000, r["command"]))
PY
rm -f out.pam out.v copy.v copy.pam
