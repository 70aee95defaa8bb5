#!/bin/sh
# Frost old against new, whole processes: for each case of the table and
# each thread count the md5 of both outputs (they must be equal) and both
# runs' wall, user and system seconds and peak memory, old and new run one
# after the other.
# Usage: bench/effects/frost_old_new.sh OLD_IMGPROBE NEW_IMGPROBE IMAGE_DIR OUT_DIR
# IMAGE_DIR holds the inputs named in the table (PAM files, read with the
# test format), e.g. 6000 x 4000 RGB 8-bit, 1920 x 1080 RGBA 8-bit,
# 3000 x 2000 RGB 16-bit, 1601 x 2400 RGB 8-bit, 2048 x 2048 RGBA 16-bit.
set -e
old="$1"
new="$2"
img="$3"
out="$4"
mkdir -p "$out"
cases='a_6000x4000_rgb8.pam iceAsymmetric=false
a_6000x4000_rgb8.pam iceAsymmetric=true
a_6000x4000_rgb8.pam iceAsymmetric=false iceSeed=7 icep=2
b_1920x1080_rgba8.pam iceAsymmetric=false iceSeed=3
b_1920x1080_rgba8.pam iceAsymmetric=true iceSeed=3
c_3000x2000_rgb16.pam iceAsymmetric=false iceSeed=11 iceWidth=20
c_3000x2000_rgb16.pam iceAsymmetric=true iceSeed=11
d_1601x2400_rgb8.pam iceAsymmetric=false iceSeed=5
d_1601x2400_rgb8.pam iceAsymmetric=true iceSeed=5 icep=5
e_2048x2048_rgba16.pam iceAsymmetric=false iceSeed=9 iceWidth=40
e_2048x2048_rgba16.pam iceAsymmetric=true iceSeed=9
a_6000x4000_rgb8.pam iceAsymmetric=false iceSeed=42 icep=1
a_6000x4000_rgb8.pam iceAsymmetric=false iceSeed=3 icep=0.2 iceWidth=12
c_3000x2000_rgb16.pam iceAsymmetric=false iceSeed=8 icep=4 iceWidth=5
e_2048x2048_rgba16.pam iceAsymmetric=false iceSeed=123 icep=3
b_1920x1080_rgba8.pam iceAsymmetric=false iceSeed=77 icep=5 iceWidth=3
d_1601x2400_rgb8.pam iceAsymmetric=false iceSeed=9999 icep=1.5 iceWidth=10'
echo "$cases" | while read -r file params; do
    for threads in 1 3 16; do
        for which in old new; do
            bin="$old"
            [ "$which" = new ] && bin="$new"
            # shellcheck disable=SC2086
            t=$(ZORPA_OVERRIDE_THREADS=$threads /usr/bin/time -f '%e %U %S %M' "$bin" --with-test-format effect Frost \
                "$img/$file" "$out/$which.pam" $params 2>&1 >/dev/null | tail -1)
            eval "time_$which=\"\$t\""
        done
        a=$(md5sum <"$out/old.pam" | cut -d' ' -f1)
        b=$(md5sum <"$out/new.pam" | cut -d' ' -f1)
        verdict=same
        [ "$a" = "$b" ] || verdict=DIFFER
        echo "$file $params threads=$threads $verdict $b old[$time_old] new[$time_new]"
    done
done
rm -f "$out/old.pam" "$out/new.pam"
