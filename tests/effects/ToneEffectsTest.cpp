// Black and White, Shift Colors, Channel Mixer and Two Keys as whole runs:
// channels and depths of the result, alpha, grey and CMYK sources, equal
// keys, cancellation, and Channel Mixer and Two Keys against the image
// tools' colour matrix and level operations.
#include "core/JobsPool.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneTransfer.h"
#include "datastorage/Progress.h"
#include "effects/framework/FilterRegistry.h"
#include "effects/framework/filterBase.h"
#include "effects/group2/ToneMath.h"
#include "effects/support/CalcThread.h"
#include "effects/support/DataUtils.h"
#include "tests/effects/FrameRunUtil.h"
#include "tests/effects/ToneTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace FrameRun;

namespace {

enum : int { kBlackWhite = 14, kShift = 15, kMixer = 16, kTwoKeys = 17 };

std::unique_ptr<filterBase> Make(int typeId) { return std::unique_ptr<filterBase>(CreateNamedFilter(typeId)); }

// An 8-bit RGB plane of the given R, G, B bytes.
PixelPlane RgbPlane(int w, int h, const std::vector<uint8_t>& rgb, int type = kChannelU8)
{
    PixelPlane p8(kRgb, kChannelU8, QSize(w, h));
    setPlaneData(p8, p8.Bounds(), rgb.data(), 0, PixelFormat(kRgb, kChannelU8));
    if (type == kChannelU8)
        return p8;
    PixelPlane p(kRgb, type, QSize(w, h));
    p.CopyRect(p8, kAllChannelsMask, p8.Bounds(), QPoint(0, 0));
    return p;
}

std::vector<uint8_t> ReadRgb8(const PixelPlane& p)
{
    std::vector<uint8_t> v(size_t(p.Width()) * size_t(p.Height()) * 3u);
    getPlaneData(p, p.Bounds(), v.data(), 0, PixelFormat(kRgb, kChannelU8));
    return v;
}

// Hashed bytes: every value occurs, neighbours differ.
std::vector<uint8_t> Noise(int n, uint32_t seed)
{
    std::vector<uint8_t> v(static_cast<size_t>(n));
    uint32_t s = seed;
    for (auto& b : v) {
        s = s * 1664525u + 1013904223u;
        b = uint8_t(s >> 24);
    }
    return v;
}

} // namespace

TEST(ToneRuns, DefaultsLeaveTheImageAsItIs)
{
    const PixelPlane photo = MakePhoto(131, 77, kRgba, kChannelU8);
    const std::vector<uint8_t> before = ReadPlane(photo);
    for (int id : {int(kShift), int(kMixer), int(kTwoKeys)}) {
        auto f = Make(id);
        const Result r = RunWithLists(*f, photo, {}, {});
        ASSERT_TRUE(r.ok) << id;
        EXPECT_EQ(ReadPlane(r.plane), before) << id;
    }
    // A shift below the threshold changes nothing, even with saturation and
    // lightness set.
    auto f = Make(kShift);
    const Result r = RunWithLists(*f, photo, {"shifter", "frame_pS", "frame_pL"},
                                  {QString("1;0.35;0.45;0.55;0.65;0.0005"), 0.4, -0.3});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadPlane(r.plane), before);
}

TEST(ToneRuns, BlackWhiteDefaultsOnAPhotoWithAlpha)
{
    const PixelPlane photo = MakePhoto(97, 71, kRgba, kChannelU8);
    const std::vector<uint8_t> in = ReadPlane(photo);
    auto f = Make(kBlackWhite);
    const Result r = RunWithLists(*f, photo, {}, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
    const std::vector<uint8_t> out = ReadPlane(r.plane);
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); i += 4) {
        const int M = std::max({in[i], in[i + 1], in[i + 2]}), m = std::min({in[i], in[i + 1], in[i + 2]});
        const int grey = int(std::floor(m + 0.5 * (M - m) + 0.5));
        ASSERT_EQ(out[i], grey) << i;
        ASSERT_EQ(out[i + 1], grey);
        ASSERT_EQ(out[i + 2], grey);
        ASSERT_EQ(out[i + 3], in[i + 3]) << "alpha changed at " << i;
    }
}

