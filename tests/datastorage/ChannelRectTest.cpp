// Rectangle operations on channels: against a flat-array model of the same
// operations (random rectangles on all element types), and the tile-sharing
// outcomes by tile identity.
#include "datastorage/ConvertMemory.h"
#include "datastorage/DataChannel.h"
#include "datastorage/RectList.h"
#include "datastorage/TileBlockPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;
using Point = Zorpa::Detail::PointT<int>;

namespace {

// The model: a plain row-major array of w x h elements of es bytes.
struct Flat
{
    int w, h, es;
    std::vector<uint8_t> px;
    Flat(int w_, int h_, int es_) : w(w_), h(h_), es(es_), px(size_t(w_) * size_t(h_) * size_t(es_), 0) {}
    uint8_t* at(int x, int y) { return px.data() + (size_t(y) * size_t(w) + size_t(x)) * size_t(es); }
};

std::vector<uint8_t> Read(const DataChannel& ch)
{
    std::vector<uint8_t> out(size_t(ch.width()) * size_t(ch.height()) * size_t(ch.elementSize()));
    getData(ch, ch.bounds(), out.data(), unsigned(ch.width() * ch.elementSize()));
    return out;
}

Rect RandomRect(std::mt19937& rng, int w, int h)
{
    // Reaching a little outside on every side exercises the clipping.
    std::uniform_int_distribution<int> dx(-20, w + 20), dy(-20, h + 20);
    int x1 = dx(rng), x2 = dx(rng), y1 = dy(rng), y2 = dy(rng);
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return Rect(x1, y1, x2, y2);
}

Rect Clip(Rect r, int w, int h)
{
    return Rect(std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, w), std::min(r.y2, h));
}

void RandomValue(std::mt19937& rng, int type, uint8_t* v)
{
    if (type == -3) {
        const float f = float(rng() % 5) / 4.0f; // few values, so fills often repeat
        std::memcpy(v, &f, 4);
    } else {
        for (int b = 0; b < ChannelElementSize(type); ++b)
            v[b] = uint8_t(rng() % 3);
    }
}

} // namespace

