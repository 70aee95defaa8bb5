// Document paths: holder sharing, rasterisation into the mask with
// antialiased edges, the mask size rule and normalisation.
#include "document/DocumentPaths.h"

#include "document/DocumentData.h"

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using Zorpa::DataStorage::DataChannel;
using Zorpa::DataStorage::VPath;

namespace {

void SetRect(DocPath& path, double w, double h, double x = 0, double y = 0)
{
    DocPath::DataPtr& d = path.DataForWrite();
    d.Detach();
    d->paths.Detach();
    VPath::ptr_t p(new VPath);
    p->MoveTo(x, y);
    p->LineTo(x + w, y);
    p->LineTo(x + w, y + h);
    p->LineTo(x, y + h);
    p->LineTo(x, y);
    d->paths->Paths().clear();
    d->paths->Paths().push_back(p);
}

std::vector<uint8_t> Row(const DataChannel& ch, int y, int x0, int x1)
{
    std::vector<uint8_t> v(size_t(x1 - x0));
    DataStorage::getData(ch, RectI(x0, y, x1, y + 1), v.data(), unsigned(v.size()));
    return v;
}

} // namespace

TEST(DocPath, NewPathHasEmptyNamedSetAndRasterisesNothing)
{
    DocPath path;
    EXPECT_EQ(path.objectName(), "DocPath");
    ASSERT_TRUE(path.Data()->paths);
    EXPECT_EQ(path.Data()->paths->Name(), "DocPath");
    EXPECT_TRUE(path.Data()->paths->Paths().empty());
    BlendPool cache;
    std::vector<RectI> update = {RectI(1, 2, 3, 4)};
    path.DataForWrite()->Rasterize(cache, &update);
    EXPECT_EQ(path.Data()->mask.width(), 0);
    ASSERT_EQ(update.size(), 1u); // untouched
    EXPECT_TRUE(path.MaskBounds().IsEmpty());
}

TEST(DocPath, RectangleAtHalfPixelRasterisesWithAntialiasedEdge)
{
    DocPath path;
    SetRect(path, 100, 50);
    path.DataForWrite()->posX = 10.5;
    path.DataForWrite()->posY = 20;
    BlendPool cache;
    std::vector<RectI> update;
    path.DataForWrite()->Rasterize(cache, &update);
    const DataChannel& mask = path.Data()->mask;
    EXPECT_EQ(mask.width(), 128);
    EXPECT_EQ(mask.height(), 64);
    EXPECT_FALSE(update.empty());
    // Mask origin is (10, 20): the rectangle covers x 0.5 .. 100.5.
    const std::vector<uint8_t> row = Row(mask, 25, 0, 102);
    EXPECT_NEAR(row[0], 128, 3);
    for (int x = 1; x < 100; ++x)
        ASSERT_EQ(row[size_t(x)], 255) << x;
    EXPECT_NEAR(row[100], 128, 3);
    EXPECT_EQ(row[101], 0);
    EXPECT_EQ(Row(mask, 50, 0, 1)[0], 0); // below the rectangle
    EXPECT_EQ(path.MaskBounds(), RectI(0, 0, 101, 50));
}

