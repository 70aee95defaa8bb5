// Pyramid assignment, copies, fills and buffer transfers: which signal each
// case emits (QSignalSpy), what is adopted by identity, what is announced,
// and the pixels that end up in the pyramid.
#include "PlaneTestUtil.h"

#include "datastorage/PyramidOps.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace PlaneTest;

namespace {

// Drives the ways pixels enter and leave a DataPyramid and compares both the signals sent and the
// stored values with expectations worked out by hand. A test typically builds a pyramid, calls
// Settle to flush what construction left pending, and only then attaches Spies, so that the counts
// belong to the operation under test. Counts add up for as long as a Spies object lives, so later
// expectations in a test include earlier signals. Equal GetChannel results show that a channel
// object was adopted, while ReadAll shows the pixels. The sharing tests write afterwards to prove
// that other holders keep their old content.
struct Spies
{
    explicit Spies(DataPyramid& p)
        : recreated(&p, &DataPyramid::Recreated), updated(&p, &DataPyramid::Updated),
          palette(&p, &DataPyramid::PaletteChanged), profile(&p, &DataPyramid::ProfileChanged)
    {}
    int total() const { return recreated.count() + updated.count() + palette.count() + profile.count(); }
    QSignalSpy recreated, updated, palette, profile;
};

// A pyramid whose level-0 dirty region and pending region are both empty.
void Settle(DataPyramid& p)
{
    // Ids are bit positions in a format's channel mask: 1 << 14 is channel 14 and 0x1C is channels
    // 2, 3 and 4. Asking for a channel brings it up to date, and HasChannel keeps the loop away
    // from ids the layout lacks.
    for (int id = 1; id <= 16; ++id)
        if (p.HasChannel(id))
            p.GetChannel(id);
    // Comes last, so that whatever the channel updates leave pending is flushed too. Spies
    // attached before this call would count a signal it sends.
    p.EmitUpdated();
}

} // namespace

// A plane built from a pyramid or from one of its levels holds the same channel objects, so the
// comparison of GetChannel results is one of identity, not of equal pixels. An empty pyramid gives
// a plane with no channels, no profile and size 0 x 0.
TEST(PyramidOps, PlaneFromPyramidHoldsTheLevelChannelsThemselves)
{
    DataPyramid empty;
    PixelPlane e(empty);
    EXPECT_EQ(e.ChannelCount(), 0);
    EXPECT_FALSE(e.Profile());
    EXPECT_EQ(e.Size(), QSize(0, 0));

    DataPyramid::ProfilePtr prof(new TestProfile(Zorpa::CMM::kSpaceRgb));
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -2), QSize(300, 200), prof);
    // The largest product is 299 * 199 = 59501, which fits in 16 bits, so no value wraps and the
    // level 1 average can be computed directly.
    FillWith<uint16_t>(*p.GetChannelForWrite(2), [](int x, int y) { return uint16_t(x * y); });
    PixelPlane plane(p);
    EXPECT_EQ(plane.GetChannel(2), p.GetChannel(2));
    EXPECT_EQ(plane.Profile(), prof);
    EXPECT_EQ(plane.GetChannelType(0), -2);
    EXPECT_EQ(plane.ChannelCount(), 4);

    PixelPlane l1(p.GetLevel(1));
    EXPECT_EQ(l1.Size(), QSize(150, 100));
    const auto v = ReadAll<uint16_t>(*l1.GetChannel(2));
    // Pixel (10, 10) of level 1 covers (20..21, 20..21) of level 0: 400 + 420 + 420 + 441 = 1681,
    // and (1681 + 2) / 4 gives 420. The row stride is 150, the width of level 1.
    EXPECT_EQ(v[size_t(10) * 150 + 10], uint16_t((20 * 20 + 21 * 20 + 20 * 21 + 21 * 21 + 2) / 4))
        << "the level is brought up to date first";
}

