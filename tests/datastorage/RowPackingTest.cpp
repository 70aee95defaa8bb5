// Row packing between tile cursors and interleaved pixels, and the growth and
// independence of the per-thread scratch buffers.
#include "datastorage/RowPacking.h"

#include <gtest/gtest.h>

#include <QSize>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;

namespace {

// A channel whose element (x, y) is base + x + 64 y (wrapped to the type).
template <class T>
DataChannel Ramp(int type, int base)
{
    // Two tiles of 64 x 64 side by side: tile 0 holds x below 64, tile 1 the rest. T must match
    // the element type, as the values are handed over as raw memory.
    DataChannel ch(QSize(128, 64), type);
    std::vector<T> v(128 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            v[size_t(y) * 128 + x] = T(base + x + 64 * y);
    setData(ch, ch.bounds(), v.data(), unsigned(128 * sizeof(T)));
    return ch;
}

} // namespace

TEST(RowPacking, PackBgraRunIsInterleavedInFormatOrder)
{
    // The bases differ, so swapped channels show up. The first pixel has e = 384, which wraps to
    // the bytes 128, 178, 228 and 22.
    const DataChannel b = Ramp<uint8_t>(-1, 0), g = Ramp<uint8_t>(-1, 50), r = Ramp<uint8_t>(-1, 100),
                      a = Ramp<uint8_t>(-1, 150);
    const DataChannel::TileReadOnly cur[4] = {{&b, 1}, {&g, 1}, {&r, 1}, {&a, 1}};
    std::vector<uint8_t> out(300, 0xee);
    // The index counts elements within the tile, row by row, so 64 * 5 is the start of row 5. The
    // run fills 256 of the 300 bytes and leaves the rest to reveal an overrun.
    packPixelRow(out.data(), cur, PixelFormat::Bgra8(), 64 * 5, 64);
    for (int j = 0; j < 64; ++j) {
        // Tile 1 holds x = 64 + j on row 5.
        const int e = 64 + j + 64 * 5;
        EXPECT_EQ(out[size_t(4 * j)], uint8_t(e));
        EXPECT_EQ(out[size_t(4 * j + 1)], uint8_t(e + 50));
        EXPECT_EQ(out[size_t(4 * j + 2)], uint8_t(e + 100));
        EXPECT_EQ(out[size_t(4 * j + 3)], uint8_t(e + 150));
    }
    EXPECT_EQ(out[256], 0xee); // nothing past 64 pixels
}

// Three 8-bit channels (the colour converters' RGB and BGR sources) take
// their own packing: every run length about its 16 pixels a step, runs cut
// at the tile's end, nothing written past the run, both channel orders.
TEST(RowPacking, ThreeByteRunsAreInterleavedInFormatOrder)
{
    const DataChannel c0 = Ramp<uint8_t>(-1, 7), c1 = Ramp<uint8_t>(-1, 90), c2 = Ramp<uint8_t>(-1, 201);
    const DataChannel::TileReadOnly cur[3] = {{&c0, 1}, {&c1, 1}, {&c2, 1}};
    // The expected bytes follow the order of the cursors: cursor c fills slot c under both
    // formats, although their ids are reversed.
    const int bases[3] = {7, 90, 201};
    for (const PixelFormat& f :
         {PixelFormat(std::vector<int>{2, 3, 4}, -1), PixelFormat(std::vector<int>{4, 3, 2}, -1)})
        for (int index : {0, 5, 64 * 5, 64 * 63 + 40, 4096 - 17})
            for (int count : {1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 100, 4096}) {
                SCOPED_TRACE(testing::Message() << "index " << index << " count " << count << " first id " << f.Id(0));
                // The 16 extra bytes keep the check past the run inside the buffer even when a
                // whole tile is packed.
                std::vector<uint8_t> out(3 * 4096 + 16, 0xee);
                packPixelRow(out.data(), cur, f, index, count);
                // A tile has 4096 elements: index 4079 with count 100 packs 17 pixels, and byte 51
                // must still be 0xee.
                const int n = std::min(count, 4096 - index);
                for (int j = 0; j < n; ++j) {
                    // Element i of tile 1 holds x = 64 + i % 64 on row i / 64.
                    const int i = index + j, e = 64 + i % 64 + 64 * (i / 64);
                    for (int c = 0; c < 3; ++c)
                        ASSERT_EQ(out[size_t(3 * j + c)], uint8_t(bases[c] + e)) << "pixel " << j << " byte " << c;
                }
                EXPECT_EQ(out[size_t(3 * n)], 0xee);
            }
}

TEST(RowPacking, FillerSlotsAreSkippedBothWays)
{
    // Red, green, blue and a placeholder: three cursors, every fourth byte
    // untouched.
    const PixelFormat f = PixelFormat(std::vector<int>{2, 3, 4, 0}, -1);
    // An ASSERT, because the byte positions below rely on pixels of four bytes.
    ASSERT_EQ(f.PixelSize(), 4);
    const DataChannel r = Ramp<uint8_t>(-1, 1), g = Ramp<uint8_t>(-1, 2), b = Ramp<uint8_t>(-1, 3);
    const DataChannel::TileReadOnly cur[3] = {{&r, 0}, {&g, 0}, {&b, 0}};
    std::vector<uint8_t> buf(40, 0x77);
    // Starts at x = 10 of row 0, so the red bytes begin at 1 + 10 = 11.
    packPixelRow(buf.data(), cur, f, 10, 10);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(buf[size_t(4 * j)], uint8_t(1 + 10 + j));
        EXPECT_EQ(buf[size_t(4 * j + 3)], 0x77);
    }

