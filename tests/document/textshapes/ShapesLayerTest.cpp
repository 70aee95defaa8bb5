// Shapes layers: the records' equality and the stroke outset, layout and
// placement, moves and transforms, the plane's size rules, the fill cache,
// and rendering against rsvg-convert's rendering of the same geometry
// written as SVG.
#include "document/textshapes/ShapesLayer.h"

#include "TextShapesTestUtil.h"

#include "common/ToolRun.h"
#include "document/LayerCombinerPool.h"
#include "document/SvgPathData.h"

#include <QFile>
#include <QMap>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using DataStorage::PixelPlane;
using DataStorage::RectList;
using DataStorage::VPath;
using RectI = Zorpa::Detail::RectT<int>;

namespace {

using Holder = ShapesLayer::sDataHolder;

// Channels run from 0 to 255; QColor treats a value outside that range as an invalid colour.
DataStorage::ColorExchange Rgb(int r, int g, int b) { return DataStorage::ColorExchange::FromQColor(QColor(r, g, b)); }

// Parses the SVG path text into a newly made path. A parse error is reported through a non-fatal
// expectation, so the caller still receives a path object and the test runs on with the failure
// recorded.
VPath::ptr_t PathOf(const QString& d, bool evenOdd = false)
{
    VPath::ptr_t p(new VPath);
    QString error;
    EXPECT_TRUE(ParseSvgPathData(d, *p, &error)) << error.toStdString();
    // The option bit is the inverse of the argument: set means the nonzero rule, cleared means
    // even-odd.
    p->SetOptionBit(!evenOdd);
    return p;
}

// Builds a layer holding one path and a plane of 0 x 0 pixels. Nothing is placed or drawn yet: a
// test changes fill, stroke or params through DataForWrite, then calls Layout, then Render. The
// fill is left at its default, which NothingToDrawClearsThePlane relies on to paint close to
// opaque.
ShapesLayer::ptr_t MakeLayer(const QString& d, bool evenOdd = false)
{
    ShapesLayer::ptr_t layer(new ShapesLayer);
    ShapesLayer::DataPtr data(new Holder);
    data->paths->Paths().push_back(PathOf(d, evenOdd));
    data->plane = PixelPlane(DataStorage::kMaskRGB, -1, QSize(0, 0));
    layer->SetData(data);
    return layer;
}

// The tests pass this freshly reset transform to Layout where there is no earlier placement to
// hand over.
XFormUtils::Transform NoRecord()
{
    XFormUtils::Transform t;
    return XFormUtils::TransformReset(t);
}

// The layer's plane laid onto a transparent canvas of the document's size.
QImage Canvas(const ShapesLayer& layer, const QSize& size)
{
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(0);
    // Converted to the canvas's own premultiplied format before drawing, and back to straight
    // alpha on return, because the callers compare and read straight channel values.
    const QImage plane =
        TextShapesTest::PlaneImage(layer.PixelData()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // Source mode replaces canvas pixels with the plane's, alpha included, so translucent pixels
    // arrive as the plane holds them and are not blended.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // floor rather than a bare cast, since int() truncates towards zero: a position of -2.5 has to
    // land on -3, not -2.
    p.drawImage(QPoint(int(std::floor(layer.Position().x())), int(std::floor(layer.Position().y()))), plane);
    p.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

// Renders the SVG text to a PNG with the external tool and loads the result. The files live in the
// caller's temporary directory, so the name has to differ between cases sharing one directory.
// Failures here are non-fatal, as the function returns a value; if no PNG was written, the
// returned image is null.
QImage Rsvg(const QString& svg, QTemporaryDir& dir, const QString& name)
{
    const QString in = dir.filePath(name + ".svg"), out = dir.filePath(name + ".png");
    QFile f(in);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(svg.toUtf8());
    // Closed before the tool starts, so that the buffered text is on disk when the other process
    // reads it.
    f.close();
    const QString tool = ZorpaTest::FindTool("rsvg-convert");
    EXPECT_FALSE(tool.isEmpty()) << "rsvg-convert (librsvg2-bin) is missing";
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(tool, {"-o", out, in});
    EXPECT_TRUE(run.ok()) << run.err.toStdString();
    return QImage(out).convertToFormat(QImage::Format_ARGB32);
}

class ShapesLayerTest : public ::testing::Test
{
protected:
    // Googletest builds the fixture anew for each test, so each test works with a pool object of
    // its own. Within one test the layers share it, which the fill cache test depends on.
    BlendPool pool;
};

} // namespace

// Bevel and round joins reach half the width, 5 / 2 = 2.5, while a miter join reaches four times
// that, 2.5 * 4 = 10. Width 1 with a bevel gives 1 rather than 0.5. Mode 0, width 0 and a negative
// width all give no outset; mode 2 counts like mode 1, with 4 / 2 = 2.
TEST_F(ShapesLayerTest, StrokeOutsetByJoinAndWidth)
{
    const struct
    {
        int mode, width, join;
        float want;
    } cases[] = {
        {1, 5, 0x40, 2.5f}, {1, 5, 0x80, 2.5f}, {1, 5, 0x00, 10.0f}, {1, 0, 0x00, 0.0f},
        {0, 5, 0x00, 0.0f}, {1, 1, 0x40, 1.0f}, {2, 4, 0x40, 2.0f},  {1, -3, 0x00, 0.0f},
    };
    for (const auto& c : cases) {
        ShapeStroke s;
        s.mode = c.mode;
        s.width = c.width;
        s.joinStyle = c.join;
        EXPECT_FLOAT_EQ(s.Outset(), c.want) << c.mode << " " << c.width << " " << c.join;
    }
}

// Pins which differences matter when fills and strokes are compared. A gradient offset has a small
// tolerance, and DocumentAnchoredGradientsReuseTheCachedPlane leans on the same 5e-7; an angle has
// none.
TEST_F(ShapesLayerTest, RecordsCompareEveryField)
{
    ShapeFill a, b;
    EXPECT_TRUE(a == b);
    // Both modes are set together, so that the colour on the next line is the sole difference
    // between the two.
    a.mode = b.mode = ShapeFill::kGradient;
    b.color = Rgb(10, 0, 0); // unused by a gradient, still counts
    EXPECT_FALSE(a == b);
    b = a;
    b.gradientParams.offsetX = 5e-7;
    EXPECT_TRUE(a == b);
    // Even a billionth counts for the angle, although the offset differs by more than that and
    // still compares equal.
    b.gradientParams.angle = 1e-9;
    EXPECT_FALSE(a == b);
    // Starts again from equal records, so the stop position alone decides the next result.
    b = a;
    b.gradient.points[1].position = 0.9999f;
    EXPECT_FALSE(a == b);

    ShapeStroke s, t;
    EXPECT_FALSE(s.Differs(t));
    t.dashes = {2.0f, 1.0f}; // style 1, still different
    EXPECT_TRUE(s.Differs(t));
    t = s;
    // Touches the fourth colour value alone, leaving the first three equal, to show that it takes
    // part in the comparison too.
    t.color.values[3] = 0.5f;
    EXPECT_TRUE(s.Differs(t));
}

TEST_F(ShapesLayerTest, LayoutMovesPathsToTheOriginAndPlacesTheLayer)
{
    ShapesLayer::ptr_t layer = MakeLayer("M 20 30 L 120 30 L 120 90 L 20 90 Z");
    // Cloned before anything is written, so that the two layers hold the same path object. The
    // checks on keep further down show whether Layout moved that shared path in place.
    ShapesLayer::ptr_t keep(static_cast<ShapesLayer*>(layer->Clone()));
    Holder& h = *layer->DataForWrite();
    // Detached before d is fetched, because detaching can replace the object that an earlier
    // reference names. The edits below go through d.
    layer->DataForWrite().Detach();
    Holder& d = *layer->DataForWrite();
    (void)h;
    d.stroke.mode = 1;
    d.stroke.width = 4;
    d.stroke.joinStyle = 0x40;
    // A bare pointer, kept for its address alone: it is compared later with the path the clone
    // still holds.
    const VPath* before = d.paths->Paths()[0].get();
    d.Layout(*layer, NoRecord(), pool);
    EXPECT_DOUBLE_EQ(d.originX, 20);
    EXPECT_DOUBLE_EQ(d.originY, 30);
    // The layer sits at the top left of the stroke, not of the path: the bevel outset is 4 / 2 =
    // 2, giving 20 - 2 = 18 and 30 - 2 = 28.
    EXPECT_EQ(layer->Position(), QPointF(18, 28));
    // After Layout the path itself starts at 0, 0; the distance it was moved is what originX and
    // originY hold.
    const DataStorage::VRect b = d.paths->Bounds(pool);
    EXPECT_DOUBLE_EQ(b.left, 0);
    EXPECT_DOUBLE_EQ(b.top, 0);
    // The copy that shared the paths still has them where they were.
    EXPECT_DOUBLE_EQ(keep->Data()->paths->Paths()[0]->Bounds().left, 20);
    // The clone must hold the very same object as before, not an equal copy: Layout has to put
    // moved paths into its own record and leave shared ones alone.
    EXPECT_EQ(keep->Data()->paths->Paths()[0].get(), before);
    // The placement describes the bare geometry, 100 x 60 at 20, 30, without the stroke's outset
    // that shifted Position.
    const XFormUtils::Transform t = layer->Placement(&pool);
    EXPECT_EQ(QRectF(t.originX, t.originY, t.width, t.height), QRectF(20, 30, 100, 60));

    ShapesLayer::ptr_t empty(new ShapesLayer);
    empty->SetData(ShapesLayer::DataPtr(new Holder));
    empty->DataForWrite()->stroke.mode = 1;
    empty->DataForWrite()->stroke.width = 3;
    empty->DataForWrite()->Layout(*empty, NoRecord(), pool);
    // Without paths the bounds start at 0, 0 and the stroke's outset still applies. The join is
    // left at its default, and the result is that of a miter: 3 / 2 * 4 = 6.
    EXPECT_EQ(empty->Position(), QPointF(-6, -6));
    // Written as a negated comparison, so it holds for a zero or negative width and for one that
    // is not a number.
    EXPECT_FALSE(empty->Placement(&pool).width > 0);
}

// One row drives both renderings: the fields are put into the layer's records and also written out
// as SVG attributes, so a new field has to be added on both sides.
struct OracleCase
{
    const char* name;
    const char* d;
    bool evenOdd;
    QColor fill;   // invalid: no fill
    QColor stroke; // invalid: no stroke
    int width;
    int join; // 0x00 miter, 0x40 bevel, 0x80 round
};

// Rectangles, ellipses, rounded rectangles, polygons and compound paths
// with holes under both fill rules, filled and stroked (centred), against
// rsvg-convert: coverage and colour within 2 levels outside a one-pixel band
// along the edges.
TEST_F(ShapesLayerTest, RenderingMatchesRsvg)
{
    // The three rings differ by winding. Both outlines of ring-nonzero run the same way, so the
    // inside counts 2 and is filled; ring-hole reverses the inner one, giving 0 and a hole;
    // ring-evenodd keeps the direction but crosses two edges, which is a hole again. Ellipses are
    // made of two half arcs, as an SVG arc ending where it starts draws nothing.
    const OracleCase cases[] = {
        {"rect", "M 20 15 H 140 V 95 H 20 Z", false, QColor(200, 40, 30), QColor(), 0, 0},
        {"rect-stroke", "M 20.5 15.5 H 140.5 V 95.5 H 20.5 Z", false, QColor(30, 90, 200), QColor(250, 200, 10), 6, 0},
        {"ellipse", "M 150 60 A 70 40 0 1 1 10 60 A 70 40 0 1 1 150 60 Z", false, QColor(10, 160, 90), QColor(), 0,
         0x80},
        {"rounded",
         "M 35 10 H 125 A 20 20 0 0 1 145 30 V 90 A 20 20 0 0 1 125 110 H 35 A 20 20 0 0 1 15 90 V 30 A 20 "
         "20 0 0 1 35 10 Z",
         false, QColor(120, 60, 180), QColor(0, 0, 0), 3, 0x80},
        {"polygon", "M 80 8 L 96 52 L 142 52 L 105 80 L 118 115 L 80 94 L 42 115 L 55 80 L 18 52 L 64 52 Z", false,
         QColor(230, 120, 20), QColor(40, 40, 120), 4, 0x80},
        {"star-evenodd", "M 80 8 L 118 115 L 18 52 L 142 52 L 42 115 Z", true, QColor(20, 20, 20), QColor(), 0, 0},
        {"star-nonzero", "M 80 8 L 118 115 L 18 52 L 142 52 L 42 115 Z", false, QColor(20, 20, 20), QColor(), 0, 0},
        {"ring-nonzero", "M 20 10 H 140 V 110 H 20 Z M 50 40 H 110 V 80 H 50 Z", false, QColor(0, 100, 200), QColor(),
         0, 0},
        {"ring-hole", "M 20 10 H 140 V 110 H 20 Z M 50 40 V 80 H 110 V 40 Z", false, QColor(0, 100, 200),
         QColor(200, 0, 100), 5, 0x40},
        {"ring-evenodd", "M 20 10 H 140 V 110 H 20 Z M 50 40 H 110 V 80 H 50 Z", true, QColor(0, 100, 200), QColor(), 0,
         0},
        {"stroke-only", "M 20 100 C 40 0 120 0 140 100", false, QColor(), QColor(180, 30, 30), 7, 0x80},
    };
    // Large enough for the geometry above with its strokes, so neither rendering is cut off at the
    // border.
    const QSize size(160, 120);
    QTemporaryDir dir;
    for (const OracleCase& c : cases) {
        ShapesLayer::ptr_t layer = MakeLayer(QString::fromLatin1(c.d), c.evenOdd);
        Holder& d = *layer->DataForWrite();
        // The mode is set even for a row without a fill, since the default fill would otherwise
        // paint.
        d.fill.mode = c.fill.isValid() ? ShapeFill::kSolid : ShapeFill::kNone;
        if (c.fill.isValid())
            d.fill.color = DataStorage::ColorExchange::FromQColor(c.fill);
        if (c.stroke.isValid()) {
            d.stroke.mode = 1;
            d.stroke.width = c.width;
            d.stroke.joinStyle = c.join;
            d.stroke.capStyle = 0x00;
            d.stroke.color = DataStorage::ColorExchange::FromQColor(c.stroke);
        }
        // Layout has to come before Render and Canvas: it moves the path to the origin and gives
        // the layer the position at which Canvas lays the plane.
        d.Layout(*layer, NoRecord(), pool);
        d.Render(size, pool, nullptr);
        const QImage got = Canvas(*layer, size);

        const char* joins = c.join == 0x80 ? "round" : c.join == 0x40 ? "bevel" : "miter";
        // The SVG uses the path text as written, in document coordinates, so a match also proves
        // that moving to the origin and placing the layer cancel out. The miter limit of 4 agrees
        // with the factor of four in the miter outset. Each arg call fills the lowest-numbered
        // marker left, which works because the path text contains no percent sign.
        const QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                                           "<path d='%3' fill='%4' fill-rule='%5' stroke='%6' stroke-width='%7' "
                                           "stroke-linejoin='%8' stroke-linecap='butt' stroke-miterlimit='4'/></svg>")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(QString::fromLatin1(c.d))
                                .arg(c.fill.isValid() ? c.fill.name() : QStringLiteral("none"))
                                .arg(c.evenOdd ? "evenodd" : "nonzero")
                                .arg(c.stroke.isValid() ? c.stroke.name() : QStringLiteral("none"))
                                .arg(c.width)
                                .arg(QString::fromLatin1(joins));
        const QImage want = Rsvg(svg, dir, QString::fromLatin1(c.name));
        // Stops the test if the tool gave no usable image; the pixel comparison below needs two
        // images of one size.
        ASSERT_EQ(want.size(), size);
        // With this environment variable set, both renderings are written to /tmp for comparison
        // by eye.
        if (qEnvironmentVariableIsSet("SHAPES_DUMP")) {
            got.save(QStringLiteral("/tmp/got-%1.png").arg(c.name));
            want.save(QStringLiteral("/tmp/want-%1.png").arg(c.name));
        }
        for (int ch = 0; ch < 4; ++ch) {
            // Channels are compared one by one, so a swap of two colour channels or an error in
            // the alpha alone shows up under its own number.
            const TextShapesTest::Agreement a = TextShapesTest::Compare(got, want, ch, 2);
            EXPECT_EQ(a.outside, 0) << c.name << " channel " << ch << ": worst " << a.worst;
            // Guards against an empty success: if the excluded band along the edges swallowed
            // nearly everything, no pixel could be found outside the tolerance. The image has 160
            // * 120 = 19200 pixels.
            EXPECT_GT(a.compared, 1000) << c.name;
            // Bounds the summed error as well, which catches a small deviation spread over many
            // pixels that the per-pixel tolerance would let through.
            EXPECT_LT(a.SumError(), 0.006) << c.name << " channel " << ch;
        }
    }
}

// A linear gradient across the coverage, and the same gradient with a
// stroke laid over it at the stroke's opacity.
TEST_F(ShapesLayerTest, GradientFillMatchesRsvgAcrossTheCoverage)
{
    const QSize size(160, 120);
    QTemporaryDir dir;
    // The plain pass checks the gradient itself; the stroked pass then adds a translucent stroke
    // over the same fill.
    for (bool stroked : {false, true}) {
        ShapesLayer::ptr_t layer = MakeLayer("M 20 20 H 140 V 100 H 20 Z");
        Holder& d = *layer->DataForWrite();
        d.fill.mode = ShapeFill::kGradient;
        d.fill.gradient.smooth = 0;
        d.fill.gradient.points[0].color = Rgb(220, 30, 20);
        d.fill.gradient.points[1].color = Rgb(20, 40, 230);
        // Dithering would add noise to the ramp that the reference rendering does not have.
        d.fill.gradientParams.dither = false;
        if (stroked) {
            d.stroke.mode = 1;
            d.stroke.width = 4;
            d.stroke.joinStyle = 0x80;
            d.stroke.color = Rgb(250, 250, 0);
            // Opacity is in percent: 60 here corresponds to stroke-opacity 0.6 in the SVG.
            d.stroke.opacity = 60;
        }
        d.Layout(*layer, NoRecord(), pool);
        d.Render(size, pool, nullptr);
        const QImage got = Canvas(*layer, size);
        const QString stroke = stroked ? QStringLiteral("stroke='#fafa00' stroke-opacity='0.6' stroke-width='4' "
                                                        "stroke-linejoin='round'")
                                       : QStringLiteral("stroke='none'");
        // The ramp runs from x = 20 to x = 140, the bounds of the path, in both passes. The stroke
        // reaches 2 pixels further out on each side and must not stretch it. The hex colours are
        // those set above: dc1e14 is 220, 30, 20 and 1428e6 is 20, 40, 230.
        const QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='160' height='120'><defs>"
                                           "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='20' y1='60' "
                                           "x2='140' y2='60'><stop offset='0' stop-color='#dc1e14'/>"
                                           "<stop offset='1' stop-color='#1428e6'/></linearGradient></defs>"
                                           "<path d='M 20 20 H 140 V 100 H 20 Z' fill='url(#g)' %1/></svg>")
                                .arg(stroke);
        const QImage want = Rsvg(svg, dir, stroked ? "gradient-stroke" : "gradient");
        for (int ch = 0; ch < 4; ++ch) {
            // Three levels of tolerance instead of the two used for solid fills.
            const TextShapesTest::Agreement a = TextShapesTest::Compare(got, want, ch, 3);
            EXPECT_EQ(a.outside, 0) << (stroked ? "stroked" : "plain") << " channel " << ch << ": worst " << a.worst;
            EXPECT_LT(a.SumError(), 0.01) << (stroked ? "stroked" : "plain") << " channel " << ch;
        }
    }
}