// A copied pyramid shares its tiles with the source, so assigning it back finds no difference and
// sends nothing, even though the channel objects are taken over. Self-assignment has to be just as
// silent.
TEST(PyramidOps, AssignSelfAndIdenticalTilesAreSilent)
{
    DataPyramid a(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(200, 200));
    Settle(a);
    Spies s(a);
    a.Assign(a);
    EXPECT_EQ(s.total(), 0);

    DataPyramid b(a);
    Settle(b);
    a.Assign(b);
    EXPECT_EQ(s.total(), 0) << "same tile objects, profile and flags: nothing to announce";
    EXPECT_EQ(a.GetChannel(2), b.GetChannel(2)) << "channel objects adopted";
}

TEST(PyramidOps, AssignAnnouncesOnlyTheDifferingTiles)
{
    DataPyramid a(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(300, 300));
    Settle(a);
    DataPyramid b(a);
    Settle(b);
    const uint8_t v = 9;
    // Pixel (130, 70) lies in the 64 x 64 tile with its corner at (128, 64). Writing it gives b
    // its own version of that tile while the rest stay shared with a, so the announcement must
    // cover exactly (128, 64, 192, 128).
    fillRect(*b.GetChannelForWrite(Rect(130, 70, 131, 71), 3), Rect(130, 70, 131, 71), &v);
    b.EmitUpdated();

    Spies s(a);
    RectList announced;
    // The region is copied while the signal is being delivered, because emitting leaves the
    // pending region empty and it would be too late to read it after Assign returns.
    QObject::connect(&a, &DataPyramid::Updated, [&](int) { announced = a.PendingRegion(); });
    a.Assign(b);
    ASSERT_EQ(s.updated.count(), 1);
    EXPECT_EQ(s.total(), 1);
    EXPECT_EQ(announced.BoundingRect(), Rect(128, 64, 192, 128));
    EXPECT_EQ(ReadAll<uint8_t>(*a.GetChannel(3))[size_t(70) * 300 + 130], 9);
    // Coarser levels follow the adopted content.
    const auto& l1 = a.GetLevel(1);
    // Pixel (65, 35) of level 1 averages (130..131, 70..71), where one pixel is 9 and three are 0:
    // (9 + 2) / 4 = 2. A level 1 left over from before the assignment would still read 0.
    EXPECT_EQ(ReadAll<uint8_t>(*l1.GetChannel(l1.Bounds(), 3))[size_t(35) * 150 + 65], (9 + 2) / 4);
}

// Assign chooses its signal by what differs: another size gives one Recreated, while the same
// layout and pixels with another profile give one ProfileChanged and leave nothing pending.
TEST(PyramidOps, AssignOfAnotherLayoutOrProfile)
{
    DataPyramid a(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(100, 100));
    Settle(a);
    Spies s(a);
    DataPyramid big(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(200, 100));
    a.Assign(big);
    EXPECT_EQ(s.recreated.count(), 1);
    EXPECT_EQ(a.Size(), QSize(200, 100));
    EXPECT_NE(a.GetChannel(2), big.GetChannel(2)) << "a copy was swapped in";

    // The spies are already attached here, so the zero Updated count further down also proves that
    // settling after a Recreated announces nothing more.
    Settle(a);
    DataPyramid::ProfilePtr prof(new TestProfile(Zorpa::CMM::kSpaceRgb));
    DataPyramid c(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(200, 100), prof);
    Settle(c);
    a.Assign(c);
    EXPECT_EQ(s.profile.count(), 1);
    EXPECT_EQ(s.updated.count(), 0);
    EXPECT_EQ(s.recreated.count(), 1);
    EXPECT_EQ(a.Profile(), prof);
    EXPECT_TRUE(a.PendingRegion().IsEmpty());
}

