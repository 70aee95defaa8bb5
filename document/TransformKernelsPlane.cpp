// Plane resampling of layer transforms: nearest and alpha-weighted bilinear
// over the colour channels (ids 1 to 12) and alpha (13), and the dispatch by
// sample type and interpolation kind (bicubic is the data-storage
// resampler).
//
// Colour is straight (not multiplied by alpha). Bilinear weights each tap by
// its alpha, so transparent pixels never bleed their colour into the edge of
// what is visible. A destination without alpha gets the result laid over
// the background colour (white unless given); a destination with alpha gets
// the coverage in its alpha.
#include "document/TransformKernels.h"

#include "document/TransformKernelsDetail.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PointTransform.h"
#include "datastorage/Progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Zorpa::Document {

using DataStorage::DataChannel;
using DataStorage::kChannelAlpha;
using DataStorage::PixelPlane;
using DataStorage::ProgressData;

namespace {

using TransformDetail::AlignToCells;
using TransformDetail::Coverage;
using TransformDetail::MakeSetup;
using TransformDetail::Setup;

// Full scale of a sample type: 255 for uint8_t, 65535 for uint16_t and 1 for float. Dividing an
// alpha sample by it gives a weight from 0 to 1.
template <class T>
constexpr float MaxOf()
{
    return std::is_integral_v<T> ? float(std::numeric_limits<T>::max()) : 1.0f;
}

// Integer results round half up and are held to the type's range: in uint8_t, 227.5 becomes 228
// and 300 becomes 255. Floats pass through without a clamp.
template <class T>
T Round(float v)
{
    if constexpr (std::is_integral_v<T>) {
        // Written as a negated test so that NaN also ends as 0; converting NaN to an integer is
        // undefined.
        if (!(v > 0))
            return 0;
        const float r = std::floor(v + 0.5f);
        // The comparison comes before the conversion because casting a float beyond the range of T
        // is undefined.
        return r >= MaxOf<T>() ? T(MaxOf<T>()) : T(r);
    } else {
        return T(v);
    }
}

enum class PlaneFilter { Nearest, Bilinear };

// One call of a plane kernel: the colour channels both planes have and the
// source's alpha when it is not opaque; the destination's rectangle is
// filled first (the background colour without alpha, no coverage with
// it), then each destination tile part is computed from its source block.
template <class T, PlaneFilter F>
class PlaneResampler
{
public:
    // Keeps references to both planes and a pointer to the source's alpha channel, so it must not
    // outlive them. RunPlane uses it as a temporary for a single call.
    PlaneResampler(const PixelPlane& source, PixelPlane& dest, const ProjectiveMatrix& m)
        : m_source(source), m_dest(dest), m_s(MakeSetup(m, F == PlaneFilter::Bilinear)),
          m_srcBounds(0, 0, source.Width(), source.Height())
    {
        // From here on k is a position in m_ids, not a channel id, and m_in, m_out, m_bg and the
        // caller's background share that numbering. If the planes have only ids 1 and 3 in common,
        // background[1] belongs to id 3.
        for (int id = 1; id <= 12; ++id)
            if (source.HasChannel(id) && dest.HasChannel(id))
                m_ids.push_back(id);
        m_n = int(m_ids.size());
        m_srcAlpha = source.GetChannel(kChannelAlpha);
        if (m_srcAlpha) {
            T v{};
            // An alpha that is uniformly at full scale is treated like a missing one: it is not
            // fetched, and the kernels take the source as opaque.
            m_alphaInUse = !(m_srcAlpha->isUniform(&v) && float(v) == kMax);
        }
        m_destAlpha = dest.HasChannel(kChannelAlpha);
        m_in.resize(size_t(m_n));
        m_out.resize(size_t(m_n));
    }

    bool Run(const RectI& dstRect, ProgressData* progress, const T* background)
    {
        // Must stay ahead of the early return: a rectangle that the source does not reach still
        // has to end as background or as uncovered.
        Prefill(dstRect, background);
        if (TransformSourceRect(dstRect, m_srcBounds, m_s.m, m_s.f).Intersected(m_srcBounds).IsEmpty())
            return true;
        return TransformDetail::WalkDestinationTiles(
            dstRect, m_srcBounds, m_srcBounds, m_s, progress,
            [this](const RectI& part, const RectI& srcR, int, int) { Tile(part, srcR); });
    }

private:
    static constexpr float kMax = MaxOf<T>();

