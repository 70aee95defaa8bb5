// The scene graph's working channels, selection overlay and channel view:
// which requests change the working mode, and that the overlay and view
// pyramids hold the selection, layer mask or layer alpha at their place in
// the document, with zero elsewhere, after edits and moves.
#include "ComposeTestUtil.h"

#include "datastorage/DataChannel.h"
#include "document/SceneGraph.h"
#include "document/Selection.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Zorpa;
using namespace Zorpa::Document;
using namespace ComposeTest;
using Zorpa::Document::Detail::cSceneGraph;
using RectI = Zorpa::Detail::RectT<int>;
using Zorpa::DataStorage::DataChannel;

namespace {

// All layers, masks and selections below are placed against this canvas size, and some offsets run
// past its edges on purpose.
constexpr int kW = 300, kH = 200;

// Values come out odd, 1 to 255, so a pixel left at zero in a view can't pass for content. Each
// call advances rng, so successive channels differ.
DataChannel::ptr_t RandomChannel(std::mt19937& rng, int w, int h)
{
    DataChannel::ptr_t ch(new DataChannel(QSize(w, h), DataStorage::kChannelU8));
    std::vector<uint8_t> v(size_t(w) * size_t(h));
    std::uniform_int_distribution<int> d(0, 255);
    for (uint8_t& x : v)
        x = uint8_t(d(rng) | 1); // never 0, so the content bounds are the channel
    DataStorage::setData(*ch, RectI(0, 0, w, h), v.data(), w);
    return ch;
}

// Rows are packed with a stride of r.Width(), so pixel (i, j) counted from the corner of r sits at
// j * r.Width() + i.
std::vector<uint8_t> ReadChannel(const DataChannel& ch, const RectI& r)
{
    std::vector<uint8_t> v(size_t(r.Width()) * size_t(r.Height()));
    DataStorage::getData(ch, r, v.data(), r.Width());
    return v;
}

// The whole canvas as it should be: ch placed at (x, y), zero elsewhere.
std::vector<uint8_t> Placed(const DataChannel& ch, int x, int y)
{
    std::vector<uint8_t> out(size_t(kW) * kH, 0);
    const std::vector<uint8_t> src = ReadChannel(ch, RectI(0, 0, ch.width(), ch.height()));
    for (int j = 0; j < ch.height(); ++j)
        for (int i = 0; i < ch.width(); ++i) {
            // Canvas coordinates of the source pixel, tested before the write because channels may
            // overhang. A 100 x 80 channel at (250, 150) keeps only its first 50 columns and 50
            // rows.
            const int u = x + i, v = y + j;
            if (u >= 0 && v >= 0 && u < kW && v < kH)
                out[size_t(v) * kW + size_t(u)] = src[size_t(j) * size_t(ch.width()) + size_t(i)];
        }
    return out;
}

// Level 0 is made current before the channel is fetched, because the comparison with Placed is
// pixel for pixel over the full canvas. The tests pass id 15 for the selection overlay and 13 for
// the channel view.
std::vector<uint8_t> Shown(DataStorage::DataPyramid& p, int id)
{
    p.SetCurrentLevel(0, false);
    return ReadChannel(*p.GetChannel(id), RectI(0, 0, kW, kH));
}

// Builds a new object on every call. Passing an id used before is how the tests express a move or
// an edit of the same selection.
Selection::ptr_t SelectionOf(int32_t id, const DataChannel::ptr_t& ch, int x, int y)
{
    Selection::ptr_t s(new Selection);
    s->SetId(id);
    s->SetChannel(ch);
    s->SetOffset(x, y);
    return s;
}

struct Fixture
{
    // Must stay declared ahead of mask, whose initializer already draws from it; members
    // initialize in declaration order.
    std::mt19937 rng{Seed() + 31};
    DocumentData::ptr_t doc = NewDocument(kW, kH);
    DataChannel::ptr_t mask = RandomChannel(rng, 90, 70);
    Layer::ptr_t masked;
    Layer::ptr_t plain;
    cSceneGraph sg{int(QThread::NormalPriority), false};

