// Text, shapes and text-on-path layers in native documents: a document with
// a warped text of several runs, a shapes layer with a gradient fill and a
// dashed stroke and a text along a path is saved, loaded and saved again
// with identical bytes and the same composite; the records keep every
// field; damaged vector blocks end in an error.
#include "fileformat/native/FileFormatZorpa.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"
#include "fileformat/native/ZorpaVectorRecords.h"

#include "common/TestPaths.h"
#include "cmm/IccProfile.h"
#include "cmm/ProfileRegistry.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerCombinerPool.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/SvgPathData.h"
#include "document/WorkSpace.h"
#include "document/textshapes/FontLookup.h"
#include "document/textshapes/ShapesLayer.h"
#include "document/textshapes/TextLayer.h"
#include "document/textshapes/TextOnPathLayer.h"
#include "fileformat/native/ZorpaFileStruct.h"

#include <QBuffer>
#include <QFile>
#include <QTextDocument>
#include <QThread>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <cstring>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::ColorExchange;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;
using DataStorage::VPath;
using DataStorage::VPaths;

namespace {

// Shared by the layer builders, Composite and the thumbnail test; the composite of such a document
// takes 320 * 200 * 4 = 256000 bytes.
constexpr int W = 320, H = 200;

// Alpha is 1 unless given. That matters for byte counts further down: an RGB colour with alpha 1
// is stored in 14 bytes, one with another alpha in 18.
ColorExchange Rgb(float r, float g, float b, float a = 1.0f)
{
    ColorExchange c(2);
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    c.values[3] = a;
    return c;
}

// A default gradient already has two end stops, which are recoloured here, and a third is added at
// 0.4. Opacity 60, a disabled opacity and an alpha of 0.75 are spread over different stops, so a
// reader that mixes up stops or fields gives an unequal gradient.
GradientData ThreeStops()
{
    GradientData g;
    g.smooth = 80;
    g.points[0].color = Rgb(1, 0, 0);
    g.points[1].color = Rgb(0, 0, 1);
    g.points[1].opacity = 60;
    GradientData::Point mid;
    mid.position = 0.4f;
    mid.color = Rgb(0, 1, 0, 0.75f);
    mid.opacityEnabled = false;
    g.AddPoint(mid);
    return g;
}

// Turns SVG path text into a list with a single named path. A parse error is recorded as a test
// failure, but the list is returned all the same because a function with a result cannot use
// ASSERT.
VPaths::ptr_t Paths(const QString& d)
{
    VPaths::ptr_t paths(new VPaths(QStringLiteral("ShapesLayer")));
    VPath::ptr_t p(new VPath);
    QString error;
    EXPECT_TRUE(ParseSvgPathData(d, *p, &error)) << error.toStdString();
    p->SetName(QByteArray("outline"));
    paths->Paths().push_back(p);
    return paths;
}

// Builds the layer in the order an edit would need: data set, laid out, rendered, moved, rendered
// again. Most fields get values that stand out, so a field dropped by the file makes the
// comparison of fill or stroke fail.
Layer::ptr_t MakeShapes(const DocumentData& doc)
{
    ShapesLayer::ptr_t layer(new ShapesLayer());
    layer->SetName(QStringLiteral("Star"));
    ShapesLayer::DataPtr data(new ShapesLayer::sDataHolder());
    // The five lines cross each other, so the outline is a star with a covered middle, closed by
    // Z.
    data->paths = Paths(QStringLiteral("M 60 10 L 85 90 L 10 40 L 110 40 L 35 90 Z"));
    data->fill.mode = ShapeFill::kGradient;
    data->fill.gradient = ThreeStops();
    data->fill.gradientParams.type = 1;
    data->fill.gradientParams.angle = 30;
    data->fill.gradientParams.scale = 0.8;
    data->fill.gradientParams.opacity = 85;
    data->fill.gradientParams.reverse = true;
    // Dithered fills take their noise from a per-thread source, so their
    // pixels depend on what the thread drew before: the pictures compared
    // here are drawn without.
    data->fill.gradientParams.dither = false;
    data->fill.gradientParams.offsetX = 0.125;
    data->fill.alignWithLayer = true;
    data->stroke.mode = 1;
    data->stroke.width = 3;
    data->stroke.color = Rgb(0.1f, 0.2f, 0.3f);
    data->stroke.opacity = 70;
    data->stroke.capStyle = 0x20;
    data->stroke.joinStyle = 0x40;
    data->stroke.penStyle = 6;
    // Four lengths that a float holds exactly, so the test can compare the list with literals.
    data->stroke.dashes = {4.0f, 1.5f, 0.5f, 2.25f};
    data->params.angle = 12.5f;
    data->params.shearX = 0.1;
    // The plane starts at 0 by 0 and carries the document's channel type and profile; rendering
    // then has the right pixel form to draw into.
    data->plane = PixelPlane(DataStorage::kMaskRGB, doc.ChannelType(), QSize(0, 0));
    data->plane.SetProfile(doc.Profile());
    layer->SetData(data);
    BlendPool pool;
    XFormUtils::Transform none;
    XFormUtils::TransformReset(none);
    // A reference to the layer's own pointer, taken after SetData, so Layout and Render work on
    // the data the layer holds and not on the local data pointer.
    ShapesLayer::DataPtr& held = layer->DataForWrite();
    // Layout takes the layer and a neutral transform and comes before Render, which gets no more
    // than the document's size and the pool.
    held->Layout(*layer, none, pool);
    held->Render(doc.Size(), pool, nullptr);
    // A move after the first render (the document-anchored gradient is
    // drawn again at the new place).
    layer->Translate(40.5, 30.25);
    // Detach comes before the data is changed, the order used throughout these tests for data a
    // layer already holds.
    layer->DataForWrite().Detach();
    // Replacing the plane drops the profile set on the old one, so it is set again before the
    // second Render. This leaves pixels drawn at the moved place, as a loaded layer would draw
    // them.
    layer->DataForWrite()->plane = PixelPlane(DataStorage::kMaskRGB, doc.ChannelType(), QSize(0, 0));
    layer->DataForWrite()->plane.SetProfile(doc.Profile());
    layer->DataForWrite()->Render(doc.Size(), pool, nullptr);
    return Layer::ptr_t(layer.get());
}

// Unlike the shapes layer, the text is rendered completely first and handed to the layer at the
// end.
Layer::ptr_t MakeText(const DocumentData& doc)
{
    TextLayer::DataPtr h(new TextLayer::sDataHolder());
    QTextDocument& d = *h->document;
    // While undo is off Qt records no steps, so filling in the text is not something an undo could
    // take back. It is switched on again once the content stands.
    d.setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Noto Sans"));
    // A size with a fraction, so that storing whole points would be noticed; it must be the
    // default font before setHtml, because runs without a size of their own take it.
    font.setPointSizeF(10.3);
    d.setDefaultFont(font);
    d.setHtml(QStringLiteral("<p>Plain <span style=\"color:#c02040; font-size:18pt\">large red</span> "
                             "and <b>bold</b></p>"));
    d.setUndoRedoEnabled(true);
    h->positionX = 20.5;
    h->positionY = 110;
    // A style and a bend that are both nonzero: the warp would not be written otherwise.
    h->warp.style = 4;
    h->warp.bend = 35;
    h->warp.horizontalDistortion = -10;
    h->params.angle = -5.0f;
    TextLayer::ptr_t layer(new TextLayer());
    layer->SetName(QStringLiteral("Title"));
    // The warp bounds are updated before WarpedOrigin is asked for, and the layer is placed there.
    // The layer's position is therefore a derived value, while positionX and positionY keep the
    // text's own place.
    h->UpdateWarpBounds();
    const QPointF at = h->WarpedOrigin();
    layer->SetPosition(at.x(), at.y());
    h->pixels = PixelPlane(DataStorage::kMaskRGB, doc.ChannelType(), QSize(0, 0));
    h->pixels.SetProfile(doc.Profile());
    // Needs the plane and its profile from the two lines above, since it draws into pixels.
    h->RenderAll();
    layer->SetData(h);
    return Layer::ptr_t(layer.get());
}

// Builds the text, gives it to the layer and then sets a path on the data the layer holds. A
// gradient fill, a stroke and fractions other than 0 and 1 keep the fields away from plain values.
Layer::ptr_t MakeTextOnPath(const DocumentData& doc)
{
    TextOnPathLayer::ptr_t layer(new TextOnPathLayer());
    layer->SetName(QStringLiteral("Along"));
    TextOnPathLayer::DataPtr data(new TextOnPathLayer::sDataHolder());
    data->text = QStringLiteral("Round the bend");
    data->fontFamily = QStringLiteral("Noto Sans");
    data->fontSize = 16;
    data->fontWeight = 75;
    data->letterSpacing = 2;
    data->alignment = 1;
    data->startFraction = 0.1;
    data->endFraction = 0.9;
    data->fill.mode = ShapeFill::kGradient;
    data->fill.gradient = ThreeStops();
    // Off for the same reason as in the shapes layer: two pictures could not be compared byte by
    // byte with noise in them.
    data->fill.gradientParams.dither = false;
    data->stroke.mode = 1;
    data->stroke.width = 1;
    data->stroke.penStyle = 2;
    data->stroke.color = Rgb(1, 1, 0);
    data->plane = PixelPlane(DataStorage::kMaskRGB, doc.ChannelType(), QSize(0, 0));
    data->plane.SetProfile(doc.Profile());
    layer->SetData(data);
    DocPath::ptr_t path(new DocPath());
    path->SetName(QStringLiteral("guide"));
    path->DataForWrite().Detach();
    // One cubic curve that starts at (150, 150), rises and comes back down to (300, 150), inside
    // the 320 by 200 canvas.
    path->DataForWrite()->paths = Paths(QStringLiteral("M 150 150 C 190 60 260 60 300 150"));
    BlendPool pool;
    TextOnPathLayer::DataPtr& held = layer->DataForWrite();
    // The path goes in through SetPath before Layout, so the glyphs are placed along it. No
    // separate Render call follows, unlike in the shapes layer.
    held->SetPath(path, pool);
    held->Layout(*layer, doc.Size(), pool, nullptr);
    return Layer::ptr_t(layer.get());
}

// One bit per layer builder, so parts can be combined: kAllParts & ~kTextPart is 7 & ~2 = 5,
// shapes and text on a path. The value 0 gives a document with the background alone.
enum Parts : int { kShapesPart = 1, kTextPart = 2, kTextOnPathPart = 4, kAllParts = 7 };

// Builds the chosen layers over an opaque background. Tests that need one kind of layer pass its
// bit and so need not look past the others; tests with hand-written blocks pass 0.
DocumentPtr MakeDocument(int parts = kAllParts)
{
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(W, H));
    // A document read from a file always has a profile.
    QFile icc(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    EXPECT_TRUE(icc.open(QIODevice::ReadOnly)) << icc.fileName().toStdString();
    const QByteArray iccBytes = icc.readAll();
    // The profile is set before the layers are made, because the builders copy it from the
    // document into their planes.
    doc->SetProfile(CMM::cIccProfile::FromMemory(iccBytes.constData(), int32_t(iccBytes.size())));
    MetaDataPtr meta(new MetaData());
    meta->MakeSection("/STD")->SetValue("Width", uint(W));
    meta->MakeSection("/STD")->SetValue("Height", uint(H));
    doc->SetMetaData(meta);
    const auto add = [&doc](const Layer::ptr_t& layer) {
        // Every channel blends, as the editor's layers do.
        layer->SetBlendChannels(uint32_t(doc->ColorFormat()));
        // Validate sees the document as a parameter and runs before the layer is added to it.
        layer->Validate(*doc, 0);
        doc->AddLayer(layer, 0, 0, 0);
    };
    if (parts & kShapesPart)
        add(MakeShapes(*doc));
    if (parts & kTextPart)
        add(MakeText(*doc));
    if (parts & kTextOnPathPart)
        add(MakeTextOnPath(*doc));
    // Layers go in at the front of the list, the bottom of the stack.
    RasterLayer::PlaneHolder background(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(W, H)));
    // The array is indexed by channel: ids 2, 3 and 4 map to entries 0, 1 and 2, and id 13 to
    // entry 3, the opaque 255.
    const uint8_t grey[4] = {200, 210, 220, 255};
    for (int id : {2, 3, 4, 13})
        DataStorage::fillRect(*background->GetChannelForWrite(id), IntRect(0, 0, W, H), &grey[id == 13 ? 3 : id - 2]);
    RasterLayer::ptr_t bg(new RasterLayer());
    bg->SetName(QStringLiteral("Background"));
    bg->SetData(background);
    doc->AddLayer(Layer::ptr_t(bg.get()), 0, 0, 0);
    return doc;
}

