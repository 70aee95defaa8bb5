// The PSD and PSB writer: documents built here are saved through the format
// objects and read back by our reader (layer tree, settings and pixels), by
// python3-psd-tools (layer tree and pixels) and by ImageMagick (composite);
// the byte layout of the sections is checked against the published format;
// saves through the format manager leave the old file alone when they fail.
#include "PsdTestSupport.h"

#include "common/LogCapture.h"
#include "common/TestPaths.h"
#include "common/ToolRun.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "document/Adjustment.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "fileformat/FileFormatManager.h"
#include "fileformat/psd/FileSaveOptionsPSD.h"
#include "fileformat/psd/PsdFileStruct.h"
#include "fileformat/psd/PsdLayerRecord.h"
#include "fileformat/psd/PsdWriteBlocks.h"
#include "core/SettingsMap.h"
#include "document/SmartObjectLayer.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "fileformat/psd/PsdLayerEffects.h"
#include "fileformat/psd/PsdLayerKinds.h"
#include "fileformat/ui/SaveOptionsPSD.h"
#include "datastorage/DataChannel.h"

#include <QBuffer>
#include <QCheckBox>
#include <QSignalSpy>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using PsdTest::ChannelValues;
using PsdTest::Entry;
using PsdTest::Flatten;
using PsdTest::LoadComposite;
using PsdTest::LoadDocument;
using PsdTest::Loaded;
using PsdTest::LoadedDoc;
using namespace Zorpa;
using namespace Zorpa::DataStorage;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using Zorpa::Document::Layer;

namespace {

using Rect = Zorpa::Detail::RectT<int>;

// Sample value of a test pattern: channel id, document position, layer seed.
int Pattern(int id, int x, int y, int seed) { return (x * 7 + y * 13 + id * 31 + seed * 57) % 256; }

// A channel of size w x h filled by f(x, y) in 0..255, stored in type.
DataChannel::ptr_t MakeChannel(int w, int h, int type, const std::function<int(int, int)>& f)
{
    // The channel is filled one row at a time: each row is built in a byte buffer in the channel's
    // own sample type and copied in through setData, so f is called once per sample, left to right
    // and top to bottom.
    DataChannel::ptr_t c(new DataChannel(QSize(w, h), type));
    // The element size in bytes picks the branch below: 1 and 2 are integer samples, and whatever
    // else is written as float. A type of another layout would need a branch of its own.
    const int e = ChannelElementSize(type);
    std::vector<uint8_t> row(size_t(w) * size_t(e));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // f has to stay in 0..255. An 8-bit channel keeps only the low byte of a larger value,
            // while the 16-bit and float branches would scale it past white.
            const int v = f(x, y);
            // The three branches map the same 0..255 value to the full range of the type: 128
            // becomes 128, 128 * 257 = 32896 or 128 / 255 = 0.502, and 255 becomes 255, 65535 or
            // 1.0. This lets one pattern serve every depth.
            if (e == 1)
                row[size_t(x)] = uint8_t(v);
            else if (e == 2)
                reinterpret_cast<uint16_t*>(row.data())[x] = uint16_t(v * 257);
            else
                reinterpret_cast<float*>(row.data())[x] = float(v) / 255.0f;
        }
        // The rectangle is half open: row y covers y up to but not including y + 1, and the last
        // argument is the row's length in bytes, not in samples.
        setData(*c, Rect(0, y, w, y + 1), row.data(), unsigned(row.size()));
    }
    return c;
}

// Documents built layer by layer; children go on top of their parent's.
struct DocBuilder
{
    // Format, sample type and size are fixed here for the whole document. Raster and Composite
    // read the same fields, so their planes always match the document they belong to.
    DocBuilder(uint32_t format, int type, QSize size) : format(format), type(type)
    {
        doc = DocumentData::ptr_t(new DocumentData());
        doc->SetColorFormat(int32_t(format));
        doc->SetChannelType(type);
        doc->SetSize(size);
    }

    // Layers get their ids here, so that the document holds the objects the
    // test keeps changing.
    uint32_t Add(const Layer::ptr_t& layer, uint32_t parent)
    {
        // Id 0 stands for a layer without an id, and as a parent it stands for the document's top
        // level. The counter is raised before use, so the first layer gets 1 and no layer made
        // here can be mistaken for the top level.
        if (layer->Id() == 0)
            layer->SetId(++nextId);
        // The map yields 0 for a parent seen for the first time, which makes the layer its first
        // child. Later layers are placed relative to the last one added: Background goes in with
        // (0, 0) and gets id 1, the next top-level layer goes in with (1, 2). The reference stays
        // valid until it is updated below.
        uint32_t& last = lastChild[parent];
        const uint32_t id = doc->AddLayer(layer, parent, last, last ? 2 : 0);
        last = id;
        return id;
    }

    // A raster layer of the pattern at (x, y); alpha from alphaOf when set.
    RasterLayer::ptr_t Raster(const QString& name, uint32_t parent, Rect r, int seed,
                              std::function<int(int, int)> alphaOf = nullptr)
    {
        // The plane is only as large as r, not as the document. The position set further down puts
        // it in place, so a rectangle may start at negative coordinates or reach past the canvas.
        RasterLayer::PlaneHolder plane(new PixelPlane(format, type, QSize(r.Width(), r.Height())));
        for (int id = 1; id <= 13; ++id) {
            if (!plane->HasChannel(id))
                continue;
            // The pattern is computed from document coordinates, so a pixel's value tells where it
            // belongs. In a layer at (-4, 10) with seed 3, the first sample of channel 2 is (-28 +
            // 130 + 62 + 171) % 256 = 79; a layer read back at a shifted place shows up at once.
            std::function<int(int, int)> f = [&](int x, int y) { return Pattern(id, x + r.x1, y + r.y1, seed); };
            // Unlike the colour pattern, alphaOf is called with coordinates local to the layer:
            // (0, 0) is its top left corner wherever r lies. Without alphaOf the layer is opaque.
            if (id == kChannelAlpha)
                f = alphaOf ? alphaOf : [](int, int) { return 255; };
            plane->SetChannel(id, *MakeChannel(r.Width(), r.Height(), type, f));
        }
        RasterLayer::ptr_t layer(new RasterLayer());
        layer->SetName(name);
        layer->SetData(plane);
        layer->SetIntPosition(r.x1, r.y1);
        // The bits of the layer mask and the vector mask are set from the start, so a mask added
        // to the layer later takes part without another call. A caller that sets the blend
        // channels again replaces these bits as well.
        layer->SetBlendChannels(format | DataStorage::kLayerMaskBit | (1u << DataStorage::kChannelVMask));
        // Each layer gets a combiner object of its own, so that changing one layer's mode or
        // opacity cannot reach another layer.
        layer->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
        // The raw pointer is wrapped a second time, which works only because the reference count
        // lives in the layer itself. The document and the returned pointer then share one object,
        // and what a test sets on it afterwards ends up in the saved document.
        Add(Layer::ptr_t(layer.get()), parent);
        return layer;
    }

    // A group with blend mode 1, which the writer stores as "pass" and psd-tools reports as
    // PASS_THROUGH. The returned group's Id() is what the children pass as their parent, so a
    // group has to be added before its children.
    LayerGroup::ptr_t Group(const QString& name, uint32_t parent)
    {
        LayerGroup::ptr_t group(new LayerGroup());
        group->SetName(name);
        LayerCombiner::ptr_t c(new LayerCombiner());
        c->SetMode(1);
        group->SetCombiner(c);
        group->SetBlendChannels(format);
        Add(Layer::ptr_t(group.get()), parent);
        return group;
    }

    // The flattened image: the pattern with seed 0, opaque.
    PixelPlane Composite() const
    {
        // This is not a blend of the layers but a plane of its own with seed 0. When a reader
        // returns exactly these values, they came from the composite section of the file and were
        // not computed again from the layer records.
        const QSize s = doc->Size();
        // The alpha bit is taken out of the format, so the composite holds colour channels only,
        // and the loop can stop before the alpha channel.
        PixelPlane plane(format & ~kAlphaMask, type, s);
        for (int id = 1; id <= 12; ++id)
            if (plane.HasChannel(id))
                plane.SetChannel(
                    id, *MakeChannel(s.width(), s.height(), type, [id](int x, int y) { return Pattern(id, x, y, 0); }));
        return plane;
    }

    // The document under construction. It is handed to the save functions directly, without a
    // copy, so later changes to its layers are seen by the next save.
    DocumentData::ptr_t doc;
    uint32_t format;
    int type;
    // Parent id to the id of the child added last, which is the topmost one. Add relies on it to
    // stack new layers; key 0 is the top level.
    std::map<uint32_t, uint32_t> lastChild;
    // The id given out last. Ids are not used again within one builder.
    uint32_t nextId = 0;
};

// Saves the document through the format (PSD or PSB) into bytes.
QByteArray SaveLayers(const DocumentData::ptr_t& doc, const PixelPlane& composite, bool psb = false,
                      int kept = kFeatureAll, QStringList* pixelOnly = nullptr, QStringList* withoutSettings = nullptr,
                      QString* lostText = nullptr)
{
    // The save goes through the same steps as a real one: check the features, create the options
    // from the result, set what is kept, attach the layers, then write. The PSB class derives from
    // the PSD one, so a single pointer type serves both.
    std::unique_ptr<FileFormatPSD> format(psb ? new FileFormatPSB() : new FileFormatPSD());
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{doc});
    int used = 0, lost = 0;
    // The check fills used and lost, and CreateSaveOptions takes both, so it has to run first.
    format->CheckLayerFeatures(states, composite, used, lost);
    SaveOptionsPtr options = format->CreateSaveOptions(ColorModelOfPlane(composite), composite.GetCommonType(),
                                                       composite.Size(), used, lost, QStringLiteral("PsdWriteTest"));
    options->Kept = kept;
    format->AttachLayers(options, states, composite);
    // The lists of affected layers are read after AttachLayers and before Save. Tests that look at
    // them therefore also show that the warnings are known before a byte is written.
    if (auto* psd = dynamic_cast<FileSaveOptionsPSD*>(options.get())) {
        if (pixelOnly)
            *pixelOnly = psd->PixelOnlyLayers;
        if (withoutSettings)
            *withoutSettings = psd->LayersWithoutSettings;
        if (lostText)
            *lostText = psd->LostLayersText();
    }
    QByteArray bytes;
    // The buffer writes straight into bytes, which has to outlive it. It is opened for reading
    // too, so the device allows both directions and free seeking.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    options->OutputDevice = &buffer;
    // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot stand in a
    // function that returns one. After a failed save the caller still gets the bytes written so
    // far, and its own checks go on from there.
    EXPECT_TRUE(format->Save(options, nullptr)) << format->GetLastError().toStdString();
    // The options hold a plain pointer to the local buffer, and they were declared before it, so
    // they are destroyed after it. Clearing the pointer keeps them from ending with a pointer to a
    // dead object.
    options->OutputDevice = nullptr;
    return bytes;
}

