// Gradient geometry and fill: the geometry's worked values, the linear ramp
// against a double-precision reference for every sample type, the shapes'
// symmetries, dithering bounds, opacity points, masks, shared planes,
// levels, progress and cancel.
#include "document/analysis/GradientFill.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/Progress.h"
#include "datastorage/RectList.h"
#include "document/analysis/GradientColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using namespace Zorpa::Document;
using namespace Zorpa::DataStorage;
using Rect = Zorpa::Detail::RectT<int>;
namespace GC = Zorpa::Document::GradientColor;

namespace {

template <class T>
std::vector<T> Read(const PixelPlane& plane, int id)
{
    const DataChannel* ch = plane.GetChannel(id);
    std::vector<T> v(size_t(ch->width() * ch->height()));
    getData(*ch, ch->bounds(), v.data(), unsigned(ch->width() * sizeof(T)));
    return v;
}

GradientGeometry Geometry(int kind, QPointF start, QPointF end, bool reverse = false, bool dither = false)
{
    GradientGeometry g;
    g.kind = kind;
    g.start = start;
    g.end = end;
    g.reverse = reverse;
    g.dither = dither;
    return g;
}

GradientData BlackToWhite(int smooth)
{
    GradientData g;
    g.smooth = smooth;
    return g;
}

// 8-bit store of a value in 0..255: halves away from zero.
int Round8(double v) { return int(std::floor(v + 0.5)); }

void Fill(PixelPlane& plane, const GradientData& g, const GradientGeometry& geo, DataChannel* mask = nullptr,
          int level = 0, ProgressData* progress = nullptr)
{
    GradientFill(plane, g, geo, RectList(plane.Bounds()), mask, level, progress);
}

class CancelAfter : public ProgressData
{
public:
    explicit CancelAfter(int steps) : m_left(steps) {}
    void Step() override
    {
        ProgressData::Step();
        if (--m_left == 0)
            SetCanceled(true);
    }

private:
    int m_left;
};

} // namespace

TEST(GradientGeometry, WorkedValues)
{
    struct Case
    {
        int kind;
        Rect ref;
        double angle, scale, offsetX;
        QPointF start, end;
    };
    const double d45 = 50.0 / std::cos(M_PI / 4) * std::cos(M_PI / 4); // 50: projection of 70.71 on x
    const Case cases[] = {
        {GradientKind::Linear, {0, 0, 200, 100}, 0, 1, 0, {0, 50}, {200, 50}},
        {GradientKind::Radial, {0, 0, 200, 100}, 0, 1, 0, {100, 50}, {200, 50}},
        {GradientKind::Radial, {0, 0, 200, 100}, 90, 1, 0, {100, 50}, {100, 0}},
        {GradientKind::Linear, {0, 0, 200, 100}, 90, 1, 0, {100, 100}, {100, 0}},
        {GradientKind::Radial, {0, 0, 100, 100}, 45, 1, 0, {50, 50}, {50 + d45, 50 - d45}},
        {GradientKind::Radial, {0, 0, 200, 100}, 0, 2, 0, {100, 50}, {300, 50}},
        {GradientKind::Diamond, {0, 0, 200, 100}, 0, 1, 0.5, {200, 50}, {300, 50}},
        {GradientKind::Angle, {10, 20, 30, 60}, 180, 1, 0, {20, 40}, {10, 40}},
    };
    for (const Case& c : cases) {
        GradientFillParams p;
        p.kind = c.kind;
        p.angle = c.angle;
        p.scale = c.scale;
        p.offsetX = c.offsetX;
        p.reverse = true;
        GradientGeometry g;
        computeGradientGeometry(g, p, c.ref);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " angle " << c.angle);
        EXPECT_NEAR(g.start.x(), c.start.x(), 1e-9);
        EXPECT_NEAR(g.start.y(), c.start.y(), 1e-9);
        EXPECT_NEAR(g.end.x(), c.end.x(), 1e-9);
        EXPECT_NEAR(g.end.y(), c.end.y(), 1e-9);
        EXPECT_EQ(g.kind, c.kind);
        EXPECT_TRUE(g.reverse);
        EXPECT_TRUE(g.dither);
    }
    EXPECT_NEAR(halfExtentAlongAngle(0, 0, 100, 100, 45), 70.71067811865476, 1e-9);
    EXPECT_NEAR(halfExtentAlongAngle(0, 0, 200, 100, 90), 50.0, 1e-9);
    EXPECT_NEAR(halfExtentAlongAngle(0, 0, 200, 100, 0), 100.0, 1e-9);
    EXPECT_EQ(halfExtentAlongAngle(0, 0, 0, 0, 30), 0.0);

    GradientFillParams p;
    p.kind = 3;
    p.dither = false;
    GradientGeometry g;
    g.start = QPointF(5, 5);
    computeGradientGeometry(g, p, Rect(10, 10, 10, 50));
    EXPECT_EQ(g.start, QPointF(0, 0));
    EXPECT_EQ(g.end, QPointF(0, 0));
    EXPECT_EQ(g.kind, 3);
    EXPECT_FALSE(g.dither);
}

