// The scene graph through the workspace: incremental composites equal a
// fresh workspace's full composite bit for bit after random edits (also
// when validated on the work thread), and groups, clipping, masks and fill
// against a double-precision reference of the compositing formulas.
#include "ComposeTestUtil.h"
#include "WorkSpaceComposite.h"
#include "TestAdjustments.h"
#include "TestEffects.h"

#include "datastorage/DataChannel.h"
#include "datastorage/UpdateRegion.h"
#include "datastorage/kernels/Driver2.h"
#include "datastorage/kernels/InvertDissolve.h"
#include "document/Adjustment.h"
#include "document/BlendIf.h"
#include "document/DocumentPaths.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;

namespace {

// Nearly all tests build a document, composite it and compare the bytes with a second way to the
// same picture: a fresh composite, a formula worked in doubles, or an equivalent document.
// Generate and RandomEdit supply random documents and edits from a seeded generator, and Describe
// and Diff turn a mismatch into a readable message. A workspace carries its state from edit to
// edit, so an edit has to be committed, written and then announced and applied before the next
// composite is read.
constexpr int kW = 200, kH = 150;

// One of the effect shapes: shadows (knocking out or not), an overlay,
// strokes at every position, a two-part relief.
LayerEffect::ptr_t RandomEffect(std::mt19937& rng)
{
    // The bounds are inclusive, 0 to 99, so a comparison such as coin(rng) < 30 holds in 30 of 100
    // draws.
    std::uniform_int_distribution<int> coin(0, 99);
    EffectPart p;
    p.dx = coin(rng) % 21 - 10;
    p.dy = coin(rng) % 15 - 7;
    p.grow = coin(rng) % 3;
    p.rgb[0] = uint8_t(coin(rng) * 2);
    p.rgb[1] = uint8_t(coin(rng));
    p.rgb[2] = uint8_t(255 - coin(rng));
    const int modes[] = {2, 11, 21, 30};
    const int mode = modes[coin(rng) % 4];
    // About one effect in five has opacity 0, so an effect that is present but has nothing to show
    // is covered as well.
    const float opacity = coin(rng) < 80 ? 0.75f : 0.0f;
    switch (coin(rng) % 5) {
    case 0: return LayerEffect::ptr_t(new TestEffect(2, 0, 3, coin(rng) < 50, p, mode, opacity));
    case 1: p.dx = p.dy = 0; return LayerEffect::ptr_t(new TestEffect(1, 1, 3, false, p, mode, opacity));
    case 2: p.dx = p.dy = 0; return LayerEffect::ptr_t(new TestEffect(7, 1, coin(rng) % 3, false, p, mode, opacity));
    default: {
        // Cases 3 and 4 both land here, so two draws in five give the two-part shape. Its second
        // part is shifted the opposite way: a first part at (6, -2) gets a second at (-6, 2). The
        // mode drawn above is not used here; the parts take 21 and 11.
        auto* e = new TestEffect(8, 2, coin(rng) % 3, false, p, 21, opacity);
        EffectPart q = p;
        q.dx = -p.dx;
        q.dy = -p.dy;
        e->SetSecond(q, 11, 0.6f);
        return LayerEffect::ptr_t(e);
    }
    }
}

// A vector mask already drawn: an opaque disc with a soft edge.
Layer::VectorMaskPtr VectorMaskOf(int w, int h)
{
    Layer::VectorMaskPtr path(new DocPath);
    DocPath::sDataHolder& d = *path->DataForWrite();
    d.mask = DataStorage::DataChannel(QSize(w, h), -1);
    std::vector<uint8_t> v(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The distance is measured in units of the disc's radius, 0.4 of the height. The next
            // line gives 255 up to r = 1, about 127 at 1.1 and 0 from 1.2 on. For h = 150 that is
            // opaque up to 60 pixels from the centre and empty beyond 72.
            const double r = std::hypot(x - w * 0.45, y - h * 0.55) / (0.4 * h);
            v[size_t(y) * size_t(w) + size_t(x)] = uint8_t(std::clamp(int((1.2 - r) * 5 * 255), 0, 255));
        }
    PixelPlane mp(d.mask, 13);
    DataStorage::setPlaneData(mp, mp.Bounds(), v.data(), unsigned(w),
                              PixelFormat::FromMask(DataStorage::kAlphaMask, -1));
    // The samples were written through the plane, so the channel is taken back from it; the mask
    // then holds them even if the write gave the plane storage of its own.
    d.mask = *mp.GetChannel(13);
    // The path has no outline here, just the finished pixels. The flag marks them as current, so
    // that they stand as the drawn mask.
    d.maskStale = false;
    return path;
}

// A generated document: layers of random size and place, hidden ones,
// isolated and pass-through groups (with masks), clipping, Blend-If,
// Dissolve and several modes.
DocumentData::ptr_t Generate(std::mt19937& rng)
{
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    LayerGroup& root = Root(doc);
    std::uniform_int_distribution<int> coin(0, 99);
    // Mode 2 is listed twice and so comes up in one draw out of five, the others in one out of
    // ten.
    const int modes[] = {2, 2, 3, 11, 21, 30, 10, 40, 53, 31};
    uint32_t id = 1;
    auto raster = [&](bool clip) {
        // The width is an even number from 20 to 218 and the height 20 to 119. With positions from
        // -40 to 158 across and -20 to 79 down, layers can hang over any edge of the 200 by 150
        // canvas.
        const int w = 20 + coin(rng) * 2, h = 20 + coin(rng);
        PixelPlane p = RandomRgba(rng, w, h, {0, 128, 255, 255, 255});
        Layer::ptr_t l = RasterOf(id++, p, coin(rng) * 2 - 40, coin(rng) - 20, modes[coin(rng) % 10],
                                  coin(rng) < 70 ? 1.0f : 0.5f, coin(rng) < 80 ? 1.0f : 0.4f);
        if (coin(rng) < 10)
            l->SetVisible(false);
        if (clip)
            l->SetState(l->State() | kStateClipped);
        if (coin(rng) < 15) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
            f->ThisLayer = BlendIfRange{20, 60, 180, 240};
            f->UnderlyingLayer = BlendIfRange{0, 0, 200, 255};
            l->SetBlendIf(f);
        }
        if (coin(rng) < 25)
            l->InsertEffect(RandomEffect(rng), -1);
        if (coin(rng) < 10)
            l->SetVectorMask(VectorMaskOf(kW, kH));
        return l;
    };
    // The bottom layer is not made clipped, so a clipped layer above it has something in the same
    // list to clip to. The group children below follow the same rule. Later edits may break it on
    // purpose of chance: they switch the clipped state of any layer.
    for (int i = 0; i < 4; ++i)
        root.ChildrenForWrite().push_back(raster(i > 0 && coin(rng) < 30));
    if (coin(rng) < 60) {
        // An adjustment has no pixels of its own and works on what lies beneath, so it goes in
        // after the four raster layers and before the groups.
        Layer::ptr_t adj = InvertLayer(id++, coin(rng) < 50 ? 1.0f : 0.6f, coin(rng) < 25 ? kModeDissolve : 2);
        if (coin(rng) < 30) {
            LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
            f->ThisLayer = BlendIfRange{0, 40, 160, 220};
            adj->SetBlendIf(f);
        }
        root.ChildrenForWrite().push_back(adj);
    }
    // The first group is pass-through at opacity 0.8, the second isolated at full opacity. Both
    // are present in every generated document, whatever the draws give.
    for (int g = 0; g < 2; ++g) {
        Layer::ptr_t grp = GroupOf(id++, g == 0 ? kModePassThrough : 2, g == 0 ? 0.8f : 1.0f, 1.0f);
        if (coin(rng) < 50) {
            auto mask = new DataStorage::DataChannel(QSize(kW, kH), -1);
            const uint8_t half = 128, full = 255;
            DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(0, 0, kW / 2, kH), &half);
            // The left half of the mask is 128 and the upper right quarter 255. The lower right
            // quarter is not filled and keeps what a new channel holds, so the mask has edges at x
            // = 100 and y = 75, neither of them on a multiple of 64.
            DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(kW / 2, 0, kW, kH / 2), &full);
            grp->SetMask(Layer::ChannelPtr(mask));
        }
        if (g == 1 && coin(rng) < 40)
            grp->InsertEffect(RandomEffect(rng), -1);
        auto* group = static_cast<LayerGroup*>(grp.get());
        for (int i = 0; i < 3; ++i)
            group->ChildrenForWrite().push_back(raster(i > 0 && coin(rng) < 30));
        root.ChildrenForWrite().push_back(grp);
    }
    return doc;
}

