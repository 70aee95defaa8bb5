// Validation of layers against a document: pixel-data refit and conversion,
// the document profile given on a private plane, blend channels, mask refit,
// adjustment reset and smart-filter mask ids.
#include "document/Adjustment.h"
#include "document/DocumentData.h"
#include "document/DocumentPaths.h"
#include "document/LayerTransform.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"

#include "datastorage/CMMInterface.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::DataChannel;
using Zorpa::DataStorage::PixelPlane;

namespace {

// Reports an RGB colour space to match the RGB documents below. The tests compare profiles by
// pointer, so it needs no more content.
class FakeRgbProfile : public CMM::cProfile
{
public:
    uint32_t ColorSpace() const override { return CMM::kSpaceRgb; }
};

// Type -1 is the 8-bit sample type, the same one Plane uses. A plane built with the default mask
// therefore already has the format of a default document, and a test sees no conversion it did not
// ask for.
DocumentData::ptr_t Doc(int w, int h, int32_t format = DataStorage::kMaskRGB)
{
    DocumentData::ptr_t d(new DocumentData);
    d->SetColorFormat(format);
    d->SetChannelType(-1);
    d->SetSize(QSize(w, h));
    return d;
}

// The rectangle is in plane coordinates and is written to channel 13 alone. An empty rectangle, or
// a mask without channel 13, skips the fill.
RasterLayer::PlaneHolder Plane(int w, int h, const IntRect& opaque, uint32_t mask = DataStorage::kMaskRGB)
{
    RasterLayer::PlaneHolder p(new PixelPlane(mask, -1, QSize(w, h)));
    const uint8_t full = 255;
    if (!opaque.IsEmpty() && p->HasChannel(13))
        Zorpa::DataStorage::fillRect(*p->GetChannelForWrite(13), opaque, &full);
    return p;
}

// Reads one pixel through a 1 x 1 half-open rectangle. The coordinates are those of the plane, not
// of the document, and the plane must have an 8-bit channel 13, since v holds a single byte.
uint8_t AlphaAt(const PixelPlane& p, int x, int y)
{
    uint8_t v = 0;
    Zorpa::DataStorage::getData(*p.GetChannel(13), IntRect(x, y, x + 1, y + 1), &v, 1);
    return v;
}

} // namespace

// The plane starts at the origin and has the size of the document, so there is nothing to refit
// and the layer must keep the very same object.
TEST(LayerValidate, AlreadyFittingDataIsKept)
{
    DocumentData::ptr_t doc = Doc(128, 64);
    RasterLayer l;
    RasterLayer::PlaneHolder p = Plane(128, 64, IntRect(0, 0, 128, 64));
    l.SetData(p);
    l.Validate(*doc, 0);
    EXPECT_EQ(l.Data().get(), p.get());
    EXPECT_EQ(l.State() & 0x2120u, 0u);
    EXPECT_EQ(l.BlendChannels(), DataStorage::kAlphaMask); // no colour restriction: alpha bit added
    EXPECT_TRUE(l.IsEffectivelyVisible());
}

TEST(LayerValidate, ContentOutsideTheDocumentIsKept)
{
    DocumentData::ptr_t doc = Doc(100, 80);
    RasterLayer l;
    l.SetData(Plane(50, 50, IntRect(0, 0, 50, 50)));
    l.SetIntPosition(80, -10);
    l.Validate(*doc, 0);
    ASSERT_TRUE(l.Data());
    // Covers x -0..130 and y -64..80 on the grid; the content keeps its place.
    EXPECT_EQ(l.Position(), QPointF(0, -64));
    // The content covers (80, -10) to (130, 40) in the document. The width 130 reaches its right
    // edge, past the document's 100; the height is the 64 rows above the origin plus the
    // document's 80.
    EXPECT_EQ(l.Data()->Size(), QSize(130, 144));
    // Bounds are relative to the plane: the content's top at document y -10 lies 10 + 54 rows
    // below... the plane's start at -64, so it becomes row 54.
    EXPECT_EQ(l.Bounds(), IntRect(80, 54, 130, 104));
    EXPECT_EQ(AlphaAt(*l.Data(), 129, 54), 255);
    EXPECT_EQ(AlphaAt(*l.Data(), 79, 60), 0);
}

