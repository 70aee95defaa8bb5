// The per-channel stages, the colour passes and the plane geometry of the
// RAW development on small planes with hand-computed results.
#include "RawTestUtil.h"

#include "core/JobsPool.h"
#include "datastorage/Progress.h"
#include "fileformat/FileFormatBase.h"
#include "fileformat/FileFormatError.h"
#include "fileformat/jpeg/JpegOrientation.h"
#include "fileformat/raw/CameraSensor.h"
#include "fileformat/raw/RawColorPasses.h"
#include "fileformat/raw/RawGeometry.h"
#include "fileformat/raw/RawPattern.h"
#include "fileformat/raw/RawStages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace RawTest;
using namespace Zorpa::Document::FileFormat;
using Zorpa::DataStorage::raw_1d_table;

// The table divides a code by the white level alone and the black is taken off afterwards, so the
// white code itself ends below 1: 4095 gives 1 - 256 / 4095 = 0.93748.
TEST(RawStages, LinearisationWorkedValues)
{
    CameraSensor s;
    s.WhiteLevel = 4095;
    s.BlackLevels = {256, 256, 256};
    BuildLinearisationTable(s);
    struct Case
    {
        uint16_t code;
        float expected;
    };
    // Code 200 lies under the black level and stops at 0. Code 65535 comes out near 15.94, because
    // this stage sets no upper limit; the tone curve does that later.
    const Case cases[] = {
        {256, 0.0f}, {4095, 1.0f - 256.0f / 4095.0f}, {200, 0.0f}, {65535, 65535.0f / 4095.0f - 256.0f / 4095.0f}};
    std::vector<uint16_t> data;
    for (const Case& c : cases)
        data.insert(data.end(), {c.code, c.code, c.code});
    PixelPlane plane = MakePlane<uint16_t>(Rgb(), kType16, int(std::size(cases)), 1, data);
    LinearizePlane(s, plane, nullptr);
    ASSERT_EQ(plane.GetCommonType(), kTypeFloat);
    const std::vector<float> out = ReadPlane<float>(plane, Rgb(), kTypeFloat);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(out[i * 3 + 1], cases[i].expected, 1e-5) << cases[i].code;
    // Index 3 is the red sample of the second pixel, code 4095; the loop above looks at green
    // alone.
    EXPECT_NEAR(out[3], 0.93748f, 1e-5f);

    // A curve of 4096 entries: codes past it read its last entry.
    s.LinearisationCurve.assign(4096, 0);
    for (uint32_t i = 0; i < 4096; ++i)
        s.LinearisationCurve[i] = i * 2;
    // The table is filled from the curve at this call and does not follow later edits of it, so
    // each change of the curve needs a rebuild. Code 5000 then reads entry 4095, which holds 8190,
    // and 8190 / 4095 is 2.
    BuildLinearisationTable(s);
    EXPECT_FLOAT_EQ(s.LinearisationTable[5000], float(4095 * 2) * (1.0f / 4095.0f));

    // Raw codes held as floats: below 0 read entry 0, above the table its end.
    s.LinearisationCurve.clear();
    BuildLinearisationTable(s);
    // With a black of 0 the output is the table entry itself, so the two results show which entry
    // was read: 70000 ends at entry 65535.
    ProcessingLinearize<-2> op(&s.LinearisationTable, 0.0f);
    float src[2] = {-3.7f, 70000.0f}, dst[2] = {1, 1};
    op.ProcessTile(dst, src, {2, 1}, 0);
    EXPECT_FLOAT_EQ(dst[0], 0.0f);
    EXPECT_FLOAT_EQ(dst[1], 65535.0f / 4095.0f);
}