// What psdtools_layers.py reads from the bytes, written to a file first.
QJsonObject PsdToolsLayers(const QByteArray& bytes)
{
    // Each failure comes back as an object with an "error" entry instead of a test failure.
    // Callers have to check for that key before they look at "layers".
    QTemporaryDir dir;
    const QString path = dir.filePath("tools.psd");
    QFile f(path);
    // A short write counts as a failure too; otherwise the tool would report on a cut-off file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QJsonObject{{"error", "cannot write " + path}};
    // Closing flushes Qt's write buffer. The other process opens the file by its path, so all the
    // bytes have to be on disk before it starts.
    f.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_layers.py", path});
    // The script gets 60 seconds. A timeout and a non-zero exit code are reported the same way,
    // with what the script wrote to its error output.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QJsonObject{{"error", QString::fromUtf8(p.readAllStandardError())}};
    // Output that is not valid JSON gives an empty object without an "error" entry. The callers
    // notice it because the expected layers are then absent.
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Saves a flattened image as the format's options for it make it.
QByteArray SaveFlat(const PixelPlane& plane, int kept = kFeatureAll, bool psb = false)
{
    // The flat counterpart of SaveLayers: it uses CheckDocumentFeatures and AttachDocument with a
    // plane and its profile in place of the document states, and passes no metadata. Layer records
    // in such a file come from the plane's transparency, not from a layer tree.
    std::unique_ptr<FileFormatPSD> format(psb ? new FileFormatPSB() : new FileFormatPSD());
    int used = 0, lost = 0;
    format->CheckDocumentFeatures(plane, plane.Profile(), MetaDataPtr(), used, lost);
    SaveOptionsPtr options = format->CreateSaveOptions(ColorModelOfPlane(plane), plane.GetCommonType(), plane.Size(),
                                                       used, lost, QStringLiteral("PsdWriteTest"));
    // Clearing a feature bit in kept makes the writer leave that feature out. Without
    // kFeatureAlpha a transparent plane is stored as three channels and no record.
    options->Kept = kept;
    format->AttachDocument(options, plane, plane.Profile(), MetaDataPtr());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    options->OutputDevice = &buffer;
    EXPECT_TRUE(format->Save(options, nullptr)) << format->GetLastError().toStdString();
    return bytes;
}

// Reads a big-endian 32-bit number, the byte order of the PSD format, whatever the host's own
// order is: 00 00 01 2C gives 300. The bytes go through uint8_t because char may be signed, and a
// byte above 127 would otherwise spill into the higher ones. There is no bounds check: at + 4 must
// lie within b.
uint32_t U32(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
// The 16-bit counterpart of U32. Signed fields such as the layer count or a channel id are cast to
// int16_t by the caller: FF FF gives 65535 here and -1 after the cast.
uint16_t U16(const QByteArray& b, int at)
{
    const auto* p = reinterpret_cast<const uint8_t*>(b.constData()) + at;
    return uint16_t((p[0] << 8) | p[1]);
}

// Offsets of the sections: image resources, layer section, image data.
struct Sections
{
    // The first two offsets point at the length field that opens their section, not at its
    // contents. The third points at the two-byte compression code of the composite.
    int resources = 0, layers = 0, image = 0;
};
// Walks the file from section to section by the lengths it states, so a wrong length moves each
// later offset and the checks at those offsets fail.
Sections Locate(const QByteArray& b)
{
    Sections s;
    // The header takes 26 bytes and is followed by the colour mode data: a four-byte length and
    // its contents. Without colour mode data the resources start at 30, with the 74 bytes of a
    // 32-bit file at 104.
    s.resources = 26 + 4 + int(U32(b, 26));
    s.layers = s.resources + 4 + int(U32(b, s.resources));
    // The version at offset 4 is 1 for PSD and 2 for PSB. In PSB the length of the layer section
    // takes eight bytes instead of four, which shifts everything behind it by four.
    const bool psb = U16(b, 4) == 2;
    const uint64_t length = psb ? (uint64_t(U32(b, s.layers)) << 32) | U32(b, s.layers + 4) : U32(b, s.layers);
    s.image = s.layers + (psb ? 8 : 4) + int(length);
    return s;
}

// The payload of the first tagged block with that key after from, or null.
QByteArray FindBlock(const QByteArray& b, const char* key, int from = 0)
{
    // A tagged block is "8BIM", a four-byte key, a four-byte length and the payload, hence the
    // length at +8 and the payload at +12. This is a plain byte search that knows nothing of
    // records, so callers pass a start offset or a slice when several layers may hold the same
    // key.
    const int at = b.indexOf(QByteArray("8BIM") + key, from);
    if (at < 0)
        return QByteArray();
    // A block of length 0 also gives an empty array, so isEmpty() cannot tell it from a block that
    // is absent.
    return b.mid(at + 12, int(U32(b, at + 8)));
}

// The layer's pixels placed in document coordinates, as values of channel id.
std::map<std::pair<int, int>, int> Placed(const Layer& layer, int id)
{
    // The map is keyed by document position, which makes two layers comparable even when their
    // planes start at different offsets. Map equality compares the keys as well, so a layer that
    // was trimmed, grown or moved is unequal even if the shared pixels agree.
    std::map<std::pair<int, int>, int> out;
    const PixelPlane& p = layer.PixelData();
    // A missing channel gives an empty map, and two layers that both lack it compare equal.
    if (!p.HasChannel(id))
        return out;
    const std::vector<int> v = ChannelValues(p, id);
    // Positions are cut to whole pixels, which fits the integer positions used in these documents.
    const int px = int(layer.Position().x()), py = int(layer.Position().y());
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            out[{x + px, y + py}] = v[size_t(y) * size_t(p.Width()) + size_t(x)];
    return out;
}

// The test document of the layered cases: a background, a group holding a
// masked multiply layer and a clipped hidden layer above it, and a top layer
// with fill opacity, Blend If and a vector mask.
struct Sample
{
    // The rectangles, modes and values set here are repeated as numbers in several tests below, so
    // a change to this document has to be followed there.
    explicit Sample(uint32_t format = kMaskRGB, int type = kType8) : b(format, type, QSize(40, 24))
    {
        b.Raster("Background", 0, Rect(0, 0, 40, 24), 1);
        LayerGroup::ptr_t group = b.Group(QStringLiteral("Gruppe ä"), 0);
        // The collapsed bit is added to the state the group already has; assigning it alone would
        // clear the other bits, among them the visibility.
        group->SetState(group->State() | kStateCollapsed);
        RasterLayer::ptr_t masked =
            b.Raster("Masked", group->Id(), Rect(3, 2, 23, 14), 2, [](int x, int y) { return (x * 11 + y * 5) % 256; });
        LayerCombiner::ptr_t c(new LayerCombiner());
        // Mode 11 is written as "mul " and opacity 0.5 as the byte 128. The tests look for both
        // after reading.
        c->SetMode(11);
        c->SetOpacity(0.5f);
        masked->SetCombiner(c);
        // The mask is smaller than its layer and has a gradient, x * 20 + y, from 0 to 9 * 20 + 5
        // = 185. Only its first sample is zero, so a mask that is cut or moved by one pixel no
        // longer matches.
        masked->SetMask(MakeChannel(10, 6, kType8, [](int x, int y) { return x * 20 + y; }));
        masked->SetMaskOffset(5, 4);
        masked->SetLocks(kLockTransparency);
        // This layer reaches past the canvas of 40 x 24 on the left and at the bottom. Its
        // negative position and its pixels outside the canvas have to survive the save.
        RasterLayer::ptr_t clipped = b.Raster("Clipped", group->Id(), Rect(-4, 10, 12, 30), 3);
        // One bit is set and another cleared in a single step; the rest of the state is carried
        // over.
        clipped->SetState((clipped->State() | kStateClipped) & ~kStateVisible);
        RasterLayer::ptr_t top = b.Raster("Top", 0, Rect(20, 4, 36, 20), 4);
        LayerCombiner::ptr_t t(new LayerCombiner());
        t->SetMode(21);
        // Fill opacity is separate from the layer's opacity, which stays at its default here.
        // psd-tools therefore still reports an opacity of 255 for this layer.
        t->SetFillOpacity(0.5f);
        top->SetCombiner(t);
        LayerCombinerFilter::ptr_t f(new LayerCombinerFilter());
        f->ThisLayer = {10, 20, 200, 250};
        top->SetBlendIf(f);
        // Green is switched off for this layer, so that the reader has to restore a channel
        // restriction as well.
        top->SetBlendChannels(kMaskRGB & ~(1u << kChannelGreen));
        DocPath::ptr_t path(new DocPath());
        DocPath::DataPtr& data = path->DataForWrite();
        // The data are detached before they are changed, so that the new path goes into data that
        // belong to this DocPath alone.
        data.Detach();
        VPath::ptr_t triangle(new VPath());
        // A closed shape of two straight edges and one curve. The curve runs from (34, 6) to (25,
        // 18) with both control points in between, so the bounds are given by the corners: 22 to
        // 34 across and 5 to 18 down.
        triangle->MoveTo(22, 5);
        triangle->LineTo(34, 6);
        triangle->CubicTo(QPointF(30, 12), QPointF(28, 16), QPointF(25, 18));
        triangle->LineTo(22, 5);
        data->paths->Paths().push_back(triangle);
        top->SetVectorMask(path);
        top->SetState(top->State() | kStateVectorMaskLinked);
    }
    DocBuilder b;
};

} // namespace

// One document with many settings is saved as PSD and as PSB and read back by our reader. The same
// expectations hold for both, since the two formats differ in the width of some length fields and
// not in what they can say about a layer.
TEST(PsdWrite, LayeredDocumentsReadBackWithTheirTreeAndSettings)
{
    Sample sample;
    for (bool psb : {false, true}) {
        SCOPED_TRACE(psb ? "PSB" : "PSD");
        const QByteArray bytes = SaveLayers(sample.b.doc, sample.b.Composite(), psb);
        const LoadedDoc back = LoadDocument(bytes);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        // Flatten lists the topmost layer first, while the file and psd-tools go from the bottom
        // up. The indices below all follow the order of Flatten.
        const std::vector<Entry> layers = Flatten(*back.doc);
        ASSERT_EQ(layers.size(), 5u);
        // Top first, groups before their children.
        const char* names[] = {"Top", "Gruppe ä", "Clipped", "Masked", "Background"};
        const int depths[] = {0, 0, 1, 1, 0};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(layers[i].layer->Name(), QString::fromUtf8(names[i]));
            EXPECT_EQ(layers[i].depth, depths[i]);
        }
        const Layer& top = *layers[0].layer;
        EXPECT_EQ(top.Combiner()->Mode(), 21);
        // The fill opacity of 0.5 comes back as 127 / 255: 0.5 * 255 = 127.5 is cut to 127. The
        // layer opacity further down is rounded up to 128 instead, so the two expectations differ
        // on purpose.
        EXPECT_NEAR(top.Combiner()->FillOpacity(), 127.0 / 255.0, 1e-6);
        ASSERT_TRUE(top.BlendIf());
        EXPECT_EQ(top.BlendIf()->ThisLayer, (BlendIfRange{10, 20, 200, 250}));
        EXPECT_FALSE(top.BlendChannels() & (1u << kChannelGreen));
        EXPECT_TRUE(top.BlendChannels() & (1u << kChannelRed));
        ASSERT_TRUE(top.VectorMask());
        EXPECT_TRUE(top.State() & kStateVectorMaskLinked);
        const VPaths& vm = *top.VectorMask()->Data()->paths;
        ASSERT_EQ(vm.Paths().size(), 1u);
        const VRect box = vm.Paths()[0]->Bounds();
        // Path points are stored as fixed-point fractions of the canvas size, so they come back
        // close to the written values but not bit for bit.
        EXPECT_NEAR(box.left, 22, 1e-4);
        EXPECT_NEAR(box.right, 34, 1e-4);
        EXPECT_NEAR(box.top, 5, 1e-4);
        EXPECT_GT(box.bottom, 17);

        const Layer& group = *layers[1].layer;
        EXPECT_EQ(group.Combiner()->Mode(), 1);
        EXPECT_TRUE(group.State() & kStateCollapsed);

        const Layer& clipped = *layers[2].layer;
        EXPECT_TRUE(clipped.State() & kStateClipped);
        EXPECT_FALSE(clipped.IsVisible());
        EXPECT_EQ(clipped.Position(), QPointF(-4, 10));

        const Layer& masked = *layers[3].layer;
        EXPECT_EQ(masked.Combiner()->Mode(), 11);
        // Here 127.5 is rounded up, unlike the fill opacity of the top layer.
        EXPECT_NEAR(masked.Combiner()->Opacity(), 128.0 / 255.0, 1e-6);
        EXPECT_EQ(masked.Locks() & kLockTransparency, uint32_t(kLockTransparency));
        ASSERT_TRUE(masked.Mask());
        EXPECT_TRUE(masked.BlendChannels() & DataStorage::kLayerMaskBit);
        // The mask's content bounds: column 0 row 0 is the only zero.
        const std::vector<int> m = ChannelValues(*masked.Mask());
        // The mask may come back with another offset and size than it was written with, so each
        // sample is compared by its place and not by its index.
        const int mx = int(masked.MaskOffset().x()), my = int(masked.MaskOffset().y());
        for (int y = 0; y < masked.Mask()->height(); ++y)
            for (int x = 0; x < masked.Mask()->width(); ++x) {
                // dx and dy are the position in the mask as it was set at (5, 4). With an offset
                // of (5, 4), the sample x = 3, y = 2 has to be 3 * 20 + 2 = 62. A sample outside
                // the 10 x 6 area has to be 0.
                const int dx = x + mx - 5, dy = y + my - 4;
                const int want = dx >= 0 && dx < 10 && dy >= 0 && dy < 6 ? dx * 20 + dy : 0;
                ASSERT_EQ(m[size_t(y * masked.Mask()->width() + x)], want) << x << "," << y;
            }

        // Pixels of every raster layer in document coordinates.
        for (size_t i : {size_t(0), size_t(2), size_t(3), size_t(4)}) {
            // Index 1 is left out of the loop because it is the group, which has no pixels of its
            // own. Both lists come from Flatten, so equal indices mean the same layer.
            const std::vector<Entry> original = Flatten(*sample.b.doc);
            for (int id : {2, 3, 4, 13})
                EXPECT_EQ(Placed(*layers[i].layer, id), Placed(*original[i].layer, id))
                    << names[i] << " channel " << id;
        }
    }
}

