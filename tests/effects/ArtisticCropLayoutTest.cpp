// Artistic Crop rectangles: the worked examples of the effect, by value.
#include "effects/group1/ArtisticCropLayout.h"

#include <gtest/gtest.h>

using namespace Zorpa::Effects;
using R = ArtisticCropLayout::Rect;

namespace {
// Writes a rectangle in half-open form for failure messages: x1 and y1 belong to it, x2 and y2 do
// not.
std::string Str(const R& r)
{
    return "[" + std::to_string(r.x1) + "," + std::to_string(r.y1) + "," + std::to_string(r.x2) + "," +
           std::to_string(r.y2) + ")";
}
} // namespace

TEST(ArtisticCropLayout, WorkedExamples)
{
    struct Case
    {
        const char* name;
        int W, H, border;
        float size, ox, oy;
        bool noScale, image;
        // G is the frame width, half of size times the shorter side: 800 * 0.25 / 2 = 100. t and u
        // are what the border leaves of it at the left and at the top, 100 - 2 = 98, and they stop
        // at 0 when the border is the wider one.
        int G, t, u;
        // The offsets shift the window by their share of t and u and keep its size: ox = 1 moves
        // x1 from 98 to 98 + 98 = 196, oy = -0.5 moves y1 from 98 to 98 - 49 = 49.
        R window;
        // In the order left, right, top, bottom. The side strips take the full height and so own
        // the corners; the other two span the window's columns. A strip that would be empty still
        // gets one pixel, as in R(1200, 0, 1201, 800), which lies outside the photo.
        R strips[4];
    };
    const Case cases[] = {
        {"default 1200x800",
         1200,
         800,
         2,
         0.25f,
         0.f,
         0.f,
         true,
         false,
         100,
         98,
         98,
         R(98, 98, 1102, 702),
         {R(0, 0, 98, 800), R(1102, 0, 1200, 800), R(98, 0, 1102, 98), R(98, 702, 1102, 800)}},
        {"offset x 1.0",
         1200,
         800,
         2,
         0.25f,
         1.f,
         0.f,
         true,
         false,
         100,
         98,
         98,
         R(196, 98, 1200, 702),
         {R(0, 0, 196, 800), R(1200, 0, 1201, 800), R(196, 0, 1200, 98), R(196, 702, 1200, 800)}},
        {"offset y -0.5",
         1200,
         800,
         2,
         0.25f,
         0.f,
         -0.5f,
         true,
         false,
         100,
         98,
         98,
         R(98, 49, 1102, 653),
         {R(0, 0, 98, 800), R(1102, 0, 1200, 800), R(98, 0, 1102, 49), R(98, 653, 1102, 800)}},
        {"no frame",
         300,
         200,
         2,
         0.f,
         0.f,
         0.f,
         true,
         false,
         0,
         0,
         0,
         R(0, 0, 300, 200),
         {R(0, 0, 1, 200), R(300, 0, 301, 200), R(0, 0, 300, 1), R(0, 200, 300, 201)}},
        {"border wider than the frame",
         1200,
         800,
         500,
         0.25f,
         0.f,
         0.f,
         true,
         false,
         100,
         0,
         0,
         R(0, 0, 1200, 800),
         {R(0, 0, 1, 800), R(1200, 0, 1201, 800), R(0, 0, 1200, 1), R(0, 800, 1200, 801)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArtisticCropLayout a =
            ComputeArtisticCropLayout(c.W, c.H, c.border, c.size, c.ox, c.oy, c.noScale, c.image);
        EXPECT_EQ(a.G, c.G);
        EXPECT_EQ(a.t, c.t);
        EXPECT_EQ(a.u, c.u);
        EXPECT_EQ(a.window, c.window) << Str(a.window);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.strips[i], c.strips[i]) << i << " " << Str(a.strips[i]);
    }
}

// The bands fill the gap between the window and the inner area [100, 1100) x [100, 700). Their
// order is left, top, right, bottom, unlike that of the strips, and the left and right bands own
// the corners.
TEST(ArtisticCropLayout, BorderSurroundsTheInnerArea)
{
    const ArtisticCropLayout a = ComputeArtisticCropLayout(1200, 800, 2, 0.25f, 0.f, 0.f, true, false);
    EXPECT_EQ(a.Bw, 2);
    EXPECT_EQ(a.border[0], R(98, 98, 100, 702));
    EXPECT_EQ(a.border[1], R(100, 98, 1100, 100));
    EXPECT_EQ(a.border[2], R(1100, 98, 1102, 702));
    EXPECT_EQ(a.border[3], R(100, 700, 1100, 702));
    // Moved with the window.
    const ArtisticCropLayout b = ComputeArtisticCropLayout(1200, 800, 2, 0.25f, 1.f, 0.f, true, false);
    EXPECT_EQ(b.border[0], R(196, 98, 198, 702));
    EXPECT_EQ(b.border[2], R(1198, 98, 1200, 702));
}

TEST(ArtisticCropLayout, ScaledPhotoPlacement)
{
    // Image mode, portrait: IH = 1000, IW = round(666.67) = 667 lowered to
    // 666 so that the margins are exact; L = 67, K = 100.
    const ArtisticCropLayout im = ComputeArtisticCropLayout(800, 1200, 2, 0.25f, 0.f, 0.f, false, true);
    EXPECT_EQ(im.G, 100);
    EXPECT_EQ(im.IW, 666);
    EXPECT_EQ(im.IH, 1000);
    EXPECT_TRUE(im.imageMode);
    EXPECT_EQ(im.L, 67);
    EXPECT_EQ(im.K, 100);
    // With a scaled photo the border is taken off the margins L and K rather than off G: 67 - 2 =
    // 65 and 100 - 2 = 98.
    EXPECT_EQ(im.t, 65);
    EXPECT_EQ(im.u, 98);
    EXPECT_EQ(im.scaledPart, R(0, 0, 666, 1000));
    EXPECT_EQ(im.placeX, 67);
    EXPECT_EQ(im.placeY, 100);

    // Fill mode (neither radio read as set): the photo scaled to IW x IH and
    // the window's inside, G from every side, copied from it.
    const ArtisticCropLayout fill = ComputeArtisticCropLayout(1200, 800, 2, 0.25f, 0.f, 0.f, false, false);
    EXPECT_FALSE(fill.imageMode);
    EXPECT_EQ(fill.IW, 1000);
    EXPECT_EQ(fill.IH, 666); // 667 lowered: 800 - 667 is odd
    // The inside is 1200 - 2 * 100 = 1000 by 800 - 2 * 100 = 600 and sits centred in the scaled
    // photo: (666 - 600) / 2 = 33 rows are left out above it and as many below.
    EXPECT_EQ(fill.scaledPart, R(0, 33, 1000, 633));
    EXPECT_EQ(fill.placeX, 100);
    EXPECT_EQ(fill.placeY, 100);
    // Both radios set: not image mode (unscaled wins).
    EXPECT_FALSE(ComputeArtisticCropLayout(1200, 800, 2, 0.25f, 0.f, 0.f, true, true).imageMode);
}
