// What a workspace is made of: typed look-ups for writing, the smart-object
// look-up, the copy suffix, the thumbnail thread only when asked for.
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

std::unique_ptr<WorkSpace> Loaded(bool thumbnails = false)
{
    DocumentData::ptr_t doc = NewDocument(16, 16);
    std::mt19937 rng(2);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 4, 4, {255}), 0, 0));
    SmartObjectLayer::ptr_t so(new SmartObjectLayer);
    so->SetId(2);
    Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(so.get()));
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), thumbnails);
    ws->SetDocuments({{doc, QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    return ws;
}

TEST(WorkSpaceObject, TypedLookUpsOfAnotherKindDetachNothing)
{
    auto ws = Loaded();
    ws->Commit(QStringLiteral("x"), QString(), 5);
    const DocumentData* before = ws->Document().get();
    struct Case
    {
        uint32_t id;
        bool shapes;
    };
    for (const Case& c : {Case{1, true}, Case{1, false}, Case{2, true}, Case{99, false}, Case{0, true}}) {
        auto& holder = c.shapes ? ws->ShapesLayerForWrite(ws->DocumentForWrite(), c.id, 0)
                                : ws->TextOnPathLayerForWrite(ws->DocumentForWrite(), c.id, 0);
        EXPECT_FALSE(holder) << c.id;
        EXPECT_EQ(ws->Document().get(), before) << c.id; // not detached
    }
    ws->RevertToUndoPosition();
}

TEST(WorkSpaceObject, SmartObjectLookUp)
{
    auto ws = Loaded();
    EXPECT_EQ(ws->FindSmartObjectLayer(2).get(), ws->Document()->FindLayer(2).get());
    EXPECT_FALSE(ws->FindSmartObjectLayer(1));
    EXPECT_FALSE(ws->FindSmartObjectLayer(7));
    WorkSpace empty(int(QThread::NormalPriority), false);
    EXPECT_FALSE(empty.FindSmartObjectLayer(2));
}

TEST(WorkSpaceObject, CopySuffixAndThumbnailThread)
{
    const WorkSpace::CopySuffix suffix;
    EXPECT_EQ(suffix.text, QStringLiteral(" copy"));
    EXPECT_EQ(suffix.length, 5);
    EXPECT_EQ(suffix.counter, 0);
    EXPECT_EQ(Loaded(false)->ThumbnailRenderer(), nullptr);
    EXPECT_NE(Loaded(true)->ThumbnailRenderer(), nullptr);
}

} // namespace