TEST(RawStages, WhiteBalanceRoundTripAndFiveChannels)
{
    const std::vector<float> data{0.1f, 0.5f, 0.9f, 0.25f, 0.75f, 0.33f};
    PixelPlane plane = MakePlane<float>(Rgb(), kTypeFloat, 2, 1, data);
    // The first three gains go to red, green and blue in that order: 0.1 * 2 = 0.2 and 0.9 * 1.5 =
    // 1.35. Removal divides them out again, up to float rounding.
    const std::array<float, 4> wb{{2.0f, 1.0f, 1.5f, 1.0f}};
    ApplyWhiteBalance(plane, wb);
    const std::vector<float> mid = ReadPlane<float>(plane, Rgb(), kTypeFloat);
    EXPECT_FLOAT_EQ(mid[0], 0.2f);
    EXPECT_FLOAT_EQ(mid[2], 0.9f * 1.5f);
    RemoveWhiteBalance(plane, wb);
    const std::vector<float> back = ReadPlane<float>(plane, Rgb(), kTypeFloat);
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_NEAR(back[i], data[i], 1e-7f);

    // With five colour channels the same gains must leave the plane untouched; a gain of 2 on the
    // first channel would show up as 1.0.
    const std::vector<int> five{2, 3, 4, 5, 6};
    PixelPlane many = MakePlane<float>(five, kTypeFloat, 1, 1, std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    ApplyWhiteBalance(many, wb);
    for (float v : ReadPlane<float>(many, five, kTypeFloat))
        EXPECT_EQ(v, 0.5f);
}

TEST(RawStages, ToneCurveClampsAndGammaEncodes)
{
    CameraSensor s;
    FillToneTable(s);
    const std::vector<int> ids{2, 3, 4, 13};
    // Both pixels come in with alpha 0, so an alpha of 1 afterwards can only have been written by
    // the stage. The red 1.7 and green -0.2 lie outside the curve and must land on its two ends.
    PixelPlane plane =
        MakePlane<float>(ids, kTypeFloat, 2, 1, std::vector<float>{1.7f, -0.2f, 0.25f, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f});
    ApplyToneCurve(plane, s.ToneTable, nullptr);
    const std::vector<float> t = ReadPlane<float>(plane, ids, kTypeFloat);
    EXPECT_FLOAT_EQ(t[0], 1.0f);
    EXPECT_FLOAT_EQ(t[1], 0.0f);
    EXPECT_NEAR(t[2], 0.52069f, 1e-5f);
    EXPECT_FLOAT_EQ(t[3], 1.0f); // alpha filled
    PixelPlane g = MakePlane<float>(ids, kTypeFloat, 1, 1, std::vector<float>{1.0f, 0.5f, 0.0f, 0.0f});
    ApplyGamma(g, Zorpa::DataStorage::raw_function_GammaEncode_sRGB::Get(), nullptr);
    const std::vector<uint16_t> e = ReadPlane<uint16_t>(g, ids, kType16);
    EXPECT_EQ(e[0], 65535);
    // The 16-bit code is cut, not rounded: sRGB encoding of 0.5 gives 0.735357, times 65535 is
    // about 48191.6, stored as 48191.
    EXPECT_EQ(e[1], 48191);
    EXPECT_EQ(e[2], 0);
    EXPECT_EQ(e[3], 65535);
}

TEST(RawColorPasses, ProPhotoToSRGBAndHighlights)
{
    // White must stay white, which holds when every matrix row sums to 1. Pure ProPhoto green lies
    // outside sRGB: the matrix gives it red -0.727308 and blue -0.153326, and both are cut to 0.
    PixelPlane plane = MakePlane<float>(Rgb(), kTypeFloat, 2, 1, std::vector<float>{1, 1, 1, 0, 1, 0});
    ProPhotoToSRGB(plane, nullptr);
    const std::vector<float> o = ReadPlane<float>(plane, Rgb(), kTypeFloat);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(o[size_t(i)], 1.0f, 2e-6f);
    EXPECT_FLOAT_EQ(o[3], 0.0f);
    EXPECT_FLOAT_EQ(o[4], 1.0f);
    EXPECT_FLOAT_EQ(o[5], 0.0f);
    const Zorpa::Matrix s = ProPhotoToSRGBMatrix();
    EXPECT_NEAR(s(0, 0), 2.034289, 2e-6);
    EXPECT_NEAR(s(0, 1), -0.727308, 2e-6);
    EXPECT_NEAR(s(2, 1), -0.153326, 2e-6);

    // With CameraToPCS = ProPhoto ToPCS the conversion is the identity and
    // the highlight pass works on ProPhoto values directly.
    CameraSensor cam;
    cam.CameraToPCS = Zorpa::DataStorage::ColorSpace_ProPhoto::Get().ToPCS;
    PixelPlane hp = MakePlane<float>(Rgb(), kTypeFloat, 2, 1, std::vector<float>{1, 0.5f, 0.5f, 1, 1, 1});
    CompressHighlights(cam, hp, nullptr);
    const std::vector<float> h = ReadPlane<float>(hp, Rgb(), kTypeFloat);
    EXPECT_NEAR(h[0], 1.0f, 1e-6f); // s = 1.5: unchanged
    EXPECT_NEAR(h[1], 0.5f, 1e-6f);
    // (1, 1, 1): d = 1.5, G' = 2, k = 1 / 2.125, q -> 4 - (4 - q) k.
    const float k = 1.0f / 2.125f;
    // Here k is about 0.4706, so red and blue move from 1 to about 2.588, and green, entering the
    // formula as 2, to about 3.059. The tolerance is wider than for the unchanged pixel.
    EXPECT_NEAR(h[3], 4.0f - 3.0f * k, 1e-4f);
    EXPECT_NEAR(h[4], 4.0f - 2.0f * k, 1e-4f);
    EXPECT_NEAR(h[5], 4.0f - 3.0f * k, 1e-4f);
    PixelPlane id = MakePlane<float>(Rgb(), kTypeFloat, 1, 1, std::vector<float>{0.2f, 0.4f, 0.6f});
    CameraToProPhoto(cam, id, nullptr);
    const std::vector<float> c = ReadPlane<float>(id, Rgb(), kTypeFloat);
    EXPECT_NEAR(c[0], 0.2f, 1e-6f);
    EXPECT_NEAR(c[2], 0.6f, 1e-6f);
}

TEST(RawGeometry, OrientationTableOnAThreeByTwoPlane)
{
    // Rows 1 2 3 / 4 5 6 through the shared ApplyOrientation.
    struct Case
    {
        int code, w, h;
        std::vector<uint16_t> expected;
    };
    // Each list is read row by row at the new width. Codes 5 to 8 swap width and height: code 6
    // gives the rows 4 1 / 5 2 / 6 3, a quarter turn clockwise, and code 8 gives 3 6 / 2 5 / 1 4,
    // the turn the other way.
    const Case cases[] = {
        {1, 3, 2, {1, 2, 3, 4, 5, 6}}, {2, 3, 2, {3, 2, 1, 6, 5, 4}}, {3, 3, 2, {6, 5, 4, 3, 2, 1}},
        {4, 3, 2, {4, 5, 6, 1, 2, 3}}, {5, 2, 3, {1, 4, 2, 5, 3, 6}}, {6, 2, 3, {4, 1, 5, 2, 6, 3}},
        {7, 2, 3, {6, 3, 5, 2, 4, 1}}, {8, 2, 3, {3, 6, 2, 5, 1, 4}},
    };
    for (const Case& c : cases) {
        PixelPlane p = MakePlane<uint16_t>({1}, kType16, 3, 2, std::vector<uint16_t>{1, 2, 3, 4, 5, 6});
        ApplyOrientation(p, c.code);
        ASSERT_EQ(p.Width(), c.w) << c.code;
        ASSERT_EQ(p.Height(), c.h) << c.code;
        EXPECT_EQ(ReadPlane<uint16_t>(p, {1}, kType16), c.expected) << c.code;
    }
}

TEST(RawGeometry, ScaleAndFujiRebuildSizes)
{
    struct Case
    {
        int w, h;
        float fh, fv;
        int nw, nh;
    };
    // One case shrinks the height alone (200 * 0.5 = 100), the other stretches the width alone
    // (300 * 1.5 = 450), so swapped factors would give wrong sizes.
    const Case cases[] = {{300, 200, 1.0f, 0.5f, 300, 100}, {300, 200, 1.5f, 1.0f, 450, 200}};
    for (const Case& c : cases) {
        PixelPlane p(uint32_t(kSetRGB), kTypeFloat, QSize(c.w, c.h));
        const float v = 1.7f; // above 1: linear highlights are kept
        for (int id : Rgb())
            Zorpa::DataStorage::fillRect(*p.GetChannelForWrite(id), Rect(0, 0, c.w, c.h), &v);
        ScalePlane(p, c.fh, c.fv, nullptr);
        EXPECT_EQ(p.Width(), c.nw);
        EXPECT_EQ(p.Height(), c.nh);
        const std::vector<float> out = ReadPlane<float>(p, Rgb(), kTypeFloat);
        // Minimum and maximum together prove that every sample, borders included, kept the flat
        // value.
        EXPECT_FLOAT_EQ(*std::min_element(out.begin(), out.end()), 1.7f);
        EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 1.7f);
    }
    PixelPlane f(uint32_t(kSetRGB), kTypeFloat, QSize(1000, 2000));
    const float one = 0.25f;
    for (int id : Rgb())
        Zorpa::DataStorage::fillRect(*f.GetChannelForWrite(id), Rect(0, 0, 1000, 2000), &one);
    RebuildFujiLayout(f, nullptr);
    // The width shrinks by the square root of 2 and the height grows by it, both cut to whole
    // pixels: 1000 / 1.41421 = 707.1 and 2000 * 1.41421 = 2828.4.
    EXPECT_EQ(f.Width(), 707);
    EXPECT_EQ(f.Height(), 2828);
    // A uniform lattice stays uniform (the Lagrange weights sum to 1).
    const std::vector<float> out = ReadPlane<float>(f, Rgb(), kTypeFloat);
    // The step of 9973 leaves remainder 1 when divided by 3, so successive probes go through red,
    // green and blue in turn.
    for (size_t i = 0; i < out.size(); i += 9973)
        EXPECT_NEAR(out[i], 0.25f, 1e-6f);
    // A plane of only 5 rows must keep its height instead of growing to 7.
    PixelPlane low(uint32_t(kSetRGB), kTypeFloat, QSize(100, 5));
    RebuildFujiLayout(low, nullptr);
    EXPECT_EQ(low.Height(), 5);
}

