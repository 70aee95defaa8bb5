// Pattern runs: tiles along the edges with the texture's top outwards, the
// photo inside kept, the scaled photo and its surround, textures drawn from a
// texture library folder, and the texts and values that must not break it.
#include "FrameRunUtil.h"

#include "datastorage/ColorExchange.h"
#include "effects/group1/PatternTiles.h"
#include "effects/group1/f00_Object.h"
#include "effects/support/DataUtils.h"
#include "effects/support/ImageConvert.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace FrameRun;

namespace {

// A texture whose top rows are red and the rest blue, opaque.
QImage TopRedTexture(int w, int h, const QString& url = QString())
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(0, 0, 255));
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixelColor(x, y, QColor(255, 0, 0));
    if (!url.isEmpty())
        img.setText("Url", url);
    return img;
}

QColor ColourAt(const PixelPlane& p, int x, int y)
{
    const PixelFormat f(kRgba, kChannelU8);
    uint8_t v[4] = {0, 0, 0, 255};
    getPlaneData(p, IntRect(x, y, x + 1, y + 1), v, 0, p.HasChannel(kChannelAlpha) ? f : PixelFormat(kRgb, kChannelU8));
    return QColor(v[0], v[1], v[2], v[3]);
}

} // namespace

TEST(PatternFrame, TumbledTilesFaceOutwardsAndTheInsideStays)
{
    const int W = 400, H = 300;
    for (uint32_t mask : {kRgba, kRgb}) {
        SCOPED_TRACE(mask == kRgba ? "with alpha" : "without alpha");
        const PixelPlane photo = MakePhoto(W, H, mask, kChannelU8, 3);
        f00_Object e;
        // F = round(300 * 0.4 / 4) = 30.
        const Result r =
            RunWithLists(e, photo, {"objectPanelTexture", "objectCornerTumbl"}, {TopRedTexture(60, 40), false});
        ASSERT_TRUE(r.ok);
        const QColor red(255, 0, 0), blue(0, 0, 255);
        // Middle of each side: the outer pixel red, the inner one blue.
        EXPECT_EQ(ColourAt(r.plane, 200, 0), red);
        EXPECT_EQ(ColourAt(r.plane, 200, 29), blue);
        EXPECT_EQ(ColourAt(r.plane, 200, 299), red);
        EXPECT_EQ(ColourAt(r.plane, 200, 270), blue);
        EXPECT_EQ(ColourAt(r.plane, 0, 150), red);
        EXPECT_EQ(ColourAt(r.plane, 29, 150), blue);
        EXPECT_EQ(ColourAt(r.plane, 399, 150), red);
        EXPECT_EQ(ColourAt(r.plane, 370, 150), blue);
        // Beyond the frame the photo is untouched.
        const std::vector<uint8_t> a = ReadPlane(photo), b = ReadPlane(r.plane);
        const size_t ps = a.size() / (size_t(W) * H);
        for (int y = 31; y < H - 31; ++y)
            for (int x = 31; x < W - 31; ++x)
                ASSERT_EQ(0, std::memcmp(&a[(size_t(y) * W + x) * ps], &b[(size_t(y) * W + x) * ps], ps))
                    << x << "," << y;
    }
}

TEST(PatternFrame, UntumbledTilesKeepTheirOrientation)
{
    const PixelPlane photo = MakePhoto(400, 300, kRgba, kChannelU8, 4);
    f00_Object e;
    const Result r = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelTumbl"}, {TopRedTexture(60, 40), false});
    ASSERT_TRUE(r.ok);
    // The bottom edge shows the texture upright: red at its top (y = 270).
    // Cells of 45 x 30 (the texture scaled to the frame width 30); the
    // fourth bottom tile is centred at x = 23 + round(3 * 355 / 7) = 175.
    EXPECT_EQ(ColourAt(r.plane, 175, 270), QColor(255, 0, 0));
    EXPECT_EQ(ColourAt(r.plane, 175, 299), QColor(0, 0, 255));
    // Vertical mirror turns it over.
    const Result m = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelTumbl", "objectPanelVert"},
                                  {TopRedTexture(60, 40), false, true});
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(ColourAt(m.plane, 175, 299), QColor(255, 0, 0));
    EXPECT_EQ(ColourAt(m.plane, 175, 270), QColor(0, 0, 255));
}

