// Native documents with layer effects and adjustment layers: every effect
// kind and every adjustment kind, with settings away from their defaults,
// saved, loaded and saved again give the same bytes, the same effects and
// adjustments in the same order, and the same composite; effects on an
// adjustment layer come back; the adjustment layer block's header and
// parameter entry read as older writers left them.
#include "fileformat/native/FileFormatZorpa.h"

#include "cmm/IccProfile.h"
#include "common/TestPaths.h"
#include "datastorage/DataChannel.h"
#include "document/LayerCombiner.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/adjustments/ColourAdjustments.h"
#include "document/adjustments/GradientMaps.h"
#include "document/adjustments/LUT3D.h"
#include "document/adjustments/PointAdjustments.h"
#include "document/adjustments/ToneTables.h"
#include "document/layereffects/ColorOverlay.h"
#include "document/layereffects/ColorStroke.h"
#include "document/layereffects/EffectKinds.h"
#include "document/layereffects/GlowEffects.h"
#include "document/layereffects/ReliefEffects.h"
#include "document/layereffects/Satin.h"
#include "document/layereffects/ShadowEffects.h"
#include "fileformat/native/NativeLayerKinds.h"
#include "fileformat/native/ZorpaLayers.h"
#include "fileformat/native/ZorpaPlanes.h"

#include <QBuffer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace Zorpa::Document::FileFormat;
using DataStorage::DataChannel;
using DataStorage::PixelPlane;

namespace {

// Canvas size; both effect layers of 40 x 30 fit inside it at their positions.
constexpr int W = 72, H = 56;

// A soft blob of colour with transparent corners, so that every effect has
// an edge to work on.
void Blob(PixelPlane& plane, int seed)
{
    // Fills an 8-bit plane, one byte per sample. Channels 2, 3 and 4 get a gradient that wraps at
    // 256 and channel 13 gets the shape; seed shifts the colours so that layers differ.
    const QSize s = plane.Size();
    for (int id : {2, 3, 4, 13}) {
        DataChannel* ch = plane.GetChannelForWrite(id);
        std::vector<uint8_t> row(size_t(s.width()));
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const int dx = x - s.width() / 2, dy = y - s.height() / 2;
                // lim is a squared radius. For 72 x 56 it is 5184 / 9 = 576, so the blob is opaque
                // within 24 pixels of the middle, half transparent out to about 34 and clear
                // beyond; a corner, at 36² + 28² = 2080, lies well outside 2 * 576.
                const int r2 = dx * dx + dy * dy, lim = (s.width() * s.width()) / 9;
                row[size_t(x)] = id == 13 ? uint8_t(r2 < lim       ? 255
                                                    : r2 < 2 * lim ? 128
                                                                   : 0)
                                          : uint8_t((x * 7 + y * 3 + id * 40 + seed * 53) & 0xFF);
            }
            // The row buffer is handed over whole for a rectangle one row high.
            DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, y, s.width(), y + 1), row.data(),
                                 unsigned(row.size()));
        }
    }
}

LayerCombiner::ptr_t Combiner(int mode, float opacity)
{
    LayerCombiner::ptr_t c(new LayerCombiner());
    c->SetMode(mode);
    c->SetOpacity(opacity);
    return c;
}

// Model 2 with the alpha fixed at opaque.
DataStorage::ColorExchange Rgb(float r, float g, float b)
{
    DataStorage::ColorExchange c(2);
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    c.values[3] = 1.0f;
    return c;
}

