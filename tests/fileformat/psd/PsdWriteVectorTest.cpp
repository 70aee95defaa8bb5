// Shapes layers saved with the editable-layers option: outline as the
// vector mask, fill and stroke as descriptors. Read back by our reader
// with the same option they give the same layers (records equal, pixels
// identical); python3-psd-tools sees shape layers with their names and
// bounds; without the option they stay pixel layers.
#include "PsdTestSupport.h"

#include "common/TestPaths.h"
#include "datastorage/PlaneTransfer.h"
#include "document/VPath.h"
#include "document/textshapes/ShapesLayer.h"
#include "fileformat/psd/PsdDescriptorValues.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdWriteBlocks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

constexpr int kEditable = FileFormatPSD::kOptionEditableLayers;
const QSize kDocSize(60, 40);

DocumentData::ptr_t NewDocument()
{
    DocumentData::ptr_t doc(new DocumentData());
    doc->SetColorFormat(int32_t(kMaskRGB | kAlphaMask));
    doc->SetChannelType(kType8);
    doc->SetSize(kDocSize);
    return doc;
}

// A white opaque composite (our reader does not look at it).
PixelPlane WhiteComposite()
{
    PixelPlane plane(kMaskRGB, kType8, kDocSize);
    for (int id : {kChannelRed, kChannelGreen, kChannelBlue})
        fillRectMax(*plane.GetChannelForOverwrite(id), plane.Bounds());
    return plane;
}

// One closed subpath per point list.
VPath::ptr_t Polygon(const std::vector<std::vector<QPointF>>& rings, bool nonZero = true)
{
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

VPath::ptr_t Ellipse(double cx, double cy, double rx, double ry)
{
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
    ShapesLayer::ptr_t layer(new ShapesLayer());
    layer->SetName(name);
    layer->SetId(lastId + 1);
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder());
    for (const VPath::ptr_t& p : paths)
        data->paths->Paths().push_back(p);
    style(*data);
    layer->SetData(data);
    layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
    layer->SetBlendChannels(uint32_t(doc->ColorFormat()));
    BlendPool pool;
    XFormUtils::Transform none;
    XFormUtils::TransformReset(none);
    layer->DataForWrite()->Layout(*layer, none, pool);
    layer->DataForWrite()->Render(doc->Size(), pool, nullptr);
    layer->UpdateBounds(nullptr);
    lastId = doc->AddLayer(Layer::ptr_t(layer.get()), 0, lastId, lastId ? 2 : 0);
    return layer;
}

// Premultiplied 8-bit RGBA of a layer's pixels on a canvas of the document.
std::vector<int> Canvas(const Layer& l)
{
    std::vector<int> out(size_t(kDocSize.width()) * size_t(kDocSize.height()) * 4, 0);
    const PixelPlane& p = l.PixelData();
    if (p.Width() <= 0 || p.Height() <= 0)
        return out;
    std::vector<uint8_t> buf(size_t(p.Width()) * size_t(p.Height()) * 4);
    getPlaneData(p, p.Bounds(), buf.data(), unsigned(p.Width() * 4),
                 PixelFormat({kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha}, -1));
    const int ox = int(std::floor(l.Position().x())), oy = int(std::floor(l.Position().y()));
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const int cx = x + ox, cy = y + oy;
            if (cx < 0 || cy < 0 || cx >= kDocSize.width() || cy >= kDocSize.height())
                continue;
            const uint8_t* s = &buf[(size_t(y) * size_t(p.Width()) + size_t(x)) * 4];
            int* d = &out[(size_t(cy) * size_t(kDocSize.width()) + size_t(cx)) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = (s[c] * s[3] + 127) / 255;
            d[3] = s[3];
        }
    return out;
}