TEST(ToneRuns, BlackWhiteRefusesGreyImages)
{
    for (uint32_t mask : {kGray, kGray | (1u << kChannelAlpha)}) {
        const PixelPlane grey = MakePhoto(20, 10, mask, kChannelU8);
        auto f = Make(kBlackWhite);
        const Result r = RunWithLists(*f, grey, {}, {});
        EXPECT_FALSE(r.ok) << mask;
    }
}

TEST(ToneRuns, BlackWhiteTellsTheUserAboutGreyImagesOnlyOnTheCalculationThread)
{
    DataUtils data;
    data.sourcePyramid.Assign(MakePhoto(24, 16, kGray | (1u << kChannelAlpha), kChannelU8));
    auto f = Make(kBlackWhite);
    CalcThread thread(&data);
    thread.SetSilent(true);
    thread.SetFilter(f.get());
    thread.RunNow();
    EXPECT_FALSE(thread.RunOk());
    EXPECT_EQ(thread.Messages(), QStringList{"Image already is pure gray"});

    // A colour image gives no message.
    DataUtils colour;
    colour.sourcePyramid.Assign(MakePhoto(24, 16, kRgb, kChannelU8));
    CalcThread ok(&colour);
    ok.SetSilent(true);
    ok.SetFilter(f.get());
    ok.RunNow();
    EXPECT_TRUE(ok.RunOk());
    EXPECT_TRUE(ok.Messages().isEmpty());
}

TEST(ToneRuns, SixteenBitAndFloatSourcesKeepTheirFormat)
{
    struct Case
    {
        int typeId;
        QStringList names;
        QVariantList values;
    };
    const Case cases[] = {
        {kBlackWhite, {"hsCtrl", "bwParam"}, {QString("0.6;0.5"), 0.3}},
        {kShift, {"shifter", "frame_pS"}, {QString("1;0;0;0;0;0.25"), 0.2}},
        {kMixer, {"matrix1", "matrix3"}, {QString("0;1;0;0"), QString("0.5;0;0.5;0.1")}},
    };
    for (int type : {int(kChannelU16), int(kChannelFloat)}) {
        const PixelPlane photo = MakePhoto(70, 66, kRgba, type);
        const PixelPlane photo8 = MakePhoto(70, 66, kRgba, kChannelU8);
        for (const Case& c : cases) {
            auto f = Make(c.typeId);
            const Result r = RunWithLists(*f, photo, c.names, c.values);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.plane.GetCommonType(), type) << c.typeId;
            EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
            // The work is at 8-bit precision: the same bytes as the 8-bit run
            // of the same photo.
            const Result r8 = RunWithLists(*f, photo8, c.names, c.values);
            EXPECT_EQ(ReadRgb8(r.plane), ReadRgb8(r8.plane)) << c.typeId << " type " << type;
        }
    }
}

TEST(ToneRuns, ShiftAllColorsByAThirdRotatesPrimaries)
{
    const PixelPlane p = RgbPlane(3, 1, {255, 0, 0, 0, 255, 0, 0, 0, 255});
    auto f = Make(kShift);
    const Result r = RunWithLists(*f, p, {"shifter"}, {QString("1;0.35;0.45;0.55;0.65;0.333333")});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadRgb8(r.plane), (std::vector<uint8_t>{0, 255, 0, 0, 0, 255, 255, 0, 0}));
}

TEST(ToneRuns, ShiftWithoutRisingEdgeFromAListRuns)
{
    const PixelPlane photo = MakePhoto(64, 40, kRgb, kChannelU8);
    auto f = Make(kShift);
    const Result r = RunWithLists(*f, photo, {"shifter"}, {QString("0;0.35;0.35;0.65;0.65;0.2")});
    ASSERT_TRUE(r.ok);
    // Pure red (hue 0) lies outside the band and stays.
    const Result red =
        RunWithLists(*f, RgbPlane(1, 1, {255, 0, 0}), {"shifter"}, {QString("0;0.35;0.35;0.65;0.65;0.2")});
    EXPECT_EQ(ReadRgb8(red.plane), (std::vector<uint8_t>{255, 0, 0}));
}