// Lists the layer tree in child order, one line for a layer, with children indented two spaces
// deeper than their group. It is printed with a failed comparison, because the random document
// can't be read from the test's source. The walk is a std::function since it has to call itself by
// name.
std::string Describe(const DocumentData& doc)
{
    std::string out;
    std::function<void(const LayerGroup&, int)> walk = [&](const LayerGroup& g, int depth) {
        for (const auto& c : g.Children()) {
            out += std::string(size_t(depth) * 2, ' ') + "id " + std::to_string(c->Id()) + " type " +
                   std::to_string(c->LayerType()) + " mode " + std::to_string(c->Combiner()->Mode()) + " op " +
                   std::to_string(c->Combiner()->Opacity()) + " fill " + std::to_string(c->Combiner()->FillOpacity()) +
                   (c->IsVisible() ? "" : " hidden") + ((c->State() & kStateClipped) ? " clipped" : "") +
                   (c->Mask() ? " mask" : "") + (c->VectorMask() ? " vmask" : "") + (c->BlendIf() ? " blendif" : "") +
                   " fx " + std::to_string(c->Effects().size()) +
                   ((c->State() & kStateEffectsHidden) ? " fx-off" : "") + " at " + std::to_string(c->Position().x()) +
                   "," + std::to_string(c->Position().y()) + " size " + std::to_string(c->PixelData().Width()) + "x" +
                   std::to_string(c->PixelData().Height()) + "\n";
            if (c->LayerType() == 0)
                walk(static_cast<const LayerGroup&>(*c), depth + 1);
        }
    };
    walk(*doc.Root(), 0);
    return out;
}

// Collects the ids depth first, a group before its children. The root is not in the list, so a
// random edit can't pick it; the list can hold layers at any depth.
std::vector<uint32_t> LayerIds(const DocumentData& doc)
{
    std::vector<uint32_t> ids;
    std::function<void(const LayerGroup&)> walk = [&](const LayerGroup& g) {
        for (const auto& c : g.Children()) {
            ids.push_back(c->Id());
            if (c->LayerType() == 0)
                walk(static_cast<const LayerGroup&>(*c));
        }
    };
    walk(*doc.Root());
    return ids;
}

// Where two RGBA composites first differ, for failure messages.
std::string Diff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w)
{
    if (a.size() != b.size())
        return "sizes differ";
    size_t count = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            ++count;
            first = std::min(first, i);
        }
    }
    if (!count)
        return "equal";
    int bx1 = 1 << 30, by1 = 1 << 30, bx2 = -1, by2 = -1;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            // Four samples make one pixel. For w = 200, sample 1001 belongs to pixel 250, which is
            // x = 50, y = 1, channel 1. The box reported at the end includes its last column and
            // row.
            const int x = int((i / 4) % size_t(w)), y = int((i / 4) / size_t(w));
            bx1 = std::min(bx1, x), by1 = std::min(by1, y), bx2 = std::max(bx2, x), by2 = std::max(by2, y);
        }
    }
    const size_t px = first / 4;
    return std::to_string(count) + " samples differ, first at (" + std::to_string(px % size_t(w)) + ", " +
           std::to_string(px / size_t(w)) + ") channel " + std::to_string(first % 4) + ": " + std::to_string(a[first]) +
           " vs " + std::to_string(b[first]) + " box " + std::to_string(bx1) + "," + std::to_string(by1) + "-" +
           std::to_string(bx2) + "," + std::to_string(by2);
}

