// The tile record and the uniform tile cache: states, uniformity tests,
// value keys, interning and purging, checked by tile identity.
#include "datastorage/DataChannel.h"
#include "datastorage/Tile.h"
#include "datastorage/TileBlockPool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// Writes value over all of tile i with the given check mode.
template <class T>
void WriteWholeTile(DataChannel& ch, int i, T value, int mode)
{
    DataChannel::TileReadWrite w(&ch, i, mode);
    ASSERT_TRUE(w.isOpen());
    T* d = w.dataAs<T>();
    for (int k = 0; k < 4096; ++k)
        d[k] = value;
    w.release();
}

// A private tile (one owner, held by this test) in state 2.
struct PendingTile
{
    ChannelTile* slot = nullptr;
    explicit PendingTile(int es)
    {
        ChannelTile::assign(slot, new ChannelTile(es));
        std::memset(slot->data(), 0, size_t(es) << 12);
    }
    ~PendingTile() { ChannelTile::assign(slot, nullptr); }
};

} // namespace

TEST(TileRecord, BlankChannelSharesOneZeroTile)
{
    for (int type : {-1, -2, -3, -4, 3, 12}) {
        SCOPED_TRACE(type);
        DataChannel ch(QSize(200, 100), type);
        ASSERT_EQ(ch.tileCount(), 4 * 2);
        ChannelTile* t = ch.tileAt(0);
        for (int i = 1; i < ch.tileCount(); ++i)
            EXPECT_EQ(ch.tileAt(i), t);
        EXPECT_EQ(t->checkUniform(), ChannelTile::VerdictUniform);
        uint8_t v[256];
        std::memset(v, 0xEE, sizeof v);
        t->value(v);
        for (int k = 0; k < ch.elementSize(); ++k)
            EXPECT_EQ(v[k], 0);
        DataChannel other(QSize(10, 10), type);
        EXPECT_EQ(other.tileAt(0), t) << "the zero tile of an element size is process-wide";
    }
}

TEST(TileRecord, CheckUniformSettlesPendingTilesOnly)
{
    PendingTile p(1);
    ChannelTile* t = p.slot;
    EXPECT_EQ(t->checkUniform(), ChannelTile::VerdictPlain) << "state 0 is answered without reading";
    t->data()[100] = 9; // not uniform, but state 0 says nothing about data
    t->setState(ChannelTile::StateUniform);
    EXPECT_EQ(t->checkUniform(), ChannelTile::VerdictUniform);
    t->setState(ChannelTile::StatePending);
    EXPECT_EQ(t->checkUniform(), ChannelTile::VerdictPlain);
    EXPECT_EQ(t->state(), ChannelTile::StatePlain);
    t->data()[100] = 0;
    t->setState(ChannelTile::StatePending);
    EXPECT_EQ(t->checkUniform(), ChannelTile::VerdictBecameUniform);
    EXPECT_EQ(t->state(), ChannelTile::StateUniform);
    EXPECT_EQ(t->readers(), 0) << "the check's pin is released";
}

// Whole-tile tests for every element size, with one differing element at
// the first, a middle and the last position (the word-wise variants must
// still see a difference inside a word).
TEST(TileRecord, FullTestFindsAnyDifferingElement)
{
    for (int es : {1, 2, 3, 4, 8, 12}) {
        for (int pos : {1, 2, 3, 2047, 4095}) {
            SCOPED_TRACE(testing::Message() << "es " << es << " pos " << pos);
            PendingTile p(es);
            ChannelTile* t = p.slot;
            for (int k = 0; k < 4096; ++k)
                for (int b = 0; b < es; ++b)
                    t->data()[k * es + b] = uint8_t(0x40 + b);
            t->setState(ChannelTile::StatePending);
            EXPECT_TRUE(t->isUniformData(es));
            t->data()[pos * es + es - 1] ^= 1;
            t->setState(ChannelTile::StatePending);
            EXPECT_FALSE(t->isUniformData(es));
            EXPECT_EQ(t->state(), ChannelTile::StatePending) << "a failed test without pin leaves state 2";
            EXPECT_EQ(t->checkUniform(), ChannelTile::VerdictPlain);
        }
    }
}

TEST(TileRecord, PartTestOnlyLooksInsideThePart)
{
    PendingTile p(2);
    uint16_t* d = reinterpret_cast<uint16_t*>(p.slot->data());
    for (int k = 0; k < 4096; ++k)
        d[k] = 1000;
    d[40 * 64 + 50] = 7; // outside the 36 x 36 corner
    EXPECT_TRUE(p.slot->isUniformPart(2, Rect(64, 64, 100, 100)));
    EXPECT_FALSE(p.slot->isUniformPart(2, Rect(0, 0, 64, 64)));
    d[35 * 64 + 35] = 7; // inside it, the last element
    EXPECT_FALSE(p.slot->isUniformPart(2, Rect(64, 64, 100, 100)));
}

TEST(UniformTileCache, KeysAreExactForSmallSizesAndSharedForWords)
{
    const uint8_t one = 1, two = 2;
    EXPECT_EQ(UniformTileCache::Key(1, &one), 257u);
    EXPECT_EQ(UniformTileCache::Key(1, &two), 513u);
    const uint32_t a = 0x11223344u, b = 0x22223344u; // differ only in the top byte
    EXPECT_EQ(UniformTileCache::Key(4, &a), UniformTileCache::Key(4, &b));

    // Two 32-bit values that share a key still get different tiles.
    DataChannel ca(QSize(64, 64), 4), cb(QSize(64, 64), 4), cc(QSize(64, 64), 4);
    ca.setTileValue(0, &a);
    cb.setTileValue(0, &b);
    cc.setTileValue(0, &a);
    EXPECT_NE(ca.tileAt(0), cb.tileAt(0));
    EXPECT_EQ(ca.tileAt(0), cc.tileAt(0));
    uint32_t got = 0;
    cb.tileValue(0, &got);
    EXPECT_EQ(got, b);
}

