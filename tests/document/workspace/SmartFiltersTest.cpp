// Smart filters: the cache replays enabled filters over the source content
// (checked against a plain per-pixel model), keeps valid results, re-runs
// only what changed, and applying a filter records it on the smart object.
#include "core/Settings.h"
#include "core/SettingsXML.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpaceSmartFilters.h"
#include "document/compose/ComposeTestUtil.h"

#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

int g_runs = 0;

// Adds `amount` to the red channel of the workspace's active raster layer
// (8-bit, saturating), after the switch that attached it, and announces
// the end with the filter-finished bit.
class AddRed : public WorkSpaceFilter
{
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Add Red")
    Q_CLASSINFO("FilterDescription", "Brighter red")
public:
    QString TypeName() const override { return QStringLiteral("AddRed"); }
    bool SaveParams(SettingsGroupRW& p, bool) const override
    {
        p.setValue(QStringLiteral("Amount"), amount);
        return true;
    }
    bool LoadParams(const SettingsGroupRO& p, bool) override
    {
        amount = p.value(QStringLiteral("Amount"), 0).toInt();
        return true;
    }
    void OnAttached(WorkSpace* ws) override
    {
        if (hang)
            return;
        QPointer<WorkSpace> w(ws);
        const int a = amount;
        QTimer::singleShot(0, [w, a] {
            if (!w)
                return;
            ++g_runs;
            const uint32_t id = w->Active().ids.at(0);
            w->Commit(QStringLiteral("AddRed"), QString(), 5);
            auto& l = w->LayerForWrite(w->DocumentForWrite(), id, 0);
            auto* r = static_cast<RasterLayer*>(l.get());
            Apply(*r, a);
            w->ApplyPending();
            w->NotifyChanges(0x208000);
        });
    }
    static void Apply(RasterLayer& r, int a)
    {
        auto px = Read<uint8_t>(*r.Data(), 0x201c);
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = uint8_t(std::min(255, px[i] + a));
        r.SetData(
            RasterLayer::PlaneHolder(new PixelPlane(Make<uint8_t>(0x201c, r.Data()->Width(), r.Data()->Height(), px))));
    }
    int amount = 0;
    bool hang = false;
};

class Registered
{
public:
    Registered()
    {
        RegisterWorkSpaceFilter(QStringLiteral("AddRed"), [] { return new AddRed; });
        g_runs = 0;
    }
};

QByteArray Params(int amount)
{
    AddRed f;
    f.amount = amount;
    QByteArray bytes;
    SettingsXML xml(&bytes, false);
    {
        SettingsGroupRW root(&xml, QString());
        f.SaveParams(root, true);
    }
    xml.sync();
    return bytes;
}

SmartFilter Filter(int amount, bool disabled = false, int mode = 2, float opacity = 1.0f)
{
    SmartFilter f;
    f.serial = SmartObjectLayer::NextFilterSerial();
    f.disabled = disabled;
    f.filterId = QStringLiteral("AddRed");
    f.parameters = Params(amount);
    LayerCombiner::ptr_t c(new LayerCombiner);
    c->SetMode(mode);
    c->SetOpacity(opacity);
    f.blend = c;
    return f;
}

struct Doc
{
    DocumentData::ptr_t doc = NewDocument(40, 30);
    SmartObjectLayer* so = nullptr;
    std::vector<uint8_t> source;
    explicit Doc(std::vector<SmartFilter> filters)
    {
        std::mt19937 rng(3);
        SmartObjectLayer::ptr_t l(new SmartObjectLayer);
        l->SetId(5);
        l->SetName(QStringLiteral("so"));
        RasterLayer::PlaneHolder plane(new PixelPlane(RandomRgba(rng, 40, 30, {255})));
        l->contentPlane = plane;
        l->renderedPlane = plane;
        l->SetData(plane);
        l->filters = std::move(filters);
        source = Read<uint8_t>(*plane, 0x201c);
        Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
        so = l.get();
    }
    // Red of every pixel after adding `add` with weight w (the model).
    void ExpectRed(const SmartObjectLayer& layer, std::function<int(int)> model, const char* what) const
    {
        const auto got = Read<uint8_t>(*layer.Data(), 0x201c);
        ASSERT_EQ(got.size(), source.size()) << what;
        int worst = 0;
        for (size_t i = 0; i < got.size(); i += 4) {
            worst = std::max(worst, std::abs(int(got[i]) - model(source[i])));
            ASSERT_EQ(got[i + 1], source[i + 1]) << what;
        }
        EXPECT_LE(worst, 1) << what;
    }
};

