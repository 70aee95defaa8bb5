// Random blend panel sessions on layers and groups: after every control
// change, accept, cancel, undo and redo, the workspace's composite equals
// that of a fresh workspace on the same document, bit for bit; so every
// change the panel makes reaches the composite through its invalidations.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "document/LayerGroup.h"
#include "document/MetaData.h"
#include "document/SceneGraph.h"
#include "document/WorkSpace.h"
#include "gui/BlendPanel.h"
#include "gui/Param.h"
#include "gui/RangeGradientSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace Zorpa;
using namespace Zorpa::Document;

namespace {

// Runs random sessions and checks after each step that the composite, updated piece by piece,
// matches one built from nothing. RandomPlane, Raster and Document make the content from one
// generator, and ExpectFresh does the comparison on the bytes that Pixels unpacks. The helpers
// share g_format, which must be set before a document is built and stay the same until its last
// comparison. All random choices come from the round's generator, so adding or removing a draw
// changes everything drawn after it.
constexpr int kW = 140, kH = 110;

// The colour format of the documents of one round (alpha included).
uint32_t g_format = DataStorage::kMaskRGB;

// Samples are interleaved with alpha last, and n, the number of bits set in the format, counts
// alpha: four bytes a pixel for RGB, five for CMYK.
DataStorage::PixelPlane RandomPlane(std::mt19937& rng, int w, int h, bool opaque)
{
    const int n = __builtin_popcount(g_format);
    std::vector<uint8_t> s(size_t(w) * size_t(h) * size_t(n));
    std::uniform_int_distribution<int> d(0, 255);
    for (size_t i = 0; i < s.size(); i += size_t(n)) {
        for (int c = 0; c + 1 < n; ++c)
            s[i + size_t(c)] = uint8_t(d(rng));
        // Draws below 60 out of 256 make nearly a quarter of the pixels fully transparent; the
        // others get a second draw as their alpha. This mixes empty and partly covered pixels
        // within a layer.
        s[i + size_t(n) - 1] = opaque ? 255 : uint8_t(d(rng) < 60 ? 0 : d(rng));
    }
    DataStorage::PixelPlane p(g_format, -1, QSize(w, h));
    DataStorage::setPlaneData(p, p.Bounds(), s.data(), unsigned(w * n),
                              DataStorage::PixelFormat::FromMask(g_format, -1));
    return p;
}

Layer::ptr_t Raster(std::mt19937& rng, uint32_t id, bool opaque)
{
    std::uniform_int_distribution<int> pos(-20, 60);
    RasterLayer::ptr_t l(new RasterLayer);
    l->SetId(id);
    l->SetData(RasterLayer::PlaneHolder(new DataStorage::PixelPlane(RandomPlane(rng, 90, 70, opaque))));
    // Layers are 90x70 in a 140x110 document. At -20 they stick out at the left or top, at 60 at
    // the right or bottom (60 + 90 = 150). The opaque one stays at (0, 0) and so leaves part of
    // the document without a background.
    l->SetPosition(opaque ? 0 : pos(rng), opaque ? 0 : pos(rng));
    l->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner));
    return Layer::ptr_t(l.get());
}

// Background, a group (no blend settings: Pass Through) of two layers, a
// masked layer and a layer clipped to it.
std::unique_ptr<WorkSpace> Document(std::mt19937& rng)
{
    DocumentData::ptr_t doc(new DocumentData);
    doc->SetSize(QSize(kW, kH));
    doc->SetColorFormat(int(g_format));
    doc->SetChannelType(-1);
    doc->SetMetaData(MetaData::ptr_t(new MetaData));
    auto& root = static_cast<LayerGroup&>(*doc->RootForWrite());
    root.ChildrenForWrite().push_back(Raster(rng, 1, true));
    Layer::ptr_t g(new LayerGroup);
    g->SetId(2);
    static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(Raster(rng, 3, false));
    static_cast<LayerGroup&>(*g).ChildrenForWrite().push_back(Raster(rng, 4, false));
    root.ChildrenForWrite().push_back(g);
    // A masked layer with a layer clipped to it.
    Layer::ptr_t masked = Raster(rng, 5, false);
    auto* mask = new DataStorage::DataChannel(QSize(90, 70), -1);
    const uint8_t half = 140;
    // Only 60 of the mask's 90 columns are filled, with the partial value 140, so the mask has an
    // edge inside the layer.
    DataStorage::fillRect(*mask, Zorpa::Detail::RectT<int>(0, 0, 60, 70), &half);
    masked->SetMask(Layer::ChannelPtr(mask));
    root.ChildrenForWrite().push_back(masked);
    Layer::ptr_t clipped = Raster(rng, 6, false);
    // The flag is added to the present state so that the layer's other flags survive. The layer
    // clips to the one pushed before it, so the order of these two children matters.
    clipped->SetState(clipped->State() | kStateClipped);
    root.ChildrenForWrite().push_back(clipped);
    auto ws = std::make_unique<WorkSpace>(int(QThread::NormalPriority), false);
    ws->SetDocuments({{doc, QStringLiteral("doc")}}, -1, QStringLiteral("doc"), false);
    return ws;
}

// Rows are packed without padding; ExpectFresh relies on this when it turns a byte index back into
// a position.
std::vector<uint8_t> Pixels(const DataStorage::PixelPlane& p)
{
    const int n = __builtin_popcount(g_format);
    std::vector<uint8_t> out(size_t(p.Width()) * size_t(p.Height()) * size_t(n));
    DataStorage::getPlaneData(p, p.Bounds(), out.data(), unsigned(p.Width() * n),
                              DataStorage::PixelFormat::FromMask(g_format, -1));
    return out;
}

