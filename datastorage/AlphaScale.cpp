// Alpha-weighted plane scaling: the multiply and divide steps over float
// working channels, and the stage plan of ScaleWithAlpha around the
// nearest-neighbour channel rescale.
//
// The multiply and divide walk tiles through cursors on the calling thread;
// tiles whose alpha is uniformly zero cost no per-pixel work (the multiply
// writes the shared zero tile, the divide leaves them alone).
#include "datastorage/AlphaScale.h"

#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/LevelReduction.h"
#include "datastorage/PerspectiveMatrix.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/ResampleUtil.h"

#include <cmath>
#include <vector>

namespace Zorpa::DataStorage {

using namespace ResampleDetail;
using Rect = Detail::RectT<int>;

namespace {

// Whether tile i of ch is uniformly zero (settling a pending check first).
bool tileIsZero(const DataChannel& ch, int i)
{
    if (!ch.isTileUniform(i))
        return false;
    // Starts at 1 so that only a value really read as 0 makes the tile count as zero. The value is
    // fetched into a float, so this may be asked only of a float channel; tileWalk checks the
    // alpha's type before it gets here.
    float v = 1.0f;
    ch.tileValue(i, &v);
    return v == 0.0f;
}

// Integer samples are divided by their full scale, so 8-bit 255 becomes 1.0 and 51 becomes 0.2.
// Floating samples pass through unclamped, and values above 1 survive the multiply.
template <typename T>
inline float normalised(T v)
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        return float(v);
    else
        return float(v) / SampleTraits<T>::full;
}

template <typename T>
inline T denormalised(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    if constexpr (std::is_same_v<T, double>)
        return double(v);
    else if constexpr (std::is_same_v<T, float>)
        return v;
    else
        return storeSample<T>(v * SampleTraits<T>::full);
}

// One loop serves both directions. With Multiply the colour tiles hold T and the output holds
// float; without it the colour tiles hold float and the output holds T. The dataAs casts rely on
// dispatch having checked those two types.
template <typename T, bool Multiply>
bool tileWalk(const Rect& rect0, ProgressData* progress, const DataChannel& colour, const DataChannel& alpha,
              DataChannel& output)
{
    if (alpha.type() != kChannelFloat)
        return false;
    // Clipping to all three channels keeps every tile index and pixel offset below inside each of
    // them, even when the channels differ in size.
    const Rect rect = rect0.Intersected(colour.bounds()).Intersected(alpha.bounds()).Intersected(output.bounds());
    ProgressRangeGuard range(progress, rect0);
    if (rect.IsEmpty() || !(rect.x1 < rect.x2 && rect.y1 < rect.y2))
        return true;
    DataChannel::TileReadOnly cr(&colour, -1), ar(&alpha, -1);
    DataChannel::TileReadWrite w;
    // Half-open range of 64-pixel tiles touching the rectangle: x1 = 70 and x2 = 130 give tx0 = 1
    // and tx1 = 193 >> 6 = 3, so tiles 1 and 2 are walked.
    const int tx0 = rect.x1 >> 6, tx1 = (rect.x2 + 63) >> 6;
    const int ty0 = rect.y1 >> 6, ty1 = (rect.y2 + 63) >> 6;
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            step(progress);
            const Rect t = Rect(tx << 6, ty << 6, (tx << 6) + 64, (ty << 6) + 64).Intersected(rect);
            const int ai = alpha.tileIndex(tx, ty);
            if (tileIsZero(alpha, ai)) {
                if constexpr (Multiply) {
                    w.release();
                    // This replaces the whole tile, including pixels outside the rectangle. The
                    // output of a multiply should therefore be a scratch channel, as C3 is in
                    // ScaleWithAlpha.
                    output.setTileValue(output.tileIndex(tx, ty), nullptr);
                }
            } else {
                ar.switchTo(ai);
                cr.switchTo(colour.tileIndex(tx, ty));
                // The new cursor on the next line is built before it is assigned to w. Without
                // this release, the previous tile's write cursor would still be open at that
                // moment.
                w.release();
                w = DataChannel::TileReadWrite(&output, output.tileIndex(tx, ty), 0);
                if (ar.isOpen() && cr.isOpen() && w.isOpen()) {
                    const float* a = ar.dataAs<float>();
                    for (int y = t.y1; y < t.y2; ++y) {
                        const int row = (y & 63) << 6;
                        for (int x = t.x1; x < t.x2; ++x) {
                            // Offset inside a 64 x 64 tile stored row by row: pixel (130, 70) has
                            // row (70 & 63) << 6 = 384 and column 130 & 63 = 2, so i = 386.
                            const int i = row + (x & 63);
                            if constexpr (Multiply) {
                                w.dataAs<float>()[i] = normalised<T>(cr.dataAs<T>()[i]) * a[i];
                            } else {
                                // Below this threshold the quotient would be mostly rounding
                                // noise, or a division by zero, and the clamp could turn it into
                                // full-scale colour.
                                if (std::fabs(a[i]) > 1e-6f)
                                    w.dataAs<T>()[i] = denormalised<T>(cr.dataAs<float>()[i] / a[i]);
                            }
                        }
                    }
                }
            }
            // Checked after each tile, so a cancelled walk leaves the tiles already done in the
            // output.
            if (canceled(progress))
                return false;
        }
    }
    return true;
}