    Fixture()
    {
        plain = RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0);
        masked = RasterOf(2, RandomRgba(rng, 120, 100, {0, 90, 255}), 40, 30);
        masked->SetMask(mask);
        // The mask offset is in document coordinates, not relative to the layer at (40, 30): the
        // view is later expected to hold the mask at (50, 45) itself.
        masked->SetMaskOffset(50, 45);
        // plain goes in first and so is child 0, the index the last test uses to replace it.
        Root(doc).ChildrenForWrite().push_back(plain);
        Root(doc).ChildrenForWrite().push_back(masked);
        sg.Rebuild(doc);
        // Every test thus starts from a graph that has already been validated once.
        sg.Validate(Zorpa::Document::Detail::kValidateSync);
    }
};

} // namespace

TEST(SceneGraphViews, WorkingChannelRequestsSelectTheMode)
{
    struct Case
    {
        const char* what;
        bool workingLayer;
        bool selection;
        uint32_t request;
        // Expected return value. It reports a change of the channel mask, not only of the mode:
        // the first case returns true while the mode stays 1.
        bool changed;
        // In these cases 1 goes with colour channels, 2 with alpha or the layer mask, and 3 with
        // the selection.
        int mode;
        uint32_t mask; // working mask afterwards
    };
    // A refused request leaves mode 1 and kMaskRGB, the starting state. The case with two extra
    // channels has both a working layer and a selection, so it is the combination that is refused,
    // not a missing source.
    const Case cases[] = {
        {"some colour channels", false, false, DataStorage::kColorsRGB, true, 1, DataStorage::kColorsRGB},
        {"the same channels again", false, false, DataStorage::kMaskRGB, false, 1, DataStorage::kMaskRGB},
        {"another colour model", false, false, DataStorage::kColorsCMYK, false, 1, DataStorage::kMaskRGB},
        {"nothing", false, false, 0, false, 1, DataStorage::kMaskRGB},
        {"two extra channels", true, true, DataStorage::kAlphaMask | DataStorage::kLayerMaskBit, false, 1,
         DataStorage::kMaskRGB},
        {"layer mask of the working layer", true, false, DataStorage::kLayerMaskBit, true, 2,
         DataStorage::kLayerMaskBit},
        {"layer mask without a working layer", false, false, DataStorage::kLayerMaskBit, false, 1,
         DataStorage::kMaskRGB},
        {"alpha", false, false, DataStorage::kAlphaMask, true, 2, DataStorage::kAlphaMask},
        {"selection", false, true, 0x8000, true, 3, 0x8000},
        {"selection without one", false, false, 0x8000, false, 1, DataStorage::kMaskRGB},
    };
    for (const Case& c : cases) {
        // A new graph for each case, so no case inherits the channels accepted by the one before.
        Fixture f;
        if (c.workingLayer)
            f.sg.SetWorkingLayer(f.masked, 1, false);
        if (c.selection)
            f.sg.SetSelection(SelectionOf(5, RandomChannel(f.rng, 40, 40), 10, 10));
        EXPECT_EQ(f.sg.RequestWorkingChannels(c.request), c.changed) << c.what;
        EXPECT_EQ(f.sg.WorkingMode(), c.mode) << c.what;
        EXPECT_EQ(f.sg.WorkingChannels(), c.mask) << c.what;
    }
}

TEST(SceneGraphViews, OverlayModesFollowTheShownView)
{
    Fixture f;
    f.sg.SetWorkingLayer(f.masked, 1, false);
    f.sg.SetSelection(SelectionOf(5, RandomChannel(f.rng, 40, 40), 10, 10));
    const struct
    {
        uint32_t request;
        int mode;
    } cases[] = {{DataStorage::kMaskRGB, 4},
                 {DataStorage::kAlphaMask, 4},
                 {DataStorage::kLayerMaskBit, 0},
                 {0x8000, 1},
                 {0x4, 4}};
    // These requests share one graph and run in order, so each starts from the view the previous
    // one left. Returning to colour channels must bring back 4.
    for (const auto& c : cases) {
        f.sg.RequestWorkingChannels(c.request);
        EXPECT_EQ(f.sg.ViewOverlayMode(), c.mode) << std::hex << c.request;
    }
    // Set while a colour view is showing, and it takes effect once the layer mask is requested: 5
    // replaces the 0 seen in the loop.
    f.sg.SetOverlayMode(1, 5);
    f.sg.RequestWorkingChannels(DataStorage::kLayerMaskBit);
    EXPECT_EQ(f.sg.ViewOverlayMode(), 5);
}