// Random setData / fillRect / getData / copyRect sequences on a channel and
// on the flat model must leave identical contents; the channel's sizes are
// not multiples of 64 so edge tiles are always involved.
TEST(ChannelRect, RandomOperationsMatchFlatModel)
{
    for (int type : {-1, -2, -3, 3}) {
        SCOPED_TRACE(type);
        std::mt19937 rng(uint32_t(100 - type));
        const int w = 203, h = 141, es = ChannelElementSize(type);
        DataChannel ch(QSize(w, h), type), other(QSize(150, 170), type);
        Flat model(w, h, es), otherModel(150, 170, es);
        for (int step = 0; step < 120; ++step) {
            const int op = int(rng() % 4);
            const Rect r = RandomRect(rng, w, h);
            const Rect c = Clip(r, w, h);
            if (op == 0) { // setData from a buffer with a padded stride
                const unsigned stride = unsigned(std::max(r.x2 - r.x1, 0) * es + 5);
                std::vector<uint8_t> buf(size_t(stride) * size_t(std::max(r.y2 - r.y1, 0)) + 1);
                for (auto& b : buf)
                    b = uint8_t(rng() % 4);
                setData(ch, r, buf.data(), stride);
                for (int y = c.y1; y < c.y2; ++y)
                    for (int x = c.x1; x < c.x2; ++x)
                        std::memcpy(model.at(x, y),
                                    buf.data() + size_t(y - r.y1) * stride + size_t(x - r.x1) * size_t(es), size_t(es));
            } else if (op == 1) {
                uint8_t v[8] = {};
                RandomValue(rng, type, v);
                fillRect(ch, r, v);
                for (int y = c.y1; y < c.y2; ++y)
                    for (int x = c.x1; x < c.x2; ++x)
                        std::memcpy(model.at(x, y), v, size_t(es));
            } else if (op == 2) { // getData into a sentinel buffer
                const unsigned stride = unsigned(std::max(r.x2 - r.x1, 0) * es + 3);
                std::vector<uint8_t> buf(size_t(stride) * size_t(std::max(r.y2 - r.y1, 0)) + 1, 0xCD);
                getData(ch, r, buf.data(), stride);
                for (int y = r.y1; y < r.y2; ++y)
                    for (int x = r.x1; x < r.x2; ++x) {
                        const uint8_t* got = buf.data() + size_t(y - r.y1) * stride + size_t(x - r.x1) * size_t(es);
                        const bool inside = x >= 0 && y >= 0 && x < w && y < h;
                        for (int b = 0; b < es; ++b)
                            ASSERT_EQ(got[b], inside ? model.at(x, y)[b] : 0xCD) << x << "," << y;
                    }
            } else { // copy a block of ch into other, at an aligned or odd position
                const Point pos = (rng() & 1) ? Point(int(rng() % 3) * 64 - 64, int(rng() % 3) * 64)
                                              : Point(int(rng() % 150) - 20, int(rng() % 170) - 20);
                ASSERT_TRUE(copyRect(other, ch, r, pos));
                for (int y = c.y1; y < c.y2; ++y)
                    for (int x = c.x1; x < c.x2; ++x) {
                        const int ox = x - r.x1 + pos.x, oy = y - r.y1 + pos.y;
                        if (ox >= 0 && oy >= 0 && ox < 150 && oy < 170)
                            std::memcpy(otherModel.at(ox, oy), model.at(x, y), size_t(es));
                    }
            }
            ASSERT_EQ(Read(ch), model.px) << "step " << step << " op " << op;
        }
        EXPECT_EQ(Read(other), otherModel.px);
        // Uniformity queries agree with the model on random areas.
        for (int k = 0; k < 40; ++k) {
            const Rect r = RandomRect(rng, w, h);
            const Rect c = Clip(r, w, h);
            bool expect = true;
            for (int y = c.y1; y < c.y2 && expect; ++y)
                for (int x = c.x1; x < c.x2 && expect; ++x)
                    expect = std::memcmp(model.at(x, y), model.at(c.x1, c.y1), size_t(es)) == 0;
            uint8_t v[8] = {};
            ASSERT_EQ(ch.isUniformRect(r, v), expect) << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2;
            if (expect && !c.IsEmpty()) {
                EXPECT_EQ(std::memcmp(v, model.at(c.x1, c.y1), size_t(es)), 0);
            }
        }
    }
}