// The linear ramp from column 0 to 200 against the double-precision formula,
// for both smoothness extremes, forward and reversed, on every sample type.
TEST(GradientFill, LinearRampEverySampleType)
{
    const int w = 260, h = 3;
    for (int smooth : {0, 100}) {
        for (bool reverse : {false, true}) {
            SCOPED_TRACE(testing::Message() << "smooth " << smooth << (reverse ? " reversed" : ""));
            const GradientGeometry geo = Geometry(GradientKind::Linear, {0, 50}, {200, 50}, reverse);
            auto expect = [&](int x) {
                double t = x / 200.0;
                if (reverse)
                    t = 1 - t;
                t = std::clamp(t, 0.0, 1.0);
                const double s = smooth / 100.0;
                return s * (3 - 2 * t) * t * t + (1 - s) * t; // fraction of white
            };
            PixelPlane p8(kColorsGray, kChannelU8, QSize(w, h)), p16(kColorsGray, kChannelU16, QSize(w, h));
            PixelPlane pf(kColorsGray, kChannelFloat, QSize(w, h)), pd(kColorsGray, kChannelDouble, QSize(w, h));
            for (PixelPlane* p : {&p8, &p16, &pf, &pd})
                Fill(*p, BlackToWhite(smooth), geo);
            const auto v8 = Read<uint8_t>(p8, 1);
            const auto v16 = Read<uint16_t>(p16, 1);
            const auto vf = Read<float>(pf, 1);
            const auto vd = Read<double>(pd, 1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = size_t(y * w + x);
                    const double e = expect(x);
                    // Single-precision steps may move a value sitting on a
                    // half by one level.
                    const double frac = 255 * e - std::floor(255 * e);
                    const bool onHalf = std::fabs(frac - 0.5) < 1e-4;
                    ASSERT_NEAR(v8[i], Round8(255 * e), onHalf ? 1 : 0) << x;
                    ASSERT_NEAR(v16[i], std::floor(65535 * e + 0.5), 1) << x;
                    ASSERT_NEAR(vf[i], e, 1e-6) << x;
                    ASSERT_NEAR(vd[i], e, 1e-6) << x;
                }
        }
    }
    // The worked values: column 100 with smoothness 0 gives 128, column 50
    // with smoothness 100 gives 40.
    PixelPlane p(kColorsGray, kChannelU8, QSize(w, 1));
    Fill(p, BlackToWhite(0), Geometry(GradientKind::Linear, {0, 50}, {200, 50}));
    EXPECT_EQ(Read<uint8_t>(p, 1)[100], 128);
    Fill(p, BlackToWhite(100), Geometry(GradientKind::Linear, {0, 50}, {200, 50}));
    EXPECT_EQ(Read<uint8_t>(p, 1)[50], 40);
}

