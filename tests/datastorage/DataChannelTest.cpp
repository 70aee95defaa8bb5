// Data channel construction, tile sharing and copy-on-write by tile
// identity, cursors, resize, converted copies, and the concurrency of
// copies, writers and releases (run this file under ThreadSanitizer too).
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/Simd.h"

#include "core/JobsPool.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace Zorpa::DataStorage;

namespace {

uint8_t Get8(const DataChannel& ch, int x, int y)
{
    DataChannel::TileReadOnly r(&ch, ch.tileIndex(x >> 6, y >> 6));
    return *r.element(x & 63, y & 63);
}

void Set8(DataChannel& ch, int x, int y, uint8_t v, int mode = 0)
{
    DataChannel::TileReadWrite w(&ch, ch.tileIndex(x >> 6, y >> 6), mode);
    *w.element(x & 63, y & 63) = v;
}

// Tile identities of every slot.
std::vector<ChannelTile*> Slots(const DataChannel& ch)
{
    std::vector<ChannelTile*> s;
    for (int i = 0; i < ch.tileCount(); ++i)
        s.push_back(ch.tileAt(i));
    return s;
}

} // namespace

TEST(DataChannel, BlankAndDefaultChannels)
{
    DataChannel ch(QSize(1000, 1000), -1);
    EXPECT_EQ(ch.tileGrid(), QSize(16, 16));
    EXPECT_EQ(ch.elementSize(), 1);
    const auto ids = Slots(ch);
    for (ChannelTile* t : ids)
        EXPECT_EQ(t, ids[0]);
    EXPECT_EQ(ids[0]->state(), ChannelTile::StateUniform);
    EXPECT_EQ(ids[0]->inlineValue(), 0u);

    DataChannel none;
    EXPECT_EQ(none.size(), QSize(0, 0));
    EXPECT_EQ(none.tileCount(), 0);
    DataChannel::TileReadOnly r(&none, 0);
    EXPECT_FALSE(r.isOpen());
    uint8_t out = 1;
    EXPECT_TRUE(none.isUniform(&out));

    struct Bad
    {
        int type;
        QSize size;
    };
    for (const Bad& b : {Bad{0, QSize(4, 4)}, Bad{-5, QSize(4, 4)}, Bad{256, QSize(4, 4)}})
        EXPECT_THROW(DataChannel(b.size, b.type), std::runtime_error) << b.type;
    EXPECT_THROW(DataChannel(QSize(-1, 4), -1), std::invalid_argument);
    EXPECT_THROW(DataChannel(QSize(INT_MAX, INT_MAX), -1), std::length_error);
    try {
        DataChannel(QSize(4, 4), 0);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "DataChannel with element size = 0");
    }
    EXPECT_THROW(ch.tileAt(256), std::out_of_range);
    EXPECT_THROW(ch.tileAt(-1), std::out_of_range);
}

TEST(DataChannel, CopySharesEveryTileAndWriteMakesOnlyThatTilePrivate)
{
    DataChannel src(QSize(300, 200), -1);
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 5)
            Set8(src, x, y, uint8_t(x + y + 1));
    DataChannel copy(src);
    EXPECT_NE(copy.Tag(), src.Tag());
    const auto before = Slots(src);
    EXPECT_EQ(Slots(copy), before);

    Set8(copy, 70, 70, 250);
    const auto after = Slots(copy);
    const int written = copy.tileIndex(1, 1);
    for (int i = 0; i < copy.tileCount(); ++i) {
        if (i == written)
            EXPECT_NE(after[size_t(i)], before[size_t(i)]);
        else
            EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << i;
    }
    EXPECT_EQ(Slots(src), before) << "the source keeps its tiles";
    EXPECT_EQ(Get8(copy, 70, 70), 250);
    EXPECT_EQ(Get8(src, 70, 70), 141);
    EXPECT_EQ(Get8(copy, 75, 70), Get8(src, 75, 70)) << "other elements of the tile came along";
    EXPECT_EQ(after[size_t(written)]->owners(), 1);
}

TEST(DataChannel, SharedPtrDetachOfChannelSharesTiles)
{
    DataChannel::shared_ptr_t a(new DataChannel(QSize(130, 70), -2));
    const uint16_t v = 1234;
    a->setTileValue(1, &v);
    DataChannel::shared_ptr_t b = a;
    b.Detach();
    ASSERT_NE(a.get(), b.get());
    EXPECT_EQ(Slots(*a), Slots(*b));
}