TEST(ChannelRect, FillWholeChannelUsesOneCachedTile)
{
    DataChannel ch(QSize(1000, 1000), -1);
    const uint8_t seven = 7;
    fillRect(ch, ch.bounds(), &seven);
    ChannelTile* t = ch.tileAt(0);
    EXPECT_EQ(t->state(), ChannelTile::StateUniform);
    for (int i = 0; i < ch.tileCount(); ++i)
        ASSERT_EQ(ch.tileAt(i), t) << "edge tiles included";

    // One column short of the right edge: the last column becomes data tiles.
    DataChannel part(QSize(1000, 1000), -1);
    fillRect(part, Rect(0, 0, 999, 1000), &seven);
    for (int ty = 0; ty < 16; ++ty) {
        EXPECT_EQ(part.tileAt(part.tileIndex(14, ty)), t);
        EXPECT_NE(part.tileAt(part.tileIndex(15, ty)), t);
    }
    uint8_t v = 0;
    EXPECT_TRUE(part.isUniformRect(Rect(0, 0, 999, 1000), &v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(part.isUniformRect(Rect(998, 0, 1000, 1), nullptr));

    // A null value on a blank channel changes nothing.
    DataChannel blank(QSize(300, 300), -1);
    const auto before = blank.tileAt(5);
    fillRect(blank, blank.bounds(), nullptr);
    EXPECT_EQ(blank.tileAt(5), before);

    // Negative corner clips to the channel.
    DataChannel neg(QSize(100, 100), -1);
    fillRect(neg, Rect(-10, -10, 50, 50), &seven);
    EXPECT_TRUE(neg.isUniformRect(Rect(0, 0, 50, 50), &v));
    EXPECT_EQ(v, 7);
    EXPECT_TRUE(neg.isUniformRect(Rect(50, 0, 100, 100), &v));
    EXPECT_EQ(v, 0);
}

TEST(ChannelRect, FillMaxPerTypeAndUserTypeThrows)
{
    struct Case
    {
        int type;
        double max;
    };
    for (const Case& c : {Case{-1, 255}, Case{-2, 65535}, Case{-3, 1.0}, Case{-4, 1.0}}) {
        DataChannel ch(QSize(70, 70), c.type);
        fillRectMax(ch, Rect(1, 1, 69, 69));
        uint8_t v[8] = {};
        ASSERT_TRUE(ch.isUniformRect(Rect(1, 1, 69, 69), v));
        double got = 0;
        switch (c.type) {
        case -1: got = v[0]; break;
        case -2: got = *reinterpret_cast<uint16_t*>(v); break;
        case -3: got = *reinterpret_cast<float*>(v); break;
        default: got = *reinterpret_cast<double*>(v); break;
        }
        EXPECT_EQ(got, c.max) << c.type;
    }
    DataChannel user(QSize(70, 70), 3);
    const auto before = user.tileAt(0);
    try {
        fillRectMax(user, user.bounds());
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "fillRectMax() for user channel type called");
    }
    EXPECT_EQ(user.tileAt(0), before);
}

TEST(ChannelRect, CopySharesAlignedTilesAndCopiesOthers)
{
    DataChannel src(QSize(256, 256), -1);
    std::vector<uint8_t> img(256 * 256);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint8_t(i * 31 + i / 256);
    setData(src, src.bounds(), img.data(), 256);

    DataChannel aligned(QSize(256, 256), -1);
    ASSERT_TRUE(copyRect(aligned, src, Rect(0, 0, 128, 128), Point(64, 64)));
    for (int ty = 0; ty < 2; ++ty)
        for (int tx = 0; tx < 2; ++tx)
            EXPECT_EQ(aligned.tileAt(aligned.tileIndex(tx + 1, ty + 1)), src.tileAt(src.tileIndex(tx, ty)));

    DataChannel odd(QSize(256, 256), -1);
    const std::set<ChannelTile*> srcTiles = [&] {
        std::set<ChannelTile*> s;
        for (int i = 0; i < src.tileCount(); ++i)
            s.insert(src.tileAt(i));
        return s;
    }();
    ASSERT_TRUE(copyRect(odd, src, Rect(0, 0, 128, 128), Point(10, 10)));
    RectList changed;
    differingTiles(odd, DataChannel(QSize(256, 256), -1), changed);
    EXPECT_EQ(changed.BoundingRect(), Rect(0, 0, 192, 192)) << "nine destination tiles written";
    for (int i = 0; i < odd.tileCount(); ++i)
        EXPECT_EQ(srcTiles.count(odd.tileAt(i)), 0u);
    std::vector<uint8_t> row(128);
    getData(odd, Rect(10, 50, 138, 51), row.data(), 128);
    EXPECT_EQ(std::memcmp(row.data(), img.data() + 40 * 256, 128), 0);

    // Partly outside the source: only the inside part, to the matching place.
    DataChannel partial(QSize(100, 100), -1);
    ASSERT_TRUE(copyRect(partial, src, Rect(-5, -5, 5, 5), Point(50, 50)));
    uint8_t got[25];
    getData(partial, Rect(55, 55, 60, 60), got, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(got[y * 5 + x], img[size_t(y) * 256 + size_t(x)]);
    uint8_t v = 1;
    EXPECT_TRUE(partial.isUniformRect(Rect(50, 50, 55, 100), &v));
    EXPECT_EQ(v, 0);
}

// Offsets that are multiples of 64: every whole destination tile is the
// source's tile, every partial one is written in place, and the pixels are
// those of the flat model, for rectangles whose edges fall on or off tile
// lines, cut by either channel's edges, several tile rows high.
TEST(ChannelRect, TileAlignedCopiesShareWholeTilesRowByRow)
{
    struct Case
    {
        Rect from;
        Point to;
    };
    const Case cases[] = {
        {Rect(0, 0, 256, 192), Point(64, 0)},       // all edges on tile lines
        {Rect(64, 64, 320, 256), Point(0, 128)},    // moved up-left and down
        {Rect(10, 5, 250, 190), Point(74, 69)},     // partial tiles on every side
        {Rect(0, 0, 330, 270), Point(0, 0)},        // reaching the source's edge tiles
        {Rect(-64, -64, 200, 150), Point(128, 64)}, // starting outside the source
        {Rect(128, 0, 330, 270), Point(192, 0)},    // cut by the destination's right edge
        {Rect(64, 0, 128, 64), Point(0, 0)},        // one tile
        {Rect(70, 70, 120, 120), Point(6, 6)},      // inside one tile: nothing shared
    };
    for (int type : {-1, -2}) {
        const int es = ChannelElementSize(type);
        const int sw = 330, sh = 270, dw = 300, dh = 260;
        DataChannel src(QSize(sw, sh), type);
        Flat srcModel(sw, sh, es);
        for (size_t i = 0; i < srcModel.px.size(); ++i)
            srcModel.px[i] = uint8_t(i * 7 + i / 331);
        setData(src, src.bounds(), srcModel.px.data(), unsigned(sw * es));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << type << " from " << c.from.x1 << "," << c.from.y1 << ","
                                            << c.from.x2 << "," << c.from.y2 << " to " << c.to.x << "," << c.to.y);
            DataChannel dst(QSize(dw, dh), type);
            Flat model(dw, dh, es);
            for (size_t i = 0; i < model.px.size(); ++i)
                model.px[i] = uint8_t(200 + i % 13);
            setData(dst, dst.bounds(), model.px.data(), unsigned(dw * es));
            ASSERT_TRUE(copyRect(dst, src, c.from, c.to));
            const Rect s = Clip(c.from, sw, sh);
            const int dx = c.to.x - c.from.x1, dy = c.to.y - c.from.y1;
            for (int y = s.y1; y < s.y2; ++y)
                for (int x = s.x1; x < s.x2; ++x)
                    if (x + dx >= 0 && y + dy >= 0 && x + dx < dw && y + dy < dh)
                        std::memcpy(model.at(x + dx, y + dy), srcModel.at(x, y), size_t(es));
            ASSERT_EQ(Read(dst), model.px);
            const Rect d = Clip(Rect(s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy), dw, dh);
            for (int ty = 0; ty < dst.tilesY(); ++ty)
                for (int tx = 0; tx < dst.tilesX(); ++tx) {
                    const Rect box = dst.tileRect(dst.tileIndex(tx, ty));
                    const bool whole = box.x1 >= d.x1 && box.y1 >= d.y1 && box.x2 <= d.x2 && box.y2 <= d.y2;
                    const ChannelTile* t = dst.tileAt(dst.tileIndex(tx, ty));
                    if (whole) {
                        EXPECT_EQ(t, src.tileAt(src.tileIndex((box.x1 - dx) >> 6, (box.y1 - dy) >> 6)))
                            << "tile " << tx << "," << ty;
                    } else {
                        for (int i = 0; i < src.tileCount(); ++i)
                            ASSERT_NE(t, src.tileAt(i)) << "tile " << tx << "," << ty;
                    }
                }
        }
    }
}