    DataChannel r2(QSize(64, 64), -1), g2(QSize(64, 64), -1), b2(QSize(64, 64), -1);
    {
        // The inner scope ends the write cursors before getData reads the channel.
        DataChannel::TileReadWrite w[3] = {{&r2, 0}, {&g2, 0}, {&b2, 0}};
        // Writes elements 194 to 203, which is row 3 from column 2. The checks below look at both
        // neighbours, 193 and 204, which must still be 0.
        unpackPixelRow(w, buf.data(), f, 64 * 3 + 2, 10);
    }
    std::vector<uint8_t> back(64 * 64);
    getData(b2, b2.bounds(), back.data(), 64);
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(back[size_t(64 * 3 + 2 + j)], uint8_t(3 + 10 + j));
    EXPECT_EQ(back[64 * 3 + 1], 0);
    EXPECT_EQ(back[64 * 3 + 12], 0);
}

TEST(RowPacking, RoundTripForEveryNumericType)
{
    // The first argument only carries the element type; its value is not used.
    auto run = [](auto zero, int type) {
        using T = decltype(zero);
        const DataChannel c0 = Ramp<T>(type, 3), c1 = Ramp<T>(type, 1000);
        const PixelFormat f(std::vector<int>{13, 1}, type);
        const DataChannel::TileReadOnly in[2] = {{&c0, 0}, {&c1, 0}};
        std::vector<uint8_t> buf(size_t(f.PixelSize()) * 4096);
        packPixelRow(buf.data(), in, f, 0, 4096); // a whole tile at once
        T first;
        // Copied with memcpy because the buffer holds plain bytes and must not be read through a
        // pointer to T.
        std::memcpy(&first, buf.data() + f.Offset(1), sizeof(T));
        // Element 0 of the second channel is its base; for 8 bits the cast wraps it to 232.
        EXPECT_EQ(first, T(1000));

        DataChannel d0(QSize(128, 64), type), d1(QSize(128, 64), type);
        {
            DataChannel::TileReadWrite out[2] = {{&d0, 0}, {&d1, 0}};
            unpackPixelRow(out, buf.data(), f, 0, 4096);
        }
        std::vector<T> a(64 * 64), b(64 * 64);
        // Compares the second channel, the one that lies at a nonzero offset in the pixel. The
        // rectangle is limited to tile 0, the only one written.
        getData(d1, Rect(0, 0, 64, 64), a.data(), 64 * sizeof(T));
        getData(c1, Rect(0, 0, 64, 64), b.data(), 64 * sizeof(T));
        EXPECT_TRUE(a == b) << "type " << type;
    };
    run(uint8_t(), -1);
    run(uint16_t(), -2);
    run(float(), -3);
    run(double(), -4);
}