// The effect of a kind with settings away from its defaults.
LayerEffect::ptr_t Effect(int kind)
{
    // Sizes and distances are kept small, so that the effects suit a layer of only 40 x 30 pixels.
    // The braces replace the whole parameter set, in the order of its fields, so a field added in
    // the middle would shift the values after it.
    LayerEffect::ptr_t e = CreateLayerEffect(kind);
    switch (kind) {
    case kEffectColorOverlay:
        static_cast<ColorOverlay&>(*e).ParamsForWrite() = {Combiner(2, 0.4f), Rgb(0.1f, 0.7f, 0.2f)};
        break;
    case kEffectDropShadow:
        // The closing false makes the writer add the extra bytes after the layout of the shadow's
        // record.
        static_cast<DropShadow&>(*e).ParamsForWrite() = {Combiner(3, 0.6f), Rgb(0, 0, 0.5f), 6, 120, 10, 5, false};
        break;
    case kEffectInnerShadow:
        static_cast<InnerShadow&>(*e).ParamsForWrite() = {Combiner(2, 0.5f), Rgb(0.5f, 0, 0), 3, 45, 20, 4};
        break;
    case kEffectOuterGlow:
        static_cast<OuterGlow&>(*e).ParamsForWrite() = {Combiner(2, 0.7f), Rgb(1, 1, 0), 10, 60, 6};
        break;
    case kEffectInnerGlow:
        static_cast<InnerGlow&>(*e).ParamsForWrite() = {Combiner(2, 0.8f), Rgb(0, 1, 1), 15, 40, 5};
        break;
    case kEffectSatin:
        static_cast<Satin&>(*e).ParamsForWrite() = {Combiner(2, 0.5f), Rgb(0.2f, 0.2f, 0.9f), 5, 30, 6, true};
        break;
    case kEffectColorStroke:
        static_cast<ColorStroke&>(*e).ParamsForWrite() = {Combiner(2, 0.9f), Rgb(1, 0, 1), 2, 1, 2};
        break;
    default: {
        // Shared by the relief kinds, which have BaseEmboss in common. Only some of the fields are
        // set; the colours, smoothing, altitude, border, gradient and position keep the defaults
        // of their kind.
        auto& p = static_cast<BaseEmboss&>(*e).ParamsForWrite();
        p.highlight = Combiner(2, 0.6f);
        p.shadow = Combiner(3, 0.7f);
        p.size = 4;
        p.angle = 100;
        p.depth = 80;
        p.isUp = false;
        break;
    }
    }
    return e;
}

// Makes the adjustment of a type and moves one or a few of its settings off the default, so that a
// parameter lost in saving makes IsEqual fail. Type 6 has no case and stays as it was created.
Adjustment::ptr_t AdjustmentOf(int type)
{
    // The number is the value of AdjustmentKind, and each cast below relies on that match;
    // renumbering the kinds would send objects to the wrong class.
    Adjustment::ptr_t a(CreateAdjustment(AdjustmentKind(type)));
    switch (type) {
    case 0: static_cast<Adjustment_Levels&>(*a).channels[0] = {0.05f, 0.95f, 1.2f, 0.0f, 1.0f}; break;
    case 1: static_cast<Adjustment_Curves&>(*a).channels[0].points = {{0, 0}, {0.5f, 0.6f}, {1, 1}}; break;
    case 2: static_cast<Adjustment_BrightnessContrast&>(*a).params = {5.0, 3.0}; break;
    case 3: static_cast<Adjustment_VibranceSaturation&>(*a).params = {10.0, -5.0}; break;
    case 4: static_cast<Adjustment_HueSaturation&>(*a).params.ranges[0].hue = 0.1f; break;
    case 5: static_cast<Adjustment_ColorBalance&>(*a).params.midtones[0] = 8; break;
    case 7: static_cast<Adjustment_Threshold&>(*a).level = 30; break;
    case 8: static_cast<Adjustment_Posterize&>(*a).levels = 12; break;
    case 9: static_cast<Adjustment_BlackAndWhite&>(*a).params.weights[2] = 0.8f; break;
    case 10: static_cast<Adjustment_PhotoFilter&>(*a).params.strength = 20; break;
    case 11: static_cast<Adjustment_GradientMapSolid&>(*a).params.smoothness = 50.0f; break;
    case 12: static_cast<Adjustment_GradientMapNoise&>(*a).params.seed = 77; break;
    case 13: static_cast<Adjustment_SelectiveColor&>(*a).params.ranges[1][0] = 0.2f; break;
    case 14: {
        // The LUT needs a table as well as a name, since its parameters carry the table itself.
        // The header test further down reuses this adjustment as its payload.
        auto& p = static_cast<Adjustment_LUT3D&>(*a).params;
        p.name = QStringLiteral("native-fx-document.cube");
        auto t = std::make_shared<cLUT_1D3_3D>();
        // Two nodes along each axis keep the table, and so the saved bytes, small.
        t->Set3DSize(2);
        // Scales and shifts the table's values, with every third one, from index 1, halved first:
        // a 1 becomes 0.9, or 0.5 at index 1, 4, 7, and a 0 becomes 0.1. The result is no plain
        // identity, so a table replaced by a default one is noticed.
        for (size_t i = 0; i < t->grid.nodes.size(); ++i)
            t->grid.nodes[i] = 0.1f + 0.8f * t->grid.nodes[i] * (i % 3 == 1 ? 0.5f : 1.0f);
        t->has3D = true;
        p.table = t;
        break;
    }
    case 15: static_cast<Adjustment_Exposure&>(*a).params.exposure = 0.3f; break;
    default: break;
    }
    return a;
}