// Assigning a bare channel to a pyramid of another layout rebuilds it around that channel, stored
// under id 13. A pyramid that already consists of one mask channel of the same size and type keeps
// its layout and id 14, and only announces the changed pixels.
TEST(PyramidOps, AssignChannel)
{
    DataPyramid three(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(64, 64));
    DataChannel ch(QSize(80, 40), -1);
    Spies s(three);
    three.Assign(ch);
    EXPECT_EQ(s.recreated.count(), 1);
    EXPECT_TRUE(three.HasChannel(13));
    EXPECT_FALSE(three.HasChannel(2));
    EXPECT_EQ(three.Size(), QSize(80, 40));

    DataPyramid mask(PixelFormat(uint32_t(1u << 14), -1), QSize(80, 40));
    Settle(mask);
    Spies m(mask);
    DataChannel src(QSize(80, 40), -1);
    const uint8_t v = 77;
    fillRect(src, Rect(0, 0, 10, 10), &v);
    mask.Assign(src);
    EXPECT_EQ(m.updated.count(), 1);
    EXPECT_EQ(m.recreated.count(), 0);
    EXPECT_EQ(ReadAll<uint8_t>(*mask.GetChannel(14))[0], 77);
    // Tile 0 contains the 10 x 10 fill, so this compares a tile that really changed rather than
    // one that was equal beforehand.
    EXPECT_EQ(mask.GetChannel(14)->tileAt(0), src.tileAt(0)) << "tiles shared, not copied";
}

TEST(PyramidOps, AssignPlaneAdoptsMatchingPlanes)
{
    PixelPlane plane(Zorpa::DataStorage::kMaskRGB, -1, QSize(130, 130));
    DataPyramid p(plane);
    EXPECT_EQ(p.GetChannel(3), plane.GetChannel(3)) << "constructor takes the plane's channels";
    Settle(p);
    Spies s(p);
    // The copy shares its channels with plane until the write below detaches channel 4. The
    // pyramid then differs from edited in that one channel, which is enough for one Updated and no
    // Recreated.
    PixelPlane edited(plane);
    const uint8_t v = 5;
    fillRect(*edited.GetChannelForWrite(4), Rect(0, 0, 1, 1), &v);
    p.Assign(edited);
    EXPECT_EQ(s.updated.count(), 1);
    EXPECT_EQ(s.recreated.count(), 0);
    EXPECT_EQ(p.GetChannel(4), edited.GetChannel(4));

    // Same size and sample type but another set of channels: that alone forces a rebuild, after
    // which the pyramid has channel 1.
    PixelPlane other(Zorpa::DataStorage::kColorsGray, -1, QSize(130, 130));
    p.Assign(other);
    EXPECT_EQ(s.recreated.count(), 1);
    EXPECT_TRUE(p.HasChannel(1));
}

TEST(PyramidOps, CopyChannelAdoptsWithoutOffsetAndCopiesWithOne)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(200, 150));
    Settle(p);
    Spies s(p);
    DataChannel c(QSize(200, 150), -1);
    const uint8_t v = 50;
    fillRect(c, c.bounds(), &v);
    // The last argument is where the rectangle's corner goes, so (10, 10) to (10, 10) is no shift
    // at all. With equal size and type the whole channel is then taken over, which is why pixel
    // (150, 100), far outside the rectangle, becomes 50.
    p.CopyChannel(c, 3, Rect(10, 10, 20, 20), QPoint(10, 10));
    EXPECT_EQ(s.updated.count(), 1) << "announced at once";
    EXPECT_EQ(ReadAll<uint8_t>(*p.GetChannel(3))[size_t(100) * 200 + 150], 50) << "the whole channel was taken";

    DataPyramid q(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(200, 150));
    Settle(q);
    Spies t(q);
    // A shift of (180, 130) rules out adoption. Only the 10 x 10 block at (190, 140) is written,
    // which just fits into the corner of the 200 x 150 level, and (150, 100) stays 0.
    q.CopyChannel(c, 3, Rect(10, 10, 20, 20), QPoint(190, 140));
    EXPECT_EQ(t.total(), 0) << "no signal until EmitUpdated";
    const auto qv = ReadAll<uint8_t>(*q.GetChannel(3));
    EXPECT_EQ(qv[size_t(145) * 200 + 195], 50);
    EXPECT_EQ(qv[size_t(100) * 200 + 150], 0);
    q.EmitUpdated();
    EXPECT_EQ(t.updated.count(), 1);
    q.CopyChannel(c, 14, Rect(0, 0, 10, 10), QPoint(0, 0));
    EXPECT_FALSE(q.HasChannel(14)) << "no channel is created";
}

