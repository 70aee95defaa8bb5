// The Classic frame: worked values, the strip geometry against an
// independent per-pixel model of the mitred corners, lighting against a
// double-precision evaluation of the bevel, and the failure paths.
#include "EffectTestUtil.h"

#include "effects/group1/f00_Frame.h"
#include "effects/support/CalcThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace EffectTest;

namespace {

// Texel of the test texture: blue grows with the column, green with the row,
// red with both, alpha fixed; every texel of a 8 x 64 texture differs.
Px TexturePixel(int x, int y, uint8_t alpha = 255)
{
    return {uint8_t(x * 4), uint8_t(y * 30), uint8_t((x * 7 + y * 13) & 0xFF), alpha};
}

QImage Texture(int w, int h, uint8_t alpha = 255)
{
    return MakeImage(w, h, [alpha](int x, int y) { return TexturePixel(x, y, alpha); });
}

// Which texel lands on frame pixel (x, y) of a G x K frame of width A, or
// false inside the frame. Distances to the four sides decide the strip; the
// corner diagonal belongs to the top and bottom strips. Each strip lays the
// texture with its row = distance from the outer edge and its column running
// clockwise around the frame (the left strip upwards, the bottom leftwards).
bool ExpectedTexel(int x, int y, int G, int K, int A, int& row, int& col)
{
    const int dt = y, db = K - 1 - y, dl = x, dr = G - 1 - x;
    if (dt < A && dt <= dl && dt <= dr) {
        row = dt;
        col = x;
    } else if (db < A && db <= dl && db <= dr) {
        row = db;
        col = G - 1 - x;
    } else if (dl < A && dl < dt && dl < db) {
        row = dl;
        col = K - 1 - y;
    } else if (dr < A && dr < dt && dr < db) {
        row = dr;
        col = y;
    } else {
        return false;
    }
    return true;
}

struct Params
{
    QStringList names;
    QVariantList values;
    Params& Set(const char* key, const QVariant& v)
    {
        names << QString::fromLatin1(key);
        values << v;
        return *this;
    }
};

PixelPlane Blue(int w, int h, bool alpha)
{
    return MakeRgb(w, h, alpha, [](int, int) { return Px{200, 128, 64, 255}; });
}

} // namespace

TEST(ClassicFrame, PanelWidthAndOuterPlacementWorkedValue)
{
    EXPECT_EQ(f00_Frame::PanelWidth(100, 80, 0.4f), 8);
    EXPECT_EQ(f00_Frame::PanelWidth(1000, 800, 0.4f), 80);
    EXPECT_EQ(f00_Frame::PanelWidth(100, 80, 0.0f), 0);
    EXPECT_EQ(f00_Frame::PanelWidth(10, 10, 1.0f), 3); // 2.5 rounds away from zero

    f00_Frame f;
    PixelPlane plane = Blue(100, 80, false);
    Params p;
    p.Set("framePanelTexture", QVariant::fromValue(Texture(64, 8))).Set("frameOuterPlace", true);
    ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
    ASSERT_EQ(plane.Width(), 116);
    ASSERT_EQ(plane.Height(), 96);
    const auto px = ReadBgra(plane);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(At(px, 116, x + 8, y + 8), (Px{200, 128, 64, 255})) << x << "," << y;
}

TEST(ClassicFrame, BrightnessWorkedValues)
{
    struct Case
    {
        int value;
        float b;
        int expected; // round(v (1 - w) + w f 255), evaluated in double
    } cases[] = {
        {64, 2.0f, 128}, {64, 0.0f, 34},   {128, 0.5f, 102}, {200, 1.5f, 213},
        {0, 2.0f, 0},    {255, 0.0f, 255}, {10, 0.25f, 6},   {250, 1.75f, 252},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f00_Frame::Brighten(uint8_t(c.value), c.b), c.expected) << c.value << " " << c.b;
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(f00_Frame::Brighten(uint8_t(v), 1.0f), v);
    // Values a list can carry beyond the widget's range stay bytes.
    EXPECT_EQ(f00_Frame::Brighten(200, 5.0f), 255);
    EXPECT_EQ(f00_Frame::Brighten(200, -3.0f), 0);
}

