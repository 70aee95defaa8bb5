// Shapes and text layers saved with the editable-layers option: shapes as
// their outline in the vector mask with fill and stroke descriptors, text
// as type-tool data with EngineData. Read back by our reader with the same
// option they give the same layers (records equal, pixels identical or
// within a level); python3-psd-tools sees shape and type layers with their
// names, bounds, text, sizes, colours and fonts; GIMP's batch export gives
// our layer pixels and composite; without the option they stay pixels.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/PlaneTransfer.h"
#include "document/VPath.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdEngineData.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdTextLayer.h"
#include "fileformat/psd/PsdWriteBlocks.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QThread>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <tuple>

using PsdTest::Entry;
using PsdTest::Flatten;
using PsdTest::LoadDocument;
using PsdTest::LoadedDoc;
using PsdTest::SaveDocument;
using namespace Zorpa;
using namespace Zorpa::DataStorage;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::Document::Layer;

namespace {

// Passed to both SaveDocument and LoadDocument. The two sides are independent: a file saved with
// it can still be read without it, and then its shapes come as pixels, which
// WithoutTheOptionShapesArePixels checks.
constexpr int kEditable = FileFormatPSD::kOptionEditableLayers;
// Shared by the documents, the composites and the Canvas buffers, so samples at equal indexes are
// the same document pixel. Canvas holds 60 * 40 * 4 = 9600 values. The coordinates in the shape
// and text tables are chosen for this size.
const QSize kDocSize(60, 40);

// The depth given here must also go to WhiteComposite, because a 16-bit document is saved together
// with a 16-bit composite. Layers take their channels and depth from the document, so the type
// chosen here reaches their planes too.
DocumentData::ptr_t NewDocument(int type = kType8)
{
    DocumentData::ptr_t doc(new DocumentData());
    doc->SetColorFormat(int32_t(kMaskRGB | kAlphaMask));
    doc->SetChannelType(type);
    doc->SetSize(kDocSize);
    return doc;
}

// A white opaque composite (our reader does not look at it).
PixelPlane WhiteComposite(int type = kType8)
{
    // The plane has the three colour channels and no alpha, which is what makes it opaque. The
    // fill takes the largest value of the channel's own type, so the same loop gives white at 8
    // and at 16 bits.
    PixelPlane plane(kMaskRGB, type, kDocSize);
    for (int id : {kChannelRed, kChannelGreen, kChannelBlue})
        fillRectMax(*plane.GetChannelForOverwrite(id), plane.Bounds());
    return plane;
}

// One closed subpath per point list.
VPath::ptr_t Polygon(const std::vector<std::vector<QPointF>>& rings, bool nonZero = true)
{
    // Every ring needs at least one point, since points[0] is read without a check. The ring is
    // closed by an explicit line back to its first point: the four corners of a square become one
    // move and four lines. nonZero sets the fill rule of the whole path, not of a single ring.
    VPath::ptr_t p(new VPath());
    for (const std::vector<QPointF>& points : rings) {
        p->MoveTo(points[0].x(), points[0].y());
        for (size_t i = 1; i < points.size(); ++i)
            p->LineTo(points[i].x(), points[i].y());
        p->LineTo(points[0].x(), points[0].y());
    }
    p->SetOptionBit(nonZero);
    return p;
}

// Four cubic curves, one per quarter, starting at the right end and passing through (cx, cy + ry),
// the left end and (cx, cy - ry) before returning to the start. The last point equals the first,
// so no closing line is needed.
VPath::ptr_t Ellipse(double cx, double cy, double rx, double ry)
{
    // The usual factor for drawing a quarter circle with one cubic: control points sit k radii
    // from the end points along the tangent. For rx = 18.5 that is about 10.22 units.
    const double k = 0.5522847498;
    VPath::ptr_t p(new VPath());
    p->MoveTo(cx + rx, cy);
    p->CubicTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    p->CubicTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    p->CubicTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    p->CubicTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    p->SetOptionBit(true);
    return p;
}

// Starting from opaque black keeps the colour model and the remaining components of a valid
// colour; only the first three values are replaced. Components run from 0 to 1.
ColorExchange Rgb(float r, float g, float b)
{
    ColorExchange c = OpaqueBlack();
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    return c;
}

// A shapes layer of the paths, laid out and rendered in the document.
ShapesLayer::ptr_t AddShapes(const DocumentData::ptr_t& doc, const QString& name,
                             const std::vector<VPath::ptr_t>& paths,
                             const std::function<void(ShapesLayer::sDataHolder&)>& style, uint32_t& lastId)
{
    // The order matters here: paths and style go into the data first, then the data into the
    // layer, then layout, rendering and bounds. A style set after Render would be saved in the
    // descriptors but would not show in the pixels the tests compare.
    ShapesLayer::ptr_t layer(new ShapesLayer());
    layer->SetName(name);
    layer->SetId(lastId + 1);
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder());
    for (const VPath::ptr_t& p : paths)
        data->paths->Paths().push_back(p);
    // The style changes the default fill and stroke, so a case sets just what differs from them.
    // The plane is assigned after this call, so a plane set by a style would be lost.
    style(*data);
    // Drawn in the document's channels and depth, as a reader draws them.
    data->plane = PixelPlane(uint32_t(doc->ColorFormat()), doc->ChannelType(), QSize(0, 0));
    layer->SetData(data);
    layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
    layer->SetBlendChannels(uint32_t(doc->ColorFormat()));
    BlendPool pool;
    XFormUtils::Transform none;
    // The transform is reset before use so that Layout gets the identity, and the shape lands
    // exactly where its path coordinates say.
    XFormUtils::TransformReset(none);
    layer->DataForWrite()->Layout(*layer, none, pool);
    layer->DataForWrite()->Render(doc->Size(), pool, nullptr);
    // Bounds are refreshed after rendering because the psd-tools and GIMP tests compare
    // CachedBounds plus the layer position with what those programs report.
    layer->UpdateBounds(nullptr);
    // AddLayer's result becomes the id the next layer is placed against. The first layer has
    // nothing to refer to and passes 0, later ones pass 2. Tests depend on the resulting order,
    // with each new layer above the one before: the GIMP test matches its top entry to the layer
    // added last.
    lastId = doc->AddLayer(Layer::ptr_t(layer.get()), 0, lastId, lastId ? 2 : 0);
    return layer;
}

// Premultiplied 8-bit RGBA of a layer's pixels on a canvas of the document.
std::vector<int> Canvas(const Layer& l)
{
    // Starts as all zeros, that is transparent. Laying each layer on a full canvas makes layers of
    // different extents comparable, since a transparent margin around one of them then makes no
    // difference. A layer without pixels gives the blank canvas.
    std::vector<int> out(size_t(kDocSize.width()) * size_t(kDocSize.height()) * 4, 0);
    const PixelPlane& p = l.PixelData();
    if (p.Width() <= 0 || p.Height() <= 0)
        return out;
    std::vector<uint8_t> buf(size_t(p.Width()) * size_t(p.Height()) * 4);
    // Rows are packed without padding, four bytes to a pixel in the order red, green, blue, alpha.
    // The bytes are 8-bit whatever the layer's depth, so 16-bit layers are compared at 8-bit
    // precision.
    getPlaneData(p, p.Bounds(), buf.data(), unsigned(p.Width() * 4),
                 PixelFormat({kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, -1));
    // floor and not a plain cast, because a cast rounds towards zero: a position of -0.5 belongs
    // to pixel -1, while int(-0.5) would give 0 and shift the layer by one pixel.
    const int ox = int(std::floor(l.Position().x())), oy = int(std::floor(l.Position().y()));
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const int cx = x + ox, cy = y + oy;
            // Parts of a layer outside the document are left out, so a difference there goes
            // unnoticed by the canvas comparison.
            if (cx < 0 || cy < 0 || cx >= kDocSize.width() || cy >= kDocSize.height())
                continue;
            const uint8_t* s = &buf[(size_t(y) * size_t(p.Width()) + size_t(x)) * 4];
            int* d = &out[(size_t(cy) * size_t(kDocSize.width()) + size_t(cx)) * 4];
            // Multiplying by alpha makes the colour of transparent pixels 0, so colours nobody can
            // see do not count as differences. Adding 127 rounds to nearest: 200 at alpha 128
            // gives (25600 + 127) / 255 = 100.
            for (int c = 0; c < 3; ++c)
                d[c] = (s[c] * s[3] + 127) / 255;
            d[3] = s[3];
        }
    return out;
}