TEST(PyramidOps, FillConvertsAndSkipsMissingChannels)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -2), QSize(100, 100));
    const uint8_t px[] = {0, 0, 255, 255};
    // The source bytes are in the order blue, green, red, alpha, so channel 2 receives 255.
    // Widening from 8 to 16 bits multiplies by 257, and 255 * 257 = 65535.
    p.FillRect(Rect(0, 0, 100, 100), px, PixelFormat::Bgra8());
    uint16_t v = 0;
    EXPECT_TRUE(p.GetChannel(2)->isUniform(&v));
    EXPECT_EQ(v, 65535);
    // A null pixel pointer fills with zero. The rectangle is clipped to (0, 0, 10, 10), so x = 0
    // is cleared while x = 10, the first column outside, keeps 65535.
    p.FillRect(Rect(-10, -10, 10, 10), nullptr, PixelFormat(uint32_t(0x6), -1)); // gray missing, red present
    EXPECT_EQ(ReadAll<uint16_t>(*p.GetChannel(2))[0], 0);
    EXPECT_EQ(ReadAll<uint16_t>(*p.GetChannel(2))[10], 65535);
}

TEST(PyramidOps, GetAndSetDataOnTheCurrentLevel)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsRGB, -2), QSize(100, 100));
    Settle(p);
    // Missing alpha reads opaque; the buffer keeps the caller's addressing.
    std::vector<uint8_t> buf(size_t(20) * 20 * 4, 0x11);
    // A stride of 0 means tightly packed rows, here 20 * 4 bytes. Buffer position (10, 10) is
    // pixel (0, 0) because the rectangle starts at -10. Position (5, 5) is pixel (-5, -5), outside
    // the level, so its bytes keep the 0x11 they were filled with.
    p.GetData(Rect(-10, -10, 10, 10), buf.data(), 0, PixelFormat::Bgra8());
    EXPECT_EQ(buf[(size_t(10) * 20 + 10) * 4 + 3], 255);
    EXPECT_EQ(buf[(size_t(10) * 20 + 10) * 4 + 0], 0);
    EXPECT_EQ(buf[(size_t(5) * 20 + 5) * 4 + 3], 0x11);

    Spies s(p);
    RectList announced;
    QObject::connect(&p, &DataPyramid::Updated, [&](int) { announced = p.PendingRegion(); });
    auto data = RandomBytes(size_t(30) * 30 * 3, 4);
    p.SetData(Rect(70, 70, 100, 100), data.data(), 0, PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    p.EmitUpdated();
    // Changes are announced by whole tiles cut to the level: 70 rounds down to 64, and the far
    // edge is 100 rather than 128.
    EXPECT_EQ(announced.BoundingRect(), Rect(64, 64, 100, 100));
    std::vector<uint8_t> back(data.size());
    p.GetData(Rect(70, 70, 100, 100), back.data(), 0, PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    // Widening gives v * 257 and narrowing (v * 257 + 127) / 257, which is v again for each byte
    // value, so the comparison can be exact.
    EXPECT_EQ(back, data) << "8 -> 16 -> 8 round trip";

    // Reading a coarser current level addresses its own tile grid.
    p.SetCurrentLevel(1, true);
    std::vector<uint8_t> l1(size_t(50) * 50 * 3);
    p.GetData(Rect(0, 0, 50, 50), l1.data(), 0, PixelFormat(Zorpa::DataStorage::kColorsRGB, -1));
    const int x = 40, y = 40; // block of (80..81, 80..81)
    unsigned sum = 0;
    for (int yy = 0; yy < 2; ++yy)
        for (int xx = 0; xx < 2; ++xx)
            sum += uint16_t(data[((size_t(2 * y + yy - 70)) * 30 + size_t(2 * x + xx - 70)) * 3] * 257);
    // The average is taken on the stored 16-bit values and only then narrowed. Averaging the 8-bit
    // input directly could round differently, so the expectation repeats both steps in that order.
    EXPECT_EQ(l1[(size_t(y) * 50 + size_t(x)) * 3], uint8_t((((sum + 2) >> 2) + 127) / 257));
}

TEST(PyramidOps, PaletteDataAndConvertedReads)
{
    DataPalette::ptr_t pal(new DataPalette);
    pal->Resize(3);
    (*pal)[0] = 0xFF000000u;
    (*pal)[1] = 0xFF112233u;
    (*pal)[2] = 0x80445566u;
    DataPyramid p(pal, QSize(100, 70), DataPyramid::ProfilePtr());
    const uint8_t one = 1, two = 2, bad = 200;
    fillRect(*p.GetChannelForWrite(12), Rect(0, 0, 100, 70), &one);
    // These two pixels lie in the second tile column, so the first tile stays uniform and out[0]
    // exercises that path. Index 200 is beyond the three palette entries and has to read as 0
    // instead of reaching past the table.
    fillRect(*p.GetChannelForWrite(12), Rect(70, 0, 71, 1), &two);
    fillRect(*p.GetChannelForWrite(12), Rect(71, 0, 72, 1), &bad);
    std::vector<uint32_t> out(size_t(100) * 70);
    p.GetLevel(0).GetPaletteData(Rect(0, 0, 100, 70), out.data(), 0, *pal);
    EXPECT_EQ(out[0], 0xFF112233u) << "uniform tile";
    EXPECT_EQ(out[70], 0x80445566u);
    EXPECT_EQ(out[71], 0u) << "index past the palette";
    EXPECT_EQ(out[size_t(69) * 100 + 99], 0xFF112233u);

    InvertFactoryScope factory;
    DataPyramid rgb(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(90, 90));
    FillWith<uint8_t>(*rgb.GetChannelForWrite(3), [](int x, int y) { return uint8_t(x + y); });
    const uint32_t code = Zorpa::CMM::MakeFormatCode(Zorpa::CMM::ModelRgb, 3, 0, 1);
    InvertRgb8 conv(code, code);
    std::vector<uint8_t> buf(size_t(90) * 90 * 3);
    rgb.GetDataConverted(Rect(0, 0, 90, 90), buf.data(), 0, conv);
    EXPECT_EQ(buf[(size_t(10) * 90 + 20) * 3 + 1], 255 - 30);
    EXPECT_EQ(buf[(size_t(10) * 90 + 20) * 3 + 0], 255);
    // The same inverting converter runs on the way back in. Channel 3 at (20, 10) holds 30, reads
    // out as 225, and is stored as 255 - 225 = 30 again.
    rgb.SetDataConverted(Rect(0, 0, 90, 90), buf.data(), 0, conv);
    EXPECT_EQ(ReadAll<uint8_t>(*rgb.GetChannel(3))[size_t(10) * 90 + 20], 30);
}

TEST(PyramidOps, CopyRectAndCopyFromPlane)
{
    DataPyramid a(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(150, 150));
    FillWith<uint8_t>(*a.GetChannelForWrite(2), [](int x, int) { return uint8_t(x); });
    Settle(a);
    DataPyramid b(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(150, 150));
    Settle(b);
    b.CopyRect(a, 0x1C, Rect(0, 0, 150, 150), QPoint(0, 0));
    EXPECT_EQ(b.GetChannel(2), a.GetChannel(2)) << "whole-level shortcut adopts";
    DataPyramid c(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(150, 150));
    // The target block would reach (170, 155) but is cut to the 150 x 150 level. Source column 100
    // lands at 120, so column 149 shows source column 129.
    c.CopyRect(a, 0x4, Rect(100, 0, 150, 10), QPoint(120, 145));
    const auto cv = ReadAll<uint8_t>(*c.GetChannel(2));
    EXPECT_EQ(cv[size_t(145) * 150 + 120], 100);
    EXPECT_EQ(cv[size_t(149) * 150 + 149], 129) << "only the part inside lands";

    PixelPlane plane(Zorpa::DataStorage::kColorsRGB, -1, QSize(150, 150));
    fillRect(*plane.GetChannelForWrite(4), plane.Bounds(), &cv[0]);
    DataPyramid d(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(150, 150));
    d.CopyFromPlane(plane, 0x1C, Rect(0, 0, 150, 150), QPoint(0, 0));
    EXPECT_EQ(d.GetChannel(4), plane.GetChannel(4));
    RectList region(Rect(0, 0, 5, 5));
    DataPyramid e(PixelFormat(Zorpa::DataStorage::kColorsRGB, -1), QSize(150, 150));
    const uint8_t nine = 9;
    fillRect(*plane.GetChannelForWrite(3), plane.Bounds(), &nine);
    // For a region the point is an offset added to each rectangle, not a target corner. The region
    // starts at (0, 0), so it lands on (145, 145, 150, 150), and (144, 144) is the nearest pixel
    // that must stay 0.
    e.GetLevel(0).CopyRegionFromPlane(plane, 0x8, region, QPoint(145, 145));
    const auto ev = ReadAll<uint8_t>(*e.GetChannel(3));
    EXPECT_EQ(ev[size_t(149) * 150 + 149], 9);
    EXPECT_EQ(ev[size_t(144) * 150 + 144], 0);
}

namespace {

// Level i+1 as the pyramid derives it from level i (2 x 2 boxes, rounded),
// computed here from level i's pixels.
std::vector<uint8_t> Halved(const std::vector<uint8_t>& s, int w, int h)
{
    // Odd sizes round up, so the last column or row of the source gets a box of its own.
    const int dw = (w + 1) / 2, dh = (h + 1) / 2;
    std::vector<uint8_t> d(size_t(dw) * size_t(dh));
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // The number of pixels in the box decides the rounding: 4 inside, 2 on an odd edge, 1
            // in an odd corner. An edge pair of 1 and 2 gives (3 + 1) >> 1 = 2.
            unsigned sum = 0, n = 0;
            for (int yy = 2 * y; yy < std::min(h, 2 * y + 2); ++yy)
                for (int xx = 2 * x; xx < std::min(w, 2 * x + 2); ++xx, ++n)
                    sum += s[size_t(yy) * size_t(w) + size_t(xx)];
            d[size_t(y) * size_t(dw) + size_t(x)] = uint8_t(n == 4 ? (sum + 2) >> 2 : n == 2 ? (sum + 1) >> 1 : sum);
        }
    return d;
}

} // namespace