// A background, two raster layers carrying all ten effects, and one
// adjustment layer of each kind (hidden but the last few, so that the
// composite stays informative); the brightness layer carries a drop shadow.
DocumentPtr MakeDocument(bool withEffects = true)
{
    // withEffects false leaves out the effects of the two raster layers only; the brightness layer
    // keeps its drop shadow. Comparing the two forms therefore shows what the raster layers'
    // effects add to the composite.
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(W, H));
    // A document read from a file always has a profile.
    QFile icc(ZorpaTest::CorpusDir() + "/icc/debian-colord/AdobeRGB1998.icc");
    EXPECT_TRUE(icc.open(QIODevice::ReadOnly));
    const QByteArray iccBytes = icc.readAll();
    // The profile is set before the first save, so that the first and the second save both have
    // one to write.
    doc->SetProfile(CMM::cIccProfile::FromMemory(iccBytes.constData(), int32_t(iccBytes.size())));
    MetaDataPtr meta(new MetaData());
    meta->MakeSection("/STD")->SetValue("Width", uint(W));
    meta->MakeSection("/STD")->SetValue("Height", uint(H));
    doc->SetMetaData(meta);
    RasterLayer::PlaneHolder bg(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(W, H)));
    Blob(*bg, 1);
    RasterLayer::ptr_t background(new RasterLayer());
    background->SetName(QStringLiteral("Background"));
    background->SetData(bg);
    // A second pointer is built from the raw one here, which works because the count lives in the
    // layer object itself; with std::shared_ptr the layer would be freed twice.
    doc->AddLayer(Layer::ptr_t(background.get()), 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        RasterLayer::PlaneHolder plane(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(40, 30)));
        Blob(*plane, 2 + i);
        RasterLayer::ptr_t layer(new RasterLayer());
        layer->SetName(QString("Effects %1").arg(i));
        layer->SetData(plane);
        // The layers start at 10, 8 and 25, 18 and so end at 50, 38 and 65, 48: inside the canvas
        // and overlapping, so the upper one's effects also fall on the lower one.
        layer->SetPosition(10 + 15 * i, 8 + 10 * i);
        // Layer 0 takes kinds 0 to 4 and layer 1 kinds 5 to 9. With more than ten kinds this split
        // would leave the new ones out.
        for (int kind = i * 5; kind < i * 5 + 5 && withEffects; ++kind)
            layer->EffectsForWrite().push_back(Effect(kind));
        doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);
    }
    for (int type = 0; type < kAdjustmentKindCount; ++type) {
        AdjustLayer::ptr_t layer(new AdjustLayer());
        layer->SetName(QString("Adjustment %1").arg(type));
        layer->SetAdjustment(AdjustmentOf(type));
        // Only types 2, 4 and 15 are visible. The hidden layers are still saved and compared, but
        // a threshold or a posterize on top would wipe out the differences the composite is there
        // to show.
        layer->SetVisible(type == 2 || type == 4 || type == 15);
        // Covers effects stored with a layer that has no pixels of its own.
        if (type == 2)
            layer->EffectsForWrite().push_back(Effect(kEffectDropShadow));
        doc->AddLayer(Layer::ptr_t(layer.get()), 0, 0, 0);
    }
    return doc;
}

// Renders in a workspace made for this call, so no result of another document can be reused. The
// plane is returned by value because the workspace ends here.
PixelPlane Composite(const DocumentPtr& doc)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QString()}}, -1, QString(), false);
    return ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
}

QByteArray Save(const DocumentPtr& doc, QString* error)
{
    // The error text is set on success too; failure shows as an empty array, which the callers
    // test for.
    FileFormatZorpa format;
    SaveOptionsPtr options = format.CreateSaveOptions(2, -1, doc->Size(), kFeatureAll, 0, "Test");
    DocumentStateList states;
    states.entries.push_back({doc});
    // Nothing is drawn into this plane, so the composite stored in these files says nothing about
    // the layers; the test renders and compares the composites separately.
    PixelPlane composite(DataStorage::kMaskRGB, -1, doc->Size());
    format.AttachLayers(options, states, composite);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer has to be open and set as the output before Save runs.
    options->OutputDevice = &buffer;
    const bool ok = format.Save(options, nullptr);
    *error = format.GetLastError();
    return ok ? bytes : QByteArray();
}

// The bytes are taken by value because QBuffer works on an array it can point to. Both end with
// this call while the caller goes on to render and save the document, so the document must not
// depend on them.
DocumentPtr Load(QByteArray bytes, QString* error)
{
    FileFormatZorpa format;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadedDocumentList docs;
    const bool ok = format.LoadData(&buffer, docs, nullptr);
    *error = format.GetLastError();
    // Null when loading fails or gives no document; otherwise the first of the list.
    return ok && !docs.empty() ? docs.front().document : DocumentPtr();
}

