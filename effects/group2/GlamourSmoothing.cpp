#include "effects/group2/GlamourSmoothing.h"

#include "datastorage/Simd.h"
#include "effects/group2/GlamourRows.h"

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
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Zorpa::Effects {

using namespace Zorpa::DataStorage;

namespace {

// Rows handled between two looks at the cancel flag: few enough barriers
// that a pool shared with other work still keeps its workers busy.
constexpr int kBand = 512;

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
    // spatial[R - m] == spatial[R + m] bit for bit (q and -q square alike), so
    // combined[R - m] == combined[R + m]: the vector rows use one for both.
    for (int k = 0; k < 2 * kGlamourRadius + 1; ++k)
        for (int d = 0; d < 256; ++d) {
            combined[k][d] = spatial[k] * range[d];
            uint32_t bits = 0;
            std::memcpy(&bits, &combined[k][d], sizeof bits);
            for (int b = 0; b < 4; ++b)
                combinedBytes[k][b][d] = uint8_t(bits >> (8 * b));
        }
}

namespace {

// The row steps of a smoothing, shared by the whole-array smoothing and the
// banded one: each reads and writes the rows it is handed, so the values of a
// position do not depend on which rows are held around it.

template <typename T>
void LevelRow(const T* row, int W, uint8_t* lv, bool avx2)
{
    if constexpr (std::is_same_v<T, uint8_t>) {
        std::memcpy(lv, row, size_t(W)); // an 8-bit sample is its own level
        (void)avx2;
    } else {
        int x = avx2 ? GlamourKernels::LevelRowAvx2(row, W, lv) : 0;
        for (; x < W; ++x)
            lv[x] = uint8_t(RangeLevel(row[x]));
    }
}

// Horizontal results of the columns of sp, from the row's values and levels.
template <typename T>
void HorizontalRow(const T* row, const uint8_t* lv, int W, Span sp, const BilateralWeights& wt, bool avx2, bool avx512,
                   float* hout)
{
    constexpr int R = kGlamourRadius;
    // Positions whose window lies inside the row go to the vector kernel
    // when there is one; the rest (and all of them without it) take the
    // scalar loop.
    const int inner0 = std::min(std::max(R, sp.lo), sp.hi + 1);
    const int inner1 = std::max(inner0, std::min(W - R, sp.hi + 1));
    const int vectorEnd =
        avx2 ? GlamourKernels::HorizontalInteriorAvx2(row, lv, hout, inner0, inner1, &wt.combined[0][0],
                                                      avx512 ? &wt.combinedBytes[0][0][0] : nullptr)
             : inner0;
    for (int x = sp.lo; x <= sp.hi; ++x) {
        if (x == inner0)
            x = vectorEnd;
        if (x > sp.hi)
            break;
        const int c = lv[x];
        const int a = std::max(0, x - R), b = std::min(W - 1, x + R);
        float s = 0.0f, sw = 0.0f;
        for (int k = a; k <= b; ++k) {
            const float w = wt.combined[k - x + R][std::abs(int(lv[k]) - c)];
            s += w * float(row[k]);
            sw += w;
        }
        hout[x] = s / sw;
    }
}

// The scalar vertical results of the span's columns x0 .. (o at the span's
// first column).
template <typename T, class LevelOf, class HorizOf>
void VerticalTail(int y, int H, Span sp, const BilateralWeights& wt, LevelOf levelOf, HorizOf horizOf, T* o, float* num,
                  float* den, int x0)
{
    constexpr int R = kGlamourRadius;
    const int w = sp.hi - sp.lo + 1;
    const uint8_t* lc = levelOf(y) + sp.lo;
    const int a = std::max(0, y - R), b = std::min(H - 1, y + R);
    std::fill(num + x0, num + w, 0.0f);
    std::fill(den + x0, den + w, 0.0f);
    for (int k = a; k <= b; ++k) {
        const float* wk = wt.combined[k - y + R];
        const uint8_t* lk = levelOf(k) + sp.lo;
        const float* hk = horizOf(k) + sp.lo;
        for (int x = x0; x < w; ++x) {
            const float wt1 = wk[std::abs(int(lk[x]) - int(lc[x]))];
            num[x] += wt1 * hk[x];
            den[x] += wt1;
        }
    }
    for (int x = x0; x < w; ++x)
        o[x] = FromSmoothed<T>(num[x] / den[x]);
}

// The vertical result of the columns of sp of row y into o (the row's
// first column): window rows in ascending order, as a column walk would.
// levelOf(k) and horizOf(k) give row k's levels and horizontal results.
template <typename T, class LevelOf, class HorizOf>
void VerticalRow(int y, int H, Span sp, const BilateralWeights& wt, bool avx2, LevelOf levelOf, HorizOf horizOf, T* o,
                 float* num, float* den)
{
    constexpr int R = kGlamourRadius;
    const int w = sp.hi - sp.lo + 1;
    const uint8_t* lc = levelOf(y) + sp.lo;
    const int a = std::max(0, y - R), b = std::min(H - 1, y + R);
    o += sp.lo;
    int x0 = 0;
    if (avx2) {
        GlamourKernels::VerticalWindow win;
        win.taps = b - a + 1;
        win.centre = lc;
        for (int k = a; k <= b; ++k) {
            win.level[k - a] = levelOf(k) + sp.lo;
            win.horiz[k - a] = horizOf(k) + sp.lo;
            win.weights[k - a] = wt.combined[k - y + R];
        }
        x0 = GlamourKernels::VerticalRowAvx2(win, w, o);
        if (x0 >= w)
            return;
    }
    VerticalTail<T>(y, H, sp, wt, levelOf, horizOf, o, num, den, x0);
}

// VerticalRow with the vector row reading every tap's weights from rows of
// pair weights: pairOf(j, m) gives the weights of rows j and j + m (from the
// row's first column), made once for both rows. The same values.
template <typename T, class LevelOf, class HorizOf, class PairOf>
void VerticalRowFromPairs(int y, int H, Span sp, const BilateralWeights& wt, LevelOf levelOf, HorizOf horizOf,
                          PairOf pairOf, T* o, float* num, float* den)
{
    constexpr int R = kGlamourRadius;
    const int w = sp.hi - sp.lo + 1;
    const int a = std::max(0, y - R), b = std::min(H - 1, y + R);
    o += sp.lo;
    GlamourKernels::PairWindow win;
    win.taps = b - a + 1;
    win.centre = y - a;
    win.centreWeight = wt.combined[R][0];
    for (int k = a; k <= b; ++k) {
        win.horiz[k - a] = horizOf(k) + sp.lo;
        win.weights[k - a] = k < y ? pairOf(k, y - k) + sp.lo : k > y ? pairOf(y, k - y) + sp.lo : nullptr;
    }
    const int x0 = GlamourKernels::VerticalPairsAvx2(win, w, o);
    if (x0 < w)
        VerticalTail<T>(y, H, sp, wt, levelOf, horizOf, o, num, den, x0);
}

// Per row, the columns its horizontal results are needed at: the union of
// the output spans within the radius.
std::vector<Span> HorizontalSpans(const std::vector<Span>& out, int W)
{
    constexpr int R = kGlamourRadius;
    const int H = int(out.size());
    std::vector<Span> hor(out.size());
    for (int y = 0; y < H; ++y) {
        Span u{W, -1};
        for (int k = std::max(0, y - R); k <= std::min(H - 1, y + R); ++k)
            if (out[size_t(k)].lo <= out[size_t(k)].hi) {
                u.lo = std::min(u.lo, out[size_t(k)].lo);
                u.hi = std::max(u.hi, out[size_t(k)].hi);
            }
        hor[size_t(y)] = u;
    }
    return hor;
}

// Output spans clipped to the row (null: every column of every row).
std::vector<Span> OutputSpans(const std::vector<Span>* outputs, int W, int H)
{
    std::vector<Span> out(size_t(H), Span{0, W - 1});
    if (outputs && int(outputs->size()) == H)
        for (int y = 0; y < H; ++y) {
            const Span o = (*outputs)[size_t(y)];
            out[size_t(y)] = Span{std::max(0, o.lo), std::min(W - 1, o.hi)};
        }
    return out;
}

} // namespace

template <typename T>
bool BilateralSmooth(T* data, int W, int H, const BilateralWeights& wt, ProgressData* progress,
                     const std::vector<Span>* outputs, BilateralScratch* scratch)
{
    if (W < 1 || H < 1)
        return true;
    const size_t n = size_t(W) * size_t(H);
    BilateralScratch own;
    BilateralScratch& work = scratch ? *scratch : own;
    work.level.resize(n);
    work.horiz.resize(n);
    std::vector<uint8_t>& level = work.level;
    std::vector<float>& horiz = work.horiz;
    if (progress)
        progress->SetTotal(W + H);
    const bool avx2 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    const bool avx512 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx512;

    // Columns each row needs: the output span of the row itself (vertical
    // pass), and the union of the output spans within R rows (horizontal
    // pass). Without spans every position of every row.
    const std::vector<Span> out = OutputSpans(outputs, W, H);
    const std::vector<Span> hor = HorizontalSpans(out, W);

    // Horizontal pass: values and range levels of the row as they were.
    for (int y0 = 0; y0 < H; y0 += kBand) {
        const int y1 = std::min(H, y0 + kBand);
        Zorpa::JobsPool::ParallelForParts(uint32_t(y0), uint32_t(y1), [&](uint32_t first, uint32_t last) {
            for (uint32_t y = first; y < last; ++y) {
                const Span sp = hor[y];
                if (sp.lo > sp.hi)
                    continue;
                const size_t at = size_t(y) * size_t(W);
                LevelRow(data + at, W, level.data() + at, avx2);
                HorizontalRow(data + at, level.data() + at, W, sp, wt, avx2, avx512, horiz.data() + at);
            }
        });
        if (progress)
            progress->StepBy(y1 - y0);
        if (Cancelled(progress))
            return false;
    }

    // Vertical pass over the horizontal results, weighed by the unsmoothed
    // levels of the column.
    const auto levelOf = [&](int k) { return level.data() + size_t(k) * size_t(W); };
    const auto horizOf = [&](int k) { return horiz.data() + size_t(k) * size_t(W); };
    for (int y0 = 0; y0 < H; y0 += kBand) {
        const int y1 = std::min(H, y0 + kBand);
        Zorpa::JobsPool::ParallelForParts(uint32_t(y0), uint32_t(y1), [&](uint32_t first, uint32_t last) {
            std::vector<float> num(static_cast<size_t>(W)), den(static_cast<size_t>(W));
            for (uint32_t y = first; y < last; ++y) {
                const Span sp = out[y];
                if (sp.lo <= sp.hi)
                    VerticalRow<T>(int(y), H, sp, wt, avx2, levelOf, horizOf, data + size_t(y) * size_t(W), num.data(),
                                   den.data());
            }
        });
        if (progress)
            progress->StepBy(int(int64_t(W) * y1 / H - int64_t(W) * y0 / H));
        if (Cancelled(progress))
            return false;
    }
    return true;
}

template bool BilateralSmooth<uint8_t>(uint8_t*, int, int, const BilateralWeights&, ProgressData*,
                                       const std::vector<Span>*, BilateralScratch*);
template bool BilateralSmooth<uint16_t>(uint16_t*, int, int, const BilateralWeights&, ProgressData*,
                                        const std::vector<Span>*, BilateralScratch*);
template bool BilateralSmooth<float>(float*, int, int, const BilateralWeights&, ProgressData*, const std::vector<Span>*,
                                     BilateralScratch*);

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
    case kChannelU8: return Sample<uint8_t>(p, i);
    case kChannelU16: return Sample<uint16_t>(p, i);
    default: return Sample<float>(p, i);
    }
}

