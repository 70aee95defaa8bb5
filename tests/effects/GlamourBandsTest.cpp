// The Glamour filtering band by band against the whole smoothing mixed
// afterwards. A binary of its own (test_glamour_bands) runs these under
// ThreadSanitizer too: the bands are smoothed and mixed side by side on the
// job pool, reading tiles other bands' writes copy.
#include "core/JobsPool.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Simd.h"
#include "datastorage/kernels/Drivers.h"
#include "datastorage/kernels/Processing.h"
#include "effects/group2/GlamourSmoothing.h"

#include <gtest/gtest.h>

#include <QColor>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Zorpa::Effects;
using namespace Zorpa::DataStorage;

namespace {

constexpr uint32_t kRgb = (1u << kChannelRed) | (1u << kChannelGreen) | (1u << kChannelBlue);
constexpr uint32_t kRgba = kRgb | (1u << kChannelAlpha);

std::vector<uint8_t> ReadPlane(const PixelPlane& plane)
{
    const PixelFormat f = plane.GetPixelFormat(kPlaneChannelsMask);
    std::vector<uint8_t> v(size_t(plane.Width()) * size_t(plane.Height()) * size_t(f.PixelSize()));
    getPlaneData(plane, plane.Bounds(), v.data(), 0, f);
    return v;
}

// Gradients with hashed noise in every sample type, alpha 40..255.
PixelPlane MakePhoto(int W, int H, uint32_t mask, int type, uint32_t seed)
{
    const PixelFormat f8(mask, kChannelU8);
    std::vector<uint8_t> bytes(size_t(W) * size_t(H) * size_t(f8.PixelSize()));
    uint32_t s = seed;
    size_t i = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < f8.Count(); ++c) {
                s = s * 1664525u + 1013904223u;
                int v = (x * 7 + y * 3 + f8.Id(c) * 40 + int((s >> 24) & 15)) & 255;
                if (f8.Id(c) == kChannelAlpha)
                    v = 40 + (v * 215) / 255;
                bytes[i++] = uint8_t(v);
            }
    PixelPlane p8(mask, kChannelU8, QSize(W, H));
    setPlaneData(p8, p8.Bounds(), bytes.data(), 0, f8);
    if (type == kChannelU8)
        return p8;
    PixelPlane plane(mask, type, QSize(W, H));
    plane.CopyRect(p8, kAllChannelsMask, p8.Bounds(), QPoint(0, 0));
    return plane;
}

} // namespace

namespace {

// The filtering done the long way: every channel smoothed whole (the
// whole-array smoothing, limited to the mask's spans) into a full-size copy,
// then mixed into the picture through the mask by the blend kernels.
PixelPlane WholeFiltering(const PixelPlane& picture, const DataChannel& mask, float sigma)
{
    PixelPlane D = picture, S = picture;
    const int W = D.Width(), H = D.Height();
    const std::vector<Span> spans = MaskSpans(mask);
    const BilateralWeights wt(sigma);
    const uint32_t all = D.GetChannelMask(kPlaneChannelsMask);
    const DataChannel* alpha = (all & (1u << kChannelAlpha)) ? D.GetChannel(kChannelAlpha) : nullptr;
    for (int id = 0; id < 32; ++id) {
        if (!(all & (1u << id)) || id == kChannelAlpha)
            continue;
        DataChannel* sc = S.GetChannelForWrite(id);
        const int type = sc->type(), es = ChannelElementSize(type);
        std::vector<uint8_t> v(size_t(W) * size_t(H) * size_t(es));
        getData(*sc, Zorpa::Detail::RectT<int>(0, 0, W, H), v.data(), unsigned(W * es));
        if (type == kChannelU8)
            EXPECT_TRUE(BilateralSmooth(v.data(), W, H, wt, nullptr, &spans));
        else if (type == kChannelU16)
            EXPECT_TRUE(BilateralSmooth(reinterpret_cast<uint16_t*>(v.data()), W, H, wt, nullptr, &spans));
        else
            EXPECT_TRUE(BilateralSmooth(reinterpret_cast<float*>(v.data()), W, H, wt, nullptr, &spans));
        setData(*sc, Zorpa::Detail::RectT<int>(0, 0, W, H), v.data(), unsigned(W * es));
        DataChannel* dc = D.GetChannelForWrite(id);
        const Zorpa::Detail::RectT<int> r(0, 0, W, H);
        ProcessingPtr op = alpha ? MakeProcessing_blend(type, type, alpha->type(), type, mask.type())
                                 : MakeProcessing_ipol3(type, type, type, mask.type());
        EXPECT_TRUE(alpha ? ProcessChannels5(*op, ProcessingTarget(dc, r), ProcessingSource(dc),
                                             ProcessingSource(alpha), ProcessingSource(sc), ProcessingSource(&mask))
                          : ProcessChannels4(*op, ProcessingTarget(dc, r), ProcessingSource(dc), ProcessingSource(sc),
                                             ProcessingSource(&mask)));
    }
    return D;
}

} // namespace

