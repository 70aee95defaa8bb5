#!/usr/bin/env bash
# The compose benchmark's ten layers (bench/document/composite_layers.py:
# eight modes, a pass-through group and a masked group) composited by two
# builds' `imgprobe composite`, at 1, 3 and 16 threads, by size and depth:
# prints the md5 of every output, and whether the two builds agree.
#
# usage: bench/document/composite_old_new.sh OLD_BINDIR NEW_BINDIR [WORKDIR]
#   BINDIR holds imgprobe and imgprobe-effects (copies of
#   build/tests/tools/imgprobe/imgprobe*, kept apart for the old build).
# needs: /usr/bin/python3 with numpy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$1
new=$2
work=${3:-${TMPDIR:-/tmp}/composite_old_new}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
status=0
for bits in 8 16; do
    for size in 200x130 1000x700 2100x1500; do
        dir=$work/$bits-$size
        if [ ! -f "$dir/layer9.tif" ]; then
            /usr/bin/python3 "$here/composite_layers.py" "$dir" --bits "$bits" --size "$size" >/dev/null
            rm -f "$dir"/flat-*.tif
        fi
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
        for threads in 1 3 16; do
            sums=()
            for bin in "$old" "$new"; do
                (cd "$dir" && ZORPA_OVERRIDE_THREADS=$threads "$bin/imgprobe" composite out.pam "${items[@]}" >/dev/null 2>&1)
                sums+=("$(md5sum <"$dir/out.pam" | cut -d' ' -f1)")
                rm -f "$dir/out.pam"
            done
            verdict=same
            [ "${sums[0]}" = "${sums[1]}" ] || { verdict=DIFFERENT; status=1; }
            echo "$bits-bit $size threads $threads: ${sums[0]} ${sums[1]} $verdict"
        done
    done
done
exit $status
