// A workspace closed while windows still show it: the bound window and a
// second window let go of the scene graph's pyramids (nothing shown, no
// overlay left in the viewport) before they go, keep drawing safely, and
// the bindings end later without touching the closed workspace.
#include "common/WaitFor.h"
#include "common/Watchdog.h"
#include "dataview/FastViewport.h"
#include "dataview/ImageWindow.h"
#include "dataview/WorkSpaceWindow.h"
#include "dataview/gpu/GPUWidget.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
#include "document/WorkSpace.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace Zorpa;
using namespace Zorpa::DataView;
using namespace Zorpa::Document;

namespace {

constexpr int kW = 96, kH = 64;

struct RasterOnly
{
    RasterOnly()
    {
        static const GPU::Backend raster = GPU::Backend::Raster;
        GPU::GPUWidget::SetBackendOverride(&raster);
    }
    ~RasterOnly() { GPU::GPUWidget::SetBackendOverride(nullptr); }
};

// Builds the smallest document that gives a window both pyramids to hold: one layer for the
// composite and a 20 x 10 selection at (4, 4) for the overlay.
DocumentData::ptr_t MakeDocument()
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kW, kH));
    doc->SetColorFormat(DataStorage::kMaskRGB);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    DataStorage::PixelPlane p(DataStorage::kMaskRGB, -1, QSize(kW, kH));
    std::vector<uint8_t> px(size_t(kW) * kH * 4, 200);
    // Four bytes per pixel without row padding, so a row is 96 * 4 = 384 bytes.
    DataStorage::setPlaneData(p, p.Bounds(), px.data(), unsigned(kW * 4),
                              DataStorage::PixelFormat::FromMask(DataStorage::kMaskRGB, -1));
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(1);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(p)));
    l->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    // A second pointer is made from the raw one while l still holds the layer, which relies on the
    // reference count living in the object.
    root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    // A selection shown as the overlay.
    Selection::ptr_t sel(new Selection);
    DataStorage::DataChannel::ptr_t ch(new DataStorage::DataChannel(QSize(20, 10), DataStorage::kChannelU8));
    std::vector<uint8_t> v8(20 * 10, 255);
    DataStorage::setData(*ch, Zorpa::Detail::RectT<int>(0, 0, 20, 10), v8.data(), 20);
    sel->SetChannel(ch);
    sel->SetOffset(4, 4);
    const int32_t id = doc->AddSelection(DocumentData::SelectionPtr(sel.get()), 0, 0);
    ActiveLayers a;
    a.Select(1);
    doc->SetActiveLayers(a);
    // Set after SetActiveLayers, because the ActiveLayers passed there carries the selected layer
    // but not the selection's id.
    doc->ActiveForWrite().activeSelection = id;
    return doc;
}

// Delivers events, waits for the render job and draws, until the scene graph reports state 4 or
// 200 rounds have passed. With a null workspace there is nothing to wait for, so one round is
// enough. The last update draws what the final round brought in.
void Settle(WorkSpace* ws, ImageWindow& window)
{
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
        if (ws)
            ws->SceneGraph()->WaitForJob();
        window.GetGPUWidget()->UpdateGPU();
        if (!ws || ws->SceneGraph()->State() == 4)
            break;
    }
    window.GetGPUWidget()->UpdateGPU();
}

TEST(WorkSpaceWindowClosing, ClosingTheWorkspaceFirstEmptiesItsWindows)
{
    RasterOnly raster;
    // Which binding goes first afterwards does not matter.
    for (bool mainFirst : {true, false}) {
        ImageWindow window, second;
        window.resize(300, 240);
        second.resize(200, 160);
        window.show();
        second.show();
        QCoreApplication::processEvents();
        // The QPointer turns null when the workspace is deleted, while both bindings are built
        // from the raw pointer and outlive it.
        QPointer<WorkSpace> ws(new WorkSpace(int(QThread::NormalPriority), false));
        ws->SetDocuments({{MakeDocument(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        auto binding = std::make_unique<WorkSpaceWindow>(&window, ws.data());
        auto navigator = std::make_unique<WorkSpaceSecondWindow>(&second, ws.data());
        Settle(ws.data(), window);
        // Both addresses are kept for comparison. After the workspace is deleted they are not
        // dereferenced, just matched against the sources of the viewport's remaining items.
        DataStorage::DataPyramid* output = &ws->SceneGraph()->Output();
        DataStorage::DataPyramid* overlay = &ws->SceneGraph()->SelectionOverlay();
        ASSERT_EQ(window.GetImage(), output);
        ASSERT_EQ(second.GetImage(), output);
        ASSERT_TRUE(window.GetPrimaryViewport()->IsConnected(overlay));
        QPointer<QAction> blend(binding->BlendOptionsAction());

        // Everything up to the resets below runs with the bindings alive and their workspace gone.
        delete ws.data();
        EXPECT_EQ(window.GetImage(), nullptr);
        EXPECT_EQ(second.GetImage(), nullptr);
        GPU::FastViewport* v = window.GetPrimaryViewport();
        for (int i = 0; i < v->ItemCount(); ++i) {
            EXPECT_NE(v->Item(i)->GetSource(), output);
            EXPECT_NE(v->Item(i)->GetSource(), overlay);
        }
        EXPECT_EQ(binding->Workspace(), nullptr);
        EXPECT_TRUE(blend.isNull()); // no action left to open a panel of nothing
        // The windows keep working: zoom, repaint.
        window.SetImageZoom(2.0);
        Settle(nullptr, window);
        second.GetGPUWidget()->UpdateGPU();
        if (mainFirst) {
            binding.reset();
            navigator.reset();
        } else {
            navigator.reset();
            binding.reset();
        }
        // Delivers what the teardown may have posted while the two windows still exist.
        QCoreApplication::processEvents();
    }
}

TEST(WorkSpaceWindowClosing, ClosingFromAPictureSlotEmptiesTheWindow)
{
    // As a document closed from its layer list's picture callback: the
    // workspace goes inside the report of its thumbnail thread.
    TestSupport::Watchdog dog(std::chrono::seconds(60), "closing a shown workspace from its picture slot hung");
    RasterOnly raster;
    ImageWindow window;
    window.resize(300, 240);
    window.show();
    QCoreApplication::processEvents();
    QPointer<WorkSpace> ws(new WorkSpace(int(QThread::NormalPriority), true));
    // Connected before SetDocuments so that no report is missed. The lambda has no receiver
    // object, so Qt calls it directly and the workspace is deleted while its own signal is still
    // being emitted. The QPointer then reads null, which is what the wait below looks for.
    QObject::connect(ws.data(), &WorkSpace::ThumbnailReady, [&](int, int) { delete ws.data(); });
    ws->SetDocuments({{MakeDocument(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    auto binding = std::make_unique<WorkSpaceWindow>(&window, ws.data());
    ZorpaTest::WaitFor([&] { return ws.isNull(); });
    ASSERT_TRUE(ws.isNull());
    EXPECT_EQ(window.GetImage(), nullptr);
    // The binding was not told to end; it has to have dropped the workspace on its own.
    EXPECT_EQ(binding->Workspace(), nullptr);
    window.GetGPUWidget()->UpdateGPU();
    binding.reset();
    // The renderer left behind goes once its thread has finished.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

} // namespace