// One random edit inside a transaction; answers what it did.
std::string RandomEdit(WorkSpace& ws, std::mt19937& rng)
{
    // The steps are fixed: pick an id from the current document, open a history step with Commit,
    // fetch the writable document and layer, change it, then announce and apply. One call makes
    // one Commit, also when the chosen edit changes nothing, and the undo test counts on that.
    std::uniform_int_distribution<int> coin(0, 99);
    const std::vector<uint32_t> ids = LayerIds(*ws.Document());
    const uint32_t id = ids[size_t(coin(rng)) % ids.size()];
    ws.Commit(QStringLiteral("edit"), QString(), 18);
    auto& doc = ws.DocumentForWrite();
    Layer::ptr_t& layer = ws.LayerForWrite(doc, id, 0);
    const int kind = coin(rng) % 9;
    const std::string what = "kind " + std::to_string(kind) + " on layer " + std::to_string(id);
    // Layer type 4 is an adjustment, 1 a raster layer and 0 a group. A kind that does not fit its
    // layer falls through the chain, so kind 0 on a group ends in the last branch and moves the
    // group, as kind 6 does.
    if (kind == 0 && layer->LayerType() == 4) {
        // Another adjustment object: the node must see the new one.
        static_cast<AdjustLayer&>(*layer).SetAdjustment(Adjustment::ptr_t(new InvertAdjustment));
    } else if (kind == 0 && layer->LayerType() == 1) {
        // Paint a square into the pixels.
        auto& data = static_cast<RasterLayer&>(*layer).DataForWrite();
        // The pixels are detached before painting, so that the fills don't reach data shared with
        // an earlier history state. Undo is later compared with that state's bytes.
        data.Detach();
        // max keeps the modulus from being zero for a plane without pixels. The corner lies inside
        // the plane, though the 17 by 9 square may stick out over its right or bottom edge.
        const int x = coin(rng) % std::max(1, data->Width()), y = coin(rng) % std::max(1, data->Height());
        const uint8_t v = uint8_t(coin(rng) * 2);
        // The three colour channels and the alpha, channel 13, get the same value. The square is
        // therefore a grey that is more transparent the darker it is, and a value of 0 erases.
        for (int c : {2, 3, 4, 13})
            DataStorage::fillRect(*data->GetChannelForWrite(c), Zorpa::Detail::RectT<int>(x, y, x + 17, y + 9), &v);
    } else if (kind == 1) {
        layer->SetPosition(layer->Position().x() + coin(rng) - 50, layer->Position().y() + coin(rng) % 20 - 10);
    } else if (kind == 2) {
        // The combiner is copied, changed and set as a new object. Changing the existing one would
        // alter the settings for whoever else holds it, such as an earlier history state. Dividing
        // by 99 lets the opacity reach exactly 0 and exactly 1.
        LayerCombiner::ptr_t c(new LayerCombiner(*layer->Combiner()));
        c->SetOpacity(float(coin(rng)) / 99.0f);
        layer->SetCombiner(c);
    } else if (kind == 3) {
        LayerCombiner::ptr_t c(new LayerCombiner(*layer->Combiner()));
        const int modes[] = {2, 3, 11, 21, 30, 41, 52, 1};
        int m = modes[coin(rng) % 8];
        // Mode 1 is pass-through, which is kept for groups; a raster or adjustment layer gets mode
        // 2 instead.
        if (m == 1 && layer->LayerType() != 0)
            m = 2;
        c->SetMode(m);
        layer->SetCombiner(c);
    } else if (kind == 4) {
        layer->SetVisible(!layer->IsVisible());
    } else if (kind == 7) {
        // Effects: a new one, or the first moved, or one or all switched
        // off/on.
        auto& fx = layer->EffectsForWrite();
        const int what = coin(rng) % 4;
        // A layer without effects gets one whatever was drawn, so the branches below can use
        // front() and the modulus by the size.
        if (fx.empty() || what == 0) {
            fx.push_back(RandomEffect(rng));
        } else if (what == 1) {
            // The cast holds because the generated documents and this function put nothing but
            // TestEffect objects into the list. The effect is cloned before it is changed, so the
            // object held by older states keeps its offsets.
            auto* copy = static_cast<TestEffect*>(fx.front()->Clone());
            copy->Move(coin(rng) % 9 - 4, coin(rng) % 9 - 4);
            fx.front() = LayerEffect::ptr_t(copy);
        } else if (what == 2) {
            LayerEffect::ptr_t& e = fx[size_t(coin(rng)) % fx.size()];
            auto* copy = static_cast<TestEffect*>(e->Clone());
            copy->SetDisabled(!copy->IsDisabled());
            e = LayerEffect::ptr_t(copy);
        } else {
            layer->SetEffectsHidden((layer->State() & kStateEffectsHidden) == 0);
        }
    } else if (kind == 8) {
        layer->SetVectorMask(layer->VectorMask() ? Layer::VectorMaskPtr() : VectorMaskOf(kW, kH));
    } else if (kind == 5) {
        // Any layer can be switched, also the lowest of its list, so a clipped layer with no base
        // beneath it is part of what gets tested.
        layer->SetState(layer->State() ^ kStateClipped);
    } else {
        // Move the layer to the bottom of the root.
        auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
        // A counted copy of the pointer. The erase below shifts the list's slots, and layer may be
        // a reference to one of them, so it could name another layer by the time of the insert.
        const Layer::ptr_t keep = layer;
        auto& kids = root.ChildrenForWrite();
        for (size_t i = 0; i < kids.size(); ++i) {
            // Just direct children of the root are searched. A layer inside a group, or one
            // already at the bottom, stays where it is and the edit changes nothing.
            if (kids[i]->Id() == id && i > 0) {
                kids.erase(kids.begin() + long(i));
                kids.insert(kids.begin(), keep);
                break;
            }
        }
    }
    // All kinds of edit end in the same calls. They come after the last write, because the next
    // composite has to take in the finished state of the layer.
    ws.InvalidateLayer(id, 0);
    ws.NotifyChanges(0x400000);
    ws.ApplyPending();
    return what;
}

