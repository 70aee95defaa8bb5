// Layer base and raster layers: setters and dirty bits, effect counts,
// content bounds with change hints, the channel refit, thumbnails, pixel
// data and mask application.
#include "document/LayerGroup.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using Zorpa::DataStorage::DataChannel;
using Zorpa::DataStorage::PixelPlane;
using Point = Zorpa::Detail::PointT<int>;

namespace {

class FakeEffect : public LayerEffect
{
public:
    explicit FakeEffect(int placement) : m_placement(placement) {}
    Scriptable* Clone() const override { return new FakeEffect(*this); }
    int GetPlacement() const override { return m_placement; }
    int GetEffectType() const override { return kEffectDropShadow; }

private:
    int m_placement;
};

// 8-bit RGBA plane whose alpha is 255 inside `opaque` and 0 elsewhere.
RasterLayer::PlaneHolder Plane(int w, int h, const IntRect& opaque)
{
    RasterLayer::PlaneHolder p(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(w, h)));
    const uint8_t full = 255;
    if (!opaque.IsEmpty())
        Zorpa::DataStorage::fillRect(*p->GetChannelForWrite(13), opaque, &full);
    return p;
}

void Paint(RasterLayer& l, const IntRect& r)
{
    RasterLayer::PlaneHolder& h = l.DataForWrite();
    h.Detach();
    const uint8_t full = 255;
    Zorpa::DataStorage::fillRect(*h->GetChannelForWrite(13), r, &full);
}

} // namespace

TEST(LayerBase, DefaultsAndPositionSetters)
{
    RasterLayer l;
    EXPECT_EQ(l.State(), 0x96Bu);
    EXPECT_FALSE(l.IsEffectivelyVisible()); // blend channels 0 until validated

    l.SetPosition(3.5, 4.25);
    l.SetState(0);
    l.SetIntPosition(3, 4); // same floors: nothing
    EXPECT_EQ(l.State(), 0u);
    EXPECT_EQ(l.Position(), QPointF(3.5, 4.25));
    l.SetPosition(3.5, 4.25);
    EXPECT_EQ(l.State(), 0u);
    l.SetIntPosition(3, 5);
    EXPECT_EQ(l.State(), 0x180u);
    EXPECT_EQ(l.Position(), QPointF(3, 5));

    l.SetState(0);
    l.SetMaskOffset(0, 0);
    EXPECT_EQ(l.State(), 0u);
    l.SetMaskOffset(-1, 0);
    EXPECT_EQ(l.State(), 0x30u);
}

TEST(LayerBase, EmptyDataAndMasksAreNeverStored)
{
    RasterLayer l;
    l.SetState(0);
    l.SetMask(Layer::ChannelPtr(new DataChannel(QSize(0, 0), -1)));
    EXPECT_FALSE(l.Mask());
    EXPECT_EQ(l.State(), 0x30u);

    l.SetState(0);
    l.SetData(RasterLayer::PlaneHolder(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(0, 0))));
    EXPECT_FALSE(l.Data());
    EXPECT_EQ(l.State(), 0x180u);
    EXPECT_EQ(l.PixelData().Width(), 0); // the shared empty plane
}

TEST(LayerBase, EffectsInsertAndCount)
{
    RasterLayer l;
    EXPECT_EQ(l.InsertEffect(LayerEffect::ptr_t(new FakeEffect(0)), 5), 0); // out of range appends
    EXPECT_EQ(l.InsertEffect(LayerEffect::ptr_t(new FakeEffect(1)), -1), 1);
    EXPECT_EQ(l.InsertEffect(LayerEffect::ptr_t(new FakeEffect(2)), 0), 0);
    EXPECT_EQ(l.Effects()[0]->GetPlacement(), 2);
    EXPECT_EQ(l.CountEffects(3), 3);
    EXPECT_EQ(l.CountEffects(0), 1);
    EXPECT_EQ(l.CountEffects(1), 1);

    RasterLayer copy(l); // the copy shares every effect in a vector of its own
    copy.InsertEffect(LayerEffect::ptr_t(new FakeEffect(0)), -1);
    EXPECT_EQ(l.CountEffects(3), 3);
    EXPECT_EQ(copy.Effects()[0].get(), l.Effects()[0].get());
}

