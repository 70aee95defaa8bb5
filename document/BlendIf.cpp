// Blend-If kernels: one processing object per pass, run by the tile drivers
// with the weight channel as destination and first source and the value
// channels of the colour model as further sources.
#include "document/BlendIf.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/RectList.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"

#include <cmath>

namespace Zorpa::Document {

using DataStorage::BaseDataProcessing;
using DataStorage::DataChannel;
using DataStorage::kColorChannelsMask;
using DataStorage::kColorsCMYK;
using DataStorage::kColorsGray;
using DataStorage::kColorsLab;
using DataStorage::kColorsRGB;
using DataStorage::PieceSize;
using DataStorage::PixelPlane;
using DataStorage::ProcessingSource;
using DataStorage::ProcessingTarget;
using DataStorage::RectList;

namespace {

// Thresholds in the sample type.
template <class T>
struct Thresholds
{
    // The weight is 0 below minBeg and above maxEnd, rises from minBeg to minEnd, is kept in full
    // up to maxBeg and falls from maxBeg to maxEnd. A pair with equal ends is a hard step without
    // a ramp.
    T minBeg, minEnd, maxBeg, maxEnd;
};

template <class T>
Thresholds<T> Convert(const BlendIfRange& r);
template <>
Thresholds<uint8_t> Convert<uint8_t>(const BlendIfRange& r)
{
    // Brace initialisation rejects narrowing, so this compiles only while the range fields fit a
    // byte; widening them needs a conversion here.
    return {r.minBeg, r.minEnd, r.maxBeg, r.maxEnd};
}
template <>
Thresholds<uint16_t> Convert<uint16_t>(const BlendIfRange& r)
{
    // 257 is 65535 / 255, so byte 255 lands exactly on 65535 and byte 128 on 32896.
    return {uint16_t(r.minBeg * 257u), uint16_t(r.minEnd * 257u), uint16_t(r.maxBeg * 257u), uint16_t(r.maxEnd * 257u)};
}
template <>
Thresholds<float> Convert<float>(const BlendIfRange& r)
{
    const float k = 1.0f / 255.0f;
    return {float(r.minBeg) * k, float(r.minEnd) * k, float(r.maxBeg) * k, float(r.maxEnd) * k};
}

template <class T>
T Factor(const Thresholds<T>& t, T v, T w);

// Shared by both integer depths. The intermediate products fit 32 bits even at 16-bit depth: 65535
// * 65535 + 32767 is 4294868992, just under 2^32. A deeper integer type would need wider
// arithmetic.
template <class T, uint32_t Max>
T IntFactor(const Thresholds<T>& t, uint32_t v, uint32_t w)
{
    // Testing the outer limits first keeps the unsigned subtractions below from wrapping. Both
    // limits are inclusive, so a value equal to minBeg or maxEnd gets past this test.
    if (v < t.minBeg || v > t.maxEnd)
        return 0;
    // Equal ends skip the ramp, which also avoids dividing by zero. The lower ramp returns before
    // the upper one is looked at, so where the two overlap only the lower one counts.
    if (t.minBeg != t.minEnd && v <= t.minEnd) {
        // The ramp position is truncated, then its product with the weight is rounded. With a ramp
        // from 50 to 100, value 75 gives 25 * 255 / 50 = 127; weight 128 then becomes (127 * 128 +
        // 127) / 255 = 64. At minEnd the position equals Max and the weight comes back unchanged.
        const uint32_t r = ((v - t.minBeg) * Max) / uint32_t(t.minEnd - t.minBeg);
        return T((r * w + Max / 2) / Max);
    }
    if (t.maxBeg != t.maxEnd && v >= t.maxBeg) {
        // Falling ramp, mirrored by Max - r. From 200 to 240, value 210 gives r = 10 * 255 / 40 =
        // 63, so a weight of 255 drops to 192. At maxBeg the full weight remains, at maxEnd
        // nothing does.
        const uint32_t r = ((v - t.maxBeg) * Max) / uint32_t(t.maxEnd - t.maxBeg);
        return T(((Max - r) * w + Max / 2) / Max);
    }
    return T(w);
}

template <>
uint8_t Factor<uint8_t>(const Thresholds<uint8_t>& t, uint8_t v, uint8_t w)
{
    return IntFactor<uint8_t, 255u>(t, v, w);
}
template <>
uint16_t Factor<uint16_t>(const Thresholds<uint16_t>& t, uint16_t v, uint16_t w)
{
    return IntFactor<uint16_t, 65535u>(t, v, w);
}
template <>
float Factor<float>(const Thresholds<float>& t, float v, float w)
{
    // Same branches in the same order as IntFactor, but with no rounding step.
    if (v < t.minBeg || v > t.maxEnd)
        return 0.0f;
    // NaN ends make the ramp tests true, as "not equal" does.
    if (!(t.minBeg == t.minEnd) && !(v > t.minEnd))
        return w * ((v - t.minBeg) / (t.minEnd - t.minBeg));
    if (!(t.maxBeg == t.maxEnd) && !(v < t.maxBeg))
        return (1.0f - (v - t.maxBeg) / (t.maxEnd - t.maxBeg)) * w;
    return w;
}

// Pixel values per model.
template <class T>
struct Value
{
    static T Gray(T v) { return v; }
};

// The coefficients add up to 1000, so a neutral pixel keeps its value exactly, while other results
// are truncated: pure red 255 gives 76245 / 1000 = 76.
uint8_t RgbValue(uint8_t r, uint8_t g, uint8_t b) { return uint8_t((299u * r + 587u * g + 114u * b) / 1000u); }
uint16_t RgbValue(uint16_t r, uint16_t g, uint16_t b) { return uint16_t((299u * r + 587u * g + 114u * b) / 1000u); }
float RgbValue(float r, float g, float b) { return ((587.0f * g + 299.0f * r) + 114.0f * b) / 1000.0f; }
uint8_t CmykValue(uint8_t c, uint8_t m, uint8_t y, uint8_t k)
{
    // 255000 is 255 times the coefficient sum, so the unsigned difference reaches 0 at full cyan,
    // magenta and yellow but cannot go below it. Larger samples mean more ink and a darker value.
    const uint32_t l = (255000u - 299u * c - 587u * m - 114u * y) / 1000u;
    // Black scales the light left by the other inks. Full cyan alone leaves 178; with black at 128
    // this becomes 178 * 127 / 255 = 88.
    return uint8_t(l * (255u - k) / 255u);
}
uint16_t CmykValue(uint16_t c, uint16_t m, uint16_t y, uint16_t k)
{
    const uint32_t l = (65535000u - 299u * c - 587u * m - 114u * y) / 1000u;
    return uint16_t(uint64_t(l) * (65535u - k) / 65535u);
}
float CmykValue(float c, float m, float y, float k)
{
    return ((587.0f * (1.0f - m) + 299.0f * (1.0f - c)) + 114.0f * (1.0f - y)) / 1000.0f * (1.0f - k);
}

template <class T>
bool IsZero(T v)
{
    return v == T(0);
}

// Model: 1 gray/L (one value channel), 3 RGB, 4 CMYK.
template <class T, int Channels>
class DP_BlendIfT : public BaseDataProcessing
{
public:
    explicit DP_BlendIfT(const BlendIfRange& r) : BaseDataProcessing(1.0f), m_t(Convert<T>(r)) {}