TEST(UniformTileCache, FloatZeroAndNegativeZeroAreDifferentValues)
{
    const float pz = 0.0f, nz = -0.0f;
    DataChannel a(QSize(64, 64), -3), b(QSize(64, 64), -3);
    a.setTileValue(0, &pz);
    b.setTileValue(0, &nz);
    EXPECT_NE(a.tileAt(0), b.tileAt(0));
    EXPECT_EQ(a.tileAt(0), DataChannel(QSize(1, 1), -3).tileAt(0)) << "+0 is the blank tile";
}

TEST(UniformTileCache, LargeElementsComparedBySizeAndBytes)
{
    uint8_t v6[6] = {1, 2, 3, 4, 5, 6}, w6[6] = {1, 2, 3, 4, 5, 7};
    uint8_t v8[8] = {1, 2, 3, 4, 5, 6, 0, 0};
    DataChannel a(QSize(64, 64), 6), b(QSize(64, 64), 6), c(QSize(64, 64), 6), d(QSize(64, 64), 8);
    a.setTileValue(0, v6);
    b.setTileValue(0, w6);
    c.setTileValue(0, v6);
    d.setTileValue(0, v8);
    EXPECT_NE(a.tileAt(0), b.tileAt(0));
    EXPECT_EQ(a.tileAt(0), c.tileAt(0));
    EXPECT_NE(a.tileAt(0), d.tileAt(0));
    uint8_t out[6] = {};
    b.tileValue(0, out);
    EXPECT_EQ(std::memcmp(out, w6, 6), 0);
}

// A tile filled with 7 and closed with the deferred check is settled by the
// next reader into the very tile another channel got for 7; the private
// copy dies with its last count.
TEST(UniformTileCache, InternedTileIsTheSharedTileOfItsValue)
{
    DataChannel a(QSize(128, 128), -1), b(QSize(64, 64), -1);
    const uint8_t seven = 7;
    b.setTileValue(0, &seven);
    const int64_t live0 = ChannelTile::LiveTiles();
    WriteWholeTile<uint8_t>(a, 3, 7, 0);
    ChannelTile* priv = a.tileAt(3);
    EXPECT_EQ(priv->state(), ChannelTile::StatePending);
    EXPECT_NE(priv, b.tileAt(0));
    EXPECT_EQ(ChannelTile::LiveTiles(), live0 + 1);
    DataChannel::TileReadOnly r(&a, 3);
    EXPECT_EQ(a.tileAt(3), b.tileAt(0));
    EXPECT_EQ(r.tile(), b.tileAt(0));
    EXPECT_EQ(ChannelTile::LiveTiles(), live0) << "the private copy is destroyed";
}

TEST(UniformTileCache, PurgeKeepsTilesInUseAndDropsTheRest)
{
    UniformTileCache* cache = UniformTileCache::Instance();
    ASSERT_NE(cache, nullptr);
    DataChannel keepZero(QSize(64, 64), -3); // holds the float zero tile throughout
    cache->Purge();
    const size_t base = cache->Size();
    // More than 100 entries, all held by channels.
    std::vector<DataChannel> held;
    float v = 0.25f;
    while (cache->Size() <= 100) {
        held.emplace_back(QSize(64, 64), -3);
        v += 1.0f / 1024.0f;
        WriteWholeTile<float>(held.back(), 0, v, 1); // interned at release
    }
    const size_t full = cache->Size();
    DataChannel extra(QSize(64, 64), -3);
    WriteWholeTile<float>(extra, 0, 99.0f, 1);
    EXPECT_EQ(cache->Size(), full + 1) << "nothing to purge while channels hold the tiles";
    held.clear();
    DataChannel another(QSize(64, 64), -3);
    WriteWholeTile<float>(another, 0, 98.0f, 1);
    EXPECT_LE(cache->Size(), base + 2) << "entries only the cache held are gone";
    EXPECT_EQ(another.tileAt(0)->owners(), 2);
}

TEST(UniformTileCache, EdgeTileWithUniformVisiblePartBecomesShared)
{
    DataChannel ch(QSize(100, 100), -1);
    const int corner = ch.tileIndex(1, 1);
    {
        DataChannel::TileReadWrite w(&ch, corner, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                *w.element(x, y) = (x < 36 && y < 36) ? 42 : uint8_t(x ^ y);
    }
    const uint8_t v = 42;
    DataChannel ref(QSize(64, 64), -1);
    ref.setTileValue(0, &v);
    EXPECT_EQ(ch.tileAt(corner), ref.tileAt(0));
}

TEST(TileBlockPool, ReusesFreedBlocksWithinItsLimit)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
    void* a = AllocTileBlock(8192);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u);
    FreeTileBlock(a, 8192);
    EXPECT_EQ(TileBlockPoolBytes(), 8192u);
    void* b = AllocTileBlock(8192);
    EXPECT_EQ(b, a) << "a held block is handed out again";
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
    FreeTileBlock(b, 8192);

    // Odd sizes are never held; the total stays within the reserve's limit,
    // and the reserve given back leaves the limit kept for good.
    void* odd = AllocTileBlock(3 * 4096);
    FreeTileBlock(odd, 3 * 4096);
    EXPECT_EQ(TileBlockPoolBytes(), 8192u);
    const size_t reserve = TileBlockReserveLimit();
    EXPECT_GE(reserve, kTileBlockPoolLimit);
    EXPECT_LE(reserve, kTileBlockReserveLimit);
    const size_t n = reserve / 32768 + 8;
    std::vector<void*> many(n);
    for (auto& p : many)
        p = AllocTileBlock(32768);
    for (void* p : many)
        FreeTileBlock(p, 32768);
    EXPECT_LE(TileBlockPoolBytes(), reserve);
    EXPECT_GT(TileBlockPoolBytes(), reserve - 32768 * 2);
    ReleaseTileBlockReserve();
    EXPECT_LE(TileBlockPoolBytes(), kTileBlockPoolLimit);
    EXPECT_GT(TileBlockPoolBytes(), kTileBlockPoolLimit - 32768 * 2);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
}

