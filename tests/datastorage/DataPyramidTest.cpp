// Data pyramid: level geometry, level choice, transaction numbers and
// signals, lazy derivation (each level equals the reduction of the level
// below inside the edited area), current-level switching, refused formats.
#include "PlaneTestUtil.h"

#include "datastorage/DataPyramid.h"
#include "datastorage/LevelReduction.h"

#include "common/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <thread>

using namespace PlaneTest;

namespace {

// Level i+1 computed independently of the pyramid from the level i content.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& s, int w, int h)
{
    // Halving rounds up, so an odd side keeps its last column or row: 517 becomes 259. The lower
    // bound of 1 keeps a side from vanishing.
    const int dw = std::max(1, (w + 1) / 2), dh = std::max(1, (h + 1) / 2);
    std::vector<uint8_t> d(size_t(dw) * size_t(dh));
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // n counts the source pixels that really exist under the target pixel: 4 inside the
            // image, 2 along an odd edge, 1 in an odd corner.
            unsigned sum = 0, n = 0;
            for (int yy = 2 * y; yy < std::min(h, 2 * y + 2); ++yy)
                for (int xx = 2 * x; xx < std::min(w, 2 * x + 2); ++xx, ++n)
                    sum += s[size_t(yy) * size_t(w) + size_t(xx)];
            // Adding half the divisor before the shift rounds to nearest, with halves going up.
            // Values 0, 0, 0 and 99 give (99 + 2) >> 2 = 25. A lone corner pixel is copied as it
            // is.
            d[size_t(y) * size_t(dw) + size_t(x)] = uint8_t(n == 4 ? (sum + 2) >> 2 : n == 2 ? (sum + 1) >> 1 : sum);
        }
    return d;
}

// Asks for the channel over the full bounds of the level, so that every stale tile is brought up
// to date before the pixels are read. Several tests also call it just for that effect.
std::vector<uint8_t> LevelContent(const DataPyramid& p, int level, int id)
{
    const auto& l = p.GetLevel(level);
    const DataChannel* ch = l.GetChannel(l.Bounds(), id);
    return ReadAll<uint8_t>(*ch);
}

} // namespace

TEST(DataPyramid, LevelCountAndSizes)
{
    // Halving goes on until both sides are at most 64. 4000 x 3000 passes through 2000 x 1500,
    // 1000 x 750, 500 x 375, 250 x 188 and 125 x 94 to 63 x 47, which makes 7 levels. A size with
    // a zero or negative side is replaced by 64 x 64.
    struct Case
    {
        QSize size;
        int levels;
        QSize last;
    } cases[] = {
        {{0, 100}, 1, {64, 64}}, {{-5, -5}, 1, {64, 64}},     {{64, 64}, 1, {64, 64}},
        {{65, 64}, 2, {33, 32}}, {{4000, 3000}, 7, {63, 47}}, {{1, 5000}, 8, {1, 40}},
    };
    for (const auto& c : cases) {
        DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), c.size);
        ASSERT_EQ(p.NumLevels(), c.levels) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(p.GetLevel(p.NumLevels() - 1).Size(), c.last);
        // The count is taken from the size of level 0, not from c.size, because an invalid
        // requested size has been replaced by then.
        EXPECT_EQ(DataPyramid::LevelCount(p.GetLevel(0).Size()), c.levels);
    }
    // The static function itself makes no such replacement: an empty size has no levels.
    EXPECT_EQ(DataPyramid::LevelCount(QSize(0, 0)), 0);
}

TEST(DataPyramid, LevelForScaleAndSize)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(4000, 3000));
    struct Case
    {
        // The chosen level is the coarsest that need not be enlarged, apart from a tiny tolerance:
        // 0.3 stays on level 1 with 0.6 left, since level 2 would need 1.2, yet 0.2500005 still
        // takes level 2. The last level is a cap, so 0.001 ends on level 6 with 0.001 * 64 = 0.064
        // left.
        double scale;
        int level;
        double left;
    } cases[] = {{0.25, 2, 1.0}, {0.2500005, 2, 1.000002}, {0.24, 2, 0.96}, {0.3, 1, 0.6}, {2.0, 0, 2.0},
                 {1.0, 0, 1.0},  {0.001, 6, 0.064}};
    for (const auto& c : cases) {
        // LevelForScale changes its argument to the scale still to be applied on the chosen level,
        // hence the copy.
        double s = c.scale;
        EXPECT_EQ(p.LevelForScale(s), c.level) << c.scale;
        EXPECT_NEAR(s, c.left, 1e-9) << c.scale;
    }
    // With a single level there is nothing to choose, and the scale must come back unchanged.
    DataPyramid one(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(50, 50));
    double s = 0.1;
    EXPECT_EQ(one.LevelForScale(s), 0);
    EXPECT_DOUBLE_EQ(s, 0.1);
    EXPECT_EQ(p.LevelForSize(500), 3); // 500 x 375
    // A request larger than the image falls back to level 0.
    EXPECT_EQ(p.LevelForSize(100000), 0);
}