// Samples further apart than tolerance.
int Mismatches(const std::vector<int>& a, const std::vector<int>& b, int tolerance = 0)
{
    // Differences are counted over the common length and the surplus length is added, so a short
    // or empty result cannot pass as equal. With tolerance 2, {10, 20, 30} against {10, 23} gives
    // 1 for the pair 20 and 23 plus 1 for the missing sample, 2 in all.
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += std::abs(a[i] - b[i]) > tolerance;
    return n + int(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

// Searches the raw bytes for the signature followed directly by the key, without parsing the file.
// It therefore finds a block at any depth, also inside the "Lr16" data of a 16-bit file, but
// cannot tell which layer the block belongs to.
bool HasBlock(const QByteArray& bytes, const char* key) { return bytes.contains(QByteArray("8BIM") + key); }

// One point can act as a colour stop, an opacity stop or both, as the two switches say. In the
// radial case the stop at 0.5 has opacity off and carries 100, and the stop at 0.75 has colour off
// and carries opaque black. Opacity is in percent, position from 0 to 1.
GradientData::Point Stop(float at, bool colour, bool opacity, int percent, const ColorExchange& c)
{
    GradientData::Point p;
    p.position = at;
    p.colorEnabled = colour;
    p.opacityEnabled = opacity;
    p.opacity = percent;
    p.color = c;
    return p;
}

// One row of the shapes table. The style function is run by AddShapes on data that already holds
// the paths. The name is also the layer name, so it is checked on the way back and shows up in
// failure messages.
struct ShapeCase
{
    const char* what;
    std::vector<VPath::ptr_t> paths;
    std::function<void(ShapesLayer::sDataHolder&)> style;
    bool strokeBlock; // "vstk" written
};

// Two other tests take ShapeCases()[2], the half-transparent dashed stroke, by its index. New rows
// belong after it, or those indexes have to change too.
std::vector<ShapeCase> ShapeCases()
{
    const std::vector<QPointF> square = {{6, 5}, {30, 5}, {30, 29}, {6, 29}};
    // Both rings run in the same direction. Under the non-zero rule the inner square would be
    // wound twice and filled; under the even-odd rule it is crossed twice and stays empty. Losing
    // the rule in the file would thus show in the pixels.
    const std::vector<QPointF> hole = {{12, 11}, {24, 11}, {24, 23}, {12, 23}};
    // A five-pointed star drawn in one stroke, whose edges cross each other. Its middle is wound
    // twice, so it is empty under the even-odd rule this shape is used with, and full under the
    // other.
    const std::vector<QPointF> star = {{30, 2}, {41, 36}, {13, 14}, {47, 14}, {19, 36}};
    return {
        {"solid fill, no stroke",
         {Polygon({square})},
         [](ShapesLayer::sDataHolder& d) { d.fill.color = Rgb(0.8f, 0.2f, 0.4f); },
         false},
        {"thin black stroke, switched on",
         {Polygon({square})},
         [](ShapesLayer::sDataHolder& d) { d.stroke.mode = 1; },
         true},
        {"stroke only: round joins and caps, 25 % opacity, dashes",
         {Ellipse(30, 20, 18.5, 11.25)},
         [](ShapesLayer::sDataHolder& d) {
             // A shape without a fill is still expected to have a "SoCo" block, because the test
             // below asks for one whenever the fill is not a gradient. The absence of the fill has
             // to come back by other means than a missing block.
             d.fill.mode = ShapeFill::kNone;
             d.stroke.mode = 1;
             d.stroke.width = 3;
             // The cap and join numbers are those of Qt's pen enumerations: 0x20 and 0x80 are
             // Qt::RoundCap and Qt::RoundJoin, and the next case uses Qt::SquareCap (0x10) and
             // Qt::BevelJoin (0x40).
             d.stroke.capStyle = 0x20;
             d.stroke.joinStyle = 0x80;
             d.stroke.opacity = 25;
             d.stroke.penStyle = 4;
             d.stroke.color = Rgb(0.0f, 0.4f, 1.0f);
         },
         true},
        {"custom dashes, square caps, bevel joins",
         {Polygon({star}, false)},
         [](ShapesLayer::sDataHolder& d) {
             d.fill.color = Rgb(1.0f, 1.0f, 0.0f);
             d.stroke.mode = 1;
             d.stroke.width = 2;
             d.stroke.capStyle = 0x10;
             d.stroke.joinStyle = 0x40;
             // Pen style 6 is the custom one, and the dashes list below goes with it. The stroke
             // comparison covers the list, so its four lengths have to come back as well as the
             // style.
             d.stroke.penStyle = 6;
             d.stroke.dashes = {3.0f, 1.5f, 0.5f, 1.5f};
         },
         true},
        {"ring: one path of two subpaths under the even-odd rule",
         {Polygon({square, hole}, false)},
         [](ShapesLayer::sDataHolder& d) { d.fill.color = Rgb(0.0f, 0.6f, 0.2f); },
         false},
        {"radial gradient with its geometry, colour and opacity stops",
         {Ellipse(32, 21, 20, 15)},
         [](ShapesLayer::sDataHolder& d) {
             d.fill.mode = ShapeFill::kGradient;
             // Each setting here is given a value of its own, so that one dropped on the way shows
             // as a difference. The numbers 30.25, 1.5, 0.125 and -0.25 have exact binary forms,
             // which suits the exact comparison of the fills.
             d.fill.alignWithLayer = false;
             GradientParams& g = d.fill.gradientParams;
             g.type = 1;
             g.reverse = true;
             // Without dithering the gradient draws the same pixels each time, so this case is
             // held to identical pixels and not to the one level allowed for a dithered gradient.
             g.dither = false;
             g.angle = 30.25;
             g.scale = 1.5;
             g.offsetX = 0.125;
             g.offsetY = -0.25;
             d.fill.gradient.points = {
                 Stop(0.0f, true, true, 100, Rgb(1, 0, 0)), Stop(0.5f, true, false, 100, Rgb(0, 1, 0)),
                 Stop(0.75f, false, true, 30, OpaqueBlack()), Stop(1.0f, true, true, 80, Rgb(0, 0, 1))};
             d.fill.gradient.smooth = 50;
             // Called after the list of points and the smoothness are in place, because it works
             // on the points just assigned. Rendering and saving come later, in AddShapes and the
             // test.
             d.fill.gradient.UpdatePoints();
         },
         false},
        {"linear gradient, default geometry, with a stroke",
         {Polygon({square})},
         [](ShapesLayer::sDataHolder& d) {
             // Only the mode changes: the gradient's points and geometry stay at their defaults.
             // Whether the default dithers is read back from the data when the pixel tolerance is
             // chosen.
             d.fill.mode = ShapeFill::kGradient;
             d.stroke.mode = 1;
             d.stroke.width = 4;
             d.stroke.color = Rgb(0.2f, 0.2f, 0.2f);
         },
         true},
    };
}

} // namespace

// Each shapes layer reads back as a shapes layer with the same fill,
// stroke, outline and pixels; the plain stroke of a filled shape needs no
// stroke block.
TEST(PsdWriteShapes, ShapesLayersReadBackWithTheirFillStrokeAndOutline)
{
    // 8-bit PSD, and PSB of a 16-bit document (records in "Lr16").
    for (const auto& [psb, type] : {std::pair<bool, int>{false, kType8}, std::pair<bool, int>{true, kType16}})
        for (const ShapeCase& c : ShapeCases()) {
            SCOPED_TRACE(std::string(c.what) + (psb ? ", PSB 16-bit" : ", PSD 8-bit"));
            DocumentData::ptr_t doc = NewDocument(type);
            uint32_t lastId = 0;
            // The case's own function styles this layer, and the same object then serves as the
            // reference for everything read back: descriptors, outline, position and pixels.
            const ShapesLayer::ptr_t original = AddShapes(doc, QString::fromUtf8(c.what), c.paths, c.style, lastId);
            const QByteArray bytes = SaveDocument(doc, WhiteComposite(type), kEditable, psb);
            ASSERT_FALSE(bytes.isEmpty());
            // Each shape has its outline in the vector mask, also the one without a fill. Of the
            // two fill blocks exactly one is expected, so a gradient shape must not carry a solid
            // colour as well.
            EXPECT_TRUE(HasBlock(bytes, "vmsk"));
            EXPECT_EQ(HasBlock(bytes, "GdFl"), original->Data()->fill.mode == ShapeFill::kGradient);
            EXPECT_EQ(HasBlock(bytes, "SoCo"), original->Data()->fill.mode != ShapeFill::kGradient);
            EXPECT_EQ(HasBlock(bytes, "vstk"), c.strokeBlock);

            const LoadedDoc back = LoadDocument(bytes, kEditable);
            ASSERT_TRUE(back.ok) << back.error.toStdString();
            // The entries refer to layers of back.doc, so back has to stay in scope for as long as
            // layers is used.
            const std::vector<Entry> layers = Flatten(*back.doc);
            // Exactly one layer: a shape must replace its pixel version and not come beside it.
            ASSERT_EQ(layers.size(), 1u);
            const auto* shapes = qobject_cast<const ShapesLayer*>(layers[0].layer);
            ASSERT_TRUE(shapes) << "layer type " << layers[0].layer->LayerType();
            EXPECT_EQ(shapes->Name(), original->Name());
            const ShapesLayer::sDataHolder& a = *original->Data();
            const ShapesLayer::sDataHolder& b = *shapes->Data();
            // The text after << is built by a lambda that is called on the spot, and GoogleTest
            // evaluates it only when the check fails. It lists both fills, the original first,
            // since a bare "false" would not tell which value changed.
            EXPECT_TRUE(a.fill == b.fill) << [&] {
                std::string t;
                for (const ShapesLayer::sDataHolder* h : {&a, &b}) {
                    t += "\n smooth " + std::to_string(h->fill.gradient.smooth) + " dither " +
                         std::to_string(h->fill.gradientParams.dither) + " angle " +
                         std::to_string(h->fill.gradientParams.angle) + " align " +
                         std::to_string(h->fill.alignWithLayer) + ":";
                    for (const GradientData::Point& p : h->fill.gradient.points)
                        t += " [" + std::to_string(p.position) + " " + std::to_string(p.colorEnabled) +
                             std::to_string(p.opacityEnabled) + " " + std::to_string(p.opacity) + " " +
                             std::to_string(p.color.values[0]) + "," + std::to_string(p.color.values[1]) + "," +
                             std::to_string(p.color.values[2]) + "]";
                }
                return t;
            }();
            EXPECT_TRUE(a.stroke == b.stroke) << "width " << b.stroke.width << " mode " << b.stroke.mode << " pen "
                                              << b.stroke.penStyle << " opacity " << b.stroke.opacity;
            EXPECT_NEAR(b.originX, a.originX, 1e-6);
            EXPECT_NEAR(b.originY, a.originY, 1e-6);
            EXPECT_EQ(shapes->Position(), original->Position());
            // An assertion that stops the test, since the loop below uses the same index in both
            // lists.
            ASSERT_EQ(b.paths->Paths().size(), a.paths->Paths().size());
            // Only the fill rule bit is compared, so other flags may differ between a drawn and a
            // loaded path. The shape of the outline itself is covered by the origin, the position
            // and the pixels.
            for (size_t i = 0; i < a.paths->Paths().size(); ++i)
                EXPECT_EQ(b.paths->Paths()[i]->Flags() & VPath::kNonZero,
                          a.paths->Paths()[i]->Flags() & VPath::kNonZero)
                    << "fill rule of path " << i;
            // A dithered gradient draws its own noise each time: one level.
            const bool dithered = a.fill.mode == ShapeFill::kGradient && a.fill.gradientParams.dither;
            EXPECT_EQ(Mismatches(Canvas(*original), Canvas(*shapes), dithered ? 1 : 0), 0);
        }
}

// Without the option a shapes layer is a pixel layer in the file, and
// with it but read without it, the record's pixels are the layer.
TEST(PsdWriteShapes, WithoutTheOptionShapesArePixels)
{
    // The dashed stroke at 25 % opacity. It would need a stroke block when saved editable and has
    // partly transparent pixels, so both halves of the test have something to lose.
    const ShapeCase c = ShapeCases()[2];
    DocumentData::ptr_t doc = NewDocument();
    uint32_t lastId = 0;
    const ShapesLayer::ptr_t original = AddShapes(doc, QStringLiteral("s"), c.paths, c.style, lastId);
    const QByteArray plain = SaveDocument(doc, WhiteComposite());
    for (const char* key : {"SoCo", "GdFl", "vstk", "vmsk"})
        EXPECT_FALSE(HasBlock(plain, key)) << key;
    const QByteArray editable = SaveDocument(doc, WhiteComposite(), kEditable);
    // Both files are read without the option. The plain one has nothing but pixels; the editable
    // one has the shape blocks too, and these must neither change the layer's type nor its pixels.
    for (const QByteArray& bytes : {plain, editable}) {
        const LoadedDoc back = LoadDocument(bytes);
        ASSERT_TRUE(back.ok);
        const std::vector<Entry> layers = Flatten(*back.doc);
        ASSERT_EQ(layers.size(), 1u);
        // Type 1 is the pixel layer; shapes layers report 5 and text layers 3, as
        // ProbeWritesEditableLayers expects.
        EXPECT_EQ(layers[0].layer->LayerType(), 1);
        EXPECT_EQ(Mismatches(Canvas(*original), Canvas(*layers[0].layer)), 0);
    }
}

// Colour objects read back as written in every model; "Gry " holds ink, so
// a light grey is a small amount.
TEST(PsdWriteShapes, ColourDescriptorsReadBackInEveryModel)
{
    struct Case
    {
        int model;
        std::vector<float> values;
    };
    // Each row gives a colour model and as many components as that model has: one, three, four and
    // three. The values within a row differ, so swapped components are noticed.
    const Case cases[] = {
        {1, {0.25f}}, {2, {1.0f, 0.0f, 0.5f}}, {3, {0.1f, 0.2f, 0.3f, 0.4f}}, {4, {0.5f, 0.25f, 0.75f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ColorExchange colour = OpaqueBlack();
        colour.model = c.model;
        for (size_t i = 0; i < c.values.size(); ++i)
            colour.values[i] = c.values[i];
        const ContainerNode::ptr_t item = BuildColorDescriptor("Clr ", colour);
        const ColorExchange back = ReadColorDescriptor(item);
        EXPECT_EQ(back.model, c.model);
        // Only the components listed for the model are compared; the colour has further values
        // that the model does not use.
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(back.values[i], c.values[i], 1e-6) << "component " << i;
        if (c.model == 1) {
            // 0.25 is a dark grey, written as the ink that covers the rest: (1 - 0.25) * 100 = 75
            // percent. Reading must turn it round again, or model 1 would come back as 0.75. The
            // "Grsc" item is looked up for this model alone.
            EXPECT_NEAR(DoubleAt(item->FindByPath("Grsc")->GetData("Gry ")), 75.0, 1e-9);
        }
    }
}

// ---- text layers -----------------------------------------------------------------

namespace {

// One row of the text table. A box size of 0 by 0 means point text, which does not wrap. Other
// tests take rows 0 and 1 by index, so new rows belong at the end.
struct TextCase
{
    const char* what;
    double x, y;
    double boxWidth, boxHeight;
    TextWarp warp;
    // Builds the document's content (default font Noto Sans 20 pt).
    std::function<void(QTextDocument&)> content;
};

// The fonts must be registered with AddFontFolder before this is called, or Qt substitutes another
// family and the names, metrics and pixels all change. Content, box and warp are set before
// anything is measured, and the pixels are drawn before the data goes into the layer.
TextLayer::ptr_t AddText(const DocumentData::ptr_t& doc, const TextCase& c, uint32_t& lastId)
{
    TextLayer::DataPtr data(new TextLayer::sDataHolder());
    QTextDocument& d = *data->document;
    d.setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(20);
    // Runs that set no size or family of their own take them from this font, so they are 20 points
    // high.
    d.setDefaultFont(font);
    c.content(d);
    d.setUndoRedoEnabled(true);
    data->boxWidth = c.boxWidth;
    data->boxHeight = c.boxHeight;
    // The sizes have to be stored before this test, which looks at them. Only box text gets a
    // width to wrap at; point text keeps its lines as they are.
    if (data->HasBox())
        d.setTextWidth(c.boxWidth);
    data->positionX = c.x;
    data->positionY = c.y;
    data->warp = c.warp;
    // Comes after the content, the box and the warp, since the bounds depend on them, and before
    // WarpedOrigin is asked for the layer position below.
    data->UpdateWarpBounds();
    data->pixels = PixelPlane(uint32_t(doc->ColorFormat()), doc->ChannelType(), doc->Size());
    TextLayer::ptr_t layer(new TextLayer());
    layer->SetName(QString::fromUtf8(c.what));
    layer->SetId(lastId + 1);
    // A warp moves the drawn pixels, so a warped layer sits at the warped origin, while positionX
    // and positionY keep the place of the text itself. The read-back test checks both.
    const QPointF at = data->HasWarp() ? data->WarpedOrigin() : QPointF(c.x, c.y);
    layer->SetPosition(at.x(), at.y());
    data->RenderAll();
    layer->SetData(data);
    layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
    layer->SetBlendChannels(uint32_t(doc->ColorFormat()));
    layer->UpdateBounds(nullptr);
    lastId = doc->AddLayer(Layer::ptr_t(layer.get()), 0, lastId, lastId ? 2 : 0);
    return layer;
}

// Leaving bold and points at their defaults leaves these properties unset in the format instead of
// writing the default values. Such runs follow the document's default font, and the resolution
// test looks for the missing size with hasProperty.
QTextCharFormat Ink(const QColor& c, bool bold = false, int points = 0)
{
    QTextCharFormat f;
    f.setForeground(QBrush(c));
    if (bold)
        f.setFontWeight(QFont::Bold);
    if (points > 0)
        f.setFontPointSize(points);
    return f;
}

std::vector<TextCase> TextCases()
{
    TextWarp none;
    none.style = 0;
    TextWarp bulge;
    bulge.style = 5;
    bulge.bend = 50;
    return {
        {"point text in one run", 6, 4, 0, 0, none,
         [](QTextDocument& d) {
             QTextCursor c(&d);
             // The brackets and the backslash are characters of the EngineData string syntax, so
             // this text comes back whole only if they are escaped on writing and restored on
             // reading.
             c.insertText(QStringLiteral("Hello (1) \\ you"), Ink(Qt::red));
         }},
        {"two paragraphs, runs of two colours, a bold one, centred", 8, 2, 0, 0, none,
         [](QTextDocument& d) {
             QTextCursor c(&d);
             QTextBlockFormat centre;
             centre.setAlignment(Qt::AlignHCenter);
             c.setBlockFormat(centre);
             c.insertText(QStringLiteral("Ab"), Ink(Qt::blue));
             // This run differs from its neighbours in colour, weight and size, so it needs a
             // style run of its own and a second font. The other runs keep the default 20 points.
             c.insertText(QStringLiteral("cd"), Ink(Qt::darkGreen, true, 14));
             // The new block gets the same format, so the second paragraph is centred as well and
             // both alignments are compared.
             c.insertBlock(centre);
             c.insertText(QStringLiteral("Second"), Ink(Qt::blue));
         }},
        {"box text of a fractional width", 4, 3, 50.75, 36.5, none,
         [](QTextDocument& d) {
             QTextCursor c(&d);
             c.insertText(QStringLiteral("Box of text"), Ink(Qt::black));
         }},
        {"warped point text", 10, 6, 0, 0, bulge,
         [](QTextDocument& d) {
             QTextCursor c(&d);
             c.insertText(QStringLiteral("Bulge"), Ink(QColor(200, 40, 90)));
         }},
    };
}

// The runs of the text: each character's colour, family, point size and
// weight, then the alignment of each block.
struct TextRuns
{
    QString text;
    // One entry per character and not per fragment. Qt may cut the loaded text into other
    // fragments than the original, and texts with equal formatting still compare equal.
    std::vector<std::tuple<QRgb, QString, int, int>> characters;
    std::vector<int> alignments;
};

TextRuns RunsOf(const QTextDocument& d)
{
    TextRuns r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        // The mask keeps the horizontal flags left, right, centre and justify, the low four bits
        // of Qt::Alignment, and drops the others. A centred block gives 4.
        r.alignments.push_back(int(b.blockFormat().alignment()) & 0xF);
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fills the gaps of the fragment's font from the default font. A size set on the run
            // and the same size inherited from the document are thus equal, which matters because
            // a loaded text may carry every property on its runs.
            const QFont font = f.charFormat().font().resolve(d.defaultFont());
            // QFontInfo names the family Qt really uses and not the one asked for. The size is
            // rounded to whole points and the weight reduced to bold or not, so small rounding on
            // the way through the file is tolerated.
            for (int i = 0; i < f.length(); ++i)
                r.characters.emplace_back(f.charFormat().foreground().color().rgba(), QFontInfo(font).family(),
                                          int(std::lround(font.pointSizeF())), font.weight() > QFont::Medium);
        }
        // Block text has no paragraph separators, so line structure is not visible here. The
        // number of paragraphs is compared through the alignments, which have one entry per block.
        r.text += b.text();
    }
    return r;
}

} // namespace

// Text layers keep their characters, runs, alignment, box, warp and place;
// the rendering of the read-back layer is the original's.
TEST(PsdWriteText, TextLayersReadBackWithRunsWarpAndPlacement)
{
    // Stops the test when the family is missing, since a substitute font would make the
    // comparisons below meaningless.
    const QStringList families = AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    ASSERT_TRUE(families.contains(QStringLiteral("Noto Sans"))) << "the corpus fonts are missing";
    for (const auto& [psb, type] : {std::pair<bool, int>{false, kType8}, std::pair<bool, int>{true, kType16}})
        for (const TextCase& c : TextCases()) {
            SCOPED_TRACE(std::string(c.what) + (psb ? ", PSB 16-bit" : ", PSD 8-bit"));
            DocumentData::ptr_t doc = NewDocument(type);
            uint32_t lastId = 0;
            const TextLayer::ptr_t original = AddText(doc, c, lastId);
            const QByteArray bytes = SaveDocument(doc, WhiteComposite(type), kEditable, psb);
            ASSERT_TRUE(HasBlock(bytes, "TySh"));
            const LoadedDoc back = LoadDocument(bytes, kEditable);
            ASSERT_TRUE(back.ok) << back.error.toStdString();
            const std::vector<Entry> layers = Flatten(*back.doc);
            ASSERT_EQ(layers.size(), 1u) << "an inexact text comes beside its pixels";
            const auto* text = qobject_cast<const TextLayer*>(layers[0].layer);
            ASSERT_TRUE(text) << "layer type " << layers[0].layer->LayerType();
            EXPECT_EQ(text->Name(), original->Name());
            const TextLayer::sDataHolder& a = *original->Data();
            const TextLayer::sDataHolder& b = *text->Data();
            const TextRuns ra = RunsOf(*a.document), rb = RunsOf(*b.document);
            EXPECT_EQ(rb.text, ra.text);
            EXPECT_TRUE(rb.characters == ra.characters);
            EXPECT_EQ(rb.alignments, ra.alignments);
            // Compared exactly: 50.75 and 36.5 have exact binary forms, so the box must come back
            // without rounding to whole units.
            EXPECT_EQ(b.boxWidth, a.boxWidth);
            EXPECT_EQ(b.boxHeight, a.boxHeight);
            EXPECT_TRUE(b.warp == a.warp);
            EXPECT_NEAR(b.positionX, a.positionX, 1e-3);
            EXPECT_NEAR(b.positionY, a.positionY, 1e-3);
            EXPECT_NEAR(text->Position().x(), original->Position().x(), 1e-3);
            EXPECT_NEAR(text->Position().y(), original->Position().y(), 1e-3);
            const std::vector<int> drawn = Canvas(*original);
            // Counts pixels with some alpha, every fourth value from index 3. Two blank canvases
            // would match each other perfectly, so the pixel comparison means something only if
            // the text has drawn.
            int covered = 0;
            for (size_t i = 3; i < drawn.size(); i += 4)
                covered += drawn[i] > 0;
            EXPECT_GT(covered, 20) << "the text draws something";
            EXPECT_EQ(Mismatches(drawn, Canvas(*text), 2), 0);
        }
}

// Without the option a text layer has no type-tool block.
TEST(PsdWriteText, WithoutTheOptionTextIsPixels)
{
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    DocumentData::ptr_t doc = NewDocument();
    uint32_t lastId = 0;
    AddText(doc, TextCases()[0], lastId);
    EXPECT_FALSE(HasBlock(SaveDocument(doc, WhiteComposite()), "TySh"));
}

// python3-psd-tools reads our shapes and text records as shape and type
// layers with their names and the bounds of their pixels.
TEST(PsdWriteText, PsdToolsSeesShapeAndTypeLayers)
{
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    DocumentData::ptr_t doc = NewDocument();
    uint32_t lastId = 0;
    std::vector<std::pair<Layer*, const char*>> originals;
    // The second list holds references to the layers, while the first has plain pointers with the
    // kind psd-tools should report. Both are filled bottom layer first.
    std::vector<Layer::ptr_t> keep;
    for (const ShapeCase& c : ShapeCases()) {
        keep.emplace_back(AddShapes(doc, QString::fromUtf8(c.what), c.paths, c.style, lastId).get());
        originals.emplace_back(keep.back().get(), "shape");
    }
    for (const TextCase& c : TextCases()) {
        keep.emplace_back(AddText(doc, c, lastId).get());
        originals.emplace_back(keep.back().get(), "type");
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("vectors.psd");
    {
        // The inner scope closes the file at its end, so all bytes are on disk before Python opens
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SaveDocument(doc, WhiteComposite(), kEditable));
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_layers.py", path});
    // Also false when Python cannot be started, not just after the 60 seconds.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    ASSERT_FALSE(o.contains("error")) << o.value("error").toString().toStdString();
    const QJsonArray layers = o.value("layers").toArray();
    ASSERT_EQ(layers.size(), int(originals.size()));
    for (int i = 0; i < layers.size(); ++i) {
        const QJsonObject l = layers[i].toObject();
        // The script's list runs from the bottom layer up, in the order the layers were added, so
        // the same index means the same layer.
        Layer& ours = *originals[size_t(i)].first;
        SCOPED_TRACE(ours.Name().toStdString());
        EXPECT_EQ(l.value("name").toString(), ours.Name());
        EXPECT_EQ(l.value("kind").toString(), QLatin1String(originals[size_t(i)].second));
        const QJsonArray bb = l.value("bbox").toArray();
        // Cached bounds are relative to the layer, and the box reported by psd-tools is in
        // document coordinates: left, top, right, bottom. The layer position, rounded down as in
        // Canvas, joins the two.
        const auto r = ours.CachedBounds();
        const int x = int(std::floor(ours.Position().x())), y = int(std::floor(ours.Position().y()));
        EXPECT_EQ(bb[0].toInt(), r.x1 + x);
        EXPECT_EQ(bb[1].toInt(), r.y1 + y);
        EXPECT_EQ(bb[2].toInt(), r.x2 + x);
        EXPECT_EQ(bb[3].toInt(), r.y2 + y);
        const auto* text = qobject_cast<const TextLayer*>(&ours);
        if (!text)
            continue;
        // The engine data as psd-tools parses it: the text (paragraph breaks
        // as carriage returns), the first run's size and colour, the fonts.
        const QTextDocument& d = *text->Data()->document;
        EXPECT_EQ(l.value("text").toString(), d.toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r')));
        // The first fragment of the first paragraph. The size is resolved against the default
        // font, because most of these runs set none themselves.
        const QTextCharFormat first = d.begin().begin().fragment().charFormat();
        const double points = first.font().resolve(d.defaultFont()).pointSizeF();
        EXPECT_NEAR(l.value("fontSize").toDouble(), points, 1e-5);
        const QColor ink = first.foreground().color();
        const QJsonArray argb = l.value("fillColor").toArray();
        ASSERT_EQ(argb.size(), 4);
        // The engine data has alpha in front of the colours, so index 0 is alpha and red is at 1.
        EXPECT_NEAR(argb[0].toDouble(), ink.alphaF(), 1e-6);
        EXPECT_NEAR(argb[1].toDouble(), ink.redF(), 1e-6);
        EXPECT_NEAR(argb[2].toDouble(), ink.greenF(), 1e-6);
        EXPECT_NEAR(argb[3].toDouble(), ink.blueF(), 1e-6);
        // Looks for one name in the list and does not compare the whole list, as text with a bold
        // run has more faces. Each of these texts has a run in the regular face.
        EXPECT_TRUE(l.value("fonts").toArray().contains(QStringLiteral("NotoSans-Regular")))
            << QJsonDocument(l.value("fonts").toArray()).toJson().toStdString();
    }
}

// The placement matrix of point text: the anchor (the first baseline's
// left end, right end or middle) lands on the layer position plus the
// first line's height; rotation, scales and shear make the first four
// values.
TEST(PsdWriteText, TransformPlacesTheAnchor)
{
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    struct Case
    {
        const char* what;
        Qt::Alignment alignment;
        float angle;
        double scaleX, shearX;
        double x;
        std::array<double, 4> matrix;
        // A fraction of the text width: 0 for the left end, 0.5 for the middle, 1 for the right
        // end. A negative value leaves the translation unchecked, as for rotated and sheared text,
        // where the first four values are the point.
        double anchor; // tx - x in text widths
    };
    // The factor turns degrees into radians. The cosine of 90 degrees comes out very near 0 and
    // not exactly 0, so it is computed here and compared with a tolerance.
    const double c90 = std::cos(90.0 * 0.017453292519943295), s90 = std::sin(90.0 * 0.017453292519943295);
    const Case cases[] = {
        {"left", Qt::AlignLeft, 0, 1, 0, 100, {1, 0, 0, 1}, 0},
        {"right", Qt::AlignRight, 0, 1, 0, 100, {1, 0, 0, 1}, 1},
        {"centred", Qt::AlignHCenter, 0, 1, 0, 100, {1, 0, 0, 1}, 0.5},
        {"rotated a quarter", Qt::AlignLeft, 90, 1, 0, 100, {c90, s90, -s90, c90}, -1},
        {"twice as wide", Qt::AlignLeft, 0, 2, 0, 100, {2, 0, 0, 1}, 0},
        {"sheared", Qt::AlignLeft, 0, 1, 0.5, 100, {1, 0, 0.5, 1}, -1},
        {"at a single-precision position", Qt::AlignLeft, 0, 1, 0, 0.1, {1, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayer::sDataHolder d;
        QFont font(QStringLiteral("Noto Sans"));
        font.setPointSizeF(20);
        d.document->setDefaultFont(font);
        QTextCursor cursor(d.document);
        QTextBlockFormat block;
        block.setAlignment(c.alignment);
        cursor.setBlockFormat(block);
        cursor.insertText(QStringLiteral("Anchor"));
        d.params.angle = c.angle;
        d.params.scaleX = c.scaleX;
        d.params.shearX = c.shearX;
        ContainerNode::ptr_t tree = ContainerNode::Create();
        // Works on text data alone: nothing is laid out in a layer, rendered or saved, and the
        // position is passed in as x and 50.
        ASSERT_TRUE(BuildTypeToolData(tree, d, c.x, 50));
        const DataNode::ptr_t t = tree->GetData("Transform");
        ASSERT_EQ(t->ValueCount(), 6);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(t->ValueAt(i).toDouble(), c.matrix[size_t(i)], 1e-12) << "value " << i;
        // Measured for the holder's own image, so the metrics are for the resolution the text is
        // laid out at and not for the screen's.
        const QFontMetricsF m(font, &d.dpiImage);
        const double w = d.document->size().width(), b = m.ascent() + m.descent();
        if (c.anchor >= 0) {
            // The position goes through single precision, so 0.1 is expected as 0.10000000149.
            // EXPECT_DOUBLE_EQ allows only a few units in the last place and would reject plain
            // 0.1. For centred text the value is 100 plus half the text width.
            EXPECT_DOUBLE_EQ(t->ValueAt(4).toDouble(), double(float(c.x)) + c.anchor * w * c.scaleX);
            EXPECT_NEAR(t->ValueAt(5).toDouble(), 50 + b, 1e-9);
        }
        const QByteArray style =
            tree->GetContainer("warp")->GetContainer("warpStyle")->GetData("warpStyle")->ValueAt(0).toByteArray();
        EXPECT_EQ(style, QByteArray("warpNone"));
        const DataNode::ptr_t rect = tree->GetData("Rectangle");
        ASSERT_EQ(rect->ValueCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rect->ValueAt(i).toDouble(), 0.0) << "unwarped text has no rectangle";
    }
}

// EngineData written and read back: strings with the syntax's own
// characters and characters beyond the basic plane, numbers, switches and
// arrays.
TEST(PsdWriteText, EngineDataTextReadsBack)
{
    // The face lies beyond U+FFFF and takes two UTF-16 units, and U+2029 is Qt's paragraph
    // separator. Brackets and backslash need escaping. All of it must come back unchanged.
    const QString text = QStringLiteral("a(b)c\\d ") + QString::fromUcs4(U"\U0001F600") + QChar(0x2029);
    ContainerNode::ptr_t root = ContainerNode::Create("EngineData");
    ContainerNode::ptr_t dict = ContainerNode::Create("Dict");
    dict->AddData(DataNode::Create("Text", text));
    dict->AddData(DataNode::Create("Int", -7));
    dict->AddData(DataNode::Create("Real", 2.0));
    dict->AddData(DataNode::Create("Small", 0.583));
    dict->AddData(DataNode::Create("On", true));
    DataNode::ptr_t values = DataNode::Create("Values");
    for (double v : {0.0, -1.5, 1e-7})
        values->AddValue(v);
    // The attribute marks the node as an array, and the list of containers below gets the same
    // mark. The list's entries are named by their index in brackets, and the parsed tree is
    // searched by those names.
    values->SetAttribute("Type", QByteArray("Array"));
    dict->AddData(values);
    ContainerNode::ptr_t list = ContainerNode::Create("List");
    list->SetAttribute("Type", QByteArray("Array"));
    for (int i = 0; i < 2; ++i) {
        ContainerNode::ptr_t e = ContainerNode::Create("[" + QByteArray::number(i) + "]");
        e->AddData(DataNode::Create("N", i + 1));
        list->AddContainer(e);
    }
    dict->AddContainer(list);
    root->AddContainer(dict);
    const QByteArray bytes = EngineDataText(*root);
    ContainerNode::ptr_t parsed = ContainerNode::Create();
    // The name given here becomes the top of the parsed tree, which is why the dictionary is then
    // found under "EngineData/Dict".
    EngineDataReader(bytes).Parse("EngineData", parsed);
    const ContainerNode::ptr_t d = parsed->FindByPath("EngineData/Dict");
    EXPECT_EQ(d->GetData("Text")->ValueAt(0).toString(), text);
    EXPECT_EQ(d->GetData("Int")->ValueAt(0), QVariant(-7));
    // A real that happens to be whole has to be written with its decimal point. Written as "2" it
    // would read back as an integer, and the value check below would not notice.
    EXPECT_EQ(d->GetData("Real")->ValueAt(0).userType(), int(QMetaType::Double)) << "a real keeps its point";
    EXPECT_DOUBLE_EQ(d->GetData("Real")->ValueAt(0).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(d->GetData("Small")->ValueAt(0).toDouble(), 0.583);
    EXPECT_EQ(d->GetData("On")->ValueAt(0), QVariant(true));
    const DataNode::ptr_t v = d->GetData("Values");
    ASSERT_EQ(v->ValueCount(), 3);
    EXPECT_DOUBLE_EQ(v->ValueAt(1).toDouble(), -1.5);
    // 1e-7 may be rounded away when it is written; what matters is that a tiny number stays a
    // number near 0 and does not break the array.
    EXPECT_NEAR(v->ValueAt(2).toDouble(), 0.0, 1e-6);
    EXPECT_EQ(d->FindByPath("List/[1]")->GetData("N")->ValueAt(0), QVariant(2));
}

// Warp style keys both ways, and the line-breaking sets.
TEST(PsdWriteText, WarpKeysAndKinsokuSets)
{
    // Styles run from 1 to 15. Zero, the first number past the end and a negative one all fall
    // back to the key for no warp.
    for (int style : {0, 16, -1})
        EXPECT_EQ(WarpStyleKey(style), QByteArray("warpNone")) << style;
    EXPECT_EQ(WarpStyleKey(12), QByteArray("warpFisheye"));
    for (int style = 1; style <= 15; ++style)
        EXPECT_EQ(WarpStyleFromKey(WarpStyleKey(style)), style);
    EXPECT_EQ(KinsokuHardNoStart().size(), 65);
    EXPECT_EQ(KinsokuHardNoEnd().size(), 21);
    EXPECT_EQ(KinsokuSoftNoStart().size(), 25);
    EXPECT_EQ(KinsokuSoftNoEnd().size(), 11);
    EXPECT_EQ(KinsokuKeep(), QString::fromUtf16(u"\u2015\u2025"));
    EXPECT_EQ(KinsokuHanging(), QString::fromUtf16(u"\u3001\u3002.,"));
}

// The runs of a document: separators as the text engine writes them, style
// runs across paragraphs, a font entry per distinct face.
TEST(PsdWriteText, RunsCoverTheTextAndItsSeparators)
{
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    QTextDocument doc;
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(12);
    doc.setDefaultFont(font);
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Ab") + QChar(0x2028) + QStringLiteral("c"), Ink(Qt::red));
    c.insertBlock();
    c.insertText(QStringLiteral("D"), Ink(Qt::red));
    c.insertText(QStringLiteral("ef"), Ink(Qt::blue));
    const PsdTextRuns runs = CollectTextRuns(doc);
    EXPECT_EQ(runs.text, QStringLiteral("Ab") + QChar(3) + QStringLiteral("c") + QChar(13) + QStringLiteral("Def"));
    // The line separator ends a paragraph here just as a block does: "Ab" with its separator is 3,
    // "c" with its own is 2 and "Def" is 3. They add up to the 8 characters of the text, while the
    // style lengths below add up to 9.
    EXPECT_EQ(runs.paragraphLengths, (std::vector<int32_t>{3, 2, 3}));
    ASSERT_EQ(runs.paragraphFormats.size(), 3u);
    // Red runs on over the paragraph break (4 + 1 + 1); the blue run takes
    // the implicit last separator (2 + 1).
    EXPECT_EQ(runs.styleLengths, (std::vector<int32_t>{6, 3}));
    // Indexes into fontSet. The two runs differ in colour only, so both point to the same single
    // entry.
    EXPECT_EQ(runs.styleFonts, (std::vector<int32_t>{0, 0}));
    ASSERT_EQ(runs.fontSet.size(), 1u);
    EXPECT_EQ(runs.fontSet[0].name, QStringLiteral("NotoSans-Regular"));
}

// ---- GIMP ------------------------------------------------------------------------

namespace {

// A raster layer of a pattern, alpha from alphaOf, at (x, y).
RasterLayer::ptr_t AddRaster(const DocumentData::ptr_t& doc, const QString& name, QRect r, float opacity,
                             const std::function<int(int, int)>& alphaOf, uint32_t& lastId)
{
    // The plane is always 8-bit, so this helper is for 8-bit documents. Alpha comes from the
    // caller's function, called with coordinates relative to the layer.
    RasterLayer::PlaneHolder plane(new PixelPlane(uint32_t(doc->ColorFormat()), kType8, r.size()));
    std::vector<uint8_t> row(size_t(r.width()));
    // Shifts the pattern by 60 for each colour, so that swapped channels are noticed. At (2, 3)
    // red is 22 + 21 = 43, green 103 and blue 163.
    int k = 0;
    for (int id : {kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}) {
        DataChannel& c = *plane->GetChannelForOverwrite(id);
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x)
                row[size_t(x)] = uint8_t(id == kChannelAlpha ? alphaOf(x, y) : (x * 11 + y * 7 + k * 60) % 256);
            setData(c, Zorpa::Detail::RectT<int>(0, y, r.width(), y + 1), row.data(), unsigned(row.size()));
        }
        ++k;
    }
    RasterLayer::ptr_t layer(new RasterLayer());
    layer->SetName(name);
    layer->SetId(lastId + 1);
    layer->SetData(plane);
    layer->SetIntPosition(r.x(), r.y());
    LayerCombiner::ptr_t combiner(new LayerCombiner());
    // The opacity belongs to the layer's combiner and is not multiplied into the pixels. It
    // affects the composite, while the layer's own pixels are compared without it.
    combiner->SetOpacity(opacity);
    layer->SetCombiner(combiner);
    layer->SetBlendChannels(uint32_t(doc->ColorFormat()));
    lastId = doc->AddLayer(Layer::ptr_t(layer.get()), 0, lastId, lastId ? 2 : 0);
    return layer;
}

// A layer's pixels as 8-bit RGBA (not premultiplied), row by row.
QImage LayerImage(const Layer& l)
{
    const PixelPlane& p = l.PixelData();
    QImage image(p.Width(), p.Height(), QImage::Format_RGBA8888);
    // Row by row with the image's own line length, so the copy does not depend on how QImage
    // aligns its lines.
    for (int y = 0; y < p.Height(); ++y)
        getPlaneData(p, Zorpa::Detail::RectT<int>(0, y, p.Width(), y + 1), image.scanLine(y),
                     unsigned(image.bytesPerLine()),
                     PixelFormat({kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, -1));
    return image;
}

// Samples of a and b (both RGBA8888) further apart than one level; colours
// count only where the pixel is not transparent.
int LevelMismatches(const QImage& a, const QImage& b)
{
    // A count is never negative, so -1 marks images of different sizes and fails the comparison
    // with 0.
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uint8_t* p = a.constScanLine(y);
        const uint8_t* q = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x, p += 4, q += 4) {
            // Alpha is compared for every pixel. The colours are left out when either side is
            // transparent, since a program may store other colours there.
            n += std::abs(p[3] - q[3]) > 1;
            if (p[3] > 0 && q[3] > 0)
                for (int c = 0; c < 3; ++c)
                    n += std::abs(p[c] - q[c]) > 1;
        }
    }
    return n;
}

} // namespace

// GIMP's batch export of a file we write: every layer and the composite it
// makes of them have our pixels within one level. The shapes and text
// layers (saved editable) come as their pixels.
TEST(PsdWriteGimp, LayersAndCompositeHaveOurPixels)
{
    const QString gimp = ZorpaTest::FindTool("gimp");
    ASSERT_FALSE(gimp.isEmpty()) << "gimp is not installed";
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    DocumentData::ptr_t doc = NewDocument();
    uint32_t lastId = 0;
    std::vector<Layer::ptr_t> layers;
    // Opaque and as large as the document, so the composite has no transparent pixel. The
    // comparison at the end relies on that when it sets alpha to 255.
    layers.emplace_back(AddRaster(
                            doc, QStringLiteral("Background"), QRect(QPoint(0, 0), kDocSize), 1.0f,
                            [](int, int) { return 255; }, lastId)
                            .get());
    // Combines a layer opacity of one half with an alpha that changes from pixel to pixel, so the
    // composite tests both factors together.
    layers.emplace_back(AddRaster(
                            doc, QStringLiteral("Half"), QRect(7, 5, 30, 20), 0.5f,
                            [](int x, int y) { return (x * 9 + y * 5) % 256; }, lastId)
                            .get());
    const ShapeCase shape = ShapeCases()[2];
    layers.emplace_back(AddShapes(doc, QStringLiteral("Shape"), shape.paths, shape.style, lastId).get());
    layers.emplace_back(AddText(doc, TextCases()[0], lastId).get());

    // The reference composite is made by our own workspace from the very document that is saved.
    // It is also stored as the file's composite in place of the white one used elsewhere.
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("gimp")}}, -1, QStringLiteral("gimp"), false);
    const PixelPlane composite = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    ASSERT_EQ(composite.Size(), kDocSize);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("gimp.psd");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SaveDocument(doc, composite, kEditable));
    }
    const QString script = ZorpaTest::SourceDir() + "/tests/fileformat/psd/gimp_export.scm";
    const QString prefix = dir.filePath("out");
    ZorpaTest::ToolOptions options;
    options.timeoutMs = 240000;
    // GIMP runs without its interface, its data and its fonts. The first batch command loads the
    // script and exports, the second makes GIMP quit; without it the run could last until the
    // timeout. The three paths go through one arg call, so a "%1" within a path is not replaced
    // again.
    const ZorpaTest::ToolRun run = ZorpaTest::RunProgram(
        gimp,
        {"-i", "-d", "-f", "-b",
         QStringLiteral("(begin (load \"%1\") (psd-test-export \"%2\" \"%3\"))").arg(script, path, prefix), "-b",
         "(gimp-quit 0)"},
        options);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();

    // Layers, top first in GIMP's list.
    const QStringList files = QDir(dir.path()).entryList({"out-layer*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), int(layers.size())) << run.err.toStdString();
    for (const QString& file : files) {
        // What is left of a name is index_x_y, so three parts are expected: the place in GIMP's
        // list and the layer's offset in the document.
        const QStringList parts =
            QString(file).remove(QStringLiteral("out-layer")).remove(QStringLiteral(".png")).split('_');
        ASSERT_EQ(parts.size(), 3) << file.toStdString();
        const size_t top = size_t(parts[0].toInt());
        ASSERT_LT(top, layers.size());
        // GIMP counts from the top and our list starts at the bottom. With four layers, index 0 is
        // layers[3], the text, and index 3 is layers[0], the background.
        Layer& ours = *layers[layers.size() - 1 - top];
        SCOPED_TRACE(ours.Name().toStdString());
        const auto r = ours.CachedBounds();
        const int x = int(std::floor(ours.Position().x())), y = int(std::floor(ours.Position().y()));
        EXPECT_EQ(parts[1].toInt(), r.x1 + x);
        EXPECT_EQ(parts[2].toInt(), r.y1 + y);
        const QImage theirs = QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGBA8888);
        // GIMP's layer covers just the drawn bounds, while our plane may be larger, so the plane
        // is cut to the bounds first. They are relative to the plane, so no position is added.
        const QImage mine = LayerImage(ours).copy(r.x1, r.y1, r.Width(), r.Height());
        EXPECT_EQ(LevelMismatches(mine, theirs), 0);
    }

    const QImage merged = QImage(prefix + "-composite.png").convertToFormat(QImage::Format_RGBA8888);
    // Our composite is opaque (the background covers the canvas).
    QImage mine(kDocSize, QImage::Format_RGBA8888);
    // Holds one line of three bytes per pixel, as the composite is read without alpha. The loop
    // spreads it over the four-byte pixels of the image and sets alpha itself.
    std::vector<uint8_t> rgb(size_t(kDocSize.width()) * 3);
    for (int y = 0; y < kDocSize.height(); ++y) {
        getPlaneData(composite, Zorpa::Detail::RectT<int>(0, y, kDocSize.width(), y + 1), rgb.data(),
                     unsigned(rgb.size()), PixelFormat({kChannelRed, kChannelGreen, kChannelBlue}, -1));
        uint8_t* line = mine.scanLine(y);
        for (int x = 0; x < kDocSize.width(); ++x) {
            for (int c = 0; c < 3; ++c)
                line[x * 4 + c] = rgb[size_t(x) * 3 + size_t(c)];
            line[x * 4 + 3] = 255;
        }
    }
    EXPECT_EQ(LevelMismatches(mine, merged), 0);
}