namespace {

// Resident bytes of this process (/proc/self/statm), 0 where unknown.
size_t ResidentBytes()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long size = 0, resident = 0;
    const int got = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return got == 2 ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

} // namespace

// Blocks freed past the limit kept for good stay held as a reserve, and are
// handed out again before any fresh memory. The pool's own thread gives the
// reserve back once nothing moved for the idle delay (the resident size
// drops with it), and a size that needs fresh memory gives back the other
// sizes' reserve at once; the blocks still in use keep what was written.
TEST(TileBlockPool, ReserveIsTakenAgainAndGivenBackWhenIdleOrForAnotherSize)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    ASSERT_EQ(TileBlockPoolBytes(), 0u);
    constexpr size_t kBig = 32768;
    const size_t extra = size_t(64) << 20;
    // Every 16th block stays in use beside the freed ones.
    const size_t n = (kTileBlockPoolLimit + extra) / kBig * 16 / 15 + 16;
    std::vector<uint8_t*> blocks(n);
    for (size_t i = 0; i < n; ++i) {
        blocks[i] = static_cast<uint8_t*>(AllocTileBlock(kBig));
        std::memset(blocks[i], int(i % 251) + 1, kBig);
    }
    std::vector<uint8_t*> freed;
    for (size_t i = 0; i < n; ++i)
        if (i % 16 != 0)
            freed.push_back(blocks[i]);
    const auto dropFreed = [&] {
        for (uint8_t* b : freed)
            FreeTileBlock(b, kBig);
    };
    const auto inUseIntact = [&] {
        for (size_t i = 0; i < n; i += 16)
            for (size_t j = 0; j < kBig; j += 4096)
                if (blocks[i][j] != uint8_t(i % 251 + 1))
                    return false;
        return true;
    };
    dropFreed();
    ASSERT_EQ(TileBlockPoolBytes(), freed.size() * kBig) << "the reserve was not kept";
    ASSERT_GT(TileBlockPoolBytes(), kTileBlockPoolLimit);

    // Taken again: the same addresses (unless this thread stalled for the
    // idle delay and the reserve went back meanwhile).
    const bool stillHeld = TileBlockPoolBytes() == freed.size() * kBig;
    std::vector<uint8_t*> again(freed.size());
    for (auto& b : again)
        b = static_cast<uint8_t*>(AllocTileBlock(kBig));
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
    std::vector<uint8_t*> x = again, y = freed;
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    if (stillHeld) {
        EXPECT_EQ(x, y) << "freed blocks are handed out again";
    }
    freed = again;
    for (uint8_t* b : freed)
        std::memset(b, 0x33, kBig);

    // Once idle, the pool's thread gives back what is past the limit kept
    // for good, and its pages leave the process.
    const size_t before = ResidentBytes();
    dropFreed();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (TileBlockPoolBytes() > kTileBlockPoolLimit && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(TileBlockPoolBytes(), kTileBlockPoolLimit);
    EXPECT_GT(TileBlockPoolBytes(), kTileBlockPoolLimit - 2 * kBig);
    // Blocks from the C++ heap go back to the heap, not to the system. The
    // pool's thread lowers the held count before it gives the pages back, so
    // the resident size may drop a little later.
    size_t after = ResidentBytes();
    if (before > 0 && after > 0 && TileBlocksFromSlabs()) {
        while (after + extra / 2 >= before && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            after = ResidentBytes();
        }
        EXPECT_LT(after + extra / 2, before) << "the reserve's pages stayed resident";
    }
    EXPECT_TRUE(inUseIntact());

    // Another size that needs fresh memory first gives back this size's
    // reserve (from the C++ heap every block is fresh memory: nothing to do).
    for (size_t i = 0; i < n; i += 16)
        FreeTileBlock(blocks[i], kBig);
    ASSERT_GT(TileBlockPoolBytes(), kTileBlockPoolLimit);
    if (!TileBlocksFromSlabs()) {
        TrimTileBlockPool();
        return;
    }
    std::vector<void*> small((size_t(4) << 20) / 4096);
    for (auto& b : small) {
        b = AllocTileBlock(4096);
        std::memset(b, 0x44, 4096);
    }
    EXPECT_LE(TileBlockPoolBytes(), kTileBlockPoolLimit);
    for (void* b : small)
        FreeTileBlock(b, 4096);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
}

// A trim gives back the pages of runs of adjacent free blocks in one call
// each: blocks in use between and beside them keep every byte.
TEST(TileBlockPool, TrimOfAdjacentBlocksSparesTheBlocksInUse)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    for (size_t bytes : {size_t(4096), size_t(32768)}) {
        SCOPED_TRACE(bytes);
        const size_t n = (size_t(6) << 20) / bytes;
        std::vector<uint8_t*> blocks(n);
        for (size_t i = 0; i < n; ++i) {
            blocks[i] = static_cast<uint8_t*>(AllocTileBlock(bytes));
            std::memset(blocks[i], int(i % 200) + 1, bytes);
        }
        // Runs of 1, 2, 3 ... free blocks between single blocks in use.
        std::vector<bool> used(n, false);
        for (size_t i = 0, run = 1; i < n; i += run + 1, ++run) {
            if (i + run < n)
                used[i + run] = true;
        }
        for (size_t i = 0; i < n; ++i)
            if (!used[i])
                FreeTileBlock(blocks[i], bytes);
        TrimTileBlockPool();
        for (size_t i = 0; i < n; ++i)
            if (used[i]) {
                const uint8_t v = uint8_t(i % 200 + 1);
                bool same = true;
                for (size_t j = 0; j < bytes; j += 512)
                    same = same && blocks[i][j] == v;
                ASSERT_TRUE(same && blocks[i][bytes - 1] == v) << "block " << i << " lost its bytes";
                FreeTileBlock(blocks[i], bytes);
            }
        TrimTileBlockPool();
        EXPECT_EQ(TileBlockPoolBytes(), 0u);
    }
}