TEST(PatternFrame, ScaledPhotoWithTransparentSurround)
{
    // Plain tiles of a 60 x 40 texture: cells 45 x 30. The photo scaled to
    // 310 x 233 sits at rows [33, 266): rows 30..32 and 266..269 are the
    // surround between the frame and the photo.
    const int W = 400, H = 300;
    const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8, 5);
    f00_Object e;
    const QStringList names{"objectPanelTexture", "objectPanelTumbl", "objectImageScale", "objectColorAlpha",
                            "objectColorFill"};
    const Result r = RunWithLists(e, photo, names, {TopRedTexture(60, 40), false, true, true, QColor(9, 99, 199)});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> src = ReadPlane(photo), got = ReadPlane(r.plane);
    for (int y : {30, 31, 32, 266, 269})
        for (int x = 50; x < 350; x += 7) {
            const size_t o = (size_t(y) * W + x) * 4;
            ASSERT_EQ(got[o + 3], 0) << x << "," << y;
            ASSERT_EQ(0, std::memcmp(&got[o], &src[o], 3)) << "colour kept " << x << "," << y;
        }
    // Inside, the scaled photo is opaque where the photo is.
    EXPECT_GT(got[(size_t(150) * W + 200) * 4 + 3], 0);

    // Without alpha in the photo the surround takes the fill colour.
    const PixelPlane opaque = MakePhoto(W, H, kRgb, kChannelU8, 6);
    const Result f = RunWithLists(e, opaque, names, {TopRedTexture(60, 40), false, true, true, QColor(9, 99, 199)});
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(ColourAt(f.plane, 200, 31), QColor(9, 99, 199));
    EXPECT_EQ(ColourAt(f.plane, 100, 268), QColor(9, 99, 199));
}

TEST(PatternFrame, TexturesFromALibraryFolder)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath("lib.zip");
    const char* script = R"PY(
