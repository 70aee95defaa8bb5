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

#include <QCheckBox>
#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

DataStorage::PixelPlane Flat(const uint8_t rgba[4])
{
    DataStorage::PixelPlane p(0x201c, -1, QSize(64, 64));
    for (int k = 0; k < 4; ++k)
        DataStorage::fillRect(*p.GetChannelForWrite(k < 3 ? 2 + k : 13), p.Bounds(), &rgba[k]);
    return p;
}

std::unique_ptr<WorkSpace> TwoLayers(const uint8_t bottom[4], const uint8_t top[4])
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(64, 64));
    doc->SetColorFormat(0x201c);
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    const uint8_t* px[2] = {bottom, top};
    for (uint32_t id = 1; id <= 2; ++id) {
        RasterLayer::ptr_t l(new RasterLayer);
        l->SetId(id);
        l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(Flat(px[id - 1]))));
        l->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
        root.ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
    }
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

std::vector<uint8_t> Pixel(WorkSpace& ws)
{
    const DataStorage::PixelPlane& c = ws.CompositeImage(Zorpa::Document::Detail::kValidateSync);
    std::vector<uint8_t> out(4);
    DataStorage::getPlaneData(c, Zorpa::Detail::RectT<int>(10, 10, 11, 11), out.data(), 4,
                              DataStorage::PixelFormat::FromMask(0x201c, -1));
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
    for (int i = 0; i < 3; ++i) {
        panel.ChannelBox(i)->setChecked(false);
        EXPECT_EQ(Pixel(*ws), want[i]) << "after clearing box " << i;
    }
    panel.accept(true);
    EXPECT_EQ(Pixel(*ws), want[2]);
    // Checking one again brings that channel back.
    CombinerUI again(ws->Document()->FindLayer(2).get(), nullptr);
    again.start(ws.get());
    again.ChannelBox(1)->setChecked(true);
    EXPECT_EQ(Pixel(*ws), (std::vector<uint8_t>{10, 150, 30, 255}));
    again.accept(false);
    EXPECT_EQ(Pixel(*ws), want[2]);
}

} // namespace