TEST(SmartFilters, StandAloneRunMatchesThePlainModel)
{
    Registered reg;
    struct Case
    {
        std::vector<SmartFilter> filters;
        std::function<int(int)> model;
        const char* what;
    };
    const Case cases[] = {
        {{Filter(10), Filter(20)}, [](int s) { return std::min(255, s + 30); }, "two filters"},
        {{Filter(10, true), Filter(20)}, [](int s) { return std::min(255, s + 20); }, "first disabled"},
        {{Filter(10), Filter(20, true)}, [](int s) { return std::min(255, s + 10); }, "last disabled"},
        {{Filter(40, false, 2, 0.5f)},
         [](int s) { return int(std::lround(s + 0.5 * (std::min(255, s + 40) - s))); },
         "half opacity"},
        {{Filter(40), Filter(100, false, 2, 0.25f)},
         [](int s) {
             const int a = std::min(255, s + 40);
             return int(std::lround(a + 0.25 * (std::min(255, a + 100) - a)));
         },
         "quarter opacity over a full one"},
    };
    for (const Case& c : cases) {
        Doc d(c.filters);
        ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
        d.ExpectRed(*d.so, c.model, c.what);
    }
}

TEST(SmartFilters, CacheKeepsValidResultsAndRerunsOnlyWhatChanged)
{
    Registered reg;
    Doc d({Filter(10), Filter(20), Filter(30)});
    auto cache = WorkSpace::sSOFsCache::Create(nullptr, *d.doc, d.so, -1);
    ASSERT_TRUE(cache->Render(1));
    EXPECT_EQ(cache->Runs(), 2);
    d.ExpectRed(
        *d.so, [](int s) { return std::min(255, s + 30); }, "up to 1");
    ASSERT_TRUE(cache->Render(2));
    EXPECT_EQ(cache->Runs(), 3); // only the third ran
    d.ExpectRed(
        *d.so, [](int s) { return std::min(255, s + 60); }, "up to 2");
    ASSERT_TRUE(cache->Render(0));
    EXPECT_EQ(cache->Runs(), 3); // a kept result
    d.ExpectRed(
        *d.so, [](int s) { return std::min(255, s + 10); }, "up to 0");

    // Invalidating from 1 with blend-only flags: 0 stays valid, 1 blends
    // again, 2 runs again.
    cache->Invalidate(1, 2);
    EXPECT_EQ(cache->Entries()[0].flags, 0);
    EXPECT_EQ(cache->Entries()[1].flags, 2);
    EXPECT_EQ(cache->Entries()[2].flags, 3);
    d.so->filters[1].blend.Detach();
    d.so->filters[1].blend->SetOpacity(0.5f);
    ASSERT_TRUE(cache->Render(2));
    EXPECT_EQ(cache->Runs(), 4); // filter 1 re-blended from its kept output, 2 re-ran
    d.ExpectRed(
        *d.so,
        [](int s) {
            const int a = std::min(255, s + 10);
            const int b = int(std::lround(a + 0.5 * (std::min(255, a + 20) - a)));
            return std::min(255, b + 30);
        },
        "re-blended");
}

TEST(SmartFilters, SwitchedOffShowsTheSourceOnce)
{
    Registered reg;
    Doc d({Filter(10)});
    auto cache = WorkSpace::sSOFsCache::Create(nullptr, *d.doc, d.so, -1);
    ASSERT_TRUE(cache->Render(0));
    d.so->SetFiltersSwitchedOff(true);
    EXPECT_TRUE(cache->Render(-1));
    d.ExpectRed(
        *d.so, [](int s) { return s; }, "source");
    EXPECT_FALSE(cache->Render(-1));
    EXPECT_FALSE(cache->Render(0)); // switched off counts as -1
}