// Samples further apart than tolerance.
int Mismatches(const std::vector<int>& a, const std::vector<int>& b, int tolerance = 0)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += std::abs(a[i] - b[i]) > tolerance;
    return n + int(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

bool HasBlock(const QByteArray& bytes, const char* key) { return bytes.contains(QByteArray("8BIM") + key); }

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

struct ShapeCase
{
    const char* what;
    std::vector<VPath::ptr_t> paths;
    std::function<void(ShapesLayer::sDataHolder&)> style;
    bool strokeBlock; // "vstk" written
};

std::vector<ShapeCase> ShapeCases()
{
    const std::vector<QPointF> square = {{6, 5}, {30, 5}, {30, 29}, {6, 29}};
    const std::vector<QPointF> hole = {{12, 11}, {24, 11}, {24, 23}, {12, 23}};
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
             d.fill.mode = ShapeFill::kNone;
             d.stroke.mode = 1;
             d.stroke.width = 3;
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
             d.fill.alignWithLayer = false;
             GradientParams& g = d.fill.gradientParams;
             g.type = 1;
             g.reverse = true;
             g.dither = false;
             g.angle = 30.25;
             g.scale = 1.5;
             g.offsetX = 0.125;
             g.offsetY = -0.25;
             d.fill.gradient.points = {
                 Stop(0.0f, true, true, 100, Rgb(1, 0, 0)), Stop(0.5f, true, false, 100, Rgb(0, 1, 0)),
                 Stop(0.75f, false, true, 30, OpaqueBlack()), Stop(1.0f, true, true, 80, Rgb(0, 0, 1))};
             d.fill.gradient.smooth = 50;
             d.fill.gradient.UpdatePoints();
         },
         false},
        {"linear gradient, default geometry, with a stroke",
         {Polygon({square})},
         [](ShapesLayer::sDataHolder& d) {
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
    for (const ShapeCase& c : ShapeCases()) {
        SCOPED_TRACE(c.what);
        DocumentData::ptr_t doc = NewDocument();
        uint32_t lastId = 0;
        const ShapesLayer::ptr_t original = AddShapes(doc, QString::fromUtf8(c.what), c.paths, c.style, lastId);
        const QByteArray bytes = SaveDocument(doc, WhiteComposite(), kEditable);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(HasBlock(bytes, "vmsk"));
        EXPECT_EQ(HasBlock(bytes, "GdFl"), original->Data()->fill.mode == ShapeFill::kGradient);
        EXPECT_EQ(HasBlock(bytes, "SoCo"), original->Data()->fill.mode != ShapeFill::kGradient);
        EXPECT_EQ(HasBlock(bytes, "vstk"), c.strokeBlock);

        const LoadedDoc back = LoadDocument(bytes, kEditable);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        const std::vector<Entry> layers = Flatten(*back.doc);
        ASSERT_EQ(layers.size(), 1u);
        const auto* shapes = qobject_cast<const ShapesLayer*>(layers[0].layer);
        ASSERT_TRUE(shapes) << "layer type " << layers[0].layer->LayerType();
        EXPECT_EQ(shapes->Name(), original->Name());
        const ShapesLayer::sDataHolder& a = *original->Data();
        const ShapesLayer::sDataHolder& b = *shapes->Data();
        EXPECT_TRUE(a.fill == b.fill) << [&] {
            std::string t;
            for (const ShapesLayer::sDataHolder* h : {&a, &b}) {
                t += "\n smooth " + std::to_string(h->fill.gradient.smooth) + " dither " +
                     std::to_string(h->fill.gradientParams.dither) + " angle " +
                     std::to_string(h->fill.gradientParams.angle) + " align " + std::to_string(h->fill.alignWithLayer) +
                     ":";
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
        ASSERT_EQ(b.paths->Paths().size(), a.paths->Paths().size());
        for (size_t i = 0; i < a.paths->Paths().size(); ++i)
            EXPECT_EQ(b.paths->Paths()[i]->Flags() & VPath::kNonZero, a.paths->Paths()[i]->Flags() & VPath::kNonZero)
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
    const ShapeCase c = ShapeCases()[2];
    DocumentData::ptr_t doc = NewDocument();
    uint32_t lastId = 0;
    const ShapesLayer::ptr_t original = AddShapes(doc, QStringLiteral("s"), c.paths, c.style, lastId);
    const QByteArray plain = SaveDocument(doc, WhiteComposite());
    for (const char* key : {"SoCo", "GdFl", "vstk", "vmsk"})
        EXPECT_FALSE(HasBlock(plain, key)) << key;
    const QByteArray editable = SaveDocument(doc, WhiteComposite(), kEditable);
    for (const QByteArray& bytes : {plain, editable}) {
        const LoadedDoc back = LoadDocument(bytes);
        ASSERT_TRUE(back.ok);
        const std::vector<Entry> layers = Flatten(*back.doc);
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0].layer->LayerType(), 1);
        EXPECT_EQ(Mismatches(Canvas(*original), Canvas(*layers[0].layer)), 0);
    }
}

// python3-psd-tools reads our shapes records as shape layers with their
// names and the bounds of their pixels.
TEST(PsdWriteShapes, PsdToolsSeesShapeLayers)
{
    DocumentData::ptr_t doc = NewDocument();
    uint32_t lastId = 0;
    std::vector<ShapesLayer::ptr_t> originals;
    for (const ShapeCase& c : ShapeCases())
        originals.push_back(AddShapes(doc, QString::fromUtf8(c.what), c.paths, c.style, lastId));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("shapes.psd");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SaveDocument(doc, WhiteComposite(), kEditable));
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_layers.py", path});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    ASSERT_FALSE(o.contains("error")) << o.value("error").toString().toStdString();
    const QJsonArray layers = o.value("layers").toArray();
    ASSERT_EQ(layers.size(), int(originals.size()));
    for (int i = 0; i < layers.size(); ++i) {
        const QJsonObject l = layers[i].toObject();
        ShapesLayer& ours = *originals[size_t(i)];
        SCOPED_TRACE(ours.Name().toStdString());
        EXPECT_EQ(l.value("name").toString(), ours.Name());
        EXPECT_EQ(l.value("kind").toString(), QStringLiteral("shape"));
        const QJsonArray bb = l.value("bbox").toArray();
        const auto r = ours.CachedBounds();
        const int x = int(std::floor(ours.Position().x())), y = int(std::floor(ours.Position().y()));
        EXPECT_EQ(bb[0].toInt(), r.x1 + x);
        EXPECT_EQ(bb[1].toInt(), r.y1 + y);
        EXPECT_EQ(bb[2].toInt(), r.x2 + x);
        EXPECT_EQ(bb[3].toInt(), r.y2 + y);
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
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(back.values[i], c.values[i], 1e-6) << "component " << i;
        if (c.model == 1)
            EXPECT_NEAR(DoubleAt(item->FindByPath("Grsc")->GetData("Gry ")), 75.0, 1e-9);
    }
}
