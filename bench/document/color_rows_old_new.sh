#!/usr/bin/env bash
# The AVX-512 fused 8-bit rows of the Color and Luminosity layers over an
# opaque backdrop (document/ComponentKernels_avx512.cpp, YccMixRowAvx512:
# the first pass and the mix in registers) of an older commit against the
# working tree's, alternated round by round in one process on one pinned
# processor: minimum and median time of each and the median per-round ratio
# new / old, and whether the bytes agree. One process, so the machine's
# changing speed moves both alike. The layer and backdrop are gradients as
# bench/document/compose_bench.cpp makes its layers (a layer alpha from 128
# up, opacity 0.7).
#
# usage: bench/document/color_rows_old_new.sh OLD_COMMIT [ROUNDS [CPU]]
# needs: g++ with AVX-512 F, BW and VBMI code generation, an AVX-512 machine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
old=$1
rounds=${2:-40}
cpu=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=(-std=c++17 -O2 -ffp-contract=off -mavx2 -mfma -mavx512f -mavx512bw -mavx512vbmi -I"$root" -I"$work")
# The old rows in a namespace of their own (their helper header as of that
# commit, when it had one).
mkdir -p "$work/old/datastorage/kernels"
if git -C "$root" cat-file -e "$old:datastorage/kernels/OpaqueMix_avx512.h" 2>/dev/null; then
    git -C "$root" show "$old:datastorage/kernels/OpaqueMix_avx512.h" |
        sed -e 's/namespace Zorpa::DataStorage::Simd/namespace Zorpa::DataStorage::SimdOld/' >"$work/old/opaque_mix_old.h"
fi
git -C "$root" show "$old:document/ComponentKernels_avx512.cpp" |
    sed -e 's/^namespace Zorpa::Document::Detail {/namespace Zorpa::Document::DetailOld {/' \
        -e 's#^} // namespace Zorpa::Document::Detail#} // namespace Zorpa::Document::DetailOld#' \
        -e 's#"datastorage/kernels/OpaqueMix_avx512.h"#"old/opaque_mix_old.h"#' \
        -e 's/DataStorage::Simd::OpaqueMix16/DataStorage::SimdOld::OpaqueMix16/' \
        -e '/^template void YccRowAvx512/,/;$/d' >"$work/old_rows.cpp"
cat >"$work/color_rows_old_new.cpp" <<'CPP'
// Two versions of YccMixRowAvx512 in one process: the working tree's
// (namespace Detail) and an older commit's (DetailOld, renamed by the
// script). Each round composites one layer into a fresh copy of an opaque
// backdrop of 2048 x 2048 pixels, tile by tile and row by row as the
// one-pass operation calls the rows, with both versions one after the
// other (the order changing every round); it prints per rule the minimum
// and median milliseconds of each version and the median of the per-round
// ratio new / old, and says so where the two versions store different
// bytes.
#include "bench/OldNewRows.h"
#include "document/ComponentKernelsSimd.h"

#include <cstdlib>

namespace Zorpa::Document::DetailOld {
int YccMixRowAvx512(bool luminosity, const uint8_t* const b[3], const uint8_t* const l[3], const uint8_t* a1,
                    const uint8_t* a2, uint8_t* const d[3], float opacity, float* const w[3], int n,
                    uint8_t* deferred) noexcept;
}

using OldNewRows::Layer;

namespace {

using Rows = int (*)(bool, const uint8_t* const[3], const uint8_t* const[3], const uint8_t*, const uint8_t*,
                     uint8_t* const[3], float, float* const[3], int, uint8_t*) noexcept;

void Blend(Rows rows, bool luminosity, Layer& back, const Layer& layer)
{
    using namespace OldNewRows;
    alignas(64) static float scratch[3][kTile];
    uint8_t deferred[kTile / 16];
    for (int t = 0; t < kTiles; ++t) {
        for (int r = 0; r < 64; ++r) {
            const size_t at = size_t(t) * kTile + size_t(r) * 64;
            const uint8_t* b[3];
            const uint8_t* l[3];
            uint8_t* d[3];
            float* w[3];
            for (int c = 0; c < 3; ++c) {
                d[c] = back.colour[c].data() + at;
                b[c] = d[c];
                l[c] = layer.colour[c].data() + at;
                w[c] = scratch[c] + r * 64;
            }
            rows(luminosity, b, l, back.alpha.data() + at, layer.alpha.data() + at, d, 0.7f, w, 64, deferred);
        }
    }
}

void Rule(const char* name, bool luminosity, int rounds, const Layer& backdrop, const Layer& layer)
{
    const Rows oldRows = &Zorpa::Document::DetailOld::YccMixRowAvx512;
    const Rows newRows = &Zorpa::Document::Detail::YccMixRowAvx512;
    OldNewRows::Alternate(
        name, rounds, backdrop, layer, [&](Layer& b, const Layer& l) { Blend(oldRows, luminosity, b, l); },
        [&](Layer& b, const Layer& l) { Blend(newRows, luminosity, b, l); });
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const Layer backdrop = OldNewRows::Make(0, true, 15), layer = OldNewRows::Make(7, false, 15);
    Rule("Color", false, rounds, backdrop, layer);
    Rule("Luminosity", true, rounds, backdrop, layer);
    return 0;
}
CPP
g++ "${flags[@]}" -c "$work/old_rows.cpp" -o "$work/old_rows.o"
g++ "${flags[@]}" -c "$root/document/ComponentKernels_avx512.cpp" -o "$work/new_rows.o"
g++ "${flags[@]}" "$work/color_rows_old_new.cpp" "$work/old_rows.o" "$work/new_rows.o" -o "$work/color_rows_old_new"
echo "old $old, new the working tree, $rounds rounds, load $(cut -d' ' -f1-3 /proc/loadavg)"
taskset -c "$cpu" "$work/color_rows_old_new" "$rounds"
