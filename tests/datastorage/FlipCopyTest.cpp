// Mirrored channel copies against a direct per-element oracle: every pair of
// destination and source positions of the unclipped rectangles that both lie
// inside their channels must be copied, everything else left alone.
#include "datastorage/FlipCopy.h"

#include <gtest/gtest.h>

#include <QSize>

#include <cstring>
#include <random>
#include <vector>

using namespace Zorpa::DataStorage;
using Zorpa::eFlipMode;
using Zorpa::FlipHorizontal;
using Zorpa::FlipVertical;
using Rect = Zorpa::Detail::RectT<int>;
using Point = Zorpa::Detail::PointT<int>;

namespace {

// T has to be the C++ type of the channel's elements (uint8_t for -1, uint16_t for -2, float for
// -3 in these tests), since both the buffer size and the row stride in bytes are computed from
// sizeof(T). The result is row-major without padding, so element (x, y) is at y * width + x.
template <class T>
std::vector<T> Read(const DataChannel& ch)
{
    std::vector<T> v(size_t(ch.width()) * ch.height());
    getData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
    return v;
}

template <class T>
void Write(DataChannel& ch, const std::vector<T>& v)
{
    setData(ch, ch.bounds(), v.data(), unsigned(ch.width() * sizeof(T)));
}

// Random content with some whole-tile uniform areas, so both the element
// path and the uniform-tile path of the copy are used.
template <class T>
void FillRandom(DataChannel& ch, std::mt19937& rng, T maxValue)
{
    // The modulus is formed in 32 bits, so a maxValue of 65535 gives 65536 and the whole range can
    // occur.
    std::vector<T> v(size_t(ch.width()) * ch.height());
    for (T& e : v)
        e = T(rng() % (uint32_t(maxValue) + 1));
    Write(ch, v);
    // The uniform areas must be laid down after Write, which covers the whole channel. For 8 bits
    // u is 85, for 16 bits 21845. The rectangles are half-open, so the first one covers columns 64
    // to 127 and rows 0 to 63.
    const T u = T(maxValue / 3);
    fillRect(ch, Rect(64, 0, 128, 64), &u);
    const T z = 0;
    fillRect(ch, Rect(0, 64, 64, 128), &z);
}

// The unclipped mapping: dst(p.x + i, p.y + j) = src(mirrored i, j) when both
// positions lie inside their channels.
template <class TD, class TS, class Conv>
std::vector<TD> Expected(const std::vector<TD>& dstBefore, QSize dsz, const std::vector<TS>& src, QSize ssz, Rect r,
                         Point p, QFlags<eFlipMode> f, Conv conv)
{
    // Starting from the old destination means every position skipped below is expected to keep its
    // previous value.
    std::vector<TD> out = dstBefore;
    const int w = r.Width(), h = r.Height();
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int dx = p.x + i, dy = p.y + j;
            // The mirror axis belongs to the unclipped rectangle. For x1 = -20, x2 = 50 and p.x =
            // 10, the flipped copy reads column 49 at i = 0 and runs out of the source at i = 50,
            // so it writes columns 10 to 59. Unflipped, the first 20 steps are skipped and columns
            // 30 to 79 are written. Clipping first and mirroring afterwards would put the pixels
            // elsewhere.
            const int sx = f.testFlag(FlipHorizontal) ? r.x2 - 1 - i : r.x1 + i;
            const int sy = f.testFlag(FlipVertical) ? r.y2 - 1 - j : r.y1 + j;
            // Both range checks must come before the indexing, because a negative coordinate
            // converted to size_t would become a huge index.
            if (dx < 0 || dy < 0 || dx >= dsz.width() || dy >= dsz.height())
                continue;
            if (sx < 0 || sy < 0 || sx >= ssz.width() || sy >= ssz.height())
                continue;
            out[size_t(dy) * dsz.width() + dx] = conv(src[size_t(sy) * ssz.width() + sx]);
        }
    }
    return out;
}

// src is half-open and may reach past the source channel; dst is where its unclipped upper left
// corner lands and may be negative. The name is only printed when a check fails.
struct Geometry
{
    const char* name;
    Rect src;
    Point dst;
};