bool SamePlane(const PixelPlane& a, const PixelPlane& b)
{
    // Equal masks mean that a channel found in a is also in b, so the loop asks only a.
    if (a.GetChannelMask() != b.GetChannelMask() || a.Size() != b.Size())
        return false;
    // Unlike a comparison of colours alone, this takes in channel 13, the transparency.
    for (int id = 1; id < 31; ++id) {
        if (!a.HasChannel(id))
            continue;
        const DataChannel *ca = a.GetChannel(id), *cb = b.GetChannel(id);
        // Width and height come from the channel itself, and the buffer is sized in bytes, so
        // channels of more than 8 bits work too.
        std::vector<uint8_t> ra(size_t(ca->width()) * ca->elementSize()), rb(ra.size());
        for (int y = 0; y < ca->height(); ++y) {
            const Zorpa::Detail::RectT<int> r(0, y, ca->width(), y + 1);
            DataStorage::getData(*ca, r, ra.data(), unsigned(ra.size()));
            DataStorage::getData(*cb, r, rb.data(), unsigned(rb.size()));
            if (ra != rb)
                return false;
        }
    }
    return true;
}

TEST(NativeLayerFx, EveryEffectAndAdjustmentSurvivesSaveLoadSave)
{
    const DocumentPtr doc = MakeDocument();
    QString error;
    const QByteArray first = Save(doc, &error);
    ASSERT_FALSE(first.isEmpty()) << error.toStdString();
    const DocumentPtr loaded = Load(first, &error);
    ASSERT_TRUE(loaded) << error.toStdString();

    const auto& a = doc->Root()->Children();
    const auto& b = loaded->Root()->Children();
    // Asserted before the loop, which uses a's index on both lists; the count of effects is
    // asserted for the same reason.
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->Name().toStdString());
        EXPECT_EQ(b[i]->Name(), a[i]->Name());
        ASSERT_EQ(b[i]->Effects().size(), a[i]->Effects().size());
        for (size_t k = 0; k < a[i]->Effects().size(); ++k) {
            EXPECT_EQ(b[i]->Effects()[k]->GetEffectType(), a[i]->Effects()[k]->GetEffectType());
            // Effects are compared by index, so a changed order fails even if the set is the same.
            EXPECT_TRUE(b[i]->Effects()[k]->IsEqual(*a[i]->Effects()[k]));
        }
        const auto* adjA = dynamic_cast<const AdjustLayer*>(a[i].get());
        const auto* adjB = dynamic_cast<const AdjustLayer*>(b[i].get());
        // The negations turn both pointers into flags: the two layers must both be adjustment
        // layers or both not. After this, testing adjA alone is enough to use adjB.
        ASSERT_EQ(!adjA, !adjB);
        if (adjA) {
            ASSERT_TRUE(adjB->GetAdjustment());
            EXPECT_EQ(adjB->GetAdjustment()->AdjustmentType(), adjA->GetAdjustment()->AdjustmentType());
            EXPECT_TRUE(adjB->GetAdjustment()->IsEqual(*adjA->GetAdjustment()));
        }
    }
    // The second save starts from the loaded document, so equal bytes show that loading lost
    // nothing that the writer stores.
    const QByteArray second = Save(loaded, &error);
    ASSERT_FALSE(second.isEmpty()) << error.toStdString();
    // Compared as a plain condition, since EXPECT_EQ would print both files in full on a failure.
    EXPECT_TRUE(second == first);
    if (second != first) {
        int at = 0;
        // Stops at the end of the shorter array, so a file that is only longer reports its first
        // extra byte.
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        // Shows 48 bytes, starting 16 before the difference: from 84 for a difference at 100, and
        // from 0 for one at 5.
        ADD_FAILURE() << "first difference at " << at << " of " << first.size() << " / " << second.size() << ": "
                      << first.mid(std::max(0, at - 16), 48).toHex().toStdString() << " / "
                      << second.mid(std::max(0, at - 16), 48).toHex().toStdString();
    }
    // Equal bytes alone could hide a setting that the file does not store; such a loss would show
    // here if it changes the picture.
    const PixelPlane composite = Composite(doc);
    EXPECT_TRUE(SamePlane(Composite(loaded), composite));
    // The effects show in it.
    EXPECT_FALSE(SamePlane(Composite(MakeDocument(false)), composite));
}