    // Destination, weight and value channels must all hold T, which makes Channels + 2 arguments:
    // for RGB, indices 0 to 4 answer T's type and higher ones 0.
    int GetArgType(int i) const override { return i <= Channels + 1 ? DataStorage::SampleTraits<T>::kType : 0; }
    using BaseDataProcessing::ClassifyUniform;
    using BaseDataProcessing::ProcessTile;

    // Shared by the overloads below. A null pointer stands for a source that is not one uniform
    // value over the piece.
    int Classify(const void* w, bool allValuesUniform)
    {
        if (!w)
            return DataStorage::kClassifyCompute;
        // Factor only ever scales the weight, so a zero weight stays zero whatever the value
        // channels hold, and they need not be uniform for this shortcut.
        if (IsZero(*static_cast<const T*>(w)))
            return 1;
        // One result can stand for the whole piece only when the weight and every value channel
        // are uniform; a single varying channel forces the per-pixel run.
        return allValuesUniform ? DataStorage::kClassifyOneValue : DataStorage::kClassifyCompute;
    }
    int ClassifyUniform(const void* u1, const void* u2) override { return Classify(u1, u2 != nullptr); }
    int ClassifyUniform(const void* u1, const void* u2, const void* u3, const void* u4) override
    {
        return Classify(u1, u2 && u3 && u4);
    }
    int ClassifyUniform(const void* u1, const void* u2, const void* u3, const void* u4, const void* u5) override
    {
        return Classify(u1, u2 && u3 && u4 && u5);
    }

