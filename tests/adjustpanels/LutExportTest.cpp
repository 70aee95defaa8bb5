// The LUT editor's export helpers: the typed name's cleaning, and the Hald
// image of a table checked against ImageMagick's -hald-clut on a photo (our
// own application of the same table is the reference, within 2 levels),
// the identity layout and the clamping of nodes outside [0, 1].
#include "adjustpanels/lutedit/LutExport.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "document/adjustments/LUT3D.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa::Document;

namespace {

// A grading table of edge n: a gentle S curve per channel with some
// crosstalk, every output inside [0, 1].
cLUT_1D3_3D Grading(int n)
{
    cLUT_1D3_3D t;
    t.Set3DSize(n);
    t.has3D = true;
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b) {
                const float in[3] = {float(r) / float(n - 1), float(g) / float(n - 1), float(b) / float(n - 1)};
                float* v = &t.grid.nodes[((size_t(r) * size_t(n) + size_t(g)) * size_t(n) + size_t(b)) * 3];
                for (int c = 0; c < 3; ++c) {
                    const float x = 0.8f * in[c] + 0.1f * in[(c + 1) % 3] + 0.1f * in[(c + 2) % 3];
                    v[c] = x * x * (3.0f - 2.0f * x);
                }
            }
    return t;
}

} // namespace

TEST(LutExport, TypedNamesAreCleaned)
{
    struct Case
    {
        const char* typed;
        const char* cleaned;
    };
    for (const Case& c : {Case{"My:LUT?.cube", "MyLUT"}, Case{"Untitled.3dl", ""}, Case{"Untitled", "Untitled"},
                          Case{".cube", ""}, Case{"a/b\\c<d>e|f!g%h@i*j.3DL", "abcdefghij"},
                          Case{"film.look.cube", "film.look"}, Case{"keep.png", "keep.png"}})
        EXPECT_EQ(CleanLutFileName(QString::fromLatin1(c.typed)), QString::fromLatin1(c.cleaned)) << c.typed;
}

TEST(LutExport, HaldLayoutIdentityAndClamping)
{
    // No 3D part: the identity of level 2 (N = 4) in 8 x 8 pixels.
    cLUT_1D3_3D none;
    const QImage id = HaldImage(none, 2);
    ASSERT_EQ(id.size(), QSize(8, 8));
    const int levels[4] = {0, 85, 170, 255};
    for (int k = 0; k < 64; ++k) {
        const QRgb p = id.pixel(k % 8, k / 8);
        EXPECT_EQ(qRed(p), levels[k % 4]);
        EXPECT_EQ(qGreen(p), levels[(k / 4) % 4]);
        EXPECT_EQ(qBlue(p), levels[k / 16]);
    }
    // Level 8 with 64 nodes is 512 x 512; a cube that is not the square of
    // the level gives nothing.
    cLUT_1D3_3D big = Grading(64);
    EXPECT_EQ(HaldImage(big, 8).size(), QSize(512, 512));
    EXPECT_TRUE(HaldImage(Grading(33), 8).isNull());
    EXPECT_TRUE(HaldImage(big, 0).isNull());
    // Nodes outside [0, 1] are clamped, never wrapped to their low bits.
    cLUT_1D3_3D wild = Grading(4);
    wild.grid.nodes[0] = -0.3f;                       // node (0,0,0) red
    wild.grid.nodes[(3 * 16 + 3 * 4 + 3) * 3] = 1.4f; // node (3,3,3) red
    const QImage w = HaldImage(wild, 2);
    EXPECT_EQ(qRed(w.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(w.pixel(7, 7)), 255);
}

TEST(LutExport, HaldImageAppliedByImageMagickMatchesOurApplication)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "ImageMagick (imagemagick-6.q16) is missing";
    const QString photoPath = ZorpaTest::CorpusDir() + "/pillow/images/hopper.jpg";
    QImage photo(photoPath);
    ASSERT_FALSE(photo.isNull()) << "missing corpus file " << photoPath.toStdString();
    photo = photo.convertToFormat(QImage::Format_RGB32).scaled(64, 64);
    QTemporaryDir dir;
    const QString in = dir.filePath("photo.png"), hald = dir.filePath("hald.png"), out = dir.filePath("out.png");
    ASSERT_TRUE(photo.save(in));
    const cLUT_1D3_3D table = Grading(16);
    ASSERT_TRUE(HaldImage(table, 4).save(hald));
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(convert, {in, hald, "-hald-clut", out});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    const QImage applied = QImage(out).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(applied.size(), photo.size());
    int worst = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb p = photo.pixel(x, y);
            float v[3] = {qRed(p) / 255.0f, qGreen(p) / 255.0f, qBlue(p) / 255.0f};
            table.Apply(v, v, true);
            const QRgb q = applied.pixel(x, y);
            const int got[3] = {qRed(q), qGreen(q), qBlue(q)};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(got[c] - int(std::lround(v[c] * 255.0f))));
        }
    EXPECT_LE(worst, 2);
}
