// Plane buffer transfers, copies, converted copies and fills: round trips on
// random data against plain arrays, type conversions with clamping, clipping
// of rectangles that reach outside, copy-on-write of shared planes, sharing
// of whole planes, and the colour-converter paths with a test converter.
#include "PlaneTestUtil.h"

#include "datastorage/ConvertMemory.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/RectList.h"
#include "datastorage/Simd.h"
#include "datastorage/UpdateRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using namespace PlaneTest;

namespace {

// Interleaved RGBA reference of a plane built by per-channel reads.
std::vector<uint8_t> Interleave(const PixelPlane& p, const int* ids, int n)
{
    std::vector<uint8_t> out(size_t(p.Width()) * size_t(p.Height()) * size_t(n));
    for (int c = 0; c < n; ++c) {
        const auto v = ReadAll<uint8_t>(*p.GetChannel(ids[c]));
        for (size_t i = 0; i < v.size(); ++i)
            out[i * size_t(n) + size_t(c)] = v[i];
    }
    return out;
}

} // namespace

TEST(PlaneTransfer, SetThenGetRoundTripsOddRectanglesAcrossTiles)
{
    PixelPlane p(Zorpa::DataStorage::kMaskRGB, -1, QSize(300, 170));
    const PixelFormat bgra = PixelFormat::Bgra8();
    const Rect r(37, 5, 291, 160);
    const unsigned stride = unsigned(r.Width() * 4 + 12); // padded rows
    auto data = RandomBytes(size_t(stride) * size_t(r.Height()), 7);
    setPlaneData(p, r, data.data(), stride, bgra);

    std::vector<uint8_t> back(data.size(), 0xCD);
    getPlaneData(p, r, back.data(), stride, bgra);
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width() * 4; ++x)
            ASSERT_EQ(back[size_t(y) * stride + size_t(x)], data[size_t(y) * stride + size_t(x)]) << x << "," << y;
    EXPECT_EQ(back[size_t(r.Width()) * 4], 0xCD) << "padding is not touched";
    // Independent check through the channels themselves: blue is entry 0.
    const auto blue = ReadAll<uint8_t>(*p.GetChannel(4));
    EXPECT_EQ(blue[size_t(5) * 300 + 37], data[0]);
    EXPECT_EQ(blue[0], 0) << "outside the rectangle";
}

TEST(PlaneTransfer, MissingAlphaReadsOpaqueAndMissingColourIsLeftAlone)
{
    struct Case
    {
        int type;
        std::vector<uint8_t> alphaBytes; // one alpha sample as stored
    } cases[] = {{-1, {255}}, {-2, {255, 255}}};
    for (const auto& c : cases) {
        PixelPlane p(uint32_t(0x18), -1, QSize(70, 3)); // green and blue, no red, no alpha
        const PixelFormat::Pair f[] = {{2, c.type}, {3, c.type}, {4, c.type}, {13, c.type}, {-1, 0}};
        const PixelFormat fmt(f);
        std::vector<uint8_t> buf(size_t(fmt.PixelSize()) * 70 * 3, 0x5A);
        getPlaneData(p, p.Bounds(), buf.data(), 0, fmt);
        const int esz = ChannelElementSize(c.type);
        for (int i = 0; i < 70 * 3; ++i) {
            const uint8_t* px = buf.data() + size_t(i) * size_t(fmt.PixelSize());
            ASSERT_EQ(px[0], 0x5A) << "red untouched";
            ASSERT_EQ(px[esz], 0) << "green read";
            ASSERT_TRUE(std::equal(c.alphaBytes.begin(), c.alphaBytes.end(), px + 3 * esz)) << i;
        }
    }
    PixelPlane p(uint32_t(0x4), -1, QSize(4, 4));
    const PixelFormat::Pair f[] = {{13, -3}, {-1, 0}};
    float a[16];
    getPlaneData(p, p.Bounds(), a, 0, PixelFormat(f));
    EXPECT_EQ(a[5], 1.0f);
}

