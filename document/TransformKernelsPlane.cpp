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

constexpr double kEps = static_cast<double>(1e-6f);

template <class T>
constexpr float MaxOf()
{
    return std::is_integral_v<T> ? float(std::numeric_limits<T>::max()) : 1.0f;
}

template <class T>
T Round(float v)
{
    if constexpr (std::is_integral_v<T>) {
        if (!(v > 0))
            return 0;
        const float r = std::floor(v + 0.5f);
        return r >= MaxOf<T>() ? T(MaxOf<T>()) : T(r);
    } else {
        return T(v);
    }
}

bool IsAffineM(const ProjectiveMatrix& m)
{
    return std::fabs(m.m13) <= kEps && std::fabs(m.m23) <= kEps && std::fabs(m.m33 - 1) <= kEps;
}

enum class PlaneFilter { Nearest, Bilinear };

template <class T, PlaneFilter F>
bool RunPlane(const PixelPlane& source, PixelPlane& dest, const RectI& dstRectIn, const ProjectiveMatrix& m,
              ProgressData* progress, const T* background)
{
    const RectI dstRect = dstRectIn.Intersected(RectI(0, 0, dest.Width(), dest.Height()));
    if (dstRect.IsEmpty())
        return true;
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(std::min<int64_t>(dstRect.Area(), std::numeric_limits<int>::max())));

    std::vector<int> ids;
    for (int id = 1; id <= 12; ++id)
        if (source.HasChannel(id) && dest.HasChannel(id))
            ids.push_back(id);
    const int n = int(ids.size());
    const DataChannel* srcAlpha = source.GetChannel(kChannelAlpha);
    bool alphaInUse = false;
    if (srcAlpha) {
        T v{};
        alphaInUse = !(srcAlpha->isUniform(&v) && float(v) == MaxOf<T>());
    }
    const bool destAlpha = dest.HasChannel(kChannelAlpha);

    // Fill and background values.
    std::vector<float> bg(size_t(n), 0.0f);
    if (!destAlpha) {
        for (int k = 0; k < n; ++k) {
            const T v = background ? background[k] : T(MaxOf<T>());
            bg[size_t(k)] = float(v);
            DataStorage::fillRect(*dest.GetChannelForWrite(ids[size_t(k)]), dstRect, &v);
        }
    } else {
        DataStorage::fillRect(*dest.GetChannelForWrite(kChannelAlpha), dstRect, nullptr);
    }

    ProjectiveMatrix f = m;
    if (!f.Invert())
        f = ProjectiveMatrix();
    const RectI srcBounds(0, 0, source.Width(), source.Height());
    if (TransformSourceRect(dstRect, srcBounds, m, f).Intersected(srcBounds).IsEmpty())
        return true;

    const bool affine = IsAffineM(m);
    int cx = 1, cy = 1;
    float gx = 1, gy = 1;
    bool reduce = false;
    if (affine) {
        double sx, sy;
        f.UnitScales(sx, sy);
        const double gxd = std::fabs(sx) <= kEps ? 1 : 1 / sx, gyd = std::fabs(sy) <= kEps ? 1 : 1 / sy;
        gx = float(gxd);
        gy = float(gyd);
        if (F == PlaneFilter::Bilinear) {
            const int tx = int(std::min(std::fabs(gxd), 1e6)), ty = int(std::min(std::fabs(gyd), 1e6));
            reduce = tx >= 2 || ty >= 2;
            if (reduce) {
                cx = std::max(1, tx);
                cy = std::max(1, ty);
            }
        }
    }
    const int W = source.Width(), H = source.Height();
    const float maxv = MaxOf<T>();

    std::vector<std::vector<T>> in(static_cast<size_t>(n)), out(static_cast<size_t>(n));
    std::vector<T> alphaIn, alphaOut;
    const int ts = DataChannel::kTileSize;
    for (int ty = dstRect.y1 & ~63; ty < dstRect.y2; ty += ts) {
        for (int tx = dstRect.x1 & ~63; tx < dstRect.x2; tx += ts) {
            const RectI part = RectI(tx, ty, tx + ts, ty + ts).Intersected(dstRect);
            const RectI srcR = TransformSourceRect(part, srcBounds, m, f);
            if (!srcR.Intersected(srcBounds).IsEmpty()) {
                const int mx = F == PlaneFilter::Nearest ? 1 : cx, my = F == PlaneFilter::Nearest ? 1 : cy;
                RectI ex(srcR.x1 - mx, srcR.y1 - my, srcR.x2 + mx, srcR.y2 + my);
                if (reduce) {
                    auto down = [](int v, int c) { return v - (((v % c) + c) % c); };
                    auto up = [](int v, int c) {
                        const int r = ((v % c) + c) % c;
                        return r > 0 ? v + c - r : v;
                    };
                    ex = RectI(down(ex.x1, cx), down(ex.y1, cy), up(ex.x2, cx), up(ex.y2, cy));
                }
                const RectI clip = ex.Intersected(srcBounds);
                const int bx0 = clip.x1, by0 = clip.y1;
                int bw = clip.Width(), bh = clip.Height();
                const size_t cnt = size_t(bw) * size_t(bh);
                for (int k = 0; k < n; ++k) {
                    in[size_t(k)].resize(cnt);
                    DataStorage::getData(*source.GetChannel(ids[size_t(k)]), clip, in[size_t(k)].data(),
                                         unsigned(bw * int(sizeof(T))));
                }
                if (alphaInUse) {
                    alphaIn.resize(cnt);
                    DataStorage::getData(*srcAlpha, clip, alphaIn.data(), unsigned(bw * int(sizeof(T))));
                }
                if (reduce) {
                    // Colour weighted by alpha, then alpha by plain means.
                    const int ow = (bw + cx - 1) / cx, oh = (bh + cy - 1) / cy;
                    for (int k = 0; k < n; ++k) {
                        std::vector<T>& c = in[size_t(k)];
                        for (int by = 0; by < oh; ++by)
                            for (int bx = 0; bx < ow; ++bx) {
                                double sum = 0, wsum = 0;
                                for (int y = by * cy; y < std::min(bh, by * cy + cy); ++y)
                                    for (int x = bx * cx; x < std::min(bw, bx * cx + cx); ++x) {
                                        const size_t i = size_t(y) * size_t(bw) + size_t(x);
                                        const double a = alphaInUse ? double(alphaIn[i]) / maxv : 1.0;
                                        sum += double(c[i]) * a;
                                        wsum += a;
                                    }
                                if (wsum < 1e-5)
                                    wsum = 1;
                                c[size_t(by) * size_t(ow) + size_t(bx)] = Round<T>(float(sum / wsum));
                            }
                    }
                    if (alphaInUse) {
                        std::vector<float> scratch;
                        boxReduceInPlace<T>(cx, cy, bw, bh, alphaIn.data(), scratch);
                    }
                    bw = ow;
                    bh = oh;
                }
                const int pw = part.Width(), ph = part.Height();
                const size_t pc = size_t(pw) * size_t(ph);
                for (int k = 0; k < n; ++k) {
                    out[size_t(k)].resize(pc);
                    DataStorage::getData(*dest.GetChannel(ids[size_t(k)]), part, out[size_t(k)].data(),
                                         unsigned(pw * int(sizeof(T))));
                }
                if (destAlpha) {
                    alphaOut.resize(pc);
                    DataStorage::getData(*dest.GetChannel(kChannelAlpha), part, alphaOut.data(),
                                         unsigned(pw * int(sizeof(T))));
                }
                for (int y = 0; y < ph; ++y) {
                    for (int x = 0; x < pw; ++x) {
                        const size_t o = size_t(y) * size_t(pw) + size_t(x);
                        double X, Y;
                        m.Map(part.x1 + x + 0.5, part.y1 + y + 0.5, X, Y);
                        if (!std::isfinite(X) || !std::isfinite(Y))
                            continue;
                        if constexpr (F == PlaneFilter::Nearest) {
                            const double ri = X - 0.5 < 0 ? X - 1.0 : X, rj = Y - 0.5 < 0 ? Y - 1.0 : Y;
                            if (std::fabs(ri) > 1e9 || std::fabs(rj) > 1e9)
                                continue;
                            const int i = int(ri) - bx0, j = int(rj) - by0;
                            if (i < 0 || i >= bw || j < 0 || j >= bh)
                                continue;
                            const size_t s = size_t(j) * size_t(bw) + size_t(i);
                            const float a = alphaInUse ? float(alphaIn[s]) : maxv;
                            if (a == 0)
                                continue;
                            if (destAlpha) {
                                alphaOut[o] = T(a);
                                for (int k = 0; k < n; ++k)
                                    out[size_t(k)][o] = in[size_t(k)][s];
                            } else if (a == maxv) {
                                for (int k = 0; k < n; ++k)
                                    out[size_t(k)][o] = in[size_t(k)][s];
                            } else {
                                for (int k = 0; k < n; ++k) {
                                    const float c = float(in[size_t(k)][s]), b = bg[size_t(k)];
                                    if constexpr (std::is_integral_v<T>) {
                                        const uint32_t ai = uint32_t(a), mi = uint32_t(maxv);
                                        out[size_t(k)][o] = T((uint32_t(b) * (mi - ai) + uint32_t(c) * ai) / mi);
                                    } else {
                                        out[size_t(k)][o] = T(a * c + (1 - a) * b);
                                    }
                                }
                            }
                        } else {
                            if (X < -cx || X > W + cx || Y < -cy || Y > H + cy)
                                continue;
                            const float u = float((X - bx0) / cx - 0.5), v = float((Y - by0) / cy - 0.5);
                            const float fu = std::floor(u), fv = std::floor(v);
                            const int x0 = int(fu), y0 = int(fv);
                            const float fx = u - fu, fy = v - fv;
                            if (x0 < -1 || x0 > bw || y0 < -1 || y0 > bh)
                                continue;
                            const bool border = !(x0 >= 0 && x0 < bw - 1 && y0 >= 0 && y0 < bh - 1);
                            const int xs[2] = {std::clamp(x0, 0, bw - 1), std::clamp(x0 + 1, 0, bw - 1)};
                            const int ys[2] = {std::clamp(y0, 0, bh - 1), std::clamp(y0 + 1, 0, bh - 1)};
                            float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                            size_t tap[4];
                            for (int t = 0; t < 4; ++t)
                                tap[t] = size_t(ys[t / 2]) * size_t(bw) + size_t(xs[t % 2]);
                            float A = 1;
                            if (alphaInUse) {
                                A = 0;
                                for (int t = 0; t < 4; ++t) {
                                    w[t] *= float(alphaIn[tap[t]]) / maxv;
                                    A += w[t];
                                }
                            }
                            float c = 1;
                            if (border) {
                                float gxp = gx, gyp = gy;
                                if (!affine) {
                                    double ax, ay, bx, by;
                                    m.Map(part.x1 + x + 1.5, part.y1 + y + 0.5, ax, ay);
                                    m.Map(part.x1 + x + 0.5, part.y1 + y + 1.5, bx, by);
                                    gxp = float(std::min(1.0, std::hypot(ax - X, ay - Y)));
                                    gyp = float(std::min(1.0, std::hypot(bx - X, by - Y)));
                                }
                                auto cover = [](float p, float g, float size) {
                                    if (!(g > 0))
                                        return 1.0f;
                                    float over = 0;
                                    if (p + g / 2 > size)
                                        over = (p + g / 2 - size) / g;
                                    else if (p - g / 2 < 0)
                                        over = (g / 2 - p) / g;
                                    return 1 - std::clamp(over, 0.0f, 1.0f);
                                };
                                c = cover(float(X), gxp, float(W)) * cover(float(Y), gyp, float(H));
                            }
                            if (!(A > 1e-5f) || !(c > 0))
                                continue;
                            const float alpha = std::min(1.0f, A) * c;
                            for (int k = 0; k < n; ++k) {
                                const std::vector<T>& src = in[size_t(k)];
                                float acc = 0;
                                for (int t = 0; t < 4; ++t)
                                    acc += w[t] * float(src[tap[t]]);
                                acc /= A;
                                out[size_t(k)][o] =
                                    destAlpha ? Round<T>(acc) : Round<T>((1 - alpha) * bg[size_t(k)] + alpha * acc);
                            }
                            if (destAlpha)
                                alphaOut[o] = Round<T>(alpha * maxv);
                        }
                    }
                }
                for (int k = 0; k < n; ++k)
                    DataStorage::setData(*dest.GetChannelForWrite(ids[size_t(k)]), part, out[size_t(k)].data(),
                                         unsigned(pw * int(sizeof(T))));
                if (destAlpha)
                    DataStorage::setData(*dest.GetChannelForWrite(kChannelAlpha), part, alphaOut.data(),
                                         unsigned(pw * int(sizeof(T))));
            }
            if (progress) {
                if (progress->IsCanceled())
                    return false;
                progress->StepBy(int(part.Area()));
            }
        }
    }
    return true;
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

bool TransformPlaneTo(const PixelPlane& source, PixelPlane& dest, const RectI& dstRect, const ProjectiveMatrix& m,
                      int kind, ProgressData* progress, const void* background)
{
    auto run = [&](auto zero) {
        using T = decltype(zero);
        const T* bg = static_cast<const T*>(background);
        if (kind == kBilinear)
            return transformPlaneBilinear<T>(source, dest, dstRect, m, progress, bg);
        if (kind == kBicubic) {
            const DataStorage::PerspectiveMatrix pm(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.dx, m.dy, m.m33);
            return DataStorage::transformPlane<T>(source, dest, dstRect, pm, progress, bg);
        }
        return transformPlaneNearest<T>(source, dest, dstRect, m, progress, bg);
    };
    // Every channel the kernels touch must hold the common type: the scratch
    // buffers are sized for it, and an alpha of another width would overrun them.
    const int type = source.GetCommonType();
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