// Two tests run this table with different channel sizes, so how much of a rectangle gets clipped
// depends on the test as well as on the entry.
const Geometry kGeometries[] = {
    {"inside, tile aligned", {0, 0, 128, 128}, {64, 64}},
    {"inside, unaligned", {13, 7, 150, 101}, {30, 90}},
    {"width 1", {40, 10, 41, 120}, {3, 3}},
    {"height 1", {10, 40, 170, 41}, {0, 150}},
    {"source cut on the left and top", {-20, -30, 50, 60}, {10, 10}},
    {"source cut on the right and bottom", {150, 120, 260, 230}, {0, 0}},
    {"destination point negative", {0, 0, 100, 100}, {-37, -5}},
    {"destination cut on the right and bottom", {5, 5, 150, 140}, {120, 90}},
    {"cut on every side", {-10, -10, 300, 300}, {-3, -7}},
    {"source outside", {300, 0, 400, 50}, {0, 0}},
    {"destination outside", {0, 0, 50, 50}, {500, 0}},
    {"empty", {10, 10, 10, 50}, {0, 0}},
};

// These raw values go straight into QFlags; the oracle queries the same flags object with
// testFlag, so both sides interpret a value alike.
const int kFlags[] = {0, 1, 2, 3};

} // namespace

TEST(FlipCopy, SameTypeMatchesOracle)
{
    // One generator with a fixed seed serves all cases, so runs are repeatable, but inserting or
    // reordering geometries changes the pixel content of the cases after them.
    std::mt19937 rng(7);
    const QSize ssz(190, 170), dsz(200, 180);
    for (const Geometry& g : kGeometries) {
        for (int fl : kFlags) {
            SCOPED_TRACE(testing::Message() << g.name << " flags " << fl);
            DataChannel src(ssz, -1), dst(dsz, -1);
            FillRandom<uint8_t>(src, rng, 255);
            FillRandom<uint8_t>(dst, rng, 255);
            const auto s = Read<uint8_t>(src);
            // The snapshot has to be taken before flipCopy, as the oracle needs the old contents
            // for all positions the copy must not touch.
            const auto before = Read<uint8_t>(dst);
            const QFlags<eFlipMode> f(fl);
            flipCopy(dst, src, g.src, g.dst, f);
            const auto want = Expected(before, dsz, s, ssz, g.src, g.dst, f, [](uint8_t v) { return v; });
            EXPECT_TRUE(Read<uint8_t>(dst) == want);
            EXPECT_TRUE(Read<uint8_t>(src) == s) << "source changed";
        }
    }
}

TEST(FlipCopy, ConvertsBetweenTypes)
{
    std::mt19937 rng(11);
    const QSize ssz(150, 140), dsz(160, 130);
    for (const Geometry& g : kGeometries) {
        for (int fl : kFlags) {
            SCOPED_TRACE(testing::Message() << g.name << " flags " << fl);
            const QFlags<eFlipMode> f(fl);
            {
                // Widening multiplies by 257, which maps the ends exactly: 0 stays 0 and 255
                // becomes 65535.
                DataChannel src(ssz, -1), dst(dsz, -2);
                FillRandom<uint8_t>(src, rng, 255);
                FillRandom<uint16_t>(dst, rng, 65535);
                const auto s = Read<uint8_t>(src);
                const auto before = Read<uint16_t>(dst);
                flipCopy(dst, src, g.src, g.dst, f);
                EXPECT_TRUE(Read<uint16_t>(dst) == Expected(before, dsz, s, ssz, g.src, g.dst, f,
                                                            [](uint8_t v) { return uint16_t(v * 257); }));
            }
            {
                // Narrowing is an integer division with an offset: 129 gives 256 / 257 = 0, 130
                // gives 257 / 257 = 1, and 65535 gives 255. The sum is computed as int, so adding
                // 127 to 65535 does not wrap.
                DataChannel src(ssz, -2), dst(dsz, -1);
                FillRandom<uint16_t>(src, rng, 65535);
                FillRandom<uint8_t>(dst, rng, 255);
                const auto s = Read<uint16_t>(src);
                const auto before = Read<uint8_t>(dst);
                flipCopy(dst, src, g.src, g.dst, f);
                EXPECT_TRUE(Read<uint8_t>(dst) == Expected(before, dsz, s, ssz, g.src, g.dst, f,
                                                           [](uint16_t v) { return uint8_t((v + 127) / 257); }));
            }
        }
    }
}

