// The vignette of the Vintage effect: a 16-bit mask that is 0 over the
// untouched middle, rises smoothly (3v^2 - 2v^3) across the band between an
// inner and an outer superellipse and is 65535 outside, and the operation
// that fades an alpha channel through it.
//
// The mask is walked in 64 x 64 tiles: tiles whose four corners lie inside the
// inner shape become the shared uniform tile of 0, tiles wholly outside the
// outer shape stay at 65535, the rest are computed per pixel from tables of
// powered column and row distances. A centred vignette on an image whose sides
// both exceed 128 pixels is computed for the top-left quadrant and mirrored.
#pragma once

#include "datastorage/DataChannel.h"
#include "datastorage/Rect.h"
#include "datastorage/kernels/Processing.h"

#include <cstdint>
#include <functional>

namespace Zorpa::Effects {

// The settings a vignette is built from (integer parameters as on the page).
struct VintageSettings
{
    int size = 50;    // S, 1..100
    int rndss = 0;    // R, -100..100: squarer (< 0) or rounder (> 0)
    int feather = 35; // F, 0..100
    int shiftX = 0;   // sx = round(x * 100): centre offset, right positive
    int shiftY = 0;   // sy = round(y * 100): up positive
};

// The shape derived from the settings for a W x H image (single precision).
struct VintageShape
{
    float cx = 0, cy = 0;   // centre
    float p = 2;            // exponent
    float rx = 0, ry = 0;   // radii
    float rxi = 0, ryi = 0; // inner radii
    float rxo = 0, ryo = 0; // outer radii

    static VintageShape Make(const VintageSettings& s, int W, int H);
};

// Progress hooks of a mask computation: begin a stage, set its total, count
// steps; cancelled() is asked between rows of tiles.
struct VintageProgress
{
    std::function<void(double)> beginStage;
    std::function<void(int)> setTotal;
    std::function<void(int)> stepBy;
    std::function<bool()> cancelled;
};

// Computes the mask over rect of M, which must hold 65535 there already
// (tiles wholly outside the outer shape are not touched; tiles of M that lie
// wholly inside rect and the inner shape become shared uniform tiles of 0). Tiles run on
// the job pool, one job per tile. False when cancelled.
bool ComputeVintageMaskRect(Zorpa::DataStorage::DataChannel& M, const Zorpa::Detail::RectT<int>& rect,
                            const VintageShape& shape, const VintageProgress* progress);

// The whole vignette into M (16-bit, the image's size): fills it with 65535,
// then computes it directly or, when allowMirror and the vignette is centred
// on an image with both sides above 128, for one quadrant mirrored twice.
// False when cancelled.
bool BuildVintageMask(Zorpa::DataStorage::DataChannel& M, const VintageSettings& settings, bool allowMirror,
                      const VintageProgress* progress);

// Whether BuildVintageMask lays the mask by mirroring one quadrant.
bool VintageMaskMirrors(const VintageSettings& settings, int W, int H, bool allowMirror);
// The mirroring BuildVintageMask in parts: the quadrant alone into M (the
// image's size; the rest of M stays 65535, uniform tiles, so only a quarter
// of the mask is held), then any run of rows of the whole mask into rows
// (W wide, starting at picture row y0), the same values the two mirrored
// copies give. False when cancelled.
bool BuildVintageMaskQuadrant(Zorpa::DataStorage::DataChannel& M, const VintageSettings& settings,
                              const VintageProgress* progress);
void VintageMaskRows(const Zorpa::DataStorage::DataChannel& quadrant, Zorpa::DataStorage::DataChannel& rows, int y0);

// The opacity byte of the transparent vignette: round(A / 100 * 255).
int VintageOpacityByte(int amount);

// Destination and source of type T (the alpha channel), mask of type M
// (16-bit): w = 65535 - (o * m) div 255, result (w * s) div 65535 for integer
// samples and w * s / 65535.0 for float samples.
template <typename T, typename M>
class DataProcessing_invert_mul : public Zorpa::DataStorage::BaseDataProcessing
{
public:
    explicit DataProcessing_invert_mul(int opacityByte) noexcept
        : m_o(uint32_t(opacityByte < 0     ? 0
                       : opacityByte > 255 ? 255
                                           : opacityByte))
    {}

    int GetArgType(int i) const override
    {
        if (i == 0 || i == 1)
            return Zorpa::DataStorage::SampleTraits<T>::kType;
        return i == 2 ? Zorpa::DataStorage::SampleTraits<M>::kType : 0;
    }
    bool IsNoOp() const override { return false; }

    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    int ClassifyUniform(const void* u1, const void* u2) override
    {
        if (u1 && *static_cast<const T*>(u1) == T(0))
            return 1;
        if (u2 && *static_cast<const M*>(u2) == M(0))
            return 1;
        if (u2 && *static_cast<const M*>(u2) == M(65535) && m_o == 255)
            return Zorpa::DataStorage::kClassifyOneValue;
        if (u1 && u2)
            return Zorpa::DataStorage::kClassifyOneValue;
        return Zorpa::DataStorage::kClassifyCompute;
    }

    void ProcessTile(void* dst, const void* s1, const void* s2, Zorpa::DataStorage::PieceSize size, int) override
    {
        T* d = static_cast<T*>(dst);
        const T* s = static_cast<const T*>(s1);
        const M* m = static_cast<const M*>(s2);
        for (int y = 0; y < size.rows; ++y) {
            const size_t row = size_t(y) * 64u;
            for (int x = 0; x < size.width; ++x)
                d[row + size_t(x)] = Apply(s[row + size_t(x)], m[row + size_t(x)]);
        }
    }

    T Apply(T s, M m) const
    {
        const uint32_t w = 65535u - (m_o * uint32_t(m)) / 255u;
        if constexpr (std::is_floating_point_v<T>)
            return T(double(w) * double(s) / 65535.0);
        else
            return T((uint64_t(w) * uint64_t(s)) / 65535u);
    }

private:
    uint32_t m_o;
};

} // namespace Zorpa::Effects