TEST(GradientFill, ShapesKeepTheirSymmetries)
{
    const int w = 201, h = 101;
    auto render = [&](int kind, bool reverse = false) {
        PixelPlane p(kColorsGray, kChannelU8, QSize(w, h));
        Fill(p, BlackToWhite(0), Geometry(kind, {100, 50}, {150, 50}, reverse));
        return Read<uint8_t>(p, 1);
    };
    auto at = [&](const std::vector<uint8_t>& v, int x, int y) { return int(v[size_t(y * w + x)]); };

    const auto refl = render(GradientKind::Reflected);
    for (int k = 0; k <= 100; ++k)
        for (int y : {0, 50, 100})
            ASSERT_EQ(at(refl, 100 - k, y), at(refl, 100 + k, y)) << k;
    EXPECT_EQ(at(refl, 125, 7), Round8(255 * 0.5));

    const auto rad = render(GradientKind::Radial);
    EXPECT_EQ(at(rad, 100, 50), 0); // the start pixel has t = 0
    for (auto [dx, dy] : {std::pair<int, int>{30, 40}, {-40, 30}, {0, -50}, {50, 0}, {-30, -40}})
        EXPECT_EQ(at(rad, 100 + dx, 50 + dy), 255) << dx << "," << dy; // distance 50 = length
    for (int dx = -50; dx <= 50; ++dx)
        for (int dy : {-13, 13})
            ASSERT_EQ(at(rad, 100 + dx, 50 + dy), at(rad, 100 - dx, 50 - dy));

    // Angle: 0 along the ray from start through end, growing clockwise on
    // screen (rows downwards), just under 1 before the wrap.
    const auto ang = render(GradientKind::Angle);
    EXPECT_EQ(at(ang, 170, 50), 0);
    EXPECT_EQ(at(ang, 100, 90), Round8(255 * 0.25));
    EXPECT_EQ(at(ang, 60, 50), Round8(255 * 0.5));
    EXPECT_EQ(at(ang, 100, 10), Round8(255 * 0.75));
    EXPECT_GE(at(ang, 170, 49), 254);

    const auto dia = render(GradientKind::Diamond);
    for (auto [x, y] : {std::pair<int, int>{150, 50}, {100, 0}, {100, 100}, {50, 50}, {125, 75}, {75, 25}})
        EXPECT_EQ(at(dia, x, y), 255) << x << "," << y;
    EXPECT_EQ(at(dia, 125, 50), Round8(255 * 0.5));
    EXPECT_EQ(at(dia, 110, 60), Round8(255 * 0.4));

    // An unknown kind gives the first point everywhere, the last reversed.
    for (bool reverse : {false, true}) {
        const auto other = render(7, reverse);
        for (uint8_t v : other)
            ASSERT_EQ(v, reverse ? 255 : 0);
    }
}

TEST(GradientFill, DitherStaysWithinOneLevel)
{
    const int w = 300, h = 8;
    PixelPlane plain(kColorsGray, kChannelU8, QSize(w, h)), dithered(kColorsGray, kChannelU8, QSize(w, h));
    PixelPlane fplain(kColorsGray, kChannelFloat, QSize(w, h)), fdithered(kColorsGray, kChannelFloat, QSize(w, h));
    Fill(plain, BlackToWhite(0), Geometry(GradientKind::Linear, {20, 0}, {270, 0}));
    Fill(dithered, BlackToWhite(0), Geometry(GradientKind::Linear, {20, 0}, {270, 0}, false, true));
    Fill(fplain, BlackToWhite(0), Geometry(GradientKind::Linear, {20, 0}, {270, 0}));
    Fill(fdithered, BlackToWhite(0), Geometry(GradientKind::Linear, {20, 0}, {270, 0}, false, true));
    const auto a = Read<uint8_t>(plain, 1), b = Read<uint8_t>(dithered, 1);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = 255.0 * (x - 20) / 250.0;
            const int got = b[size_t(y * w + x)];
            if (x <= 20 || x >= 270) {
                ASSERT_EQ(got, a[size_t(y * w + x)]) << x; // ends are never dithered
                continue;
            }
            ASSERT_GE(got, int(std::floor(v))) << x;
            ASSERT_LE(got, int(std::ceil(v))) << x;
            differing += got != a[size_t(y * w + x)];
        }
    EXPECT_GT(differing, 100);
    EXPECT_EQ(Read<float>(fplain, 1), Read<float>(fdithered, 1));
}