// Every colour model and depth keeps its pixels, its depth and its
// composite; PSB files the same.
TEST(PsdWrite, EveryModelAndDepthKeepsLayerPixelsAndTheComposite)
{
    // One colour model and sample type, with the bit depth and the colour mode number that the
    // file header has to show for it.
    struct Case
    {
        uint32_t format;
        int type;
        int depth;
        int mode;
    };
    // The 32-bit type appears with RGB only; gray, CMYK and Lab are covered in 8 and 16 bits.
    const Case cases[] = {
        {kMaskRGB, kType8, 8, 3},    {kMaskRGB, kType16, 16, 3},  {kMaskRGB, kTypeFloat, 32, 3},
        {kMaskGray, kType8, 8, 1},   {kMaskGray, kType16, 16, 1}, {kMaskCMYK, kType8, 8, 4},
        {kMaskCMYK, kType16, 16, 4}, {kMaskLab, kType8, 8, 9},    {kMaskLab, kType16, 16, 9},
    };
    for (const Case& c : cases) {
        for (bool psb : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << c.format << " type " << c.type << (psb ? " PSB" : ""));
            DocBuilder b(c.format, c.type, QSize(70, 9));
            b.Raster("A", 0, Rect(0, 0, 70, 9), 5);
            // The alpha of B is a gradient with a single zero at its first pixel. Every row and
            // column still has covered pixels, so the layer keeps its whole rectangle when it is
            // written over what it covers.
            b.Raster("B", 0, Rect(2, 1, 69, 8), 6, [](int x, int y) { return (x * 3 + y) % 256; });
            const PixelPlane composite = b.Composite();
            const QByteArray bytes = SaveLayers(b.doc, composite, psb);
            // Fixed header fields: the version at offset 4, the depth at 22 and the colour mode at
            // 24.
            EXPECT_EQ(U16(bytes, 4), psb ? 2 : 1);
            EXPECT_EQ(U16(bytes, 22), c.depth);
            EXPECT_EQ(U16(bytes, 24), c.mode);
            const LoadedDoc back = LoadDocument(bytes);
            ASSERT_TRUE(back.ok) << back.error.toStdString();
            EXPECT_EQ(back.doc->ChannelType(), c.type);
            const std::vector<Entry> ours = Flatten(*back.doc), theirs = Flatten(*b.doc);
            ASSERT_EQ(ours.size(), 2u);
            for (size_t i = 0; i < 2; ++i) {
                for (int id = 1; id <= 13; ++id) {
                    // Bit id of the format says whether the model has that channel, so one loop
                    // serves all models, alpha included.
                    if (c.format & (1u << id)) {
                        EXPECT_EQ(Placed(*ours[i].layer, id), Placed(*theirs[i].layer, id)) << "channel " << id;
                    }
                }
            }
            const Loaded flat = LoadComposite(bytes);
            ASSERT_TRUE(flat.ok) << flat.error.toStdString();
            // The composite is compared without alpha, since Composite() builds its plane without
            // that channel.
            for (int id = 1; id <= 12; ++id) {
                if (c.format & (1u << id)) {
                    EXPECT_EQ(ChannelValues(flat.plane, id), ChannelValues(composite, id)) << "composite " << id;
                }
            }
        }
    }
}

// Checks raw offsets and not a round trip, because our own reader could share a mistake with the
// writer. The offsets build on Locate: a section's fields start right behind its length.
TEST(PsdWrite, SectionLayoutFollowsTheFormat)
{
    // 8-bit without records: the layer section holds a zero layer info and
    // a zero global mask length (8 bytes; 12 in PSB), colour mode data is
    // empty and the composite is PackBits.
    PixelPlane opaque(kMaskRGB & ~kAlphaMask, kType8, QSize(9, 5));
    for (bool psb : {false, true}) {
        const QByteArray bytes = SaveFlat(opaque, kFeatureAll, psb);
        EXPECT_EQ(U16(bytes, 12), 3);  // channels
        EXPECT_EQ(U32(bytes, 26), 0u); // colour mode data
        const Sections s = Locate(bytes);
        // What is left after the section's own length field: PSD has 4 + 4 bytes for the two zero
        // lengths, PSB 8 + 4, as its layer info length is wider.
        EXPECT_EQ(s.image - s.layers - (psb ? 8 : 4), psb ? 12 : 8);
        EXPECT_EQ(U16(bytes, s.image), 1); // PackBits
        // The composite is the compression code, a table with one length per row and channel, and
        // the rows. Each row of nine equal bytes packs into two, a run header and the value. For
        // PSD this is 2 + 3 * 5 * 2 + 3 * 5 * 2 = 62 bytes, for PSB, with four-byte table entries,
        // 92.
        EXPECT_EQ(bytes.size(), s.image + 2 + 3 * 5 * (psb ? 4 : 2) + 3 * 5 * 2);
    }

    // Transparency kept: four channels, one record "Layer 1" over the
    // covered rectangle, a negative layer count, alpha identifier 0.
    PixelPlane transparent(kMaskRGB, kType8, QSize(140, 90));
    // The covered area runs from x = 20 to 119 and y = 30 to 79. Its half-open rectangle, top 30,
    // left 20, bottom 80, right 120, is what the record has to state.
    transparent.SetChannel(kChannelAlpha, *MakeChannel(140, 90, kType8, [](int x, int y) {
                               return x >= 20 && x < 120 && y >= 30 && y < 80 ? 255 : 0;
                           }));
    {
        const QByteArray bytes = SaveFlat(transparent);
        EXPECT_EQ(U16(bytes, 12), 4);
        const Sections s = Locate(bytes);
        // Four bytes of section length and four of layer info length come before the count. The
        // count is negative to say that the first extra channel of the composite is its
        // transparency; the number of records is its absolute value, here 1.
        EXPECT_EQ(int16_t(U16(bytes, s.layers + 8)), -1);
        // The record's rectangle: top, left, bottom, right.
        EXPECT_EQ(U32(bytes, s.layers + 10), 30u);
        EXPECT_EQ(U32(bytes, s.layers + 14), 20u);
        EXPECT_EQ(U32(bytes, s.layers + 18), 80u);
        EXPECT_EQ(U32(bytes, s.layers + 22), 120u);
        // The channel list follows the 16 bytes of the rectangle: a count at +26, then six bytes
        // per channel, an id and a length. With four channels it ends at 28 + 4 * 6 = 52, where
        // the blend signature and key begin.
        EXPECT_EQ(U16(bytes, s.layers + 26), 4); // channels -1, 0, 1, 2
        // Channel id -1 is the layer's transparency, and it comes before the colour channels.
        EXPECT_EQ(int16_t(U16(bytes, s.layers + 28)), -1);
        EXPECT_EQ(bytes.mid(s.layers + 52, 8), QByteArray("8BIMnorm"));
        // The resource id 04 1D is 1053. The search is limited to the resource section, so the
        // same bytes in pixel data cannot satisfy it.
        EXPECT_EQ(bytes.mid(s.resources, s.layers - s.resources).indexOf(QByteArray("8BIM\x04\x1d", 6)) >= 0, true);
        // "Layer 1" fills exactly 8 bytes with its length byte.
        const int name = bytes.indexOf(QByteArray("\x07Layer 1", 8));
        ASSERT_GT(name, 0);
        // Length byte and text together are a multiple of four already, so no padding may come
        // between the name and the first tagged block.
        EXPECT_EQ(bytes.mid(name + 8, 4), QByteArray("8BIM"));
        // Not kept: three channels, no records, no 1053.
        const QByteArray flat = SaveFlat(transparent, kFeatureAll & ~kFeatureAlpha);
        // The same plane without the alpha feature has to look like an opaque one: three channels,
        // and a layer info length of 0.
        EXPECT_EQ(U16(flat, 12), 3);
        const Sections f = Locate(flat);
        EXPECT_EQ(U32(flat, f.layers + 4), 0u);
        EXPECT_LT(flat.mid(f.resources, f.layers - f.resources).indexOf(QByteArray("8BIM\x04\x1d", 6)), 0);
    }

    // 32-bit: the 74-byte "hdrt" colour mode data, a raw composite and the
    // records in "Lr32" behind an empty layer info; 16-bit uses "Lr16".
    for (int type : {kType16, kTypeFloat}) {
        DocBuilder b(kMaskRGB, type, QSize(6, 4));
        b.Raster("A", 0, Rect(0, 0, 6, 4), 1);
        b.Raster("B", 0, Rect(1, 1, 5, 3), 2);
        const QByteArray bytes = SaveLayers(b.doc, b.Composite());
        const Sections s = Locate(bytes);
        EXPECT_EQ(U32(bytes, 26), type == kTypeFloat ? 74u : 0u);
        if (type == kTypeFloat) {
            EXPECT_EQ(bytes.mid(30, 4), QByteArray("hdrt"));
        }
        // The usual place of the records stays empty for these depths. After the two zero lengths
        // the block starts at +12: signature and key take 8 bytes, the block length 4, so the
        // layer count is at +24.
        EXPECT_EQ(U32(bytes, s.layers + 4), 0u); // layer info
        EXPECT_EQ(U32(bytes, s.layers + 8), 0u); // global mask
        EXPECT_EQ(bytes.mid(s.layers + 12, 8), QByteArray(type == kTypeFloat ? "8BIMLr32" : "8BIMLr16"));
        // The count is positive because the composite has no transparency channel.
        EXPECT_EQ(int16_t(U16(bytes, s.layers + 24)), 2);
        EXPECT_EQ(U16(bytes, s.image), type == kTypeFloat ? 0 : 1);
        // The channel data inside the block are ZIP with prediction.
        const int firstChannel = bytes.indexOf(QByteArray("\x00\x03", 2), s.layers + 24);
        EXPECT_GT(firstChannel, 0);
    }
}