TEST(PlaneTransfer, RectangleReachingOutsideKeepsBufferAddressing)
{
    PixelPlane p(Zorpa::DataStorage::kColorsGray, -1, QSize(100, 100));
    FillWith<uint8_t>(*p.GetChannelForWrite(1), [](int x, int y) { return uint8_t(1 + x + y); });
    const PixelFormat g(Zorpa::DataStorage::kColorsGray, -1);
    std::vector<uint8_t> buf(20 * 20, 0xEE);
    getPlaneData(p, Rect(-10, -10, 10, 10), buf.data(), 0, g);
    EXPECT_EQ(buf[size_t(10) * 20 + 10], 1) << "pixel (0, 0) lands at (10, 10)";
    EXPECT_EQ(buf[size_t(19) * 20 + 19], 1 + 9 + 9);
    EXPECT_EQ(buf[size_t(9) * 20 + 15], 0xEE);
    EXPECT_EQ(buf[size_t(15) * 20 + 9], 0xEE);
    // Writing through the same rectangle only touches the inside part.
    std::vector<uint8_t> w(20 * 20, 77);
    setPlaneData(p, Rect(-10, -10, 10, 10), w.data(), 0, g);
    const auto v = ReadAll<uint8_t>(*p.GetChannel(1));
    EXPECT_EQ(v[0], 77);
    EXPECT_EQ(v[size_t(9) * 100 + 9], 77);
    EXPECT_EQ(v[10], 1 + 10);
    // Wholly outside: nothing at all.
    std::vector<uint8_t> none(4, 0xEE);
    getPlaneData(p, Rect(200, 200, 202, 202), none.data(), 0, g);
    EXPECT_EQ(none[0], 0xEE);
}

TEST(PlaneTransfer, TypeConversionsOnReadAndClampingOnWrite)
{
    PixelPlane p16(Zorpa::DataStorage::kColorsGray, -2, QSize(3, 1));
    const uint16_t s[] = {65535, 128, 32896};
    setData(*p16.GetChannelForWrite(1), Rect(0, 0, 3, 1), s, 6);
    uint8_t b[3];
    getPlaneData(p16, Rect(0, 0, 3, 1), b, 0, PixelFormat(Zorpa::DataStorage::kColorsGray, -1));
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[1], 0) << "(128 + 127) / 257";
    EXPECT_EQ(b[2], 128);

    PixelPlane p8(Zorpa::DataStorage::kColorsGray, -1, QSize(3, 1));
    const uint8_t e[] = {255, 0, 51};
    setData(*p8.GetChannelForWrite(1), Rect(0, 0, 3, 1), e, 3);
    float f[3];
    getPlaneData(p8, Rect(0, 0, 3, 1), f, 0, PixelFormat(Zorpa::DataStorage::kColorsGray, -3));
    EXPECT_EQ(f[0], 1.0f);
    EXPECT_EQ(f[1], 0.0f);
    EXPECT_NEAR(f[2], 0.2f, 1e-6);

    // Out-of-range floats written into 8-bit channels clamp instead of wrap.
    const float in[] = {1.2f, -0.2f, 2.0f};
    setPlaneData(p8, Rect(0, 0, 3, 1), in, 0, PixelFormat(Zorpa::DataStorage::kColorsGray, -3));
    const auto v = ReadAll<uint8_t>(*p8.GetChannel(1));
    EXPECT_EQ(v[0], 255);
    EXPECT_EQ(v[1], 0);
    EXPECT_EQ(v[2], 255);
}

TEST(PlaneTransfer, WritingASharedPlaneLeavesTheOtherUnchanged)
{
    PixelPlane a(Zorpa::DataStorage::kMaskRGB, -1, QSize(130, 130));
    const int ids[] = {2, 3, 4, 13};
    auto data = RandomBytes(size_t(130) * 130 * 4, 3);
    setPlaneData(a, a.Bounds(), data.data(), 0, PixelFormat(Zorpa::DataStorage::kMaskRGB, -1));
    PixelPlane b(a);
    const auto before = Interleave(a, ids, 4);
    std::vector<uint8_t> w(size_t(60) * 60 * 4, 1);
    setPlaneData(b, Rect(50, 50, 110, 110), w.data(), 0, PixelFormat(Zorpa::DataStorage::kMaskRGB, -1));
    EXPECT_EQ(Interleave(a, ids, 4), before);
    EXPECT_NE(Interleave(b, ids, 4), before);
    EXPECT_EQ(before, data) << "mask format order is R, G, B, A";
}

