// Shape and fill layer records into shapes layers: the fill, gradient and
// stroke descriptors, the records the tree builder turns into shapes layers
// (and those it leaves as pixels), path components with their fill rules,
// and, over the corpus, every shapes layer against the pixels the file
// stores for the same record.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/textshapes/ShapesLayer.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdShapesLayer.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

using namespace PsdTest;
using namespace Zorpa::DataStorage;
using Zorpa::Document::ShapeFill;
using Zorpa::Document::ShapesLayer;
using Zorpa::Document::ShapeStroke;
using Zorpa::Document::FileFormat::ContainerNode;
using Zorpa::Document::FileFormat::FileFormatPSD;
using DocLayer = Zorpa::Document::Layer;
namespace FF = Zorpa::Document::FileFormat;

namespace {

QByteArray ReadFile(const QString& path)
{
    // A file that cannot be opened gives empty bytes, which the corpus test then skips because
    // they contain no shape keys.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tree a descriptor block reads into: the descriptor's class container
// under an unnamed root, as the layer reader keeps it.
ContainerNode::ptr_t TreeOf(const Descriptor& d)
{
    // Writes the descriptor into a complete file and reads it back, so the tests work on trees
    // made by the real layer reader. Gradient descriptors go through the same stroke block: the
    // tree depends on the descriptor, not on the key it was stored under.
    File f;
    PsdTest::Layer l;
    // A one-pixel layer with one channel is the smallest record that can carry the block.
    l.right = l.bottom = 1;
    Channel c;
    c.rows = QByteArray(1, '\0');
    l.channels.push_back(c);
    // 16 is the descriptor version that stands before the body.
    l.blocks = Block("vstk", Bytes().u32(16).raw(d.Body()).b);
    f.layers = {l};
    f.composite = QByteArray(4 * 4 * 3, '\0');
    const QByteArray bytes = Build(f);
    // QBuffer takes a pointer to a non-const array, hence the copy. It has to live until the
    // reading below is done.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    FF::PsdFileStruct s(&buffer, 1);
    // The sections are read in file order, and the offsets passed on are used after the calls for
    // the earlier sections.
    s.ReadHeader();
    s.ReadColorModeData(26);
    s.ReadImageResources(s.ResourcesOffset, ContainerNode::Create());
    s.ReadLayerAndMaskInfo(s.LayerSectionOffset);
    return s.LayerRecords.at(0).Tree(FF::kTreeVectorStroke);
}

// A list item of unit doubles ("VlLs" of "UntF").
QByteArray UnitList(const char* unit, const std::vector<double>& values)
{
    // The count comes first, then 16 bytes per value: the type, the unit and a double. Two values
    // take 4 + 32 = 36 bytes.
    Bytes b;
    b.u32(uint32_t(values.size()));
    for (double v : values)
        b.key4("UntF").key4(unit).f64(v);
    return b.b;
}

struct StrokeRead
{
    ShapeStroke stroke;
    // The first two flags start as the opposite of what Stroke() writes, so a reader that leaves
    // them alone is noticed. exact starts true and is there to be cleared.
    bool strokeOn = false, fillOn = true, exact = true, read = false;
};

StrokeRead ReadStroke(const Descriptor& style)
{
    StrokeRead r;
    r.read = FF::ReadStrokeStyle(r.stroke, TreeOf(style), r.strokeOn, r.fillOn, r.exact);
    return r;
}

Descriptor Stroke()
{
    // The common base of the stroke tests: stroke on, fill off. A test adds the keys it is about,
    // and the others stay absent.
    Descriptor d("strokeStyle");
    d.Long("strokeStyleVersion", 2).Bool("strokeEnabled", true).Bool("fillEnabled", false);
    return d;
}

} // namespace

TEST(PsdShapeDescriptors, StrokeStylesReadAsTheLayerDrawsThem)
{
    // Widths: points at the style's resolution, or pixels; cut to whole
    // pixels.
    {
        Descriptor d = Stroke();
        // Points become pixels through the style's resolution: 1.5 x 144 / 72 = 3.
        d.Double("strokeStyleResolution", 144).Unit("strokeStyleLineWidth", "#Pnt", 1.5);
        const StrokeRead r = ReadStroke(d);
        ASSERT_TRUE(r.read);
        EXPECT_EQ(r.stroke.width, 3);
        EXPECT_TRUE(r.strokeOn);
        EXPECT_FALSE(r.fillOn);
        EXPECT_TRUE(r.exact);
    }
    {
        Descriptor d = Stroke();
        d.Unit("strokeStyleLineWidth", "#Pxl", 12.76);
        // Rounding would give 13; the width is cut to 12. The corpus list at the end of the file
        // has an entry that rests on this.
        EXPECT_EQ(ReadStroke(d).stroke.width, 12);
    }
    // Caps, joins, opacity and colour.
    {
        Descriptor content("solidColorLayer");
        content.Object("Clr ", RgbColor(255, 0, 51));
        Descriptor d = Stroke();
        d.Enum("strokeStyleLineCapType", "strokeStyleLineCapType", "strokeStyleRoundCap")
            .Enum("strokeStyleLineJoinType", "strokeStyleLineJoinType", "strokeStyleBevelJoin")
            .Unit("strokeStyleOpacity", "#Prc", 62.7)
            .Object("strokeStyleContent", content);
        const StrokeRead r = ReadStroke(d);
        // These are the values of Qt::RoundCap and Qt::BevelJoin.
        EXPECT_EQ(r.stroke.capStyle, 0x20);
        EXPECT_EQ(r.stroke.joinStyle, 0x40);
        // Opacity is cut to a whole percentage like the width, so 62.7 gives 62 and not 63.
        EXPECT_EQ(r.stroke.opacity, 62);
        EXPECT_EQ(r.stroke.color.model, 2);
        EXPECT_FLOAT_EQ(r.stroke.color.values[0], 1.0f);
        // Components are scaled to 0..1: 51 / 255 = 0.2.
        EXPECT_FLOAT_EQ(r.stroke.color.values[2], 0.2f);
    }
    // Dash lists: the pen styles within 0.01, anything else custom with its
    // values raised to 0.001.
    struct Dash
    {
        std::vector<double> list;
        // The numbers are those of Qt::PenStyle, from 1 for a solid line to 6 for a custom dash.
        int style;
        std::vector<float> custom;
    };
    // 4.005 and 1.995 are both 0.005 away from the 4, 2 of a dashed line, so they give style 2.
    // The pair 0.005, 3 is near no pen style and stays custom with its value kept, while the 0 in
    // 0, 3 is raised to 0.001. An empty list means a solid line.
    for (const Dash& c : std::vector<Dash>{{{4.005, 1.995}, 2, {}},
                                           {{1, 2}, 3, {}},
                                           {{4, 2, 1, 2}, 4, {}},
                                           {{4, 2, 1, 2, 1, 2}, 5, {}},
                                           {{0.005, 3}, 6, {0.005f, 3.0f}},
                                           {{0, 3}, 6, {0.001f, 3.0f}},
                                           {{}, 1, {}}}) {
        Descriptor d = Stroke();
        d.Raw("strokeStyleLineDashSet", "VlLs", UnitList("#Nne", c.list));
        const StrokeRead r = ReadStroke(d);
        EXPECT_EQ(r.stroke.penStyle, c.style) << c.list.size() << " values";
        // For the named pen styles the expected list is empty, so no dash values may be left
        // behind. It also guards the indexing below.
        ASSERT_EQ(r.stroke.dashes.size(), c.custom.size());
        for (size_t i = 0; i < c.custom.size(); ++i)
            EXPECT_NEAR(r.stroke.dashes[i], std::max(0.001f, c.custom[i]), 1e-6);
    }
}

TEST(PsdShapeDescriptors, StrokesTheLayerCannotDrawMakeItInexact)
{
    struct Case
    {
        const char* what;
        bool exact;
        // Adds to a fresh Stroke() the one setting the case is about, so a lost exactness has a
        // single cause.
        std::function<void(Descriptor&)> add;
    };
    const std::vector<Case> cases = {
        {"centred", true,
         [](Descriptor& d) {
             d.Enum("strokeStyleLineAlignment", "strokeStyleLineAlignment", "strokeStyleAlignCenter");
         }},
        {"inside", false,
         [](Descriptor& d) {
             d.Enum("strokeStyleLineAlignment", "strokeStyleLineAlignment", "strokeStyleAlignInside");
         }},
        {"outside", false,
         [](Descriptor& d) {
             d.Enum("strokeStyleLineAlignment", "strokeStyleLineAlignment", "strokeStyleAlignOutside");
         }},
        {"multiply", false, [](Descriptor& d) { d.Enum("strokeStyleBlendMode", "BlnM", "Mltp"); }},
        {"normal", true, [](Descriptor& d) { d.Enum("strokeStyleBlendMode", "BlnM", "Nrml"); }},
        {"pattern", false,
         [](Descriptor& d) {
             // A pattern as the stroke's content has no colour to draw with, unlike the
             // solidColorLayer of the test above.
             Descriptor pattern("patternLayer");
             pattern.Bool("Algn", true);
             d.Object("strokeStyleContent", pattern);
         }},
    };
    for (const Case& c : cases) {
        Descriptor d = Stroke();
        c.add(d);
        // Since exact starts true, the true cases show that a supported setting does not clear it.
        EXPECT_EQ(ReadStroke(d).exact, c.exact) << c.what;
    }
    // A layer without a stroke block is represented by an empty tree, which must be reported as
    // nothing read.
    ShapeStroke none;
    bool on = false, fill = true, exact = true;
    EXPECT_FALSE(FF::ReadStrokeStyle(none, ContainerNode::Create(), on, fill, exact));
}

namespace {

Descriptor Gradient(const std::vector<std::tuple<int, int, Descriptor>>& colours,
                    const std::vector<std::tuple<int, int, double>>& opacities, double smoothness = 4096)
{
    // Colours and opacities are two independent lists, which may differ in their number of stops
    // and in their positions. Positions and smoothness run from 0 to 4096, midpoints and opacities
    // are percentages.
    std::vector<Descriptor> clrs, trns;
    for (const auto& [at, mid, colour] : colours) {
        Descriptor s("Clrt");
        s.Long("Lctn", uint32_t(at)).Long("Mdpn", uint32_t(mid)).Object("Clr ", colour);
        clrs.push_back(s);
    }
    for (const auto& [at, mid, opacity] : opacities) {
        Descriptor s("TrnS");
        s.Long("Lctn", uint32_t(at)).Long("Mdpn", uint32_t(mid)).Unit("Opct", "#Prc", opacity);
        trns.push_back(s);
    }
    Descriptor g("Grdn");
    g.Double("Intr", smoothness).List("Clrs", clrs).List("Trns", trns);
    return g;
}

ShapeFill ReadGradientFill(const Descriptor& null)
{
    // Starts from a default fill, so a setting the descriptor lacks shows its default.
    ShapeFill fill;
    FF::ReadGradientFillDescriptor(fill, TreeOf(null));
    return fill;
}

} // namespace

TEST(PsdShapeDescriptors, GradientFillsTakeTheirSettingsStopsMidpointsAndSmoothness)
{
    const Descriptor twoStops =
        Gradient({{0, 50, RgbColor(0, 0, 0)}, {4096, 50, RgbColor(255, 255, 255)}}, {{0, 50, 100}, {4096, 50, 100}});
    struct Case
    {
        const char* type;
        int kind;
    };
    // The last entry is a type that does not exist: it must fall back to linear, 0, and not fail.
    for (const Case& c :
         {Case{"Lnr ", 0}, Case{"Rdl ", 1}, Case{"Angl", 2}, Case{"Rflc", 3}, Case{"Dmnd", 4}, Case{"Xyzw", 0}}) {
        Descriptor null("null");
        null.Enum("Type", "GrdT", c.type).Object("Grad", twoStops);
        EXPECT_EQ(ReadGradientFill(null).gradientParams.type, c.kind) << c.type;
    }

    Descriptor offset("Pnt ");
    // Percentages become fractions of 1, signs kept: -25 gives -0.25 and 12.5 gives 0.125.
    offset.Unit("Hrzn", "#Prc", -25).Unit("Vrtc", "#Prc", 12.5);
    Descriptor null("null");
    // The values are picked to differ from ordinary ones, so a setting that is skipped shows up
    // below. The opacity list stops at 2048, half way, and has to be completed by the reader.
    null.Bool("Algn", false)
        .Bool("Dthr", true)
        .Bool("Rvrs", true)
        .Unit("Angl", "#Ang", -90)
        .Unit("Scl ", "#Prc", 48)
        .Object("Ofst", offset)
        .Object("Grad", Gradient({{0, 50, RgbColor(0, 0, 0)}, {4096, 13, RgbColor(255, 255, 255)}},
                                 {{0, 50, 100}, {2048, 25, 40}}, 1638));
    const ShapeFill f = ReadGradientFill(null);
    EXPECT_EQ(f.mode, ShapeFill::kGradient);
    EXPECT_FALSE(f.alignWithLayer);
    EXPECT_TRUE(f.gradientParams.dither);
    EXPECT_TRUE(f.gradientParams.reverse);
    // The angle is kept in degrees and with its sign, while the scale turns from 48 % into 0.48.
    EXPECT_DOUBLE_EQ(f.gradientParams.angle, -90);
    EXPECT_DOUBLE_EQ(f.gradientParams.scale, 0.48);
    EXPECT_DOUBLE_EQ(f.gradientParams.offsetX, -0.25);
    EXPECT_DOUBLE_EQ(f.gradientParams.offsetY, 0.125);
    // The smoothness of "Intr": 1638 of 4096.
    EXPECT_EQ(f.gradient.smooth, 40);
    // Points: the stops, the opacity ends completed at 1, and the two
    // midpoints: colours half mixed at 13 % of the way, opacities half way
    // (70 %) at 25 % of the way to the stop at 0.5.
    std::vector<std::tuple<float, bool, bool>> want = {
        {0.0f, true, true}, {0.125f, false, true}, {0.13f, true, false}, {0.5f, false, true}, {1.0f, true, true}};
    // Two colour stops and three opacity stops would be five entries, but those at 0 and 1 fall
    // together, which leaves three. The two midpoints bring the number back to five.
    ASSERT_EQ(f.gradient.points.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& p = f.gradient.points[i];
        // The opacity midpoint lies at 0.25 x 0.5 = 0.125 and the colour midpoint at 0.13 x 1 =
        // 0.13. Points are sorted by position, with flags that tell which of the two lists they
        // belong to.
        EXPECT_NEAR(p.position, std::get<0>(want[i]), 1e-5) << i;
        EXPECT_EQ(p.colorEnabled, std::get<1>(want[i])) << i;
        EXPECT_EQ(p.opacityEnabled, std::get<2>(want[i])) << i;
    }
    EXPECT_NEAR(f.gradient.points[2].color.values[0], 0.5, 1e-3);
    // Half way between 100 and 40 is 70. That the opacities still fall from left to right also
    // shows that the reverse flag is stored apart and does not turn the points round.
    EXPECT_EQ(f.gradient.points[1].opacity, 70);
    // The opacity of the last stop, at 0.5, is carried on unchanged to the end.
    EXPECT_EQ(f.gradient.points.back().opacity, 40);

    // Without "null" nothing changes.
    ShapeFill untouched;
    FF::ReadGradientFillDescriptor(untouched, ContainerNode::Create());
    EXPECT_EQ(untouched, ShapeFill());
}

namespace {

// Path records: a subpath length record (operation, fill rule) and its
// knots, corners only, in pixels of a w x h document.
struct PathRecords
{
    // The size of the document the corners are measured in. It must be that of the file the
    // records go into, or the outline is scaled.
    int w, h;
    Bytes b;
    // A vector mask block opens with its version, 3, and its flags, before the first record.
    PathRecords(int width, int height) : w(width), h(height) { b.u32(3).u32(0); }
    // 8.24 fixed point: 0.25 is written as 4194304. The step through int32_t keeps negative
    // coordinates in two's complement.
    static void Fixed(Bytes& out, double v) { out.u32(uint32_t(int32_t(std::lround(v * double(1 << 24))))); }
    PathRecords& Subpath(const std::vector<QPointF>& corners, int operation, int rule)
    {
        // A length record is 26 bytes like a knot: four 16-bit fields and 18 bytes of padding. The
        // knot count has to equal the knots that follow.
        b.u16(0).u16(corners.size()).u16(operation).u16(rule).raw(QByteArray(18, '\0'));
        for (const QPointF& p : corners) {
            b.u16(1);
            for (int i = 0; i < 3; ++i) {
                // The vertical coordinate comes first and is divided by the height: y = 15 of 30
                // is stored as 0.5.
                Fixed(b, p.y() / h);
                Fixed(b, p.x() / w);
            }
        }
        // Returning the object lets subpaths be chained; the finished bytes are then taken with
        // .b.b.
        return *this;
    }
};

PsdTest::Layer ShapeRecord(const QByteArray& name, const char* source, const QByteArray& blocks)
{
    PsdTest::Layer l;
    l.name = name;
    // The four characters name the source of the layer: "cont" for a fill, "shap" for a shape,
    // "layr" for a pixel layer.
    l.blocks = Block("lnsr", QByteArray(source, 4)) + blocks;
    // Alpha and three colours, with no rows and no bounds set here, so the record is one saved
    // without its pixels unless the test adds them.
    for (int16_t id : {-1, 0, 1, 2}) {
        Channel c;
        c.id = id;
        l.channels.push_back(c);
    }
    return l;
}

QByteArray SolidFill(int r, int g, int b)
{
    // The descriptor's body is written after its version, 16, as in the stroke blocks.
    Descriptor null("null");
    null.Object("Clr ", RgbColor(r, g, b));
    return Block("SoCo", Bytes().u32(16).raw(null.Body()).b);
}

File ShapesFile(std::vector<PsdTest::Layer> layers)
{
    File f;
    // 40 x 30 is also the size the tests pass to PathRecords. The white composite keeps the drawn
    // colours of the layers apart from it.
    f.width = 40;
    f.height = 30;
    f.layers = std::move(layers);
    f.composite = QByteArray(40 * 30 * 3, char(255));
    return f;
}

// The layer's straight RGBA at document pixel (x, y).
std::array<int, 4> PixelAt(const DocLayer& l, int x, int y)
{
    const PixelPlane& p = l.PixelData();
    // Goes from document to plane coordinates. floor also rounds a negative position down, -0.5 to
    // -1, where a plain cast would give 0.
    const int px = x - int(std::floor(l.Position().x())), py = y - int(std::floor(l.Position().y()));
    // A point beside the layer's pixels counts as transparent, so a test can probe outside the
    // shape.
    if (px < 0 || py < 0 || px >= p.Width() || py >= p.Height())
        return {0, 0, 0, 0};
    uint8_t v[4] = {};
    getPlaneData(p, Zorpa::Detail::RectT<int>(px, py, px + 1, py + 1), v, 4,
                 PixelFormat({kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, -1));
    return {v[0], v[1], v[2], v[3]};
}

const DocLayer* Named(const Zorpa::Document::DocumentData& doc, const QString& name)
{
    // Returns the first layer of that name, or null. The pointer leads into the document, which
    // must stay alive while it is used.
    for (const Entry& e : Flatten(doc))
        if (e.layer->Name() == name)
            return e.layer;
    return nullptr;
}

} // namespace

TEST(PsdShapesLayers, ShapeAndFillRecordsBecomeShapesLayersWithTheEditableSwitch)
{
    const QByteArray rect =
        Block("vmsk", PathRecords(40, 30).Subpath({{10, 5}, {30, 5}, {30, 25}, {10, 25}}, 1, 1).b.b);
    Descriptor stroke = Stroke();
    // The later fillEnabled has to win over the false that Stroke() sets, or the red inside would
    // be missing. No colour is given, which leaves the stroke black.
    stroke.Bool("fillEnabled", true).Unit("strokeStyleLineWidth", "#Pxl", 2);
    const QByteArray stroked = Block("vstk", Bytes().u32(16).raw(stroke.Body()).b);
    Descriptor pattern("null");
    pattern.Bool("Algn", true);
    // The five records differ in one respect or another that decides the layer's kind. "no fill"
    // has the source of a shape and an outline but no fill block; "plain" has a fill and an
    // outline but the source of a pixel layer. Neither the blocks nor the source are enough alone.
    const File f = ShapesFile({
        ShapeRecord("fill", "cont", SolidFill(0, 0, 255)),
        ShapeRecord("shape", "shap", SolidFill(255, 0, 0) + rect + stroked),
        ShapeRecord("pattern", "cont", Block("PtFl", Bytes().u32(16).raw(pattern.Body()).b)),
        ShapeRecord("no fill", "shap", rect),
        ShapeRecord("plain", "layr", SolidFill(0, 255, 0) + rect),
    });
    const QByteArray bytes = Build(f);
    const LoadedDoc d = LoadDocument(bytes, FileFormatPSD::kOptionEditableLayers);
    ASSERT_TRUE(d.ok) << d.error.toStdString();

    // A fill layer without an outline covers the document.
    const auto* fill = qobject_cast<const ShapesLayer*>(Named(*d.doc, "fill"));
    ASSERT_TRUE(fill);
    // The two opposite corners of the 40 x 30 document are both covered.
    EXPECT_EQ(PixelAt(*fill, 0, 0), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(*fill, 39, 29), (std::array<int, 4>{0, 0, 255, 255}));

    // A shape takes its vector mask as its outline, not as a mask.
    const auto* shape = qobject_cast<const ShapesLayer*>(Named(*d.doc, "shape"));
    ASSERT_TRUE(shape);
    // Were the outline left as a mask too, it would cut off the outer half of the stroke.
    EXPECT_FALSE(shape->VectorMask());
    EXPECT_EQ(shape->BlendChannels() & (1u << kChannelVMask), 0u);
    // The origin is the top left corner of the outline, 10 and 5, without the stroke's width.
    EXPECT_NEAR(shape->Data()->originX, 10, 1e-5);
    EXPECT_NEAR(shape->Data()->originY, 5, 1e-5);
    EXPECT_EQ(shape->Data()->stroke.mode, 1);
    EXPECT_EQ(shape->Data()->stroke.width, 2);
    EXPECT_EQ(PixelAt(*shape, 20, 15), (std::array<int, 4>{255, 0, 0, 255}));
    // The outline's top edge is at y = 5, so a 2-pixel stroke centred on it covers rows 4 and 5.
    EXPECT_EQ(PixelAt(*shape, 20, 5), (std::array<int, 4>{0, 0, 0, 255})) << "the black stroke on the outline";
    // The stroke reaches out to x = 9, so x = 5 is outside the shape.
    EXPECT_EQ(PixelAt(*shape, 5, 15)[3], 0);

    // A pattern fill, a shape that names no fill and a pixel layer stay
    // raster layers.
    for (const char* name : {"pattern", "no fill", "plain"}) {
        // Layer type 1 is a raster layer; the tests below meet shapes layers as type 5.
        const DocLayer* l = Named(*d.doc, name);
        ASSERT_TRUE(l) << name;
        EXPECT_EQ(l->LayerType(), 1) << name;
    }

    // Without the switch every record is a raster layer; a fill or shape
    // saved without its pixels gets the pixels of its fill.
    const LoadedDoc plain = LoadDocument(bytes);
    ASSERT_TRUE(plain.ok);
    for (const Entry& e : Flatten(*plain.doc))
        EXPECT_EQ(e.layer->LayerType(), 1) << e.layer->Name().toStdString();
    const DocLayer* drawn = Named(*plain.doc, "shape");
    EXPECT_EQ(PixelAt(*drawn, 20, 15), (std::array<int, 4>{255, 0, 0, 255}));
    // Here the outline stays a vector mask, the opposite of the editable load above.
    EXPECT_TRUE(drawn->VectorMask());
    EXPECT_EQ(PixelAt(*Named(*plain.doc, "fill"), 3, 3), (std::array<int, 4>{0, 0, 255, 255}));
    // A pattern cannot be drawn from this record, so its raster layer is left empty and is not
    // given a made-up colour.
    EXPECT_TRUE(Named(*plain.doc, "pattern")->PixelData().Bounds().IsEmpty());
}

TEST(PsdShapesLayers, AnInexactShapeComesHiddenBesideTheRecordsPixels)
{
    Descriptor stroke = Stroke();
    // The inside alignment is what makes this stroke inexact; the width and the fill could be
    // drawn.
    stroke.Unit("strokeStyleLineWidth", "#Pxl", 4)
        .Enum("strokeStyleLineAlignment", "strokeStyleLineAlignment", "strokeStyleAlignInside");
    PsdTest::Layer l =
        ShapeRecord("framed", "shap",
                    SolidFill(10, 20, 30) + Block("vstk", Bytes().u32(16).raw(stroke.Body()).b) +
                        Block("vmsk", PathRecords(40, 30).Subpath({{10, 5}, {30, 5}, {30, 25}, {10, 25}}, 1, 1).b.b));
    // The bounds match the outline, 20 x 20 pixels, so a channel holds 400 samples.
    l.left = 10;
    l.top = 5;
    l.right = 30;
    l.bottom = 25;
    // Opaque grey 77 is unlike the fill of 10, 20, 30, so a probe tells stored pixels from drawn
    // ones.
    for (Channel& c : l.channels)
        c.rows = QByteArray(20 * 20, char(c.id == -1 ? 255 : 77));
    const LoadedDoc d = LoadDocument(Build(ShapesFile({l})), FileFormatPSD::kOptionEditableLayers);
    ASSERT_TRUE(d.ok);
    const std::vector<Entry> layers = Flatten(*d.doc);
    // One record gives two layers: the raster one with the stored pixels, then the editable one.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0].layer->LayerType(), 1);
    EXPECT_EQ(layers[0].layer->Name(), QStringLiteral("framed"));
    EXPECT_TRUE(layers[0].layer->IsVisible());
    // The raster layer shows what the file stored and is not drawn anew from the fill.
    EXPECT_EQ(PixelAt(*layers[0].layer, 15, 15), (std::array<int, 4>{77, 77, 77, 255}));
    EXPECT_EQ(layers[1].layer->LayerType(), 5);
    // The sign U+26A0 before the name marks the inexact copy. The corpus test relies on this
    // prefix to leave such layers out.
    EXPECT_EQ(layers[1].layer->Name(), QString(QChar(0x26A0)) + QStringLiteral(" framed"));
    // Were both visible, the shape would be painted over the stored pixels.
    EXPECT_FALSE(layers[1].layer->IsVisible());
}

// The subpaths of a path component (operation 0xFFFF after the first) are
// one path under the component's fill rule: a square with a square hole;
// and a self-crossing star is filled by its rule, 2 non-zero, 1 even-odd.
TEST(PsdShapesLayers, PathComponentsKeepTheirSubpathsTogetherUnderTheirFillRule)
{
    const std::vector<QPointF> outer = {{2, 2}, {38, 2}, {38, 28}, {2, 28}};
    const std::vector<QPointF> inner = {{12, 10}, {28, 10}, {28, 20}, {12, 20}};
    // The corners are joined in an order that skips neighbours, so the lines cross and wind twice
    // around the middle at 20, 15. Twice is not zero, which fills it, but it is even, which leaves
    // it open.
    const std::vector<QPointF> star = {{20, 1}, {31, 28}, {3, 11}, {37, 11}, {9, 28}};
    struct Case
    {
        const char* what;
        QByteArray paths;
        std::array<int, 2> probe;
        int alpha;
    };
    // Both squares run the same way round, so the non-zero rule would fill the hole; it stays open
    // by the even-odd rule of the first subpath, although the inner one carries 0. In the last
    // case the inner square is a component of its own with operation 2, and the same point is
    // empty because it was subtracted.
    const std::vector<Case> cases = {
        {"ring: the hole stays open",
         PathRecords(40, 30).Subpath(outer, 1, 1).Subpath(inner, 0xFFFF, 0).b.b,
         {20, 15},
         0},
        {"ring: its body is filled",
         PathRecords(40, 30).Subpath(outer, 1, 1).Subpath(inner, 0xFFFF, 0).b.b,
         {5, 15},
         255},
        {"star, non-zero", PathRecords(40, 30).Subpath(star, 1, 2).b.b, {20, 15}, 255},
        {"star, even-odd", PathRecords(40, 30).Subpath(star, 1, 1).b.b, {20, 15}, 0},
        {"a second component subtracts",
         PathRecords(40, 30).Subpath(outer, 1, 1).Subpath(inner, 2, 1).b.b,
         {20, 15},
         0},
    };
    for (const Case& c : cases) {
        const LoadedDoc d =
            LoadDocument(Build(ShapesFile({ShapeRecord("s", "shap", SolidFill(0, 0, 0) + Block("vmsk", c.paths))})),
                         FileFormatPSD::kOptionEditableLayers);
        ASSERT_TRUE(d.ok) << c.what;
        const DocLayer* l = Named(*d.doc, "s");
        // Confirms that the layer is drawn from its paths, so the probe does not test a raster
        // layer by mistake.
        ASSERT_TRUE(l && l->LayerType() == 5) << c.what;
        // The alpha alone is compared, as the fill is black and a transparent pixel reads as
        // zeros.
        EXPECT_EQ(PixelAt(*l, c.probe[0], c.probe[1])[3], c.alpha) << c.what;
    }
}

namespace {

// Premultiplied RGBA (8 bits) of a layer's pixels on a canvas of the
// document's size.
std::vector<int> Canvas(const DocLayer& l, const QSize& size)
{
    std::vector<int> out(size_t(size.width()) * size.height() * 4, 0);
    const PixelPlane& p = l.PixelData();
    // A layer without pixels or without a red channel leaves the canvas transparent, which is
    // compared as such.
    if (p.Width() <= 0 || p.Height() <= 0 || !p.HasChannel(kChannelRed))
        return out;
    std::vector<uint8_t> buf(size_t(p.Width()) * p.Height() * 4);
    getPlaneData(p, p.Bounds(), buf.data(), unsigned(p.Width() * 4),
                 PixelFormat({kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, -1));
    const int ox = int(std::floor(l.Position().x())), oy = int(std::floor(l.Position().y()));
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const int cx = x + ox, cy = y + oy;
            // Pixels beyond the document are dropped, as a layer may reach past its edges.
            if (cx < 0 || cy < 0 || cx >= size.width() || cy >= size.height())
                continue;
            const uint8_t* s = &buf[(size_t(y) * p.Width() + x) * 4];
            int* d = &out[(size_t(cy) * size.width() + cx) * 4];
            // Adding 127 rounds to the nearest level: a colour of 200 at alpha 128 gives (25600 +
            // 127) / 255 = 100. Premultiplying keeps the colour of nearly transparent pixels from
            // counting as a large difference.
            for (int c = 0; c < 3; ++c)
                d[c] = (s[c] * s[3] + 127) / 255;
            d[3] = s[3];
        }
    return out;
}

// Files whose shapes layers differ from the stored pixels for a reason.
const std::map<QString, const char*> kShapesDiffer = {
    {"psd-tools/adjustments/adjustment_backdrop_test.psd",
     "gradients interpolated in linear light (gradientsInterpolationMethod): ours mix the stored values"},
    {"psd-tools/adjustments/adjustment_clipping.psd", "the same gradients in linear light"},
    {"psd-tools/transparency/clip-opacity.psd", "the same gradients in linear light"},
    {"psd-tools/colormodes/4x4_8bit_rgb.psd", "a reflected gradient over 4 pixels, sampled apart"},
    {"psd-tools/colormodes/4x4_8bit_rgba.psd", "a reflected gradient over 4 pixels, sampled apart"},
    {"psd-tools/colorprofiles/north_america_newspaper.psd", "a reflected gradient over 4 pixels, sampled apart"},
    {"psd-tools/blend-modes/rgb-blend-modes.psd", "a six-stop gradient at 150 degrees: our smooth steps differ"},
    {"psd-tools/effects/double-stroke-effects.psd", "a 1-pixel stroke on a 32-pixel document: edge coverage"},
    {"psd-tools/effects/shape-fx2.psd", "the polygon's anti-aliased edges on a 30-pixel document"},
    {"psd-tools/mask-density-layermask.psd", "rectangles ending half-way through a pixel row"},
    {"psd-tools/layer_comps.psd", "small ellipses: edge coverage"},
    {"psd-tools/layer_comps.psb", "small ellipses: edge coverage"},
    {"ag-psd/read/key-origin-shape-bbox/src.psd", "a 12.76-pixel stroke drawn 12 pixels wide"},
};

} // namespace

// Every exact shapes layer the corpus files give matches the pixels the
// file stores for its record (what their writer drew), within a few levels
// on average and with few pixels further off, except the files listed.
TEST(PsdShapesCorpus, ShapesLayersMatchTheStoredPixelsOfTheirRecords)
{
    QStringList files;
    for (const QString& root : {ZorpaTest::CorpusDir() + "/psd-tools", ZorpaTest::CorpusDir() + "/ag-psd/read"}) {
        QDirIterator it(root, {"*.psd", "*.psb"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // The directory iterator promises no order; sorting keeps the order of the messages the same
    // between runs.
    files.sort();
    // A missing or partial corpus fails here, and does not pass as a loop with nothing to do.
    ASSERT_GE(files.size(), 300);
    int compared = 0, listed = 0;
    for (const QString& f : files) {
        const QString name = f.mid(ZorpaTest::CorpusDir().size() + 1);
        const QByteArray bytes = ReadFile(f);
        // Looks for the keys of vector masks and of solid and gradient fills in the raw bytes,
        // which spares other files two loads. A chance match in pixel data costs time but does no
        // harm.
        if (!bytes.contains("vmsk") && !bytes.contains("vsms") && !bytes.contains("SoCo") && !bytes.contains("GdFl"))
            continue;
        const LoadedDoc raster = LoadDocument(bytes);
        const LoadedDoc shapes = LoadDocument(bytes, FileFormatPSD::kOptionEditableLayers);
        if (!raster.ok || !shapes.ok)
            continue;
        // Both trees in the same order; an inexact layer comes just after
        // the raster layer of its record.
        const std::vector<Entry> a = Flatten(*raster.doc);
        // Index into the raster layers. It advances with each unmarked layer of the editable load,
        // before the skips below, so that a skipped layer still uses up its partner.
        size_t j = 0;
        for (const Entry& e : Flatten(*shapes.doc)) {
            // The marked copy has no partner in the raster load, so it is passed over without
            // moving j.
            const bool marked = e.layer->Name().startsWith(QChar(0x26A0));
            if (marked)
                continue;
            const DocLayer* r = j < a.size() ? a[j].layer : nullptr;
            ++j;
            const auto* s = qobject_cast<const ShapesLayer*>(e.layer);
            // Goes on if the layer is no shapes layer, has no partner, or the partner has no
            // pixels to compare with.
            if (!s || !r || r->PixelData().Width() <= 0)
                continue;
            SCOPED_TRACE((name + " " + s->Name()).toStdString());
            const QSize size = raster.doc->Size();
            // Both layers are put on canvases of the document's size, so that the same index means
            // the same pixel even if their bounds differ.
            const std::vector<int> ca = Canvas(*r, size), cb = Canvas(*s, size);
            const int rx = int(r->Position().x()), ry = int(r->Position().y());
            const int rw = r->PixelData().Width(), rh = r->PixelData().Height();
            int64_t off = 0, covered = 0;
            double sum = 0;
            // Covers the raster layer's rectangle within the document. What the shape draws
            // outside that rectangle is not measured.
            for (int y = std::max(0, ry); y < std::min(size.height(), ry + rh); ++y)
                for (int x = std::max(0, rx); x < std::min(size.width(), rx + rw); ++x) {
                    const size_t i = (size_t(y) * size.width() + x) * 4;
                    // Pixels empty in both are left out, as they would pull the average down and
                    // hide differences.
                    if (ca[i + 3] == 0 && cb[i + 3] == 0)
                        continue;
                    ++covered;
                    // A pixel counts with its worst channel: differences of 3, 20, 0 and 1 add 20
                    // to the sum, and being above 16 they also count as one pixel far off.
                    int worst = 0;
                    for (int c = 0; c < 4; ++c)
                        worst = std::max(worst, std::abs(ca[i + size_t(c)] - cb[i + size_t(c)]));
                    sum += worst;
                    off += worst > 16;
                }
            if (covered == 0)
                continue;
            const double mean = sum / double(covered), share = double(off) / double(covered);
            // Layers of the listed files are counted but held to no limit, and the exemption
            // covers the whole file.
            if (kShapesDiffer.count(name)) {
                ++listed;
                continue;
            }
            ++compared;
            const bool gradient = s->Data()->fill.mode == ShapeFill::kGradient;
            // The two limits trade places. A gradient may differ more on average, up to 10 levels,
            // but on hardly any pixel by much, 1 %. Other fills must stay within 4 levels, but up
            // to 5 % of their pixels may be far off, which leaves room for edges.
            EXPECT_LE(mean, gradient ? 10.0 : 4.0);
            EXPECT_LE(share, gradient ? 0.01 : 0.05);
        }
    }
    // The loop skips many things silently, so these minimums make sure that enough layers were
    // really compared and that the listed files were met.
    EXPECT_GE(compared, 200);
    EXPECT_GE(listed, 10);
}