    // Fill and background values.
    void Prefill(const RectI& dstRect, const T* background)
    {
        // Kept as floats for the blending in the kernels. With a destination alpha the entries
        // stay 0 and are not read.
        m_bg.assign(size_t(m_n), 0.0f);
        if (!m_destAlpha) {
            for (int k = 0; k < m_n; ++k) {
                const T v = background ? background[k] : T(kMax);
                m_bg[size_t(k)] = float(v);
                DataStorage::fillRect(*m_dest.GetChannelForWrite(m_ids[size_t(k)]), dstRect, &v);
            }
        } else {
            // Only alpha is reset. Where a kernel skips a pixel, the destination's colour channels
            // keep their former values under it.
            DataStorage::fillRect(*m_dest.GetChannelForWrite(kChannelAlpha), dstRect, nullptr);
        }
    }

    // The order matters: the source block is reduced before sampling, and the destination part is
    // read back after Prefill, so pixels the kernels skip are stored again unchanged.
    void Tile(const RectI& part, const RectI& srcR)
    {
        FetchSource(srcR);
        if (m_s.reduce)
            ReduceSource();
        const int pw = part.Width(), ph = part.Height();
        FetchDest(part);
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                const size_t o = size_t(y) * size_t(pw) + size_t(x);
                double X, Y;
                // The matrix runs from destination to source. Adding 0.5 maps the pixel's centre,
                // so an identity matrix sends destination pixel 3 to 3.5, inside source pixel 3.
                m_s.m.Map(part.x1 + x + 0.5, part.y1 + y + 0.5, X, Y);
                // A perspective can send a point to infinity. The pixel then keeps its prefilled
                // value, and no infinite or NaN coordinate reaches the integer conversions.
                if (!std::isfinite(X) || !std::isfinite(Y))
                    continue;
                if constexpr (F == PlaneFilter::Nearest)
                    Nearest(o, X, Y);
                else
                    Bilinear(o, X, Y, part.x1 + x, part.y1 + y);
            }
        }
        StoreDest(part);
    }

    // The source block the tile needs, with the filter's margin (whole
    // reduction cells when it pre-reduces).
    void FetchSource(const RectI& srcR)
    {
        // Bilinear needs neighbours beyond the mapped rectangle, so its margin is one whole cell
        // of cx by cy; one pixel is enough for nearest.
        const int mx = F == PlaneFilter::Nearest ? 1 : m_s.cx, my = F == PlaneFilter::Nearest ? 1 : m_s.cy;
        RectI ex(srcR.x1 - mx, srcR.y1 - my, srcR.x2 + mx, srcR.y2 + my);
        if (m_s.reduce)
            ex = AlignToCells(ex, m_s.cx, m_s.cy);
        // Clipping follows the alignment, so a cell can be cut short only where the source itself
        // ends.
        const RectI clip = ex.Intersected(m_srcBounds);
        m_bx0 = clip.x1;
        m_by0 = clip.y1;
        m_bw = clip.Width();
        m_bh = clip.Height();
        // The buffers are resized for this block and reused from tile to tile. Rows are packed,
        // with a stride of m_bw samples.
        const size_t cnt = size_t(m_bw) * size_t(m_bh);
        for (int k = 0; k < m_n; ++k) {
            m_in[size_t(k)].resize(cnt);
            DataStorage::getData(*m_source.GetChannel(m_ids[size_t(k)]), clip, m_in[size_t(k)].data(),
                                 unsigned(m_bw * int(sizeof(T))));
        }
        if (m_alphaInUse) {
            m_alphaIn.resize(cnt);
            DataStorage::getData(*m_srcAlpha, clip, m_alphaIn.data(), unsigned(m_bw * int(sizeof(T))));
        }
    }

    // Colour weighted by alpha, then alpha by plain means.
    void ReduceSource()
    {
        const int cx = m_s.cx, cy = m_s.cy, bw = m_bw, bh = m_bh;
        // Rounded up so that a partial last cell counts: 10 pixels in cells of 4 give 3 cells, the
        // last averaging 2 pixels.
        const int ow = (bw + cx - 1) / cx, oh = (bh + cy - 1) / cy;
        for (int k = 0; k < m_n; ++k) {
            // The reduction works in place. A cell's output index is always below the indices of
            // the pixels that later cells read, so nothing is overwritten before it is used.
            std::vector<T>& c = m_in[size_t(k)];
            for (int by = 0; by < oh; ++by)
                for (int bx = 0; bx < ow; ++bx) {
                    double sum = 0, wsum = 0;
                    for (int y = by * cy; y < std::min(bh, by * cy + cy); ++y)
                        for (int x = bx * cx; x < std::min(bw, bx * cx + cx); ++x) {
                            const size_t i = size_t(y) * size_t(bw) + size_t(x);
                            // Weighting keeps hidden colour out of the mean: a pixel of 200 at
                            // full alpha beside a pixel of 0 at alpha 0 gives 200, not 100.
                            const double a = m_alphaInUse ? double(m_alphaIn[i]) / kMax : 1.0;
                            sum += double(c[i]) * a;
                            wsum += a;
                        }
                    // A cell that is transparent throughout has no weight; dividing by 1 instead
                    // gives colour 0 rather than 0/0.
                    if (wsum < 1e-5)
                        wsum = 1;
                    c[size_t(by) * size_t(ow) + size_t(bx)] = Round<T>(float(sum / wsum));
                }
        }
        // Alpha is reduced last because the colour loop above needs it at full resolution.
        if (m_alphaInUse) {
            std::vector<float> scratch;
            boxReduceInPlace<T>(cx, cy, bw, bh, m_alphaIn.data(), scratch);
        }
        // The size is now in cells, while m_bx0 and m_by0 stay in source pixels. Bilinear allows
        // for this by dividing by cx and cy; Nearest does not, so it depends on an unreduced
        // block.
        m_bw = ow;
        m_bh = oh;
    }

    void FetchDest(const RectI& part)
    {
        const int pw = part.Width();
        const size_t pc = size_t(pw) * size_t(part.Height());
        for (int k = 0; k < m_n; ++k) {
            m_out[size_t(k)].resize(pc);
            DataStorage::getData(*m_dest.GetChannel(m_ids[size_t(k)]), part, m_out[size_t(k)].data(),
                                 unsigned(pw * int(sizeof(T))));
        }
        if (m_destAlpha) {
            m_alphaOut.resize(pc);
            DataStorage::getData(*m_dest.GetChannel(kChannelAlpha), part, m_alphaOut.data(),
                                 unsigned(pw * int(sizeof(T))));
        }
    }

    void StoreDest(const RectI& part)
    {
        const int pw = part.Width();
        // Writes the whole part back, including the pixels that were only read.
        for (int k = 0; k < m_n; ++k)
            DataStorage::setData(*m_dest.GetChannelForWrite(m_ids[size_t(k)]), part, m_out[size_t(k)].data(),
                                 unsigned(pw * int(sizeof(T))));
        if (m_destAlpha)
            DataStorage::setData(*m_dest.GetChannelForWrite(kChannelAlpha), part, m_alphaOut.data(),
                                 unsigned(pw * int(sizeof(T))));
    }

    // Output pixel o from the source pixel its centre (X, Y) falls in.
    void Nearest(size_t o, double X, double Y)
    {
        // Conversion to int truncates towards zero, which would pull -0.3 into pixel 0. Taking 1
        // off low values prevents that: -0.3 becomes -1.3 and lands on -1, outside, while 0.3
        // becomes -0.7 and still lands on 0.
        const double ri = X - 0.5 < 0 ? X - 1.0 : X, rj = Y - 0.5 < 0 ? Y - 1.0 : Y;
        // Keeps the conversions and subtractions below within the range of int.
        if (std::fabs(ri) > 1e9 || std::fabs(rj) > 1e9)
            return;
        const int i = int(ri) - m_bx0, j = int(rj) - m_by0;
        if (i < 0 || i >= m_bw || j < 0 || j >= m_bh)
            return;
        const size_t s = size_t(j) * size_t(m_bw) + size_t(i);
        const float a = m_alphaInUse ? float(m_alphaIn[s]) : kMax;
        if (a == 0)
            return;
        if (m_destAlpha) {
            // With a destination alpha nothing is blended: colour and alpha are copied as they
            // are, full scale standing in for an absent source alpha.
            m_alphaOut[o] = T(a);
            for (int k = 0; k < m_n; ++k)
                m_out[size_t(k)][o] = m_in[size_t(k)][s];
        } else if (a == kMax) {
            for (int k = 0; k < m_n; ++k)
                m_out[size_t(k)][o] = m_in[size_t(k)][s];
        } else {
            for (int k = 0; k < m_n; ++k) {
                const float c = float(m_in[size_t(k)][s]), b = m_bg[size_t(k)];
                if constexpr (std::is_integral_v<T>) {
                    // The weights add up to mi, so the sum is at most mi * mi, which for 16 bits
                    // (4294836225) just fits in uint32_t. The division truncates: colour 200 at
                    // alpha 128 over 255 gives 57985 / 255, stored as 227.
                    const uint32_t ai = uint32_t(a), mi = uint32_t(kMax);
                    m_out[size_t(k)][o] = T((uint32_t(b) * (mi - ai) + uint32_t(c) * ai) / mi);
                } else {
                    m_out[size_t(k)][o] = T(a * c + (1 - a) * b);
                }
            }
        }
    }

    // Output pixel o (destination pixel (dx, dy)) from the four taps around
    // its centre (X, Y), each weighted by its alpha.
    void Bilinear(size_t o, double X, double Y, int dx, int dy)
    {
        const int cx = m_s.cx, cy = m_s.cy, bw = m_bw, bh = m_bh;
        const int W = m_source.Width(), H = m_source.Height();
        // Points more than one cell outside the source contribute nothing. Rejecting them here
        // also bounds the values converted to int below.
        if (X < -cx || X > W + cx || Y < -cy || Y > H + cy)
            return;
        // Position in cells from the block's origin, shifted so that whole numbers are cell
        // centres. With cx = 2 and m_bx0 = 8, X = 13 gives 5 / 2 - 0.5 = 2, the centre of the cell
        // over pixels 12 and 13.
        const float u = float((X - m_bx0) / cx - 0.5), v = float((Y - m_by0) / cy - 0.5);
        const float fu = std::floor(u), fv = std::floor(v);
        const int x0 = int(fu), y0 = int(fv);
        const float fx = u - fu, fy = v - fv;
        if (x0 < -1 || x0 > bw || y0 < -1 || y0 > bh)
            return;
        // True when one of the four taps would fall outside the block. The clamping below then
        // repeats the edge cell, and Coverage decides how much of the pixel counts.
        const bool border = !(x0 >= 0 && x0 < bw - 1 && y0 >= 0 && y0 < bh - 1);
        const int xs[2] = {std::clamp(x0, 0, bw - 1), std::clamp(x0 + 1, 0, bw - 1)};
        const int ys[2] = {std::clamp(y0, 0, bh - 1), std::clamp(y0 + 1, 0, bh - 1)};
        float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
        size_t tap[4];
        for (int t = 0; t < 4; ++t)
            tap[t] = size_t(ys[t / 2]) * size_t(bw) + size_t(xs[t % 2]);
        float A = 1;
        if (m_alphaInUse) {
            A = 0;
            for (int t = 0; t < 4; ++t) {
                // After this loop A is the interpolated alpha. Without a source alpha the plain
                // weights already add up to 1, which is why A starts there.
                w[t] *= float(m_alphaIn[tap[t]]) / kMax;
                A += w[t];
            }
        }
        const float c = border ? Coverage(m_s, dx, dy, X, Y, W, H) : 1.0f;
        // Too little alpha to divide by, or no coverage: the prefilled value stays. The negated
        // tests also catch NaN.
        if (!(A > 1e-5f) || !(c > 0))
            return;
        const float alpha = std::min(1.0f, A) * c;
        for (int k = 0; k < m_n; ++k) {
            const std::vector<T>& src = m_in[size_t(k)];
            float acc = 0;
            for (int t = 0; t < 4; ++t)
                acc += w[t] * float(src[tap[t]]);
            // Dividing by A undoes the alpha weighting. Two taps of weight 0.5, one 200 and
            // opaque, the other transparent, give 100 / 0.5 = 200; over a background of 255 at
            // alpha 0.5 that is 227.5, stored as 228.
            acc /= A;
            m_out[size_t(k)][o] = m_destAlpha ? Round<T>(acc) : Round<T>((1 - alpha) * m_bg[size_t(k)] + alpha * acc);
        }
        if (m_destAlpha)
            m_alphaOut[o] = Round<T>(alpha * kMax);
    }

    const PixelPlane& m_source;
    PixelPlane& m_dest;
    const Setup m_s;
    const RectI m_srcBounds;
    std::vector<int> m_ids;
    int m_n = 0;
    const DataChannel* m_srcAlpha = nullptr;
    bool m_alphaInUse = false;
    bool m_destAlpha = false;
    std::vector<float> m_bg;
    // The source block of the tile (m_bw x m_bh from (m_bx0, m_by0), in
    // reduction cells once reduced) and the tile part's output.
    std::vector<std::vector<T>> m_in, m_out;
    // m_alphaIn is filled only while m_alphaInUse is set, and m_alphaOut only while m_destAlpha is
    // set; check the flag before reading either.
    std::vector<T> m_alphaIn, m_alphaOut;
    int m_bx0 = 0, m_by0 = 0, m_bw = 0, m_bh = 0;
};