TEST(LayerBounds, WholeAndHints)
{
    RasterLayer l;
    l.SetData(Plane(200, 100, IntRect(10, 10, 50, 40)));
    EXPECT_EQ(l.CachedBounds(), IntRect(10, 10, 50, 40));
    EXPECT_EQ(l.State() & 0xC0u, 0u);

    // A hint strictly inside the bounds: bounds stay, only 0x80 clears.
    Paint(l, IntRect(20, 20, 30, 30));
    l.SetState(l.State() | 0x80);
    const IntRect inside(20, 20, 30, 30);
    l.UpdateBoundsFrom(l.Data()->GetChannel(13), &inside);
    EXPECT_EQ(l.Bounds(), IntRect(10, 10, 50, 40));
    EXPECT_EQ(l.State() & 0xC0u, 0u);

    // A disjoint hint adds what it finds.
    Paint(l, IntRect(100, 60, 110, 70));
    l.SetState(l.State() | 0x80);
    const IntRect far(90, 55, 120, 80);
    l.UpdateBoundsFrom(l.Data()->GetChannel(13), &far);
    EXPECT_EQ(l.Bounds(), IntRect(10, 10, 110, 70));

    // A disjoint hint over nothing changes nothing and leaves the bit.
    l.SetState(l.State() | 0x80);
    const IntRect empty(150, 0, 160, 5);
    l.UpdateBoundsFrom(l.Data()->GetChannel(13), &empty);
    EXPECT_EQ(l.Bounds(), IntRect(10, 10, 110, 70));
    EXPECT_TRUE(l.State() & 0x80u);

    // A hint touching an edge recomputes over the union: clearing the left
    // strip shrinks the bounds.
    RasterLayer::PlaneHolder& h = l.DataForWrite();
    h.Detach();
    const uint8_t zero = 0;
    Zorpa::DataStorage::fillRect(*h->GetChannelForWrite(13), IntRect(0, 0, 20, 100), &zero);
    l.SetState((l.State() & ~0x40u) | 0x80u);
    const IntRect edge(0, 0, 20, 100);
    l.UpdateBoundsFrom(l.Data()->GetChannel(13), &edge);
    EXPECT_EQ(l.Bounds(), IntRect(20, 10, 110, 70));

    // No data: empty, and with 0x40 already set nothing happens.
    l.SetData(RasterLayer::PlaneHolder());
    EXPECT_TRUE(l.CachedBounds().IsEmpty());
}