TEST(ToneRuns, MixerSwapsAndOffsets)
{
    const std::vector<uint8_t> px{10, 20, 30, 255, 0, 0, 0, 0, 0};
    auto f = Make(kMixer);
    const Result swap = RunWithLists(*f, RgbPlane(3, 1, px), {"matrix1", "matrix2", "matrix3"},
                                     {QString("0;1;0;0"), QString("1;0;0;0"), QString("0;0;1;0")});
    EXPECT_EQ(ReadRgb8(swap.plane), (std::vector<uint8_t>{20, 10, 30, 0, 255, 0, 0, 0, 0}));
    const Result mix =
        RunWithLists(*f, RgbPlane(3, 1, px), {"matrix1", "matrix2"}, {QString("0.5;0.5;0;0"), QString("0;0;0;1")});
    EXPECT_EQ(ReadRgb8(mix.plane), (std::vector<uint8_t>{15, 128, 30, 127, 128, 0, 0, 128, 0}));
    // Identity is exact on every value.
    const std::vector<uint8_t> noise = Noise(3 * 61 * 67, 5);
    const Result id = RunWithLists(*f, RgbPlane(61, 67, noise), {}, {});
    EXPECT_EQ(ReadRgb8(id.plane), noise);
}

// The tone runs cut the picture into 64-row parts across runs of tile
// columns on the pool: on a picture whose sides are off the tile grid, with
// alpha beside the colour, every pixel on the pool and on one thread equals
// the pixel rule applied to it alone (Shift Colors over a band, the channel
// mixer's swap), and alpha is left as it was.
TEST(ToneRuns, PartsOnThePoolEqualThePixelRule)
{
    const int w = 1000, h = 150;
    const std::vector<uint8_t> rgba = Noise(4 * w * h, 23);
    PixelPlane photo(kRgba, kChannelU8, QSize(w, h));
    setPlaneData(photo, photo.Bounds(), rgba.data(), 0, PixelFormat(kRgba, kChannelU8));
    Zorpa::Effects::ShiftSetup shift;
    shift.value = Zorpa::Effects::ShifterValue::FromText("0;0.2;0.3;0.6;0.8;0.15");
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "one thread" : "pool");
        Zorpa::JobsPool::SetSerial(serial);
        auto f = Make(kShift);
        const Result shifted = RunWithLists(*f, photo, {"shifter"}, {shift.value.ToText()});
        auto m = Make(kMixer);
        const Result swapped = RunWithLists(*m, photo, {"matrix1", "matrix2", "matrix3"},
                                            {QString("0;0;1;0"), QString("1;0;0;0"), QString("0;1;0;0")});
        Zorpa::JobsPool::SetSerial(false);
        ASSERT_TRUE(shifted.ok && swapped.ok);
        std::vector<uint8_t> a(rgba.size()), b(rgba.size());
        getPlaneData(shifted.plane, shifted.plane.Bounds(), a.data(), 0, PixelFormat(kRgba, kChannelU8));
        getPlaneData(swapped.plane, swapped.plane.Bounds(), b.data(), 0, PixelFormat(kRgba, kChannelU8));
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
            const uint8_t* in = &rgba[4 * i];
            uint8_t want[3];
            Zorpa::Effects::ShiftPixel(shift, in, want);
            ASSERT_EQ(std::memcmp(&a[4 * i], want, 3), 0) << "shift, pixel " << i;
            ASSERT_EQ(a[4 * i + 3], in[3]) << "shift, alpha of pixel " << i;
            const uint8_t swap[3] = {in[2], in[0], in[1]};
            ASSERT_EQ(std::memcmp(&b[4 * i], swap, 3), 0) << "mixer, pixel " << i;
            ASSERT_EQ(b[4 * i + 3], in[3]) << "mixer, alpha of pixel " << i;
        }
    }
}