TEST(ChannelRect, CopyConvertsTypesAndUniformTiles)
{
    DataChannel u8(QSize(128, 64), -1);
    const uint8_t v255 = 255;
    u8.setTileValue(0, &v255);
    fillRect(u8, Rect(64, 0, 128, 10), &v255);
    const uint8_t v200 = 200;
    fillRect(u8, Rect(64, 10, 128, 64), &v200);

    DataChannel u16(QSize(128, 64), -2), f(QSize(128, 64), -3);
    ASSERT_TRUE(copyRect(u16, u8, u8.bounds(), Point(0, 0)));
    ASSERT_TRUE(copyRect(f, u8, Rect(0, 0, 128, 64), Point(3, 0)));
    uint16_t w = 0;
    EXPECT_TRUE(u16.isUniformRect(Rect(64, 10, 128, 64), &w));
    EXPECT_EQ(w, 51400);
    float x = 0;
    EXPECT_TRUE(f.isUniformRect(Rect(3, 0, 67, 10), &x));
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(f.isUniformRect(Rect(67, 10, 128, 64), &x));
    EXPECT_EQ(x, 200 * kF255);

    // Refused pairs write nothing.
    DataChannel user(QSize(128, 64), 2);
    const auto before = user.tileAt(0);
    EXPECT_FALSE(copyRect(user, u8, u8.bounds(), Point(5, 5)));
    EXPECT_EQ(user.tileAt(0), before);
    EXPECT_EQ(user.tileAt(1), before);

    // copyRegion: each rectangle at its own place, an empty list does nothing.
    DataChannel dst(QSize(128, 64), -1);
    RectList none;
    EXPECT_TRUE(copyRegion(dst, u8, none, Point(0, 0)));
    uint8_t z = 1;
    EXPECT_TRUE(dst.isUniform(&z));
    EXPECT_EQ(z, 0);
    RectList two;
    two.Add(Rect(0, 0, 4, 4));
    two.Add(Rect(70, 20, 80, 30));
    EXPECT_TRUE(copyRegion(dst, u8, two, Point(1, 2)));
    uint8_t p = 0;
    EXPECT_TRUE(dst.isUniformRect(Rect(1, 2, 5, 6), &p));
    EXPECT_EQ(p, 255);
    EXPECT_TRUE(dst.isUniformRect(Rect(71, 22, 81, 32), &p));
    EXPECT_EQ(p, 200);
    EXPECT_FALSE(dst.isUniformRect(Rect(0, 0, 6, 6), nullptr));
}