// Blocks freed on a thread wait in that thread's own stacks: they still count
// as held, a trim on another thread gives them back while the thread lives,
// and a thread that ends hands its blocks to the lists, where any thread
// takes them. Threads that make and drop blocks side by side never get one
// block at a time (each writes its mark over a block and finds it intact).
TEST(TileBlockPool, BlocksFreedOnOtherThreadsStayCountedAndTrimmed)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    ASSERT_EQ(TileBlockPoolBytes(), 0u);
    constexpr size_t kBytes = 8192;
    // Past one thread's stack (which holds a few dozen), so the lists take
    // some as well.
    constexpr int kCount = 100;
    std::atomic<int> step{0};
    std::vector<void*> freed;
    std::thread worker([&] {
        std::vector<void*> mine(kCount);
        for (void*& b : mine)
            b = AllocTileBlock(kBytes);
        for (void* b : mine)
            FreeTileBlock(b, kBytes);
        freed = mine;
        step = 1;
        while (step.load() != 2)
            std::this_thread::yield();
        // Its stack was emptied by the trim: it takes other blocks now.
        void* b = AllocTileBlock(kBytes);
        FreeTileBlock(b, kBytes);
        step = 3;
        while (step.load() != 4)
            std::this_thread::yield();
    });
    while (step.load() != 1)
        std::this_thread::yield();
    EXPECT_EQ(TileBlockPoolBytes(), size_t(kCount) * kBytes);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u) << "the living thread's stack was not trimmed";
    step = 2;
    while (step.load() != 3)
        std::this_thread::yield();
    EXPECT_EQ(TileBlockPoolBytes(), kBytes);
    step = 4;
    worker.join();
    EXPECT_EQ(TileBlockPoolBytes(), kBytes) << "a thread that ended kept its block";
    std::vector<void*> again(4);
    for (void*& b : again)
        b = AllocTileBlock(kBytes);
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
    for (void* b : again)
        FreeTileBlock(b, kBytes);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);

    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::pair<uint8_t*, size_t>> live;
            for (int round = 0; round < 200; ++round) {
                const size_t bytes = size_t(4096) << ((round + t) % 4);
                const int n = 1 + (round * 7 + t) % 50;
                for (int i = 0; i < n; ++i) {
                    auto* b = static_cast<uint8_t*>(AllocTileBlock(bytes));
                    std::memset(b, t + 1, bytes);
                    live.emplace_back(b, bytes);
                }
                for (const auto& [b, size] : live)
                    if (b[0] != t + 1 || b[size - 1] != t + 1)
                        ++clashes;
                const size_t keep = live.size() / 3;
                for (size_t i = keep; i < live.size(); ++i)
                    FreeTileBlock(live[i].first, live[i].second);
                live.resize(keep);
            }
            for (const auto& [b, size] : live)
                FreeTileBlock(b, size);
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(clashes.load(), 0);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
}

// The held count while several threads live with blocks of every size in
// their own stacks (a few, within a stack's room) and in the lists (past
// it): every block freed is counted once, a trim on this thread gives all
// of them back, and blocks freed after it are counted again.
TEST(TileBlockPool, BlocksInTheStacksOfLivingThreadsAreCountedExactly)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    ASSERT_EQ(TileBlockPoolBytes(), 0u);
    constexpr int kThreads = 6;
    // Blocks each thread frees of each size: within a stack, and past it.
    const int counts[] = {3, 70};
    for (int perSize : counts) {
        SCOPED_TRACE(perSize);
        std::atomic<int> taken{0}, freed{0}, step{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                std::vector<std::pair<void*, size_t>> mine;
                for (int k = 0; k < 4; ++k)
                    for (int i = 0; i < perSize; ++i)
                        mine.emplace_back(AllocTileBlock(size_t(4096) << k), size_t(4096) << k);
                // All blocks taken before any is freed: none is handed out twice.
                ++taken;
                while (taken.load() != kThreads)
                    std::this_thread::yield();
                for (const auto& [b, bytes] : mine)
                    FreeTileBlock(b, bytes);
                ++freed;
                while (step.load() != 1)
                    std::this_thread::yield();
                void* b = AllocTileBlock(16384);
                FreeTileBlock(b, 16384);
                ++freed;
                while (step.load() != 2)
                    std::this_thread::yield();
            });
        }
        while (freed.load() != kThreads)
            std::this_thread::yield();
        EXPECT_EQ(TileBlockPoolBytes(), size_t(kThreads) * size_t(perSize) * (4096 + 8192 + 16384 + 32768));
        TrimTileBlockPool();
        EXPECT_EQ(TileBlockPoolBytes(), 0u) << "blocks in living threads' stacks stayed";
        step = 1;
        while (freed.load() != 2 * kThreads)
            std::this_thread::yield();
        EXPECT_EQ(TileBlockPoolBytes(), size_t(kThreads) * 16384);
        step = 2;
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(TileBlockPoolBytes(), size_t(kThreads) * 16384) << "ended threads' blocks were lost or counted twice";
        TrimTileBlockPool();
        EXPECT_EQ(TileBlockPoolBytes(), 0u);
    }
}

// The live record count when tiles are made on threads that end before
// the tiles die on other threads: made and destroyed are counted on
// different threads, and the count is exact at every quiet moment.
TEST(TileRecord, LiveCountIsExactWhenTilesDieOnOtherThreadsThanTheirMaker)
{
    const int64_t base = ChannelTile::LiveTiles();
    constexpr int kMakers = 8, kPerMaker = 150, kDroppers = 3;
    std::vector<ChannelTile*> tiles(size_t(kMakers) * kPerMaker);
    {
        std::vector<std::thread> makers;
        for (int t = 0; t < kMakers; ++t)
            makers.emplace_back([&, t] {
                for (int i = 0; i < kPerMaker; ++i) {
                    ChannelTile* tile = new ChannelTile(1 + (i % 2));
                    tile->addOwner();
                    tiles[size_t(t) * kPerMaker + size_t(i)] = tile;
                }
            });
        for (auto& th : makers)
            th.join();
    }
    EXPECT_EQ(ChannelTile::LiveTiles(), base + int64_t(tiles.size()));
    std::vector<std::thread> droppers;
    for (int t = 0; t < kDroppers; ++t)
        droppers.emplace_back([&, t] {
            for (size_t i = size_t(t); i < tiles.size(); i += kDroppers)
                if (i % 5 != 0)
                    tiles[i]->releaseOwner();
        });
    for (auto& th : droppers)
        th.join();
    EXPECT_EQ(ChannelTile::LiveTiles(), base + int64_t(tiles.size() / 5));
    for (size_t i = 0; i < tiles.size(); i += 5)
        tiles[i]->releaseOwner();
    EXPECT_EQ(ChannelTile::LiveTiles(), base);
}

