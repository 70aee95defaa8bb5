// The one-walk Bayer development against the staged one it replaces:
// LinearizePlane, ApplyWhiteBalance, DeMosaicBayerImage and DevelopFused
// over the same 16-bit mosaic must give the same 16-bit pixels, for every
// cell phase, sizes that end inside a tile, a band and a group of bands,
// codes below black and above white, and a linearisation curve. The mosaic
// read-out releases only this plane's tiles.
#include "RawTestUtil.h"

#include "core/JobsPool.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawColorPasses.h"
#include "fileformat/raw/RawDemosaic.h"
#include "fileformat/raw/RawDevelopMosaic.h"
#include "fileformat/raw/RawStages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace RawTest;
using namespace Zorpa::Document::FileFormat;

namespace {

// The 16-byte 2-column pattern of a 2 x 2 cell: row 0 (a b), row 1 (c d).
QByteArray Cell(int a, int b, int c, int d)
{
    QByteArray p;
    for (int r = 0; r < 8; ++r) {
        p.append(char(r % 2 ? c : a));
        p.append(char(r % 2 ? d : b));
    }
    return p;
}

struct Case
{
    const char* name;
    int w, h;
    QByteArray pattern;
    bool curve;       // a linearisation curve instead of the straight codes
    bool blackLevels; // per-colour dark levels (else none: 0)
};

CameraSensor Sensor(const Case& c)
{
    CameraSensor s;
    s.BayerRGBG = true;
    s.Colors = 3;
    s.Pattern = c.pattern;
    s.WhiteLevel = 4095;
    if (c.curve)
        for (uint32_t i = 0; i < 4096; ++i)
            s.LinearisationCurve.push_back(uint32_t(4095.0 * std::pow(i / 4095.0, 1.3)));
    if (c.blackLevels)
        s.BlackLevels = {256, 240, 270};
    s.WhiteBalance = {{2.1f, 1.0f, 1.6f, 1.0f}};
    // A camera matrix with strong off-diagonal terms, so the highlight
    // compression and the clipping on the way to sRGB both come into play.
    Zorpa::Matrix m(3, 3);
    const double v[9] = {0.61, 0.27, 0.08, 0.28, 0.75, -0.03, 0.02, -0.12, 0.93};
    for (int i = 0; i < 9; ++i)
        m(i / 3, i % 3) = v[i];
    s.CameraToPCS = m;
    BuildLinearisationTable(s);
    FillToneTable(s);
    return s;
}

// A mosaic as ReadBayerImage leaves it: each pixel's own code in the channel
// of its colour, the others 0. Smooth areas, noise, codes below black,
// clipped and past-white highlights, and a few codes past the table.
PixelPlane Mosaic(const Case& c)
{
    std::mt19937 rng(uint32_t(c.w * 131 + c.h));
    std::uniform_int_distribution<int> noise(-40, 40), any(0, 65535);
    std::vector<uint16_t> px(size_t(c.w) * size_t(c.h) * 3, 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const int colour = c.pattern[(y % 8) * 2 + (x % 2)];
            int v = 256 + int(1800.0 * (1.0 + std::sin(x / 9.0 + colour) * std::cos(y / 7.0))) + noise(rng);
            if ((x / 16 + y / 16) % 7 == 0)
                v = 4095 + noise(rng) * 10; // blown highlight
            if ((x * 7 + y * 3) % 101 == 0)
                v = any(rng);
            px[(size_t(y) * size_t(c.w) + size_t(x)) * 3 + size_t(colour)] = uint16_t(std::clamp(v, 0, 65535));
        }
    return MakePlane<uint16_t>(Rgb(), kType16, c.w, c.h, px);
}

const std::vector<int>& Rgba()
{
    static const std::vector<int> ids{2, 3, 4, 13};
    return ids;
}

std::vector<uint16_t> Staged(const CameraSensor& sensor, PixelPlane plane)
{
    CameraSensor s = sensor;
    LinearizePlane(s, plane, nullptr);
    ApplyWhiteBalance(plane, s.WhiteBalance);
    DeMosaicBayerImage(plane, s.Pattern, nullptr);
    DevelopFused(s, plane, Zorpa::DataStorage::ColorSpace_sRGB::Get().GammaFunction(), nullptr);
    return ReadPlane<uint16_t>(plane, Rgba(), kType16);
}

std::vector<uint16_t> OneWalk(const CameraSensor& s, PixelPlane plane)
{
    EXPECT_TRUE(CanDevelopMosaicInOneWalk(s, plane));
    const QSize size = plane.Size();
    LinearMosaic m = TakeLinearMosaic(s, plane);
    PixelPlane out;
    DevelopLinearMosaic(s, m, Zorpa::DataStorage::ColorSpace_sRGB::Get().GammaFunction(), out, nullptr);
    EXPECT_TRUE(m.samples.empty());
    EXPECT_EQ(out.Size(), size);
    return ReadPlane<uint16_t>(out, Rgba(), kType16);
}

} // namespace

