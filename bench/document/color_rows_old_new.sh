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
#include "document/ComponentKernelsSimd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Zorpa::Document::DetailOld {
int YccMixRowAvx512(bool luminosity, const uint8_t* const b[3], const uint8_t* const l[3], const uint8_t* a1,
                    const uint8_t* a2, uint8_t* const d[3], float opacity, float* const w[3], int n,
                    uint8_t* deferred) noexcept;
}

namespace {

constexpr int kSide = 2048, kTilesX = kSide / 64, kTiles = kTilesX * kTilesX, kTile = 64 * 64;

struct Layer
{
    std::vector<uint8_t> colour[3], alpha;
};

Layer Make(int variant, bool opaque)
{
    Layer l;
    for (auto& c : l.colour)
        c.resize(size_t(kTiles) * kTile);
    l.alpha.resize(size_t(kTiles) * kTile);
    for (int t = 0; t < kTiles; ++t)
        for (int p = 0; p < kTile; ++p) {
            const int x = (t % kTilesX) * 64 + p % 64, y = (t / kTilesX) * 64 + p / 64;
            const size_t at = size_t(t) * kTile + size_t(p);
            for (int c = 0; c < 3; ++c)
                l.colour[c][at] = uint8_t((x * (2 + c + variant) + y * (3 + variant)) & 255);
            const unsigned v = unsigned((x * (15 + variant) + y * (3 + variant)) & 255);
            l.alpha[at] = opaque ? uint8_t(255) : uint8_t(128 + (v >> 1));
        }
    return l;
}

using Rows = int (*)(bool, const uint8_t* const[3], const uint8_t* const[3], const uint8_t*, const uint8_t*,
                     uint8_t* const[3], float, float* const[3], int, uint8_t*) noexcept;

double Blend(Rows rows, bool luminosity, Layer& back, const Layer& layer)
{
    alignas(64) static float scratch[3][kTile];
    uint8_t deferred[kTile / 16];
    const auto start = std::chrono::steady_clock::now();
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
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Rule(const char* name, bool luminosity, int rounds, const Layer& backdrop, const Layer& layer)
{
    const Rows oldRows = &Zorpa::Document::DetailOld::YccMixRowAvx512;
    const Rows newRows = &Zorpa::Document::Detail::YccMixRowAvx512;
    std::vector<double> tOld, tNew, ratio;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        Layer a = backdrop, b = backdrop;
        double o, n;
        if (r & 1) {
            n = Blend(newRows, luminosity, b, layer);
            o = Blend(oldRows, luminosity, a, layer);
        } else {
            o = Blend(oldRows, luminosity, a, layer);
            n = Blend(newRows, luminosity, b, layer);
        }
        for (int c = 0; c < 3; ++c)
            same = same && a.colour[c] == b.colour[c];
        tOld.push_back(o);
        tNew.push_back(n);
        ratio.push_back(n / o);
    }
    std::printf("%-10s old min %6.2f med %6.2f ms   new min %6.2f med %6.2f ms   new/old %.3f%s\n", name,
                *std::min_element(tOld.begin(), tOld.end()), Median(tOld),
                *std::min_element(tNew.begin(), tNew.end()), Median(tNew), Median(ratio),
                same ? "" : "   BYTES DIFFER");
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const Layer backdrop = Make(0, true), layer = Make(7, false);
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