TEST(DataChannel, UniformWriteEndsOnCacheTileByCheckMode)
{
    DataChannel a(QSize(256, 256), -1), other(QSize(64, 64), -1);
    const uint8_t value = 77;
    other.setTileValue(0, &value);
    ChannelTile* cached = other.tileAt(0);
    const int interior = a.tileIndex(1, 1);

    auto fill = [&](int mode) {
        DataChannel::TileReadWrite w(&a, interior, mode);
        std::memset(w.data(), value, 4096);
    };
    fill(1);
    EXPECT_EQ(a.tileAt(interior), cached) << "immediate check interns at release";

    a.setTileValue(interior, nullptr);
    fill(0);
    EXPECT_NE(a.tileAt(interior), cached);
    EXPECT_EQ(a.tileAt(interior)->state(), ChannelTile::StatePending);
    EXPECT_TRUE(a.isTileUniform(interior));
    EXPECT_EQ(a.tileAt(interior), cached) << "the next collapse interns it";

    // First and last 64 bytes alike, middle different: the sample passes,
    // the full test at the next collapse fails and the tile stays private.
    a.setTileValue(interior, nullptr);
    {
        DataChannel::TileReadWrite w(&a, interior, 0);
        std::memset(w.data(), value, 4096);
        w.data()[2000] = 1;
    }
    ChannelTile* priv = a.tileAt(interior);
    EXPECT_EQ(priv->state(), ChannelTile::StatePending);
    EXPECT_FALSE(a.isTileUniform(interior));
    EXPECT_EQ(a.tileAt(interior), priv);
    EXPECT_EQ(priv->state(), ChannelTile::StatePlain);

    // A differing last element fails the sample: no check pending at all.
    {
        DataChannel::TileReadWrite w(&a, interior, 0);
        std::memset(w.data(), value, 4096);
        w.data()[4095] = 3;
    }
    EXPECT_EQ(a.tileAt(interior)->state(), ChannelTile::StatePlain);
}

// The sample a written interior tile takes at release: its first and last
// 64 bytes against the first element of the last 64, for elements of 1, 2
// and 4 bytes. One byte changed inside either end leaves the tile plain;
// changed anywhere else (or nowhere) the tile waits for the full test.
TEST(DataChannel, ReleaseSamplesTheFirstAndLastSixtyFourBytes)
{
    struct Type
    {
        int type;
        size_t bytes;
    };
    const Type types[] = {{-1, 1}, {-2, 2}, {-3, 4}};
    for (const Type& ty : types) {
        const size_t size = 4096 * ty.bytes;
        struct Case
        {
            ptrdiff_t at; // the changed byte, -1 for none
            bool pending;
        };
        const Case cases[] = {
            {-1, true},
            {0, false},
            {63, false},
            {64, true},
            {ptrdiff_t(size / 2 + 1), true},
            {ptrdiff_t(size - 65), true},
            {ptrdiff_t(size - 64), false},
            {ptrdiff_t(size - 1), false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(ty.bytes) + " bytes, changed at " + std::to_string(c.at));
            DataChannel ch(QSize(256, 256), ty.type);
            const int interior = ch.tileIndex(1, 1);
            {
                DataChannel::TileReadWrite w(&ch, interior, 0);
                // Elements of bytes 0x5A, 0x5B, ... repeat the same value.
                for (size_t i = 0; i < size; ++i)
                    w.data()[i] = uint8_t(0x5A + i % ty.bytes);
                if (c.at >= 0)
                    w.data()[c.at] ^= 0x10;
            }
            EXPECT_EQ(ch.tileAt(interior)->state(), c.pending ? ChannelTile::StatePending : ChannelTile::StatePlain);
        }
    }
}

TEST(DataChannel, CursorSwitchingAndLogging)
{
    DataChannel ch(QSize(100, 100), -1);
    // A uniform tile whose pins are counted (the blank tile is kept: see
    // KeptTilesAreNeverCountedPinnedOrPurged).
    const uint8_t seven = 7;
    fillRect(ch, ch.bounds(), &seven);
    DataChannel::TileReadOnly r(&ch, 0);
    ChannelTile* shared = ch.tileAt(0);
    const int pins = shared->readers();
    EXPECT_GE(pins, 1);
    r.switchTo(-1);
    EXPECT_EQ(shared->readers(), pins - 1);
    EXPECT_FALSE(r.isOpen());

    QLoggingCategory::setFilterRules("lib.ds.debug=true");
    r.switchTo(ch.tileCount());
    QLoggingCategory::setFilterRules("");
    EXPECT_FALSE(r.isOpen());
    EXPECT_EQ(r.tileNumber(), -1);
    DataChannel::TileReadWrite w(&ch, 1000, 0);
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.data(), nullptr);

    // Copies pin again; assignment pins the new tile before releasing the old.
    DataChannel::TileReadOnly a(&ch, 1);
    {
        DataChannel::TileReadOnly b = a;
        EXPECT_EQ(b.tile(), a.tile());
        EXPECT_EQ(a.tile()->readers(), pins + 1);
        b = a;
        EXPECT_EQ(a.tile()->readers(), pins + 1);
    }
    EXPECT_EQ(a.tile()->readers(), pins);
}