TEST(FlipCopy, FloatToEightBitClampsOutOfRange)
{
    // The width of 70 goes past the 64-column tile, so the mirrored copy has to cross a tile
    // border.
    DataChannel src(QSize(70, 10), -3), dst(QSize(70, 10), -1);
    std::vector<float> v(700);
    for (int i = 0; i < 700; ++i)
        v[size_t(i)] = float(i % 7) * 0.3f - 0.4f; // -0.4 .. 1.4
    Write(src, v);
    flipCopy(dst, src, src.bounds(), Point(0, 0), FlipHorizontal);
    const auto got = Read<uint8_t>(dst);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 70; ++x) {
            // Column x takes source column 69 - x: x = 0 reads 1.4 and expects 255, while x = 2
            // reads 0.8 and expects 204.
            const double s = v[size_t(y) * 70 + (69 - x)];
            const int want = s <= 0 ? 0 : s >= 1 ? 255 : int(s * 255 + 0.5);
            // The tolerance of 1 leaves the exact rounding of the conversion open; the clamping
            // and the mirroring still have to be right.
            ASSERT_NEAR(got[size_t(y) * 70 + x], want, 1) << x << "," << y;
        }
    }
}

TEST(FlipCopy, UniformSourceTilesConvertOnce)
{
    // A whole uniform source (the shared zero tile and a filled value) into
    // 16 bits: every element v * 257, and whole destination tiles end up
    // uniform again.
    DataChannel src(QSize(128, 128), -1), dst(QSize(128, 128), -2);
    const uint8_t v = 200;
    // Only the upper half is filled. The vertical flip sends row 63 to row 64, so the border
    // between the two values stays on a tile border and no destination tile mixes them.
    fillRect(src, Rect(0, 0, 128, 64), &v);
    flipCopy(dst, src, src.bounds(), Point(0, 0), FlipVertical);
    const auto got = Read<uint16_t>(dst);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            ASSERT_EQ(got[size_t(y) * 128 + x], y >= 64 ? 200 * 257 : 0) << x << "," << y;
    // Equal pixels alone would not show this: the loop checks the storage state of the tiles, not
    // their content.
    for (int t = 0; t < dst.tileCount(); ++t)
        EXPECT_TRUE(dst.isTileUniform(t)) << t;
}

TEST(FlipCopy, MirrorHalfWithinOneChannel)
{
    // An even width, an odd width with a middle column, and an odd width that spans several tiles.
    for (int w : {100, 101, 257}) {
        SCOPED_TRACE(w);
        std::mt19937 rng{uint32_t(w)};
        DataChannel ch(QSize(w, 90), -1);
        FillRandom<uint8_t>(ch, rng, 255);
        const auto before = Read<uint8_t>(ch);
        // Source and destination are the same channel but their columns do not overlap. With w =
        // 101, columns 0 to 49 go to 51 to 100 and column 50 is left alone; with w = 100 they go
        // to 50 to 99. Columns 49 and 50 share a tile, so one tile is both read and written.
        flipCopy(ch, ch, Rect(0, 0, w / 2, 90), Point((w + 1) / 2, 0), FlipHorizontal);
        const auto got = Read<uint8_t>(ch);
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * w + x;
                // Columns are visited left to right, so the mirrored partner used in the else
                // branch has already been compared with the original in this row.
                if (x < w / 2 || (w % 2 && x == w / 2))
                    ASSERT_EQ(got[i], before[i]) << x << "," << y; // left half and middle column kept
                else
                    ASSERT_EQ(got[i], got[size_t(y) * w + (w - 1 - x)]) << x << "," << y;
            }
        }
    }
}

TEST(FlipCopy, UnconvertibleTypesWriteNothing)
{
    // Type 3 holds three bytes per element, hence the factor 3 in the buffer size and the stride.
    DataChannel src(QSize(64, 64), 3), dst(QSize(64, 64), -1);
    std::vector<uint8_t> bytes(64 * 64 * 3, 0x5a);
    setData(src, src.bounds(), bytes.data(), 64 * 3);
    flipCopy(dst, src, src.bounds(), Point(0, 0), {});
    const auto got = Read<uint8_t>(dst);
    EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](uint8_t v) { return v == 0; }));

    // A user type to the same user type copies the bytes.
    DataChannel same(QSize(64, 64), 3);
    // The 10 x 10 block lands on 5 to 14 in both directions. The checks below take its first pixel
    // and the diagonal neighbours just outside two corners, (4, 4) and (15, 15).
    flipCopy(same, src, Rect(0, 0, 10, 10), Point(5, 5), FlipHorizontal | FlipVertical);
    std::vector<uint8_t> out(64 * 64 * 3);
    getData(same, same.bounds(), out.data(), 64 * 3);
    EXPECT_EQ(out[(5 * 64 + 5) * 3], 0x5a);
    EXPECT_EQ(out[(4 * 64 + 4) * 3], 0);
    EXPECT_EQ(out[(15 * 64 + 15) * 3], 0);
}
