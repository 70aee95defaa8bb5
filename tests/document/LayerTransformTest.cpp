// Raster layer transforms: the new data on the tile grid, exact whole-pixel
// moves, and a cancelled or impossible transform leaving the layer as it was.
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/LayerTransform.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"

#include <gtest/gtest.h>

#include <cmath>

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

// Every interpolation copies a move exactly: a pure translation is snapped
// to whole pixels before resampling, while the layer position keeps the
// fraction of the move.
TEST(LayerTransform, MovesPlaceContentOnGridExactly)
{
    struct Case
    {
        const char* what;
        int flags;
        double dx;
    };
    const Case cases[] = {
        {"nearest", 0x1, 30}, {"nearest (0x400)", 0x400, 30},  {"bilinear", 0x800, 30},
        {"bicubic", 0, 30},   {"bilinear, half", 0x800, 30.5}, {"bicubic, half", 0, 30.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RasterLayer::ptr_t src = MakeLayer({100, 0});
        RasterLayer::ptr_t dst(static_cast<RasterLayer*>(src->Clone()));
        const PixelPlane* before = src->Data().get();
        // Content (5, 10)-(45, 30) at document (105, 10); moved by (30, 7).
        ASSERT_EQ(TransformRasterLayer(*dst, *src, Move(c.dx, 7), c.flags, nullptr), TransformOutcome::Done);
        EXPECT_EQ(src->Data().get(), before); // the source is untouched
        EXPECT_NE(dst->Data().get(), before);
        // Document x 135 lies in tile 128; y 17 in tile 0.
        EXPECT_EQ(dst->Position(), QPointF(128 + (c.dx - 30), 0));
        const PixelPlane& p = *dst->Data();
        // The mapped (unsnapped) edges decide the size: a half move spans
        // one more column, which the snapped resampling leaves empty.
        const bool half = c.dx != std::floor(c.dx);
        EXPECT_EQ(p.Width(), 40 + 7 + (half ? 1 : 0));
        EXPECT_EQ(p.Height(), 20 + 17);
        if (half) {
            EXPECT_EQ(At(p, 13, 47, 20), 0);
        }
        for (int id : {2, 3, 4, 13})
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(At(p, id, 7 + x, 17 + y), At(*src->Data(), id, 5 + x, 10 + y))
                        << id << " " << x << "," << y;
        EXPECT_EQ(At(p, 13, 6, 17), 0);
        EXPECT_EQ(dst->State() & 0x180u, 0x180u);
    }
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

namespace {

SmartObjectLayer::ptr_t MakeSmartObject()
{
    SmartObjectLayer::ptr_t so(new SmartObjectLayer);
    SharedPtr<PixelPlane> content(new PixelPlane((1u << 2) | (1u << 13), DataStorage::kChannelU8, QSize(32, 16)));
    std::vector<uint8_t> buf(32 * 16);
    for (int i = 0; i < 32 * 16; ++i)
        buf[size_t(i)] = uint8_t(i * 5);
    DataStorage::setData(*content->GetChannelForWrite(2), RectI(0, 0, 32, 16), buf.data(), 32);
    const uint8_t opaque = 255;
    DataStorage::fillRect(*content->GetChannelForWrite(13), RectI(0, 0, 32, 16), &opaque);
    so->contentPlane = content;
    so->placementPosition = QPointF(10, 10);
    so->renderedPlane = content;
    so->Commit();
    SmartFilter filter;
    filter.mask = Selection::ptr_t(new Selection);
    DataStorage::DataChannel::ptr_t mask(new DataStorage::DataChannel(QSize(64, 64), DataStorage::kChannelU8));
    DataStorage::fillRect(*mask, RectI(10, 10, 42, 26), &opaque);
    filter.mask->SetChannel(mask);
    so->filters.push_back(filter);
    return so;
}

} // namespace

TEST(LayerTransform, SmartObjectMoveRerendersContentAndMovesFilterMasks)
{
    SmartObjectLayer::ptr_t src = MakeSmartObject();
    SmartObjectLayer::ptr_t layer(static_cast<SmartObjectLayer*>(src->Clone()));
    BlendPool pool;
    XFormUtils::Transform move = XFormUtils::Transform::FromRect(0, 0, 1, 1);
    move.angle = 0;
    move.matrix = ProjectiveMatrix::Translation(5, 3);
    ASSERT_EQ(TransformSmartObjectLayer(*layer, *src, move, QSize(), pool, 0x1, nullptr), TransformOutcome::Done);
    EXPECT_EQ(layer->placementPosition, QPointF(15, 13));
    EXPECT_EQ(layer->Position(), QPointF(15, 13));
    ASSERT_TRUE(layer->Data());
    EXPECT_EQ(layer->Data()->Size(), QSize(32, 16));
    for (int x : {0, 17, 31})
        EXPECT_EQ(At(*layer->Data(), 2, x, 7), At(*src->contentPlane, 2, x, 7));
    // The filter mask moved with the content; the source's mask did not.
    EXPECT_NE(layer->filters[0].mask.get(), src->filters[0].mask.get());
    const Selection& moved = *layer->filters[0].mask;
    const RectI b = moved.Bounds();
    EXPECT_EQ(int(std::floor(moved.Offset().x())) + b.x1, 15);
    EXPECT_EQ(int(std::floor(moved.Offset().y())) + b.y1, 13);
    EXPECT_EQ(src->filters[0].mask->Bounds(), RectI(10, 10, 42, 26));
    EXPECT_TRUE(layer->Flags() & SmartObjectLayer::kFiltersDue);

    // A scale is decomposed into the placement parameters.
    SmartObjectLayer::ptr_t scaled(static_cast<SmartObjectLayer*>(src->Clone()));
    XFormUtils::Transform scale = XFormUtils::Transform::FromRect(10, 10, 32, 16);
    scale.scaleX = 2;
    scale.matrix = ProjectiveMatrix(2, 0, 0, 0, 1, 0, 10, 10, 1);
    ASSERT_EQ(TransformSmartObjectLayer(*scaled, *src, scale, QSize(), pool, 0x800, nullptr), TransformOutcome::Done);
    EXPECT_NEAR(scaled->scaleX, 2, 1e-9);
    EXPECT_EQ(scaled->Data()->Size(), QSize(64, 16));
}

TEST(LayerTransform, SmartObjectCancelKeepsPlacementAndData)
{
    SmartObjectLayer::ptr_t src = MakeSmartObject();
    src->filters.clear();
    SmartObjectLayer::ptr_t layer(static_cast<SmartObjectLayer*>(src->Clone()));
    const PixelPlane* data = layer->Data().get();
    BlendPool pool;
    DataStorage::ProgressData progress;
    progress.SetCanceled(true);
    XFormUtils::Transform move = XFormUtils::Transform::FromRect(0, 0, 1, 1);
    move.matrix = ProjectiveMatrix::Translation(4.5, 0);
    EXPECT_EQ(TransformSmartObjectLayer(*layer, *src, move, QSize(), pool, 0x800, &progress),
              TransformOutcome::Cancelled);
    EXPECT_EQ(layer->placementPosition, QPointF(10, 10));
    EXPECT_EQ(layer->Data().get(), data);
    EXPECT_EQ(layer->Position(), QPointF(10, 10));
}

namespace {

// Document rectangle of a selection's content: whole-pixel offset + bounds.
RectI MaskDocRect(Selection& s)
{
    const RectI b = s.Bounds();
    const int ox = int(std::floor(s.Offset().x())), oy = int(std::floor(s.Offset().y()));
    return RectI(b.x1 + ox, b.y1 + oy, b.x2 + ox, b.y2 + oy);
}

} // namespace

// Reached through the Layer interface, as the workspace calls it. With the
// "DirectXForm" request the given record is the new placement, and a filter
// mask follows the change of placement (old placement undone, new applied):
// composing the new placement on top of the mask's own position would put
// the mask where the content is not.
TEST(LayerTransform, SmartObjectDirectModeMovesMasksByTheChangeOfPlacement)
{
    struct Case
    {
        const char* what;
        ProjectiveMatrix matrix; // content pixel -> document
        double scaleX;
        RectI content; // expected rendered rectangle in the document
    };
    const Case cases[] = {
        {"move", ProjectiveMatrix::Translation(50, 40), 1, RectI(50, 40, 82, 56)},
        {"scale", ProjectiveMatrix(2, 0, 0, 0, 1, 0, 50, 40, 1), 2, RectI(50, 40, 114, 56)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SmartObjectLayer::ptr_t src = MakeSmartObject(); // content 32 x 16 at (10, 10), mask over it
        SmartObjectLayer::ptr_t so(static_cast<SmartObjectLayer*>(src->Clone()));
        BlendPool pool;
        *pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, true) = 1;
        XFormUtils::Transform placed = XFormUtils::Transform::FromRect(0, 0, 32, 16);
        placed.scaleX = c.scaleX;
        placed.matrix = c.matrix;
        Layer& layer = *so;
        layer.Transform(*src, placed, QSize(32, 16), pool, 0x1, nullptr);

        EXPECT_DOUBLE_EQ(so->scaleX, c.scaleX); // parameters copied, not composed
        EXPECT_EQ(so->placementPosition, QPointF(c.content.x1, c.content.y1));
        ASSERT_TRUE(so->Data());
        EXPECT_EQ(so->Data()->Size(), QSize(c.content.Width(), c.content.Height()));
        EXPECT_EQ(MaskDocRect(*so->filters[0].mask), c.content);
        EXPECT_EQ(MaskDocRect(*src->filters[0].mask), RectI(10, 10, 42, 26)); // source untouched
    }
}

TEST(LayerTransform, SmartObjectComposesWithoutTheRequestAndIgnoresOtherKinds)
{
    SmartObjectLayer::ptr_t src = MakeSmartObject();
    BlendPool pool;
    // A request buffer holding 0 is no request: the move composes with the
    // placement at (10, 10).
    *pool.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, true) = 0;
    SmartObjectLayer::ptr_t so(static_cast<SmartObjectLayer*>(src->Clone()));
    XFormUtils::Transform move = XFormUtils::Transform::FromRect(0, 0, 1, 1);
    move.matrix = ProjectiveMatrix::Translation(50, 40);
    static_cast<Layer&>(*so).Transform(*src, move, QSize(), pool, 0x1, nullptr);
    EXPECT_EQ(so->placementPosition, QPointF(60, 50));
    EXPECT_EQ(MaskDocRect(*so->filters[0].mask), RectI(60, 50, 92, 66));

    // A raster source is not a smart object: nothing changes.
    RasterLayer::ptr_t raster = MakeLayer({0, 0});
    SmartObjectLayer::ptr_t same(static_cast<SmartObjectLayer*>(src->Clone()));
    const PixelPlane* data = same->Data().get();
    static_cast<Layer&>(*same).Transform(*raster, move, QSize(), pool, 0x1, nullptr);
    EXPECT_EQ(same->Data().get(), data);
    EXPECT_EQ(same->placementPosition, QPointF(10, 10));
}

// A rotated smart object keeps its rotation through later transforms: its
// placement is rebuilt from the stored parameters, so a plain move re-renders
// the rotated content one move further (the placement position is kept on
// whole pixels, so the re-rendered box may differ by the sub-pixel phase).
TEST(LayerTransform, SmartObjectKeepsItsRotationThroughAMove)
{
    SmartObjectLayer::ptr_t src = MakeSmartObject(); // 32 x 16 at (10, 10)
    src->filters.clear();
    BlendPool pool;
    const double a = 30 * M_PI / 180;
    XFormUtils::Transform turn = XFormUtils::Transform::FromRect(10, 10, 32, 16);
    turn.angle = 30;
    // Rotation about the content's corner (10, 10): record origin there.
    turn.matrix =
        ProjectiveMatrix::Multiply(ProjectiveMatrix(std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1),
                                   ProjectiveMatrix::Translation(10, 10));
    SmartObjectLayer::ptr_t turned(static_cast<SmartObjectLayer*>(src->Clone()));
    static_cast<Layer&>(*turned).Transform(*src, turn, QSize(), pool, 0x800, nullptr);
    EXPECT_FLOAT_EQ(turned->angle, 30);
    ASSERT_TRUE(turned->Data());
    // Box of a 32 x 16 rectangle turned by 30 degrees: 35.7 x 29.9.
    EXPECT_EQ(turned->Data()->Size(), QSize(36, 30));

    SmartObjectLayer::ptr_t moved(static_cast<SmartObjectLayer*>(turned->Clone()));
    static_cast<Layer&>(*moved).Transform(*turned, Move(7, 5), QSize(), pool, 0x800, nullptr);
    EXPECT_FLOAT_EQ(moved->angle, 30);
    ASSERT_TRUE(moved->Data());
    // Still the turned box (an unturned re-render would be 32 x 16).
    EXPECT_NEAR(moved->Data()->Width(), 36, 1);
    EXPECT_NEAR(moved->Data()->Height(), 30, 1);
    EXPECT_NEAR(moved->Position().x(), turned->Position().x() + 7, 1);
    EXPECT_NEAR(moved->Position().y(), turned->Position().y() + 5, 1);
    // The rendered content's own corners are transparent in both.
    EXPECT_EQ(At(*moved->Data(), 13, 0, 0), 0);
    EXPECT_EQ(At(*moved->Data(), 13, moved->Data()->Width() - 1, moved->Data()->Height() - 1), 0);
}