TEST(DataChannel, TileReaderWriterAndNeighbourhood)
{
    DataChannel ch(QSize(200, 130), -1); // 4 x 3 tiles
    TileWriter w(ch);
    w.MoveTo(QPoint(3, 2));
    ASSERT_NE(w.Data(), nullptr);
    w.Data()[0] = 9;
    w.Release();
    TileReader r(ch);
    r.MoveTo(QPoint(3, 2));
    EXPECT_EQ(r.Data()[0], 9);
    for (QPoint outside : {QPoint(4, 0), QPoint(0, 3), QPoint(-1, 0)}) {
        r.MoveTo(outside); // a column past the grid must not wrap into the next row
        EXPECT_EQ(r.Data(), nullptr);
    }
    TileReader none;
    none.MoveTo(QPoint(0, 0));
    EXPECT_EQ(none.Data(), nullptr);

    TileNeighbourhood n(&ch);
    n.MoveTo(QPoint(0, 0));
    EXPECT_EQ(n.centre.tileNumber(), 0);
    EXPECT_EQ(n.above.tileNumber(), -1);
    EXPECT_EQ(n.left.tileNumber(), -1);
    EXPECT_EQ(n.right.tileNumber(), 1);
    EXPECT_EQ(n.below.tileNumber(), 4);
    n.MoveTo(QPoint(3, 2));
    EXPECT_EQ(n.centre.tileNumber(), 11);
    EXPECT_EQ(n.above.tileNumber(), 7);
    EXPECT_EQ(n.left.tileNumber(), 10);
    EXPECT_EQ(n.right.tileNumber(), -1);
    EXPECT_EQ(n.below.tileNumber(), -1);
    EXPECT_EQ(*n.centre.data(), 9);
    n.MoveTo(QPoint(4, 1)); // just right of the grid: only the left one exists
    EXPECT_EQ(n.centre.tileNumber(), -1);
    EXPECT_EQ(n.left.tileNumber(), 7);
}

TEST(DataChannel, ResizeKeepsOverlappingTiles)
{
    DataChannel ch(QSize(100, 100), -1);
    Set8(ch, 10, 10, 1);
    Set8(ch, 70, 10, 2);
    Set8(ch, 10, 70, 3);
    const auto old = Slots(ch);
    ch.resize(QSize(200, 50), true);
    EXPECT_EQ(ch.tileGrid(), QSize(4, 1));
    EXPECT_EQ(ch.tileAt(0), old[0]);
    EXPECT_EQ(ch.tileAt(1), old[1]);
    DataChannel blank(QSize(1, 1), -1);
    EXPECT_EQ(ch.tileAt(2), blank.tileAt(0));
    EXPECT_EQ(ch.tileAt(3), blank.tileAt(0));
    EXPECT_EQ(Get8(ch, 70, 10), 2);
    ch.resize(QSize(30, 30), false);
    EXPECT_EQ(Get8(ch, 10, 10), 0);
}

TEST(DataChannel, ConvertedCopyMapsUniformTilesAndConvertsData)
{
    DataChannel src(QSize(130, 64), -1);
    const uint8_t v200 = 200;
    src.setTileValue(0, &v200);
    {
        DataChannel::TileReadWrite w(&src, 1, 0);
        for (int k = 0; k < 4096; ++k)
            w.data()[k] = uint8_t(k * 7);
    }
    DataChannel wide(src, -2);
    EXPECT_EQ(wide.type(), -2);
    EXPECT_TRUE(wide.isTileUniform(0));
    uint16_t val = 0;
    wide.tileValue(0, &val);
    EXPECT_EQ(val, 51400);
    DataChannel ref(QSize(1, 1), -2);
    const uint16_t v51400 = 51400;
    ref.setTileValue(0, &v51400);
    EXPECT_EQ(wide.tileAt(0), ref.tileAt(0));
    DataChannel::TileReadOnly r(&wide, 1);
    for (int k = 0; k < 4096; ++k)
        ASSERT_EQ(r.dataAs<uint16_t>()[k], uint8_t(k * 7) * 257) << k;
    EXPECT_TRUE(wide.isTileUniform(2)) << "the edge tile holds only blank data";

    // All-uniform source: all-uniform copy.
    DataChannel flat(QSize(500, 300), -3);
    DataChannel flat8(flat, -1);
    for (int i = 0; i < flat8.tileCount(); ++i)
        EXPECT_EQ(flat8.tileAt(i)->state(), ChannelTile::StateUniform);

    // Types that cannot be converted: refused, never a half-made channel.
    DataChannel user(QSize(10, 10), 3);
    EXPECT_THROW(DataChannel(user, -1), std::invalid_argument);
    EXPECT_THROW(DataChannel(user, 5), std::invalid_argument);
    EXPECT_THROW(DataChannel(src, 0), std::runtime_error);
    DataChannel same(user, 3);
    EXPECT_EQ(same.tileAt(0), user.tileAt(0));
}