// Saves with kFeatureAll, so no part of the document is left out by choice. The result is empty if
// Save reports failure; error, when given, is filled in either case.
QByteArray Save(const DocumentPtr& doc, QString* error = nullptr)
{
    FileFormatZorpa format;
    const PixelPlane composite(DataStorage::kMaskRGB, -1, doc->Size());
    SaveOptionsPtr options = format.CreateSaveOptions(2, doc->ChannelType(), doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    states.current = 0;
    // Connects the states and the blank composite to the options; Save itself gets nothing else to
    // find the layers by.
    format.AttachLayers(options, states, composite);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    options->OutputDevice = &buffer;
    const bool ok = format.Save(options, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok ? bytes : QByteArray();
}

// Owns its copy of the bytes for the time the QBuffer reads from it. The result is null on failure
// and also when the file held no document.
DocumentPtr Load(QByteArray bytes, QString* error = nullptr)
{
    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    const bool ok = format.LoadData(&buffer, docs, nullptr);
    if (error)
        *error = format.GetLastError();
    return ok && !docs.empty() ? docs[0].document : DocumentPtr();
}

// Gives the flattened picture as four bytes per pixel, drawn synchronously by a WorkSpace that
// lives for this call. It reads W by H pixels, the size MakeDocument uses.
std::vector<uint8_t> Composite(const DocumentPtr& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("c")}}, -1, QStringLiteral("c"), false);
    const PixelPlane& out = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    std::vector<uint8_t> bytes(size_t(W) * H * 4);
    DataStorage::getPlaneData(out, IntRect(0, 0, W, H), bytes.data(), unsigned(W * 4),
                              DataStorage::PixelFormat(DataStorage::kMaskRGB, -1));
    return bytes;
}