TEST(LayerRefit, Table)
{
    struct Case
    {
        IntRect content;
        int w, h, px, py;
        bool fit;
        QSize expSize;
        Point expLanding, expPos;
        bool changed;
    } cases[] = {
        // Already covering the document on the grid: nothing to do.
        {IntRect(0, 0, 100, 80), 100, 80, 0, 0, false, QSize(100, 80), {0, 0}, {0, 0}, false},
        // Content partly right of the document: extent grows to it.
        {IntRect(0, 0, 50, 50), 50, 50, 80, 10, false, QSize(130, 80), {80, 10}, {0, 0}, true},
        // Content at negative coordinates: position on the 64 grid.
        {IntRect(0, 0, 10, 10), 10, 10, -70, -5, false, QSize(228, 144), {58, 59}, {-128, -64}, true},
        // Fit to document: document size, landing at the content's place.
        {IntRect(2, 3, 12, 13), 40, 40, 5, 6, true, QSize(100, 80), {7, 9}, {0, 0}, true},
        // No content: the whole channel stands in for it.
        {IntRect(), 100, 80, 0, 0, false, QSize(100, 80), {0, 0}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        const RefitResult r = RefitChannel(c.content, c.w, c.h, c.px, c.py, c.fit, QSize(100, 80));
        EXPECT_EQ(r.size, c.expSize) << c.px << "," << c.py;
        EXPECT_EQ(r.landing, c.expLanding) << c.px << "," << c.py;
        EXPECT_EQ(r.position, c.expPos) << c.px << "," << c.py;
        EXPECT_EQ(r.changed, c.changed) << c.px << "," << c.py;
        // Invariants: covers the document, grid-aligned, content inside.
        if (!c.fit) {
            EXPECT_EQ(r.position.x % 64, 0);
            EXPECT_EQ(r.position.y % 64, 0);
            EXPECT_LE(r.position.x, 0);
            EXPECT_GE(r.position.x + r.size.width(), 100);
            EXPECT_GE(r.position.y + r.size.height(), 80);
        }
    }
    // Fit clips the bounds to the document.
    const RefitResult f = RefitChannel(IntRect(0, 0, 50, 50), 50, 50, 70, 60, true, QSize(100, 80));
    EXPECT_EQ(f.bounds, IntRect(70, 60, 100, 80));
}

TEST(LayerThumbnails, MasterScaledCopiesAndStamps)
{
    RasterLayer l;
    QImage big(512, 256, QImage::Format_ARGB32);
    big.fill(Qt::red);
    l.DrawThumbnail(big, false, "Thumbnail_1:2:3@4");
    ASSERT_EQ(l.Thumbnails(false).size(), 1u);
    EXPECT_EQ(l.Thumbnails(false)[0].width(), 256);
    EXPECT_EQ(l.ThumbnailStamp(false), "Thumbnail_1:2:3@4");

    QImage out;
    ASSERT_TRUE(l.GetThumbnail(out, false, 64));
    EXPECT_EQ(std::max(out.width(), out.height()), 64);
    EXPECT_EQ(out.text("Thumbnail"), "Thumbnail_1:2:3@4");
    EXPECT_EQ(l.Thumbnails(false).size(), 2u);
    ASSERT_TRUE(l.GetThumbnail(out, false, 64)); // cached: no new entry
    EXPECT_EQ(l.Thumbnails(false).size(), 2u);
    ASSERT_TRUE(l.GetThumbnail(out, false, -1));
    EXPECT_EQ(out.width(), 256);

    // The mask list needs a mask.
    l.DrawThumbnail(big, true, "s");
    EXPECT_TRUE(l.Thumbnails(true).empty());
    EXPECT_FALSE(l.GetThumbnail(out, true, -1));
    EXPECT_TRUE(out.isNull());
}

TEST(RasterLayer, ApplyMaskMultipliesAlphaOnAPrivatePlane)
{
    RasterLayer l;
    RasterLayer::PlaneHolder shared = Plane(64, 64, IntRect(0, 0, 64, 64));
    l.SetData(shared);
    Layer::ChannelPtr mask(new DataChannel(QSize(32, 64), -1));
    const uint8_t full = 255;
    Zorpa::DataStorage::fillRect(*mask, IntRect(0, 0, 32, 64), &full);
    l.SetMask(mask);
    l.SetMaskOffset(16, 0); // opaque mask over x 16..47, zero elsewhere (outside the mask)
    l.ApplyMask();
    ASSERT_NE(l.Data().get(), shared.get());
    uint8_t v[64];
    Zorpa::DataStorage::getData(*l.Data()->GetChannel(13), IntRect(0, 10, 64, 11), v, 64);
    EXPECT_EQ(v[20], 255);
    EXPECT_EQ(v[40], 255);
    Zorpa::DataStorage::getData(*shared->GetChannel(13), IntRect(0, 10, 64, 11), v, 64);
    EXPECT_EQ(v[0], 255); // the shared plane is untouched
    EXPECT_TRUE(l.Mask());
}