TEST(SceneGraph, IncrementalEqualsFullAfterRandomEdits)
{
    std::mt19937 rng(Seed());
    for (int docIndex = 0; docIndex < 3; ++docIndex) {
        DocumentData::ptr_t doc = Generate(rng);
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        ASSERT_EQ(Composite(ws), Fresh(doc));
        // Entry 0 is the composite before any edit, and entry k the one after k edits.
        std::vector<std::vector<uint8_t>> history{Composite(ws)};
        for (int step = 0; step < 12; ++step) {
            const std::string what = RandomEdit(ws, rng);
            const auto inc = Composite(ws);
            const auto full = Fresh(ws.Document());
            // Stops at the first mismatch, since later edits build on the same state and would
            // repeat the failure. The message names the edit and lists the layers as they were at
            // that moment.
            ASSERT_TRUE(inc == full) << "document " << docIndex << " edit " << step << " (" << what
                                     << "): " << Diff(inc, full, kW) << "\n"
                                     << Describe(*ws.Document());
            history.push_back(inc);
        }
        // Undo and redo come back to the same pixels.
        for (int k = int(history.size()) - 2; k >= 0; --k) {
            // The workspace shows the last entry at this point, so the loop starts one before it:
            // 13 entries take 12 undos, down to entry 0. The redo loop then climbs the same 12
            // steps.
            ASSERT_TRUE(ws.Undo());
            ASSERT_EQ(Composite(ws), history[size_t(k)]) << "undo to " << k;
        }
        for (size_t k = 1; k < history.size(); ++k) {
            ASSERT_TRUE(ws.Redo());
            ASSERT_EQ(Composite(ws), history[k]) << "redo to " << k;
        }
    }
}

TEST(SceneGraph, WorkThreadValidationEqualsSynchronous)
{
    std::mt19937 rng(Seed() + 1);
    DocumentData::ptr_t doc = Generate(rng);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SceneGraph()->SetViewportAttached(true);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    for (int step = 0; step < 6; ++step) {
        const std::string what = RandomEdit(ws, rng);
        QSignalSpy spy(ws.SceneGraph(), &Zorpa::Document::Detail::cSceneGraph::Validated);
        ws.SceneGraph()->Validate(Zorpa::Document::Detail::kValidateAsyncZoom);
        // The wait lets the work thread finish, and processEvents then delivers what is queued for
        // this thread. State 4, a valid graph, is expected after both.
        ws.SceneGraph()->WaitForJob();
        QCoreApplication::processEvents();
        EXPECT_EQ(ws.SceneGraph()->State(), 4);
        // The plane is read directly, with no further validation call between the job and the
        // comparison, so the bytes are those the asynchronous validation left.
        const auto async = Read<uint8_t>(ws.SceneGraph()->PrimaryAnchorPlane(), DataStorage::kMaskRGB);
        const auto full = Fresh(ws.Document());
        ASSERT_TRUE(async == full) << "edit " << step << " (" << what << "): " << Diff(async, full, kW);
    }
}

// ---- double-precision reference of the formulas (Normal mode) ----------------

struct Px
{
    // Colours and alpha run from 0 to 1, and the colours are not multiplied by the alpha.
    double c[3];
    double a;
};

// Lays s over b at opacity o. With b opaque, s.a = 0.5 and o = 0.8 the source weighs 0.4: the
// alpha stays 1 and the colour is 0.6 of b plus 0.4 of s. If both are empty the division would be
// 0 by 0, so the backdrop's colour is kept.
Px Over(const Px& b, const Px& s, double o)
{
    Px r{};
    const double as = s.a * o;
    r.a = b.a + as - b.a * as;
    for (int k = 0; k < 3; ++k)
        r.c[k] = r.a == 0 ? b.c[k] : (b.c[k] * b.a * (1 - as) + s.c[k] * as) / r.a;
    return r;
}

// Moves from f to t by the share k, weighting colours by alpha. With f.a = 1, t.a = 0.5 and k =
// 0.5 the alpha is 0.75 and the colour (0.25 t + 0.5 f) / 0.75. The tests on k and on the two
// alphas come first and leave a denominator above zero for the division.
Px Fade(const Px& f, const Px& t, double k)
{
    Px r{};
    r.a = f.a + (t.a - f.a) * k;
    const double den = t.a * k + f.a * (1 - k);
    for (int c = 0; c < 3; ++c)
        r.c[c] = (k >= 1 || f.a == 0)   ? t.c[c]
                 : (k <= 0 || t.a == 0) ? f.c[c]
                                        : (t.c[c] * t.a * k + f.c[c] * f.a * (1 - k)) / den;
    return r;
}

Px At(const std::vector<uint8_t>& s, int w, int x, int y)
{
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return Px{{s[i] / 255.0, s[i + 1] / 255.0, s[i + 2] / 255.0}, s[i + 3] / 255.0};
}