// Searches the root's direct children by name and gives the layer if it is a T. A null result
// therefore means a missing name or a layer read back as another kind, which the callers' asserts
// both catch.
template <class T>
const T* Find(const DocumentData& doc, const QString& name)
{
    for (const Layer::ptr_t& l : doc.Root()->Children())
        if (l->Name() == name)
            return dynamic_cast<const T*>(l.get());
    return nullptr;
}

class NativeVectorLayers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The fonts come from the test corpus, not from the machine, so text has the same shape
        // wherever the tests run. A missing family stops the set-up here.
        const QStringList families = AddFontFolder(ZorpaTest::CorpusDir() + "/resvg/fonts");
        ASSERT_TRUE(families.contains(QStringLiteral("Noto Sans"))) << "the corpus fonts are missing";
        // Colours are drawn into the document's profile once the profile
        // registry exists, as it does in the editor.
        DataStorage::cManagerCMM_Profile::Instance();
    }
};

TEST_F(NativeVectorLayers, SavedLoadedAndSavedAgainGivesTheSameFileAndPicture)
{
    const DocumentPtr doc = MakeDocument();
    QString error;
    const QByteArray first = Save(doc, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    const DocumentPtr loaded = Load(first, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const QByteArray second = Save(loaded, &error);
    ASSERT_FALSE(second.isEmpty()) << error.toStdString();
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second == first);
    const std::vector<uint8_t> before = Composite(doc), after = Composite(loaded);
    // Counting the unequal bytes makes a failure print one number instead of two vectors of 256000
    // bytes.
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i)
        differing += before[i] != after[i];
    EXPECT_EQ(differing, 0u);
    // Each vector layer shows in the picture compared.
    for (int part : {kShapesPart, kTextPart, kTextOnPathPart})
        EXPECT_NE(Composite(MakeDocument(kAllParts & ~part)), before) << part;
}

// Checks the fields one by one, since equal bytes from two saves would not show a field that
// neither the file nor the loaded layer carries. Pairs named 0 and 1 are the original and the
// loaded layer.
TEST_F(NativeVectorLayers, EveryFieldComesBack)
{
    const DocumentPtr doc = MakeDocument();
    const DocumentPtr loaded = Load(Save(doc));
    ASSERT_TRUE(loaded);

    const auto* s0 = Find<ShapesLayer>(*doc, QStringLiteral("Star"));
    const auto* s1 = Find<ShapesLayer>(*loaded, QStringLiteral("Star"));
    ASSERT_TRUE(s0 && s1 && s1->Data());
    EXPECT_EQ(s1->Position(), s0->Position());
    EXPECT_TRUE(s1->Data()->fill == s0->Data()->fill);
    EXPECT_TRUE(s1->Data()->stroke == s0->Data()->stroke);
    // Compared with the literals as well as with the original, so a change to the original after
    // it was built would not go unnoticed.
    EXPECT_EQ(s1->Data()->stroke.dashes, (std::vector<float>{4.0f, 1.5f, 0.5f, 2.25f}));
    EXPECT_EQ(s1->Data()->fill.gradient.points.size(), 3u);
    EXPECT_EQ(s1->Data()->originX, s0->Data()->originX);
    EXPECT_EQ(s1->Data()->params.angle, 12.5f);
    EXPECT_EQ(s1->Data()->params.shearX, 0.1);
    // The size is asserted before element 0 is used. For the points the count is compared, not the
    // coordinates.
    ASSERT_EQ(s1->Data()->paths->Paths().size(), 1u);
    EXPECT_EQ(s1->Data()->paths->Paths()[0]->Points().size(), s0->Data()->paths->Paths()[0]->Points().size());

    const auto* t0 = Find<TextLayer>(*doc, QStringLiteral("Title"));
    const auto* t1 = Find<TextLayer>(*loaded, QStringLiteral("Title"));
    ASSERT_TRUE(t0 && t1 && t1->Data());
    EXPECT_EQ(t1->Data()->warp, t0->Data()->warp);
    // The text's own place, which is stored apart from the layer position checked two lines below.
    EXPECT_EQ(t1->Data()->positionX, 20.5);
    EXPECT_EQ(t1->Data()->params.angle, -5.0f);
    EXPECT_EQ(t1->Position(), t0->Position());
    // Point sizes below whole points are kept.
    EXPECT_EQ(t1->Data()->document->defaultFont().pointSizeF(), 10.3);
    EXPECT_EQ(t1->Data()->document->toPlainText(), QStringLiteral("Plain large red and bold"));
    // The colour of the middle run survives inside the HTML, so the runs were not flattened to
    // plain text.
    EXPECT_TRUE(t1->Data()->document->toHtml().contains(QStringLiteral("#c02040")));

    const auto* p0 = Find<TextOnPathLayer>(*doc, QStringLiteral("Along"));
    const auto* p1 = Find<TextOnPathLayer>(*loaded, QStringLiteral("Along"));
    ASSERT_TRUE(p0 && p1 && p1->Data());
    const TextOnPathLayer::sDataHolder& a = *p0->Data();
    const TextOnPathLayer::sDataHolder& b = *p1->Data();
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(b.fontWeight, 75);
    EXPECT_EQ(b.letterSpacing, 2);
    EXPECT_EQ(b.alignment, 1);
    EXPECT_EQ(b.startFraction, 0.1);
    EXPECT_EQ(b.endFraction, 0.9);
    EXPECT_TRUE(b.fill == a.fill);
    EXPECT_TRUE(b.stroke == a.stroke);
    // The path is an optional part of the data, so its presence is asserted before its name is
    // read.
    ASSERT_TRUE(b.path);
    EXPECT_EQ(b.path->Name(), QStringLiteral("guide"));
    EXPECT_EQ(p1->Position(), p0->Position());
}