// The four layers cover the edge cases of the tagged blocks: names that need padding and names
// that do not, locks alone and combined, and a fill opacity of half, almost full, full and zero.
TEST(PsdWrite, RecordBlocksCarryNamesSettingsAndLocks)
{
    DocBuilder b(kMaskRGB, kType8, QSize(8, 8));
    // What is set on a layer, followed by what its blocks have to hold. luniLength is four bytes
    // of character count plus two per character, padded to four: "abc" gives 4 + 6 = 10, so 12,
    // and "abcdefgh" gives 4 + 16 = 20.
    struct Case
    {
        const char* name;
        uint32_t locks;
        float fill;
        uint32_t lspf;
        int luniLength;
        // The fill opacity as a byte: 0.5 gives 127. For a full fill no block is written, and
        // 0.995 already counts as full; a fill of 0 does need its block.
        int iOpa; // -1: no block
    };
    const Case cases[] = {
        {"abc", kLockTransparency | kLockPosition, 0.5f, kPsdProtectTransparency | kPsdProtectPosition, 12, 127},
        {"ab", kLockAll | kLockPixels | kLockPosition, 0.995f, kPsdProtectAll, 8, -1},
        {"abcdefgh", kLockPixels, 1.0f, kPsdProtectComposite, 20, -1},
        {"x", 0, 0.0f, 0, 8, 0},
    };
    // The layers are stacked in the order of the table, and the file stores them from the bottom
    // up, so the records appear in the order of the table as well.
    for (const Case& c : cases) {
        RasterLayer::ptr_t l = b.Raster(c.name, 0, Rect(0, 0, 4, 4), 1);
        l->SetLocks(c.locks);
        LayerCombiner::ptr_t comb(new LayerCombiner());
        comb->SetFillOpacity(c.fill);
        l->SetCombiner(comb);
    }
    const QByteArray bytes = SaveLayers(b.doc, b.Composite());
    int from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each record has one "luni" block with the name, which makes it the anchor for walking
        // from record to record. from has to move past the block found, or the next search would
        // find it again.
        const int at = bytes.indexOf("8BIMluni", from);
        ASSERT_GT(at, 0);
        EXPECT_EQ(int(U32(bytes, at + 8)), c.luniLength);
        // The Pascal name before "luni" is padded to four bytes.
        const int n = int(strlen(c.name));
        // The length byte and the name, rounded up to a multiple of four: "ab" takes 3 bytes in a
        // field of 4, "abcdefgh" 9 in a field of 12. The field ends where "luni" begins, so its
        // start is found by going back.
        const int field = (1 + n + 3) / 4 * 4;
        EXPECT_EQ(bytes.mid(at - field, 1 + n), QByteArray(1, char(n)) + c.name);
        const int next = bytes.indexOf("8BIMluni", at + 8);
        // The search is confined to one record, up to the next "luni" or the end of the file.
        // Without this slice, the second layer, which must have no "iOpa", would find the one of
        // the fourth.
        const QByteArray record = bytes.mid(at, (next < 0 ? bytes.size() : next) - at);
        EXPECT_EQ(U32(FindBlock(record, "lspf"), 0), c.lspf);
        const QByteArray iOpa = FindBlock(record, "iOpa");
        if (c.iOpa < 0) {
            EXPECT_TRUE(iOpa.isEmpty());
        } else {
            // The value takes one byte and is followed by three zero bytes, which fill the block
            // to four.
            EXPECT_EQ(iOpa, QByteArray(1, char(c.iOpa)) + QByteArray(3, '\0'));
        }
        from = at + 8;
    }
}

// The file has no nesting: a group is a pair of records around its children. As records run from
// the bottom up, the closing divider comes first and the record with the group's name and settings
// last.
TEST(PsdWrite, GroupsAreADividerBeforeAndAFolderAfterTheirChildren)
{
    DocBuilder b(kMaskRGB, kType8, QSize(8, 8));
    b.Raster("Below", 0, Rect(0, 0, 8, 8), 1);
    LayerGroup::ptr_t g = b.Group("G", 0);
    b.Raster("In1", g->Id(), Rect(0, 0, 2, 2), 2);
    b.Raster("In2", g->Id(), Rect(0, 0, 2, 2), 3);
    const QByteArray bytes = SaveLayers(b.doc, b.Composite());
    const char* order[] = {"Below", "</Layer group>", "In1", "In2", "G"};
    int from = 0;
    for (const char* name : order) {
        // The length byte is part of the search, so only the Pascal name of a record matches.
        // Starting at the previous hit and demanding a larger offset checks the order; a name that
        // is not found gives -1 and fails too.
        const int at = bytes.indexOf(QByteArray(1, char(strlen(name))) + name, from);
        ASSERT_GT(at, from) << name;
        from = at;
    }
    // The divider: "lsct" 3 with length 4; the folder: type 1, "8BIM", "pass".
    const int divider = bytes.indexOf("</Layer group>");
    EXPECT_EQ(FindBlock(bytes, "lsct", divider), QByteArray("\0\0\0\x03", 4));
    const int folder = bytes.indexOf("\x01G");
    // The expected bytes are written as two literals because a hex escape takes in all the hex
    // digits that follow: \x01 directly before the 8 of "8BIM" would be read as a single escape.
    // The explicit length of 12 is needed for the leading zero bytes.
    EXPECT_EQ(FindBlock(bytes, "lsct", folder), QByteArray("\0\0\0\x01"
                                                           "8BIMpass",
                                                           12));
    // The folder record's own blend key is "norm".
    EXPECT_EQ(bytes.lastIndexOf("8BIMnorm", folder) > bytes.lastIndexOf("8BIMpass", folder), true);
}

// A blend mode has two spellings: a four-character key in the layer record and a key in the
// descriptors that hold the effects. Modes without a spelling of their own fall back to normal, as
// mode 1 does in descriptors and modes 61 and 62 do in records.
TEST(PsdWrite, BlendKeysOfRecordsAndDescriptors)
{
    struct Case
    {
        int mode;
        const char* record;
        const char* descriptor;
    };
    const Case cases[] = {
        {1, "pass", "Nrml"},        {2, "norm", "Nrml"},
        {4, "norm", "Nrml"},        {60, "norm", "Nrml"},
        {11, "mul ", "Mltp"},       {12, "idiv", "CBrn"},
        {22, "div ", "CDdg"},       {41, "smud", "Xclu"},
        {43, "fdiv", "blendDivid"}, {42, "fsub", "blendSubtraction"},
        {51, "hue ", "H   "},       {61, "norm", "linearHeight"},
        {62, "norm", "Hght"},       {36, "hMix", "hardMix"},
    };
    for (const Case& c : cases) {
        // PsdKey takes an array of five characters, four and the closing zero, while the table
        // holds plain pointers, hence the cast. Every record key in the table has to be exactly
        // four characters long, with spaces where needed.
        EXPECT_EQ(LayerBlendKey(c.mode), PsdKey(*reinterpret_cast<const char(*)[5]>(c.record))) << c.mode;
        EXPECT_EQ(Zorpa::Document::FileFormat::BlendModeKey(c.mode), QByteArray(c.descriptor)) << c.mode;
    }
    // Every mode a layer can have reads back as itself.
    DocBuilder b(kMaskRGB, kType8, QSize(4, 4));
    // Modes 4, 60, 61 and 62 are left out: they are written as "norm", which cannot lead back to
    // them. Mode 1 is the one the groups use.
    const int modes[] = {3,  10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30, 31,
                         32, 33, 34, 35, 36, 40, 41, 42, 43, 51, 52, 53, 54};
    for (int mode : modes) {
        // The mode's number serves as the layer's name, so after reading each layer carries its
        // own expectation and the order of the layers does not matter.
        RasterLayer::ptr_t l = b.Raster(QString::number(mode), 0, Rect(0, 0, 4, 4), mode);
        LayerCombiner::ptr_t comb(new LayerCombiner());
        comb->SetMode(mode);
        l->SetCombiner(comb);
    }
    const LoadedDoc back = LoadDocument(SaveLayers(b.doc, b.Composite()));
    ASSERT_TRUE(back.ok);
    for (const Entry& e : Flatten(*back.doc))
        EXPECT_EQ(e.layer->Combiner()->Mode(), e.layer->Name().toInt());
}

