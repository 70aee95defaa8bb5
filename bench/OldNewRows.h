// Shared by the scripts that time an older commit's row kernels against the
// working tree's in one process (bench/datastorage/blend_rows_old_new.sh,
// bench/document/color_rows_old_new.sh): the 2048 x 2048 layers, made tile
// by tile as bench/document/compose_bench.cpp makes its layers (colours of
// gradients, a layer alpha from 128 up), and the alternated rounds with
// their printout. Header only, standard library only: the scripts compile
// it with g++ beside the two versions of the rows.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace OldNewRows {

constexpr int kSide = 2048, kTilesX = kSide / 64, kTiles = kTilesX * kTilesX, kTile = 64 * 64;

// Three colour planes and an alpha plane, stored tile after tile.
struct Layer
{
    std::vector<uint8_t> colour[3], alpha;
};

// alphaSlope is the alpha gradient's step across a row.
inline Layer Make(int variant, bool opaque, int alphaSlope)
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
            const unsigned v = unsigned((x * (alphaSlope + variant) + y * (3 + variant)) & 255);
            l.alpha[at] = opaque ? uint8_t(255) : uint8_t(128 + (v >> 1));
        }
    return l;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds of one call of f.
template <class Fn>
double Timed(Fn&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Each round blends the layer into a fresh copy of the backdrop with both
// versions, one after the other, the order changing every round; prints the
// minimum and median milliseconds of each, the median per-round ratio
// new / old, and whether the two stored different colour bytes.
// blendOld and blendNew are called as blend(Layer& backdrop, const Layer& layer).
template <class BlendOld, class BlendNew>
void Alternate(const char* name, int rounds, const Layer& backdrop, const Layer& layer, BlendOld blendOld,
               BlendNew blendNew)
{
    std::vector<double> tOld, tNew, ratio;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        Layer a = backdrop, b = backdrop;
        double o, n;
        if (r & 1) {
            n = Timed([&] { blendNew(b, layer); });
            o = Timed([&] { blendOld(a, layer); });
        } else {
            o = Timed([&] { blendOld(a, layer); });
            n = Timed([&] { blendNew(b, layer); });
        }
        for (int c = 0; c < 3; ++c)
            same = same && a.colour[c] == b.colour[c];
        tOld.push_back(o);
        tNew.push_back(n);
        ratio.push_back(n / o);
    }
    std::printf("%-10s old min %6.2f med %6.2f ms   new min %6.2f med %6.2f ms   new/old %.3f%s\n", name,
                *std::min_element(tOld.begin(), tOld.end()), Median(tOld), *std::min_element(tNew.begin(), tNew.end()),
                Median(tNew), Median(ratio), same ? "" : "   BYTES DIFFER");
}

} // namespace OldNewRows