template <class T, PlaneFilter F>
bool RunPlane(const PixelPlane& source, PixelPlane& dest, const RectI& dstRectIn, const ProjectiveMatrix& m,
              ProgressData* progress, const T* background)
{
    // Limits the work to pixels the destination has; a rectangle wholly outside it succeeds
    // without touching anything.
    const RectI dstRect = dstRectIn.Intersected(RectI(0, 0, dest.Width(), dest.Height()));
    if (dstRect.IsEmpty())
        return true;
    DataStorage::ProgressRangeGuard range(progress);
    // The total is the pixel count, capped because an area can exceed what an int holds.
    if (progress)
        progress->SetTotal(int(std::min<int64_t>(dstRect.Area(), std::numeric_limits<int>::max())));
    return PlaneResampler<T, F>(source, dest, m).Run(dstRect, progress, background);
}

} // namespace

template <class T>
bool transformPlaneNearest(const PixelPlane& source, PixelPlane& dest, const RectI& dstRect, const ProjectiveMatrix& m,
                           ProgressData* progress, const T* background)
{
    return RunPlane<T, PlaneFilter::Nearest>(source, dest, dstRect, m, progress, background);
}

template <class T>
bool transformPlaneBilinear(const PixelPlane& source, PixelPlane& dest, const RectI& dstRect, const ProjectiveMatrix& m,
                            ProgressData* progress, const T* background)
{
    return RunPlane<T, PlaneFilter::Bilinear>(source, dest, dstRect, m, progress, background);
}

