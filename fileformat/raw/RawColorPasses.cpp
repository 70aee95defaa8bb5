// Colour passes of the RAW development: see RawColorPasses.h.
#include "fileformat/raw/RawColorPasses.h"

#include "core/JobsPool.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawColorSpace.h"
#include "fileformat/raw/RawStages.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Zorpa::Document::FileFormat {

using DataStorage::PixelFormat;
using DataStorage::PixelPlane;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Converts a demosaiced float plane from camera colour to ProPhoto and sRGB, either pass by pass
// or in one fused walk. The separate passes hand a per-pixel rule to Walk, which reads a band of
// rows, applies the rule and writes the band back. DevelopFused walks the same way but runs
// FusedDevelopment::Develop on each band and ends in a 16-bit plane. The matrices start from the
// sensor's CameraToPCS, so the white point must be set first. Cancellation only stops the walk;
// the calling pass then raises it through ThrowIfCanceled.
constexpr int kBand = 64;

// Reads bands of the input channels as interleaved floats, applies rule to
// every pixel (in, out pointers) and writes the output channels of `out`.
template <class Rule>
void Walk(const PixelPlane& in, const std::vector<int>& inIds, PixelPlane& out, const std::vector<int>& outIds,
          DataStorage::ProgressData* progress, Rule rule)
{
    const int w = in.Width(), h = in.Height();
    if (w < 1 || h < 1)
        return;
    const PixelFormat inFormat(inIds, kTypeFloat), outFormat(outIds, kTypeFloat);
    const size_t ni = inIds.size(), no = outIds.size();
    // Rounds up so that the last band may be short: 130 rows make 3 bands, of 64, 64 and 2 rows.
    const uint32_t bands = uint32_t((h + kBand - 1) / kBand);
    std::atomic<bool> stop{false};
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(bands));
    // Bands share no rows, and each is read in full before it is written, so in and out may be the
    // same plane.
    JobsPool::ParallelFor(0, bands, [&](uint32_t b0, uint32_t b1) {
        // One pair of buffers per range of bands, sized for a full band and reused, so workers
        // share no pixel memory.
        std::vector<float> src(size_t(w) * kBand * ni), dst(size_t(w) * kBand * no);
        // Relaxed order is enough because the flag guards no data; a worker that sees it late
        // merely finishes one more band.
        for (uint32_t b = b0; b < b1 && !stop.load(std::memory_order_relaxed); ++b) {
            const int y0 = int(b) * kBand, y1 = std::min(h, y0 + kBand);
            const Rect r(0, y0, w, y1);
            DataStorage::getPlaneData(in, r, src.data(), 0, inFormat);
            const size_t n = size_t(w) * size_t(y1 - y0);
            for (size_t i = 0; i < n; ++i)
                rule(src.data() + i * ni, dst.data() + i * no);
            DataStorage::setPlaneData(out, r, dst.data(), 0, outFormat);
            if (progress) {
                progress->Step();
                if (progress->IsCanceled())
                    stop = true;
            }
        }
    });
}

struct M3
{
    float m[9];
    explicit M3(const Zorpa::Matrix& a)
    {
        for (int i = 0; i < 9; ++i)
            m[i] = float(a(i / 3, i % 3));
    }
    void Apply(const float* in, float* out) const
    {
        // The inputs are copied first, so in and out may be the same array.
        const float r = in[0], g = in[1], b = in[2];
        out[0] = m[0] * r + m[1] * g + m[2] * b;
        out[1] = m[3] * r + m[4] * g + m[5] * b;
        out[2] = m[6] * r + m[7] * g + m[8] * b;
    }
};

const std::vector<int> kRgb{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue};

} // namespace

Zorpa::Matrix CameraToProPhotoMatrix(const CameraSensor& s)
{
    // Read from right to left: camera values to the connection space, then to linear ProPhoto.
    return DataStorage::ColorSpace_ProPhoto::Get().FromPCS * s.CameraToPCS;
}

Zorpa::Matrix ProPhotoToSRGBMatrix()
{
    return DataStorage::ColorSpace_sRGB::Get().FromPCS * DataStorage::ColorSpace_ProPhoto::Get().ToPCS;
}