// A copy at an odd offset, converting or not, over source tiles that are
// uniform with one value, with two values, or plain: every element is the
// source element converted alone, and a whole destination tile over
// one-valued uniform source tiles becomes a uniform tile without a data
// block written for it (no block comes back to the pool when the copy's
// tiles are settled).
TEST(ChannelRect, CopyOverUniformSourceTilesMakesUniformTilesAndKeepsValues)
{
    using Zorpa::DataStorage::Detail::TileBlockPoolBytes;
    using Zorpa::DataStorage::Detail::TrimTileBlockPool;
    struct Case
    {
        int srcType, dstType;
    };
    for (const Case c : {Case{-1, -3}, Case{-2, -1}, Case{-3, -2}, Case{-1, -1}, Case{-3, -3}}) {
        SCOPED_TRACE(testing::Message() << c.srcType << " -> " << c.dstType);
        const int ses = ChannelElementSize(c.srcType), des = ChannelElementSize(c.dstType);
        // 5 x 4 source tiles: value A, value B in tile (2, 1), a plain tile
        // at (3, 2) and B in its tile row's last tile.
        DataChannel src(QSize(320, 256), c.srcType);
        uint8_t a[8] = {}, b[8] = {};
        const float fa = 0.25f, fb = 0.75f;
        if (c.srcType == -3) {
            std::memcpy(a, &fa, 4);
            std::memcpy(b, &fb, 4);
        } else {
            a[0] = 64;
            b[0] = 200;
        }
        fillRect(src, src.bounds(), a);
        fillRect(src, Rect(128, 64, 192, 128), b);
        fillRect(src, Rect(256, 128, 320, 192), b);
        std::vector<uint8_t> plain(size_t(64 * 64) * size_t(ses));
        for (size_t i = 0; i < plain.size(); ++i)
            plain[i] = uint8_t(i * 7);
        if (c.srcType == -3)
            for (size_t i = 0; i < plain.size() / 4; ++i) {
                const float f = float(i % 97) / 96.0f;
                std::memcpy(plain.data() + 4 * i, &f, 4);
            }
        setData(src, Rect(192, 128, 256, 192), plain.data(), unsigned(64 * ses));

        DataChannel dst(QSize(256, 192), c.dstType);
        TrimTileBlockPool();
        const Point at(0, 0);
        const Rect from(5, 7, 261, 199); // every destination tile whole
        ASSERT_TRUE(copyRect(dst, src, from, at));
        int uniform = 0;
        for (int i = 0; i < dst.tileCount(); ++i)
            uniform += dst.isTileUniform(i) ? 1 : 0;
        EXPECT_EQ(TileBlockPoolBytes(), 0u);
        // Tiles over A alone: (0, 0), (3, 0), (0, 1); the rest reach B or the
        // plain tile.
        EXPECT_GE(uniform, 3);

        std::vector<uint8_t> in(size_t(256 * 192) * size_t(ses)), out(size_t(256 * 192) * size_t(des)),
            expect(out.size());
        getData(src, from, in.data(), unsigned(256 * ses));
        getData(dst, dst.bounds(), out.data(), unsigned(256 * des));
        for (size_t i = 0; i < size_t(256 * 192); ++i)
            ASSERT_TRUE(
                convertMemory(expect.data() + i * size_t(des), in.data() + i * size_t(ses), c.dstType, c.srcType, 1));
        EXPECT_EQ(out, expect);
    }
    TrimTileBlockPool();
}