    // The driver calls the overload whose count of value channels is the
    // model's (the weight first); the others are never reached and do
    // nothing, so no model reads past the channels it was given.
    void ProcessTile(void* dst, const void* s1, const void* s2, PieceSize size, int) override
    {
        if constexpr (Channels == 1) {
            const T* v[1] = {static_cast<const T*>(s2)};
            Run(dst, s1, v, size);
        }
    }
    void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, const void* s4, PieceSize size,
                     int) override
    {
        if constexpr (Channels == 3) {
            const T* v[3] = {static_cast<const T*>(s2), static_cast<const T*>(s3), static_cast<const T*>(s4)};
            Run(dst, s1, v, size);
        }
    }
    void ProcessTile(void* dst, const void* s1, const void* s2, const void* s3, const void* s4, const void* s5,
                     PieceSize size, int) override
    {
        if constexpr (Channels == 4) {
            const T* v[4] = {static_cast<const T*>(s2), static_cast<const T*>(s3), static_cast<const T*>(s4),
                             static_cast<const T*>(s5)};
            Run(dst, s1, v, size);
        }
    }

private:
    T ValueAt(const T* const* v, int i) const
    {
        if constexpr (Channels == 1)
            return v[0][i];
        else if constexpr (Channels == 3)
            return RgbValue(v[0][i], v[1][i], v[2][i]);
        else
            return CmykValue(v[0][i], v[1][i], v[2][i], v[3][i]);
    }
    // Works in place when dst and s1 are the same memory, since each pixel reads its own weight
    // before writing that same index.
    void Run(void* dst, const void* s1, const T* const* v, PieceSize size)
    {
        T* d = static_cast<T*>(dst);
        const T* w = static_cast<const T*>(s1);
        for (int y = 0; y < size.rows; ++y) {
            // Rows are 64 samples apart whatever the piece's width, so row 2 starts at index 128
            // even in a narrow piece. Stepping by size.width would mix up rows.
            const int row = y * 64;
            for (int x = 0; x < size.width; ++x)
                d[row + x] = Factor<T>(m_t, ValueAt(v, row + x), w[row + x]);
        }
    }