TEST(RawDevelopMosaic, OneWalkGivesTheStagedPixels)
{
    const Case cases[] = {
        {"smallest RGGB", 2, 8, Cell(0, 1, 1, 2), false, true},
        {"odd GRBG", 7, 9, Cell(1, 0, 2, 1), false, true},
        {"GBRG across tiles", 300, 200, Cell(1, 2, 0, 1), true, true},
        {"BGGR without dark levels", 261, 131, Cell(2, 1, 1, 0), false, false},
        // More than one group of bands (512 rows): mosaic rows are given
        // back between groups.
        {"RGGB over two groups", 1030, 600, Cell(0, 1, 1, 2), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraSensor s = Sensor(c);
        const PixelPlane mosaic = Mosaic(c);
        const std::vector<uint16_t> staged = Staged(s, mosaic);
        ASSERT_EQ(staged.size(), size_t(c.w) * size_t(c.h) * 4);
        EXPECT_TRUE(staged == OneWalk(s, mosaic));
        // The pool and one thread agree too.
        Zorpa::JobsPool::SetSerial(true);
        const std::vector<uint16_t> serial = OneWalk(s, mosaic);
        Zorpa::JobsPool::SetSerial(false);
        EXPECT_TRUE(staged == serial);
    }
}

TEST(RawDevelopMosaic, ReadOutReleasesOnlyThisPlanesTiles)
{
    const Case c{"tiles", 200, 150, Cell(0, 1, 1, 2), false, true};
    const CameraSensor s = Sensor(c);
    PixelPlane plane = Mosaic(c);
    const PixelPlane kept(plane); // another holder of the same tiles
    const std::vector<uint16_t> before = ReadPlane<uint16_t>(kept, Rgb(), kType16);
    const LinearMosaic m = TakeLinearMosaic(s, plane);
    EXPECT_EQ(m.width, 200);
    EXPECT_EQ(m.height, 150);
    ASSERT_EQ(m.samples.size(), size_t(200 * 150));
    for (int id : Rgb()) {
        const Zorpa::DataStorage::DataChannel* ch = plane.GetChannel(id);
        ASSERT_NE(ch, nullptr);
        for (int i = 0; i < ch->tileCount(); ++i)
            EXPECT_TRUE(ch->isTileUniform(i)) << "channel " << id << " tile " << i;
    }
    EXPECT_TRUE(ReadPlane<uint16_t>(kept, Rgb(), kType16) == before);
    // Pixel (1, 0) is green: its code, linearised with green's dark level.
    const float code = float(before[1 * 3 + 1]);
    EXPECT_FLOAT_EQ(m.samples[1], std::max(0.0f, code / 4095.0f - 240.0f / 4095.0f) * 1.0f);
}

TEST(RawDevelopMosaic, WhatTakesTheOneWalk)
{
    const Case c{"kinds", 16, 16, Cell(0, 1, 1, 2), false, true};
    const PixelPlane plane = Mosaic(c);
    CameraSensor bayer = Sensor(c);
    EXPECT_TRUE(CanDevelopMosaicInOneWalk(bayer, plane));
    CameraSensor xtrans = bayer, fuji = bayer, raf = bayer, grey = bayer;
    xtrans.XTrans = true;
    fuji.FujiWidth = 8;
    raf.FujiRaf = true;
    grey.Monochrome = true;
    for (const CameraSensor* s : {&xtrans, &fuji, &raf, &grey})
        EXPECT_FALSE(CanDevelopMosaicInOneWalk(*s, plane));
    // Lower than 8 rows: the demosaic leaves such planes alone, the staged
    // order keeps them.
    const Case low{"low", 16, 7, Cell(0, 1, 1, 2), false, true};
    EXPECT_FALSE(CanDevelopMosaicInOneWalk(bayer, Mosaic(low)));
    EXPECT_FALSE(CanDevelopMosaicInOneWalk(
        bayer, MakePlane<float>(Rgb(), kTypeFloat, 16, 16, std::vector<float>(16 * 16 * 3, 0.0f))));

    // A pattern that is no Bayer cell is refused before any pixel is read.
    CameraSensor odd = bayer;
    odd.Pattern = Cell(1, 1, 1, 1);
    PixelPlane p = plane;
    EXPECT_THROW(TakeLinearMosaic(odd, p), FileFormatError);
    EXPECT_TRUE(ReadPlane<uint16_t>(p, Rgb(), kType16) == ReadPlane<uint16_t>(plane, Rgb(), kType16));
}