TEST(PlaneTransfer, UniformTilesAreWrittenAsSharedUniformTiles)
{
    PixelPlane p(Zorpa::DataStorage::kColorsGray, -1, QSize(128, 64));
    std::vector<uint8_t> flat(size_t(128) * 64, 42);
    setPlaneData(p, p.Bounds(), flat.data(), 0, PixelFormat(Zorpa::DataStorage::kColorsGray, -1));
    DataChannel ref(QSize(64, 64), -1);
    const uint8_t v = 42;
    fillRect(ref, ref.bounds(), &v);
    EXPECT_EQ(p.GetChannel(1)->tileAt(0), ref.tileAt(0));
    EXPECT_EQ(p.GetChannel(1)->tileAt(1), ref.tileAt(0));
}

TEST(PlaneTransfer, CopyRectSharesWholeMatchingPlanesAndCopiesOtherwise)
{
    PixelPlane a(Zorpa::DataStorage::kMaskRGB, -1, QSize(200, 100));
    auto data = RandomBytes(size_t(200) * 100 * 4, 11);
    setPlaneData(a, a.Bounds(), data.data(), 0, PixelFormat(Zorpa::DataStorage::kMaskRGB, -1));
    PixelPlane b(Zorpa::DataStorage::kMaskRGB, -1, QSize(200, 100));
    b.CopyRect(a, Zorpa::DataStorage::kMaskRGB, a.Bounds(), QPoint(0, 0));
    EXPECT_EQ(b.GetChannel(2), a.GetChannel(2)) << "shared channel objects";

    PixelPlane c(Zorpa::DataStorage::kMaskRGB, -1, QSize(200, 100));
    c.CopyRect(a, 0x1C, a.Bounds(), QPoint(0, 0));
    EXPECT_NE(c.GetChannel(2), a.GetChannel(2));
    const int ids[] = {2, 3, 4};
    EXPECT_EQ(Interleave(c, ids, 3), Interleave(a, ids, 3));
    uint8_t alpha = 1;
    EXPECT_TRUE(c.GetChannel(13)->isUniform(&alpha)) << "alpha not in the mask";

    // Partly outside on the destination side: only the inside part lands.
    PixelPlane d(uint32_t(0x4), -1, QSize(50, 50));
    d.CopyRect(a, 0x4, Rect(10, 10, 60, 60), QPoint(30, 30));
    const auto dv = ReadAll<uint8_t>(*d.GetChannel(2));
    const auto av = ReadAll<uint8_t>(*a.GetChannel(2));
    EXPECT_EQ(dv[size_t(30) * 50 + 30], av[size_t(10) * 200 + 10]);
    EXPECT_EQ(dv[size_t(49) * 50 + 49], av[size_t(29) * 200 + 29]);
    EXPECT_EQ(dv[0], 0);
}

TEST(PlaneTransfer, RegionAndUpdateRegionCopiesRouteChannelsAndOffsets)
{
    PixelPlane src(Zorpa::DataStorage::kMaskRGB, -1, QSize(100, 100));
    const uint8_t one = 1, two = 2;
    fillRect(*src.GetChannelForWrite(2), src.Bounds(), &one);
    fillRect(*src.GetChannelForWrite(13), src.Bounds(), &two);
    PixelPlane dst(Zorpa::DataStorage::kMaskRGB, -1, QSize(100, 100));
    UpdateRegion region;
    region.Add(0x4, Rect(0, 0, 10, 10));      // red
    region.Add(0x2000, Rect(50, 50, 60, 60)); // alpha
    dst.CopyUpdateRegion(region, src, QPoint(5, 5));
    const auto r = ReadAll<uint8_t>(*dst.GetChannel(2));
    const auto a = ReadAll<uint8_t>(*dst.GetChannel(13));
    EXPECT_EQ(r[0], 0) << "source (-5,-5) is outside";
    EXPECT_EQ(r[size_t(5) * 100 + 5], 1);
    EXPECT_EQ(r[size_t(55) * 100 + 55], 0) << "red has no area there";
    EXPECT_EQ(a[size_t(55) * 100 + 55], 2);
    EXPECT_EQ(a[size_t(5) * 100 + 5], 0);

    PixelPlane dst2(Zorpa::DataStorage::kMaskRGB, -1, QSize(100, 100));
    RectList list(Rect(0, 0, 20, 20));
    dst2.CopyRegion(src, 0x4, list, QPoint(70, 70));
    const auto r2 = ReadAll<uint8_t>(*dst2.GetChannel(2));
    EXPECT_EQ(r2[size_t(70) * 100 + 70], 1);
    EXPECT_EQ(r2[size_t(69) * 100 + 69], 0);

    DataChannel single(QSize(100, 100), -1);
    copyChannelRegion(single, list, src, 13, QPoint(0, 0));
    EXPECT_EQ(ReadAll<uint8_t>(single)[size_t(19) * 100 + 19], 2);
    EXPECT_EQ(ReadAll<uint8_t>(single)[size_t(20) * 100 + 20], 0);
}