// A dithered fill is the same bytes however it is drawn: after other fills,
// on another thread, or a part at a time (a redraw of an edited area must
// match the first drawing of the whole).
TEST(GradientFill, DitherDependsOnlyOnThePosition)
{
    const int w = 600, h = 300; // more than one tile each way
    const auto geo = Geometry(GradientKind::Radial, {40, 30}, {560, 280}, false, true);
    PixelPlane whole(kColorsGray, kChannelU8, QSize(w, h));
    Fill(whole, BlackToWhite(0), geo);

    PixelPlane other(kColorsGray, kChannelU8, QSize(97, 53));
    Fill(other, BlackToWhite(0), Geometry(GradientKind::Linear, {0, 0}, {97, 0}, false, true));
    PixelPlane parts(kColorsGray, kChannelU8, QSize(w, h));
    GradientFill(parts, BlackToWhite(0), geo, RectList(RectList::Rect{0, 0, 333, h}), nullptr, 0, nullptr);
    std::thread([&] {
        GradientFill(parts, BlackToWhite(0), geo, RectList(RectList::Rect{333, 0, w, 171}), nullptr, 0, nullptr);
    }).join();
    GradientFill(parts, BlackToWhite(0), geo, RectList(RectList::Rect{333, 171, w, h}), nullptr, 0, nullptr);
    EXPECT_EQ(Read<uint8_t>(whole, 1), Read<uint8_t>(parts, 1));

    PixelPlane plain(kColorsGray, kChannelU8, QSize(w, h));
    Fill(plain, BlackToWhite(0), Geometry(GradientKind::Radial, {40, 30}, {560, 280}));
    EXPECT_NE(Read<uint8_t>(whole, 1), Read<uint8_t>(plain, 1)); // dithered at all
}

// Colour points at 0 and 1 and an opacity-only point at 0.5 with opacity 0:
// the colour runs over the whole range, the alpha falls to 0 and rises again.
TEST(GradientFill, OpacityPointsDriveOnlyAlpha)
{
    GradientData g = BlackToWhite(0);
    GradientData::Point mid;
    mid.position = 0.5f;
    mid.colorEnabled = false;
    mid.opacity = 0;
    g.AddPoint(mid);
    PixelPlane p(kMaskGray, kChannelU8, QSize(201, 1));
    Fill(p, g, Geometry(GradientKind::Linear, {0, 0}, {200, 0}));
    const auto gray = Read<uint8_t>(p, 1), alpha = Read<uint8_t>(p, 13);
    for (int x = 0; x <= 200; ++x) {
        ASSERT_EQ(gray[size_t(x)], Round8(255.0 * x / 200)) << x;
        ASSERT_EQ(alpha[size_t(x)], Round8(255.0 * std::fabs(x - 100) / 100)) << x;
    }
    // A gray plane without alpha ignores the opacity points.
    PixelPlane q(kColorsGray, kChannelU8, QSize(201, 1));
    Fill(q, g, Geometry(GradientKind::Linear, {0, 0}, {200, 0}));
    EXPECT_EQ(Read<uint8_t>(q, 1), gray);

    // The alpha row of the table: opacity 50 is 127, 32767 or 0.5.
    GradientData half;
    half.points[1].opacity = 50;
    PixelPlane a8(kMaskGray, kChannelU8, QSize(4, 4)), a16(kMaskGray, kChannelU16, QSize(4, 4)),
        af(kMaskGray, kChannelFloat, QSize(4, 4));
    const GradientGeometry geo;
    EXPECT_EQ(GradientRenderer<uint8_t>(a8, half, geo, nullptr, 0).values()[3], 127);
    EXPECT_EQ(GradientRenderer<uint16_t>(a16, half, geo, nullptr, 0).values()[3], 32767);
    EXPECT_EQ(GradientRenderer<float>(af, half, geo, nullptr, 0).values()[3], 0.5f);
}

