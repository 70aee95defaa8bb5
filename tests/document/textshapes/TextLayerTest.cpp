// Text layers: the holder's size, resolution and warp bounds, the layer's
// move, clone, validation and transform, the layout against the toolkit's
// own line layout, and rendering into the plane (sizes on the 64 grid,
// reported rectangles, tiles, warps).
#include "document/textshapes/TextLayer.h"

#include "TextShapesTestUtil.h"

#include "document/DocumentData.h"
#include "document/LayerCombinerPool.h"
#include "document/textshapes/TextLayerDocument.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::PixelPlane;
using DataStorage::RectList;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

using Holder = TextLayer::sDataHolder;

QFont TestFont(double points)
{
    QFont f(QStringLiteral("Noto Sans"));
    f.setPointSizeF(points);
    return f;
}

void SetText(Holder& h, const QString& text, double points = 24)
{
    h.document->setUndoRedoEnabled(false);
    h.document->setDefaultFont(TestFont(points));
    h.document->setPlainText(text);
    h.document->setUndoRedoEnabled(true);
}

// A document of exactly w x h pixels: its root frame has that size. Fixed
// lengths in rich text are scaled by the layout from the toolkit's default
// resolution to the holder's, so the width is measured once and corrected.
void SetFixedSize(Holder& h, double w, double hgt)
{
    SetText(h, QStringLiteral("x"), 10);
    QTextFrameFormat f = h.document->rootFrame()->frameFormat();
    f.setWidth(w);
    f.setHeight(hgt);
    h.document->rootFrame()->setFrameFormat(f);
    // Lengths are kept in 1/64 pixels, truncated: aim a little above.
    const double scale = 72.0 / qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    f.setWidth((w + 1.0 / 128) / scale);
    h.document->rootFrame()->setFrameFormat(f);
    ASSERT_NEAR(h.document->size().width(), w, 1e-6);
    ASSERT_NEAR(h.document->size().height(), hgt, 1e-6);
}

RectList Rects(std::initializer_list<RectI> list)
{
    RectList r;
    for (const RectI& x : list)
        r.Add(x);
    return r;
}

int64_t Area(const RectList& r) { return r.Area(); }

class TextLayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { TextShapesTest::LoadCorpusFonts(); }
};

} // namespace

TEST_F(TextLayerTest, TextSizeTakesTheBoxOnlyWhenBothSidesArePositive)
{
    Holder h;
    SetFixedSize(h, 90, 40);
    const struct
    {
        double w, hgt;
        QSizeF want;
    } cases[] = {
        {0, 120, {90, 40}}, {200, 0, {90, 40}}, {150, 60, {150, 60}}, {20000, 300, {16000, 300}}, {-5, -5, {90, 40}},
    };
    for (const auto& c : cases) {
        h.boxWidth = c.w;
        h.boxHeight = c.hgt;
        EXPECT_EQ(h.TextSize(), c.want) << c.w << " x " << c.hgt;
    }
    Holder empty;
    EXPECT_EQ(empty.TextSize(), QSizeF(0, 0));
}

TEST_F(TextLayerTest, ResolutionIsFixedAndChangesLayOutAgain)
{
    Holder h;
    EXPECT_DOUBLE_EQ(h.resolutionX, 72);
    EXPECT_DOUBLE_EQ(h.resolutionY, 72);
    SetText(h, QStringLiteral("Resolution"), 24);
    const double at72 = h.document->size().width();
    h.SetResolution(300, 300);
    EXPECT_EQ(h.dpiImage.dotsPerMeterX(), 11811);
    const double tab = h.document->defaultTextOption().tabStopDistance();
    h.SetResolution(300, 300); // the same: nothing, not even the tab stop
    EXPECT_DOUBLE_EQ(h.document->defaultTextOption().tabStopDistance(), tab);
    h.SetResolution(150, 300);
    EXPECT_EQ(h.dpiImage.dotsPerMeterX(), 5906);
    EXPECT_EQ(h.dpiImage.dotsPerMeterY(), 11811);
    EXPECT_DOUBLE_EQ(h.document->defaultTextOption().tabStopDistance(), 3500.0 / 150);
    // Point sizes follow the vertical resolution.
    EXPECT_NEAR(h.document->size().width(), at72 * 300 / 72, at72 * 0.05);
    // Resolutions that cannot be a layout's are refused.
    for (double bad : {0.0, -72.0, qQNaN(), qInf()}) {
        h.SetResolution(bad, bad);
        EXPECT_DOUBLE_EQ(h.resolutionX, 150);
    }
}