TEST_F(NativeVectorLayers, HtmlFromAFileLoadsNothingFromOutside)
{
    const QString picture = ZorpaTest::CorpusDir() + "/pngsuite/png/basn2c08.png";
    // The picture has to exist: otherwise the missing resource below would prove nothing about the
    // document that was read.
    ASSERT_TRUE(QFile::exists(picture)) << picture.toStdString();
    const QUrl url = QUrl::fromLocalFile(picture);
    const DocumentPtr doc = MakeDocument();
    auto* text = const_cast<TextLayer*>(Find<TextLayer>(*doc, QStringLiteral("Title")));
    ASSERT_TRUE(text);
    text->DataForWrite().Detach();
    // Puts a local file address into the text, as a file from elsewhere could.
    text->DataForWrite()->document->setHtml(QStringLiteral("<p>x<img src=\"%1\"></p>").arg(url.toString()));
    const DocumentPtr loaded = Load(Save(doc));
    ASSERT_TRUE(loaded);
    const auto* read = Find<TextLayer>(*loaded, QStringLiteral("Title"));
    ASSERT_TRUE(read && read->Data());
    QTextDocument* d = read->Data()->document;
    // The reference stays in the HTML while the picture behind it is not fetched: resource() gives
    // an invalid value.
    EXPECT_TRUE(d->toHtml().contains(QStringLiteral("basn2c08.png")));
    EXPECT_FALSE(d->resource(QTextDocument::ImageResource, url).isValid());
    // A plain document would have read the file.
    QTextDocument plain;
    plain.setHtml(d->toHtml());
    // The control case: an ordinary QTextDocument finds the same picture by the same address, so
    // the difference lies in the document the loader made.
    EXPECT_TRUE(plain.resource(QTextDocument::ImageResource, url).isValid());
}

// Runs on a file with all three vector layers, so the cuts and changes are spread over their
// blocks as well as over the pixel data.
TEST_F(NativeVectorLayers, DamagedVectorBlocksEndInAnError)
{
    const QByteArray bytes = Save(MakeDocument());
    ASSERT_FALSE(bytes.isEmpty());
    // Cuts and single-byte changes across the whole file: an error text or a
    // document, never a crash or a hang.
    int failures = 0;
    // Cutting starts with eight bytes left and moves on by 53, so files broken off at many
    // different places are tried.
    for (int cut = 8; cut < bytes.size(); cut += 53) {
        QString error;
        if (!Load(bytes.left(cut), &error)) {
            ++failures;
            EXPECT_FALSE(error.isEmpty()) << cut;
        }
    }
    // Guards the loop above: if no cut failed, its check for an error text was never reached.
    EXPECT_GT(failures, 0);
    for (int at = 8; at < bytes.size(); at += 37) {
        QByteArray changed = bytes;
        // The XOR value is nonzero, so the byte is certain to differ from the original. Loading
        // may still succeed, so just the message of a failed load is checked.
        changed[at] = char(changed[at] ^ 0x5A);
        QString error;
        if (!Load(changed, &error)) {
            EXPECT_FALSE(error.isEmpty()) << at;
        }
    }
}

// A layer block written by hand (writer: the record and header, then the
// sub-blocks into entries), read by the kind's reader and added to doc. The
// load context stays alive for the caller until the next call.
Layer::ptr_t ReadCrafted(DocumentData& doc, uint32_t blockId,
                         const std::function<void(ZorpaFileStruct&, DirList&)>& writer,
                         ZorpaLoadContext** contextOut = nullptr)
{
    // Members are destroyed in reverse order, and that order is needed: the context refers to the
    // tile table and the active list, the table was built on the top view, the view reads the
    // device and the device points at bytes. Move a member and something may be destroyed while
    // another still refers to it.
    struct Held
    {
        QByteArray bytes;
        QBuffer device;
        std::unique_ptr<BlockFileStruct> top;
        std::unique_ptr<ZorpaTileTable> tiles;
        std::vector<uint32_t> active;
        std::unique_ptr<ZorpaLoadContext> context;
    };
    // Static, so that the context handed out through contextOut stays valid after the return. The
    // next call replaces the object, and a pointer kept from an earlier call then dangles.
    static std::unique_ptr<Held> held;
    held = std::make_unique<Held>();
    {
        // A device of its own for writing; the block ends its life before the same bytes are
        // opened for reading.
        QBuffer device(&held->bytes);
        device.open(QIODevice::WriteOnly);
        ZorpaFileStruct out(&device);
        DirList entries;
        writer(out, entries);
        // The directory lists the entries collected by the writer, so it can only be written once
        // the writer has returned.
        out.WriteBlockDirectory(entries);
    }
    // QBuffer takes a new array only while it is closed, so setBuffer has to come before open.
    held->device.setBuffer(&held->bytes);
    held->device.open(QIODevice::ReadOnly);
    held->top = std::make_unique<BlockFileStruct>(&held->device, 0);
    held->tiles = std::make_unique<ZorpaTileTable>(*held->top);
    held->context = std::make_unique<ZorpaLoadContext>(
        ZorpaLoadContext{doc, *held->tiles, held->active, nullptr, NativeLayerKinds::Get(), QString()});
    // The block spans all the bytes written, from offset 0 to the end, so the layer's record is
    // the first thing the reader meets.
    BlockFileStruct block(*held->top, 0, uint64_t(held->bytes.size()));
    ZorpaLayerStruct record;
    // blockId chooses the layout that is read, and the common record comes back in record, which
    // AddReadLayer then needs to place the layer in the document.
    const Layer::ptr_t layer = ReadVectorLayer(block, blockId, *held->context, record);
    if (layer)
        AddReadLayer(*held->context, layer, record, 0);
    if (contextOut)
        *contextOut = held->context.get();
    return layer;
}

