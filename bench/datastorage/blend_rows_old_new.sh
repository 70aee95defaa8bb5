#!/usr/bin/env bash
# The AVX-512 8-bit integer rows of the separable blend modes (Multiply,
# Screen, Overlay, Soft Light, Darken, Difference over an opaque backdrop,
# a layer alpha from 128 up, opacity 0.7) of an older commit against the
# working tree's, alternated round by round in one process on one pinned
# processor (the driver below, built with the AVX-512 files' flags): minimum and median time of each and
# the median per-round ratio new / old, and whether the bytes agree. One
# process, so the machine's changing speed moves both alike.
#
# usage: bench/datastorage/blend_rows_old_new.sh OLD_COMMIT [ROUNDS [CPU]]
# needs: g++ with AVX-512 F, BW and VBMI code generation, an AVX-512 machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
old=$1
rounds=${2:-40}
cpu=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$root" show "$old:datastorage/kernels/BlendRows_avx512.h" |
    sed -e 's/^namespace Zorpa::DataStorage::Simd {/namespace Zorpa::DataStorage::SimdOld {\nusing namespace Zorpa::DataStorage::Simd;/' \
        -e 's#^} // namespace Zorpa::DataStorage::Simd#} // namespace Zorpa::DataStorage::SimdOld#' \
        -e '/^#define ZORPA_INSTANTIATE/,/^$/d' >"$work/old_rows.h"
cat >"$work/blend_rows_old_new.cpp" <<'CPP'
// The AVX-512 integer rows of the separable blend modes (8-bit, three colour
// channels) of two versions of datastorage/kernels/BlendRows_avx512.h in one
// process: the working tree's (namespace Simd) and an older commit's, whose
// copy the script makes with its namespace renamed to SimdOld.
// The script compiles it with the AVX-512 files' flags. Each round blends one layer into a fresh copy of an opaque
// backdrop of 2048 x 2048 pixels, tile by tile as the drivers call the
// rows, with both versions one after the other (the order changing every
// round); it prints per mode the minimum and median milliseconds of each
// version and the median of the per-round ratio new / old, and says so
// where the two versions store different bytes. The layer is made as
// bench/document/compose_bench.cpp makes its layers: colours of gradients
// and a layer alpha from 128 up, at opacity 0.7.
#include "bench/OldNewRows.h"
#include "datastorage/kernels/BlendRows_avx512.h"
#include "old_rows.h"

#include <cstdlib>

using namespace Zorpa::DataStorage;
using OldNewRows::Layer;

namespace {

using Rows = void (*)(int, int, float, void* const*, const void* const*, const void*, const void* const*,
                      const void*);

void Blend(Rows rows, Layer& back, const Layer& layer)
{
    using namespace OldNewRows;
    for (int t = 0; t < kTiles; ++t) {
        const size_t at = size_t(t) * kTile;
        void* dst[3];
        const void* x1[3];
        const void* x2[3];
        for (int c = 0; c < 3; ++c) {
            dst[c] = back.colour[c].data() + at;
            x1[c] = dst[c];
            x2[c] = layer.colour[c].data() + at;
        }
        rows(64, 64, 0.7f, dst, x1, back.alpha.data() + at, x2, layer.alpha.data() + at);
    }
}

template <class Fn>
void Mode(const char* name, int rounds, const Layer& backdrop, const Layer& layer)
{
    const Rows oldRows = &SimdOld::BlendIntegerRowsAvx512<Fn, uint8_t, 3, false>;
    const Rows newRows = &Simd::BlendIntegerRowsAvx512<Fn, uint8_t, 3, false>;
    OldNewRows::Alternate(
        name, rounds, backdrop, layer, [&](Layer& b, const Layer& l) { Blend(oldRows, b, l); },
        [&](Layer& b, const Layer& l) { Blend(newRows, b, l); });
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const Layer backdrop = OldNewRows::Make(0, true, 13), layer = OldNewRows::Make(3, false, 13);
    Mode<Simd::MultiplyFn>("Multiply", rounds, backdrop, layer);
    Mode<Simd::ScreenFn>("Screen", rounds, backdrop, layer);
    Mode<Simd::OverlayFn>("Overlay", rounds, backdrop, layer);
    Mode<Simd::SoftLightFn>("SoftLight", rounds, backdrop, layer);
    Mode<Simd::DarkenFn>("Darken", rounds, backdrop, layer);
    Mode<Simd::DifferenceFn>("Difference", rounds, backdrop, layer);
    return 0;
}
CPP
g++ -std=c++17 -O2 -ffp-contract=off -mavx2 -mfma -mavx512f -mavx512bw -mavx512vbmi -I"$root" -I"$work" \
    "$work/blend_rows_old_new.cpp" -o "$work/blend_rows_old_new"
echo "old $old, new the working tree, $rounds rounds, load $(cut -d' ' -f1-3 /proc/loadavg)"
taskset -c "$cpu" "$work/blend_rows_old_new" "$rounds"