TEST(PlaneTransfer, FillsWithNullAndConvertedPixels)
{
    PixelPlane p(Zorpa::DataStorage::kMaskRGB, -2, QSize(100, 80));
    const uint8_t px[] = {10, 20, 30, 255};
    p.FillRect(Rect(-5, -5, 200, 200), px, PixelFormat::Bgra8());
    uint16_t v = 0;
    EXPECT_TRUE(p.GetChannel(4)->isUniform(&v));
    EXPECT_EQ(v, 10 * 257);
    EXPECT_TRUE(p.GetChannel(2)->isUniform(&v));
    EXPECT_EQ(v, 30 * 257);
    EXPECT_TRUE(p.GetChannel(13)->isUniform(&v));
    EXPECT_EQ(v, 65535);
    p.FillRect(Rect(0, 0, 10, 10), nullptr, PixelFormat(Zorpa::DataStorage::kMaskRGB, -2));
    EXPECT_EQ(ReadAll<uint16_t>(*p.GetChannel(3))[0], 0);
    EXPECT_EQ(ReadAll<uint16_t>(*p.GetChannel(3))[10], 20 * 257);
    RectList region(Rect(90, 70, 120, 120));
    p.FillRegion(region, nullptr, PixelFormat(uint32_t(0x4), -2));
    EXPECT_EQ(ReadAll<uint16_t>(*p.GetChannel(2))[size_t(79) * 100 + 99], 0);
    EXPECT_EQ(ReadAll<uint16_t>(*p.GetChannel(3))[size_t(79) * 100 + 99], 20 * 257);
}