TEST(RawPattern, LookupsAndAnchoring)
{
    // Each byte holds its own index, so a lookup returns the position it read. The arguments are
    // column, then row: (3, 10) in the 2 x 8 pattern wraps to column 1, row 2, which is 2 * 2 + 1
    // = 5; (5, 6) in the 4 x 4 one wraps to 2 * 4 + 1 = 9.
    QByteArray p(36, 0);
    for (int i = 0; i < 36; ++i)
        p[i] = char(i);
    const PatternAccessor a(p);
    EXPECT_EQ(a.ColorAt2x8(3, 10), 5);
    EXPECT_EQ(a.ColorAt6x6(13, 7), 7);
    EXPECT_EQ(a.ColorAt4x4(5, 6), 9);
    p[5] = 99; // the accessor keeps its own bytes
    EXPECT_EQ(a.ColorAt2x8(3, 10), 5);

    CameraSensor s;
    // The 16 bytes are eight rows of two. With both margins at 1 the colour at (1, 1), byte 3 with
    // value 2, moves to the origin.
    s.Pattern = QByteArray::fromHex("00010102000101020001010200010102"); // R G / G B
    s.TopMargin = 1;
    s.LeftMargin = 1;
    AnchorPatternAtOrigin(s);
    EXPECT_EQ(s.Pattern, QByteArray::fromHex("02010100020101000201010002010100")); // B G / G R
}

