#include "effects/group2/GlamourSmoothing.h"

#include "core/JobsPool.h"
#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Zorpa::Effects {

using namespace Zorpa::DataStorage;

namespace {

// Rows handled between two looks at the cancel flag.
constexpr int kBand = 64;

bool Cancelled(const ProgressData* p) { return ProgressData::IsCanceled(p); }

template <typename T>
T FromSmoothed(float v);
template <>
uint8_t FromSmoothed<uint8_t>(float v)
{
    return uint8_t(std::clamp(int(v + 0.5f), 0, 255));
}
template <>
uint16_t FromSmoothed<uint16_t>(float v)
{
    return uint16_t(std::clamp(int(v + 0.5f), 0, 65535));
}
template <>
float FromSmoothed<float>(float v)
{
    return v > 1.0f ? 1.0f : v < 0.0f ? 0.0f : v;
}

bool SupportedType(int type) { return type == kChannelU8 || type == kChannelU16 || type == kChannelFloat; }

} // namespace

BilateralWeights::BilateralWeights(float sigmaRange)
{
    for (int k = -kGlamourRadius; k <= kGlamourRadius; ++k) {
        const float q = float(k) / kGlamourSpatialSigma;
        spatial[k + kGlamourRadius] = std::exp(-0.5f * q * q);
    }
    // Sigmas of 0 or below (lists only) keep exact matches alone.
    for (int d = 0; d < 256; ++d) {
        const float q = sigmaRange > 0.0f ? float(d) / sigmaRange : (d == 0 ? 0.0f : 1e30f);
        range[d] = std::exp(-0.5f * q * q);
    }
    range[0] = 1.0f;
}

template <typename T>
bool BilateralSmooth(T* data, int W, int H, const BilateralWeights& wt, ProgressData* progress)
{
    if (W < 1 || H < 1)
        return true;
    const size_t n = size_t(W) * size_t(H);
    std::vector<uint8_t> level(n);
    std::vector<float> horiz(n);
    if (progress)
        progress->SetTotal(W + H);
    const float* ws = wt.spatial;
    const float* wr = wt.range;
    constexpr int R = kGlamourRadius;

    // Horizontal pass: values and range levels of the row as they were.
    for (int y0 = 0; y0 < H; y0 += kBand) {
        const int y1 = std::min(H, y0 + kBand);
        Zorpa::JobsPool::ParallelFor(uint32_t(y0), uint32_t(y1), [&](uint32_t first, uint32_t last) {
            for (uint32_t y = first; y < last; ++y) {
                const T* row = data + size_t(y) * size_t(W);
                uint8_t* lv = level.data() + size_t(y) * size_t(W);
                for (int x = 0; x < W; ++x)
                    lv[x] = uint8_t(RangeLevel(row[x]));
                float* out = horiz.data() + size_t(y) * size_t(W);
                for (int x = 0; x < W; ++x) {
                    const int c = lv[x];
                    const int a = std::max(0, x - R), b = std::min(W - 1, x + R);
                    float s = 0.0f, sw = 0.0f;
                    for (int k = a; k <= b; ++k) {
                        const float w = ws[k - x + R] * wr[std::abs(int(lv[k]) - c)];
                        s += w * float(row[k]);
                        sw += w;
                    }
                    out[x] = s / sw;
                }
            }
        });
        if (progress)
            progress->StepBy(y1 - y0);
        if (Cancelled(progress))
            return false;
    }

    // Vertical pass over the horizontal results, weighed by the unsmoothed
    // levels of the column. Each output row sums its window rows in
    // ascending order, as a column walk would.
    for (int y0 = 0; y0 < H; y0 += kBand) {
        const int y1 = std::min(H, y0 + kBand);
        Zorpa::JobsPool::ParallelFor(uint32_t(y0), uint32_t(y1), [&](uint32_t first, uint32_t last) {
            std::vector<float> num(static_cast<size_t>(W)), den(static_cast<size_t>(W));
            for (uint32_t y = first; y < last; ++y) {
                std::fill(num.begin(), num.end(), 0.0f);
                std::fill(den.begin(), den.end(), 0.0f);
                const uint8_t* lc = level.data() + size_t(y) * size_t(W);
                const int a = std::max(0, int(y) - R), b = std::min(H - 1, int(y) + R);
                for (int k = a; k <= b; ++k) {
                    const float wy = ws[k - int(y) + R];
                    const uint8_t* lk = level.data() + size_t(k) * size_t(W);
                    const float* hk = horiz.data() + size_t(k) * size_t(W);
                    for (int x = 0; x < W; ++x) {
                        const float w = wy * wr[std::abs(int(lk[x]) - int(lc[x]))];
                        num[size_t(x)] += w * hk[x];
                        den[size_t(x)] += w;
                    }
                }
                T* out = data + size_t(y) * size_t(W);
                for (int x = 0; x < W; ++x)
                    out[x] = FromSmoothed<T>(num[size_t(x)] / den[size_t(x)]);
            }
        });
        if (progress)
            progress->StepBy(int(int64_t(W) * y1 / H - int64_t(W) * y0 / H));
        if (Cancelled(progress))
            return false;
    }
    return true;
}

