// Guides kept in the document's metadata: the stored text, reading it back,
// and every change as an undo step that the bound window follows.
#include "FakeView.h"
#include "document/MetaData.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Exercises guide lines first as plain text, then as document data. GuidesToText and
// GuidesFromText are checked by table and against each other, with no workspace behind them. The
// later tests go through Bound, which ties a workspace to a FakeView, so a result can be read both
// from the stored metadata and from what the view was told. A change must be opened with Commit
// before StoreGuides; the last test shows that storing without it stops the process.
TEST(WorkSpaceGuides, StoredTextTable)
{
    struct Case
    {
        std::vector<GuideLine> guides;
        const char* text;
    };
    // Fields are x:y:angle and a semicolon ends each guide rather than separating them, so two
    // guides carry two semicolons and no guides give an empty text.
    const Case cases[] = {
        {{{100.5, 0, 0}, {300, 0, 90}}, "100.5:0:0;300:0:90;"},
        {{}, ""},
        {{{-12.25, 7, -45}}, "-12.25:7:-45;"},
        // More than six significant digits survive.
        {{{1234.5678, 0.1, 0}}, "1234.5678:0.1:0;"},
        {{{1e-7, 3e12, 0.5f}}, "1e-07:3e+12:0.5;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkSpace::GuidesToText(c.guides), QString::fromLatin1(c.text)) << c.text;
}

TEST(WorkSpaceGuides, ReadingTable)
{
    struct Case
    {
        const char* text;
        std::vector<GuideLine> expected;
    };
    // Angles outside -180 to 180 are brought back by whole turns: 270 - 360 = -90 and -200 + 360 =
    // 160. Both ends of the range are legal, so 180 and -180 stay as written. A malformed guide is
    // dropped alone and its neighbours survive.
    const Case cases[] = {
        {"100.5:0:0;300:0:90;", {{100.5, 0, 0}, {300, 0, 90}}},
        {"1:2:270;", {{1, 2, -90}}},
        {"1:2:-200;", {{1, 2, 160}}},
        {"1:2:180;3:4:-180;", {{1, 2, 180}, {3, 4, -180}}},
        {"1:2;5:6:0;", {{5, 6, 0}}},         // two numbers: skipped
        {"a:2:3;5:6:0;7:x:1;", {{5, 6, 0}}}, // not numbers: skipped
        {";;5::6:0;;", {{5, 6, 0}}},         // empty parts dropped
        {"1:2:3:4;", {}},                    // four numbers
        {"", {}},
        {"1:2:nan;3:inf:0;", {}},                          // not finite
        {"1:2:1e30;", {{1, 2, std::fmod(1e30f, 360.0f)}}}, // reduced at once
    };
    for (const Case& c : cases) {
        const auto got = WorkSpace::GuidesFromText(QString::fromLatin1(c.text));
        // Must stop here on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expected[i].x) << c.text;
            EXPECT_EQ(got[i].y, c.expected[i].y) << c.text;
            EXPECT_LE(got[i].angle, 180.0f);
            EXPECT_GE(got[i].angle, -180.0f);
            // The expected angle of the 1e30 row is only an fmod by 360 and may lie above 180; in
            // that case just the range checks above apply.
            if (std::fabs(c.expected[i].angle) <= 180.0f) {
                EXPECT_EQ(got[i].angle, c.expected[i].angle) << c.text;
            }
        }
    }
}

TEST(WorkSpaceGuides, RandomCoordinatesRoundTripExactly)
{
    // The fixed seed repeats the same guides on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-1e5, 1e5);
    std::uniform_real_distribution<float> ang(-180.0f, 180.0f);
    std::vector<GuideLine> guides;
    for (int i = 0; i < 200; ++i)
        guides.push_back({pos(rng), pos(rng), ang(rng)});
    const QString text = WorkSpace::GuidesToText(guides);
    // Independent reading: the C library's strtod on each field.
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    for (const GuideLine& g : guides) {
        char* end = nullptr;
        // Compared without tolerance: the text has to carry enough digits to give back the very
        // same double.
        EXPECT_EQ(std::strtod(p, &end), g.x);
        // Asserted, since p is moved to end + 1 next and would skip an unexpected character or run
        // past the terminator.
        ASSERT_EQ(*end, ':');
        p = end + 1;
        EXPECT_EQ(std::strtod(p, &end), g.y);
        ASSERT_EQ(*end, ':');
        p = end + 1;
        // The angle is a float, so the double that strtod returns is narrowed before the
        // comparison.
        EXPECT_EQ(float(std::strtod(p, &end)), g.angle);
        ASSERT_EQ(*end, ';');
        p = end + 1;
    }
    // After the last guide only the terminator may remain, which rules out trailing text.
    EXPECT_EQ(*p, '\0');
    const auto back = WorkSpace::GuidesFromText(text);
    ASSERT_EQ(back.size(), guides.size());
    for (size_t i = 0; i < guides.size(); ++i)
        EXPECT_TRUE(back[i] == guides[i]) << i;
}

struct Bound
{
    // The view outlives the workspace bound to it, which tells it when it
    // closes.
    WorkSpaceTest::FakeView view;
    // Declared after view on purpose: members are destroyed in reverse order, so swapping the two
    // would close the workspace when its view is already gone.
    WorkSpace ws{int(QThread::NormalPriority), false};
    Bound()
    {
        ws.BindView(&view);
        ws.SetDocuments({{NewDocument(64, 64), QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    }
    // Makes one complete undo step. Commit comes first because it opens the transaction
    // StoreGuides insists on; the view is compared only after the notification and ApplyPending.
    void Change(const char* name, const std::vector<GuideLine>& guides)
    {
        ws.Commit(QString::fromLatin1(name), QString(), 5);
        ws.StoreGuides(guides);
        ws.NotifyChanges(0x2000000);
        ws.ApplyPending();
    }
    std::vector<GuideLine> Stored() const
    {
        // Starts from an empty list, so a document without guides reads as empty.
        std::vector<GuideLine> g;
        ws.LoadGuides(g);
        return g;
    }
};

TEST(WorkSpaceGuides, EveryChangeIsAnUndoStepTheWindowFollows)
{
    Bound b;
    EXPECT_FALSE(b.ws.HasGuides());
    const std::vector<GuideLine> one{{10, 0, 0}}, two{{10, 0, 0}, {0, 20, 90}};
    b.Change("New Guidelines", one);
    b.Change("New Guidelines", two);
    EXPECT_TRUE(b.Stored() == two);
    EXPECT_TRUE(b.view.guides == two);
    ASSERT_TRUE(b.ws.Undo());
    EXPECT_TRUE(b.Stored() == one);
    EXPECT_TRUE(b.view.guides == one); // through 0x2000000
    ASSERT_TRUE(b.ws.Undo());
    EXPECT_TRUE(b.Stored().empty());
    EXPECT_TRUE(b.view.guides.empty());
    ASSERT_TRUE(b.ws.Redo());
    EXPECT_TRUE(b.view.guides == one);
    // A step that leaves the section alone does not reload the window.
    const int calls = b.view.guideCalls;
    b.ws.Commit(QStringLiteral("other"), QString(), 5);
    // Detaching gives the step a document of its own while the guides stay as they were.
    b.ws.DocumentForWrite().Detach();
    b.ws.ApplyPending();
    ASSERT_TRUE(b.ws.Undo());
    EXPECT_EQ(b.view.guideCalls, calls);
}

TEST(WorkSpaceGuides, ClearingRemovesTheKeyAndAnEmptySection)
{
    Bound b;
    b.Change("New Guidelines", {{1, 2, 0}});
    ASSERT_TRUE(b.ws.Document()->GetMetaSection("/ZORPA"));
    const int before = b.ws.UndoTree().Count();
    // No Commit around it: ClearGuides opens and names its own step, hence the count of before +
    // 1.
    b.ws.ClearGuides();
    EXPECT_EQ(b.ws.UndoTree().Count(), before + 1);
    EXPECT_EQ(b.ws.UndoTree().StepAt(b.ws.UndoTree().Position()).name, QStringLiteral("Clear Guidelines"));
    EXPECT_FALSE(b.ws.HasGuides());
    EXPECT_FALSE(b.ws.Document()->GetMetaSection("/ZORPA"));
    EXPECT_TRUE(b.view.guides.empty());
    // Nothing stored: no empty step.
    b.ws.ClearGuides();
    EXPECT_EQ(b.ws.UndoTree().Count(), before + 1);

    // Another value in the section keeps it.
    b.ws.Commit(QStringLiteral("x"), QString(), 5);
    b.ws.DocumentForWrite().Detach();
    // A second value next to the guides; clearing may then remove only the guides' key and has to
    // leave the section standing.
    auto& sec = b.ws.DocumentForWrite()->MakeMetaSection("/ZORPA");
    sec->SetValue("Other", 5);
    b.ws.StoreGuides({{3, 4, 0}});
    b.ws.ApplyPending();
    b.ws.ClearGuides();
    ASSERT_TRUE(b.ws.Document()->GetMetaSection("/ZORPA"));
    EXPECT_EQ(b.ws.Document()->GetMetaSection("/ZORPA")->GetValue("Other").toInt(), 5);
    EXPECT_FALSE(b.ws.HasGuides());
}

TEST(WorkSpaceGuides, LockIsTheWindowsAndNotAStep)
{
    Bound b;
    const int before = b.ws.UndoTree().Count();
    b.ws.SetGuidesLocked(true);
    EXPECT_TRUE(b.view.locked);
    EXPECT_EQ(b.ws.UndoTree().Count(), before);
}

using WorkSpaceGuidesDeathTest = ::testing::Test;

TEST_F(WorkSpaceGuidesDeathTest, StoringOutsideATransactionStopsTheProcess)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The threadsafe style runs the statement in a newly started process. Building Bound inside it
    // keeps the workspace in that process too.
    EXPECT_DEATH(
        {
            Bound b;
            b.ws.StoreGuides({{1, 1, 0}});
        },
        "Attempt change document outside transaction");
}

} // namespace