TEST(SceneGraph, GroupsClippingMasksAndFillMatchTheReference)
{
    std::mt19937 rng(Seed() + 2);
    const int w = 130, h = 70;
    const PixelPlane p0 = RandomRgba(rng, w, h, {255});
    const PixelPlane p1 = RandomRgba(rng, w, h, {0, 90, 200, 255});
    const PixelPlane p2 = RandomRgba(rng, w, h, {0, 60, 255});
    const PixelPlane p3 = RandomRgba(rng, w, h, {40, 255});
    const auto s0 = Read<uint8_t>(p0, DataStorage::kMaskRGB), s1 = Read<uint8_t>(p1, DataStorage::kMaskRGB),
               s2 = Read<uint8_t>(p2, DataStorage::kMaskRGB), s3 = Read<uint8_t>(p3, DataStorage::kMaskRGB);
    std::vector<uint8_t> maskSamples(size_t(w) * size_t(h));
    // 37 and 256 share no factor, so any 256 pixels in a row hold all mask values once.
    for (size_t i = 0; i < maskSamples.size(); ++i)
        maskSamples[i] = uint8_t((i * 37) % 256);

    struct Case
    {
        const char* name;
        int groupMode;
        float groupOpacity, groupFill, layerFill;
        bool groupMask, clip;
    };
    const Case cases[] = {
        {"isolated", 2, 0.7f, 1.0f, 1.0f, false, false},
        {"isolated fill", 2, 1.0f, 0.5f, 1.0f, false, false},
        {"pass-through", 1, 0.6f, 1.0f, 1.0f, false, false},
        {"pass-through masked", 1, 1.0f, 1.0f, 1.0f, true, false},
        {"isolated masked", 2, 0.9f, 1.0f, 1.0f, true, false},
        {"clipping", 2, 1.0f, 1.0f, 0.5f, false, true},
        {"clipping in pass-through", 1, 0.8f, 1.0f, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        DocumentData::ptr_t doc = NewDocument(w, h);
        LayerGroup& root = Root(doc);
        root.ChildrenForWrite().push_back(RasterOf(1, p0, 0, 0));
        Layer::ptr_t g = GroupOf(2, c.groupMode, c.groupOpacity, c.groupFill);
        if (c.groupMask) {
            auto* m = new DataStorage::DataChannel(QSize(w, h), -1);
            PixelPlane mp(*m, 14);
            DataStorage::setPlaneData(mp, mp.Bounds(), maskSamples.data(), unsigned(w),
                                      DataStorage::PixelFormat::FromMask(DataStorage::kLayerMaskBit, -1));
            *m = *mp.GetChannel(14);
            g->SetMask(Layer::ChannelPtr(m));
        }
        auto* group = static_cast<LayerGroup*>(g.get());
        group->ChildrenForWrite().push_back(RasterOf(3, p1, 0, 0, 2, 1.0f, 1.0f));
        // Opacity 0.8 and the row's fill apply to this layer together. In the clipping row the
        // fill is 0.5, so the reference lays it at 0.4.
        Layer::ptr_t l2 = RasterOf(4, p2, 0, 0, 2, 0.8f, c.layerFill);
        if (c.clip)
            l2->SetState(l2->State() | kStateClipped);
        group->ChildrenForWrite().push_back(l2);
        root.ChildrenForWrite().push_back(g);
        root.ChildrenForWrite().push_back(RasterOf(5, p3, 0, 0, 2, 0.5f));
        const auto got = Fresh(doc);

        int worst = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Layer 1 has alpha 255 throughout. The composite is opaque at each pixel, so its
                // colour is defined everywhere and can be compared without looking at the alpha.
                const Px bg = Over(Px{{0, 0, 0}, 0}, At(s0, w, x, y), 1.0);
                const Px a1 = At(s1, w, x, y), a2 = At(s2, w, x, y);
                const double o2 = 0.8 * c.layerFill;
                Px inner;
                // The group's children on a given start: the real backdrop for a pass-through
                // group, an empty pixel for an isolated one. Everything else about the two is the
                // same.
                auto children = [&](const Px& start) {
                    if (!c.clip)
                        return Over(Over(start, a1, 1.0), a2, o2);
                    // Clipping: a2 over a1 inside an isolated plane, cut to
                    // a1's coverage, then laid with a1's settings.
                    Px k = Over(Over(Px{{0, 0, 0}, 0}, a1, 1.0), a2, o2);
                    k.a = a1.a;
                    return Over(start, k, 1.0);
                };
                Px res;
                const double go = double(c.groupOpacity) * double(c.groupFill);
                const double mk = c.groupMask ? maskSamples[size_t(y) * size_t(w) + size_t(x)] / 255.0 : 1.0;
                if (c.groupMode == 1) {
                    inner = children(bg);
                    // The children were painted on the backdrop itself, so the group's opacity and
                    // mask fade the result back towards that backdrop. At opacity 0.6 without a
                    // mask this is 0.6 of the painted result and 0.4 of the backdrop.
                    res = c.groupMask ? Fade(bg, inner, mk * go) : Fade(inner, bg, 1.0 - go);
                } else {
                    inner = children(Px{{0, 0, 0}, 0});
                    // An isolated group is a picture of its own. The mask cuts its alpha, and the
                    // group's opacity and fill then apply when it is laid on the backdrop.
                    inner.a *= mk;
                    res = Over(bg, inner, go);
                }
                res = Over(res, At(s3, w, x, y), 0.5);
                const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(int(got[i + size_t(k)]) - int(std::lround(res.c[k] * 255))));
                worst = std::max(worst, std::abs(int(got[i + 3]) - int(std::lround(res.a * 255))));
            }
        }
        // Each of up to six stages rounds to 8 bits.
        EXPECT_LE(worst, 3) << c.name;
    }
}

} // namespace

namespace {
// Recompositing any one tile of an unchanged document gives the same pixels:
// a result never depends on which rectangles a pass covers.
TEST(SceneGraph, RecompositingOneTileChangesNothing)
{
    std::mt19937 rng(Seed() + 3);
    DocumentData::ptr_t doc = Generate(rng);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    const auto base = Composite(ws);
    // Four columns and three rows of 64 pixels cover the 200 by 150 canvas. The last column has 8
    // pixels inside and the last row 22, so partly filled tiles are recomposited too.
    for (int ty = 0; ty < 3; ++ty)
        for (int tx = 0; tx < 4; ++tx) {
            ws.Commit(QStringLiteral("x"), QString(), 18);
            // Layer 1 is the first one Generate makes. Its tile is reported as changed although
            // nothing was written, so the composite has to come out as before. The check does not
            // stop the loop, so all tiles that differ are reported.
            ws.UpdateLayerRegion(
                1, 0x2000,
                DataStorage::RectList(Zorpa::Detail::RectT<int>(tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64)), false);
            ws.NotifyChanges(0x200001);
            ws.ApplyPending();
            const auto now = Composite(ws);
            EXPECT_TRUE(now == base) << tx << "," << ty << ": " << Diff(now, base, kW);
        }
}
} // namespace

namespace {
// A layer clipped to a pass-through group: the clipping group blends as
// Normal (a pass-through combiner has no blend function, and the group would
// otherwise vanish), so the result equals the same stack with the base group
// set to Normal.
TEST(SceneGraph, ClippingOnAPassThroughBaseBlendsAsNormal)
{
    std::mt19937 rng(Seed() + 4);
    const PixelPlane bg = RandomRgba(rng, 90, 70, {255});
    const PixelPlane inner = RandomRgba(rng, 60, 50, {128, 255});
    const PixelPlane clip = RandomRgba(rng, 90, 70, {255});
    std::vector<uint8_t> results[2];
    // Both rounds use the same pixels and ids and differ in the base group's mode alone. The
    // group's content covers 60 by 50 pixels at (10, 5), less than the clipped layer above it, so
    // the cut to the base matters.
    for (int k = 0; k < 2; ++k) {
        DocumentData::ptr_t doc = NewDocument(90, 70);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
        Layer::ptr_t g = GroupOf(2, k == 0 ? kModePassThrough : kModeNormal);
        static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(RasterOf(3, inner, 10, 5));
        Root(doc).ChildrenForWrite().push_back(g);
        Layer::ptr_t c = RasterOf(4, clip, 0, 0, 11);
        c->SetState(c->State() | kStateClipped);
        Root(doc).ChildrenForWrite().push_back(c);
        results[k] = Fresh(doc);
    }
    EXPECT_EQ(results[0], results[1]);
    // And the clipped layer shows: the result differs from the stack without it.
    DocumentData::ptr_t plain = NewDocument(90, 70);
    Root(plain).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
    Layer::ptr_t g = GroupOf(2, kModePassThrough);
    static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(RasterOf(3, inner, 10, 5));
    Root(plain).ChildrenForWrite().push_back(g);
    // Two results that had both lost the clipped layer would be equal as well. This comparison
    // with the stack that lacks it rules that out.
    EXPECT_NE(results[0], Fresh(plain));
}
} // namespace

