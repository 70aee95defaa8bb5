// Tools and filters on workspaces: switching, one workspace at a time,
// creation by registered type name, command announcements, smart-object
// command flags.
#include "FakeView.h"
#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/LayerGroup.h"
#include "document/SmartObjectLayer.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Drives tools and filters through workspace switching, CreateFilter and change notifications,
// using test types that record what they were given. Filter types enter a registry shared by the
// whole process, so RegisteredFilter ties each registration to a scope. Fixture supplies two
// workspaces with views for moving a tool or filter between them, and WithSmartObject with
// LoadWithActive supplies the documents for the smart-object rules. Tests cast the returned
// pointers back to the test types to read the records.
class TestTool : public WorkSpaceTool
{
public:
    void WriteParams(SettingsGroupRW& params) const override { params.setValue(QStringLiteral("Size"), size); }
    // Subscribes to a single bit, which lets ToolsHearTheBitsTheySubscribeTo tell the tool's own
    // bit from those added for a view.
    int ChangeMask() const override { return 0x1; }
    // Keeps each delivery separately, so tests can check the number of calls as well as the bits.
    void OnWorkSpaceChanges(unsigned changes) override { seen.push_back(changes); }
    int size = 12;
    std::vector<unsigned> seen;
};

// Records what CreateFilter does to a filter: the property visible during Init and the parameters
// loaded. Q_OBJECT in a .cpp needs the .moc include at the end of the file, or the meta-object
// code is not linked in.
class TestFilter : public WorkSpaceFilter
{
    Q_OBJECT
public:
    QString TypeName() const override { return QStringLiteral("TestFilter"); }
    QString DisplayName() const override { return QStringLiteral("Test Filter"); }
    QString Init(WorkSpace*) override
    {
        // Copied here because CreateFilter takes the property away again once Init has returned.
        initSawRasterId = property("SO2RasterId");
        // An empty text means success; any other makes CreateFilter return nothing and hand the
        // text to its caller.
        return initError;
    }
    bool LoadParams(const SettingsGroupRO& params, bool replay) override
    {
        // -1 means the key was missing, whereas the member's initial -2 means that LoadParams
        // never ran.
        loaded = params.value(QStringLiteral("Amount"), -1).toInt();
        loadedReplay = replay;
        return true;
    }
    bool AcceptsSmartObjects() const override { return acceptsSO; }

    QString initError;
    QVariant initSawRasterId;
    int loaded = -2;
    bool loadedReplay = false;
    bool acceptsSO = true;
};

// Carries the class info that exempts it from smart-object handling. It needs its own Q_OBJECT,
// since class info belongs to the meta-object and that of TestFilter has none.
class PlainFilter : public TestFilter
{
    Q_OBJECT
    Q_CLASSINFO("NoSmartFilter", "1")
};

// A filter type registered for one case only: the registry belongs to the
// process, and cases run in any order and again under --gtest_repeat.
class RegisteredFilter
{
public:
    RegisteredFilter(const char* name, WorkSpaceFilterFactory factory) : name(QString::fromLatin1(name))
    {
        // this-> is required: the plain name is the const char* parameter, which hides the QString
        // member.
        RegisterWorkSpaceFilter(this->name, std::move(factory));
    }
    // A null factory removes the entry; afterwards CreateFilter treats the name as unknown.
    ~RegisteredFilter() { RegisterWorkSpaceFilter(name, nullptr); }
    // Not copyable, since the first copy destroyed would remove the registration while the other
    // still counts on it.
    RegisteredFilter(const RegisteredFilter&) = delete;
    RegisteredFilter& operator=(const RegisteredFilter&) = delete;

private:
    QString name;
};

// Two workspaces, each bound to its own view. No document is loaded, so these cases cover
// switching alone.
struct Fixture
{
    WorkSpaceTest::FakeView viewA, viewB; // outlive the workspaces bound to them
    WorkSpace a{int(QThread::NormalPriority), false};
    WorkSpace b{int(QThread::NormalPriority), false};
    Fixture()
    {
        a.BindView(&viewA);
        b.BindView(&viewB);
    }
};