TEST(LayerValidate, FitToDocumentClipsTheContent)
{
    DocumentData::ptr_t doc = Doc(100, 80);
    RasterLayer l;
    l.SetData(Plane(50, 50, IntRect(0, 0, 50, 50)));
    l.SetIntPosition(80, -10);
    l.SetState(l.State() | kStateFitToDocument);
    l.Validate(*doc, 0);
    EXPECT_EQ(l.Position(), QPointF(0, 0));
    EXPECT_EQ(l.Data()->Size(), QSize(100, 80));
    // Of the 50 x 50 content, the 30 columns right of x 100 and the 10 rows above y 0 are cut,
    // which leaves 20 x 40.
    EXPECT_EQ(l.Bounds(), IntRect(80, 0, 100, 40));
    EXPECT_EQ(l.State() & 0x2000u, 0u);
}

// Both the channel set and the sample type differ from the document, so the layer needs a new
// plane. The test still holds the old one, which keeps the comparison of addresses meaningful.
TEST(LayerValidate, ConversionToTheDocumentFormat)
{
    DocumentData::ptr_t doc = Doc(64, 64);
    RasterLayer l;
    RasterLayer::PlaneHolder p(new PixelPlane(DataStorage::kMaskGray, -2, QSize(64, 64))); // 16-bit grey
    l.SetData(p);
    l.Validate(*doc, 0);
    ASSERT_TRUE(l.Data());
    EXPECT_NE(l.Data().get(), p.get());
    EXPECT_EQ(l.Data()->GetChannelMask(), DataStorage::kMaskRGB);
    EXPECT_EQ(l.Data()->GetCommonType(), -1);
}

TEST(LayerValidate, ProfileGoesToAPrivatePlane)
{
    DocumentData::ptr_t doc = Doc(64, 64);
    CMM::cProfile::ptr_t profile(new FakeRgbProfile);
    doc->SetProfile(profile);
    // This plane already matches the document in size and format, so the profile is the one reason
    // for the layer to get another plane.
    RasterLayer::PlaneHolder committed = Plane(64, 64, IntRect(0, 0, 64, 64));
    RasterLayer l;
    l.SetData(committed); // shared with the "committed" holder
    l.Validate(*doc, 0);
    ASSERT_TRUE(l.Data());
    EXPECT_EQ(l.Data()->Profile(), profile);
    EXPECT_FALSE(committed->Profile()); // the shared plane is never changed in place
    EXPECT_NE(l.Data().get(), committed.get());
}

TEST(LayerValidate, GeometryOnlySkipsCleanLayers)
{
    DocumentData::ptr_t doc = Doc(100, 80);
    RasterLayer l;
    l.SetData(Plane(10, 10, IntRect(0, 0, 10, 10)));
    // The plane is 10 x 10 in a 100 x 80 document and would be refitted by a full validation. With
    // these bits clear the geometry-only pass has to leave it alone.
    l.SetState(l.State() & ~0x120u); // neither mask nor content marked changed
    RasterLayer::PlaneHolder before = l.Data();
    l.Validate(*doc, kValidateGeometryOnly);
    EXPECT_EQ(l.Data().get(), before.get());
    // The skip covers the blend channels too: a full validation would have added the alpha bit.
    EXPECT_EQ(l.BlendChannels(), 0u);
}