namespace {
// An adjustment mixes its result into the composite beneath at its opacity
// and leaves the alpha alone: an invert at 0.5 over any colour gives about
// mid-grey, at 1 the inverse.
TEST(SceneGraph, AdjustmentLayersActOnTheCompositeBeneath)
{
    std::mt19937 rng(Seed() + 5);
    const PixelPlane p = RandomRgba(rng, 80, 60, {128, 255});
    const auto src = Read<uint8_t>(p, DataStorage::kMaskRGB);
    for (const float o : {1.0f, 0.5f}) {
        DocumentData::ptr_t doc = NewDocument(80, 60);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, p, 0, 0));
        Root(doc).ChildrenForWrite().push_back(InvertLayer(2, o));
        const auto got = Fresh(doc);
        for (size_t i = 0; i < got.size(); i += 4) {
            ASSERT_EQ(got[i + 3], src[i + 3]);
            for (int c = 0; c < 3; ++c) {
                const double v = src[i + size_t(c)];
                // For v = 200 full opacity gives 55, and opacity 0.5 gives 200 - 72.5 = 127.5. One
                // step of tolerance leaves room for rounding either way, while the alpha has to
                // match exactly.
                const double want = v + ((255 - v) - v) * o;
                ASSERT_NEAR(got[i + size_t(c)], want, 1.0);
            }
        }
    }
}
} // namespace

namespace {
// An edit of a layer's pixels changes the composite where its effects reach
// from the edit too: a shadow 70 pixels below, a layer in a group whose
// stroke follows its content.
TEST(SceneGraph, EditsReachAsFarAsTheEffects)
{
    std::mt19937 rng(Seed() + 6);
    const PixelPlane bg = RandomRgba(rng, kW, kH, {255});
    const PixelPlane layer = RandomRgba(rng, 64, 50, {0, 255});
    EffectPart far;
    far.dx = 0;
    // The layer is 50 high and lies at y = 12, so its shadow falls on rows 82 to 131 and still
    // fits the canvas of 150 rows.
    far.dy = 70;
    far.rgb[2] = 200;
    EffectPart ring;
    ring.grow = 2;
    ring.rgb[0] = 250;
    struct Case
    {
        const char* name;
        bool inGroup;
        bool named; // the edit names its rectangle; else the changed tiles tell
    };
    for (const Case c : {Case{"layer", false, false}, Case{"group", true, false}, Case{"layer, named", false, true},
                         Case{"group, named", true, true}}) {
        DocumentData::ptr_t doc = NewDocument(kW, kH);
        Root(doc).ChildrenForWrite().push_back(RasterOf(1, bg, 0, 0));
        // The layer ends on a document tile edge and the first edit touches
        // it: the stroke around the group reaches over that edge.
        Layer::ptr_t l = RasterOf(2, layer, 0, 12);
        l->InsertEffect(LayerEffect::ptr_t(new TestEffect(2, 0, 3, true, far, 2, 0.8f)), -1);
        if (c.inGroup) {
            Layer::ptr_t g = GroupOf(3, kModeNormal);
            g->InsertEffect(LayerEffect::ptr_t(new TestEffect(7, 1, 2, false, ring, 2, 1.0f)), -1);
            static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(l);
            Root(doc).ChildrenForWrite().push_back(g);
        } else {
            Root(doc).ChildrenForWrite().push_back(l);
        }
        WorkSpace ws(int(QThread::NormalPriority), false);
        ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
        // The first composite leaves the workspace up to date. Without it the first edit would be
        // composited together with the whole document, and a reach that is too short would not
        // show.
        Composite(ws);
        for (int step = 0; step < 4; ++step) {
            ws.Commit(QStringLiteral("paint"), QString(), 18);
            auto& d = ws.DocumentForWrite();
            Layer::ptr_t& w = ws.LayerForWrite(d, 2, 0);
            auto& data = static_cast<RasterLayer&>(*w).DataForWrite();
            data.Detach();
            const uint8_t v = uint8_t(step * 60);
            // Given in the layer's own pixels. The first square is (54, 40)-(64, 48), on the
            // canvas rows 52 to 59. Its shadow lies 70 lower, on rows 122 to 129, in other tiles
            // than the edit, and the group's stroke of 2 reaches past x = 64. Later squares move
            // up and to the left.
            const Zorpa::Detail::RectT<int> r(54 - step * 10, 40 - step * 8, 64 - step * 10, 48 - step * 8);
            for (int ch : {2, 3, 4, 13})
                DataStorage::fillRect(*data->GetChannelForWrite(ch), r, &v);
            if (c.named) {
                DataStorage::RectList rl(r);
                // The region is reported in canvas coordinates, so the rectangle is shifted by the
                // layer's position, (0, 12). Unshifted it would name rows 40 to 47 for a square on
                // rows 52 to 59.
                rl.Translate(0, 12);
                ws.UpdateLayerRegion(2, DataStorage::kMaskRGB, rl, false);
            }
            ws.NotifyChanges(0x400000);
            ws.ApplyPending();
            const auto inc = Composite(ws);
            const auto full = Fresh(ws.Document());
            ASSERT_TRUE(inc == full) << c.name << " step " << step << ": " << Diff(inc, full, kW);
        }
    }
}
} // namespace