TEST_F(ShapesLayerTest, NothingToDrawClearsThePlane)
{
    // Three ways to end up with nothing to draw: no paths, a fill of zero opacity, and no fill at
    // all. None of them has a stroke.
    for (int variant = 0; variant < 3; ++variant) {
        ShapesLayer::ptr_t layer = MakeLayer("M 0 0 H 50 V 50 H 0 Z");
        Holder& d = *layer->DataForWrite();
        d.Layout(*layer, NoRecord(), pool);
        d.Render(QSize(100, 100), pool, nullptr);
        // Makes sure the first Render did paint the pixel; otherwise finding it transparent later
        // would prove nothing.
        ASSERT_GT(TextShapesTest::AlphaAt(TextShapesTest::PlaneImage(d.plane), 20, 20), 250);
        if (variant == 0)
            d.paths->Paths().clear();
        else if (variant == 1)
            d.fill.gradientParams.opacity = 0; // solid mode, opacity 0, no stroke
        else
            d.fill.mode = ShapeFill::kNone;
        RectList changed;
        // Rendering again with nothing to draw has to wipe what the first pass left in the plane
        // and report the area it wiped.
        d.Render(QSize(100, 100), pool, &changed);
        // The 50 x 50 shape sits in a plane of 64 x 64, and the whole plane is reported as
        // changed, not merely the part the shape covered.
        EXPECT_EQ(changed.BoundingRect(), RectI(0, 0, 64, 64)) << variant;
        EXPECT_EQ(TextShapesTest::AlphaAt(TextShapesTest::PlaneImage(d.plane), 20, 20), 0) << variant;
    }
}

