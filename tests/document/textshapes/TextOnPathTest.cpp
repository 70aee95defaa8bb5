// Text on a path: glyphs shaped once and placed along the guide polyline at
// the arc lengths their line positions give, turned to the tangent, with
// alignment, spacing, wrapping on closed paths, reversal and mirroring, the
// overflow flag, the cache's sync rules, the layer's moves and transforms,
// and rendering through the shape rasteriser.
#include "document/textshapes/TextOnPathLayer.h"

#include "TextShapesTestUtil.h"

#include "core/JobsPool.h"
#include "document/DocumentPaths.h"
#include "document/LayerCombinerPool.h"
#include "document/SvgPathData.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/TextOnPathCache.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::PixelPlane;
using DataStorage::VPath;
using DataStorage::VPaths;
using Cache = Private::sTextOnPathLayerCache;

namespace {

using Holder = TextOnPathLayer::sDataHolder;

DocPath::ptr_t GuidePath(const QString& d)
{
    DocPath::ptr_t path(new DocPath);
    path->DataForWrite().Detach();
    DocPath::sDataHolder& h = *path->DataForWrite();
    h.paths = VPaths::ptr_t(new VPaths(QStringLiteral("guide")));
    VPath::ptr_t p(new VPath);
    QString error;
    EXPECT_TRUE(ParseSvgPathData(d, *p, &error)) << error.toStdString();
    h.paths->Paths().push_back(p);
    return path;
}

struct Fixture
{
    BlendPool pool;
    TextOnPathLayer::ptr_t layer{new TextOnPathLayer};

    explicit Fixture(const QString& text, const QString& path = QStringLiteral("M 20 100 L 620 100"))
    {
        TextOnPathLayer::DataPtr data(new Holder);
        data->text = text;
        data->fontFamily = QStringLiteral("Noto Sans");
        data->fontSize = 24;
        data->plane = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
        layer->SetData(data);
        if (!path.isEmpty())
            layer->DataForWrite()->SetPath(GuidePath(path), pool);
    }
    Holder& H() { return *layer->DataForWrite(); }
    Cache& C() { return UpdateTextOnPathCache(*layer->Data(), pool); }
    // Sync after a change of the named parts, as the panels and readers do.
    void Sync(int mask) { layer->Data()->SyncCache(mask, pool); }
};

// The glyphs of a straight line of the same text laid out by the toolkit:
// the horizontal centre of each visible glyph's outline.
std::vector<double> LineCentres(const QString& text, int points)
{
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(2835);
    device.setDotsPerMeterY(2835);
    QFont f(QStringLiteral("Noto Sans"));
    f.setPointSize(points);
    QTextLayout layout(text, QFont(f, &device), &device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(16000);
    layout.endLayout();
    std::vector<double> centres;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        for (int k = 0; k < run.glyphIndexes().size(); ++k) {
            const QRectF b = font.pathForGlyph(run.glyphIndexes()[k]).boundingRect();
            if (!b.isEmpty())
                centres.push_back(run.positions()[k].x() + (b.left() + b.right()) / 2);
        }
    }
    return centres;
}

class TextOnPathTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TextShapesTest::LoadCorpusFonts(); }
};

} // namespace

// Along a left-to-right line with flags 0 and no spacing the glyphs stand as
// in the straight line, moved onto the path.
TEST_F(TextOnPathTest, StraightPathKeepsTheLinesPositions)
{
    Fixture f(QStringLiteral("Along the line"));
    Cache& c = f.C();
    const std::vector<double> want = LineCentres(QStringLiteral("Along the line"), 24);
    ASSERT_EQ(c.placed.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(c.placed[i].point.x(), 20 + want[i], 0.01) << i;
        EXPECT_NEAR(c.placed[i].point.y(), 100, 0.01);
    }
    EXPECT_FALSE(c.overflow);
    EXPECT_NEAR(f.layer->Data()->PathLength(f.pool), 600, 1e-9);
}

