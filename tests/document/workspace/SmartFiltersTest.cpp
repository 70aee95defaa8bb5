// Smart filters: the cache replays enabled filters over the source content
// (checked against a plain per-pixel model), keeps valid results, re-runs
// only what changed, and applying a filter records it on the smart object.
#include "core/Settings.h"
#include "core/SettingsXML.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/SmartObjectLayer.h"
#include "document/WorkSpaceSmartFilters.h"
#include "document/compose/ComposeTestUtil.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <thread>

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
        auto px = Read<uint8_t>(*r.Data(), DataStorage::kMaskRGB);
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = uint8_t(std::min(255, px[i] + a));
        r.SetData(RasterLayer::PlaneHolder(
            new PixelPlane(Make<uint8_t>(DataStorage::kMaskRGB, r.Data()->Width(), r.Data()->Height(), px))));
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
        source = Read<uint8_t>(*plane, DataStorage::kMaskRGB);
        Root(doc).ChildrenForWrite().push_back(Layer::ptr_t(l.get()));
        so = l.get();
    }
    // Red of every pixel after adding `add` with weight w (the model).
    void ExpectRed(const SmartObjectLayer& layer, std::function<int(int)> model, const char* what) const
    {
        const auto got = Read<uint8_t>(*layer.Data(), DataStorage::kMaskRGB);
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
    EXPECT_EQ(Read<uint8_t>(*copy.Data(), DataStorage::kMaskRGB), Read<uint8_t>(*so.Data(), DataStorage::kMaskRGB));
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

namespace {

// ---- re-editing, masks, undo ----------------------------------------------------------------

constexpr int32_t kMask1 = 5 + (1 << 24);

// An 8-bit mask of w x h at (x, y): 255 inside `on` (mask coordinates), 0
// elsewhere.
Selection::ptr_t FilledMask(int32_t id, int w, int h, const Selection::IntRect& on, int x = 0, int y = 0)
{
    Selection::ptr_t s(new Selection);
    s->SetId(id);
    DataStorage::DataChannel::ptr_t ch(new DataStorage::DataChannel(QSize(w, h), -1));
    if (!on.IsEmpty())
        DataStorage::fillRectMax(*ch, on);
    s->SetChannel(ch);
    s->SetIntOffset(x, y);
    return s;
}

// 0 or 255 of a mask at document pixel (x, y).
int MaskAt(const Selection& m, int x, int y)
{
    const int mx = x - int(std::floor(m.Offset().x())), my = y - int(std::floor(m.Offset().y()));
    if (!m.Channel() || mx < 0 || my < 0 || mx >= m.Channel()->width() || my >= m.Channel()->height())
        return 0;
    const PixelPlane p(*m.Channel(), 15);
    return Read<uint8_t>(p, 1u << 15)[size_t(my) * size_t(m.Channel()->width()) + size_t(mx)];
}

// Red after adding `add` with opacity `op` through mask value m (0..255).
int MaskedRed(int s, int add, double op, int m)
{
    const int out = std::min(255, s + add);
    return int(std::lround(s + op * (m / 255.0) * (out - s)));
}

struct DocHasher : Hasher
{
    void Plane(const PixelPlane* p)
    {
        if (!p) {
            Value(-1);
            return;
        }
        Value(p->Width());
        Value(p->Height());
        Value(p->GetChannelMask());
        for (uint8_t v : Read<uint8_t>(*p, p->GetChannelMask()))
            Value(v);
    }
    void Mask(const Selection* m)
    {
        if (!m) {
            Value(-1);
            return;
        }
        Value(m->Id());
        Text(m->Name());
        Value(m->Offset().x());
        Value(m->Offset().y());
        if (m->Channel()) {
            const PixelPlane p(*m->Channel(), 15);
            Plane(&p);
        }
    }
};

// Layers (pixels, geometry, smart filters with settings, masks and blend
// settings), the document's masks and metadata.
uint64_t HashOf(const DocumentData& doc)
{
    DocHasher h;
    h.Value(doc.Size().width());
    h.Value(doc.Size().height());
    for (const auto& l : doc.Root()->Children()) {
        h.Value(l->Id());
        h.Value(l->LayerType());
        h.Text(l->Name());
        h.Value(l->Position().x());
        h.Value(l->Position().y());
        if (const auto* r = dynamic_cast<const RasterLayer*>(l.get()))
            h.Plane(r->Data().get());
        if (const auto* so = dynamic_cast<const SmartObjectLayer*>(l.get())) {
            h.Value(so->Flags() & ~uint32_t(SmartObjectLayer::kRenderedBoundsStale));
            h.Value(so->placementPosition.x());
            h.Value(so->placementPosition.y());
            for (const SmartFilter& f : so->filters) {
                h.Value(f.serial);
                h.Value(f.disabled);
                h.Text(f.filterId);
                h.Text(f.title);
                h.Bytes(f.parameters.constData(), size_t(f.parameters.size()));
                h.Mask(f.mask.get());
                h.Value(f.blend ? f.blend->Mode() : -1);
                h.Value(f.blend ? f.blend->Opacity() : -1.0f);
            }
        }
    }
    for (const auto& m : doc.Selections())
        h.Mask(m.get());
    if (const auto& s = doc.GetMetaSection("/TMP/FILTER_Raw"))
        h.Text(s->GetValue("Type").toString());
    return h.h;
}

// A workspace on d's document with the smart object's filters at
// `positions` selected (stored with the document, so undo brings it back).
std::unique_ptr<WorkSpace> Opened(Doc& d, std::vector<uint32_t> positions, int32_t activeMask = 0)
{
    ActiveLayers a;
    a.ids = {5};
    a.subKind = 2;
    a.subSelection = std::move(positions);
    d.doc->SetActiveLayers(a);
    d.doc->ActiveForWrite().activeSelection = activeMask;
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    // No name: the history starts with the opened state alone.
    ws->SetDocuments({{d.doc, QString()}}, -1, QStringLiteral("d"), false);
    return ws;
}

// Re-edits smart filter `position` with a new amount, as the user would:
// the filter is switched in with the edit mark (the layer then shows the
// stack below it), previews on the layer and is applied.
void ReEdit(WorkSpace& ws, int amount)
{
    WorkSpaceFilter::ptr_t f(new AddRed);
    static_cast<AddRed*>(f.get())->amount = amount;
    static_cast<AddRed*>(f.get())->hang = true;
    f->setProperty("SOF_EditId", QStringLiteral("edit"));
    ws.Commit(QStringLiteral("Add Red"), QString(), 5);
    ws.SetFilter(f);
    auto& l = ws.LayerForWrite(ws.DocumentForWrite(), 5, 0);
    AddRed::Apply(*static_cast<RasterLayer*>(l.get()), amount);
    ws.ApplyPending();
    ws.SetFilter(WorkSpaceFilter::ptr_t());
}

TEST(SmartFilters, InvalidateMarksFromThePositionOnAndRerunsEverythingAfterAChange)
{
    Registered reg;
    struct Case
    {
        int first, flags;
        std::vector<int> want;
    };
    const Case cases[] = {
        {1, 2, {0, 2, 3}},  {0, 1, {3, 3, 3}}, {2, 2, {0, 0, 2}},
        {-1, 2, {2, 3, 3}}, {1, 0, {0, 0, 0}}, {3, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Doc d({Filter(10), Filter(20), Filter(30)});
        auto cache = WorkSpace::sSOFsCache::Create(nullptr, *d.doc, d.so, -1);
        ASSERT_TRUE(cache->Render(2));
        cache->Invalidate(c.first, c.flags);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(cache->Entries()[i].flags, c.want[i]) << c.first << "," << c.flags << " entry " << i;
            // Released results go with their flags.
            EXPECT_EQ(bool(cache->Entries()[i].output), !(c.want[i] & 1)) << c.first << "," << c.flags;
            EXPECT_EQ(bool(cache->Entries()[i].blended), !(c.want[i] & 2)) << c.first << "," << c.flags;
        }
    }
}

TEST(SmartFilters, ReEditingStoresSettingsAndTheActiveMask)
{
    Registered reg;
    // Three situations of the filter's mask against the document's active
    // mask: replaced by a new ordinary mask, given one when it had none, and
    // dropped when the document has no active mask.
    struct Case
    {
        bool hadMask;
        bool activeOrdinary; // an ordinary mask (id 3) is active when applying
        const char* what;
    };
    const Case cases[] = {
        {true, true, "replaced"},
        {false, true, "given"},
        {true, false, "dropped"},
    };
    for (const Case& c : cases) {
        SmartFilter second = Filter(20, false, 2, 0.5f);
        if (c.hadMask)
            second.mask = FilledMask(kMask1, 40, 30, {0, 0, 20, 30});
        Doc d({Filter(10), second});
        if (c.activeOrdinary)
            d.doc->AddSelection(DocumentData::SelectionPtr(FilledMask(3, 40, 30, {0, 0, 40, 10}).get()), 0, 0);
        ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
        auto ws = Opened(d, {1});
        ActiveLayers a = ws->Active();
        a.activeSelection = c.activeOrdinary ? 3 : 0;
        ws->SetActiveLayers(a);
        if (!c.activeOrdinary && c.hadMask) {
            // The lent mask is shown but not active: nothing to keep.
            ws->SyncSmartFilterCache(0, false, -1);
        } else {
            ws->SyncSmartFilterCache(0, false, -1);
        }
        int seen = 0;
        QObject::connect(ws.get(), &WorkSpace::WorkSpaceChanges, [&](int bits) { seen |= bits; });
        ReEdit(*ws, 40);
        const SmartObjectLayer& so = SO(*ws);
        ASSERT_EQ(so.filters.size(), 2u) << c.what;
        EXPECT_EQ(so.filters[1].parameters, Params(40)) << c.what;
        const Selection* m = so.filters[1].mask.get();
        if (c.activeOrdinary) {
            ASSERT_TRUE(m) << c.what;
            EXPECT_EQ(m->Id(), kMask1) << c.what; // the old id, or the first free one
            EXPECT_EQ(ws->Active().activeSelection, kMask1) << c.what;
            EXPECT_EQ(seen & 0x300, 0x300) << c.what;
            // The new mask is the ordinary one's copy: rows 0-9.
            EXPECT_EQ(MaskAt(*m, 30, 5), 255) << c.what;
            EXPECT_EQ(MaskAt(*m, 5, 20), 0) << c.what;
            // The lent entry of the document is the new mask, once.
            int lent = 0;
            for (const auto& s : ws->Document()->Selections())
                if (s->Id() >= 0x1000000) {
                    ++lent;
                    EXPECT_EQ(s.get(), m) << c.what;
                }
            EXPECT_EQ(lent, 1) << c.what;
            // The ordinary mask is still there and untouched.
            ASSERT_TRUE(ws->Document()->FindSelection(3, true)) << c.what;
        } else {
            EXPECT_FALSE(m) << c.what;
            for (const auto& s : ws->Document()->Selections())
                EXPECT_LT(s->Id(), 0x1000000) << c.what;
        }
        // The layer shows the stack with the new settings and mask.
        const auto got = Read<uint8_t>(*so.Data(), DataStorage::kMaskRGB);
        int worst = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const size_t i = (size_t(y) * 40 + size_t(x)) * 4;
                const int first = std::min(255, int(d.source[i]) + 10);
                const int mv = m ? MaskAt(*m, x, y) : 255;
                worst = std::max(worst, std::abs(int(got[i]) - MaskedRed(first, 40, 0.5, mv)));
            }
        EXPECT_LE(worst, 1) << c.what;
    }
}

// The composite of a fresh workspace on a copy of doc with the layers (not
// the smart filters) selected, so that it shows the layers as they are.
std::vector<uint8_t> FreshComposite(const DocumentData& doc)
{
    DocumentData::ptr_t copy(static_cast<DocumentData*>(doc.Clone()));
    copy->SetActiveLayers(ActiveLayers());
    WorkSpace fresh(int(QThread::NormalPriority), false);
    fresh.SetDocuments({{copy, QString()}}, -1, QStringLiteral("fresh"), false);
    return Read<uint8_t>(fresh.CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB);
}

TEST(SmartFilters, UndoAndRedoOverSmartFiltersRestoreEveryStateExactly)
{
    Registered reg;
    const uint32_t seed = Seed();
    std::mt19937 rng(seed);
    SmartFilter masked = Filter(15, false, 2, 0.75f);
    masked.mask = FilledMask(kMask1, 40, 30, {5, 5, 30, 25});
    Doc d({Filter(10), masked, Filter(5)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    d.doc->AddSelection(DocumentData::SelectionPtr(FilledMask(3, 40, 30, {0, 0, 40, 12}).get()), 0, 0);
    auto ws = Opened(d, {}, 3);
    std::vector<uint64_t> states{HashOf(*ws->Document())};
    // Selecting the masked filter lends its mask in place of the active
    // ordinary one (id 3).
    {
        ActiveLayers a = ws->Active();
        a.subSelection = {1};
        ws->SetActiveLayers(a);
        ws->SyncSmartFilterCache(0, true, -1);
        ASSERT_TRUE(ws->SmartFilterCache()->Borrowed());
    }

    auto edit = [&](const char* name, std::function<void(SmartObjectLayer&)> change) {
        ws->Commit(QString::fromLatin1(name), QString(), 5);
        auto& l = ws->LayerForWrite(ws->DocumentForWrite(), 5, 0);
        change(*static_cast<SmartObjectLayer*>(l.get()));
        ws->ApplyPending();
        ws->SyncSmartFilterCache(0, ws->Active().activeSelection > 0xFFFFFF, -1);
    };
    std::uniform_int_distribution<int> pick(0, 5), amount(1, 60), position(0, 2);
    for (int step = 0; step < 8; ++step) {
        switch (pick(rng)) {
        case 0: ReEdit(*ws, amount(rng)); break;
        case 1:
            edit("opacity", [&](SmartObjectLayer& so) {
                const size_t i = size_t(position(rng)) % so.filters.size();
                so.filters[i].blend.Detach();
                so.filters[i].blend->SetOpacity(float(amount(rng)) / 60.0f);
            });
            break;
        case 2:
            edit("switch", [&](SmartObjectLayer& so) {
                const size_t i = size_t(position(rng)) % so.filters.size();
                so.filters[i].disabled = !so.filters[i].disabled;
            });
            break;
        case 3: edit("settings", [&](SmartObjectLayer& so) { so.filters[0].parameters = Params(amount(rng)); }); break;
        case 4: ApplyFilter(*ws, amount(rng)); break;
        default: {
            // Another filter selected (not an undo step).
            ActiveLayers a = ws->Active();
            a.subSelection = {uint32_t(position(rng)) % uint32_t(SO(*ws).filters.size())};
            ws->SetActiveLayers(a);
            ws->SyncSmartFilterCache(0, true, -1);
            // The recorded state keeps the selection it was recorded with:
            // going back to it shows the stack as it was then.
            continue;
        }
        }
        ASSERT_EQ(ws->UndoTree().Position(), int(states.size())) << "seed " << seed << " step " << step;
        states.push_back(HashOf(*ws->Document()));
    }
    const int top = ws->UndoTree().Position();
    ASSERT_EQ(top + 1, int(states.size()));
    int borrowedLeaves = 0;
    for (int p = top - 1; p >= 0; --p) {
        const bool borrowed = ws->SmartFilterCache() && ws->SmartFilterCache()->Borrowed();
        const int32_t saved = borrowed ? ws->SmartFilterCache()->SavedActiveMask() : 0;
        ASSERT_TRUE(ws->Undo());
        EXPECT_EQ(HashOf(*ws->Document()), states[size_t(p)]) << "seed " << seed << " undo to " << p;
        // The composite follows: incremental equals fresh.
        EXPECT_TRUE(Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB) ==
                    FreshComposite(*ws->Document()))
            << "seed " << seed << " undo to " << p;
        // A borrowed filter mask leaves the state it was lent to.
        if (borrowed) {
            ++borrowedLeaves;
            for (const auto& m : ws->UndoTree().StepAt(p + 1).document->Selections())
                EXPECT_LT(m->Id(), 0x1000000) << "seed " << seed << " left " << p + 1;
            EXPECT_EQ(ws->UndoTree().StepAt(p + 1).document->Active().activeSelection, saved);
        }
    }
    EXPECT_GT(borrowedLeaves, 0) << "seed " << seed;
    for (int p = 1; p <= top; ++p) {
        ASSERT_TRUE(ws->Redo());
        EXPECT_EQ(HashOf(*ws->Document()), states[size_t(p)]) << "seed " << seed << " redo to " << p;
        EXPECT_TRUE(Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB) ==
                    FreshComposite(*ws->Document()))
            << "seed " << seed << " redo to " << p;
    }
}

// Index of the undo step whose document has `tag` (-1 none).
int StepWithTag(WorkSpace& ws, int32_t tag)
{
    for (int i = 0; i < ws.UndoTree().Count(); ++i)
        if (ws.UndoTree().StepAt(i).document && ws.UndoTree().StepAt(i).document->Tag() == tag)
            return i;
    return -1;
}

TEST(SmartFilters, ACacheMadeAfterTheSelectedUndoStepIsDropped)
{
    Registered reg;
    Doc d({Filter(10), Filter(20)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Opened(d, {1});
    std::vector<WorkSpace::sSOFsCache::ptr_t> seen{WorkSpace::sSOFsCache::ptr_t(ws->SmartFilterCache())};
    auto edit = [&](std::function<void(SmartObjectLayer&)> change) {
        ws->Commit(QStringLiteral("edit"), QString(), 5);
        auto& l = ws->LayerForWrite(ws->DocumentForWrite(), 5, 0);
        change(*static_cast<SmartObjectLayer*>(l.get()));
        ws->ApplyPending();
        ws->SyncSmartFilterCache(0, false, -1);
        seen.emplace_back(ws->SmartFilterCache());
    };
    // Steps that keep the cache (same leading filters) and steps that need a
    // new one (the first filter replaced).
    edit([](SmartObjectLayer& so) { so.filters[1].parameters = Params(25); });
    edit([](SmartObjectLayer& so) { so.filters[0] = Filter(12); });
    edit([](SmartObjectLayer& so) { so.filters[1].parameters = Params(30); });
    edit([](SmartObjectLayer& so) { so.filters[0] = Filter(14); });
    ApplyFilter(*ws, 3);
    seen.emplace_back(ws->SmartFilterCache());
    const int top = ws->UndoTree().Position();
    ASSERT_EQ(top, 5);

    // At every position: the cache in use was made at or before it, and
    // every cache made after it is stale.
    auto check = [&](int p) {
        WorkSpace::sSOFsCache* current = ws->SmartFilterCache();
        ASSERT_TRUE(current) << p;
        EXPECT_FALSE(current->Stale()) << p;
        const int made = StepWithTag(*ws, current->ownerDocumentTag);
        EXPECT_GE(made, 0) << p;
        EXPECT_LE(made, p) << p;
        if (std::find_if(seen.begin(), seen.end(), [&](const auto& c) { return c.get() == current; }) == seen.end())
            seen.emplace_back(current);
        for (const auto& c : seen)
            if (StepWithTag(*ws, c->ownerDocumentTag) > p) {
                EXPECT_TRUE(c->Stale()) << "position " << p;
            }
        // The layer links to the cache in use.
        EXPECT_EQ(SO(*ws).cacheLink.get(), static_cast<SmartFilterCacheLink*>(current)) << p;
    };
    for (int p = top - 1; p >= 0; --p) {
        ASSERT_TRUE(ws->Undo());
        check(p);
    }
    for (int p = 1; p <= top; ++p) {
        ASSERT_TRUE(ws->Redo());
        check(p);
    }
    // Undoing past the step that made a cache drops exactly that one: the
    // cache of the top state was made there, so one undo drops it.
    WorkSpace::sSOFsCache::ptr_t last(ws->SmartFilterCache());
    const int made = StepWithTag(*ws, last->ownerDocumentTag);
    while (ws->UndoTree().Position() >= made)
        ASSERT_TRUE(ws->Undo());
    EXPECT_TRUE(last->Stale());
}

TEST(SmartFilters, TheLayerKeepsItsCacheWhileItsFiltersAreNotSelected)
{
    Registered reg;
    Doc d({Filter(10), Filter(20)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Opened(d, {0});
    WorkSpace::sSOFsCache::ptr_t cache(ws->SmartFilterCache());
    ASSERT_TRUE(cache);
    const int runs = cache->Runs();
    d.ExpectRed(
        SO(*ws), [](int s) { return std::min(255, s + 10); }, "up to the first");
    // The layer itself (selection part 0): the whole stack is shown, the
    // workspace lets go, the layer keeps the cache.
    ActiveLayers a = ws->Active();
    a.subKind = 0;
    a.subSelection.clear();
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    EXPECT_FALSE(ws->SmartFilterCache());
    EXPECT_FALSE(cache->Stale());
    EXPECT_EQ(SO(*ws).cacheLink.get(), static_cast<SmartFilterCacheLink*>(cache.get()));
    d.ExpectRed(
        SO(*ws), [](int s) { return std::min(255, s + 30); }, "whole stack");
    // Its filters again: the same cache serves, nothing runs again.
    a.subKind = 2;
    a.subSelection = {0};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    EXPECT_EQ(ws->SmartFilterCache(), cache.get());
    EXPECT_EQ(cache->Runs(), runs);
    d.ExpectRed(
        SO(*ws), [](int s) { return std::min(255, s + 10); }, "up to the first again");
    // Another layer: the cache is stale and the layer lets go of it.
    a.ids = {9};
    a.subKind = 0;
    a.subSelection.clear();
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    EXPECT_TRUE(cache->Stale());
    EXPECT_FALSE(SO(*ws).cacheLink);
}

TEST(SmartFilters, PreviewImagesTravelWithTheResults)
{
    Registered reg;
    Doc d({Filter(10), Filter(20)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    QImage whole(4, 4, QImage::Format_ARGB32);
    whole.fill(Qt::red);
    d.so->SetPreviewImages({whole});
    // The last filter selected: its entry is the layer as it is, picture
    // included.
    auto ws = Opened(d, {1});
    ASSERT_TRUE(ws->SmartFilterCache());
    std::vector<std::pair<int, int>> ready;
    QObject::connect(ws.get(), &WorkSpace::ThumbnailReady, [&](int kind, int id) { ready.emplace_back(kind, id); });
    ActiveLayers a = ws->Active();
    a.subSelection = {0};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    // A freshly run result has no picture yet: one is asked for instead.
    EXPECT_TRUE(SO(*ws).PreviewImages().empty());
    EXPECT_TRUE(ready.empty());
    // A picture of the partial result, as the thumbnail code would draw it.
    QImage partial(4, 4, QImage::Format_ARGB32);
    partial.fill(Qt::blue);
    static_cast<SmartObjectLayer*>(ws->Document()->FindLayer(5).get())->SetPreviewImages({partial});
    ws->SmartFilterCache()->EntriesForWrite()[0].previews = {partial};
    // Back to the whole stack: its kept picture returns and is announced
    // with the layer's stamp.
    a.subSelection = {};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_EQ(SO(*ws).PreviewImages().size(), 1u);
    EXPECT_EQ(SO(*ws).PreviewImages()[0].pixel(0, 0), whole.pixel(0, 0));
    EXPECT_EQ(SO(*ws).PreviewImages()[0].text(QStringLiteral("Thumbnail")), SO(*ws).ThumbnailStamp(false));
    EXPECT_EQ(ready, (std::vector<std::pair<int, int>>{{0, 5}}));
    // Up to the first again: its result comes back with its own picture.
    ready.clear();
    a.subSelection = {0};
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_EQ(SO(*ws).PreviewImages().size(), 1u);
    EXPECT_EQ(SO(*ws).PreviewImages()[0].pixel(0, 0), partial.pixel(0, 0));
    EXPECT_EQ(ready.size(), 1u);
    // An invalidated entry drops its picture with its result.
    ws->SmartFilterCache()->Invalidate(0, 2);
    EXPECT_TRUE(ws->SmartFilterCache()->Entries()[0].previews.empty());
}

using FilterMaskDeathTest = ::testing::Test;

TEST(FilterMaskDeathTest, WritingALentMaskOutsideATransactionIsFatal)
{
    Registered reg;
    SmartFilter masked = Filter(20);
    masked.mask = FilledMask(kMask1, 40, 30, {0, 0, 10, 10});
    Doc d({masked});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Opened(d, {0});
    ASSERT_EQ(ws->Active().activeSelection, 0); // not kept by the load
    ActiveLayers a = ws->Active();
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_EQ(ws->Active().activeSelection, kMask1);
    auto* so = static_cast<SmartObjectLayer*>(ws->Document()->FindLayer(5).get());
    EXPECT_DEATH(ws->SmartFilterCache()->FilterMaskForWrite(*so, kMask1),
                 "Attempt change document outside transaction");
}

TEST(SmartFilters, APaintedFilterMaskRedrawsItsRegionAndTheResultFollows)
{
    Registered reg;
    SmartFilter masked = Filter(60, false, 2, 0.5f);
    masked.mask = FilledMask(kMask1, 40, 30, {0, 0, 8, 8});
    Doc d({Filter(10), masked});
    // A second layer below, so the composite has a backdrop.
    std::mt19937 rng(4);
    Root(d.doc).ChildrenForWrite().insert(Root(d.doc).ChildrenForWrite().begin(),
                                          RasterOf(7, RandomRgba(rng, 200, 150, {255}), 0, 0));
    d.doc->SetSize(QSize(200, 150));
    d.so->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Opened(d, {1});
    ActiveLayers a = ws->Active();
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_EQ(ws->Active().activeSelection, kMask1);
    ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
    const Selection* before = ws->Document()->FindSelection(kMask1, true).get();
    const DocumentData* snapshotDoc = ws->Document().get();

    // Paint a square of the lent mask through the layer's link.
    ws->Commit(QStringLiteral("paint"), QString(), 5);
    auto& l = ws->LayerForWrite(ws->DocumentForWrite(), 5, 0);
    auto* so = static_cast<SmartObjectLayer*>(l.get());
    ASSERT_TRUE(so->cacheLink);
    Selection* m = so->cacheLink->FilterMaskForWrite(*so, kMask1);
    ASSERT_TRUE(m);
    EXPECT_NE(m, before); // a private copy: the recorded state keeps its mask
    EXPECT_EQ(MaskAt(*before, 20, 20), 0);
    EXPECT_EQ(so->filters[1].mask.get(), m);
    EXPECT_EQ(ws->Document()->FindSelection(kMask1, false).get(), m);
    // A copy of the layer under another id (a duplicate) keeps its own.
    SmartObjectLayer duplicate(*so);
    duplicate.SetId(6);
    EXPECT_EQ(so->cacheLink->FilterMaskForWrite(duplicate, kMask1), nullptr);
    EXPECT_NE(duplicate.filters[1].mask.get(), nullptr);
    const Selection::IntRect painted(16, 16, 32, 28);
    DataStorage::fillRectMax(*m->Channel(), painted);
    m->MarkChanged();
    DataStorage::RectList rects;
    rects.Add(painted);
    so->cacheLink->InvalidateMaskRegion(*m, rects);
    EXPECT_EQ(ws->PendingChanges() & 0x640, 0x640);
    // The preview redraws the mask's region only (on the 64-pixel grid).
    ws->NotifyChanges(0x400000);
    for (const auto& r : ws->SceneGraph()->Pending())
        EXPECT_TRUE(Selection::IntRect(0, 0, 64, 64).Contains(r)) << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    ws->ApplyPending();
    ws->SyncSmartFilterCache(0, true, -1);
    EXPECT_NE(ws->Document().get(), snapshotDoc);

    // The layer: the painted square now takes the second filter too.
    const SmartObjectLayer& now = SO(*ws);
    const auto got = Read<uint8_t>(*now.Data(), DataStorage::kMaskRGB);
    int worst = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const size_t i = (size_t(y) * 40 + size_t(x)) * 4;
            const bool in = (x < 8 && y < 8) || painted.Contains(Selection::IntRect(x, y, x + 1, y + 1));
            const int first = std::min(255, int(d.source[i]) + 10);
            worst = std::max(worst, std::abs(int(got[i]) - MaskedRed(first, 60, 0.5, in ? 255 : 0)));
        }
    EXPECT_LE(worst, 1);
    // Incremental equals a fresh composite of the same document.
    const auto incremental =
        Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB);
    WorkSpace fresh(int(QThread::NormalPriority), false);
    fresh.SetDocuments({{ws->Document(), QStringLiteral("f")}}, -1, QStringLiteral("f"), false);
    EXPECT_TRUE(incremental ==
                Read<uint8_t>(fresh.CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB));
}

TEST(SmartFilters, MovingASmartObjectMovesTheShownMaskWhereTheDocumentShowsIt)
{
    Registered reg;
    SmartFilter masked = Filter(20, false, 2, 0.5f);
    masked.mask = FilledMask(kMask1, 40, 30, {0, 0, 10, 10});
    SmartFilter other = Filter(5);
    other.mask = FilledMask(5 + (2 << 24), 40, 30, {0, 0, 5, 5});
    Doc d({masked, other});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Opened(d, {0});
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_EQ(ws->Active().activeSelection, kMask1);
    const Selection* otherBefore = SO(*ws).filters[1].mask.get();

    ws->Commit(QStringLiteral("move"), QString(), 5);
    auto& l = ws->LayerForWrite(ws->DocumentForWrite(), 5, 0);
    auto* so = static_cast<SmartObjectLayer*>(l.get());
    so->Translate(3, 4);
    // The shown mask is the document's, moved, and shared with the filter.
    const Selection* shown = ws->Document()->FindSelection(kMask1, false).get();
    ASSERT_TRUE(shown);
    EXPECT_EQ(so->filters[0].mask.get(), shown);
    EXPECT_EQ(shown->Offset(), QPointF(3, 4));
    EXPECT_EQ(ws->PendingChanges() & 0x640, 0x640);
    // The other mask was copied and moved on the layer only.
    EXPECT_NE(so->filters[1].mask.get(), otherBefore);
    EXPECT_EQ(so->filters[1].mask->Offset(), QPointF(3, 4));
    EXPECT_EQ(otherBefore->Offset(), QPointF(0, 0));
    EXPECT_TRUE(so->Flags() & SmartObjectLayer::kFiltersDue);
    ws->ApplyPending();
    ws->SyncSmartFilterCache(0, true, -1);
    // The undo state before the move still has its mask where it was.
    ASSERT_TRUE(ws->Undo());
    EXPECT_EQ(SO(*ws).filters[0].mask->Offset(), QPointF(0, 0));
}

// The selection overlay at level 0 against the mask placed at its whole-
// pixel offset (zero elsewhere): the number of differing pixels.
int OverlayMismatches(WorkSpace& ws, const Selection& mask)
{
    DataStorage::DataPyramid& overlay = ws.SceneGraph()->SelectionOverlay();
    if (overlay.NumLevels() == 0)
        return -1;
    overlay.SetCurrentLevel(0, false);
    const QSize size = overlay.Size();
    std::vector<uint8_t> shown(size_t(size.width()) * size_t(size.height()));
    DataStorage::getData(*overlay.GetChannel(15), Selection::IntRect(0, 0, size.width(), size.height()), shown.data(),
                         size.width());
    int bad = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            bad += int(shown[size_t(y) * size_t(size.width()) + size_t(x)]) != MaskAt(mask, x, y);
    return bad;
}

TEST(SmartFilters, TheShownFilterMaskReachesTheSelectionOverlay)
{
    Registered reg;
    // Edits of the lent mask as a user makes them: painting a square (the
    // painter takes a private channel) or moving the smart object.
    struct Case
    {
        int maskX, maskY;         // the mask's place in the document
        Selection::IntRect paint; // mask coordinates; empty: move instead
        int dx, dy;               // the move
        const char* what;
    };
    const Case cases[] = {
        {0, 0, {16, 16, 32, 28}, 0, 0, "painted at the origin"},
        {70, 37, {2, 3, 40, 29}, 0, 0, "painted off the tile grid"},
        {64, 64, {0, 0, 10, 10}, 0, 0, "painted on the tile grid"},
        {70, 37, {}, 3, 4, "moved with its layer"},
        {0, 0, {}, 150, 100, "moved partly off the canvas"},
    };
    for (const Case& c : cases) {
        SmartFilter masked = Filter(60, false, 2, 0.5f);
        masked.mask = FilledMask(kMask1, 40, 30, {0, 0, 8, 8}, c.maskX, c.maskY);
        Doc d({Filter(10), masked});
        std::mt19937 rng(4);
        Root(d.doc).ChildrenForWrite().insert(Root(d.doc).ChildrenForWrite().begin(),
                                              RasterOf(7, RandomRgba(rng, 200, 150, {255}), 0, 0));
        d.doc->SetSize(QSize(200, 150));
        d.so->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
        d.so->SetPosition(c.maskX, c.maskY);
        ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc)) << c.what;
        auto ws = Opened(d, {1});
        ws->NotifyChanges(0x200000);
        ws->SyncSmartFilterCache(0, true, -1);
        ASSERT_EQ(ws->Active().activeSelection, kMask1) << c.what;
        // Lending made the mask the shown selection: the overlay appeared.
        EXPECT_EQ(ws->PendingChanges() & 0x308, 0x308) << c.what;
        ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
        const Selection* lent = ws->Document()->FindSelection(kMask1, false).get();
        ASSERT_TRUE(lent) << c.what;
        EXPECT_EQ(OverlayMismatches(*ws, *lent), 0) << c.what;
        const Selection* recorded = lent;

        ws->Commit(QStringLiteral("edit"), QString(), 5);
        auto& l = ws->LayerForWrite(ws->DocumentForWrite(), 5, 0);
        auto* so = static_cast<SmartObjectLayer*>(l.get());
        if (!c.paint.IsEmpty()) {
            Selection* m = so->cacheLink->FilterMaskForWrite(*so, kMask1);
            ASSERT_TRUE(m) << c.what;
            m->Channel().Detach();
            DataStorage::fillRectMax(*m->Channel(), c.paint);
            m->MarkChanged();
            DataStorage::RectList rects;
            rects.Add(c.paint.Translated(c.maskX, c.maskY));
            so->cacheLink->InvalidateMaskRegion(*m, rects);
        } else {
            so->Translate(c.dx, c.dy);
        }
        EXPECT_EQ(ws->PendingChanges() & 0x640, 0x640) << c.what;
        // The preview brings the overlay in step with the written mask.
        ws->NotifyChanges(0x400000);
        ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
        const Selection* shown = ws->Document()->FindSelection(kMask1, false).get();
        ASSERT_TRUE(shown) << c.what;
        EXPECT_NE(shown, recorded) << c.what;
        EXPECT_EQ(OverlayMismatches(*ws, *shown), 0) << c.what;
        // The recorded state keeps its mask as it was.
        EXPECT_EQ(MaskAt(*recorded, c.maskX + 20, c.maskY + 20), 0) << c.what;
        ws->ApplyPending();
        ws->SyncSmartFilterCache(0, true, -1);
        ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
        shown = ws->Document()->FindSelection(kMask1, false).get();
        ASSERT_TRUE(shown) << c.what;
        EXPECT_EQ(OverlayMismatches(*ws, *shown), 0) << c.what;
        // The composite equals a fresh workspace's of the same document.
        const auto incremental =
            Read<uint8_t>(ws->CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB);
        WorkSpace fresh(int(QThread::NormalPriority), false);
        fresh.SetDocuments({{ws->Document(), QStringLiteral("f")}}, -1, QStringLiteral("f"), false);
        EXPECT_TRUE(incremental ==
                    Read<uint8_t>(fresh.CompositeImage(Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB))
            << c.what;
        // Undo shows the recorded mask again.
        ASSERT_TRUE(ws->Undo()) << c.what;
        ws->CompositeImage(Zorpa::Document::Detail::kValidateSync);
        shown = ws->Document()->FindSelection(kMask1, false).get();
        if (shown) {
            EXPECT_EQ(OverlayMismatches(*ws, *shown), 0) << c.what;
        }
    }
}

} // namespace

namespace {

TEST(SmartFilters, LendingFollowsTheSelectedFilterAndTheKeepSwitch)
{
    Registered reg;
    constexpr int32_t kMask2 = 5 + (2 << 24);
    struct Call
    {
        int index;
        bool keep;
    };
    struct Case
    {
        std::vector<Call> calls;
        int32_t lent;   // the lent mask's id (0 none)
        int32_t active; // the active mask id after the calls
        bool borrowed;
        const char* what;
    };
    const Case cases[] = {
        {{{0, true}}, kMask1, kMask1, true, "lent and active"},
        {{{0, false}}, kMask1, 3, false, "lent only"},
        {{{0, true}, {1, true}}, kMask2, kMask2, true, "another filter's mask replaces it"},
        {{{0, false}, {1, false}}, kMask2, 3, false, "replaced, active untouched"},
        {{{0, true}, {-1, true}}, 0, 3, true, "taken back, saved mask active again"},
        {{{0, true}, {-1, false}}, 0, kMask1, true, "taken back without keeping"},
        {{{0, true}, {0, true}}, kMask1, kMask1, true, "the shown one again changes nothing"},
    };
    for (const Case& c : cases) {
        SmartFilter a = Filter(10), b = Filter(20);
        a.mask = FilledMask(kMask1, 40, 30, {0, 0, 10, 10});
        b.mask = FilledMask(kMask2, 40, 30, {0, 0, 20, 20});
        Doc d({a, b, Filter(30)});
        d.doc->AddSelection(DocumentData::SelectionPtr(FilledMask(3, 40, 30, {0, 0, 40, 10}).get()), 0, 0);
        ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
        auto ws = Opened(d, {}, 3);
        WorkSpace::sSOFsCache* cache = ws->SmartFilterCache();
        ASSERT_TRUE(cache) << c.what;
        int changes = 0;
        QObject::connect(ws.get(), &WorkSpace::WorkSpaceChanges, [&](int bits) { changes |= bits; });
        for (const Call& call : c.calls)
            cache->ShowFilterMask(call.index, call.keep);
        int32_t lent = 0;
        int lentCount = 0;
        for (const auto& m : ws->Document()->Selections())
            if (m->Id() >= 0x1000000) {
                lent = m->Id();
                ++lentCount;
            }
        EXPECT_EQ(lent, c.lent) << c.what;
        EXPECT_LE(lentCount, 1) << c.what;
        if (c.lent) {
            EXPECT_EQ(ws->Document()->Selections().front()->Id(), c.lent) << c.what;
        }
        EXPECT_EQ(ws->Active().activeSelection, c.active) << c.what;
        EXPECT_EQ(ws->Document()->Active().activeSelection, c.active) << c.what;
        EXPECT_EQ(cache->Borrowed(), c.borrowed) << c.what;
        if (c.borrowed) {
            EXPECT_EQ(cache->SavedActiveMask(), 3) << c.what;
        }
        // A change of the active mask is announced (0x300) at the next flush.
        ws->NotifyChanges(0x200000);
        // (in these cases exactly when keeping moved the active mask)
        EXPECT_EQ((changes & 0x300) != 0, c.calls[0].keep) << c.what;
        // The ordinary mask never leaves.
        EXPECT_TRUE(ws->Document()->FindSelection(3, true)) << c.what;
    }
}

TEST(SmartFilters, RenderTakesTheNearestEnabledFilterAtOrBelowTheIndex)
{
    Registered reg;
    struct Case
    {
        std::vector<bool> disabled;
        bool off;
        int last;
        int sum; // the red added by the shown stack (filters add 10, 20, 40)
        const char* what;
    };
    const Case cases[] = {
        {{false, false, false}, false, 1, 30, "up to the second"},
        {{false, true, false}, false, 1, 10, "a disabled one steps down"},
        {{true, true, false}, false, 1, 0, "none enabled below: the source"},
        {{false, false, false}, false, -2, 70, "-2 without saved pixels: the whole stack"},
        {{false, false, true}, false, -2, 30, "-2 skips a disabled last"},
        {{false, false, false}, true, 2, 0, "switched off: the source"},
        {{false, false, false}, false, 7, 70, "past the end: the last"},
    };
    for (const Case& c : cases) {
        std::vector<SmartFilter> filters{Filter(10, c.disabled[0]), Filter(20, c.disabled[1]),
                                         Filter(40, c.disabled[2])};
        Doc d(filters);
        d.so->SetFiltersSwitchedOff(c.off);
        // Start from something that is no stack at all.
        d.so->SetData(RasterLayer::PlaneHolder(new PixelPlane(*d.so->renderedPlane)));
        auto cache = WorkSpace::sSOFsCache::Create(nullptr, *d.doc, d.so, -1);
        EXPECT_TRUE(cache->Render(std::min(c.last, 2) == c.last ? c.last : 2)) << c.what;
        const int sum = c.sum;
        d.ExpectRed(
            *d.so, [sum](int s) { return std::min(255, s + sum); }, c.what);
    }
}

} // namespace

namespace {

TEST(SmartFilters, ALayerReleasedOnAWorkerThreadHandsItsCachesWorkspaceBack)
{
    Registered reg;
    Doc d({Filter(10), Filter(20)});
    ASSERT_TRUE(WorkSpace::RunSmartFilters(*d.so, *d.doc));
    auto ws = Opened(d, {0});
    WorkSpace::sSOFsCache* cache = ws->SmartFilterCache();
    ASSERT_TRUE(cache && cache->Nested());
    QPointer<WorkSpace> nested(cache->Nested());
    // The layer keeps the cache while the layer itself is selected.
    ActiveLayers a = ws->Active();
    a.subKind = 0;
    a.subSelection.clear();
    ws->SetActiveLayers(a);
    ws->SyncSmartFilterCache(0, true, -1);
    ASSERT_FALSE(ws->SmartFilterCache());
    // Another document replaces this one; the last reference to the old one
    // goes on a worker thread.
    DocumentData::ptr_t old = ws->Document();
    d.doc = DocumentData::ptr_t();
    d.so = nullptr;
    ws->SetDocuments({{NewDocument(8, 8), QString()}}, -1, QStringLiteral("other"), false);
    ASSERT_TRUE(old);
    std::thread worker([held = std::move(old)]() mutable { held = DocumentData::ptr_t(); });
    worker.join();
    // The nested workspace is deleted on its own thread, at the next turn.
    EXPECT_TRUE(nested);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(nested);
}

} // namespace

#include "SmartFiltersTest.moc"