// The mask values of one tile's Lab pixels (the first `channels` samples of
// each pixel, ps bytes apart) into the 64 x 64 mask tile m. Runs of equal
// pixels reuse the value of the first.
template <typename T>
void MaskTile(const uint8_t* buf, int stride, int ps, int channels, int w, int h, const std::vector<double>& K,
              double N, double dMax, bool avx2, uint8_t* m)
{
    const size_t keys = K.size() / 3;
    const bool vector = avx2 && ps == 3 * int(sizeof(T)) && channels == 3;
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = buf + size_t(y) * size_t(stride);
        T last[3] = {};
        bool haveLast = false;
        uint8_t lastValue = 0;
        int x = 0;
        if (vector) { // (rows start at multiples of the sample size)
            x = GlamourKernels::KeyMaskRowAvx2(reinterpret_cast<const T*>(p), w, K.data(), int(keys), N, dMax,
                                               m + (y << 6));
            p += size_t(x) * size_t(ps);
        }
        for (; x < w; ++x, p += ps) {
            T c[3] = {T(0), T(0), T(0)};
            std::memcpy(c, p, sizeof(T) * size_t(channels));
            if (haveLast && c[0] == last[0] && c[1] == last[1] && c[2] == last[2]) {
                m[(y << 6) + x] = lastValue;
                continue;
            }
            double D = dMax;
            for (size_t k = 0; k < keys; ++k) {
                const double dl = double(c[0]) - K[3 * k], da = double(c[1]) - K[3 * k + 1],
                             db = double(c[2]) - K[3 * k + 2];
                D = std::min(D, dl * dl + da * da + db * db);
            }
            lastValue = KeyMaskValue(D, N);
            std::memcpy(last, c, sizeof(c));
            haveLast = true;
            m[(y << 6) + x] = lastValue;
        }
    }
}