// PackBits codes a row in packets of at most 128 bytes, either a run of one value or a literal
// stretch. Errors tend to sit where a run or a literal reaches that limit, so the rows are built
// around it.
TEST(PsdWrite, PackBitsRowsReadBackWhateverTheirRuns)
{
    // Rows made of runs and literals of every length around the 128 limit,
    // and a row no run shortens: its coded size is the row plus one byte per
    // 128.
    std::vector<std::function<int(int, int)>> rows = {
        [](int x, int) { return (x * 37 + 11) % 251; },
        [](int x, int) { return x / 130; },
        [](int x, int) { return (x % 131 < 3) ? x : 7; },
        [](int x, int) { return x % 2 ? 1 : (x / 2) % 256; },
        [](int, int) { return 9; },
    };
    // A width of 700 needs six packets per row, five full ones of 128 and one of 60. The row x /
    // 130 has runs just longer than a packet, and the row with x % 131 has runs of exactly 128
    // between three literals.
    const int w = 700;
    DocBuilder b(kMaskGray, kType8, QSize(w, int(rows.size())));
    RasterLayer::ptr_t l = b.Raster("rows", 0, Rect(0, 0, w, int(rows.size())), 0);
    // The plane is detached before its channel is replaced, so the change stays within this
    // layer's data. The pattern that Raster put there is overwritten.
    l->DataForWrite().Detach();
    l->DataForWrite()->SetChannel(
        kChannelGray, *MakeChannel(w, int(rows.size()), kType8, [&](int x, int y) { return rows[size_t(y)](x, y); }));
    // A second layer, so that the file holds layers.
    b.Raster("above", 0, Rect(0, 0, 2, 2), 1);
    const QByteArray bytes = SaveLayers(b.doc, b.Composite());
    const LoadedDoc back = LoadDocument(bytes);
    ASSERT_TRUE(back.ok);
    // Index 1 is the layer with the rows, as the small layer above it comes first in the list.
    EXPECT_EQ(ChannelValues(Flatten(*back.doc)[1].layer->PixelData(), kChannelGray),
              ChannelValues(l->PixelData(), kChannelGray));
    // Coded sizes: an incompressible row costs one byte per 128, a row of
    // one value two bytes per 128; the row count table is u16 (u32 in PSB).
    for (uint16_t version : {uint16_t(1), uint16_t(2)}) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::ReadWrite);
        PsdFileStruct s(&buffer, version);
        // Two rows only: row 0 never repeats a value next to itself, since neighbours differ by 37
        // modulo 251, and row 1 is constant. They are the worst and the best case for the coder.
        const DataChannel::ptr_t c = MakeChannel(w, 2, kType8, [&](int x, int y) { return rows[y ? 4 : 0](x, y); });
        // WriteChannel returns the number of bytes it wrote, compression code and row table
        // included.
        const int64_t n = s.WriteChannel(*c, 1, false);
        const int table = version == 2 ? 8 : 4;
        // The sum for PSD is 2 for the code, 2 * 2 for the table, 700 + 6 for the literal row and
        // 6 * 2 for the constant one, 724 in all. The PSB table has four-byte entries and brings
        // it to 728.
        EXPECT_EQ(n, 2 + table + (w + 6) + 2 * 6);
        // The first entry of the table follows the two-byte code and holds the coded size of row
        // 0, 706.
        EXPECT_EQ(version == 2 ? U32(out, 2) : U16(out, 2), uint32_t(w + 6));
    }
}

// python3-psd-tools reads the layer tree and the pixels we write.
TEST(PsdWrite, PsdToolsReadsTheLayerTreeAndPixels)
{
    Sample sample;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool psb : {false, true}) {
        SCOPED_TRACE(psb ? "PSB" : "PSD");
        const QString path = dir.filePath(psb ? "sample.psb" : "sample.psd");
        {
            // The inner scope closes the file before the tool is started, so the other process
            // finds all of it on disk.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(SaveLayers(sample.b.doc, sample.b.Composite(), psb));
        }
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {ZorpaTest::SourceDir() + "/tests/fileformat/psd/psdtools_layers.py", path});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        ASSERT_FALSE(o.contains("error")) << o.value("error").toString().toStdString();
        EXPECT_EQ(o.value("version").toInt(), psb ? 2 : 1);
        EXPECT_EQ(o.value("width").toInt(), 40);
        const QJsonArray layers = o.value("layers").toArray();
        ASSERT_EQ(layers.size(), 5);
        // Expected values of one layer as psd-tools names them. An empty bbox means that the
        // rectangle is not compared, which is the case for the group.
        struct Want
        {
            int depth;
            const char* name;
            const char* kind;
            const char* mode;
            int opacity;
            bool visible, clipping, mask;
            Rect bbox;
        };
        // The order is that of the file, from the bottom up, with a group ahead of its children.
        // Only "Masked" counts as having a mask: the vector mask of "Top" is not reported there.
        const Want want[] = {
            {0, "Background", "pixel", "NORMAL", 255, true, false, false, Rect(0, 0, 40, 24)},
            {0, "Gruppe ä", "group", "PASS_THROUGH", 255, true, false, false, Rect()},
            {1, "Masked", "pixel", "MULTIPLY", 128, true, false, true, Rect(3, 2, 23, 14)},
            {1, "Clipped", "pixel", "NORMAL", 255, false, true, false, Rect(-4, 10, 12, 30)},
            {0, "Top", "pixel", "SCREEN", 255, true, false, false, Rect(20, 4, 36, 20)},
        };
        const std::vector<Entry> original = Flatten(*sample.b.doc);
        for (int i = 0; i < 5; ++i) {
            const QJsonObject l = layers[i].toObject();
            const Want& w = want[i];
            SCOPED_TRACE(w.name);
            EXPECT_EQ(l.value("depth").toInt(), w.depth);
            EXPECT_EQ(l.value("name").toString(), QString::fromUtf8(w.name));
            EXPECT_EQ(l.value("kind").toString(), QLatin1String(w.kind));
            EXPECT_EQ(l.value("mode").toString(), QLatin1String(w.mode));
            EXPECT_EQ(l.value("opacity").toInt(), w.opacity);
            EXPECT_EQ(l.value("visible").toBool(), w.visible);
            EXPECT_EQ(l.value("clipping").toBool(), w.clipping);
            EXPECT_EQ(!l.value("mask").isNull(), w.mask);
            if (!w.bbox.IsEmpty()) {
                const QJsonArray bb = l.value("bbox").toArray();
                EXPECT_EQ(Rect(bb[0].toInt(), bb[1].toInt(), bb[2].toInt(), bb[3].toInt()), w.bbox);
            }
            if (QLatin1String(w.kind) != QLatin1String("pixel"))
                continue;
            // RGBA rows over the layer's rectangle.
            const size_t top[] = {4, 1, 3, 2, 0};
            // The array above translates between the two orders: entry 0 here, "Background", is
            // entry 4 in the top-first list, entry 2, "Masked", is entry 3, and the group is 1 in
            // both.
            const Layer& ours = *original[top[i]].layer;
            const QJsonArray px = l.value("pixels").toArray();
            const PixelPlane& plane = ours.PixelData();
            // The script gives the pixels as one flat array with four values per pixel. "Masked",
            // 20 x 12, has 960 of them, and sample k of channel c is found at k * 4 + c.
            ASSERT_EQ(px.size(), plane.Width() * plane.Height() * 4);
            const int ids[] = {kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha};
            for (int c = 0; c < 4; ++c) {
                const std::vector<int> v = ChannelValues(plane, ids[c]);
                for (size_t k = 0; k < v.size(); ++k)
                    ASSERT_EQ(px[int(k * 4 + size_t(c))].toInt(), v[k]) << "channel " << c << " at " << k;
            }
        }
    }
}

// ImageMagick decodes the composite we write to the same pixels.
TEST(PsdWrite, ImageMagickReadsTheComposite)
{
    const QString convert = ZorpaTest::FindTool("convert-im6.q16");
    ASSERT_FALSE(convert.isEmpty()) << "convert-im6.q16 (imagemagick) is not installed";
    QTemporaryDir dir;
    for (int type : {kType8, kType16}) {
        DocBuilder b(kMaskRGB, type, QSize(37, 11));
        b.Raster("A", 0, Rect(0, 0, 37, 11), 1);
        b.Raster("B", 0, Rect(3, 3, 30, 9), 2);
        const PixelPlane composite = b.Composite();
        const QString path = dir.filePath(QStringLiteral("im%1.psd").arg(-type));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(SaveLayers(b.doc, composite));
        }
        QProcess p;
        // "[0]" picks the first image of the file, which ImageMagick takes from the composite; the
        // layers follow it. The result arrives on standard output as bare RGB bytes without a
        // header.
        p.start(convert, {path + "[0]", "-depth", "8", "rgb:-"});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray rgb = p.readAllStandardOutput();
        ASSERT_EQ(rgb.size(), 37 * 11 * 3);
        const int ids[] = {kChannelRed, kChannelGreen, kChannelBlue};
        for (int c = 0; c < 3; ++c) {
            const std::vector<int> v = ChannelValues(composite, ids[c]);
            for (size_t k = 0; k < v.size(); ++k) {
                // A 16-bit sample is 257 times its 8-bit value, so it is divided by 257 with
                // rounding: 25700 gives (25700 + 128) / 257 = 100. The comparison allows a
                // difference of 1, since the tool may round on its own when it reduces the depth.
                const int ours = type == kType8 ? v[k] : (v[k] + 128) / 257;
                ASSERT_NEAR(uint8_t(rgb[int(k * 3 + size_t(c))]), ours, 1) << "channel " << c << " at " << k;
            }
        }
    }
}

// A save through the manager goes to a temporary file: a cancelled save
// leaves the old file as it was, a finished one replaces it.
TEST(PsdWrite, AFailedSaveLeavesTheOldFileAlone)
{
    QTemporaryDir dir;
    // The target exists with known contents before the first save; those bytes are the proof that
    // it was not touched.
    const QString target = dir.filePath("kept.psd");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the old file");
    }
    Sample sample;
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{sample.b.doc});
    FileFormatManager manager;
    // Keeps the manager from asking or telling the user anything, since nobody is there to answer.
    manager.SetQuiet(true);
    {
        SaveOptionsPtr options =
            manager.CreateSaveOptionsForLayers(target, states, sample.b.Composite(), QStringLiteral("PsdWriteTest"));
        ASSERT_TRUE(options);
        ProgressData progress;
        // The cancel flag is set before the save starts, so the writer meets it at its first look
        // at the progress and the outcome does not depend on timing.
        progress.SetCanceled();
        EXPECT_FALSE(manager.Save(options, &progress));
        EXPECT_EQ(manager.GetLastError().contains("Canceled"), true) << manager.GetLastError().toStdString();
    }
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("the old file"));
    }
    // The second save gets options of its own and no progress object, so nothing of the cancelled
    // attempt carries over.
    SaveOptionsPtr options =
        manager.CreateSaveOptionsForLayers(target, states, sample.b.Composite(), QStringLiteral("PsdWriteTest"));
    ASSERT_TRUE(manager.Save(options, nullptr)) << manager.GetLastError().toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reading the file back shows that the old contents were replaced as a whole and not written
    // over in part.
    const LoadedDoc back = LoadDocument(f.readAll());
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(Flatten(*back.doc).size(), 5u);
}

// Adjustment layers the file cannot hold and text on a path are reported
// before the save; a document of raster layers and groups loses nothing.
TEST(PsdWrite, TheFeatureCheckNamesLayersTheFileCannotHold)
{
    Sample sample;
    FileFormatPSD format;
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{sample.b.doc});
    int used = 0, lost = 0;
    // The sample has raster layers and a group only, so both bits have to stay clear. The opposite
    // case, where adjustment layers set the non-raster bit, is checked in
    // AdjustmentsWithoutABlockKeepTheirRecordWithoutData.
    format.CheckLayerFeatures(states, sample.b.Composite(), used, lost);
    EXPECT_FALSE(lost & kLostNonRasterLayers);
    EXPECT_FALSE(lost & kLostLayers);
}