TEST(DataChannel, MoveSwapAndAssignment)
{
    DataChannel a(QSize(70, 70), -1);
    Set8(a, 5, 5, 8);
    const auto ids = Slots(a);
    const int32_t tagA = a.Tag();
    DataChannel b(std::move(a));
    EXPECT_EQ(Slots(b), ids);
    EXPECT_EQ(a.tileCount(), 0);
    EXPECT_EQ(a.Tag(), tagA);
    DataChannel c(QSize(1, 1), -3);
    const int32_t tagC = c.Tag();
    c = b;
    EXPECT_EQ(c.Tag(), tagC);
    EXPECT_EQ(c.type(), -1);
    EXPECT_EQ(Slots(c), ids);
    c.swap(c);
    EXPECT_EQ(Slots(c), ids);
}

namespace {

// The kept tiles (blank and full, at every depth) are made once and live on:
// a leak check counts the live tiles after they exist.
int64_t LiveTilesAfterKept()
{
    for (int type : {-1, -2, -3}) {
        DataChannel c(QSize(1, 1), type);
        fillRectMax(c, c.bounds());
    }
    return ChannelTile::LiveTiles();
}

} // namespace

// Many threads copy one channel, write into their copies and drop them,
// while others read the source: the source never changes, no tile leaks,
// none is freed twice (ASan/TSan builds check the latter).
TEST(DataChannelConcurrency, CopyWriteDropRace)
{
    const int64_t live0 = LiveTilesAfterKept();
    {
        DataChannel src(QSize(512, 512), -1);
        std::vector<uint8_t> ref(512 * 512);
        std::mt19937 rng(3);
        for (size_t i = 0; i < ref.size(); ++i)
            ref[i] = uint8_t(rng() & 3);
        setData(src, Zorpa::Detail::RectT<int>(0, 0, 512, 512), ref.data(), 512);
        const auto srcSlots = Slots(src);
        std::vector<std::thread> threads;
        std::atomic<int> mismatches{0};
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 30; ++round) {
                    DataChannel copy(src);
                    DataChannel::shared_ptr_t shared(new DataChannel(copy));
                    for (int k = 0; k < 64; ++k) {
                        const int tile = (t * 7 + k * 13 + round) % copy.tileCount();
                        DataChannel::TileReadWrite w(&copy, tile, k & 1);
                        std::memset(w.data(), t + 1, 4096);
                    }
                    DataChannel::TileReadOnly r(shared.get(), (t + round) % 64);
                    const int x = ((t + round) % 8) * 64, y = ((t + round) / 8 % 8) * 64;
                    if (r.data()[0] != ref[size_t(y) * 512 + size_t(x)])
                        ++mismatches;
                }
            });
        }
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(mismatches.load(), 0);
        EXPECT_EQ(Slots(src), srcSlots);
        std::vector<uint8_t> back(512 * 512);
        getData(src, Zorpa::Detail::RectT<int>(0, 0, 512, 512), back.data(), 512);
        EXPECT_EQ(back, ref);
    }
    // Uniform tiles the cache still holds may stay; data tiles must be gone.
    UniformTileCache::Instance()->Purge();
    EXPECT_LE(ChannelTile::LiveTiles(), live0);
}

