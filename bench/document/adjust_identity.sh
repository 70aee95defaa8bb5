#!/usr/bin/env bash
# Byte identity of two imgprobe builds over the colour adjustments whose
# kernels have vector or estimated roads (Selective Colour, Hue/Saturation,
# Vibrance): each picture x item composited by both, md5 of the PAM outputs
# compared. The pictures are kodim23 resized, plain and with Gaussian noise,
# as 8-bit RGB, 16-bit RGB, 8-bit CMYK and 8/16-bit Lab TIFF; thread counts
# from ZORPA_IDENTITY_THREADS (default "1 3 16", each through
# ZORPA_OVERRIDE_THREADS).
# (12 items x 9 pictures x 3 thread counts: 324 pairs of runs.)
# Usage: bash bench/document/adjust_identity.sh OLD_IMGPROBE NEW_IMGPROBE [SIZE]
set -euo pipefail
old=$1 new=$2 size=${3:-1600x1100}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
C=convert-im6.q16
src=$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png
$C "$src" -resize "$size"! -depth 8 "$tmp/smooth.png"
$C "$tmp/smooth.png" -attenuate 0.5 +noise Gaussian -depth 8 "$tmp/noisy.png"
$C "$tmp/noisy.png" -depth 16 -attenuate 0.2 +noise Gaussian -depth 16 "$tmp/noisy16.png"
for p in smooth noisy; do
  $C "$tmp/$p.png" -colorspace CMYK -depth 8 -compress none "$tmp/${p}_cmyk.tif"
  $C "$tmp/$p.png" -colorspace Lab -depth 8 -compress none "$tmp/${p}_lab8.tif"
done
$C "$tmp/noisy16.png" -colorspace Lab -depth 16 -compress none "$tmp/noisy_lab16.tif"
$C "$tmp/smooth.png" -depth 16 -colorspace Lab -depth 16 -compress none "$tmp/smooth_lab16.tif"
H=adjust:HueSaturation
items=(
  "$H,Params/size=2,Params/1/Model=0,Params/1/Hue=0.4,Params/2/Model=2,Params/2/Saturation=0.3"
  "$H,Params/size=3,Params/1/Model=0,Params/1/Lightness=0.4,Params/1/Saturation=-0.5,Params/2/Model=1,Params/2/Hue=1.2,Params/3/Model=4,Params/3/Hue=-2.5"
  "$H,Params/size=4,Params/1/Model=0,Params/1/Lightness=-0.3,Params/2/Model=1,Params/2/Lightness=-0.5,Params/3/Model=4,Params/3/Lightness=-0.25,Params/4/Model=5,Params/4/Saturation=0.8"
  "$H,Params/size=4,Params/1/Model=0,Params/1/Hue=-3.1,Params/1/Saturation=0.9,Params/2/Model=1,Params/2/Hue=3.1,Params/3/Model=6,Params/3/Hue=2.9,Params/4/Model=2,Params/4/Saturation=1"
  "$H,Params/size=1,Params/1/Model=1,Params/1/pH0=2.6,Params/1/pH1=2.9,Params/1/pH2=-2.9,Params/1/pH3=-2.5,Params/1/Saturation=0.5,Params/1/Lightness=0.2"
  "adjust:SelectiveColor,Reds/Cyan=0.3,Neutrals/Black=-0.2"
  "adjust:SelectiveColor,Realtive=false,Reds/Cyan=0.4,Reds/Magenta=-0.3,Yellows/Yellow=0.6,Cyans/Black=0.35,Whites/Black=-1,Blacks/Cyan=-1,Blacks/Black=1"
  "adjust:SelectiveColor,Magentas/Magenta=0.9,Magentas/Yellow=-0.7,Neutrals/Cyan=0.1,Neutrals/Black=0.3"
  "adjust:VibranceSaturation,Vibrance=60,Saturation=-30"
  "adjust:VibranceSaturation,Vibrance=-40,Saturation=25"
  "adjust:VibranceSaturation,Vibrance=50"
  "adjust:VibranceSaturation,Saturation=-45"
)
same=0 differ=0 unchanged=0
for pic in smooth.png noisy.png noisy16.png smooth_cmyk.tif noisy_cmyk.tif smooth_lab8.tif noisy_lab8.tif smooth_lab16.tif noisy_lab16.tif; do
  plain=$("$new" composite "$tmp/a.pam" "$tmp/$pic" 2>/dev/null && md5sum <"$tmp/a.pam")
  for item in "${items[@]}"; do
    for threads in ${ZORPA_IDENTITY_THREADS:-1 3 16}; do
      a=$(ZORPA_OVERRIDE_THREADS=$threads "$old" composite "$tmp/a.pam" "$tmp/$pic" "$item" 2>/dev/null && md5sum <"$tmp/a.pam")
      b=$(ZORPA_OVERRIDE_THREADS=$threads "$new" composite "$tmp/b.pam" "$tmp/$pic" "$item" 2>/dev/null && md5sum <"$tmp/b.pam")
      if [ "$a" = "$b" ]; then same=$((same + 1)); else differ=$((differ + 1)); echo "DIFFER $pic $item"; fi
      if [ "$b" = "$plain" ]; then unchanged=$((unchanged + 1)); echo "UNCHANGED $pic $item"; fi
    done
  done
done
echo "identical $same, different $differ (outputs equal to the plain composite: $unchanged)"