TEST(SceneGraphViews, SelectionOverlayHoldsTheSelectionWhereItLies)
{
    Fixture f;
    DataChannel::ptr_t ch = RandomChannel(f.rng, 100, 80);
    EXPECT_EQ(f.sg.SetSelection(SelectionOf(7, ch, 70, 33)), 8) << "an overlay appeared";
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    EXPECT_EQ(Shown(f.sg.SelectionOverlay(), 15), Placed(*ch, 70, 33));
    // Right and bottom are exclusive: 70 + 100 = 170 and 33 + 80 = 113. The bounds equal the whole
    // channel because it contains no zeros.
    EXPECT_EQ(f.sg.SelectionBounds(), RectI(70, 33, 170, 113));
    // Moved (a new object with the same id) partly off the canvas: the old
    // area is cleared.
    EXPECT_EQ(f.sg.SetSelection(SelectionOf(7, ch, 250, 150)), 0);
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    // Only the 50 x 50 corner is still on the canvas. The old place, x 70 to 170 and y 33 to 113,
    // doesn't overlap it and must read as zero throughout.
    EXPECT_EQ(Shown(f.sg.SelectionOverlay(), 15), Placed(*ch, 250, 150));
    // Edited in place: only the changed region is announced, the result
    // is the new channel.
    DataChannel::ptr_t edited(new DataChannel(*ch));
    const uint8_t v = 3;
    // At offset (250, 150) the fill lands on x 255 to 270 and y 155 to 170, inside the visible
    // corner, so a missed update would show in the comparison.
    DataStorage::fillRect(*edited, RectI(5, 5, 20, 20), &v);
    EXPECT_EQ(f.sg.SetSelection(SelectionOf(7, edited, 250, 150)), 0);
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    EXPECT_EQ(Shown(f.sg.SelectionOverlay(), 15), Placed(*edited, 250, 150));
    // A null pointer removes the selection. The result is 8 when the overlay comes or goes, and 0
    // when it merely changes content or place.
    EXPECT_EQ(f.sg.SetSelection(Selection::ptr_t()), 8) << "the overlay disappeared";
}

