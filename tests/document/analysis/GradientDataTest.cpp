// GradientData: the default, editing (insert, remove, sort), the derived
// colours and opacities with their smoothness weights, the settings layout
// and the colour helpers it stands on.
#include "document/analysis/GradientData.h"

#include "core/Settings.h"
#include "core/SettingsMap.h"
#include "document/analysis/GradientColor.h"

#include <gtest/gtest.h>

#include <QDataStream>

#include <cmath>
#include <cstring>

using namespace Zorpa::Document;
using Zorpa::DataStorage::ColorExchange;
namespace GC = Zorpa::Document::GradientColor;

namespace {

ColorExchange Rgb(float r, float g, float b, float a = 1.0f)
{
    ColorExchange c = GC::Make(GC::kRgb);
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    c.values[3] = a;
    return c;
}

GradientData::Point MakePoint(float pos, bool colour, bool opacity, int op, ColorExchange c = Rgb(0, 0, 0))
{
    GradientData::Point p;
    p.position = pos;
    p.colorEnabled = colour;
    p.opacityEnabled = opacity;
    p.opacity = op;
    p.color = c;
    return p;
}

void ExpectRgb(const ColorExchange& c, float r, float g, float b, float a = 1.0f)
{
    EXPECT_EQ(c.model, GC::kRgb);
    EXPECT_NEAR(c.values[0], r, 1e-6);
    EXPECT_NEAR(c.values[1], g, 1e-6);
    EXPECT_NEAR(c.values[2], b, 1e-6);
    EXPECT_NEAR(c.values[3], a, 1e-6);
    EXPECT_FALSE(c.profile);
}

std::vector<float> Positions(const GradientData& g)
{
    std::vector<float> v;
    for (const auto& p : g.points)
        v.push_back(p.position);
    return v;
}

} // namespace

TEST(GradientData, Default)
{
    GradientData g;
    EXPECT_EQ(g.smooth, 100);
    ASSERT_EQ(g.points.size(), 2u);
    EXPECT_EQ(g.points[0].position, 0.0f);
    EXPECT_EQ(g.points[1].position, 1.0f);
    ExpectRgb(g.points[0].color, 0, 0, 0);
    ExpectRgb(g.points[1].color, 1, 1, 1);
    for (const auto& p : g.points) {
        EXPECT_TRUE(p.colorEnabled);
        EXPECT_TRUE(p.opacityEnabled);
        EXPECT_EQ(p.opacity, 100);
    }
    EXPECT_TRUE(g.AllColorEnabled());
    EXPECT_TRUE(g.AllOpacityEnabled());
    ExpectRgb(GradientData::Point().color, 0, 0, 0);
}

