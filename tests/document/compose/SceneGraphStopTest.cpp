// The scene graph after its work thread has been told to stop: a validation
// that would go to the thread is served on the calling thread instead, and
// waiting for a job never outlasts the thread; a job stopped before the
// thread took it is dropped. A watchdog turns a hang into a failure.
#include "ComposeTestUtil.h"

#include "common/Watchdog.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
namespace SG = Zorpa::Document::Detail;

namespace {

using TestSupport::Watchdog;

DocumentData::ptr_t MakeDocument(std::mt19937& rng)
{
    DocumentData::ptr_t doc = NewDocument(300, 200);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 300, 200, {255}), 0, 0));
    Root(doc).ChildrenForWrite().push_back(RasterOf(2, RandomRgba(rng, 120, 90, {0, 200}), 40, 30, 11));
    Root(doc).ChildrenForWrite().push_back(RasterOf(3, RandomRgba(rng, 100, 150, {128}), 170, 20, 2, 0.6f));
    return doc;
}

// An edit: layer 2 replaced at another place.
void Edit(std::mt19937& rng, DocumentData::ptr_t& doc)
{
    Root(doc).ChildrenForWrite()[1] =
        RasterOf(2, RandomRgba(rng, 100, 80, {0, 200}), int(rng() % 200), int(rng() % 120), 11);
}

std::vector<uint8_t> Fresh(const DocumentData::ptr_t& doc)
{
    cSceneGraph sg(int(QThread::NormalPriority), false);
    sg.Rebuild(doc);
    sg.Validate(SG::kValidateSync);
    return Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB);
}

TEST(SceneGraphStop, AValidationAfterTheStopIsServedHere)
{
    Watchdog dog(std::chrono::seconds(60), "a validation after the work thread's stop hung");
    // Both asynchronous modes, each after a stop that found the thread idle.
    for (int vmode : {int(SG::kValidateAsync), int(SG::kValidateAsyncZoom)}) {
        std::mt19937 rng(Seed() + 7 + uint32_t(vmode));
        DocumentData::ptr_t doc = MakeDocument(rng);
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewportAttached(true);
        sg.Rebuild(doc);
        sg.Validate(SG::kValidateSync);
        sg.StopThread();
        Edit(rng, doc);
        sg.Rebuild(doc);
        int validated = 0;
        QObject::connect(&sg, &cSceneGraph::Validated, [&](const DocumentData*) { ++validated; });
        sg.Validate(vmode);
        sg.WaitForJob();
        EXPECT_EQ(sg.State(), 4) << vmode;
        EXPECT_EQ(validated, 1) << vmode;
        EXPECT_TRUE(Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB) == Fresh(doc)) << vmode;
        // The deferred validation a rebuild posts finds nothing left.
        QCoreApplication::processEvents();
        EXPECT_EQ(validated, 1) << vmode;
    }
}

// Keeps the work thread from taking requests while `hold` is set: a job is
// then handed over but left waiting.
class HeldGraph : public cSceneGraph
{
public:
    using cSceneGraph::cSceneGraph;
    void SetActive(bool active) override
    {
        if (active && hold)
            return;
        cSceneGraph::SetActive(active);
    }
    bool hold = false;
};

TEST(SceneGraphStop, AJobStoppedBeforeTheThreadTookItNeverRuns)
{
    Watchdog dog(std::chrono::seconds(60), "a stopped request hung the thread");
    std::mt19937 rng(Seed() + 31);
    DocumentData::ptr_t doc = MakeDocument(rng);
    HeldGraph sg(int(QThread::NormalPriority), false);
    sg.SetViewportAttached(true);
    sg.Rebuild(doc);
    sg.Validate(SG::kValidateSync);
    Edit(rng, doc);
    sg.Rebuild(doc);
    // The job goes to the held thread; a synchronous validation stops it
    // and composites here.
    sg.hold = true;
    sg.Validate(SG::kValidateAsync);
    sg.Validate(SG::kValidateSync);
    ASSERT_EQ(sg.State(), 4);
    const int64_t area = sg.CompositedArea(0);
    // Woken for anything later (the next job is handed over after the wake),
    // the thread finds no job: the stopped one would composite its
    // rectangles from its old nodes and retire them from what later edits
    // left pending.
    sg.hold = false;
    sg.cSceneGraph::SetActive(true);
    sg.WaitWhileBusy(QEventLoop::ExcludeUserInputEvents);
    EXPECT_EQ(sg.CompositedArea(0), area) << "the stopped job ran";
    EXPECT_TRUE(Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB) == Fresh(doc));
}

TEST(SceneGraphStop, WaitingForAJobEndsWhenTheThreadStops)
{
    Watchdog dog(std::chrono::seconds(60), "waiting for a job after the work thread's stop hung");
    // The stop races the job handed over just before it: the thread either
    // finished the job (valid) or never took it (still dirty). Either way the
    // wait ends and a synchronous validation then gives the composite.
    std::mt19937 rng(Seed() + 19);
    DocumentData::ptr_t doc = MakeDocument(rng);
    for (int round = 0; round < 12; ++round) {
        cSceneGraph sg(int(QThread::NormalPriority), false);
        sg.SetViewportAttached(true);
        sg.Rebuild(doc);
        sg.Validate(SG::kValidateSync);
        Edit(rng, doc);
        sg.Rebuild(doc);
        sg.Validate(SG::kValidateAsync);
        sg.StopThread();
        sg.WaitForJob();
        EXPECT_TRUE(sg.State() == 3 || sg.State() == 4) << round;
        sg.Validate(SG::kValidateSync);
        EXPECT_EQ(sg.State(), 4) << round;
        EXPECT_TRUE(Read<uint8_t>(sg.PrimaryAnchorPlane(), DataStorage::kMaskRGB) == Fresh(doc)) << round;
    }
}

} // namespace
