// Pixel plane object: channel sharing and copy-on-write by object identity,
// the common-type bookkeeping, resize, swaps and profile compatibility.
#include "PlaneTestUtil.h"

#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace PlaneTest;

namespace {

// Four 8-bit channels with ids 2, 3, 4 and 13, all zero until written.
PixelPlane MakeRgba8(int w, int h) { return PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h)); }

} // namespace

TEST(PixelPlane, CopySharesChannelsAndWriteMakesOnlyThatChannelPrivate)
{
    PixelPlane a = MakeRgba8(200, 100);
    // The sum gives 0 at (0, 0) and 110 at (60, 50), the two pixels compared below.
    FillWith<uint8_t>(*a.GetChannelForWrite(2), [](int x, int y) { return uint8_t(x + y); });
    // Copying a plane shares the channel objects themselves, so the pointers must be equal, not
    // just the contents.
    PixelPlane b(a);
    for (int id : {2, 3, 4, 13})
        EXPECT_EQ(a.GetChannel(id), b.GetChannel(id)) << id;

    // The write request replaces the shared channel inside b alone. Pointers fetched from b before
    // this call would still name the channel that a holds.
    DataChannel* red = b.GetChannelForWrite(2);
    EXPECT_NE(red, a.GetChannel(2));
    EXPECT_EQ(b.GetChannel(3), a.GetChannel(3));
    const uint8_t v = 250;
    // The rectangle lies within the first 64 x 64 tile. Pixel (60, 50) is in that tile too but
    // outside the rectangle, so its 110 shows that a tile is copied with its content before it is
    // written.
    fillRect(*red, Rect(0, 0, 10, 10), &v);

    const auto av = ReadAll<uint8_t>(*a.GetChannel(2));
    const auto bv = ReadAll<uint8_t>(*b.GetChannel(2));
    EXPECT_EQ(av[0], 0);
    EXPECT_EQ(bv[0], 250);
    EXPECT_EQ(av[size_t(50) * 200 + 60], uint8_t(110));
    EXPECT_EQ(bv[size_t(50) * 200 + 60], uint8_t(110));
    // The private channel still shares every tile it did not write.
    EXPECT_EQ(red->tileAt(1), a.GetChannel(2)->tileAt(1));
    // Only the written tile may have become a separate one.
    EXPECT_NE(red->tileAt(0), a.GetChannel(2)->tileAt(0));
    // A second request for write returns the same private channel.
    EXPECT_EQ(b.GetChannelForWrite(2), red);
}

TEST(PixelPlane, OverwriteGivesBlankChannelWhenSharedAndOldContentWhenPrivate)
{
    // 70 pixels need more than one tile each way, so the uniform checks also cover the partly used
    // tiles at the edges.
    PixelPlane a = MakeRgba8(70, 70);
    const uint8_t v = 9;
    fillRect(*a.GetChannelForWrite(3), a.Bounds(), &v);
    PixelPlane b(a);
    // While the channel is shared, its old content is not copied: the caller gets a blank one of
    // the same type and size, and must write every pixel it cares about.
    DataChannel* over = b.GetChannelForOverwrite(3);
    ASSERT_NE(over, a.GetChannel(3));
    EXPECT_EQ(over->type(), -1);
    EXPECT_EQ(over->size(), QSize(70, 70));
    // Starts at 1 so that a call which reports uniform without storing the value would be noticed.
    uint8_t u = 1;
    EXPECT_TRUE(over->isUniform(&u));
    EXPECT_EQ(u, 0);
    // Now private: returned unchanged, content included.
    fillRect(*over, over->bounds(), &v);
    // A private channel is not cleared, so callers cannot count on zeros after this call.
    EXPECT_EQ(b.GetChannelForOverwrite(3), over);
    EXPECT_TRUE(over->isUniform(&u));
    EXPECT_EQ(u, 9);
    // Both requests return null for an id the plane does not hold and do not create the channel.
    EXPECT_EQ(b.GetChannelForOverwrite(5), nullptr);
    EXPECT_EQ(b.GetChannelForWrite(5), nullptr);
}