template bool BilateralSmooth<uint8_t>(uint8_t*, int, int, const BilateralWeights&, ProgressData*);
template bool BilateralSmooth<uint16_t>(uint16_t*, int, int, const BilateralWeights&, ProgressData*);
template bool BilateralSmooth<float>(float*, int, int, const BilateralWeights&, ProgressData*);

uint8_t KeyMaskValue(double D, double N)
{
    if (!(N > 0.0) || !(D <= N))
        return 0;
    const double r = D / N;
    const double v = ((2.0 * r - 3.0) * r * r + 1.0) * 255.0;
    return uint8_t(std::clamp(int(v + 0.5), 0, 255));
}

namespace {

template <typename T>
double Sample(const uint8_t* p, int i)
{
    T v;
    std::memcpy(&v, p + size_t(i) * sizeof(T), sizeof(T));
    return double(v);
}

double SampleOf(int type, const uint8_t* p, int i)
{
    switch (type) {
    case kChannelU8:
        return Sample<uint8_t>(p, i);
    case kChannelU16:
        return Sample<uint16_t>(p, i);
    default:
        return Sample<float>(p, i);
    }
}

} // namespace

bool BuildKeyMask(DataChannel& mask, const DataPyramid& source, const std::vector<QRgb>& keys, float t,
                  ProgressData* progress)
{
    if (source.NumLevels() == 0)
        return false;
    const DataPyramidLevel& level = source.GetLevel(0);
    const int W = level.Size().width(), H = level.Size().height();
    const int type = level.GetPixelFormat(kPlaneChannelsMask).CommonType();
    if (!SupportedType(type))
        return false;
    const PixelFormat image = level.GetPixelFormat(kPlaneChannelsMask & ~(1u << kChannelAlpha));
    const PixelFormat lab((1u << kChannelL) | (1u << kChannelA) | (1u << kChannelB), type);
    const int es = ChannelElementSize(type);

    // The keys in Lab, in the units of the image's samples.
    const CMM::cProcessing::ptr_t keyConv =
        CMM::CreateCMMProcessing(PixelFormat::Bgra8(), CMM::cProfile::ptr_t(), lab, CMM::cProfile::ptr_t());
    std::vector<uint8_t> keyLab(keys.size() * size_t(3 * es));
    if (keyConv && !keys.empty())
        keyConv->Process(keys.data(), keyLab.data(), int(keys.size()));
    std::vector<double> K(keys.size() * 3);
    for (size_t i = 0; i < K.size(); ++i)
        K[i] = SampleOf(type, keyLab.data(), int(i));

    const CMM::cProcessing::ptr_t tileConv =
        CMM::CreateCMMProcessing(image, level.Profile(), lab, CMM::cProfile::ptr_t());
    const int ps = tileConv ? 3 * es : image.PixelSize();
    const int channels = tileConv ? 3 : std::min(3, image.Count());
    const double M = type == kChannelU8 ? 255.0 : type == kChannelU16 ? 65535.0 : 1.0;
    const double dMax = 3.0 * M * M;
    double N = double(t) * dMax;
    if (type != kChannelFloat)
        N = std::trunc(N);

    if (progress)
        progress->SetTotal(int(std::min<int64_t>(int64_t(W) * H, INT32_MAX)));
    const int tilesX = (W + 63) / 64, tilesY = (H + 63) / 64;
    for (int ty = 0; ty < tilesY; ++ty) {
        Zorpa::JobsPool::ParallelFor(0, uint32_t(tilesX), [&](uint32_t first, uint32_t last) {
            std::vector<uint8_t> buf(size_t(64 * 64) * size_t(ps));
            for (uint32_t tx = first; tx < last; ++tx) {
                const int x0 = int(tx) * 64, y0 = ty * 64;
                const Zorpa::Detail::RectT<int> r(x0, y0, std::min(W, x0 + 64), std::min(H, y0 + 64));
                const int stride = 64 * ps;
                if (tileConv)
                    level.GetDataConverted(r, buf.data(), stride, *tileConv);
                else
                    level.GetData(r, buf.data(), stride, image);
                DataChannel::TileReadWrite out(&mask, mask.tileIndex(int(tx), ty));
                uint8_t* m = out.data();
                for (int y = 0; y < r.y2 - r.y1; ++y)
                    for (int x = 0; x < r.x2 - r.x1; ++x) {
                        const uint8_t* p = buf.data() + size_t(y) * size_t(stride) + size_t(x) * size_t(ps);
                        double c[3] = {0.0, 0.0, 0.0};
                        for (int k = 0; k < channels; ++k)
                            c[k] = SampleOf(type, p, k);
                        double D = dMax;
                        for (size_t k = 0; k < keys.size(); ++k) {
                            const double dl = c[0] - K[3 * k], da = c[1] - K[3 * k + 1], db = c[2] - K[3 * k + 2];
                            D = std::min(D, dl * dl + da * da + db * db);
                        }
                        m[(y << 6) + x] = KeyMaskValue(D, N);
                    }
            }
        });
        if (progress)
            progress->StepBy(int(std::min<int64_t>(int64_t(W) * (std::min(H, ty * 64 + 64) - ty * 64), INT32_MAX)));
        if (Cancelled(progress))
            return false;
    }
    return true;
}