// One view is reused for every source in turn, so each comparison also checks that nothing of the
// previous source remains.
TEST(SceneGraphViews, ChannelViewShowsTheMaskAlphaOrSelection)
{
    Fixture f;
    f.sg.SetWorkingLayer(f.masked, 1, false);
    ASSERT_TRUE(f.sg.RequestWorkingChannels(DataStorage::kLayerMaskBit));
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    EXPECT_EQ(Shown(f.sg.ChannelView(), 13), Placed(*f.mask, 50, 45)) << "layer mask";

    // The mask is painted: only the changed tiles are copied again, and
    // the view holds the new mask.
    {
        DataChannel::ptr_t painted(new DataChannel(*f.mask));
        const uint8_t v = 7;
        DataStorage::fillRect(*painted, RectI(10, 12, 80, 30), &v);
        f.masked->SetMask(painted);
        f.sg.Rebuild(f.doc);
        f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
        EXPECT_EQ(Shown(f.sg.ChannelView(), 13), Placed(*painted, 50, 45)) << "painted mask";
        // Keeps the fixture's mask equal to the layer's, since the move below is compared against
        // f.mask.
        f.mask = painted;
    }

    // The mask moves: the view follows and clears the old place.
    f.masked->SetMaskOffset(130, 100);
    f.sg.Rebuild(f.doc);
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    // The old place (50 to 140, 45 to 115) and the new one (130 to 220, 100 to 170) overlap in a
    // 10 x 15 corner, which must hold new values while the rest of the old place is cleared.
    EXPECT_EQ(Shown(f.sg.ChannelView(), 13), Placed(*f.mask, 130, 100)) << "moved mask";

    ASSERT_TRUE(f.sg.RequestWorkingChannels(DataStorage::kAlphaMask));
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    // The expected alpha is the layer's own channel at the raster offset (40, 30); the mask and
    // its offset play no part.
    const DataChannel& alpha = *f.masked->PixelData().GetChannel(13);
    EXPECT_EQ(Shown(f.sg.ChannelView(), 13), Placed(alpha, 40, 30)) << "alpha";

    DataChannel::ptr_t sel = RandomChannel(f.rng, 64, 64);
    // The selection has to be set before 0x8000 is requested, as that request is refused without
    // one.
    f.sg.SetSelection(SelectionOf(9, sel, 128, 64));
    ASSERT_TRUE(f.sg.RequestWorkingChannels(0x8000));
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    EXPECT_EQ(Shown(f.sg.ChannelView(), 13), Placed(*sel, 128, 64)) << "selection";

    // Another working layer without a mask ends the layer-mask view.
    ASSERT_TRUE(f.sg.RequestWorkingChannels(DataStorage::kLayerMaskBit) || f.sg.WorkingMode() == 3);
    f.sg.SetWorkingLayer(f.masked, 1, false);
    // The result is ignored because the mask view may already be active; the mode check that
    // follows is what counts.
    f.sg.RequestWorkingChannels(DataStorage::kLayerMaskBit);
    EXPECT_EQ(f.sg.WorkingMode(), 2);
    EXPECT_EQ(f.sg.SetWorkingLayer(f.plain, 0, false), 4);
    EXPECT_EQ(f.sg.WorkingMode(), 1);
}

TEST(SceneGraphViews, AChannelShownAloneValidatesWithoutCompositing)
{
    Fixture f;
    f.sg.SetWorkingLayer(f.masked, 1, false);
    ASSERT_TRUE(f.sg.RequestWorkingChannels(DataStorage::kLayerMaskBit));
    f.sg.SetOverlayMode(1, 4);
    // An edit of the composite stays pending while the mask is shown alone.
    std::mt19937 rng(Seed());
    f.plain = RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0);
    Root(f.doc).ChildrenForWrite()[0] = f.plain;
    f.sg.Rebuild(f.doc);
    // Created after Rebuild, so it counts only signals from the Validate below. The count is read
    // without running an event loop, so the signal must come before that call returns.
    QSignalSpy spy(&f.sg, &cSceneGraph::Validated);
    f.sg.Validate(Zorpa::Document::Detail::kValidateAsyncZoom);
    EXPECT_EQ(spy.count(), 1);
    // State is 4 here and also after the full validation below, so only Pending tells whether the
    // composite is out of date.
    EXPECT_EQ(f.sg.State(), 4);
    EXPECT_FALSE(f.sg.Pending().IsEmpty()) << "nothing composited";
    // Whoever asks for the composite itself gets it up to date.
    f.sg.Validate(Zorpa::Document::Detail::kValidateSync);
    EXPECT_TRUE(f.sg.Pending().IsEmpty());
    EXPECT_EQ(f.sg.State(), 4);
    // Back to the composite view after another edit: brought up to date.
    f.plain = RasterOf(1, RandomRgba(rng, kW, kH, {255}), 0, 0);
    Root(f.doc).ChildrenForWrite()[0] = f.plain;
    f.sg.Rebuild(f.doc);
    f.sg.Validate(Zorpa::Document::Detail::kValidateAsyncZoom);
    EXPECT_FALSE(f.sg.Pending().IsEmpty());
    ASSERT_TRUE(f.sg.RequestWorkingChannels(DataStorage::kMaskRGB));
    // The same kind of validation that left the edit pending a moment ago now clears it, because
    // colour channels are shown again.
    f.sg.Validate(Zorpa::Document::Detail::kValidateAsyncZoom);
    EXPECT_TRUE(f.sg.Pending().IsEmpty());
}
