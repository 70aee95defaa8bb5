// Smart-object layers: kind answers, filter serials and mask ids, link
// status of linked files, commit of the rendered plane, validation of the
// filter masks and visitor dispatch.
#include "document/SmartObjectLayer.h"

#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "document/DocumentData.h"
#include "document/LayerTransform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Zorpa::Document;
using Zorpa::DataStorage::PixelPlane;

namespace {

Selection::ptr_t Mask(int32_t id)
{
    auto* s = new Selection;
    s->SetId(id);
    return Selection::ptr_t(s);
}

SmartFilter Filter(int32_t maskId, bool disabled = false)
{
    SmartFilter f;
    f.disabled = disabled;
    if (maskId)
        f.mask = Mask(maskId);
    return f;
}

} // namespace

TEST(SmartObjectLayer, NewLayerAndRasterMode)
{
    SmartObjectLayer l;
    EXPECT_EQ(l.LayerType(), 8);
    uint32_t flags = 0;
    l.ContentFlags(flags);
    EXPECT_EQ(flags, 0x4u);
    EXPECT_FALSE(l.HasActiveFilters());
    EXPECT_EQ(l.objectName(), "SmartObjectLayer");
    EXPECT_EQ(l.Flags(), 0x1u);
    l.SetTreatedAsRaster(true);
    EXPECT_EQ(l.LayerType(), 1);
    l.SetTreatedAsRaster(false);
    EXPECT_EQ(l.LayerType(), 8);
}

TEST(SmartObjectLayer, ActiveFilters)
{
    SmartObjectLayer l;
    l.filters = {Filter(0, true), Filter(0, true)};
    EXPECT_FALSE(l.HasActiveFilters());
    l.filters[1].disabled = false;
    EXPECT_TRUE(l.HasActiveFilters());
    l.SetFiltersSwitchedOff(true);
    EXPECT_FALSE(l.HasActiveFilters());
}

TEST(SmartObjectLayer, NextFilterMaskId)
{
    struct Case
    {
        uint32_t layerId;
        std::vector<int32_t> masks;
        int32_t expected;
    } cases[] = {
        {5, {}, 0x1000005},
        {5, {0x1000005, 0x3000005}, 0x2000005},
        {5, {0x1000005, 0x2000005}, 0x3000005},
        {5, {0x2000005}, 0x1000005},
        {5, {0x1000006, 0x2000007, 0x1000005}, 0x2000005}, // other layers' masks ignored
        {0x1234567, {0x1234567}, 0x2234567},               // only the low 24 bits of the layer id
    };
    for (const Case& c : cases) {
        SmartObjectLayer l;
        l.SetId(c.layerId);
        for (int32_t m : c.masks)
            l.filters.push_back(Filter(m));
        EXPECT_EQ(SmartObjectLayer::NextFilterMaskId(nullptr, l), c.expected) << c.layerId;
    }
}

TEST(SmartObjectLayer, FilterSerialsIncrease)
{
    const int32_t a = SmartObjectLayer::NextFilterSerial();
    const int32_t b = SmartObjectLayer::NextFilterSerial();
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
}

TEST(SmartObjectLayer, LinkStatus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("linked.bin");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    const QDateTime when(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(SmartObjectLayer::LinkStatus(QString(), 10, when), 0);
    EXPECT_EQ(SmartObjectLayer::LinkStatus(dir.filePath("missing"), 10, when), 1);
    EXPECT_EQ(SmartObjectLayer::LinkStatus(path, 10, when), 0);
    EXPECT_EQ(SmartObjectLayer::LinkStatus(path, 11, when), 2);
    // Touched without changing its size.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when.addSecs(60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(SmartObjectLayer::LinkStatus(path, 10, when), 2);
}

TEST(SmartObjectLayer, CommitInstallsTheRenderedPlane)
{
    SmartObjectLayer l;
    RasterLayer::PlaneHolder rendered(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(100, 60)));
    const uint8_t full = 255;
    Zorpa::DataStorage::fillRect(*rendered->GetChannelForWrite(13), IntRect(10, 20, 30, 40), &full);
    l.renderedPlane = rendered;
    l.placementPosition = QPointF(-3.5, 7);
    l.Commit();
    EXPECT_EQ(l.Data().get(), rendered.get());
    EXPECT_EQ(l.Position(), QPointF(-3.5, 7));
    EXPECT_EQ(l.Bounds(), IntRect(10, 20, 30, 40));
    EXPECT_EQ(l.State() & 0xC0u, 0u);
    EXPECT_EQ(l.Flags() & 0x1u, 0u);

    // Clean rendered bounds are not recomputed until marked stale.
    Zorpa::DataStorage::fillRect(*l.renderedPlane->GetChannelForWrite(13), IntRect(0, 0, 5, 5), &full);
    EXPECT_EQ(l.RenderedBounds(), IntRect(10, 20, 30, 40));
    l.SetRenderedBoundsStale(true);
    EXPECT_EQ(l.RenderedBounds(), IntRect(0, 0, 30, 40));
}