import sys, zipfile, io
from PIL import Image
path = sys.argv[1]
with zipfile.ZipFile(path, 'w') as z:
    for folder, colours in (('two', [(200, 0, 0), (0, 200, 0)]),
                            ('many', [(i * 20, 255 - i * 20, 100) for i in range(12)])):
        for i, c in enumerate(colours):
            b = io.BytesIO()
            Image.new('RGBA', (40, 40), c + (255,)).save(b, 'PNG')
            z.writestr('%s/c_%d_%d_%d.png' % ((folder,) + c), b.getvalue())
)PY";
    QProcess py;
    py.start("/usr/bin/python3", {"-c", script, zip});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    DataUtils data;
    ASSERT_TRUE(data.textureLibrary.SetZipFile(zip));

    for (const char* folder : {"two", "many"}) {
        SCOPED_TRACE(folder);
        const QModelIndex first = data.textureLibrary.index(0, 0, data.textureLibrary.FindIndex(QString(folder) + "/"));
        const QString url = "zipframe://" + data.textureLibrary.EntryName(first);
        QImage tex(40, 40, QImage::Format_ARGB32);
        tex.fill(Qt::white);
        tex.setText("Url", url);
        const PixelPlane photo = MakePhoto(600, 400, kRgba, kChannelU8, 8);
        DataPyramid source(photo);
        PixelPlane dest;
        dest = source;
        f00_Object e;
        const QStringList names{"objectPanelTexture", "objectRandomUse", "objectRandomSeed", "objectPanelTumbl"};
        const QVariantList values{tex, true, 5, false};
        ProgressData progress;
        ASSERT_TRUE(e.Run(source, dest, nullptr, &data, true, &names, &values, &progress));
        // The top edge: tile q (q = 1 .. NX - 1) uses row P[q mod 11].
        const QModelIndex folderIndex = first.parent();
        const int M = data.textureLibrary.rowCount(folderIndex);
        const std::vector<int> rows = Zorpa::Effects::ChoosePatternRows(11, M, 5 + 7);
        const int F = 40, AW = 40, NX = (600 - F) / AW;
        const float SX = float(600 - F) / float(NX);
        std::set<int> seen;
        for (int j = 1; j < NX; ++j) {
            const int x = 20 + int(std::floor(j * SX + 0.5f));
            const QString name =
                data.textureLibrary.EntryName(data.textureLibrary.index(rows[size_t(j % 11)], 0, folderIndex));
            const QStringList parts = name.section('/', 1).chopped(4).split('_');
            ASSERT_EQ(parts.size(), 4) << name.toStdString();
            EXPECT_EQ(ColourAt(dest, x, 20), QColor(parts[1].toInt(), parts[2].toInt(), parts[3].toInt()))
                << "tile " << j << " " << name.toStdString();
            seen.insert(rows[size_t(j % 11)]);
        }
        EXPECT_EQ(int(seen.size()), std::min(M, 11));
    }

    // A reference that is not in the library fails.
    QImage missing(8, 8, QImage::Format_ARGB32);
    missing.fill(Qt::white);
    missing.setText("Url", "zipframe://nowhere/x.png");
    f00_Object e;
    const PixelPlane photo = MakePhoto(100, 100, kRgba, kChannelU8, 1);
    DataPyramid source(photo);
    PixelPlane dest;
    dest = source;
    const QStringList names{"objectPanelTexture", "objectRandomUse"};
    const QVariantList values{missing, true};
    EXPECT_FALSE(e.Run(source, dest, nullptr, &data, true, &names, &values, nullptr));
}

TEST(PatternFrame, RefusalsAndOddTextures)
{
    const PixelPlane photo = MakePhoto(200, 160, kRgba, kChannelU8, 2);
    f00_Object e;
    EXPECT_FALSE(RunWithLists(e, photo, {}, {}).ok) << "no texture";
    Result r = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelSize"}, {TopRedTexture(20, 20), 0.0});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo));
    // A texture so narrow that its scaled width rounds to 0, plain tiles.
    QImage thin(1, 400, QImage::Format_ARGB32);
    thin.fill(QColor(1, 2, 3));
    r = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelTumbl"}, {thin, false});
    EXPECT_TRUE(r.ok);
    // A file that cannot be loaded.
    r = RunWithLists(e, photo, {"objectPanelTexture"}, {TopRedTexture(20, 20, "osfile:///no/such/file.png")});
    EXPECT_FALSE(r.ok);
    // Counts and sizes beyond the page's ranges.
    r = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelSize", "objectRandomCount"},
                     {TopRedTexture(20, 20), -3.0, -5});
    EXPECT_TRUE(r.ok);
    r = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelSize", "objectImageScale"},
                     {TopRedTexture(20, 20), 9.0, true});
    EXPECT_TRUE(r.ok);
    // Same bytes on every run.
    const Result a = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelBright"}, {TopRedTexture(30, 20), 0.3});
    const Result b = RunWithLists(e, photo, {"objectPanelTexture", "objectPanelBright"}, {TopRedTexture(30, 20), 0.3});
    EXPECT_EQ(ReadPlane(a.plane), ReadPlane(b.plane));
    // CMYK photo.
    EXPECT_TRUE(
        RunWithLists(e, MakePhoto(120, 100, kCmyk, kChannelU16, 1), {"objectPanelTexture"}, {TopRedTexture(30, 20)})
            .ok);
}