// With fit, the mask covers (30, 20) to (130, 70) and is cut at the document's right edge, x 100.
// Without it, the offset (-200, -90) goes down to the tile corner (-256, -128), and the size 356 x
// 208 reaches from there to the document's far corner.
TEST(LayerValidate, MaskRefit)
{
    DocumentData::ptr_t doc = Doc(100, 80);
    struct Case
    {
        bool fit;
        int ox, oy;
        QSize size;
        QPointF offset;
    } cases[] = {
        {true, 30, 20, QSize(100, 80), QPointF(0, 0)},
        {false, -200, -90, QSize(356, 208), QPointF(-256, -128)}, // entirely at negative coordinates
    };
    for (const Case& c : cases) {
        RasterLayer l;
        Layer::ChannelPtr m(new DataChannel(QSize(100, 50), -1));
        const uint8_t full = 255;
        Zorpa::DataStorage::fillRect(*m, IntRect(0, 0, 100, 50), &full);
        l.SetMask(m);
        l.SetMaskOffset(c.ox, c.oy);
        if (c.fit)
            l.SetState(l.State() | kStateFitToDocument);
        l.Validate(*doc, 0);
        ASSERT_TRUE(l.Mask());
        EXPECT_EQ(l.Mask()->size(), c.size) << c.fit;
        EXPECT_EQ(l.MaskOffset(), c.offset) << c.fit;
        // Covers the document; bounds clipped with fit.
        const IntRect b = l.MaskBounds();
        if (c.fit) {
            EXPECT_EQ(b, IntRect(30, 20, 100, 70));
        } else {
            // Relative to the new offset the content starts at -200 + 256 = 56 and -90 + 128 = 38,
            // and keeps its full 100 x 50.
            EXPECT_EQ(b, IntRect(56, 38, 156, 88));
            EXPECT_GE(c.offset.x() + c.size.width(), 100);
            EXPECT_GE(c.offset.y() + c.size.height(), 80);
        }
        // Having a mask does not switch on its blend bit; the layer started without it.
        EXPECT_EQ(l.BlendChannels() & DataStorage::kLayerMaskBit, 0u);
    }
}

// Two rules meet here: colour bits must suit the document's model, and a mask bit stays set if the
// layer has that mask. So 0x401C with a mask keeps its colour and mask bits and gains 0x2000,
// giving 0x601C.
TEST(LayerValidate, BlendChannelsFollowTheDocument)
{
    struct Case
    {
        uint32_t before;
        bool mask;
        uint32_t after;
    } cases[] = {
        {0, false, 0x2000},       // no model and no colour bits: left unrestricted
        {0x20000, false, 0x2000}, // vector-mask bit cleared without a vector mask
        {0x4000, false, 0x2000},  // only extra bits: kept, mask bit cleared without a mask
        {0x4000, true, 0x6000},
        {0x0C, false, 0x200C},                                    // a subset of RGB is RGB: kept
        {DataStorage::kColorsCMYK, false, DataStorage::kMaskRGB}, // CMYK in an RGB document: replaced
        {0x401C, true, 0x601C},
    };
    DocumentData::ptr_t doc = Doc(64, 64);
    for (const Case& c : cases) {
        RasterLayer l;
        l.SetBlendChannels(c.before);
        if (c.mask) {
            Layer::ChannelPtr m(new DataChannel(QSize(64, 64), -1));
            l.SetMask(m);
        }
        l.Validate(*doc, 0);
        EXPECT_EQ(l.BlendChannels(), c.after) << std::hex << c.before;
    }
}

namespace {
// Stands for an adjustment type that a grey document refuses. The level starts at 7, and Clone
// carries it over, so a level of 0 can come only from ResetDefaults.
class ColourOnlyAdjustment : public Adjustment
{
public:
    Scriptable* Clone() const override { return new ColourOnlyAdjustment(*this); }
    AdjustmentKind AdjustmentType() const override { return AdjustmentKind::VibranceSaturation; }
    bool IsEqual(const Adjustment& o) const override
    {
        return o.AdjustmentType() == AdjustmentKind::VibranceSaturation;
    }
    void ResetDefaults() override { level = 0; }
    int level = 7;
};
} // namespace