TEST(PlaneTransfer, ConvertedTransfersGoThroughTheConverter)
{
    InvertFactoryScope factory;
    PixelPlane p(Zorpa::DataStorage::kMaskRGB, -1, QSize(150, 70));
    auto data = RandomBytes(size_t(150) * 70 * 4, 5);
    setPlaneData(p, p.Bounds(), data.data(), 0, PixelFormat(Zorpa::DataStorage::kMaskRGB, -1));
    const uint32_t rgba = Zorpa::CMM::MakeFormatCode(Zorpa::CMM::ModelRgb, 3, 1, 1);
    const uint32_t rgb = Zorpa::CMM::MakeFormatCode(Zorpa::CMM::ModelRgb, 3, 0, 1);
    InvertRgb8 conv(rgba, rgb);
    std::vector<uint8_t> out(size_t(150) * 70 * 3);
    getPlaneDataConverted(p, p.Bounds(), out.data(), 0, conv);
    for (size_t i = 0; i < size_t(150) * 70; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(out[i * 3 + size_t(c)], 255 - data[i * 4 + size_t(c)]) << i;

    // Uniform tiles take one conversion for the whole tile part.
    PixelPlane flat(Zorpa::DataStorage::kMaskRGB, -1, QSize(128, 128));
    InvertRgb8 counting(rgba, rgb);
    std::vector<uint8_t> o2(size_t(128) * 128 * 3);
    getPlaneDataConverted(flat, flat.Bounds(), o2.data(), 0, counting);
    EXPECT_EQ(counting.calls, 4);
    EXPECT_EQ(o2[100], 255);

    // And the writing direction.
    PixelPlane q(Zorpa::DataStorage::kColorsRGB, -1, QSize(150, 70));
    InvertRgb8 back(rgb, rgb);
    setPlaneDataConverted(q, q.Bounds(), out.data(), 0, back);
    const int ids[] = {2, 3, 4};
    const auto qv = Interleave(q, ids, 3);
    for (size_t i = 0; i < size_t(150) * 70; ++i)
        ASSERT_EQ(qv[i * 3 + 1], data[i * 4 + 1]) << i;
}

TEST(PlaneTransfer, CopyRectConvertedConvertsColourAndCopiesAlphaExactly)
{
    InvertFactoryScope factory;
    PixelPlane::ProfilePtr p1(new TestProfile(Zorpa::CMM::kSpaceRgb));
    PixelPlane::ProfilePtr p2(new TestProfile(Zorpa::CMM::kSpaceRgb));
    PixelPlane a(Zorpa::DataStorage::kMaskRGB, -1, QSize(140, 90), p1);
    auto data = RandomBytes(size_t(140) * 90 * 4, 9);
    setPlaneData(a, a.Bounds(), data.data(), 0, PixelFormat(Zorpa::DataStorage::kMaskRGB, -1));
    const int ids[] = {2, 3, 4, 13};

    PixelPlane same(Zorpa::DataStorage::kMaskRGB, -1, QSize(140, 90), p1);
    same.CopyRectConverted(a, Rect(0, 0, 140, 90), QPoint(0, 0));
    EXPECT_EQ(Interleave(same, ids, 4), data) << "same profile object: values copied exactly";

    PixelPlane other(Zorpa::DataStorage::kMaskRGB, -1, QSize(140, 90), p2);
    other.CopyRectConverted(a, Rect(3, 5, 133, 80), QPoint(7, 2));
    const auto ov = Interleave(other, ids, 4);
    for (int y = 5; y < 80; ++y)
        for (int x = 3; x < 133; ++x) {
            const size_t s = (size_t(y) * 140 + size_t(x)) * 4, d = (size_t(y - 3) * 140 + size_t(x + 4)) * 4;
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(ov[d + size_t(c)], 255 - data[s + size_t(c)]) << x << "," << y;
            ASSERT_EQ(ov[d + 3], data[s + 3]) << "alpha copied exactly";
        }
    EXPECT_EQ(ov[0], 0) << "outside the landing rectangle";
}

TEST(PlaneTransfer, NoConverterWithoutColourEngine)
{
    PixelPlane::ProfilePtr p1(new TestProfile(Zorpa::CMM::kSpaceRgb));
    PixelPlane a(Zorpa::DataStorage::kColorsRGB, -1, QSize(10, 10), p1);
    PixelPlane b(Zorpa::DataStorage::kColorsGray, -1, QSize(10, 10));
    EXPECT_FALSE(makePlaneProcessing(a, b)) << "no factory registered";
    InvertFactoryScope factory;
    EXPECT_FALSE(makePlaneProcessing(a, a)) << "same profile and model";
    EXPECT_TRUE(makePlaneProcessing(a, PixelPlane(Zorpa::DataStorage::kColorsRGB, -1, QSize(10, 10))));
}

TEST(PlaneTransfer, OffsetDirectionsOfTheRegionCopies)
{
    // Every copy form with the same rectangle and offset: which source pixel
    // lands where. Rectangles are in destination coordinates for the "At"
    // forms and in source coordinates for the others.
    PixelPlane src(uint32_t(0x2004), -2, QSize(100, 100));
    FillWith<uint16_t>(*src.GetChannelForWrite(2), [](int x, int y) { return uint16_t(1 + x + 128 * y); });
    FillWith<uint16_t>(*src.GetChannelForWrite(13), [](int x, int y) { return uint16_t(1 + x + 128 * y); });
    const Rect r(10, 20, 30, 40);
    const QPoint off(5, -3);
    RectList list(r);
    UpdateRegion region;
    region.Add(0x4, r);
    enum Dir { SourceCoords, DestCoords };
    struct Case
    {
        const char* name;
        Dir dir;
        std::function<void(PixelPlane&)> run;
    } cases[] = {
        {"CopyRegion", SourceCoords, [&](PixelPlane& d) { d.CopyRegion(src, 0x4, list, off); }},
        {"CopyRegionAt", DestCoords, [&](PixelPlane& d) { d.CopyRegionAt(list, src, 0x4, off); }},
        {"CopyUpdateRegion", DestCoords, [&](PixelPlane& d) { d.CopyUpdateRegion(region, src, off); }},
        {"CopyUpdateRegionFrom", SourceCoords, [&](PixelPlane& d) { d.CopyUpdateRegionFrom(src, region, off); }},
        {"CopyChannelRegionFrom", DestCoords,
         [&](PixelPlane& d) { d.CopyChannelRegionFrom(list, *src.GetChannel(2), 2, off); }},
    };
    for (const auto& c : cases) {
        PixelPlane dst(uint32_t(0x2004), -2, QSize(100, 100));
        c.run(dst);
        const auto v = ReadAll<uint16_t>(*dst.GetChannel(2));
        const Rect landed = c.dir == SourceCoords ? r.Translated(off.x(), off.y()) : r;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const int sx = x - off.x(), sy = y - off.y();
                const uint16_t expected = landed.Contains(x, y) ? uint16_t(1 + sx + 128 * sy) : 0;
                ASSERT_EQ(v[size_t(y) * 100 + size_t(x)], expected) << c.name << " " << x << "," << y;
            }
        uint16_t a = 1;
        EXPECT_TRUE(dst.GetChannel(13)->isUniform(&a)) << c.name << ": alpha is not in the mask";
    }
}

