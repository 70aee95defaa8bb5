// Classic beyond 8-bit RGB: the panel texture scaled by the data storage's
// resamplers, texture references loaded from files, every colour model and
// sample type of the source (the frame reaches it as the colour engine
// converts it), and the transparency lock.
#include "EffectTestUtil.h"

#include "datastorage/ColorExchange.h"
#include "datastorage/Rescale.h"
#include "effects/group1/f00_Frame.h"
#include "effects/support/TransparencyLock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace EffectTest;
using Zorpa::DataStorage::ColorExchange;

namespace {

Px Texel(int x, int y)
{
    return {uint8_t((x * 29 + y * 3) & 255), uint8_t((y * 37) & 255), uint8_t((x * y * 5 + 17) & 255), 255};
}

// The top strip of the outer placement on a transparent source is the panel
// texture itself: row r, column l of the strip = P(r mod Mt, l mod Lt).
void ExpectTopStrip(const PixelPlane& plane, const std::vector<uint8_t>& P, int Lt, int Mt, int A)
{
    const auto px = ReadBgra(plane);
    const int G = plane.Width();
    for (int r = 0; r < A; ++r)
        for (int l = r; l < G - r; ++l) {
            const size_t i = (size_t(r % Mt) * size_t(Lt) + size_t(l % Lt)) * 4u;
            const Px want{P[i], P[i + 1], P[i + 2], P[i + 3]};
            ASSERT_EQ(At(px, G, l, r), want) << l << "," << r;
        }
}

} // namespace

TEST(ClassicFormats, PanelTextureScaledByTheDataStorageResamplers)
{
    struct Case
    {
        int tw, th; // texture size; A is 8
        bool summing;
    } cases[] = {{64, 24, true}, {10, 4, false}, {30, 8, false}, {50, 16, true}};
    for (const Case& c : cases) {
        const QImage tex = MakeImage(c.tw, c.th, Texel);
        std::vector<uint8_t> src(size_t(c.tw) * size_t(c.th) * 4);
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x) {
                const Px p = Texel(x, y);
                std::copy(p.begin(), p.end(), src.begin() + (size_t(y) * size_t(c.tw) + size_t(x)) * 4);
            }
        const int A = 8;
        const float r = float(A) / float(c.th);
        const int Lt = int(std::lround(float(c.tw) * r)), Mt = int(std::lround(r * float(c.th)));
        std::vector<uint8_t> P(size_t(Lt) * size_t(Mt) * 4);
        if (Lt == c.tw && Mt == c.th)
            P = src;
        else if (c.summing)
            Zorpa::DataStorage::rescaleSumming<uint8_t, 4>(P.data(), Lt, Mt, src.data(), c.tw, c.th, nullptr, false, 3);
        else
            Zorpa::DataStorage::rescaleBicubic<uint8_t, 4>(P.data(), Lt, Mt, src.data(), c.tw, c.th, nullptr, false, 3);
        f00_Frame f;
        PixelPlane plane = MakeRgb(100, 80, true, [](int, int) { return Px{0, 0, 0, 0}; });
        ASSERT_TRUE(RunLists(f, plane, {"framePanelTexture", "frameOuterPlace", "frameAverage"},
                             {QVariant::fromValue(tex), true, false}));
        ExpectTopStrip(plane, P, Lt, Mt, A);
    }
}

TEST(ClassicFormats, TextureReferenceIsLoadedFromItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage tex = MakeImage(40, 8, Texel);
    ASSERT_TRUE(tex.save(dir.filePath("t.png")));
    // The parameter's own pixels are a decoy: the run reloads the reference.
    QImage decoy(5, 5, QImage::Format_ARGB32);
    decoy.fill(Qt::red);
    decoy.setText("Url", "osfile://" + dir.filePath("t.png"));
    f00_Frame f;
    PixelPlane plane = MakeRgb(100, 80, true, [](int, int) { return Px{0, 0, 0, 0}; });
    ASSERT_TRUE(RunLists(f, plane, {"framePanelTexture", "frameOuterPlace", "frameAverage"},
                         {QVariant::fromValue(decoy), true, false}));
    std::vector<uint8_t> P;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x) {
            const Px p = Texel(x, y);
            P.insert(P.end(), p.begin(), p.end());
        }
    ExpectTopStrip(plane, P, 40, 8, 8);
}