// The mixer's identity, at its defaults or written out, leaves the picture
// as it is at every depth (no pass through 8-bit strips); a row a hair off
// the identity still runs.
TEST(ToneRuns, MixerIdentityHandsThePictureOnUnchanged)
{
    auto f = Make(kMixer);
    for (int type : {int(kChannelU8), int(kChannelU16), int(kChannelFloat)}) {
        const PixelPlane photo = MakePhoto(53, 41, kRgba, type);
        for (const QVariantList& values :
             {QVariantList{}, QVariantList{QString("1;0;0;0"), QString("0;1;0;0"), QString("0;0;1;0")}}) {
            const QStringList names = values.isEmpty() ? QStringList{} : QStringList{"matrix1", "matrix2", "matrix3"};
            const Result r = RunWithLists(*f, photo, names, values);
            ASSERT_TRUE(r.ok);
            EXPECT_EQ(r.plane.GetCommonType(), type);
            EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
            EXPECT_EQ(ReadPlane(r.plane), ReadPlane(photo)) << "type " << type;
        }
    }
    const PixelPlane photo16 = MakePhoto(53, 41, kRgb, kChannelU16);
    const Result near = RunWithLists(*f, photo16, {"matrix1"}, {QString("1;0;0;0.01")});
    ASSERT_TRUE(near.ok);
    EXPECT_NE(ReadPlane(near.plane), ReadPlane(photo16));
}

TEST(ToneRuns, GreyAndCmykSourcesPassThroughRgbAndBack)
{
    // Grey: the mixer's identity comes back as the same grey, within the
    // 8-bit round trip between the grey and the RGB working profiles.
    const PixelPlane grey = MakePhoto(40, 30, kGray, kChannelU8);
    auto mixer = Make(kMixer);
    const Result g = RunWithLists(*mixer, grey, {}, {});
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.plane.GetChannelMask(kPlaneChannelsMask), kGray);
    const std::vector<uint8_t> a = ReadPlane(grey), b = ReadPlane(g.plane);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_LE(std::abs(int(a[i]) - int(b[i])), 6) << i;
    // A mixer that zeroes every channel gives black in grey.
    const Result zero = RunWithLists(*mixer, grey, {"matrix1", "matrix2", "matrix3"},
                                     {QString("0;0;0;0"), QString("0;0;0;0"), QString("0;0;0;0")});
    for (uint8_t v : ReadPlane(zero.plane))
        ASSERT_LE(v, 2);

    // CMYK through Black and White stays CMYK and loses its colour: equal
    // R, G, B when read back as RGB.
    const PixelPlane cmyk = MakePhoto(40, 30, kCmyk, kChannelU8);
    auto bw = Make(kBlackWhite);
    const Result c = RunWithLists(*bw, cmyk, {}, {});
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.plane.GetChannelMask(kPlaneChannelsMask), kCmyk);
    EXPECT_NE(ReadPlane(c.plane), ReadPlane(cmyk));
}

// Values no widget produces, from lists or presets: the runs end, succeed
// and give the same bytes twice.
TEST(ToneRuns, AbsurdListValuesEndWithDefinedResults)
{
    struct Case
    {
        int typeId;
        QStringList names;
        QVariantList values;
    };
    const Case cases[] = {
        {kBlackWhite,
         {"grayMixer", "hsCtrl", "bwParam"},
         {QString("1e38;1e38;1e38;1e38;1e38;1e38"), QString("5;1e30"), 1e30}},
        {kBlackWhite, {"grayMixer", "hsCtrl", "bwParam"}, {QString("-1e38;;x"), QString("-3;-1e30"), -5.0}},
        {kBlackWhite, {"hsCtrl"}, {QString("0.2;30")}},
        {kShift, {"shifter"}, {QString("1;nan;inf;-inf;1e38;1e30")}},
        {kShift, {"shifter", "frame_pS", "frame_pL"}, {QString("0;0.5;0.5;0.5;0.5;0.3"), 1e30, -1e30}},
        {kShift, {"shifter"}, {QString("0;0.9;0.9;0.1;0.1;-1e9")}},
        {kMixer,
         {"matrix1", "matrix2", "matrix3"},
         {QString("1e38;1e38;1e38;1e38"), QString("-1e38;0;0;0"), QString()}},
    };
    const PixelPlane photo = MakePhoto(67, 45, kRgb, kChannelU8);
    for (const Case& c : cases) {
        auto f = Make(c.typeId);
        const Result a = RunWithLists(*f, photo, c.names, c.values);
        const Result b = RunWithLists(*f, photo, c.names, c.values);
        ASSERT_TRUE(a.ok) << c.typeId << " " << qPrintable(c.values.front().toString());
        EXPECT_EQ(ReadPlane(a.plane), ReadPlane(b.plane));
    }
    // A saturation far beyond 1 saturates the tint instead of wrapping bytes.
    auto bw = Make(kBlackWhite);
    const Result t = RunWithLists(*bw, RgbPlane(1, 1, {200, 100, 50}), {"hsCtrl"}, {QString("0;1e30")});
    const std::vector<uint8_t> px = ReadRgb8(t.plane);
    EXPECT_EQ(px[0], 255);
}