// The stages cut each channel into bands of tile rows on the job pool: over a
// plane of several bands with a ragged edge, every pixel of every channel
// still gets the stage's own rule, with the pool and on one thread.
TEST(RawStages, BandsOfAChannelGiveThePixelRuleEverywhere)
{
    const int w = 203, h = 700; // bands of 256 rows: 256, 256, 188
    CameraSensor s;
    s.WhiteLevel = 4095;
    // A different black for each channel makes a mix-up of channels visible.
    s.BlackLevels = {256, 240, 270};
    BuildLinearisationTable(s);
    FillToneTable(s);
    std::vector<uint16_t> codes(size_t(w) * size_t(h) * 3);
    // Scattered codes from 0 to 4999 reach below every black level and above the white level of
    // 4095, so both clamps are exercised.
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = uint16_t((i * 2654435761u >> 7) % 5000);
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "one thread" : "pool");
        Zorpa::JobsPool::SetSerial(serial);
        PixelPlane plane = MakePlane<uint16_t>(Rgb(), kType16, w, h, codes);
        LinearizePlane(s, plane, nullptr);
        const std::vector<float> lin = ReadPlane<float>(plane, Rgb(), kTypeFloat);
        ApplyToneCurve(plane, s.ToneTable, nullptr);
        const std::vector<float> tone = ReadPlane<float>(plane, Rgb(), kTypeFloat);
        ApplyGamma(plane, Zorpa::DataStorage::raw_function_GammaEncode_sRGB::Get(), nullptr);
        const std::vector<uint16_t> encoded = ReadPlane<uint16_t>(plane, Rgb(), kType16);
        // The switch is shared by the whole process, so it goes back before anything is compared
        // and later tests get the pool again.
        Zorpa::JobsPool::SetSerial(false);
        const raw_1d_table gamma = [] {
            raw_1d_table t(4096);
            t.Initialize(Zorpa::DataStorage::raw_function_GammaEncode_sRGB::Get());
            return t;
        }();
        size_t wrong = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            // Samples are interleaved, so i % 3 picks the channel's black level. Green code 3000
            // gives (3000 - 240) / 4095, about 0.674. The comparison below is exact, so this must
            // repeat the stage's float operations in the same order.
            const float l = s.LinearisationTable[codes[i]] - float(s.BlackLevels[i % 3]) / 4095.0f;
            const float expectLin = l > 0.0f ? l : 0.0f;
            // The unchecked lookup needs an input from 0 to 1: red code 4999 is about 1.158 after
            // linearisation and is read at 1.
            const float expectTone = s.ToneTable.InterpolateUnchecked(std::min(expectLin, 1.0f));
            const uint16_t expectCode = uint16_t(std::clamp(gamma.Interpolate(expectTone), 0.0f, 1.0f) * 65535.0f);
            wrong += lin[i] != expectLin || tone[i] != expectTone || encoded[i] != expectCode;
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(RawStages, ACancelledStageThrows)
{
    CameraSensor s;
    s.WhiteLevel = 4095;
    BuildLinearisationTable(s);
    PixelPlane plane = MakePlane<uint16_t>(Rgb(), kType16, 64, 600, std::vector<uint16_t>(64 * 600 * 3, 1000));
    Zorpa::DataStorage::ProgressData progress;
    // Cancelled before the start, so the stage must notice it by itself, and the exception must
    // reach the caller although the bands run on the pool.
    progress.SetCanceled();
    EXPECT_THROW(LinearizePlane(s, plane, &progress), FileFormatError);
}