// A region of the current level taken from a plane, large (over 256 tiles:
// a channel a job on the pool) or small, tile-aligned or not, with rects
// that share tiles: each channel holds the plane's pixels at the offset
// inside the region and its own elsewhere, the region is announced, and the
// next level is derived again from the new pixels.
TEST(PyramidOps, RegionFromPlaneLandsInEveryChannelAndMarksTheLevels)
{
    struct Case
    {
        const char* name;
        std::vector<Rect> rects;
        QPoint offset;
    };
    // The first region touches 21 * 9 + 10 * 6 + 10 * 5 = 299 tiles, enough for the pooled path.
    // In the second, the split at y = 500 falls inside the tile row 448..512, so two rectangles
    // write into the same tiles.
    const Case cases[] = {
        {"large, tile-aligned", {Rect(0, 0, 1300, 576), Rect(0, 576, 640, 900), Rect(704, 640, 1300, 900)}, {0, 0}},
        {"large, unaligned", {Rect(3, 5, 1290, 500), Rect(3, 500, 650, 895), Rect(650, 530, 1297, 890)}, {2, -3}},
        {"small", {Rect(70, 70, 200, 150), Rect(200, 70, 260, 100)}, {-5, 9}},
    };
    const int w = 1300, h = 900;
    const int ids[] = {2, 3, 4, 13};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelPlane plane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h));
        DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(w, h));
        for (int id : ids) {
            FillWith<uint8_t>(*plane.GetChannelForWrite(id), [id](int x, int y) { return uint8_t(x * id + y * 3); });
            FillWith<uint8_t>(*p.GetChannelForWrite(id), [id](int x, int y) { return uint8_t(x + y * id + 100); });
        }
        Settle(p);
        // Level 1 is built before the copy on purpose: the final comparison then fails if the copy
        // does not mark it out of date, instead of passing because it was derived for the first
        // time.
        const DataPyramid::Level& l1 = p.GetLevel(1);
        for (int id : ids)
            l1.GetChannel(l1.Bounds(), id);
        RectList region;
        for (const Rect& r : c.rects)
            region.Add(r);
        p.GetLevel(0).CopyRegionFromPlane(plane, Zorpa::DataStorage::kMaskRGB, region, c.offset);

        // Nothing has been emitted yet, so the pending region still holds the announcement. It may
        // be larger than the changed area, since it is rounded to tiles, but must not miss any of
        // it.
        RectList unannounced;
        for (const Rect& r : c.rects)
            unannounced.Add(r.Translated(c.offset.x(), c.offset.y()).Intersected(Rect(0, 0, w, h)));
        unannounced.Subtract(p.PendingRegion());
        EXPECT_TRUE(unannounced.IsEmpty());
        for (int id : ids) {
            SCOPED_TRACE(id);
            std::vector<uint8_t> want(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    want[size_t(y) * size_t(w) + size_t(x)] = uint8_t(x + y * id + 100);
            // The rectangles of each case do not overlap, so the order in which they are painted
            // over the pyramid's own pattern does not matter.
            for (const Rect& r : c.rects)
                for (int y = r.y1; y < r.y2; ++y)
                    for (int x = r.x1; x < r.x2; ++x) {
                        const int dx = x + c.offset.x(), dy = y + c.offset.y();
                        if (dx >= 0 && dy >= 0 && dx < w && dy < h)
                            want[size_t(dy) * size_t(w) + size_t(dx)] = uint8_t(x * id + y * 3);
                    }
            EXPECT_EQ(ReadAll<uint8_t>(*p.GetLevel(0).GetChannel(Rect(0, 0, w, h), id)), want);
            EXPECT_EQ(ReadAll<uint8_t>(*l1.GetChannel(l1.Bounds(), id)), Halved(want, w, h));
        }
    }
}