// Writers of different tiles of one shared channel, in parallel: each tile
// is detached exactly once and the other holder keeps the old data.
TEST(DataChannelConcurrency, ParallelCopyOnWriteOfOneChannel)
{
    DataChannel base(QSize(64 * 32, 64 * 16), -2);
    DataChannel holder(base);
    const int n = base.tileCount();
    Zorpa::JobsPool::ParallelFor(0, uint32_t(n), [&](uint32_t a, uint32_t b) {
        for (uint32_t i = a; i < b; ++i) {
            DataChannel::TileReadWrite w(&base, int(i), 0);
            uint16_t* d = w.dataAs<uint16_t>();
            for (int k = 0; k < 4096; ++k)
                d[k] = uint16_t(i * 3 + uint32_t(k));
        }
    });
    std::vector<ChannelTile*> seen;
    for (int i = 0; i < n; ++i) {
        ChannelTile* t = base.tileAt(i);
        EXPECT_EQ(t->owners(), 1);
        EXPECT_NE(t, holder.tileAt(i));
        seen.push_back(t);
        DataChannel::TileReadOnly r(&base, i);
        ASSERT_EQ(r.dataAs<uint16_t>()[4095], uint16_t(i * 3 + 4095));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
    uint16_t v = 1;
    EXPECT_TRUE(holder.isUniform(&v));
    EXPECT_EQ(v, 0);
}

// Two cursors writing different rows of one shared tile at once: one
// private copy, both writes land in it.
TEST(DataChannelConcurrency, TwoWritersOfOneSharedTile)
{
    for (int round = 0; round < 200; ++round) {
        DataChannel a(QSize(64, 64), -1);
        DataChannel keep(a);
        std::atomic<bool> go{false};
        auto writer = [&](int row) {
            while (!go.load()) {}
            DataChannel::TileReadWrite w(&a, 0, 0);
            std::memset(w.element(0, row), row + 1, 64);
        };
        std::thread t1(writer, 5), t2(writer, 40);
        go = true;
        t1.join();
        t2.join();
        ASSERT_EQ(Get8(a, 3, 5), 6);
        ASSERT_EQ(Get8(a, 3, 40), 41);
        ASSERT_EQ(Get8(keep, 3, 5), 0);
    }
}

// The last owner (a slot replaced on one thread) and the last pin (a reader
// closing on another) go away at the same moment: the tile dies exactly
// once and nothing leaks.
TEST(DataChannelConcurrency, LastOwnerAndLastPinRace)
{
    const int64_t live0 = LiveTilesAfterKept();
    const uint8_t nine = 9;
    {
        DataChannel ch(QSize(64 * 4, 64), -1);
        for (int round = 0; round < 2000; ++round) {
            const int i = round % 4;
            {
                DataChannel::TileReadWrite w(&ch, i, 0);
                w.data()[round % 4096] = uint8_t(10 + round % 7); // never 9: stays a private data tile
            }
            DataChannel::TileReadOnly* r = new DataChannel::TileReadOnly(&ch, i);
            ChannelTile* pinned = r->tile();
            ASSERT_EQ(pinned->owners(), 1);
            std::atomic<bool> go{false};
            std::thread closer([&] {
                while (!go.load()) {}
                delete r;
            });
            go = true;
            ch.setTileValue(i, &nine); // drops the slot's owner of the pinned tile
            closer.join();
        }
    }
    UniformTileCache::Instance()->Purge();
    EXPECT_LE(ChannelTile::LiveTiles(), live0);
}

// Writers finishing the same tile on two threads, one of them with the
// immediate check: whatever the interleaving, both writes survive.
TEST(DataChannelConcurrency, ConcurrentReleaseOfOneTileKeepsBothWrites)
{
    for (int round = 0; round < 500; ++round) {
        DataChannel ch(QSize(128, 128), -1);
        const int tile = ch.tileIndex(1, 1);
        std::atomic<bool> go{false};
        auto uniformWriter = [&] {
            while (!go.load()) {}
            DataChannel::TileReadWrite w(&ch, tile, 1);
            for (int y = 0; y < 64; ++y)
                if (y != 63)
                    std::memset(w.element(0, y), 0, 64); // leaves the tile uniform (all 0) so far
        };
        auto rowWriter = [&] {
            while (!go.load()) {}
            DataChannel::TileReadWrite w(&ch, tile, 1);
            std::memset(w.element(0, 63), 5, 64);
        };
        std::thread a(uniformWriter), b(rowWriter);
        go = true;
        a.join();
        b.join();
        ASSERT_EQ(Get8(ch, 64 + 10, 64 + 63), 5) << "round " << round;
    }
}

// A converted copy of a many-tile channel (converted in parallel) equals the
// element-by-element conversion of its contents, for every numeric pair.
TEST(DataChannel, ConvertedCopyOfLargeChannelMatchesElementwise)
{
    const int w = 301, h = 203;
    std::mt19937 rng(11);
    for (int from : {-1, -2, -3, -4}) {
        DataChannel src(QSize(w, h), from);
        const int es = src.elementSize();
        std::vector<uint8_t> raw(size_t(w) * size_t(h) * size_t(es));
        for (size_t i = 0; i < raw.size() / size_t(es); ++i) {
            uint8_t* p = raw.data() + i * size_t(es);
            const double frac = double(rng() % 1001) / 1000.0;
            if (from == -1)
                *p = uint8_t(frac * 255);
            else if (from == -2) {
                const uint16_t v = uint16_t(frac * 65535);
                std::memcpy(p, &v, 2);
            } else if (from == -3) {
                const float v = float(frac);
                std::memcpy(p, &v, 4);
            } else
                std::memcpy(p, &frac, 8);
        }
        setData(src, src.bounds(), raw.data(), unsigned(w * es));
        fillRect(src, Zorpa::Detail::RectT<int>(0, 0, 128, 64), nullptr); // two uniform tiles
        getData(src, src.bounds(), raw.data(), unsigned(w * es));
        for (int to : {-1, -2, -3, -4}) {
            SCOPED_TRACE(testing::Message() << from << " -> " << to);
            const int tes = ChannelElementSize(to);
            std::vector<uint8_t> want(size_t(w) * size_t(h) * size_t(tes));
            for (size_t i = 0; i < size_t(w) * size_t(h); ++i) // single elements: the scalar rule
                ASSERT_TRUE(convertMemory(want.data() + i * size_t(tes), raw.data() + i * size_t(es), to, from, 1));
            for (int level : {int(kSimdNone), DetectSimdLevel()}) {
                ScopedSimdLevel simd(level);
                DataChannel conv(src, to);
                std::vector<uint8_t> got(want.size());
                getData(conv, conv.bounds(), got.data(), unsigned(w * tes));
                if (level == kSimdNone || from != -3 || to > -1 || to < -2) {
                    EXPECT_EQ(got, want) << "level " << level;
                    continue;
                }
                // float -> integer kernels round exact halves to even.
                for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
                    const int g = to == -1 ? got[i] : reinterpret_cast<const uint16_t*>(got.data())[i];
                    const int e = to == -1 ? want[i] : reinterpret_cast<const uint16_t*>(want.data())[i];
                    ASSERT_LE(std::abs(g - e), 1) << i;
                }
            }
        }
    }
}