TEST(GradientData, InsertPoint)
{
    GradientData g;
    EXPECT_EQ(g.InsertPoint(0.5f), 1);
    ASSERT_EQ(g.points.size(), 3u);
    ExpectRgb(g.points[1].color, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(g.points[1].opacity, 100);
    EXPECT_TRUE(g.points[1].colorEnabled && g.points[1].opacityEnabled);

    // Same position as an inner point: lands right after it, with its values.
    g.points[1].color = Rgb(0.2f, 0.4f, 0.6f);
    g.points[1].opacity = 40;
    EXPECT_EQ(g.InsertPoint(0.5f), 2);
    ExpectRgb(g.points[2].color, 0.2f, 0.4f, 0.6f);
    EXPECT_EQ(g.points[2].opacity, 40);

    // Opacity is interpolated linearly and truncated: 40 -> 100 at a quarter.
    const int i = g.InsertPoint(0.625f);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(g.points[3].opacity, 55);

    // Nowhere to interpolate from: below the first point, at or beyond the
    // last one, or no points at all. Nothing changes.
    const auto before = Positions(g);
    for (float x : {-0.1f, 1.0f, 1.5f}) {
        EXPECT_EQ(g.InsertPoint(x), -1) << x;
        EXPECT_EQ(Positions(g), before);
    }
    GradientData empty;
    empty.points.clear();
    EXPECT_EQ(empty.InsertPoint(0.5f), -1);
    EXPECT_TRUE(empty.points.empty());
}

TEST(GradientData, RemoveAndSort)
{
    GradientData g;
    for (int idx : {0, 1, -1, 2})
        g.RemovePoint(idx);
    EXPECT_EQ(g.points.size(), 2u);

    g.AddPoint(MakePoint(0.7f, true, true, 100));
    g.AddPoint(MakePoint(0.3f, true, true, 100));
    EXPECT_EQ(Positions(g), (std::vector<float>{0.0f, 0.3f, 0.7f, 1.0f}));
    for (int idx : {0, 3, -1, 4, 100})
        g.RemovePoint(idx);
    EXPECT_EQ(g.points.size(), 4u);
    g.RemovePoint(1);
    EXPECT_EQ(Positions(g), (std::vector<float>{0.0f, 0.7f, 1.0f}));

    // Strict comparisons: a point equal to its neighbour does not move, and
    // AddPoint puts an equal point behind the existing one.
    g.points[1].opacity = 11;
    EXPECT_EQ(g.AddPoint(MakePoint(0.7f, true, true, 22)), 2);
    EXPECT_EQ(g.points[1].opacity, 11);
    EXPECT_EQ(g.points[2].opacity, 22);
    EXPECT_EQ(g.SortPoint(1), 1);
    EXPECT_EQ(g.SortPoint(2), 2);

    // Dragging: move a point past two others in either direction.
    g.points[1].position = 0.95f;
    EXPECT_EQ(g.SortPoint(1), 2);
    EXPECT_EQ(g.points[2].opacity, 11);
    g.points[2].position = 0.05f;
    EXPECT_EQ(g.SortPoint(2), 1);
    EXPECT_EQ(g.points[1].opacity, 11);
}

// A derived opacity at 0.3 between opacity points at 0.2 (100) and 0.6 (0):
// u = 0.25, weight by smoothness.
TEST(GradientData, DerivedOpacityBySmoothness)
{
    const std::pair<int, int> cases[] = {{100, 84}, {0, 75}, {50, 79}};
    for (auto [smooth, expected] : cases) {
        GradientData g;
        g.smooth = smooth;
        g.points = {MakePoint(0, true, true, 100), MakePoint(0.2f, true, true, 100), MakePoint(0.3f, true, false, 0),
                    MakePoint(0.6f, true, true, 0), MakePoint(1, true, true, 100)};
        g.UpdatePoints();
        EXPECT_EQ(g.points[2].opacity, expected) << "smooth " << smooth;
        EXPECT_FALSE(g.AllOpacityEnabled());
    }
}

// Derived colours use the plain ratio whatever the smoothness; disabled end
// points still serve as the pair.
TEST(GradientData, DerivedColour)
{
    for (int smooth : {0, 100}) {
        GradientData g;
        g.smooth = smooth;
        g.points = {MakePoint(0, true, true, 100), MakePoint(0.2f, true, true, 100, Rgb(1, 0, 0)),
                    MakePoint(0.3f, false, true, 100), MakePoint(0.6f, true, true, 100, Rgb(0, 0, 1)),
                    MakePoint(1, true, true, 100)};
        g.UpdatePoints();
        ExpectRgb(g.points[2].color, 0.75f, 0, 0.25f);
    }
    GradientData g;
    g.points = {MakePoint(0, false, false, 20, Rgb(0, 1, 0)), MakePoint(0.5f, false, false, 0),
                MakePoint(1, false, false, 60, Rgb(0, 0, 1))};
    g.smooth = 0;
    g.UpdatePoints();
    ExpectRgb(g.points[1].color, 0, 0.5f, 0.5f);
    EXPECT_EQ(g.points[1].opacity, 40);
    ExpectRgb(g.points[0].color, 0, 1, 0); // end points never rewritten

    // Two points at one position around a derived point: no 0/0, the left
    // point's values.
    GradientData z;
    z.points = {MakePoint(0, true, true, 100), MakePoint(0.5f, true, true, 30, Rgb(1, 0, 0)),
                MakePoint(0.5f, false, false, 0), MakePoint(0.5f, true, true, 70, Rgb(0, 1, 0)),
                MakePoint(1, true, true, 100)};
    z.UpdatePoints();
    ExpectRgb(z.points[2].color, 1, 0, 0);
    EXPECT_EQ(z.points[2].opacity, 30);
}

TEST(GradientData, SettingsRoundTrip)
{
    Zorpa::SettingsMap store;
    Zorpa::SettingsGroupRW root(&store, "Library/Entry");
    GradientData g;
    g.smooth = 37;
    g.points = {MakePoint(0, true, true, 100, Rgb(0.1f, 0.2f, 0.3f, 0.5f)), MakePoint(0.1f + 0.2f, false, true, 33),
                MakePoint(0.8f, true, false, 7, Rgb(1, 0, 0)), MakePoint(0.6f, true, true, 99), // out of order
                MakePoint(1, true, true, 0, Rgb(1, 1, 1))};
    ColorExchange gray = GC::Make(GC::kGray);
    gray.values[0] = 0.25f;
    g.points[3].color = gray;
    g.Save(root);
    EXPECT_EQ(store.value("Library/Entry/GradientData/Points").toInt(), 5);
    EXPECT_EQ(store.value("Library/Entry/GradientData/Point_4/Opacity").toInt(), 0);
    EXPECT_EQ(store.value("Library/Entry/GradientData/Point_0/Color/colorSpace").toInt(), 2);
    EXPECT_FALSE(store.contains("Library/Entry/GradientData/Point_1/Color/T")); // alpha 1 is not written

    GradientData back;
    back.Load(root);
    EXPECT_EQ(back.smooth, 37);
    ASSERT_EQ(back.points.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back.points[i].position, g.points[i].position) << i; // float -> double -> float exact
        EXPECT_EQ(back.points[i].colorEnabled, g.points[i].colorEnabled);
        EXPECT_EQ(back.points[i].opacityEnabled, g.points[i].opacityEnabled);
        EXPECT_EQ(back.points[i].opacity, g.points[i].opacity);
        EXPECT_EQ(back.points[i].color.model, g.points[i].color.model);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(back.points[i].color.values[k], g.points[i].color.values[k]);
    }

    // Three points over five: the old groups stay, loading reads three.
    GradientData three;
    three.InsertPoint(0.5f);
    three.Save(root);
    EXPECT_TRUE(store.contains("Library/Entry/GradientData/Point_4/Position"));
    GradientData again;
    again.Load(root);
    EXPECT_EQ(again.points.size(), 3u);
    EXPECT_EQ(again.smooth, 100);
}

