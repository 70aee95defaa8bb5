// A blend panel whose workspace went away while it was open (its document
// closed under a dialog that stays on screen): its controls and its OK or
// Cancel do nothing and announce nothing.
#include "datastorage/PixelPlane.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/WorkSpace.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"

#include <QComboBox>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Opens a panel on a one-layer workspace, makes a change, destroys the workspace and then keeps
// using the panel. OneLayer drops its own handles on return, so the workspace is what keeps the
// document alive. The test passes if no command is announced and nothing touches the destroyed
// objects.
std::unique_ptr<WorkSpace> OneLayer()
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(64, 64));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(1);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(DataStorage::kMaskRGB, -1, QSize(64, 64))));
    l->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    static_cast<LayerGroup&>(*doc->RootForWrite()).ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

TEST(BlendPanelLifetime, AClosedWorkspaceLeavesThePanelInert)
{
    for (const bool ok : {true, false}) {
        auto ws = OneLayer();
        CombinerUI panel(ws->Document()->FindLayer(1).get(), nullptr);
        // Output is switched on so that a count of zero means the panel stayed silent and not that
        // announcing was disabled.
        panel.SetCommandOutputEnabled(true);
        int commands = 0;
        QObject::connect(&panel, &BaseAutomationUI::WriteCommand,
                         [&](const char*, WorkSpace*, SettingsGroupRO*) { ++commands; });
        panel.start(ws.get());
        // A real change comes first, so that OK would have something to record if the workspace
        // still existed.
        panel.OpacityParam()->setValue(40);
        panel.OnOpacityChanged(40);
        // Ends the workspace in the middle of the session; start received only a raw pointer, so
        // the panel has to notice the loss itself.
        ws.reset();
        panel.OnOpacityChanged(70);
        panel.ModeCombo()->setCurrentIndex(panel.ModeCombo()->findData(11));
        panel.accept(ok);
        EXPECT_EQ(commands, 0) << (ok ? "OK" : "Cancel");
    }
}

} // namespace