TEST(PlaneTransfer, FourByteReadsMixUniformAndDataTiles)
{
    PixelPlane p(Zorpa::DataStorage::kMaskRGB, -1, QSize(200, 150));
    const uint8_t red = 200, alpha = 99;
    fillRect(*p.GetChannelForWrite(2), p.Bounds(), &red);
    fillRect(*p.GetChannelForWrite(13), Rect(0, 0, 128, 150), &alpha);
    auto g = RandomBytes(size_t(90) * 70, 21);
    setData(*p.GetChannelForWrite(3), Rect(50, 40, 140, 110), g.data(), 90);
    const int ids[] = {4, 3, 2, 13}; // B, G, R, A
    const auto expected = Interleave(p, ids, 4);
    std::vector<uint8_t> got(expected.size(), 0x77);
    getPlaneData(p, p.Bounds(), got.data(), 0, PixelFormat::Bgra8());
    EXPECT_EQ(got, expected);
    // And an offset rectangle with a padded stride.
    const Rect r(33, 17, 177, 133);
    const unsigned stride = unsigned(r.Width() * 4 + 8);
    std::vector<uint8_t> part(size_t(stride) * size_t(r.Height()), 0x77);
    getPlaneData(p, r, part.data(), stride, PixelFormat::Bgra8());
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(part[size_t(y - r.y1) * stride + size_t(x - r.x1) * 4 + size_t(c)],
                          expected[(size_t(y) * 200 + size_t(x)) * 4 + size_t(c)])
                    << x << "," << y << " " << c;
}

namespace {

// A channel's elements as bytes.
std::vector<uint8_t> ChannelBytes(const DataChannel& ch)
{
    const size_t es = size_t(ch.elementSize());
    std::vector<uint8_t> v(size_t(ch.width()) * size_t(ch.height()) * es);
    getData(ch, ch.bounds(), v.data(), unsigned(size_t(ch.width()) * es));
    return v;
}

// Random elements of a type; floats partly on exact halves of v * 255 and
// outside 0..1.
std::vector<uint8_t> RandomElements(int type, size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    const size_t es = size_t(ChannelElementSize(type));
    std::vector<uint8_t> v(n * es);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t r = rng();
        if (type == -3) {
            const float f = r % 3 == 0 ? float((double(r % 255) + 0.5) / 255.0) : float(int(r % 1200) - 100) / 1000.0f;
            std::memcpy(&v[i * es], &f, 4);
        } else {
            std::memcpy(&v[i * es], &r, es);
        }
    }
    return v;
}

} // namespace