TEST(GradientData, LoadKeepsPointsWithoutAList)
{
    Zorpa::SettingsMap store;
    Zorpa::SettingsGroupRW root(&store, "E");
    GradientData g;
    g.smooth = 5;
    g.InsertPoint(0.25f);
    g.Load(root); // nothing stored
    EXPECT_EQ(g.smooth, 100);
    EXPECT_EQ(g.points.size(), 3u);

    store.setValue("E/GradientData/Smooth", 60);
    store.setValue("E/GradientData/Points", 1);
    g.Load(root);
    EXPECT_EQ(g.smooth, 60);
    EXPECT_EQ(g.points.size(), 3u);

    // A count no gradient has is not turned into millions of points.
    store.setValue("E/GradientData/Points", 2000000000);
    g.Load(root);
    EXPECT_EQ(g.points.size(), 3u);

    // Missing point keys take the defaults.
    store.setValue("E/GradientData/Points", 2);
    store.setValue("E/GradientData/Point_1/Position", 1.0);
    g.Load(root);
    ASSERT_EQ(g.points.size(), 2u);
    EXPECT_EQ(g.points[0].position, 0.0f);
    EXPECT_EQ(g.points[0].opacity, 100);
    ExpectRgb(g.points[0].color, 0, 0, 0);
    EXPECT_EQ(g.points[1].position, 1.0f);
}

TEST(GradientColor, SaveLoadModels)
{
    Zorpa::SettingsMap store;
    Zorpa::SettingsGroupRW root(&store, "C");
    const ColorExchange fallback = Rgb(0.9f, 0.8f, 0.7f);
    for (int model : {GC::kGray, GC::kRgb, GC::kCmyk, GC::kLab}) {
        ColorExchange c = GC::Make(model);
        for (int k = 0; k < GC::ComponentCount(model); ++k)
            c.values[k] = 0.1f * float(k + 1);
        c.values[GC::ComponentCount(model)] = 0.5f;
        GC::Save(root, "X", c);
        const ColorExchange back = GC::Load(root, "X", fallback);
        EXPECT_EQ(back.model, model);
        for (int k = 0; k <= GC::ComponentCount(model); ++k)
            EXPECT_FLOAT_EQ(back.values[k], c.values[k]) << model << " " << k;
    }
    ColorExchange alpha = GC::Make(GC::kSingle);
    alpha.channelId = 13;
    alpha.values[0] = 0.3f;
    GC::Save(root, "X", alpha);
    EXPECT_FALSE(store.contains("C/X/R")); // the sub-group was cleared first
    ColorExchange back = GC::Load(root, "X", fallback);
    EXPECT_EQ(back.model, GC::kSingle);
    EXPECT_EQ(back.channelId, 13);
    EXPECT_FLOAT_EQ(back.values[0], 0.3f);

    alpha.channelId = 12; // not an extra channel: the fallback
    GC::Save(root, "X", alpha);
    EXPECT_EQ(GC::Load(root, "X", fallback).values[0], 0.9f);
    EXPECT_EQ(GC::Load(root, "Nothing", fallback).values[1], 0.8f);
}