TEST(ClassicFrame, AveragingEqualisesSmoothRowsOnly)
{
    // A grey ramp 100..131: each inner pixel's 11-pixel mean is its own
    // luminance, so its new luminance is the row mean.
    const int w = 32;
    std::vector<uint8_t> row(size_t(w) * 4);
    for (int i = 0; i < w; ++i) {
        const uint8_t g = uint8_t(100 + i);
        row[size_t(i) * 4 + 0] = row[size_t(i) * 4 + 1] = row[size_t(i) * 4 + 2] = g;
        row[size_t(i) * 4 + 3] = 255;
    }
    f00_Frame::AverageRow(row.data(), w);
    for (int i = 5; i < w - 5; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(row[size_t(i) * 4 + size_t(c)], 115.5, 0.51) << i;
    // Alternating black and white: mean neighbour difference 255 > 7.
    std::vector<uint8_t> rough(size_t(w) * 4);
    for (int i = 0; i < w; ++i)
        for (int c = 0; c < 3; ++c)
            rough[size_t(i) * 4 + size_t(c)] = (i & 1) ? 255 : 0;
    const auto before = rough;
    f00_Frame::AverageRow(rough.data(), w);
    EXPECT_EQ(rough, before);
    // A black row has no ratio to apply and stays black.
    std::vector<uint8_t> black(size_t(w) * 4, 0);
    f00_Frame::AverageRow(black.data(), w);
    EXPECT_EQ(black, std::vector<uint8_t>(size_t(w) * 4, 0));
}

// Every pixel of the frame band against the per-pixel model, for the three
// placements, with and without mirrored repeats, on an RGBA source whose
// border is cleared first (so the frame pixels are the texels exactly).
TEST(ClassicFrame, StripsAndMitredCornersMatchTheModel)
{
    struct Case
    {
        int w, h;
        bool outer, scale, mirror;
    } cases[] = {
        {100, 80, true, false, false}, {100, 80, true, false, true}, {100, 80, false, false, false},
        {80, 100, false, true, true},  {96, 96, true, true, false},  {100, 80, false, false, true},
    };
    for (const Case& c : cases) {
        f00_Frame f;
        PixelPlane plane = MakeRgb(c.w, c.h, true, [](int x, int y) { return Px{1, 2, 3, uint8_t(x ^ y)}; });
        // Texture height = A so that the panel texture is the texture itself.
        const int A = f00_Frame::PanelWidth(c.w, c.h, 0.4f);
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(Texture(20, A)))
            .Set("frameOuterPlace", c.outer)
            .Set("frameImageScale", c.scale)
            .Set("frameAloneMirror", c.mirror)
            .Set("frameAverage", false);
        ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
        const int G = plane.Width(), K = plane.Height();
        EXPECT_EQ(G, c.outer ? c.w + 2 * A : c.w);
        const auto px = ReadBgra(plane);
        for (int y = 0; y < K; ++y)
            for (int x = 0; x < G; ++x) {
                int row, col;
                const bool inBand = std::min({x, y, G - 1 - x, K - 1 - y}) < A;
                ASSERT_EQ(ExpectedTexel(x, y, G, K, A, row, col), inBand) << x << "," << y;
                if (!inBand)
                    continue;
                int tx = col % 20;
                if (c.mirror && ((col / 20) & 1))
                    tx = 19 - tx;
                const Px expected = TexturePixel(tx, row);
                if (c.outer || c.scale) {
                    // The border was cleared: the frame is the texel itself.
                    ASSERT_EQ(At(px, G, x, y), expected) << x << "," << y << " case " << (&c - cases);
                } else {
                    // Over the image: an opaque texel replaces the colour,
                    // the alpha becomes opaque.
                    ASSERT_EQ(At(px, G, x, y), expected) << x << "," << y << " case " << (&c - cases);
                }
            }
    }
}

TEST(ClassicFrame, ImageScaleShrinksASquareImageInside)
{
    f00_Frame f;
    PixelPlane plane = Blue(100, 100, true);
    Params p;
    p.Set("framePanelTexture", QVariant::fromValue(Texture(64, 10))).Set("frameImageScale", true);
    ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
    ASSERT_EQ(plane.Width(), 100);
    const auto px = ReadBgra(plane);
    // A = 10: the image becomes 80 x 80 at (10, 10), averaged from a uniform
    // source, so it keeps its colour.
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 90; ++x)
            ASSERT_EQ(At(px, 100, x, y), (Px{200, 128, 64, 255})) << x << "," << y;
    // Both placements on: the outer one wins and nothing is shrunk.
    PixelPlane both = Blue(100, 100, true);
    p.Set("frameOuterPlace", true);
    ASSERT_TRUE(RunLists(f, both, p.names, p.values));
    ASSERT_EQ(both.Width(), 120);
    const auto bp = ReadBgra(both);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(At(bp, 120, x + 10, y + 10), (Px{200, 128, 64, 255}));
}