TEST(ChannelRect, DifferingTilesByIdentity)
{
    DataChannel a(QSize(150, 100), -1);
    fillRect(a, Rect(3, 3, 140, 90), nullptr);
    const uint8_t one = 1;
    fillRect(a, Rect(0, 0, 150, 100), &one);
    DataChannel b(a);
    RectList r;
    differingTiles(a, b, r);
    EXPECT_TRUE(r.IsEmpty());
    differingTiles(a, a, r);
    EXPECT_TRUE(r.IsEmpty());

    DataChannel::TileReadWrite w(&b, b.tileIndex(2, 1), 0);
    *w.element(1, 1) = 9;
    w.release();
    differingTiles(a, b, r);
    EXPECT_EQ(r.BoundingRect(), Rect(128, 64, 150, 100)) << "the tile, clipped to the channel";

    RectList whole;
    differingTiles(a, DataChannel(QSize(10, 10), -1), whole);
    EXPECT_EQ(whole.BoundingRect(), Rect(0, 0, 150, 100));
    // Already the whole channel: nothing more is added.
    differingTiles(a, b, whole);
    EXPECT_EQ(whole.Count(), 1);
}

TEST(ChannelRect, UniformRectCases)
{
    DataChannel f(QSize(200, 200), -3);
    const float one = 1.0f, half = 0.5f;
    fillRect(f, Rect(10, 10, 40, 40), &one); // inside one tile, partly covered
    float v = 0;
    EXPECT_TRUE(f.isUniformRect(Rect(12, 12, 30, 30), &v));
    EXPECT_EQ(v, 1.0f);
    f.setTileValue(f.tileIndex(1, 0), &half);
    f.setTileValue(f.tileIndex(2, 0), &one);
    EXPECT_FALSE(f.isUniformRect(Rect(64, 0, 192, 64), nullptr));
    EXPECT_TRUE(f.isUniformRect(Rect(64, 0, 128, 64), &v));
    EXPECT_EQ(v, 0.5f);
    float untouched = 3.0f;
    EXPECT_TRUE(f.isUniformRect(Rect(5, 5, 5, 9), &untouched));
    EXPECT_TRUE(f.isUniformRect(Rect(-50, -50, -1, -1), &untouched));
}

TEST(ChannelRect, BufferTransfersAcrossTileCornersKeepOtherElements)
{
    DataChannel ch(QSize(200, 200), -1);
    std::vector<uint8_t> base(200 * 200);
    for (size_t i = 0; i < base.size(); ++i)
        base[i] = uint8_t(i % 251);
    setData(ch, ch.bounds(), base.data(), 200);
    DataChannel keep(ch);
    // 10 x 10 at (60, 60) with a stride of 16: four tiles, only those change.
    uint8_t buf[10 * 16];
    for (int i = 0; i < 160; ++i)
        buf[i] = uint8_t(200 + i % 16);
    setData(ch, Rect(60, 60, 70, 70), buf, 16);
    RectList changed;
    differingTiles(ch, keep, changed);
    EXPECT_EQ(changed.BoundingRect(), Rect(0, 0, 128, 128));
    EXPECT_EQ(changed.Rects().size() >= 1, true);
    std::vector<uint8_t> all = Read(ch);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool in = x >= 60 && x < 70 && y >= 60 && y < 70;
            ASSERT_EQ(all[size_t(y) * 200 + size_t(x)],
                      in ? uint8_t(200 + (x - 60)) : base[size_t(y) * 200 + size_t(x)]);
        }
    uint8_t back[10 * 16];
    std::memset(back, 0, sizeof back);
    getData(ch, Rect(60, 60, 70, 70), back, 16);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(back[y * 16 + x], x < 10 ? buf[y * 16 + x] : 0);
}
