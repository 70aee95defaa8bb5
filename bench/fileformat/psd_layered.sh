# Sourced by psd.sh and psd_write.sh: what both check and the layered file
# both measure.

# psd_bench_start <build folder> <name>: sets imgprobe and bench (the
# build's programs) and work (a new temporary folder named after <name>,
# removed at exit), after checking that the programs and the tools are there.
psd_bench_start() {
    imgprobe="$1/tests/tools/imgprobe/imgprobe"
    bench="$1/bench/fileformat/bench_fileformat"
    local tool
    for tool in hyperfine convert-im6.q16; do
        command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 1; }
    done
    [[ -x "$imgprobe" && -x "$bench" ]] || { echo "missing: $imgprobe or $bench" >&2; exit 1; }
    work=$(mktemp -d "${TMPDIR:-/tmp}/$2.XXXXXX")
    trap 'rm -rf "$work"' EXIT
}

# psd_make_layered: writes $work/layered.psd, a 6000 x 4000 RGB 8-bit file
# with 20 RLE layers that ImageMagick writes from a corpus photo ($PSD_PHOTO,
# kodim23.png by default, scaled up; each layer the photo with its own
# saturation and hue and a partial opacity). The first picture is the file's
# composite, the others its layers. ImageMagick's default resource policy
# stops at 1 GiB of pixel cache and the 21 pictures need about 4 GiB, most of
# it on disk: MAGICK_CONFIGURE_PATH and MAGICK_TEMPORARY_PATH stay set to a
# larger policy and a cache folder in $work for the script's own runs.
psd_make_layered() {
    local photo="${PSD_PHOTO:-$(dirname "$0")/../../tests/corpus/image-png/benches/kodim23.png}" i
    mkdir -p "$work/policy" "$work/cache"
    cat > "$work/policy/policy.xml" << 'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="1GiB"/>
  <policy domain="resource" name="map" value="2GiB"/>
  <policy domain="resource" name="disk" value="16GiB"/>
  <policy domain="resource" name="area" value="2GP"/>
</policymap>
POLICY
    export MAGICK_CONFIGURE_PATH="$work/policy" MAGICK_TEMPORARY_PATH="$work/cache"
    convert-im6.q16 "$photo" -resize '6000x4000!' -depth 8 "$work/base.png"
    local args=("$work/base.png")
    for i in $(seq 1 20); do
        args+=("(" "$work/base.png" -modulate "100,$((60 + i * 4)),$((i * 10))" -alpha set -channel A
               -evaluate set "$((40 + i * 3))%" +channel -set label "Layer $i" ")")
    done
    convert-im6.q16 "${args[@]}" -compress RLE -depth 8 "$work/layered.psd"
    rm -rf "$work/cache"/* "$work/base.png"
}