// A masked fill of a plane that shares its channels with another plane: the
// other plane keeps everything, the filled one keeps its unselected pixels
// (the channel is made private by copy, not replaced by a blank one), and a
// mask tile of zeros leaves the plane's tile shared.
TEST(GradientFill, MaskAndSharedPlane)
{
    const int w = 192, h = 64;
    PixelPlane original(kColorsRGB, kChannelU8, QSize(w, h));
    const uint8_t grey = 77;
    for (int id = 2; id <= 4; ++id)
        fillRect(*original.GetChannelForWrite(id), original.Bounds(), &grey);
    PixelPlane copy(original);

    struct MaskCase
    {
        int type;
    };
    for (int type : {kChannelU8, kChannelU16, kChannelFloat, kChannelDouble}) {
        SCOPED_TRACE(testing::Message() << "mask type " << type);
        PixelPlane target(original);
        DataChannel mask(QSize(w, h), type);
        // Tile 0: all zero. Tile 1: left half selected (NaN for floats).
        // Tile 2: all selected.
        std::vector<double> m(size_t(w * h), 0.0);
        for (int y = 0; y < h; ++y)
            for (int x = 64; x < w; ++x)
                m[size_t(y * w + x)] = (x >= 128 || x < 96) ? ((type <= kChannelFloat && x < 96) ? NAN : 1.0) : 0.0;
        std::vector<uint8_t> raw(size_t(w * h) * size_t(ChannelElementSize(type)));
        for (size_t i = 0; i < m.size(); ++i) {
            const double v = m[i];
            if (type == kChannelU8)
                raw[i] = std::isnan(v) ? 1 : uint8_t(v);
            if (type == kChannelU16) {
                const uint16_t s = std::isnan(v) ? 1 : uint16_t(v);
                std::memcpy(&raw[i * 2], &s, 2);
            }
            if (type == kChannelFloat) {
                const float s = float(v);
                std::memcpy(&raw[i * 4], &s, 4);
            }
            if (type == kChannelDouble)
                std::memcpy(&raw[i * 8], &v, 8);
        }
        setData(mask, mask.bounds(), raw.data(), unsigned(w * ChannelElementSize(type)));
        Fill(target, BlackToWhite(0), Geometry(GradientKind::Linear, {0, 0}, {255, 0}), &mask);

        for (int id = 2; id <= 4; ++id) {
            const auto v = Read<uint8_t>(target, id);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool selected = x >= 64 && (x < 96 || x >= 128);
                    ASSERT_EQ(v[size_t(y * w + x)], selected ? x : 77) << x << "," << y;
                }
            EXPECT_EQ(target.GetChannel(id)->tileAt(0), original.GetChannel(id)->tileAt(0));
            EXPECT_EQ(Read<uint8_t>(original, id), std::vector<uint8_t>(size_t(w * h), 77));
        }
    }
    EXPECT_EQ(copy.GetChannel(2), original.GetChannel(2));
}