TEST(WorkSpaceRouting, AToolServesOneWorkSpaceAtATime)
{
    Fixture f;
    WorkSpaceTool::ptr_t tool(new TestTool);
    f.a.SetTool(tool);
    EXPECT_EQ(tool->ViewPart().workspace.data(), &f.a);
    EXPECT_EQ(f.viewA.activeTool, &tool->ViewPart());
    EXPECT_TRUE(tool->ViewPart().CompanionReady());
    // Giving the tool to b is enough: it is taken from a, whose view loses its active tool,
    // without a call on a.
    f.b.SetTool(tool);
    EXPECT_FALSE(f.a.Tool());
    EXPECT_EQ(f.viewA.activeTool, nullptr);
    EXPECT_EQ(f.viewB.activeTool, &tool->ViewPart());
    EXPECT_EQ(tool->ViewPart().workspace.data(), &f.b);
    EXPECT_EQ(tool->Window(), &f.viewB);
    // The active one again: nothing changes.
    f.b.SetTool(tool);
    // Setting the active tool again must not release and drop it on the way.
    EXPECT_EQ(f.b.Tool().get(), tool.get());
    f.b.SetTool(WorkSpaceTool::ptr_t());
    EXPECT_EQ(f.viewB.activeTool, nullptr);
    EXPECT_FALSE(tool->ViewPart().workspace);
    // Only the local pointer is left, so neither workspace still holds a reference.
    EXPECT_EQ(tool.RefCount(), 1);
    // The flag must be down again on both sides, also on a, whose switch was caused by b.
    EXPECT_FALSE(f.a.Switching());
    EXPECT_FALSE(f.b.Switching());
}

TEST(WorkSpaceRouting, ActivatingAFilterElsewhereLeavesNoFilterAndNoTool)
{
    Fixture f;
    WorkSpaceFilter::ptr_t filter(new TestFilter);
    WorkSpaceTool::ptr_t tool(new TestTool);
    f.a.SetTool(tool);
    f.a.SetFilter(filter);
    EXPECT_FALSE(f.a.Tool()); // a filter switch drops the tool
    // A filter takes the view's default tool place, not the active tool place used by SetTool.
    EXPECT_EQ(f.viewA.defaultTool, &filter->ViewPart());
    EXPECT_TRUE(filter->ViewPart().CompanionActive());
    WorkSpaceTool::ptr_t toolB(new TestTool);
    f.b.SetTool(toolB);
    // The filter is still active in a. Moving it has to empty a completely: the tool that a
    // dropped earlier does not come back.
    f.b.SetFilter(filter);
    EXPECT_FALSE(f.a.Filter());
    EXPECT_FALSE(f.a.Tool());
    EXPECT_FALSE(f.b.Tool());
    EXPECT_EQ(f.b.Filter().get(), filter.get());
    EXPECT_EQ(f.viewA.defaultTool, nullptr);
    EXPECT_EQ(f.viewB.defaultTool, &filter->ViewPart());
    EXPECT_EQ(filter->ViewPart().workspace.data(), &f.b);
    EXPECT_EQ(f.b.FilterState(), 0);
}

TEST(WorkSpaceRouting, FilterStateFollowsChangesAfterAFilterSwitch)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{NewDocument(8, 8), QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    ws.SetFilter(WorkSpaceFilter::ptr_t(new TestFilter));
    EXPECT_EQ(ws.FilterState(), 0);
    // The state depends on the bits: 0x8000 raises it to 1, while 0x80000 with 0x20000 raises it
    // to 2 further down. Each new filter starts again from 0.
    ws.NotifyChanges(0x200000 | 0x8000);
    EXPECT_EQ(ws.FilterState(), 1);
    ws.SetFilter(WorkSpaceFilter::ptr_t(new TestFilter));
    EXPECT_EQ(ws.FilterState(), 0);
    ws.NotifyChanges(0x200000 | 0x80000 | 0x20000);
    EXPECT_EQ(ws.FilterState(), 2);
}

TEST(WorkSpaceRouting, SendCommandAnnouncesParametersDuringTheSignalOnly)
{
    TestTool tool;
    // Starts at -1 for a signal that never came; the slot writes -2 if it came without parameters.
    int seen = -1;
    QString tagSeen;
    QObject::connect(&tool, &WorkSpaceTool::WriteCommand, [&](const char* tag, WorkSpace*, SettingsGroupRO* params) {
        tagSeen = QString::fromLatin1(tag);
        // The value is copied out inside the slot, because the parameters exist only while the
        // signal is being delivered.
        seen = params ? params->value(QStringLiteral("Size"), -1).toInt() : -2;
    });
    tool.SendCommand("Brush", nullptr);
    EXPECT_EQ(seen, -1); // command output off
    tool.SetCommandOutput(true);
    // Changed after construction, so reading 31 and not the initial 12 proves that the parameters
    // are written at the time of sending.
    tool.size = 31;
    tool.SendCommand("Brush", nullptr);
    EXPECT_EQ(seen, 31);
    EXPECT_EQ(tagSeen, QStringLiteral("Brush"));
}