TEST(PyramidOps, WritesAfterSharingLeavePlanesAndCopiesUntouched)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(260, 130));
    FillWith<uint8_t>(*p.GetChannelForWrite(2), [](int x, int y) { return uint8_t(x + y); });
    const PixelPlane plane(p);
    const PixelPlane coarse(p.GetLevel(1));
    const DataPyramid copy(p);
    const auto before0 = ReadAll<uint8_t>(*plane.GetChannel(2));
    const auto before1 = ReadAll<uint8_t>(*coarse.GetChannel(2));

    const uint8_t v = 255;
    p.FillRect(Rect(0, 0, 260, 130), &v, PixelFormat(uint32_t(0x4), -1));
    // Deriving level 1 again writes into the channels that coarse was built from, so this read is
    // what puts before1 to the test.
    p.GetLevel(1).GetChannel(p.GetLevel(1).Bounds(), 2); // rebuild level 1 from the new level 0

    EXPECT_EQ(ReadAll<uint8_t>(*plane.GetChannel(2)), before0);
    EXPECT_EQ(ReadAll<uint8_t>(*coarse.GetChannel(2)), before1);
    EXPECT_EQ(ReadAll<uint8_t>(*copy.GetChannel(2)), before0);
    uint8_t u = 0;
    EXPECT_TRUE(p.GetLevel(1).GetChannel(Rect(0, 0, 130, 65), 2)->isUniform(&u));
    EXPECT_EQ(u, 255);
}