TEST(DataPyramid, TransactionNumbersNeverUseZero)
{
    const int a = DataPyramid::NextTransaction();
    const int b = DataPyramid::NextTransaction();
    EXPECT_NE(a, 0);
    // Numbers rise by one, and the step after -1 skips 0 and lands on 1.
    EXPECT_EQ(b, a == -1 ? 1 : a + 1);
}

TEST(DataPyramid, FreshPyramidAnnouncesItsWholeImageOnce)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(300, 200));
    QSignalSpy spy(&p, &DataPyramid::Updated);
    RectList seen;
    // The pending region has to be read inside the handler, because it is already empty once
    // EmitUpdated returns.
    QObject::connect(&p, &DataPyramid::Updated, [&](int) { seen = p.PendingRegion(); });
    p.EmitUpdated();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(seen.BoundingRect(), Rect(0, 0, 300, 200));
    EXPECT_TRUE(p.PendingRegion().IsEmpty());
    // Taking a number on each side of the second emit shows whether that emit used one: the next
    // would then be n + 2.
    const int n = DataPyramid::NextTransaction();
    p.EmitUpdated();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(DataPyramid::NextTransaction(), n + 1) << "an empty emit takes no number";
}

TEST(DataPyramid, WritePendsTheTileAndRebuildsOnlyThatTileOfTheNextLevel)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(1000, 800));
    // Clears the region that a new pyramid starts with, so that what is pending later comes from
    // the write alone.
    p.EmitUpdated();
    // Read level 1 in full once: everything derived.
    LevelContent(p, 1, 1);
    const auto& l1 = p.GetLevel(1);
    for (int t = 0; t < l1.TilesAcross() * l1.TilesDown(); ++t)
        ASSERT_EQ(l1.TileValidity(t) & 2, 2) << t;
    const DataChannel* l1ch = l1.GetChannel(l1.Bounds(), 1);
    // The tile's address is kept to be compared after the write; a rebuild of tile 1 would be
    // expected to show as a different pointer.
    ChannelTile* otherTile = l1ch->tileAt(1);

    DataChannel* ch = p.GetChannelForWrite(Rect(11, 11, 20, 20), 1);
    const uint8_t v = 99;
    fillRect(*ch, Rect(11, 11, 20, 20), &v);
    // The edit is 9 pixels wide, but pending areas grow to whole 64 x 64 tiles.
    EXPECT_EQ(p.PendingRegion().BoundingRect(), Rect(0, 0, 64, 64));
    // Level 0 tile 0 shrinks to pixels 0 to 31 of level 1, which lie in its tile 0, so only that
    // tile loses its validity.
    EXPECT_EQ(l1.TileValidity(0), 0);
    EXPECT_EQ(l1.TileValidity(1) & 2, 2) << "other tiles stay derived";

    const auto c1 = LevelContent(p, 1, 1);
    // The row length is 500, the width of level 1. Pixel (6, 6) averages source pixels 12 and 13
    // on both axes, all inside the edit; (5, 5) covers 10 and 11 and meets it only at (11, 11);
    // (4, 4) covers 8 and 9 and misses it.
    EXPECT_EQ(c1[size_t(6) * 500 + 6], 99);
    EXPECT_EQ(c1[size_t(5) * 500 + 5], 25) << "(0 + 0 + 0 + 99 + 2) >> 2";
    EXPECT_EQ(c1[size_t(4) * 500 + 4], 0);
    EXPECT_EQ(l1.GetChannel(l1.Bounds(), 1)->tileAt(1), otherTile) << "tile 1 was not rebuilt";
}