TEST(SmartFilters, MissingFiltersLeaveTheirEntryStaleAndTheStackGoesOn)
{
    Registered reg;
    SmartFilter unknown = Filter(10);
    unknown.filterId = QStringLiteral("NoSuchFilter");
    Doc d({unknown, Filter(20)});
    auto cache = WorkSpace::sSOFsCache::Create(nullptr, *d.doc, d.so, -1);
    ASSERT_TRUE(cache->Render(1));
    EXPECT_NE(cache->Entries()[0].flags, 0);
    d.ExpectRed(
        *d.so, [](int s) { return std::min(255, s + 20); }, "second only");

    // An unknown last filter: the stand-alone run reports that nothing was
    // applied, so that the layer shows its unfiltered content.
    Doc last({Filter(20), unknown});
    EXPECT_FALSE(WorkSpace::RunSmartFilters(*last.so, *last.doc));
    Doc none({});
    EXPECT_TRUE(WorkSpace::RunSmartFilters(*none.so, *none.doc));
}

TEST(SmartFilters, TheReplayWaitEndsOnCancel)
{
    RegisterWorkSpaceFilter(QStringLiteral("AddRed"), [] {
        auto* f = new AddRed;
        f->hang = true; // never finishes by itself
        return f;
    });
    Doc d({Filter(10)});
    auto cache = WorkSpace::sSOFsCache::Create(nullptr, *d.doc, d.so, -1);
    WorkSpace::sSOFsCache* raw = cache.get();
    QTimer::singleShot(20, [raw] { raw->Cancel(); });
    EXPECT_FALSE(cache->Render(0));
    EXPECT_NE(cache->Entries()[0].flags, 0);
    EXPECT_FALSE(cache->Nested()->Filter()); // taken off again
    // A filter taken off the nested workspace ends the wait too.
    QTimer::singleShot(20, [raw] { raw->Nested()->SetFilter(WorkSpaceFilter::ptr_t()); });
    EXPECT_FALSE(cache->Render(0));
    RegisterWorkSpaceFilter(QStringLiteral("AddRed"), [] { return new AddRed; });
}

std::unique_ptr<WorkSpace> Selected(const Doc& d, std::vector<uint32_t> positions)
{
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{d.doc, QStringLiteral("d")}}, -1, QStringLiteral("d"), false);
    ActiveLayers a;
    a.ids = {5};
    a.subKind = positions.empty() ? 0 : 2;
    a.subSelection = std::move(positions);
    ws->SetActiveLayers(a);
    return ws;
}

// Applies an AddRed of `amount` to the selected smart object as the user
// would: the filter is switched in, previews on the layer, and the step is
// applied.
void ApplyFilter(WorkSpace& ws, int amount)
{
    WorkSpaceFilter::ptr_t f(new AddRed);
    static_cast<AddRed*>(f.get())->amount = amount;
    static_cast<AddRed*>(f.get())->hang = true;
    ws.Commit(QStringLiteral("Add Red"), QString(), 5);
    ws.SetFilter(f);
    auto& l = ws.LayerForWrite(ws.DocumentForWrite(), 5, 0);
    AddRed::Apply(*static_cast<RasterLayer*>(l.get()), amount);
    ws.ApplyPending();
    ws.SetFilter(WorkSpaceFilter::ptr_t());
}

const SmartObjectLayer& SO(const WorkSpace& ws)
{
    return *static_cast<const SmartObjectLayer*>(ws.Document()->FindLayer(5).get());
}

TEST(SmartFilters, ApplyingAFilterRecordsASmartFilter)
{
    Registered reg;
    Doc d({});
    auto ws = Selected(d, {});
    ApplyFilter(*ws, 25);
    const SmartObjectLayer& so = SO(*ws);
    ASSERT_EQ(so.filters.size(), 1u);
    EXPECT_EQ(so.filters[0].filterId, QStringLiteral("AddRed"));
    EXPECT_EQ(so.filters[0].title, QStringLiteral("{FN}Add Red{FD}Brighter red"));
    EXPECT_FALSE(so.filters[0].disabled);
    ASSERT_TRUE(so.filters[0].blend);
    EXPECT_EQ(so.filters[0].blend->Mode(), 2);
    EXPECT_EQ(so.LayerType(), 8); // no longer previewed as raster
    AddRed probe;
    QByteArray bytes = so.filters[0].parameters;
    SettingsXML xml(&bytes, true);
    probe.LoadParams(SettingsGroupRO(&xml, QString()), true);
    EXPECT_EQ(probe.amount, 25);
    // The stored stack reproduces the layer.
    SmartObjectLayer copy(so);
    copy.SetData(copy.renderedPlane);
    ASSERT_TRUE(WorkSpace::RunSmartFilters(copy, *ws->Document()));
    EXPECT_EQ(Read<uint8_t>(*copy.Data(), 0x201c), Read<uint8_t>(*so.Data(), 0x201c));
}