TEST(ClassicFrame, ZeroPanelLeavesTheImageAndSucceeds)
{
    f00_Frame f;
    PixelPlane plane = Blue(50, 40, false);
    const auto before = ReadBgra(plane);
    Params p;
    p.Set("framePanelTexture", QVariant::fromValue(Texture(16, 4))).Set("framePanelSize", 0.0);
    ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
    EXPECT_EQ(plane.Size(), QSize(50, 40));
    EXPECT_EQ(ReadBgra(plane), before);
}

// A source without alpha: the outer border is white and the frame is
// composited over it through the texture's alpha.
TEST(ClassicFrame, SourceWithoutAlphaGetsItsFrameComposited)
{
    f00_Frame f;
    PixelPlane plane = Blue(100, 80, false);
    Params p;
    p.Set("framePanelTexture", QVariant::fromValue(Texture(20, 8, 128)))
        .Set("frameOuterPlace", true)
        .Set("frameAverage", false);
    ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
    ASSERT_FALSE(plane.HasChannel(13));
    const auto px = ReadBgra(plane);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 116; ++x) {
            int row, col;
            if (!ExpectedTexel(x, y, 116, 96, 8, row, col))
                continue;
            const Px t = TexturePixel(col % 20, row);
            for (int ch = 0; ch < 3; ++ch) {
                // White towards the texel by 128 / 255.
                const double expected = 255.0 + (t[size_t(ch)] - 255.0) * 128.0 / 255.0;
                ASSERT_NEAR(At(px, 116, x, y)[size_t(ch)], expected, 1.0) << x << "," << y;
            }
        }
}

// The bevel against a double-precision evaluation of the lighting model.
TEST(ClassicFrame, BevelShadingMatchesDoubleReference)
{
    struct Case
    {
        double lx, ly;
        int shadow, convex, topcut;
    } cases[] = {{-0.55, -0.55, 50, 0, 50}, {0.3, -0.7, 100, 30, 80}, {0.6, 0.2, 70, -40, 100}};
    for (const Case& c : cases) {
        f00_Frame f;
        PixelPlane plane = MakeRgb(160, 160, true, [](int, int) { return Px{0, 0, 0, 0}; });
        const int A = 16;
        const QImage flat = MakeImage(40, A, [](int, int) { return Px{128, 128, 128, 255}; });
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(flat))
            .Set("frameUse3D", true)
            .Set("frame3DPointS", QPointF(c.lx, c.ly))
            .Set("frame3DShadow", c.shadow)
            .Set("frame3DConvex", c.convex)
            .Set("frame3DTopcut", c.topcut)
            .Set("frameAverage", false);
        ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
        const auto px = ReadBgra(plane);
        const double lz = std::sqrt(std::max(0.0, 1.0 - c.lx * c.lx - c.ly * c.ly));
        const double s = c.shadow / 100.0, cw = std::abs(c.convex) / 50.0;
        const int Tb = int(std::floor(((A + 1) / 2) * c.topcut / 100.0 + 0.5));
        auto expect = [&](int d, double ax, double ay) {
            double zeta = 1.0, n = 0.0;
            const int e = std::min(d, A - 1 - d);
            if (Tb > 1 && e < Tb) {
                auto prof = [&](double t) { return c.convex < 1 ? t * t : 1 - (1 - t) * (1 - t); };
                const double sigma = (prof((e + 1.0) / Tb) - prof(double(e) / Tb)) * Tb;
                zeta = std::min(1.0, (1 - cw) * std::sqrt(0.5) + cw / std::sqrt(1 + sigma * sigma));
                n = (d <= Tb ? -1 : 1) * std::sqrt(1 - zeta * zeta);
            }
            const double I = ax * n * c.lx + ay * n * c.ly + zeta * lz;
            const double delta = (I - lz) * s * (I >= lz ? 1.0 : 0.5) * 255.0;
            return std::min(255.0, std::max(0.0, 128.0 + delta));
        };
        for (int d = 0; d < A; ++d) {
            const int mid = 80;
            EXPECT_NEAR(At(px, 160, mid, d)[0], expect(d, 0, 1), 1.0) << "top " << d;
            EXPECT_NEAR(At(px, 160, mid, 159 - d)[0], expect(d, 0, -1), 1.0) << "bottom " << d;
            EXPECT_NEAR(At(px, 160, d, mid)[1], expect(d, 1, 0), 1.0) << "left " << d;
            EXPECT_NEAR(At(px, 160, 159 - d, mid)[2], expect(d, -1, 0), 1.0) << "right " << d;
            // The alpha of the frame is never shaded.
            EXPECT_EQ(At(px, 160, mid, d)[3], 255);
        }
    }
}