namespace {

template <typename T>
bool SmoothChannel(DataChannel& ch, const BilateralWeights& wt, ProgressData* progress)
{
    const int W = ch.width(), H = ch.height();
    std::vector<T> data(size_t(W) * size_t(H));
    getData(ch, ch.bounds(), data.data(), unsigned(W) * sizeof(T));
    if (!BilateralSmooth<T>(data.data(), W, H, wt, progress))
        return false;
    setData(ch, ch.bounds(), data.data(), unsigned(W) * sizeof(T));
    return true;
}

} // namespace

bool BilateralFiltering(PixelPlane& D, const DataChannel& mask, float sigmaRange, ProgressData* progress)
{
    const uint32_t all = D.GetChannelMask(kPlaneChannelsMask);
    const uint32_t smoothed = all & ~(1u << kChannelAlpha);
    int count = 0;
    for (int id = 0; id < 32; ++id)
        if (smoothed & (1u << id)) {
            if (!SupportedType(D.GetChannelType(id)))
                return false;
            ++count;
        }
    if (count == 0)
        return true;

    const BilateralWeights wt(sigmaRange);
    PixelPlane S = D;
    for (int id = 0; id < 32; ++id) {
        if (!(smoothed & (1u << id)))
            continue;
        DataChannel* ch = S.GetChannelForWrite(id);
        if (!ch)
            return false;
        if (progress)
            progress->BeginStage(0.9 / count);
        bool ok = false;
        switch (ch->type()) {
        case kChannelU8:
            ok = SmoothChannel<uint8_t>(*ch, wt, progress);
            break;
        case kChannelU16:
            ok = SmoothChannel<uint16_t>(*ch, wt, progress);
            break;
        default:
            ok = SmoothChannel<float>(*ch, wt, progress);
            break;
        }
        if (!ok)
            return false;
    }
    qWarning("f20_Glamour: BilateralFiltering() finished");

    const bool hasAlpha = (all & (1u << kChannelAlpha)) != 0;
    const DataChannel* alpha = hasAlpha ? D.GetChannel(kChannelAlpha) : nullptr;
    for (int id = 0; id < 32; ++id) {
        if (!(smoothed & (1u << id)))
            continue;
        if (progress)
            progress->BeginStage(0.1 / count);
        DataChannel* dc = D.GetChannelForWrite(id);
        const DataChannel* sc = S.GetChannel(id);
        if (!dc || !sc)
            return false;
        const Zorpa::Detail::RectT<int> r = dc->bounds();
        if (alpha) {
            ProcessingPtr op = MakeProcessing_blend(dc->type(), dc->type(), alpha->type(), sc->type(), mask.type());
            if (!op || !ProcessChannels5(*op, ProcessingTarget(dc, r), ProcessingSource(dc), ProcessingSource(alpha),
                                         ProcessingSource(sc), ProcessingSource(&mask), progress))
                return false;
        } else {
            ProcessingPtr op = MakeProcessing_ipol3(dc->type(), dc->type(), sc->type(), mask.type());
            if (!op || !ProcessChannels4(*op, ProcessingTarget(dc, r), ProcessingSource(dc), ProcessingSource(sc),
                                         ProcessingSource(&mask), progress))
                return false;
        }
        if (Cancelled(progress))
            return false;
    }
    return true;
}

} // namespace Zorpa::Effects