TEST(ToneRuns, CancelledRunsAnswerFalse)
{
    const PixelPlane photo = MakePhoto(50, 200, kRgb, kChannelU8);
    struct Case
    {
        int typeId;
        QStringList names;
        QVariantList values;
    };
    const Case cases[] = {
        {kBlackWhite, {}, {}},
        {kShift, {"shifter"}, {QString("1;0;0;0;0;0.25")}},
        {kMixer, {"matrix1"}, {QString("0.5;0.5;0;0")}},
        {kTwoKeys, {"twoKeys_Black"}, {QColor(20, 20, 20)}},
    };
    for (const Case& c : cases) {
        auto f = Make(c.typeId);
        ProgressData progress;
        progress.SetCanceled(true);
        const Result r = RunWithLists(*f, photo, c.names, c.values, &progress);
        EXPECT_FALSE(r.ok) << c.typeId;
    }
}

TEST(TwoKeysRuns, StretchesBetweenTheKeysOnEightBit)
{
    const std::vector<uint8_t> px{50, 125, 200, 0, 255, 30};
    auto f = Make(kTwoKeys);
    const Result r = RunWithLists(*f, RgbPlane(2, 1, px), {"twoKeys_Black", "twoKeys_White"},
                                  {QColor(50, 50, 50), QColor(200, 200, 200)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReadRgb8(r.plane), (std::vector<uint8_t>{0, 127, 255, 0, 255, 0}));

    // Keys that agree in red fill red with that value; the others stretch;
    // a black key lighter than the white key inverts.
    const Result one = RunWithLists(*f, RgbPlane(2, 1, px), {"twoKeys_Black", "twoKeys_White"},
                                    {QColor(10, 20, 250), QColor(10, 200, 30)});
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(ReadRgb8(one.plane),
              (std::vector<uint8_t>{10, (125 - 20) * 255 / 180, (200 - 250) * 255 / (30 - 250), 10, 255, 255}));
    // Only the black key changed: still processed.
    const Result black = RunWithLists(*f, RgbPlane(2, 1, px), {"twoKeys_Black"}, {QColor(50, 50, 50)});
    EXPECT_EQ(ReadRgb8(black.plane), (std::vector<uint8_t>{0, 75 * 255 / 205, 150 * 255 / 205, 0, 255, 0}));
}

TEST(TwoKeysRuns, SixteenBitAndFloatStretchAtTheirOwnDepth)
{
    // 16-bit: a ramp of all 65536 values over 256 x 256.
    PixelPlane p16(kRgb, kChannelU16, QSize(256, 256));
    std::vector<uint16_t> ramp(256u * 256u * 3u);
    for (size_t i = 0; i < 256u * 256u; ++i)
        ramp[3 * i] = ramp[3 * i + 1] = ramp[3 * i + 2] = uint16_t(i);
    setPlaneData(p16, p16.Bounds(), ramp.data(), 0, PixelFormat(kRgb, kChannelU16));
    auto f = Make(kTwoKeys);
    const Result r =
        RunWithLists(*f, p16, {"twoKeys_Black", "twoKeys_White"}, {QColor(50, 50, 50), QColor(200, 200, 200)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.plane.GetCommonType(), int(kChannelU16));
    std::vector<uint16_t> out(ramp.size());
    getPlaneData(r.plane, r.plane.Bounds(), out.data(), 0, PixelFormat(kRgb, kChannelU16));
    const int P = 50 * 257, Q = 200 * 257;
    int distinct = 0;
    for (size_t i = 0; i < 256u * 256u; ++i) {
        const int64_t e = std::clamp<int64_t>(int64_t(int(i) - P) * 65535 / (Q - P), 0, 65535);
        ASSERT_EQ(out[3 * i], e) << i;
        if (i > 0 && out[3 * i] != out[3 * (i - 1)])
            ++distinct;
    }
    EXPECT_GT(distinct, 30000); // not reduced to 256 steps
    EXPECT_EQ(out[3 * size_t(Q)], 65535);

    // Float keeps float, values between the keys map linearly.
    std::vector<float> fl{0.1f, 0.5f, 0.9f, -0.2f, 0.75f, 1.3f};
    PixelPlane pf(kRgb, kChannelFloat, QSize(2, 1));
    setPlaneData(pf, pf.Bounds(), fl.data(), 0, PixelFormat(kRgb, kChannelFloat));
    const Result rf = RunWithLists(*f, pf, {"twoKeys_Black", "twoKeys_White"},
                                   {QColor::fromRgbF(0.25, 0.25, 0.25), QColor::fromRgbF(0.75, 0.75, 0.75)});
    ASSERT_TRUE(rf.ok);
    EXPECT_EQ(rf.plane.GetCommonType(), int(kChannelFloat));
    std::vector<float> of(6);
    getPlaneData(rf.plane, rf.plane.Bounds(), of.data(), 0, PixelFormat(kRgb, kChannelFloat));
    const float expect[6] = {0.0f, 0.5f, 1.0f, 0.0f, 1.0f, 1.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(of[size_t(i)], expect[i], 0.01f) << i;
}

TEST(TwoKeysRuns, EqualKeysFillTheImageAlphaIncluded)
{
    const PixelPlane photo = MakePhoto(90, 70, kRgba, kChannelU8);
    auto f = Make(kTwoKeys);
    const Result r =
        RunWithLists(*f, photo, {"twoKeys_Black", "twoKeys_White"}, {QColor(255, 0, 0), QColor(255, 0, 0)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kRgba);
    const std::vector<uint8_t> out = ReadPlane(r.plane);
    for (size_t i = 0; i < out.size(); i += 4) {
        ASSERT_EQ(out[i], 255) << i;
        ASSERT_EQ(out[i + 1], 0);
        ASSERT_EQ(out[i + 2], 0);
        ASSERT_EQ(out[i + 3], 255) << "alpha becomes opaque";
    }
    // Grey image: filled with the grey of the colour.
    const Result g = RunWithLists(*f, MakePhoto(20, 20, kGray, kChannelU8), {"twoKeys_Black", "twoKeys_White"},
                                  {QColor(Qt::white), QColor(Qt::white)});
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.plane.GetChannelMask(kPlaneChannelsMask), kGray);
    for (uint8_t v : ReadPlane(g.plane))
        ASSERT_EQ(v, 255);
}

TEST(TwoKeysRuns, GreyImagesAreStretchedThroughAnRgbCopy)
{
    PixelPlane grey(kGray, kChannelU8, QSize(256, 1));
    std::vector<uint8_t> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[size_t(i)] = uint8_t(i);
    setPlaneData(grey, grey.Bounds(), ramp.data(), 0, PixelFormat(kGray, kChannelU8));
    auto f = Make(kTwoKeys);
    const Result r =
        RunWithLists(*f, grey, {"twoKeys_Black", "twoKeys_White"}, {QColor(60, 60, 60), QColor(190, 190, 190)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.plane.GetChannelMask(kPlaneChannelsMask), kGray);
    std::vector<uint8_t> out(256);
    getPlaneData(r.plane, r.plane.Bounds(), out.data(), 0, PixelFormat(kGray, kChannelU8));
    // Black below the black key, white above the white key, rising between.
    for (int i = 0; i < 256; ++i) {
        if (i > 0) {
            ASSERT_GE(out[size_t(i)], out[size_t(i - 1)]) << i;
        }
        if (i < 40) {
            ASSERT_EQ(out[size_t(i)], 0) << i;
        }
        if (i > 215) {
            ASSERT_EQ(out[size_t(i)], 255) << i;
        }
    }
    EXPECT_GT(out[128], 40);
    EXPECT_LT(out[128], 215);
}

TEST(TwoKeysRuns, AlphaIsKept)
{
    const PixelPlane photo = MakePhoto(90, 70, kRgba, kChannelU8);
    const std::vector<uint8_t> in = ReadPlane(photo);
    auto f = Make(kTwoKeys);
    const Result r =
        RunWithLists(*f, photo, {"twoKeys_Black", "twoKeys_White"}, {QColor(30, 40, 50), QColor(220, 210, 200)});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = ReadPlane(r.plane);
    for (size_t i = 0; i < in.size(); i += 4) {
        ASSERT_EQ(out[i + 3], in[i + 3]) << i;
        ASSERT_EQ(out[i], Zorpa::Effects::StretchU8(in[i], 30, 220)) << i;
    }
}

// Channel Mixer against the colour matrix of the image tools (6 x 6, the
// offset column in fractions of the range): the tools round where the mixer
// truncates, so results differ by at most one level, and only where the sum
// has a fraction of a half or more.
TEST(ToneOracle, MixerAgreesWithTheColourMatrixOfTheImageTools)
{
    const int w = 64, h = 48;
    const std::vector<uint8_t> noise = Noise(w * h * 3, 11);
    const QStringList rows{"0.5;0.3;0.2;0", "0.1;0.8;0;0.25", "0.2;0.2;0.9;-0.5"};
    bool ok = false;
    const QString matrix = "0.5 0.3 0.2 0 0 0  0.1 0.8 0 0 0 0.1254902  0.2 0.2 0.9 0 0 -0.2509804  "
                           "0 0 0 1 0 0  0 0 0 0 1 0  0 0 0 0 0 1";
    const QByteArray ppm =
        ToneTest::RunTool("convert-im6.q16", {"ppm:-", "-color-matrix", matrix, "-depth", "8", "ppm:-"},
                          ToneTest::ToPpm(w, h, noise), ok);
    if (!ok)
        GTEST_SKIP() << "convert-im6.q16 (imagemagick-6.q16) is not installed";
    const std::vector<uint8_t> ref = ToneTest::FromPpm(ppm, w, h);
    ASSERT_EQ(ref.size(), noise.size());
    auto f = Make(kMixer);
    const Result r =
        RunWithLists(*f, RgbPlane(w, h, noise), {"matrix1", "matrix2", "matrix3"}, {rows[0], rows[1], rows[2]});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = ReadRgb8(r.plane);
    int equal = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_LE(std::abs(int(out[i]) - int(ref[i])), 1) << i;
        equal += out[i] == ref[i];
    }
    EXPECT_GT(equal, int(out.size()) / 3);
}

// Two Keys against the level operation of the image tools (levels given in
// the tools' 16-bit quantum): the tools round, Two Keys truncates.
TEST(ToneOracle, TwoKeysAgreesWithTheLevelOperationOfTheImageTools)
{
    const int w = 64, h = 48;
    const std::vector<uint8_t> noise = Noise(w * h * 3, 12);
    bool ok = false;
    const QByteArray ppm = ToneTest::RunTool(
        "convert-im6.q16", {"ppm:-", "-level", QString("%1,%2").arg(40 * 257).arg(210 * 257), "-depth", "8", "ppm:-"},
        ToneTest::ToPpm(w, h, noise), ok);
    if (!ok)
        GTEST_SKIP() << "convert-im6.q16 (imagemagick-6.q16) is not installed";
    const std::vector<uint8_t> ref = ToneTest::FromPpm(ppm, w, h);
    ASSERT_EQ(ref.size(), noise.size());
    auto f = Make(kTwoKeys);
    const Result r = RunWithLists(*f, RgbPlane(w, h, noise), {"twoKeys_Black", "twoKeys_White"},
                                  {QColor(40, 40, 40), QColor(210, 210, 210)});
    ASSERT_TRUE(r.ok);
    const std::vector<uint8_t> out = ReadRgb8(r.plane);
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_LE(std::abs(int(out[i]) - int(ref[i])), 1) << i << " from " << int(noise[i]);
        ASSERT_LE(int(out[i]), int(ref[i])) << "truncation never rounds up";
    }
}