TEST(ClassicFrame, NoShadingWithoutStrengthOrSwitch)
{
    auto run = [](bool use3D, int shadow) {
        f00_Frame f;
        PixelPlane plane = Blue(120, 90, true);
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(Texture(30, 11)))
            .Set("frameUse3D", use3D)
            .Set("frame3DShadow", shadow);
        EXPECT_TRUE(RunLists(f, plane, p.names, p.values));
        return ReadBgra(plane);
    };
    const auto plain = run(false, 50);
    EXPECT_EQ(run(true, 0), plain);
    EXPECT_NE(run(true, 60), plain);
}

TEST(ClassicFrame, VerticalFlipTurnsTheTexture)
{
    auto run = [](bool flip, const QImage& tex) {
        f00_Frame f;
        PixelPlane plane = Blue(100, 80, true);
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(tex)).Set("framePanelVert", flip).Set("frameAverage", false);
        EXPECT_TRUE(RunLists(f, plane, p.names, p.values));
        return ReadBgra(plane);
    };
    const QImage tex = Texture(20, 8);
    EXPECT_EQ(run(true, tex), run(false, tex.mirrored(false, true)));
}

TEST(ClassicFrame, FailuresAndTheirMessages)
{
    CalcThread thread;
    thread.SetSilent(true);
    f00_Frame f;
    {
        // No texture.
        PixelPlane plane = Blue(40, 40, true);
        EXPECT_FALSE(RunLists(f, plane, {}, {}, &thread));
        // Texture without a name: a message, and the run goes on with it.
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(Texture(20, 8)));
        EXPECT_TRUE(RunLists(f, plane, p.names, p.values, &thread));
        // A texture reference that does not load.
        QImage named = Texture(20, 8);
        named.setText("Url", "osfile:///nonexistent/texture.tif");
        Params q;
        q.Set("framePanelTexture", QVariant::fromValue(named));
        EXPECT_FALSE(RunLists(f, plane, q.names, q.values, &thread));
        // Red and green only: no complete colour model.
        PixelPlane partial(0xcu, -1, QSize(30, 30));
        EXPECT_FALSE(RunLists(f, partial, p.names, p.values, &thread));
    }
    const QStringList expected = {"Empty texture inadmissibly", "Unnamed image, select texture again",
                                  "Unable load texture image", "Incomplete color space"};
    EXPECT_EQ(thread.Messages(), expected);
    // The same failures in batch (no thread) show nothing and still fail.
    PixelPlane plane = Blue(40, 40, true);
    EXPECT_FALSE(RunLists(f, plane, {}, {}, nullptr));
}

TEST(ClassicFrame, ListsWithoutAKeyUseTheDefaultNotTheSharedValue)
{
    f00_Frame f;
    f.Params()[f00_Frame::kSize].SetCurrent(0.0);
    f.Params()[f00_Frame::kOuterPlace].SetCurrent(true);
    PixelPlane plane = Blue(100, 80, true);
    Params p;
    p.Set("framePanelTexture", QVariant::fromValue(Texture(20, 8)));
    ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
    // Default size 0.4 and default inner placement: same size, frame drawn.
    EXPECT_EQ(plane.Size(), QSize(100, 80));
    EXPECT_NE(At(ReadBgra(plane), 100, 0, 0), (Px{200, 128, 64, 255}));
    // The shared table is untouched by the run.
    EXPECT_EQ(f.Params()[f00_Frame::kSize].Real(), 0.0f);
}

TEST(ClassicFrame, CancelledRunFailsWithoutMessage)
{
    CalcThread thread;
    thread.SetSilent(true);
    thread.Progress().SetCanceled(true);
    f00_Frame f;
    PixelPlane plane = Blue(100, 80, true);
    Params p;
    QImage tex = Texture(20, 8);
    p.Set("framePanelTexture", QVariant::fromValue(tex));
    thread.ClearMessages();
    EXPECT_FALSE(RunLists(f, plane, p.names, p.values, &thread));
    // Only the unnamed-texture note, which comes before any work.
    EXPECT_EQ(thread.Messages(), QStringList{"Unnamed image, select texture again"});
}