TEST_F(TextLayerTest, InactiveWarpsClearStaleBoundsOnce)
{
    Holder h;
    SetFixedSize(h, 200, 100);
    h.warp.style = 1;
    h.warp.bend = 50;
    EXPECT_TRUE(h.UpdateWarpBounds());
    EXPECT_LT(h.warpY1, 0); // the arc rises above the box
    EXPECT_EQ(h.TextSize(), QSizeF(h.warpX2 - h.warpX1, h.warpY2 - h.warpY1));
    EXPECT_FALSE(h.UpdateWarpBounds());
    h.warp.style = 0; // style 0 with bend 50: not active
    EXPECT_TRUE(h.UpdateWarpBounds());
    EXPECT_FALSE(h.UpdateWarpBounds());
    EXPECT_EQ(h.TextSize(), QSizeF(200, 100));
    h.warp.style = 3;
    h.warp.bend = 0; // no amount at all: not active either
    EXPECT_FALSE(h.HasWarp());
    EXPECT_FALSE(h.UpdateWarpBounds());
}

TEST_F(TextLayerTest, TranslateMovesHolderAndLayerAndCloneDetaches)
{
    TextLayer::ptr_t layer(new TextLayer);
    TextLayer::DataPtr data(new Holder);
    SetText(*data, QStringLiteral("Move"));
    data->positionX = 10;
    data->positionY = 20;
    layer->SetData(data);
    layer->SetPosition(10, 20);
    const uint32_t state = layer->State();
    layer->Translate(2.5, -1);
    EXPECT_EQ(layer->Position(), QPointF(12.5, 19));
    EXPECT_DOUBLE_EQ(layer->Data()->positionX, 12.5);
    EXPECT_DOUBLE_EQ(layer->Data()->positionY, 19);
    EXPECT_EQ(layer->State(), state);

    TextLayer::ptr_t copy(static_cast<TextLayer*>(layer->Clone()));
    EXPECT_EQ(copy->Data().get(), layer->Data().get());
    const Holder* before = layer->Data().get();
    copy->Translate(1, 1);
    EXPECT_EQ(layer->Data().get(), before);
    EXPECT_DOUBLE_EQ(layer->Data()->positionX, 12.5);
    EXPECT_NE(copy->Data().get(), before);
    EXPECT_EQ(copy->Data()->document->toPlainText(), QStringLiteral("Move"));
    EXPECT_EQ(copy->LayerType(), 3);
    uint32_t flags = 0;
    copy->ContentFlags(flags);
    EXPECT_EQ(flags, 0x16u);
}

TEST_F(TextLayerTest, ValidateConvertsTheRenderedPlaneToTheDocument)
{
    DocumentData doc;
    doc.SetSize(QSize(300, 200));
    doc.SetColorFormat(DataStorage::kMaskRGB);
    doc.SetChannelType(-1);
    // A holder whose plane is still empty is converted in place.
    TextLayer::ptr_t layer(new TextLayer);
    layer->SetData(TextLayer::DataPtr(new Holder));
    TextLayer::ptr_t other(static_cast<TextLayer*>(layer->Clone()));
    const Holder* shared = layer->Data().get();
    layer->Validate(doc, 0);
    EXPECT_EQ(layer->Data().get(), shared);
    EXPECT_EQ(layer->Data()->pixels.GetChannelMask(DataStorage::kPlaneChannelsMask), DataStorage::kMaskRGB);
    // A rendered RGB plane becomes a 16-bit plane on a private holder.
    SetText(*layer->DataForWrite(), QStringLiteral("Depth"));
    layer->DataForWrite()->RenderAll();
    doc.SetChannelType(-2);
    layer->Validate(doc, 0);
    EXPECT_NE(layer->Data().get(), shared);
    EXPECT_EQ(layer->Data()->pixels.GetCommonType(), -2);
    EXPECT_EQ(other->Data()->pixels.GetCommonType(), -1);
}