// Effects through "lfx2": every kind with its parameters and blend
// settings reads back as written; several shadows keep their order; the
// switch of hidden effects and of an effect switched off reach the file.
TEST(PsdWrite, LayerEffectsReadBackWithTheirParameters)
{
    // The effect services are reached through a table of functions that may be absent, so the
    // table and the entry are checked before use. effectParams turns an effect of any kind into
    // one common structure, which lets the comparison at the end run in a single loop.
    const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
    ASSERT_TRUE(kinds && kinds->effectParams);
    DocBuilder b(kMaskRGB, kType8, QSize(30, 20));
    b.Raster("Base", 0, Rect(0, 0, 30, 20), 1);
    RasterLayer::ptr_t l = b.Raster("Fx", 0, Rect(5, 5, 25, 15), 2);
    auto colour = [](float r, float g, float bl) {
        ColorExchange c(2);
        c.values[0] = r;
        c.values[1] = g;
        c.values[2] = bl;
        c.values[3] = 1.0f;
        return c;
    };
    auto combiner = [](int mode, float opacity) {
        LayerCombiner::ptr_t c(new LayerCombiner());
        c->SetMode(mode);
        c->SetOpacity(opacity);
        return c;
    };
    // Drop shadows A, B (with knock-out off), then one of each other kind.
    for (int i = 0; i < 2; ++i) {
        // The two shadows differ in blue (0 and 0.2), distance (7 and 8), angle (-90 and -89) and
        // knock-out, so a swapped order or a doubled first shadow is noticed.
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectDropShadow);
        // The cast to the concrete class is unchecked: the kind given to CreateLayerEffect and the
        // class named here have to agree. The same holds for each block below.
        ShadowParams& p = static_cast<DropShadow&>(*e).ParamsForWrite();
        p.combiner = combiner(11, 0.65f);
        p.colour = colour(1.0f, 0.0f, i * 0.2f);
        p.distance = 7 + i;
        p.angle = -90 + i;
        p.spread = 12;
        p.size = 33;
        p.knocksOut = i == 0;
        // -1 adds the effect behind those already there, so the order of insertion is the order
        // compared after reading.
        l->InsertEffect(e, -1);
    }
    {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectInnerShadow);
        InnerShadowParams& p = static_cast<InnerShadow&>(*e).ParamsForWrite();
        p.combiner = combiner(21, 0.3f);
        p.colour = colour(0.0f, 1.0f, 0.0f);
        p.distance = 4;
        p.angle = 45;
        p.choke = 9;
        p.size = 6;
        l->InsertEffect(e, -1);
    }
    for (int kind : {kEffectOuterGlow, kEffectInnerGlow}) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        // Both glow kinds use the same parameter structure, so one block of settings serves them;
        // only the cast depends on the kind.
        GlowParams& p = kind == kEffectOuterGlow ? static_cast<OuterGlow&>(*e).ParamsForWrite()
                                                 : static_cast<InnerGlow&>(*e).ParamsForWrite();
        p.combiner = combiner(21, 0.75f);
        p.colour = colour(1.0f, 1.0f, 0.0f);
        p.spread = 3;
        p.range = 60;
        p.size = 11;
        l->InsertEffect(e, -1);
    }
    {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectSatin);
        SatinParams& p = static_cast<Satin&>(*e).ParamsForWrite();
        p.combiner = combiner(12, 0.5f);
        p.colour = colour(0.2f, 0.4f, 0.6f);
        p.distance = 13;
        p.angle = 120;
        p.size = 17;
        p.invert = true;
        l->InsertEffect(e, -1);
    }
    {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectColorOverlay);
        OverlayParams& p = static_cast<ColorOverlay&>(*e).ParamsForWrite();
        p.combiner = combiner(30, 1.0f);
        p.colour = colour(0.0f, 0.0f, 1.0f);
        l->InsertEffect(e, -1);
    }
    {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectColorStroke);
        StrokeParams& p = static_cast<ColorStroke&>(*e).ParamsForWrite();
        p.combiner = combiner(2, 0.9f);
        p.colour = colour(1.0f, 0.5f, 0.0f);
        p.size = 5;
        p.position = 2;
        l->InsertEffect(e, -1);
    }
    {
        LayerEffect::ptr_t e = CreateLayerEffect(kEffectEmboss);
        // A relief effect has two combiners and two colours, one for the lit side and one for the
        // dark side. They fill the second mode and opacity that only this kind is compared by at
        // the end.
        ReliefParams& p = static_cast<BaseEmboss&>(*e).ParamsForWrite();
        p.highlight = combiner(21, 0.65f);
        p.shadow = combiner(11, 0.4f);
        p.highlightColour = colour(1.0f, 1.0f, 1.0f);
        p.shadowColour = colour(0.0f, 0.0f, 0.0f);
        p.isUp = false;
        p.size = 9;
        p.smooth = 2;
        p.angle = 60;
        p.altitude = 25;
        p.depth = 120;
        l->InsertEffect(e, -1);
    }
    // The list is taken before the save and serves as the expectation, index by index.
    const std::vector<LayerEffect::ptr_t> written = l->Effects();
    const QByteArray bytes = SaveLayers(b.doc, b.Composite());
    const QByteArray lfx2 = FindBlock(bytes, "lfx2");
    ASSERT_FALSE(lfx2.isEmpty());
    // A layer with more than one drop shadow needs the list form of the descriptor; a single entry
    // would keep just one of them.
    EXPECT_TRUE(lfx2.contains("dropShadowMulti"));
    const LoadedDoc back = LoadDocument(bytes);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    const Layer& fx = *Flatten(*back.doc)[0].layer;
    ASSERT_EQ(fx.Effects().size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        // Written and read effects go through the same conversion, so each parameter the
        // conversion covers is compared without being named here.
        PsdEffectParams want, got;
        ASSERT_TRUE(kinds->effectParams(*written[i], want));
        ASSERT_TRUE(kinds->effectParams(*fx.Effects()[i], got));
        SCOPED_TRACE(testing::Message() << "effect " << i << " kind " << want.kind);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.mode, want.mode);
        // The margin is a little more than half a percent, enough for an opacity rounded to a
        // whole percent, which is off by at most 0.005.
        EXPECT_NEAR(got.opacity, want.opacity, 0.006);
        EXPECT_EQ(got.ints, want.ints);
        EXPECT_EQ(got.bools, want.bools);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got.color.values[c], want.color.values[c], 1e-5);
        if (want.kind == kEffectEmboss) {
            EXPECT_EQ(got.mode2, want.mode2);
            EXPECT_NEAR(got.opacity2, want.opacity2, 0.006);
        }
    }
    EXPECT_FALSE(fx.State() & kStateEffectsHidden);
}

// Two independent switches are tested together: one hides all the effects of a layer, the other
// belongs to a single effect. Hiding must not switch off the glow, and the overlay has to stay off
// on its own account.
TEST(PsdWrite, HiddenAndSwitchedOffEffectsStayOff)
{
    DocBuilder b(kMaskRGB, kType8, QSize(10, 10));
    b.Raster("Base", 0, Rect(0, 0, 10, 10), 1);
    RasterLayer::ptr_t l = b.Raster("Fx", 0, Rect(2, 2, 8, 8), 2);
    LayerEffect::ptr_t on = CreateLayerEffect(kEffectOuterGlow);
    LayerEffect::ptr_t off = CreateLayerEffect(kEffectColorOverlay);
    off->SetDisabled(true);
    l->InsertEffect(on, -1);
    l->InsertEffect(off, -1);
    l->SetEffectsHidden(true);
    const QByteArray bytes = SaveLayers(b.doc, b.Composite());
    const QByteArray lfx2 = FindBlock(bytes, "lfx2");
    // "masterFXSwitch" false; "enab" true in the glow, false in the overlay.
    const int master = lfx2.indexOf("masterFXSwitchbool");
    ASSERT_GT(master, 0);
    // The key has 14 characters and the type tag "bool" has 4, so the value byte is at +18.
    EXPECT_EQ(lfx2.at(master + 18), char(0));
    const int glow = lfx2.indexOf("OrGl"), overlay = lfx2.indexOf("SoFi");
    ASSERT_GT(glow, 0);
    ASSERT_GT(overlay, 0);
    // The search starts at each effect's own key, so it finds the first switch behind it. "enab"
    // and "bool" take 8 bytes, and the value follows.
    const int glowEnab = lfx2.indexOf("enabbool", glow), overlayEnab = lfx2.indexOf("enabbool", overlay);
    EXPECT_EQ(lfx2.at(glowEnab + 8), char(1));
    EXPECT_EQ(lfx2.at(overlayEnab + 8), char(0));
    const LoadedDoc back = LoadDocument(bytes);
    ASSERT_TRUE(back.ok);
    const Layer& fx = *Flatten(*back.doc)[0].layer;
    EXPECT_TRUE(fx.State() & kStateEffectsHidden);
    // Both come back, each switched as it was saved.
    ASSERT_EQ(fx.Effects().size(), 2u);
    // The glow was added first and comes back first, although one of the two is switched off.
    EXPECT_EQ(fx.Effects()[0]->GetEffectType(), kEffectOuterGlow);
    EXPECT_FALSE(fx.Effects()[0]->IsDisabled());
    EXPECT_EQ(fx.Effects()[1]->GetEffectType(), kEffectColorOverlay);
    EXPECT_TRUE(fx.Effects()[1]->IsDisabled());
}