// Trims beside threads that make and drop blocks through their own stacks:
// a trim gives back only blocks no thread holds (a block handed out keeps
// what its thread wrote, even where the trim took its pages back before),
// and once every thread has ended and dropped its blocks the count is
// exact: a last trim leaves nothing held.
TEST(TileBlockPool, TrimsBesideThreadsThatMakeAndDropBlocks)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    ASSERT_EQ(TileBlockPoolBytes(), 0u);
    std::atomic<int> clashes{0};
    std::atomic<int> running{6};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::pair<uint8_t*, size_t>> live;
            for (int round = 0; round < 300; ++round) {
                const size_t bytes = size_t(4096) << ((round + t) % 4);
                // Past a stack's room now and then, so blocks also move
                // between the stacks and the lists.
                const int n = 1 + (round * 11 + t) % 70;
                for (int i = 0; i < n; ++i) {
                    auto* b = static_cast<uint8_t*>(AllocTileBlock(bytes));
                    std::memset(b, t + 1, bytes);
                    live.emplace_back(b, bytes);
                }
                for (const auto& [b, size] : live)
                    if (b[0] != t + 1 || b[size / 2] != t + 1 || b[size - 1] != t + 1)
                        ++clashes;
                const size_t keep = live.size() / 4;
                for (size_t i = keep; i < live.size(); ++i)
                    FreeTileBlock(live[i].first, live[i].second);
                live.resize(keep);
            }
            for (const auto& [b, size] : live)
                FreeTileBlock(b, size);
            --running;
        });
    }
    std::thread trimmer([&] {
        while (running.load() > 0) {
            TrimTileBlockPool();
            std::this_thread::yield();
        }
    });
    for (auto& th : threads)
        th.join();
    trimmer.join();
    EXPECT_EQ(clashes.load(), 0);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
}

// The reserve past the limit kept for good goes back beside threads that
// take and drop blocks of every size: from one thread that gives it back in
// a loop, and from threads whose size needs fresh memory while the pool
// holds more than the limit (they give back the other sizes' blocks, which
// other threads take and drop meanwhile). No block is handed out twice or
// loses what its thread wrote, and a last trim leaves nothing held.
TEST(TileBlockPool, ReserveGoesBackBesideThreadsThatMakeAndDropBlocks)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    ASSERT_EQ(TileBlockPoolBytes(), 0u);
    // A reserve of 16 KiB blocks to begin with, which the threads of that
    // size take while it goes back.
    {
        std::vector<void*> held(kTileBlockPoolLimit / 16384 + 4096);
        for (auto& b : held)
            b = AllocTileBlock(16384);
        for (void* b : held)
            FreeTileBlock(b, 16384);
    }
    std::atomic<int> clashes{0};
    std::atomic<int> running{8};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const size_t bytes = size_t(4096) << (t % 4);
            std::vector<uint8_t*> live;
            for (int round = 0; round < 12; ++round) {
                // 36-42 MiB a thread: together past the limit kept for good
                // whenever the threads drop theirs, and batches that grow
                // need blocks their size's list does not have, so the pool
                // looks for fresh memory while it holds the others' reserve.
                const size_t n = ((size_t(36) << 20) + size_t(round % 4) * (size_t(2) << 20)) / bytes;
                for (size_t i = 0; i < n; ++i) {
                    auto* b = static_cast<uint8_t*>(AllocTileBlock(bytes));
                    std::memset(b, t + 1, bytes);
                    live.push_back(b);
                }
                for (uint8_t* b : live)
                    if (b[0] != t + 1 || b[bytes / 2] != t + 1 || b[bytes - 1] != t + 1)
                        ++clashes;
                for (uint8_t* b : live)
                    FreeTileBlock(b, bytes);
                live.clear();
            }
            --running;
        });
    }
    std::thread releaser([&] {
        while (running.load() > 0) {
            ReleaseTileBlockReserve();
            std::this_thread::yield();
        }
    });
    for (auto& th : threads)
        th.join();
    releaser.join();
    EXPECT_EQ(clashes.load(), 0);
    TrimTileBlockPool();
    EXPECT_EQ(TileBlockPoolBytes(), 0u);
}

// Blocks of every size class are distinct, aligned, never overlap, and keep
// what is written into them; blocks whose pages went back to the system
// (over the limit, or trimmed) are handed out again and are writable.
TEST(TileBlockPool, BlocksAreDisjointAndUsableAfterTheirPagesWentBack)
{
    using namespace Zorpa::DataStorage::Detail;
    TrimTileBlockPool();
    for (size_t bytes : {size_t(4096), size_t(8192), size_t(16384), size_t(32768)}) {
        SCOPED_TRACE(bytes);
        // More than one 2 MiB run of each size.
        const size_t n = (size_t(5) << 20) / bytes;
        std::vector<uint8_t*> blocks(n);
        for (size_t i = 0; i < n; ++i) {
            blocks[i] = static_cast<uint8_t*>(AllocTileBlock(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % 64, 0u);
            std::memset(blocks[i], int(i * 7 + 1), bytes);
        }
        std::vector<uint8_t*> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < n; ++i)
            ASSERT_GE(sorted[i] - sorted[i - 1], std::ptrdiff_t(bytes)) << "blocks overlap";
        for (size_t i = 0; i < n; ++i)
            ASSERT_TRUE(blocks[i][0] == uint8_t(i * 7 + 1) && blocks[i][bytes - 1] == uint8_t(i * 7 + 1))
                << "block " << i << " was overwritten";
        for (uint8_t* b : blocks)
            FreeTileBlock(b, bytes);
        TrimTileBlockPool();
        EXPECT_EQ(TileBlockPoolBytes(), 0u);
        for (size_t i = 0; i < n; ++i) {
            blocks[i] = static_cast<uint8_t*>(AllocTileBlock(bytes));
            std::memset(blocks[i], 0x5a, bytes);
            ASSERT_EQ(blocks[i][bytes / 2], 0x5a);
        }
        for (uint8_t* b : blocks)
            FreeTileBlock(b, bytes);
    }
    TrimTileBlockPool();
}