namespace {

// How many slots of the channels hold tile t.
int SlotsHolding(std::initializer_list<const DataChannel*> channels, const ChannelTile* t)
{
    int n = 0;
    for (const DataChannel* ch : channels)
        for (ChannelTile* s : Slots(*ch))
            n += s == t ? 1 : 0;
    return n;
}

// The cached uniform tile of value, with an owner of the caller's so the
// cache cannot drop it meanwhile.
struct HeldTile
{
    ChannelTile* tile = nullptr;
    HeldTile(int elementSize, const void* value) { GetUniformTile(tile, elementSize, value); }
    ~HeldTile() { tile->releaseOwner(); }
    HeldTile(const HeldTile&) = delete;
    HeldTile& operator=(const HeldTile&) = delete;
};

} // namespace

// Runs of whole slots taking one uniform tile, across the batches the slot
// lock is held for (150 slots in a row): slots already holding that value
// are kept, and every tile ends with one owner per slot holding it (plus
// the cache's), so neither a leaked nor a dropped owner goes unseen.
TEST(DataChannel, RunOfSlotsTakesUniformTileWithExactOwners)
{
    const uint8_t seven = 7, five = 5, eleven = 11;
    const HeldTile heldZero(1, nullptr), heldSeven(1, &seven), heldFive(1, &five), heldEleven(1, &eleven);
    ChannelTile* zero = heldZero.tile;
    ChannelTile* tileSeven = heldSeven.tile;
    ChannelTile* background = heldEleven.tile;
    struct Case
    {
        const char* name;
        int first, count;
        const uint8_t* value;
    };
    const Case cases[] = {
        {"whole row", 0, 150, &seven},
        {"middle, over the batch edge", 40, 70, &seven},
        {"one slot", 149, 1, &seven},
        {"back to zero", 10, 140, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataChannel ch(QSize(64 * 150, 64), -1);
        // Every slot starts on one counted uniform tile (the blank tile is
        // kept and not counted), so runs of one former tile are released
        // in counted steps. Private tiles at 20 and 100 (one data, one that
        // reads as the fill value once settled), the value's cached tile at
        // 60, 61 and 130.
        ch.setTilesValue(0, 150, &eleven);
        Set8(ch, 20 * 64, 0, 3);
        {
            DataChannel::TileReadWrite w(&ch, 100, 0);
            std::memset(w.data(), c.value ? *c.value : 0, 4096);
        }
        for (int i : {60, 61})
            ch.setTileValue(i, &five);
        ChannelTile* five5 = heldFive.tile;
        ch.setTileValue(130, c.value);
        const int64_t live0 = ChannelTile::LiveTiles();
        const auto before = Slots(ch);
        const int backgroundOwners = background->owners() - SlotsHolding({&ch}, background);
        const int sevenOwners = tileSeven->owners() - SlotsHolding({&ch}, tileSeven);
        const int fiveOwners = five5->owners() - SlotsHolding({&ch}, five5);

        ch.setTilesValue(c.first, c.count, c.value);

        ChannelTile* want = c.value ? tileSeven : zero;
        const auto after = Slots(ch);
        for (int i = 0; i < ch.tileCount(); ++i) {
            const bool inside = i >= c.first && i < c.first + c.count;
            if (!inside)
                EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << "slot " << i;
            else if (i == 130)
                EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << "held the value already";
            else
                EXPECT_EQ(after[size_t(i)], want) << "slot " << i;
            if (inside) {
                EXPECT_EQ(Get8(ch, i * 64 + 5, 9), c.value ? *c.value : 0) << "slot " << i;
            }
        }
        EXPECT_EQ(zero->owners(), ChannelTile::kKeptOwners);
        EXPECT_EQ(background->owners(), backgroundOwners + SlotsHolding({&ch}, background));
        EXPECT_EQ(tileSeven->owners(), sevenOwners + SlotsHolding({&ch}, tileSeven));
        EXPECT_EQ(five5->owners(), fiveOwners + SlotsHolding({&ch}, five5));
        // Replaced private tiles are gone.
        const bool dataGone = c.first <= 20 && 20 < c.first + c.count;
        EXPECT_LE(ChannelTile::LiveTiles(), live0 - (dataGone ? 1 : 0));
    }
}

// Rows of shared tiles between two channels, over the batch edge: runs of
// one source tile (blank slots) and slots that take the tile they hold
// leave exactly one owner per holding slot.
TEST(DataChannel, ShareTilesKeepsExactOwners)
{
    // Both channels start on one counted uniform tile (the blank tile is
    // kept and not counted): runs of it are shared and released in steps.
    const uint16_t bgValue = 13;
    const HeldTile heldBackground(2, &bgValue);
    ChannelTile* zero = heldBackground.tile;
    DataChannel src(QSize(64 * 150, 128), -2);
    src.setTilesValue(0, 300, &bgValue);
    for (int tx = 0; tx < 150; tx += 3)
        for (int ty = 0; ty < 2; ++ty) {
            DataChannel::TileReadWrite w(&src, src.tileIndex(tx, ty), 0);
            w.dataAs<uint16_t>()[77] = uint16_t(tx * 2 + ty + 1);
        }
    DataChannel dst(QSize(64 * 150, 128), -2);
    dst.setTilesValue(0, 300, &bgValue);
    // dst's second row already holds src's first row from 30 on, and tile
    // 5 of the first row is private.
    dst.shareTiles(150 + 30, src, 30, 120);
    Set8(dst, 5 * 64, 0, 1);
    const int zeroOthers = zero->owners() - SlotsHolding({&src, &dst}, zero);
    const int64_t live0 = ChannelTile::LiveTiles();

    dst.shareTiles(0, src, 0, 150);    // first row from src's first
    dst.shareTiles(150, src, 0, 150);  // second row: its 120 slots again
    dst.shareTiles(20, src, 170, 100); // first row, 20..119, from src's second

    for (int i = 0; i < 300; ++i) {
        const int from = i < 150 ? (i >= 20 && i < 120 ? i + 150 : i) : i - 150;
        ASSERT_EQ(dst.tileAt(i), src.tileAt(from)) << "slot " << i;
    }
    for (ChannelTile* t : Slots(src)) {
        if (t == zero)
            continue;
        ASSERT_EQ(t->owners(), SlotsHolding({&src, &dst}, t));
    }
    EXPECT_EQ(zero->owners(), zeroOthers + SlotsHolding({&src, &dst}, zero));
    EXPECT_LE(ChannelTile::LiveTiles(), live0 - 1) << "the private tile is gone";
    EXPECT_THROW(dst.shareTiles(0, dst, 1, 1), std::invalid_argument);
}

// A read cursor moving along slots that hold one tile keeps its one pin,
// and gives it up when it moves to another tile.
TEST(DataChannel, ReadCursorKeepsPinAlongSlotsOfOneTile)
{
    DataChannel ch(QSize(64 * 6, 64), -1);
    const uint8_t seven = 7;
    ch.setTilesValue(0, 6, &seven); // counted pins (the blank tile is kept)
    Set8(ch, 4 * 64, 0, 9);
    ChannelTile* zero = ch.tileAt(0);
    ChannelTile* data = ch.tileAt(4);
    const int pins = zero->readers();
    {
        DataChannel::TileReadOnly r(&ch, 0);
        for (int i = 1; i < 4; ++i) {
            r.switchTo(i);
            EXPECT_EQ(zero->readers(), pins + 1) << "slot " << i;
            EXPECT_EQ(r.data(), zero->data());
        }
        r.switchTo(4);
        EXPECT_EQ(zero->readers(), pins);
        EXPECT_EQ(data->readers(), 1);
        EXPECT_EQ(r.data()[0], 9);
        r.switchTo(5);
        EXPECT_EQ(data->readers(), 0);
        EXPECT_EQ(zero->readers(), pins + 1);
    }
    EXPECT_EQ(zero->readers(), pins);
}

// The cache's own tiles of zero and of the full value are kept: no count of
// theirs moves (owners() stands at kKeptOwners, cursors do not pin them),
// writes copy them instead of writing in place, purges leave them, and a
// channel that held them going away leaves them whole. Other uniform
// tiles are counted.
TEST(DataChannel, KeptTilesAreNeverCountedPinnedOrPurged)
{
    struct Case
    {
        int type;
        std::vector<uint8_t> value; // empty: zero
        bool kept;
    };
    const float one = 1.0f, half = 0.5f;
    auto bytes = [](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        return std::vector<uint8_t>(b, b + n);
    };
    const uint16_t full16 = 65535, some16 = 65534;
    const Case cases[] = {
        {-1, {}, true},
        {-2, {}, true},
        {-3, {}, true},
        {-1, {255}, true},
        {-2, bytes(&full16, 2), true},
        {-3, bytes(&one, 4), true},
        {-1, {254}, false},
        {-2, bytes(&some16, 2), false},
        {-3, bytes(&half, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", kept " << c.kept);
        const void* value = c.value.empty() ? nullptr : c.value.data();
        const HeldTile held(ChannelElementSize(c.type), value);
        ChannelTile* t = held.tile;
        ASSERT_EQ(t->kept(), c.kept);
        const int64_t live0 = ChannelTile::LiveTiles();
        const int owners0 = t->owners(), readers0 = t->readers();
        {
            DataChannel ch(QSize(64 * 3, 64), c.type);
            ch.setTilesValue(0, 3, value);
            ASSERT_EQ(ch.tileAt(0), t);
            EXPECT_EQ(t->owners(), c.kept ? ChannelTile::kKeptOwners : owners0 + 3);
            {
                DataChannel::TileReadOnly r(&ch, 1);
                EXPECT_EQ(t->readers(), c.kept ? readers0 : readers0 + 1);
                EXPECT_EQ(r.data(), t->data());
            }
            DataChannel copy(ch);
            {
                DataChannel::TileReadWrite w(&copy, 2, 0);
                ASSERT_NE(w.tile(), t) << "a shared uniform tile was written in place";
                w.data()[0] ^= 1;
            }
            EXPECT_EQ(ch.tileAt(2), t);
            UniformTileCache::Instance()->Purge();
        }
        EXPECT_EQ(t->owners(), owners0);
        EXPECT_EQ(t->readers(), readers0);
        EXPECT_EQ(t->state(), ChannelTile::StateUniform);
        uint8_t v[8] = {};
        t->value(v);
        const std::vector<uint8_t> zero(c.value.empty() ? size_t(ChannelElementSize(c.type)) : 0, 0);
        EXPECT_EQ(std::vector<uint8_t>(v, v + ChannelElementSize(c.type)), c.value.empty() ? zero : c.value);
        EXPECT_LE(ChannelTile::LiveTiles(), live0);
    }
}

// Threads fill and share their own rows of two channels over and over
// while others read them: every tile ends with one owner per holding slot.
TEST(DataChannelConcurrency, RowFillsAndSharesOnManyThreads)
{
    const int64_t live0 = LiveTilesAfterKept();
    {
        constexpr int kRows = 8, kAcross = 80;
        DataChannel a(QSize(64 * kAcross, 64 * kRows), -1), b(QSize(64 * kAcross, 64 * kRows), -1);
        std::vector<std::thread> threads;
        std::atomic<int> wrong{0};
        for (int t = 0; t < kRows; ++t) {
            threads.emplace_back([&, t] {
                const int row = t * kAcross;
                for (int round = 0; round < 40; ++round) {
                    const uint8_t v = uint8_t(round % 3 ? round : 0);
                    a.setTilesValue(row, kAcross, round % 3 ? &v : nullptr);
                    Set8(a, (round % kAcross) * 64, t * 64, uint8_t(round + 100));
                    b.shareTiles(row, a, row, kAcross);
                    DataChannel::TileReadOnly r(&b, row);
                    for (int i = 0; i < kAcross; ++i) {
                        r.switchTo(row + i);
                        const uint8_t want = i == round % kAcross ? uint8_t(round + 100) : v;
                        if (r.data()[0] != want)
                            ++wrong;
                    }
                    // Other rows, read as they change.
                    DataChannel::TileReadOnly other(&a, ((t + 1) % kRows) * kAcross + round % kAcross);
                    (void)other.data()[4095];
                }
            });
        }
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(wrong.load(), 0);
        for (ChannelTile* t : Slots(a))
            if (t->state() != ChannelTile::StateUniform) {
                ASSERT_EQ(t->owners(), SlotsHolding({&a, &b}, t));
            }
    }
    UniformTileCache::Instance()->Purge();
    EXPECT_LE(ChannelTile::LiveTiles(), live0);
}