// Old layouts: a version-1 text header (integer box, no perspective, the
// common record's position), a shapes block with only an old geometry (its
// position from the layer's place and the stroke's outset) or with both a
// new and an old one (the new one counts).
TEST_F(NativeVectorLayers, OlderHeadersAndGeometries)
{
    DocumentPtr doc = MakeDocument(0);
    const Layer::ptr_t text = ReadCrafted(*doc, NativeId::kTextV1, [](ZorpaFileStruct& out, DirList& entries) {
        // The record's x and y must reappear as the text's position, because a version-1 header
        // has no place for one.
        ZorpaLayerStruct r;
        r.id = 30;
        r.x = 17;
        r.y = 23;
        WriteLayerRecord(out, r);
        // From here on the order is the format: box width and height as integers, the angle as a
        // float, then scale x, scale y, shear x and shear y as doubles. The four doubles all
        // differ, so a swapped pair would be seen.
        out.WriteUInt32(200);
        out.WriteUInt32(100);
        out.WriteFloat(3.0f);
        for (double v : {2.0, 0.5, 0.25, 0.125})
            out.WriteDouble(v);
        out.WriteDouble(96);
        out.WriteDouble(96);
        out.WriteBool(true);
        // The write returns its byte count, which AddEntry records as the length of the sub-block.
        // The text therefore has to be written exactly where its entry is added.
        AddEntry(entries, NativeId::kPackedText, out.WritePackedString(QStringLiteral("<p>old text</p>")));
    });
    const auto* t = dynamic_cast<const TextLayer*>(text.get());
    ASSERT_TRUE(t && t->Data());
    EXPECT_EQ(t->Data()->boxWidth, 200.0);
    EXPECT_EQ(t->Data()->boxHeight, 100.0);
    EXPECT_EQ(t->Data()->params.angle, 3.0f);
    EXPECT_EQ(t->Data()->params.scaleY, 0.5);
    EXPECT_EQ(t->Data()->params.shearY, 0.125);
    // The old header has no perspective, so it must read as 0.
    EXPECT_EQ(t->Data()->params.perspectiveX, 0.0);
    EXPECT_EQ(t->Data()->positionX, 17.0);
    EXPECT_EQ(t->Data()->positionY, 23.0);
    EXPECT_EQ(t->Data()->resolutionX, 96.0);
    EXPECT_EQ(t->Data()->document->toPlainText(), QStringLiteral("old text"));

    const auto shapesBlock = [](bool withNew) {
        // withNew is captured by value, since the writer is used after this outer call has
        // returned.
        return [withNew](ZorpaFileStruct& out, DirList& entries) {
            ZorpaLayerStruct r;
            // Both blocks are read into the same document, so they get different ids.
            r.id = withNew ? 41 : 40;
            r.x = 10;
            r.y = 20;
            WriteLayerRecord(out, r);
            ShapeFill fill;
            WriteFillRecord(out, fill);
            ShapeStroke stroke;
            stroke.mode = 1;
            // A width of 4 with a round join reaches 2 beyond the outline. The old geometry has no
            // origin, so it is derived from the layer's place: 10 + 2 = 12 and 20 + 2 = 22, the
            // values expected below.
            stroke.width = 4;
            stroke.joinStyle = 0x80; // round: outset 2
            WriteStrokeRecord(out, stroke);
            DataStorage::VPath path;
            // Gives the triangle (0, 0), (30, 0), (0, 30); the first point has type 0 and the
            // other two type 1.
            for (int i = 0; i < 3; ++i) {
                DataStorage::VPathPoint pt;
                pt.x = i == 1 ? 30 : 0;
                pt.y = i == 2 ? 30 : 0;
                pt.type = i == 0 ? 0 : 1;
                path.Points().push_back(pt);
            }
            // n adds up what the writes return and becomes the entry's length: 4 + 32 for the
            // transform, 4 for the path count, 10 for the path's head and 3 * 17 for the points,
            // 101 bytes in all. A write left out of the sum would make the entry too short.
            int64_t n = out.WriteFloat(5.0f);
            for (double v : {1.0, 1.0, 0.0, 0.0})
                n += out.WriteDouble(v);
            n += out.WriteUInt32(1);
            // A version-2 record: attribute word 2, mode, closed, count, points.
            n += out.WriteUInt32(0);
            n += out.WriteByte(0);
            n += out.WriteBool(true);
            n += out.WriteUInt32(3);
            for (const DataStorage::VPathPoint& pt : path.Points()) {
                n += out.WriteDouble(pt.x);
                n += out.WriteDouble(pt.y);
                n += out.WriteByte(uint8_t(pt.type));
            }
            AddEntry(entries, NativeId::kGeometryV2, n);
            // The new geometry follows the old one and contradicts it, with another origin and no
            // paths, so the result shows which of the two was used.
            if (withNew) {
                DataStorage::VPaths none;
                XFormUtils::TransformParams params;
                int64_t m = out.WriteDouble(70.5);
                m += out.WriteDouble(80.25);
                m += WriteTransformParams(out, params);
                m += WritePathList(out, none);
                AddEntry(entries, NativeId::kGeometry, m);
            }
        };
    };
    // The returned pointer is gone at the end of this statement; old stays valid because the layer
    // was added to doc.
    const auto* old = dynamic_cast<const ShapesLayer*>(ReadCrafted(*doc, NativeId::kShapes, shapesBlock(false)).get());
    ASSERT_TRUE(old && old->Data());
    EXPECT_EQ(old->Data()->originX, 12.0);
    EXPECT_EQ(old->Data()->originY, 22.0);
    EXPECT_EQ(old->Data()->params.angle, 5.0f);
    EXPECT_EQ(old->Data()->params.perspectiveY, 0.0);
    ASSERT_EQ(old->Data()->paths->Paths().size(), 1u);
    EXPECT_EQ(old->Data()->paths->Paths()[0]->Points().size(), 3u);
    // The layer was drawn while it was read, without a call from the test.
    EXPECT_GT(old->PixelData().Width(), 0);

    const auto* both = dynamic_cast<const ShapesLayer*>(ReadCrafted(*doc, NativeId::kShapes, shapesBlock(true)).get());
    ASSERT_TRUE(both && both->Data());
    EXPECT_EQ(both->Data()->originX, 70.5);
    EXPECT_EQ(both->Data()->originY, 80.25);
    // Not even the triangle is taken over from the old geometry: the two are not merged.
    EXPECT_TRUE(both->Data()->paths->Paths().empty());
}

// A text on a path without its path keeps none and is still laid out (its
// glyphs as they stand).
TEST_F(NativeVectorLayers, ATextOnAPathWithoutAPath)
{
    DocumentPtr doc = MakeDocument(kTextOnPathPart);
    for (const Layer::ptr_t& l : doc->Root()->Children())
        if (auto* p = dynamic_cast<TextOnPathLayer*>(l.get())) {
            p->DataForWrite().Detach();
            p->DataForWrite()->path = DocPath::ptr_t();
            // The path is cleared directly and not through SetPath, so the data is marked for
            // drawing by hand before Layout runs.
            p->DataForWrite()->renderDirty = true;
            BlendPool pool;
            p->DataForWrite()->Layout(*p, doc->Size(), pool, nullptr);
        }
    const QByteArray bytes = Save(doc);
    ASSERT_FALSE(bytes.isEmpty());
    const DocumentPtr loaded = Load(bytes);
    ASSERT_TRUE(loaded);
    const auto* read = Find<TextOnPathLayer>(*loaded, QStringLiteral("Along"));
    ASSERT_TRUE(read && read->Data());
    EXPECT_FALSE(read->Data()->path);
    EXPECT_GT(read->PixelData().Width(), 0);
    // The missing path has to be stored as missing, or the second file would differ from the
    // first.
    EXPECT_TRUE(Save(loaded) == bytes);
}

