#!/usr/bin/env bash
# Vibrance with both sliders over two 6000 x 4000 8-bit pictures, whole
# process (imgprobe composite, the picture alone subtracted by hyperfine's
# comparison): kodim23 enlarged (smooth, as a photo at this size) and the
# same with strong Gaussian noise (few colours come back). The rule's powers
# are kept by their arguments, so the first is the fast case and the second
# the one where the tables are passed by.
# Run from the source tree after a build: bash bench/document/vibrance_pictures.sh
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert-im6.q16 tests/corpus/image-png/benches/kodim23.png -resize 6000x4000! -depth 8 "$tmp/smooth.png"
convert-im6.q16 "$tmp/smooth.png" -attenuate 0.5 +noise Gaussian -depth 8 "$tmp/noisy.png"
probe=build/tests/tools/imgprobe/imgprobe
item="adjust:VibranceSaturation,Vibrance=60,Saturation=-30"
for pic in smooth noisy; do
  hyperfine -w 1 -r 5 \
    "$probe composite $tmp/out.pam $tmp/$pic.png $item" \
    "$probe composite $tmp/out.pam $tmp/$pic.png"
done
