// Closing a workspace from a receiver reached through its scene graph's
// report of a finished validation (the work thread waits for that report to
// return): deleted from the graph's Validated signal, or from a picture
// made at once for an empty selection while the workspace serves its
// thumbnail queue on that report. Either ends without a dead-lock, and
// nothing arrives afterwards. A watchdog turns a hang into a failure.
#include "common/Watchdog.h"
#include "common/WaitFor.h"
#include "datastorage/DataChannel.h"
#include "document/LayerGroup.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"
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

// Two layers and a selection whose mask is empty: its picture is made at
// once, without the thumbnail thread.
DocumentData::ptr_t WithEmptySelection()
{
    DocumentData::ptr_t doc = NewDocument(200, 130);
    std::mt19937 rng(23);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, 200, 130, {255}), 0, 0));
    Root(doc).ChildrenForWrite().push_back(RasterOf(2, RandomRgba(rng, 60, 40, {255, 90}), 30, 20));
    Selection::ptr_t s(new Selection);
    s->SetId(3);
    s->SetChannel(DataStorage::DataChannel::ptr_t(new DataStorage::DataChannel(QSize(200, 130), -1)));
    doc->AddSelection(DocumentData::SelectionPtr(s.get()), 0, 0);
    return doc;
}

TEST(WorkSpaceClosingInValidation, DeletingTheWorkspaceFromAValidationReportEnds)
{
    enum class From { Validated, InstantPicture };
    struct Case
    {
        const char* name;
        From from;
        bool thumbnails;
    };
    const Case cases[] = {
        {"a receiver of Validated, thumbnails off", From::Validated, false},
        {"a receiver of Validated, thumbnails on", From::Validated, true},
        {"the picture of an empty selection", From::InstantPicture, true},
    };
    for (const Case& c : cases) {
        Watchdog dog(std::chrono::seconds(60), "deleting a workspace from a validation report hung");
        QPointer<WorkSpace> ws(new WorkSpace(int(QThread::NormalPriority), c.thumbnails));
        // Asynchronous validation on the work thread, as under a window.
        ws->SceneGraph()->SetViewportAttached(true);
        int validated = 0, pictures = 0;
        bool onWorkThreadReport = false;
        QObject::connect(ws->SceneGraph(), &Zorpa::Document::Detail::cSceneGraph::Validated, [&](const DocumentData*) {
            ++validated;
            if (c.from == From::Validated)
                delete ws.data();
        });
        QObject::connect(ws.data(), &WorkSpace::ThumbnailReady, [&](int type, int id) {
            ++pictures;
            if (c.from == From::InstantPicture && type == 3 && id == 3) {
                // Served from the validation's report: the graph has just
                // become valid and the workspace's own receiver runs first.
                onWorkThreadReport = ws->SceneGraph()->State() == 4 && validated == 0;
                delete ws.data();
            }
        });
        ws->SetDocuments({{WithEmptySelection(), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        ASSERT_EQ(ws->SceneGraph()->State(), 3) << c.name << ": the validation is left to the work thread";
        EXPECT_TRUE(ZorpaTest::WaitFor([&] { return ws.isNull(); }, 20000)) << c.name;
        // A workspace closed inside the report tells no later receiver.
        const int wantValidated = c.from == From::Validated ? 1 : 0;
        EXPECT_EQ(validated, wantValidated) << c.name;
        if (c.from == From::InstantPicture) {
            EXPECT_TRUE(onWorkThreadReport) << c.name;
        }
        // The abandoned graph goes once its thread has left; nothing else
        // arrives.
        const int seen = pictures;
        ZorpaTest::RunEventsFor(200);
        EXPECT_EQ(validated, wantValidated) << c.name;
        EXPECT_EQ(pictures, seen) << c.name;
        delete ws.data();
    }
}

} // namespace
