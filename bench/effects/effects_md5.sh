#!/usr/bin/env bash
# Runs every effect of the list with its defaults over every picture of a
# folder at pool sizes 1, 3 and 16 with two imgprobe builds and compares the
# outputs' md5 (a change of bytes shows as a DIFF line; the last line counts
# them). Float pictures (*f-*.tif) are saved as TIFF, the others as PAM.
# Usage: bench/effects/effects_md5.sh OLD_IMGPROBE NEW_IMGPROBE IN_DIR OUT_DIR [EFFECT...]
# An EFFECT may carry parameters: NAME@key=value|key=value (as imgprobe
# effect takes them).
# The texture library is editor/resources/FrameTextureLibrary.zip beside
# this script's tree unless LIBRARY names another.
# Example pictures (ImageMagick):
#   convert -seed 5 -size 333x217 plasma:fractal -depth 8 -type TrueColor png24:rgb8-333x217.png
#   convert -seed 5 -size 333x217 plasma:fractal \( -size 333x217 gradient: \) -alpha off \
#       -compose copy_opacity -composite -depth 16 png64:rgba16-333x217.png
#   convert -seed 11 -size 333x217 plasma:fractal -define quantum:format=floating-point -depth 32 rgbf-333x217.tif
set -u
old="$1" new="$2" in="$3" out="$4"
library="${LIBRARY:-$(cd "$(dirname "$0")/../.." && pwd)/editor/resources/FrameTextureLibrary.zip}"
shift 4
effects=("$@")
if [ ${#effects[@]} -eq 0 ]; then
    effects=(Classic Pattern Strokes Scratches PageCurl Squares Ragged Spray Artistic Frost
             ArtisticCrop Glamour BlackWhite Texture ShiftColors ChannelMixer TwoKeys Halftone Partout Vignette
             Stripes Glitch 'ShiftColors@shifter=0;0.35;0.45;0.55;0.65;0.1'
             'ShiftColors@shifter=0;0.9;0.97;0.03;0.1;-0.3|frame_pS=0.2|frame_pL=-0.1'
             'ShiftColors@shifter=1;0;0;0;0;0.4|frame_pS=-0.3|frame_pL=0.25')
fi
mkdir -p "$out"
same=0 diff=0 failed=0
for spec in "${effects[@]}"; do
    e="${spec%%@*}"
    params=()
    if [ "$e" != "$spec" ]; then
        IFS='|' read -r -a params <<<"${spec#*@}"
    fi
    for f in "$in"/*; do
        base=$(basename "$f")
        ext=pam
        case "$base" in *f-*.tif) ext=tif ;; esac
        for t in 1 3 16; do
            o="$out/old-$e-$t-${base%.*}.$ext" n="$out/new-$e-$t-${base%.*}.$ext"
            label="$e${params[*]:+ ${params[*]}}"
            ZORPA_OVERRIDE_THREADS=$t "$old" --with-test-format effect "$e" "$f" "$o" --library "$library" "${params[@]}" >/dev/null 2>&1 || { echo "FAILED old $label $base $t"; failed=$((failed + 1)); continue; }
            ZORPA_OVERRIDE_THREADS=$t "$new" --with-test-format effect "$e" "$f" "$n" --library "$library" "${params[@]}" >/dev/null 2>&1 || { echo "FAILED new $label $base $t"; failed=$((failed + 1)); continue; }
            if [ "$(md5sum <"$o")" = "$(md5sum <"$n")" ]; then
                same=$((same + 1))
            else
                echo "DIFF $label $base threads $t"
                diff=$((diff + 1))
            fi
            rm -f "$o" "$n"
        done
    done
done
echo "identical $same, different $diff, failed $failed"
