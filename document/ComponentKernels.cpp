// First pass of the component blend modes (Darker Color, Lighter Color, Hue,
// Saturation, Color, Luminosity): the blended colour of every pixel, the
// colour the layer gives at full opacity over an opaque backdrop, written
// into a float scratch plane. The second pass (the component-blend
// operation) mixes it with backdrop and layer by their alphas.
//
// One driver per mode and colour model binds tile cursors of backdrop, layer
// and scratch for its channel list and walks each rectangle tile by tile;
// the kernel per sample type only differs in how samples become working
// values (8-bit x 1/255, 16-bit x 1/65535, float as is, unclamped). Every
// written value is clamped to [0, 1].
//
// Colour routines: full-range BT.601 (Y, Cb, Cr). Hue, Saturation, Color and
// Luminosity keep the backdrop's (or layer's) Y and shrink the chroma along
// its direction until R, G and B fit in [0, 1] (FitChromaToGamut), so no
// channel is clipped on its own.
#include "document/BlendFunctions.h"
#include "document/ComponentKernelsSimd.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/ComponentBlend.h"
#include "datastorage/kernels/Processing.h"

#include <QPoint>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Zorpa::Document {

using DataStorage::PixelPlane;
using DataStorage::RectList;

void RgbToYCbCr(float r, float g, float b, float& y, float& cb, float& cr)
{
    y = 0.299f * r + 0.587f * g + 0.114f * b;
    cb = -0.16874f * r - 0.33126f * g + 0.5f * b;
    cr = 0.5f * r - 0.41869f * g - 0.08131f * b;
}

void FitChromaToGamut(float y, float& cb, float& cr, float m)
{
    // Six tests in a fixed order; each scales (cb, cr) by one factor so the
    // offending channel lands on its limit. Later tests see the shrunk chroma.
    float g = y - 0.34414f * cb - 0.71414f * cr;
    if (g < 0.0f) {
        const float s = y / (0.71414f * cr + 0.34414f * cb);
        cb *= s;
        cr *= s;
    }
    g = y - 0.34414f * cb - 0.71414f * cr;
    if (g > m) {
        const float s = (y - m) / (0.71414f * cr + 0.34414f * cb);
        cb *= s;
        cr *= s;
    }
    if (cb < -y / 1.772f) {
        const float s = -y / (1.772f * cb);
        cb *= s;
        cr *= s;
    }
    if (cb > (m - y) / 1.772f) {
        const float s = (m - y) / (1.772f * cb);
        cb *= s;
        cr *= s;
    }
    if (cr < -y / 1.402f) {
        const float s = -y / (1.402f * cr);
        cb *= s;
        cr *= s;
    }
    if (cr > (m - y) / 1.402f) {
        const float s = (m - y) / (1.402f * cr);
        cb *= s;
        cr *= s;
    }
}