// Several effects of one kind on a layer: the shadows, overlays and strokes
// are all written (a list each), the file holds one outer glow, inner glow,
// satin and relief effect a layer, and the save's warning names each of
// the others with its layer before the save.
TEST(PsdWrite, RepeatedEffectsAreAllWrittenOrNamedInTheWarning)
{
    DocBuilder b(kMaskRGB, kType8, QSize(40, 30));
    b.Raster("Base", 0, Rect(0, 0, 40, 30), 1);
    RasterLayer::ptr_t single = b.Raster("Single", 0, Rect(2, 2, 12, 12), 3);
    // A layer with one effect of a kind loses nothing, so the warning below must not name
    // "Single".
    single->InsertEffect(CreateLayerEffect(kEffectOuterGlow), -1);
    RasterLayer::ptr_t l = b.Raster("Fx", 0, Rect(10, 8, 30, 22), 2);
    // Kind and size of each effect, in the layer's order.
    const std::vector<std::pair<int, int>> effects = {
        {kEffectDropShadow, 4}, {kEffectOuterGlow, 6}, {kEffectOuterGlow, 15},  {kEffectDropShadow, 9},
        {kEffectInnerGlow, 5},  {kEffectInnerGlow, 8}, {kEffectSatin, 7},       {kEffectSatin, 12},
        {kEffectBevel, 5},      {kEffectEmboss, 10},   {kEffectColorStroke, 2}, {kEffectColorStroke, 4},
    };
    // Every effect gets a size that is unique within its kind, which later shows not just how many
    // were kept but which ones.
    for (const auto& [kind, size] : effects) {
        LayerEffect::ptr_t e = CreateLayerEffect(kind);
        switch (kind) {
        case kEffectDropShadow: static_cast<DropShadow&>(*e).ParamsForWrite().size = size; break;
        case kEffectOuterGlow: static_cast<OuterGlow&>(*e).ParamsForWrite().size = size; break;
        case kEffectInnerGlow: static_cast<InnerGlow&>(*e).ParamsForWrite().size = size; break;
        case kEffectSatin: static_cast<Satin&>(*e).ParamsForWrite().size = size; break;
        case kEffectColorStroke: static_cast<ColorStroke&>(*e).ParamsForWrite().size = size; break;
        // Bevel and emboss share a base class and its parameters. They also share the one relief
        // effect a layer can have in the file, which is why the later emboss is named as lost
        // although its kind occurs once.
        default: static_cast<BaseEmboss&>(*e).ParamsForWrite().size = size; break;
        }
        l->InsertEffect(e, -1);
    }
    QString lost;
    const QByteArray bytes = SaveLayers(b.doc, b.Composite(), false, kFeatureAll, nullptr, nullptr, &lost);
    // The kinds are listed in the order in which their surplus effects occur on the layer. Shadows
    // and strokes are not among them, since all of those are written.
    EXPECT_EQ(lost.toStdString(), "Layer effects the file holds once per layer, saved without the later ones of "
                                  "their kind: 'Fx' (Outer Glow, Inner Glow, Satin, Emboss)");

    // What is written: both shadows and both strokes, the first of each
    // other kind, in the order of the kinds' first effects.
    const std::vector<std::pair<int, int>> kept = {
        {kEffectDropShadow, 4}, {kEffectDropShadow, 9}, {kEffectOuterGlow, 6},   {kEffectInnerGlow, 5},
        {kEffectSatin, 7},      {kEffectBevel, 5},      {kEffectColorStroke, 2}, {kEffectColorStroke, 4},
    };
    const LoadedDoc back = LoadDocument(bytes);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    const Layer& fx = *Flatten(*back.doc)[0].layer;
    ASSERT_EQ(fx.Name().toStdString(), "Fx");
    const PsdLayerKinds::Services* kinds = PsdLayerKinds::Get();
    ASSERT_TRUE(kinds && kinds->effectParams);
    std::vector<std::pair<int, int>> ours;
    for (const LayerEffect::ptr_t& e : fx.Effects()) {
        PsdEffectParams p;
        ASSERT_TRUE(kinds->effectParams(*e, p));
        // The size is looked up by name; a kind without that entry would give 0 and fail the
        // comparison.
        ours.emplace_back(p.kind, p.ints["Size"]);
    }
    EXPECT_EQ(ours, kept);

    // psd-tools finds the same effects (a list's elements in the file's
    // order, which runs from the last to the first: compared as sets).
    const QJsonObject o = PsdToolsLayers(bytes);
    ASSERT_FALSE(o.contains("error")) << o.value("error").toString().toStdString();
    // Multisets ignore the order but still count equal entries, so an effect that is missing or
    // doubled is found.
    std::multiset<std::pair<std::string, double>> theirs, want;
    for (const QJsonValue& v : o.value("layers").toArray())
        if (v.toObject().value("name").toString() == QLatin1String("Fx"))
            for (const QJsonValue& e : v.toObject().value("effects").toArray())
                theirs.emplace(e.toArray().at(0).toString().toStdString(), e.toArray().at(1).toDouble());
    // The class names psd-tools uses. Emboss has no entry because the kept relief effect is the
    // bevel; at() would throw for a kind that is not listed.
    const std::map<int, std::string> names = {{kEffectDropShadow, "DropShadow"}, {kEffectOuterGlow, "OuterGlow"},
                                              {kEffectInnerGlow, "InnerGlow"},   {kEffectSatin, "Satin"},
                                              {kEffectBevel, "BevelEmboss"},     {kEffectColorStroke, "Stroke"}};
    for (const auto& [kind, size] : kept)
        want.emplace(names.at(kind), double(size));
    EXPECT_EQ(theirs, want);
}

// The options panel: boxes of the features the document uses, warning
// icons and Attention for what an unchecked box loses, choices remembered.
TEST(PsdWrite, OptionsPanelKeepsTheChoicesAndWarnsAboutLosses)
{
    // The choices go into this local map instead of the user's settings. The pointer to it is set
    // globally, so it is cleared again at the end of the test, before the map goes out of scope.
    SettingsMap store;
    FileSaveOptionsBase::SetFallbackSettingsStore(&store);
    FileFormatPSD format;
    // Only these three features count as used; the states of all the boxes follow from this mask.
    const int used = kFeatureAlpha | kFeatureProfile | kFeatureLayers;
    {
        SaveOptionsPtr o = format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(10, 10), used, 0, QString());
        auto* panel = qobject_cast<SaveOptionsPSD*>(o->Panel.data());
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->objectName(), "SaveOptionsPSDClass");
        // Nothing stored: every used feature starts checked; paths and EXIF
        // are not used, so their boxes are off and disabled.
        for (QCheckBox* b : {panel->chAlpha, panel->chProfile, panel->chLayers}) {
            EXPECT_TRUE(b->isEnabled());
            EXPECT_TRUE(b->isChecked());
        }
        for (QCheckBox* b : {panel->chDocPath, panel->chExif}) {
            EXPECT_FALSE(b->isEnabled());
            EXPECT_FALSE(b->isChecked());
        }
        // The spy has to exist before the click, as it records only the signals sent after its
        // creation.
        QSignalSpy attention(panel, &SaveOptionsBaseWidget::Attention);
        panel->chLayers->click();
        ASSERT_EQ(attention.size(), 1);
        // The signal carries the mask of what would be lost, and the icon appears only at the box
        // that causes the loss.
        EXPECT_EQ(attention.last().at(0).toInt() & kLostLayers, kLostLayers);
        EXPECT_FALSE(panel->chLayers->icon().isNull());
        EXPECT_TRUE(panel->chAlpha->icon().isNull());
        EXPECT_FALSE(o->Kept & kFeatureLayers);
        // Two clicks take the feature away and give it back. Afterwards neither the icon nor the
        // last signal may speak of lost transparency.
        panel->chAlpha->click();
        panel->chAlpha->click();
        EXPECT_TRUE(panel->chAlpha->icon().isNull());
        EXPECT_FALSE(attention.last().at(0).toInt() & kLostTransparency);
        panel->SetProfileName(QStringLiteral("sRGB IEC61966-2.1"));
        EXPECT_EQ(panel->chProfile->text(), QStringLiteral("Profile: 'sRGB IEC61966-2.1'"));
    }
    // The choice is remembered: "Layers" comes back unchecked.
    EXPECT_FALSE(store.value("FileOptions/PSD/UsedLayers").toBool());
    {
        // A second set of options on the same store. The loss and its icon have to be there from
        // the start, without a click, because the stored choice already leaves out the layers.
        SaveOptionsPtr o = format.CreateSaveOptionsWithPanel(kModelRGB, kType8, QSize(10, 10), used, 0, QString());
        auto* panel = qobject_cast<SaveOptionsPSD*>(o->Panel.data());
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->chLayers->isChecked());
        EXPECT_TRUE(o->Lost & kLostLayers);
        EXPECT_FALSE(panel->chLayers->icon().isNull());
    }
    FileSaveOptionsBase::SetFallbackSettingsStore(nullptr);
}

// Groups and raster layers lose nothing: the non-raster bit the layered
// check sets for groups is kept, so the options mark nothing lost. An
// adjustment layer without a block of its own keeps its record without
// adjustment data: the file holds an empty layer of its name in its place
// (psd-tools and our reader see it there), and the warning names it.
TEST(PsdWrite, AdjustmentsWithoutABlockKeepTheirRecordWithoutData)
{
    Sample sample;
    FileFormatPSD format;
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{sample.b.doc});
    int used = 0, lost = 0;
    format.CheckLayerFeatures(states, sample.b.Composite(), used, lost);
    SaveOptionsPtr o =
        format.CreateSaveOptions(kModelRGB, kType8, QSize(40, 24), used, lost, QStringLiteral("PsdWriteTest"));
    EXPECT_EQ(o->UpdateLostFeatures() & kLostNonRasterLayers, 0);

    // Adds an adjustment layer on top of parent's children. The raw adjustment passes into the
    // layer's pointer, so callers hand over a new object each time and do not delete it.
    auto adjust = [&](const char* name, Adjustment* a, uint32_t parent) {
        AdjustLayer::ptr_t l(new AdjustLayer());
        l->SetName(QString::fromUtf8(name));
        l->SetAdjustment(Adjustment::ptr_t(a));
        sample.b.Add(Layer::ptr_t(l.get()), parent);
    };
    // Index 1 in the top-first list is the group. It is looked up before the new layers are added,
    // as they would shift the indices.
    const uint32_t group = Flatten(*sample.b.doc)[1].layer->Id();
    adjust("Curves 1", new Adjustment_Curves(), group);
    adjust("Levels 1", new Adjustment_Levels(), 0);
    adjust("Invert 1", new Adjustment_Invert(), 0);
    format.CheckLayerFeatures(states, sample.b.Composite(), used, lost);
    EXPECT_TRUE(lost & kLostNonRasterLayers);
    QStringList withoutSettings;
    QByteArray bytes;
    {
        // One line in the log for each adjustment saved without its settings.
        TestSupport::LogCapture log("lib.ff");
        // The log is captured only while the save runs. Curves and Levels each give one line;
        // Invert has a block of its own and gives none.
        bytes = SaveLayers(sample.b.doc, sample.b.Composite(), false, kFeatureAll, nullptr, &withoutSettings);
        EXPECT_EQ(log.Count(QStringLiteral("Unknown Adjustment Type")), 2) << log.Messages().join('\n').toStdString();
    }
    EXPECT_EQ(withoutSettings.join(",").toStdString(), "Curves 1,Levels 1");
    // These options are never used for saving. They are filled by hand to see the sentence that
    // LostLayersText makes of the names.
    FileSaveOptionsPSD texts(&format, kModelRGB, kType8, used, lost, QStringLiteral("PsdWriteTest"), 1, false);
    texts.LayersWithoutSettings = withoutSettings;
    EXPECT_EQ(texts.LostLayersText().toStdString(),
              "Adjustment layers saved as empty layers, without their settings: 'Curves 1', 'Levels 1'");

    // Our reader (top first): every layer in its place, the two without data
    // as empty layers, Invert as an adjustment.
    const LoadedDoc back = LoadDocument(bytes);
    ASSERT_TRUE(back.ok);
    std::vector<std::string> names;
    // A "*" marks the layers that came back as adjustments, so name, kind and order are compared
    // in one go.
    for (const Entry& e : Flatten(*back.doc))
        names.push_back(e.layer->Name().toStdString() + (dynamic_cast<const AdjustLayer*>(e.layer) ? "*" : ""));
    const std::vector<std::string> want = {"Invert 1*", "Levels 1", "Top",    "Gruppe ä",
                                           "Curves 1",  "Clipped",  "Masked", "Background"};
    EXPECT_EQ(names, want);

    // psd-tools: the same count and order; the records without data read as
    // empty pixel layers, Invert as an adjustment.
    const QJsonObject tools = PsdToolsLayers(bytes);
    ASSERT_FALSE(tools.contains("error")) << tools.value("error").toString().toStdString();
    const QJsonArray layers = tools.value("layers").toArray();
    std::vector<std::string> kinds;
    for (const QJsonValue& v : layers)
        kinds.push_back(v.toObject().value("name").toString().toStdString() + ":" +
                        v.toObject().value("kind").toString().toStdString());
    const std::vector<std::string> wantKinds = {"Background:pixel", "Gruppe ä:group", "Masked:pixel",
                                                "Clipped:pixel",    "Curves 1:pixel", "Top:pixel",
                                                "Levels 1:pixel",   "Invert 1:invert"};
    EXPECT_EQ(kinds, wantKinds);
    for (const QJsonValue& v : layers) {
        // Only the three adjustment layers have names ending in " 1". None of them has pixels, so
        // each has to show an empty rectangle.
        if (v.toObject().value("name").toString().endsWith(" 1")) {
            EXPECT_EQ(v.toObject().value("bbox").toArray(), QJsonArray({0, 0, 0, 0}))
                << v.toObject().value("name").toString().toStdString();
        }
    }
}