// The layout of the holder is the toolkit's own: for the shipped font the
// lines break where a plain text layout of the same text, font and width
// breaks them, and the glyphs advance by the same amounts.
TEST_F(TextLayerTest, LayoutMatchesTheToolkitsLineLayout)
{
    const QString text = QStringLiteral("Photographers judge us by pictures that come out right, files that open "
                                        "everywhere, nothing lost, and speed.");
    Holder h;
    h.boxWidth = 260;
    h.boxHeight = 400;
    h.document->setTextWidth(h.boxWidth);
    SetText(h, text, 18);
    QTextLayout reference(text, QFont(TestFont(18), &h.dpiImage), &h.dpiImage);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    reference.setTextOption(option);
    reference.beginLayout();
    std::vector<int> starts;
    for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine()) {
        line.setLineWidth(h.boxWidth);
        starts.push_back(line.textStart());
    }
    reference.endLayout();
    const QTextLayout* ours = h.document->firstBlock().layout();
    ASSERT_EQ(ours->lineCount(), int(starts.size()));
    EXPECT_GT(starts.size(), 2u);
    for (int i = 0; i < ours->lineCount(); ++i) {
        EXPECT_EQ(ours->lineAt(i).textStart(), starts[size_t(i)]);
        EXPECT_NEAR(ours->lineAt(i).naturalTextWidth(), reference.lineAt(i).naturalTextWidth(), 1e-6);
    }
    // 18 points at 72 dots per inch are 18 pixels: the font's advance of an
    // "M" agrees with the font's own metrics at that pixel size.
    QFont px(QStringLiteral("Noto Sans"));
    px.setPixelSize(18);
    QTextLayout m(QStringLiteral("M"), QFont(TestFont(18), &h.dpiImage), &h.dpiImage);
    m.beginLayout();
    QTextLine l = m.createLine();
    m.endLayout();
    EXPECT_NEAR(l.naturalTextWidth(), QFontMetricsF(px).horizontalAdvance(QLatin1Char('M')), 0.05);
}

TEST_F(TextLayerTest, EmptyDocumentClearsTheWholePlane)
{
    Holder h;
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(128, 64));
    const uint8_t opaque[4] = {10, 20, 30, 255};
    h.pixels.FillRect(h.pixels.Bounds(), opaque, DataStorage::PixelFormat::Bgra8());
    RectList changed;
    h.RenderAll(&changed);
    EXPECT_EQ(changed.BoundingRect(), RectI(0, 0, 128, 64));
    const QImage img = TextShapesTest::PlaneImage(h.pixels);
    EXPECT_EQ(TextShapesTest::AlphaAt(img, 0, 0), 0);
    EXPECT_EQ(TextShapesTest::AlphaAt(img, 127, 63), 0);
    EXPECT_EQ(qRed(img.pixel(5, 5)), 30); // colours keep their values
}

TEST_F(TextLayerTest, PlaneSizeFollowsTheSixtyFourGridAndKeepsUnderShrinking)
{
    Holder h;
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    SetFixedSize(h, 100, 30);
    h.positionX = 10.5;
    h.positionY = 20.25;
    RectList changed;
    h.RenderAll(&changed);
    EXPECT_EQ(h.pixels.Size(), QSize(128, 64));
    EXPECT_EQ(changed.BoundingRect(), RectI(0, 0, 100, 30));
    EXPECT_EQ(Area(changed), 100 * 30);

    SetFixedSize(h, 80, 30);
    h.RenderAll(&changed);
    EXPECT_EQ(h.pixels.Size(), QSize(128, 64));
    EXPECT_EQ(Area(changed), 128 * 64); // the repaint and the cleared rest
    const QImage img = TextShapesTest::PlaneImage(h.pixels);
    EXPECT_EQ(TextShapesTest::AlphaAt(img, 100, 10), 0);

    // 256 x 256 for 230 x 230 stays (area ratio below 1.6); 190 makes 192.
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(256, 256));
    SetFixedSize(h, 230, 230);
    h.RenderAll(&changed);
    EXPECT_EQ(h.pixels.Size(), QSize(256, 256));
    SetFixedSize(h, 190, 190);
    h.RenderAll(&changed);
    EXPECT_EQ(h.pixels.Size(), QSize(192, 192));
}

TEST_F(TextLayerTest, RenderedTextMatchesTheToolkitsPainting)
{
    Holder h;
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    SetText(h, QStringLiteral("Velmoria Text 123"), 30);
    h.RenderAll();
    // The same document painted by the toolkit onto a transparent image.
    QImage want(h.pixels.Width(), h.pixels.Height(), QImage::Format_ARGB32_Premultiplied);
    want.fill(0);
    want.setDotsPerMeterX(h.dpiImage.dotsPerMeterX());
    want.setDotsPerMeterY(h.dpiImage.dotsPerMeterY());
    {
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::black));
        h.document->documentLayout()->draw(&p, ctx);
    }
    const QImage got = TextShapesTest::PlaneImage(h.pixels);
    const QImage straight = want.convertToFormat(QImage::Format_ARGB32);
    int ink = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x) {
            EXPECT_LE(std::abs(qAlpha(got.pixel(x, y)) - qAlpha(straight.pixel(x, y))), 1) << x << "," << y;
            ink += qAlpha(got.pixel(x, y)) > 128;
        }
    EXPECT_GT(ink, 300);
}