TEST(SmartFilters, AFilterOfTheRawTypeIsNotRecorded)
{
    Registered reg;
    Doc d({});
    d.doc->MakeMetaSection("/TMP/FILTER_Raw")->SetValue("Type", QStringLiteral("AddRed"));
    auto ws = Selected(d, {});
    ApplyFilter(*ws, 25);
    EXPECT_TRUE(SO(*ws).filters.empty());
}

TEST(SmartFilters, ANewFilterGoesAfterTheLastSelectedOne)
{
    Registered reg;
    Doc d({Filter(1), Filter(2), Filter(3)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Selected(d, {0, 1});
    ApplyFilter(*ws, 7);
    const SmartObjectLayer& so = SO(*ws);
    ASSERT_EQ(so.filters.size(), 4u);
    EXPECT_EQ(so.filters[2].parameters, Params(7));
    EXPECT_EQ(so.filters[3].parameters, Params(3));
    EXPECT_EQ(ws->Active().subSelection, (std::vector<uint32_t>{2}));
    ASSERT_TRUE(ws->SmartFilterCache());
}

TEST(SmartFilters, FilterMaskIdsUseTheFirstFreeHighByte)
{
    SmartObjectLayer so;
    so.SetId(5);
    EXPECT_EQ(SmartObjectLayer::NextFilterMaskId(nullptr, so), 5 + (1 << 24));
    for (int n : {1, 2, 3}) {
        SmartFilter f;
        f.mask = Selection::ptr_t(new Selection);
        f.mask->SetId(5 + (n << 24));
        so.filters.push_back(f);
    }
    EXPECT_EQ(SmartObjectLayer::NextFilterMaskId(nullptr, so), 5 + (4 << 24));
    so.filters.erase(so.filters.begin() + 1);
    EXPECT_EQ(SmartObjectLayer::NextFilterMaskId(nullptr, so), 5 + (2 << 24));
}

} // namespace

namespace {

Selection::ptr_t MaskOf(int32_t id, int w, int h)
{
    Selection::ptr_t s(new Selection);
    s->SetId(id);
    DataStorage::DataChannel::ptr_t ch(new DataStorage::DataChannel(QSize(w, h), -1));
    s->SetChannel(ch);
    return s;
}

TEST(SmartFilters, ASelectedFiltersMaskIsLentAndTakenBack)
{
    Registered reg;
    const int32_t maskId = 5 + (1 << 24);
    SmartFilter masked = Filter(20);
    masked.mask = MaskOf(maskId, 8, 8);
    Doc d({Filter(10), masked});
    std::mt19937 rng(9);
    Root(d.doc).ChildrenForWrite().push_back(RasterOf(6, RandomRgba(rng, 4, 4, {255}), 0, 0));
    d.doc->AddSelection(DocumentData::SelectionPtr(MaskOf(3, 8, 8).get()), 0, 0);
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Selected(d, {});
    ActiveLayers a = ws->Active();
    a.activeSelection = 3;
    ws->SetActiveLayers(a);

    // Selecting the second smart filter: its mask is first in the list and
    // active; the layer shows the stack up to it.
    a.subKind = 2;
    a.subSelection = {1};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_TRUE(ws->SmartFilterCache());
    ASSERT_FALSE(ws->Document()->Selections().empty());
    EXPECT_EQ(ws->Document()->Selections().front()->Id(), maskId);
    EXPECT_EQ(ws->Active().activeSelection, maskId);
    EXPECT_TRUE(ws->SmartFilterCache()->Borrowed());
    EXPECT_EQ(ws->SmartFilterCache()->SavedActiveMask(), 3);

    // The first filter (no mask): the lent mask leaves, the active mask stays
    // as it was only when not kept.
    a.subSelection = {0};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    for (const auto& s : ws->Document()->Selections())
        EXPECT_LT(s->Id(), 0x1000000);
    d.ExpectRed(
        SO(*ws), [](int s) { return std::min(255, s + 10); }, "up to the first");

    // Another layer: the full stack comes back and so does the saved mask.
    a.subSelection = {1};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    EXPECT_EQ(ws->Active().activeSelection, maskId);
    a.ids = {6};
    a.subKind = 0;
    a.subSelection.clear();
    a.activeSelection = ws->Active().activeSelection;
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    EXPECT_FALSE(ws->SmartFilterCache());
    EXPECT_EQ(ws->Active().activeSelection, 3);
    for (const auto& s : ws->Document()->Selections())
        EXPECT_LT(s->Id(), 0x1000000);
    EXPECT_EQ(SO(*ws).Data().get(), d.so->Data().get());
}

TEST(SmartFilters, ReturningAMaskCleansASnapshot)
{
    Registered reg;
    const int32_t maskId = 5 + (1 << 24);
    SmartFilter masked = Filter(20);
    masked.mask = MaskOf(maskId, 8, 8);
    Doc d({masked});
    d.doc->AddSelection(DocumentData::SelectionPtr(MaskOf(3, 8, 8).get()), 0, 0);
    auto ws = Selected(d, {0});
    ActiveLayers a = ws->Active();
    a.activeSelection = 3;
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_TRUE(ws->SmartFilterCache());
    DocumentData copy(*ws->Document());
    ASSERT_EQ(copy.Selections().front()->Id(), maskId);
    ws->SmartFilterCache()->ReturnMask(copy);
    EXPECT_EQ(copy.Active().activeSelection, 3);
    ASSERT_EQ(copy.Selections().size(), 1u);
    EXPECT_EQ(copy.Selections().front()->Id(), 3);
}

} // namespace

namespace {

TEST(SmartFilters, TheCacheFollowsCopiesOfItsLayerAndKeepsWhatIsUnchanged)
{
    Registered reg;
    Doc d({Filter(10), Filter(20), Filter(30)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Selected(d, {2});
    ws->SyncSmartFilterCache(0, true, -1);
    WorkSpace::sSOFsCache* cache = ws->SmartFilterCache();
    ASSERT_TRUE(cache);
    ws->SyncSmartFilterCache(0, true, -1); // every entry valid now
    ActiveLayers a = ws->Active();
    a.subSelection = {0};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    a.subSelection = {2};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    const int runs = cache->Runs();

    // A step that copies the layer without touching its filters: the same
    // cache serves the copy and nothing runs again.
    auto edit = [&](std::function<void(SmartObjectLayer&)> change) {
        ws->Commit(QStringLiteral("edit"), QString(), 5);
        auto& l = ws->LayerForWrite(ws->DocumentForWrite(), 5, 0);
        change(*static_cast<SmartObjectLayer*>(l.get()));
        ws->ApplyPending();
        ws->SyncSmartFilterCache(0, true, -1);
    };
    edit([](SmartObjectLayer& so) { so.SetName(QStringLiteral("renamed")); });
    EXPECT_EQ(ws->SmartFilterCache(), cache);
    EXPECT_EQ(cache->Layer(), ws->Document()->FindLayer(5).get());
    EXPECT_EQ(cache->Runs(), runs);
    d.ExpectRed(
        SO(*ws), [](int s) { return std::min(255, s + 60); }, "unchanged");

    // New settings for the second filter: it and the third run again.
    edit([](SmartObjectLayer& so) { so.filters[1].parameters = Params(50); });
    EXPECT_EQ(ws->SmartFilterCache(), cache);
    EXPECT_EQ(cache->Runs(), runs + 2);
    d.ExpectRed(
        SO(*ws), [](int s) { return std::min(255, s + 90); }, "second changed");
}

} // namespace

#include "SmartFiltersTest.moc"