// The mask of 8-bit Lab pixels: samples and keys are whole numbers, so the
// squared distances are exact integers (no larger than 3 * 255^2, as the
// double sums are) and the mask value of each comes from a table made once
// per run with KeyMaskValue (three bytes of padding for the vector rows'
// four-byte reads).
struct KeyTable8
{
    std::vector<int32_t> keys;  // L, a, b per key
    std::vector<uint8_t> value; // KeyMaskValue(D, N) for D = 0 .. 3 * 255^2
    bool avx2 = false;
    KeyTable8(const std::vector<double>& K, double N)
    {
        for (double k : K)
            keys.push_back(int32_t(k));
        constexpr size_t n = 3 * 255 * 255 + 1;
        value.assign(n + 3, 0);
        for (size_t d = 0; d < n; ++d)
            value[d] = KeyMaskValue(double(d), N);
        avx2 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    }
};

void MaskTile8(const uint8_t* buf, int stride, int ps, int channels, int w, int h, const KeyTable8& t, uint8_t* m)
{
    const size_t keys = t.keys.size() / 3;
    const int32_t* K = t.keys.data();
    constexpr int32_t dMax = 3 * 255 * 255;
    const bool vector = t.avx2 && ps == 3 && channels == 3;
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = buf + size_t(y) * size_t(stride);
        uint8_t* row = m + (y << 6);
        int x = 0;
        if (vector) {
            x = GlamourKernels::KeyMaskRowAvx2(p, w, K, int(keys), t.value.data(), row);
            p += size_t(x) * 3u;
        }
        for (; x < w; ++x, p += ps) {
            const int32_t l = p[0], a = channels > 1 ? p[1] : 0, b = channels > 2 ? p[2] : 0;
            int32_t D = dMax;
            for (size_t k = 0; k < keys; ++k) {
                const int32_t dl = l - K[3 * k], da = a - K[3 * k + 1], db = b - K[3 * k + 2];
                D = std::min(D, dl * dl + da * da + db * db);
            }
            row[x] = t.value[size_t(D)];
        }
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

    // 8-bit keys are whole numbers (SampleOf of 8-bit samples).
    std::unique_ptr<KeyTable8> table8;
    if (type == kChannelU8)
        table8 = std::make_unique<KeyTable8>(K, N);

    const bool avx2 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    if (progress)
        progress->SetTotal(int(std::min<int64_t>(int64_t(W) * H, INT32_MAX)));
    const int tilesX = (W + 63) / 64, tilesY = (H + 63) / 64;
    // Every tile is a part of its own, taken by the threads as they are free
    // (a thread held up by other work leaves the rest to the others); the
    // cancel flag is looked at before each.
    std::vector<std::vector<uint8_t>> bufs(Zorpa::JobsPool::PartSlots(uint32_t(tilesX) * uint32_t(tilesY)));
    Zorpa::JobsPool::ForEachPart(uint32_t(tilesX) * uint32_t(tilesY), [&](uint32_t part, uint32_t slot) {
        if (Cancelled(progress))
            return;
        std::vector<uint8_t>& buf = bufs[slot];
        buf.resize(size_t(64 * 64) * size_t(ps));
        const int tx = int(part % uint32_t(tilesX)), ty = int(part / uint32_t(tilesX));
        const int x0 = tx * 64, y0 = ty * 64;
        const Zorpa::Detail::RectT<int> r(x0, y0, std::min(W, x0 + 64), std::min(H, y0 + 64));
        const int stride = 64 * ps;
        if (tileConv)
            level.GetDataConverted(r, buf.data(), stride, *tileConv);
        else
            level.GetData(r, buf.data(), stride, image);
        DataChannel::TileReadWrite out(&mask, mask.tileIndex(tx, ty));
        const int w = r.x2 - r.x1, h = r.y2 - r.y1;
        switch (type) {
        case kChannelU8: MaskTile8(buf.data(), stride, ps, channels, w, h, *table8, out.data()); break;
        case kChannelU16:
            MaskTile<uint16_t>(buf.data(), stride, ps, channels, w, h, K, N, dMax, avx2, out.data());
            break;
        default: MaskTile<float>(buf.data(), stride, ps, channels, w, h, K, N, dMax, avx2, out.data()); break;
        }
        if (progress)
            progress->StepBy(w * h);
    });
    return !Cancelled(progress);
}

