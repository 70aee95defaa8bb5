// A group without blend settings in the blend panel: it shows Pass Through,
// and changing its opacity or fill keeps it passing through (the combiner
// the panel gives it takes the mode it shows); choosing Normal isolates it.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"

#include <QComboBox>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Compares a group edited through the panel with a workspace whose group was given the same
// settings directly, so the expected pixels need no panel. Make builds the document, with an
// optional combiner for the group; WithSettings uses it to produce the reference pixel, and the
// test uses it with null to get a group without settings. Pixel reads one point of the flat
// composite, which is enough because both rasters cover the whole image.
DataStorage::PixelPlane Flat(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    DataStorage::PixelPlane p(DataStorage::kMaskRGB, -1, QSize(64, 64));
    const uint8_t v[4] = {r, g, b, a};
    for (int k = 0; k < 4; ++k)
        DataStorage::fillRect(*p.GetChannelForWrite(k < 3 ? 2 + k : 13), p.Bounds(), &v[k]);
    return p;
}

// Each raster gets its own combiner here, unlike the group, whose missing combiner is the case
// under test.
Layer::ptr_t Raster(uint32_t id, const DataStorage::PixelPlane& p, int mode)
{
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(p)));
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    l->SetCombiner(c);
    return Layer::ptr_t(l.get());
}

// An opaque background and a group holding one Multiply layer: through the
// group the layer multiplies the background; isolated it shows itself.
std::unique_ptr<WorkSpace> Make(LayerCombiner* groupSettings)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(64, 64));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    root.ChildrenForWrite().push_back(Raster(1, Flat(200, 100, 50, 255), kModeNormal));
    Layer::ptr_t g(new LayerGroup);
    g->SetId(2);
    // With null the group is left without a combiner. Otherwise the pointer made here takes over
    // the caller's object, which the caller must not delete.
    if (groupSettings)
        g->SetCombiner(LayerCombiner::ptr_t(groupSettings));
    // Over the background (200, 100, 50) this layer multiplies to about (100, 100, 0) when the
    // group passes through; isolated, it has nothing to multiply with and shows (128, 255, 0).
    static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(Raster(3, Flat(128, 255, 0, 255), 11));
    root.ChildrenForWrite().push_back(g);
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

std::vector<uint8_t> Pixel(WorkSpace& ws)
{
    const DataStorage::PixelPlane& c = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    std::vector<uint8_t> out(4);
    DataStorage::getPlaneData(c, Zorpa::Detail::RectT<int>(5, 5, 6, 6), out.data(), 4,
                              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    return out;
}

std::vector<uint8_t> WithSettings(int mode, float opacity, float fill)
{
    // Made with new and handed to Make, which puts it under a counting pointer; nothing is left to
    // free here.
    auto* c = new LayerCombiner;
    c->SetMode(mode);
    c->SetOpacity(opacity);
    c->SetFillOpacity(fill);
    auto ws = Make(c);
    return Pixel(*ws);
}

TEST(BlendPanelGroup, OpacityAndFillKeepAGroupPassingThrough)
{
    struct Case
    {
        const char* what;
        bool fill;
    } cases[] = {{"opacity", false}, {"fill", true}};
    for (const Case& c : cases) {
        // A fresh workspace for each case, because the first change gives the group a combiner and
        // the second case must again start without one.
        auto ws = Make(nullptr);
        CombinerUI panel(ws->Document()->FindLayer(2).get(), nullptr);
        ASSERT_EQ(panel.ModeCombo()->currentData().toInt(), kModePassThrough);
        panel.start(ws.get());
        if (c.fill) {
            panel.FillParam()->setValue(40);
            panel.OnFillChanged(40);
        } else {
            panel.OpacityParam()->setValue(40);
            panel.OnOpacityChanged(40);
        }
        const LayerCombiner* made = ws->Document()->FindLayer(2)->Combiner().get();
        // The group had no combiner, so a non-null one can only come from the panel. The check
        // also guards the access on the next line.
        ASSERT_TRUE(made) << c.what;
        EXPECT_EQ(made->Mode(), kModePassThrough) << c.what;
        // The control counts in percent and the combiner in fractions, so 40 is compared with 0.4,
        // while the setting left alone stays at 1.
        EXPECT_EQ(Pixel(*ws), WithSettings(kModePassThrough, c.fill ? 1.0f : 0.4f, c.fill ? 0.4f : 1.0f)) << c.what;
        panel.accept(true);
        // Looked up anew, since the document's layer may be another object once the step is
        // closed.
        EXPECT_EQ(ws->Document()->FindLayer(2)->Combiner()->Mode(), kModePassThrough) << c.what;
    }
    // Choosing Normal isolates the group: the layer no longer multiplies.
    auto ws = Make(nullptr);
    CombinerUI panel(ws->Document()->FindLayer(2).get(), nullptr);
    panel.start(ws.get());
    panel.ModeCombo()->setCurrentIndex(panel.ModeCombo()->findData(kModeNormal));
    EXPECT_EQ(ws->Document()->FindLayer(2)->Combiner()->Mode(), kModeNormal);
    EXPECT_EQ(Pixel(*ws), WithSettings(kModeNormal, 1.0f, 1.0f));
    // Makes sure the two modes give different pixels on this document; if they were equal, the
    // comparison above could not tell an isolated group from one passing through.
    EXPECT_NE(WithSettings(kModeNormal, 1.0f, 1.0f), WithSettings(kModePassThrough, 1.0f, 1.0f));
    panel.accept(true);
}

} // namespace