TEST_F(ShapesLayerTest, PlaneKeepsItsSizeUnderModerateShrinking)
{
    ShapesLayer::ptr_t layer = MakeLayer("M 0 0 H 1000 V 1000 H 0 Z");
    Holder& d = *layer->DataForWrite();
    d.Layout(*layer, NoRecord(), pool);
    d.Render(QSize(2000, 2000), pool, nullptr);
    // Sizes go up to a multiple of 64: 1000 needs 16 * 64 = 1024.
    EXPECT_EQ(d.plane.Size(), QSize(1024, 1024));
    const struct
    {
        int side;
        QSize want;
    } steps[] = {{900, {1024, 1024}}, {500, {512, 512}}, {700, {704, 704}}};
    // The steps build on each other, so their order matters. 900 would need 960 but keeps the 1024
    // already there; 500 needs 512, half of that, and the plane shrinks; 700 no longer fits and
    // grows to 11 * 64 = 704, not back to 1024.
    for (const auto& s : steps) {
        // The path is swapped without another Layout. That works here because each new square
        // already starts at 0, 0 like the one it replaces.
        d.paths->Paths().clear();
        d.paths->Paths().push_back(PathOf(QStringLiteral("M 0 0 H %1 V %1 H 0 Z").arg(s.side)));
        d.Render(QSize(2000, 2000), pool, nullptr);
        EXPECT_EQ(d.plane.Size(), s.want) << s.side;
        const QImage img = TextShapesTest::PlaneImage(d.plane);
        // Just past the new edge nothing may remain of the larger square before it: at 900 the
        // plane is kept, and column 902 was opaque after the first Render.
        EXPECT_EQ(TextShapesTest::AlphaAt(img, s.side + 2, 1), 0) << s.side;
        EXPECT_EQ(TextShapesTest::AlphaAt(img, s.side - 2, 1), 255) << s.side;
    }
}