namespace {

// Whether any row of y0 .. y1 - 1 has a selected column.
bool AnySpan(const std::vector<Span>& spans, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        if (spans[size_t(y)].lo <= spans[size_t(y)].hi)
            return true;
    return false;
}

// A band is smoothed and mixed in strips of this many columns (whole tiles),
// so a job's working rows are a strip and the radius on each side wide, not
// the picture's width.
constexpr int kStripColumns = 1024;

// Working rows of one band job, kept between its strips, bands and channels.
// The strip's own rows are read into out and smoothed there in place: a
// row's unsmoothed values are read only by its horizontal pass, which runs R
// rows ahead of its vertical one.
struct BandScratch
{
    std::vector<uint8_t> out;    // the strip's rows, as read, then smoothed
    std::vector<uint8_t> margin; // the R rows above and below the band, as read
    std::vector<uint8_t> level;  // range levels of the last 2R + 1 rows
    std::vector<float> ring;     // horizontal results of the last 2R + 1 rows
    std::vector<float> num, den;
    std::vector<float> pairs; // pair weights of the rows within R (vector rows; see SmoothBand)
};

// What the band jobs of one filtering share.
struct BandJob
{
    int W = 0, H = 0;
    const BilateralWeights* wt = nullptr;
    const std::vector<Span>* out = nullptr; // output spans per row
    const std::vector<Span>* hor = nullptr; // horizontal spans per row
    bool avx2 = false;
    bool avx512 = false; // with avx2
};

// Smooths columns x0 .. x1 - 1 of rows y0 .. y1 - 1 of the unsmoothed
// channel src into s.out: the smoothed values inside the rows' output spans,
// the unsmoothed ones elsewhere. s.out holds the rows of columns
// StripFirst(x0) .. StripEnd(x1) - 1 (the strip and the radius beside it
// inside the picture), stride StripEnd(x1) - StripFirst(x0). Reads the rows
// within the radius around the band and the columns within it around the
// strip; every value is the whole smoothing's.
inline int StripFirst(int x0) { return std::max(0, x0 - kGlamourRadius); }
inline int StripEnd(int x1, int W) { return std::min(W, x1 + kGlamourRadius); }

template <typename T>
void SmoothBand(const BandJob& j, const DataChannel& src, int y0, int y1, int x0, int x1, BandScratch& s)
{
    constexpr int R = kGlamourRadius, kRing = 2 * R + 1;
    const int H = j.H;
    // The strip's rows are worked in columns of their own: column c is the
    // picture's cx0 + c. A window that reaches past the held columns only
    // does so at the picture's edges, so the rows' window bounds (0 and
    // W - 1 of the picture) are those of the held columns.
    const int cx0 = StripFirst(x0), W = StripEnd(x1, j.W) - cx0;
    const auto held = [&](Span sp) { return Span{std::max(sp.lo, x0) - cx0, std::min(sp.hi, x1 - 1) - cx0}; };
    const int top = std::max(0, y0 - R), bottom = std::min(H, y1 + R);
    const size_t rowBytes = size_t(W) * sizeof(T);
    const int above = y0 - top;
    s.out.resize(size_t(y1 - y0) * rowBytes);
    s.margin.resize(size_t(above + bottom - y1) * rowBytes);
    s.level.resize(size_t(kRing) * size_t(W));
    s.ring.resize(size_t(kRing) * size_t(W));
    s.num.resize(size_t(W));
    s.den.resize(size_t(W));
    const int cx1 = cx0 + W;
    if (above > 0)
        getData(src, Zorpa::Detail::RectT<int>(cx0, top, cx1, y0), s.margin.data(), unsigned(rowBytes));
    getData(src, Zorpa::Detail::RectT<int>(cx0, y0, cx1, y1), s.out.data(), unsigned(rowBytes));
    if (bottom > y1)
        getData(src, Zorpa::Detail::RectT<int>(cx0, y1, cx1, bottom), s.margin.data() + size_t(above) * rowBytes,
                unsigned(rowBytes));
    const T* margin = reinterpret_cast<const T*>(s.margin.data());
    T* outRows = reinterpret_cast<T*>(s.out.data());
    const auto rowOf = [&](int k) -> const T* {
        if (k < y0)
            return margin + size_t(k - top) * size_t(W);
        if (k >= y1)
            return margin + size_t(above + k - y1) * size_t(W);
        return outRows + size_t(k - y0) * size_t(W);
    };
    const auto levelOf = [&](int k) { return s.level.data() + size_t(k % kRing) * size_t(W); };
    const auto horizOf = [&](int k) { return s.ring.data() + size_t(k % kRing) * size_t(W); };
    // With the vector rows, the weights of each pair of rows (k, k + m) are
    // made once, over k's horizontal span (which holds the output spans of
    // both), and read by both rows' vertical results. A pair is made at row
    // k and last read at row k + m, so the pairs of distance m need m + 1
    // rows of weights, taken in turn: the pair of rows k - m - 1 and k - 1,
    // whose row k - 1 is done, gives its row to the pair of k and k + m.
    // (For the first band row the pairs of the margin rows above are made
    // at once in ascending order: only pairs ending above the band's first
    // row, which are never read, are overwritten.)
    constexpr int kPairRows = R * (R + 3) / 2; // sum of m + 1 over m = 1 .. R
    if (j.avx2)
        s.pairs.resize(size_t(kPairRows) * size_t(W));
    const auto pairOf = [&](int k, int m) {
        const int first = (m - 1) * (m + 2) / 2; // sum of j + 1 over j = 1 .. m - 1
        return s.pairs.data() + size_t(first + k % (m + 1)) * size_t(W);
    };
    const auto makePairs = [&](int k) {
        const Span sp = held((*j.hor)[size_t(k)]);
        if (sp.lo > sp.hi)
            return;
        const int w = sp.hi - sp.lo + 1;
        for (int m = 1; m <= R && k + m < H; ++m) {
            const uint8_t* above = levelOf(k) + sp.lo;
            const uint8_t* below = levelOf(k + m) + sp.lo;
            const float* tab = j.wt->combined[R + m];
            float* o = pairOf(k, m) + sp.lo;
            int x = 0;
            if (j.avx512)
                x = GlamourKernels::AbsDiffWeightsAvx512(above, below, &j.wt->combinedBytes[R + m][0][0], w, o);
            for (x += GlamourKernels::PairWeightsAvx2(above + x, below + x, tab, w - x, o + x); x < w; ++x)
                o[x] = tab[std::abs(int(below[x]) - int(above[x]))];
        }
    };
    int next = top; // the next row whose horizontal results are made
    for (int y = y0; y < y1; ++y) {
        for (const int need = std::min(H - 1, y + R); next <= need; ++next) {
            const Span sp = held((*j.hor)[size_t(next)]);
            if (sp.lo > sp.hi)
                continue;
            const T* row = rowOf(next);
            LevelRow(row, W, levelOf(next), j.avx2);
            HorizontalRow(row, levelOf(next), W, sp, *j.wt, j.avx2, j.avx512, horizOf(next));
        }
        if (j.avx2) {
            if (y == y0)
                for (int k = top; k < y0; ++k)
                    makePairs(k);
            makePairs(y);
        }
        const Span sp = held((*j.out)[size_t(y)]);
        if (sp.lo > sp.hi)
            continue;
        T* o = outRows + size_t(y - y0) * size_t(W);
        if (j.avx2)
            VerticalRowFromPairs<T>(y, H, sp, *j.wt, levelOf, horizOf, pairOf, o, s.num.data(), s.den.data());
        else
            VerticalRow<T>(y, H, sp, *j.wt, false, levelOf, horizOf, o, s.num.data(), s.den.data());
    }
}

} // namespace