// Rotated, scaled and sheared text comes back with the same placement
// parameters and origin.
TEST(PsdWriteText, TransformedTextKeepsItsPlacement)
{
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    struct Case
    {
        const char* what;
        float angle;
        double scaleX, scaleY, shearX;
    };
    const Case cases[] = {
        {"rotated 30 degrees", 30, 1, 1, 0},
        {"rotated -75 degrees, scaled", -75, 1.5, 0.75, 0},
        {"sheared", 0, 1, 1, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentData::ptr_t doc = NewDocument();
        uint32_t lastId = 0;
        TextCase t = TextCases()[0];
        const TextLayer::ptr_t original = AddText(doc, t, lastId);
        original->DataForWrite().Detach();
        // The parameters change after AddText has drawn the layer, and it is not drawn again. Its
        // pixels are still those of the upright text, so this test compares the placement and not
        // the pixels.
        XFormUtils::TransformParams& p = original->DataForWrite()->params;
        p.angle = c.angle;
        p.scaleX = c.scaleX;
        p.scaleY = c.scaleY;
        p.shearX = c.shearX;
        const LoadedDoc back = LoadDocument(SaveDocument(doc, WhiteComposite(), kEditable), kEditable);
        ASSERT_TRUE(back.ok);
        const std::vector<Entry> layers = Flatten(*back.doc);
        ASSERT_EQ(layers.size(), 1u);
        const auto* text = qobject_cast<const TextLayer*>(layers[0].layer);
        ASSERT_TRUE(text);
        const XFormUtils::TransformParams& q = text->Data()->params;
        // The file stores a matrix, as TransformPlacesTheAnchor shows, so angle, scales and shear
        // have to be worked out from it again. The angle must come back as -75 and not as 285.
        EXPECT_NEAR(q.angle, c.angle, 1e-3);
        EXPECT_NEAR(q.scaleX, c.scaleX, 1e-6);
        EXPECT_NEAR(q.scaleY, c.scaleY, 1e-6);
        EXPECT_NEAR(q.shearX, c.shearX, 1e-6);
        EXPECT_NEAR(text->Data()->positionX, original->Data()->positionX, 1e-3);
        EXPECT_NEAR(text->Data()->positionY, original->Data()->positionY, 1e-3);
    }
}

// imgprobe composite OUT.psd writes the items' document with text and
// shapes editable: psd-tools sees the layer kinds, and our reader with the
// option gives the kinds back.
TEST(PsdWriteShapes, ProbeWritesEditableLayers)
{
    QTemporaryDir dir;
    const QString probe = ZorpaTest::BinaryDir() + QStringLiteral("/tests/tools/imgprobe/imgprobe");
    ZorpaTest::ToolOptions o;
    o.environment.insert(QStringLiteral("IMGPROBE_FONTS"), ZorpaTest::CorpusDir() + "/resvg/fonts");
    // Lets the probe start on a machine without a display.
    o.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QStringList items{"shape:M 10 10 L 80 20 L 40 70 Z,fill=#3060c0,stroke=#102030:3,x=4,y=2",
                            "text:Hi there,font=Noto Sans,size=14,x=20,y=30,color=#c02040,warp=arc:40",
                            "shape:M 100 10 C 150 10 150 60 100 60 Z,fill=none,stroke=#20a040:5,mode=Multiply"};
    const QString psd = dir.filePath("doc.psd");
    const ZorpaTest::ToolRun r =
        ZorpaTest::RunProgram(probe, QStringList{"composite", "--size", "160x90", psd} + items, o);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();

    QProcess p;
    // The file is checked from two sides: psd-tools for the kinds and text other programs see,
    // then our reader for the layer types it restores.
    p.start(QStringLiteral("/usr/bin/python3"),
            {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_layers.py", psd});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QJsonArray layers = QJsonDocument::fromJson(p.readAllStandardOutput()).object().value("layers").toArray();
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers[0].toObject().value("kind").toString(), QStringLiteral("shape"));
    EXPECT_EQ(layers[1].toObject().value("kind").toString(), QStringLiteral("type"));
    EXPECT_EQ(layers[1].toObject().value("text").toString(), QStringLiteral("Hi there"));
    EXPECT_EQ(layers[2].toObject().value("kind").toString(), QStringLiteral("shape"));

    QFile f(psd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const LoadedDoc back = LoadDocument(f.readAll(), kEditable);
    ASSERT_TRUE(back.ok);
    std::vector<int> kinds;
    for (const Entry& e : Flatten(*back.doc))
        kinds.push_back(e.layer->LayerType());
    // 5 is the shapes layer and 3 the text layer. A layer that fell back to pixels would show as
    // 1, and one that came beside its pixels would make the list longer.
    EXPECT_EQ(kinds, (std::vector<int>{5, 3, 5})) << "top first";
}

// A 300 dpi file: text laid out at 72 or 300 dpi comes back laid out at
// the file's resolution with the same pixel sizes, so it draws the same.
TEST(PsdWriteText, TextKeepsItsPixelSizeWhateverTheResolutions)
{
    AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
    MetaDataPtr meta(new MetaData());
    // The variable hides nothing the code below needs: in a name followed by ::, such as
    // std::vector, C++ looks only for namespaces, types and templates, so the library is still
    // found.
    const MetaData::SectionPtr& std = meta->MakeSection("/STD");
    std->SetValue("XResolution", 300.0);
    std->SetValue("YResolution", 300.0);
    // In the Exif and TIFF convention 2 stands for inches, so the file has 300 dots per inch.
    std->SetValue("ResolutionUnit", 2u);
    for (double layerDpi : {72.0, 300.0}) {
        SCOPED_TRACE(layerDpi);
        DocumentData::ptr_t doc = NewDocument();
        uint32_t lastId = 0;
        // This case has runs with a size of their own (14) and runs that inherit the default (20),
        // so both ways of storing a size are rescaled.
        TextCase c = TextCases()[1];
        const TextLayer::ptr_t original = AddText(doc, c, lastId);
        original->DataForWrite().Detach();
        TextLayer::sDataHolder& d = *original->DataForWrite();
        // 20 (14) points at 72 dpi are 20 (14) pixels; at 300 dpi the same
        // pixels are 4.8 (3.36) points.
        if (layerDpi != 72.0) {
            d.SetResolution(layerDpi, layerDpi);
            QTextCursor all(d.document);
            all.select(QTextCursor::Document);
            QFont f = d.document->defaultFont();
            f.setPointSizeF(20 * 72.0 / layerDpi);
            d.document->setDefaultFont(f);
            for (QTextBlock b = d.document->begin(); b.isValid(); b = b.next())
                for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
                    QTextCursor piece(d.document);
                    // Each fragment gets its own size, because one size for the whole document
                    // would make the 14 point run as large as the others. A run without a size
                    // counts as 20 points, the default before it was changed above.
                    const QTextFragment fr = it.fragment();
                    piece.setPosition(fr.position());
                    piece.setPosition(fr.position() + fr.length(), QTextCursor::KeepAnchor);
                    QTextCharFormat size;
                    const double points = fr.charFormat().hasProperty(QTextFormat::FontPointSize)
                                              ? fr.charFormat().fontPointSize()
                                              : 20.0;
                    size.setFontPointSize(points * 72.0 / layerDpi);
                    // Merging changes the size only; colour and weight of the run stay.
                    piece.mergeCharFormat(size);
                }
        }
        // The resolution and the sizes have changed since AddText drew the layer, so the pixels
        // and bounds used as the reference have to be made anew.
        d.RenderAll();
        original->UpdateBounds(nullptr);
        const LoadedDoc back = LoadDocument(SaveDocument(doc, WhiteComposite(), kEditable, false, meta), kEditable);
        ASSERT_TRUE(back.ok);
        const std::vector<Entry> layers = Flatten(*back.doc);
        ASSERT_EQ(layers.size(), 1u);
        const auto* text = qobject_cast<const TextLayer*>(layers[0].layer);
        ASSERT_TRUE(text);
        // The file's resolution wins in both rounds, also when the layer was laid out at 72. The
        // size is adapted to it: 4.8 points * 300 / 72 = 20 pixels.
        EXPECT_EQ(text->Data()->resolutionY, 300.0);
        const QTextCharFormat first = text->Data()->document->begin().begin().fragment().charFormat();
        EXPECT_NEAR(first.fontPointSize() * 300.0 / 72.0, 20.0, 0.01) << "20 pixels";
        EXPECT_EQ(Mismatches(Canvas(*original), Canvas(*text), 2), 0);
    }
}