// The filtering smooths and mixes band by band of tile rows, reading each
// band's margins from the picture as it was: it gives the bytes of a whole
// smoothing mixed afterwards, across band edges, at short last bands, with
// rows and bands the mask leaves out, for every type, with and without alpha,
// on the pool and on one thread, at each of the smoothing's SIMD levels
// (none, AVX2, AVX-512) the processor has; so does the form that takes the
// mask over.
TEST(GlamourFiltering, BandsGiveTheWholeSmoothingsBytes)
{
    struct Case
    {
        int W, H;
    };
    const Case cases[] = {{70, 140}, {130, 67}, {1, 200}, {257, 1}, {64, 128}, {40, 330}, {203, 70}};
    using namespace Zorpa::DataStorage;
    for (const int level : {int(kSimdNone), int(kSimdAvx2), int(kSimdAvx512)})
        for (const Case c : cases)
            for (uint32_t layout : {kRgb, kRgba})
                for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)})
                    for (bool serial : {false, true}) {
                        SCOPED_TRACE(testing::Message()
                                     << c.W << "x" << c.H << " alpha " << (layout == kRgba) << " type " << type
                                     << " serial " << serial << " level " << level);
                        if (level > DetectSimdLevel())
                            continue;
                        const ScopedSimdLevel simd(level);
                        const PixelPlane photo = MakePhoto(c.W, c.H, layout, type, uint32_t(c.W * 31 + c.H));
                        // A mask with ragged spans, empty rows next to band edges
                        // and a band (rows 192..255) left out entirely.
                        DataChannel mask(QSize(c.W, c.H), kChannelU8);
                        std::vector<uint8_t> m(size_t(c.W) * size_t(c.H));
                        for (int y = 0; y < c.H; ++y)
                            for (int x = 0; x < c.W; ++x) {
                                const bool gap = y % 64 == 62 || y % 64 == 1 || (y >= 192 && y < 256);
                                const int lo = (y * 17) % std::max(1, c.W), hi = lo + 3 + (y * 7) % 40;
                                if (!gap && x >= lo && x <= hi)
                                    m[size_t(y) * size_t(c.W) + size_t(x)] = uint8_t(40 + (x * 13 + y * 5) % 216);
                            }
                        setData(mask, Zorpa::Detail::RectT<int>(0, 0, c.W, c.H), m.data(), unsigned(c.W));
                        const PixelPlane expected = WholeFiltering(photo, mask, 12.0f);
                        PixelPlane banded = photo;
                        Zorpa::JobsPool::SetSerial(serial);
                        const bool ok = BilateralFiltering(banded, mask, 12.0f, nullptr);
                        Zorpa::JobsPool::SetSerial(false);
                        ASSERT_TRUE(ok);
                        EXPECT_EQ(ReadPlane(banded), ReadPlane(expected));
                        // Handing the mask over gives the same bytes while its
                        // rows are given back band by band; a copy sharing its
                        // tiles keeps them.
                        DataChannel handed = mask;
                        PixelPlane consumed = photo;
                        Zorpa::JobsPool::SetSerial(serial);
                        const bool handedOk = BilateralFiltering(consumed, std::move(handed), 12.0f, nullptr);
                        Zorpa::JobsPool::SetSerial(false);
                        ASSERT_TRUE(handedOk);
                        EXPECT_EQ(ReadPlane(consumed), ReadPlane(expected));
                        uint8_t left = 1;
                        EXPECT_TRUE(handed.isUniform(&left));
                        EXPECT_EQ(left, 0);
                        std::vector<uint8_t> kept(m.size());
                        getData(mask, mask.bounds(), kept.data(), unsigned(c.W));
                        EXPECT_EQ(kept, m);
                        // The picture handed in is not changed through shared tiles.
                        EXPECT_EQ(ReadPlane(photo),
                                  ReadPlane(MakePhoto(c.W, c.H, layout, type, uint32_t(c.W * 31 + c.H))));
                    }
}