// Values a list or preset can carry, far outside the page's ranges: every run
// ends (true or false) and leaves an image of a sane size.
TEST(ClassicFrame, HostileListValuesNeverBreakTheRun)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* key;
        QVariant value;
    } cases[] = {
        {"framePanelSize", nan},           {"framePanelSize", inf},
        {"framePanelSize", -1.0},          {"framePanelSize", 1e9},
        {"framePanelBright", nan},         {"framePanelBright", -5.0},
        {"framePanelBright", 1e9},         {"frame3DPointS", QPointF(nan, 5)},
        {"frame3DPointS", QPointF(3, -4)}, {"frame3DShadow", -100},
        {"frame3DShadow", 1000000},        {"frame3DConvex", 1000000},
        {"frame3DConvex", -1000000},       {"frame3DTopcut", -5},
        {"frame3DTopcut", 1000000},
    };
    for (bool outer : {false, true})
        for (const Case& c : cases) {
            f00_Frame f;
            PixelPlane plane = Blue(90, 70, true);
            Params p;
            p.Set("framePanelTexture", QVariant::fromValue(Texture(20, 8)))
                .Set("frameUse3D", true)
                .Set("frameOuterPlace", outer)
                .Set(c.key, c.value);
            RunLists(f, plane, p.names, p.values);
            EXPECT_LE(plane.Width(), 90 + 2 * 35) << c.key;
            EXPECT_GE(plane.Width(), 90) << c.key;
        }
    // Textures of extreme shapes.
    for (QSize t : {QSize(1, 1), QSize(2000, 1), QSize(1, 2000), QSize(3, 500)}) {
        f00_Frame f;
        PixelPlane plane = Blue(90, 70, true);
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(Texture(t.width(), t.height()))).Set("frameImageScale", true);
        EXPECT_TRUE(RunLists(f, plane, p.names, p.values)) << t.width() << "x" << t.height();
        EXPECT_EQ(plane.Size(), QSize(90, 70));
    }
    // Images of extreme shapes with the image scaled inside.
    for (QSize s : {QSize(1, 1), QSize(1, 300), QSize(300, 1), QSize(3, 400), QSize(400, 3)}) {
        f00_Frame f;
        PixelPlane plane = Blue(s.width(), s.height(), false);
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(Texture(20, 8)))
            .Set("frameImageScale", true)
            .Set("framePanelSize", 1.0);
        EXPECT_TRUE(RunLists(f, plane, p.names, p.values)) << s.width() << "x" << s.height();
        EXPECT_EQ(plane.Size(), s);
    }
}

// Outside the frame band the picture keeps every byte, in 8-bit and 16-bit.
TEST(ClassicFrame, PictureInsideTheBandIsUntouched)
{
    for (int type : {-1, -2}) {
        f00_Frame f;
        PixelPlane plane(Zorpa::DataStorage::kMaskRGB, type, QSize(130, 97));
        const PixelPlane original = MakeRgb(130, 97, true, [](int x, int y) {
            return Px{uint8_t(x * 3), uint8_t(y * 5), uint8_t(x ^ y), uint8_t(40 + (x + y) % 200)};
        });
        plane.CopyRectConverted(original, original.Bounds(), QPoint(0, 0));
        const PixelFormat format = plane.GetPixelFormat(Zorpa::DataStorage::kPlaneChannelsMask);
        std::vector<uint8_t> before(size_t(format.PixelSize()) * 130 * 97), after(before.size());
        Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), before.data(), 0, format);
        Params p;
        p.Set("framePanelTexture", QVariant::fromValue(Texture(20, 6))).Set("frameUse3D", true);
        ASSERT_TRUE(RunLists(f, plane, p.names, p.values));
        Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), after.data(), 0, format);
        const int A = f00_Frame::PanelWidth(130, 97, 0.4f);
        const size_t ps = size_t(format.PixelSize());
        int changedInBand = 0;
        for (int y = 0; y < 97; ++y)
            for (int x = 0; x < 130; ++x) {
                const size_t i = (size_t(y) * 130 + size_t(x)) * ps;
                const bool inBand = x < A || y < A || x >= 130 - A || y >= 97 - A;
                const bool same = std::memcmp(&before[i], &after[i], ps) == 0;
                if (!inBand)
                    ASSERT_TRUE(same) << x << "," << y << " type " << type;
                else
                    changedInBand += !same;
            }
        EXPECT_GT(changedInBand, 0);
    }
}