TEST(DocPath, MaskSizeKeptUnderOnePointSixTimesTheNeed)
{
    struct Case
    {
        const char* name;
        double w, h;
        int wantW, wantH;
    };
    // Start at 256 x 256 (needed 256 x 256); then shrink.
    const Case cases[] = {
        {"70 percent keeps", 250, 180, 256, 256}, // 45000 / 65536 -> kept (ratio 1.46)
        {"50 percent reallocates", 160, 160, 192, 192},
        {"grows in 64s", 300, 10, 320, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocPath path;
        BlendPool cache;
        SetRect(path, 256, 256);
        path.DataForWrite()->Rasterize(cache, nullptr);
        ASSERT_EQ(path.Data()->mask.width(), 256);
        SetRect(path, c.w, c.h);
        std::vector<RectI> update;
        path.DataForWrite()->Rasterize(cache, &update);
        EXPECT_EQ(path.Data()->mask.width(), c.wantW);
        EXPECT_EQ(path.Data()->mask.height(), c.wantH);
        // Nothing of the old, larger outline is left behind.
        EXPECT_EQ(path.MaskBounds(), RectI(0, 0, int(std::ceil(c.w)), int(std::ceil(c.h))));
    }
}

TEST(DocPath, CopiesShareHolderUntilMovedAndNormalizeShiftsPaths)
{
    DocPath::ptr_t a(new DocPath);
    SetRect(*a, 10, 10, 5, 7);
    a->SetId(3);
    a->SetName("Path 1");
    a->MaskBounds(); // the mask bounds are known and kept
    ScriptablePtr<DocPath> b(static_cast<DocPath*>(a->Clone()));
    EXPECT_EQ(b->Data().get(), a->Data().get());
    EXPECT_EQ(b->Id(), 3);
    b->MoveBy(2, 1);
    EXPECT_NE(b->Data().get(), a->Data().get());
    // Moving one copy touches nothing the other holds.
    EXPECT_FALSE(a->Data()->maskStale);
    EXPECT_TRUE(b->Data()->maskStale);
    ScriptablePtr<DocPath> c(static_cast<DocPath*>(a->Clone()));
    EXPECT_NE(c->DataForWrite().get(), a->Data().get());
    EXPECT_FALSE(a->Data()->maskStale);
    EXPECT_EQ(a->Data()->posX, 0);
    EXPECT_EQ(b->Data()->posX, 2);
    EXPECT_EQ(b->Data()->paths.get(), a->Data()->paths.get()); // geometry still shared

    BlendPool cache;
    DocPath::DataPtr& d = b->DataForWrite();
    d.Detach();
    d->Normalize(XFormUtils::Transform(), cache);
    EXPECT_EQ(d->posX, 5);
    EXPECT_EQ(d->posY, 7);
    const DataStorage::VRect nb = d->paths->Bounds(cache);
    EXPECT_EQ(nb.left, 0);
    EXPECT_EQ(nb.top, 0);
    // The other path's geometry did not move.
    EXPECT_EQ(a->Data()->paths->Bounds(cache).left, 5);

    const XFormUtils::Transform placement = a->Data()->Bounds(cache);
    EXPECT_EQ(placement.width, 10);
    EXPECT_EQ(placement.height, 10);
}

TEST(DocPath, ValidateStampsOnlyMissingOrForced)
{
    DocumentData doc;
    DocPath path;
    path.SetId(2);
    path.Validate(doc, true); // no thumbnails: nothing happens
    EXPECT_TRUE(path.Thumbnails().empty());
    path.DrawThumbnail(QImage(300, 100, QImage::Format_ARGB32), QString());
    ASSERT_EQ(path.Thumbnails().size(), 1u);
    EXPECT_EQ(path.Thumbnails()[0].width(), 256); // master limited to 256
    path.Validate(doc, false);
    const QString stamp = path.Thumbnails()[0].text("Thumbnail");
    EXPECT_TRUE(stamp.endsWith(QStringLiteral("@%1").arg(DocumentData::ThumbnailSerial(stamp))));
    EXPECT_TRUE(stamp.contains(QStringLiteral(":%1@").arg(2)));
    path.Validate(doc, false);
    EXPECT_EQ(path.Thumbnails()[0].text("Thumbnail"), stamp);
    QImage small;
    ASSERT_TRUE(path.GetThumbnail(small, 64));
    EXPECT_EQ(small.width(), 64);
    EXPECT_EQ(small.text("Thumbnail"), stamp);
    path.Validate(doc, true);
    EXPECT_NE(path.Thumbnails()[0].text("Thumbnail"), stamp);
}

TEST(DocPath, TransformFromComposesAngleOrCopiesParameters)
{
    DocPath::ptr_t src(new DocPath);
    SetRect(*src, 40, 20);
    src->DataForWrite()->angle = 10;
    BlendPool cache;
    // A pure move: the angle composes, the position follows the matrix.
    XFormUtils::Transform move = XFormUtils::Transform::FromRect(0, 0, 40, 20);
    move.angle = 5;
    move.matrix = ProjectiveMatrix::Translation(30, 12);
    DocPath::ptr_t dst(static_cast<DocPath*>(src->Clone()));
    dst->TransformFrom(*src, move, cache);
    EXPECT_NE(dst->Data().get(), src->Data().get());
    EXPECT_FLOAT_EQ(dst->Data()->angle, 15);
    EXPECT_DOUBLE_EQ(dst->Data()->posX, 30);
    EXPECT_DOUBLE_EQ(dst->Data()->posY, 12);
    EXPECT_FALSE(dst->MaskBounds().IsEmpty());
    EXPECT_FLOAT_EQ(src->Data()->angle, 10); // the source's holder is untouched

    // Direct: the record's parameters become the placement.
    XFormUtils::Transform direct = move;
    direct.scaleX = 2;
    direct.angle = 0;
    *cache.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, true) = 1;
    dst->TransformFrom(*src, direct, cache);
    EXPECT_DOUBLE_EQ(dst->Data()->scaleX, 2);
    EXPECT_FLOAT_EQ(dst->Data()->angle, 0);
    // A request buffer that says 0 composes again.
    *cache.GetBuffer<int32_t>(QStringLiteral("DirectXForm"), 1, false) = 0;

    // A scale recovered from the matrix by decomposition.
    XFormUtils::Transform scale = XFormUtils::Transform::FromRect(0, 0, 40, 20);
    scale.scaleX = 3;
    scale.matrix = ProjectiveMatrix::Scaling(3, 1);
    dst->TransformFrom(*src, scale, cache);
    EXPECT_NEAR(dst->Data()->scaleX, 3, 1e-9);
    EXPECT_NEAR(dst->Data()->scaleY, 1, 1e-9);

    // A record without size changes nothing.
    XFormUtils::Transform none = move;
    none.width = 0;
    const DocPath::sDataHolder* holder = dst->Data().get();
    dst->TransformFrom(*src, none, cache);
    EXPECT_EQ(dst->Data().get(), holder);
}

// The placement parameters turn the path about its centre and put the
// turned bounding box at the position: a 40 x 20 rectangle turned by a
// quarter covers 20 x 40 pixels from the position on.
TEST(DocPath, TurnedPathCoversItsBoxFromThePosition)
{
    DocPath::ptr_t path(new DocPath);
    SetRect(*path, 40, 20);
    DocPath::DataPtr& d = path->DataForWrite();
    d.Detach();
    d->angle = 90;
    d->posX = 10;
    d->posY = 5;
    BlendPool cache;
    d->Rasterize(cache, nullptr);
    EXPECT_EQ(path->MaskBounds(), RectI(0, 0, 20, 40)); // mask origin is (10, 5)
    const XFormUtils::Transform placed = path->Data()->Bounds(cache);
    const RectD box = MapRect(placed.matrix, RectD(0, 0, placed.width, placed.height));
    EXPECT_NEAR(box.x1, 10, 1e-9);
    EXPECT_NEAR(box.y1, 5, 1e-9);
    EXPECT_NEAR(box.x2, 30, 1e-9);
    EXPECT_NEAR(box.y2, 45, 1e-9);
}