// Whole-pixel reads and writes (every entry a channel of one type) against
// each channel converted element by element: 8/16-bit and float planes and
// buffers, three and four entries, a plane without alpha read as RGBA
// (opaque), uniform tiles beside data tiles, an odd rectangle across tiles
// with padded rows; writes leave everything outside the rectangle alone.
TEST(PlaneTransfer, WholePixelsMatchEachChannelConverted)
{
    const int types[] = {-1, -2, -3};
    const std::vector<int> rgb = {2, 3, 4}, rgba = {2, 3, 4, 13};
    const Rect r(13, 7, 201, 139);
    for (int planeType : types)
        for (int bufType : types)
            for (bool planeAlpha : {false, true})
                for (const std::vector<int>* ids : {&rgb, &rgba}) {
                    SCOPED_TRACE(testing::Message() << "plane " << planeType << " buffer " << bufType << " alpha "
                                                    << planeAlpha << " entries " << ids->size());
                    PixelPlane p(planeAlpha ? Zorpa::DataStorage::kMaskRGB : Zorpa::DataStorage::kColorsRGB, planeType,
                                 QSize(210, 150));
                    const int pes = ChannelElementSize(planeType), bes = ChannelElementSize(bufType);
                    for (int id : {2, 3, 4, 13}) {
                        DataChannel* ch = p.GetChannelForWrite(id);
                        if (!ch)
                            continue;
                        auto data = RandomElements(planeType, size_t(210) * 150, uint32_t(id * 31 + planeType));
                        setData(*ch, ch->bounds(), data.data(), unsigned(210 * pes));
                        // One uniform tile per colour channel, a uniform
                        // half of alpha.
                        const auto value = RandomElements(planeType, 1, uint32_t(id));
                        fillRect(*ch, id == 13 ? Rect(0, 0, 128, 150) : Rect(64, 64, 128, 128), value.data());
                    }
                    const PixelFormat format(*ids, bufType);
                    const int n = int(ids->size()), ps = n * bes;
                    const unsigned stride = unsigned(r.Width() * ps + 8);
                    std::vector<std::vector<uint8_t>> chans;
                    for (int id : *ids)
                        chans.push_back(p.GetChannel(id) ? ChannelBytes(*p.GetChannel(id)) : std::vector<uint8_t>());
                    const uint8_t opaque = 255;
                    std::vector<uint8_t> got(size_t(stride) * size_t(r.Height()), 0x77);
                    getPlaneData(p, r, got.data(), stride, format);
                    for (int y = r.y1; y < r.y2; ++y)
                        for (int x = r.x1; x < r.x2; ++x)
                            for (int c = 0; c < n; ++c) {
                                uint8_t want[8];
                                if (chans[size_t(c)].empty())
                                    ASSERT_TRUE(convertMemory(want, &opaque, bufType, -1, 1));
                                else
                                    ASSERT_TRUE(convertMemory(
                                        want, &chans[size_t(c)][(size_t(y) * 210 + size_t(x)) * size_t(pes)], bufType,
                                        planeType, 1));
                                const size_t at =
                                    size_t(y - r.y1) * stride + size_t(x - r.x1) * size_t(ps) + size_t(c) * size_t(bes);
                                ASSERT_EQ(std::memcmp(&got[at], want, size_t(bes)), 0) << x << "," << y << " " << c;
                            }
                    ASSERT_EQ(got[size_t(r.Width() * ps)], 0x77) << "row padding untouched";
                    if (!planeAlpha && n == 4)
                        continue; // writes need every entry's channel
                    // Writes: random pixels into the rectangle.
                    const auto pixels = RandomElements(bufType, size_t(stride / unsigned(bes)) * size_t(r.Height()), 5);
                    setPlaneData(p, r, pixels.data(), stride, format);
                    for (int c = 0; c < n; ++c) {
                        const auto after = ChannelBytes(*p.GetChannel((*ids)[size_t(c)]));
                        for (int y = 0; y < 150; ++y)
                            for (int x = 0; x < 210; ++x) {
                                const size_t e = (size_t(y) * 210 + size_t(x)) * size_t(pes);
                                uint8_t want[8];
                                if (r.Contains(x, y))
                                    ASSERT_TRUE(
                                        convertMemory(want,
                                                      &pixels[size_t(y - r.y1) * stride +
                                                              size_t(x - r.x1) * size_t(ps) + size_t(c) * size_t(bes)],
                                                      planeType, bufType, 1));
                                else
                                    std::memcpy(want, &chans[size_t(c)][e], size_t(pes));
                                ASSERT_EQ(std::memcmp(&after[e], want, size_t(pes)), 0) << x << "," << y << " " << c;
                            }
                    }
                }
}