// Builds a document with the smart object first and raster layer 2 after it, so soId has to be
// something other than 2. A non-empty link makes the object a linked one.
DocumentData::ptr_t WithSmartObject(uint32_t soId, bool filters, const char* link = "")
{
    DocumentData::ptr_t doc = NewDocument(16, 16);
    SmartObjectLayer::ptr_t so(new SmartObjectLayer);
    so->SetId(soId);
    so->SetName(QStringLiteral("so"));
    so->linkPath = QString::fromLatin1(link);
    if (filters)
        so->filters.push_back(SmartFilter());
    // A second holder made from the raw pointer shares ownership only because the reference count
    // lives in the object itself.
    Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(so.get()));
    std::mt19937 rng(1);
    Root(doc).ChildrenForWrite().push_back(RasterOf(2, RandomRgba(rng, 4, 4, {255}), 0, 0));
    return doc;
}

// Active layers are set after the document is loaded. The ids are not checked here, and the flags
// table passes an empty list and an unknown id on purpose.
std::unique_ptr<WorkSpace> LoadWithActive(const DocumentData::ptr_t& doc, std::vector<uint32_t> ids)
{
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    ActiveLayers a;
    a.ids = std::move(ids);
    ws->SetActiveLayers(a);
    return ws;
}

TEST(WorkSpaceRouting, CreateFilterBuildsRegisteredFiltersOnly)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{NewDocument(8, 8), QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    // The registry is process-wide and other cases register "TestFilter":
    // start from a registry without it whatever ran before.
    RegisterWorkSpaceFilter(QStringLiteral("TestFilter"), nullptr);
    // A marker text: it must survive the three calls below, because an unknown name yields no
    // filter and no message.
    QString error = QStringLiteral("untouched");
    EXPECT_FALSE(CreateFilter(&ws, QString(), nullptr, 0, &error));
    EXPECT_FALSE(CreateFilter(&ws, QStringLiteral("TestFilter"), nullptr, 0, &error));
    EXPECT_FALSE(CreateFilter(&ws, QStringLiteral("QObject"), nullptr, 0, &error)); // a Qt type is no filter
    EXPECT_EQ(error, QStringLiteral("untouched"));

    // Lives to the end of the test, so the name stays known for the calls that follow.
    const RegisteredFilter testFilter("TestFilter", [] { return new TestFilter; });
    SettingsMap store;
    SettingsGroupRW root(&store, QString());
    // The parameters sit in a group named after the filter type, while CreateFilter is handed the
    // root and finds that group itself.
    SettingsGroupRW(root, QStringLiteral("TestFilter")).setValue(QStringLiteral("Amount"), 7);
    // Only the low byte decides on replay: 0x101 has 1 there and replays, 0x100 has 0 and does
    // not.
    WorkSpaceFilter::ptr_t f = CreateFilter(&ws, QStringLiteral("TestFilter"), &root, 0x101, &error);
    ASSERT_TRUE(f);
    // The caller's pointer is the sole owner, so CreateFilter keeps no reference behind.
    EXPECT_EQ(f.RefCount(), 1);
    EXPECT_TRUE(f->Replay()); // low byte 1
    EXPECT_EQ(static_cast<TestFilter*>(f.get())->loaded, 7);
    EXPECT_TRUE(static_cast<TestFilter*>(f.get())->loadedReplay);
    EXPECT_FALSE(CreateFilter(&ws, QStringLiteral("TestFilter"), nullptr, 0x100, &error)->Replay());

    {
        // Registered for this block only; once it ends, the same name is unknown again and leaves
        // the error empty.
        const RegisteredFilter failing("Failing", [] {
            auto* t = new TestFilter;
            t->initError = QStringLiteral("no memory");
            return t;
        });
        EXPECT_FALSE(CreateFilter(&ws, QStringLiteral("Failing"), nullptr, 0, &error));
        EXPECT_EQ(error, QStringLiteral("no memory"));
    }
    error.clear();
    EXPECT_FALSE(CreateFilter(&ws, QStringLiteral("Failing"), nullptr, 0, &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(WorkSpaceRouting, SmartObjectsAndFilters)
{
    const RegisteredFilter refusing("Refusing", [] {
        auto* t = new TestFilter;
        t->acceptsSO = false;
        return t;
    });
    // Refuses smart objects just like the type above, so that only the class info can explain why
    // it is created all the same.
    const RegisteredFilter plainType("Plain", [] {
        auto* t = new PlainFilter;
        t->acceptsSO = false;
        return t;
    });
    const RegisteredFilter testFilter("TestFilter", [] { return new TestFilter; });
    auto ws = LoadWithActive(WithSmartObject(5, false), {5});
    QString error;
    // Refused because the active layer 5 is a smart object; the filter's own answer decides,
    // before any use of it.
    EXPECT_FALSE(CreateFilter(ws.get(), QStringLiteral("Refusing"), nullptr, 0, &error));
    EXPECT_EQ(error, QStringLiteral("This filter does not work on the smart object."));
    // "NoSmartFilter": neither refused nor marked.
    error.clear();
    WorkSpaceFilter::ptr_t plain = CreateFilter(ws.get(), QStringLiteral("Plain"), nullptr, 0, &error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(static_cast<TestFilter*>(plain.get())->initSawRasterId.isValid());
    // An ordinary filter sees the layer id during Init, not afterwards.
    WorkSpaceFilter::ptr_t f = CreateFilter(ws.get(), QStringLiteral("TestFilter"), nullptr, 0, &error);
    ASSERT_TRUE(f);
    EXPECT_EQ(static_cast<TestFilter*>(f.get())->initSawRasterId.toInt(), 5);
    EXPECT_FALSE(f->property("SO2RasterId").isValid());
    // 8 is the type of the smart object. Creating a filter leaves the document alone; only
    // switching it in changes the layer.
    EXPECT_EQ(ws->Document()->FindLayer(5)->LayerType(), 8);
    // Switched in: the layer previews as raster and the filter knows it.
    ws->SetFilter(f);
    // Set afresh by SetFilter, and this time it stays while the filter is active.
    EXPECT_EQ(f->property("SO2RasterId").toInt(), 5);
    EXPECT_EQ(ws->Document()->FindLayer(5)->LayerType(), 1);
    ws->SetFilter(plain);
    EXPECT_FALSE(plain->property("SO2RasterId").isValid());
}

TEST(WorkSpaceRouting, SmartObjectFlagsTable)
{
    struct Case
    {
        const char* what;
        bool filters;
        std::vector<uint32_t> active;
        uint32_t lockOn; // layer id with a lock, 0 none
        int target;
        uint32_t expected;
    };
    // The rows differ by few bits. Smart filters add 0x4 and 0x20 and turn 0x280 into 0x240, that
    // is 0x80 into 0x40, and drop 0x100. A lock on the object takes away 0x2, 0x18 and 0x240,
    // leaving 0x4 | 0x20. Aiming at the mask takes away 0x2 and 0x4 but keeps the rest.
    const Case cases[] = {
        {"one unlocked smart object without filters", false, {5}, 0, 0, 0x2 | 0x18 | 0x100 | 0x280},
        {"with filters", true, {5}, 0, 0, 0x2 | 0x4 | 0x18 | 0x20 | 0x240},
        {"a raster layer", false, {2}, 0, 0, 0x2 | 0x100},
        {"several, one locked", false, {5, 2}, 2, 0, 0x100 | 0x280},
        {"several, none locked", false, {5, 2}, 0, 0, 0x2 | 0x100 | 0x280},
        {"mask target", true, {5}, 0, 1, 0x18 | 0x20 | 0x240},
        {"locked smart object", true, {5}, 5, 0, 0x4 | 0x20},
        {"nothing active", false, {}, 0, 0, 0},
        // An unknown id counts as locked; the tree still reports its smart object.
        {"unknown id only", false, {77}, 0, 0, 0x100},
    };
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = WithSmartObject(5, c.filters);
        // Locked before loading, while the document belongs to no workspace and needs no
        // transaction.
        if (c.lockOn)
            doc->FindLayerForWrite(c.lockOn)->SetLocks(kLockAll);
        auto ws = LoadWithActive(doc, c.active);
        // A copy: the target is changed for this call only and the workspace's own active layers
        // stay as loaded.
        ActiveLayers a = ws->Active();
        a.target = c.target;
        EXPECT_EQ(UserCommands::SO_Flags(ws.get(), a), c.expected) << c.what;
    }
    EXPECT_EQ(UserCommands::SO_Flags(nullptr, ActiveLayers()), 0u);
}

TEST(WorkSpaceRouting, CountFlaggedLayersTable)
{
    DocumentData::ptr_t doc = WithSmartObject(5, false);
    doc->FindLayerForWrite(2)->SetVisible(false);
    // The result is not the number of ids: hidden layer 2 alone gives 1, visible layer 5 alone
    // gives 2, and both together give 3. No ids or no document give 0.
    EXPECT_EQ(CountFlaggedLayers(doc.get(), {}), 0);
    EXPECT_EQ(CountFlaggedLayers(doc.get(), {5}), 2);
    EXPECT_EQ(CountFlaggedLayers(doc.get(), {2}), 1);
    EXPECT_EQ(CountFlaggedLayers(doc.get(), {2, 5}), 3);
    EXPECT_EQ(CountFlaggedLayers(nullptr, {2, 5}), 0);
}

TEST(WorkSpaceRouting, ToolsHearTheBitsTheySubscribeTo)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{NewDocument(8, 8), QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    WorkSpaceTool::ptr_t tool(new TestTool);
    auto* t = static_cast<TestTool*>(tool.get());
    ws.SetTool(tool);
    // Without a window only 0x8000 reaches the tool.
    ws.NotifyChanges(0x200000 | 0x1 | 0x10);
    EXPECT_TRUE(t->seen.empty());
    ws.NotifyChanges(0x200000 | 0x8000 | 0x1);
    ASSERT_EQ(t->seen.size(), 1u);
    EXPECT_EQ(t->seen[0], 0x8000u);
    // In a window: its own mask plus the view bits.
    WorkSpaceTest::FakeView view;
    WorkSpace bound(int(QThread::NormalPriority), false);
    bound.BindView(&view);
    bound.SetDocuments({{NewDocument(8, 8), QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    bound.SetTool(tool);
    EXPECT_FALSE(ws.Tool());
    // Forgets what the first workspace sent, so the count below covers the second one only.
    t->seen.clear();
    bound.NotifyChanges(0x200000 | 0x1 | 0x10);
    ASSERT_EQ(t->seen.size(), 1u);
    // 0x11 is the tool's own 0x1 plus the view bit 0x10; 0x200000 is in neither mask and is
    // filtered out.
    EXPECT_EQ(t->seen[0], 0x11u);
}

TEST(WorkSpaceRouting, ReEditingASmartFilterNamesTheStep)
{
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{NewDocument(8, 8), QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    // Reads the name at the current position of the undo tree, the step just made.
    auto lastName = [&] { return ws.UndoTree().StepAt(ws.UndoTree().Position()).name; };
    // Makes one named step; detaching the document gives it a change without editing any layer.
    auto step = [&](const char* n) {
        ws.Commit(QString::fromLatin1(n), QString(), 5);
        ws.DocumentForWrite().Detach();
        ws.ApplyPending();
    };
    step("Blur");
    EXPECT_EQ(lastName(), QStringLiteral("Blur"));
    WorkSpaceFilter::ptr_t f(new TestFilter);
    ws.SetFilter(f);
    step("Blur");
    EXPECT_EQ(lastName(), QStringLiteral("Blur")); // no "SOF_EditId"
    // The property on the active filter is what marks a re-edit. The step name then becomes the
    // text below, with the original name between the {TT1} marks and %1 left unfilled.
    f->setProperty("SOF_EditId", QStringLiteral("3"));
    step("Blur");
    EXPECT_EQ(lastName(), QStringLiteral("Edit Smart Filter ( %1 ){TT1}Blur{/TT1}"));
}

TEST(WorkSpaceRouting, RevertingAFilterEndsTheRasterPreview)
{
    const RegisteredFilter testFilter("TestFilter", [] { return new TestFilter; });
    auto ws = LoadWithActive(WithSmartObject(5, false, "/no/such/file.pso"), {5});
    EXPECT_TRUE(ws->HasLinkedSmartObjects());
    // Opened before the filter is switched in, so the raster preview belongs to a step that can be
    // reverted.
    ws->Commit(QStringLiteral("f"), QString(), 5);
    ws->SetFilter(CreateFilter(ws.get(), QStringLiteral("TestFilter"), nullptr, 0, nullptr));
    EXPECT_EQ(ws->Document()->FindLayer(5)->LayerType(), 1);
    // Going back restores the document from before the preview, and the layer type returns from 1
    // to 8.
    ws->RevertToUndoPosition();
    EXPECT_EQ(ws->Document()->FindLayer(5)->LayerType(), 8);
}

} // namespace

#include "WorkSpaceRoutingTest.moc"