TEST_F(TextLayerTest, WideTextIsPaintedInSeveralTiles)
{
    Holder h;
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    SetFixedSize(h, 3000, 40);
    RectList changed;
    h.RenderAll(&changed);
    EXPECT_EQ(h.pixels.Size(), QSize(3008, 64));
    EXPECT_EQ(Area(changed), 3000 * 40);
    // Text across the seam of the two tiles is painted as in one piece.
    Holder t;
    t.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    t.document->setTextWidth(2600);
    QString line;
    for (int i = 0; i < 40; ++i)
        line += QStringLiteral("Seam%1 ").arg(i);
    SetText(t, line, 30);
    t.RenderAll();
    ASSERT_GT(t.pixels.Width(), 2048);
    QImage want(t.pixels.Width(), t.pixels.Height(), QImage::Format_ARGB32_Premultiplied);
    want.fill(0);
    want.setDotsPerMeterX(t.dpiImage.dotsPerMeterX());
    want.setDotsPerMeterY(t.dpiImage.dotsPerMeterY());
    {
        QPainter p(&want);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QAbstractTextDocumentLayout::PaintContext ctx;
        t.document->documentLayout()->draw(&p, ctx);
    }
    const QImage got = TextShapesTest::PlaneImage(t.pixels);
    int worst = 0, ink = 0;
    for (int y = 0; y < got.height(); ++y)
        for (int x = 2000; x < 2100; ++x) {
            worst = std::max(worst, std::abs(qAlpha(got.pixel(x, y)) - qAlpha(want.pixel(x, y))));
            ink += qAlpha(got.pixel(x, y)) > 0;
        }
    EXPECT_LE(worst, 1);
    EXPECT_GT(ink, 100);
}

TEST_F(TextLayerTest, RequestedAreasRepaintOnlyTheirPart)
{
    Holder h;
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    SetText(h, QStringLiteral("Repaint only a part of me"), 30);
    h.RenderAll();
    const QImage whole = TextShapesTest::PlaneImage(h.pixels);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.cursorPosition = -1;
    RectList changed;
    h.Render(Rects({RectI(40, 10, 90, 30)}), ctx, &changed);
    // Inside the text's own rectangle only the request was repainted; the
    // rest of the plane beyond the text is reported as cleared.
    const QSizeF s = h.TextSize();
    RectList inText(changed);
    inText.Intersect(RectI(0, 0, int(std::ceil(s.width())), int(std::ceil(s.height()))));
    EXPECT_EQ(inText.BoundingRect(), RectI(40, 10, 90, 30));
    // The repaint gives what the whole render gave there.
    const QImage part = TextShapesTest::PlaneImage(h.pixels);
    for (int y = 10; y < 30; ++y)
        for (int x = 40; x < 90; ++x)
            EXPECT_LE(std::abs(qAlpha(part.pixel(x, y)) - qAlpha(whole.pixel(x, y))), 1);
}

TEST_F(TextLayerTest, WarpedTextStaysInsideTheWarpedOutline)
{
    Holder h;
    h.pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    SetText(h, QStringLiteral("ARC WARP"), 48);
    h.warp.style = 1;
    h.warp.bend = 60;
    ASSERT_TRUE(h.UpdateWarpBounds());
    RectList changed;
    h.RenderAll(&changed);
    const QSizeF s = h.TextSize();
    EXPECT_EQ(h.pixels.Width(), (int(std::ceil(s.width())) + 63) / 64 * 64);
    const QImage img = TextShapesTest::PlaneImage(h.pixels);
    const QPainterPath outline = h.warpOutline.translated(-h.warpX1, -h.warpY1);
    int inside = 0, outsideInk = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) < 200)
                continue;
            if (outline.contains(QPointF(x + 0.5, y + 0.5)))
                ++inside;
            else
                ++outsideInk;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outsideInk, 0);
    // The middle of the text sits higher than its ends: an arc.
    auto topInk = [&](int x) {
        for (int y = 0; y < img.height(); ++y)
            if (qAlpha(img.pixel(x, y)) > 128)
                return y;
        return img.height();
    };
    const int w = int(s.width());
    EXPECT_LT(topInk(w / 2), topInk(w / 12) - 5);
}

