// The image holder: address schemes, reduction of large pictures, the shared
// cache that reads a changed file again, clearing; and the list delegate's
// size hints.
#include "gui/ImageWidgets.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Zorpa::GUI;

namespace {

// Tallies calls to the replaced loader functions, so a test can tell a fresh read from a cached
// one. side holds the last edge length asked of the thumbnail function.
struct Counts
{
    int full = 0;
    int thumbnail = 0;
    int side = 0;
};

// The loader and the cache are static, shared by all ZorpaImage widgets, so the fixture swaps the
// loader per test and puts it back afterwards.
class ZorpaImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // An entry left by an earlier test could answer a load without calling the loader and
        // throw the counts off.
        ZorpaImage::ClearCache();
        counts = Counts();
        // Must be copied before the replacements below. They capture this, so they may not stay
        // installed once the fixture is gone.
        saved = ZorpaImage::loader;
        ZorpaImage::loader.full = [this](const QString& p, QImage& img) {
            ++counts.full;
            return img.load(p);
        };
        ZorpaImage::loader.thumbnail = [this](const QString& p, QImage& img, int side) {
            ++counts.thumbnail;
            counts.side = side;
            QImage whole;
            if (!whole.load(p))
                return false;
            // The result fits inside a square of the given side: 2000 x 2000 with side 512 becomes
            // 512 x 512.
            img = whole.scaled(side, side, Qt::KeepAspectRatio);
            return true;
        };
    }
    void TearDown() override { ZorpaImage::loader = saved; }
    // Writes a one-colour PNG and returns its path. Reusing a name overwrites the file, which the
    // cache test relies on.
    QString Picture(const QString& name, int w, int h, QColor c)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        const QString p = dir.filePath(name);
        img.save(p, "PNG");
        return p;
    }
    QTemporaryDir dir;
    Counts counts;
    ZorpaImage::Loader saved;
};

TEST_F(ZorpaImageTest, OtherSchemesChangeNothing)
{
    ZorpaImage w;
    const QString before = w.url;
    EXPECT_FALSE(w.LoadImage("http://example.invalid/a.png"));
    EXPECT_EQ(w.url, before);
    EXPECT_EQ(counts.full, 0);
}

TEST_F(ZorpaImageTest, LargePicturesAreReducedSmallOnesKept)
{
    ZorpaImage w;
    const QString big = Picture("big.png", 2000, 2000, Qt::red);
    ASSERT_TRUE(w.LoadImage(big));
    EXPECT_EQ(counts.thumbnail, 1);
    EXPECT_EQ(counts.side, 512);
    EXPECT_EQ(w.image.size(), QSize(512, 512));
    ZorpaImage::loader.thumbnail = nullptr; // the reader cannot reduce: the whole picture is scaled
    // Without this the reduced picture from the first load could be served again and the fallback
    // would go untested.
    ZorpaImage::ClearCache();
    // Reports failure, so the 512 x 512 result has to come from the full loader and a later
    // scaling.
    ZorpaImage::loader.thumbnail = [](const QString&, QImage&, int) { return false; };
    ASSERT_TRUE(w.LoadImage(big));
    EXPECT_EQ(w.image.size(), QSize(512, 512));
    const QString mid = Picture("mid.png", 700, 700, Qt::blue);
    ASSERT_TRUE(w.LoadImage("osfile://" + mid));
    EXPECT_EQ(w.image.size(), QSize(700, 700));
    EXPECT_EQ(w.url, "osfile://" + mid);
    EXPECT_EQ(w.image.text("Url"), w.url);
}

TEST_F(ZorpaImageTest, CacheServesUnchangedFilesAndRereadsChangedOnes)
{
    ZorpaImage w;
    const QString p = Picture("pic.png", 40, 30, Qt::green);
    ASSERT_TRUE(w.LoadImage(p));
    ASSERT_TRUE(w.LoadImage(p));
    // Two loads, one read: the second came from the cache.
    EXPECT_EQ(counts.full, 1);
    EXPECT_EQ(ZorpaImage::CacheCount(), 1);
    // Rewritten with another size: read again, not served from the cache.
    Picture("pic.png", 50, 30, Qt::green);
    ASSERT_TRUE(w.LoadImage(p));
    EXPECT_EQ(counts.full, 2);
    EXPECT_EQ(w.image.size(), QSize(50, 30));
}

