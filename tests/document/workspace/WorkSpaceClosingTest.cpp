// Closing a workspace from a receiver of its own signals: deleting it from a
// slot of ThumbnailReady, while its thumbnail thread waits for that slot,
// ends (no dead-lock) whichever picture it happens at. A watchdog turns a
// hang into a failure.
#include "common/Watchdog.h"
#include "common/WaitFor.h"
#include "document/LayerGroup.h"
#include "document/LayerThumbnails.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "document/compose/ComposeTestUtil.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <chrono>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

using TestSupport::Watchdog;

DocumentData::ptr_t ThreeLayers()
{
    DocumentData::ptr_t doc = NewDocument(160, 96);
    std::mt19937 rng(11);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 160, 96, {255}), 0, 0));
    Root(doc).ChildrenForWrite().push_back(RasterOf(4, RandomRgba(rng, 40, 30, {255}), 5, 7));
    Root(doc).ChildrenForWrite().push_back(RasterOf(9, RandomRgba(rng, 64, 64, {255}), 90, 20));
    return doc;
}

TEST(WorkSpaceClosing, DeletingTheWorkspaceFromItsThumbnailSlotEnds)
{
    // The document and its three layers are queued on load: the workspace
    // goes at the first, a middle or the last picture.
    for (int at : {1, 2, 4}) {
        Watchdog dog(std::chrono::seconds(60), "deleting a workspace from its thumbnail slot hung");
        QPointer<WorkSpace> ws(new WorkSpace(int(QThread::NormalPriority), true));
        int pictures = 0;
        QObject::connect(ws.data(), &WorkSpace::ThumbnailReady, [&](int, int) {
            if (++pictures == at)
                delete ws.data();
        });
        ws->SetDocuments({{ThreeLayers(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        ASSERT_FALSE(ws->SceneGraph()->ThumbnailQueue().empty());
        ws->CompositeImage(2);
        EXPECT_TRUE(ZorpaTest::WaitFor([&] { return ws.isNull(); }, 20000)) << "closed at picture " << at;
        EXPECT_EQ(pictures, at);
        // The abandoned renderer goes once its thread has finished; nothing
        // else arrives.
        ZorpaTest::RunEventsFor(200);
        EXPECT_EQ(pictures, at);
        delete ws.data();
    }
}

TEST(WorkSpaceClosing, AWorkspaceClosedLaterStillWaitsForItsThread)
{
    // The ordinary path: closed outside any report, after its pictures.
    Watchdog dog(std::chrono::seconds(60), "closing a workspace hung");
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), true);
    int pictures = 0;
    QObject::connect(ws.get(), &WorkSpace::ThumbnailReady, [&](int, int) { ++pictures; });
    ws->SetDocuments({{ThreeLayers(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    ws->CompositeImage(2);
    EXPECT_TRUE(ZorpaTest::WaitFor([&] { return pictures == 4; }, 20000));
    ws.reset();
    EXPECT_EQ(pictures, 4);
}

} // namespace