std::vector<Span> MaskSpans(const DataChannel& mask)
{
    const int W = mask.width(), H = mask.height();
    std::vector<Span> spans(size_t(H), Span{W, -1});
    Zorpa::JobsPool::ParallelFor(0, uint32_t((H + 63) / 64), [&](uint32_t first, uint32_t last) {
        std::vector<uint8_t> strip(size_t(std::max(W, 1)) * 64u);
        for (uint32_t b = first; b < last; ++b) {
            const int y0 = int(b) * 64, y1 = std::min(H, y0 + 64);
            getData(mask, Zorpa::Detail::RectT<int>(0, y0, W, y1), strip.data(), unsigned(W));
            for (int y = y0; y < y1; ++y) {
                const uint8_t* row = strip.data() + size_t(y - y0) * size_t(W);
                // The first non-zero column from the left and the last from
                // the right, eight columns to a word while they are zero.
                int lo = 0;
                for (uint64_t v = 0; lo + 8 <= W; lo += 8) {
                    std::memcpy(&v, row + lo, 8);
                    if (v)
                        break;
                }
                while (lo < W && !row[lo])
                    ++lo;
                if (lo == W)
                    continue;
                int end = W; // row[lo] is non-zero, so the walk stops above lo
                for (uint64_t v = 0; end - 8 > lo; end -= 8) {
                    std::memcpy(&v, row + end - 8, 8);
                    if (v)
                        break;
                }
                while (!row[end - 1])
                    --end;
                spans[size_t(y)] = Span{lo, end - 1};
            }
        }
    });
    return spans;
}