void CompressHighlights(const CameraSensor& s, PixelPlane& plane, DataStorage::ProgressData* progress)
{
    // The rule below works on red, green and blue with a 3 x 3 matrix, so planes with other colour
    // channels are skipped.
    if (ColorChannelIds(plane).size() != 3 || !plane.HasChannel(DataStorage::kChannelRed))
        return;
    const Zorpa::Matrix c = CameraToProPhotoMatrix(s);
    const M3 fwd(c), inv(Zorpa::Invert(c));
    Walk(plane, kRgb, plane, kRgb, progress, [&](const float* in, float* out) {
        const float r = in[0], g = in[1], b = in[2];
        const float sum = r * r + g * g + b * b;
        // Written as a negation so that a pixel with NaN is copied through unchanged.
        if (!(sum > 1.5f)) {
            out[0] = r;
            out[1] = g;
            out[2] = b;
            return;
        }
        // At d = 0 green is unchanged and k is 1, so the curve joins the untouched range without a
        // step. Camera (1, 1, 1) has sum 3 and d = 1.5: green becomes 2 and k about 0.47, and a
        // ProPhoto value of 1 would become about 2.59.
        const float d = sum - 1.5f;
        const float g2 = g * (1.0f + d / 1.5f);
        const float k = 1.0f / (1.0f + 0.5f * d * d);
        float p[3];
        const float cam[3] = {r, g2, b};
        fwd.Apply(cam, p);
        for (float& q : p)
            q = 4.0f - (4.0f - q) * k;
        // Back to camera space, because CameraToProPhoto runs later and applies the forward matrix
        // again.
        inv.Apply(p, out);
    });
    ThrowIfCanceled(progress);
}

void CameraToProPhoto(const CameraSensor& s, PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const std::vector<int> ids = ColorChannelIds(plane);
    if (ids.size() > 4)
        return;
    const Zorpa::Matrix c = CameraToProPhotoMatrix(s);
    if (ids.size() == 4) {
        // Checked before the copy, which reads exactly 3 rows of 4 entries.
        if (c.cols != 4 || c.rows != 3)
            throw Zorpa::MatrixError("Matrix operator* error");
        float m[12];
        for (int i = 0; i < 12; ++i)
            m[i] = float(c(i / 4, i % 4));
        PixelPlane out(uint32_t(kSetRGBAlpha), kTypeFloat, plane.Size());
        // This order decides which matrix column meets which channel: green uses column 0, yellow
        // column 3.
        const std::vector<int> four{DataStorage::kChannelGreen, DataStorage::kChannelCyan, DataStorage::kChannelMagenta,
                                    DataStorage::kChannelYellow};
        Walk(plane, four, out, kRgb, progress, [&](const float* in, float* o) {
            for (int k = 0; k < 3; ++k)
                o[k] = m[k * 4] * in[0] + m[k * 4 + 1] * in[1] + m[k * 4 + 2] * in[2] + m[k * 4 + 3] * in[3];
        });
        // Throws before the swap, so a canceled four-colour conversion leaves the caller's plane
        // as it was. The three-colour path below works in place, and there a cancel leaves some
        // bands converted.
        ThrowIfCanceled(progress);
        plane.Swap(out);
        return;
    }
    if (c.cols != 3 || c.rows != 3)
        throw Zorpa::MatrixError("Matrix operator* error");
    const M3 m(c);
    Walk(plane, kRgb, plane, kRgb, progress, [&](const float* in, float* out) { m.Apply(in, out); });
    ThrowIfCanceled(progress);
}

void ProPhotoToSRGB(PixelPlane& plane, DataStorage::ProgressData* progress)
{
    const M3 m(ProPhotoToSRGBMatrix());
    Walk(plane, kRgb, plane, kRgb, progress, [&](const float* in, float* out) {
        m.Apply(in, out);
        // Both comparisons fail for NaN, which therefore becomes 0.
        for (int k = 0; k < 3; ++k)
            out[k] = out[k] >= 1.0f ? 1.0f : (out[k] > 0.0f ? out[k] : 0.0f);
    });
    ThrowIfCanceled(progress);
}

namespace {

void SetMatrix(float* m, const Zorpa::Matrix& a)
{
    for (int i = 0; i < 9; ++i)
        m[i] = float(a(i / 3, i % 3));
}

inline void Apply3(const float* m, const float* in, float* out)
{
    // The same operations in the same order as M3::Apply; regrouping the sums could change the
    // last bits and break the match with the separate passes.
    const float r = in[0], g = in[1], b = in[2];
    out[0] = m[0] * r + m[1] * g + m[2] * b;
    out[1] = m[3] * r + m[4] * g + m[5] * b;
    out[2] = m[6] * r + m[7] * g + m[8] * b;
}

} // namespace

FusedDevelopment::FusedDevelopment(const CameraSensor& s, const DataStorage::raw_1d_function& encoding)
    : tone_(&s.ToneTable), gamma_(4096)
{
    const Zorpa::Matrix c = CameraToProPhotoMatrix(s);
    if (c.cols != 3 || c.rows != 3)
        throw Zorpa::MatrixError("Matrix operator* error");
    SetMatrix(fwd_, c);
    SetMatrix(inv_, Zorpa::Invert(c));
    SetMatrix(toSrgb_, ProPhotoToSRGBMatrix());
    // Reciprocals of the gains, so each gain must be nonzero; SetWhitePoint stores gains of at
    // least 1.
    for (int k = 0; k < 3; ++k)
        unbalance_[k] = 1.0f / s.WhiteBalance[size_t(k)];
    // The encoding is sampled once here, so Develop makes no virtual call per pixel, and the
    // function object is not needed afterwards.
    gamma_.Initialize(encoding);
}