TEST(GradientColor, ToPixelScalesToTheChannelType)
{
    using Zorpa::DataStorage::PixelFormat;
    const ColorExchange c = Rgb(1.0f, 0.5f, 0.0f, 0.25f);
    uint8_t p8[4];
    GC::ToPixel(c, PixelFormat(Zorpa::DataStorage::kMaskRGB, -1), {}, p8);
    EXPECT_EQ(p8[0], 255);
    EXPECT_EQ(p8[1], 128);
    EXPECT_EQ(p8[2], 0);
    EXPECT_EQ(p8[3], 64);
    uint16_t p16[4];
    GC::ToPixel(c, PixelFormat(Zorpa::DataStorage::kMaskRGB, -2), {}, p16);
    EXPECT_EQ(p16[1], 32768);
    float pf[4];
    GC::ToPixel(c, PixelFormat(Zorpa::DataStorage::kMaskRGB, -3), {}, pf);
    EXPECT_EQ(pf[1], 0.5f);
    // Without a colour engine, RGB goes to gray by the BT.601 weights.
    float g[1];
    GC::ToPixel(Rgb(1, 0, 0), PixelFormat(Zorpa::DataStorage::kColorsGray, -3), {}, g);
    EXPECT_NEAR(g[0], 0.299f, 1e-6);
    const ColorExchange mixed = MixColors(Rgb(1, 0, 0), Rgb(0, 0, 1, 0), 0.25f);
    ExpectRgb(mixed, 0.75f, 0, 0.25f, 0.75f);
}

namespace {

// A stand-in colour record for the tests: model and five floats.
void WriteColour(QDataStream& out, const ColorExchange& c)
{
    out << qint32(c.model);
    for (float v : c.values)
        out << v;
}

ColorExchange ReadColour(QDataStream& in)
{
    ColorExchange c;
    qint32 model = 0;
    in >> model;
    c.model = model;
    for (float& v : c.values)
        in >> v;
    return c;
}

} // namespace

TEST(GradientData, NativeRecord)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        GradientData().WriteRecord(out, WriteColour);
    }
    // 100, 2, then per point: position, two flag bytes, opacity, colour (24 bytes).
    ASSERT_EQ(bytes.size(), 8 + 2 * (4 + 2 + 4 + 24));
    auto u32 = [&](int at) {
        quint32 v;
        std::memcpy(&v, bytes.constData() + at, 4);
        return v;
    };
    EXPECT_EQ(u32(0), 100u);
    EXPECT_EQ(u32(4), 2u);
    float pos1;
    std::memcpy(&pos1, bytes.constData() + 8 + 34, 4);
    EXPECT_EQ(pos1, 1.0f);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ(u32(14), 100u);

    GradientData g;
    g.smooth = 12;
    g.InsertPoint(0.25f);
    g.points[1].colorEnabled = false;
    g.points[1].opacity = 42;
    QByteArray b2;
    {
        QDataStream out(&b2, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        g.WriteRecord(out, WriteColour);
    }
    b2[8 + 34 + 4] = char(7); // any non-zero flag byte reads as true
    QDataStream in(b2);
    in.setByteOrder(QDataStream::LittleEndian);
    GradientData back;
    ASSERT_TRUE(back.ReadRecord(in, ReadColour));
    EXPECT_EQ(back.smooth, 12);
    ASSERT_EQ(back.points.size(), 3u);
    EXPECT_EQ(back.points[1].position, 0.25f);
    EXPECT_TRUE(back.points[1].colorEnabled);
    EXPECT_EQ(back.points[1].opacity, 42);
    ExpectRgb(back.points[1].color, 0.25f, 0.25f, 0.25f);

    // One stored point: the default points stay; a huge count on a short
    // record fails without allocating for it and keeps the defaults.
    for (quint32 count : {1u, 0xffffffffu}) {
        QByteArray b3;
        QDataStream out(&b3, QIODevice::WriteOnly);
        out << quint32(55) << count;
        QDataStream in3(b3);
        GradientData r;
        r.InsertPoint(0.5f);
        EXPECT_EQ(r.ReadRecord(in3, ReadColour), count == 1u);
        EXPECT_EQ(r.points.size(), 2u);
        EXPECT_EQ(r.smooth, 55);
    }
}