TEST_F(ShapesLayerTest, CustomDashesOnlyWithStyleSixAndWidthZeroDrawsOnePixel)
{
    // Counts the inked pixels of row 10, along the top edge of the rectangle. With width 2 the
    // stroke spans 9 to 11 and covers the row fully; with one pixel it spans 9.5 to 10.5 and
    // covers it half, about 128 of 255, hence the threshold of 100.
    auto inkAlong = [&](int style, std::vector<float> dashes, int width) {
        ShapesLayer::ptr_t layer = MakeLayer("M 0 10 H 200 V 60 H 0 Z");
        Holder& d = *layer->DataForWrite();
        d.fill.mode = ShapeFill::kNone;
        d.stroke.mode = 1;
        d.stroke.width = width;
        d.stroke.penStyle = style;
        d.stroke.dashes = dashes;
        d.stroke.joinStyle = 0x40;
        d.Layout(*layer, NoRecord(), pool);
        d.Render(QSize(300, 100), pool, nullptr);
        const QImage img = Canvas(*layer, QSize(300, 100));
        int ink = 0;
        // Leaves out four columns at each end, where the upright sides of the outline would count
        // as ink. That leaves 192 columns.
        for (int x = 4; x < 196; ++x)
            ink += qAlpha(img.pixel(x, 10)) > 100;
        return ink;
    };
    EXPECT_GT(inkAlong(1, {4, 4}, 2), 180);    // dashes ignored without style 6
    // Dash lengths are in units of the stroke width: 4 * 2 = 8 pixels. One period is 16, so about
    // half of the 192 columns, some 96, are inked; the bounds of 70 and 120 leave room for soft
    // dash ends and the phase.
    const int dashed = inkAlong(6, {4, 4}, 2); // 8 on, 8 off
    EXPECT_GT(dashed, 70);
    EXPECT_LT(dashed, 120);
    EXPECT_GT(inkAlong(1, {}, 0), 180); // width 0 drawn as 1 (the inner half shows)
}

