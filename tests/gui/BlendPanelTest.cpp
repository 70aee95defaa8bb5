// The blend panel on a workspace: controls filled from the layer, live
// changes on a working copy inside the step, the recorded command, cancel
// restoring the document, Blend-If handles ordered from the top, a new
// Blend-If object per change.
#include "core/Settings.h"
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/WorkSpace.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Covers the panel's session as seen from the document: what the controls show, what the working
// copy holds, what is announced and what undo finds. Make builds a document with raster layer 1
// and group 2, and LayerOf fetches a layer from whatever document the workspace currently holds. A
// session runs from start to accept, and the tests read the layer in between to see the preview
// and afterwards to see what was kept. The planes are left unfilled because the checks concern
// settings, not pixels.
struct Doc
{
    DocumentData::ptr_t doc;
    std::unique_ptr<WorkSpace> ws;
};

Doc Make(uint32_t format, float opacity, bool withFilter)
{
    Doc d;
    d.doc = DocumentData::ptr_t(new DocumentData);
    d.doc->SetSize(QSize(64, 64));
    d.doc->SetColorFormat(int(format));
    d.doc->SetChannelType(-1);
    d.doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*d.doc->RootForWrite());
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(1);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(format, -1, QSize(64, 64))));
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetOpacity(opacity);
    l->SetCombiner(c);
    // Without the filter the layer has no Blend-If object at all. With it, only the layer's own
    // range is set: a joined lower end at 10 and an upper end split into 200 and 240.
    if (withFilter) {
        LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
        f->ThisLayer = BlendIfRange{10, 10, 200, 240};
        l->SetBlendIf(f);
    }
    root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    Layer::ptr_t g(new LayerGroup);
    // The group gets no combiner, which is the case the Pass Through check needs.
    g->SetId(2);
    root.ChildrenForWrite().push_back(g);
    d.ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    d.ws->SetDocuments({{d.doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return d;
}

// Looks the layer up at each call, because a change in the panel can put another layer object into
// the document; the result should not be kept across a change.
Layer* LayerOf(WorkSpace& ws, uint32_t id) { return ws.Document()->FindLayer(id).get(); }

TEST(BlendPanel, ControlsShowTheLayer)
{
    Doc d = Make(DataStorage::kMaskRGB, 0.333f, true);
    CombinerUI panel(LayerOf(*d.ws, 1), nullptr);
    // 0.333 is shown as the whole percentage 33. The layer keeps its exact value until the control
    // is used.
    EXPECT_EQ(panel.OpacityParam()->value(), 33);
    EXPECT_EQ(panel.FillParam()->value(), 100);
    EXPECT_EQ(panel.ModeCombo()->currentData().toInt(), kModeNormal);
    // An end whose two values are equal is shown as one number, and a split end as two with a
    // slash. The underlying range was not set and starts at 0.
    EXPECT_EQ(panel.RangeLabel(false, false)->text(), QStringLiteral("10"));
    EXPECT_EQ(panel.RangeLabel(false, true)->text(), QStringLiteral("200 / 240"));
    EXPECT_EQ(panel.RangeLabel(true, false)->text(), QStringLiteral("0"));
    // A group without blend settings shows Pass Through.
    CombinerUI group(LayerOf(*d.ws, 2), nullptr);
    EXPECT_EQ(group.ModeCombo()->currentData().toInt(), kModePassThrough);
    // Channel boxes by colour model.
    struct Case
    {
        uint32_t format;
        std::vector<const char*> boxes;
    };
    const Case cases[] = {{DataStorage::kMaskGray, {"Gray"}},
                          {DataStorage::kMaskRGB, {"R", "G", "B"}},
                          {DataStorage::kMaskLab, {"L", "A", "B"}},
                          {DataStorage::kMaskCMYK, {"C", "M", "Y", "K"}}};
    for (const Case& c : cases) {
        Doc x = Make(c.format, 1.0f, false);
        CombinerUI p(LayerOf(*x.ws, 1), nullptr);
        p.start(x.ws.get());
        for (int i = 0; i < 4; ++i) {
            if (i < int(c.boxes.size())) {
                // isHidden reports whether the box itself was hidden. The panel is never shown
                // here, so isVisible would be false even for the boxes in use.
                EXPECT_FALSE(p.ChannelBox(i)->isHidden());
                EXPECT_EQ(p.ChannelBox(i)->text(), QString::fromLatin1(c.boxes[size_t(i)])) << std::hex << c.format;
                EXPECT_TRUE(p.ChannelBox(i)->isChecked());
            } else {
                EXPECT_TRUE(p.ChannelBox(i)->isHidden()) << std::hex << c.format << " box " << i;
            }
        }
        p.accept(false);
    }
}

TEST(BlendPanel, ChangesPreviewLiveAndAreRecordedOnAccept)
{
    Doc d = Make(DataStorage::kMaskRGB, 0.333f, false);
    CombinerUI panel(LayerOf(*d.ws, 1), nullptr);
    panel.SetCommandOutputEnabled(true);
    QString tag;
    QVariant opacity, channels;
    // The handler copies the values out while the signal is being delivered, so the test doesn't
    // use the settings pointer afterwards.
    QObject::connect(&panel, &BaseAutomationUI::WriteCommand, [&](const char* t, WorkSpace*, SettingsGroupRO* params) {
        tag = QString::fromLatin1(t);
        opacity = SettingsGroupRO(*params, QStringLiteral("Combiner")).value(QStringLiteral("OpacityCoeff"));
        channels = SettingsGroupRO(*params, QStringLiteral("BlendChannels")).value(QStringLiteral("Set"));
    });
    panel.start(d.ws.get());
    ASSERT_TRUE(d.ws->InTransaction());
    // Kept for comparing addresses only: after accept the workspace must hold a different document
    // object.
    const DocumentData* before = d.ws->Document().get();
    // The row announces its value debounced; the slot is called as it would be.
    panel.OpacityParam()->setValue(33);
    // The control already showed 33, but the slot still turns it into 0.33, which differs from the
    // stored 0.333 and so counts as a change.
    panel.OnOpacityChanged(33);
    // The working copy carries it; the layer the panel was made for does not.
    EXPECT_FLOAT_EQ(LayerOf(*d.ws, 1)->Combiner()->Opacity(), 0.33f);
    panel.ChannelBox(1)->setChecked(false);
    // The channel set has one bit per channel: red is bit 2, green bit 3, blue bit 4. Clearing
    // green leaves 0x04 + 0x10 = 0x14; the mask ignores bits outside the colours.
    EXPECT_EQ(LayerOf(*d.ws, 1)->BlendChannels() & DataStorage::kColorsRGB, 0x14u);
    panel.accept(true);
    EXPECT_FALSE(d.ws->InTransaction());
    EXPECT_EQ(tag, QStringLiteral("SetLayerBlendParams"));
    // The recorded number is compared with a tolerance because 0.33 has passed through a float.
    EXPECT_NEAR(opacity.toDouble(), 0.33, 1e-6);
    EXPECT_EQ(channels.toString(), QStringLiteral("Red|Blue"));
    EXPECT_NE(d.ws->Document().get(), before);
    EXPECT_FLOAT_EQ(LayerOf(*d.ws, 1)->Combiner()->Opacity(), 0.33f);
    // Undo brings the old opacity back.
    ASSERT_TRUE(d.ws->Undo());
    // Expecting 0.333 and not 0.33 shows that undo restores the stored value, not the rounded one
    // from the control.
    EXPECT_FLOAT_EQ(LayerOf(*d.ws, 1)->Combiner()->Opacity(), 0.333f);
}

TEST(BlendPanel, CancelAndUnchangedRevert)
{
    Doc d = Make(DataStorage::kMaskRGB, 1.0f, false);
    {
        CombinerUI panel(LayerOf(*d.ws, 1), nullptr);
        panel.start(d.ws.get());
        panel.ModeCombo()->setCurrentIndex(panel.ModeCombo()->findData(11));
        // The document seen through the workspace carries the new mode while the step is open, so
        // the check after cancel proves a real return to Normal.
        EXPECT_EQ(LayerOf(*d.ws, 1)->Combiner()->Mode(), 11);
        panel.accept(false);
        EXPECT_FALSE(d.ws->InTransaction());
        EXPECT_EQ(LayerOf(*d.ws, 1)->Combiner()->Mode(), kModeNormal);
    }
    {
        // Back to the same value: nothing changed, nothing recorded.
        CombinerUI panel(LayerOf(*d.ws, 1), nullptr);
        panel.SetCommandOutputEnabled(true);
        int commands = 0;
        QObject::connect(&panel, &BaseAutomationUI::WriteCommand, [&] { ++commands; });
        panel.start(d.ws.get());
        // The layer starts at 100 percent, goes to 50 and comes back. What counts at accept is the
        // difference from the start, not whether a control was moved, so OK ends like Cancel.
        panel.OnOpacityChanged(50);
        panel.OnOpacityChanged(100);
        panel.accept(true);
        EXPECT_EQ(commands, 0);
        EXPECT_FALSE(d.ws->InTransaction());
        // This also covers the cancelled session above, which ran on the same workspace.
        EXPECT_FALSE(d.ws->Undo()) << "no step was recorded";
    }
}

TEST(BlendPanel, RangesAreOrderedFromTheTopAndRemovedWhenNeutral)
{
    Doc d = Make(DataStorage::kMaskRGB, 1.0f, true);
    CombinerUI panel(LayerOf(*d.ws, 1), nullptr);
    panel.SetCommandOutputEnabled(true);
    QVariant removed;
    QObject::connect(&panel, &BaseAutomationUI::WriteCommand, [&](const char*, WorkSpace*, SettingsGroupRO* params) {
        removed = SettingsGroupRO(*params, QStringLiteral("CombinerFilter")).value(QStringLiteral("remove"));
    });
    panel.start(d.ws.get());
    GUI::RangeGradientSlider* s = panel.ThisLayerSlider();
    // Lets the handles pass each other, so the third stop can be set above the fourth.
    s->setFreeOrder(true);
    s->setStops({0.2f, 0.5f, 0.9f, 0.6f});
    QMetaObject::invokeMethod(s, "defferedValueChanged");
    const LayerCombinerFilter* first = LayerOf(*d.ws, 1)->BlendIf().get();
    ASSERT_TRUE(first);
    // Stops become levels by multiplying by 255: 0.2 gives 51 and 0.5 gives 127.5, rounded to 128.
    // The fourth, 0.6, gives 153 and limits the third, whose 0.9 would be about 230, to 153 as
    // well.
    EXPECT_EQ(first->ThisLayer, (BlendIfRange{51, 128, 153, 153}));
    EXPECT_EQ(panel.RangeLabel(false, true)->text(), QStringLiteral("153"));
    // Every change gives the layer a new filter object.
    s->setStops({0.0f, 0.0f, 1.0f, 1.0f});
    QMetaObject::invokeMethod(s, "defferedValueChanged");
    EXPECT_NE(LayerOf(*d.ws, 1)->BlendIf().get(), first);
    panel.accept(true);
    // A neutral filter is recorded as a removal and the layer ends up without a Blend-If object,
    // although it had one when the session began.
    EXPECT_TRUE(removed.toBool());
    EXPECT_FALSE(LayerOf(*d.ws, 1)->BlendIf());
}

} // namespace