// A large region (a channel a job on the pool) copied from a plane into the
// current level of a pyramid whose channels a plane view and a pyramid copy
// share: the sharers keep their pixels, and a later write into the pyramid
// reaches neither the sharers nor the plane whose tiles it took.
TEST(PyramidOps, LargeRegionFromPlaneWritesNoSharedChannel)
{
    const int w = 1300, h = 900;
    const int ids[] = {2, 3, 4, 13};
    PixelPlane plane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h));
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(w, h));
    for (int id : ids) {
        FillWith<uint8_t>(*plane.GetChannelForWrite(id), [id](int x, int y) { return uint8_t(x * id + y * 5); });
        FillWith<uint8_t>(*p.GetChannelForWrite(id), [id](int x, int y) { return uint8_t(x + y * id + 7); });
    }
    Settle(p);
    const PixelPlane view(p);
    const DataPyramid copy(p);
    std::vector<std::vector<uint8_t>> before, source;
    for (int id : ids) {
        before.push_back(ReadAll<uint8_t>(*view.GetChannel(id)));
        source.push_back(ReadAll<uint8_t>(*plane.GetChannel(id)));
    }
    // Tile-aligned parts share the plane's tiles; the unaligned edges copy.
    RectList region;
    // Together the two rectangles touch 21 * 10 + 19 * 5 = 305 tiles. The edges at x = 5 and x =
    // 1211 cut through tiles, so sharing and copying both occur in one call.
    region.Add(Rect(0, 0, w, 640));
    region.Add(Rect(5, 640, 1211, h));
    p.GetLevel(0).CopyRegionFromPlane(plane, Zorpa::DataStorage::kMaskRGB, region, QPoint(0, 0));
    const uint8_t v = 201;
    // The fill crosses tiles just taken from the plane as well as pixels the region left out, such
    // as x 1211..1250 below y = 640. A write that did not detach first would show up in plane,
    // view or copy.
    for (int id : ids)
        p.FillRect(Rect(60, 30, 1250, 700), &v, PixelFormat(uint32_t(1) << id, -1));
    for (size_t k = 0; k < std::size(ids); ++k) {
        const int id = ids[k];
        SCOPED_TRACE(id);
        EXPECT_EQ(ReadAll<uint8_t>(*view.GetChannel(id)), before[k]);
        EXPECT_EQ(ReadAll<uint8_t>(*copy.GetChannel(id)), before[k]);
        EXPECT_EQ(ReadAll<uint8_t>(*plane.GetChannel(id)), source[k]);
        // The expectation is layered in the order of the calls: old pixels, then the region from
        // the plane, then the fill, which overwrites both.
        std::vector<uint8_t> want = before[k];
        for (const Rect& r : region)
            for (int y = r.y1; y < r.y2; ++y)
                for (int x = r.x1; x < r.x2; ++x)
                    want[size_t(y) * size_t(w) + size_t(x)] = source[k][size_t(y) * size_t(w) + size_t(x)];
        for (int y = 30; y < 700; ++y)
            for (int x = 60; x < 1250; ++x)
                want[size_t(y) * size_t(w) + size_t(x)] = v;
        EXPECT_EQ(ReadAll<uint8_t>(*p.GetLevel(0).GetChannel(Rect(0, 0, w, h), id)), want);
    }
}