// The background is untyped and is read as an array of the source's common sample type, in the
// order of the shared colour channels. Kinds other than bilinear and bicubic fall back to nearest.
bool TransformPlaneTo(const PixelPlane& source, PixelPlane& dest, const RectI& dstRect, const ProjectiveMatrix& m,
                      int kind, ProgressData* progress, const void* background)
{
    // The argument's value is unused; its type alone selects T for the kernels.
    auto run = [&](auto zero) {
        using T = decltype(zero);
        const T* bg = static_cast<const T*>(background);
        if (kind == kBilinear)
            return transformPlaneBilinear<T>(source, dest, dstRect, m, progress, bg);
        if (kind == kBicubic) {
            // Note the argument order: dx and dy come before m33.
            const DataStorage::PerspectiveMatrix pm(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.dx, m.dy, m.m33);
            return DataStorage::transformPlane<T>(source, dest, dstRect, pm, progress, bg);
        }
        return transformPlaneNearest<T>(source, dest, dstRect, m, progress, bg);
    };
    // Every channel the kernels touch must hold the common type: the scratch
    // buffers are sized for it, and an alpha of another width would overrun them.
    const int type = source.GetCommonType();
    // Runs before a kernel starts, so a type mismatch returns false with the destination
    // unchanged.
    for (int id = 1; id <= 13; ++id) {
        if ((source.HasChannel(id) && source.GetChannelType(id) != type) ||
            (dest.HasChannel(id) && dest.GetChannelType(id) != type))
            return false;
    }
    switch (type) {
    case DataStorage::kChannelU8: return run(uint8_t(0));
    case DataStorage::kChannelU16: return run(uint16_t(0));
    case DataStorage::kChannelFloat: return run(0.0f);
    default: return false;
    }
}

// The template bodies live in this source file, so other files can link only to the sample types
// instantiated here. A new type needs a line here as well as a case in the switch above.
#define ZORPA_INSTANTIATE_PLANE(T)                                                                                     \
    template bool transformPlaneNearest<T>(const PixelPlane&, PixelPlane&, const RectI&, const ProjectiveMatrix&,      \
                                           ProgressData*, const T*);                                                   \
    template bool transformPlaneBilinear<T>(const PixelPlane&, PixelPlane&, const RectI&, const ProjectiveMatrix&,     \
                                            ProgressData*, const T*);
ZORPA_INSTANTIATE_PLANE(uint8_t)
ZORPA_INSTANTIATE_PLANE(uint16_t)
ZORPA_INSTANTIATE_PLANE(float)
#undef ZORPA_INSTANTIATE_PLANE

} // namespace Zorpa::Document