template <bool Multiply>
bool dispatch(int type, const Rect& rect, ProgressData* progress, const DataChannel& colour, const DataChannel& alpha,
              DataChannel& output)
{
    // The typed side must really have the type: a mismatch would read or
    // write tile memory with the wrong element size.
    const DataChannel& typed = Multiply ? colour : output;
    const DataChannel& floats = Multiply ? output : colour;
    if (typed.type() != type || floats.type() != kChannelFloat)
        return false;
    switch (type) {
    case kChannelU8: return tileWalk<uint8_t, Multiply>(rect, progress, colour, alpha, output);
    case kChannelU16: return tileWalk<uint16_t, Multiply>(rect, progress, colour, alpha, output);
    case kChannelFloat: return tileWalk<float, Multiply>(rect, progress, colour, alpha, output);
    case kChannelDouble: return tileWalk<double, Multiply>(rect, progress, colour, alpha, output);
    default: return false;
    }
}

// Accepts the four sample types only and never converts between them. This is why the weighted
// path keeps both ends of each rescale in float scratch channels.
bool nearest(DataChannel& dst, const DataChannel& src, const Rect& dstRect, const Rect& srcRect, ProgressData* progress)
{
    if (src.type() < -4 || src.type() > -1 || dst.type() != src.type())
        return false;
    return resampleNearest(dst, src, dstRect, srcRect, progress);
}

} // namespace

// T only selects the type number; the call still goes through the run-time check, so a colour
// channel of another type gives false.
template <typename T>
bool colorMulT(const Rect& rect, ProgressData* progress, const DataChannel& colour, const DataChannel& alpha,
               DataChannel& output)
{
    return dispatch<true>(SampleTraits<T>::type, rect, progress, colour, alpha, output);
}

template <typename T>
bool colorDivT(const Rect& rect, ProgressData* progress, const DataChannel& colour, const DataChannel& alpha,
               DataChannel& output)
{
    return dispatch<false>(SampleTraits<T>::type, rect, progress, colour, alpha, output);
}

bool colorMul(int channelType, const Rect& rect, ProgressData* progress, const DataChannel& colour,
              const DataChannel& alpha, DataChannel& output)
{
    return dispatch<true>(channelType, rect, progress, colour, alpha, output);
}

bool colorDiv(int channelType, const Rect& rect, ProgressData* progress, const DataChannel& colour,
              const DataChannel& alpha, DataChannel& output)
{
    return dispatch<false>(channelType, rect, progress, colour, alpha, output);
}