namespace {

float Clamp01(float v)
{
    if (v > 1.0f)
        return 1.0f;
    if (v < 0.0f)
        return 0.0f;
    return v;
}

template <class T>
float ToUnit(T v);
template <>
float ToUnit<uint8_t>(uint8_t v)
{
    return float(v) * (1.0f / 255.0f);
}
template <>
float ToUnit<uint16_t>(uint16_t v)
{
    return float(v) * (1.0f / 65535.0f);
}
template <>
float ToUnit<float>(float v)
{
    return v;
}

// One pixel: in[k] / layer[k] are the working values of the k-th channel of
// the list; out[k] receives the value to store (clamped by the caller).
using PixelRule = void (*)(const float* a, const float* b, float* out);

void YccBack(float y, float cb, float cr, float& r, float& g, float& bl)
{
    r = 1.402f * cr + y;
    g = y - 0.34414f * cb - 0.71414f * cr;
    bl = 1.772f * cb + y;
}

// ---- RGB-like rules (CMYK reads 1 - ink and writes 1 - value) ----------

enum class YccMode { Color, Luminosity, Hue, Saturation };

template <YccMode M>
void YccRule(const float* a, const float* b, float* out)
{
    float ya, cba, cra, yb, cbb, crb;
    RgbToYCbCr(a[0], a[1], a[2], ya, cba, cra);
    RgbToYCbCr(b[0], b[1], b[2], yb, cbb, crb);
    float y, cb, cr;
    if (M == YccMode::Color) {
        y = ya, cb = cbb, cr = crb;
    } else if (M == YccMode::Luminosity) {
        y = yb, cb = cba, cr = cra;
    } else if (M == YccMode::Hue) {
        y = ya;
        const float ca = std::sqrt(cba * cba + cra * cra);
        const float cbL = std::sqrt(cbb * cbb + crb * crb);
        if (cbL > 0.0001f) {
            const float t = std::atan2(crb, cbb);
            cb = ca * std::cos(t), cr = ca * std::sin(t);
        } else {
            cb = cbb, cr = crb;
        }
    } else {
        y = ya;
        const float ca = std::sqrt(cba * cba + cra * cra);
        const float cbL = std::sqrt(cbb * cbb + crb * crb);
        if (ca > 0.0001f) {
            const float t = std::atan2(cra, cba);
            cb = cbL * std::cos(t), cr = cbL * std::sin(t);
        } else {
            cb = cba, cr = cra;
        }
    }
    FitChromaToGamut(y, cb, cr, 1.0f);
    YccBack(y, cb, cr, out[0], out[1], out[2]);
}

template <bool Darker>
void PickRgb(const float* a, const float* b, float* out)
{
    const float la = 0.299f * a[0] + 0.587f * a[1] + 0.114f * a[2];
    const float lb = 0.299f * b[0] + 0.587f * b[1] + 0.114f * b[2];
    const bool takeLayer = Darker ? (lb <= la) : (la <= lb);
    const float* p = takeLayer ? b : a;
    out[0] = p[0], out[1] = p[1], out[2] = p[2];
}

// CMYK pick: values arrive as 1 - ink for all four channels.
template <bool Darker>
void PickCmyk(const float* a, const float* b, float* out)
{
    const float la = (0.299f * a[0] + 0.587f * a[1] + 0.114f * a[2]) * a[3];
    const float lb = (0.299f * b[0] + 0.587f * b[1] + 0.114f * b[2]) * b[3];
    const bool takeLayer = Darker ? (lb <= la) : (la <= lb);
    const float* p = takeLayer ? b : a;
    out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
}

template <bool Darker>
void PickLab(const float* a, const float* b, float* out)
{
    const bool takeLayer = Darker ? (b[0] <= a[0]) : (a[0] <= b[0]);
    const float* p = takeLayer ? b : a;
    out[0] = p[0], out[1] = p[1], out[2] = p[2];
}

// Lab Hue / Saturation in L*, a*, b* (thresholds 0.9 and 0.8).
template <bool IsHue>
void LabRule(const float* a, const float* b, float* out)
{
    const float La = 100.0f * a[0], aa = 240.0f * a[1] - 120.0f, ba = 240.0f * a[2] - 120.0f;
    const float ab = 240.0f * b[1] - 120.0f, bb = 240.0f * b[2] - 120.0f;
    const float ca = std::sqrt(aa * aa + ba * ba);
    const float cb = std::sqrt(ab * ab + bb * bb);
    float ao, bo;
    if (IsHue) {
        if (cb >= 0.9f) {
            const float t = std::atan2(bb, ab);
            ao = ca * std::cos(t), bo = ca * std::sin(t);
        } else {
            ao = ab, bo = bb;
        }
    } else {
        if (ca >= 0.8f) {
            const float t = std::atan2(ba, aa);
            ao = cb * std::cos(t), bo = cb * std::sin(t);
        } else {
            ao = aa, bo = ba;
        }
    }
    out[0] = La / 100.0f;
    out[1] = (ao + 120.0f) / 240.0f;
    out[2] = (bo + 120.0f) / 240.0f;
}

struct DriverRow
{
    int32_t mode;
    ComponentModel model;
    int ids[4];
    int count;
    bool inkInput; // CMYK: working values are 1 - sample
    PixelRule rule;
};

const DriverRow kRows[] = {
    {53, ComponentModel::CMYK, {5, 6, 7, 0}, 3, true, &YccRule<YccMode::Color>},
    {53, ComponentModel::RGB, {2, 3, 4, 0}, 3, false, &YccRule<YccMode::Color>},
    {14, ComponentModel::CMYK, {5, 6, 7, 8}, 4, true, &PickCmyk<true>},
    {14, ComponentModel::Lab, {9, 10, 11, 0}, 3, false, &PickLab<true>},
    {14, ComponentModel::RGB, {2, 3, 4, 0}, 3, false, &PickRgb<true>},
    {51, ComponentModel::CMYK, {5, 6, 7, 0}, 3, true, &YccRule<YccMode::Hue>},
    {51, ComponentModel::Lab, {9, 10, 11, 0}, 3, false, &LabRule<true>},
    {51, ComponentModel::RGB, {2, 3, 4, 0}, 3, false, &YccRule<YccMode::Hue>},
    {24, ComponentModel::CMYK, {5, 6, 7, 8}, 4, true, &PickCmyk<false>},
    {24, ComponentModel::Lab, {9, 10, 11, 0}, 3, false, &PickLab<false>},
    {24, ComponentModel::RGB, {2, 3, 4, 0}, 3, false, &PickRgb<false>},
    {54, ComponentModel::CMYK, {5, 6, 7, 0}, 3, true, &YccRule<YccMode::Luminosity>},
    {54, ComponentModel::RGB, {2, 3, 4, 0}, 3, false, &YccRule<YccMode::Luminosity>},
    {52, ComponentModel::CMYK, {5, 6, 7, 0}, 3, true, &YccRule<YccMode::Saturation>},
    {52, ComponentModel::Lab, {9, 10, 11, 0}, 3, false, &LabRule<false>},
    {52, ComponentModel::RGB, {2, 3, 4, 0}, 3, false, &YccRule<YccMode::Saturation>},
};

// Pixels [i, i + n) of a row by the vector rows, n a multiple of 4: sixteen
// a step where avx512, then eight where avx2, then four (SSE4.1).
template <class T>
void YccRowVector(bool luminosity, bool avx2, bool avx512, const T* const b[3], const T* const l[3], float* const w[3],
                  int i, int n)
{
    const int widest = avx512 ? n & ~15 : 0;
    const int wide = avx2 ? n & ~7 : 0;
    if (widest > 0)
        Detail::YccRowAvx512<T>(luminosity, b, l, w, i, widest);
    if (wide > widest)
        Detail::YccRowAvx2<T>(luminosity, b, l, w, i + widest, wide - widest);
    if (n > wide)
        Detail::YccRowSse41<T>(luminosity, b, l, w, i + wide, n - wide);
}

template <class T>
void RunKernel(const DriverRow& row, DataStorage::TileReader* bRd, DataStorage::TileReader* lRd,
               DataStorage::TileWriter* wr, const DataStorage::DataChannel& shape, const RectList::Rect& r)
{
    if (r.IsEmpty())
        return;
    const unsigned tx0 = unsigned(r.x1) / 64, ty0 = unsigned(r.y1) / 64;
    const unsigned tx1 = (unsigned(r.x2) + 63) / 64, ty1 = (unsigned(r.y2) + 63) / 64;
    const unsigned tilesX = unsigned(shape.tilesX()), tilesY = unsigned(shape.tileGrid().height());
    float a[4], b[4], o[4];
    // The RGB Color and Luminosity rules have vector rows, sixteen pixels a
    // step on AVX-512, eight on AVX2 and four on SSE4.1.
    const bool luminosity = row.rule == &YccRule<YccMode::Luminosity>;
    const bool simd =
        !row.inkInput && row.count == 3 &&
        (luminosity || row.rule == &YccRule<YccMode::Color>)&&DataStorage::GetSimdLevel() >= DataStorage::kSimdSse41;
    const bool avx2 = simd && DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx2;
    const bool avx512 = simd && DataStorage::GetSimdLevel() >= DataStorage::kSimdAvx512;
    for (unsigned ty = ty0; ty < ty1 && ty < tilesY; ++ty) {
        for (unsigned tx = tx0; tx < tx1 && tx < tilesX; ++tx) {
            const int cx0 = std::max(int(tx * 64), r.x1), cx1 = std::min(int(tx * 64 + 64), r.x2);
            const int cy0 = std::max(int(ty * 64), r.y1), cy1 = std::min(int(ty * 64 + 64), r.y2);
            if (cx0 >= cx1 || cy0 >= cy1)
                continue;
            const QPoint t{int(tx), int(ty)};
            // A cell of the whole tile writes every element: the scratch
            // tile (blank and shared between calls) is not copied first.
            const bool whole = cx1 - cx0 == 64 && cy1 - cy0 == 64;
            const T* bp[4];
            const T* lp[4];
            float* wp[4];
            for (int k = 0; k < row.count; ++k) {
                bRd[k].MoveTo(t);
                lRd[k].MoveTo(t);
                if (whole)
                    wr[k].MoveToOverwrite(t);
                else
                    wr[k].MoveTo(t);
                bp[k] = reinterpret_cast<const T*>(bRd[k].Data());
                lp[k] = reinterpret_cast<const T*>(lRd[k].Data());
                wp[k] = reinterpret_cast<float*>(wr[k].Data());
            }
            for (int y = cy0; y < cy1; ++y) {
                const int base = (y & 63) * 64;
                int x = cx0;
                if (simd) {
                    const int n = (cx1 - cx0) & ~3;
                    YccRowVector<T>(luminosity, avx2, avx512, bp, lp, wp, base + (cx0 & 63), n);
                    x += n;
                }
                for (; x < cx1; ++x) {
                    const int i = base + (x & 63);
                    for (int k = 0; k < row.count; ++k) {
                        a[k] = ToUnit<T>(bp[k][i]);
                        b[k] = ToUnit<T>(lp[k][i]);
                        if (row.inkInput) {
                            a[k] = 1.0f - a[k];
                            b[k] = 1.0f - b[k];
                        }
                    }
                    row.rule(a, b, o);
                    if (row.inkInput) {
                        for (int k = 0; k < row.count; ++k)
                            wp[k][i] = Clamp01(1.0f - Clamp01(o[k]));
                    } else {
                        for (int k = 0; k < row.count; ++k)
                            wp[k][i] = Clamp01(o[k]);
                    }
                }
            }
        }
    }
}

// Color and Luminosity over RGB planes of one sample type T in one walk:
// the operation has the four sources of the compositing step (backdrop
// colour and alpha, layer colour and alpha) and, for each piece of the
// three colour channels, first writes the blended colour of the first pass
// into a piece-sized float buffer on the stack (the rows of RunKernel: the
// same row kernels, the scalar rule for the rest), then hands it to the
// compositing operation as its fifth source. Each channel so stores the bits
// of the two passes through the scratch plane, without the plane.
//
// Only the grouped walk can run it: a single channel has no colour to give.
// The driver asks ClassifyUniform per channel, and its answers depend only
// on the shared alphas and the opacity, so the three channels of a piece
// are settled alike or computed together (never one channel alone).
template <class T>
class OnePassYcc final : public DataStorage::BaseDataProcessing
{
public:
    OnePassYcc(bool luminosity, DataStorage::ProcessingPtr composite) noexcept
        : BaseDataProcessing(1.0f), m_luminosity(luminosity), m_composite(std::move(composite))
    {}