TEST(PixelPlane, CommonTypeBookkeeping)
{
    PixelPlane p(PixelFormat(), QSize(64, 64));
    for (int id : {2, 3, 4})
        p.AddChannel(id, -1);
    // Id 0 asks for the type shared by all channels, with 0 as the answer once they differ.
    EXPECT_EQ(p.GetChannelType(0), -1);
    p.AddChannel(13, -2);
    EXPECT_EQ(p.GetChannelType(0), 0);
    EXPECT_EQ(p.GetCommonType(), -1) << "computed from the colour channels";
    EXPECT_EQ(p.GetChannelType(13), -2);
    // With ids 2, 3 and 4 left, all of type -1, the shared type has to come back.
    p.RemoveChannel(13);
    EXPECT_EQ(p.GetChannelType(0), -1) << "recomputed once the mixed channel is gone";
    // Adding a channel of the type it already has changes nothing.
    DataChannel* before = p.GetChannel(2);
    p.AddChannel(2, -1);
    EXPECT_EQ(p.GetChannel(2), before);
    EXPECT_EQ(p.GetChannelType(0), -1);
    // Another type converts the channel in place of the old one.
    const uint8_t v = 200;
    fillRect(*p.GetChannelForWrite(2), p.Bounds(), &v);
    p.AddChannel(2, -2);
    uint16_t w = 0;
    EXPECT_TRUE(p.GetChannel(2)->isUniform(&w));
    // Going from 8 to 16 bits multiplies by 257, so 200 becomes 51400 and 255 would become 65535.
    EXPECT_EQ(w, 51400);
    // Id 2 now has type -2 beside two channels of type -1, hence 0. The count stays at 3 because
    // the channel was replaced, not added.
    EXPECT_EQ(p.GetChannelType(0), 0);
    EXPECT_EQ(p.ChannelCount(), 3);
    p.RemoveChannel(2);
    p.RemoveChannel(3);
    p.RemoveChannel(4);
    EXPECT_EQ(p.ChannelCount(), 0);
    // Removing the last channel resets the shared type to 0, unlike a plane constructed with an
    // empty mask, which keeps the type it was given.
    EXPECT_EQ(p.GetChannelType(0), 0);
}

TEST(PixelPlane, MaskConstructorAndErrors)
{
    PixelPlane p(Zorpa::DataStorage::kMaskGray, -3, QSize(10, 20));
    EXPECT_EQ(p.ChannelCount(), 2);
    EXPECT_EQ(p.GetChannelMask(), Zorpa::DataStorage::kMaskGray);
    EXPECT_EQ(p.GetChannelType(0), -3);
    // A width of 10 still takes one whole tile.
    EXPECT_EQ(p.TilesAcross(), 1);
    PixelPlane empty(uint32_t(0), -2, QSize(10, 20));
    EXPECT_EQ(empty.ChannelCount(), 0);
    EXPECT_EQ(empty.GetChannelType(0), -2);
    // Type 0 names no element size, so no channel can be made from it.
    EXPECT_THROW(PixelPlane(uint32_t(0x4), 0, QSize(10, 10)), std::runtime_error);
    PixelPlane q = MakeRgba8(10, 10);
    // The failed call must leave the plane as it was, with no half-added entry for id 14.
    EXPECT_THROW(q.AddChannel(14, 0), std::runtime_error);
    EXPECT_FALSE(q.HasChannel(14));
    EXPECT_EQ(q.ChannelCount(), 4);
}