TEST(PatternFrame, CornerTilesTurnTowardsTheirCorner)
{
    // Tumbled corners are turned 45 degrees beyond the side that follows
    // them clockwise (top-left 45, top-right 315, bottom-right 225,
    // bottom-left 135): the texture's red top points into the corner.
    const int W = 400, H = 300; // F = 30, corner cells centred 15 from the sides
    const PixelPlane photo = MakePhoto(W, H, kRgba, kChannelU8, 12);
    f00_Object e;
    const Result r = RunWithLists(e, photo, {"objectPanelTexture"}, {TopRedTexture(60, 60)});
    ASSERT_TRUE(r.ok);
    const QColor red(255, 0, 0), blue(0, 0, 255);
    struct Corner
    {
        int cx, cy, dx, dy; // centre and the direction into the corner
    };
    const Corner corners[] = {{15, 15, -1, -1}, {W - 15, 15, 1, -1}, {W - 15, H - 15, 1, 1}, {15, H - 15, -1, 1}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(testing::Message() << "corner at " << c.cx << "," << c.cy);
        EXPECT_EQ(ColourAt(r.plane, c.cx + 10 * c.dx, c.cy + 10 * c.dy), red);
        // Across the diagonal (perpendicular to the corner direction) the
        // tile shows its middle rows.
        EXPECT_EQ(ColourAt(r.plane, c.cx + 6 * c.dx, c.cy - 6 * c.dy), blue);
    }
    // Without the corner turn the corners stand upright: red at their top.
    const Result upright =
        RunWithLists(e, photo, {"objectPanelTexture", "objectCornerTumbl"}, {TopRedTexture(60, 60), false});
    ASSERT_TRUE(upright.ok);
    EXPECT_EQ(ColourAt(upright.plane, 15, 2), red);
    EXPECT_EQ(ColourAt(upright.plane, 15, 25), blue);
}

TEST(PatternFrame, TilesReachEveryDepthAndModel)
{
    // The tiles' 8-bit texture arrives scaled to the photo's sample type and
    // converted to its colour model.
    struct Case
    {
        uint32_t mask;
        int type;
    };
    const Case cases[] = {{kRgba, kChannelU16}, {kRgb, kChannelFloat}, {kCmyk, kChannelU8}, {kGray, kChannelU16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " type " << c.type);
        const PixelPlane photo = MakePhoto(400, 300, c.mask, c.type, 13);
        f00_Object e;
        const Result r = RunWithLists(e, photo, {"objectPanelTexture"}, {TopRedTexture(60, 40)});
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.plane.GetChannelMask(), photo.GetChannelMask());
        // The red outer row of the top edge, as the colour engine gives red.
        const PixelFormat f = r.plane.GetPixelFormat(kPlaneChannelsMask);
        std::vector<uint8_t> got(size_t(f.PixelSize())), want(got.size());
        getPlaneData(r.plane, IntRect(200, 0, 201, 1), got.data(), 0, f);
        ColorExchange::FromQColor(QColor(255, 0, 0))
            .ToPixel(f, r.plane.Profile(), want.data(), Zorpa::CMM::TransformOptions());
        if (c.type == kChannelFloat) {
            for (size_t k = 0; k < got.size() / 4; ++k) {
                float g, w;
                std::memcpy(&g, &got[k * 4], 4);
                std::memcpy(&w, &want[k * 4], 4);
                EXPECT_NEAR(g, w, 1.f / 255.f) << k;
            }
        } else if (c.type == kChannelU16) {
            for (size_t k = 0; k < got.size() / 2; ++k) {
                uint16_t g, w;
                std::memcpy(&g, &got[k * 2], 2);
                std::memcpy(&w, &want[k * 2], 2);
                EXPECT_NEAR(g, w, 257) << k;
            }
        } else {
            for (size_t k = 0; k < got.size(); ++k)
                EXPECT_NEAR(got[k], want[k], 1) << k;
        }
    }
}