    // Converted once in the constructor, so the pixel loop compares in the sample type directly.
    Thresholds<T> m_t;
};

bool IsNeutral(const BlendIfRange& r) { return r == BlendIfRange(); }

template <class T>
void RunPass(const BlendIfRange& range, DataChannel& weight, const RectList& region, const PixelPlane& plane,
             const QPoint* offset, uint32_t model)
{
    const Zorpa::Detail::PointT<int> off =
        offset ? Zorpa::Detail::PointT<int>(offset->x(), offset->y()) : Zorpa::Detail::PointT<int>(0, 0);
    const ProcessingTarget target(&weight, region);
    // The weight is also the first source, at the same zero offset as the target, so a pass scales
    // what is already there. Only the value channels are shifted by the caller's offset.
    const ProcessingSource w(&weight, {0, 0});
    auto src = [&](int id) { return ProcessingSource(plane.GetChannel(id), off); };
    // Lab is judged by L alone and so shares the one-channel operation with gray; a and b are not
    // read.
    if (model == kColorsGray || model == kColorsLab) {
        DP_BlendIfT<T, 1> op(range);
        DataStorage::ProcessChannels3(op, target, w,
                                      src(model == kColorsGray ? DataStorage::kChannelGray : DataStorage::kChannelL));
    } else if (model == kColorsRGB) {
        DP_BlendIfT<T, 3> op(range);
        DataStorage::ProcessChannels5(op, target, w, src(DataStorage::kChannelRed), src(DataStorage::kChannelGreen),
                                      src(DataStorage::kChannelBlue));
    } else {
        DP_BlendIfT<T, 4> op(range);
        DataStorage::ProcessChannels6(op, target, w, src(DataStorage::kChannelCyan), src(DataStorage::kChannelMagenta),
                                      src(DataStorage::kChannelYellow), src(DataStorage::kChannelBlack));
    }
}

void Pass(const BlendIfRange& range, DataChannel& weight, const RectList& region, const PixelPlane& plane,
          const QPoint* offset)
{
    // A default range leaves the weight as it is, so the pass over the tiles is saved.
    if (IsNeutral(range))
        return;
    // Bits outside the colour channels are dropped, then the rest must match one model exactly. A
    // plane with an incomplete or mixed set of colour channels leaves the weight unchanged.
    const uint32_t model = plane.GetChannelMask(DataStorage::kAllChannelsMask) & kColorChannelsMask;
    if (model != kColorsGray && model != kColorsRGB && model != kColorsCMYK && model != kColorsLab)
        return;
    // The value channels must have the weight's type (planes of one type).
    for (int id = 1; id <= 12; ++id) {
        // The operation casts tile memory straight to the weight's sample type, so a channel of
        // another type would be misread. One mismatch skips the whole pass.
        if ((model & (1u << id)) && plane.GetChannelType(id) != weight.type())
            return;
    }
    switch (weight.type()) {
    case -1: RunPass<uint8_t>(range, weight, region, plane, offset, model); break;
    case -2: RunPass<uint16_t>(range, weight, region, plane, offset, model); break;
    case -3: RunPass<float>(range, weight, region, plane, offset, model); break;
    default: break;
    }
}

} // namespace

void ApplyBlendIf(const LayerCombinerFilter& filter, DataChannel& weight, const RectList& region,
                  const PixelPlane& layer, const QPoint* layerOffset, const PixelPlane& underlying,
                  const QPoint* underlyingOffset)
{
    if (region.IsEmpty())
        return;
    // Both passes write to the same weight, so their factors multiply. A weight of 255 halved by
    // the layer's ramp becomes 127, and a second factor of 127 from the underlying plane brings it
    // to 63.
    Pass(filter.ThisLayer, weight, region, layer, layerOffset);
    Pass(filter.UnderlyingLayer, weight, region, underlying, underlyingOffset);
}

// Single-pixel form of the tile passes, using the same Convert and Factor. The casts keep only the
// low 8 bits, so 256 would act as 0; callers must pass value and weight within 0 to 255.
uint8_t BlendIfFactor8(const BlendIfRange& range, uint32_t value, uint32_t weight)
{
    return Factor<uint8_t>(Convert<uint8_t>(range), uint8_t(value), uint8_t(weight));
}

uint16_t BlendIfFactor16(const BlendIfRange& range, uint32_t value, uint32_t weight)
{
    return Factor<uint16_t>(Convert<uint16_t>(range), uint16_t(value), uint16_t(weight));
}

float BlendIfFactorF(const BlendIfRange& range, float value, float weight)
{
    return Factor<float>(Convert<float>(range), value, weight);
}

} // namespace Zorpa::Document