TEST(GradientFill, NothingToDo)
{
    PixelPlane plane(kColorsRGB, kChannelU8, QSize(64, 64));
    const uint8_t v = 9;
    for (int id = 2; id <= 4; ++id)
        fillRect(*plane.GetChannelForWrite(id), plane.Bounds(), &v);
    PixelPlane other(plane);
    const DataChannel* before = plane.GetChannel(2);
    const GradientData g;
    const GradientGeometry geo = Geometry(GradientKind::Linear, {0, 0}, {64, 0});

    DataChannel userMask(QSize(64, 64), 3);
    GradientFill(plane, g, geo, RectList(plane.Bounds()), &userMask, 0, nullptr);
    DataChannel smallMask(QSize(10, 10), kChannelU8);
    GradientFill(plane, g, geo, RectList(plane.Bounds()), &smallMask, 0, nullptr);
    GradientFill(plane, g, geo, RectList(), nullptr, 0, nullptr);
    GradientData one;
    one.points.resize(1);
    GradientFill(plane, one, geo, RectList(plane.Bounds()), nullptr, 0, nullptr);
    PixelPlane mixed(plane);
    mixed.AddChannel(13, kChannelU16);
    GradientFill(mixed, g, geo, RectList(mixed.Bounds()), nullptr, 0, nullptr);
    EXPECT_EQ(plane.GetChannel(2), before);
    EXPECT_EQ(Read<uint8_t>(plane, 2), std::vector<uint8_t>(64 * 64, 9));
    EXPECT_EQ(Read<uint8_t>(mixed, 2), std::vector<uint8_t>(64 * 64, 9));

    // A zero-length gradient and rectangles outside the plane neither crash
    // nor write outside it.
    RectList outside;
    outside.Add(Rect(-50, -50, 20, 20));
    outside.Add(Rect(60, 60, 500, 500));
    GradientFill(plane, g, Geometry(GradientKind::Radial, {10, 10}, {10, 10}), outside, nullptr, 0, nullptr);
    // A zero radius puts every pixel beyond the end (the last point) except
    // the centre itself, whose 0/0 position is taken as 0 (the first point).
    const auto r = Read<uint8_t>(plane, 2);
    EXPECT_EQ(r[10 * 64 + 10], 0);
    EXPECT_EQ(r[0], 255);
    EXPECT_EQ(r[63 * 64 + 63], 255);
    EXPECT_EQ(r[30 * 64 + 30], 9); // outside both rectangles
    EXPECT_EQ(Read<uint8_t>(other, 2), std::vector<uint8_t>(64 * 64, 9));
}

// Level 2: pixel (x, y) takes what pixel (4x, 4y) takes at level 0.
TEST(GradientFill, LevelScale)
{
    for (int kind : {GradientKind::Linear, GradientKind::Radial, GradientKind::Angle, GradientKind::Diamond}) {
        PixelPlane full(kColorsGray, kChannelFloat, QSize(256, 256)),
            quarter(kColorsGray, kChannelFloat, QSize(64, 64));
        const GradientGeometry geo = Geometry(kind, {100, 120}, {220, 60});
        Fill(full, BlackToWhite(100), geo);
        Fill(quarter, BlackToWhite(100), geo, nullptr, 2);
        const auto a = Read<float>(full, 1), b = Read<float>(quarter, 1);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_NEAR(b[size_t(y * 64 + x)], a[size_t(4 * y * 256 + 4 * x)], 1e-6)
                    << kind << " " << x << "," << y;
    }
}

TEST(GradientFill, ProgressAndCancel)
{
    PixelPlane plane(kColorsGray, kChannelU8, QSize(256, 128));
    RectList region;
    region.Add(Rect(0, 0, 256, 64));
    region.Add(Rect(0, 64, 256, 128));
    ProgressData progress;
    GradientFill(plane, BlackToWhite(0), Geometry(GradientKind::Linear, {0, 0}, {255, 0}), region, nullptr, 0,
                 &progress);
    EXPECT_EQ(progress.RangeDepth(), 0);
    EXPECT_NEAR(progress.Fraction(), 1.0, 1e-9);
    EXPECT_EQ(Read<uint8_t>(plane, 1)[127 * 256 + 200], 200);

    // Cancelled during the first tile: that tile is finished, no other is
    // touched.
    PixelPlane fresh(kColorsGray, kChannelU8, QSize(256, 128));
    CancelAfter cancel(1);
    GradientFill(fresh, BlackToWhite(0), Geometry(GradientKind::Linear, {0, 0}, {255, 0}), region, nullptr, 0, &cancel);
    EXPECT_EQ(cancel.RangeDepth(), 0);
    const auto v = Read<uint8_t>(fresh, 1);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 256; ++x)
            ASSERT_EQ(v[size_t(y * 256 + x)], (x < 64 && y < 64) ? x : 0) << x << "," << y;
}