// A warp is written only with a style and an amount; a box with one side 0
// is no box.
TEST_F(NativeVectorLayers, WarpAndBoxRules)
{
    // The first row has a style without an amount, the second a warp and a box with height 0, the
    // third an amount without a style and a full box.
    struct Case
    {
        int style, bend;
        double boxW, boxH;
        bool warpWritten, hasBox;
    };
    for (const Case c :
         {Case{3, 0, 0, 0, false, false}, Case{3, 20, 300, 0, true, false}, Case{0, 50, 300, 120, false, true}}) {
        DocumentPtr doc = MakeDocument(kTextPart);
        TextLayer* t = nullptr;
        for (const Layer::ptr_t& l : doc->Root()->Children())
            if ((t = dynamic_cast<TextLayer*>(l.get())) != nullptr)
                break;
        ASSERT_TRUE(t);
        t->DataForWrite().Detach();
        TextLayer::sDataHolder& h = *t->DataForWrite();
        // Clears the warp that MakeText set. Its horizontal distortion of -10 would otherwise
        // count as an amount in the row with bend 0.
        h.warp = TextWarp();
        h.warp.style = c.style;
        h.warp.bend = c.bend;
        h.boxWidth = c.boxW;
        h.boxHeight = c.boxH;
        const QByteArray bytes = Save(doc);
        ASSERT_FALSE(bytes.isEmpty());
        const DocumentPtr loaded = Load(bytes);
        ASSERT_TRUE(loaded);
        const auto* read = Find<TextLayer>(*loaded, QStringLiteral("Title"));
        ASSERT_TRUE(read && read->Data());
        // A warp that was not written reads back with style 0, so the style tells whether the
        // record was in the file.
        EXPECT_EQ(read->Data()->warp.style != 0, c.warpWritten) << c.style << " " << c.bend;
        EXPECT_EQ(read->Data()->HasBox(), c.hasBox);
        // The stored width survives even where HasBox() is false: in the second row it is still
        // 300.
        EXPECT_EQ(read->Data()->boxWidth, c.boxW);
    }
}

// An old text on a path (header version 1) names the shapes layer whose
// paths it follows; once the tree is read it follows them and the shapes
// layer is hidden. A name of a layer of another kind is a damaged file.
TEST_F(NativeVectorLayers, OldTextOnAPathFollowsTheShapesLayerItNames)
{
    // toShapes chooses the layer that is named, ok whether resolving the name succeeds.
    struct Case
    {
        bool toShapes;
        bool ok;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        const DocumentPtr doc = MakeDocument(kShapesPart);
        Layer::ptr_t shapes;
        for (const Layer::ptr_t& l : doc->Root()->Children())
            if (l->Name() == QStringLiteral("Star"))
                shapes = l;
        ASSERT_TRUE(shapes);
        // Layers are added at the front and the background comes last, so the first child is the
        // background, a raster layer and thus the wrong kind.
        const uint32_t target = c.toShapes ? shapes->Id() : doc->Root()->Children().front()->Id();

        // The block: common record, version-1 header, the text.
        ZorpaLoadContext* context = nullptr;
        const Layer::ptr_t layer = ReadCrafted(
            *doc, NativeId::kTextOnPathV1,
            [&](ZorpaFileStruct& out, DirList& entries) {
                ZorpaLayerStruct r;
                // The id is fixed so that the layer can be found again in the document and
                // recognised in the list of open links.
                r.id = 12;
                r.name = QStringLiteral("Old");
                WriteLayerRecord(out, r);
                // The header opens with the id of the layer whose paths are followed; the fields
                // after it must keep this order to be read correctly.
                out.WriteUInt32(target);
                for (double v : {72.0, 72.0, 0.0, 0.0})
                    out.WriteDouble(v);
                out.WriteUtf16String(QStringLiteral("Noto Sans"));
                for (uint32_t v : {12u, 50u})
                    out.WriteUInt32(v);
                out.WriteBool(false);
                WriteColorRecord(out, Rgb(0.8f, 0.1f, 0.1f));
                for (uint32_t v : {0u, 0u, 0u})
                    out.WriteUInt32(v);
                out.WriteBool(true);
                for (uint32_t v : {0u, 0u, 0u, 0u})
                    out.WriteUInt32(v);
                AddEntry(entries, NativeId::kPathText, out.WriteUtf16String(QStringLiteral("along the star")));
            },
            &context);
        ASSERT_TRUE(layer && context);
        // Reading leaves a note of the form text id, slash, target id, semicolon, because the
        // named layer need not have been read yet. With a target of 5 it would be "12/5;".
        EXPECT_EQ(context->pathLayerIds, QStringLiteral("12/%1;").arg(target));
        const auto* read = dynamic_cast<const TextOnPathLayer*>(doc->FindLayer(12).get());
        ASSERT_TRUE(read && read->Data());
        EXPECT_TRUE(read->Data()->fill.color.IsEqual(Rgb(0.8f, 0.1f, 0.1f)));
        EXPECT_FALSE(read->Data()->path);
        if (!c.ok) {
            // Caught by hand and not with EXPECT_THROW, because the message is checked as well.
            try {
                ResolveTextOnPathLinks(*context);
                ADD_FAILURE() << "no error";
            } catch (const FileFormatError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Damaged file!"));
            }
            continue;
        }
        // Works through the noted links and empties the note, so it has to run after the layers
        // are in the document.
        ResolveTextOnPathLinks(*context);
        EXPECT_TRUE(context->pathLayerIds.isEmpty());
        // Looked up again after resolving, so the check sees the layer as the document now holds
        // it.
        const auto* linked = dynamic_cast<const TextOnPathLayer*>(doc->FindLayer(12).get());
        ASSERT_TRUE(linked && linked->Data() && linked->Data()->path);
        // The star is a single path, and the text now follows a path list of that size.
        EXPECT_EQ(linked->Data()->path->Data()->paths->Paths().size(), 1u);
        EXPECT_GT(linked->PixelData().Width(), 0);
        EXPECT_FALSE(doc->FindLayer(target)->IsVisible());
    }
}

TEST_F(NativeVectorLayers, TheDocumentThumbnailIsTheStoredPreview)
{
    const DocumentPtr loaded = Load(Save(MakeDocument()));
    ASSERT_TRUE(loaded);
    const std::vector<QImage>& thumbs = loaded->Root()->Thumbnails(false);
    ASSERT_FALSE(thumbs.empty());
    EXPECT_LE(std::max(thumbs[0].width(), thumbs[0].height()), 256);
    // Compares the proportions without a division: 256 by 160 passes, since 256 * 200 = 160 * 320.
    EXPECT_EQ(thumbs[0].width() * H, thumbs[0].height() * W);
}