namespace {

// Gives the mask's tiles of columns x0 .. x1 - 1 and rows y0 .. y1 - 1 back
// (uniform zero tiles).
void ReleaseMaskTiles(DataChannel& mask, int x0, int y0, int x1, int y1)
{
    for (int ty = y0 / 64; ty < (y1 + 63) / 64; ++ty)
        for (int tx = x0 / 64; tx < (x1 + 63) / 64; ++tx)
            mask.setTileValue(mask.tileIndex(tx, ty), nullptr);
}

// release, when given, is the mask itself: each part's tiles of it are given
// back once the part is mixed (nothing else reads them).
bool Filtering(PixelPlane& D, const DataChannel& mask, DataChannel* release, float sigmaRange, ProgressData* progress)
{
    const uint32_t all = D.GetChannelMask(kPlaneChannelsMask);
    const uint32_t smoothed = all & ~(1u << kChannelAlpha);
    std::vector<int> ids;
    for (int id = 0; id < 32; ++id)
        if (smoothed & (1u << id)) {
            if (!SupportedType(D.GetChannelType(id)))
                return false;
            ids.push_back(id);
        }
    if (ids.empty())
        return true;

    const BilateralWeights wt(sigmaRange);
    const int H = D.Height(), W = D.Width();
    // The mix keeps the unsmoothed value wherever the mask is 0, so only the
    // columns between a row's first and last selected pixel are smoothed.
    const std::vector<Span> spans = MaskSpans(mask);
    const std::vector<Span> out = OutputSpans(&spans, W, H);
    const std::vector<Span> hor = HorizontalSpans(out, W);
    BandJob job;
    job.W = W;
    job.H = H;
    job.wt = &wt;
    job.out = &out;
    job.hor = &hor;
    job.avx2 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx2;
    job.avx512 = Zorpa::DataStorage::GetSimdLevel() >= Zorpa::DataStorage::kSimdAvx512;

    // The picture as it was: a band's margins lie in bands other jobs write.
    // The copy shares the tiles; the mix gives the destination its own.
    const PixelPlane S = D;
    std::vector<DataChannel*> dcs;
    std::vector<const DataChannel*> scs;
    for (int id : ids) {
        dcs.push_back(D.GetChannelForWrite(id));
        scs.push_back(S.GetChannel(id));
        if (!dcs.back() || !scs.back())
            return false;
    }
    const DataChannel* alpha = (all & (1u << kChannelAlpha)) ? D.GetChannel(kChannelAlpha) : nullptr;

    // Bands of 64 rows are whole rows of tiles, cut into strips of
    // kStripColumns columns (whole tiles). Each strip of a band is a part,
    // smoothed and mixed channel by channel through a strip-sized channel of
    // smoothed values, so no whole-picture working copy is held and no two
    // parts write one tile. Bands without a selected pixel keep their tiles.
    // The threads take the parts one at a time in order as they are free, so
    // a thread that starts late or is held up by the machine's other work
    // leaves the rest to the others instead of keeping them waiting at the end.
    const uint32_t bands = uint32_t((H + 63) / 64);
    const uint32_t across = uint32_t((W + kStripColumns - 1) / kStripColumns);
    const uint32_t parts = bands * across;
    if (progress)
        progress->SetTotal(int(std::min<uint32_t>(parts, INT32_MAX)));
    std::atomic<bool> failed{false};
    std::vector<BandScratch> scratches(Zorpa::JobsPool::PartSlots(parts));
    Zorpa::JobsPool::ForEachPart(parts, [&](uint32_t part, uint32_t slot) {
        if (failed || Cancelled(progress))
            return;
        // The transfers and the mix of a part stay on this thread.
        const Zorpa::JobsPool::SerialScope serial;
        BandScratch& scratch = scratches[slot];
        const int y0 = int(part / across) * 64, y1 = std::min(H, y0 + 64);
        const int x0 = int(part % across) * kStripColumns, x1 = std::min(W, x0 + kStripColumns);
        if (AnySpan(spans, y0, y1)) {
            for (size_t c = 0; c < ids.size(); ++c) {
                DataChannel* dc = dcs[c];
                const DataChannel* sc = scs[c];
                const int type = sc->type();
                const int es = ChannelElementSize(type);
                ProcessingPtr op = alpha
                                       ? MakeProcessing_blend(dc->type(), dc->type(), alpha->type(), type, mask.type())
                                       : MakeProcessing_ipol3(dc->type(), dc->type(), type, mask.type());
                if (!op) {
                    failed = true;
                    return;
                }
                switch (type) {
                case kChannelU8: SmoothBand<uint8_t>(job, *sc, y0, y1, x0, x1, scratch); break;
                case kChannelU16: SmoothBand<uint16_t>(job, *sc, y0, y1, x0, x1, scratch); break;
                default: SmoothBand<float>(job, *sc, y0, y1, x0, x1, scratch); break;
                }
                const int first = StripFirst(x0), stride = (StripEnd(x1, W) - first) * es;
                DataChannel strip(QSize(x1 - x0, y1 - y0), type);
                setData(strip, Zorpa::Detail::RectT<int>(0, 0, x1 - x0, y1 - y0),
                        scratch.out.data() + size_t(x0 - first) * size_t(es), unsigned(stride));
                const Zorpa::Detail::RectT<int> r(x0, y0, x1, y1);
                const ProcessingSource smooth(&strip, Zorpa::Detail::PointT<int>(x0, y0));
                const bool ok = alpha ? ProcessChannels5(*op, ProcessingTarget(dc, r), ProcessingSource(dc),
                                                         ProcessingSource(alpha), smooth, ProcessingSource(&mask))
                                      : ProcessChannels4(*op, ProcessingTarget(dc, r), ProcessingSource(dc), smooth,
                                                         ProcessingSource(&mask));
                if (!ok) {
                    failed = true;
                    return;
                }
            }
        }
        if (release)
            ReleaseMaskTiles(*release, x0, y0, x1, y1);
        if (progress)
            progress->StepBy(1);
    });
    return !failed && !Cancelled(progress);
}

} // namespace

bool BilateralFiltering(PixelPlane& plane, const DataChannel& mask, float sigmaRange, ProgressData* progress)
{
    return Filtering(plane, mask, nullptr, sigmaRange, progress);
}

bool BilateralFiltering(PixelPlane& plane, DataChannel&& mask, float sigmaRange, ProgressData* progress)
{
    return Filtering(plane, mask, &mask, sigmaRange, progress);
}

} // namespace Zorpa::Effects