// Whole pixels on small and odd pictures, into and out of buffers of exactly
// the pixels' size (no padding after the last row: a store past the last
// pixel hits guard bytes, a load past it reads outside the allocation,
// which a memory checker reports), at the scalar level and at each vector level the
// processor has: one pixel, widths around the eight-pixel blocks, a width
// just past a tile, three- and four-entry pixels, alpha missing from the
// plane. Every sample read, and every sample written, equals its source
// converted element by element.
TEST(PlaneTransfer, WholePixelsOfSmallPicturesIntoExactBuffersAtEachLevel)
{
    const int detected = DetectSimdLevel();
    const QSize sizes[] = {QSize(1, 1), QSize(7, 2), QSize(8, 1), QSize(9, 3), QSize(17, 1), QSize(65, 2)};
    const std::vector<int> rgb = {2, 3, 4}, rgba = {2, 3, 4, 13};
    for (int level : {int(kSimdNone), int(kSimdSse41), int(kSimdAvx2), detected}) {
        if (level > detected)
            continue;
        const ScopedSimdLevel scoped(level);
        for (const QSize& size : sizes)
            for (int planeType : {-1, -2, -3})
                for (int bufType : {-1, -2, -3})
                    for (const std::vector<int>* ids : {&rgb, &rgba})
                        for (bool planeAlpha : {false, true}) {
                            SCOPED_TRACE(testing::Message()
                                         << "level " << level << " size " << size.width() << "x" << size.height()
                                         << " plane " << planeType << " buffer " << bufType << " entries "
                                         << ids->size() << " alpha " << planeAlpha);
                            const int w = size.width(), h = size.height();
                            PixelPlane p(planeAlpha ? Zorpa::DataStorage::kMaskRGB : Zorpa::DataStorage::kColorsRGB,
                                         planeType, size);
                            const int pes = ChannelElementSize(planeType), bes = ChannelElementSize(bufType);
                            for (int id : {2, 3, 4, 13})
                                if (DataChannel* ch = p.GetChannelForWrite(id)) {
                                    const auto data = RandomElements(planeType, size_t(w) * size_t(h), uint32_t(id));
                                    setData(*ch, ch->bounds(), data.data(), unsigned(w * pes));
                                }
                            const PixelFormat format(*ids, bufType);
                            const int n = int(ids->size()), ps = n * bes;
                            const Rect all(0, 0, w, h);
                            // Guard bytes after the last pixel catch a store
                            // past it without a memory checker.
                            const size_t exact = size_t(w) * size_t(h) * size_t(ps);
                            std::vector<uint8_t> got(exact + 64, 0xA5);
                            getPlaneData(p, all, got.data(), unsigned(w * ps), format);
                            for (size_t i = exact; i < got.size(); ++i)
                                ASSERT_EQ(got[i], 0xA5) << "written past the last pixel, byte " << i - exact;
                            const uint8_t opaque = 255;
                            for (int c = 0; c < n; ++c) {
                                const DataChannel* ch = p.GetChannel((*ids)[size_t(c)]);
                                const auto bytes = ch ? ChannelBytes(*ch) : std::vector<uint8_t>();
                                for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
                                    uint8_t want[8];
                                    ASSERT_TRUE(ch ? convertMemory(want, &bytes[i * size_t(pes)], bufType, planeType, 1)
                                                   : convertMemory(want, &opaque, bufType, -1, 1));
                                    ASSERT_EQ(std::memcmp(&got[i * size_t(ps) + size_t(c * bes)], want, size_t(bes)), 0)
                                        << "pixel " << i << " entry " << c;
                                }
                            }
                            if (!planeAlpha && n == 4)
                                continue; // writes need every entry's channel
                            const auto pixels = RandomElements(bufType, size_t(w) * size_t(h) * size_t(n), 9);
                            setPlaneData(p, all, pixels.data(), unsigned(w * ps), format);
                            for (int c = 0; c < n; ++c) {
                                const auto after = ChannelBytes(*p.GetChannel((*ids)[size_t(c)]));
                                for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
                                    uint8_t want[8];
                                    ASSERT_TRUE(convertMemory(want, &pixels[i * size_t(ps) + size_t(c * bes)],
                                                              planeType, bufType, 1));
                                    ASSERT_EQ(std::memcmp(&after[i * size_t(pes)], want, size_t(pes)), 0)
                                        << "pixel " << i << " entry " << c;
                                }
                            }
                        }
    }
}