// Hue/Saturation layers are written as "hue2" and read back with their
// shifts and ranges; Invert as "nvrt".
TEST(PsdWrite, HueSaturationAndInvertLayersReadBack)
{
    DocBuilder b(kMaskRGB, kType8, QSize(8, 8));
    b.Raster("Base", 0, Rect(0, 0, 8, 8), 1);
    auto* hue = new Adjustment_HueSaturation();
    HueSaturationParams& p = hue->params;
    // Angles are in radians in the document and in whole degrees in the block: 0.5 is 28.65
    // degrees and is stored as 29. Saturation and lightness are stored in percent, so -0.25
    // becomes -25.
    p.ranges[0].hue = 0.5f;
    p.ranges[0].saturation = -0.25f;
    p.ranges[0].lightness = 0.1f;
    p.ranges[2].hue = -1.0f;
    // The bounds of a range run from -pi to pi here and from 0 to 360 degrees in the block: -180
    // is stored as 0 and 45 as 225.
    p.ranges[2].pH0 = -3.1415927f;
    p.ranges[2].pH1 = 0.7853982f;
    p.colorize = true;
    p.hueColorize = 1.2f;
    AdjustLayer::ptr_t h(new AdjustLayer());
    h->SetName(QStringLiteral("Hue"));
    h->SetAdjustment(Adjustment::ptr_t(hue));
    b.Add(Layer::ptr_t(h.get()), 0);
    AdjustLayer::ptr_t inv(new AdjustLayer());
    inv->SetName(QStringLiteral("Invert"));
    inv->SetAdjustment(Adjustment::ptr_t(new Adjustment_Invert()));
    b.Add(Layer::ptr_t(inv.get()), 0);
    const QByteArray bytes = SaveLayers(b.doc, b.Composite());
    const QByteArray block = FindBlock(bytes, "hue2");
    // The ranges start at offset 16 and take 14 bytes each, four bounds and three settings of two
    // bytes. Six of them give 16 + 6 * 14 = 100, and ranges[2] starts at 16 + 14 = 30.
    ASSERT_EQ(block.size(), 100);
    EXPECT_EQ(int16_t(U16(block, 10)), 29); // 0.5 radians
    EXPECT_EQ(int16_t(U16(block, 12)), -25);
    EXPECT_EQ(int16_t(U16(block, 16 + 14)), 0); // the second range's first bound
    EXPECT_EQ(int16_t(U16(block, 16 + 16)), 225);
    EXPECT_GE(bytes.indexOf("8BIMnvrt\0\0\0\0", 0), 0);
    const LoadedDoc back = LoadDocument(bytes);
    ASSERT_TRUE(back.ok);
    const std::vector<Entry> layers = Flatten(*back.doc);
    ASSERT_EQ(layers.size(), 3u);
    const auto* invBack = dynamic_cast<const AdjustLayer*>(layers[0].layer);
    const auto* hueBack = dynamic_cast<const AdjustLayer*>(layers[1].layer);
    ASSERT_TRUE(invBack && invBack->GetAdjustment());
    ASSERT_TRUE(hueBack && hueBack->GetAdjustment());
    EXPECT_EQ(invBack->GetAdjustment()->AdjustmentType(), AdjustmentKind::Invert);
    // The kind is asserted first because the static_cast below checks nothing.
    ASSERT_EQ(hueBack->GetAdjustment()->AdjustmentType(), AdjustmentKind::HueSaturation);
    const HueSaturationParams& q = static_cast<const Adjustment_HueSaturation&>(*hueBack->GetAdjustment()).params;
    EXPECT_TRUE(q.colorize);
    // The margin is tighter than a whole degree would allow: 1.2 radians are 68.75 degrees, and
    // rounding to 69 would be off by 0.004.
    EXPECT_NEAR(q.hueColorize, 1.2f, 1e-4);
    // The expected value is the rounded one, 29 degrees back in radians, and not the 0.5 that was
    // set.
    EXPECT_NEAR(q.ranges[0].hue, 29.0f / 57.29578f, 1e-4);
    EXPECT_NEAR(q.ranges[0].saturation, -0.25f, 1e-4);
    EXPECT_NEAR(q.ranges[0].lightness, 0.1f, 1e-4);
    EXPECT_NEAR(q.ranges[2].hue, -57.0f / 57.29578f, 1e-4);
    EXPECT_NEAR(q.ranges[2].pH0, -3.1415927f, 1e-4);
    EXPECT_NEAR(q.ranges[2].pH1, 0.7853982f, 1e-4);
    // The ranges that were not touched keep their defaults. The margin of 0.01 covers the rounding
    // to whole degrees, at most half a degree or 0.0087.
    for (size_t k = 3; k <= 6; ++k)
        EXPECT_NEAR(q.ranges[k].pH2, HueSaturationParams().ranges[k].pH2, 0.01f) << k;
}

// Smart objects are written as pixel layers (the check names them lost as
// smart objects), not dropped.
TEST(PsdWrite, SmartObjectsAreWrittenFromTheirPixels)
{
    DocBuilder b(kMaskRGB, kType8, QSize(12, 8));
    b.Raster("Base", 0, Rect(0, 0, 12, 8), 1);
    RasterLayer::ptr_t pixels = b.Raster("Source", 0, Rect(2, 1, 10, 7), 2);
    auto* smart = new SmartObjectLayer();
    smart->SetName(QStringLiteral("Smart"));
    // The smart object gets the pixel data of "Source" and the same position, so that layer can
    // serve as the expectation.
    smart->SetData(pixels->Data());
    smart->SetIntPosition(2, 1);
    smart->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
    smart->SetBlendChannels(kMaskRGB);
    // The document takes over the raw pointer here; it must not be deleted by the test.
    b.Add(Layer::ptr_t(smart), 0);
    FileFormatPSD format;
    DocumentStateList states;
    states.entries.push_back(DocumentStateEntry{b.doc});
    int used = 0, lost = 0;
    format.CheckLayerFeatures(states, b.Composite(), used, lost);
    // The pixels are kept, yet the layer comes back as a plain one, and the check has to report
    // that loss.
    EXPECT_TRUE(lost & kLostSmartObjects);
    QStringList pixelOnly;
    const LoadedDoc back = LoadDocument(SaveLayers(b.doc, b.Composite(), false, kFeatureAll, &pixelOnly));
    EXPECT_EQ(pixelOnly.join(",").toStdString(), "Smart");
    ASSERT_TRUE(back.ok);
    const std::vector<Entry> layers = Flatten(*back.doc);
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].layer->Name(), QStringLiteral("Smart"));
    EXPECT_EQ(Placed(*layers[0].layer, kChannelRed), Placed(*pixels, kChannelRed));
}

// imgprobe composite OUT.psd writes the document it builds with its layers
// (the layered save the window makes), as OUT.zorpa does; OUT.zorpa needs
// no --all-formats.
TEST(PsdWrite, TheCompositeProbeWritesTheDocumentsLayers)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png"), b = dir.filePath("b.png");
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 60, 30));
    ASSERT_TRUE(image.save(a));
    image = QImage(10, 8, QImage::Format_RGB32);
    image.fill(QColor(20, 60, 230));
    ASSERT_TRUE(image.save(b));
    const QString probe = ZorpaTest::BinaryDir() + "/tests/tools/imgprobe/imgprobe";
    const QString psd = dir.filePath("doc.psd");
    // The parentheses make a group with one layer in it, moved to (4, 3) and set to Multiply.
    // Levels has no block of its own and ends up as an empty pixel layer, Invert as a real
    // adjustment.
    const QStringList items{a, "(", b + ",x=4,y=3,mode=Multiply", ")", "adjust:Levels", "adjust:Invert"};
    ZorpaTest::ToolRun r = ZorpaTest::RunProgram(probe, QStringList{"composite", psd} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    // The warning has to reach the error output although the run succeeds.
    EXPECT_TRUE(r.err.contains("without their settings: 'Layer 3'")) << r.err.toStdString();
    QFile f(psd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject tools = PsdToolsLayers(f.readAll());
    ASSERT_FALSE(tools.contains("error")) << tools.value("error").toString().toStdString();
    std::vector<std::string> kinds;
    for (const QJsonValue& v : tools.value("layers").toArray())
        kinds.push_back(std::to_string(v.toObject().value("depth").toInt()) + ":" +
                        v.toObject().value("kind").toString().toStdString() + ":" +
                        v.toObject().value("mode").toString().toStdString());
    // Depth, kind and blend mode from the bottom up. The Levels layer is the fourth entry and
    // shows as a pixel layer.
    const std::vector<std::string> want = {"0:pixel:NORMAL", "0:group:PASS_THROUGH", "1:pixel:MULTIPLY",
                                           "0:pixel:NORMAL", "0:invert:NORMAL"};
    EXPECT_EQ(kinds, want);

    const QString native = dir.filePath("doc.zorpa");
    r = ZorpaTest::RunProgram(probe, QStringList{"composite", native} + items);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    r = ZorpaTest::RunProgram(probe, {"--all-formats", "layers", native});
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    // The listing prints one line per layer: the base, the group, its child and the two
    // adjustments.
    EXPECT_EQ(r.out.count('\n'), 5) << r.out.toStdString();
}

// A layer whose bounds were never computed (its state word set as a
// reader found it, before any compositor validated it) is written over what
// its transparency covers, as a validated one is, not over the canvas.
TEST(PsdWrite, ALayerWithoutComputedBoundsIsWrittenOverWhatItCovers)
{
    DocBuilder b(kMaskRGB, kType8, QSize(30, 20));
    b.Raster("Base", 0, Rect(0, 0, 30, 20), 1);
    // The alpha is given in local coordinates: x from 5 to 9 and y from 2 to 5, an area of 5 x 4
    // pixels. In the document it starts at (4 + 5, 3 + 2) = (9, 5).
    RasterLayer::ptr_t spot = b.Raster("Spot", 0, Rect(4, 3, 24, 19), 2,
                                       [](int x, int y) { return x >= 5 && x < 10 && y >= 2 && y < 6 ? 255 : 0; });
    // Neither flag is left, so the state does not say that the bounds are whole, nor that they
    // have to be computed again. The empty cached rectangle is then all the writer finds, and it
    // has to look at the alpha itself.
    spot->SetState(spot->State() & ~uint32_t(kStateBoundsWhole | kStateBoundsDirty));
    ASSERT_TRUE(spot->CachedBounds().IsEmpty());
    const LoadedDoc back = LoadDocument(SaveLayers(b.doc, b.Composite()));
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    const Layer* read = Flatten(*back.doc)[0].layer;
    ASSERT_EQ(read->Name(), QStringLiteral("Spot"));
    EXPECT_EQ(read->Position(), QPointF(9, 5));
    EXPECT_EQ(read->PixelData().Size(), QSize(5, 4));
    std::vector<int> want;
    // The loops run over the covered area row by row, in the order of ChannelValues, and add the
    // layer's position because the pattern is made from document coordinates.
    for (int y = 2; y < 6; ++y)
        for (int x = 5; x < 10; ++x)
            want.push_back(Pattern(kChannelRed, x + 4, y + 3, 2));
    EXPECT_EQ(ChannelValues(read->PixelData(), kChannelRed), want);
}