// Slabs committed ahead are carved before any new one is mapped; asking for
// the same amount again commits nothing more, no request commits more than
// the limit, and the slabs nobody took go back when the committer ends.
// Builds that take blocks from the heap commit nothing and still hand out
// sound blocks.
TEST(TileBlockPool, CommitsAheadWithinItsLimitAndGivesBackWhatWasNotTaken)
{
    using namespace Zorpa::DataStorage::Detail;
    using Zorpa::DataStorage::kTileBlocksAheadLimit;
    using Zorpa::DataStorage::TileBlocksAhead;
    constexpr size_t kSlab = size_t(2) << 20;
    const bool slabs = TileBlocksFromSlabs();
    for (size_t bytes : {size_t(4096), size_t(32768)}) {
        SCOPED_TRACE(bytes);
        TrimTileBlockPool();
        ASSERT_EQ(TileBlockSlabsAhead(), 0u);
        std::vector<uint8_t*> blocks;
        {
            TileBlocksAhead ahead(bytes);
            ahead.Ensure(3 * kSlab);
            ahead.Wait();
            const size_t committed = TileBlockSlabsAhead();
            if (slabs) {
                // The rest of the slab being carved counts towards the three.
                EXPECT_GE(committed, 2u);
                EXPECT_LE(committed, 3u);
            }
            ahead.Ensure(3 * kSlab);
            ahead.Wait();
            EXPECT_EQ(TileBlockSlabsAhead(), committed) << "the same request again commits nothing";

            for (size_t i = 0; i < 2 * kSlab / bytes; ++i) {
                blocks.push_back(static_cast<uint8_t*>(AllocTileBlock(bytes)));
                std::memset(blocks.back(), int(i % 251) + 1, bytes);
            }
            if (slabs) {
                EXPECT_LT(TileBlockSlabsAhead(), committed) << "blocks come from the committed slabs";
            }

            ahead.Ensure(size_t(1) << 40);
            ahead.Wait();
            EXPECT_LE(TileBlockSlabsAhead(), kTileBlocksAheadLimit / kSlab);
            if (slabs) {
                EXPECT_GE(TileBlockSlabsAhead(), kTileBlocksAheadLimit / kSlab - 2);
            }
        }
        EXPECT_EQ(TileBlockSlabsAhead(), 0u) << "slabs nobody took go back";
        std::vector<uint8_t*> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(sorted[i] - sorted[i - 1], std::ptrdiff_t(bytes)) << "blocks overlap";
        for (size_t i = 0; i < blocks.size(); ++i)
            ASSERT_TRUE(blocks[i][0] == uint8_t(i % 251 + 1) && blocks[i][bytes - 1] == uint8_t(i % 251 + 1))
                << "block " << i << " was overwritten";
        for (uint8_t* b : blocks)
            FreeTileBlock(b, bytes);
    }
    TrimTileBlockPool();
}