    void SetOpacity(float value) override
    {
        opacity = value;
        m_mixOpacity = value != value ? 0.0f : DataStorage::ClampOpacity(value);
        m_composite->SetOpacity(value);
    }
    int GetArgType(int i) const override { return i <= 4 ? m_composite->GetArgType(i) : 0; }
    bool IsNoOp() const override { return m_composite->IsNoOp(); }

    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;
    // The compositing step's verdicts without a uniform blended colour:
    // "keep the backdrop" (opacity 0, both alphas 0) or compute.
    int ClassifyUniform(const void* ux1, const void* ua1, const void* ux2, const void* ua2) override
    {
        const int v = m_composite->ClassifyUniform(ux1, ua1, ux2, ua2, nullptr);
        return v == 1 ? 1 : DataStorage::kClassifyCompute;
    }

    bool ProcessTileChannels(void* const* dst, const void* const* x1, const void* a1, const void* const* x2,
                             const void* a2, const void* const* fifth, int count, DataStorage::PieceSize size,
                             int tileNumber) override
    {
        if (fifth || count != 3 || size.width <= 0 || size.rows <= 0 ||
            size_t(size.rows - 1) * 64 + size_t(size.width) > 4096)
            return false;
        alignas(64) float colour[3][4096];
        const T* b[3] = {static_cast<const T*>(x1[0]), static_cast<const T*>(x1[1]), static_cast<const T*>(x1[2])};
        const T* l[3] = {static_cast<const T*>(x2[0]), static_cast<const T*>(x2[1]), static_cast<const T*>(x2[2])};
        float* w[3] = {colour[0], colour[1], colour[2]};
        const int level = DataStorage::GetSimdLevel();
        if constexpr (std::is_same<T, uint8_t>::value) {
            if (level >= DataStorage::kSimdAvx512 && (size.width & 15) == 0) {
                BothPasses8(dst, b, l, static_cast<const T*>(a1), static_cast<const T*>(a2), w, size, tileNumber);
                return true;
            }
        }
        const bool simd = level >= DataStorage::kSimdSse41;
        const PixelRule rule = m_luminosity ? &YccRule<YccMode::Luminosity> : &YccRule<YccMode::Color>;
        float pa[3], pb[3], po[3];
        for (int r = 0; r < size.rows; ++r) {
            const int base = r * 64;
            int x = 0;
            if (simd) {
                const int n = size.width & ~3;
                YccRowVector<T>(m_luminosity, level >= DataStorage::kSimdAvx2, level >= DataStorage::kSimdAvx512, b, l,
                                w, base, n);
                x = n;
            }
            for (; x < size.width; ++x) {
                const int i = base + x;
                for (int k = 0; k < 3; ++k) {
                    pa[k] = ToUnit<T>(b[k][i]);
                    pb[k] = ToUnit<T>(l[k][i]);
                }
                rule(pa, pb, po);
                for (int k = 0; k < 3; ++k)
                    w[k][i] = Clamp01(po[k]);
            }
        }
        const void* bv[3] = {colour[0], colour[1], colour[2]};
        if (!m_composite->ProcessTileChannels(dst, x1, a1, x2, a2, bv, 3, size, tileNumber)) {
            for (int k = 0; k < 3; ++k)
                m_composite->ProcessTile(dst[k], x1[k], a1, x2[k], a2, bv[k], size, tileNumber);
        }
        return true;
    }

private:
    // 8-bit rows of whole vector steps on AVX-512: the steps over an opaque
    // backdrop take both passes in registers (YccMixRowAvx512); the others
    // leave their colour in w and go through the compositing operation, run
    // by run, as before. The same bytes either way.
    void BothPasses8(void* const* dst, const uint8_t* const b[3], const uint8_t* const l[3], const uint8_t* a1,
                     const uint8_t* a2, float* const w[3], DataStorage::PieceSize size, int tileNumber)
    {
        uint8_t deferred[4096 / 16];
        const int steps = size.width / 16;
        for (int r = 0; r < size.rows; ++r) {
            const size_t base = size_t(r) * 64;
            const uint8_t* rb[3] = {b[0] + base, b[1] + base, b[2] + base};
            const uint8_t* rl[3] = {l[0] + base, l[1] + base, l[2] + base};
            uint8_t* rd[3] = {static_cast<uint8_t*>(dst[0]) + base, static_cast<uint8_t*>(dst[1]) + base,
                              static_cast<uint8_t*>(dst[2]) + base};
            float* rw[3] = {w[0] + base, w[1] + base, w[2] + base};
            if (Detail::YccMixRowAvx512(m_luminosity, rb, rl, a1 + base, a2 + base, rd, m_mixOpacity, rw, size.width,
                                        deferred) == 0)
                continue;
            for (int s = 0; s < steps;) {
                if (!deferred[s]) {
                    ++s;
                    continue;
                }
                int e = s + 1;
                while (e < steps && deferred[e])
                    ++e;
                const size_t at = base + size_t(s) * 16;
                void* pd[3] = {static_cast<uint8_t*>(dst[0]) + at, static_cast<uint8_t*>(dst[1]) + at,
                               static_cast<uint8_t*>(dst[2]) + at};
                const void* pb[3] = {b[0] + at, b[1] + at, b[2] + at};
                const void* pl[3] = {l[0] + at, l[1] + at, l[2] + at};
                const void* pw[3] = {w[0] + at, w[1] + at, w[2] + at};
                const DataStorage::PieceSize run{(e - s) * 16, 1};
                if (!m_composite->ProcessTileChannels(pd, pb, a1 + at, pl, a2 + at, pw, 3, run, tileNumber)) {
                    for (int k = 0; k < 3; ++k)
                        m_composite->ProcessTile(pd[k], pb[k], a1 + at, pl[k], a2 + at, pw[k], run, tileNumber);
                }
                s = e;
            }
        }
    }