TEST_F(NativeVectorLayers, AColourInTheMetadataIsStoredAsAColourValue)
{
    const DocumentPtr doc = MakeDocument(0);
    MetaDataPtr meta = doc->Meta();
    // Detached before the change and set on the document afterwards, so the new section does not
    // depend on meta being the document's own object.
    meta.Detach();
    meta->MakeSection("/ZORPA")->SetValue("GuideColor", QColor(10, 200, 30));
    doc->SetMetaData(meta);
    QString error;
    // The inner Save runs first, and Load then overwrites error with its own message, so the text
    // printed below belongs to the load.
    const DocumentPtr loaded = Load(Save(doc, &error), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    const QVariant v = loaded->Meta()->GetSection("/ZORPA")->GetValue("GuideColor");
    // A QColor goes in and a ColorExchange comes out: the type changes in the file, while the
    // colour converted back has to be equal.
    ASSERT_EQ(v.userType(), qMetaTypeId<ColorExchange>());
    const QColor back = v.value<ColorExchange>().ToQColor();
    EXPECT_EQ(back, QColor(10, 200, 30));
}

// Values no editor makes but a file can hold: the readers lay out and draw
// within their limits instead of growing without bound.
TEST_F(NativeVectorLayers, ExtremeValuesLoadWithinLimits)
{
    // The values are set without a new layout, so the file receives them as they are and the
    // limits have to hold in the loader.
    const DocumentPtr doc = MakeDocument();
    for (const Layer::ptr_t& l : doc->Root()->Children()) {
        if (auto* t = dynamic_cast<TextLayer*>(l.get())) {
            t->DataForWrite().Detach();
            TextLayer::sDataHolder& h = *t->DataForWrite();
            // Resolution, box, bend and font size are extreme together, so a limit on just one of
            // them would not keep the text block small.
            h.resolutionX = h.resolutionY = 1e9;
            h.boxWidth = h.boxHeight = 1e12;
            h.warp.bend = 1000000000;
            QFont f = h.document->defaultFont();
            f.setPointSizeF(1e6);
            h.document->setDefaultFont(f);
        } else if (auto* s = dynamic_cast<ShapesLayer*>(l.get())) {
            s->DataForWrite().Detach();
            ShapesLayer::sDataHolder& h = *s->DataForWrite();
            h.stroke.width = 2000000000;
            // The dashes are cleared, which leaves the custom pen style from MakeShapes with an
            // empty list.
            h.stroke.dashes.clear();
            h.params.scaleX = 1e300;
            h.originX = -1e300;
        } else if (auto* p = dynamic_cast<TextOnPathLayer*>(l.get())) {
            p->DataForWrite().Detach();
            TextOnPathLayer::sDataHolder& h = *p->DataForWrite();
            h.fontSize = 2000000000;
            // A huge negative spacing next to a huge font size and offset pulls the glyph
            // positions in opposite directions.
            h.letterSpacing = -2000000000;
            h.offset = 2000000000;
            // Close to zero, so a division by it would give an enormous number.
            h.resolutionX = 1e-300;
        }
    }
    QString error;
    const QByteArray bytes = Save(doc, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const DocumentPtr loaded = Load(bytes, &error);
    // Loading has to succeed: these values are to be limited, not refused as damage.
    ASSERT_TRUE(loaded) << error.toStdString();
    for (const Layer::ptr_t& l : loaded->Root()->Children()) {
        const PixelPlane& p = l->PixelData();
        // The text block is cut to its longest side, a shape too large to
        // draw is not drawn.
        EXPECT_LE(p.Width(), 32768) << l->Name().toStdString();
        EXPECT_LE(p.Height(), 32768) << l->Name().toStdString();
    }
}

// The records alone, written into memory and read back.
struct Buffer
{
    // The declaration order matters: device is built with the address of bytes, and out, made in
    // the constructor, writes to device. They are destroyed the other way round.
    QByteArray bytes;
    QBuffer device{&bytes};
    std::unique_ptr<ZorpaFileStruct> out;
    Buffer()
    {
        device.open(QIODevice::ReadWrite);
        out = std::make_unique<ZorpaFileStruct>(&device);
    }
    // A view of everything written.
    std::unique_ptr<BlockFileStruct> Read()
    {
        // The writes left the device at its end, so it goes back to the start before the view is
        // made.
        device.seek(0);
        return std::make_unique<BlockFileStruct>(&device, 0);
    }
};

// A plain fill has no opacity field in the file: its opacity is stored as the colour's alpha and
// split off again when read. For 37 the record takes 1 + 18 + 1 = 20 bytes, for 100 the alpha is 1
// and is left out, giving 16. Mode 2 does not store it there, so 40 leaves the alpha at 1.
TEST(NativeVectorRecords, FillOpacityRidesOnTheColourAlpha)
{
    struct Case
    {
        int mode, opacity;
        int64_t bytes;
        float storedAlpha;
    };
    // 1 mode + colour (14 without alpha, 18 with) + 1 align.
    for (const Case c :
         {Case{1, 37, 20, 0.37f}, Case{1, 100, 16, 1.0f}, Case{0, 50, 20, 0.5f}, Case{2, 40, 16, 1.0f}}) {
        ShapeFill fill;
        fill.mode = c.mode;
        fill.color = Rgb(0.25f, 0.5f, 0.75f);
        fill.gradientParams.opacity = c.opacity;
        Buffer b;
        EXPECT_EQ(WriteFillRecord(*b.out, fill), c.bytes) << c.mode << " " << c.opacity;
        // The record is first read piece by piece, which shows the alpha as stored before
        // ReadFillRecord turns it back into an opacity.
        auto in = b.Read();
        EXPECT_EQ(in->ReadByte(), uint8_t(c.mode));
        const ColorExchange stored = ReadColorRecord(*in);
        EXPECT_FLOAT_EQ(stored.values[3], c.storedAlpha);
        in->MoveTo(0);
        ShapeFill back;
        // Marks the field as untouched, so the test can tell that the reader leaves it alone in
        // mode 2.
        back.gradientParams.opacity = -1;
        ReadFillRecord(*in, back);
        EXPECT_EQ(back.mode, c.mode);
        // Once the opacity is split off, the colour is opaque again; a leftover alpha would apply
        // the opacity twice.
        EXPECT_EQ(back.color.values[3], 1.0f);
        EXPECT_EQ(back.gradientParams.opacity, c.mode == 2 ? -1 : c.opacity);
    }
}

TEST(NativeVectorRecords, StrokeBytesAndTheirMeanings)
{
    ShapeStroke s;
    s.mode = 1;
    s.capStyle = 0x00;
    s.joinStyle = 0x80;
    s.width = 7;
    s.penStyle = 6;
    s.dashes = {1, 2, 3, 4};
    Buffer b;
    // 3 + 4 + 14 + 4 + 1 + 4 + 16
    EXPECT_EQ(WriteStrokeRecord(*b.out, s), 46);
    const QByteArray& bytes = b.bytes;
    // The file uses numbers of its own for caps and joins: a flat cap, 0x00 in memory, is stored
    // as 1, and a round join, 0x80, as 3.
    EXPECT_EQ(uint8_t(bytes[1]), 1); // flat
    EXPECT_EQ(uint8_t(bytes[2]), 3); // round join
    // Offset 25 follows from the sizes above: 3 + 4 + 14 + 4 bytes come first. The dash count
    // starts at 26 and the four floats at 30.
    EXPECT_EQ(uint8_t(bytes[25]), 6);
    EXPECT_EQ(uint8_t(bytes[26]), 4);
    auto in = b.Read();
    ShapeStroke back;
    ReadStrokeRecord(*in, back);
    EXPECT_TRUE(back == s);

    // Unknown bytes fall back: cap 0 and 7 flat, join 9 miter, dash style 0
    // a solid line, mode 5 none.
    QByteArray raw = QByteArray::fromHex("05000901000000") + QByteArray::fromHex("0e02") + QByteArray(12, '\0') +
                     QByteArray::fromHex("6400000000");
    for (uint8_t cap : {uint8_t(0), uint8_t(7)}) {
        // Overwrites the cap byte in place, so the same array serves both unknown values.
        raw[1] = char(cap);
        QBuffer dev(&raw);
        dev.open(QIODevice::ReadOnly);
        BlockFileStruct view(&dev, 0);
        ShapeStroke r;
        // Preset to another style, so the expected 1 must come from the reader and not from a
        // default.
        r.penStyle = 3;
        ReadStrokeRecord(view, r);
        EXPECT_EQ(r.mode, 0);
        EXPECT_EQ(r.capStyle, 0x00);
        EXPECT_EQ(r.joinStyle, 0x00);
        EXPECT_EQ(r.penStyle, 1);
        EXPECT_EQ(r.opacity, 100);
    }
}

// Both records are written one after the other and read back through one view, so each reader must
// consume exactly the bytes its writer produced.
TEST(NativeVectorRecords, GradientsAndPlacements)
{
    const GradientData g = ThreeStops();
    Buffer b;
    const int64_t n = WriteGradientRecord(*b.out, g);
    // smooth, count, 3 stops of 10 bytes and an RGB colour (one with alpha).
    EXPECT_EQ(n, 8 + 3 * 10 + 14 + 18 + 14);
    GradientParams p;
    p.type = 3;
    p.opacity = 42;
    p.offsetX = -0.25;
    p.angle = 91;
    p.scale = 1.5;
    // With 84 bytes for the gradient before it, this record starts at offset n, which the damaged
    // copy below uses to cut it out.
    EXPECT_EQ(WriteGradientPlacement(*b.out, p), 43);
    auto in = b.Read();
    const GradientData back = ReadGradientRecord(*in);
    EXPECT_TRUE(GradientsEqual(back, g));
    GradientParams q;
    ReadGradientPlacement(*in, q);
    EXPECT_TRUE(q == p);

    // One stop: a gradient of that one colour and opacity; none: the
    // default with the stored smoothness.
    for (int count : {0, 1}) {
        GradientData one;
        one.smooth = 55;
        // Resizing removes the default stops, which makes the counts 0 and 1 that the format
        // allows but a gradient in memory does not keep.
        one.points.resize(size_t(count));
        if (count == 1) {
            one.points[0].color = Rgb(0.2f, 0.4f, 0.6f);
            one.points[0].opacity = 30;
        }
        Buffer c;
        WriteGradientRecord(*c.out, one);
        auto r = c.Read();
        const GradientData read = ReadGradientRecord(*r);
        EXPECT_EQ(read.smooth, 55);
        // Whatever was stored, the result has a stop at each end, so drawing code has two stops to
        // work between.
        ASSERT_EQ(read.points.size(), 2u);
        EXPECT_EQ(read.points[0].position, 0.0f);
        EXPECT_EQ(read.points[1].position, 1.0f);
        const GradientData plain;
        for (size_t i = 0; i < 2; ++i) {
            // With one stored stop both ends must equal it; with none they must equal the stops of
            // a default gradient.
            const GradientData::Point& want = count == 1 ? one.points[0] : plain.points[i];
            EXPECT_TRUE(read.points[i].color.IsEqual(want.color)) << count;
            EXPECT_EQ(read.points[i].opacity, want.opacity);
        }
    }
    // A kind byte above 4 reads as linear; a count the block cannot hold is
    // refused before anything is allocated.
    QByteArray raw = b.bytes.mid(int(n));
    // In this record the kind is the byte at offset 10.
    raw[10] = char(9);
    {
        QBuffer dev(&raw);
        dev.open(QIODevice::ReadOnly);
        BlockFileStruct view(&dev, 0);
        GradientParams r;
        // Starts as 2, so the 0 expected afterwards has to be set by the reader.
        r.type = 2;
        ReadGradientPlacement(view, r);
        EXPECT_EQ(r.type, 0);
    }
    // Eight bytes: a smoothness of 100 and a count of 2147483647 with no stop behind it.
    QByteArray huge = QByteArray::fromHex("64000000ffffff7f");
    QBuffer dev(&huge);
    dev.open(QIODevice::ReadOnly);
    BlockFileStruct view(&dev, 0);
    try {
        ReadGradientRecord(view);
        ADD_FAILURE() << "no error";
    } catch (const FileFormatError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Read beyond of file!"));
    }
}

// The two records share one buffer and have to be read in the order in which they were written.
TEST(NativeVectorRecords, WarpsAndFonts)
{
    TextWarp w;
    w.style = 15;
    w.bend = -20;
    w.horizontalDistortion = 5;
    w.verticalDistortion = -7;
    w.orientation = 1;
    Buffer b;
    EXPECT_EQ(WriteWarpRecord(*b.out, w), 14);
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSizeF(7.75);
    font.setWeight(63);
    font.setItalic(true);
    font.setCapitalization(QFont::SmallCaps);
    // The underline is set but expected to be missing after reading: the font record does not
    // carry it.
    font.setUnderline(true);
    WriteFontRecord(*b.out, font, true);
    auto in = b.Read();
    TextWarp back;
    ReadWarpRecord(*in, back);
    EXPECT_EQ(back, w);
    const QFont f = ReadFontRecord(*in);
    EXPECT_EQ(f.family(), QStringLiteral("Noto Sans"));
    // The size comes back with its fraction, which a record of whole points could not do.
    EXPECT_EQ(f.pointSizeF(), 7.75);
    EXPECT_EQ(f.weight(), 63);
    EXPECT_TRUE(f.italic());
    EXPECT_EQ(f.capitalization(), QFont::SmallCaps);
    EXPECT_FALSE(f.underline());
    EXPECT_TRUE(f.styleStrategy() & QFont::PreferAntialias);

    // Style byte 16 reads as no warp.
    QByteArray raw = b.bytes.left(14);
    // The style sits at offset 12; 16 is one more than the style 15 accepted above.
    raw[12] = char(16);
    QBuffer dev(&raw);
    dev.open(QIODevice::ReadOnly);
    BlockFileStruct view(&dev, 0);
    TextWarp w16;
    ReadWarpRecord(view, w16);
    EXPECT_EQ(w16.style, 0);
}

} // namespace