namespace {
// Anchor planes: the composite, a layer alone, the composite below a layer
// and up to it, each equal to the composite of a document cut there; id 0 or
// an unnamed slot give an empty plane without validating.
TEST(SceneGraph, AnchorPlanesCutTheStackAtALayer)
{
    std::mt19937 rng(Seed() + 7);
    const PixelPlane p1 = RandomRgba(rng, kW, kH, {255, 120});
    const PixelPlane p2 = RandomRgba(rng, 80, 70, {0, 200, 255});
    const PixelPlane p3 = RandomRgba(rng, 90, 60, {255, 90});
    const LayerEffect::ptr_t effect = RandomEffect(rng);
    // Builds the document cut after the given layer. The effect is drawn once above and shared, so
    // the cut documents and the full one have the same effect on layer 2.
    auto doc = [&](int upTo) {
        DocumentData::ptr_t d = NewDocument(kW, kH);
        LayerGroup& root = Root(d);
        if (upTo >= 1)
            root.ChildrenForWrite().push_back(RasterOf(1, p1, 0, 0));
        if (upTo >= 2) {
            Layer::ptr_t l = RasterOf(2, p2, 30, 20, 11, 0.8f);
            l->InsertEffect(effect, -1);
            root.ChildrenForWrite().push_back(l);
        }
        if (upTo >= 3)
            root.ChildrenForWrite().push_back(RasterOf(3, p3, 60, 50, 21, 0.7f));
        return d;
    };
    const DocumentData::ptr_t full = doc(3);
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{full, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    Zorpa::Document::Detail::cSceneGraph& sg = *ws.SceneGraph();
    EXPECT_EQ(sg.AnchorPlane(0, 0, Zorpa::Document::Detail::kValidateSync).Width(), 0);
    EXPECT_EQ(sg.AnchorPlane(2, 2, Zorpa::Document::Detail::kValidateSync).Width(), 0) << "no slot names it";
    // Both calls asked for a synchronous validation, yet the graph is still in state 3, dirty, so
    // they returned before starting one.
    EXPECT_EQ(sg.State(), 3) << "nothing validated";
    // SetAnchor takes a slot, a kind and a layer id, while AnchorPlane takes the id first and then
    // the kind. As the checks show, kind 0 is the whole composite, 1 the layer alone, 2 what lies
    // below it and 3 everything up to and including it.
    sg.SetAnchor(0, 2, 2);
    sg.SetAnchor(1, 3, 2);
    EXPECT_TRUE(Read<uint8_t>(sg.AnchorPlane(2, 2, Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB) ==
                Fresh(doc(1)))
        << "below";
    EXPECT_TRUE(Read<uint8_t>(sg.AnchorPlane(2, 3, Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB) ==
                Fresh(doc(2)))
        << "up to";
    // Slot 1 is used again for another request. The layer alone is expected with its own mode and
    // opacity, as if it were the one layer of an empty canvas.
    sg.SetAnchor(1, 1, 3);
    DocumentData::ptr_t alone = NewDocument(kW, kH);
    Root(alone).ChildrenForWrite().push_back(RasterOf(3, p3, 60, 50, 21, 0.7f));
    EXPECT_TRUE(Read<uint8_t>(sg.AnchorPlane(3, 1, Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB) ==
                Fresh(alone))
        << "alone";
    // The slot names layer 1, but for kind 0 the stack is not cut there: the result is the full
    // composite of all three layers.
    sg.SetAnchor(1, 0, 1);
    EXPECT_TRUE(Read<uint8_t>(sg.AnchorPlane(1, 0, Zorpa::Document::Detail::kValidateSync), DataStorage::kMaskRGB) ==
                Fresh(full))
        << "composite";
    // A hidden layer has no plane of its own.
    ws.Commit(QStringLiteral("hide"), QString(), 18);
    auto& d = ws.DocumentForWrite();
    ws.LayerForWrite(d, 3, 0)->SetVisible(false);
    ws.NotifyChanges(0x400000);
    ws.ApplyPending();
    sg.SetAnchor(1, 1, 3);
    EXPECT_EQ(sg.AnchorPlane(3, 1, Zorpa::Document::Detail::kValidateSync).Width(), 0);
}

// Consumers get the finished composite once; with a consumer transform
// (here a half turn about the centre) they get it resampled.
TEST(SceneGraph, ConsumersGetTheResultOnce)
{
    std::mt19937 rng(Seed() + 8);
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    Root(doc).ChildrenForWrite().push_back(RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0));
    WorkSpace ws(int(QThread::NormalPriority), false);
    ws.SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    Zorpa::Document::Detail::cSceneGraph& sg = *ws.SceneGraph();
    int calls = 0;
    std::vector<uint8_t> seen;
    sg.AddConsumer(
        [&](const PixelPlane& p) {
            ++calls;
            seen = Read<uint8_t>(p, DataStorage::kMaskRGB);
        },
        Zorpa::Detail::RectT<int>(0, 0, kW, kH));
    // Nothing has been validated yet, so registering a consumer does not deliver anything. The
    // next composite does, and drops the consumer from the list.
    EXPECT_EQ(calls, 0);
    const auto composite = Composite(ws);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen == composite);
    EXPECT_EQ(sg.ConsumerCount(), 0);

    sg.SetConsumerTransform(1.0, 1.0, 180.0f, kW / 2, kH / 2, QSize(kW, kH));
    const auto now = Composite(ws);
    std::vector<uint8_t> turned;
    // The composite is already valid here, so the consumer is expected to be served during this
    // call: no other call follows before its result is examined. The size check also keeps the
    // loops below from indexing an empty result.
    sg.AddConsumer([&](const PixelPlane& p) { turned = Read<uint8_t>(p, DataStorage::kMaskRGB); },
                   Zorpa::Detail::RectT<int>(0, 0, kW, kH));
    ASSERT_EQ(turned.size(), now.size());
    // Pixel (x, y) shows the composite at the mirrored place (by pixel
    // centres or by corners, whichever the resampler uses: one shift fits
    // all of the interior), within the resampler's rounding.
    int fits[2] = {0, 0};
    for (int y = 5; y < kH - 5; ++y)
        for (int x = 5; x < kW - 5; ++x)
            for (int s = 0; s < 2; ++s) {
                const size_t a = (size_t(y) * kW + size_t(x)) * 4;
                // With s = 0 column 5 is compared with column 195, with s = 1 with column 194, and
                // rows likewise. The border of 5 pixels left out keeps these indices inside the
                // image and the resampler's edge out of the comparison.
                const size_t b = (size_t(kH - s - y) * kW + size_t(kW - s - x)) * 4;
                fits[s] += std::equal(turned.begin() + long(a), turned.begin() + long(a) + 4, now.begin() + long(b),
                                      [](uint8_t u, uint8_t v) { return std::abs(int(u) - int(v)) <= 1; });
            }
    // The better of the two shifts must fit all 190 by 140 inner pixels. A mix in which some
    // pixels fit one shift and some the other fails.
    EXPECT_EQ(std::max(fits[0], fits[1]), (kW - 10) * (kH - 10));
    RandomEdit(ws, rng);
    Composite(ws);
    EXPECT_EQ(calls, 1) << "forgotten after delivery";
}
} // namespace

namespace {
// A layer plane of the canvas's size at the origin is blended from its own
// tiles where nothing changes it first; any other plane goes through a work
// plane. The same pixels in a plane one pixel wider and taller (its extent
// is cut back to the canvas, so it takes the work plane) must composite to
// the same bytes, whatever the node's settings: modes, opacities, masks,
// Blend-If, Dissolve, effects, clipping bases, groups, no alpha.
TEST(SceneGraph, CanvasSizedLayersCompositeAsThroughAWorkPlane)
{
    constexpr int w = 200, h = 150; // edge tiles on both sides
    struct Case
    {
        const char* name;
        int mode;
        float opacity, fill;
        bool mask, blendIf, effect, clipBase, inGroup, passThrough, noAlpha;
    };
    const Case cases[] = {
        {"normal", 2, 1.0f, 1.0f, false, false, false, false, false, false, false},
        {"normal at opacity and fill", 2, 0.6f, 0.5f, false, false, false, false, false, false, false},
        {"multiply", 11, 0.7f, 1.0f, false, false, false, false, false, false, false},
        {"screen at fill", 21, 1.0f, 0.8f, false, false, false, false, false, false, false},
        {"soft light", 31, 0.7f, 1.0f, false, false, false, false, false, false, false},
        {"color", 53, 0.7f, 1.0f, false, false, false, false, false, false, false},
        {"dissolve", kModeDissolve, 0.5f, 1.0f, false, false, false, false, false, false, false},
        {"mask", 2, 0.9f, 1.0f, true, false, false, false, false, false, false},
        {"blend-if", 11, 1.0f, 1.0f, false, true, false, false, false, false, false},
        {"effect", 2, 0.8f, 1.0f, false, false, true, false, false, false, false},
        {"clipping base", 21, 0.8f, 1.0f, false, false, false, true, false, false, false},
        {"in an isolated group", 30, 0.7f, 1.0f, false, false, false, false, true, false, false},
        {"in a pass-through group", 10, 0.7f, 1.0f, false, false, false, false, true, true, false},
        {"no alpha", 40, 0.7f, 1.0f, false, false, false, false, false, false, true},
    };
    std::mt19937 rng(Seed() + 41);
    // Random pixels of (w + 1) x (h + 1), and the plane of their top-left
    // w x h.
    auto planes = [&](uint32_t mask) {
        // The mask has one bit for each channel, so n is the number of samples in a pixel. With
        // four, the last one is the alpha and is drawn from a short list in which half the entries
        // are opaque.
        const int n = __builtin_popcount(mask);
        std::vector<uint8_t> big(size_t(w + 1) * size_t(h + 1) * size_t(n));
        std::uniform_int_distribution<int> d(0, 255);
        const uint8_t alphas[] = {0, 90, 255, 255};
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = (n == 4 && i % 4 == 3) ? alphas[d(rng) % 4] : uint8_t(d(rng));
        std::vector<uint8_t> small(size_t(w) * size_t(h) * size_t(n));
        // Rows have different lengths in the two buffers and are copied one by one. With four
        // samples a pixel, row 1 starts at sample 804 in the big buffer and at 800 in the small
        // one.
        for (int y = 0; y < h; ++y)
            std::copy_n(big.begin() + long(size_t(y) * size_t(w + 1) * size_t(n)), size_t(w) * size_t(n),
                        small.begin() + long(size_t(y) * size_t(w) * size_t(n)));
        return std::make_pair(Make<uint8_t>(mask, w, h, small), Make<uint8_t>(mask, w + 1, h + 1, big));
    };
    for (const Case& c : cases) {
        // The pixels are drawn once per case, outside build, so both documents of the case are
        // made from the same samples.
        const auto backdrop = planes(DataStorage::kMaskRGB);
        const auto layer = planes(c.noAlpha ? DataStorage::kColorsRGB : DataStorage::kMaskRGB);
        const auto above = planes(DataStorage::kMaskRGB);
        auto build = [&](bool canvasSized) {
            DocumentData::ptr_t doc = NewDocument(w, h);
            auto& root = Root(doc);
            // Chooses the canvas-sized plane or the larger one for all raster layers of a document
            // alike, including the backdrop and the clipped layer.
            auto pick = [&](const std::pair<PixelPlane, PixelPlane>& p) { return canvasSized ? p.first : p.second; };
            root.ChildrenForWrite().push_back(RasterOf(1, pick(backdrop), 0, 0, 2, 1.0f));
            Layer::ptr_t l = RasterOf(2, pick(layer), 0, 0, c.mode, c.opacity, c.fill);
            if (c.mask) {
                auto* m = new DataStorage::DataChannel(QSize(w, h), -1);
                const uint8_t part = 100;
                DataStorage::fillRect(*m, Zorpa::Detail::RectT<int>(30, 20, 170, 130), &part);
                l->SetMask(Layer::ChannelPtr(m));
            }
            if (c.blendIf) {
                LayerCombinerFilter::ptr_t f(new LayerCombinerFilter);
                f->ThisLayer = BlendIfRange{20, 60, 180, 240};
                l->SetBlendIf(f);
            }
            if (c.effect) {
                EffectPart p;
                p.dx = 5;
                p.dy = 3;
                p.rgb[0] = 200;
                l->InsertEffect(LayerEffect::ptr_t(new TestEffect(2, 0, 3, false, p, 2, 0.75f)), -1);
            }
            if (c.inGroup) {
                Layer::ptr_t g = GroupOf(4, c.passThrough ? kModePassThrough : 2, 0.8f);
                static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(l);
                root.ChildrenForWrite().push_back(g);
            } else {
                root.ChildrenForWrite().push_back(l);
            }
            if (c.clipBase) {
                Layer::ptr_t clipped = RasterOf(3, pick(above), 0, 0, 11, 0.9f);
                clipped->SetState(clipped->State() | kStateClipped);
                root.ChildrenForWrite().push_back(clipped);
            }
            return doc;
        };
        const auto direct = Fresh(build(true));
        const auto worked = Fresh(build(false));
        EXPECT_TRUE(direct == worked) << c.name << ": " << Diff(direct, worked, w);
    }
}
} // namespace