bool ScaleWithAlpha(PixelPlane& destination, const Rect& dstRect, const PixelPlane& source, const Rect& srcRect,
                    bool alphaWeighting, ProgressData* progress)
{
    // 1. Nothing to do.
    const Rect sClip = srcRect.Intersected(source.Bounds());
    // The clipped rectangles serve only the emptiness test. The later steps get the rectangles as
    // passed in, since clipping one alone would change the ratio between source and destination.
    const Rect dClip = dstRect.Intersected(destination.Bounds());
    if (srcRect.IsEmpty() || sClip.IsEmpty() || dstRect.IsEmpty() || dClip.IsEmpty())
        return true;
    // 2. Overlap inside one plane.
    if (&source == &destination && srcRect.Intersects(dstRect))
        return false;
    // 3. Colour formats.
    if (!(source.GetPixelFormat(kColorChannelsMask) == destination.GetPixelFormat(kColorChannelsMask)))
        return false;
    // 4. Common ids.
    uint32_t m = source.GetChannelMask(kAllChannelsMask) & destination.GetChannelMask(kAllChannelsMask);
    if (m == 0)
        return false;
    // 5. Alpha decision.
    bool weighted = false;
    // Weighting needs alpha and at least one other common channel. If alpha is the only one, it
    // stays in m and is rescaled like a plain channel.
    if (alphaWeighting && (m & kAlphaMask) && (m & ~kAlphaMask)) {
        m &= ~kAlphaMask;
        const DataChannel* sa = source.GetChannel(kChannelAlpha);
        // Raw storage for one sample in the channel's own type, not necessarily a double; eight
        // bytes hold any of the four types.
        double value[1] = {0};
        // A constant alpha would cancel out between multiply and divide, so colour takes the plain
        // path and the destination alpha is simply filled.
        if (sa->isUniformRect(srcRect, value)) {
            DataChannel* da = destination.GetChannelForWrite(kChannelAlpha);
            double converted[1] = {0};
            if (da->type() == sa->type())
                fillRect(*da, dstRect, value);
            else if (convertMemory(converted, value, da->type(), sa->type(), 1))
                fillRect(*da, dstRect, converted);
            else
                return false;
        } else {
            weighted = true;
        }
    }
    // 6.
    ProgressRangeGuard range(progress);
    std::vector<int> ids;
    for (int id = 1; id <= 30; ++id)
        if (m & (1u << id))
            ids.push_back(id);

    // 7. Channel by channel.
    if (!weighted) {
        for (int id : ids) {
            beginStage(progress, 1.0 / double(ids.size()));
            const DataChannel* s = source.GetChannel(id);
            DataChannel* d = destination.GetChannelForWrite(id);
            if (!s || !d || !nearest(*d, *s, dstRect, srcRect, progress) || canceled(progress))
                return false;
        }
        return true;
    }

    // 8. Weighted.
    const int n = int(ids.size());
    // With three colours the weights are 1 + 3 + 3 + 3 = 10. Dividing a colour share by n below
    // gives each single-channel step the same weight as the alpha step.
    StageWeights stages;
    stages.Add("alphaScale", 1);
    stages.Add("colorMul", n);
    stages.Add("colorScale", n);
    stages.Add("colorDiv", n);
    const DataChannel* sa = source.GetChannel(kChannelAlpha);
    DataChannel* da = destination.GetChannelForWrite(kChannelAlpha);
    // X and C3 lie in source coordinates, Y and C4 in destination coordinates: X is the alpha, Y
    // the rescaled alpha, C3 the premultiplied colour and C4 its rescaled form.
    DataChannel X(sa->size(), kChannelFloat), Y(da->size(), kChannelFloat);
    DataChannel C3(sa->size(), kChannelFloat), C4(da->size(), kChannelFloat);
    if (!copyRect(X, *sa, sa->bounds(), Detail::PointT<int>(0, 0)))
        return false;
    beginStage(progress, stages.Share("alphaScale"));
    if (!nearest(Y, X, dstRect, srcRect, progress) || canceled(progress))
        return false;
    // The destination alpha may have a coarser type, so the divide keeps using the float Y and not
    // this converted copy.
    if (!copyRect(*da, Y, dstRect, dstRect.TopLeft()))
        return false;
    // C3 and C4 are reused for each colour; every round rewrites the rectangle it later reads.
    for (int id : ids) {
        const DataChannel* s = source.GetChannel(id);
        DataChannel* d = destination.GetChannelForWrite(id);
        if (!s || !d)
            return false;
        beginStage(progress, stages.Share("colorMul") / n);
        if (!colorMul(s->type(), srcRect, progress, *s, X, C3) || canceled(progress))
            return false;
        beginStage(progress, stages.Share("colorScale") / n);
        if (!nearest(C4, C3, dstRect, srcRect, progress) || canceled(progress))
            return false;
        beginStage(progress, stages.Share("colorDiv") / n);
        // Y and C4 were rescaled with the same rectangles, so both hold the same source pixel:
        // colour 0.8 with alpha 0.25 travels as 0.2 and comes back as 0.2 / 0.25 = 0.8.
        if (!colorDiv(d->type(), dstRect, progress, C4, Y, *d) || canceled(progress))
            return false;
    }
    return true;
}

// The member templates are defined in this source file, so other units can link only to the types
// instantiated here.
#define ZORPA_ALPHA_SCALE_TYPE(T)                                                                                      \
    template bool colorMulT<T>(const Rect&, ProgressData*, const DataChannel&, const DataChannel&, DataChannel&);      \
    template bool colorDivT<T>(const Rect&, ProgressData*, const DataChannel&, const DataChannel&, DataChannel&);
ZORPA_ALPHA_SCALE_TYPE(uint8_t)
ZORPA_ALPHA_SCALE_TYPE(uint16_t)
ZORPA_ALPHA_SCALE_TYPE(float)
ZORPA_ALPHA_SCALE_TYPE(double)
#undef ZORPA_ALPHA_SCALE_TYPE

} // namespace Zorpa::DataStorage