// Glyph origins lie on the path at the arc lengths of their line positions
// (within 0.01 pixels) and the glyphs turn to the tangent there.
TEST_F(TextOnPathTest, GlyphsStandOnAnArcAtTheirArcLengths)
{
    const double R = 200, cx = 320, cy = 320;
    // A half circle from the left, over the top, to the right.
    Fixture f(QStringLiteral("Round we go"), QStringLiteral("M 120 320 A 200 200 0 0 1 520 320"));
    Cache& c = f.C();
    const std::vector<double> want = LineCentres(QStringLiteral("Round we go"), 24);
    ASSERT_EQ(c.placed.size(), want.size());
    // The flattened polyline lies inside the circle by at most its chord
    // error; the positions are on the polyline.
    const double start = std::atan2(0.0, -R);
    for (size_t i = 0; i < want.size(); ++i) {
        const QPointF p = c.placed[i].point;
        const double r = std::hypot(p.x() - cx, p.y() - cy);
        EXPECT_NEAR(r, R, 0.5) << i;
        // Arc length from the start to the point along the circle.
        double a = std::atan2(p.y() - cy, p.x() - cx);
        double swept = a - start;
        while (swept < 0)
            swept += 2 * M_PI;
        const double s = R * swept;
        EXPECT_NEAR(s, want[i], 0.6) << i;
        // Turned to the tangent: the direction is perpendicular to the radius.
        const QPointF d = c.placed[i].direction;
        EXPECT_NEAR(d.x() * (p.x() - cx) + d.y() * (p.y() - cy), 0.0, 0.05 * R) << i;
    }
    // The arc lengths, exactly, on the polyline itself.
    double acc = 0;
    size_t k = 0;
    for (size_t seg = 1; seg < c.points.size() && k < want.size(); ++seg) {
        const QLineF l(c.points[seg - 1], c.points[seg]);
        while (k < want.size() && want[k] <= acc + l.length()) {
            const QPointF expect = l.pointAt((want[k] - acc) / l.length());
            EXPECT_NEAR(c.placed[k].point.x(), expect.x(), 0.01) << k;
            EXPECT_NEAR(c.placed[k].point.y(), expect.y(), 0.01) << k;
            ++k;
        }
        acc += l.length();
    }
    EXPECT_EQ(k, want.size());
}

TEST_F(TextOnPathTest, TextLongerThanThePathStopsAtTheFirstGlyphThatDoesNotFit)
{
    Fixture f(QStringLiteral("This text is far too long for the path"), QStringLiteral("M 0 50 L 150 50"));
    Cache& c = f.C();
    EXPECT_TRUE(c.overflow);
    EXPECT_TRUE(f.layer->Data()->TextOverflows(f.pool));
    ASSERT_FALSE(c.placed.empty());
    // Every placed glyph's right edge lies within the usable length.
    for (const Cache::PlacedGlyph& g : c.placed)
        EXPECT_LE(g.bounds.right(), 150 + 1e-6);
    const std::vector<double> want = LineCentres(QStringLiteral("This text is far too long for the path"), 24);
    EXPECT_LT(c.placed.size(), want.size());
}

TEST_F(TextOnPathTest, ClosedPathsWrapPastTheirFirstPoint)
{
    // A square of side 200: length 800; usable 0.75 .. 0.25 wraps.
    Fixture f(QStringLiteral("Wrap"), QStringLiteral("M 100 100 H 300 V 300 H 100 Z"));
    f.H().startFraction = 0.75;
    f.H().endFraction = 0.25;
    f.Sync(TextOnPathLayer::kSyncPlacement);
    Cache& c = f.C();
    ASSERT_FALSE(c.placed.empty());
    // Three quarters along: on the left side, going up from (100, 300).
    const std::vector<double> want = LineCentres(QStringLiteral("Wrap"), 24);
    EXPECT_NEAR(c.placed[0].point.x(), 100, 1e-6);
    EXPECT_NEAR(c.placed[0].point.y(), 300 - want[0], 0.01);
    EXPECT_NEAR(c.placed[0].direction.y(), -1, 1e-9);
}

