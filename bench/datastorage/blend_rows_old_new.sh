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
#include "datastorage/kernels/BlendRows_avx512.h"
#include "old_rows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Zorpa::DataStorage;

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
            const unsigned v = unsigned((x * (13 + variant) + y * (3 + variant)) & 255);
            l.alpha[at] = opaque ? uint8_t(255) : uint8_t(128 + (v >> 1));
        }
    return l;
}

using Rows = void (*)(int, int, float, void* const*, const void* const*, const void*, const void* const*,
                      const void*);

double Blend(Rows rows, Layer& back, const Layer& layer)
{
    const auto start = std::chrono::steady_clock::now();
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
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Fn>
void Mode(const char* name, int rounds, const Layer& backdrop, const Layer& layer)
{
    const Rows oldRows = &SimdOld::BlendIntegerRowsAvx512<Fn, uint8_t, 3, false>;
    const Rows newRows = &Simd::BlendIntegerRowsAvx512<Fn, uint8_t, 3, false>;
    std::vector<double> tOld, tNew, ratio;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        Layer a = backdrop, b = backdrop;
        double o, n;
        if (r & 1) {
            n = Blend(newRows, b, layer);
            o = Blend(oldRows, a, layer);
        } else {
            o = Blend(oldRows, a, layer);
            n = Blend(newRows, b, layer);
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
    const Layer backdrop = Make(0, true), layer = Make(3, false);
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