TEST_F(TextLayerTest, TransformRotatesAndRendersThroughThePlacement)
{
    TextLayer::ptr_t layer(new TextLayer);
    TextLayer::DataPtr data(new Holder);
    data->pixels = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    SetFixedSize(*data, 120, 40);
    data->positionX = 50;
    data->positionY = 60;
    layer->SetData(data);
    layer->SetPosition(50, 60);
    TextLayer::ptr_t source(static_cast<TextLayer*>(layer->Clone()));
    XFormUtils::Transform record = layer->Placement(nullptr);
    EXPECT_EQ(QSizeF(record.width, record.height), QSizeF(120, 40));
    record.angle = 90;
    XFormUtils::TransformSetRect(record, 50, 60, 120, 40);
    BlendPool pool;
    layer->Transform(*source, record, QSize(400, 400), pool, 0, nullptr);
    EXPECT_NEAR(layer->Data()->params.angle, 90, 1e-4);
    // A text 120 wide and 40 high turned a quarter: a plane 40 wide.
    EXPECT_EQ(layer->Data()->pixels.Width(), 64);
    EXPECT_GE(layer->Data()->pixels.Height(), 120);
    // The source kept its holder.
    EXPECT_NEAR(source->Data()->params.angle, 0, 1e-6);
    // An empty record does nothing.
    const TextLayer::DataPtr kept = layer->Data();
    XFormUtils::Transform none;
    layer->Transform(*source, XFormUtils::TransformReset(none), QSize(400, 400), pool, 0, nullptr);
    EXPECT_EQ(layer->Data().get(), kept.get());
}

// Mend: rich text of a document fetches nothing its image references name;
// the data: images it carries are still shown. A copy keeps the guard.
TEST_F(TextLayerTest, RichTextLoadsNoResources)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("outside.png");
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    const QUrl url = QUrl::fromLocalFile(file);
    const QString html = QStringLiteral("<p>before <img src=\"%1\"> after</p>").arg(url.toString());
    // The toolkit's own document would read the file.
    QTextDocument plain;
    plain.setHtml(html);
    plain.size();
    ASSERT_FALSE(plain.resource(QTextDocument::ImageResource, url).isNull());

    Holder h;
    h.document->setHtml(html);
    EXPECT_GT(h.document->size().width(), 0);
    EXPECT_TRUE(h.document->resource(QTextDocument::ImageResource, url).isNull());
    Holder copy(h);
    EXPECT_TRUE(copy.document->resource(QTextDocument::ImageResource, url).isNull());
    EXPECT_EQ(copy.document->toPlainText(), h.document->toPlainText());
    EXPECT_NE(qobject_cast<TextLayerDocument*>(copy.document), nullptr);

    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    const QString data = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.data().toBase64());
    Holder inline_;
    inline_.document->setHtml(QStringLiteral("<img src=\"%1\">").arg(data));
    EXPECT_FALSE(inline_.document->resource(QTextDocument::ImageResource, QUrl(data)).isNull());
}

// A run's absolute letter spacing lies between its characters whatever the
// layout's resolution against the screen's (the toolkit adds it times the
// whole quotient of the two: none at 72 or 96 dpi under a screen of 100,
// three times at 300): the laid-out width and the drawn ink grow by it, as
// many times as the run has characters less one.
TEST_F(TextLayerTest, LetterSpacingLiesBetweenTheCharactersAtEveryResolution)
{
    const QString text = QStringLiteral("Wide");
    const double spacing = 5.5;
    auto inkWidth = [](Holder& h) {
        h.RenderAll();
        QImage image;
        EXPECT_TRUE(PixelPlane::ToImage(image, h.pixels, 4096));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) > 100) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        return last - first;
    };
    for (double dpi : {72.0, 96.0, 150.0, 300.0}) {
        SCOPED_TRACE(dpi);
        Holder plain, spaced;
        for (Holder* h : {&plain, &spaced}) {
            h->SetResolution(dpi, dpi);
            SetText(*h, text, 24 * 72.0 / dpi); // 24 pixels at every resolution
        }
        QTextCursor cursor(spaced.document);
        cursor.select(QTextCursor::Document);
        QTextCharFormat f;
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(spacing);
        cursor.mergeCharFormat(f);
        const double grown = spaced.LayoutSize().width() - plain.LayoutSize().width();
        EXPECT_NEAR(grown, (text.size() - 1) * spacing, 0.05);
        EXPECT_NEAR(inkWidth(spaced) - inkWidth(plain), (text.size() - 1) * spacing, 1.0);
    }
}