TEST_F(TextOnPathTest, AlignmentSpacingAndTrailingBlanks)
{
    const QString text = QStringLiteral("Ab");
    const std::vector<double> natural = LineCentres(text, 24);
    Fixture f(text);
    const Cache& c0 = f.C();
    ASSERT_EQ(c0.placed.size(), 2u);
    const double first = c0.placed[0].point.x();

    // Letter spacing below minus the space advance counts as minus it.
    f.H().letterSpacing = -1000;
    f.Sync(TextOnPathLayer::kSyncPlacement);
    const Cache& c1 = f.C();
    EXPECT_NEAR(c1.placed[1].point.x() - c1.placed[0].point.x(), natural[1] - natural[0] - c1.spaceAdvance, 1e-6);

    // Justify with one glyph stands at the start and ignores the spacing.
    Fixture one(QStringLiteral("A"));
    one.H().alignment = 3;
    one.H().letterSpacing = 30;
    one.Sync(TextOnPathLayer::kSyncPlacement);
    EXPECT_NEAR(one.C().placed[0].point.x(), 20 + LineCentres(QStringLiteral("A"), 24)[0], 1e-6);

    // Trailing blanks do not count for centring: "Ab   " centres as "Ab".
    Fixture centred(text);
    Fixture blanks(text + QStringLiteral("   "));
    for (Fixture* x : {&centred, &blanks}) {
        x->H().alignment = 1;
        x->Sync(TextOnPathLayer::kSyncPlacement);
    }
    EXPECT_NEAR(centred.C().placed[0].point.x(), blanks.C().placed[0].point.x(), 1e-6);
    EXPECT_GT(centred.C().placed[0].point.x(), first + 200);
    // End alignment puts the last glyph's right part at the end.
    blanks.H().alignment = 2;
    blanks.Sync(TextOnPathLayer::kSyncPlacement);
    EXPECT_GT(blanks.C().placed[1].point.x(), 560);
}

TEST_F(TextOnPathTest, ReversalAndMirroring)
{
    const QString text = QStringLiteral("Rev");
    Fixture f(text);
    const Cache& plain = f.C();
    const QRectF upright = plain.placed[0].bounds;
    f.H().pathFlags = 4;
    f.Sync(TextOnPathLayer::kSyncPathFlags);
    const Cache& rev = f.C();
    ASSERT_EQ(rev.placed.size(), 3u);
    // The first glyph at the right end, the rest following leftwards, each
    // upright (above the path).
    EXPECT_GT(rev.placed[0].point.x(), rev.placed[2].point.x());
    EXPECT_GT(rev.placed[0].point.x(), 560);
    const QRectF b = rev.placed[0].bounds;
    EXPECT_NEAR(b.height(), upright.height(), 1e-6);
    EXPECT_LT(b.bottom(), 100 + 1);
    // All three bits: along the reversed path, standing on the other side.
    f.H().pathFlags = 7;
    f.Sync(TextOnPathLayer::kSyncPathFlags);
    const Cache& other = f.C();
    EXPECT_GT(other.placed[0].bounds.top(), 100 - 1);
    // Syncing the same path twice changes nothing; the reversal is applied
    // once.
    const std::vector<QPointF> pts = other.points;
    const int placings = other.placings;
    f.Sync(TextOnPathLayer::kSyncPath);
    f.Sync(TextOnPathLayer::kSyncPath);
    EXPECT_EQ(f.C().points, pts);
    EXPECT_EQ(f.C().placings, placings);
}

TEST_F(TextOnPathTest, ShapingOnlyWhenFontTextOrResolutionChange)
{
    Fixture f(QStringLiteral("Cache"));
    Cache& c = f.C();
    const int shapings = c.shapings, placings = c.placings;
    f.H().offset = 10;
    f.Sync(TextOnPathLayer::kSyncPlacement);
    f.C();
    EXPECT_EQ(c.shapings, shapings);
    EXPECT_EQ(c.placings, placings + 1);
    f.H().fill.color = DataStorage::ColorExchange::FromQColor(QColor(255, 0, 0));
    f.layer->Data()->renderDirty = false;
    f.Sync(TextOnPathLayer::kSyncFillStroke);
    f.C();
    EXPECT_EQ(c.shapings, shapings);
    EXPECT_EQ(c.placings, placings + 1);
    EXPECT_TRUE(f.layer->Data()->renderDirty);
    f.H().fontSize = 30;
    f.Sync(TextOnPathLayer::kSyncFont);
    f.C();
    EXPECT_EQ(c.shapings, shapings + 1);
}