void ExpectFresh(WorkSpace& ws, const std::string& when)
{
    // The existing workspace is asked first, so its composite comes from its own updates before a
    // second workspace opens the same document.
    const auto got = Pixels(ws.CompositeImage(Zorpa::Document::Detail::kValidateSync));
    WorkSpace fresh(int(QThread::NormalPriority), false);
    fresh.SetDocuments({{ws.Document(), QStringLiteral("fresh")}}, -1, QStringLiteral("fresh"), false);
    const auto want = Pixels(fresh.CompositeImage(Zorpa::Document::Detail::kValidateSync));
    // The loop below indexes both buffers with one counter, so the sizes must agree. A failure
    // leaves only this helper and the test goes on.
    ASSERT_EQ(got.size(), want.size());
    size_t bad = 0, first = 0;
    // bad counts all differing bytes, while first keeps the index of the earliest, being set only
    // when bad was still 0.
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && bad++ == 0)
            first = i;
    const size_t n = size_t(__builtin_popcount(g_format));
    // Example for RGB with n = 4: byte 847 belongs to pixel 847 / 4 = 211, which is x = 211 % 140
    // = 71, y = 211 / 140 = 1, and channel 847 % 4 = 3.
    EXPECT_EQ(bad, 0u) << when << ": first difference at pixel (" << (first / n) % kW << ", " << (first / n) / kW
                       << ") channel " << first % n;
}

uint32_t SeedOf()
{
    // The variable replaces the fixed seed, for trying other sequences or repeating one. It is
    // read as a decimal number; text that doesn't start with one gives 0.
    if (const char* s = std::getenv("ZORPA_TEST_SEED"))
        return uint32_t(std::strtoul(s, nullptr, 10));
    return 20261218u;
}

TEST(BlendPanelSessions, EveryStepShowsWhatAFreshWorkspaceShows)
{
    // RGB, CMYK and Lab documents in turn.
    const uint32_t formats[] = {DataStorage::kMaskRGB, DataStorage::kMaskCMYK, DataStorage::kMaskLab};
    // Six rounds take each format twice, with a different seed each time. A failure in round 4 is
    // repeated with the same base seed, because the round is added to it and also selects the
    // format.
    for (uint32_t round = 0; round < 6; ++round) {
        g_format = formats[round % 3];
        std::mt19937 rng(SeedOf() + round);
        auto ws = Document(rng);
        ExpectFresh(*ws, "loaded");
        std::uniform_int_distribution<int> pick(0, 99);
        for (int session = 0; session < 4; ++session) {
            // The background, id 1, is left out; the ids cover the group, its two children, the
            // masked layer and the clipped one.
            const uint32_t ids[] = {2, 3, 4, 5, 6};
            const uint32_t id = ids[pick(rng) % 5];
            // The layer is looked up for each session, since the previous one may have replaced
            // the document's layers.
            CombinerUI panel(ws->Document()->FindLayer(id).get(), nullptr);
            panel.start(ws.get());
            for (int step = 0; step < 5; ++step) {
                std::string what;
                switch (pick(rng) % 5) {
                case 0: {
                    const int index = pick(rng) % panel.ModeCombo()->count();
                    what = "mode " + std::to_string(panel.ModeCombo()->itemData(index).toInt());
                    panel.ModeCombo()->setCurrentIndex(index);
                    break;
                }
                case 1: {
                    const int v = pick(rng) % 101;
                    what = "opacity " + std::to_string(v);
                    panel.OpacityParam()->setValue(v);
                    panel.OnOpacityChanged(v);
                    break;
                }
                case 2: {
                    const int v = pick(rng) % 101;
                    what = "fill " + std::to_string(v);
                    panel.FillParam()->setValue(v);
                    panel.OnFillChanged(v);
                    break;
                }
                case 3: {
                    // The fourth box is in use only for CMYK; the other two formats have three
                    // colour channels.
                    QCheckBox* box = panel.ChannelBox(pick(rng) % (g_format == DataStorage::kMaskCMYK ? 4 : 3));
                    what = "toggle " + box->text().toStdString();
                    box->setChecked(!box->isChecked());
                    break;
                }
                default: {
                    GUI::RangeGradientSlider* s = pick(rng) % 2 ? panel.ThisLayerSlider() : panel.UnderlyingSlider();
                    float p[4];
                    for (float& x : p)
                        x = float(pick(rng) % 100) / 99.0f;
                    // Stops are handed over in ascending order, so this test doesn't depend on how
                    // the panel treats handles that have crossed.
                    std::sort(p, p + 4);
                    what = "range";
                    s->setStops({p[0], p[1], p[2], p[3]});
                    QMetaObject::invokeMethod(s, "defferedValueChanged");
                    break;
                }
                }
                // Checked inside the open step, so a change that fails to invalidate its area
                // shows up at once, with the control named in the message.
                ExpectFresh(*ws, "round " + std::to_string(round) + " format " + std::to_string(g_format) + " layer " +
                                     std::to_string(id) + " " + what);
            }
            // About a third of the sessions are cancelled, so undo later meets accepted steps with
            // dropped ones in between.
            const bool ok = pick(rng) % 3 != 0;
            panel.accept(ok);
            ExpectFresh(*ws, ok ? "accepted" : "cancelled");
        }
        // Goes back until no step is left and then forward again. The number of steps varies, as
        // cancelled sessions record none.
        while (ws->Undo())
            ExpectFresh(*ws, "undo");
        while (ws->Redo())
            ExpectFresh(*ws, "redo");
    }
    // The format is shared by the whole file, so it is put back to its initial value.
    g_format = DataStorage::kMaskRGB;
}

} // namespace