TEST(SmartObjectLayer, CopySharesPlanesAndFilters)
{
    SmartObjectLayer l;
    l.contentPlane = RasterLayer::PlaneHolder(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(4, 4)));
    l.filters = {Filter(0x1000001)};
    l.embeddedFile = "bytes";
    Layer::ptr_t a(static_cast<Layer*>(l.Clone()));
    auto* c = static_cast<SmartObjectLayer*>(a.get());
    EXPECT_EQ(c->contentPlane.get(), l.contentPlane.get());
    EXPECT_EQ(c->filters[0].mask.get(), l.filters[0].mask.get());
    EXPECT_EQ(c->embeddedFile, "bytes");
    EXPECT_NE(c->Tag(), l.Tag());
}

namespace {
class KindRecorder : public LayerVisitor
{
public:
    KindRecorder() : LayerVisitor(true, true) {}
    void VisitLayer(Layer* l) override { seen.push_back(l); }
    std::vector<Layer*> seen;
};

class SmartOnly : public LayerVisitor
{
public:
    SmartOnly() : LayerVisitor(true, true) {}
    void VisitSmartObjectLayer(SmartObjectLayer* l) override { smart.push_back(l); }
    void VisitRasterLayer(RasterLayer* l) override { raster.push_back(l); }
    std::vector<SmartObjectLayer*> smart;
    std::vector<RasterLayer*> raster;
};
} // namespace

TEST(SmartObjectLayer, VisitorDispatch)
{
    SmartObjectLayer so;
    RasterLayer r;
    KindRecorder k;
    so.Accept(k);
    r.Accept(k);
    EXPECT_EQ(k.seen, (std::vector<Layer*>{&so, &r}));
    SmartOnly s;
    so.Accept(s);
    r.Accept(s);
    EXPECT_EQ(s.smart, (std::vector<SmartObjectLayer*>{&so}));
    EXPECT_EQ(s.raster, (std::vector<RasterLayer*>{&r}));
}

TEST(SmartObjectLayer, Placement)
{
    SmartObjectLayer l;
    EXPECT_EQ(l.Placement(nullptr).width, 0); // no content: identity without size

    l.contentPlane = RasterLayer::PlaneHolder(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(40, 30)));
    l.placementPosition = QPointF(5, -7);
    l.scaleX = 2;
    XFormUtils::Transform t = l.Placement(nullptr);
    EXPECT_EQ(t.originX, 5);
    EXPECT_EQ(t.originY, -7);
    EXPECT_EQ(t.width, 40);
    EXPECT_EQ(t.height, 30);
    EXPECT_EQ(t.scaleX, 2);

    // Treated as raster: the pixel data's rectangle at the layer position.
    l.SetData(RasterLayer::PlaneHolder(new PixelPlane(Zorpa::DataStorage::kMaskRGB, -1, QSize(64, 32))));
    l.SetPosition(1.5, 2);
    l.SetTreatedAsRaster(true);
    t = l.Placement(nullptr);
    EXPECT_EQ(t.originX, 1.5);
    EXPECT_EQ(t.width, 64);
    EXPECT_EQ(t.height, 32);
    EXPECT_EQ(t.scaleX, 1);
}

TEST(SmartObjectLayer, TranslateMovesPlacementAndMasksOnCopies)
{
    SmartObjectLayer l;
    l.SetState(0);
    l.Translate(0, 0);
    EXPECT_EQ(l.State(), 0u);
    EXPECT_EQ(l.Position(), QPointF(0, 0));

    Selection::ptr_t shared = Mask(0x1000001);
    l.filters = {Filter(0)};
    l.filters[0].mask = shared;
    l.SetState(0);
    l.Translate(3, -2);
    EXPECT_EQ(l.placementPosition, QPointF(3, -2));
    EXPECT_EQ(l.Position(), QPointF(3, -2));
    EXPECT_EQ(l.State() & 0x100u, 0x100u);
    EXPECT_EQ(l.Flags() & 0x2u, 0u); // no editing link: filters not due
    ASSERT_NE(l.filters[0].mask.get(), shared.get());
    EXPECT_EQ(l.filters[0].mask->Offset(), QPointF(3, -2));
    EXPECT_EQ(shared->Offset(), QPointF(0, 0));

    l.cacheLink = SmartObjectLayer::CacheLinkPtr(new SmartFilterCacheLink);
    l.Translate(1, 1);
    EXPECT_EQ(l.Flags() & 0x2u, 0x2u);
    l.SetFiltersDue(false);
    l.cacheLink->closed = true; // a closed link counts as gone
    l.Translate(1, 1);
    EXPECT_FALSE(l.cacheLink);
    EXPECT_EQ(l.Flags() & 0x2u, 0u);
}
