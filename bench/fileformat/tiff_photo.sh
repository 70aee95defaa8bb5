# Sourced by the TIFF benchmarks: checks their tools and imgprobe, and writes
# the 6000 x 4000 test photo as uncompressed 8- and 16-bit TIFFs,
# "$work/raw.tif" and "$work/raw16.tif". The photo is a corpus picture
# (tests/corpus/image-png/benches/kodim23.png, or TIFF_PHOTO) scaled up
# with netpbm and given Gaussian grain.
# Needs: $imgprobe and $work set by the caller.
photo="${TIFF_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}"
for tool in hyperfine pngtopnm pamscale pamaddnoise tiffcp convert-im6.q16; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
done
[[ -x "$imgprobe" ]] || { echo "missing: $imgprobe (build the imgprobe target)" >&2; exit 1; }
[[ -f "$photo" ]] || { echo "missing: $photo (set TIFF_PHOTO)" >&2; exit 1; }

make_tiff_photo() {
    pngtopnm "$photo" | pamscale -xsize 6000 -ysize 4000 -filter sinc 2> /dev/null |
        pamaddnoise -type gaussian -sigma1 6 -sigma2 0 > "$work/photo.ppm"
    convert-im6.q16 "$work/photo.ppm" -compress none "$work/raw.tif"
    convert-im6.q16 "$work/photo.ppm" -depth 16 -compress none "$work/raw16.tif"
    rm "$work/photo.ppm"
}