TEST_F(ShapesLayerTest, MovesReRenderOnlyADocumentAnchoredGradient)
{
    for (bool aligned : {true, false}) {
        ShapesLayer::ptr_t layer = MakeLayer("M 10 10 H 60 V 40 H 10 Z");
        Holder& d = *layer->DataForWrite();
        d.fill.mode = ShapeFill::kGradient;
        d.fill.alignWithLayer = aligned;
        d.fill.gradientParams.dither = false;
        d.fill.gradient.smooth = 0;
        d.Layout(*layer, NoRecord(), pool);
        d.Render(QSize(200, 50), pool, nullptr);
        const QImage before = Canvas(*layer, QSize(200, 50));
        // No Render follows the move, so whatever changes in the second picture was done by
        // Translate itself. An aligned gradient travels with the shape and can keep its pixels;
        // one anchored to the document has to be drawn anew, as the shape now covers another part
        // of it.
        layer->Translate(100, 0);
        const QImage after = Canvas(*layer, QSize(200, 50));
        // The pixel at the same place in the shape.
        const int b = qRed(before.pixel(30, 20)), a = qRed(after.pixel(130, 20));
        if (aligned)
            EXPECT_EQ(a, b);
        else
            EXPECT_GT(a, b + 40); // further right in the document: lighter
    }
}

TEST_F(ShapesLayerTest, MovingALayerNeverRenderedDrawsItAtTheNewPlaceLater)
{
    auto make = [&] {
        ShapesLayer::ptr_t layer = MakeLayer("M 10 10 H 60 V 40 H 10 Z");
        Holder& d = *layer->DataForWrite();
        d.fill.mode = ShapeFill::kGradient;
        d.fill.alignWithLayer = false;
        d.fill.gradientParams.dither = false;
        d.fill.gradient.smooth = 0;
        d.Layout(*layer, NoRecord(), pool);
        return layer;
    };
    // This layer is moved while its plane is still 0 x 0, and rendered afterwards. The second one
    // goes the other way round.
    ShapesLayer::ptr_t moved = make();
    // Translate must cope with a plane that was never filled. An exception ends the test here, as
    // the comparison below would be meaningless.
    ASSERT_NO_THROW(moved->Translate(100, 0));
    moved->DataForWrite()->Render(QSize(200, 50), pool, nullptr);
    ShapesLayer::ptr_t rendered = make();
    rendered->DataForWrite()->Render(QSize(200, 50), pool, nullptr);
    rendered->Translate(100, 0);
    // Both orders have to give identical images, pixel for pixel, with no tolerance.
    EXPECT_EQ(Canvas(*moved, QSize(200, 50)), Canvas(*rendered, QSize(200, 50)));
}

TEST_F(ShapesLayerTest, TransformAddsARotationOrTakesTheRecordDirectly)
{
    ShapesLayer::ptr_t layer = MakeLayer("M 0 0 H 100 V 50 H 0 Z");
    layer->DataForWrite()->Layout(*layer, NoRecord(), pool);
    layer->DataForWrite()->Render(QSize(400, 400), pool, nullptr);
    // Transform works from a separate source layer and writes its result into the layer it is
    // called on. The source must stay as it was, which its angle of 0 confirms below.
    ShapesLayer::ptr_t source(static_cast<ShapesLayer*>(layer->Clone()));
    XFormUtils::Transform r = layer->Placement(&pool);
    r.angle = 30;
    // The rectangle is set once more after the angle has changed, with the same place and size, so
    // that the record is brought up to date for the turn.
    XFormUtils::TransformSetRect(r, r.originX, r.originY, r.width, r.height);
    layer->Transform(*source, r, QSize(400, 400), pool, 0, nullptr);
    // The source has angle 0, so adding the record's 30 gives 30; the scale stays 1 because the
    // rectangle kept its size.
    EXPECT_NEAR(layer->Data()->params.angle, 30, 1e-5);
    EXPECT_NEAR(layer->Data()->params.scaleX, 1, 1e-9);
    EXPECT_NEAR(source->Data()->params.angle, 0, 1e-9);
    // 100 x 50 turned by 30 degrees: about 112 x 93.
    EXPECT_GE(layer->Data()->plane.Width(), 112);

    // A one-int buffer in the pool, found by its name, switches Transform to taking the record as
    // it stands. It is set back to 0 at the end.
    int* direct = pool.GetBuffer<int>(QStringLiteral("DirectXForm"), 1, true);
    *direct = 1;
    XFormUtils::Transform s = r;
    s.angle = 5;
    s.scaleX = 2;
    XFormUtils::TransformSetRect(s, 0, 0, 100, 50);
    // The new source is already turned by 30 degrees. That tells the two ways apart: added up the
    // angle would be 35, taken directly it is 5.
    ShapesLayer::ptr_t second(static_cast<ShapesLayer*>(layer->Clone()));
    layer->Transform(*second, s, QSize(400, 400), pool, 0, nullptr);
    EXPECT_NEAR(layer->Data()->params.angle, 5, 1e-6);
    EXPECT_NEAR(layer->Data()->params.scaleX, 2, 1e-9);
    *direct = 0;
}

TEST_F(ShapesLayerTest, DocumentAnchoredGradientsReuseTheCachedPlane)
{
    auto make = [&](double offsetX) {
        ShapesLayer::ptr_t layer = MakeLayer("M 10 10 H 60 V 40 H 10 Z");
        Holder& d = *layer->DataForWrite();
        d.fill.mode = ShapeFill::kGradient;
        d.fill.alignWithLayer = false;
        d.fill.gradientParams.offsetX = offsetX;
        d.Layout(*layer, NoRecord(), pool);
        return layer;
    };
    // The first two fills are equal, the third differs by an offset within the tolerance of the
    // fill comparison, and the last by one well outside it. The shapes and the document size are
    // the same for all four.
    ShapesLayer::ptr_t a = make(0), b = make(0), c = make(5e-7), e = make(0.1);
    // The counter is read before the first Render, and the checks look at its increase, so its
    // starting value does not matter.
    const int start = ShapesFillCache(pool).gradientRenders;
    a->DataForWrite()->Render(QSize(200, 100), pool, nullptr);
    b->DataForWrite()->Render(QSize(200, 100), pool, nullptr);
    c->DataForWrite()->Render(QSize(200, 100), pool, nullptr);
    // Three renders, one gradient drawn: the second and third layers took the plane made for the
    // first.
    EXPECT_EQ(ShapesFillCache(pool).gradientRenders, start + 1);
    e->DataForWrite()->Render(QSize(200, 100), pool, nullptr);
    EXPECT_EQ(ShapesFillCache(pool).gradientRenders, start + 2);
}

