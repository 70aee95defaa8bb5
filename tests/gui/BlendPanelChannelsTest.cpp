// The blend panel's channel boxes change what the composite shows: a layer
// blends only the channels left checked, and with every colour box cleared
// it leaves the colours beneath it alone.
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "gui/BlendPanel.h"

#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Builds a two-layer workspace of flat 64x64 planes, works the panel's controls from code and
// compares one composite pixel with colours calculated by hand. Flat fills the planes, TwoLayers
// stacks them with id 1 below id 2, and Pixel reads the result back. A panel is made for a layer
// of the current document, opened with start and closed with accept, where true keeps the changes
// and false drops them. As the planes are flat, the pixel at (10, 10) stands for the whole image.
DataStorage::PixelPlane Flat(const uint8_t rgba[4])
{
    DataStorage::PixelPlane p(DataStorage::kMaskRGB, -1, QSize(64, 64));
    for (int k = 0; k < 4; ++k)
        DataStorage::fillRect(*p.GetChannelForWrite(k < 3 ? 2 + k : 13), p.Bounds(), &rgba[k]);
    return p;
}

std::unique_ptr<WorkSpace> TwoLayers(const uint8_t bottom[4], const uint8_t top[4])
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(64, 64));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    const uint8_t* px[2] = {bottom, top};
    for (uint32_t id = 1; id <= 2; ++id) {
        RasterLayer::ptr_t l(new RasterLayer);
        l->SetId(id);
        l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(Flat(px[id - 1]))));
        l->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
        // The first child pushed lies lowest, so id 1 is the bottom. The group's pointer is made
        // from the raw address, which relies on ptr_t counting references inside the layer itself.
        root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    }
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

std::vector<uint8_t> Pixel(WorkSpace& ws)
{
    // The tests read right after a control change without running the event loop, so the composite
    // must be up to date when this call returns.
    const DataStorage::PixelPlane& c = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    std::vector<uint8_t> out(4);
    // Right and bottom are exclusive: 10..11 both ways is one pixel, whose four samples fill the
    // 4-byte row.
    DataStorage::getPlaneData(c, Zorpa::Detail::RectT<int>(10, 10, 11, 11), out.data(), 4,
                              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    return out;
}

TEST(BlendPanelChannels, OnlyCheckedChannelsBlend)
{
    const uint8_t bottom[4] = {10, 20, 30, 255};
    const uint8_t top[4] = {200, 150, 100, 255};
    auto ws = TwoLayers(bottom, top);
    EXPECT_EQ(Pixel(*ws), (std::vector<uint8_t>{200, 150, 100, 255}));
    CombinerUI panel(ws->Document()->FindLayer(2).get(), nullptr);
    panel.start(ws.get());
    // Clearing red, green, blue in turn: each cleared channel shows the
    // layer beneath.
    const std::vector<uint8_t> want[3] = {{10, 150, 100, 255}, {10, 20, 100, 255}, {10, 20, 30, 255}};
    // The boxes stay cleared from one pass to the next, so the expected colour loses one more
    // sample of the top layer each time: 200 gives way to 10, then 150 to 20, then 100 to 30.
    for (int i = 0; i < 3; ++i) {
        panel.ChannelBox(i)->setChecked(false);
        EXPECT_EQ(Pixel(*ws), want[i]) << "after clearing box " << i;
    }
    panel.accept(true);
    EXPECT_EQ(Pixel(*ws), want[2]);
    // Checking one again brings that channel back.
    CombinerUI again(ws->Document()->FindLayer(2).get(), nullptr);
    // The second panel starts from the accepted state, with all three colour boxes cleared, so
    // checking box 1 brings back only the 150.
    again.start(ws.get());
    again.ChannelBox(1)->setChecked(true);
    EXPECT_EQ(Pixel(*ws), (std::vector<uint8_t>{10, 150, 30, 255}));
    again.accept(false);
    // Cancelling returns to the state the first panel left behind, not to the composite the test
    // began with.
    EXPECT_EQ(Pixel(*ws), want[2]);
}

void ExpectNear(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want, const char* what)
{
    // Allows a difference of 1 for rounding: Multiply gives 10 * 200 / 255 = 7.84 and 20 * 150 /
    // 255 = 11.76, expected as 8 and 12. got must hold at least as many samples as want.
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(int(got[i]), int(want[i]), 1) << what << " sample " << i;
}

// Every control previews at once in the composite, and cancelling brings the
// composite of the undo position back.
TEST(BlendPanelChannels, EveryControlPreviewsInTheComposite)
{
    const uint8_t bottom[4] = {10, 20, 30, 255};
    const uint8_t top[4] = {200, 150, 100, 255};
    auto ws = TwoLayers(bottom, top);
    const std::vector<uint8_t> plain = {200, 150, 100, 255}, under = {10, 20, 30, 255};
    const std::vector<uint8_t> half = {105, 85, 65, 255}, multiplied = {8, 12, 12, 255};
    enum Control { Opacity, Fill, Mode, ThisRange, UnderRange };
    struct Case
    {
        Control control;
        const char* name;
        std::vector<uint8_t> want;
    } cases[] = {
        {Opacity, "opacity 50", half},
        {Fill, "fill 50", half},
        {Mode, "multiply", multiplied},
        // The layer's value 159 lies above 100; the underlying value 18
        // above 10: either range hides the layer.
        {ThisRange, "this layer 0..100", under},
        {UnderRange, "underlying 0..10", under},
    };
    for (const Case& c : cases) {
        CombinerUI panel(ws->Document()->FindLayer(2).get(), nullptr);
        panel.start(ws.get());
        switch (c.control) {
        case Opacity:
            panel.OpacityParam()->setValue(50);
            // The slot is called directly because the row announces a new value only after a
            // delay, and the pixel is read before that.
            panel.OnOpacityChanged(50);
            break;
        case Fill:
            panel.FillParam()->setValue(50);
            panel.OnFillChanged(50);
            break;
        // The entry is found by its stored mode number, so its position and translated text don't
        // matter. The change of index is enough to trigger the preview.
        case Mode: panel.ModeCombo()->setCurrentIndex(panel.ModeCombo()->findData(11)); break;
        case ThisRange:
        case UnderRange: {
            GUI::RangeGradientSlider* s = c.control == ThisRange ? panel.ThisLayerSlider() : panel.UnderlyingSlider();
            // Stops run from 0 to 1 for levels 0 to 255, so 100 / 255 puts the upper end at level
            // 100.
            const float end = c.control == ThisRange ? 100.0f / 255.0f : 10.0f / 255.0f;
            s->setStops({0.0f, 0.0f, end, end});
            QMetaObject::invokeMethod(s, "defferedValueChanged");
            break;
        }
        }
        ExpectNear(Pixel(*ws), c.want, c.name);
        // Dropping the change closes the step, so the next case starts again from the plain
        // composite.
        panel.accept(false);
        EXPECT_EQ(Pixel(*ws), plain) << c.name << " cancelled";
    }
}

} // namespace