TEST(LayerValidate, UnsupportedAdjustmentIsResetOnACopy)
{
    auto* adj = new ColourOnlyAdjustment;
    Adjustment::ptr_t shared(adj);
    AdjustLayer l;
    l.SetAdjustment(shared);

    // The temporary document lives until the end of the statement, so the reference stays valid
    // for the whole call.
    l.Validate(*Doc(8, 8, DataStorage::kMaskRGB), 0); // RGB: supported
    EXPECT_EQ(l.GetAdjustment().get(), adj);
    EXPECT_EQ(adj->level, 7);

    l.Validate(*Doc(8, 8, DataStorage::kMaskGray), 0); // grey: refused for this type
    ASSERT_NE(l.GetAdjustment().get(), adj);
    EXPECT_EQ(static_cast<ColourOnlyAdjustment*>(l.GetAdjustment().get())->level, 0);
    // The reset must not reach the object that the test, like an older document state, still
    // holds.
    EXPECT_EQ(adj->level, 7);
    EXPECT_EQ(l.LayerType(), 4);
}

// The low 24 bits of a filter mask's id hold the layer id, and the bits above them tell the masks
// of one layer apart: 0x1000005 and 0x2000005 both belong to layer 5. The third filter has no mask
// and still gets a serial.
TEST(LayerValidate, SmartFilterMasksFollowANewLayerId)
{
    DocumentData::ptr_t doc = Doc(64, 64);
    SmartObjectLayer l;
    l.SetId(5);
    Selection::ptr_t m1(new Selection);
    m1->SetId(0x1000005);
    Selection::ptr_t m2(new Selection);
    m2->SetId(0x2000005);
    SmartFilter f1, f2;
    f1.mask = m1;
    f2.mask = m2;
    l.filters = {f1, f2, SmartFilter()};
    l.Validate(*doc, 0);
    for (const SmartFilter& f : l.filters)
        EXPECT_GE(f.serial, 1);
    EXPECT_NE(l.filters[0].serial, l.filters[1].serial);
    EXPECT_EQ(l.filters[0].mask->Id(), 0x1000005); // unchanged: same layer id

    // The masks now carry 5 while the layer is 9, so this validation has to renumber them. Their
    // low bits become equal, which is why the two ids must still differ above them.
    l.SetId(9);
    l.Validate(*doc, 0);
    EXPECT_EQ(uint32_t(l.filters[0].mask->Id()) & 0xFFFFFFu, 9u);
    EXPECT_EQ(uint32_t(l.filters[1].mask->Id()) & 0xFFFFFFu, 9u);
    EXPECT_NE(l.filters[0].mask->Id(), l.filters[1].mask->Id());
    EXPECT_EQ(m1->Id(), 0x1000005); // the shared masks of the older state keep theirs
    EXPECT_EQ(m2->Id(), 0x2000005);
}

TEST(LayerValidate, SmartObjectCommitsItsRenderedPlaneWithTheProfileOnACopy)
{
    DocumentData::ptr_t doc = Doc(64, 64);
    CMM::cProfile::ptr_t profile(new FakeRgbProfile);
    doc->SetProfile(profile);
    SmartObjectLayer l;
    // One plane serves as content, as rendering and as the test's own reference. It fits the
    // document already, so the profile is what calls for a private plane.
    RasterLayer::PlaneHolder shared = Plane(64, 64, IntRect(4, 4, 20, 20));
    l.contentPlane = shared;
    l.renderedPlane = shared;
    l.placementPosition = QPointF(0, 0);
    l.Commit();
    l.MarkMoved();
    l.Validate(*doc, 0);
    // The content got the profile on a private plane; the rendering follows
    // it and is installed as the pixel data.
    EXPECT_FALSE(shared->Profile());
    ASSERT_TRUE(l.contentPlane);
    EXPECT_EQ(l.contentPlane->Profile(), profile);
    // Both members shared one plane before and must share one afterwards; two separate copies
    // would fail here.
    EXPECT_EQ(l.renderedPlane.get(), l.contentPlane.get());
    EXPECT_EQ(l.Data().get(), l.renderedPlane.get());
    // The opaque area is the same as before, so the private plane carries the pixels as well as
    // the profile.
    EXPECT_EQ(l.Bounds(), IntRect(4, 4, 20, 20));
}