// Mend: a placement that would need a gigantic plane draws nothing instead.
TEST_F(ShapesLayerTest, HugeContentIsRefused)
{
    // A square with sides of 1e7 would take 1e14 pixels, far beyond what a 32-bit int can count,
    // so the size has to be refused before it is multiplied out.
    ShapesLayer::ptr_t layer = MakeLayer("M 0 0 H 1e7 V 1e7 H 0 Z");
    Holder& d = *layer->DataForWrite();
    d.Layout(*layer, NoRecord(), pool);
    d.Render(QSize(100, 100), pool, nullptr);
    EXPECT_LE(d.plane.Width(), 32768);
    // Refusal leaves the plane without any pixels; a plane cut down to some limit would fail here.
    EXPECT_EQ(d.plane.Width() * d.plane.Height(), 0);
}

// A piece painter gives, rectangle by rectangle of the plane, the pixels
// Render writes there (zero where their alpha is); what it says of a
// rectangle's cover holds for the rendered plane: nothing reached is
// transparent, a uniform class is one pixel value throughout, the same in
// every rectangle of that class, and outside the columns it says are
// reached the plane is transparent.
TEST_F(ShapesLayerTest, PiecePainterGivesTheRenderedPixelsPieceByPiece)
{
    struct Case
    {
        const char* name;
        const char* d;
        bool evenOdd;
        QColor fill, stroke;
        int width, penStyle;
        float angle;
    };
    // The drawings are roughly 400 x 280, several rectangles each way, so that they contain
    // rectangles not reached, inside a fill, and cut by an edge. The thick stroke of 40 adds a
    // second area wide enough to be uniform.
    const Case cases[] = {
        {"stroked frame", "M 10.5 12.5 H 380.5 V 260.5 H 10.5 Z", false, QColor(), QColor(30, 90, 200, 200), 3, 1, 0},
        {"filled ellipse with a thick stroke", "M 390 140 A 185 125 0 1 1 20 140 A 185 125 0 1 1 390 140 Z", false,
         QColor(10, 160, 90), QColor(200, 20, 20, 128), 40, 1, 0},
        {"ring, even-odd", "M 5 5 H 395 V 275 H 5 Z M 120 100 H 280 V 180 H 120 Z", true, QColor(0, 100, 200, 90),
         QColor(), 0, 1, 0},
        {"dashed curve", "M 10 250 C 100 -80 300 -80 390 250", false, QColor(), QColor(180, 30, 30), 7, 2, 0},
        {"turned rectangle", "M 40 40 H 360 V 240 H 40 Z", false, QColor(250, 200, 10, 160), QColor(0, 0, 0), 2, 1, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapesLayer::ptr_t layer = MakeLayer(QString::fromLatin1(c.d), c.evenOdd);
        Holder& d = *layer->DataForWrite();
        d.fill.mode = c.fill.isValid() ? ShapeFill::kSolid : ShapeFill::kNone;
        if (c.fill.isValid()) {
            d.fill.color = DataStorage::ColorExchange::FromQColor(c.fill);
            // The alpha becomes a whole percentage, rounded down: 160 * 100 / 255 gives 62, and
            // 255 gives exactly 100.
            d.fill.gradientParams.opacity = c.fill.alpha() * 100 / 255;
        }
        if (c.stroke.isValid()) {
            d.stroke.mode = 1;
            d.stroke.width = c.width;
            d.stroke.penStyle = c.penStyle;
            d.stroke.color = DataStorage::ColorExchange::FromQColor(c.stroke);
            d.stroke.opacity = c.stroke.alpha() * 100 / 255;
        }
        // The angle is written straight into the params before Layout, so the turned case needs no
        // call to Transform.
        d.params.angle = c.angle;
        d.Layout(*layer, NoRecord(), pool);
        d.Render(QSize(600, 500), pool, nullptr);
        const QImage plane = TextShapesTest::PlaneImage(d.plane);

        const ShapePiecePainter painter(d, pool);
        ASSERT_TRUE(ShapePiecePainter::Paints(d));
        ASSERT_TRUE(painter.Draws());
        const QSize content = painter.Content();
        // The plane may be larger than the content, since its size is rounded up; the reverse
        // would make the pixel reads below run outside it.
        ASSERT_LE(content.width(), plane.width());
        ASSERT_LE(content.height(), plane.height());
        int reached = 0, alike = 0, mixed = 0, differing = 0, colouredClear = 0;
        // Declared outside the loops, so a class number has to mean the same pixel value across
        // rectangles of both sizes.
        QMap<int, QRgb> classes;
        // Rectangles of 64 and of 37 x 23 pixels, over the content and past it.
        for (const QSize step : {QSize(64, 64), QSize(37, 23)})
            for (int y = 0; y < content.height(); y += step.height())
                for (int x = 0; x < content.width(); x += step.width()) {
                    // Clipped to the plane, not to the content, so the last rectangles reach into
                    // the empty margin while the plane's pixels stay readable.
                    const RectI r(x, y, std::min(x + step.width(), plane.width()),
                                  std::min(y + step.height(), plane.height()));
                    // Negative means that nothing reaches the rectangle, a positive number is the
                    // class of a uniform one, and 0 promises nothing about it.
                    const int cover = painter.Cover(r);
                    const QImage* image = painter.Paint(r);
                    bool clear = true, same = true;
                    const QRgb first = plane.pixel(r.x1, r.y1);
                    for (int py = r.y1; py < r.y2; ++py)
                        for (int px = r.x1; px < r.x2; ++px) {
                            clear = clear && qAlpha(plane.pixel(px, py)) == 0;
                            same = same && plane.pixel(px, py) == first;
                        }
                    // Outside the columns said reached the plane is clear.
                    const std::pair<int, int> columns = painter.ReachedColumns(r);
                    // The columns form a half-open range inside the rectangle; first equal to
                    // second means no column at all.
                    EXPECT_LE(r.x1, columns.first);
                    EXPECT_LE(columns.first, columns.second);
                    EXPECT_LE(columns.second, r.x2);
                    for (int py = r.y1; py < r.y2; ++py)
                        for (int px = r.x1; px < r.x2; ++px) {
                            if (px < columns.first || px >= columns.second) {
                                EXPECT_EQ(qAlpha(plane.pixel(px, py)), 0)
                                    << "drawn outside the reached columns at " << px << "," << py;
                            }
                        }
                    if (cover < 0) {
                        EXPECT_EQ(columns.first, columns.second) << "columns reached where nothing is at " << x;
                        EXPECT_TRUE(clear) << "a rectangle said not reached is drawn at " << x << "," << y;
                        EXPECT_EQ(image, nullptr);
                        continue;
                    }
                    // A null image is allowed even where the cover did not rule the rectangle out,
                    // as long as the plane is transparent there.
                    if (!image) {
                        EXPECT_TRUE(clear) << "nothing painted where the plane is drawn at " << x << "," << y;
                        continue;
                    }
                    ++reached;
                    if (cover > 0) {
                        ++alike;
                        EXPECT_TRUE(same) << "a rectangle said alike is not at " << x << "," << y;
                        // The first rectangle of a class fixes its pixel value; later ones are
                        // held against it.
                        if (!classes.contains(cover))
                            classes.insert(cover, first);
                        EXPECT_EQ(classes.value(cover), first) << "class " << cover;
                    } else {
                        ++mixed;
                    }
                    for (int py = r.y1; py < r.y2; ++py) {
                        // The painted image starts at the rectangle's own top left corner, so
                        // plane coordinates are reduced by x1 and y1.
                        const QRgb* row = reinterpret_cast<const QRgb*>(image->constScanLine(py - r.y1));
                        for (int px = r.x1; px < r.x2; ++px) {
                            const QRgb want = plane.pixel(px, py);
                            const QRgb got = row[px - r.x1];
                            // Where nothing is drawn only the alpha counts.
                            if (qAlpha(want) == 0 ? qAlpha(got) != 0 : got != want)
                                ++differing;
                            // Pixels without alpha must be zero in their colour bits too, which
                            // the comparison above deliberately lets pass. Both kinds of mismatch
                            // are counted and checked once after the loops, so a broken case gives
                            // one message instead of thousands.
                            if (qAlpha(got) == 0 && got != 0)
                                ++colouredClear;
                        }
                    }
                }
        EXPECT_EQ(differing, 0) << "pixels the painter gives otherwise than Render";
        EXPECT_EQ(colouredClear, 0) << "painted pixels of no alpha that are not zero";
        // Together with the next check this makes sure that enough rectangles were painted, and
        // enough of them cut by an edge, for the zero counts to mean something.
        EXPECT_GT(reached, 20);
        EXPECT_GT(mixed, 10);
        if (c.fill.isValid()) {
            EXPECT_GT(alike, 0) << "no rectangle inside the fill is covered alike";
        }
    }
}

// A drawing of one colour keeps that colour, exact, in every pixel its
// plane or its painter gives it some alpha (faint edges and translucent
// fills included), and its plane's colour channels are that colour
// throughout, so that they take no memory of their own. A drawing of two
// colours painted after one of one colour on the same thread is painted
// straight as before.
TEST_F(ShapesLayerTest, ADrawingOfOneColourKeepsItEverywhere)
{
    // oneColour says what to expect of the row: true when fill and stroke, as far as present,
    // share their red, green and blue, whatever their opacities.
    struct Case
    {
        const char* name;
        const char* d;
        QColor fill, stroke;
        int width;
        float angle;
        bool oneColour;
    };
    const Case cases[] = {
        {"faint ellipse outline", "M 390 140 A 185 125 0 1 1 20 140 A 185 125 0 1 1 390 140 Z", QColor(),
         QColor(200, 120, 30, 77), 3, 0, true},
        {"translucent turned fill", "M 40 40 H 360 V 240 H 40 Z", QColor(30, 90, 200, 128), QColor(), 0, 17, true},
        {"fill and stroke of one colour at two opacities", "M 20 30 L 380 60 L 150 260 Z", QColor(10, 160, 90, 90),
         QColor(10, 160, 90), 9, 0, true},
        {"translucent fill under a stroke of another colour", "M 20 30 L 380 60 L 150 260 Z", QColor(30, 90, 200, 128),
         QColor(220, 20, 20), 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapesLayer::ptr_t layer = MakeLayer(QString::fromLatin1(c.d));
        Holder& d = *layer->DataForWrite();
        d.fill.mode = c.fill.isValid() ? ShapeFill::kSolid : ShapeFill::kNone;
        if (c.fill.isValid()) {
            // Building the colour from rgb() drops the alpha, so translucency comes from the
            // opacity percentage alone: 77 * 100 / 255 gives 30.
            d.fill.color = DataStorage::ColorExchange::FromQColor(QColor(c.fill.rgb()));
            d.fill.gradientParams.opacity = c.fill.alpha() * 100 / 255;
        }
        if (c.stroke.isValid()) {
            d.stroke.mode = 1;
            d.stroke.width = c.width;
            d.stroke.color = DataStorage::ColorExchange::FromQColor(QColor(c.stroke.rgb()));
            d.stroke.opacity = c.stroke.alpha() * 100 / 255;
        }
        d.params.angle = c.angle;
        d.Layout(*layer, NoRecord(), pool);
        d.Render(QSize(600, 500), pool, nullptr);
        // Either paint will do in a one-colour row with both, as they differ in alpha only. The
        // mask then keeps the 24 colour bits.
        const QColor paint = c.fill.isValid() ? c.fill : c.stroke;
        const QRgb colour = paint.rgb() & 0xffffffu;

        // The colour channels of the plane.
        bool uniform = true;
        for (const int id : {DataStorage::kChannelRed, DataStorage::kChannelGreen, DataStorage::kChannelBlue}) {
            const DataStorage::DataChannel* ch = d.plane.GetChannel(id);
            ASSERT_TRUE(ch);
            for (int i = 0; i < ch->tileCount(); ++i)
                uniform = uniform && ch->isTileUniform(i);
        }
        // The two-colour row has to come out as not uniform, which shows that the tile check can
        // tell the difference.
        EXPECT_EQ(uniform, c.oneColour) << "colour channels uniform throughout";

        // The pixels of the plane and of the painter.
        const QImage plane = TextShapesTest::PlaneImage(d.plane);
        const ShapePiecePainter painter(d, pool);
        ASSERT_TRUE(painter.Draws());
        const QSize content = painter.Content();
        int faint = 0, otherColour = 0, darkened = 0, apart = 0;
        for (int y = 0; y < content.height(); y += 64)
            for (int x = 0; x < content.width(); x += 64) {
                const RectI r(x, y, std::min(x + 64, content.width()), std::min(y + 64, content.height()));
                const QImage* image = painter.Paint(r);
                if (!image)
                    continue;
                for (int py = r.y1; py < r.y2; ++py) {
                    const QRgb* row = reinterpret_cast<const QRgb*>(image->constScanLine(py - r.y1));
                    for (int px = r.x1; px < r.x2; ++px) {
                        const QRgb got = row[px - r.x1], want = plane.pixel(px, py);
                        // Where the plane has no alpha its colour is not compared, since it has no
                        // visible effect there.
                        if (qAlpha(want) != 0 && got != want)
                            ++apart;
                        const int a = qAlpha(got);
                        if (a == 0)
                            continue;
                        // A one-colour drawing is checked at each pixel with some alpha, and those
                        // below 64 are counted as faint. With two colours only pixels at exactly
                        // the fill's alpha are examined: their blue must stay within 2 of the
                        // fill's 200, where the stroke's is 20.
                        if (c.oneColour) {
                            faint += a < 64 ? 1 : 0;
                            otherColour += (got & 0xffffffu) != colour ? 1 : 0;
                        } else if (a == c.fill.alpha() && std::abs(qBlue(got) - c.fill.blue()) > 2) {
                            // The fill's inside, where the stroke is not.
                            ++darkened;
                        }
                    }
                }
            }
        EXPECT_EQ(apart, 0) << "pixels the painter gives otherwise than the plane";
        if (c.oneColour) {
            // Faint pixels are where colour is most easily lost to rounding, so the test insists
            // on having met more than a handful.
            EXPECT_GT(faint, 20) << "too few faint pixels to see the colour kept";
            EXPECT_EQ(otherColour, 0) << "pixels of some alpha that are not of the drawing's colour";
        }
        EXPECT_EQ(darkened, 0) << "translucent pixels of the fill that are not of its colour";
    }
}

// Shapes far larger than the pieces they are painted in (a disc, a star of
// long slanted edges, wide curves, their outlines, rectangles of one colour
// at places between the rasteriser's points), as they are, scaled unevenly
// and turned: every piece, whatever its size, holds exactly the pixels of
// the drawing painted in one piece.
TEST_F(ShapesLayerTest, PiecesOfLargeShapesHoldThePixelsOfTheWholeDrawing)
{
    struct Case
    {
        const char* name;
        const char* d;
        bool evenOdd;
        int stroke;
        // Defaults to false, so that the rows need to name it only when the outline repeats the
        // fill's colour; such a drawing has one colour in spite of its two paints.
        bool strokeOfTheFillsColour = false;
    };
    const char* const rectangle = "M 10.3 20.7 L 1390.6 20.7 L 1390.6 1380.1 L 10.3 1380.1 Z";
    const Case cases[] = {
        {"disc", "M 1300 700 A 600 600 0 1 1 100 700 A 600 600 0 1 1 1300 700 Z", false, 0},
        {"disc outline", "M 1300 700 A 600 600 0 1 1 100 700 A 600 600 0 1 1 1300 700 Z", false, 7},
        {"star", "M 700 20 L 900 1350 L 30 500 L 1370 520 L 480 1380 Z", false, 0},
        {"star, even-odd, outlined", "M 700 20 L 900 1350 L 30 500 L 1370 520 L 480 1380 Z", true, 3},
        {"wide curves", "M 10 1300 C 400 -900 1000 2500 1390 40 C 900 700 500 300 10 1300 Z", false, 5},
        {"rectangle", rectangle, false, 0},
        {"rectangle outlined in its own colour", rectangle, false, 3, true},
    };
    struct Placement
    {
        const char* name;
        double scaleX, scaleY;
        float angle;
    };
    // Uneven scaling and a turn change the slopes and put edges at other fractions of a pixel than
    // the drawing as it stands.
    const Placement placements[] = {{"as drawn", 1, 1, 0}, {"scaled", 0.6, 1.4, 0}, {"turned", 1, 1, 30}};
    for (const Case& c : cases)
        for (const Placement& at : placements) {
            SCOPED_TRACE(std::string(c.name) + ", " + at.name);
            ShapesLayer::ptr_t layer = MakeLayer(QString::fromLatin1(c.d), c.evenOdd);
            Holder& d = *layer->DataForWrite();
            d.fill.mode = ShapeFill::kSolid;
            d.fill.color = Rgb(30, 90, 200);
            if (c.stroke > 0) {
                d.stroke.mode = 1;
                d.stroke.width = c.stroke;
                d.stroke.color = c.strokeOfTheFillsColour ? d.fill.color : Rgb(220, 40, 20);
            }
            d.params.scaleX = at.scaleX;
            d.params.scaleY = at.scaleY;
            d.params.angle = at.angle;
            d.Layout(*layer, NoRecord(), pool);
            // No Render has run here: the painter works from the laid-out records, and the
            // comparison is between its own pieces and its own whole.
            const ShapePiecePainter painter(d, pool);
            ASSERT_TRUE(painter.Draws());
            const QSize content = painter.Content();
            // Well above the largest piece of 448, so each size splits the drawing. The narrowest
            // case is the scaled disc, 1200 * 0.6 = 720.
            ASSERT_GT(content.width(), 700);
            // No rectangle larger than the scratch image is painted.
            EXPECT_FALSE(painter.Paint(RectI(0, 0, 2049, 64)));
            // The whole drawing has to fit the scratch image too. The scaled rectangle is about
            // 1359.4 * 1.4 = 1903 high, which stays below the refused 2049; larger cases would
            // break the test here.
            const QImage* whole = painter.Paint(RectI(0, 0, content.width(), content.height()));
            ASSERT_TRUE(whole);
            // A deep copy, because the pointer leads to the painter's scratch image, which the
            // Paint calls below draw into again.
            const QImage all = whole->copy(0, 0, content.width(), content.height());
            for (const int side : {64, 256, 448}) {
                SCOPED_TRACE(side);
                int apart = 0, painted = 0;
                for (int y = 0; y < content.height(); y += side)
                    for (int x = 0; x < content.width(); x += side) {
                        const RectI r(x, y, std::min(x + side, content.width()), std::min(y + side, content.height()));
                        const QImage* image = painter.Paint(r);
                        for (int py = r.y1; py < r.y2; ++py)
                            for (int px = r.x1; px < r.x2; ++px) {
                                // A piece for which nothing was painted counts as transparent, so
                                // a piece wrongly left out shows up as a difference.
                                const QRgb got = image ? image->pixel(px - r.x1, py - r.y1) : 0;
                                const QRgb want = all.pixel(px, py);
                                // Two pixels that are both without alpha count as equal whatever
                                // their colour bits.
                                apart += got != want && (qAlpha(got) != 0 || qAlpha(want) != 0);
                                painted += qAlpha(want) != 0;
                            }
                    }
                EXPECT_EQ(apart, 0);
                // At least a sixteenth of the area has to be painted, so that two empty drawings
                // cannot pass as equal.
                EXPECT_GT(painted, content.width() * content.height() / 16);
            }
        }
}