    bool m_luminosity;
    // The compositing operation's own limit of the opacity.
    float m_mixOpacity = 1.0f;
    DataStorage::ProcessingPtr m_composite;
};

} // namespace

DataStorage::ProcessingPtr MakeComponentOnePass(int32_t mode, int type, float opacity)
{
    if ((mode != 53 && mode != 54) || (type != -1 && type != -2 && type != -3))
        return DataStorage::ProcessingPtr();
    DataStorage::ProcessingPtr composite = DataStorage::MakeBlendProcessing(type, type, type, type, type, -3);
    if (!composite)
        return composite;
    DataStorage::ProcessingPtr op;
    const bool luminosity = mode == 54;
    switch (type) {
    case -1: op = DataStorage::ProcessingPtr(new OnePassYcc<uint8_t>(luminosity, composite)); break;
    case -2: op = DataStorage::ProcessingPtr(new OnePassYcc<uint16_t>(luminosity, composite)); break;
    default: op = DataStorage::ProcessingPtr(new OnePassYcc<float>(luminosity, composite)); break;
    }
    op->SetOpacity(opacity);
    return op;
}

bool ComponentTileDriver(int32_t mode, ComponentModel model, int sampleType, const RectList& rects,
                         const PixelPlane& backdrop, const PixelPlane& layer, PixelPlane& scratch)
{
    const DriverRow* row = nullptr;
    for (const DriverRow& r : kRows) {
        if (r.mode == mode && r.model == model)
            row = &r;
    }
    if (!row || (sampleType != -1 && sampleType != -2 && sampleType != -3))
        return false;
    DataStorage::TileReader bRd[4], lRd[4];
    DataStorage::TileWriter wr[4];
    const DataStorage::DataChannel* shape = nullptr;
    for (int k = 0; k < row->count; ++k) {
        const int id = row->ids[k];
        const DataStorage::DataChannel* bc = backdrop.GetChannel(id);
        const DataStorage::DataChannel* lc = layer.GetChannel(id);
        DataStorage::DataChannel* sc = scratch.GetChannelForWrite(id);
        // A plane without a channel of the list, or a layer of another type
        // or grid, is not blended here (no caller does this).
        if (!bc || !lc || !sc || bc->type() != sampleType || lc->type() != sampleType || sc->type() != -3 ||
            lc->size() != bc->size() || sc->size() != bc->size())
            return false;
        bRd[k].SetChannel(bc);
        lRd[k].SetChannel(lc);
        wr[k].SetChannel(sc);
        shape = bc;
    }
    for (const RectList::Rect& r : rects) {
        RectList::Rect c = r;
        c.Intersect(shape->bounds());
        if (c.IsEmpty())
            continue;
        switch (sampleType) {
        case -1: RunKernel<uint8_t>(*row, bRd, lRd, wr, *shape, c); break;
        case -2: RunKernel<uint16_t>(*row, bRd, lRd, wr, *shape, c); break;
        default: RunKernel<float>(*row, bRd, lRd, wr, *shape, c); break;
        }
    }
    return true;
}

} // namespace Zorpa::Document