TEST(RowPacking, UnsupportedAndOutOfRangeWriteNothing)
{
    const DataChannel a = Ramp<uint8_t>(-1, 5), b = Ramp<uint16_t>(-2, 5);
    const DataChannel::TileReadOnly cur[2] = {{&a, 0}, {&b, 0}};
    // The two channels have different element types, a mix the packing leaves alone.
    const PixelFormat::Pair mixedList[] = {{2, -1}, {3, -2}, {-1, 0}};
    std::vector<uint8_t> buf(64 * 4, 0x11);
    packPixelRow(buf.data(), cur, PixelFormat(mixedList), 0, 64);
    packPixelRow(buf.data(), cur, PixelFormat(std::vector<int>{2}, -1), 0, 0);
    // A negative start drops the whole run, even though elements 0 to 4 of it would lie in the
    // tile.
    packPixelRow(buf.data(), cur, PixelFormat(std::vector<int>{2}, -1), -5, 10);
    packPixelRow(buf.data(), cur, PixelFormat(std::vector<int>{2}, -1), 4096, 10);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](uint8_t v) { return v == 0x11; }));

    // A run reaching past the tile's end is cut there.
    std::vector<uint8_t> tail(64, 0x11);
    // Only elements 4090 to 4095 exist, so six bytes are written. The last is 5 + 63 + 64 * 63 =
    // 4100, which wraps to 4.
    packPixelRow(tail.data(), cur, PixelFormat(std::vector<int>{2}, -1), 4090, 50);
    EXPECT_EQ(tail[5], uint8_t(5 + 63 + 64 * 63));
    EXPECT_EQ(tail[6], 0x11);

    // A cursor on no tile is skipped.
    const DataChannel::TileReadOnly none[1];
    packPixelRow(tail.data(), none, PixelFormat(std::vector<int>{2}, -1), 0, 64);
    EXPECT_EQ(tail[6], 0x11);
}

TEST(ScratchBuffer, GrowsOnlyWhenAskedForMore)
{
    // Runs in a new thread because the buffers are per thread: here the capacity is sure to start
    // at 0, whatever ran before on the test's own thread.
    std::thread([] {
        EXPECT_EQ(ThreadScratchBuffer::FirstCapacity(), 0u);
        uint8_t* p = threadScratchBuffer1(1000);
        // A small request is raised to 65536 bytes, and the first call sets up the second buffer
        // as well.
        EXPECT_EQ(ThreadScratchBuffer::FirstCapacity(), 65536u);
        EXPECT_EQ(ThreadScratchBuffer::SecondCapacity(), 65536u);
        // A request equal to the capacity still fits, so the buffer does not move.
        EXPECT_EQ(threadScratchBuffer1(65536), p);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);

        uint8_t* second = threadScratchBuffer2(10);
        std::memset(second, 0xab, 100);
        uint8_t* big = threadScratchBuffer1(100000);
        // Above the minimum the capacity becomes exactly the size asked for. The old pointer p
        // must not be used from here on.
        EXPECT_EQ(ThreadScratchBuffer::FirstCapacity(), 100000u);
        std::memset(big, 0xcd, 100000); // the whole new size is ours (ASan checks)
        // A smaller request neither shrinks nor moves the buffer.
        EXPECT_EQ(threadScratchBuffer1(70000), big);
        EXPECT_EQ(ThreadScratchBuffer::FirstCapacity(), 100000u);
        // The second buffer was not touched by the growth of the first.
        EXPECT_EQ(threadScratchBuffer2(10), second);
        EXPECT_EQ(second[99], 0xab);

        big[10] = 1;
        big[11] = 2;
        // The flag clears just the requested bytes, 0 to 9: byte 9 goes from 0xcd to 0, while byte
        // 10 keeps its 1.
        threadScratchBuffer1(10, true);
        EXPECT_EQ(big[9], 0);
        EXPECT_EQ(big[10], 1);
    }).join();
}

TEST(ScratchBuffer, ThreadsHaveTheirOwn)
{
    uint8_t* mine = threadScratchBuffer1(16);
    uint8_t* other = nullptr;
    std::thread([&] {
        other = threadScratchBuffer1(16);
        // Writing 65536 bytes after asking for 16 relies on the minimum capacity.
        std::memset(other, 1, 65536);
    }).join();
    EXPECT_NE(mine, nullptr);
    // Only the addresses are compared, as the other thread has ended and its buffer must not be
    // read. This thread still holds its own, so reuse of freed memory cannot make them equal.
    EXPECT_NE(mine, other);
}