// Only reads the members, so one object can serve several threads at once as long as their output
// buffers differ. The tone table must be filled before the call.
void FusedDevelopment::Develop(const float* src, size_t n, uint16_t* dst) const
{
    const DataStorage::raw_1d_table& tone = *tone_;
    for (size_t i = 0; i < n; ++i) {
        // The camera matrix expects values without white balance gains, so these are divided out
        // first.
        const float* in = src + i * 3;
        // RemoveWhiteBalance
        const float r0 = in[0] * unbalance_[0], g0 = in[1] * unbalance_[1], b0v = in[2] * unbalance_[2];
        // CompressHighlights
        float cam[3];
        const float sum = r0 * r0 + g0 * g0 + b0v * b0v;
        // Same threshold and formulas as CompressHighlights; a change to one has to be made in
        // both.
        if (!(sum > 1.5f)) {
            cam[0] = r0;
            cam[1] = g0;
            cam[2] = b0v;
        } else {
            const float d = sum - 1.5f;
            const float g2 = g0 * (1.0f + d / 1.5f);
            const float k = 1.0f / (1.0f + 0.5f * d * d);
            float p[3];
            const float q3[3] = {r0, g2, b0v};
            Apply3(fwd_, q3, p);
            for (float& q : p)
                q = 4.0f - (4.0f - q) * k;
            Apply3(inv_, p, cam);
        }
        // CameraToProPhoto, tone curve
        float pro[3];
        Apply3(fwd_, cam, pro);
        for (float& v : pro) {
            // The unchecked lookup needs an input in [0, 1]; this also turns NaN into 0 before it
            // could become an index.
            const float cl = v >= 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
            v = tone.InterpolateUnchecked(cl);
        }
        // ProPhotoToSRGB, encoding
        float rgb[3];
        Apply3(toSrgb_, pro, rgb);
        uint16_t* o = dst + i * 4;
        for (int k = 0; k < 3; ++k) {
            const float v = rgb[k] >= 1.0f ? 1.0f : (rgb[k] > 0.0f ? rgb[k] : 0.0f);
            // v is in [0, 1]: the checked interpolation could never throw here.
            const float e = std::clamp(gamma_.InterpolateUnchecked(v), 0.0f, 1.0f);
            // The cast truncates: 0.5 gives 32767, and only 1.0 reaches 65535.
            o[k] = uint16_t(e * 65535.0f);
        }
        o[3] = 65535;
    }
}

void DevelopFused(const CameraSensor& s, PixelPlane& plane, const DataStorage::raw_1d_function& encoding,
                  DataStorage::ProgressData* progress)
{
    const FusedDevelopment develop(s, encoding);
    const int w = plane.Width(), h = plane.Height();
    // The pixel type changes, so the result needs a plane of its own; the source stays intact
    // until the swap.
    PixelPlane out(uint32_t(kSetRGBAlpha), kType16, plane.Size());
    const std::vector<int> rgba{DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue,
                                DataStorage::kChannelAlpha};
    const PixelFormat inFormat(kRgb, kTypeFloat), outFormat(rgba, kType16);
    const uint32_t bands = uint32_t((h + kBand - 1) / kBand);
    std::atomic<bool> stop{false};
    DataStorage::ProgressRangeGuard range(progress);
    if (progress)
        progress->SetTotal(int(bands));
    // develop is shared by all workers, while the buffers belong to each range: three floats in
    // and four 16-bit values out per pixel.
    JobsPool::ParallelFor(0, bands, [&](uint32_t b0, uint32_t b1) {
        std::vector<float> src(size_t(w) * kBand * 3);
        std::vector<uint16_t> dst(size_t(w) * kBand * 4);
        for (uint32_t b = b0; b < b1 && !stop.load(std::memory_order_relaxed); ++b) {
            const int y0 = int(b) * kBand, y1 = std::min(h, y0 + kBand);
            const Rect r(0, y0, w, y1);
            DataStorage::getPlaneData(plane, r, src.data(), 0, inFormat);
            develop.Develop(src.data(), size_t(w) * size_t(y1 - y0), dst.data());
            DataStorage::setPlaneData(out, r, dst.data(), 0, outFormat);
            if (progress) {
                progress->Step();
                if (progress->IsCanceled())
                    stop = true;
            }
        }
    });
    // Must come before the swap, or a canceled walk would hand over a plane with unwritten bands.
    ThrowIfCanceled(progress);
    plane.Swap(out);
}

} // namespace Zorpa::Document::FileFormat
