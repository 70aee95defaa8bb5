// The one way a result goes back into the host's image, on a record of the
// test's own: each channel the host has a plane for is written, in plane
// order; channels it has none for (selection, user channels) are left out
// instead of stopping the engine; the transparency only when the host's
// output has one.
#include <gtest/gtest.h>

#include <QSize>

#include <vector>

#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "plugin/engine/HostExchange.h"

using namespace Zorpa::Engine;
using namespace Zorpa::DataStorage;

namespace {

// The host's side: every request hands out a buffer for the requested
// rectangle and notes the plane it is for.
std::vector<int> g_planes;
std::vector<uint8_t> g_buffer;
Zorpa::Host::FilterRecord g_record{};

Zorpa::Host::OSErr Advance()
{
    const Zorpa::Host::Rect16& r = g_record.outRect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w > 0 && h > 0) {
        g_planes.push_back(g_record.outLoPlane);
        g_buffer.assign(size_t(w) * h, 0);
        g_record.outData = g_buffer.data();
        g_record.outRowBytes = w;
    } else {
        g_record.outData = nullptr;
    }
    return 0;
}

class HostWrite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_record = Zorpa::Host::FilterRecord{};
        g_record.imageMode = Zorpa::Host::plugInModeRGBColor;
        g_record.planes = 4;
        g_record.wholeSize = Zorpa::Host::Point16{40, 50};
        g_record.advanceState = &Advance;
        g_planes.clear();
        CurrentFilterRecord() = &g_record;
    }
    void TearDown() override { CurrentFilterRecord() = nullptr; }
};

TEST_F(HostWrite, OnlyTheHostsPlanesInPlaneOrder)
{
    // Colours, transparency, a selection and a user channel: the last two
    // have no plane on the host.
    PixelPlane result(
        PixelFormat::FromIds(
            {kChannelRed, kChannelGreen, kChannelBlue, kChannelAlpha, kChannelSelection, kChannelUser0}, kChannelU8),
        QSize(50, 40));
    for (const bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "output with transparency" : "opaque output");
        g_planes.clear();
        g_record.outTransparencyMask = transparent ? 1 : 0;
        ASSERT_TRUE(WriteResultToHost(result, IntRect(0, 0, 50, 40)));
        std::vector<int> planes;
        for (int p : g_planes)
            if (planes.empty() || planes.back() != p)
                planes.push_back(p);
        EXPECT_EQ(planes, transparent ? (std::vector<int>{0, 1, 2, 3}) : (std::vector<int>{0, 1, 2}));
    }
    EXPECT_EQ(HostPlaneChannels(), kColorsRGB | kAlphaMask | (1u << kChannelMask));
}

} // namespace
