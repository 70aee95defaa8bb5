#!/usr/bin/env bash
# Two builds' layer effects side by side in whole processes, alternated round
# by round: bench_document's first render of a process (BM_EffectRenderFirst)
# and three renders in a row (BM_EffectRender) of the blurred effects, and the
# soft mask alone; per run the benchmark's ms, the process's processor time
# (user + system, s) and its peak memory (max RSS, KiB), with the load at the
# start of each round. Then the md5 of `imgprobe composite` of two large
# pictures (8 and 16 bits, made with ImageMagick) under each blurred effect at
# 1, 3 and 16 threads, which must agree between the builds.
#
# Usage: bench/document/layereffects_old_new.sh OLD_BUILD NEW_BUILD [ROUNDS]
# (build folders holding bench/document/bench_document and
# tests/tools/imgprobe/imgprobe).
set -euo pipefail

old=${1:?old build folder}
new=${2:?new build folder}
rounds=${3:-3}
work=$(mktemp -d /tmp/layereffects-old-new.XXXXXX)
trap 'rm -rf "$work"' EXIT
for tool in /usr/bin/time convert md5sum; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen

# Kinds: 2 drop shadow, 3 inner shadow, 4 satin, 5 outer glow, 6 inner glow,
# 7 stroke, 8 bevel; second number 1 = largest size, 0 = defaults.
cases="First/2/0 First/2/1 First/3/0 First/3/1 First/4/0 First/4/1 First/5/0 First/5/1 First/6/0 First/6/1
First/7/0 First/7/1 First/8/0 Three/2/1 Three/3/1 Three/4/1 Three/5/1 Three/6/1 Soft"

run() { # build filter -> "ms cpu_s maxrss_KiB"
    local out
    out=$({ /usr/bin/time -f "T %U %S %M" "$1/bench/document/bench_document" --benchmark_filter="$2" 2>&1; } 2>&1)
    echo "$(echo "$out" | awk '/^BM_/ {print $2; exit}') $(echo "$out" | awk '/^T / {print $2 + $3, $4}')"
}

echo "case build ms cpu_s maxrss_KiB"
for ((i = 1; i <= rounds; ++i)); do
    echo "# round $i: $(uptime)"
    for c in $cases; do
        k=${c#*/}
        case $c in
        First/*) f="^BM_EffectRenderFirst/$k/" ;;
        Three/*) f="^BM_EffectRender/$k/" ;;
        *) f='^BM_SoftMaskSize20/' ;;
        esac
        echo "$c old $(run "$old" "$f")"
        echo "$c new $(run "$new" "$f")"
    done
done

# Soft and hard blobs, a hole, a translucent square, on a transparent ground.
convert -size 3000x2200 xc:none -fill "rgba(200,100,50,1)" -draw "circle 500,500 800,800" \
    -draw "circle 1500,1100 1500,1900" -fill "rgba(20,200,50,0.6)" -draw "rectangle 2000,100 2900,700" \
    -draw "circle 2600,1800 2700,2100" -fill "rgba(0,0,0,0)" -draw "circle 1500,1100 1500,1400" -blur 0x4 \
    -fill "rgba(90,90,250,1)" -draw "rectangle 100,1500 900,2100" -draw "circle 2950,1100 2950,1300" \
    -depth 8 "PNG32:$work/a8.png"
convert "$work/a8.png" -depth 16 "PNG64:$work/a16.png"
effects="DropShadow:Size=250:Distance=100 DropShadow InnerShadow:Size=120:Distance=30 OuterGlow:Size=250
InnerGlow:Size=60 Satin:Size=250:Distance=250 Satin ColorStroke:Size=20:Smooth=50 Bevel:Size=40:Smooth=16
Emboss:Size=20:Smooth=8"
apart=0
for src in "$work/a8.png" "$work/a16.png"; do
    for e in $effects; do
        for t in 1 3 16; do
            a=$(ZORPA_OVERRIDE_THREADS=$t "$old/tests/tools/imgprobe/imgprobe" composite "$work/o.pam" \
                "$src,effect=$e" > /dev/null 2>&1 && md5sum < "$work/o.pam")
            b=$(ZORPA_OVERRIDE_THREADS=$t "$new/tests/tools/imgprobe/imgprobe" composite "$work/n.pam" \
                "$src,effect=$e" > /dev/null 2>&1 && md5sum < "$work/n.pam")
            [[ -n "$a" && "$a" == "$b" ]] || { echo "apart: $(basename "$src") $e threads $t"; apart=$((apart + 1)); }
        done
    done
done
echo "composites apart: $apart"
[[ $apart -eq 0 ]]