TEST(NativeLayerFx, AdjustLayerHeadersAndParameterEntriesOfOlderWriters)
{
    const NativeLayerKinds::Services* kinds = NativeLayerKinds::Get();
    ASSERT_TRUE(kinds && kinds->writeAdjustment);
    // An invert layer: entry 34 of size 0 in its block's directory.
    DocumentPtr doc(new DocumentData());
    doc->SetColorFormat(DataStorage::kColorsRGB);
    doc->SetChannelType(-1);
    doc->SetSize(QSize(8, 8));
    AdjustLayer::ptr_t invert(new AdjustLayer());
    invert->SetName(QStringLiteral("Invert"));
    // This kind has no parameters to write, so the loaded layer must get its adjustment from the
    // code in the header, and an empty entry must not count as a missing one.
    invert->SetAdjustment(Adjustment::ptr_t(CreateAdjustment(AdjustmentKind::Invert)));
    doc->AddLayer(Layer::ptr_t(invert.get()), 0, 0, 0);
    QString error;
    const QByteArray bytes = Save(doc, &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const DocumentPtr back = Load(bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    const auto* layer = dynamic_cast<const AdjustLayer*>(back->Root()->Children().at(0).get());
    ASSERT_TRUE(layer && layer->GetAdjustment());
    EXPECT_EQ(layer->GetAdjustment()->AdjustmentType(), AdjustmentKind::Invert);

    // A LUT layer whose header has the word 16 after code 15, and a layer
    // of an unknown code, written as blocks by hand.
    const Adjustment::ptr_t lut = AdjustmentOf(14);
    // Four cases run: code 15 with and without the extra word, and codes 0 and 17 without it.
    for (uint32_t code : {15u, 0u, 17u}) {
        for (bool word : {false, true}) {
            if (word && code != 15)
                continue;
            QByteArray block;
            QBuffer buffer(&block);
            buffer.open(QIODevice::ReadWrite);
            {
                ZorpaFileStruct out(&buffer);
                ZorpaLayerStruct r;
                r.id = 9;
                r.name = QStringLiteral("LUT");
                WriteLayerRecord(out, r);
                // The header is the layer record, the code and perhaps the word, with the
                // parameter entry right after it. A reader that overlooked the word would start
                // the parameters four bytes too early.
                out.WriteUInt32(code);
                if (word)
                    out.WriteUInt32(16);
                DirList entries;
                // The payload is a valid LUT for each code, so only the code can decide whether
                // the layer gets an adjustment.
                AddEntry(entries, NativeId::kAdjustmentParams, kinds->writeAdjustment(out, *lut));
                out.WriteBlockDirectory(entries);
            }
            // Inside a root group block.
            QByteArray root;
            QBuffer rootBuffer(&root);
            rootBuffer.open(QIODevice::ReadWrite);
            {
                // A default layer record serves as the head of the root group; its one child
                // follows as raw bytes, and the directory entry gives the child's length.
                ZorpaFileStruct out(&rootBuffer);
                ZorpaLayerStruct r;
                WriteLayerRecord(out, r);
                out.WriteRawBytes(block.constData(), block.size());
                DirList entries{{NativeId::kAdjust, uint64_t(block.size())}};
                out.WriteBlockDirectory(entries);
            }
            DocumentPtr target(new DocumentData());
            target->SetSize(QSize(8, 8));
            QBuffer in(&root);
            in.open(QIODevice::ReadOnly);
            // The view starts at 0 because the bytes are a bare group block without a file header
            // in front.
            BlockFileStruct view(&in, 0);
            std::vector<uint32_t> active;
            ZorpaTileTable tiles(view);
            // The document, the tile table and the active list are declared before the context and
            // outlive it, and the read fills the document in place.
            ZorpaLoadContext context{*target, tiles, active, nullptr, kinds, QString()};
            ReadGroupBlock(view, context, 0);
            // The layer is expected for the unknown codes as well: it stays in the tree and only
            // its adjustment is empty.
            ASSERT_EQ(target->Root()->Children().size(), 1u);
            const auto* read = dynamic_cast<const AdjustLayer*>(target->Root()->Children()[0].get());
            ASSERT_TRUE(read);
            if (code == 15) {
                ASSERT_TRUE(read->GetAdjustment()) << word;
                // Equality with the original covers the table too, so reading the parameters from
                // a wrong offset would fail here.
                EXPECT_TRUE(read->GetAdjustment()->IsEqual(*lut)) << word;
            } else {
                EXPECT_FALSE(read->GetAdjustment()) << code;
            }
        }
    }
}

} // namespace