// The frame of an opaque texture over sources of every model and sample
// type: each frame pixel is the texel as the colour engine converts it into
// the source's format (the source has no profile: the working one).
TEST(ClassicFormats, FrameColoursReachEveryModelAndType)
{
    struct Case
    {
        uint32_t mask;
        int type;
    } cases[] = {{Zorpa::DataStorage::kMaskRGB, -1},  {Zorpa::DataStorage::kMaskRGB, -2},
                 {Zorpa::DataStorage::kMaskRGB, -3},  {Zorpa::DataStorage::kColorsRGB, -2},
                 {Zorpa::DataStorage::kMaskCMYK, -1}, {Zorpa::DataStorage::kColorsCMYK, -2},
                 {Zorpa::DataStorage::kMaskGray, -1}, {Zorpa::DataStorage::kColorsGray, -3},
                 {Zorpa::DataStorage::kMaskLab, -2}};
    const QImage tex = MakeImage(30, 8, [](int x, int) { return Px{uint8_t(40 + x * 5), 90, 200, 255}; });
    for (const Case& c : cases) {
        f00_Frame f;
        PixelPlane plane(c.mask, c.type, QSize(100, 80));
        ASSERT_TRUE(RunLists(f, plane, {"framePanelTexture", "frameAverage"}, {QVariant::fromValue(tex), false}))
            << std::hex << c.mask << std::dec << " " << c.type;
        const PixelFormat format = plane.GetPixelFormat(Zorpa::DataStorage::kPlaneChannelsMask);
        std::vector<uint8_t> got(size_t(format.PixelSize()) * 100 * 80);
        Zorpa::DataStorage::getPlaneData(plane, plane.Bounds(), got.data(), 0, format);
        for (int x = 10; x < 90; x += 7) {
            // Top strip, row 2: texel column x mod 30.
            const Px t{uint8_t(40 + (x % 30) * 5), 90, 200, 255};
            const ColorExchange colour = ColorExchange::FromQColor(QColor(t[2], t[1], t[0]));
            std::vector<uint8_t> want(size_t(format.PixelSize()));
            colour.ToPixel(format, plane.Profile(), want.data(), Zorpa::CMM::TransformOptions{});
            const uint8_t* g = got.data() + (size_t(2) * 100 + size_t(x)) * size_t(format.PixelSize());
            for (int i = 0; i < format.Count(); ++i) {
                double gv = 0, wv = 0, unit = 1;
                const int o = format.Offset(i);
                switch (format.Type(i)) {
                case -1:
                    gv = g[o];
                    wv = want[size_t(o)];
                    unit = 1;
                    break;
                case -2:
                    gv = *reinterpret_cast<const uint16_t*>(g + o);
                    wv = *reinterpret_cast<const uint16_t*>(want.data() + o);
                    unit = 257;
                    break;
                default:
                    gv = *reinterpret_cast<const float*>(g + o);
                    wv = *reinterpret_cast<const float*>(want.data() + o);
                    unit = 1.0 / 255.0;
                    break;
                }
                // One 8-bit level: the texture passes through 8-bit B, G, R.
                EXPECT_NEAR(gv, wv, 1.01 * unit)
                    << "mask " << std::hex << c.mask << std::dec << " type " << c.type << " x " << x << " entry " << i;
            }
        }
    }
}

TEST(ClassicFormats, TransparencyLockPaintsTheBorderWhite)
{
    const QImage tex = MakeImage(30, 8, [](int, int) { return Px{10, 20, 30, 0}; }); // invisible frame
    auto run = [&](bool locked) {
        TransparencyLocked().store(locked);
        f00_Frame f;
        PixelPlane plane = MakeRgb(100, 80, true, [](int, int) { return Px{1, 2, 3, 200}; });
        EXPECT_TRUE(RunLists(f, plane, {"framePanelTexture", "frameOuterPlace"}, {QVariant::fromValue(tex), true}));
        TransparencyLocked().store(false);
        return At(ReadBgra(plane), plane.Width(), 2, 40);
    };
    EXPECT_EQ(run(false)[3], 0);
    EXPECT_EQ(run(true), (Px{255, 255, 255, 0})); // white, alpha left as the resize made it
}
