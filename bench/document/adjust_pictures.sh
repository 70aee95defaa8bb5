#!/usr/bin/env bash
# Whole-process times of two imgprobe builds, alternated round by round, for
# the colour adjustments on 6000 x 4000 pictures whose colours seldom repeat
# (kodim23 enlarged, with Gaussian noise): Vibrance 60/-30 on 8-bit RGB,
# Selective Colour on 8-bit CMYK, Hue/Saturation on 16-bit Lab and 8-bit RGB.
# Each line gives wall, processor (user + system) and peak memory; the
# picture without the item is timed too, so the adjustment's own processor
# time is the difference. State the load (uptime, printed each round).
# Usage: bash bench/document/adjust_pictures.sh OLD_IMGPROBE NEW_IMGPROBE [ROUNDS]
set -euo pipefail
old=$1 new=$2 rounds=${3:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
C=convert-im6.q16
src=$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png
$C "$src" -resize 6000x4000! -depth 8 "$tmp/smooth.png"
$C "$tmp/smooth.png" -attenuate 0.5 +noise Gaussian -depth 8 "$tmp/noisy.png"
$C "$tmp/noisy.png" -colorspace CMYK -depth 8 -compress none "$tmp/noisy_cmyk.tif"
$C "$tmp/noisy.png" -depth 16 -attenuate 0.2 +noise Gaussian -colorspace Lab -depth 16 -compress none "$tmp/noisy_lab16.tif"
hs="adjust:HueSaturation,Params/size=2,Params/1/Model=0,Params/1/Hue=0.4,Params/2/Model=2,Params/2/Saturation=0.3"
cases=(
  "noisy.png|adjust:VibranceSaturation,Vibrance=60,Saturation=-30"
  "noisy_cmyk.tif|adjust:SelectiveColor,Reds/Cyan=0.3,Neutrals/Black=-0.2"
  "noisy_lab16.tif|$hs"
  "noisy.png|$hs"
)
for ((r = 1; r <= rounds; ++r)); do
  uptime
  for c in "${cases[@]}"; do
    pic=${c%%|*} item=${c#*|}
    for which in old new; do
      probe=$old
      [ "$which" = new ] && probe=$new
      /usr/bin/time -f "$which $pic ${item%%,*}: %e s wall, %U + %S s processor, %M KB" \
        "$probe" composite "$tmp/out.pam" "$tmp/$pic" "$item" 2>&1 >/dev/null | grep -E "^(old|new) "
    done
    /usr/bin/time -f "plain $pic: %e s wall, %U + %S s processor" "$new" composite "$tmp/out.pam" "$tmp/$pic" 2>&1 \
      >/dev/null | grep -E "^plain "
  done
done