TEST(DataPyramid, EveryLevelEqualsTheReductionOfTheLevelBelowAfterRandomEdits)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(42);
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(517, 389));
    const int n = p.NumLevels();
    // The sizes are 517 x 389, 259 x 195, 130 x 98, 65 x 49 and 33 x 25, so odd edges occur on
    // several levels.
    ASSERT_EQ(n, 5);
    for (int round = 0; round < 6; ++round) {
        // Some edits: random rectangles of random content, then read a few
        // levels partially so some tiles are derived and some stale.
        for (int e = 0; e < 3; ++e) {
            // The start point is always inside the image, so the clipped rectangle below is never
            // empty, though the unclipped one may reach past the right or bottom edge.
            const int x = int(rng() % 500), y = int(rng() % 380);
            const Rect r(x, y, x + 1 + int(rng() % 150), y + 1 + int(rng() % 150));
            DataChannel* ch = p.GetChannelForWrite(r, 1);
            // The data must match the clipped rectangle, since its width is also the row length
            // given to setData.
            const Rect c = r.Intersected(ch->bounds());
            auto data = RandomBytes(size_t(c.Width()) * size_t(c.Height()), rng());
            setData(*ch, c, data.data(), unsigned(c.Width()));
        }
        const int lv = 1 + int(rng() % (n - 1));
        p.GetLevel(lv).GetChannel(Rect(0, 0, 40, 40), 1);
        // Going upwards matters: each level is compared with one that has itself just been
        // checked, down to level 0, which holds the edits.
        for (int i = 1; i < n; ++i) {
            const auto below = LevelContent(p, i - 1, 1);
            const QSize bs = p.GetLevel(i - 1).Size();
            ASSERT_EQ(LevelContent(p, i, 1), Halve(below, bs.width(), bs.height()))
                << "round " << round << " level " << i;
        }
    }
}

TEST(DataPyramid, CoarseCurrentLevelEnlargesFinerLevelsByNearestNeighbour)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(1024, 1024));
    p.SetCurrentLevel(2, false);
    EXPECT_EQ(p.CurrentLevel(), 2);
    EXPECT_EQ(p.PendingRegion().BoundingRect(), Rect(0, 0, 1024, 1024));
    p.EmitUpdated();
    // The rectangle is in pixels of the current level, here the 256 x 256 level 2, not of the full
    // image.
    DataChannel* ch = p.GetChannelForWrite(Rect(0, 0, 10, 10), 1);
    FillWith<uint8_t>(*ch, [](int x, int y) { return uint8_t(x < 4 && y < 4 ? 1 + x + 4 * y : 0); });
    const auto l0 = LevelContent(p, 0, 1);
    // Each level 2 pixel becomes a 4 x 4 block on level 0. At x = 5, y = 9 the expected value is 1
    // + 1 + 4 * 2 = 10.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(l0[size_t(y) * 1024 + size_t(x)], 1 + x / 4 + 4 * (y / 4)) << x << "," << y;

    DataPyramid q(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(1024, 1024));
    q.SetCurrentLevel(2, false);
    q.EmitUpdated();
    const uint8_t v = 5;
    fillRect(*q.GetChannelForWrite(Rect(0, 0, 10, 10), 1), Rect(0, 0, 10, 10), &v);
    // One 64 x 64 tile of level 2 is reported in level 0 coordinates, four times as large on each
    // axis.
    EXPECT_EQ(q.PendingRegion().BoundingRect(), Rect(0, 0, 256, 256));
}

TEST(DataPyramid, SetCurrentLevelWithRebuildDerivesTheNewLevelFirst)
{
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(300, 300));
    FillWith<uint8_t>(*p.GetChannelForWrite(1), [](int x, int y) { return uint8_t(x + 3 * y); });
    // Taken while level 0 is still current, as the reference for the content after the switch.
    const auto l1 = LevelContent(p, 1, 1);
    p.SetCurrentLevel(1, true);
    // The current level is the source of the others and carries no validity marks; level 0 now
    // becomes a derived level and gains them.
    EXPECT_FALSE(p.GetLevel(1).HasValidity());
    EXPECT_TRUE(p.GetLevel(0).HasValidity());
    // GetChannel of the pyramid follows the current level, so it now returns level 1.
    EXPECT_EQ(ReadAll<uint8_t>(*p.GetChannel(1)), l1);
    p.SetCurrentLevel(1, true); // same level: nothing
    EXPECT_EQ(p.CurrentLevel(), 1);
}

