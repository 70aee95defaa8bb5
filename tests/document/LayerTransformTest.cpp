// Raster layer transforms: the new data on the tile grid, exact whole-pixel
// moves, and a cancelled or impossible transform leaving the layer as it was.
#include "document/LayerGroup.h"
#include "document/LayerTransform.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;

namespace {

RasterLayer::ptr_t MakeLayer(QPointF pos)
{
    RasterLayer::ptr_t layer(new RasterLayer);
    SharedPtr<PixelPlane> plane(
        new PixelPlane((1u << 2) | (1u << 3) | (1u << 4) | (1u << 13), DataStorage::kChannelU8, QSize(64, 64)));
    for (int id : {2, 3, 4, 13}) {
        std::vector<uint8_t> buf(64 * 64, 0);
        for (int y = 10; y < 30; ++y)
            for (int x = 5; x < 45; ++x)
                buf[size_t(y * 64 + x)] = id == 13 ? 255 : uint8_t(x * 3 + y + id);
        DataStorage::setData(*plane->GetChannelForWrite(id), RectI(0, 0, 64, 64), buf.data(), 64);
    }
    layer->SetData(plane);
    layer->SetPosition(pos.x(), pos.y());
    return layer;
}

XFormUtils::Transform Move(double dx, double dy)
{
    XFormUtils::Transform t = XFormUtils::Transform::FromRect(0, 0, 1, 1);
    t.matrix = ProjectiveMatrix::Translation(dx, dy);
    return t;
}

uint8_t At(const PixelPlane& p, int id, int x, int y)
{
    uint8_t v = 0;
    DataStorage::getData(*p.GetChannel(id), RectI(x, y, x + 1, y + 1), &v, 1);
    return v;
}

} // namespace

TEST(LayerTransform, WholeMovePlacesContentOnGridExactly)
{
    RasterLayer::ptr_t src = MakeLayer({100, 0});
    RasterLayer::ptr_t dst(static_cast<RasterLayer*>(src->Clone()));
    const PixelPlane* before = src->Data().get();
    // Content (5, 10)-(45, 30) at document (105, 10); moved by (30, 7).
    ASSERT_EQ(TransformRasterLayer(*dst, *src, Move(30, 7), 0x1, nullptr), TransformOutcome::Done);
    EXPECT_EQ(src->Data().get(), before); // the source is untouched
    EXPECT_NE(dst->Data().get(), before);
    // Document x 135 lies in tile 128; y 17 in tile 0.
    EXPECT_EQ(dst->Position(), QPointF(128, 0));
    const PixelPlane& p = *dst->Data();
    EXPECT_EQ(p.Width(), 40 + 7);
    EXPECT_EQ(p.Height(), 20 + 17);
    for (int id : {2, 13})
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(At(p, id, 7 + x, 17 + y), At(*src->Data(), id, 5 + x, 10 + y)) << id << " " << x << "," << y;
    EXPECT_EQ(At(p, 13, 6, 17), 0);
    EXPECT_EQ(dst->State() & 0x180u, 0x180u);
}

TEST(LayerTransform, CancelAndEmptyTransformsLeaveTheLayer)
{
    RasterLayer::ptr_t src = MakeLayer({3, 4});
    RasterLayer::ptr_t dst(static_cast<RasterLayer*>(src->Clone()));
    const PixelPlane* data = dst->Data().get();
    DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    EXPECT_EQ(TransformRasterLayer(*dst, *src, Move(10.5, 2), 0x800, &progress), TransformOutcome::Cancelled);
    EXPECT_EQ(dst->Data().get(), data);
    EXPECT_EQ(dst->Position(), QPointF(3, 4));

    XFormUtils::Transform none = Move(1, 1);
    none.height = 0;
    EXPECT_EQ(TransformRasterLayer(*dst, *src, none, 0, nullptr), TransformOutcome::Ignored);
    EXPECT_EQ(dst->Data().get(), data);

    // Mixed sample types cannot be resampled: the data stays.
    RasterLayer::ptr_t mixed(new RasterLayer);
    SharedPtr<PixelPlane> plane(new PixelPlane((1u << 2), DataStorage::kChannelU8, QSize(8, 8)));
    plane->AddChannel(13, DataStorage::kChannelU16);
    const uint16_t opaque = 65535;
    DataStorage::fillRect(*plane->GetChannelForWrite(13), RectI(0, 0, 8, 8), &opaque);
    mixed->SetData(plane);
    RasterLayer::ptr_t copy(static_cast<RasterLayer*>(mixed->Clone()));
    EXPECT_EQ(TransformRasterLayer(*copy, *mixed, Move(1.5, 0), 0, nullptr), TransformOutcome::Failed);
    EXPECT_EQ(copy->Data().get(), plane.get());
}