// A picture read after another in the same program finds the blocks the
// last one freed kept with their pages, and takes them before any slab:
// asking ahead for what they cover commits nothing, and asking past them
// commits only the slabs for the difference.
TEST(TileBlockPool, CommitsAheadNothingThatKeptBlocksCover)
{
    using namespace Zorpa::DataStorage::Detail;
    using Zorpa::DataStorage::TileBlocksAhead;
    if (!TileBlocksFromSlabs())
        GTEST_SKIP() << "blocks come from the heap";
    constexpr size_t kSlab = size_t(2) << 20;
    constexpr size_t kBytes = 4096;
    TrimTileBlockPool();
    ASSERT_EQ(TileBlockSlabsAhead(), 0u);
    // Four slabs' worth taken and freed: far under the pool's limit, so
    // the list keeps them (all but the few in this thread's own stack).
    std::vector<uint8_t*> blocks;
    for (size_t i = 0; i < 4 * kSlab / kBytes; ++i) {
        blocks.push_back(static_cast<uint8_t*>(AllocTileBlock(kBytes)));
        blocks.back()[0] = 1;
    }
    for (uint8_t* b : blocks)
        FreeTileBlock(b, kBytes);
    blocks.clear();
    {
        TileBlocksAhead ahead(kBytes);
        ahead.Ensure(3 * kSlab);
        ahead.Wait();
        EXPECT_EQ(TileBlockSlabsAhead(), 0u) << "the kept blocks cover three slabs";
        // About four slabs kept, and under one in the rest of the slab
        // being carved: four or five fresh ones make the eight.
        ahead.Ensure(8 * kSlab);
        ahead.Wait();
        EXPECT_GE(TileBlockSlabsAhead(), 4u);
        EXPECT_LE(TileBlockSlabsAhead(), 5u);
        for (size_t i = 0; i < 8 * kSlab / kBytes; ++i) {
            blocks.push_back(static_cast<uint8_t*>(AllocTileBlock(kBytes)));
            std::memset(blocks.back(), int(i % 251) + 1, kBytes);
        }
        EXPECT_LE(TileBlockSlabsAhead(), 1u) << "the slabs committed ahead were not taken";
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(blocks[i][0] == uint8_t(i % 251 + 1) && blocks[i][kBytes - 1] == uint8_t(i % 251 + 1))
            << "block " << i << " was overwritten";
    for (uint8_t* b : blocks)
        FreeTileBlock(b, kBytes);
    TrimTileBlockPool();
}

// A decoder filling a plane band by band asks, before each band, for the
// bands not yet in the plane (at most eight): every slab committed ahead is
// taken by the end, whatever rest of a slab the size class was carving when
// the plane began, and each ask leaves what it asked for committed. The
// planes are those of 6000 x 4000 gray, RGB and CMYK pictures in 64-row
// bands of 4 KiB tiles, a 16-bit gray one, and pictures smaller than a slab.
TEST(TileBlockPool, CommitsAheadNoSlabMoreThanAPlaneFilledByBandsTakes)
{
    using namespace Zorpa::DataStorage::Detail;
    using Zorpa::DataStorage::TileBlocksAhead;
    if (!TileBlocksFromSlabs())
        GTEST_SKIP() << "blocks come from the heap";
    constexpr size_t kSlab = size_t(2) << 20;
    struct Plane
    {
        size_t blockBytes;
        size_t bandBlocks;
        size_t bands;
    };
    const Plane planes[] = {
        {4096, 94, 63},     // 6000 x 4000 gray
        {4096, 3 * 94, 63}, // RGB
        {4096, 4 * 94, 63}, // CMYK
        {8192, 94, 63},     // 16-bit gray
        {4096, 30, 17},     // 1920 x 1080 gray
        {4096, 3, 5},       // 15 tiles: less than a slab
        {32768, 64, 1},     // one band of exactly one slab
    };
    constexpr size_t kAheadBands = 8;
    // Rests of the slab being carved when the plane begins: blocks taken
    // (and kept) before it.
    for (size_t before : {size_t(0), size_t(1), size_t(200), size_t(511)}) {
        for (const Plane& p : planes) {
            SCOPED_TRACE(testing::Message() << p.blockBytes << " x " << p.bandBlocks << " x " << p.bands << ", "
                                            << before << " taken before");
            TrimTileBlockPool();
            ASSERT_EQ(TileBlockSlabsAhead(), 0u);
            std::vector<uint8_t*> blocks;
            for (size_t i = 0; i < before * 4096 / p.blockBytes; ++i)
                blocks.push_back(static_cast<uint8_t*>(AllocTileBlock(p.blockBytes)));
            {
                TileBlocksAhead ahead(p.blockBytes);
                for (size_t band = 0; band < p.bands; ++band) {
                    const size_t asked = std::min(kAheadBands, p.bands - band) * p.bandBlocks * p.blockBytes;
                    ahead.Ensure(asked);
                    ahead.Wait();
                    // The carved slab's rest is under one slab.
                    EXPECT_GT((TileBlockSlabsAhead() + 1) * kSlab, asked) << "band " << band << ": too little";
                    EXPECT_LT(TileBlockSlabsAhead() * kSlab, asked + kSlab) << "band " << band << ": too much";
                    for (size_t i = 0; i < p.bandBlocks; ++i) {
                        blocks.push_back(static_cast<uint8_t*>(AllocTileBlock(p.blockBytes)));
                        blocks.back()[0] = 1;
                    }
                }
                EXPECT_EQ(TileBlockSlabsAhead(), 0u) << "a slab committed ahead that the plane never took";
            }
            for (uint8_t* b : blocks)
                FreeTileBlock(b, p.blockBytes);
        }
    }
    TrimTileBlockPool();
}

// Writers that run out of committed memory side by side wait for one
// slab instead of each committing their own: once they are done, no slab
// is left committed and uncarved (it would stay resident, unused), and
// every block is distinct and keeps what its writer put in it.
TEST(TileBlockPool, WritersOnManyThreadsLeaveNoSlabCommittedAndUncarved)
{
    using namespace Zorpa::DataStorage::Detail;
    constexpr int kThreads = 16;
    constexpr size_t kPerThread = 700; // about 22 slabs of 4 KiB blocks in all
    for (size_t bytes : {size_t(4096), size_t(16384)}) {
        SCOPED_TRACE(bytes);
        TrimTileBlockPool();
        ASSERT_EQ(TileBlockSlabsAhead(), 0u);
        std::vector<std::vector<uint8_t*>> taken(kThreads);
        std::atomic<int> waiting{kThreads};
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([&, t] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                for (size_t i = 0; i < kPerThread; ++i) {
                    auto* b = static_cast<uint8_t*>(AllocTileBlock(bytes));
                    b[0] = b[bytes - 1] = uint8_t(t + 1);
                    taken[size_t(t)].push_back(b);
                }
            });
        for (std::thread& w : writers)
            w.join();
        EXPECT_EQ(TileBlockSlabsAhead(), 0u);
        std::vector<uint8_t*> all;
        for (int t = 0; t < kThreads; ++t)
            for (uint8_t* b : taken[size_t(t)]) {
                ASSERT_TRUE(b[0] == t + 1 && b[bytes - 1] == t + 1) << "a block was handed out twice";
                all.push_back(b);
            }
        std::sort(all.begin(), all.end());
        EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
        for (uint8_t* b : all)
            FreeTileBlock(b, bytes);
    }
    TrimTileBlockPool();
}

// Writers on several threads take blocks while slabs are committed ahead on
// the pool and while they map their own: every block is distinct and keeps
// what its writer put in it.
TEST(TileBlockPool, WritersAndCommitsAheadOnManyThreadsGetDistinctBlocks)
{
    using namespace Zorpa::DataStorage::Detail;
    using Zorpa::DataStorage::TileBlocksAhead;
    constexpr size_t kBytes = 4096;
    constexpr int kThreads = 6;
    constexpr size_t kPerThread = 1500; // about three slabs each
    TrimTileBlockPool();
    std::vector<std::vector<uint8_t*>> taken(kThreads);
    {
        TileBlocksAhead ahead(kBytes);
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([&taken, t] {
                for (size_t i = 0; i < kPerThread; ++i) {
                    auto* b = static_cast<uint8_t*>(AllocTileBlock(kBytes));
                    std::memset(b, t + 1, kBytes);
                    taken[size_t(t)].push_back(b);
                }
            });
        for (int i = 0; i < 40; ++i)
            ahead.Ensure(size_t(i % 5 + 1) << 20);
        for (std::thread& w : writers)
            w.join();
    }
    std::vector<uint8_t*> all;
    for (int t = 0; t < kThreads; ++t)
        for (uint8_t* b : taken[size_t(t)]) {
            ASSERT_TRUE(b[0] == t + 1 && b[kBytes - 1] == t + 1) << "a block was handed out twice";
            all.push_back(b);
        }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (uint8_t* b : all)
        FreeTileBlock(b, kBytes);
    TrimTileBlockPool();
}