// Wide pictures are smoothed and mixed in strips of columns: spans that
// end, start or lie just beside a strip's edge (within the radius on either
// side), spans over several strips and whole rows give the whole
// smoothing's bytes, for every type and SIMD level.
TEST(GlamourFiltering, StripsOfWidePicturesGiveTheWholeSmoothingsBytes)
{
    using namespace Zorpa::DataStorage;
    struct Span2
    {
        int lo, hi;
    };
    // Strip edges at 1024 and 2048.
    const Span2 rows[] = {{0, 100000}, {1019, 1030}, {1018, 1023}, {1024, 1028}, {1020, 1020}, {1027, 1027},
                          {0, 1023},   {1024, 2047}, {500, 2100},  {2040, 2060}, {2043, 2047}, {2048, 2052}};
    for (const int level : {int(kSimdNone), int(kSimdAvx2), int(kSimdAvx512)})
        for (const int W : {1029, 2100})
            for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
                SCOPED_TRACE(testing::Message() << "W " << W << " type " << type << " level " << level);
                if (level > DetectSimdLevel())
                    continue;
                const ScopedSimdLevel simd(level);
                const int H = 90;
                const PixelPlane photo = MakePhoto(W, H, kRgb, type, uint32_t(W + type));
                // Each span kind on a run of three rows, then a few empty rows.
                DataChannel mask(QSize(W, H), kChannelU8);
                std::vector<uint8_t> m(size_t(W) * size_t(H));
                for (int y = 0; y < H; ++y) {
                    const size_t k = size_t(y / 7);
                    if (y % 7 >= 3 || k >= std::size(rows))
                        continue;
                    for (int x = rows[k].lo; x <= std::min(W - 1, rows[k].hi); ++x)
                        m[size_t(y) * size_t(W) + size_t(x)] = uint8_t(30 + (x * 11 + y * 3) % 226);
                }
                setData(mask, Zorpa::Detail::RectT<int>(0, 0, W, H), m.data(), unsigned(W));
                const PixelPlane expected = WholeFiltering(photo, mask, 12.0f);
                PixelPlane banded = photo;
                ASSERT_TRUE(BilateralFiltering(banded, mask, 12.0f, nullptr));
                EXPECT_EQ(ReadPlane(banded), ReadPlane(expected));
            }
}

// The key mask's rows of tiles are taken by the pool's jobs one at a time:
// the mask is the one-thread mask for pictures of one, a few and many rows of
// tiles (a short last one too), in every type, and it selects something.
TEST(GlamourMask, PoolGivesTheOneThreadMask)
{
    const std::vector<QRgb> keys = {qRgb(120, 90, 60), qRgb(40, 200, 140)};
    struct Case
    {
        int W, H;
    };
    for (const Case c : {Case{300, 50}, Case{190, 260}, Case{70, 1030}})
        for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
            SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " type " << type);
            const DataPyramid source(MakePhoto(c.W, c.H, kRgba, type, uint32_t(c.W + c.H)));
            DataChannel pooled(QSize(c.W, c.H), kChannelU8), serial(QSize(c.W, c.H), kChannelU8);
            ASSERT_TRUE(BuildKeyMask(pooled, source, keys, 0.3f, nullptr));
            Zorpa::JobsPool::SetSerial(true);
            const bool ok = BuildKeyMask(serial, source, keys, 0.3f, nullptr);
            Zorpa::JobsPool::SetSerial(false);
            ASSERT_TRUE(ok);
            std::vector<uint8_t> a(size_t(c.W) * size_t(c.H)), b(a.size());
            getData(pooled, pooled.bounds(), a.data(), unsigned(c.W));
            getData(serial, serial.bounds(), b.data(), unsigned(c.W));
            EXPECT_EQ(a, b);
            EXPECT_GT(std::count_if(a.begin(), a.end(), [](uint8_t v) { return v > 0; }), c.W * c.H / 20);
        }
}