// Mend: a font size of 0, an empty text, a path of zero length or
// fractions that leave nothing usable give no glyphs and an empty plane.
TEST_F(TextOnPathTest, NothingToPlaceGivesNoGlyphs)
{
    struct Variant
    {
        const char* name;
        QString text, path;
        int size;
        double from, to;
    };
    const Variant cases[] = {
        {"size 0", "Text", "M 0 0 L 300 0", 0, 0, 1},
        {"empty", "", "M 0 0 L 300 0", 24, 0, 1},
        {"zero length", "Text", "M 40 40 L 40 40", 24, 0, 1},
        {"no usable part", "Text", "M 0 0 L 300 0", 24, 0.5, 0.5},
        {"fractions not a number", "Text", "M 0 0 L 300 0", 24, qQNaN(), 1},
        {"huge fractions", "Text", "M 0 0 L 300 0", 24, 1e300, 0.5},
    };
    for (const Variant& v : cases) {
        Fixture f(v.text, v.path);
        f.H().fontSize = v.size;
        f.H().startFraction = v.from;
        f.H().endFraction = v.to;
        f.Sync(TextOnPathLayer::kSyncAll);
        const Cache& c = f.C();
        EXPECT_TRUE(c.placed.empty()) << v.name;
        f.H().Layout(*f.layer, QSize(400, 400), f.pool, nullptr);
        EXPECT_EQ(f.layer->Data()->plane.Width() * f.layer->Data()->plane.Height(), 0) << v.name;
        EXPECT_FALSE(f.layer->Placement(&f.pool).width > 0) << v.name;
    }
}

TEST_F(TextOnPathTest, LayoutRendersAndPlacesTheLayerAtTheGlyphs)
{
    Fixture f(QStringLiteral("Render"));
    f.H().stroke.mode = 1;
    f.H().stroke.width = 2;
    f.H().stroke.joinStyle = 0x80;
    f.Sync(TextOnPathLayer::kSyncFillStroke);
    f.H().Layout(*f.layer, QSize(700, 200), f.pool, nullptr);
    const Cache& c = f.C();
    EXPECT_EQ(f.layer->Position(), QPointF(c.originX - 1, c.originY - 1));
    const XFormUtils::Transform t = f.layer->Placement(&f.pool);
    EXPECT_EQ(QRectF(t.originX, t.originY, t.width, t.height), QRectF(c.originX, c.originY, c.x1, c.y1));
    EXPECT_TRUE(XFormUtils::IsNeutral(t));
    // Ink where the glyphs are.
    const QImage img = TextShapesTest::PlaneImage(f.layer->Data()->plane);
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ink += qAlpha(img.pixel(x, y)) > 200;
    EXPECT_GT(ink, 200);
    EXPECT_FALSE(f.layer->Data()->renderDirty);

    // A move puts the layer where a fresh layout would, without rendering.
    const PixelPlane before = f.layer->Data()->plane;
    f.layer->Translate(15, -5);
    f.layer->Data()->SyncCache(TextOnPathLayer::kSyncAll, f.pool);
    const Cache& moved = f.C();
    EXPECT_NEAR(f.layer->Position().x(), moved.originX - 1, 1e-6);
    EXPECT_NEAR(f.layer->Position().y(), moved.originY - 1, 1e-6);
    EXPECT_EQ(f.layer->Data()->plane.GetChannel(13), before.GetChannel(13));
}