TEST(DataPyramid, SwapResizePaletteAndProfileSignals)
{
    DataPyramid a(PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), QSize(100, 100));
    DataPyramid b(PixelFormat(Zorpa::DataStorage::kColorsGray, -2), QSize(50, 70));
    QSignalSpy ra(&a, &DataPyramid::Recreated), rb(&b, &DataPyramid::Recreated);
    a.Swap(b);
    ASSERT_EQ(ra.count(), 1);
    ASSERT_EQ(rb.count(), 1);
    // Both sides of a swap announce it under the same transaction number.
    EXPECT_EQ(ra.at(0).at(0).toInt(), rb.at(0).at(0).toInt());
    EXPECT_TRUE(a.PendingRegion().IsEmpty());
    EXPECT_TRUE(b.PendingRegion().IsEmpty());
    EXPECT_EQ(a.Size(), QSize(50, 70));
    // The levels change places, but each must point back to the pyramid that now holds it.
    EXPECT_EQ(a.GetLevel(0).Owner(), &a);
    EXPECT_EQ(b.GetLevel(1).Owner(), &b);

    const uint16_t v = 1234;
    fillRect(*a.GetChannelForWrite(1), Rect(0, 0, 50, 70), &v);
    a.Resize(QSize(50, 70));
    EXPECT_EQ(ra.count(), 1) << "same size: nothing";
    a.Resize(QSize(80, 20));
    EXPECT_EQ(ra.count(), 2);
    // Starts at 1 so that the 0 checked below must come from isUniform.
    uint16_t u = 1;
    EXPECT_TRUE(a.GetChannel(1)->isUniform(&u));
    EXPECT_EQ(u, 0) << "content is not kept";
    EXPECT_EQ(a.GetLevel(0).GetChannelType(1), -2);

    DataPalette::ptr_t pal(new DataPalette);
    pal->Resize(2);
    (*pal)[1] = 0xFF00FF00u;
    DataPyramid idx(pal, QSize(64, 64), DataPyramid::ProfilePtr());
    EXPECT_EQ(idx.SmoothingFlags(), 0);
    QSignalSpy pc(&idx, &DataPyramid::PaletteChanged);
    // A separate object with the same colours: palettes are compared by content, not by address.
    DataPalette::ptr_t same(new DataPalette(*pal));
    idx.SetPalette(same);
    EXPECT_EQ(pc.count(), 0) << "equal content";
    idx.SetPalette(DataPalette::ptr_t());
    EXPECT_EQ(pc.count(), 1);
    // Removing the palette does not turn smoothing on, as the format is still an indexed one.
    EXPECT_EQ(idx.SmoothingFlags(), 0);

    QSignalSpy prof(&b, &DataPyramid::ProfileChanged);
    DataPyramid::ProfilePtr rgb(new TestProfile(Zorpa::CMM::kSpaceRgb));
    b.SetProfile(rgb);
    b.SetProfile(rgb);
    // Setting the same profile a second time emits nothing.
    EXPECT_EQ(prof.count(), 1);
}

TEST(DataPyramid, CopySharesTilesAndStartsWithEverythingPending)
{
    DataPyramid a(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(200, 200));
    FillWith<uint8_t>(*a.GetChannelForWrite(1), [](int x, int y) { return uint8_t(x ^ y); });
    // Empties the pending region of a, so the full region found in b is not simply inherited.
    a.EmitUpdated();
    DataPyramid b(a);
    EXPECT_EQ(b.PendingRegion().BoundingRect(), Rect(0, 0, 200, 200));
    EXPECT_NE(b.GetChannel(1), a.GetChannel(1)) << "a new channel object";
    EXPECT_EQ(b.GetChannel(1)->tileAt(0), a.GetChannel(1)->tileAt(0)) << "sharing the tiles";
    const uint8_t v = 1;
    // The write must give b its own tile first. Pixel 0 shows it: b gets 1 there while a keeps 0 ^
    // 0 = 0.
    fillRect(*b.GetChannelForWrite(Rect(0, 0, 5, 5), 1), Rect(0, 0, 5, 5), &v);
    EXPECT_EQ(ReadAll<uint8_t>(*a.GetChannel(1))[1], 1 ^ 0);
    EXPECT_EQ(ReadAll<uint8_t>(*a.GetChannel(1))[0], 0);
}