TEST_F(ZorpaImageTest, UnreadableFileShowsTheNotFoundPicture)
{
    ZorpaImage w;
    const QString p = dir.filePath("broken.png");
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    EXPECT_FALSE(w.LoadImage(p));
    EXPECT_FALSE(w.image.isNull());
    EXPECT_EQ(w.path, p);
    EXPECT_EQ(ZorpaImage::CacheCount(), 0);
}

// The default loader reads real pictures and refuses a pipe nobody writes
// to, or a device, at once (the list of pictures never waits on them).
TEST_F(ZorpaImageTest, TheDefaultLoaderNeverWaitsOnAPipe)
{
    ZorpaImage::loader = saved;
    const QString pipe = dir.filePath("pipe.png");
    // A plain open of a pipe for reading blocks until a writer appears, so a regression here shows
    // up as a hang. /dev/zero, in contrast, opens but never ends.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& p : {pipe, QStringLiteral("/dev/zero")}) {
        ZorpaImage w;
        EXPECT_FALSE(w.LoadImage(p)) << p.toStdString();
        EXPECT_EQ(ZorpaImage::CacheCount(), 0);
        QSize size;
        // An unset function counts as a refusal; testing it first avoids calling an empty one.
        EXPECT_FALSE(saved.imageSize && saved.imageSize(p, size)) << p.toStdString();
        QImage thumb;
        EXPECT_FALSE(saved.thumbnail && saved.thumbnail(p, thumb, 64)) << p.toStdString();
    }
    // The counter-check: a loader that refused everything would pass the loop above.
    ZorpaImage w;
    EXPECT_TRUE(w.LoadImage(Picture("real.png", 20, 10, Qt::blue)));
    EXPECT_EQ(w.image.size(), QSize(20, 10));
}

TEST_F(ZorpaImageTest, ClearingTheDefaultAsksNothing)
{
    ZorpaImage w;
    ASSERT_FALSE(w.defaultImage.isNull());
    w.resize(100, 100);
    // A modal box would hold this call until answered, and nothing here answers one.
    QTest::mouseClick(&w, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 50)); // no box: the default stays
    EXPECT_EQ(w.image, w.defaultImage);
}

TEST(ListViewDelegateTest, SizeHintsFollowTheDecorationPosition)
{
    ListViewDelegate d;
    QStandardItemModel model;
    model.appendRow(new QStandardItem("caption"));
    auto* sized = new QStandardItem("sized");
    sized->setData(QSize(33, 44), Qt::SizeHintRole);
    model.appendRow(sized);
    QStyleOptionViewItem option;
    option.decorationSize = QSize(64, 48);
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.fontMetrics = QFontMetrics(QFont());
    // The picture sits above its caption, so the width is the decoration's 64 and the height is 48
    // plus one caption line.
    EXPECT_EQ(d.sizeHint(option, model.index(0, 0)),
              QSize(64, 48 + ListViewDelegate::CaptionHeight(option.fontMetrics)));
    // A size stored in the item wins over the computed one.
    EXPECT_EQ(d.sizeHint(option, model.index(1, 0)), QSize(33, 44));
}

// A caption line holds a whole line of the font and the ink of its lowest
// glyphs, the underscore among them, with a row to spare for antialiasing.
TEST(ListViewDelegateTest, CaptionHeightHoldsTheLineAndTheUnderscore)
{
    for (const int pixels : {9, 12, 13, 17, 24}) {
        SCOPED_TRACE(pixels);
        QFont font;
        font.setPixelSize(pixels);
        const QFontMetrics fm(font);
        const int height = ListViewDelegate::CaptionHeight(fm);
        EXPECT_GE(height, fm.lineSpacing());
        for (const QString& glyph : {QStringLiteral("_"), QStringLiteral("g"), QStringLiteral("j")}) {
            SCOPED_TRACE(glyph.toStdString());
            // Rows below the line's top that the glyph's ink reaches.
            QImage image(4 * pixels, 4 * pixels, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            {
                // The inner block destroys the painter, which ends painting before the pixels are
                // read.
                QPainter p(&image);
                p.setFont(font);
                p.setPen(Qt::black);
                // drawText takes the baseline, so y = ascent puts the line's top at row 0. The
                // left margin and the fourfold image size leave room for ink outside the glyph's
                // box.
                p.drawText(QPoint(pixels, fm.ascent()), glyph);
            }
            int lowest = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0)
                        lowest = y;
            ASSERT_GE(lowest, 0) << "the glyph drew nothing";
            // Rows count from 0, so a caption 16 high holds rows 0 to 15 and ink at row 16 fails.
            EXPECT_LT(lowest, height) << "ink at row " << lowest << " of a caption " << height << " high";
        }
    }
}

} // namespace