TEST_F(TextOnPathTest, VerticalScaleResizesTheFontOnlyOnRequest)
{
    for (bool resize : {false, true}) {
        Fixture f(QStringLiteral("Scale"));
        f.H().Layout(*f.layer, QSize(700, 200), f.pool, nullptr);
        TextOnPathLayer::ptr_t source(static_cast<TextOnPathLayer*>(f.layer->Clone()));
        if (resize)
            *f.pool.GetBuffer<int>(QStringLiteral("ResizeFont"), 1, true) = 1;
        XFormUtils::Transform r = f.layer->Placement(&f.pool);
        r.scaleY = 2;
        XFormUtils::TransformSetRect(r, r.originX, r.originY, r.width, r.height);
        f.layer->Transform(*source, r, QSize(700, 200), f.pool, 0, nullptr);
        EXPECT_EQ(f.layer->Data()->fontSize, resize ? 48 : 24);
        EXPECT_EQ(source->Data()->fontSize, 24);
    }
    // A scale that rounds the size to 0 gives size 1.
    Fixture f(QStringLiteral("Tiny"));
    *f.pool.GetBuffer<int>(QStringLiteral("ResizeFont"), 1, true) = 1;
    f.H().fontSize = 2;
    TextOnPathLayer::ptr_t source(static_cast<TextOnPathLayer*>(f.layer->Clone()));
    XFormUtils::Transform r = f.layer->Placement(&f.pool);
    r.scaleY = 0.1;
    XFormUtils::TransformSetRect(r, r.originX, r.originY, std::max(r.width, 1.0), std::max(r.height, 1.0));
    f.layer->Transform(*source, r, QSize(700, 200), f.pool, 0, nullptr);
    EXPECT_EQ(f.layer->Data()->fontSize, 1);
}

// Font lookup: a family that is installed answers itself (letter case
// ignored); the common document families map to their metric-compatible
// substitutes (fonts-liberation2); an unknown family falls back to an
// installed one. The layer keeps the family it asked for.
TEST_F(TextOnPathTest, MissingFamiliesFallBackAndTheLayerKeepsItsOwn)
{
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("noto sans")), QStringLiteral("Noto Sans"));
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(ResolveFontFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    const QString fallback = ResolveFontFamily(QStringLiteral("No Such Family 38"));
    EXPECT_FALSE(fallback.isEmpty());
    EXPECT_TRUE(QFontDatabase().families().contains(fallback));
    Fixture f(QStringLiteral("Fallback"));
    f.H().fontFamily = QStringLiteral("No Such Family 38");
    f.Sync(TextOnPathLayer::kSyncFont);
    EXPECT_FALSE(f.C().placed.empty());
    EXPECT_EQ(f.layer->Data()->fontFamily, QStringLiteral("No Such Family 38"));
}

// Thousands of glyphs crowded onto a zigzag guide a few tiles wide: the
// layer's plane holds what filling all the placed outlines at once paints
// (Qt's rasteriser on one image), whether its tiles are painted side by side
// or one after another.
TEST_F(TextOnPathTest, CrowdedGlyphsPaintAsTheirWholeOutline)
{
    QString guide = QStringLiteral("M 10 100");
    for (int k = 1; k <= 1500; ++k)
        guide += QStringLiteral(" L %1 %2").arg(10 + 0.1 * k).arg(k % 2 ? 160 : 100);
    QString text;
    for (int k = 0; k < 2000; ++k)
        text += QChar(u'a' + k % 26);
    for (const bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "one tile after another" : "tiles side by side");
        Fixture f(text, guide);
        {
            std::unique_ptr<JobsPool::SerialScope> scope(serial ? new JobsPool::SerialScope : nullptr);
            f.H().Layout(*f.layer, QSize(700, 300), f.pool, nullptr);
        }
        const Cache& c = f.C();
        ASSERT_GT(c.placed.size(), 1000u);
        const QImage plane = TextShapesTest::PlaneImage(f.layer->Data()->plane);
        // Dense: far more path elements than a few hundred per 64 x 64 cell.
        ASSERT_GT(c.combined.elementCount(), 256 * ((plane.width() + 63) / 64) * ((plane.height() + 63) / 64));

        QImage whole(plane.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(0);
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::Antialiasing, true);
            // (The plane starts at the whole pixel at or before the
            // outlines' top left.)
            p.translate(c.originX - std::floor(c.originX), c.originY - std::floor(c.originY));
            p.fillPath(c.combined, Qt::black);
        }
        int worst = 0, inked = 0;
        for (int y = 0; y < plane.height(); ++y)
            for (int x = 0; x < plane.width(); ++x) {
                const int a = qAlpha(plane.pixel(x, y));
                worst = std::max(worst, std::abs(a - qAlpha(whole.pixel(x, y))));
                inked += a > 0;
            }
        EXPECT_LE(worst, 1);
        EXPECT_GT(inked, plane.width() * plane.height() / 4);
    }
}