// Zero of sizes 1, 2, 4 and 8 and the full value of sizes 1, 2 and 4 are
// answered from tiles published without the cache mutex: on many threads at
// once every slot ends on one tile of its value and size, the tile a lookup
// under the mutex (Find) answers too, and values beside them (one unit off,
// other sizes) get tiles of their own.
TEST(UniformTileCache, KeptValuesAnswerTheOneTileOfTheirValueOnEveryThread)
{
    struct Value
    {
        int size;
        uint64_t bits;
        bool kept;
    };
    uint32_t oneBits;
    const float one = 1.0f;
    std::memcpy(&oneBits, &one, 4);
    const Value values[] = {
        {1, 0, true},           {1, 0xFF, true},    {1, 0xFE, false},        {2, 0, true},
        {2, 0xFFFF, true},      {2, 0xFF00, false}, {2, 0x00FF, false},      {4, 0, true},
        {4, oneBits, true},     {4, 0xFF, false},   {4, oneBits + 1, false}, {8, 0, true},
        {8, 1ull << 40, false}, {3, 0, true},       {3, 0xFFFFFF, false},
    };
    constexpr int kValues = int(sizeof values / sizeof values[0]);
    UniformTileCache* cache = UniformTileCache::Instance();
    ASSERT_NE(cache, nullptr);
    constexpr int kThreads = 8, kRounds = 200;
    std::vector<std::vector<ChannelTile*>> seen(kThreads, std::vector<ChannelTile*>(kValues, nullptr));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int r = 0; r < kRounds; ++r)
                for (int v = 0; v < kValues; ++v) {
                    const int k = (v + t) % kValues;
                    ChannelTile* slot = nullptr;
                    cache->Get(slot, values[k].size, &values[k].bits);
                    if (seen[size_t(t)][size_t(k)] && seen[size_t(t)][size_t(k)] != slot)
                        ADD_FAILURE() << "value " << k << " answered two tiles";
                    if (!seen[size_t(t)][size_t(k)]) {
                        seen[size_t(t)][size_t(k)] = slot;
                        slot->addOwner(); // kept past the slot below
                    }
                    ChannelTile::assign(slot, nullptr);
                }
        });
    for (std::thread& th : threads)
        th.join();
    for (int k = 0; k < kValues; ++k) {
        SCOPED_TRACE(k);
        ChannelTile* tile = seen[0][size_t(k)];
        ASSERT_NE(tile, nullptr);
        for (int t = 1; t < kThreads; ++t)
            EXPECT_EQ(seen[size_t(t)][size_t(k)], tile);
        EXPECT_EQ(tile->elementSize(), values[k].size);
        EXPECT_EQ(tile->state(), ChannelTile::StateUniform);
        EXPECT_EQ(std::memcmp(tile->data(), &values[k].bits, size_t(values[k].size)), 0);
        // A value other tests interned first keeps that tile (not kept);
        // the kept tiles are only ever of kept values.
        if (tile->kept()) {
            EXPECT_TRUE(values[k].kept);
        }
        ChannelTile* found = nullptr;
        uint32_t key = 0;
        ASSERT_TRUE(cache->Find(found, key, values[k].size, &values[k].bits));
        EXPECT_EQ(found, tile);
        ChannelTile::assign(found, nullptr);
        for (int m = 0; m < k; ++m)
            EXPECT_NE(seen[0][size_t(m)], tile) << "shared with value " << m;
    }
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kValues; ++k)
            seen[size_t(t)][size_t(k)]->releaseOwner();
}

// A tile that turns uniform after a write ends on the kept tile of its value
// when the value is zero or the full value of 8-bit, 16-bit or float
// elements (the private tile goes), whether or not the cache held that
// value before; other values keep the channel's own tile as the cached one.
TEST(UniformTileCache, TilesTurningUniformWithAKeptValueEndOnTheKeptTile)
{
    struct Case
    {
        int type;
        double value;
        bool kept;
    };
    const float one = 1.0f;
    const Case cases[] = {
        {-1, 0, true},      {-1, 255, true}, {-1, 254, false}, {-2, 0, true},    {-2, 65535, true},
        {-2, 65534, false}, {-3, 0, true},   {-3, one, true},  {-3, 0.5, false}, {-4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
        DataChannel ch(QSize(128, 64), c.type);
        const int es = ch.elementSize();
        uint8_t raw[8] = {};
        if (c.type == -1)
            raw[0] = uint8_t(c.value);
        else if (c.type == -2) {
            const uint16_t v = uint16_t(c.value);
            std::memcpy(raw, &v, 2);
        } else if (c.type == -3) {
            const float v = float(c.value);
            std::memcpy(raw, &v, 4);
        } else {
            std::memcpy(raw, &c.value, 8);
        }
        {
            DataChannel::TileReadWrite w(&ch, 1, 1); // checked in full at release
            for (int k = 0; k < 4096; ++k)
                std::memcpy(w.data() + size_t(k) * size_t(es), raw, size_t(es));
        }
        ChannelTile* t = ch.tileAt(1);
        EXPECT_EQ(t->state(), ChannelTile::StateUniform);
        EXPECT_EQ(t->kept(), c.kept);
        DataChannel other(QSize(64, 64), c.type);
        other.setTileValue(0, raw);
        EXPECT_EQ(other.tileAt(0), t) << "setTileValue answers the same tile";
        EXPECT_EQ(std::memcmp(t->data(), raw, size_t(es)), 0);
    }
}