TEST(LayerValidate, VectorMaskIsValidatedOnAPrivateCopy)
{
    DocumentData::ptr_t doc = Doc(64, 64);
    Layer::VectorMaskPtr shared(new DocPath);
    RasterLayer l;
    l.SetVectorMask(shared);
    // The value joins the vector-mask bit 0x20000 with colour bits 0x1C. Validation adds the alpha
    // bit 0x2000 and gives 0x2201C.
    l.SetBlendChannels(0x2001C);
    l.Validate(*doc, 0);
    ASSERT_TRUE(l.VectorMask());
    EXPECT_NE(l.VectorMask().get(), shared.get()); // another holder keeps its path
    EXPECT_EQ(l.BlendChannels(), 0x2201Cu);        // vector-mask bit kept: a vector mask exists

    RasterLayer alone;
    alone.SetVectorMask(Layer::VectorMaskPtr(new DocPath));
    // Keep this a raw pointer: a second holder would make the path shared, and validation would
    // then copy it.
    DocPath* own = alone.VectorMask().get();
    alone.Validate(*doc, 0);
    EXPECT_EQ(alone.VectorMask().get(), own); // sole holder: no copy
}

// A layer without pixel data gives width 0. With data, the origin is the layer position, fraction
// included, and the size is that of the plane.
TEST(LayerBase, PlacementCoversThePixelData)
{
    RasterLayer l;
    EXPECT_EQ(l.Placement(nullptr).width, 0);
    l.SetData(RasterLayer::PlaneHolder(new PixelPlane(DataStorage::kMaskRGB, -1, QSize(30, 20))));
    l.SetPosition(-4.5, 3);
    const XFormUtils::Transform t = l.Placement(nullptr);
    EXPECT_EQ(t.originX, -4.5);
    EXPECT_EQ(t.originY, 3);
    EXPECT_EQ(t.width, 30);
    EXPECT_EQ(t.height, 20);
}

TEST(LayerValidate, ThumbnailStamps)
{
    DocumentData::ptr_t doc = Doc(64, 64);
    RasterLayer l;
    l.SetId(7);
    QImage img(300, 100, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    l.DrawThumbnail(img, false, QString()); // not null: kept, with an empty stamp
    QImage small;
    ASSERT_TRUE(l.GetThumbnail(small, false, 32));
    // The cache now holds the drawn image and the smaller one made for the request, so the check
    // of the stamps below covers more than one size.
    ASSERT_EQ(l.Thumbnails(false).size(), 2u);

    l.Validate(*doc, 0);
    const QString stamp = l.ThumbnailStamp(false);
    // The prefix joins the document tag and the layer tag, both in hexadecimal, with the layer id
    // 7. The two-argument arg fills both places in one pass, so inserted text is not searched for
    // place markers.
    const QString prefix =
        QString("Thumbnail_%1:%2:7@").arg(QString::number(doc->Tag(), 16), QString::number(l.Tag(), 16));
    EXPECT_TRUE(stamp.startsWith(prefix)) << stamp.toStdString();
    for (const QImage& i : l.Thumbnails(false))
        EXPECT_EQ(i.text("Thumbnail"), stamp); // every cached size carries the same stamp

    l.Validate(*doc, 0); // a stamp is there: kept
    EXPECT_EQ(l.ThumbnailStamp(false), stamp);
    l.Validate(*doc, kValidateNewStamps);
    const QString renewed = l.ThumbnailStamp(false);
    EXPECT_NE(renewed, stamp);
    // A renewed stamp must have a higher serial, not just another one, so that the newer of two
    // stamps can be told.
    EXPECT_GT(DocumentData::ThumbnailSerial(renewed), DocumentData::ThumbnailSerial(stamp));
}