TEST(DataPyramid, RefusedFormatsThrowInsteadOfEndingTheProcess)
{
    struct Case
    {
        std::vector<PixelFormat::Pair> pairs;
        bool palette;
        const char* message;
    } cases[] = {
        {{{17, -1}}, false, "Unsupported ChannelId: 17"},
        {{{12, -1}}, false, "For indexed mode, palette must be defined"},
        {{{2, -1}}, true, "Unsupported ChannelId: 2 with palette"},
        {{{2, 3}}, false, "Unsupported ChannelType: 3"},
        {{{12, -2}}, true, "Palette supported only 8bit channel type"},
        {{{2, -1}, {13, -2}}, false, "Expected ChannelType: -1"},
    };
    for (auto& c : cases) {
        // PixelFormat receives a bare pointer without a length, so the list needs this closing
        // pair.
        c.pairs.push_back({-1, 0});
        const PixelFormat f(c.pairs.data());
        DataPalette::ptr_t pal;
        if (c.palette)
            pal = DataPalette::ptr_t(new DataPalette);
        try {
            if (c.palette) {
                // Formats with a palette come in through the plane constructor.
                PixelPlane plane(f, QSize(10, 10));
                plane.SetPalette(pal);
                DataPyramid r(plane);
            } else {
                DataPyramid q(f, QSize(10, 10));
            }
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::invalid_argument& e) {
            // Only a part of the text has to match, so the message may carry more around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(DataPyramid, ConcurrentReadersOfCoarseLevelsAgree)
{
    // Several threads bring the same stale levels up to date at once; all
    // of them must see the correct reduction.
    for (int round = 0; round < 10; ++round) {
        // A new pyramid per round, so that the coarse levels are stale again when the threads
        // start.
        DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(700, 500));
        FillWith<uint8_t>(*p.GetChannelForWrite(1), [](int x, int y) { return uint8_t((x * 13) ^ (y * 7)); });
        // Reading level 0 derives nothing above it; the expected results come from Halve alone.
        const auto l0 = LevelContent(p, 0, 1);
        const auto expected1 = Halve(l0, 700, 500);
        const auto expected2 = Halve(expected1, 350, 250);
        // Sized before the threads start and never resized: each thread writes only its own
        // element, so no lock is needed here.
        std::vector<std::vector<uint8_t>> got(6);
        std::vector<std::thread> threads;
        // Even threads read level 1 and odd ones level 2, which is itself derived from level 1, so
        // their work overlaps. t is captured by value because the loop goes on changing it.
        for (int t = 0; t < 6; ++t)
            threads.emplace_back([&, t] { got[size_t(t)] = LevelContent(p, t % 2 ? 2 : 1, 1); });
        // All threads are joined before the first assertion, since an early return with a joinable
        // thread would end the process.
        for (auto& th : threads)
            th.join();
        for (int t = 0; t < 6; ++t)
            ASSERT_EQ(got[size_t(t)], t % 2 ? expected2 : expected1) << t;
    }
}

TEST(DataPyramid, LevelOneAgreesWithImageMagickBoxHalving)
{
    // ImageMagick's -scale averages the pixel blocks of an exact 2:1
    // reduction; its 16-bit internal rounding may differ from ours by one.
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "convert-im6.q16 (ImageMagick 6) is required";
    // Both sides are even, so every level 1 pixel averages a full 2 x 2 block and no edge rule
    // comes into play.
    const int w = 300, h = 200;
    DataPyramid p(PixelFormat(Zorpa::DataStorage::kColorsGray, -1), QSize(w, h));
    std::mt19937 rng(5);
    std::vector<uint8_t> img(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img[size_t(y) * w + size_t(x)] = uint8_t((x * 3 + y * 2 + int(rng() % 40)) & 255);
    p.SetData(Rect(0, 0, w, h), img.data(), 0, PixelFormat(Zorpa::DataStorage::kColorsGray, -1));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.filePath("in.pgm"), out = dir.filePath("out.pgm");
    {
        // The inner scope closes the file, and so flushes it, before the tool reads it.
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("P5\n") + QByteArray::number(w) + " " + QByteArray::number(h) + "\n255\n");
        f.write(reinterpret_cast<const char*>(img.data()), qint64(img.size()));
    }
    QProcess proc;
    proc.start(convert, {in, "-scale", "50%", "-depth", "8", out});
    ASSERT_TRUE(proc.waitForFinished(60000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // The header is compared byte by byte because its length gives the offset of the pixels.
    const QByteArray header = QByteArray("P5\n150 100\n255\n");
    ASSERT_TRUE(data.startsWith(header)) << data.left(20).toStdString();
    const auto* ref = reinterpret_cast<const uint8_t*>(data.constData() + header.size());
    // Checked before the loop below, which indexes ref by the size of level 1.
    ASSERT_EQ(data.size() - header.size(), 150 * 100);

    const auto mine = LevelContent(p, 1, 1);
    int maxDiff = 0;
    for (size_t i = 0; i < mine.size(); ++i)
        maxDiff = std::max(maxDiff, std::abs(int(mine[i]) - int(ref[i])));
    EXPECT_LE(maxDiff, 1);
}