TEST(PixelPlane, PixelFormatTakesTheSixteenLowestIds)
{
    PixelPlane p(uint32_t(0x1FFFFE), -1, QSize(8, 8)); // ids 1..20
    EXPECT_EQ(p.ChannelCount(), 20);
    // A plane can hold more channels than a pixel format can list, so the format is cut at 16
    // entries, taken by ascending id.
    const PixelFormat f = p.GetPixelFormat(Zorpa::DataStorage::kAllChannelsMask);
    ASSERT_EQ(f.Count(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f.Id(i), i + 1);
    EXPECT_EQ(p.GetPixelFormat(Zorpa::DataStorage::kMaskRGB), PixelFormat(Zorpa::DataStorage::kMaskRGB, -1));
}

TEST(PixelPlane, ResizeKeepsOrDropsContentAndNeverTouchesOtherHolders)
{
    // Both modes run on a plane that shares its channel, since resizing in place would change the
    // other holder as well.
    for (bool keep : {false, true}) {
        PixelPlane a(uint32_t(0x4), -1, QSize(100, 100));
        // Values run from 1 to 200 and are never 0, so a 0 found after the resize means blank, not
        // copied.
        FillWith<uint8_t>(*a.GetChannelForWrite(2), [](int x, int y) { return uint8_t(1 + (x ^ y) % 200); });
        PixelPlane b(a);
        const auto old = ReadAll<uint8_t>(*a.GetChannel(2));
        b.Resize(QSize(200, 50), keep);
        EXPECT_EQ(b.Size(), QSize(200, 50));
        EXPECT_EQ(b.GetChannel(2)->size(), QSize(200, 50));
        EXPECT_EQ(a.Size(), QSize(100, 100));
        EXPECT_EQ(ReadAll<uint8_t>(*a.GetChannel(2)), old);
        const auto nv = ReadAll<uint8_t>(*b.GetChannel(2));
        // The row length changes from 100 to 200, so the same pixel (20, 10) has a new index. Its
        // value is 1 + (20 ^ 10) = 31 when the content is kept.
        EXPECT_EQ(nv[size_t(10) * 200 + 20], keep ? old[size_t(10) * 100 + 20] : 0) << keep;
        EXPECT_EQ(nv[size_t(10) * 200 + 150], 0) << "outside the old size";
    }
    PixelPlane c(uint32_t(0x4), -1, QSize(30, 30));
    DataChannel* ch = c.GetChannel(2);
    // The flag asks for the content to be dropped, yet an unchanged size returns early enough to
    // keep even the channel object.
    c.Resize(QSize(30, 30), false);
    EXPECT_EQ(c.GetChannel(2), ch) << "same size changes nothing";
}

TEST(PixelPlane, SwapsAndChannelSwaps)
{
    PixelPlane a = MakeRgba8(10, 10);
    PixelPlane b(Zorpa::DataStorage::kColorsGray, -2, QSize(5, 5));
    DataChannel* gray = b.GetChannel(1);
    // Swapping moves channel pointers and sizes across without copying pixels, so pointers taken
    // earlier stay valid but belong to the other plane.
    a.Swap(b);
    EXPECT_EQ(a.GetChannel(1), gray);
    EXPECT_EQ(a.Size(), QSize(5, 5));
    EXPECT_EQ(b.ChannelCount(), 4);
    DataChannel* r = b.GetChannel(2);
    DataChannel* g = b.GetChannel(3);
    // Swapping a channel with itself must not lose it.
    b.SwapChannels(2, b, 2);
    EXPECT_EQ(b.GetChannel(2), r);
    b.SwapChannels(2, b, 3);
    EXPECT_EQ(b.GetChannel(2), g);
    EXPECT_EQ(b.GetChannel(3), r);
    // The moved-from plane is left empty with size 0 x 0, which the checks below rely on when they
    // read it.
    PixelPlane c(std::move(b));
    EXPECT_EQ(c.GetChannel(3), r);
    EXPECT_EQ(b.ChannelCount(), 0);
    EXPECT_EQ(b.Size(), QSize(0, 0));
}

TEST(PixelPlane, ProfileCompatibility)
{
    PixelPlane::ProfilePtr rgb(new TestProfile(Zorpa::CMM::kSpaceRgb));
    PixelPlane::ProfilePtr gray(new TestProfile(Zorpa::CMM::kSpaceGray));
    // Mask 0x6 holds ids 1 and 2, a mix that does not fit an RGB profile. An indexed plane is
    // accepted with an RGB one.
    struct Case
    {
        uint32_t mask;
        const PixelPlane::ProfilePtr* profile;
        bool expected;
    } cases[] = {
        {Zorpa::DataStorage::kMaskRGB, &rgb, true},     {0x6, &rgb, false},
        {Zorpa::DataStorage::kMaskGray, &gray, true},   {Zorpa::DataStorage::kMaskRGB, &gray, false},
        {Zorpa::DataStorage::kMaskIndexed, &rgb, true}, {Zorpa::DataStorage::kMaskCMYK, &rgb, false},
    };
    for (const auto& c : cases) {
        PixelPlane p(c.mask, -1, QSize(4, 4));
        EXPECT_EQ(p.IsProfileCompatible(*c.profile), c.expected) << std::hex << c.mask;
    }
    PixelPlane odd(uint32_t(0x6), -1, QSize(4, 4));
    EXPECT_TRUE(odd.IsProfileCompatible(PixelPlane::ProfilePtr())) << "no profile fits anything";
    EXPECT_TRUE(PixelPlane().IsProfileCompatible(rgb)) << "an empty plane fits anything";
}

TEST(PixelPlane, ConcurrentWritersOfOneSharedChannelGetOnePrivateCopy)
{
    // Several threads asking for the same shared channel at once must all
    // receive the one private copy, and the source plane stays untouched.
    for (int round = 0; round < 50; ++round) {
        // 256 x 256 pixels make 4 x 4 tiles, enough to give each of the eight threads its own.
        PixelPlane a(uint32_t(0x4), -1, QSize(256, 256));
        PixelPlane b(a);
        // Each thread stores only into its own slot, and the slots are read after all joins, so
        // the array needs no lock.
        DataChannel* seen[8] = {};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] {
                DataChannel* ch = b.GetChannelForWrite(2);
                seen[t] = ch;
                const uint8_t v = uint8_t(t + 1);
                // Threads write separate tiles: t = 5 fills (64, 64) to (128, 128) with 6. No
                // pixel has two writers, so any lost value comes from the copying, not from the
                // fills.
                fillRect(*ch, Rect((t % 4) * 64, (t / 4) * 64, (t % 4) * 64 + 64, (t / 4) * 64 + 64), &v);
            });
        for (auto& th : threads)
            th.join();
        // Two different pointers would mean a second private copy, and the writes made to one of
        // them would be missing from the plane.
        for (int t = 1; t < 8; ++t)
            ASSERT_EQ(seen[t], seen[0]);
        uint8_t u = 1;
        ASSERT_TRUE(a.GetChannel(2)->isUniform(&u));
        ASSERT_EQ(u, 0);
        // For t = 5 the index is 64 * 256 + 64 = 16448, the first pixel of that thread's tile.
        const auto bv = ReadAll<uint8_t>(*b.GetChannel(2));
        for (int t = 0; t < 8; ++t)
            ASSERT_EQ(bv[size_t((t / 4) * 64) * 256 + size_t((t % 4) * 64)], t + 1);
    }
}
